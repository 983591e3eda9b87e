/*
 * Turns the identifiers in a project's code bodies into flags on its members and containers.
 * Construction interns the reserved words and then the project's own names, so the walk compares
 * small ids instead of text. Run then reads the bodies statement by statement: a use whose target
 * can be found marks that member at once, while a use through an unknown receiver is only noted
 * against the name. Those notes become member flags after the last body, since they count for a
 * member only when they come from outside its own body. The result is moved out, so a Resolver
 * serves one Run.
 */
#include "ReferenceResolver.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "Declarations.h"
#include "IdentifierText.h"
#include "NameTable.h"
#include "Text.h"
#include "XojoLexer.h"

namespace sweepwell::precise {
namespace {

// Reserved words that matter to resolution; every other reserved word is Other.
enum class Keyword : std::uint8_t {
    // An ordinary name; KeywordOf also gives this for a token without an id.
    None,
    // ReadRange steps over these words, so they are never taken for a member.
    Other,
    Var,  // also Dim and Static
    Const,
    Declare,
    For,
    Each,
    Next,
    Do,
    While,
    Loop,
    Wend,
    If,
    Then,
    Else,   // also ElseIf, Case, Finally
    Catch,  // also the old Exception clause
    End,
    Select,
    Try,
    As,
    New,
    IsA,
    RaiseEvent,
    Self,
    Me,
    Super,
};

// Spellings are in lower case because tokens are lowered before the lookup.
constexpr std::pair<std::string_view, Keyword> kKeywords[] = {
    {"var", Keyword::Var},       {"dim", Keyword::Var},         {"static", Keyword::Var},
    {"const", Keyword::Const},   {"declare", Keyword::Declare}, {"for", Keyword::For},
    {"each", Keyword::Each},     {"next", Keyword::Next},       {"do", Keyword::Do},
    {"while", Keyword::While},   {"loop", Keyword::Loop},       {"wend", Keyword::Wend},
    {"if", Keyword::If},         {"then", Keyword::Then},       {"else", Keyword::Else},
    {"elseif", Keyword::Else},   {"case", Keyword::Else},       {"finally", Keyword::Else},
    {"catch", Keyword::Catch},   {"exception", Keyword::Catch}, {"end", Keyword::End},
    {"select", Keyword::Select}, {"try", Keyword::Try},         {"as", Keyword::As},
    {"new", Keyword::New},       {"isa", Keyword::IsA},         {"raiseevent", Keyword::RaiseEvent},
    {"self", Keyword::Self},     {"me", Keyword::Me},           {"super", Keyword::Super},
};

constexpr std::string_view kOtherKeywords[] = {
    "addhandler", "addressof",  "aggregates", "and",           "array",     "assigns",
    "async",      "attributes", "break",      "byref",         "byval",     "call",
    "class",      "continue",   "delegate",   "downto",        "enum",      "event",
    "exit",       "extends",    "false",      "function",      "global",    "goto",
    "handles",    "implements", "in",         "inherits",      "interface", "is",
    "lib",        "mod",        "module",     "namespace",     "nil",       "not",
    "optional",   "or",         "paramarray", "private",       "property",  "protected",
    "public",     "raise",      "redim",      "removehandler", "return",    "selector",
    "shared",     "soft",       "step",       "structure",     "sub",       "to",
    "true",       "until",      "using",      "weakaddressof", "with",      "xor"};

// Names declared this often or less are found by a scan of their members, not a hash lookup.
constexpr std::size_t kScanLimit = 8;
constexpr std::uint32_t kUnknown = NameTable::kUnknown;
// Other sources are member indexes, which are zero or more, so the negative values cannot clash
// with them.
constexpr std::int64_t kNoSource = -2;   // nothing refers to the name yet
constexpr std::int64_t kAnySource = -1;  // bodies of several members, or an entry point

// Keeps references to the model and the graph, which must outlive it. The name tables stay fixed
// after construction, while the body and statement fields are scratch state that ResolveBody sets
// anew.
class Resolver {
public:
    Resolver(const ProjectModel& model, const ContainerGraph& graph)
        : model_(model), graph_(graph) {
        // Reserved words go in before any project name: Intern keeps the keyword of the first
        // arrival, so a member called "next" cannot turn that word into an ordinary name.
        for (const auto& [word, keyword] : kKeywords) {
            Intern(word, keyword);
        }
        for (const std::string_view word : kOtherKeywords) {
            Intern(word, Keyword::Other);
        }
        const std::size_t memberCount = model.Members.size();
        memberName_.resize(memberCount);
        memberContainer_.resize(memberCount);
        for (std::size_t m = 0; m < memberCount; ++m) {
            const Member& member = model.Members[m];
            const std::uint32_t id = Intern(member.Key, Keyword::None);
            memberName_[m] = id;
            memberContainer_[m] = member.Container;
            membersByName_[id].push_back(m);
            if (model.Containers[member.Container].Kind == ContainerKind::Module) {
                moduleMembersByName_[id].push_back(m);
            }
            // The same member is filed by name and by container plus name; AppendMembersIn picks
            // between the two by how common the name is.
            containerMembers_[PairKey(member.Container, id)].push_back(m);
        }
        for (std::size_t c = 0; c < model.Containers.size(); ++c) {
            containersByName_[Intern(LowerName(model.Containers[c].Name), Keyword::None)].push_back(
                c);
        }
        // Control names must be interned here because IdOf only looks names up. A control type
        // that is no project container gets an id too, with an empty list in containersByName_,
        // which sends UseOnType on to the module members.
        for (std::size_t c = 0; c < model.Containers.size(); ++c) {
            for (const auto& [control, type] : model.Containers[c].Controls) {
                controlTypes_[PairKey(c, Intern(control, Keyword::None))] =
                    Intern(type, Keyword::None);
            }
        }
        references_.Referenced.assign(memberCount, false);
        for (std::size_t m = 0; m < memberCount; ++m) {
            // A member named like a reserved word cannot be told from it: keep it.
            if (keywords_[memberName_[m]] != Keyword::None) {
                references_.Referenced[m] = true;
            }
        }
        references_.OverridesFramework.assign(memberCount, false);
        references_.Instantiated.assign(model.Containers.size(), false);
    }

