#pragma once
// What the monthly summary and the month by head share: the grid of label rows with their
// totals, the chart of the rows' taxable values, the popup's Print (the text report in the
// viewer), Export (headings in sheet row 1, the rows from row 3) and Exit, and the drill-down
// from a row by double click or Enter; Esc in the grid closes the window.
#include <vector>

#include "platform/forms.h"
#include "reports/tax/vatmonthly.h"

class QAction;
class QMenu;
namespace platform {
class BarChart;
class FlexGrid;
}

namespace reports::tax {

class VatSummaryWindow : public platform::Form {
    Q_OBJECT
public:
    VatSummaryWindow(const QString& name, const QString& firstHeading);

    platform::FlexGrid* MSGRID;
    platform::BarChart* MSCHART;
    QMenu* popup;
    QAction *cmdPrint, *cmdExport, *Exit;

    void cmdPrint_Click();
    void cmdExport_Click();
    // Writes the text report of the grid into "DEV.txt".
    void MonthlyVAT();
    // The rows shown, as loaded.
    const std::vector<SummaryRow>& rows() const { return rows_; }

protected:
    void showRows(std::vector<SummaryRow> rows, int taxWidth);
    // A row of the grid chosen (1 the first row, the totals row after the last).
    virtual void drillDown(int row) = 0;

private:
    QString firstHeading_;
    std::vector<SummaryRow> rows_;
};

}  // namespace reports::tax
