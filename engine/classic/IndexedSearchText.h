#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "SearchText.h"

namespace sweepwell::classic {

struct SearchIndexLimits {
    // The most occurrences each pass (one per worker) holds while the index is built; 0 means
    // the larger of 2^16 and a 64th of the bytes the pass reads. Past it, the names holding many
    // give theirs up, and the questions about them are counted from the pass's matches instead.
    std::size_t MaxHeld = 0;
    // The answers for names holding more occurrences than this are counted once, as the index is
    // built: items sharing a common name ask the same questions again.
    std::size_t RememberAbove = 16;
    // A piece of the text is cut after the first line feed past every this many bytes, so that
    // the workers share one big file too.
    std::size_t PieceBytes = std::size_t{1} << 18;
};

// Answers the queries of one run from an index built by passes over the text's pieces: where each
// item name occurs followed by a byte that begins one of the run's suffixes, or right after one of
// its prefixes that stand alone (RunQuestions), with the run's questions each such occurrence
// answers, and whether the name occurs at all. The first question about a name then counts every
// question of the run in one walk over that name's occurrences, and the rest are looked up.
// Names too frequent to hold have all the run's questions counted from the pass's matches
// instead. Time and memory stay linear in the text's length plus the occurrences the questions
// can use, however short the names or nested in one another.
//
// The text may come in pieces, one per file, each ending with a line feed but the last (its
// CR LF joins it to the next file); the pass over them is shared out to worker threads, and no
// whole copy of the text is made for the run's questions. The answers equal PlainSearchText's
// over the joined pieces for every prefix, name and suffix; a query the index is not prepared
// for (a name it does not know, affixes no question of the run uses) is answered by scanning
// the joined text, joined once when first needed.
class IndexedSearchText final : public SearchText {
public:
    // The pieces must already be lower-cased (ToLower of themselves) and must outlive this
    // object and those it makes. workers: threads that share the pass (0: one per core).
    IndexedSearchText(std::span<const std::string_view> pieces,
                      std::span<const std::string_view> names, SearchIndexLimits limits = {},
                      std::size_t workers = 1);
    IndexedSearchText(std::span<const std::string_view> pieces, std::span<const std::string> names,
                      SearchIndexLimits limits = {}, std::size_t workers = 1);
    IndexedSearchText(std::string_view loweredText, std::span<const std::string> names,
                      SearchIndexLimits limits = {});
    ~IndexedSearchText() override;
    IndexedSearchText(const IndexedSearchText&) = delete;
    IndexedSearchText& operator=(const IndexedSearchText&) = delete;

    [[nodiscard]] std::int64_t Count(std::string_view prefix, std::string_view name,
                                     std::string_view suffix) const override;
    [[nodiscard]] bool Contains(std::string_view prefix, std::string_view name,
                                std::string_view suffix) const override;
    [[nodiscard]] std::unique_ptr<SearchText> ForAnotherThread() const override;

    // Occurrences held for the names whose questions are not counted.
    [[nodiscard]] std::size_t HeldCount() const;
    // Names whose questions were counted as the pass went, for occurring too often to hold.
    [[nodiscard]] std::size_t CountedNames() const;

private:
    class Index;
    struct Query;

    explicit IndexedSearchText(std::shared_ptr<const Index> index);

    [[nodiscard]] Query Lower(std::string_view prefix, std::string_view name,
                              std::string_view suffix) const;
    [[nodiscard]] std::int64_t Answer(const Query& query, bool firstOnly) const;
    [[nodiscard]] std::int64_t Scan(std::string_view pattern, bool firstOnly) const;

    std::shared_ptr<const Index> index_;  // shared with the search texts made for other threads
    // The counts of the last name asked about, and what the current query lowered.
    mutable std::uint32_t countsOf_;
    mutable std::vector<std::int64_t> counts_;
    mutable std::string buffers_[2];
    // The tests ask many questions about one name in a row: its lowered form and id are kept.
    mutable std::string lastName_;
    mutable std::string lastLowered_;
    mutable bool lastAscii_ = true;
    mutable std::uint32_t lastId_;
};

}  // namespace sweepwell::classic
