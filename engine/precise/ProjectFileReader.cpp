#include "ProjectFileReader.h"

#include <algorithm>
#include <optional>

#include "CodeTokens.h"
#include "Declarations.h"
#include "XojoLexer.h"
#include "text/TagLines.h"
#include "text/Text.h"

namespace sweepwell::precise {
namespace {

bool IsTag(std::string_view tag, std::string_view name) {
    return EqualsNoCase(tag, name);
}

// Tags that may sit inside a block without ending it.
bool IsNestedTag(std::string_view tag) {
    return IsTag(tag, "viewproperty") || IsTag(tag, "endviewproperty") || IsTag(tag, "instance") ||
           IsTag(tag, "endinstance");
}

// Blocks that hold declarations or prose, never code.
bool IsSkippedBlock(std::string_view tag) {
    for (const std::string_view name : {"viewbehavior", "note", "hook", "constant", "enum",
                                        "structure", "delegatedeclaration", "externalmethod"}) {
        if (IsTag(tag, name)) {
            return true;
        }
    }
    return false;
}

// Skipped blocks whose Name attribute is a name code may use as a qualifier.
bool DeclaresOtherName(std::string_view tag) {
    return IsTag(tag, "constant") || IsTag(tag, "enum") || IsTag(tag, "structure");
}

// "#tag EndName" for a block opened by "#tag Name".
bool IsEndOf(std::string_view inner, std::string_view tag) {
    return inner.size() > 3 && EqualsNoCase(inner.substr(0, 3), "end") &&
           EqualsNoCase(inner.substr(3), tag);
}

bool IsCommentLine(std::string_view trimmed) {
    return trimmed.empty() || trimmed[0] == '\'' || trimmed.substr(0, 2) == "//";
}

constexpr std::size_t kFitTokensBelow = std::size_t{1} << 20U;

std::string_view FileStem(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

// The name a declaration line gives after its keywords: "Event Name(...)", "Delegate Sub
// Name(...)", or empty.
std::string_view NameAfterKeywords(std::span<const Token> statement) {
    std::size_t k = 0;
    while (k < statement.size() &&
           (IsWord(statement[k], "event") || IsWord(statement[k], "delegate") ||
            IsWord(statement[k], "sub") || IsWord(statement[k], "function") ||
            IsWord(statement[k], "private") || IsWord(statement[k], "protected") ||
            IsWord(statement[k], "public") || IsWord(statement[k], "global"))) {
        ++k;
    }
    if (k == 0 || k >= statement.size() || statement[k].Kind != TokenKind::Identifier) {
        return {};
    }
    return statement[k].Text;
}

// Types whose value holds nothing else alive: a property of one that code only assigns can go.
bool IsPlainValueType(std::string_view lowered) {
    for (const std::string_view type :
         {"integer", "int8", "int16", "int32", "int64", "uint8", "uint16", "uint32", "uint64",
          "byte", "double", "single", "boolean", "string", "text", "currency", "color"}) {
        if (lowered == type) {
            return true;
        }
    }
    return false;
}

class FileReader {
public:
    FileReader(std::size_t file, std::string_view fileName, std::string_view text,
               ProjectModel& model)
        : file_(file),
          fileName_(fileName),
          text_(text),
          lines_(SplitLines(text)),
          model_(model),
          code_(CodeOf(model, file)),
          firstMember_(model.Members.size()),
          firstBody_(model.Bodies.size()),
          firstDeclaration_(model.Declarations.size()) {
        // About one new name in every 64 bytes of code: room enough that the table seldom grows.
        codeNames_.Reserve(text.size() / 64);
        // A token byte per byte of text is more than code takes but for odd input, and a buffer
        // that never moves is never copied.
        code_.Tokens.reserve(text.size());
    }

    void Read() {
        skipped_.assign(lines_.size(), false);
        while (index_ < lines_.size()) {
            const std::string_view trimmed = Trim(lines_[index_]);
            const std::string_view tag = TagWord(trimmed);
            if (tag.empty()) {
                ReadContainerLine(trimmed);
                ++index_;
            } else {
                ReadTag(tag, trimmed);
            }
        }
        const BodyInterest interest = FindInterest();
        code_.Names = codeNames_.TakeNames();
        ReadBodyFacts(interest);
        ReadOutsideWords();
        // A large buffer is pages of its own, of which those never written are never resident:
        // only a small one is worth the copy that fits it.
        if (code_.Tokens.capacity() < kFitTokensBelow) {
            code_.Tokens.shrink_to_fit();
        }
        code_.HeaderParameters.shrink_to_fit();
    }

private:
    // Per name of the file's code: what a token of it may tell about the file's declarations.
    struct BodyInterest {
        static constexpr std::uint8_t kEvent = 1;     // an event definition's name
        static constexpr std::uint8_t kProperty = 2;  // a property that may be assigned only
        std::vector<std::uint8_t> Of;
        std::vector<std::pair<std::size_t, NameId>> Events;      // declaration, code name
        std::vector<std::pair<std::size_t, NameId>> Properties;  // member, code name
    };

    // Looks the names of event definitions and candidate properties up among the code's names;
    // one that the code never names is decided here.
    BodyInterest FindInterest() {
        BodyInterest interest;
        interest.Of.assign(codeNames_.Size(), 0);
        for (std::size_t d = firstDeclaration_; d < model_.Declarations.size(); ++d) {
            const Declaration& declared = model_.Declarations[d];
            const NameId name = declared.Kind == DeclarationKind::Event
                                    ? codeNames_.Find(LowerInto(declared.Name, lowered_))
                                    : kNoName;
            if (name != kNoName) {
                interest.Of[name] |= BodyInterest::kEvent;
                interest.Events.emplace_back(d, name);
            }
        }
        for (std::size_t m = firstMember_; m < model_.Members.size(); ++m) {
            Member& member = model_.Members[m];
            if (!member.AssignedOnly) {
                continue;
            }
            const NameId name = codeNames_.Find(LowerInto(member.Name, lowered_));
            member.AssignedOnly = false;  // until an assignment is found
            if (name != kNoName) {
                interest.Of[name] |= BodyInterest::kProperty;
                interest.Properties.emplace_back(m, name);
            }
        }
        return interest;
    }

    // One walk over the file's bodies: which parameters each method reads, which methods are
    // empty, which events the code raises, and which candidate properties it only assigns.
    void ReadBodyFacts(const BodyInterest& interest) {
        std::vector<bool> raised(code_.Names.Size(), false);
        std::vector<std::uint32_t> writes(code_.Names.Size(), 0);
        std::vector<std::uint32_t> reads(code_.Names.Size(), 0);
        std::vector<Token> statement;
        std::vector<NameId> names;
        for (std::size_t b = firstBody_; b < model_.Bodies.size(); ++b) {
            const CodeBody& body = model_.Bodies[b];
            const bool method = body.Member != kNoMember && body.Kind == BodyKind::Method;
            const std::span<const HeaderParameter> header = model_.HeaderParametersOf(body);
            std::span<Parameter> parameters;
            if (method) {
                const Member& member = model_.Members[body.Member];
                parameters = std::span<Parameter>(model_.Parameters)
                                 .subspan(member.FirstParameter, member.ParameterCount);
            }
            // Only a method's parameters, events and candidate properties need the walk.
            if (parameters.empty() && interest.Events.empty() && interest.Properties.empty()) {
                continue;
            }
            CodeTokenReader reader(code_, body);
            bool first = true;
            bool goesOn = false;  // the piece read continues the statement before it
            std::size_t statements = 0;
            while (reader.NextStatement(statement, names)) {
                const bool isHeader = first && body.StartsWithHeader;
                first = false;
                const bool continued = goesOn;
                goesOn = reader.StatementGoesOn();
                if (isHeader) {
                    continue;
                }
                if (!continued &&
                    !(statement.size() <= 2 && !statement.empty() && IsWord(statement[0], "end"))) {
                    ++statements;
                }
                for (std::size_t k = 0; k < names.size(); ++k) {
                    const NameId name = names[k];
                    if (name == kNoName) {
                        continue;
                    }
                    for (std::size_t p = 0; p < header.size() && p < parameters.size(); ++p) {
                        if (header[p].Name == name) {
                            parameters[p].Read = true;
                        }
                    }
                    const std::uint8_t of = name < interest.Of.size() ? interest.Of[name] : 0;
                    if ((of & BodyInterest::kEvent) != 0) {
                        raised[name] = true;
                    }
                    if ((of & BodyInterest::kProperty) != 0) {
                        // "Name = ..." or "x.Name = ..." at the start of a statement assigns.
                        const bool assigns = !continued && k + 1 < statement.size() &&
                                             IsSymbol(statement[k + 1], '=') &&
                                             (k == 0 || (k == 2 && IsSymbol(statement[1], '.')));
                        ++(assigns ? writes : reads)[name];
                    }
                }
            }
            if (method) {
                model_.Members[body.Member].EmptyBody = statements == 0;
            }
        }
        for (const auto& [d, name] : interest.Events) {
            model_.Declarations[d].Raised = raised[name];
        }
        for (const auto& [m, name] : interest.Properties) {
            model_.Members[m].AssignedOnly = writes[name] > 0 && reads[name] == 0;
        }
    }

    // The words of every line outside code, notes and comments, but a declaration's own name on
    // its own line: what the file mentions beyond its code's names.
    void ReadOutsideWords() {
        if (model_.OutsideWords.size() <= file_) {
            model_.OutsideWords.resize(file_ + 1);
        }
        std::vector<std::uint64_t>& words = model_.OutsideWords[file_];
        std::sort(ownNames_.begin(), ownNames_.end());
        std::size_t own = 0;
        for (std::size_t line = 0; line < lines_.size(); ++line) {
            const std::string_view trimmed = Trim(lines_[line]);
            if (skipped_[line] || IsCommentLine(trimmed) || IsPlainTagLine(trimmed)) {
                continue;
            }
            while (own < ownNames_.size() && ownNames_[own].first < line) {
                ++own;
            }
            // The line's declared name, skipped once.
            bool skipping = own < ownNames_.size() && ownNames_[own].first == line;
            const std::uint64_t skip = skipping ? ownNames_[own].second : 0;
            ForEachWord(trimmed, [&](std::string_view text) {
                const std::uint64_t word = LoweredNameHashOf(text, lowered_);
                if (skipping && word == skip) {
                    skipping = false;
                } else {
                    words.push_back(word);
                }
            });
        }
        std::sort(words.begin(), words.end());
        words.erase(std::unique(words.begin(), words.end()), words.end());
        words.shrink_to_fit();
    }

    // A tag line that names nothing a use could mean: "#tag Method, Flags = &h0". A constant's
    // (its default may name another constant) and a declaration's are read.
    static bool IsPlainTagLine(std::string_view trimmed) {
        const std::string_view tag = TagWord(trimmed);
        return !tag.empty() && !IsTag(tag, "constant") && !IsTag(tag, "instance") &&
               !IsTag(tag, "enum") && !IsTag(tag, "structure");
    }

    static FileCode& CodeOf(ProjectModel& model, std::size_t file) {
        if (model.Code.size() <= file) {
            model.Code.resize(file + 1);
        }
        return model.Code[file];
    }

    void ReadTag(std::string_view tag, std::string_view trimmed) {
        const std::size_t tagIndex = index_++;
        if (IsTag(tag, "class") || IsTag(tag, "module") || IsTag(tag, "interface")) {
            const ContainerKind kind = IsTag(tag, "class")    ? ContainerKind::Class
                                       : IsTag(tag, "module") ? ContainerKind::Module
                                                              : ContainerKind::Interface;
            OpenContainer(kind, {});
            expectHeader_ = true;
            controlEvents_ = false;
        } else if (IsTag(tag, "events")) {
            controlEvents_ = true;
            const std::string_view rest = Trim(Trim(trimmed.substr(4)).substr(tag.size()));
            controlName_ = rest.substr(0, rest.find_first_of(" \t,"));
            control_ = Intern(controlName_);
        } else if (IsTag(tag, "endevents") || IsTag(tag, "windowcode") ||
                   IsTag(tag, "endwindowcode")) {
            controlEvents_ = false;
        } else if (IsTag(tag, "method")) {
            ReadMethod(tagIndex, trimmed);
        } else if (IsTag(tag, "property")) {
            ReadProperty(tagIndex, trimmed);
        } else if (IsTag(tag, "computedproperty")) {
            ReadComputedProperty(tagIndex, trimmed);
        } else if (IsTag(tag, "event")) {
            AddBody(controlEvents_ ? BodyKind::ControlEvent : BodyKind::Event, ReadCode(),
                    kNoMember);
            SkipEndTag("endevent");
        } else if (IsTag(tag, "menuhandler")) {
            AddBody(BodyKind::MenuHandler, ReadCode(), kNoMember);
            SkipEndTag("endmenuhandler");
        } else if (IsSkippedBlock(tag)) {
            if (DeclaresOtherName(tag)) {
                const std::string_view name = ParseTagAttribute(trimmed, "name");
                if (!name.empty()) {
                    model_.Containers[CurrentContainer()].OtherNames.push_back(Intern(name));
                }
            }
            ReadDeclaration(tag, trimmed, tagIndex);
            if (IsTag(tag, "viewbehavior")) {
                ReadInspectorNames();
            } else {
                SkipBlock(tag);
            }
        } else if (StartsWithNoCase(tag, "end") || IsNestedTag(tag)) {
            // A closing tag of a container, or one left over from a damaged block.
        } else {
            ReadLayout(tag);
        }
    }

    // Lines between the tags of a container: its header, Inherits and Implements.
    void ReadContainerLine(std::string_view trimmed) {
        if (IsCommentLine(trimmed)) {
            return;
        }
        const std::vector<Token> statement = FirstStatement(trimmed);
        if (expectHeader_) {
            expectHeader_ = false;
            const std::string_view name = ParseContainerHeader(statement);
            if (!name.empty()) {
                Container& container = model_.Containers[CurrentContainer()];
                container.Name = std::string(name);
                container.Key = Intern(name);
                container.Line = static_cast<std::int64_t>(index_) + 1;
                container.NamedInFile = true;
                return;
            }
        }
        ReadTypeLists(statement);
    }

    void ReadTypeLists(const std::vector<Token>& statement) {
        if (statement.empty()) {
            return;
        }
        for (const std::string_view name : ParseTypeList(statement, "inherits")) {
            model_.Containers[CurrentContainer()].Supers.push_back(Intern(name));
        }
        for (const std::string_view name : ParseTypeList(statement, "implements")) {
            model_.Containers[CurrentContainer()].Interfaces.push_back(Intern(name));
        }
    }

    // The layout of a window or page: Begin Type Name ... End, with property settings. The
    // first Begin names the container; nothing in the layout is code.
    void ReadLayout(std::string_view tag) {
        bool named = false;
        std::vector<std::vector<Token>> typeLists;  // Implements lines may precede the Begin
        std::vector<std::size_t> open;              // the controls whose End is still to come
        while (index_ < lines_.size()) {
            const std::string_view trimmed = Trim(lines_[index_]);
            const std::string_view inner = TagWord(trimmed);
            if (!inner.empty()) {
                if (IsEndOf(inner, tag)) {
                    ++index_;
                }
                break;
            }
            ++index_;
            if (named) {
                ReadControl(trimmed, open);
                continue;
            }
            if (IsCommentLine(trimmed)) {
                continue;
            }
            std::vector<Token> statement = FirstStatement(trimmed);
            if (statement.size() >= 3 && IsWord(statement[0], "begin") &&
                statement[1].Kind == TokenKind::Identifier &&
                statement[2].Kind == TokenKind::Identifier) {
                OpenContainer(ContainerKind::Layout, statement[2].Text);
                model_.Containers.back().Supers.push_back(Intern(statement[1].Text));
                model_.Containers.back().Line = static_cast<std::int64_t>(index_);
                model_.Containers.back().NamedInFile = true;
                named = true;
            } else {
                typeLists.push_back(std::move(statement));
            }
        }
        for (const std::vector<Token>& statement : typeLists) {
            ReadTypeLists(statement);
        }
    }

    // Begin Type Name inside the layout: a control of the layout's container; Name = value
    // sets a property of the innermost control open, and End closes it.
    void ReadControl(std::string_view trimmed, std::vector<std::size_t>& open) {
        std::vector<Control>& controls = model_.Containers[CurrentContainer()].Controls;
        if (StartsWithNoCase(trimmed, "begin ")) {
            const std::vector<Token> statement = FirstStatement(trimmed);
            if (statement.size() >= 3 && statement[1].Kind == TokenKind::Identifier &&
                statement[2].Kind == TokenKind::Identifier) {
                controls.push_back(Control{Intern(statement[2].Text),
                                           Intern(statement[1].Text),
                                           static_cast<std::uint32_t>(index_),
                                           {}});
                open.push_back(controls.size() - 1);
            } else {
                open.push_back(kNoControl);
            }
            return;
        }
        if (EqualsNoCase(trimmed, "end")) {
            if (!open.empty()) {
                open.pop_back();
            }
            return;
        }
        const std::size_t equals = trimmed.find('=');
        if (open.empty() || open.back() == kNoControl || equals == std::string_view::npos) {
            return;
        }
        const std::string_view setting = Trim(trimmed.substr(0, equals));
        if (!setting.empty() && std::all_of(setting.begin(), setting.end(), IsIdentifierPart)) {
            controls[open.back()].Settings.push_back(Intern(setting));
        }
    }

    static constexpr std::size_t kNoControl = static_cast<std::size_t>(-1);

    // Code lines up to the next tag line: a view of the text from the first to the last.
    std::string_view ReadCode() {
        const std::size_t first = index_;
        while (index_ < lines_.size() && TagWord(Trim(lines_[index_])).empty()) {
            ++index_;
        }
        if (index_ == first) {
            return {};
        }
        std::fill(skipped_.begin() + static_cast<std::ptrdiff_t>(first),
                  skipped_.begin() + static_cast<std::ptrdiff_t>(index_), true);
        const std::size_t begin = static_cast<std::size_t>(lines_[first].data() - text_.data());
        const std::string_view last = lines_[index_ - 1];
        const std::size_t end = static_cast<std::size_t>(last.data() - text_.data()) + last.size();
        firstCodeLine_ = static_cast<std::uint32_t>(first + 1);
        return text_.substr(begin, end - begin);
    }

    void SkipEndTag(std::string_view endTag) {
        if (index_ < lines_.size() && IsTag(TagWord(Trim(lines_[index_])), endTag)) {
            ++index_;
        }
    }

    // Skips a block up to its closing tag, or up to a tag that opens something else. A note's
    // lines are prose, which mentions nothing.
    void SkipBlock(std::string_view tag) {
        const bool prose = IsTag(tag, "note");
        while (index_ < lines_.size()) {
            const std::string_view inner = TagWord(Trim(lines_[index_]));
            if (!inner.empty() && !IsNestedTag(inner)) {
                if (IsEndOf(inner, tag)) {
                    ++index_;
                }
                return;
            }
            skipped_[index_] = skipped_[index_] || prose;
            ++index_;
        }
    }

    // The Name="..." lines of a #tag ViewBehavior block, up to its end.
    void ReadInspectorNames() {
        const std::size_t container = CurrentContainer();
        const std::size_t first = index_;
        SkipBlock("viewbehavior");
        for (std::size_t line = first; line < index_; ++line) {
            const std::string_view trimmed = Trim(lines_[line]);
            if (!StartsWithNoCase(trimmed, "name")) {
                continue;
            }
            std::string_view value = Trim(trimmed.substr(4));
            if (value.empty() || value.front() != '=') {
                continue;
            }
            value = Trim(value.substr(1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            if (!value.empty() && std::all_of(value.begin(), value.end(), IsIdentifierPart)) {
                model_.Containers[container].InspectorNames.push_back(Intern(value));
            }
        }
    }

    // A constant, enumeration, structure, delegate or event definition: its name, line and
    // access. Its own line's mention of its name is no use of it.
    void ReadDeclaration(std::string_view tag, std::string_view tagLine, std::size_t tagIndex) {
        Declaration declaration;
        std::string_view name;
        std::size_t line = tagIndex;
        if (IsTag(tag, "constant")) {
            declaration.Kind = DeclarationKind::Constant;
            name = ParseTagAttribute(tagLine, "name");
            declaration.Access =
                AccessLevelOf(std::nullopt, Trim(ParseTagAttribute(tagLine, "scope")));
        } else if (IsTag(tag, "enum") || IsTag(tag, "structure")) {
            declaration.Kind =
                IsTag(tag, "enum") ? DeclarationKind::Enum : DeclarationKind::Structure;
            name = ParseTagAttribute(tagLine, "name");
            declaration.Access = AccessLevelOf(ParseTagFlags(tagLine), {});
        } else if ((IsTag(tag, "delegatedeclaration") || IsTag(tag, "hook")) &&
                   index_ < lines_.size()) {
            declaration.Kind =
                IsTag(tag, "hook") ? DeclarationKind::Event : DeclarationKind::Delegate;
            line = index_;
            const std::vector<Token> statement = FirstStatement(Trim(lines_[index_]));
            name = NameAfterKeywords(statement);
            declaration.Access = AccessLevelOf(ParseTagFlags(tagLine), {});
        }
        name = Trim(name);
        if (name.empty()) {
            return;
        }
        declaration.Name = std::string(name);
        declaration.Key = Intern(name);
        declaration.Line = static_cast<std::int64_t>(line) + 1;
        declaration.Container = CurrentContainer();
        ownNames_.emplace_back(line, NameHashOf(model_.Names.NameOf(declaration.Key)));
        model_.Declarations.push_back(std::move(declaration));
    }

    void ReadMethod(std::size_t tagIndex, std::string_view tagLine) {
        const std::string_view code = ReadCode();
        SkipEndTag("endmethod");
        std::optional<CodeBody> body;
        MethodHeader header;
        if (!code.empty()) {
            body = NewBody(BodyKind::Method);
            header = codeLexer_.Lex(code, *body);
        }
        std::size_t member = kNoMember;
        if (!header.Name.empty()) {
            member = AddMember(MemberKind::Method, header.Name, false, tagIndex,
                               AccessLevelOf(ParseTagFlags(tagLine), header.Access));
            Member& added = model_.Members[member];
            added.Line = firstCodeLine_;
            added.Shared = header.Shared;
            added.Handles = header.Handles;
            added.Type = TypeOf(header.ReturnType);
            added.ParameterList = header.ParameterList;
            added.FirstParameter = static_cast<std::uint32_t>(model_.Parameters.size());
            added.ParameterCount = static_cast<std::uint32_t>(header.Parameters.size());
            for (const ParameterDeclaration& declared : header.Parameters) {
                model_.Parameters.push_back(Parameter{.Type = TypeOf(declared.Type),
                                                      .Optional = declared.Optional,
                                                      .ParamArray = declared.ParamArray,
                                                      .Assigns = declared.Assigns,
                                                      .Extends = declared.Extends,
                                                      .Read = false,
                                                      .Name = declared.Name});
            }
        }
        if (body) {
            body->Member = member;
            model_.Bodies.push_back(*body);
        }
        if (member != kNoMember) {
            MarkPragmaUnused(code, model_.Members[member]);
        }
    }

    // "#Pragma Unused name": the method says it means to leave the parameter unread, which the
    // lexer, passing over directives, does not see.
    void MarkPragmaUnused(std::string_view code, const Member& member) {
        if (member.ParameterCount == 0 || code.find('#') == std::string_view::npos) {
            return;
        }
        for (const std::string_view line : SplitLines(code)) {
            std::string_view rest = Trim(line);
            if (!StartsWithNoCase(rest, "#pragma")) {
                continue;
            }
            rest = Trim(rest.substr(7));
            if (!StartsWithNoCase(rest, "unused")) {
                continue;
            }
            rest = rest.substr(6);
            for (std::uint32_t p = 0; p < member.ParameterCount; ++p) {
                Parameter& parameter = model_.Parameters[member.FirstParameter + p];
                for (std::size_t at = 0; !parameter.Read && at < rest.size();) {
                    while (at < rest.size() && !IsIdentifierPart(rest[at])) {
                        ++at;
                    }
                    const std::size_t begin = at;
                    while (at < rest.size() && IsIdentifierPart(rest[at])) {
                        ++at;
                    }
                    parameter.Read = EqualsNoCase(rest.substr(begin, at - begin), parameter.Name);
                }
            }
        }
    }

    // The declaration: the first line of the block that is neither a tag, a note nor a comment.
    void ReadProperty(std::size_t tagIndex, std::string_view tagLine) {
        std::optional<PropertyDeclaration> declaration;
        std::size_t line = tagIndex;
        while (index_ < lines_.size()) {
            const std::string_view trimmed = Trim(lines_[index_]);
            const std::string_view tag = TagWord(trimmed);
            if (IsTag(tag, "note")) {
                ++index_;
                SkipBlock(tag);
                continue;
            }
            if (!tag.empty()) {
                SkipEndTag("endproperty");
                break;
            }
            ++index_;
            if (!declaration && !IsCommentLine(trimmed)) {
                declaration = ParsePropertyDeclaration(FirstStatement(trimmed));
                line = index_ - 1;
            }
        }
        if (declaration && !declaration->Name.empty()) {
            const std::size_t member =
                AddProperty(MemberKind::StoredProperty, *declaration, tagIndex, tagLine, line);
            // Only a private one's uses all lie in this file.
            model_.Members[member].AssignedOnly =
                model_.Members[member].Access == AccessLevel::Private && !declaration->Array &&
                declaration->Type.ArrayDepth == 0 &&
                IsPlainValueType(LowerInto(declaration->Type.Name, lowered_));
        }
    }

    // Getter and setter bodies, then the Name As Type line.
    void ReadComputedProperty(std::size_t tagIndex, std::string_view tagLine) {
        std::optional<PropertyDeclaration> declaration;
        std::size_t line = tagIndex;
        const std::size_t firstBody = model_.Bodies.size();
        while (index_ < lines_.size()) {
            const std::string_view trimmed = Trim(lines_[index_]);
            const std::string_view tag = TagWord(trimmed);
            if (tag.empty()) {
                ++index_;
                if (!declaration && !IsCommentLine(trimmed)) {
                    declaration = ParsePropertyDeclaration(FirstStatement(trimmed));
                    line = index_ - 1;
                }
            } else if (IsTag(tag, "getter") || IsTag(tag, "setter")) {
                ++index_;
                const bool getter = IsTag(tag, "getter");
                AddBody(getter ? BodyKind::Getter : BodyKind::Setter, ReadCode(), kNoMember);
                SkipEndTag(getter ? "endgetter" : "endsetter");
            } else if (IsTag(tag, "note")) {
                ++index_;
                SkipBlock(tag);
            } else {
                SkipEndTag("endcomputedproperty");
                break;
            }
        }
        if (declaration && !declaration->Name.empty()) {
            declaration->Array = false;  // the name's "()" of a computed property is no array
            const std::size_t member =
                AddProperty(MemberKind::ComputedProperty, *declaration, tagIndex, tagLine, line);
            for (std::size_t body = firstBody; body < model_.Bodies.size(); ++body) {
                model_.Bodies[body].Member = member;
            }
        }
    }

    std::size_t AddProperty(MemberKind kind, const PropertyDeclaration& declaration,
                            std::size_t tagIndex, std::string_view tagLine, std::size_t line) {
        const std::size_t member =
            AddMember(kind, declaration.Name, declaration.Array, tagIndex,
                      AccessLevelOf(ParseTagFlags(tagLine), declaration.Access));
        model_.Members[member].Line = static_cast<std::int64_t>(line) + 1;
        model_.Members[member].Shared = declaration.Shared;
        model_.Members[member].Type = TypeOf(declaration.Type);
        return member;
    }

    std::size_t AddMember(MemberKind kind, std::string_view name, bool array, std::size_t tagIndex,
                          AccessLevel access) {
        Member member;
        member.Kind = kind;
        member.Name = name;
        member.ArrayName = array;
        member.Key = Intern(name);
        member.Access = access;
        member.TagLine = static_cast<std::int64_t>(tagIndex) + 1;
        member.Line = member.TagLine;
        member.Container = CurrentContainer();
        model_.Members.push_back(std::move(member));
        return model_.Members.size() - 1;
    }

    void AddBody(BodyKind kind, std::string_view code, std::size_t member) {
        if (code.empty()) {
            return;
        }
        CodeBody body = NewBody(kind);
        body.Member = member;
        const MethodHeader header = codeLexer_.Lex(code, body);
        if (kind == BodyKind::Event || kind == BodyKind::ControlEvent ||
            kind == BodyKind::MenuHandler) {
            body.Name = header.Name;
        }
        model_.Bodies.push_back(body);
    }

    // A body of the open container whose code starts at the first code line.
    CodeBody NewBody(BodyKind kind) {
        CodeBody body;
        body.Kind = kind;
        body.Container = CurrentContainer();
        body.FirstLine = firstCodeLine_;
        if (kind == BodyKind::ControlEvent) {
            body.Control = control_;
            body.ControlName = controlName_;
        }
        return body;
    }

    void OpenContainer(ContainerKind kind, std::string_view name) {
        Container container;
        container.Kind = kind;
        container.Name = std::string(name.empty() ? FileStem(fileName_) : name);
        container.Key = Intern(container.Name);
        container.File = file_;
        container.Line = static_cast<std::int64_t>(index_);  // the tag just read, 1-based
        model_.Containers.push_back(std::move(container));
        container_ = model_.Containers.size() - 1;
    }

    // The open container; a file whose declarations come without one gets one named after it.
    std::size_t CurrentContainer() {
        if (!container_) {
            OpenContainer(ContainerKind::Class, {});
        }
        return *container_;
    }

    NameId Intern(std::string_view name) { return model_.Names.Intern(LowerInto(name, lowered_)); }

    TypeName TypeOf(const TypeSpelling& spelling) {
        if (spelling.Name.empty()) {
            return TypeName{};
        }
        return TypeName{Intern(spelling.Name), spelling.ArrayDepth};
    }

    std::size_t file_;
    std::string_view fileName_;
    std::string_view text_;
    std::vector<std::string_view> lines_;
    ProjectModel& model_;
    FileCode& code_;  // the file's, in the model
    std::size_t index_ = 0;
    std::optional<std::size_t> container_;
    bool expectHeader_ = false;
    bool controlEvents_ = false;
    NameId control_ = kNoName;
    std::string_view controlName_;
    std::uint32_t firstCodeLine_ = 1;
    std::string lowered_;
    std::size_t firstMember_;
    std::size_t firstBody_;
    std::size_t firstDeclaration_;
    std::vector<bool> skipped_;  // per line: code, or a note's prose
    std::vector<std::pair<std::size_t, std::uint64_t>> ownNames_;  // line, its name's hash
    NameTable codeNames_;
    CodeLexer codeLexer_{codeNames_, code_};
};

}  // namespace

void ReadProjectFile(std::size_t file, std::string_view fileName, std::string_view text,
                     ProjectModel& model) {
    FileReader(file, fileName, text, model).Read();
}

}  // namespace sweepwell::precise
