#pragma once
// The VAT report menu: a full-screen page of buttons that set the mode word and show a report.
#include "platform/forms.h"

class QFrame;
class QGroupBox;
class QPushButton;

namespace reports::tax {

class frmTaxReport : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmTaxReport";
    frmTaxReport();

    QGroupBox* Frame1;
    QFrame* s1;
    QPushButton *Command1, *Command2, *cmdMonthlyVATReport, *cmdMonthlyVATReportPurchase, *cmdVATReturn, *cmdBack, *CMDexit;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    bool Form_KeyDown(QKeyEvent* event) override;
};

}  // namespace reports::tax
