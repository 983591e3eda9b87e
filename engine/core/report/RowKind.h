#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "text/NamedValues.h"

namespace sweepwell {

// What a row lists, as its Type cell names it.
enum class RowKind {
    Method,
    Property,
    Class,
    Module,
    Interface,
    Window,
    Constant,
    Enum,
    Structure,
    Delegate,
    Event,
    Parameter,
};

// Every kind with its Type word, in the order the outputs name them; a new kind goes last, so
// that what the outputs already number keeps its number.
inline constexpr std::array<NamedValue<RowKind>, 12> kRowKinds{{
    {"Method", RowKind::Method},
    {"Property", RowKind::Property},
    {"Class", RowKind::Class},
    {"Module", RowKind::Module},
    {"Interface", RowKind::Interface},
    {"Window", RowKind::Window},
    {"Constant", RowKind::Constant},
    {"Enum", RowKind::Enum},
    {"Structure", RowKind::Structure},
    {"Delegate", RowKind::Delegate},
    {"Event", RowKind::Event},
    {"Parameter", RowKind::Parameter},
}};

// The kind a Type cell or a user's word names, letter case aside; nothing for another word.
[[nodiscard]] std::optional<RowKind> RowKindNamed(std::string_view word);

// The Type word of a kind: "Method".
[[nodiscard]] std::string_view RowKindWord(RowKind kind);

// "Method, Property, ... or Parameter", for a message about a word that names no kind.
[[nodiscard]] std::string RowKindWords();

}  // namespace sweepwell
