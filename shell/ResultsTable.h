#pragma once

#include <QTableView>

namespace sweepwell::shell {

class ResultsModel;

// The results list: the run's rows in four columns.
class ResultsTable final : public QTableView {
public:
    // font is the one of every control of the window.
    ResultsTable(const QFont& font, QWidget* parent);

    [[nodiscard]] ResultsModel& Results() const { return *results_; }

private:
    ResultsModel* results_;
};

}  // namespace sweepwell::shell
