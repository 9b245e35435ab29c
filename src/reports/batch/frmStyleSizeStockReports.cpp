#include "reports/batch/frmStyleSizeStockReports.h"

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

frmStyleSizeStockReports::frmStyleSizeStockReports() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Style / Size / Colour Wise Reports"));
    setTwipsSize(15360, 8700);
    Label1 = new QLabel(QStringLiteral("From"), this);
    txtFrom = new MaskedBox(this);
    Label2 = new QLabel(QStringLiteral("Upto"), this);
    txtUpto = new MaskedBox(this);
    for (MaskedBox* b : {txtFrom, txtUpto}) b->setMask(QStringLiteral("##/##/####"));
    Label3 = new QLabel(QStringLiteral("Filter"), this);
    txtFilter = new QLineEdit(this);
    Frame1 = new QFrame(this);
    OpSale = new QRadioButton(QStringLiteral("Sale"), Frame1);
    OpPurchase = new QRadioButton(QStringLiteral("Purchase"), Frame1);
    OpStock = new QRadioButton(QStringLiteral("Stock"), Frame1);
    cmdShow = new QPushButton(QStringLiteral("&Show"), this);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    chkRPT = new QCheckBox(QStringLiteral("RPT"), this);
    cmdExport = new QPushButton(QStringLiteral("&Export"), this);
    MSGRID = new FlexGrid(this);
    MSGRID->setRows(2);
    MSGRID->setCols(2);

    applyPlaces({
        {Label1, 120, 120, 1215, 255},     {txtFrom, 120, 420, 1215, 375},   {Label2, 1440, 120, 1215, 255},
        {txtUpto, 1440, 420, 1215, 375},   {Label3, 2760, 120, 2535, 255},   {txtFilter, 2760, 420, 2535, 375},
        {Frame1, 5400, 120, 3735, 675},    {OpSale, 120, 210, 1000, 255},    {OpPurchase, 1160, 210, 1300, 255},
        {OpStock, 2560, 210, 1000, 255},   {cmdShow, 9240, 180, 1215, 495},  {cmdPrint, 10560, 180, 1215, 495},
        {chkRPT, 11880, 270, 800, 315},    {cmdExport, 12780, 180, 1215, 495}, {MSGRID, 120, 960, 15000, 7500},
    });

    SelectAllOnFocus({txtFrom, txtUpto});
    EnterToNext(txtUpto, cmdShow);
    onClick(cmdShow, [this] { cmdShow_Click(); });
    // Each change shows the view again: the newer fill replaces the one still filling.
    onChange(txtFilter, [this] { cmdShow_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    ExportButton(cmdExport, [this] { exportItemWise(*MSGRID, windowTitle()); }, ExportErrors::Show);
}

void frmStyleSizeStockReports::Form_Load() {
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    txtFrom->setText(today);
    txtUpto->setText(today);
    OpPurchase->setChecked(true);
}

void frmStyleSizeStockReports::Form_Resize() {
    const QRect g = MSGRID->geometry();
    MSGRID->resize(std::max(0, width() - twips(240)), std::max(0, height() - (g.top() + twips(120))));
}

StyleView frmStyleSizeStockReports::chosen() const {
    if (OpSale->isChecked()) return StyleView::Sale;
    if (OpStock->isChecked()) return StyleView::Stock;
    return StyleView::Purchase;
}

void frmStyleSizeStockReports::cmdShow_Click() {
    const StyleView view = chosen();
    std::shared_ptr<Fill> fill;
    if (view == StyleView::Stock) {
        fill = LoadStyleStock(AccLib::gConn);
    } else {
        const Period p = boxPeriod(txtFrom->Text(), txtUpto->Text());
        const StyleLines q{p.from, p.upto, txtFilter->text()};
        fill = view == StyleView::Sale ? LoadDateWiseDateSale(AccLib::gConn, q) : LoadDateWiseDatePur(AccLib::gConn, q);
    }
    MSGRID->showReport(gridReport(fill));
    shown_ = view;
}

void frmStyleSizeStockReports::cmdPrint_Click() {
    const StyleView view = shown_.value_or(chosen());
    printItemWise(*MSGRID, chkRPT->isChecked(),
                  {&styleStockMember(), styleTitle(view), txtFrom->Text(), txtUpto->Text(), txtFilter->text()});
}

}  // namespace reports::batch