    References Run() {
        for (const CodeBody& body : model_.Bodies) {
            ResolveBody(body);
        }
        // A name noted from a single body counts for its namesakes but not for the member that
        // body belongs to. If members 5 and 9 are both called Foo and only the body of 5 says
        // obj.Foo, byName_ holds 5: 9 is referenced, 5 is not. A second source turns it into
        // kAnySource, and both are.
        for (std::size_t m = 0; m < model_.Members.size(); ++m) {
            const std::uint32_t id = memberName_[m];
            const auto signedM = static_cast<std::int64_t>(m);
            if ((byName_[id] != kNoSource && byName_[id] != signedM) ||
                (!moduleMembersByName_[id].empty() && moduleName_[id] != kNoSource &&
                 moduleName_[id] != signedM &&
                 model_.Containers[model_.Members[m].Container].Kind == ContainerKind::Module)) {
                references_.Referenced[m] = true;
            }
        }
        // Creation is recorded per name, so containers that share a name share the flag.
        for (std::size_t c = 0; c < model_.Containers.size(); ++c) {
            const auto id = Find(LowerName(model_.Containers[c].Name));
            references_.Instantiated[c] = id != kUnknown && instantiated_[id];
        }
        return std::move(references_);
    }

private:
    // Gives the id of a name, adding it if new. An id below keywords_.size() is already known; a
    // new one must equal that size, since the per-name vectors grow together by one slot and are
    // indexed by id.
    std::uint32_t Intern(std::string_view lowered, Keyword keyword) {
        const std::uint32_t id = names_.Intern(lowered);
        if (id < keywords_.size()) {
            return id;
        }
        keywords_.push_back(keyword);
        membersByName_.emplace_back();
        moduleMembersByName_.emplace_back();
        containersByName_.emplace_back();
        byName_.push_back(kNoSource);
        moduleName_.push_back(kNoSource);
        instantiated_.push_back(false);
        return id;
    }

