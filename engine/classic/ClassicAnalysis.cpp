#include "ClassicAnalysis.h"

#include <memory>

#include "DeclarationParser.h"
#include "IgnoreRules.h"
#include "MemberUsage.h"
#include "ResultReporter.h"
#include "SearchText.h"
#include "Text.h"

namespace sweepwell::classic {

ClassicAnalysis::ClassicAnalysis(SearchEngine engine) : engine_(engine) {}

void ClassicAnalysis::AddFile(CodeFile file, std::string text) {
    ParseDeclarations(file.Name, text, methods_, properties_);
    combined_.Add(text);
    methodFile_.resize(methods_.size(), files_.size());
    propertyFile_.resize(properties_.size(), files_.size());
    files_.push_back(std::move(file));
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
    const std::unique_ptr<SearchText> text = MakeSearchText(engine_, combined_.Text(), names);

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
