// How long the results list takes to sort and filter many rows, printed in milliseconds. Built
// with the tests but not run by them: timings belong to a measurement, not to a pass or a fail.
// Run it with QT_QPA_PLATFORM=offscreen, optionally with a row count (200000 by default).

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QTableView>
#include <array>
#include <cstdio>
#include <functional>
#include <string>

#include "ResultsFilterModel.h"
#include "ResultsModel.h"
#include "ResultsTable.h"

namespace {

using sweepwell::ResultRow;
using sweepwell::shell::ResultsModel;
using sweepwell::shell::ResultsTable;

// A row like those of a big generated project: numbered names in numbered files and folders,
// most rows methods, some properties, and a few rows of other kinds.
ResultRow MadeRow(int k) {
    static const std::array<const char*, 3> kAccess = {"Public", "Protected", "Private"};
    static const std::array<const char*, 5> kTypes = {"Method", "Method", "Property", "Method",
                                                      "Constant"};
    const std::string file = "Account" + std::to_string(k / 40) + ".xojo_code";
    const std::string folder = "Area" + std::to_string(k / 4000);
    ResultRow row;
    row.File = file;
    row.Type = kTypes[static_cast<std::size_t>(k) % kTypes.size()];
    row.Name = (k % 2 == 0 ? "Account" : "total") + std::to_string(k * 7919 % 100003);
    row.Access = kAccess[static_cast<std::size_t>(k) % kAccess.size()];
    row.Status = "Unused (" + row.Access + ")";
    row.Path = folder + "/" + file;
    row.Line = 10 + (k % 40) * 12;
    row.Container = "Account" + std::to_string(k / 40);
    row.Signature = k % 9 == 0 ? "(n As Integer)" : "";
    row.Projects = {k % 3 == 0 ? "Desktop" : "Web"};
    return row;
}

double Timed(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    QCoreApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::stoi(argv[1]) : 200000;
    ResultsTable list(QApplication::font(), nullptr);
    list.resize(900, 500);
    list.show();
    ResultsModel& results = list.Results();
    results.Reset("/project");
    const double filling = Timed([&] {
        for (int k = 0; k < count; ++k) {
            results.Append(MadeRow(k));
            if (k % 5000 == 4999) {
                results.Flush();
            }
        }
        results.Flush();
    });
    std::printf("%d rows\n", count);
    std::printf("%-40s %8.1f ms\n", "adding the rows", filling);
    const auto sortBy = [&](int column, Qt::SortOrder order) {
        return Timed([&] { list.sortByColumn(column, order); });
    };
    const auto filterBy = [&](const sweepwell::shell::ResultsFilter& filter) {
        return Timed([&] { list.ShowOnly(filter); });
    };
    std::printf("%-40s %8.1f ms\n", "sort by Name",
                sortBy(ResultsModel::NameColumn, Qt::AscendingOrder));
    std::printf("%-40s %8.1f ms\n", "reverse by Name",
                sortBy(ResultsModel::NameColumn, Qt::DescendingOrder));
    std::printf("%-40s %8.1f ms\n", "sort by File",
                sortBy(ResultsModel::FileColumn, Qt::AscendingOrder));
    std::printf("%-40s %8.1f ms\n", "sort by Line",
                sortBy(ResultsModel::LineColumn, Qt::AscendingOrder));
    std::printf("%-40s %8.1f ms\n", "sort by Container",
                sortBy(ResultsModel::ContainerColumn, Qt::AscendingOrder));
    std::printf("%-40s %8.1f ms\n", "filter 'a'", filterBy({.Text = "a"}));
    std::printf("%-40s %8.1f ms\n", "filter 'account1'", filterBy({.Text = "account1"}));
    std::printf("%-40s %8.1f ms\n", "filter 'area4'", filterBy({.Text = "area4"}));
    std::printf("%-40s %8.1f ms\n", "filter: no methods", filterBy({.HiddenKinds = {"Method"}}));
    std::printf("%-40s %8.1f ms\n", "filter cleared", filterBy({}));
    std::printf("%-40s %8.1f ms\n", "sort by Name, all shown",
                sortBy(ResultsModel::NameColumn, Qt::AscendingOrder));
    std::printf("%-40s %8.1f ms\n", "run order again", sortBy(-1, Qt::AscendingOrder));

    // Many rows selected: the selection follows the rows through the change.
    list.selectAll();
    std::printf("%-40s %8.1f ms\n", "all selected, filter 'account1'",
                filterBy({.Text = "account1"}));
    list.selectAll();
    std::printf("%-40s %8.1f ms\n", "those selected, sort by File",
                sortBy(ResultsModel::FileColumn, Qt::AscendingOrder));
    std::printf("%-40s %8.1f ms\n", "those selected, filter cleared", filterBy({}));
    // Half the rows selected, a range the selection keeps row by row through a change.
    list.selectionModel()->select(
        QItemSelection(list.model()->index(0, 0), list.model()->index(count / 2, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    std::printf("%-40s %8.1f ms\n", "half selected, filter 'account1'",
                filterBy({.Text = "account1"}));
    std::printf("%-40s %8.1f ms\n", "those selected, project 'Web'", filterBy({.Project = "Web"}));
    std::printf("%-40s %8.1f ms\n", "those selected, sort by Name",
                sortBy(ResultsModel::NameColumn, Qt::AscendingOrder));
    list.clearSelection();

    // The proxy alone, without a view to lay the rows out.
    sweepwell::shell::ResultsFilterModel alone(results, nullptr);
    std::printf("%-40s %8.1f ms\n", "proxy only: sort by Name",
                Timed([&] { alone.sort(ResultsModel::NameColumn); }));
    std::printf("%-40s %8.1f ms\n", "proxy only: sort by Line",
                Timed([&] { alone.sort(ResultsModel::LineColumn); }));
    std::printf("%-40s %8.1f ms\n", "proxy only: filter 'account1'",
                Timed([&] { alone.SetFilter({.Text = "account1"}); }));
    return 0;
}
