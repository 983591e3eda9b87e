/*
 * Implements the abstract dialog interface with Qt's widgets: a message box, a folder picker and a
 * save-file picker. Each dialog lives on the stack, runs modally and is gone when the call
 * returns. The pickers report a cancel as an empty optional, so a caller tests a single result.
 * The class is local to this code and handed out through the factory at the end, so callers depend
 * on the interface alone.
 */
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>

#include "Dialogs.h"

namespace sweepwell::shell {
namespace {

class QtDialogs final : public Dialogs {
public:
    void ShowMessage(QWidget* parent, const QString& text) override {
        QMessageBox box(parent);
        box.setIcon(QMessageBox::NoIcon);
        box.setText(text);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    }

    std::optional<QString> ChooseFolder(QWidget* parent, const QString& title,
                                        const QString& prompt,
                                        const QString& startFolder) override {
        QFileDialog dialog(parent, title, startFolder);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        // Shown by Qt's own dialog; a platform dialog keeps its own wording.
        dialog.setLabelText(QFileDialog::LookIn, prompt);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        // Qt gives paths with forward slashes; the caller gets the platform's separators here,
        // while ChooseSaveFile returns the path as Qt gives it.
        return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    }

    std::optional<QString> ChooseSaveFile(QWidget* parent, const QString& title,
                                          const QString& suggestedName, const QStringList& filters,
                                          const QString& startFolder) override {
        QFileDialog dialog(parent, title, startFolder);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(filters);
        dialog.selectFile(suggestedName);
        // Choosing a type gives the name its suffix, which picks the writer.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& filter) {
                             // "SARIF Files (*.sarif)" yields "sarif"; a filter without a "*.word"
                             // pattern leaves the suffix as it was.
                             const QRegularExpressionMatch suffix = kSuffix.match(filter);
                             if (suffix.hasMatch()) {
                                 dialog.setDefaultSuffix(suffix.captured(1));
                             }
                         });
        // The signal comes only once a type is selected, so until then a name typed without a
        // suffix gets ".csv".
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().constFirst();
    }

private:
    // The suffix a name filter asks for: "csv" of "CSV Files (*.csv)".
    inline static const QRegularExpression kSuffix{QStringLiteral("\\*\\.(\\w+)")};
};

}  // namespace

std::unique_ptr<Dialogs> MakeQtDialogs() {
    return std::make_unique<QtDialogs>();
}

}  // namespace sweepwell::shell
