#include "sales/frmMultiBillPrinting.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/formguard.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/checkall.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"
#include "printing/bills/multibill.h"

using platform::onClick;
using platform::Place;

namespace msg {
const QString kInvalidDate = QStringLiteral("Invalid Date !!");
QString printsNothing(const QString& key) {
    return QStringLiteral("The bill format \"%1\" prints nothing in Multi Bill Printing.").arg(key);
}
}  // namespace msg

frmMultiBillPrinting::frmMultiBillPrinting() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Multi Bill Printing"));
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::Box);
    auto* lblFrom = new QLabel(QStringLiteral("From"), Frame1);
    auto* lblUpto = new QLabel(QStringLiteral("Upto"), Frame1);
    txtFrom = new platform::MaskedBox(Frame1);
    txtUpto = new platform::MaskedBox(Frame1);
    for (platform::MaskedBox* b : {txtFrom, txtUpto}) b->setMask(QStringLiteral("##/##/####"));
    cmdFilter = new QPushButton(QStringLiteral("&Filter"), Frame1);
    cmdSellectAll = new QPushButton(QStringLiteral("Select &All"), Frame1);
    cmdInvertAll = new QPushButton(QStringLiteral("&Invert All"), Frame1);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), Frame1);
    cmdClose = new QPushButton(QStringLiteral("&Close"), Frame1);
    ChkPrinter = new QCheckBox(QStringLiteral("Set On Printer"), Frame1);
    auto* lblCopy = new QLabel(QStringLiteral("Copy"), Frame1);
    txtCopy = new QLineEdit(Frame1);
    txtl = new QLabel(QStringLiteral("\""), Frame1);
    txtl->setVisible(false);
    lv1 = new platform::ListView(this);
    lv1->setCheckboxes(true);

    platform::applyPlaces({
        {Frame1, 50, 50, 11800, 1000},
        {lblFrom, 120, 150, 500, 300},      {txtFrom, 650, 120, 1300, 330},
        {lblUpto, 2050, 150, 500, 300},     {txtUpto, 2550, 120, 1300, 330},
        {cmdFilter, 3950, 100, 1100, 380},  {ChkPrinter, 5150, 150, 1700, 300},
        {lblCopy, 6900, 150, 500, 300},     {txtCopy, 7400, 120, 600, 330},
        {cmdSellectAll, 120, 560, 1300, 380}, {cmdInvertAll, 1500, 560, 1300, 380},
        {cmdPrint, 2880, 560, 1100, 380},   {cmdClose, 4060, 560, 1100, 380},
        {txtl, 8200, 150, 200, 300},
        {lv1, 50, 1050, 11800, 5400},
    });
    setTwipsSize(12000, 7000);
    QWidget* order[] = {txtFrom, txtUpto, cmdFilter, ChkPrinter, txtCopy, cmdSellectAll, cmdInvertAll, cmdPrint, cmdClose, lv1};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    platform::SelectAllOnFocus({txtFrom, txtUpto});
    platform::ColumnClickSort(lv1);
    platform::CheckAllItems(lv1, cmdSellectAll, cmdInvertAll);

    onClick(cmdFilter, [this] { FillBillList(); });
    onClick(cmdPrint, [this] {
        if (lv1->count() == 0) return;
        PrintCheckedBills();
    });
    onClick(cmdClose, [this] { Unload(); });
}

void frmMultiBillPrinting::Form_Load() {
    const QString today = AccLib::DisplayDate(QDate::currentDate());
    txtFrom->setText(today);
    txtUpto->setText(today);
    ChkPrinter->setChecked(true);
    txtCopy->setText(QStringLiteral("1"));
    platform::guarded([this] { FillBillList(); });
    platform::guarded([this] { LoadBillFormat(); });
}

void frmMultiBillPrinting::Form_Unload() { admin::enableMainMenu(); }

void frmMultiBillPrinting::Form_Resize() {
    const int left = platform::twips(50);
    Frame1->setGeometry(left, Frame1->y(), std::max(0, width() - platform::twips(200)), Frame1->height());
    const int h = height() - Frame1->y() - Frame1->height() - platform::twips(300);
    lv1->setGeometry(left, Frame1->y() + Frame1->height(), std::max(0, width() - platform::twips(200)), std::max(0, h));
}

void frmMultiBillPrinting::FillBillList() {
    const QDate from = AccLib::ParseDate(txtFrom->Text());
    if (!from.isValid()) {
        platform::MsgBox(msg::kInvalidDate, platform::vbCritical, platform::kAppTitle);
        txtFrom->setFocus();
        return;
    }
    const QDate upto = AccLib::ParseDate(txtUpto->Text());
    if (!upto.isValid()) {
        platform::MsgBox(msg::kInvalidDate, platform::vbCritical, platform::kAppTitle);
        txtUpto->setFocus();
        return;
    }
    lv1->clear();
    lv1->setColumns({QStringLiteral("Bill No"), QStringLiteral("VDate"), QStringLiteral("Customer"), QStringLiteral("Total"),
                     QStringLiteral("Discount"), QStringLiteral("Tax Amt"), QStringLiteral("Bill Amt"), QString(), QString()});
    lv1->setColumnWidth(2, platform::twips(5000));
    lv1->setColumnSort(1, platform::ListView::SortKind::Date, AccLib::gShortDateFormat);
    for (int col = 3; col <= 6; ++col) {
        lv1->headerItem()->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        lv1->setColumnAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        lv1->setColumnSort(col, platform::ListView::SortKind::Number);
    }
    platform::ListRows rows(9);
    for (const printing::ListedBill& b : printing::BillsBetween(AccLib::gConn, from, upto))
        rows.addRow({b.billNo, b.date, b.customer, b.total, b.discount, b.taxAmt, b.billAmt});
    lv1->setRows(std::move(rows));
    if (lv1->Sorted()) lv1->Refresh();
}

void frmMultiBillPrinting::LoadBillFormat() {
    const printing::BillFormat f = printing::ReadBillFormat(AccLib::gMasterConn);
    mSaleBillFormat = f.saleBillFormat;
    mRptSale = f.rptSale;
}

void frmMultiBillPrinting::PrintCheckedBills() {
    QStringList ticked;
    for (int row = 0; row < lv1->count(); ++row)
        if (lv1->isChecked(row)) ticked << lv1->itemText(row, 0);
    if (ticked.isEmpty()) return;
    const printing::StagingConnections c{AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn};
    const auto out = printing::PrintCheckedBills(c, {mSaleBillFormat, mRptSale}, ticked, ChkPrinter->isChecked(),
                                                 printing::copiesOf(txtCopy->text()));
    mPrintBillNo.clear();
    if (out.noReportName) {
        platform::MsgBox(printing::invalidReportNameMessage(), platform::vbCritical, platform::kAppTitle);
        return;
    }
    if (out.printsNothing) platform::MsgBox(msg::printsNothing(mSaleBillFormat), platform::vbExclamation, platform::kAppTitle);
}
