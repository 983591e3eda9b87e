/*
 * Converts the command line between its list form and one string, reads the options out of a list,
 * and switches the window's controls. CommandLineLoad splits a string into words and then strips
 * their quotes, leaving the result in the shared args. ReadOptions works on the list it is handed
 * and does not look at args, so the two can be used independently.
 */
#include "ReadCommandLine.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QWidget>
#include <utility>

#include "AnalysisModeSetting.h"

namespace sweepwell::shell::ReadCommandLine {

QStringList args;

QString JoinCommandLine(const QStringList& arguments) {
    QStringList words;
    words.reserve(arguments.size());
    for (const QString& argument : arguments) {
        words.append(argument.contains(u' ') ? u'"' + argument + u'"' : argument);
    }
    return words.join(u' ');
}

QString ProcessCommandLine() {
    return JoinCommandLine(QCoreApplication::arguments());
}

void CommandLineLoad(const QString& commandLine) {
    args = SplitPreservingQuotes(commandLine);
    // Quotes come off only after the split, because they decide which blanks end a word: "-path=My
    // Files" in quotes stays one word and ends up here as -path=My Files.
    for (QString& argument : args) {
        argument = StripQuotes(argument);
    }
}

QStringList SplitPreservingQuotes(const QString& text) {
    QStringList result;
    QString token;
    bool inQuotes = false;
    for (const QChar c : text) {
        if (c == u'"') {
            token.append(c);
            inQuotes = !inQuotes;
        } else if (c == u' ' && !inQuotes) {
            // An empty token means a leading blank or a run of blanks, which gives no word.
            if (!token.isEmpty()) {
                result.append(token);
                token.clear();
            }
        } else {
            token.append(c);
        }
    }
    if (!token.isEmpty()) {
        result.append(token);
    }
    return result;
}

QString StripQuotes(const QString& text) {
    QString rest = text;
    if (rest.startsWith(u'"')) {
        rest.remove(0, 1);
    }
    // Tests what the first step left, so a text that is a single quote becomes empty rather than
    // being cut twice.
    if (rest.endsWith(u'"')) {
        rest.chop(1);
    }
    return rest;
}

namespace {

// The value of an option "-name=value" or "--name=value", name in any letter case: everything
// after the first "=" (a folder name may hold "=" itself); nothing for any other argument.
std::optional<QString> OptionValue(const QString& argument, const QString& name) {
    // The "=" is part of the prefix, so "-paths=x" is not taken for "path". For "--PATH=a=b" the
    // value is "a=b", its letter case kept.
    for (const QString& prefix : {u'-' + name + u'=', QStringLiteral("--") + name + u'='}) {
        if (argument.startsWith(prefix, Qt::CaseInsensitive)) {
            return argument.mid(prefix.size());
        }
    }
    return std::nullopt;
}

// The whole argument has to match: "-auto=1" is no switch.
bool IsSwitch(const QString& argument, const QString& name) {
    return argument.compare(u'-' + name, Qt::CaseInsensitive) == 0 ||
           argument.compare(QStringLiteral("--") + name, Qt::CaseInsensitive) == 0;
}

void SetAllControlsEnabled(QMainWindow& window, bool enabled) {
    QWidget* content = window.centralWidget();
    if (content == nullptr) {
        return;
    }
    // Direct children are enough, since Qt disables a widget's descendants along with it; a nested
    // control that was disabled by itself stays so when its parent is enabled again.
    for (QWidget* control : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->setEnabled(enabled);
    }
}

}  // namespace

Options ReadOptions(const QStringList& arguments) {
    Options options;
    for (const QString& argument : arguments) {
        if (std::optional<QString> path = OptionValue(argument, QStringLiteral("path"))) {
            options.Path = std::move(path);
        } else if (const auto mode = OptionValue(argument, QStringLiteral("mode"))) {
            // A name that is not known leaves Mode alone, so an earlier valid "-mode=" still
            // counts.
            if (const std::optional<AnalysisMode> named = AnalysisModeFromName(*mode)) {
                options.Mode = named;
            }
        } else if (IsSwitch(argument, QStringLiteral("auto"))) {
            ++options.AutoRuns;
        }
    }
    return options;
}

void DisableAllControls(QMainWindow& window) {
    SetAllControlsEnabled(window, false);
}
void EnableAllControls(QMainWindow& window) {
    SetAllControlsEnabled(window, true);
}

}  // namespace sweepwell::shell::ReadCommandLine
