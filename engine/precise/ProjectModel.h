#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the precise analysis knows of a project: its containers, their members and the code
// bodies in which members can be referred to.
namespace sweepwell::precise {

// Layout: a window, web page, screen or container control; its code comes after its layout.
enum class ContainerKind { Class, Module, Interface, Layout };

struct Container {
    ContainerKind Kind = ContainerKind::Class;
    std::string Name;
    std::size_t File = 0;
    std::vector<std::string> Supers;      // lower-cased: the Inherits name, or the layout's type
    std::vector<std::string> Interfaces;  // lower-cased Implements names
    // A layout's controls: lower-cased name and type, from its Begin Type Name lines.
    std::vector<std::pair<std::string, std::string>> Controls;
};

enum class MemberKind { Method, StoredProperty, ComputedProperty };

struct Member {
    MemberKind Kind = MemberKind::Method;
    std::string Name;    // as declared; an array property keeps "()"
    std::string Key;     // lower-cased name, without "()"
    std::string Access;  // "Public", "Protected" or "Private"
    bool Shared = false;
    bool Handles = false;  // a method wired to an event by a Handles clause
    std::int64_t TagLine = 0;
    std::size_t Container = 0;
};

enum class BodyKind { Method, Event, ControlEvent, MenuHandler, Getter, Setter };

constexpr std::size_t kNoMember = static_cast<std::size_t>(-1);

// One run of code: its first statement is the header (Sub ..., Function ..., Get, Set).
struct CodeBody {
    BodyKind Kind = BodyKind::Method;
    std::size_t Container = 0;
    std::size_t Member = kNoMember;  // the member whose own body this is; none for entry points
    std::string_view Code;           // a view into the file's text
    std::uint32_t FirstLine = 1;
    std::string Control;  // lower-cased control name of a ControlEvent body
};

struct ProjectModel {
    std::vector<Container> Containers;
    std::vector<Member> Members;
    std::vector<CodeBody> Bodies;
};

// Adds the containers, members and bodies of one file. fileName (the file's own name) names a
// container whose header is missing. Any text is accepted: a block without its closing tag
// ends at the next tag that opens something else, and lines the format does not know are
// passed over. Views into text are kept, so text must outlive the model.
void ReadProjectFile(std::size_t file, std::string_view fileName, std::string_view text,
                     ProjectModel& model);

}  // namespace sweepwell::precise
