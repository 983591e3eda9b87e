#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "run/RunObserver.h"
#include "text/Text.h"

// What the fuzz targets share: turning one input into the files of a small project, and an
// observer that only keeps the rows.
namespace sweepwell::fuzz {

struct FuzzFile {
    std::string Name;  // own name: a window file when its first line says "window"
    std::string Text;  // valid UTF-8, as the run hands it over
};

// The input's bytes as valid UTF-8 text, as a run reads them.
inline std::string InputText(const std::uint8_t* data, std::size_t size) {
    return DecodeUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
}

// One file per part of the input between NUL bytes (the seeds join a project's files so).
inline std::vector<FuzzFile> SplitIntoFiles(std::string_view text) {
    std::vector<FuzzFile> files;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\0', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view part = text.substr(start, end - start);
        const bool window = ContainsNoCase(part.substr(0, part.find('\n')), "window");
        files.push_back(
            {"F" + std::to_string(files.size()) + (window ? ".xojo_window" : ".xojo_code"),
             std::string(part)});
        start = end + 1;
    }
    return files;
}

class RowCollector final : public RunObserver {
public:
    std::vector<ResultRow> Rows;

    void SetStatus(std::string_view /*text*/) override {}
    void SetProgress(double /*value*/) override {}
    bool Yield() override { return true; }
    void AddResultRow(const ResultRow& row) override { Rows.push_back(row); }
    void ShowMessage(std::string_view /*text*/) override {}
};

}  // namespace sweepwell::fuzz
