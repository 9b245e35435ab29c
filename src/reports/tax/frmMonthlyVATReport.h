#pragma once
// "MONTHLY VAT REPORT (SALE)" / "(PURCHASE)": the months of the financial year with the stored
// taxable value and tax of the kind's lines, filled first where lines lack them. The kind is the
// mode word's when the window loads, and the window keeps it: a month drills down to that kind's
// heads whatever another form sets the word to meanwhile.
#include "reports/tax/summarywindow.h"

namespace reports::tax {

class frmMonthlyVATReport : public VatSummaryWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmMonthlyVATReport";
    frmMonthlyVATReport();
    Kind kind() const { return kind_; }

    void LoadMonthlySaleVAT();
    void LoadMonthlyPurVAT();

protected:
    void Form_Load() override;
    void drillDown(int row) override;

private:
    Kind kind_ = Kind::Sale;
};

}  // namespace reports::tax
