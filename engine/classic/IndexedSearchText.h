#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "SearchText.h"

namespace sweepwell::classic {

struct SearchIndexLimits {
    // A name with more occurrences than this is not indexed but scanned; 0 means the larger
    // of 65536 and a 64th of the text's length, so no name's positions outweigh the text.
    std::size_t HeldPerName = 0;
    // Answers for names with more occurrences than this are remembered: items sharing a
    // common name ask the same questions again.
    std::size_t RememberAbove = 16;
};

// Answers the queries of one run from an index built once: every occurrence of every item name
// in the text, found in one pass. A query's occurrences are the name's occurrences with the
// prefix right before and the suffix right after, so it costs the name's occurrences instead of
// a scan of the whole text. The answers equal PlainSearchText's for every prefix, name and
// suffix; a name the index does not hold is answered by scanning.
//
// Not safe for concurrent queries: answers for frequent names are remembered in a cache.
class IndexedSearchText final : public SearchText {
public:
    // loweredText must already be lower-cased (ToLower of itself) and must outlive this object.
    IndexedSearchText(std::string_view loweredText, std::span<const std::string> names,
                      SearchIndexLimits limits = {});

    [[nodiscard]] std::int64_t Count(std::string_view prefix, std::string_view name,
                                     std::string_view suffix) const override;
    [[nodiscard]] bool Contains(std::string_view prefix, std::string_view name,
                                std::string_view suffix) const override;

    // Occurrences held for the indexed names.
    [[nodiscard]] std::size_t HeldOccurrences() const { return starts_.size(); }

private:
    struct Query;
    static constexpr std::uint32_t kUnknown = UINT32_MAX;

    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using StringIds = std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>>;

    [[nodiscard]] Query Lower(std::string_view prefix, std::string_view name,
                              std::string_view suffix) const;
    [[nodiscard]] std::int64_t Answer(const Query& query, bool firstOnly) const;
    [[nodiscard]] std::int64_t Scan(std::string_view pattern, bool firstOnly) const;
    [[nodiscard]] std::int64_t CountAtOccurrences(const Query& query, std::uint32_t id,
                                                  bool firstOnly) const;

    std::string_view text_;
    SearchIndexLimits limits_;
    StringIds ids_;  // lower-cased name -> id
    // Start positions of name id's occurrences: starts_[offsets_[id], offsets_[id + 1]), in
    // ascending order. A name left out for occurring too often has an empty range and scanned_.
    std::vector<std::size_t> offsets_;
    std::vector<std::uint32_t> starts_;
    std::vector<bool> scanned_;
    // Remembered counts: affixIds_ numbers each pair of lowered affixes asked about (the prefix's
    // length, the prefix and the suffix as one key); remembered_[id][affix] is the count plus 1,
    // or 0 when not known yet.
    mutable StringIds affixIds_;
    mutable std::vector<std::vector<std::uint32_t>> remembered_;
    mutable std::string key_;
    mutable std::string buffers_[2];  // lowered prefix and suffix of the current query
    // The tests ask many questions about one name in a row: its lowered form and id are kept.
    mutable std::string lastName_;
    mutable std::string lastLowered_;
    mutable bool lastAscii_ = true;
    mutable std::uint32_t lastId_ = kUnknown;
};

}  // namespace sweepwell::classic
