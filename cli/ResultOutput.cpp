#include "ResultOutput.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "report/ResultWriter.h"

namespace sweepwell::cli {

Delivery DeliverBytes(const std::string& outputFile, std::string_view bytes, std::string_view what,
                      std::ostream& messages) {
    if (outputFile.empty()) {
        return WriteStandardOutput(bytes, messages);
    }
    try {
        // As UTF-8: a path made from a plain string would read it in the system's code page.
        WriteResultFile(std::filesystem::path(std::u8string(outputFile.begin(), outputFile.end())),
                        bytes);
    } catch (const std::system_error& failure) {
        messages << "sweepwell-cli: cannot write " << what << " to " << outputFile << ": "
                 << failure.code().message() << '\n';
        return Delivery::Failed;
    }
    return Delivery::Written;
}

}  // namespace sweepwell::cli
