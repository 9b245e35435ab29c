#pragma once
// "Date wise Expiry Reports": the batches in stock (Batch Stock) or those of them expiring in a
// range of months (Expiry Report), with their stock and its value. Print and Export follow the
// view the grid shows.
#include <optional>

#include "platform/forms.h"
#include "reports/batch/expiry.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform {
class FlexGrid;
class MaskedBox;
}

namespace reports::batch {

class frmExpiryReports : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmExpiryReports";
    frmExpiryReports();

    QLabel *Label1, *Label2, *Label3;
    platform::MaskedBox *txtFrom, *txtUpto;
    QLineEdit* txtFilter;
    QFrame* Frame1;
    QRadioButton *OpExp, *OpStock;
    QCheckBox* chkRPT;
    QPushButton *cmdShow, *cmdPrint, *cmdExport;
    platform::FlexGrid* MSGRID;

    void cmdShow_Click();
    void LoadBatchStock();
    void LoadExpiry();
    void cmdPrint_Click();
    std::optional<ExpiryView> shownView() const { return shown_; }

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    std::optional<ExpiryView> shown_;
};

}  // namespace reports::batch
