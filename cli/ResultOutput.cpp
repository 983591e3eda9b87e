#include "ResultOutput.h"

#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "ResultWriter.h"

namespace sweepwell::cli {

bool DeliverResults(const CliOptions& options, std::span<const ResultRow> rows,
                    std::ostream& messages) {
    std::ostringstream rendered;
    WriteResults(rendered, options.Format, rows);

    if (options.OutputFile.empty()) {
        const std::string_view bytes = rendered.view();
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        if (!std::cout) {
            messages << "Cannot write the results to standard output.\n";
            return false;
        }
        return true;
    }
    try {
        WriteResultFile(options.OutputFile, rendered.view());
    } catch (const std::system_error& failure) {
        messages << "Cannot write the output file " << failure.what() << '\n';
        return false;
    }
    return true;
}

}  // namespace sweepwell::cli
