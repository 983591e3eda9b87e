// Micro-benchmarks of the indexed search text on a code-like text held in memory: building the
// index, and answering the ignore rules and usage tests for every item. Steadier than timing
// whole runs, for tuning the index itself.

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "classic/CodeItem.h"
#include "classic/IgnoreRules.h"
#include "classic/IndexedSearchText.h"
#include "classic/MemberUsage.h"
#include "text/Text.h"

namespace sweepwell::classic {
namespace {

// One generated input that both benchmarks read. CorpusOf keeps each one for the life of the
// process, so references to it stay valid while an index is in use.
struct Corpus {
    std::string Text;  // lower-cased
    std::vector<CodeItem> Items;
    // Parallel to Items: entry k is the name of item k, in its original case, and names may
    // repeat.
    std::vector<std::string> Names;
};

// About 2,000 items per MB, declared and called the way Xojo code does, a tenth never called.
Corpus MakeCorpus(std::size_t bytes) {
    static constexpr std::array<std::string_view, 12> kVerbs = {
        "Load",  "Save",  "Update", "Compute", "Render", "Parse",
        "Build", "Apply", "Reset",  "Format",  "Export", "Find"};
    static constexpr std::array<std::string_view, 12> kNouns = {
        "Customer", "Invoice", "Total", "Order", "Line",  "Account",
        "Ledger",   "Report",  "Item",  "Price", "Stock", "Tax"};
    // The fixed seed makes runs of one build work on the same corpus, so their timings can be
    // compared.
    std::mt19937_64 random(7);
    Corpus corpus;
    std::string raw;
    // The size is tested only between items, so the text ends on a whole item and may run slightly
    // past the requested bytes.
    while (raw.size() < bytes) {
        CodeItem item;
        item.Name = std::string(kVerbs[random() % kVerbs.size()]) +
                    std::string(kNouns[random() % kNouns.size()]) + std::to_string(random() % 5000);
        item.ItemType = random() % 3 == 0 ? "Property" : "Method";
        item.FileName = "Module.xojo_code";  // no window and no App: the name plays no part
        if (item.ItemType == "Method") {
            raw += "\t#tag Method, Flags = &h21\n\t\tPrivate Sub " + item.Name + "()\n";
        } else {
            raw += "\t#tag Property, Flags = &h0\n\t\t" + item.Name + " As Integer\n";
        }
        for (int k = 0; k < 6; ++k) {
            // The current item joins the list only after this loop, so calls go to earlier items;
            // the very first item has none to choose from and refers to itself.
            const CodeItem& other =
                corpus.Items.empty() ? item : corpus.Items[random() % corpus.Items.size()];
            if (random() % 10 == 0) {
                continue;  // leave some items unused
            }
            raw += other.ItemType == "Method" ? "\t\t  " + other.Name + "(x, 1)\n"
                                              : "\t\t  total = total + " + other.Name + " * 2\n";
        }
        raw += item.ItemType == "Method" ? "\t\tEnd Sub\n\t#tag EndMethod\n\n"
                                         : "\t#tag EndProperty\n\n";
        // The name is copied before the item is moved from; swapping these two lines would read a
        // moved-from string.
        corpus.Names.push_back(item.Name);
        corpus.Items.push_back(std::move(item));
    }
    // Only the text is lowered: an item named LoadTax42 stands in it as loadtax42.
    corpus.Text = ToLower(raw);
    return corpus;
}

const Corpus& CorpusOf(std::size_t megabytes) {
    // Slots are indexed by megabytes, 0 to 16; a larger benchmark argument makes at() throw until
    // the array grows.
    static std::array<Corpus, 17> corpora;
    Corpus& corpus = corpora.at(megabytes);
    // Empty text marks a slot not yet built, so later calls for that size reuse the corpus.
    if (corpus.Text.empty()) {
        corpus = MakeCorpus(megabytes << 20);
    }
    return corpus;
}

void BuildIndex(benchmark::State& state) {
    const Corpus& corpus = CorpusOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Construction and destruction both fall inside the timed loop, while generating the
        // corpus does not.
        IndexedSearchText index(corpus.Text, corpus.Names);
        benchmark::DoNotOptimize(index.HeldCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.Text.size()));
}
BENCHMARK(BuildIndex)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

void TestEveryItem(benchmark::State& state) {
    const Corpus& corpus = CorpusOf(static_cast<std::size_t>(state.range(0)));
    // Built once outside the loop, so only the queries are timed.
    const IndexedSearchText index(corpus.Text, corpus.Names);
    for (auto _ : state) {
        std::size_t unused = 0;
        for (const CodeItem& item : corpus.Items) {
            // An item matched by an ignore rule counts as used and skips the usage analysis.
            const bool used = ShouldIgnoreItem(item, index) ||
                              (item.ItemType == "Method" ? AnalyzeMethodUsage(item.Name, index)
                                                         : AnalyzePropertyUsage(item.Name, index));
            unused += used ? 0 : 1;
        }
        benchmark::DoNotOptimize(unused);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * corpus.Items.size()));
}
BENCHMARK(TestEveryItem)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sweepwell::classic

BENCHMARK_MAIN();