    std::uint32_t Find(std::string_view lowered) const { return names_.Find(lowered); }

    // Looks up without adding, so a word that is neither reserved nor a name from the model gives
    // kUnknown and can be ignored from then on.
    std::uint32_t IdOf(const Token& token) {
        if (token.Kind != TokenKind::Identifier) {
            return kUnknown;
        }
        return Find(LowerInto(token.Text, lowered_));
    }

    Keyword KeywordOf(std::uint32_t id) const {
        return id == kUnknown ? Keyword::None : keywords_[id];
    }

    // The container takes the upper 32 bits and the name the lower: container 2 with id 5 gives 2
    // * 2^32 + 5. Container indexes must therefore fit in 32 bits.
    static std::uint64_t PairKey(std::size_t container, std::uint32_t id) {
        return (static_cast<std::uint64_t>(container) << 32U) | id;
    }

    static bool IsSymbol(const Token& token, char symbol) {
        return token.Kind == TokenKind::Symbol && token.Text.size() == 1 && token.Text[0] == symbol;
    }

    // --- Scopes ------------------------------------------------------------------------------

    void AddLocal(const Token& token) { AddLocalId(IdOf(token)); }

    // Duplicates are kept, so that closing an inner block leaves an outer local of the same name
    // in place.
    void AddLocalId(std::uint32_t id) {
        // A name that is no member or container name cannot hide anything.
        if (id != kUnknown && keywords_[id] == Keyword::None) {
            locals_.push_back(id);
        }
    }

    bool IsLocal(std::uint32_t id) const {
        return std::find(locals_.rbegin(), locals_.rend(), id) != locals_.rend();
    }

    // Remembers how many locals existed before the block. With 2 locals, 2 is pushed; if the block
    // declares 3 more, CloseBlock cuts the list from 5 back to 2.
    void OpenBlock() { blocks_.push_back(locals_.size()); }

    void CloseBlock() {
        // The End that closes the method itself finds no open block and must leave the parameters
        // alone.
        if (!blocks_.empty()) {
            locals_.resize(blocks_.back());
            blocks_.pop_back();
        }
    }

    // --- Marking -----------------------------------------------------------------------------

    void Mark(std::size_t member) {
        // A method that calls itself is not kept alive by that call.
        if (member != bodyMember_) {
            references_.Referenced[member] = true;
        }
    }

    // Moves a source from none to one member to any, and never back. Uses from member 3 alone
    // leave 3; a later use from member 7, or from a body without a member, makes it kAnySource.
    static void NoteSource(std::int64_t& source, std::size_t member) {
        const std::int64_t from =
            member == kNoMember ? kAnySource : static_cast<std::int64_t>(member);
        if (source == kNoSource) {
            source = from;
        } else if (source != from) {
            source = kAnySource;
        }
    }

    // Every member of that name, whatever its container: the receiver's type is unknown.
    void UseByName(std::uint32_t id) {
        if (!membersByName_[id].empty()) {
            NoteSource(byName_[id], bodyMember_);
        }
    }

    // Module members of that name: global names, or extension methods.
    void UseModuleMembers(std::uint32_t id) {
        if (!moduleMembersByName_[id].empty()) {
            NoteSource(moduleName_[id], bodyMember_);
        }
    }

    // The members of that name in the nearest level of container's chain, from level `from`
    // up; empty when no level declares the name.
    const std::vector<std::size_t>& FindInChain(std::size_t container, std::size_t from,
                                                std::uint32_t id) {
        // found_ is shared scratch space: the returned reference holds until the next search, and
        // UseInChain and the Super branch of Refer read it after the call.
        found_.clear();
        const auto& levels = graph_.Levels[container];
        // Stops after the first level that declares the name, so a nearer declaration hides those
        // further up. Containers on the same level all contribute.
        for (std::size_t level = from; level < levels.size() && found_.empty(); ++level) {
            for (const std::size_t c : levels[level]) {
                AppendMembersIn(c, id, found_);
            }
        }
        return found_;
    }

