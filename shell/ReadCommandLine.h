#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "run/RunOptions.h"

class QMainWindow;

// The process command line as a list of arguments, the options the main window acts on, and
// the window-wide switches the run uses.
namespace sweepwell::shell::ReadCommandLine {

// The arguments of the last CommandLineLoad, quotes removed; element 0 is the program's path.
extern QStringList args;

// The whole command line as one string, as a platform that keeps it whole hands it over: the
// program's path first, the arguments joined by blanks, an argument holding a blank in quotes.
[[nodiscard]] QString JoinCommandLine(const QStringList& arguments);

// This process's command line, rebuilt from its argument list.
[[nodiscard]] QString ProcessCommandLine();

// Replaces args by the words of commandLine, each with its surrounding quotes stripped.
void CommandLineLoad(const QString& commandLine = ProcessCommandLine());

// Splits at blanks outside double quotes; the quotes stay in the words, runs of blanks give no
// empty words, an unclosed quote runs to the end.
[[nodiscard]] QStringList SplitPreservingQuotes(const QString& text);

// Drops one leading and, independently, one trailing double quote.
[[nodiscard]] QString StripQuotes(const QString& text);

// The options the main window acts on.
struct Options {
    std::optional<QString> Path;       // the last "-path=" value
    std::optional<AnalysisMode> Mode;  // the last "-mode=" value that names an analysis
    int AutoRuns = 0;                  // one delayed run per "-auto"
};

// The options among arguments: "-path=" and "-mode=" (or "--path=", "--mode=", in any letter
// case) followed by a value, which is everything after the first "="; "-auto" or "--auto", in
// any letter case. Every other argument is ignored.
[[nodiscard]] Options ReadOptions(const QStringList& arguments);

// Switch every control of the window's content area off or on, in the window's own order.
void DisableAllControls(QMainWindow& window);
void EnableAllControls(QMainWindow& window);

}  // namespace sweepwell::shell::ReadCommandLine
