#pragma once
// "Stock Searching": stock per item or per batch, narrowed as the operator types, sorted by any
// column, exported, and recomputed by "&Filter" (the batches it lists) or "Re-Update" (every
// batch, after a notice).
#include "picker/stocksearch.h"
#include "platform/forms.h"

class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace platform {
class ListView;
}

namespace picker {

// The full recomputation with `bar` following it; the stock-in-hand form runs it from its own
// Filter and Re-Update buttons with its own bar.
void UpdateBatchStock(platform::Connection& c, QProgressBar* bar);

class frmStkSearch : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmStkSearch";
    frmStkSearch();

    QGroupBox *Frame1, *Frame2;
    QRadioButton *OpItem, *OpBatch, *OpByName, *OpbyCode, *OpPurRate, *OpAvgRate;
    QLineEdit* txtSearch;
    platform::ListView* lv1;
    QProgressBar* PB1;
    QPushButton *cmdFilter, *cmdUpdate, *cmdExport, *cmdClose;

    void LoadItemStock();
    void LoadBatchStock();
    void RefreshList();
    void cmdFilter_Click();
    void cmdUpdate_Click();
    void ExportToExcel();

private:
    StockQuery query() const;
    void fill(const std::vector<StockColumn>& columns, const std::shared_ptr<StockPages>& pages);
};

}  // namespace picker
