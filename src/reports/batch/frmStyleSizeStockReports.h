#pragma once
// "Style / Size / Colour Wise Reports": the sale or purchase lines of a period with their batch,
// colour and size, or the stock by batch, colour and size; every change of the filter shows the
// chosen view again. Print and Export follow the view the grid shows.
#include <optional>

#include "platform/forms.h"
#include "reports/batch/stylestock.h"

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

class frmStyleSizeStockReports : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmStyleSizeStockReports";
    frmStyleSizeStockReports();

    QLabel *Label1, *Label2, *Label3;
    platform::MaskedBox *txtFrom, *txtUpto;
    QLineEdit* txtFilter;
    QFrame* Frame1;
    QRadioButton *OpSale, *OpPurchase, *OpStock;
    QPushButton *cmdShow, *cmdPrint, *cmdExport;
    QCheckBox* chkRPT;
    platform::FlexGrid* MSGRID;

    void cmdShow_Click();
    void cmdPrint_Click();
    // The view the grid shows (none before the first Show).
    std::optional<StyleView> shownView() const { return shown_; }

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    StyleView chosen() const;
    std::optional<StyleView> shown_;
};

}  // namespace reports::batch
