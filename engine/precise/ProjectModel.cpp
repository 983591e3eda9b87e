#include "ProjectModel.h"

#include <optional>

#include "Declarations.h"
#include "IdentifierText.h"
#include "Text.h"

namespace sweepwell::precise {
namespace {

// The word after "#tag" (up to a comma or a blank), or empty for a line that is no tag line.
std::string_view TagWord(std::string_view trimmed) {
    if (trimmed.size() < 4 || trimmed[0] != '#' || !StartsWithNoCase(trimmed, "#tag") ||
        (trimmed.size() > 4 && trimmed[4] != ' ' && trimmed[4] != '\t')) {
        return {};
    }
    std::string_view rest = Trim(trimmed.substr(4));
    const std::size_t end = rest.find_first_of(", \t");
    return rest.substr(0, end);
}

// Tags that may sit inside a block without ending it.
bool IsNestedTag(std::string_view tag) {
    return IsKeyword(tag, "viewproperty") || IsKeyword(tag, "endviewproperty") ||
           IsKeyword(tag, "instance") || IsKeyword(tag, "endinstance");
}

// Blocks that hold declarations or prose, never code.
bool IsSkippedBlock(std::string_view tag) {
    for (const std::string_view name : {"viewbehavior", "note", "hook", "constant", "enum",
                                        "structure", "delegatedeclaration", "externalmethod"}) {
        if (IsKeyword(tag, name)) {
            return true;
        }
    }
    return false;
}

bool IsCommentLine(std::string_view trimmed) {
    return trimmed.empty() || trimmed[0] == '\'' || trimmed.substr(0, 2) == "//";
}

std::string FileStem(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

class FileReader {
public:
    FileReader(std::size_t file, std::string_view fileName, std::string_view text,
               ProjectModel& model)
        : file_(file), fileName_(fileName), text_(text), lines_(SplitLines(text)), model_(model) {}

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
    }

private:
    void ReadTag(std::string_view tag, std::string_view trimmed) {
        const std::size_t tagIndex = index_++;
        if (IsKeyword(tag, "class") || IsKeyword(tag, "module") || IsKeyword(tag, "interface")) {
            const ContainerKind kind = IsKeyword(tag, "class")    ? ContainerKind::Class
                                       : IsKeyword(tag, "module") ? ContainerKind::Module
                                                                  : ContainerKind::Interface;
            OpenContainer(kind, {});
            expectHeader_ = true;
            controlEvents_ = false;
        } else if (IsKeyword(tag, "events")) {
            controlEvents_ = true;
            const std::string_view rest = Trim(Trim(trimmed.substr(4)).substr(tag.size()));
            controlName_ = LowerName(rest.substr(0, rest.find_first_of(" \t,")));
        } else if (IsKeyword(tag, "endevents") || IsKeyword(tag, "windowcode") ||
                   IsKeyword(tag, "endwindowcode")) {
            controlEvents_ = false;
        } else if (IsKeyword(tag, "method")) {
            ReadMethod(tagIndex, trimmed);
        } else if (IsKeyword(tag, "property")) {
            ReadProperty(tagIndex, trimmed);
        } else if (IsKeyword(tag, "computedproperty")) {
            ReadComputedProperty(tagIndex, trimmed);
        } else if (IsKeyword(tag, "event")) {
            AddBody(controlEvents_ ? BodyKind::ControlEvent : BodyKind::Event, ReadCode(),
                    kNoMember);
            SkipEndTag("endevent");
        } else if (IsKeyword(tag, "menuhandler")) {
            AddBody(BodyKind::MenuHandler, ReadCode(), kNoMember);
            SkipEndTag("endmenuhandler");
        } else if (IsSkippedBlock(tag)) {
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
                model_.Containers[CurrentContainer()].Name = std::string(name);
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
            model_.Containers[CurrentContainer()].Supers.push_back(LowerName(name));
        }
        for (const std::string_view name : ParseTypeList(statement, "implements")) {
            model_.Containers[CurrentContainer()].Interfaces.push_back(LowerName(name));
        }
    }

    // The layout of a window or page: Begin Type Name ... End, with property settings. The
    // first Begin names the container; nothing in the layout is code.
    void ReadLayout(std::string_view tag) {
        bool named = false;
        std::vector<std::vector<Token>> typeLists;  // Implements lines may precede the Begin
        while (index_ < lines_.size()) {
            const std::string_view trimmed = Trim(lines_[index_]);
            const std::string_view inner = TagWord(trimmed);
            if (!inner.empty()) {
                if (IsKeyword(inner.substr(0, 3), "end") && EqualsNoCase(inner.substr(3), tag)) {
                    ++index_;
                }
                break;
            }
            ++index_;
            if (named) {
                ReadControl(trimmed);
                continue;
            }
            if (IsCommentLine(trimmed)) {
                continue;
            }
            std::vector<Token> statement = FirstStatement(trimmed);
            if (statement.size() >= 3 && IsKeyword(statement[0].Text, "begin") &&
                statement[1].Kind == TokenKind::Identifier &&
                statement[2].Kind == TokenKind::Identifier) {
                OpenContainer(ContainerKind::Layout, statement[2].Text);
                model_.Containers.back().Supers.push_back(LowerName(statement[1].Text));
                named = true;
            } else {
                typeLists.push_back(std::move(statement));
            }
        }
        for (const std::vector<Token>& statement : typeLists) {
            ReadTypeLists(statement);
        }
    }

    // Begin Type Name inside the layout: a control of the layout's container.
    void ReadControl(std::string_view trimmed) {
        if (!StartsWithNoCase(trimmed, "begin ")) {
            return;
        }
        const std::vector<Token> statement = FirstStatement(trimmed);
        if (statement.size() >= 3 && statement[1].Kind == TokenKind::Identifier &&
            statement[2].Kind == TokenKind::Identifier) {
            model_.Containers[CurrentContainer()].Controls.emplace_back(
                LowerName(statement[2].Text), LowerName(statement[1].Text));
        }
    }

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
        if (index_ < lines_.size() && IsKeyword(TagWord(Trim(lines_[index_])), endTag)) {
            ++index_;
        }
    }

