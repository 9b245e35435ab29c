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

frmExpiryReports::frmExpiryReports() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Date wise Expiry Reports"));
    setTwipsSize(15360, 8700);
    Label1 = new QLabel(QStringLiteral("From"), this);
    txtFrom = new MaskedBox(this);
    Label2 = new QLabel(QStringLiteral("Upto"), this);
    txtUpto = new MaskedBox(this);
    for (MaskedBox* b : {txtFrom, txtUpto}) b->setMask(QStringLiteral("##/##/####"));
    Label3 = new QLabel(QStringLiteral("Filter"), this);
    txtFilter = new QLineEdit(this);
    Frame1 = new QFrame(this);
    OpExp = new QRadioButton(QStringLiteral("Expiry Report"), Frame1);
    OpStock = new QRadioButton(QStringLiteral("Batch Stock"), Frame1);
    chkRPT = new QCheckBox(QStringLiteral("RPT"), this);
    cmdShow = new QPushButton(QStringLiteral("&Show"), this);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdExport = new QPushButton(QStringLiteral("&Export"), this);
    MSGRID = new FlexGrid(this);
    MSGRID->setRows(2);
    MSGRID->setCols(2);

    applyPlaces({
        {Label1, 120, 120, 1215, 255},    {txtFrom, 120, 420, 1215, 375},     {Label2, 1440, 120, 1215, 255},
        {txtUpto, 1440, 420, 1215, 375},  {Label3, 2760, 120, 2535, 255},     {txtFilter, 2760, 420, 2535, 375},
        {Frame1, 5400, 60, 1935, 735},    {OpExp, 90, 90, 1755, 255},         {OpStock, 90, 390, 1755, 255},
        {chkRPT, 7440, 270, 800, 315},    {cmdShow, 8340, 180, 1215, 495},    {cmdPrint, 9660, 180, 1215, 495},
        {cmdExport, 10980, 180, 1215, 495}, {MSGRID, 120, 960, 15000, 7500},
    });

    SelectAllOnFocus({txtFrom, txtUpto});
    EnterToNext(txtUpto, cmdShow);
    onClick(cmdShow, [this] { cmdShow_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    ExportButton(cmdExport, [this] { exportItemWise(*MSGRID, windowTitle()); }, ExportErrors::Show);
}

void frmExpiryReports::Form_Load() {
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    txtFrom->setText(today);
    txtUpto->setText(today);
    OpExp->setChecked(true);
    chkRPT->setChecked(false);
}

void frmExpiryReports::Form_Resize() {
    const QRect g = MSGRID->geometry();
    MSGRID->resize(std::max(0, width() - twips(240)), std::max(0, height() - (g.top() + twips(120))));
}

void frmExpiryReports::cmdShow_Click() {
    if (OpExp->isChecked()) LoadExpiry();
    if (OpStock->isChecked()) LoadBatchStock();
}

void frmExpiryReports::LoadBatchStock() {
    MSGRID->showReport(gridReport(reports::batch::LoadBatchStock(AccLib::gConn, txtFilter->text())));
    shown_ = ExpiryView::BatchStock;
}

void frmExpiryReports::LoadExpiry() {
    const QDate from = boxDate(txtFrom->Text(), QStringLiteral("txtFrom"));
    const QDate upto = boxDate(txtUpto->Text(), QStringLiteral("txtUpto"));
    MSGRID->showReport(gridReport(reports::batch::LoadExpiry(AccLib::gConn, from, upto, txtFilter->text())));
    shown_ = ExpiryView::Expiry;
}

void frmExpiryReports::cmdPrint_Click() {
    const ExpiryView view = shown_.value_or(OpExp->isChecked() ? ExpiryView::Expiry : ExpiryView::BatchStock);
    printItemWise(*MSGRID, chkRPT->isChecked(),
                  {&expiryMember(view), expiryTitle(view), txtFrom->Text(), txtUpto->Text(), txtFilter->text()});
}

}  // namespace reports::batch
