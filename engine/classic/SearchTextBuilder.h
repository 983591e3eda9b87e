#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace sweepwell::classic {

// Builds the combined search text: the project's file texts joined by CR LF, in order, and
// lower-cased. Texts are added one at a time and lowered as they come, so a file's text need
// not outlive its turn; lowering file by file gives the same text as lowering the joined whole,
// since no character spans the line end between two files.
class SearchTextBuilder {
public:
    SearchTextBuilder();
    ~SearchTextBuilder();
    SearchTextBuilder(const SearchTextBuilder&) = delete;
    SearchTextBuilder& operator=(const SearchTextBuilder&) = delete;

    void Add(std::string_view text);
    // Valid until the next Add and while the builder lives.
    [[nodiscard]] std::string_view Text() const;

private:
    class Buffer;
    std::unique_ptr<Buffer> combined_;
    std::string lowered_;  // one file's, reused
    std::size_t added_ = 0;
};

// The combined search text of texts, in one call.
[[nodiscard]] std::string CombineSearchText(std::span<const std::string> texts);

}  // namespace sweepwell::classic
