#include "ReadCommandLine.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QWidget>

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
    if (rest.endsWith(u'"')) {
        rest.chop(1);
    }
    return rest;
}

namespace {

void SetAllControlsEnabled(QMainWindow& window, bool enabled) {
    QWidget* content = window.centralWidget();
    if (content == nullptr) {
        return;
    }
    for (QWidget* control : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->setEnabled(enabled);
    }
}

}  // namespace

void DisableAllControls(QMainWindow& window) {
    SetAllControlsEnabled(window, false);
}
void EnableAllControls(QMainWindow& window) {
    SetAllControlsEnabled(window, true);
}

}  // namespace sweepwell::shell::ReadCommandLine
