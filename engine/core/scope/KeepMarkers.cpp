#include "scope/KeepMarkers.h"

#include <algorithm>
#include <cctype>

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

enum class Block { None, Method, Property };

// Whether a marker may be there: the attribute needs "attr" (of Attributes) and the comment
// "sweepwel" (of sweepwell:), in some letter case. Most files hold neither, and this look is
// several times cheaper than reading them line by line.
bool MayHoldMarker(std::string_view text) {
    return ContainsLettersNoCase(text, "sweepwel") || ContainsLettersNoCase(text, "attr");
}

}  // namespace

std::vector<std::int64_t> FindKeptMembers(std::string_view text) {
    std::vector<std::int64_t> kept;
    if (!MayHoldMarker(text)) {
        return kept;
    }
    Block block = Block::None;
    std::int64_t tagLine = 0;
    bool headerSeen = false;  // a method's Sub or Function line
    int nested = 0;           // getter, setter and note blocks inside a property
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view trimmed = Trim(lines[i]);
        const auto line = static_cast<std::int64_t>(i) + 1;
        // Most lines are code outside the lines that matter; this runs over the whole project.
        if (trimmed.empty() || (block == Block::None && trimmed[0] != '#')) {
            continue;
        }
        if (const std::string_view tag = TagWord(trimmed); !tag.empty()) {
            if (EqualsNoCase(tag, "method")) {
                block = Block::Method;
                tagLine = line;
                headerSeen = false;
            } else if (EqualsNoCase(tag, "property") || EqualsNoCase(tag, "computedproperty")) {
                block = Block::Property;
                tagLine = line;
                nested = 0;
            } else if (block == Block::Property &&
                       (EqualsNoCase(tag, "getter") || EqualsNoCase(tag, "setter") ||
                        EqualsNoCase(tag, "note"))) {
                ++nested;
            } else if (block == Block::Property &&
                       (EqualsNoCase(tag, "endgetter") || EqualsNoCase(tag, "endsetter") ||
                        EqualsNoCase(tag, "endnote"))) {
                --nested;
            } else {
                block = Block::None;  // the member's end, or a tag that leaves it
            }
            continue;
        }
        bool keep = false;
        if (block == Block::Property) {
            keep = nested == 0 && HasKeepAttribute(trimmed);
        } else if (!headerSeen) {
            headerSeen = true;
            keep = HasKeepAttribute(trimmed);
        } else {
            keep = IsKeepComment(trimmed);
            block = Block::None;  // only the first body line counts
        }
        if (keep) {
            kept.push_back(tagLine);
            block = Block::None;
        }
    }
    return kept;
}

}  // namespace sweepwell
