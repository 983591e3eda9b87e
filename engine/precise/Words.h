#pragma once

#include <cstdint>
#include <string_view>

#include "NameTable.h"

// Words with a meaning of their own to the precise analysis: the reserved words of the language
// and the names of its own types. Every project model's name table starts with them, in the
// order of kWords, so that a word's name id is its index there.
namespace sweepwell::precise {

// What a reserved word does; several words can share a role (Dim and Static declare like Var).
enum class Keyword : std::uint8_t {
    None,  // no reserved word: a name
    Other,
    Var,
    Const,
    Declare,
    For,
    Each,
    Next,
    Do,
    While,
    Loop,
    Wend,
    Until,
    If,
    Then,
    Else,
    ElseIf,
    Select,
    Case,
    Try,
    Catch,
    Finally,
    End,
    Return,
    Call,
    RaiseEvent,
    AddHandler,
    As,
    New,
    IsA,
    Is,
    AddressOf,
    To,
    Step,
    In,
    And,
    Or,
    Not,
    Mod,
    True,
    False,
    Nil,
    Self,
    Me,
    Super,
    Global,
    CType,
    Sub,
    Function,
};

// The language's own types, by how values convert between them.
enum class TypeFamily : std::uint8_t {
    None,  // no type of the language's own
    Integer,
    Floating,
    Currency,
    String,
    Boolean,
    Color,
    Variant,  // also Auto: takes any value
    Object,   // any object
    Ptr,
};

struct WordInfo {
    std::string_view Text;  // lower case
    Keyword Role = Keyword::None;
    TypeFamily Family = TypeFamily::None;
};

inline constexpr WordInfo kWords[] = {
    {"var", Keyword::Var},
    {"dim", Keyword::Var},
    {"static", Keyword::Var},
    {"const", Keyword::Const},
    {"declare", Keyword::Declare},
    {"for", Keyword::For},
    {"each", Keyword::Each},
    {"next", Keyword::Next},
    {"do", Keyword::Do},
    {"while", Keyword::While},
    {"loop", Keyword::Loop},
    {"wend", Keyword::Wend},
    {"until", Keyword::Until},
    {"if", Keyword::If},
    {"then", Keyword::Then},
    {"else", Keyword::Else},
    {"elseif", Keyword::ElseIf},
    {"select", Keyword::Select},
    {"case", Keyword::Case},
    {"try", Keyword::Try},
    {"catch", Keyword::Catch},
    {"exception", Keyword::Catch},
    {"finally", Keyword::Finally},
    {"end", Keyword::End},
    {"return", Keyword::Return},
    {"call", Keyword::Call},
    {"raiseevent", Keyword::RaiseEvent},
    {"addhandler", Keyword::AddHandler},
    {"removehandler", Keyword::AddHandler},
    {"as", Keyword::As},
    {"new", Keyword::New},
    {"isa", Keyword::IsA},
    {"is", Keyword::Is},
    {"addressof", Keyword::AddressOf},
    {"weakaddressof", Keyword::AddressOf},
    {"to", Keyword::To},
    {"downto", Keyword::To},
    {"step", Keyword::Step},
    {"in", Keyword::In},
    {"and", Keyword::And},
    {"or", Keyword::Or},
    {"xor", Keyword::Or},
    {"not", Keyword::Not},
    {"mod", Keyword::Mod},
    {"true", Keyword::True},
    {"false", Keyword::False},
    {"nil", Keyword::Nil},
    {"self", Keyword::Self},
    {"me", Keyword::Me},
    {"super", Keyword::Super},
    {"global", Keyword::Global},
    {"ctype", Keyword::CType},
    {"sub", Keyword::Sub},
    {"function", Keyword::Function},
    {"aggregates", Keyword::Other},
    {"array", Keyword::Other},
    {"assigns", Keyword::Other},
    {"async", Keyword::Other},
    {"attributes", Keyword::Other},
    {"await", Keyword::Other},
    {"break", Keyword::Other},
    {"byref", Keyword::Other},
    {"byval", Keyword::Other},
    {"class", Keyword::Other},
    {"continue", Keyword::Other},
    {"delegate", Keyword::Other},
    {"enum", Keyword::Other},
    {"event", Keyword::Other},
    {"exit", Keyword::Other},
    {"extends", Keyword::Other},
    {"goto", Keyword::Other},
    {"handles", Keyword::Other},
    {"implements", Keyword::Other},
    {"inherits", Keyword::Other},
    {"interface", Keyword::Other},
    {"lib", Keyword::Other},
    {"module", Keyword::Other},
    {"namespace", Keyword::Other},
    {"optional", Keyword::Other},
    {"paramarray", Keyword::Other},
    {"private", Keyword::Other},
    {"property", Keyword::Other},
    {"protected", Keyword::Other},
    {"public", Keyword::Other},
    {"raise", Keyword::Other},
    {"redim", Keyword::Other},
    {"rem", Keyword::Other},
    {"selector", Keyword::Other},
    {"shared", Keyword::Other},
    {"soft", Keyword::Other},
    {"structure", Keyword::Other},
    {"using", Keyword::Other},
    {"with", Keyword::Other},
    // The language's own types are names, not reserved words: a property may be called Color.
    {"integer", Keyword::None, TypeFamily::Integer},
    {"int8", Keyword::None, TypeFamily::Integer},
    {"int16", Keyword::None, TypeFamily::Integer},
    {"int32", Keyword::None, TypeFamily::Integer},
    {"int64", Keyword::None, TypeFamily::Integer},
    {"uint8", Keyword::None, TypeFamily::Integer},
    {"uint16", Keyword::None, TypeFamily::Integer},
    {"uint32", Keyword::None, TypeFamily::Integer},
    {"uint64", Keyword::None, TypeFamily::Integer},
    {"uinteger", Keyword::None, TypeFamily::Integer},
    {"byte", Keyword::None, TypeFamily::Integer},
    {"single", Keyword::None, TypeFamily::Floating},
    {"double", Keyword::None, TypeFamily::Floating},
    {"currency", Keyword::None, TypeFamily::Currency},
    {"string", Keyword::None, TypeFamily::String},
    {"text", Keyword::None, TypeFamily::String},
    {"cstring", Keyword::None, TypeFamily::String},
    {"wstring", Keyword::None, TypeFamily::String},
    {"pstring", Keyword::None, TypeFamily::String},
    {"boolean", Keyword::None, TypeFamily::Boolean},
    {"color", Keyword::None, TypeFamily::Color},
    {"variant", Keyword::None, TypeFamily::Variant},
    {"auto", Keyword::None, TypeFamily::Variant},
    {"object", Keyword::None, TypeFamily::Object},
    {"ptr", Keyword::None, TypeFamily::Ptr},
    // Names the rules ask for by id.
    {"constructor"},
    {"destructor"},
    {"value"},
};

inline constexpr std::size_t kWordCount = std::size(kWords);

namespace detail {
// Not constexpr: a word missing from kWords stops the compilation where WordId is asked for it.
NameId MissingWord();
}  // namespace detail

// The name id of a word of kWords, found at compile time.
consteval NameId WordId(std::string_view text) {
    for (std::size_t k = 0; k < kWordCount; ++k) {
        if (kWords[k].Text == text) {
            return static_cast<NameId>(k);
        }
    }
    return detail::MissingWord();
}

[[nodiscard]] inline Keyword KeywordOf(NameId id) {
    return id < kWordCount ? kWords[id].Role : Keyword::None;
}

[[nodiscard]] inline TypeFamily FamilyOf(NameId id) {
    return id < kWordCount ? kWords[id].Family : TypeFamily::None;
}

// Integer, floating and Currency values convert to each other.
[[nodiscard]] inline bool IsNumber(TypeFamily family) {
    return family == TypeFamily::Integer || family == TypeFamily::Floating ||
           family == TypeFamily::Currency;
}

// A name table holding the words of kWords, then the framework classes of FrameworkTypes.h.
[[nodiscard]] NameTable MakeWordTable();

}  // namespace sweepwell::precise
