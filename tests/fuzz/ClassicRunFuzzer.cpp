// A whole classic run over an in-memory project made of the input's parts, once with each
// search engine: the index must answer exactly as the plain scans do.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "FakeFileSystem.h"
#include "FuzzProject.h"
#include "run/AnalysisRun.h"
#include "session/AnalyzeProject.h"

namespace {

using namespace sweepwell;

// Runs the classic analysis with the given engine from the fixed root "/p" and hands back the rows
// in the order they were reported. A run that ends in any other way than Completed aborts here, so
// the comparison below never works on the rows of an unfinished run.
std::vector<ResultRow> Run(const FileSystem& fs, SearchEngine engine) {
    fuzz::RowCollector observer;
    if (AnalyzeProject(fs, "/p", observer, RunOptions{AnalysisMode::Classic, engine}).End !=
        RunEnd::Completed) {
        std::abort();
    }
    return observer.Rows;
}

// The tuple holds references into the row, so it must not outlive it; comparing two such tuples
// compares the field values.
auto Fields(const ResultRow& row) {
    return std::tie(row.File, row.Type, row.Name, row.Status, row.Path, row.Line, row.Access,
                    row.Container, row.Signature);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testing::FakeFileSystem fs;
    // Half the files in a subfolder, so that paths and names differ.
    std::size_t index = 0;
    for (fuzz::FuzzFile& file : fuzz::SplitIntoFiles(fuzz::InputText(data, size))) {
        // Three parts become "/p/F0", "/p/Sub/F1" and "/p/F2", each with its extension. The text
        // can be moved because the split gave every file its own copy.
        fs.AddFile((index++ % 2 == 0 ? "/p/" : "/p/Sub/") + file.Name, std::move(file.Text));
    }
    const std::vector<ResultRow> indexed = Run(fs, SearchEngine::Indexed);
    const std::vector<ResultRow> reference = Run(fs, SearchEngine::Reference);
    bool same = indexed.size() == reference.size();
    // Unequal sizes skip the loop, so reference[k] stays in range.
    for (std::size_t k = 0; same && k < indexed.size(); ++k) {
        same = Fields(indexed[k]) == Fields(reference[k]);
    }
    if (!same) {
        std::fprintf(stderr, "the engines disagree: %zu indexed rows, %zu reference rows\n",
                     indexed.size(), reference.size());
        // Goes on to the end of the longer list; the shorter one shows "-".
        for (std::size_t k = 0; k < indexed.size() || k < reference.size(); ++k) {
            const auto show = [](const std::vector<ResultRow>& rows, std::size_t at) {
                return at < rows.size() ? rows[at].Path + " " + rows[at].Type + " " + rows[at].Name
                                        : std::string("-");
            };
            std::fprintf(stderr, "%zu: %s | %s\n", k, show(indexed, k).c_str(),
                         show(reference, k).c_str());
        }
        std::abort();
    }
    return 0;
}
