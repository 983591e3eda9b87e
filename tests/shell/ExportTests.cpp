// The CSV export of the results list: the dialog, the exact bytes, and the messages.

#include <unistd.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QtTest>
#include <memory>
#include <vector>

#include "MainWindow.h"
#include "ResultsExport.h"
#include "ShellTestSupport.h"

namespace {

using sweepwell::ResultRow;
using sweepwell::shell::ExportResults;
using sweepwell::shell::MainWindow;

// Fills just the four fields that the CSV writes, in column order. The path and line number keep
// their defaults, which is why the text export below expects a row to begin with ":0:".
ResultRow Row(const char* file, const char* type, const char* name, const char* status) {
    ResultRow row;
    row.File = file;
    row.Type = type;
    row.Name = name;
    row.Status = status;
    return row;
}

// A file that cannot be opened gives the text "<missing>" instead of empty bytes, so a failed
// comparison tells an absent export from an empty one.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

// Each test queues answers in dialogs_, runs ExportResults against real temporary folders, then
// checks three things: what the dialog was asked, the bytes on disk and the messages shown. The
// object serves all the tests, and init() resets the dialogs and rows but not the folders or
// stored settings. Each test therefore writes under file names of its own, and a test that depends
// on a setting must clear it first.
class ExportTests : public QObject {
    Q_OBJECT

private:
    TemporarySettings settings_;
    // Export targets go in dir_ and the project in projectDir_. They are separate so that a target
    // in dir_ counts as outside the project.
    QTemporaryDir dir_;
    QTemporaryDir projectDir_;
    std::unique_ptr<sweepwell::FileSystem> fs_ = sweepwell::MakeDiskFileSystem();
    FakeDialogs dialogs_;
    QWidget parent_;
    std::vector<ResultRow> rows_;
    std::vector<sweepwell::UnreadFile> unread_;

    // Built anew at each call, so a test changes rows_ or unread_ first and then exports.
    sweepwell::ResultReport Report() const { return {rows_, unread_, {}, {}}; }

private slots:
    void init() {
        dialogs_ = FakeDialogs();
        unread_.clear();
        // The first row has a comma in one cell and quotes in another, the two cases that need
        // quoting. The second has non-ASCII letters, which must come out as UTF-8 without quotes.
        rows_ = {Row("Tools, misc.xojo_code", "Method", "Say\"Hi\"", "Unused (Private)"),
                 Row("Café.xojo_code", "Property", "Größe", "Unused (Unknown)")};
    }

    void writesCellsQuotedOnlyWhereNeededInUtf8WithCrLf() {
        const QString path = dir_.filePath(QStringLiteral("unused_code_analysis.csv"));
        dialogs_.setNextSaveFile(path);
        ExportResults(parent_, Report(), dialogs_, *fs_, projectDir_.path().toStdString());

        QCOMPARE(dialogs_.SaveRequests.size(), 1u);
        QCOMPARE(dialogs_.SaveRequests[0].Title, QStringLiteral("Export Results"));
        QCOMPARE(dialogs_.SaveRequests[0].Detail, QStringLiteral("unused_code_analysis.csv"));
        QCOMPARE(dialogs_.SaveRequests[0].Filters,
                 QStringList({"CSV Files (*.csv)", "Text Files (*.txt)", "JSON Files (*.json)",
                              "SARIF Files (*.sarif)"}));
        // A quoted cell doubles its inner quotes and gains one at each end, so Say"Hi" becomes
        // "Say""Hi""". The literal is split before the last e of Größe because e is a hex digit
        // and would otherwise be read as part of the \x9f escape.
        QCOMPARE(
            ReadAll(path),
            QByteArray("File,Type,Name,Status\r\n"
                       "\"Tools, misc.xojo_code\",Method,\"Say\"\"Hi\"\"\",Unused (Private)\r\n"
                       "Caf\xc3\xa9.xojo_code,Property,Gr\xc3\xb6\xc3\x9f"
                       "e,Unused (Unknown)\r\n"));
        QCOMPARE(dialogs_.Messages,
                 QStringList({"Results exported successfully to unused_code_analysis.csv"}));
    }

