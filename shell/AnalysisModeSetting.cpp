#include "AnalysisModeSetting.h"

#include <QSettings>

namespace sweepwell::shell {
namespace {

const QString kSettingKey = QStringLiteral("Analysis/Mode");

}  // namespace

std::optional<AnalysisMode> AnalysisModeFromName(QStringView name) {
    for (const AnalysisMode mode : {AnalysisMode::Classic, AnalysisMode::Precise}) {
        if (name.compare(AnalysisModeName(mode), Qt::CaseInsensitive) == 0) {
            return mode;
        }
    }
    return std::nullopt;
}

QString AnalysisModeName(AnalysisMode mode) {
    switch (mode) {
        case AnalysisMode::Precise:
            return QStringLiteral("precise");
        case AnalysisMode::Classic:
            break;
    }
    return QStringLiteral("classic");
}

AnalysisMode RememberedAnalysisMode() {
    return AnalysisModeFromName(QSettings().value(kSettingKey).toString())
        .value_or(AnalysisMode::Classic);
}

void RememberAnalysisMode(AnalysisMode mode) {
    QSettings().setValue(kSettingKey, AnalysisModeName(mode));
}

}  // namespace sweepwell::shell
