#pragma once
// What the monthly and the day-wise profit windows share: the grid of the figures with its
// totals row, the chart of the rows' net profit, and the popup's Print (the text report in the
// viewer), Export (columns 1 to 7, headings in sheet row 1, the rows from row 3) and Exit.
#include <vector>

#include "platform/forms.h"
#include "reports/profit/profit.h"

class QAction;
class QMenu;
namespace platform {
class BarChart;
class FlexGrid;
}

namespace reports::profit {

class ProfitWindow : public platform::Form {
    Q_OBJECT
public:
    ProfitWindow(const QString& name, const QString& firstHeading, double fontSize, bool soldRowsOnly);

    platform::FlexGrid* MSGRID;
    platform::BarChart* MSCHART;
    QMenu* popup;
    QAction *cmdPrint, *cmdExport, *Exit;

    void cmdPrint_Click();
    void cmdExport_Click();
    // The figures shown, one a row, as loaded.
    const std::vector<SaleCost>& figures() const { return figures_; }

protected:
    void Form_Load() override;
    void showFigures(const QStringList& labels, std::vector<SaleCost> figures);
    // The text report of the grid into "DEV.txt".
    void printToFile();

private:
    QString firstHeading_;
    bool soldRowsOnly_;
    std::vector<SaleCost> figures_;
};

}  // namespace reports::profit
