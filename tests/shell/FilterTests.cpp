// The results' order and filter on rows built here: natural order by keys, the text filter as
// the engine's row filter reads it, kinds, access levels and projects, rows that come later;
// and in the window, the project choice, a toggle and a count for every kind, and the reason's
// words in the inspector.

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "MainWindow.h"
#include "NaturalSortKey.h"
#include "ResultsFilterModel.h"
#include "ResultsModel.h"
#include "ResultsTable.h"
#include "ShellTestSupport.h"
#include "report/RowFilter.h"
#include "text/NaturalOrder.h"

namespace {

using sweepwell::ResultRow;
using sweepwell::shell::MainWindow;
using sweepwell::shell::ResultsFilter;
using sweepwell::shell::ResultsFilterModel;
using sweepwell::shell::ResultsModel;

struct Made {
    std::string Name;
    std::string Type = "Method";
    std::string Access = "Private";
    std::vector<std::string> Projects{};
    std::string Path = "Code/Orders.xojo_code";
    std::string Container = "Orders";
    std::int64_t Line = 1;
};

ResultRow MadeRow(const Made& made) {
    ResultRow row;
    row.Path = made.Path;
    row.File = made.Path.substr(made.Path.rfind('/') + 1);
    row.Type = made.Type;
    row.Name = made.Name;
    row.Access = made.Access;
    row.Status = "Unused (" + made.Access + ")";
    row.Line = made.Line;
    row.Container = made.Container;
    row.Projects = made.Projects;
    return row;
}

void Fill(ResultsModel& results, const std::vector<Made>& rows) {
    for (const Made& made : rows) {
        results.Append(MadeRow(made));
    }
    results.Flush();
}

QStringList Column(const QAbstractItemModel& model, int column = ResultsModel::NameColumn) {
    QStringList cells;
    for (int row = 0; row < model.rowCount(); ++row) {
        cells.append(model.index(row, column).data().toString());
    }
    return cells;
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Every text of up to three of these pieces: digits, letters of both cases, the bytes either side
// of the digits, a non-ASCII letter.
std::vector<std::string> ShortTexts() {
    const std::vector<std::string> pieces = {"0", "1", "9", "a", "A", "b", "/", ":", "\xc3\xa9"};
    std::vector<std::string> texts = {""};
    std::size_t from = 0;
    for (int length = 1; length <= 3; ++length) {
        const std::size_t to = texts.size();
        for (std::size_t k = from; k < to; ++k) {
            for (const std::string& piece : pieces) {
                texts.push_back(texts[k] + piece);
            }
        }
        from = to;
    }
    return texts;
}

// A window whose runs list the test's rows instead of those the analysis finds.
class BuiltRowsWindow final : public MainWindow {
public:
    using MainWindow::MainWindow;

    std::vector<ResultRow> Rows;

    void AddResultRow(const ResultRow& /*found*/) override {}
    void EndRun(std::size_t /*rowCount*/, std::string_view summary) override {
        for (const ResultRow& row : Rows) {
            MainWindow::AddResultRow(row);
        }
        MainWindow::EndRun(Rows.size(), summary);
    }
};

}  // namespace

Q_DECLARE_METATYPE(sweepwell::shell::ResultsFilter)

class FilterTests : public QObject {
    Q_OBJECT

private:
    TemporarySettings settings_;
    FakeDialogs dialogs_;
    std::unique_ptr<sweepwell::FileSystem> fs_ = sweepwell::MakeDiskFileSystem();
    QTemporaryDir project_;
    std::unique_ptr<BuiltRowsWindow> window_;

