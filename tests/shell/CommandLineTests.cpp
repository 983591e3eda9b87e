// The command line: its splitting into arguments and the two options the window acts on.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "MainWindow.h"
#include "ReadCommandLine.h"
#include "ShellTestSupport.h"

namespace ReadCommandLine = sweepwell::shell::ReadCommandLine;
using sweepwell::shell::MainWindow;

// Checks the command line from the bottom up: the string helpers on their own, then the field and
// button of a window built from a command line, then the timed runs of several windows at once.
class CommandLineTests : public QObject {
    Q_OBJECT

private:
    TemporarySettings settings_;
    // The windows get this object by reference, so it belongs to the test object and outlives them
    // all.
    std::unique_ptr<sweepwell::FileSystem> fs_ = sweepwell::MakeDiskFileSystem();

private slots:
    // Splitting happens at blanks outside quotes, and the quotes stay in the words; taking them
    // off is left to StripQuotes.
    void splitPreservingQuotes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("program only") << "sweepwell" << QStringList{"sweepwell"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("runs of blanks") << "  a   b  " << QStringList{"a", "b"};
        QTest::newRow("quoted program path") << "\"/opt/My Tools/sweepwell\" -auto"
                                             << QStringList{"\"/opt/My Tools/sweepwell\"", "-auto"};
        QTest::newRow("quotes inside a word")
            << "-path=\"/My Projects/App\" x" << QStringList{"-path=\"/My Projects/App\"", "x"};
        QTest::newRow("unclosed quote runs to the end")
            << "a \"b c  d" << QStringList{"a", "\"b c  d"};
        // A pair of quotes with nothing between them is still a word, unlike a run of blanks,
        // which gives none.
        QTest::newRow("two quotes alone") << "\"\" x" << QStringList{"\"\"", "x"};
        QTest::newRow("tab is no separator") << "a\tb c" << QStringList{"a\tb", "c"};
    }

    void splitPreservingQuotes() {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QCOMPARE(ReadCommandLine::SplitPreservingQuotes(text), words);
    }

