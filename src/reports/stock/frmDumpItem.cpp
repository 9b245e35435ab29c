/*
 * Supplies the company-filtered unsold-stock window on top of MoversDialog: a member record picks
 * the summary and detail reports, the constructor adds two tick boxes and lays everything out, and
 * request extends the base's answer. The company box and list are the base's own filter controls
 * under local names, so a change to either name's pointer is a change to the base's.
 */
#include "reports/stock/frmDumpItem.h"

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
const MoversDialog::Member kMember{frmDumpItem::kName, "Dump Item", Movers::DumpStock, Movers::DumpStockDetail,
                                   "Select Compay", "COMPANY", "CompName", lists::companyNames, true};
}

frmDumpItem::frmDumpItem() : MoversDialog(kMember) {
    setTwipsSize(6120, 5070);
    Label1->setText(QStringLiteral("Not Sold  Since Last Days"));
    chkNillStock = new QCheckBox(QStringLiteral("Nill Stock Product"), this);
    // Read by neither report: both print the rates, values and value total.
    chkPrintValue = new QCheckBox(QStringLiteral("Print Stock Value"), this);
    // Places are left, top, width and height in twips. The company list ends at 120 + 1935 = 2055,
    // just above its box at 2100, so it occupies the same area as the options.
    applyPlaces({
        {Label1, 120, 240, 2295, 255},        {txtLDays, 2520, 180, 975, 315},   {chkNillStock, 120, 660, 3135, 255},
        {chkPrintDetail, 120, 1020, 3135, 255}, {chkPrintValue, 120, 1380, 3135, 255}, {chkCompany, 120, 1740, 2055, 255},
        {txtCompany, 120, 2100, 5775, 315},   {ListofCompany, 120, 120, 5775, 1935}, {Frame1, 120, 2580, 5775, 615},
        {Screen, 120, 240, 975, 255},        {Printer, 2040, 240, 975, 255},   {File, 3960, 240, 735, 255},
        {cmdOk, 2640, 3420, 1575, 495},       {cmdCancel, 4320, 3420, 1575, 495},
    });
    // Each call puts its second control straight after its first, so the pairs form one chain and
    // must stay in this order.
    setTabOrder(txtLDays, chkNillStock);
    setTabOrder(chkNillStock, chkPrintDetail);
    setTabOrder(chkPrintDetail, chkPrintValue);
    setTabOrder(chkPrintValue, chkCompany);
    setTabOrder(chkCompany, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, txtCompany);
    setTabOrder(txtCompany, Screen);
    setTabOrder(Screen, ListofCompany);
}

// Starts from the base's request so that the shared choices are kept, and adds only the nil-stock
// one.
MoversRequest frmDumpItem::request() const {
    MoversRequest r = MoversDialog::request();
    r.nilStock = chkNillStock->isChecked();
    return r;
}

}  // namespace reports::stock
