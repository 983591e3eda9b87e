#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "SearchText.h"

namespace sweepwell::classic {

// Answers every query by scanning the text: the reference that defines the answers.
class PlainSearchText final : public SearchText {
public:
    // text need not be lower-cased; it is viewed, not copied, when it already is.
    explicit PlainSearchText(std::string_view text);
    // The pieces joined, in a copy of its own.
    explicit PlainSearchText(std::span<const std::string_view> pieces);
    // text_ may point into lowered_, so a copy would view the original's buffer.
    PlainSearchText(const PlainSearchText&) = delete;
    PlainSearchText& operator=(const PlainSearchText&) = delete;

    [[nodiscard]] std::int64_t Count(std::string_view prefix, std::string_view name,
                                     std::string_view suffix) const override;
    [[nodiscard]] bool Contains(std::string_view prefix, std::string_view name,
                                std::string_view suffix) const override;
    [[nodiscard]] std::unique_ptr<SearchText> ForAnotherThread() const override;

private:
    struct LowerCase {};
    // Views text, which is lower case already: for the copies other threads ask with.
    PlainSearchText(LowerCase /*tag*/, std::string_view text) : text_(text) {}

    std::string lowered_;  // empty when text_ was lower case already
    std::string_view text_;
};

}  // namespace sweepwell::classic