    void replacesAnExistingFileWhole() {
        const QString path = dir_.filePath(QStringLiteral("old.csv"));
        // The old content is far longer than the one-row export, so any bytes left behind would
        // show in the comparison.
        WriteFile(dir_.path(), QStringLiteral("old.csv"), QByteArray(4096, 'x'));
        rows_.resize(1);
        dialogs_.setNextSaveFile(path);
        ExportResults(parent_, Report(), dialogs_, *fs_, projectDir_.path().toStdString());
        QCOMPARE(ReadAll(path),
                 QByteArray("File,Type,Name,Status\r\n"
                            "\"Tools, misc.xojo_code\",Method,\"Say\"\"Hi\"\"\",Unused "
                            "(Private)\r\n"));
        QCOMPARE(dialogs_.Messages, QStringList({"Results exported successfully to old.csv"}));
    }

    void unwritableTargetIsReported() {
        // The parent folders do not exist, so the file cannot be created.
        const QString path = dir_.filePath(QStringLiteral("no/such/folder/out.csv"));
        dialogs_.setNextSaveFile(path);
        ExportResults(parent_, Report(), dialogs_, *fs_, projectDir_.path().toStdString());
        QCOMPARE(dialogs_.Messages.size(), 1);
        const QString prefix = QStringLiteral("Error exporting results: ");
        QVERIFY2(dialogs_.Messages[0].startsWith(prefix), qPrintable(dialogs_.Messages[0]));
        // Some reason must follow the prefix, but its wording is left open.
        QVERIFY(dialogs_.Messages[0].size() > prefix.size());
        QVERIFY(!QFile::exists(path));
    }

    void cancelledOrEmptyWritesNothing() {
        // No file name stands for a cancelled dialog: it was opened once, and nothing is reported.
        dialogs_.setNextSaveFile(std::nullopt);
        ExportResults(parent_, Report(), dialogs_, *fs_, projectDir_.path().toStdString());
        QCOMPARE(dialogs_.SaveRequests.size(), 1u);

        // With no rows the dialog is not even opened, so the request count stays at 1 from the
        // cancelled export.
        rows_.clear();
        ExportResults(parent_, Report(), dialogs_, *fs_, projectDir_.path().toStdString());
        QCOMPARE(dialogs_.SaveRequests.size(), 1u);
        QVERIFY(dialogs_.Messages.isEmpty());
    }

    // Every way of naming a project file is refused, the file keeps its bytes, and the dialog
    // comes back until a safe file is chosen.
    void projectFilesAreRefusedAndTheDialogOpensAgain() {
        const QString project = projectDir_.path();
        WriteSmallProject(project);
        const QString app = QDir(project).filePath(QStringLiteral("Helpers.xojo_code"));
        const QByteArray original = ReadAll(app);
        const QString link = dir_.filePath(QStringLiteral("link.csv"));
        QVERIFY(QFile::link(app, link));
        const QString hard = dir_.filePath(QStringLiteral("hard.csv"));
        // A hard link has a harmless name and no target path to resolve, so it can be recognised
        // only by the identity of the file itself. Making one needs both temporary folders on the
        // same file system.
        QCOMPARE(::link(QFile::encodeName(app).constData(), QFile::encodeName(hard).constData()),
                 0);
        // Neither this file nor the manifest exists yet, so a refusal cannot rely on finding a
        // file there. The manifest's upper-case extension also checks that letter case does not
        // matter.
        const QString fresh = QDir(project).filePath(QStringLiteral("New.xojo_window"));
        const QString manifest = QDir(project).filePath(QStringLiteral("App.XOJO_PROJECT"));
        const QString safe = dir_.filePath(QStringLiteral("safe.csv"));
        // The answers are used up in order, one per opening of the dialog: five refusals and then
        // the safe file, which makes six requests and six messages.
        for (const QString& refused : {app, link, hard, fresh, manifest}) {
            dialogs_.setNextSaveFile(refused);
        }
        dialogs_.setNextSaveFile(safe);
        ExportResults(parent_, Report(), dialogs_, *fs_, project.toStdString());

        QCOMPARE(dialogs_.SaveRequests.size(), 6u);
        QCOMPARE(dialogs_.Messages.size(), 6);
        for (int k = 0; k < 5; ++k) {
            QVERIFY2(dialogs_.Messages[k].startsWith(QStringLiteral("The results cannot be saved")),
                     qPrintable(dialogs_.Messages[k]));
        }
        QCOMPARE(dialogs_.Messages[5], QStringLiteral("Results exported successfully to safe.csv"));
        // The symbolic and hard links lead to this same file, so one comparison covers all three
        // names.
        QCOMPARE(ReadAll(app), original);
        QVERIFY(!QFile::exists(fresh));
        QVERIFY(!QFile::exists(manifest));
    }