    void AppendMembersIn(std::size_t container, std::uint32_t id,
                         std::vector<std::size_t>& out) const {
        const auto& named = membersByName_[id];
        // A name with 8 members is scanned, one with 9 goes through the hash map; both ways give
        // the same members.
        if (named.size() <= kScanLimit) {
            for (const std::size_t m : named) {
                if (memberContainer_[m] == container) {
                    out.push_back(m);
                }
            }
            return;
        }
        const auto members = containerMembers_.find(PairKey(container, id));
        if (members != containerMembers_.end()) {
            out.insert(out.end(), members->second.begin(), members->second.end());
        }
    }

    // The type of the layout's control of that name, or kUnknown.
    std::uint32_t ControlType(std::size_t container, std::uint32_t id) const {
        // Lets callers pass the result of a failed lookup straight in.
        if (id == kUnknown) {
            return kUnknown;
        }
        const auto found = controlTypes_.find(PairKey(container, id));
        return found == controlTypes_.end() ? kUnknown : found->second;
    }

    // A member reached through a control: the control's class and its superclasses when they
    // are in the project, else only extension methods in modules can be meant.
    void UseOnType(std::uint32_t type, std::uint32_t id) {
        bool found = false;
        for (const std::size_t c : containersByName_[type]) {
            // The call stands to the left of the || so that it runs for each container of that
            // name; the other way round, the first hit would skip the rest.
            found = UseInChain(c, 0, id) || found;
        }
        if (!found) {
            UseModuleMembers(id);
        }
    }

    // Through Me in a control's handler, or unqualified there; by name when the control is
    // not in the layout.
    void UseOnOwnControl(std::uint32_t id) {
        if (bodyControlType_ != kUnknown) {
            UseOnType(bodyControlType_, id);
        } else {
            UseByName(id);
            UseModuleMembers(id);
        }
    }

    // Marks the members FindInChain gives; false when there are none.
    bool UseInChain(std::size_t container, std::size_t from, std::uint32_t id) {
        for (const std::size_t m : FindInChain(container, from, id)) {
            Mark(m);
        }
        return !found_.empty();
    }

    // Overwrites found_, so an earlier search result must be used before this is called.
    bool DeclaredInChain(std::size_t container, std::uint32_t id) {
        return !FindInChain(container, 0, id).empty();
    }

    // --- Bodies and statements ---------------------------------------------------------------

    void ResolveBody(const CodeBody& body) {
        // Nothing carries over from the previous body: locals or blocks left behind would hide
        // members here.
        body_ = &body;
        bodyMember_ = body.Member;
        bodyControlType_ =
            body.Control.empty() ? kUnknown : ControlType(body.Container, Find(body.Control));
        locals_.clear();
        blocks_.clear();
        XojoLexer lexer(body.Code, body.FirstLine);
        bool header = true;
        while (lexer.NextStatement(statement_)) {
            // ids_ runs parallel to statement_, so one index serves for both the token and its
            // name.
            ids_.clear();
            for (const Token& token : statement_) {
                ids_.push_back(IdOf(token));
            }
            // Only the first statement can be the header. If ReadHeader does not take it, it is
            // read as code, so its references are not lost.
            if (header) {
                header = false;
                if (ReadHeader()) {
                    continue;
                }
            }
            ReadStatement();
        }
    }

