#pragma once
// "Purchase Sale Report": the trading account of a period, the stock valued at both of its ends.
// Print follows the account the grid shows: its text report, or with "RPT" its staging under
// this counter and the report "Sale&Purchase.rpt".
#include <QString>

#include "reports/periodform.h"
#include "reports/kit/staging.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
namespace platform {
class FlexGrid;
}

namespace reports::profit {

class frmPurchaseSaleReport : public PeriodForm {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmPurchaseSaleReport";
    frmPurchaseSaleReport();

    QGroupBox* Frame1;
    QPushButton *cmdShow, *cmdPrint, *cmdExport, *cmdClose;
    QCheckBox* chkRPT;
    QProgressBar *pb1, *PB2;
    platform::FlexGrid* MSGRID;
    // The stock values of the last Show.
    double mOpeningValue = 0, mClosingValue = 0;

    void LoadPurchaseSale();
    void cmdPrint_Click();
    void FillTempRep();
    void PrintPurchaseSale();

protected:
    void Form_Load() override;

private:
    TempRepInput stagingInput();
    // The period of the account shown (the boxes' texts at its Show; the boxes before the first).
    QString shownFrom() const;
    QString shownUpto() const;
    bool shown_ = false;
    QString from_, upto_;
};

}  // namespace reports::profit