    // A run on the small project that lists rows instead.
    void RunListing(const std::vector<Made>& rows) {
        window_->Rows.clear();
        for (const Made& made : rows) {
            window_->Rows.push_back(MadeRow(made));
        }
        QTest::mouseClick(FindControl<QPushButton>(*window_, QStringLiteral("btnAnalyze")),
                          Qt::LeftButton);
    }
    template <typename T>
    T& Control(const char* name) const {
        return *FindControl<T>(*window_, QString::fromLatin1(name));
    }
    QString Counts() const { return Control<QLabel>("lblCounts").text(); }
    QStringList Names() const { return Column(*Control<QTableView>("lstResults").model()); }

private slots:
    void initTestCase() { WriteSmallProject(project_.path()); }
    void init() {
        dialogs_ = FakeDialogs();
        window_ = std::make_unique<BuiltRowsWindow>(
            dialogs_, *fs_, QStringLiteral("sweepwell -path=%1").arg(project_.path()));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        window_.reset();
        QVERIFY(dialogs_.Messages.isEmpty());
    }

    // Keys order texts as NaturalCompare does, its last resort on bytes left to the bytes.
    void naturalKeysOrderAsNaturalCompare() {
        std::vector<std::string> texts = ShortTexts();
        // Numbers too long for one length byte, and one of them with leading zeros.
        texts.push_back("n" + std::string(300, '7'));
        texts.push_back("n" + std::string(301, '1'));
        texts.push_back("n00" + std::string(300, '7'));
        texts.push_back("n" + std::string(254, '9'));
        std::vector<std::string> keys(texts.size());
        for (std::size_t k = 0; k < texts.size(); ++k) {
            sweepwell::shell::AppendNaturalSortKey(keys[k], texts[k]);
        }
        for (std::size_t a = 0; a < texts.size(); ++a) {
            for (std::size_t b = 0; b < texts.size(); ++b) {
                const int byKeys =
                    keys[a] != keys[b] ? keys[a].compare(keys[b]) : texts[a].compare(texts[b]);
                if (Sign(byKeys) != Sign(sweepwell::NaturalCompare(texts[a], texts[b]))) {
                    QFAIL(qPrintable(QStringLiteral("\"%1\" and \"%2\" order differently")
                                         .arg(QString::fromStdString(texts[a]),
                                              QString::fromStdString(texts[b]))));
                }
            }
        }
    }

    // A column sorts its texts in natural order, alike texts by their bytes and then in the
    // run's order; Line by number; a reversed sort reverses; no column, the run's order.
    void rowsSortByTheColumn_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("name") << int(ResultsModel::NameColumn) << false
                              << QStringList({"4", "2", "5", "6", "1", "3"});
        QTest::newRow("name reversed")
            << int(ResultsModel::NameColumn) << true << QStringList({"3", "1", "6", "5", "2", "4"});
        QTest::newRow("line") << int(ResultsModel::LineColumn) << false
                              << QStringList({"1", "2", "3", "4", "5", "6"});
        QTest::newRow("run order") << -1 << false << QStringList({"3", "6", "1", "5", "2", "4"});
    }
    void rowsSortByTheColumn() {
        QFETCH(int, column);
        QFETCH(bool, descending);
        QFETCH(QStringList, lines);
        ResultsModel results;
        ResultsFilterModel shown(results, nullptr);
        Fill(results, {{.Name = "Item10", .Line = 3},
                       {.Name = "item9", .Line = 6},
                       {.Name = "item9", .Line = 1},
                       {.Name = "Item9", .Line = 5},
                       {.Name = "Item09", .Line = 2},
                       {.Name = "Item", .Line = 4}});
        shown.sort(ResultsModel::FolderColumn);  // a first sort the next one must not keep
        shown.sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCOMPARE(Column(shown, ResultsModel::LineColumn), lines);
    }

