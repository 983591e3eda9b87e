#include "ResultOutput.h"

#include <system_error>

#include "report/ResultWriter.h"

namespace sweepwell::cli {

Delivery DeliverBytes(const std::string& outputFile, std::string_view bytes, std::string_view what,
                      std::ostream& messages) {
    if (outputFile.empty()) {
        return WriteStandardOutput(bytes, messages);
    }
    try {
        WriteResultFile(outputFile, bytes);
    } catch (const std::system_error& failure) {
        messages << "sweepwell-cli: cannot write " << what << " to " << outputFile << ": "
                 << failure.code().message() << '\n';
        return Delivery::Failed;
    }
    return Delivery::Written;
}

}  // namespace sweepwell::cli
