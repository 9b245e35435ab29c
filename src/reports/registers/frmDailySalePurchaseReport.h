#pragma once
// "Daily Sale Purchase Report": for a period, the sales per bill series, the purchase total or the
// sale-purchase summary; with "Bill Wise Detail" every sale or purchase bill; with "Bill series"
// the bill-series summary. Print and the staging follow the view the grid holds, shown with its
// own period and series.
#include <QString>
#include <optional>

#include "platform/forms.h"
#include "reports/kit/staging.h"
#include "reports/registers/dailyregister.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
namespace platform {
class FlexGrid;
class MaskedBox;
}

namespace reports::registers {

// The views of the grid.
enum class RegisterView { SeriesWise, PurchaseTotal, Summary, BillWiseSale, BillWisePurchase, BillSeries };

class frmDailySalePurchaseReport : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmDailySalePurchaseReport";
    frmDailySalePurchaseReport();

    QGroupBox *Frame1, *Frame2;
    QLabel *Label1, *Label2;
    platform::MaskedBox *txtFrom, *txtUpto;
    QRadioButton *OpSale, *OpPurchase, *OpBoth;
    QCheckBox *chkBillWise, *ChkDailySerios, *chkRPT;
    QLineEdit* txtSr;
    QPushButton *cmdShow, *CMDSHOW1, *cmdExport, *cmdPrint1, *cmdClose;
    platform::FlexGrid* MSGRID;
    QMenu* popup;
    QAction *cmdPrint, *cmdExport1, *cmdExit;

    void cmdShow_Click();
    void CMDSHOW1_Click();
    void cmdPrint1_Click();

    void LoadSeriesWiseSale();
    void LoadPurchaseTotal();
    void LoadSalePurchaseSummary();
    void LoadBillWiseSale();
    void LoadBillWisePurchase();
    void LoadBillSeriesSummary();

    // The staging of the grid under this counter: rows 1 to Rows - 1, or to Rows - 2.
    void FillTempRep();
    void FillTempRepBillWise();
    void PrintSaleWiseSale();
    void PrintComputerWiseSale();
    void PrintBillWiseSale();
    void PrintBillWisePur();

    // The view the grid holds, none before the first Show.
    std::optional<RegisterView> shownView() const { return shown_; }

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void show(RegisterView view, View v, double fontSize);
    // A print's period: the one the grid was shown with; before any Show, the boxes.
    PeriodTexts printedPeriod() const;
    TempRepInput stagingInput();
    void stage(const TempRepMember& m);
    void printText(const TextLayout& layout, const QString& periodLine);
    PeriodTexts boxes() const;
    std::optional<RegisterView> shown_;
    PeriodTexts shownPeriod_;
    QString shownSeries_;
};

}  // namespace reports::registers
