/*
 * Converts the analysis mode between its enum value and its word in kAnalysisModes, and keeps that
 * word in the application settings, so the stored form does not depend on the enum's numbers.
 */
#include "AnalysisModeSetting.h"

#include <QSettings>
#include <span>
#include <string_view>

namespace sweepwell::shell {
namespace {

const QString kSettingKey = QStringLiteral("Analysis/Mode");
constexpr std::span<const NamedValue<AnalysisMode>> kModes(kAnalysisModes);

}  // namespace

std::optional<AnalysisMode> AnalysisModeFromName(QStringView name) {
    return ValueNamed(kModes, name.toString().toLower().toStdString());
}

QString AnalysisModeName(AnalysisMode mode) {
    const std::string_view word = WordOf(kModes, mode);
    return QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
}

AnalysisMode RememberedAnalysisMode() {
    // QSettings() finds its store by the organisation and application names, so those must be set
    // first. Stored text that names no mode gives Precise.
    return AnalysisModeFromName(QSettings().value(kSettingKey).toString())
        .value_or(AnalysisMode::Precise);
}

void RememberAnalysisMode(AnalysisMode mode) {
    QSettings().setValue(kSettingKey, AnalysisModeName(mode));
}

}  // namespace sweepwell::shell