    // Parameters become locals; false when the statement is no header but code.
    bool ReadHeader() {
        // A setter's value has no declaration in the code, so it becomes a local here; otherwise
        // it would count as a use of a member called value. When Find does not know the name,
        // there is nothing to hide.
        if (body_->Kind == BodyKind::Getter || body_->Kind == BodyKind::Setter) {
            if (body_->Kind == BodyKind::Setter) {
                const std::uint32_t value = Find("value");
                if (value != kUnknown) {
                    locals_.push_back(value);
                }
            }
            return statement_.size() == 1 &&
                   (IsKeyword(statement_[0].Text, "get") || IsKeyword(statement_[0].Text, "set"));
        }
        const MethodHeader header = ParseMethodHeader(statement_);
        if (header.Name.empty()) {
            return false;
        }
        // Added while no block is open, so the parameters last until the end of the body.
        for (const std::string_view parameter : header.Parameters) {
            AddLocal(Token{TokenKind::Identifier, parameter, 0});
        }
        return true;
    }

    // Adjusts the block stack by the first word, then reads the rest for references. ids_[0] is
    // read without a check, so the statement must have at least one token.
    void ReadStatement() {
        const std::span<const Token> s(statement_);
        const Keyword first = KeywordOf(ids_[0]);
        switch (first) {
            case Keyword::If:
                // Only an If that ends in Then has a matching End. Opening a block for the
                // one-line form "If a Then b" would let a later End close the wrong block.
                if (KeywordOf(ids_.back()) == Keyword::Then) {
                    OpenBlock();
                }
                break;
            case Keyword::Else:
            case Keyword::Catch:
                // A new branch drops the locals of the one before. Closing and reopening keeps the
                // depth level, so Select with several Case branches still needs just one End.
                CloseBlock();
                OpenBlock();
                break;
            case Keyword::For:
            case Keyword::While:
            case Keyword::Do:
            case Keyword::Select:
            case Keyword::Try:
                OpenBlock();
                break;
            case Keyword::Next:
            case Keyword::Wend:
            case Keyword::Loop:
            case Keyword::End:
                CloseBlock();
                break;
            default:
                break;
        }
        // Where reading for references starts; it moves past names that are declared here rather
        // than used.
        std::size_t k = 0;
        if (first == Keyword::For) {
            // For [Each] name As Type declares a loop variable; without As it is an existing
            // name, maybe a property, assigned by the loop.
            k = 1;
            if (k < s.size() && KeywordOf(ids_[k]) == Keyword::Each) {
                ++k;
            }
            // In "For i As Integer = 0 To 9", i is at index 1 and As at 2, so i becomes a local of
            // the loop's block and reading resumes at As, where the type name is skipped.
            if (k + 1 < s.size() && KeywordOf(ids_[k + 1]) == Keyword::As) {
                AddLocalId(ids_[k]);
                ++k;
            }
        } else if (first == Keyword::Catch && s.size() > 1 && KeywordOf(ids_[1]) == Keyword::None) {
            AddLocalId(ids_[1]);
            k = 2;
        }
        ReadRange(s, k, s.size());
    }

    // The identifiers of s[begin, end).
    void ReadRange(std::span<const Token> s, std::size_t begin, std::size_t end) {
        // Each case moves k forward by at least one token, and k may end up past end, which the
        // loop condition allows for.
        std::size_t k = begin;
        while (k < end) {
            if (s[k].Kind != TokenKind::Identifier) {
                ++k;
                continue;
            }
            const std::uint32_t id = ids_[k];
            switch (KeywordOf(id)) {
                case Keyword::Var:
                    k = ReadLocals(s, k + 1, end);
                    break;
                case Keyword::Const:
                    if (k + 1 < end) {
                        AddLocalId(ids_[k + 1]);
                    }
                    // Skips the word and the name; the constant's value is then read as ordinary
                    // code.
                    k += 2;
                    break;
                case Keyword::Declare:
                    // Declare Sub|Function Name Lib ...: the name is local, the rest is no code.
                    if (k + 2 < end) {
                        // Offsets count from the Declare word itself, so "Soft Declare Function
                        // Name" works too.
                        AddLocalId(ids_[k + 2]);
                    }
                    k = end;
                    break;
                case Keyword::As:
                case Keyword::New:
                case Keyword::IsA:
                    k = SkipTypeName(s, k, end);
                    break;
                case Keyword::RaiseEvent:
                    k += 2;  // an event name, never a member
                    break;
                case Keyword::None:
                    // An unknown id belongs to no name in the model, so there is nothing to mark.
                    if (id != kUnknown) {
                        Refer(s, k, id);
                    }
                    ++k;
                    break;
                // Self, Me and Super need no action here: Refer looks back at them when it reaches
                // the name after the dot.
                default:
                    ++k;
                    break;
            }
        }
    }

