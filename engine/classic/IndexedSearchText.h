#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "QuestionCounts.h"
#include "SearchText.h"

namespace sweepwell::classic {

struct SearchIndexLimits {
    // The most occurrences the index holds while it is built; 0 means the larger of 2^16 and a
    // 64th of the text's length. Past it, the names holding many give theirs up, and the
    // questions about them are counted from the pass's matches instead.
    std::size_t MaxHeld = 0;
    // Answers for names holding more occurrences than this are remembered: items sharing a
    // common name ask the same questions again.
    std::size_t RememberAbove = 16;
};

// Answers the queries of one run from an index built in one pass over the text (an Aho–Corasick
// automaton over the item names): where each name occurs followed by a byte that begins one of
// the run's suffixes, or right after one of its prefixes that stand alone (RunQuestions), and
// whether it occurs at all. A query's occurrences are the name's occurrences with the prefix
// right before and the suffix right after, so it costs the name's held occurrences instead of a
// scan of the whole text. Names too frequent to hold have all the run's questions counted from
// the pass's matches instead. Time and memory stay linear in the text's length plus the occurrences
// the questions can use, however short the names or nested in one another.
//
// The answers equal PlainSearchText's for every prefix, name and suffix; a query the index is
// not prepared for (a name it does not know, affixes no test uses) is answered by scanning.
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

    // Occurrences held for the names whose questions are not counted.
    [[nodiscard]] std::size_t HeldCount() const { return starts_.size(); }
    // Names whose questions were counted as the pass went, for occurring too often to hold.
    [[nodiscard]] std::size_t CountedNames() const { return countedNames_; }

private:
    struct Query;
    static constexpr std::uint32_t kUnknown = UINT32_MAX;

    struct StringHash {
        using is_transparent = void;  // NOLINT(readability-identifier-naming): the library's name
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using StringIds = std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>>;

    [[nodiscard]] Query Lower(std::string_view prefix, std::string_view name,
                              std::string_view suffix) const;
    [[nodiscard]] bool Prepared(const Query& query) const;
    [[nodiscard]] std::int64_t Answer(const Query& query, bool firstOnly) const;
    [[nodiscard]] std::int64_t Scan(std::string_view pattern, bool firstOnly) const;
    [[nodiscard]] std::int64_t CountAtOccurrences(const Query& query, bool firstOnly) const;
    [[nodiscard]] std::uint32_t PairId(const Affixes& pair) const;

    std::string_view text_;
    SearchIndexLimits limits_;
    StringIds ids_;             // lower-cased name -> id
    std::vector<bool> occurs_;  // by id: whether the name occurs anywhere
    // Start positions of name id's held occurrences: starts_[offsets_[id], offsets_[id + 1]), in
    // ascending order; an empty range for a counted name.
    std::vector<std::size_t> offsets_;
    std::vector<std::uint32_t> starts_;
    // By id: the name's row in counted_, or kUnknown when its occurrences are held.
    std::vector<std::uint32_t> countedRow_;
    std::size_t countedNames_ = 0;
    QuestionCounts counted_;
    // pairIds_ numbers each pair of lowered affixes asked about (the prefix's length, the prefix
    // and the suffix as one key), RunQuestions' pairs first under their own numbers;
    // remembered_[id][pair] is the count plus 1, or 0 when not known yet.
    mutable StringIds pairIds_;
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
