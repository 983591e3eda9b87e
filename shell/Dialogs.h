#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;

namespace sweepwell::shell {

// The modal dialogs the window needs, behind an interface so tests answer them without a person.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A modal message box with one button.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;

    // A folder chooser opening at startFolder (where the platform likes when empty); the chosen
    // folder's native path, or nothing when cancelled.
    [[nodiscard]] virtual std::optional<QString> ChooseFolder(QWidget* parent, const QString& title,
                                                              const QString& prompt,
                                                              const QString& startFolder) = 0;

    // A save-file dialog opening in startFolder (where the platform likes when empty) with name
    // filters such as "CSV Files (*.csv)"; the chosen file's path, given the chosen filter's
    // suffix when it has none, or nothing when cancelled.
    [[nodiscard]] virtual std::optional<QString> ChooseSaveFile(QWidget* parent,
                                                                const QString& title,
                                                                const QString& suggestedName,
                                                                const QStringList& filters,
                                                                const QString& startFolder) = 0;
};

// The real dialogs: QMessageBox and QFileDialog.
[[nodiscard]] std::unique_ptr<Dialogs> MakeQtDialogs();

}  // namespace sweepwell::shell