    // The file's type picks the writer; the success message says when rows may be wrong.
    void fileTypePicksTheWriter_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("json") << "out.json" << QByteArray("{");
        QTest::newRow("sarif") << "out.sarif" << QByteArray("{");
        // Matched anywhere in the output, despite the column's name.
        QTest::newRow("text") << "out.txt" << QByteArray(":0: Method Say\"Hi\" is unused");
        QTest::newRow("csv") << "out.csv" << QByteArray("File,Type,Name,Status\r\n");
    }
    void fileTypePicksTheWriter() {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        // One unread file is enough to add the warning to the success message, here in its
        // singular form.
        unread_ = {{"Locked.xojo_code", "Permission denied"}};
        dialogs_.setNextSaveFile(dir_.filePath(name));
        ExportResults(parent_, Report(), dialogs_, *fs_, "");
        const QByteArray written = ReadAll(dir_.filePath(name));
        QVERIFY2(written.contains(start), written.constData());
        // JSON and SARIF both contain a brace, so these two checks are what tell the writers
        // apart.
        if (name.endsWith(QStringLiteral(".sarif"))) {
            QVERIFY(written.contains("\"version\": \"2.1.0\""));
        }
        if (name.endsWith(QStringLiteral(".json"))) {
            QVERIFY(written.contains("\"unreadFiles\""));
        }
        QCOMPARE(dialogs_.Messages,
                 QStringList({"Results exported successfully to " + name +
                              "\n\nThe rows may be wrong: 1 project file could not be read."}));
    }

    // The dialog opens in the documents folder, then where the last export went, but never
    // inside the project.
    void dialogOpensWhereTheLastExportWent() {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QDir().mkpath(documents);
        // An earlier test's export may have stored its folder, which would hide the documents
        // default.
        QSettings().remove(QStringLiteral("Export/LastFolder"));
        dialogs_.setNextSaveFile(dir_.filePath(QStringLiteral("first.csv")));
        ExportResults(parent_, Report(), dialogs_, *fs_, projectDir_.path().toStdString());
        QCOMPARE(dialogs_.SaveRequests.back().StartFolder, documents);

        // Cancelling lets the start folder be seen without writing another file.
        dialogs_.setNextSaveFile(std::nullopt);
        ExportResults(parent_, Report(), dialogs_, *fs_, projectDir_.path().toStdString());
        QCOMPARE(dialogs_.SaveRequests.back().StartFolder, dir_.path());

        // The last export's folder holds the project now: not there.
        dialogs_.setNextSaveFile(std::nullopt);
        ExportResults(parent_, Report(), dialogs_, *fs_, dir_.path().toStdString());
        QCOMPARE(dialogs_.SaveRequests.back().StartFolder, documents);
    }

    // The window's button exports its own list and leaves the window as it was.
    void exportButtonWritesTheWindowsRows() {
        // Declared before the window so that it is destroyed after it.
        auto fs = sweepwell::MakeDiskFileSystem();
        MainWindow window(dialogs_, *fs, QStringLiteral("sweepwell"));
        // Feeds the window by hand in the order of a real run. The export button must be enabled
        // by the end of it, since click() does nothing on a disabled button.
        window.BeginRun();
        window.AddResultRow(Row("App.xojo_code", "Method", "LoadSettings", "Unused (Private)"));
        window.EndRun(1, "Analysis complete. Found 1 potential unused items.");
        const QString path = dir_.filePath(QStringLiteral("window.csv"));
        dialogs_.setNextSaveFile(path);
        window.findChild<QPushButton*>("btnExport")->click();
        QCOMPARE(ReadAll(path),
                 QByteArray("File,Type,Name,Status\r\n"
                            "App.xojo_code,Method,LoadSettings,Unused (Private)\r\n"));
        QCOMPARE(window.findChild<QTableView*>("lstResults")->model()->rowCount(), 1);
        QVERIFY(window.findChild<QPushButton*>("btnExport")->isEnabled());
        QCOMPARE(window.findChild<QLabel*>("lblStatus")->text(),
                 QStringLiteral("Analysis complete. Found 1 potential unused items."));
    }
};

// Creates the application object before the test object, which parent_ requires because a QWidget
// cannot be built without one.
QTEST_MAIN(ExportTests)
#include "ExportTests.moc"
