#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileSystem.h"

namespace sweepwell {

// A piece of a code line that a reader sees in a colour of its own.
struct CodeSpan {
    enum class Kind { Comment, String };
    Kind What = Kind::Comment;
    std::size_t Begin = 0;  // bytes of the line
    std::size_t End = 0;
};

struct ExcerptLine {
    std::int64_t Number = 0;  // 1-based, as rows count lines
    std::string Text;         // valid UTF-8, without its line end
    std::vector<CodeSpan> Spans;
};

// A few lines of a project file around a row's declaration, as the file reads now.
struct CodeExcerpt {
    std::vector<ExcerptLine> Lines;
    // The declaration's own line: the first line from the row's that is neither blank nor a
    // #tag line, a few lines on at most; the row's line otherwise.
    std::int64_t Declaration = 0;
    std::string Error;  // why there are no lines: the file cannot be read, or is shorter
};

// The comments and strings of one line of Xojo code, in order: a string runs between double
// quotes (two of them stand for one inside it); a comment runs from ', // or REM to the line's
// end.
[[nodiscard]] std::vector<CodeSpan> CommentsAndStrings(std::string_view line);

// The lines of the file at path from `before` lines above the declaration of the row at line to
// `after` lines below it, cut at the file's ends.
[[nodiscard]] CodeExcerpt ReadCodeExcerpt(const FileSystem& fs, const std::string& path,
                                          std::int64_t line, int before = 2, int after = 10);

}  // namespace sweepwell
