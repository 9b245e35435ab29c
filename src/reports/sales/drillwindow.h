#pragma once
// What the drill-down windows of the sale and purchase road share: their grid (12 columns, one
// fixed row, no fixed column, on red 157, green 204, blue 179) and its font; the month sheet (the
// bills' amounts of each month of the financial year, April to March, with their total and a
// chart, built as the window opens; a month opens its bills) and the bill list (the bills of a
// month handed on by the sheet or of the range typed in the F2 frame; a bill opens in its
// document screen, in its own series, for a user with the right to that screen). A sheet or a
// list differs in its member of the family and in the window it opens.
#include <QString>
#include <string_view>
#include <vector>

#include "platform/forms.h"
#include "reports/sales/billlists.h"
#include "reports/sales/monthlysale.h"

class QAction;
class QMenu;
class QWidget;
namespace platform {
class BarChart;
class DateRangeFrame;
class FlexGrid;
}

namespace reports::sales {

platform::FlexGrid* drillGrid(QWidget* parent, double fontPoints = 0);

class MonthSheetWindow : public platform::Form {
    Q_OBJECT
public:
    platform::FlexGrid* MSGRID;
    platform::BarChart* MSCHART;
    QMenu* Popup;
    QAction *cmdPrint, *cmdExport, *cmdExit;

    const std::vector<MonthAmount>& months() const { return months_; }

protected:
    MonthSheetWindow(const char* name);
    void Form_Load() override;
    // The months into the grid and the chart.
    void loadMonths();
    // The month grid's text report into "DEV.txt".
    void writeMonths();
    // The drill-down: the bills of the month ("1" to "12"; the total row gives "0").
    virtual void openMonth(const QString& month) = 0;

private:
    const MonthGridMember& member_;
    std::vector<MonthAmount> months_;
};

class BillListWindow : public platform::Form {
    Q_OBJECT
public:
    platform::FlexGrid* MSGRID;
    platform::DateRangeFrame* F1;
    QMenu* popup;
    QAction *cmdPrint, *cmdExport, *cmdExit;

    // The bills of month "1" to "12" of the financial year ("0": none).
    void LoadDateWiseBill(const QString& month);
    // The bills of the range in the F2 frame.
    void LoadDateWise();
    const std::vector<ListedBill>& bills() const { return bills_; }

protected:
    // `printRoutine` names the member of the bill-wise text report.
    BillListWindow(const char* name, const QString& caption, std::string_view printRoutine);
    void Form_Load() override;
    // The grid's text report into "DEV.txt".
    void writeBills();
    // The month sheet held while this list is open (none: the sheet is not open).
    virtual QWidget* sheet() const = 0;
    // Opens the bill in its document screen.
    virtual void openBill(const ListedBill& bill) = 0;

private:
    void showBills(BillList list);
    const BillListMember& member_;
    std::string_view printRoutine_;
    std::vector<ListedBill> bills_;
};

}  // namespace reports::sales
