#pragma once
// "Date wise Expiry Reports": the batches in stock (Batch Stock) or those of them expiring in a
// range of months (Expiry Report), with their stock and its value. Print and Export follow the
// view the grid shows.
#include <optional>

#include "reports/batch/itemwisewindow.h"
#include "reports/batch/expiry.h"

class QRadioButton;

namespace reports::batch {

class frmExpiryReports : public ItemWiseWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmExpiryReports";
    frmExpiryReports();

    QRadioButton *OpExp, *OpStock;

    void cmdShow_Click() override;
    void LoadBatchStock();
    void LoadExpiry();
    void cmdPrint_Click() override;
    std::optional<ExpiryView> shownView() const { return shown_; }

protected:
    void Form_Load() override;

private:
    std::optional<ExpiryView> shown_;
};

}  // namespace reports::batch
