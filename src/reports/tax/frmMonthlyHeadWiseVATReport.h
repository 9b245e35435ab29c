#pragma once
// "Monthly Head Wise VAT Report": the tax heads of a kind with the stored taxable value and tax
// of their lines in one month of the financial year. Each row keeps its own tax code.
#include "reports/tax/summarywindow.h"

namespace reports::tax {

class frmMonthlyHeadWiseVATReport : public VatSummaryWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmMonthlyHeadWiseVATReport";
    frmMonthlyHeadWiseVATReport();

    void LoadMonthlySaleVATReport(int month);
    void LoadMonthlyPurVATReport(int month);
    int mMonth = 0;
    Kind kind() const { return kind_; }

protected:
    void Form_Load() override;
    void drillDown(int row) override;

private:
    void load(Kind kind, int month);
    Kind kind_ = Kind::Sale;
};

}  // namespace reports::tax
