#include "scope/KeepMarkers.h"

#include <cctype>
#include <initializer_list>
#include <utility>

#include "text/TagLines.h"
#include "text/Text.h"

namespace sweepwell {
namespace {

bool IsWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Whether a declaration line opens with an attribute list that holds Keep: "Attributes( Keep )",
// "Attributes(Hidden, Keep = True)". Commas inside quoted values do not split.
bool HasKeepAttribute(std::string_view trimmed) {
    constexpr std::string_view kAttributes = "attributes";
    if (!StartsWithNoCase(trimmed, kAttributes)) {
        return false;
    }
    std::string_view rest = Trim(trimmed.substr(kAttributes.size()));
    if (!rest.starts_with('(')) {
        return false;
    }
    rest.remove_prefix(1);
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ',' || c == ')')) {
            const std::string_view item = rest.substr(start, i - start);
            if (EqualsNoCase(Trim(item.substr(0, item.find('='))), "keep")) {
                return true;
            }
            if (c == ')') {
                return false;
            }
            start = i + 1;
        }
    }
    return false;
}

// "// sweepwell: keep" or "' sweepwell: keep", maybe followed by a reason.
bool IsKeepComment(std::string_view trimmed) {
    if (trimmed.starts_with("//")) {
        trimmed.remove_prefix(2);
    } else if (trimmed.starts_with('\'')) {
        trimmed.remove_prefix(1);
    } else {
        return false;
    }
    trimmed = Trim(trimmed);
    constexpr std::string_view kTool = "sweepwell:";
    constexpr std::string_view kKeep = "keep";
    if (!StartsWithNoCase(trimmed, kTool)) {
        return false;
    }
    trimmed = Trim(trimmed.substr(kTool.size()));
    return StartsWithNoCase(trimmed, kKeep) &&
           (trimmed.size() == kKeep.size() || !IsWordCharacter(trimmed[kKeep.size()]));
}

// Whether a line ends with the keep comment: the first comment outside quotes is one.
bool EndsWithKeepComment(std::string_view trimmed) {
    bool quoted = false;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\'' || trimmed.substr(i, 2) == "//")) {
            return IsKeepComment(trimmed.substr(i));
        }
    }
    return false;
}

bool IsCommentLine(std::string_view trimmed) {
    return trimmed.starts_with('\'') || trimmed.starts_with("//");
}

// Where a declaration's own line is, after its #tag line.
enum class Declares {
    Nothing,     // the tag opens no declaration: an event handler, a note, an end tag, ...
    OwnTagLine,  // constant, enum, structure: the tag line declares it
    NextLine,    // class, module, interface, delegate, event definition: the line after
    Method,      // the line after, and the first body line may carry the comment too
    Property,    // the first line outside its getter, setter and notes
    Layout,      // window, container, page, screen: the first Begin line
};

bool IsAnyOf(std::string_view tag, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        if (EqualsNoCase(tag, name)) {
            return true;
        }
    }
    return false;
}

Declares DeclaresAfter(std::string_view tag) {
    if (EqualsNoCase(tag, "method")) {
        return Declares::Method;
    }
    if (IsAnyOf(tag, {"property", "computedproperty"})) {
        return Declares::Property;
    }
    if (IsAnyOf(tag, {"class", "module", "interface", "hook", "delegatedeclaration"})) {
        return Declares::NextLine;
    }
    if (IsAnyOf(tag, {"constant", "enum", "structure"})) {
        return Declares::OwnTagLine;
    }
    if (StartsWithNoCase(tag, "end") ||
        IsAnyOf(tag, {"event", "events", "menuhandler", "note", "viewbehavior", "viewproperty",
                      "windowcode", "getter", "setter", "instance", "externalmethod"})) {
        return Declares::Nothing;
    }
    // Windows, containers, web pages and mobile screens come under tags of their own names.
    return Declares::Layout;
}

// A property's getter, setter and notes, which do not end it.
int NestingChange(std::string_view tag) {
    if (IsAnyOf(tag, {"getter", "setter", "note"})) {
        return 1;
    }
    if (IsAnyOf(tag, {"endgetter", "endsetter", "endnote"})) {
        return -1;
    }
    return 0;
}