    // Skips a block up to its closing tag, or up to a tag that opens something else.
    void SkipBlock(std::string_view tag) {
        while (index_ < lines_.size()) {
            const std::string_view inner = TagWord(Trim(lines_[index_]));
            if (!inner.empty() && !IsNestedTag(inner)) {
                if (IsKeyword(inner.substr(0, 3), "end") && EqualsNoCase(inner.substr(3), tag)) {
                    ++index_;
                }
                return;
            }
            ++index_;
        }
    }

    void ReadMethod(std::size_t tagIndex, std::string_view tagLine) {
        const std::string_view code = ReadCode();
        const std::uint32_t firstLine = firstCodeLine_;
        SkipEndTag("endmethod");
        const MethodHeader header = ParseMethodHeader(FirstStatement(code));
        std::size_t member = kNoMember;
        if (!header.Name.empty()) {
            member = AddMember(MemberKind::Method, header.Name, false, tagIndex,
                               AccessLevelOf(ParseTagFlags(tagLine), header.Access));
            model_.Members[member].Shared = header.Shared;
            model_.Members[member].Handles = header.Handles;
        }
        firstCodeLine_ = firstLine;
        AddBody(BodyKind::Method, code, member);
    }

    // The declaration: the first line of the block that is neither a tag, a note nor a comment.
    void ReadProperty(std::size_t tagIndex, std::string_view tagLine) {
        std::optional<PropertyDeclaration> declaration;
        while (index_ < lines_.size()) {
            const std::string_view trimmed = Trim(lines_[index_]);
            const std::string_view tag = TagWord(trimmed);
            if (IsKeyword(tag, "note")) {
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
            const std::size_t member =
                AddMember(MemberKind::StoredProperty, declaration->Name, declaration->Array,
                          tagIndex, AccessLevelOf(ParseTagFlags(tagLine), declaration->Access));
            model_.Members[member].Shared = declaration->Shared;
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
            } else if (IsKeyword(tag, "getter") || IsKeyword(tag, "setter")) {
                ++index_;
                const bool getter = IsKeyword(tag, "getter");
                AddBody(getter ? BodyKind::Getter : BodyKind::Setter, ReadCode(), kNoMember);
                SkipEndTag(getter ? "endgetter" : "endsetter");
            } else if (IsKeyword(tag, "note")) {
                ++index_;
                SkipBlock(tag);
            } else {
                SkipEndTag("endcomputedproperty");
                break;
            }
        }
        if (declaration && !declaration->Name.empty()) {
            const std::size_t member =
                AddMember(MemberKind::ComputedProperty, declaration->Name, false, tagIndex,
                          AccessLevelOf(ParseTagFlags(tagLine), declaration->Access));
            model_.Members[member].Shared = declaration->Shared;
            for (std::size_t body = firstBody; body < model_.Bodies.size(); ++body) {
                model_.Bodies[body].Member = member;
            }
        }
    }

    std::size_t AddMember(MemberKind kind, std::string_view name, bool array, std::size_t tagIndex,
                          std::string_view access) {
        Member member;
        member.Kind = kind;
        member.Name = std::string(name) + (array ? "()" : "");
        member.Key = LowerName(name);
        member.Access = std::string(access);
        member.TagLine = static_cast<std::int64_t>(tagIndex) + 1;
        member.Container = CurrentContainer();
        model_.Members.push_back(std::move(member));
        return model_.Members.size() - 1;
    }

    void AddBody(BodyKind kind, std::string_view code, std::size_t member) {
        if (code.empty()) {
            return;
        }
        model_.Bodies.push_back(CodeBody{kind, CurrentContainer(), member, code, firstCodeLine_,
                                         kind == BodyKind::ControlEvent ? controlName_ : ""});
    }

    void OpenContainer(ContainerKind kind, std::string_view name) {
        Container container;
        container.Kind = kind;
        container.Name = name.empty() ? FileStem(fileName_) : std::string(name);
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

    std::size_t file_;
    std::string_view fileName_;
    std::string_view text_;
    std::vector<std::string_view> lines_;
    ProjectModel& model_;
    std::size_t index_ = 0;
    std::optional<std::size_t> container_;
    bool expectHeader_ = false;
    bool controlEvents_ = false;
    std::string controlName_;
    std::uint32_t firstCodeLine_ = 1;
};

}  // namespace

void ReadProjectFile(std::size_t file, std::string_view fileName, std::string_view text,
                     ProjectModel& model) {
    FileReader(file, fileName, text, model).Read();
}

}  // namespace sweepwell::precise