    // Var a, b() As T = value, c As New T(...): declares each name and reads the bounds and
    // the initial values as code. Gives the index after the declaration list.
    std::size_t ReadLocals(std::span<const Token> s, std::size_t k, std::size_t end) {
        while (k < end) {
            // The name becomes local before its initial value is read, so the same name in that
            // value means the local, not a member.
            if (s[k].Kind == TokenKind::Identifier && KeywordOf(ids_[k]) == Keyword::None) {
                AddLocalId(ids_[k]);
            }
            ++k;
            // Commas inside parentheses separate arguments, not names: in "Var a As New T(1, 2),
            // b" the first comma is at depth 1 and is passed over, the second at depth 0 ends the
            // part for a.
            int depth = 0;
            std::size_t part = k;  // start of code still to read
            for (; k < end; ++k) {
                if (IsSymbol(s[k], '(')) {
                    ++depth;
                } else if (IsSymbol(s[k], ')')) {
                    --depth;
                } else if (depth <= 0 && IsSymbol(s[k], ',')) {
                    break;
                }
            }
            ReadRange(s, part, k);
            if (k < end) {
                ++k;  // the comma before the next name
            }
        }
        return end;
    }

    // As/New/IsA followed by a (dotted) type name: skipped; New also records the class.
    std::size_t SkipTypeName(std::span<const Token> s, std::size_t k, std::size_t end) {
        bool creates = KeywordOf(ids_[k]) == Keyword::New;
        ++k;
        if (k < end && KeywordOf(ids_[k]) == Keyword::New) {
            creates = true;
            ++k;
        }
        // Only the last part of a dotted name counts: "New Outer.Inner" records Inner.
        std::uint32_t last = kUnknown;
        while (k < end && s[k].Kind == TokenKind::Identifier) {
            last = ids_[k];
            ++k;
            if (k + 1 < end && IsSymbol(s[k], '.') && s[k + 1].Kind == TokenKind::Identifier) {
                ++k;
            } else {
                break;
            }
        }
        if (creates && last != kUnknown) {
            instantiated_[last] = true;
        }
        // Stops before any opening parenthesis, so constructor arguments are still read as code by
        // ReadRange.
        return k;
    }

