// The choice of analysis: the Analysis menu runs the chosen one and is remembered for the next
// launch; "-mode=" overrides it for one launch.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "MainMenuBar.h"
#include "MainWindow.h"
#include "ShellTestSupport.h"

namespace {

using sweepwell::AnalysisMode;
using sweepwell::shell::MainWindow;

// The list's Name column, top to bottom.
QStringList ListedNames(const MainWindow& window) {
    const QAbstractItemModel& model = *FindControl<QTableView>(window, "lstResults")->model();
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row) {
        names.append(model.index(row, 2).data().toString());
    }
    return names;
}

// Which of the two Analysis items is checked: "classic", "precise", or "none"/"both".
QString CheckedItem(const MainWindow& window) {
    const bool classic = window.MenuBar().FindItem("AnalysisClassic")->isChecked();
    const bool precise = window.MenuBar().FindItem("AnalysisPrecise")->isChecked();
    if (classic == precise) {
        return classic ? "both" : "none";
    }
    return classic ? "classic" : "precise";
}

const QStringList kClassicRows = {"Refresh"};
const QStringList kPreciseRows = {"mCount"};

}  // namespace

class AnalysisChoiceTests : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TemporarySettings> settings_;
    FakeDialogs dialogs_;
    std::unique_ptr<sweepwell::FileSystem> fs_ = sweepwell::MakeDiskFileSystem();
    QTemporaryDir project_;

    // A window as a launch with that command line opens it, after its run on the project.
    std::unique_ptr<MainWindow> LaunchAndRun(const QString& arguments = {}) {
        auto window = std::make_unique<MainWindow>(
            dialogs_, *fs_,
            QStringLiteral("sweepwell -path=%1 %2").arg(project_.path(), arguments));
        QTest::mouseClick(FindControl<QPushButton>(*window, "btnAnalyze"), Qt::LeftButton);
        return window;
    }

private slots:
    void initTestCase() { WriteDisputedProject(project_.path()); }
    // Every test starts as a first launch.
    void init() { settings_ = std::make_unique<TemporarySettings>(); }
    void cleanup() { QVERIFY(dialogs_.Messages.isEmpty()); }

    void firstLaunchRunsThePreciseAnalysis() {
        const auto window = LaunchAndRun();
        QCOMPARE(CheckedItem(*window), QStringLiteral("precise"));
        QCOMPARE(window->Mode(), AnalysisMode::Precise);
        QCOMPARE(ListedNames(*window), kPreciseRows);
        QCOMPARE(FindControl<QLabel>(*window, "lblAnalysis")->text(),
                 QStringLiteral("Rows made by Code References (Precise)"));
    }

    // Choosing the other analysis after a run makes the rows again with it, and the label
    // follows; the choice is kept for the next launch.
    void menuChoiceRerunsWithThatAnalysisAndSurvivesARestart() {
        {
            const auto window = LaunchAndRun();
            QCOMPARE(ListedNames(*window), kPreciseRows);
            window->MenuBar().FindItem("AnalysisClassic")->trigger();
            QCOMPARE(CheckedItem(*window), QStringLiteral("classic"));
            QTRY_COMPARE(ListedNames(*window), kClassicRows);
            QCOMPARE(FindControl<QLabel>(*window, "lblAnalysis")->text(),
                     QStringLiteral("Rows made by Text Patterns (Classic)"));
        }
        {
            const auto window = LaunchAndRun();
            QCOMPARE(CheckedItem(*window), QStringLiteral("classic"));
            QCOMPARE(ListedNames(*window), kClassicRows);
            window->MenuBar().FindItem("AnalysisPrecise")->trigger();
            QTRY_COMPARE(ListedNames(*window), kPreciseRows);
        }
        const auto window = LaunchAndRun();
        QCOMPARE(CheckedItem(*window), QStringLiteral("precise"));
    }

    // Before any run the label names the analysis to come; choosing one then runs nothing.
    void choiceBeforeARunOnlyChangesTheLabel() {
        MainWindow window(dialogs_, *fs_,
                          QStringLiteral("sweepwell -path=%1").arg(project_.path()));
        window.MenuBar().FindItem("AnalysisClassic")->trigger();
        QTest::qWait(20);
        QCOMPARE(ListedNames(window), QStringList());
        QCOMPARE(FindControl<QLabel>(window, "lblAnalysis")->text(),
                 QStringLiteral("Analysis: Text Patterns (Classic)"));
    }

    // "-mode=" follows the rules of "-path=": either prefix, any letter case, the last one
    // naming an analysis wins.
    void modeOptionOverridesTheChoiceForOneLaunch_data() {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("runs");
        QTest::newRow("-mode=precise") << "classic"
                                       << "-mode=precise"
                                       << "precise";
        QTest::newRow("--MODE=Precise") << "classic"
                                        << "--MODE=Precise"
                                        << "precise";
        QTest::newRow("-mode=classic") << "precise"
                                       << "-mode=classic"
                                       << "classic";
        QTest::newRow("last wins") << "classic"
                                   << "-mode=classic -mode=precise"
                                   << "precise";
        QTest::newRow("unknown name ignored") << "precise"
                                              << "-mode=fast"
                                              << "precise";
        QTest::newRow("unknown after known") << "classic"
                                             << "-mode=precise -mode="
                                             << "precise";
        QTest::newRow("no = is ignored") << "precise"
                                         << "-mode classic"
                                         << "precise";
    }
    void modeOptionOverridesTheChoiceForOneLaunch() {
        QFETCH(QString, remembered);
        QFETCH(QString, arguments);
        QFETCH(QString, runs);
        QSettings().setValue("Analysis/Mode", remembered);

        const auto window = LaunchAndRun(arguments);
        QCOMPARE(CheckedItem(*window), runs);
        QCOMPARE(ListedNames(*window), runs == "precise" ? kPreciseRows : kClassicRows);
        // The path option still works beside it.
        QCOMPARE(FindControl<QLineEdit>(*window, "txtFolderPath")->text(), project_.path());
        QCOMPARE(QSettings().value("Analysis/Mode").toString(), remembered);
    }

    void unreadableSettingRunsThePreciseAnalysis() {
        QSettings().setValue("Analysis/Mode", "turbo");
        const auto window = LaunchAndRun();
        QCOMPARE(CheckedItem(*window), QStringLiteral("precise"));
        QCOMPARE(ListedNames(*window), kPreciseRows);
    }
};

QTEST_MAIN(AnalysisChoiceTests)
#include "AnalysisChoiceTests.moc"
