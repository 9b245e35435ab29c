#pragma once
// "Bill Item Wise Sale": one item's lines in a month of the financial year (handed on by the
// monthly item window) or in the range typed in the F2 frame; a line opens its bill, in its own
// series, in the sale or purchase screen, for a user with the right to that screen.
#include <vector>

#include "platform/forms.h"
#include "reports/sales/itemwise.h"

class QAction;
class QMenu;
namespace platform {
class DateRangeFrame;
class FlexGrid;
}

namespace reports::sales {

class frmBillItemWiseSale : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmBillItemWiseSale";
    frmBillItemWiseSale();

    platform::FlexGrid* MSGRID;
    platform::DateRangeFrame* F1;
    QMenu* Popup;
    QAction *cmdPrint, *cmdExport, *cmdExit;
    QString mICode;  // the item of the last month load, which Show lists

    void LoadDateWiseItemSale(const QString& month, const QString& icode);
    void LoadDateWiseItemPur(const QString& month, const QString& icode);
    void LoadDateWiseDateSale(const QString& icode);
    void LoadDateWiseDatePur(const QString& icode);
    void PrintBillWiseSale();
    const std::vector<ListedLine>& lines() const { return lines_; }

protected:
    void Form_Load() override;

private:
    void loadMonth(Book book, const QString& month, const QString& icode);
    void loadPeriod(Book book, const QString& icode);
    void showLines(std::vector<ListedLine> lines);
    std::vector<ListedLine> lines_;
};

}  // namespace reports::sales
