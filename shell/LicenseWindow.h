#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QTextEdit;

namespace sweepwell::shell {

// The 22 lines of the licence agreement for a program of that name.
[[nodiscard]] QStringList LicenseLines(const QString& programName);

// LicenseLines joined by the platform's line end, with none after the last line.
[[nodiscard]] QString LicenseText(const QString& programName);

// The licence-agreement window: the agreement in an editable text area and an OK button that
// closes the window for good (it deletes itself on close).
class LicenseWindow final : public QWidget {
public:
    LicenseWindow();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void PlaceControls();

    QTextEdit* txtLicense_ = nullptr;
    QPushButton* btnOK_ = nullptr;
};

}  // namespace sweepwell::shell
