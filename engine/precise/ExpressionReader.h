#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "LocalScope.h"
#include "TypeResolver.h"
#include "XojoLexer.h"

namespace sweepwell::precise {

// One statement as a body's code tokens give it (an identifier's text lower-cased) with, per
// token, its name id (kNoName for a name no declaration uses, and for tokens that are no
// identifier) and the keyword it is.
struct StatementTokens {
    std::vector<Token> Tokens;
    std::vector<NameId> Ids;
    std::vector<Keyword> Keywords;
};

// What follows the last name of a chain that starts a statement.
struct ChainTail {
    enum class Kind : std::uint8_t {
        None,
        Command,    // Name a, b: arguments without parentheses
        Assign,     // Name(...) = value
        AnyArity,   // arguments that could not be read
        Reference,  // AddressOf Name
    };
    Kind What = Kind::None;
    std::size_t FirstArgument = 0;  // Command: its arguments on the reader's argument stack
    std::size_t ArgumentCount = 0;
    Type Value;  // Assign: the value's type
};

// Expressions nested deeper than this (brackets, calls, New, casts, signs) are read by name
// alone: far beyond any written by hand, and shallow enough that no input can exhaust the stack
// of a thread, with the frames of a sanitizer build.
constexpr int kMaxNesting = 100;

// Reads the expressions of a statement: types literals, locals, members, calls, chains
// (a.b(c).d), New, casts and operators, and resolves every name through the type resolver,
// which reports what each one reaches. Every identifier in the range is read, also where the
// tokens make no expression the reader knows.
class ExpressionReader {
public:
    ExpressionReader(TypeResolver& resolver, LocalScope& scope, UseSink& sink);

    // The statement and the place of the body that the next reads are in.
    void Begin(const StatementTokens& statement, const NameContext& at, std::size_t bodyMember,
               const Type& me);

    // One expression from k, which ends after it (or stays when no expression starts there).
    Type Expression(std::size_t& k, std::size_t end);
    // Everything in [begin, end) as expressions, passing over tokens that start none.
    void ExpressionList(std::size_t begin, std::size_t end);
    // A statement that begins with a name: an assignment, a call with or without parentheses.
    void ExpressionStatement(std::size_t begin, std::size_t end);
    // The type written at k (a dotted name, with "()" per array dimension when arrays is
    // true); k ends after it.
    Type TypeAt(std::size_t& k, std::size_t end, bool arrays);
    // New Type[(arguments)] at k (the New): creates the type and calls its constructor.
    Type NewAt(std::size_t& k, std::size_t end);
    // Every name in [begin, end) by name alone, whatever arguments it takes and whatever it is
    // a member of: for code the reader does not follow, so that no name in it is missed.
    void ByName(std::size_t begin, std::size_t end);
    // Reads a name at k that a statement assigns (For i = ..., a loop over an existing name).
    void AssignedName(std::size_t k);
    // The receiver of obj.Event (AddHandler): everything of the chain in [begin, end) but its
    // last name.
    void ChainReceiver(std::size_t begin, std::size_t end);

    // The index of the parenthesis that closes the one at open, or end.
    [[nodiscard]] std::size_t Close(std::size_t open, std::size_t end) const;
    // The first top-level token in [begin, end) that is the keyword, or end.
    [[nodiscard]] std::size_t FindKeyword(std::size_t begin, std::size_t end,
                                          Keyword keyword) const;
    [[nodiscard]] bool IsName(std::size_t k) const;
    [[nodiscard]] Keyword KeywordAt(std::size_t k) const;

private:
    Type Or(std::size_t& k, std::size_t end);
    Type And(std::size_t& k, std::size_t end);
    Type Not(std::size_t& k, std::size_t end);
    Type Comparison(std::size_t& k, std::size_t end);
    Type Additive(std::size_t& k, std::size_t end);
    Type Modulo(std::size_t& k, std::size_t end);
    Type Multiplicative(std::size_t& k, std::size_t end);
    Type Unary(std::size_t& k, std::size_t end);
    Type Power(std::size_t& k, std::size_t end);
    Type Primary(std::size_t& k, std::size_t end, const ChainTail& tail);

    enum class FirstLink : std::uint8_t { Unqualified, Member, Super };
    // name(args).name(args)...: binds each name in turn, the last one with the tail.
    Type Links(std::size_t& k, std::size_t end, FirstLink first, Type receiver,
               const ChainTail& tail);
    // After a value: its ".name" links, if any.
    Type AfterValue(std::size_t& k, std::size_t end, const Type& value, const ChainTail& tail);
    Type Unqualified(std::size_t k, const Call& call);
    // The arguments of [begin, end), split at top-level commas, pushed on the argument stack.
    void Arguments(std::size_t begin, std::size_t end);
    // The index after a chain that starts at begin: names, dots and argument groups.
    [[nodiscard]] std::size_t ChainEnd(std::size_t begin, std::size_t end) const;
    [[nodiscard]] bool IsSymbolAt(std::size_t k, char symbol) const;

    TypeResolver& resolver_;
    LocalScope& scope_;
    UseSink& sink_;
    const StatementTokens* statement_ = nullptr;
    NameContext at_;
    std::size_t bodyMember_ = kNoMember;
    Type me_;
    int nesting_ = 0;  // of the expression being read, counted in Unary
    // The argument types of the calls being read; a call's own are on top while it binds.
    std::vector<Type> arguments_;
};

}  // namespace sweepwell::precise
