#pragma once
// "Performa Sale Report.." / "Performa Purchase Report..": the proforma lines of the book the
// mode word names (kind "M" or "K") in the range of the F2 frame, the financial year's first day
// to today when it opens; a line opens its proforma document, when the book has one of that number.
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

class frmPerformaReport : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmPerformaReport";
    frmPerformaReport();

    platform::FlexGrid* MSGRID;
    platform::DateRangeFrame* F1;
    QMenu* Popup;
    QAction *cmdExport, *cmdPrint, *CMDexit;

    void LoadDateWiseDateSale();
    void LoadDateWiseDatePur();
    void cmdShow_Click();
    void PrintBillWiseSale();
    const std::vector<ListedLine>& lines() const { return lines_; }

protected:
    void Form_Load() override;

private:
    void load(Book book);
    std::vector<ListedLine> lines_;
};

// The proforma window of the book (the proforma invoice or the proforma purchase), as registered,
// with the document of that number of the book's series: nothing opens for a number without one,
// nor while no such window is registered; a user without the right to it is refused.
void openProforma(Book book, const QString& number);

}  // namespace reports::sales
