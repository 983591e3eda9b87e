#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "run/RunOptions.h"

namespace sweepwell::classic {

// The combined search text as the ignore rules and the usage tests query it. Every query is a
// literal prefix, an item's name and a literal suffix, matched as one text without regard to
// letter case and without word boundaries. Writing the tests against this one abstraction keeps
// their pattern tables in one place, whatever answers the queries.
class SearchText {
public:
    virtual ~SearchText() = default;

    // Non-overlapping occurrences of prefix + name + suffix, as CountOccurrences counts them.
    [[nodiscard]] virtual std::int64_t Count(std::string_view prefix, std::string_view name,
                                             std::string_view suffix) const = 0;

    // Whether prefix + name + suffix occurs at all.
    [[nodiscard]] virtual bool Contains(std::string_view prefix, std::string_view name,
                                        std::string_view suffix) const = 0;

    // The same text, to be asked by another thread while this one is: one object must not be
    // asked by two threads at once. It views this one's text and index, which must outlive it.
    [[nodiscard]] virtual std::unique_ptr<SearchText> ForAnotherThread() const = 0;
};

// Makes the search text of one run over the lower-cased combined text, given in pieces that
// joined make it: one per file, each ending with the CR LF that joins it to the next but the
// last. The pieces must outlive the search text. names are the names of every item the run will
// ask about; an index may prepare for exactly those, with `workers` threads (0: one per core).
[[nodiscard]] std::unique_ptr<SearchText> MakeSearchText(
    SearchEngine engine, std::span<const std::string_view> loweredPieces,
    std::span<const std::string_view> names, std::size_t workers);

}  // namespace sweepwell::classic