    // At most one quote comes off each end, whether or not the other end has one.
    void stripQuotes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("both") << "\"abc\""
                              << "abc";
        QTest::newRow("leading only") << "\"abc"
                                      << "abc";
        QTest::newRow("trailing only") << "abc\""
                                       << "abc";
        QTest::newRow("inner stays") << "a\"b"
                                     << "a\"b";
        QTest::newRow("doubled outer keeps one pair") << "\"\"x\"\""
                                                      << "\"x\"";
        QTest::newRow("two quotes") << "\"\""
                                    << "";
        // The single character is both the leading and the trailing quote, so it may be taken off
        // only once.
        QTest::newRow("one quote") << "\""
                                   << "";
        QTest::newRow("none") << "abc"
                              << "abc";
    }

    void stripQuotes() {
        QFETCH(QString, text);
        QFETCH(QString, stripped);
        QCOMPARE(ReadCommandLine::StripQuotes(text), stripped);
    }

    // Joining quotes the arguments that contain a blank and leaves "-auto" bare; loading the
    // joined text must give the same three arguments without the added quotes.
    void argumentListSurvivesTheRoundTrip() {
        const QStringList arguments = {"/opt/My Tools/sweepwell", "-path=/home/me/My App", "-auto"};
        const QString whole = ReadCommandLine::JoinCommandLine(arguments);
        QCOMPARE(whole,
                 QStringLiteral("\"/opt/My Tools/sweepwell\" \"-path=/home/me/My App\" -auto"));
        // The argument list is shared by the whole program, so a load must replace what an earlier
        // one left; "stale" would show up in the comparison if it only appended.
        ReadCommandLine::args = {"stale"};
        ReadCommandLine::CommandLineLoad(whole);
        QCOMPARE(ReadCommandLine::args, arguments);
    }

    void pathOption_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("analyze");
        QTest::newRow("no options") << "\"/opt/My Tools/sweepwell\""
                                    << "" << false;
        QTest::newRow("-path=") << "sweepwell -path=/p/App"
                                << "/p/App" << true;
        QTest::newRow("-PATH=") << "sweepwell -PATH=/p/App"
                                << "/p/App" << true;
        QTest::newRow("--path=") << "sweepwell --Path=/p/App"
                                 << "/p/App" << true;
        QTest::newRow("whole argument quoted") << "sweepwell \"-path=/My Projects/App\""
                                               << "/My Projects/App" << true;
        // The argument starts with a dash, not a quote, so only the quote at its end is an outer
        // one; the one after "=" stays in the value.
        QTest::newRow("value quoted keeps its first quote")
            << "sweepwell -path=\"/My Projects/App\""
            << "\"/My Projects/App" << true;
        // Only the first "=" separates name and value, so the value here is "/a=b=c".
        QTest::newRow("value keeps its own =") << "sweepwell -path=/a=b=c"
                                               << "/a=b=c" << true;
        // The button follows the presence of the option, not its value: it is enabled although the
        // field stays empty.
        QTest::newRow("empty value still enables") << "sweepwell -path="
                                                   << "" << true;
        QTest::newRow("blank value still enables") << "sweepwell \"-path= \""
                                                   << " " << true;
        // Without "=" the option takes no value from the next word, so "/p/App" is ignored as
        // well.
        QTest::newRow("no = is ignored") << "sweepwell -path /p/App"
                                         << "" << false;
        QTest::newRow("last path wins") << "sweepwell -path=/one --path=/two"
                                        << "/two" << true;
        QTest::newRow("other words ignored") << "sweepwell path=/p /path=/q x"
                                             << "" << false;
    }

    void pathOption() {
        QFETCH(QString, commandLine);
        QFETCH(QString, field);
        QFETCH(bool, analyze);
        FakeDialogs dialogs;
        // The options take effect while the window is constructed, so the checks need no pass of
        // the event loop.
        MainWindow window(dialogs, *fs_, commandLine);
        QCOMPARE(window.findChild<QLineEdit*>("txtFolderPath")->text(), field);
        QCOMPARE(window.findChild<QPushButton*>("btnAnalyze")->isEnabled(), analyze);
        QCOMPARE(window.findChild<QLabel*>("lblStatus")->text(),
                 QStringLiteral("Ready to analyze XOJO project..."));
    }

    // All these windows share one event loop; each auto-run comes at least a second after its
    // window opened, once per switch, and only for the exact switch words.
    void autoSwitchRunsOnceASecondLater() {
        QTemporaryDir project;
        WriteSmallProject(project.path());
        // One window's command line and the exact messages it must show, in order; an empty list
        // means that none may appear.
        struct Case {
            QString CommandLine;
            QStringList Messages;
        };
        const QString askForFolder = QStringLiteral("Please select a XOJO project folder first.");
        const std::vector<Case> cases = {
            {"sweepwell -auto", {askForFolder}},
            {"sweepwell -AUTO", {askForFolder}},
            {"sweepwell --auto", {askForFolder}},
            {"sweepwell -auto --AUTO", {askForFolder, askForFolder}},
            {"sweepwell -autorun /auto auto", {}},
            {"sweepwell -auto -path=/no/such/sweepwell/folder",
             {"The specified folder does not exist or is not a folder."}},
            // The switch before the path still runs on that path; this window opens last.
            {"sweepwell -auto -path=" + project.path(), {}},
        };
        QElapsedTimer clock;
        clock.start();
        std::vector<qint64> openedAt;
        // The windows keep using their dialogs, so each is held by pointer and stays at its
        // address while the vector grows. Declared before the windows, the dialogs are also
        // destroyed after them.
        std::vector<std::unique_ptr<FakeDialogs>> dialogs;
        std::vector<std::unique_ptr<MainWindow>> windows;
        for (const Case& c : cases) {
            dialogs.push_back(std::make_unique<FakeDialogs>());
            dialogs.back()->Clock = &clock;
            // Read before the window is built, so that construction time cannot make a run look
            // early. If building takes 50 ms and the message comes 1000 ms later, the difference
            // is 1050; a reading taken afterwards could fall just short of 1000.
            openedAt.push_back(clock.elapsed());
            windows.push_back(std::make_unique<MainWindow>(*dialogs.back(), *fs_, c.CommandLine));
        }
        // No event has been processed since the windows opened, so even a window with the switch
        // must still show its starting text.
        QCOMPARE(windows.back()->findChild<QLabel*>("lblStatus")->text(),
                 QStringLiteral("Ready to analyze XOJO project..."));
        // The last window's run comes due after every earlier window's.
        QTRY_VERIFY_WITH_TIMEOUT(windows.back()
                                     ->findChild<QLabel*>("lblStatus")
                                     ->text()
                                     .startsWith(QStringLiteral("Analysis complete.")),
                                 10000);
        // By now the last window's run has finished, so a message missing from an earlier window
        // is not merely late, and the cases that expect none have had their time too.
        for (std::size_t i = 0; i < cases.size(); ++i) {
            QCOMPARE(dialogs[i]->Messages, cases[i].Messages);
            for (const qint64 shownAt : dialogs[i]->MessageTimes) {
                QVERIFY(shownAt - openedAt[i] >= 1000);
            }
        }
    }
};

// Creates the QApplication that the windows need before the test object exists, then runs the test
// slots.
QTEST_MAIN(CommandLineTests)
#include "CommandLineTests.moc"
