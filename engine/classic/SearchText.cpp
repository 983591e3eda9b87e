#include "SearchText.h"

#include "IndexedSearchText.h"
#include "PlainSearchText.h"

namespace sweepwell::classic {

std::unique_ptr<SearchText> MakeSearchText(SearchEngine engine, std::string_view loweredText,
                                           std::span<const std::string> names) {
    if (engine == SearchEngine::Indexed) {
        return std::make_unique<IndexedSearchText>(loweredText, names);
    }
    return std::make_unique<PlainSearchText>(loweredText);
}

}  // namespace sweepwell::classic
