#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CodeItem.h"

// The classic analysis's reader of declarations: it looks only at "#tag" lines and the few
// lines after them.
namespace sweepwell::classic {

// Appends one item per method and per property that content declares (and the "MethTest" /
// "PropTest" marker items). fileName is the file's own name; it decides window file or not,
// and the items view it.
void ParseDeclarations(std::string_view fileName, std::string_view content,
                       std::vector<CodeItem>& methods, std::vector<CodeItem>& properties);

// The name in the first method header within the ten lines after lines[index] and before the next
// "#tag" line, or "": a header it does not know never borrows the next method's name.
[[nodiscard]] std::string ExtractMethodName(std::span<const std::string_view> lines,
                                            std::int64_t index);

// The property's name from its tag line's "Name = " attribute, else from a declaration line
// within the five lines after lines[index], or "". Quotes are dropped; an array property keeps
// its parentheses, as declared.
[[nodiscard]] std::string ExtractPropertyName(std::string_view line,
                                              std::span<const std::string_view> lines,
                                              std::int64_t index);

// "Public", "Protected", "Private" or "Unknown", from the tag line's Flags attribute.
[[nodiscard]] std::string_view ExtractAccessLevel(std::string_view line);

}  // namespace sweepwell::classic
