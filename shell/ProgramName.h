#pragma once

#include <QString>

namespace sweepwell::shell {

// The program's name as the About and licence windows show it: the executable's file name
// without its extension. Only an executable extension counts (".exe" or ".com", in any letter
// case): Linux executables have none, and a dot there belongs to the name ("my.tool" stays
// "my.tool"), so nothing is cut blindly.
[[nodiscard]] QString ProgramNameFromFileName(const QString& executableFileName);

// ProgramNameFromFileName of the running executable; "Sweepwell" when it has no usable name.
[[nodiscard]] QString ProgramName();

}  // namespace sweepwell::shell