    // The text matches exactly the rows the engine's row filter matches, whatever its case,
    // language or spaces; blank matches everything.
    void textMatchesAsTheRowFilterDoes() {
        const std::vector<ResultRow> rows = {
            MadeRow({.Name = "OrderTotal", .Path = "Desktop/Sales/Orders.xojo_code"}),
            MadeRow({.Name = "Größe", .Path = "Web/Café.xojo_code", .Container = "Café"}),
            MadeRow({.Name = "\xe2\x84\xaa"
                             "elvin",
                     .Path = "K.xojo_code",
                     .Container = ""}),
            MadeRow({.Name = "\xc4\xb0tem", .Path = "Top.xojo_code", .Container = "Ship"}),
            MadeRow({.Name = "Line\nBreak", .Path = "Lines.xojo_code", .Container = "Odd"})};
        ResultsModel results;
        ResultsFilterModel shown(results, nullptr);
        for (const ResultRow& row : rows) {
            results.Append(row);
        }
        results.Flush();
        for (const char* text : {"", "   ", "order", " ORDERS.XOJO ", "sales", "desktop/sa",
                                 "GRÖSSE", "größe", "café", "CAFÉ", "kelvin", "k", "item", "i",
                                 "ip", "line\nbreak", "break\nodd", "e\nO", "xojo_code\n"}) {
            shown.SetFilter({.Text = text});
            QStringList expected;
            for (const ResultRow& row : rows) {
                if (sweepwell::RowFilter{.Text = text}.Matches(row)) {
                    expected.append(QString::fromStdString(row.Name));
                }
            }
            QVERIFY2(Column(shown) == expected, text);
        }
    }

    // Kinds, access levels and the project narrow together; a row without an access level or a
    // project passes the access toggles, and shows while no project is chosen.
    void kindsAccessAndProjectNarrowTogether_data() {
        QTest::addColumn<ResultsFilter>("filter");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("all") << ResultsFilter{} << QStringList({"a", "b", "c", "d", "e"});
        QTest::newRow("no methods")
            << ResultsFilter{.HiddenKinds = {"Method"}} << QStringList({"b", "c", "e"});
        QTest::newRow("no classes, no widgets")
            << ResultsFilter{.HiddenKinds = {"Class", "Widget"}} << QStringList({"a", "b", "d"});
        QTest::newRow("no private")
            << ResultsFilter{.HiddenAccess = {"Private"}} << QStringList({"b", "c", "e"});
        QTest::newRow("web") << ResultsFilter{.Project = "Web"} << QStringList({"b", "d"});
        QTest::newRow("desktop, public, text")
            << ResultsFilter{.Text = "B", .HiddenAccess = {"Private"}, .Project = "Desktop"}
            << QStringList({"b"});
        QTest::newRow("a project no row names")
            << ResultsFilter{.Project = "Mobile"} << QStringList();
    }
    void kindsAccessAndProjectNarrowTogether() {
        QFETCH(ResultsFilter, filter);
        QFETCH(QStringList, names);
        ResultsModel results;
        ResultsFilterModel shown(results, nullptr);
        Fill(results,
             {{.Name = "a", .Projects = {"Desktop"}},
              {.Name = "b", .Type = "Property", .Access = "Public", .Projects = {"Desktop", "Web"}},
              {.Name = "c", .Type = "Class", .Access = ""},
              {.Name = "d", .Projects = {"Web"}},
              {.Name = "e", .Type = "Widget", .Access = "Protected"}});
        shown.SetFilter(filter);
        QCOMPARE(Column(shown), names);
    }

    // The list takes the engine's row filter too, and shows exactly the rows it matches.
    void engineRowFilterShowsTheRowsItMatches() {
        sweepwell::shell::ResultsTable list(QApplication::font(), nullptr);
        Fill(list.Results(), {{.Name = "a"},
                              {.Name = "b", .Type = "Property", .Access = "Public"},
                              {.Name = "c", .Type = "Class", .Access = ""},
                              {.Name = "bd", .Access = "Protected"}});
        for (const sweepwell::RowFilter& filter :
             {sweepwell::RowFilter{.Methods = false},
              sweepwell::RowFilter{.Properties = false, .Private = false},
              sweepwell::RowFilter{.Text = "B", .Public = false, .Protected = false}}) {
            list.SetFilter(filter);
            QStringList expected;
            for (const ResultRow& row : list.Results().Rows()) {
                if (filter.Matches(row)) {
                    expected.append(QString::fromStdString(row.Name));
                }
            }
            QCOMPARE(Column(*list.model()), expected);
        }
    }

