#include "ResultOutput.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "ResultFormats.h"

namespace sweepwell::cli {
namespace {

std::string Reason(int error) {
    return error != 0 ? std::strerror(error) : std::string("input/output error");
}

}  // namespace

bool DeliverResults(const CliOptions& options, std::span<const ResultRow> rows,
                    std::ostream& messages) {
    std::ostringstream rendered;
    WriteResults(rendered, options.Format, rows);
    const std::string bytes = std::move(rendered).str();

    if (options.OutputFile.empty()) {
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        if (!std::cout) {
            messages << "Cannot write the results to standard output.\n";
            return false;
        }
        return true;
    }

    errno = 0;
    std::ofstream file(options.OutputFile, std::ios::binary | std::ios::trunc);
    if (file) {
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
    }
    if (!file) {
        messages << "Cannot write the output file " << options.OutputFile << ": " << Reason(errno)
                 << '\n';
        return false;
    }
    return true;
}

}  // namespace sweepwell::cli
