#include "ClassicAnalysis.h"

#include <memory>

#include "DeclarationParser.h"
#include "IgnoreRules.h"
#include "MemberUsage.h"
#include "ResultReporter.h"
#include "SearchText.h"
#include "Text.h"

namespace sweepwell::classic {

namespace {

struct ClassicFacts final : FileFacts {
    std::vector<CodeItem> Methods;
    std::vector<CodeItem> Properties;
    std::string LoweredText;
};

}  // namespace

ClassicAnalysis::ClassicAnalysis(SearchEngine engine, std::size_t workers)
    : engine_(engine), workers_(workers) {}

std::unique_ptr<FileFacts> ClassicAnalysis::Examine(const CodeFile& file, std::string text) const {
    auto facts = std::make_unique<ClassicFacts>();
    ParseDeclarations(file.Name, text, facts->Methods, facts->Properties);
    LowerInPlace(text);
    facts->LoweredText = std::move(text);
    return facts;
}

void ClassicAnalysis::Add(CodeFile file, std::unique_ptr<FileFacts> facts) {
    auto& classic = static_cast<ClassicFacts&>(*facts);
    const auto append = [](std::vector<CodeItem>& to, std::vector<CodeItem>& from) {
        to.insert(to.end(), std::make_move_iterator(from.begin()),
                  std::make_move_iterator(from.end()));
    };
    append(methods_, classic.Methods);
    append(properties_, classic.Properties);
    methodFile_.resize(methods_.size(), files_.size());
    propertyFile_.resize(properties_.size(), files_.size());
    files_.push_back(std::move(file));
    texts_.push_back(std::move(classic.LoweredText));
}

RunEnd ClassicAnalysis::Finish(RunObserver& observer) {
    observer.SetStatus("Combining code files...");
    std::vector<std::string> names;
    names.reserve(methods_.size() + properties_.size());
    for (const CodeItem& method : methods_) {
        names.push_back(method.Name);
    }
    for (const CodeItem& property : properties_) {
        names.emplace_back(PropertySearchName(property.Name));
    }
    std::string combined;
    for (std::size_t k = 0; k < texts_.size(); ++k) {
        combined.append(k > 0 ? "\r\n" : "").append(texts_[k]);
    }
    const std::unique_ptr<SearchText> text = MakeSearchText(engine_, combined, names);

    ResultReporter reporter(observer, methods_.size() + properties_.size());
    // Reports the item when unused, then counts it.
    const auto finish = [&](const CodeItem& item, std::size_t file, bool unused) {
        if (unused) {
            reporter.ReportUnused(files_[file], item.ItemType, item.Name, item.AccessLevel,
                                  item.LineNumber);
        }
        return reporter.ItemDone();
    };

    for (std::size_t i = 0; i < methods_.size(); ++i) {
        const CodeItem& method = methods_[i];
        // A method left with the editor's default name is always worth a look.
        const bool unused =
            EqualsNoCase(method.Name, "untitled") ||
            (!ShouldIgnoreItem(method, *text) && !AnalyzeMethodUsage(method.Name, *text));
        if (!finish(method, methodFile_[i], unused)) {
            return RunEnd::Cancelled;
        }
    }
    for (std::size_t i = 0; i < properties_.size(); ++i) {
        const CodeItem& property = properties_[i];
        const bool unused =
            !ShouldIgnoreItem(property, *text) && !AnalyzePropertyUsage(property.Name, *text);
        if (!finish(property, propertyFile_[i], unused)) {
            return RunEnd::Cancelled;
        }
    }
    return RunEnd::Completed;
}

}  // namespace sweepwell::classic