    // Rows that come after a sort and a filter take their places among the rows shown; the
    // selection stays on the rows it was on while they show.
    void laterRowsTakeTheirPlacesAndSelectionStays() {
        ResultsModel results;
        ResultsFilterModel shown(results, nullptr);
        QItemSelectionModel selection(&shown);
        Fill(results, {{.Name = "Row20"}, {.Name = "Row3"}, {.Name = "Other1"}});
        shown.SetFilter({.Text = "row"});
        QCOMPARE(Column(shown), QStringList({"Row20", "Row3"}));
        Fill(results, {{.Name = "Row100"}, {.Name = "Other2"}});
        QCOMPARE(Column(shown), QStringList({"Row20", "Row3", "Row100"}));

        selection.select(shown.index(1, 0), QItemSelectionModel::Select);
        shown.sort(ResultsModel::NameColumn);
        QCOMPARE(Column(shown), QStringList({"Row3", "Row20", "Row100"}));
        Fill(results, {{.Name = "Row4"}, {.Name = "Row1000"}});
        QCOMPARE(Column(shown), QStringList({"Row3", "Row4", "Row20", "Row100", "Row1000"}));
        QCOMPARE(selection.selectedIndexes(), QModelIndexList({shown.index(0, 0)}));
        const QModelIndex source = shown.mapToSource(shown.index(0, 0));
        QCOMPARE(source.row(), 1);
        QCOMPARE(shown.mapFromSource(source), shown.index(0, 0));

        shown.SetFilter({.Text = "row1"});
        QVERIFY(!selection.hasSelection());
        QVERIFY(!shown.mapFromSource(source).isValid());
        QCOMPARE(Column(shown), QStringList({"Row100", "Row1000"}));
    }