// Whether a marker may be there: the attribute needs "attr" (of Attributes) and the comment
// "sweepwel" (of sweepwell:), in some letter case. Most files hold neither, and this look is
// several times cheaper than reading them line by line.
bool MayHoldMarker(std::string_view text) {
    return ContainsLettersNoCase(text, "sweepwel") || ContainsLettersNoCase(text, "attr");
}

// Reads a file's lines in order, one declaration open at a time.
class MarkerReader {
public:
    void Read(std::string_view trimmed, std::int64_t line) {
        if (trimmed.empty()) {
            return;  // blank lines stand between a comment and what it marks
        }
        // Most lines are code outside the lines that matter; this runs over the whole project.
        if (declares_ == Declares::Nothing && trimmed[0] != '#') {
            keepAbove_ = IsKeepComment(trimmed);
            return;
        }
        if (const std::string_view tag = TagWord(trimmed); !tag.empty()) {
            ReadTag(tag, trimmed, line);
            return;
        }
        if (declares_ == Declares::Nothing) {
            keepAbove_ = false;  // "#If" and the like
            return;
        }
        if (nested_ > 0) {
            return;  // the code of a getter or setter
        }
        if (declarationLine_ != 0) {  // a method's first body line
            Close(IsKeepComment(trimmed));
            return;
        }
        if (IsCommentLine(trimmed)) {
            marked_ = marked_ || IsKeepComment(trimmed);
            return;
        }
        if (declares_ == Declares::Layout && !StartsWithNoCase(trimmed, "begin ") &&
            !StartsWithNoCase(trimmed, "begin\t")) {
            return;  // an Implements line before the layout
        }
        declarationLine_ = line;
        marked_ = marked_ || HasKeepAttribute(trimmed) || EndsWithKeepComment(trimmed);
        if (declares_ != Declares::Method) {
            Close(false);
        }
    }

    // The declaration still open when the text ends.
    std::vector<std::int64_t> Finish() {
        Close(false);
        return std::move(kept_);
    }

private:
    void ReadTag(std::string_view tag, std::string_view trimmed, std::int64_t line) {
        if (declares_ == Declares::Property && declarationLine_ == 0) {
            if (const int change = NestingChange(tag); change != 0) {
                nested_ += change;
                return;
            }
        }
        Close(false);  // the declaration's end, or a tag that leaves it
        declares_ = DeclaresAfter(tag);
        if (declares_ != Declares::Nothing) {
            tagLine_ = line;
            declarationLine_ = 0;
            nested_ = 0;
            marked_ = keepAbove_;
            if (declares_ == Declares::OwnTagLine) {
                declarationLine_ = line;
                marked_ = marked_ || EndsWithKeepComment(trimmed);
                Close(false);
            }
        }
        keepAbove_ = false;
    }

    // Ends the open declaration, noting its lines when it is marked.
    void Close(bool marked) {
        if (declares_ != Declares::Nothing && (marked_ || marked)) {
            kept_.push_back(tagLine_);
            if (declarationLine_ != 0 && declarationLine_ != tagLine_) {
                kept_.push_back(declarationLine_);
            }
        }
        declares_ = Declares::Nothing;
    }

    std::vector<std::int64_t> kept_;
    Declares declares_ = Declares::Nothing;
    std::int64_t tagLine_ = 0;
    std::int64_t declarationLine_ = 0;  // 0 until it is seen
    bool marked_ = false;
    bool keepAbove_ = false;  // the last line that was not blank is the keep comment
    int nested_ = 0;          // getter, setter and note blocks inside a property
};

}  // namespace

std::vector<std::int64_t> FindKeptMembers(std::string_view text) {
    if (!MayHoldMarker(text)) {
        return {};
    }
    MarkerReader reader;
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        reader.Read(Trim(lines[i]), static_cast<std::int64_t>(i) + 1);
    }
    return reader.Finish();
}

}  // namespace sweepwell
