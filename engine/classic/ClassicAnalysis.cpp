#include "ClassicAnalysis.h"

#include <memory>

#include "DeclarationParser.h"
#include "IgnoreRules.h"
#include "MemberUsage.h"
#include "SearchText.h"
#include "report/ResultReporter.h"
#include "run/OrderedWork.h"
#include "text/Text.h"

namespace sweepwell::classic {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Items are tested on the workers in batches of this many, a few batches ahead of the reporting.
constexpr std::size_t kTestBatch = 1024;
constexpr std::size_t kTestsAhead = 16;

bool IsUnusedMethod(const CodeItem& method, const SearchText& text) {
    // A method left with the editor's default name is always worth a look.
    return EqualsNoCase(method.Name, "untitled") ||
           (!ShouldIgnoreItem(method, text) && !AnalyzeMethodUsage(method.Name, text));
}

bool IsUnusedProperty(const CodeItem& property, const SearchText& text) {
    return !ShouldIgnoreItem(property, text) && !AnalyzePropertyUsage(property.Name, text);
}

struct ClassicFacts final : FileFacts {
    std::vector<CodeItem> Methods;
    std::vector<CodeItem> Properties;
    std::string LoweredText;
};

}  // namespace

ClassicAnalysis::ClassicAnalysis(SearchEngine engine, std::size_t workers)
    : engine_(engine), workers_(workers) {}

std::unique_ptr<FileFacts> ClassicAnalysis::Examine(
    const CodeFile& file, std::string text, std::span<const std::int64_t> /*keptLines*/) const {
    auto facts = std::make_unique<ClassicFacts>();
    ParseDeclarations(file.Name, text, facts->Methods, facts->Properties);
    LowerInPlace(text);
    // With the line end that joins it to the next file; the last one's is left out of the search.
    text.reserve(text.size() + kLineEnd.size());
    text.append(kLineEnd);
    facts->LoweredText = std::move(text);
    return facts;
}

void ClassicAnalysis::Add(CodeFile file, std::unique_ptr<FileFacts> facts) {
    auto& classic = static_cast<ClassicFacts&>(*facts);
    files_.push_back(std::move(file));
    // The items viewed the file's name as the worker had it; now they view the one kept here.
    const std::string_view fileName = files_.back().Name;
    const auto append = [&](std::deque<CodeItem>& to, std::vector<CodeItem>& from,
                            std::vector<std::size_t>& fileOf) {
        for (CodeItem& item : from) {
            item.FileName = fileName;
            to.push_back(std::move(item));
        }
        fileOf.resize(to.size(), files_.size() - 1);
    };
    append(methods_, classic.Methods, methodFile_);
    append(properties_, classic.Properties, propertyFile_);
    texts_.push_back(std::move(classic.LoweredText));
}

RunEnd ClassicAnalysis::Finish(RunObserver& observer) {
    observer.SetStatus("Combining code files...");
    std::vector<std::string_view> names;
    names.reserve(methods_.size() + properties_.size());
    for (const CodeItem& method : methods_) {
        names.emplace_back(method.Name);
    }
    for (const CodeItem& property : properties_) {
        names.push_back(PropertySearchName(property.Name));
    }
    std::vector<std::string_view> pieces(texts_.begin(), texts_.end());
    if (!pieces.empty()) {
        pieces.back().remove_suffix(kLineEnd.size());  // no file follows the last
    }
    const std::unique_ptr<SearchText> text = MakeSearchText(engine_, pieces, names, workers_);

    // Methods first, then properties, each in walk and declaration order; tested in batches on
    // the workers, reported in that order here.
    const std::size_t total = methods_.size() + properties_.size();
    ResultReporter reporter(observer, total);
    const std::size_t batches = (total + kTestBatch - 1) / kTestBatch;
    OrderedWork<std::vector<bool>> testing(
        batches, WorkerCount(workers_), kTestsAhead, [&](std::size_t batch) {
            const std::unique_ptr<SearchText> asked = text->ForAnotherThread();
            std::vector<bool> unused;
            for (std::size_t k = batch * kTestBatch; k < std::min(total, (batch + 1) * kTestBatch);
                 ++k) {
                unused.push_back(k < methods_.size()
                                     ? IsUnusedMethod(methods_[k], *asked)
                                     : IsUnusedProperty(properties_[k - methods_.size()], *asked));
            }
            return unused;
        });
    for (std::size_t batch = 0; batch < batches; ++batch) {
        const std::vector<bool> unused = testing.Take();
        for (std::size_t j = 0; j < unused.size(); ++j) {
            const std::size_t k = batch * kTestBatch + j;
            if (unused[j]) {
                const bool method = k < methods_.size();
                const CodeItem& item = method ? methods_[k] : properties_[k - methods_.size()];
                const std::size_t file =
                    method ? methodFile_[k] : propertyFile_[k - methods_.size()];
                ResultRow row = UnusedRow(files_[file], item.ItemType, item.Name, item.AccessLevel,
                                          item.LineNumber);
                row.Reason = kClassicReason;
                reporter.Report(row);
            }
            if (!reporter.ItemDone()) {
                return RunEnd::Cancelled;
            }
        }
    }
    return RunEnd::Completed;
}

}  // namespace sweepwell::classic
