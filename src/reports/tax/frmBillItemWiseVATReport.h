#pragma once
// "VAT Report": the lines of one tax head of a kind in a month of the financial year, or over
// the range typed in the F2 frame; a line opens its bill in the sale or purchase screen, for a
// user with the right to that screen.
#include "platform/forms.h"
#include "reports/tax/vatmonthly.h"

class QAction;
class QMenu;
namespace platform {
class DateRangeFrame;
class FlexGrid;
}

namespace reports::tax {

class frmBillItemWiseVATReport : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmBillItemWiseVATReport";
    frmBillItemWiseVATReport();

    platform::FlexGrid* MSGRID;
    platform::DateRangeFrame* F1;
    QMenu* Popup;
    QAction *cmdPrint, *cmdExport, *cmdExit;
    QString mTaxCode;

    void LoadDateWiseItemSaleVAT(int month, const QString& taxCode);
    void LoadDateWiseItemPurVAT(int month, const QString& taxCode);
    void LoadDateWiseDateSale(const QString& taxCode);
    void LoadDateWiseDatePur(const QString& taxCode);
    void PrintBillWiseVAT();
    Kind kind() const { return kind_; }

protected:
    void Form_Load() override;

private:
    void loadMonth(Kind kind, int month, const QString& code);
    void show(std::vector<VatLine> lines);
    void openBill(int row);
    Kind kind_ = Kind::Sale;
    std::vector<VatLine> lines_;
};

}  // namespace reports::tax