    // Decides what a name refers to from the tokens before it. An unqualified name is tried as a
    // local, then in the container's chain, then in modules, and the first hit hides the later
    // ones; a name after a dot depends on its qualifier.
    void Refer(std::span<const Token> s, std::size_t k, std::uint32_t id) {
        const std::size_t container = body_->Container;
        if (k == 0 || !IsSymbol(s[k - 1], '.')) {
            if (IsLocal(id)) {
                return;
            }
            if (!UseInChain(container, 0, id)) {
                // A control's handler may reach the control's own class too.
                if (body_->Kind == BodyKind::ControlEvent) {
                    UseOnOwnControl(id);
                } else {
                    UseModuleMembers(id);
                }
            }
            return;
        }
        if (k < 2 || s[k - 2].Kind != TokenKind::Identifier) {
            UseByName(id);  // Foo(1).Name, "text".Name, ...
            return;
        }
        // Only the token right before the dot is looked at: in Self.Helper.Run, the qualifier of
        // Run is Helper, not Self.
        const std::uint32_t qualifier = ids_[k - 2];
        const Keyword keyword = KeywordOf(qualifier);
        if (keyword == Keyword::Self ||
            (keyword == Keyword::Me && body_->Kind != BodyKind::ControlEvent)) {
            if (!UseInChain(container, 0, id)) {
                UseModuleMembers(id);  // an extension method called on Self
            }
        } else if (keyword == Keyword::Super) {
            // Level 0 is the container itself, so both Super branches search from level 1. The
            // overridden method is recorded as a pair instead of being marked, which leaves its
            // fate tied to the override's.
            if (bodyMember_ != kNoMember && memberName_[bodyMember_] == id &&
                model_.Members[bodyMember_].Kind == MemberKind::Method) {
                // An override calling the method it overrides: that one is used only as far
                // as the override is.
                for (const std::size_t m : FindInChain(container, 1, id)) {
                    references_.SuperCalls.emplace_back(bodyMember_, m);
                }
            } else {
                UseInChain(container, 1, id);
            }
            // found_ still holds the search from whichever branch ran. Empty means no project
            // superclass declares the name, and LeavesProject says the chain goes on outside the
            // project.
            if (found_.empty() && graph_.LeavesProject[container]) {
                for (const std::size_t m : membersByName_[id]) {
                    if (model_.Members[m].Container == container &&
                        model_.Members[m].Kind == MemberKind::Method) {
                        references_.OverridesFramework[m] = true;
                    }
                }
            }
        } else if (keyword == Keyword::Me) {
            UseOnOwnControl(id);
        } else if (qualifier == kUnknown || keyword != Keyword::None || IsLocal(qualifier) ||
                   DeclaredInChain(container, qualifier)) {
            UseByName(id);  // obj.Name: the type is unknown
        } else if (const std::uint32_t type = ControlType(container, qualifier);
                   type != kUnknown && (k < 3 || !IsSymbol(s[k - 3], '.'))) {
            UseOnType(type, id);  // ControlName.Name on this layout's own control
        } else if (!containersByName_[qualifier].empty()) {
            // ClassName.Name or ModuleName.Name.
            bool found = false;
            for (const std::size_t named : containersByName_[qualifier]) {
                found = UseInChain(named, 0, id) || found;
            }
            if (!found) {
                UseModuleMembers(id);
            }
        } else {
            // The qualifier is a known name but nothing visible from here, such as a property of a
            // module, so its type is unknown as well.
            UseByName(id);
        }
    }

    const ProjectModel& model_;
    const ContainerGraph& graph_;
    References references_;

    NameTable names_;
    // This and the vectors down to instantiated_ are indexed by name id and grow only in Intern.
    std::vector<Keyword> keywords_;
    std::vector<std::vector<std::size_t>> membersByName_;
    std::vector<std::vector<std::size_t>> moduleMembersByName_;
    std::vector<std::vector<std::size_t>> containersByName_;
    // Per name, the source of uses through a receiver of unknown type, as kept by NoteSource.
    std::vector<std::int64_t> byName_;
    // The same for uses that can only mean a module's member; Run applies it to module members
    // alone.
    std::vector<std::int64_t> moduleName_;
    std::vector<bool> instantiated_;
    std::vector<std::uint32_t> memberName_;
    std::vector<std::size_t> memberContainer_;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> containerMembers_;
    std::unordered_map<std::uint64_t, std::uint32_t> controlTypes_;  // (layout, control) to type

    const CodeBody* body_ = nullptr;
    std::size_t bodyMember_ = kNoMember;
    std::uint32_t bodyControlType_ = kUnknown;
    std::vector<std::uint32_t> locals_;
    // The size of locals_ at the start of each open block, innermost last.
    std::vector<std::size_t> blocks_;
    std::vector<std::size_t> found_;
    std::vector<Token> statement_;
    std::vector<std::uint32_t> ids_;  // the name of each token of statement_, or kUnknown
    std::string lowered_;
};

}  // namespace

// The Resolver lives only for this expression, and the result is moved out before it goes.
References ResolveReferences(const ProjectModel& model, const ContainerGraph& graph) {
    return Resolver(model, graph).Run();
}

}  // namespace sweepwell::precise
