#include "AnalysisRun.h"

#include <filesystem>
#include <ios>
#include <memory>
#include <vector>

#include "CodeAnalysis.h"
#include "CodeItem.h"
#include "CombinedText.h"
#include "ProjectFiles.h"
#include "TestingPhase.h"
#include "Text.h"
#include "precise/PreciseAnalysis.h"

namespace sweepwell {
namespace {

// The run's data; released when AnalyzeProject returns.
struct RunData {
    std::vector<CodeFile> files;
    std::vector<std::string> texts;
    std::vector<CodeItem> methods;
    std::vector<CodeItem> properties;
};

// Reads every file; parses it and adds it to combined in the classic analysis, or keeps it in
// run.texts for the precise one (combined null). False when the observer asked to stop.
bool ReadAndParse(const FileSystem& fs, SearchTextBuilder* combined, RunData& run,
                  std::vector<std::size_t>& methodFile, std::vector<std::size_t>& propertyFile,
                  RunObserver& observer) {
    const std::size_t n = run.files.size();
    observer.SetStatus("Reading " + std::to_string(n) + " code files...");
    if (combined == nullptr) {
        run.texts.assign(n, std::string());
    }
    for (std::size_t k = 0; k < n; ++k) {
        std::string text;
        // A file's input/output failure skips the rest of that file's step, silently.
        try {
            text = ReadFileContent(fs, run.files[k]);
            if (combined != nullptr) {
                CodeAnalysis::ParseEnhancedCodeFile(run.files[k].Name, text, run.methods,
                                                    run.properties);
            }
            observer.SetProgress(static_cast<double>(k + 1) / static_cast<double>(n) * 40.0);
            if (k % 10 == 0 && !observer.Yield()) {
                return false;
            }
        } catch (const std::ios_base::failure&) {
        } catch (const std::filesystem::filesystem_error&) {
        }
        if (combined != nullptr) {
            combined->Add(text);
        } else {
            run.texts[k] = std::move(text);
        }
        methodFile.resize(run.methods.size(), k);
        propertyFile.resize(run.properties.size(), k);
    }
    return true;
}

}  // namespace

// The run's own builder, so this is the very text a run searches.
RunEnd AnalyzeProject(const FileSystem& fs, const std::string& folder, RunObserver& observer,
                      const RunOptions& options) {
    RunData run;
    observer.SetStatus("Scanning for code files...");
    FindCodeFiles(fs, folder, run.files);
    if (run.files.empty()) {
        observer.ShowMessage("No XOJO code files found in the selected folder.");
        return RunEnd::NoProjectFiles;
    }

    // Which file declared each item, for the rows' paths.
    std::vector<std::size_t> methodFile;
    std::vector<std::size_t> propertyFile;
    const bool precise = options.Mode == AnalysisMode::Precise;
    SearchTextBuilder combining;
    if (!ReadAndParse(fs, precise ? nullptr : &combining, run, methodFile, propertyFile,
                      observer)) {
        return RunEnd::Cancelled;
    }
    if (precise) {
        return TestMembersPrecisely(run.files, run.texts, observer);
    }

    observer.SetStatus("Combining code files...");
    std::vector<std::string> names;
    names.reserve(run.methods.size() + run.properties.size());
    for (const auto* items : {&run.methods, &run.properties}) {
        for (const CodeItem& item : *items) {
            names.push_back(item.Name);
        }
    }
    const std::string_view combined = combining.Text();
    const std::unique_ptr<SearchText> text = MakeSearchText(options.Engine, combined, names);

    TestingPhase testing(observer, run.methods.size() + run.properties.size());
    // Reports the item when unused, then counts it.
    const auto finish = [&](const CodeItem& item, const CodeFile& file, bool unused) {
        if (unused) {
            testing.ReportUnused(file, item.ItemType, item.Name, item.AccessLevel, item.LineNumber);
        }
        return testing.ItemDone();
    };

    for (std::size_t i = 0; i < run.methods.size(); ++i) {
        const CodeItem& method = run.methods[i];
        // A method left with the editor's default name is always worth a look.
        const bool unused =
            EqualsNoCase(method.Name, "untitled") ||
            (!CodeAnalysis::ShouldIgnoreItem(method, *text) &&
             !CodeAnalysis::AnalyzeMethodUsage(method.Name, *text, method.FileName));
        if (!finish(method, run.files[methodFile[i]], unused)) {
            return RunEnd::Cancelled;
        }
    }
    for (std::size_t i = 0; i < run.properties.size(); ++i) {
        const CodeItem& property = run.properties[i];
        const bool unused =
            !CodeAnalysis::ShouldIgnoreItem(property, *text) &&
            !CodeAnalysis::AnalyzePropertyUsage(property.Name, *text, property.FileName);
        if (!finish(property, run.files[propertyFile[i]], unused)) {
            return RunEnd::Cancelled;
        }
    }
    return RunEnd::Completed;
}

}  // namespace sweepwell
