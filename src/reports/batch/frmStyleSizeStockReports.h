#pragma once
// "Style / Size / Colour Wise Reports": the sale or purchase lines of a period with their batch,
// colour and size, or the stock by batch, colour and size; every change of the filter shows the
// chosen view again. Print and Export follow the view the grid shows.
#include <optional>

#include "reports/batch/itemwisewindow.h"
#include "reports/batch/stylestock.h"

class QRadioButton;

namespace reports::batch {

class frmStyleSizeStockReports : public ItemWiseWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmStyleSizeStockReports";
    frmStyleSizeStockReports();

    QRadioButton *OpSale, *OpPurchase, *OpStock;

    void cmdShow_Click() override;
    void cmdPrint_Click() override;
    // The view the grid shows (none before the first Show).
    std::optional<StyleView> shownView() const { return shown_; }

protected:
    void Form_Load() override;

private:
    StyleView chosen() const;
    std::optional<StyleView> shown_;
};

}  // namespace reports::batch
