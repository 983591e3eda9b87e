#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sweepwell::cli::testing {

// Checks a document against a JSON schema (draft 4 or 7) with local "#/definitions/..."
// references, for the keywords the SARIF schema uses: type, enum, properties, required,
// additionalProperties, items, minItems, uniqueItems, minimum, maximum, pattern, anyOf, oneOf,
// $ref, and the formats uri and uri-reference. Gives one line per violation, each with the
// JSON pointer of the value: empty when the document is valid.
[[nodiscard]] std::vector<std::string> CheckAgainstSchema(const nlohmann::json& document,
                                                          const nlohmann::json& schema);

}  // namespace sweepwell::cli::testing
