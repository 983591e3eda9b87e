/*
 * Gives fixed answers whatever the input: the two item lists stay as the caller passed them, both
 * names come back empty, and the access level is "Unknown".
 */
#include "CodeAnalysis.h"
#include "Text.h"

namespace sweepwell::CodeAnalysis {

// TODO(parser): the whole declaration parser.
void ParseEnhancedCodeFile(std::string_view, std::string_view, std::vector<CodeItem>&,
                           std::vector<CodeItem>&) {}
std::string ExtractMethodName(std::span<const std::string_view>, std::int64_t) {
    return {};
}
std::string ExtractPropertyName(std::string_view, std::span<const std::string_view>, std::int64_t) {
    return {};
}
std::string ExtractAccessLevel(std::string_view) {
    return "Unknown";
}

}  // namespace sweepwell::CodeAnalysis
