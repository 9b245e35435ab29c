/*
 * Lets the user choose between the two views, loads the chosen one into the grid and remembers
 * which it was. Show reads the option buttons; Print goes by the remembered view, so that title
 * and report file match the rows loaded even after another option has been ticked.
 */
#include "reports/batch/frmExpiryReports.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "reports/batch/batchprint.h"
#include "reports/kit/periods.h"

using namespace platform;

namespace reports::batch {

frmExpiryReports::frmExpiryReports() : ItemWiseWindow(kName, QStringLiteral("Date wise Expiry Reports")) {
    OpExp = new QRadioButton(QStringLiteral("Expiry Report"), Frame1);
    OpStock = new QRadioButton(QStringLiteral("Batch Stock"), Frame1);
    applyPlaces({
        {Frame1, 5400, 60, 1935, 735},     {OpExp, 90, 90, 1755, 255},        {OpStock, 90, 390, 1755, 255},
        {chkRPT, 7440, 270, 800, 315},     {cmdShow, 8340, 180, 1215, 495},   {cmdPrint, 9660, 180, 1215, 495},
        {cmdExport, 10980, 180, 1215, 495},
    });
    setTabOrder(txtFilter, OpExp);
    setTabOrder(OpExp, OpStock);
    setTabOrder(OpStock, chkRPT);
}

void frmExpiryReports::Form_Load() {
    ItemWiseWindow::Form_Load();
    OpExp->setChecked(true);
    chkRPT->setChecked(false);
}

void frmExpiryReports::cmdShow_Click() {
    // Both buttons are children of Frame1, where Qt lets one radio button at a time be checked, so
    // one of the two loads runs.
    if (OpExp->isChecked()) LoadExpiry();
    if (OpStock->isChecked()) LoadBatchStock();
}

void frmExpiryReports::LoadBatchStock() {
    // The qualified name reaches the free function; the bare one would find this method.
    MSGRID->showReport(gridReport(reports::batch::LoadBatchStock(AccLib::gConn, txtFilter->text())));
    shown_ = ExpiryView::BatchStock;
}

void frmExpiryReports::LoadExpiry() {
    const QDate from = boxDate(txtFrom->Text(), QStringLiteral("txtFrom"));
    const QDate upto = boxDate(txtUpto->Text(), QStringLiteral("txtUpto"));
    MSGRID->showReport(gridReport(reports::batch::LoadExpiry(AccLib::gConn, from, upto, txtFilter->text())));
    // Set last: if the load throws, the view remembered before stays.
    shown_ = ExpiryView::Expiry;
}

void frmExpiryReports::cmdPrint_Click() {
    // Before the first Show nothing is remembered and the ticked option decides.
    const ExpiryView view = shown_.value_or(OpExp->isChecked() ? ExpiryView::Expiry : ExpiryView::BatchStock);
    printItemWise(*MSGRID, chkRPT->isChecked(),
                  {&expiryMember(view), expiryTitle(view), txtFrom->Text(), txtUpto->Text(), txtFilter->text()});
}

}  // namespace reports::batch
