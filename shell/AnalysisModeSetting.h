#pragma once

#include <QString>
#include <QStringView>
#include <optional>

#include "run/RunOptions.h"

// The analysis the window runs: its name on the command line and in the settings, and the
// choice remembered across launches.
namespace sweepwell::shell {

// "classic" or "precise", in any letter case; nothing for any other text.
[[nodiscard]] std::optional<AnalysisMode> AnalysisModeFromName(QStringView name);
[[nodiscard]] QString AnalysisModeName(AnalysisMode mode);

// The analysis last chosen, from the application's settings; the classic one when none was
// chosen or the stored value names none.
[[nodiscard]] AnalysisMode RememberedAnalysisMode();
void RememberAnalysisMode(AnalysisMode mode);

}  // namespace sweepwell::shell