    // Rows that belong to projects offer them above the results; choosing one shows its rows
    // and the counts follow; a run whose rows name no project hides the choice and shows all,
    // and a later run with the project shows its rows again.
    void projectChoiceShowsOneProjectsRows() {
        auto& choice = Control<QComboBox>("cmbProject");
        QVERIFY(!choice.isVisible());
        RunListing({{.Name = "a", .Projects = {"Web"}},
                    {.Name = "b", .Projects = {"Desktop2", "Web"}},
                    {.Name = "c", .Projects = {"Desktop10"}},
                    {.Name = "d"}});
        QVERIFY(choice.isVisible());
        QStringList items;
        for (int item = 0; item < choice.count(); ++item) {
            items.append(choice.itemText(item));
        }
        QCOMPARE(items, QStringList({"All projects", "Desktop2", "Desktop10", "Web"}));
        QCOMPARE(Names(), QStringList({"a", "b", "c", "d"}));

        // Tab reaches the choice between the filter and the rows.
        Control<QLineEdit>("txtFilter").setFocus();
        QStringList visited;
        for (int k = 0; k < 2; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(visited, QStringList({"cmbProject", "lstResults"}));

        choice.setCurrentIndex(3);
        QCOMPARE(Names(), QStringList({"a", "b"}));
        QVERIFY2(Counts().startsWith(QStringLiteral("Showing 2 of 4 rows")), qPrintable(Counts()));
        // The text filter narrows within the project.
        Control<QLineEdit>("txtFilter").setText(QStringLiteral("b"));
        QCOMPARE(Names(), QStringList({"b"}));
        Control<QLineEdit>("txtFilter").clear();

        RunListing({{.Name = "e"}, {.Name = "f"}});
        QVERIFY(!choice.isVisible());
        QCOMPARE(Names(), QStringList({"e", "f"}));
        QVERIFY2(Counts().startsWith(QStringLiteral("Showing all 2 rows")), qPrintable(Counts()));
        // The choice comes back with its project.
        RunListing({{.Name = "g", .Projects = {"Web"}}, {.Name = "h", .Projects = {"iOS"}}});
        QCOMPARE(choice.currentText(), QStringLiteral("Web"));
        QCOMPARE(Names(), QStringList({"g"}));
    }

    // Every kind present gets a toggle and a count, in the kinds' order, any other kind last;
    // methods and properties are always there.
    void everyKindHasAToggleAndACount() {
        RunListing({{.Name = "a", .Type = "Event"},
                    {.Name = "b", .Type = "Widget"},
                    {.Name = "c", .Type = "Class"},
                    {.Name = "d"},
                    {.Name = "e", .Type = "Constant"},
                    {.Name = "f", .Type = "Class"},
                    {.Name = "g", .Type = "Parameter"},
                    {.Name = "h", .Type = "Enum"}});
        QCOMPARE(Counts(), QStringLiteral("Showing all 8 rows (1 method, 0 properties, 2 classes, "
                                          "1 constant, 1 enum, 1 event, 1 parameter, 1 widget)."));
        QStringList toggles;
        for (const QAction* toggle :
             FindControl<QMenu>(*window_, QStringLiteral("KindsMenu"))->actions()) {
            toggles.append(toggle->objectName());
        }
        QCOMPARE(toggles, QStringList({"tglMethods", "tglProperties", "tglClasses", "tglConstants",
                                       "tglEnums", "tglEvents", "tglParameters", "tglWidgets"}));
        Control<QAction>("tglClasses").trigger();
        Control<QAction>("tglWidgets").trigger();
        QCOMPARE(Names(), QStringList({"a", "d", "e", "g", "h"}));
        QVERIFY(Counts().startsWith(QStringLiteral("Showing 5 of 8 rows")));
        QCOMPARE(Control<QPushButton>("btnKinds").text(), QStringLiteral("Kinds: 6 of 8"));

        // A kind toggled off stays off when a later run brings it back.
        RunListing({{.Name = "i"}});
        QCOMPARE(Control<QPushButton>("btnKinds").text(), QStringLiteral("All kinds"));
        RunListing({{.Name = "j", .Type = "Class"}, {.Name = "k"}});
        QCOMPARE(Names(), QStringList({"k"}));
    }

    // The inspector says in words why a row is listed, before the reason's own sentence.
    void inspectorNamesTheReason_data() {
        QTest::addColumn<QString>("reasonId");
        QTest::addColumn<QString>("words");
        QTest::newRow("unreferenced") << "unreferenced"
                                      << "Unreferenced.";
        QTest::newRow("assigned-only") << "assigned-only"
                                       << "Assigned but never read.";
        QTest::newRow("only-used-by-unused-code") << "only-used-by-unused-code"
                                                  << "Used only by unused code.";
        QTest::newRow("in-no-project") << "in-no-project"
                                       << "In no project.";
        QTest::newRow("one the window does not know") << "kept-by-nothing"
                                                      << "Kept by nothing.";
    }
    void inspectorNamesTheReason() {
        QFETCH(QString, reasonId);
        QFETCH(QString, words);
        ResultRow row = MadeRow({.Name = "Total", .Path = "Helpers.xojo_code"});
        row.ReasonId = reasonId.toStdString();
        row.Reason = "no code reads it";
        window_->Rows = {row};
        QTest::mouseClick(&Control<QPushButton>("btnAnalyze"), Qt::LeftButton);
        auto& list = Control<QTableView>("lstResults");
        list.setCurrentIndex(list.model()->index(0, 0));
        QVERIFY2(Control<QTextEdit>("txtInspector")
                     .toPlainText()
                     .contains(words + QStringLiteral(" Listed because no code reads it.")),
                 qPrintable(Control<QTextEdit>("txtInspector").toPlainText()));
    }
};

QTEST_MAIN(FilterTests)
#include "FilterTests.moc"
