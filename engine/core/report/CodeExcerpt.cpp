/*
 * Reads a file afresh and cuts out the lines around a declaration, each with the byte ranges of
 * its comments and strings. The row's line number comes from an earlier reading, so it is checked
 * against the file as it is now, then moved down past tag and blank lines to the declaration. Each
 * line is scanned by itself; no state passes from one to the next.
 */
#include "report/CodeExcerpt.h"

#include <algorithm>

#include "text/Text.h"

namespace sweepwell {
namespace {

// How far below a row's #tag line its declaration may stand.
constexpr std::int64_t kDeclarationReach = 4;

// Bytes from 0x80 up count as word bytes, so a name with non-ASCII letters in UTF-8 stays one
// word.
bool IsWordByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
           (c >= 'A' && c <= 'Z');
}

// REM counts only as a whole word: "Remove" fails on the byte after it.
bool StartsRemark(std::string_view line, std::size_t at) {
    return StartsWithNoCase(line.substr(at), "rem") && (at == 0 || !IsWordByte(line[at - 1])) &&
           (at + 3 >= line.size() || !IsWordByte(line[at + 3]));
}

bool IsTagOrBlank(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    return trimmed.empty() || trimmed.front() == '#';
}

}  // namespace

std::vector<CodeSpan> CommentsAndStrings(std::string_view line) {
    std::vector<CodeSpan> spans;
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        // Strings are tested before comments, so an apostrophe or // inside quotes starts no
        // comment.
        if (c == '"') {
            std::size_t end = at + 1;
            while (end < line.size()) {
                if (line[end] == '"' && (end + 1 >= line.size() || line[end + 1] != '"')) {
                    ++end;
                    break;
                }
                // A doubled quote is stepped over as a pair: "a""b" gives one span, 0 to 6. A
                // string left open runs to the line's end.
                end += line[end] == '"' ? 2 : 1;
            }
            spans.push_back({CodeSpan::Kind::String, at, std::min(end, line.size())});
            at = end;
        } else if (c == '\'' || line.substr(at, 2) == "//" || StartsRemark(line, at)) {
            spans.push_back({CodeSpan::Kind::Comment, at, line.size()});
            break;
        } else if (IsWordByte(c)) {
            while (at < line.size() && IsWordByte(line[at])) {
                ++at;
            }
        } else {
            ++at;
        }
    }
    return spans;
}

CodeExcerpt ReadCodeExcerpt(const FileSystem& fs, const std::string& path, std::int64_t line,
                            int before, int after) {
    CodeExcerpt excerpt;
    excerpt.Declaration = line;
    FileContent content = fs.ReadAll(path);
    if (!content.Bytes) {
        excerpt.Error = content.Error;
        return excerpt;
    }
    // Decoding comes before splitting, because the lines are views of these bytes; the excerpt
    // copies their text, as the bytes go when this returns.
    DecodeUtf8InPlace(*content.Bytes);
    const std::vector<std::string_view> lines = SplitLines(*content.Bytes);
    const auto count = static_cast<std::int64_t>(lines.size());
    if (line < 1 || line > count) {
        excerpt.Error =
            "the file has " + std::to_string(count) + " lines now, not " + std::to_string(line);
        return excerpt;
    }
    for (std::int64_t k = line; k <= std::min(count, line + kDeclarationReach); ++k) {
        if (!IsTagOrBlank(lines[static_cast<std::size_t>(k - 1)])) {
            excerpt.Declaration = k;
            break;
        }
    }
    // The row's own line stays in view even when the declaration is further down: row 10,
    // declaration 13 and 2 before give min(10, 11), so 10.
    const std::int64_t first =
        std::max<std::int64_t>(1, std::min(line, excerpt.Declaration - before));
    const std::int64_t last = std::min(count, excerpt.Declaration + after);
    for (std::int64_t k = first; k <= last; ++k) {
        const std::string_view text = lines[static_cast<std::size_t>(k - 1)];
        excerpt.Lines.push_back({k, std::string(text), CommentsAndStrings(text)});
    }
    return excerpt;
}

}  // namespace sweepwell
