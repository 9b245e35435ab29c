/*
 * Supplies the product-filtered fast-moving window on top of MoversDialog, adding a minimum
 * quantity, a minimum amount and the tick box that chooses between them. The base constructor runs
 * first, so its controls already exist when they are placed and chained here beside the new ones.
 * The choices reach the report through request, which extends the base's.
 */
#include "reports/stock/frmFastMoving.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "masters/lists.h"
#include "platform/widgets.h"

using namespace platform;

namespace reports::stock {

namespace {
const MoversDialog::Member kFastMember{frmFastMoving::kName, "Fast Moving Item", Movers::FastMoving, Movers::FastMovingDetail,
                                   "Select Product", "PRODUCT", "IName", lists::productNames, false};
}

frmFastMoving::frmFastMoving() : MoversDialog(kFastMember) {
    setTwipsSize(6120, 5490);
    Label1->setText(QStringLiteral("Sold  Since Last Days"));
    Label2 = new QLabel(QStringLiteral("Sale Qty >="), this);
    txtQty = new QLineEdit(this);
    ChkOr = new QCheckBox(QStringLiteral("Or"), this);
    Label3 = new QLabel(QStringLiteral("Sale Amount  >="), this);
    txtAmount = new QLineEdit(this);
    // The product list ends at 120 + 2055 = 2175, above its box at 2280, and so shares the area of
    // the quantity and amount controls.
    applyPlaces({
        {Label1, 120, 240, 2055, 255},     {txtLDays, 2280, 180, 975, 315},   {Label2, 120, 660, 2055, 255},
        {txtQty, 2280, 600, 975, 315},     {ChkOr, 3480, 630, 735, 255},      {Label3, 120, 1080, 2055, 255},
        {txtAmount, 2280, 1020, 975, 315}, {chkPrintDetail, 120, 1500, 3135, 255}, {chkCompany, 120, 1920, 2055, 255},
        {txtProduct, 120, 2280, 5775, 315}, {ListofItem, 120, 120, 5775, 2055}, {Frame1, 120, 2760, 5775, 615},
        {Screen, 120, 240, 975, 255},     {Printer, 2040, 240, 975, 255},   {File, 3960, 240, 735, 255},
        {cmdOk, 2640, 3600, 1575, 495},    {cmdCancel, 4320, 3600, 1575, 495},
    });
    // The chain runs from the product box through the buttons and options to the list and Screen;
    // a control added to the window needs its own pair in the sequence.
    setTabOrder(txtProduct, cmdCancel);
    setTabOrder(cmdCancel, cmdOk);
    setTabOrder(cmdOk, chkCompany);
    setTabOrder(chkCompany, chkPrintDetail);
    setTabOrder(chkPrintDetail, txtLDays);
    setTabOrder(txtLDays, txtQty);
    setTabOrder(txtQty, txtAmount);
    setTabOrder(txtAmount, ChkOr);
    setTabOrder(ChkOr, ListofItem);
    setTabOrder(ListofItem, Screen);
}

MoversRequest frmFastMoving::request() const {
    MoversRequest r = MoversDialog::request();
    // Both limits travel as typed, with no number check here, so an empty box is passed on as
    // empty text. Both are filled in whichever way the tick box stands; byAmount tells which one
    // is meant.
    r.quantity = txtQty->text();
    r.amount = txtAmount->text();
    r.byAmount = ChkOr->isChecked();
    return r;
}

}  // namespace reports::stock
