/*
 * Joins prefix, name and suffix for each query, lowers the result and scans the whole text for it,
 * with nothing prepared per name. The text is lowered at construction at the latest, and queries
 * depend on that, as they compare bytes exactly.
 */
#include "PlainSearchText.h"

#include "MemberUsage.h"
#include "text/Text.h"

namespace sweepwell::classic {
namespace {

std::string Pattern(std::string_view prefix, std::string_view name, std::string_view suffix) {
    std::string pattern;
    pattern.reserve(prefix.size() + name.size() + suffix.size());
    pattern.append(prefix).append(name).append(suffix);
    return ToLower(pattern);
}

}  // namespace

PlainSearchText::PlainSearchText(std::string_view text) {
    std::string lowered = ToLower(text);
    // When lowering changes nothing, the lowered copy is dropped and text_ views the caller's
    // buffer, which must then outlive this object.
    if (lowered == text) {
        text_ = text;
    } else {
        lowered_ = std::move(lowered);
        text_ = lowered_;
    }
}

PlainSearchText::PlainSearchText(std::span<const std::string_view> pieces) {
    for (const std::string_view piece : pieces) {
        lowered_.append(piece);
    }
    lowered_ = ToLower(lowered_);
    // Set last: appending to lowered_ or replacing it can move its buffer and leave an earlier
    // view dangling.
    text_ = lowered_;
}

std::unique_ptr<SearchText> PlainSearchText::ForAnotherThread() const {
    // Not through the public constructor, which would lower a whole copy to compare.
    return std::unique_ptr<SearchText>(new PlainSearchText(LowerCase{}, text_));
}

std::int64_t PlainSearchText::Count(std::string_view prefix, std::string_view name,
                                    std::string_view suffix) const {
    return CountLowered(text_, Pattern(prefix, name, suffix));
}

bool PlainSearchText::Contains(std::string_view prefix, std::string_view name,
                               std::string_view suffix) const {
    return text_.find(Pattern(prefix, name, suffix)) != std::string_view::npos;
}

}  // namespace sweepwell::classic
