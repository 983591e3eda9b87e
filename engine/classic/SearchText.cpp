/*
 * Picks what answers a run's queries: the index, prepared for the given names with default limits,
 * or else the plain scan, which uses neither names nor workers and joins the pieces into its own
 * copy.
 */
#include "SearchText.h"

#include "IndexedSearchText.h"
#include "PlainSearchText.h"

namespace sweepwell::classic {

std::unique_ptr<SearchText> MakeSearchText(SearchEngine engine,
                                           std::span<const std::string_view> loweredPieces,
                                           std::span<const std::string_view> names,
                                           std::size_t workers) {
    if (engine == SearchEngine::Indexed) {
        return std::make_unique<IndexedSearchText>(loweredPieces, names, SearchIndexLimits{},
                                                   workers);
    }
    return std::make_unique<PlainSearchText>(loweredPieces);
}

}  // namespace sweepwell::classic
