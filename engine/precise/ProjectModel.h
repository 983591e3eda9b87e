#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "NameTable.h"
#include "Words.h"

// What the precise analysis knows of a project: its containers, their members and the code
// bodies in which members can be referred to. Names are ids in the model's name table, which
// holds every name a declaration uses, lower-cased; the names of the code are numbered per file
// in its FileCode.
namespace sweepwell::precise {

// Layout: a window, web page, screen or container control; its code comes after its layout.
enum class ContainerKind { Class, Module, Interface, Layout };

enum class AccessLevel : std::uint8_t { Public, Protected, Private };

// "Public", "Protected" or "Private", as result rows show it.
[[nodiscard]] std::string_view AccessName(AccessLevel access);

// A type as a declaration writes it: the last part of a dotted name (Billing.Customer is
// customer), but a framework class of a namespace whole (xojo.core.dictionary), and how many
// array dimensions it has. kNoName when the declaration says none.
struct TypeName {
    NameId Name = kNoName;
    std::uint8_t ArrayDepth = 0;
    friend bool operator==(const TypeName&, const TypeName&) = default;
};

// A control of a layout: its Begin Type Name line.
struct Control {
    NameId Name = kNoName;
    NameId Type = kNoName;
    std::uint32_t Line = 0;  // of the Begin line in the file
    // The properties its lines up to End set (Name = value): a computed one runs its setter.
    std::vector<NameId> Settings;
};

struct Container {
    ContainerKind Kind = ContainerKind::Class;
    std::string Name;
    NameId Key = kNoName;
    std::size_t File = 0;
    std::vector<NameId> Supers;      // the Inherits name, or the layout's type
    std::vector<NameId> Interfaces;  // the Implements names
    std::vector<Control> Controls;
    // Names declared here that are no member: constants, enumerations and structures.
    std::vector<NameId> OtherNames;
    // The properties its #tag ViewBehavior shows in the inspector (Name="Owner"): settings, not
    // code, name them.
    std::vector<NameId> InspectorNames;
    std::int64_t Line = 0;     // of its header (Class X, Begin Window X), or its opening tag's
    bool NamedInFile = false;  // its name comes from its header, not from its file's name
};

enum class MemberKind : std::uint8_t { Method, StoredProperty, ComputedProperty };

struct Parameter {
    TypeName Type;
    bool Optional = false;    // Optional, or a default value
    bool ParamArray = false;  // takes any number of values of its type
    bool Assigns = false;     // the value right of "=" in obj.Name(...) = value
    bool Extends = false;     // the receiver of an extension method
    bool Read = false;        // its method's body names it after the header
    std::string_view Name;    // as declared
};

// Views into the file's text while it is read, into the project's copies of them after.
struct Member {
    std::string_view Name;           // as declared
    std::string_view ParameterList;  // a method's parameter list as written: "(x As Integer)"
    std::int64_t TagLine = 0;
    std::int64_t Line = 0;  // of the declaration itself: the Sub or Function line, Name As Type
    std::size_t Container = 0;
    TypeName Type;  // a property's type, a function's return type
    NameId Key = kNoName;
    std::uint32_t FirstParameter = 0;  // into ProjectModel::Parameters
    std::uint32_t ParameterCount = 0;
    MemberKind Kind = MemberKind::Method;
    AccessLevel Access = AccessLevel::Public;
    bool ArrayName = false;  // an array property: its name shows "()"
    bool Shared = false;
    bool Handles = false;  // a method wired to an event by a Handles clause
    // A private stored property of a plain value type whose class's code only ever assigns it.
    bool AssignedOnly = false;
    bool EmptyBody = false;  // a method whose body holds no statement
    bool Kept = false;       // marked to be kept: what its code uses stays used
};

// The name as result rows show it: an array property's with "()".
[[nodiscard]] std::string DisplayName(const Member& member);

enum class DeclarationKind : std::uint8_t { Constant, Enum, Structure, Delegate, Event };

// What a container declares beside its members: code names these only by their words (an event
// by RaiseEvent or a call inside its class).
struct Declaration {
    std::string Name;  // as declared
    NameId Key = kNoName;
    std::int64_t Line = 0;  // of the declaration: the #tag line that names it, or the line after
    std::size_t Container = 0;
    DeclarationKind Kind = DeclarationKind::Constant;
    AccessLevel Access = AccessLevel::Public;
    bool Raised = false;  // an event its class's code raises or calls by name
};

enum class BodyKind : std::uint8_t { Method, Event, ControlEvent, MenuHandler, Getter, Setter };

constexpr std::size_t kNoMember = static_cast<std::size_t>(-1);

// A parameter as a method's header declares it, for the locals of the method's body.
struct HeaderParameter {
    NameId Name = kNoName;  // in the file's code names
    NameId Type = kNoName;  // in the file's code names; none when the header gives no type
    std::uint8_t ArrayDepth = 0;
    bool ParamArray = false;
};

// The code of one file's bodies, lexed once as the file is read (see CodeTokens).
struct FileCode {
    NameList Names;                    // every identifier of the code, lower-cased
    std::vector<std::uint8_t> Tokens;  // every body's, one after another
    std::vector<HeaderParameter> HeaderParameters;
};

// One run of code: its first statement is the header (Sub ..., Function ..., Get, Set).
struct CodeBody {
    std::size_t Container = 0;
    std::size_t Member = kNoMember;  // the member whose own body this is; none for entry points
    std::uint64_t CodeSize = 0;      // bytes of its text
    std::string_view ControlName;    // a ControlEvent's control as written there
    std::string_view Name;           // an event's or menu handler's, as its header writes it
    // Its tokens in its file's code, and the parameters its header declares.
    std::size_t FirstByte = 0;
    std::size_t ByteCount = 0;
    std::uint32_t FirstHeaderParameter = 0;
    std::uint32_t HeaderParameterCount = 0;
    std::uint32_t FirstLine = 1;
    NameId Control = kNoName;  // the control of a ControlEvent body
    BodyKind Kind = BodyKind::Method;
    bool StartsWithHeader = false;  // whether its first statement is the header
};

struct ProjectModel {
    NameTable Names = MakeWordTable();
    std::vector<Container> Containers;
    std::vector<Member> Members;
    std::vector<Parameter> Parameters;  // every method's, one after another
    std::vector<CodeBody> Bodies;
    std::vector<FileCode> Code;  // per file
    std::vector<Declaration> Declarations;
    // Per file: the hashes (NameHashOf) of the words its lines outside code bodies hold
    // (layouts, declarations, headers, settings), in order, each once; with its code's names,
    // what the file mentions. Hashes, not names: most such words name nothing of the project,
    // and a table of them all would cost more than the rare hash that meets a name by chance,
    // which can only keep a type or declaration listed as used.
    std::vector<std::vector<std::uint64_t>> OutsideWords;

    [[nodiscard]] std::span<const Parameter> ParametersOf(const Member& member) const {
        return std::span<const Parameter>(Parameters)
            .subspan(member.FirstParameter, member.ParameterCount);
    }
    [[nodiscard]] const FileCode& CodeOf(const CodeBody& body) const {
        return Code[Containers[body.Container].File];
    }
    [[nodiscard]] std::span<const HeaderParameter> HeaderParametersOf(const CodeBody& body) const {
        return std::span<const HeaderParameter>(CodeOf(body).HeaderParameters)
            .subspan(body.FirstHeaderParameter, body.HeaderParameterCount);
    }
};

}  // namespace sweepwell::precise
