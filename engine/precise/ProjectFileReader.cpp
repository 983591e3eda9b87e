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

class FileReader {
public:
    FileReader(std::size_t file, std::string_view fileName, std::string_view text,
               ProjectModel& model)
        : file_(file),
          fileName_(fileName),
          text_(text),
          lines_(SplitLines(text)),
          model_(model),
          code_(CodeOf(model, file)) {
        // About one new name in every 64 bytes of code: room enough that the table seldom grows.
        codeNames_.Reserve(text.size() / 64);
        // A token byte per byte of text is more than code takes but for odd input, and a buffer
        // that never moves is never copied.
        code_.Tokens.reserve(text.size());
    }

    void Read() {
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
        code_.Names = codeNames_.TakeNames();
        // A large buffer is pages of its own, of which those never written are never resident:
        // only a small one is worth the copy that fits it.
        if (code_.Tokens.capacity() < kFitTokensBelow) {
            code_.Tokens.shrink_to_fit();
        }
        code_.HeaderParameters.shrink_to_fit();
    }

private:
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
            SkipBlock(tag);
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

    // Skips a block up to its closing tag, or up to a tag that opens something else.
    void SkipBlock(std::string_view tag) {
        while (index_ < lines_.size()) {
            const std::string_view inner = TagWord(Trim(lines_[index_]));
            if (!inner.empty() && !IsNestedTag(inner)) {
                if (IsEndOf(inner, tag)) {
                    ++index_;
                }
                return;
            }
            ++index_;
        }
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
            added.Shared = header.Shared;
            added.Handles = header.Handles;
            added.Type = TypeOf(header.ReturnType);
            added.ParameterList = header.ParameterList;
            added.FirstParameter = static_cast<std::uint32_t>(model_.Parameters.size());
            added.ParameterCount = static_cast<std::uint32_t>(header.Parameters.size());
            for (const ParameterDeclaration& declared : header.Parameters) {
                model_.Parameters.push_back(Parameter{TypeOf(declared.Type), declared.Optional,
                                                      declared.ParamArray, declared.Assigns,
                                                      declared.Extends});
            }
        }
        if (body) {
            body->Member = member;
            model_.Bodies.push_back(*body);
        }
    }

    // The declaration: the first line of the block that is neither a tag, a note nor a comment.
    void ReadProperty(std::size_t tagIndex, std::string_view tagLine) {
        std::optional<PropertyDeclaration> declaration;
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
            }
        }
        if (declaration && !declaration->Name.empty()) {
            AddProperty(MemberKind::StoredProperty, *declaration, tagIndex, tagLine);
        }
    }

    // Getter and setter bodies, then the Name As Type line.
    void ReadComputedProperty(std::size_t tagIndex, std::string_view tagLine) {
        std::optional<PropertyDeclaration> declaration;
        const std::size_t firstBody = model_.Bodies.size();
        while (index_ < lines_.size()) {
            const std::string_view trimmed = Trim(lines_[index_]);
            const std::string_view tag = TagWord(trimmed);
            if (tag.empty()) {
                ++index_;
                if (!declaration && !IsCommentLine(trimmed)) {
                    declaration = ParsePropertyDeclaration(FirstStatement(trimmed));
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
                AddProperty(MemberKind::ComputedProperty, *declaration, tagIndex, tagLine);
            for (std::size_t body = firstBody; body < model_.Bodies.size(); ++body) {
                model_.Bodies[body].Member = member;
            }
        }
    }

    std::size_t AddProperty(MemberKind kind, const PropertyDeclaration& declaration,
                            std::size_t tagIndex, std::string_view tagLine) {
        const std::size_t member =
            AddMember(kind, declaration.Name, declaration.Array, tagIndex,
                      AccessLevelOf(ParseTagFlags(tagLine), declaration.Access));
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
    NameTable codeNames_;
    CodeLexer codeLexer_{codeNames_, code_};
};

}  // namespace

void ReadProjectFile(std::size_t file, std::string_view fileName, std::string_view text,
                     ProjectModel& model) {
    FileReader(file, fileName, text, model).Read();
}

}  // namespace sweepwell::precise
