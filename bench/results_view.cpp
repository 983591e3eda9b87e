// Times the window's results list on many rows: appending them as a run does, sorting by Name
// and File in natural order, and filtering to a name and back. Run with QT_QPA_PLATFORM=offscreen;
// the argument is the row count (200000 by default).
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <cstdio>
#include <random>
#include <string>

#include "ResultsModel.h"
#include "ResultsTable.h"

namespace {

void Report(const char* what, QElapsedTimer& clock) {
    std::printf("%-28s %7lld ms\n", what, static_cast<long long>(clock.restart()));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::stoi(argv[1]) : 200000;
    sweepwell::shell::ResultsTable table(QApplication::font(), nullptr);
    table.resize(900, 500);
    table.show();
    std::mt19937 random(7);
    QElapsedTimer clock;
    clock.start();
    for (int k = 0; k < count; ++k) {
        const std::string number = std::to_string(random() % 1000000);
        sweepwell::ResultRow row;
        row.File = "Account" + number + ".xojo_code";
        row.Path = "Module" + std::to_string(k % 97) + "/" + row.File;
        row.Type = k % 3 == 0 ? "Property" : "Method";
        row.Name = (k % 2 == 0 ? "Account" : "account") + number;
        row.Access = k % 5 == 0 ? "Public" : "Private";
        row.Status = "Unused (" + row.Access + ")";
        row.Container = "Account" + number;
        row.Line = k;
        table.Results().Append(row);
        // A run shows its rows at its yields, a hundred of them while it reports.
        if (k % (count / 100 + 1) == 0) {
            table.Results().Flush();
            QApplication::processEvents();
        }
    }
    table.Results().Flush();
    Report("append rows", clock);
    table.sortByColumn(sweepwell::shell::ResultsModel::NameColumn, Qt::AscendingOrder);
    QApplication::processEvents();
    Report("sort by Name", clock);
    table.sortByColumn(sweepwell::shell::ResultsModel::FileColumn, Qt::DescendingOrder);
    QApplication::processEvents();
    Report("sort by File", clock);
    table.SetFilter({.Text = "account12",
                     .Methods = true,
                     .Properties = true,
                     .Public = true,
                     .Protected = true,
                     .Private = true});
    QApplication::processEvents();
    Report("filter to a name (sorted)", clock);
    std::printf("%-28s %7d rows\n", "shown", table.ShownCount());
    table.SetFilter({});
    QApplication::processEvents();
    Report("clear the filter (sorted)", clock);
    table.FitColumns();
    Report("fit the columns", clock);
    return 0;
}
