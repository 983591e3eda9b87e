/*
 * Reads the expressions of one statement by recursive descent, works out their types, and passes
 * the names it meets to the resolver together with the sink for uses. Begin must run first, since
 * it sets the statement, the place and the type of Me that the other methods read. Each level of
 * operator precedence has its own method, from Or down to Power; below them Primary reads one
 * value and Links follows its dots and calls. Argument types share one stack, arguments_, and
 * whoever pushes a call's types takes them off again once it is resolved. An empty Type means
 * unknown, and tokens that fit no expression are stepped over so that the names after them are
 * still read.
 */
#include "ExpressionReader.h"

#include "Declarations.h"
#include "text/Text.h"

namespace sweepwell::precise {
namespace {

TypeFamily FamilyOfValue(const Type& type) {
    // An array has no family even if its elements do, so arithmetic on whole arrays comes out as
    // unknown.
    return type.IsNamed() && type.ArrayDepth == 0 ? FamilyOf(type.Name) : TypeFamily::None;
}

// The type of a number literal: &c is a colour, &h, &b, &o and &u integers, a point or an
// exponent a Double. An integer literal takes the width its parameter asks for.
Type LiteralType(std::string_view text) {
    if (text.size() > 1 && text[0] == '&') {
        const bool color = text[1] == 'c' || text[1] == 'C';
        return Type::OfFamily(color ? TypeFamily::Color : TypeFamily::Integer, !color);
    }
    // 12 is an integer, 1.5 and 2E3 are floating. The & forms have to be dealt with first, because
    // a hexadecimal digit as in &hE would pass for an exponent here.
    const bool integer = text.find_first_of(".eE") == std::string_view::npos;
    return Type::OfFamily(integer ? TypeFamily::Integer : TypeFamily::Floating, integer);
}

// a op b for + - * / \ ^ and Mod.
Type Arithmetic(char op, const Type& a, const Type& b) {
    const TypeFamily fa = FamilyOfValue(a);
    const TypeFamily fb = FamilyOfValue(b);
    // Only + joins strings; with any other operator they fail the number test below. Two different
    // string types, such as String and Text, give a string whose exact type is left open.
    if (op == '+' && fa == TypeFamily::String && fb == TypeFamily::String) {
        return a.Name == b.Name ? a : Type::OfFamily(TypeFamily::String, true);
    }
    // From here on both sides are numbers. One operand of unknown type is enough to make the whole
    // result unknown.
    if (!IsNumber(fa) || !IsNumber(fb)) {
        return Type{};
    }
    switch (op) {
        case '/':
        case '^':
            return Type::OfFamily(TypeFamily::Floating);
        case '\\':
        case 'm':
            return Type::OfFamily(TypeFamily::Integer,
                                  !(a.Name == b.Name && a.Name == WordId("integer")));
        default:
            break;
    }
    // Equal names are not enough: two integer literals share a family but have no settled width,
    // so 1 + 2 goes on to the open integer at the end.
    if (a.Name == b.Name && !a.Vague && !b.Vague) {
        return a;
    }
    if (fa == TypeFamily::Floating || fb == TypeFamily::Floating) {
        // A floating type and an integer give the floating one; two different floating types
        // (Single and Double) give some floating type, left open.
        const Type& floating = fa == TypeFamily::Floating ? a : b;
        const bool bothFloating = fa == fb;
        return bothFloating ? Type::OfFamily(TypeFamily::Floating, true) : floating;
    }
    // Reached only when neither side is floating: Currency with an integer gives Currency, while
    // Currency with a Double has already given the Double.
    if (fa == TypeFamily::Currency || fb == TypeFamily::Currency) {
        return Type::OfFamily(TypeFamily::Currency, true);
    }
    return Type::OfFamily(TypeFamily::Integer, true);
}

// These operators work on truth values or on the bits of integers, so both operands must be of the
// same family; a mix gives unknown.
Type Logical(const Type& a, const Type& b) {
    const TypeFamily fa = FamilyOfValue(a);
    const TypeFamily fb = FamilyOfValue(b);
    if (fa == TypeFamily::Boolean && fb == TypeFamily::Boolean) {
        return Type::OfFamily(TypeFamily::Boolean);
    }
    if (fa == TypeFamily::Integer && fb == TypeFamily::Integer) {
        return Type::OfFamily(TypeFamily::Integer, true);
    }
    return Type{};
}

}  // namespace

ExpressionReader::ExpressionReader(TypeResolver& resolver, LocalScope& scope, UseSink& sink)
    : resolver_(resolver), scope_(scope), sink_(sink) {}

// Keeps a pointer to the statement, so the caller must keep it alive while it is read. The nesting
// count and the argument stack start afresh, so nothing of an earlier statement carries over.
void ExpressionReader::Begin(const StatementTokens& statement, const NameContext& at,
                             std::size_t bodyMember, const Type& me) {
    statement_ = &statement;
    at_ = at;
    bodyMember_ = bodyMember;
    me_ = me;
    nesting_ = 0;
    arguments_.clear();
}

bool ExpressionReader::IsSymbolAt(std::size_t k, char symbol) const {
    return IsSymbol(statement_->Tokens[k], symbol);
}

// Keywords are identifier tokens too, so the kind alone would let Self or Mod pass as a name.
bool ExpressionReader::IsName(std::size_t k) const {
    return statement_->Tokens[k].Kind == TokenKind::Identifier &&
           statement_->Keywords[k] == Keyword::None;
}

Keyword ExpressionReader::KeywordAt(std::size_t k) const {
    return statement_->Keywords[k];
}

// Gives the index of the ) itself, or end if nothing closes the group. Callers therefore step over
// it with close < end ? close + 1 : end, which keeps them within the range.
std::size_t ExpressionReader::Close(std::size_t open, std::size_t end) const {
    int depth = 0;
    for (std::size_t k = open; k < end; ++k) {
        if (IsSymbolAt(k, '(')) {
            ++depth;
        } else if (IsSymbolAt(k, ')') && --depth == 0) {
            return k;
        }
    }
    return end;
}

// A keyword inside parentheses belongs to a nested expression and is passed over. The test depth
// <= 0 lets the search go on after a stray ), and end means that nothing was found.
std::size_t ExpressionReader::FindKeyword(std::size_t begin, std::size_t end,
                                          Keyword keyword) const {
    int depth = 0;
    for (std::size_t k = begin; k < end; ++k) {
        if (IsSymbolAt(k, '(')) {
            ++depth;
        } else if (IsSymbolAt(k, ')')) {
            --depth;
        } else if (depth <= 0 && KeywordAt(k) == keyword) {
            return k;
        }
    }
    return end;
}

void ExpressionReader::ExpressionList(std::size_t begin, std::size_t end) {
    std::size_t k = begin;
    while (k < end) {
        const std::size_t before = k;
        Expression(k, end);
        // Expression may stop at a token that starts no value without moving k; stepping over it
        // keeps the loop from standing still. In "a, b" the comma is passed this way and b is
        // still read.
        if (k == before) {
            ++k;
        }
    }
}

Type ExpressionReader::Expression(std::size_t& k, std::size_t end) {
    return Or(k, end);
}

// Or binds loosest, so its operands are whole And results: in "a Or b And c" the second call reads
// b And c before Logical joins it with a.
Type ExpressionReader::Or(std::size_t& k, std::size_t end) {
    Type type = And(k, end);
    while (k < end && KeywordAt(k) == Keyword::Or) {
        ++k;
        type = Logical(type, And(k, end));
    }
    return type;
}

Type ExpressionReader::And(std::size_t& k, std::size_t end) {
    Type type = Not(k, end);
    while (k < end && KeywordAt(k) == Keyword::And) {
        ++k;
        type = Logical(type, Not(k, end));
    }
    return type;
}

// Not takes a whole comparison as its operand, so "Not a = b" negates the outcome of a = b.
// Several in a row are read in a loop, which adds no depth to the recursion.
Type ExpressionReader::Not(std::size_t& k, std::size_t end) {
    bool negated = false;
    while (k < end && KeywordAt(k) == Keyword::Not) {
        ++k;
        negated = true;
    }
    const Type operand = Comparison(k, end);
    // Not of Not gives what one Not gives.
    return negated ? Logical(operand, operand) : operand;
}

Type ExpressionReader::Comparison(std::size_t& k, std::size_t end) {
    Type type = Additive(k, end);
    while (k < end) {
        if (KeywordAt(k) == Keyword::IsA) {
            ++k;
            // The right side of IsA is a type and not a value, so it must not be looked up as a
            // local or a member.
            TypeAt(k, end, false);
        } else if (KeywordAt(k) == Keyword::Is) {
            ++k;
            Additive(k, end);
        } else if (IsSymbolAt(k, '=') || IsSymbolAt(k, '<') || IsSymbolAt(k, '>')) {
            // A token counts as a symbol here only if it is one character long, so <=, >= and <>
            // arrive in two pieces; the run is taken as one operator.
            while (k < end && (IsSymbolAt(k, '=') || IsSymbolAt(k, '<') || IsSymbolAt(k, '>'))) {
                ++k;
            }
            Additive(k, end);
        } else {
            break;
        }
        // A comparison gives a Boolean even if the types of its sides are unknown.
        type = Type::OfFamily(TypeFamily::Boolean);
    }
    return type;
}

Type ExpressionReader::Additive(std::size_t& k, std::size_t end) {
    Type type = Modulo(k, end);
    while (k < end && (IsSymbolAt(k, '+') || IsSymbolAt(k, '-'))) {
        const char op = statement_->Tokens[k++].Text[0];
        // Folds the result so far with the next operand, so a - b - c is typed as (a - b) - c.
        type = Arithmetic(op, type, Modulo(k, end));
    }
    return type;
}

// Mod has a level between + and *: "a + b Mod c * d" is read as a + (b Mod (c * d)).
Type ExpressionReader::Modulo(std::size_t& k, std::size_t end) {
    Type type = Multiplicative(k, end);
    while (k < end && KeywordAt(k) == Keyword::Mod) {
        ++k;
        type = Arithmetic('m', type, Multiplicative(k, end));
    }
    return type;
}

Type ExpressionReader::Multiplicative(std::size_t& k, std::size_t end) {
    Type type = Unary(k, end);
    while (k < end && (IsSymbolAt(k, '*') || IsSymbolAt(k, '/') || IsSymbolAt(k, '\\'))) {
        const char op = statement_->Tokens[k++].Text[0];
        type = Arithmetic(op, type, Unary(k, end));
    }
    return type;
}

Type ExpressionReader::Unary(std::size_t& k, std::size_t end) {
    // Every nested expression passes here: its brackets, arguments and exponents.
    if (nesting_ >= kMaxNesting) {
        // At the limit the recursion ends to spare the stack: the rest of the range is searched
        // for names alone and its type is unknown. k must go to end, or the callers would read the
        // same tokens again.
        ByName(k, end);
        k = end;
        return Type{};
    }
    ++nesting_;
    bool sign = false;
    while (k < end && (IsSymbolAt(k, '-') || IsSymbolAt(k, '+'))) {
        ++k;
        sign = true;
    }
    Type operand = Power(k, end);
    --nesting_;
    // A sign makes sense on a number only, so a signed operand of any other family gives unknown.
    return !sign || IsNumber(FamilyOfValue(operand)) ? operand : Type{};
}

// The right side of ^ is a Unary, so "2 ^ -1" can be read and a ^ b ^ c groups from the right.
// Since Unary reads its sign before coming here, -a ^ b negates the whole power.
Type ExpressionReader::Power(std::size_t& k, std::size_t end) {
    Type type = Primary(k, end, ChainTail{});
    while (k < end && IsSymbolAt(k, '^')) {
        ++k;
        type = Arithmetic('^', type, Unary(k, end));
    }
    return type;
}

// Reads one value and then its chain, and hands tail on to the chain's last link. A symbol that
// opens no value, or a keyword that no case takes, leaves k where it is, which tells
// ExpressionList to step over it.
Type ExpressionReader::Primary(std::size_t& k, std::size_t end, const ChainTail& tail) {
    if (k >= end) {
        return Type{};
    }
    const Token& token = statement_->Tokens[k];
    switch (token.Kind) {
        case TokenKind::Number:
            ++k;
            return AfterValue(k, end, LiteralType(token.Text), tail);
        case TokenKind::String:
            // A quoted literal is a String or a Text, as its parameter asks.
            ++k;
            return AfterValue(k, end, Type::OfFamily(TypeFamily::String, true), tail);
        case TokenKind::Symbol:
            if (IsSymbolAt(k, '(')) {
                const std::size_t close = Close(k, end);
                std::size_t inner = k + 1;
                Type type = Expression(inner, close);
                // More than one expression between the parentheses, as in (a, b): the rest is
                // still read for its names, but the whole has no known type.
                if (inner < close) {
                    ExpressionList(inner, close);
                    type = Type{};
                }
                k = close < end ? close + 1 : end;
                return AfterValue(k, end, type, tail);
            }
            return Type{};
        case TokenKind::EndOfStatement:
            return Type{};
        case TokenKind::Identifier:
            break;
    }
    switch (statement_->Keywords[k]) {
        case Keyword::None:
            return Links(k, end, FirstLink::Unqualified, Type{}, tail);
        case Keyword::True:
        case Keyword::False:
            ++k;
            return Type::OfFamily(TypeFamily::Boolean);
        case Keyword::Nil:
            ++k;
            return Type::NilLiteral();
        case Keyword::Self:
            ++k;
            return AfterValue(k, end, resolver_.SelfType(at_), tail);
        case Keyword::Me:
            ++k;
            return AfterValue(k, end, me_, tail);
        case Keyword::Global:
            ++k;
            if (k + 1 < end && IsSymbolAt(k, '.') && IsName(k + 1)) {
                ++k;
                return Links(k, end, FirstLink::Unqualified, Type{}, tail);
            }
            return Type{};
        case Keyword::Super:
            ++k;
            if (k + 1 < end && IsSymbolAt(k, '.') &&
                statement_->Tokens[k + 1].Kind == TokenKind::Identifier) {
                ++k;
                return Links(k, end, FirstLink::Super, Type{}, tail);
            }
            return Type{};
        case Keyword::New:
            return AfterValue(k, end, NewAt(k, end), tail);
        case Keyword::AddressOf: {
            // Repeated AddressOf words are passed in a loop, because calling Primary for each
            // would add recursion that the nesting count in Unary does not see.
            while (k < end && KeywordAt(k) == Keyword::AddressOf) {
                ++k;
            }
            ChainTail reference;
            // Marks the last link as a reference, so that a method named without arguments is not
            // taken for a call with none.
            reference.What = ChainTail::Kind::Reference;
            Primary(k, end, reference);
            return Type{};
        }
        case Keyword::CType:
            ++k;
            if (k < end && IsSymbolAt(k, '(')) {
                const std::size_t close = Close(k, end);
                // Finds the comma between value and type, past those of nested calls: in
                // CType(f(a, b), Integer) it is the second one. Without such a comma everything is
                // read as the value and the type stays unknown.
                const std::size_t comma = [&] {
                    int depth = 0;
                    for (std::size_t p = k + 1; p < close; ++p) {
                        if (IsSymbolAt(p, '(')) {
                            ++depth;
                        } else if (IsSymbolAt(p, ')')) {
                            --depth;
                        } else if (depth == 0 && IsSymbolAt(p, ',')) {
                            return p;
                        }
                    }
                    return close;
                }();
                ExpressionList(k + 1, comma);
                std::size_t typeStart = comma + 1;
                Type type = comma < close ? TypeAt(typeStart, close, true) : Type{};
                k = close < end ? close + 1 : end;
                return AfterValue(k, end, type, tail);
            }
            return Type{};
        case Keyword::If:
        case Keyword::Other:
            // If(condition, a, b), Array(a, b): their values, then what they give.
            ++k;
            if (k < end && IsSymbolAt(k, '(')) {
                const std::size_t close = Close(k, end);
                // Remembers the height of the shared stack, since the types of enclosing calls may
                // lie below it and must stay.
                const std::size_t first = arguments_.size();
                Arguments(k + 1, close);
                Type type;
                // A type is known only with exactly three values of which the second and third
                // agree: If(ok, 1, 2) gives an integer, If(ok, 1, "a") unknown.
                if (arguments_.size() == first + 3 &&
                    arguments_[first + 1] == arguments_[first + 2]) {
                    type = arguments_[first + 1];
                }
                arguments_.resize(first);
                k = close < end ? close + 1 : end;
                return AfterValue(k, end, type, tail);
            }
            return Type{};
        default:
            return Type{};
    }
}

Type ExpressionReader::AfterValue(std::size_t& k, std::size_t end, const Type& value,
                                  const ChainTail& tail) {
    // After a dot any identifier is a member name, even one that is a keyword elsewhere, so the
    // kind is tested and not IsName. Without a dot the tail goes unused, as a bare value has no
    // link to assign or call.
    if (k + 1 < end && IsSymbolAt(k, '.') &&
        statement_->Tokens[k + 1].Kind == TokenKind::Identifier) {
        ++k;
        return Links(k, end, FirstLink::Member, value, tail);
    }
    return value;
}

// k must stand on a name. Each round reads one name with its arguments, resolves it, and makes its
// type the receiver of the next: in a.b(1).c the type of a is the receiver of b, and what b gives
// is the receiver of c.
Type ExpressionReader::Links(std::size_t& k, std::size_t end, FirstLink first, Type receiver,
                             const ChainTail& tail) {
    FirstLink link = first;
    while (true) {
        const std::size_t name = k++;
        const std::size_t argumentsBefore = arguments_.size();
        bool parenthesized = false;
        if (k < end && IsSymbolAt(k, '(')) {
            const std::size_t close = Close(k, end);
            Arguments(k + 1, close);
            k = close < end ? close + 1 : end;
            parenthesized = true;
        }
        // Must be known before the name is resolved, since the tail concerns the last link alone:
        // in a.b = 1 the value goes to b, while a is just read.
        const bool last = !(k + 1 < end && IsSymbolAt(k, '.') &&
                            statement_->Tokens[k + 1].Kind == TokenKind::Identifier);
        Call call;
        if (last) {
            switch (tail.What) {
                case ChainTail::Kind::None:
                    break;
                case ChainTail::Kind::Command:
                    if (parenthesized) {
                        // In "Name (a) - b" the parentheses may belong to the first argument and
                        // not to the call, so the number of arguments says nothing and any is
                        // accepted.
                        call.AnyArity = true;
                    } else {
                        // Copied on top, where the call's own arguments go.
                        arguments_.reserve(arguments_.size() + tail.ArgumentCount);
                        for (std::size_t a = 0; a < tail.ArgumentCount; ++a) {
                            arguments_.push_back(arguments_[tail.FirstArgument + a]);
                        }
                    }
                    break;
                case ChainTail::Kind::Assign:
                    // The assigned value goes last, after any indexes: list(2) = x makes a call
                    // with two arguments, and Assigned tells the resolver what the last one is.
                    arguments_.push_back(tail.Value);
                    call.Assigned = true;
                    break;
                case ChainTail::Kind::AnyArity:
                    call.AnyArity = true;
                    break;
                case ChainTail::Kind::Reference:
                    call.Reference = true;
                    break;
            }
        }
        // The span points into arguments_, so everything the tail adds has to be pushed before
        // this, and nothing may be pushed until the resolver is done.
        call.Arguments = std::span<const Type>(arguments_).subspan(argumentsBefore);
        // Set here, after the arguments were read, because names inside them have moved the sink
        // to their own lines.
        sink_.At(statement_->Tokens[name].Line);
        const NameId id = statement_->Ids[name];
        const std::string_view lowered = statement_->Tokens[name].Text;
        Type type;
        switch (link) {
            case FirstLink::Unqualified:
                type = Unqualified(name, call);
                break;
            case FirstLink::Member:
                type = resolver_.ResolveMember(receiver, id, lowered, call, sink_);
                break;
            case FirstLink::Super:
                type = resolver_.ResolveSuper(at_, bodyMember_, id, call, sink_);
                break;
        }
        arguments_.resize(argumentsBefore);
        // f(x)(i): an element of what f gives.
        while (k < end && IsSymbolAt(k, '(')) {
            const std::size_t close = Close(k, end);
            ExpressionList(k + 1, close);
            k = close < end ? close + 1 : end;
            type = type.Element();
        }
        if (last) {
            return type;
        }
        ++k;  // the dot
        receiver = type;
        link = FirstLink::Member;
    }
}

Type ExpressionReader::Unqualified(std::size_t k, const Call& call) {
    const std::string_view lowered = statement_->Tokens[k].Text;
    // A local hides a member of the same name, so the scope is asked first and the resolver never
    // hears of the local.
    if (const Type* local = scope_.Find(lowered)) {
        // Arguments on a local pick an element: with names() As String, names(0) is a String and
        // names alone the array. Under an assignment the arguments include the assigned value, so
        // they do not prove an index.
        const bool indexed = !call.Arguments.empty() && !call.Assigned && !call.Reference;
        return indexed ? local->Element() : *local;
    }
    if (scope_.Overflowed()) {
        // The name may be a local the scope could not keep: its type is unknown.
        resolver_.ResolveMember(Type{}, statement_->Ids[k], lowered, call, sink_);
        return Type{};
    }
    return resolver_.ResolveName(at_, statement_->Ids[k], lowered, call, sink_);
}

// Pushes one type per argument and leaves taking them off to the caller, who has to note the
// stack's height beforehand.
void ExpressionReader::Arguments(std::size_t begin, std::size_t end) {
    std::size_t part = begin;
    int depth = 0;
    // Runs up to and including end, so that the last argument is closed without a comma after it.
    for (std::size_t k = begin; k <= end; ++k) {
        if (k < end && IsSymbolAt(k, '(')) {
            ++depth;
        } else if (k < end && IsSymbolAt(k, ')')) {
            --depth;
        } else if (k == end || (depth <= 0 && IsSymbolAt(k, ','))) {
            // Just the empty list adds nothing. An empty part between commas still pushes an
            // unknown type, so "a, , b" counts as three arguments.
            if (k == begin && k == end) {
                return;  // ()
            }
            std::size_t at = part;
            Type type = Expression(at, k);
            // Tokens left over mean that the argument was not understood as a whole. Their names
            // are still read, and it stays one argument of unknown type, so the count holds.
            if (at < k) {
                ExpressionList(at, k);
                type = Type{};
            }
            arguments_.push_back(type);
            part = k + 1;
        }
    }
}

// The token at begin is taken as the start of a chain without a check, so the caller must have
// made one. In a.b(1).c = 2 the group is stepped over and the result is the index of the =.
std::size_t ExpressionReader::ChainEnd(std::size_t begin, std::size_t end) const {
    std::size_t k = begin + 1;
    while (k < end) {
        if (IsSymbolAt(k, '(')) {
            const std::size_t close = Close(k, end);
            k = close < end ? close + 1 : end;
        } else if (k + 1 < end && IsSymbolAt(k, '.') &&
                   statement_->Tokens[k + 1].Kind == TokenKind::Identifier) {
            k += 2;
        } else {
            break;
        }
    }
    return k;
}

// The token after the leading chain decides whether the statement assigns, calls with parentheses
// or calls without them. The chain's last link has to be resolved with that in mind, so an
// assigned value or a list of arguments is read before the chain, although it stands after it.
void ExpressionReader::ExpressionStatement(std::size_t begin, std::size_t end) {
    const Keyword first = KeywordAt(begin);
    const bool chain = statement_->Tokens[begin].Kind == TokenKind::Identifier &&
                       (first == Keyword::None || first == Keyword::Self || first == Keyword::Me ||
                        first == Keyword::Super || first == Keyword::Global);
    if (!chain) {
        // A statement that opens with a literal, a parenthesis or another keyword assigns nothing;
        // it is read just for the names in it.
        ExpressionList(begin, end);
        return;
    }
    const std::size_t chainEnd = ChainEnd(begin, end);
    std::size_t k = begin;
    ChainTail tail;
    if (chainEnd == end) {
        Primary(k, end, tail);
    } else if (IsSymbolAt(chainEnd, '=') ||
               (chainEnd + 1 < end && IsSymbolAt(chainEnd + 1, '=') &&
                statement_->Tokens[chainEnd].Kind == TokenKind::Symbol &&
                std::string_view("+-*/\\^&").find(statement_->Tokens[chainEnd].Text[0]) !=
                    std::string_view::npos)) {
        // Name = value, or a compound assignment such as Name += value.
        std::size_t value = IsSymbolAt(chainEnd, '=') ? chainEnd + 1 : chainEnd + 2;
        tail.What = ChainTail::Kind::Assign;
        // Links passes the value's type on as an argument, so it has to be known before the chain
        // is read. The call after it reads whatever Expression left of the value.
        tail.Value = Expression(value, end);
        ExpressionList(value, end);
        Primary(k, chainEnd, tail);
    } else if (statement_->Tokens[chainEnd].Kind == TokenKind::Symbol &&
               !IsSymbolAt(chainEnd, '-') && !IsSymbolAt(chainEnd, '(')) {
        // Another symbol after the chain leaves the number of arguments uncertain, so any is
        // accepted. A minus does not come here, because "Name -1" may be a call with a negative
        // argument.
        tail.What = ChainTail::Kind::AnyArity;
        Primary(k, chainEnd, tail);
        ExpressionList(chainEnd, end);
        return;
    } else {
        // Name a, b: a call without parentheses.
        tail.What = ChainTail::Kind::Command;
        // Kept as an index and a count, not as a span, because the stack can grow and move while
        // the chain is read. The types stay below those of the chain until Links has copied them
        // for the last link, and come off only after that.
        tail.FirstArgument = arguments_.size();
        Arguments(chainEnd, end);
        tail.ArgumentCount = arguments_.size() - tail.FirstArgument;
        Primary(k, chainEnd, tail);
        arguments_.resize(tail.FirstArgument);
        return;
    }
    // Primary can stop before the chain's end, as at the ( in Self(1); the rest is then read for
    // its names.
    if (k < chainEnd) {
        ExpressionList(k, chainEnd);
    }
}

// arrays says what a ( after the name means: dimensions if true; if false it is left for the
// caller, as NewAt needs for constructor arguments. With no identifier at k the type comes back
// unnamed and k does not move.
Type ExpressionReader::TypeAt(std::size_t& k, std::size_t end, bool arrays) {
    NameId name = kNoName;
    const std::size_t first = k;
    while (k < end && statement_->Tokens[k].Kind == TokenKind::Identifier) {
        name = statement_->Ids[k++];
        if (k + 1 < end && IsSymbolAt(k, '.') &&
            statement_->Tokens[k + 1].Kind == TokenKind::Identifier) {
            ++k;
        } else {
            break;
        }
    }
    if (k == first) {
        return Type{};
    }
    if (k > first + 1 && EqualsNoCase(statement_->Tokens[first].Text, "xojo")) {
        // Xojo.Core.MemoryBlock is another class than MemoryBlock.
        std::string whole;
        // The range holds the dots as tokens too, so the pieces join to the full dotted name. If
        // the resolver does not know that name, the last part stays in use.
        for (std::size_t part = first; part < k; ++part) {
            whole += statement_->Tokens[part].Text;
        }
        const NameId namespaced = resolver_.FindName(ToLower(whole));
        if (namespaced != kNoName) {
            name = namespaced;
        }
    }
    std::uint8_t depth = 0;
    while (arrays && k < end && IsSymbolAt(k, '(')) {
        const std::size_t close = Close(k, end);
        // Dimensions expects the index past the ), hence close + 1. Several groups add up: "()(,)"
        // gives 1 + 2 = 3.
        depth = static_cast<std::uint8_t>(depth + Dimensions(statement_->Tokens, k, close + 1));
        k = close < end ? close + 1 : end;
    }
    return Type::Named(name, depth);
}

Type ExpressionReader::NewAt(std::size_t& k, std::size_t end) {
    // Taken before the arguments are read, since they can reach over further lines while the use
    // belongs to the line of New.
    const std::uint32_t line = statement_->Tokens[k++].Line;
    const Type created = TypeAt(k, end, false);
    const std::size_t argumentsBefore = arguments_.size();
    if (k < end && IsSymbolAt(k, '(')) {
        const std::size_t close = Close(k, end);
        Arguments(k + 1, close);
        k = close < end ? close + 1 : end;
    }
    Call call;
    call.Arguments = std::span<const Type>(arguments_).subspan(argumentsBefore);
    sink_.At(line);
    // Without a readable type name there is nothing to resolve, but the arguments above have been
    // read for their names all the same.
    const Type type = created.IsNamed() ? resolver_.ResolveNew(created, call, sink_) : Type{};
    arguments_.resize(argumentsBefore);
    return type;
}

// Takes over where nesting is too deep to parse. It works through the tokens without recursion and
// knows neither receivers nor arguments, so each plain name is resolved with an unknown receiver
// and any number of arguments.
void ExpressionReader::ByName(std::size_t begin, std::size_t end) {
    Call any;
    any.AnyArity = true;
    const auto& tokens = statement_->Tokens;
    for (std::size_t k = begin; k < end; ++k) {
        const NameId id = statement_->Ids[k];
        if (id == kNoName || tokens[k].Kind != TokenKind::Identifier) {
            continue;
        }
        sink_.At(tokens[k].Line);
        // New resolves the token after it as a type, so that token must lie within the range.
        if (KeywordAt(k) == Keyword::New && k + 1 < end) {
            resolver_.ResolveNew(Type::Named(statement_->Ids[k + 1]), any, sink_);
        } else if (KeywordAt(k) == Keyword::None) {
            resolver_.ResolveMember(Type{}, id, tokens[k].Text, any, sink_);
        }
    }
}

// The range is this one token, so nothing after the name can be taken for its arguments or a
// further link. No type is given for the assigned value.
void ExpressionReader::AssignedName(std::size_t k) {
    ChainTail tail;
    tail.What = ChainTail::Kind::Assign;
    std::size_t at = k;
    Primary(at, k + 1, tail);
}

// Reads everything before the last dot outside parentheses: of a.b(1).c that is a.b(1), and c is
// left out. A name without such a dot has no receiver, so nothing is read.
void ExpressionReader::ChainReceiver(std::size_t begin, std::size_t end) {
    std::size_t lastDot = end;
    int depth = 0;
    for (std::size_t k = begin; k < end; ++k) {
        if (IsSymbolAt(k, '(')) {
            ++depth;
        } else if (IsSymbolAt(k, ')')) {
            --depth;
        } else if (depth == 0 && IsSymbolAt(k, '.')) {
            lastDot = k;
        }
    }
    if (lastDot < end) {
        ExpressionList(begin, lastDot);
    }
}

}  // namespace sweepwell::precise
