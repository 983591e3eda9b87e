// Runs one analysis of a project folder with either search engine of the classic analysis, or
// the precise one, and prints the number of files, items and rows, so the benchmarks can time
// the engine without the command line; and on standard error the longest wait between two
// yields, the most a Cancel waits for the run to stop.
//
//   analyze <project folder> [indexed|reference|precise]

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <string_view>

#include "files/FileSystem.h"
#include "run/AnalysisRun.h"
#include "session/AnalyzeProject.h"

namespace {

// Counts what the run reports; the numbers come from its status texts.
class CountingObserver final : public sweepwell::RunObserver {
public:
    std::string Files = "0";
    std::string Items = "0";
    std::size_t Rows = 0;

    void SetStatus(std::string_view text) override {
        Remember(text, "Reading ", Files);
        Remember(text, "Analyzing ", Items);
    }
    double LongestWait = 0.0;  // seconds between two yields, or from the start to the first

    void SetProgress(double) override {}
    bool Yield() override {
        const auto now = std::chrono::steady_clock::now();
        LongestWait = std::max(LongestWait, std::chrono::duration<double>(now - last_).count());
        last_ = now;
        return true;
    }
    void AddResultRow(const sweepwell::ResultRow&) override { ++Rows; }
    void ShowMessage(std::string_view text) override { std::cerr << text << "\n"; }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();

    static void Remember(std::string_view text, std::string_view start, std::string& number) {
        if (text.starts_with(start)) {
            text.remove_prefix(start.size());
            number = std::string(text.substr(0, text.find(' ')));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: analyze <project folder> [indexed|reference|precise]\n";
        return 2;
    }
    sweepwell::RunOptions options;
    if (argc > 2 && std::string_view(argv[2]) == "reference") {
        options.Engine = sweepwell::SearchEngine::Reference;
    }
    if (argc > 2 && std::string_view(argv[2]) == "precise") {
        options.Mode = sweepwell::AnalysisMode::Precise;
    }
    const auto fs = sweepwell::MakeDiskFileSystem();
    CountingObserver observer;
    sweepwell::AnalyzeProject(*fs, argv[1], observer, options);
    std::cout << observer.Files << " files, " << observer.Items << " items, " << observer.Rows
              << " rows\n";
    std::cerr << "longest wait between yields: " << observer.LongestWait << " s\n";
    return 0;
}
