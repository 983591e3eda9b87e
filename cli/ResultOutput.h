#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace sweepwell::cli {

enum class Delivery {
    Written,
    ReaderGone,  // standard output was a pipe whose reader had closed it (as "| head -1" does)
    Failed,      // and the reason was said on messages
};

// Writes bytes to standard output, all of them or until it fails.
[[nodiscard]] Delivery WriteStandardOutput(std::string_view bytes, std::ostream& messages);

// Writes the result bytes to outputFile, or to standard output when it is empty. what names
// them in a message: "the results".
[[nodiscard]] Delivery DeliverBytes(const std::string& outputFile, std::string_view bytes,
                                    std::string_view what, std::ostream& messages);

// Why path could not be created or replaced by a file of ours, or nothing when it can; reads
// only, so it creates and changes nothing: a folder, a file without write permission, a missing
// or unwritable folder to hold it (or the new file that replaces it).
[[nodiscard]] std::optional<std::string> WhyCannotWrite(const std::string& path);

}  // namespace sweepwell::cli
