#include "purchases/frmPurchase.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableWidgetItem>
#include <QTreeWidgetItem>

#include "admin/computerseries.h"
#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "documents/kinds.h"
#include "core/parking.h"
#include "documents/envelope.h"
#include "documents/purchasetotals.h"
#include "documents/window/docwindow.h"
#include "documents/window/frame.h"
#include "masters/frmAccount.h"
#include "masters/frmProduct.h"
#include "masters/frmSSize.h"
#include "picker/frmViewer.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/gridedit.h"
#include "platform/guard.h"
#include "platform/notice.h"
#include "platform/rows.h"
#include "platform/widgets.h"
#include "posting/documentsave.h"
#include "printing/bills/dispatch.h"
#include "printing/labels/dispatch.h"
#include "printing/reports.h"
#include "printing/staging/staging.h"
#include "core/linelist.h"
#include "platform/listfill.h"
#include "purchases/batchrule.h"
#include "purchases/entrytexts.h"
#include "purchases/inbillreturn.h"
#include "purchases/lines.h"
#include "purchases/purreturn.h"
#include "documents/lookups.h"
#include "purchases/save.h"
#include "purchases/sizegrid.h"
#include "purchases/totals.h"

using namespace platform;
using namespace purchases;

namespace {
namespace msg {
using namespace purchases::entrytexts;
const QString caption = QStringLiteral("Purchase Entry.  .  .  .");
const QString cancel = QStringLiteral("Cancel operation?");
const QString saveFirst = QStringLiteral("Please Save your Data !!");
const QString noSuppliers =
    QStringLiteral("No supplier accounts. This list shows the accounts of type \"S\" (Account Entry, A/c Type).");
const QString invalidPartyCode = QStringLiteral("Invalid Party Code !!");
const QString changeMrp = QStringLiteral("Do you want to Change Mrp !!     ");
const QString mrpAdvice = QStringLiteral(
    "recommended by QEL Vantrel  Please create New batch for New MRP other wise all over software New MRP Update and "
    "your all report changed by New MRP");
const QString changeSaleRate = QStringLiteral("Do you want to Change Sale Rate !!     ");
const QString askDelete = QStringLiteral("Are you sure to delete    ");
const QString invalidPrintBill = QStringLiteral("Invalid Bill No !!");
const QString auditMissing = QStringLiteral("The bill is saved; its audit row could not be written.");
const QString savedAs = QStringLiteral("Saved as Bill No ");
}  // namespace msg

double num(const QWidget* w) { return AccLib::ReadNumber(fieldText(w)); }
QString plain(double v) { return plainNumber(v); }
QString fmt2(const QVariant& v) { return v.isNull() ? QString() : QString::number(AccLib::NullToNum(v), 'f', 2); }

}  // namespace

frmPurchase::frmPurchase() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    auto edit = [](QWidget* p) { return new QLineEdit(p); };
    auto box = [](QWidget* p, const char* format = "#,##0.00") {
        auto* b = new MaskedBox(p);
        if (*format) b->setFormat(QString::fromLatin1(format));
        return b;
    };
    auto label = [](QWidget* p, const char* text) { return new QLabel(QString::fromLatin1(text), p); };
    auto button = [](QWidget* p, const char* text) { return new QPushButton(QString::fromLatin1(text), p); };

    Frame6 = new QFrame(this);
    PT1 = new QFrame(Frame6);
    Frame1 = new QGroupBox(Frame6);
    Frame5 = new QGroupBox(QStringLiteral("Product Detail"), Frame6);
    Frame3 = new QGroupBox(Frame6);
    Frame2 = new QGroupBox(Frame6);
    fm5 = new QGroupBox(QStringLiteral("BarCode"), Frame3);

    txtS = edit(PT1);
    txtS->setMaxLength(1);
    txtS->setText(QStringLiteral("P"));
    txtS->setEnabled(false);
    txtSrNo = edit(PT1);
    aVdate = box(PT1, "");
    aVdate->setMask(QStringLiteral("##/##/####"));
    txtAcNo = edit(PT1);
    txtAcNo->setEnabled(false);
    txtAcName = edit(PT1);
    txtbillno = edit(PT1);
    txtbillno->setMaxLength(20);
    aVPdate = box(PT1, "");
    aVPdate->setMask(QStringLiteral("##/##/####"));
    OptionCash = new QRadioButton(QStringLiteral("&Cash"), PT1);
    OptionCredit = new QRadioButton(QStringLiteral("C&redit"), PT1);
    txtDiscRate = box(PT1);
    txtFright = box(PT1);
    txtPackingcharge = box(PT1);
    txtDiscPer = box(PT1);

    txtBarcode = edit(Frame1);
    txtBarcode->setMaxLength(50);
    txtICode = edit(Frame1);
    txtICode->setMaxLength(13);
    txtIName = edit(Frame1);
    txtQty = box(Frame1);
    txtQty->setToolTip(QStringLiteral("Press F2 For MRP/Sale Rate/Net Rate"));
    txtFree = box(Frame1);
    txtRate = box(Frame1, "#0.00");
    txtDisc = box(Frame1);
    txtTotal = box(Frame1);
    txtSRate = box(Frame1);
    cmdAdd = button(Frame1, "&Add");

    txtBatchStyle = edit(Frame5);
    txtBHNo = edit(Frame5);
    txtBHNo->setEnabled(false);
    txtSize = edit(Frame5);
    txtMRP = box(Frame5);
    txtNRate = box(Frame5);
    txtColour = edit(Frame5);
    txtMfgDate = box(Frame5, "");
    txtMfgDate->setMask(QStringLiteral("##-##-####"));
    txtExPdate = box(Frame5, "");
    txtExPdate->setMask(QStringLiteral("##-##-####"));
    txtLotDisc = box(Frame5);
    txtTax = new QComboBox(Frame5);
    txtTax->setEditable(true);
    txtFit = edit(Frame5);
    txtBrand = new QComboBox(Frame5);
    txtBrand->setEditable(true);
    lblSize = label(Frame5, "Size");
    lblColour = label(Frame5, "Colour");
    Label25 = label(Frame5, "Style");

    lv1 = new ListView(Frame3);
    txtSAmt = box(Frame3);
    txtTaxAmt = box(Frame3);
    txtDiscAmt = box(Frame3);
    txtOther = box(Frame3);
    txtBamt = box(Frame3);
    txtINCDiscount = box(Frame3);
    txtDRCr = box(Frame3);
    txtTQty = label(Frame3, "");
    txtMargin = label(Frame1, "");
    Margin = label(Frame1, "");
    Check4 = new QCheckBox(QStringLiteral("DR Note."), Frame3);
    txtDRcrNoteNo = new QComboBox(Frame3);
    txtDRcrNoteNo->setEditable(true);
    txtDRcrNoteNo->hide();
    cmdModify = button(Frame3, "&Modify");
    cmdremove = button(Frame3, "&Remove");
    cmdBarcode = button(fm5, "&BarCode");
    cmdPrintLabels = button(fm5, "&Print");
    ChkAll = new QCheckBox(QStringLiteral("Print All"), fm5);
    OpPrinter = new QRadioButton(QStringLiteral("Printer"), fm5);
    OpScreen = new QRadioButton(QStringLiteral("Screen"), fm5);
    OpPrinter->setChecked(true);
    txtNoOfLabel = edit(fm5);
    l1 = label(fm5, "\"");
    l1->hide();

    Check3 = new QCheckBox(QStringLiteral("Purchase Return / Replacement"), Frame2);
    Check1 = new QCheckBox(QStringLiteral("Set Multiple Size"), Frame2);
    // The size grid, in its entry order.
    Frame7 = new QGroupBox(QStringLiteral("Size Details"), Frame6);
    txttempbhno = edit(Frame7);
    txttempColour = edit(Frame7);
    txttempmfgcode = box(Frame7, "");
    txttempmfgcode->setMask(QStringLiteral("##-##-####"));
    txttempexpcode = box(Frame7, "");
    txttempexpcode->setMask(QStringLiteral("##-##-####"));
    txttempmrp = box(Frame7);
    txttempqty = box(Frame7);
    txttempPrate = box(Frame7);
    txtTempSRate = box(Frame7);
    txtTempBrand = new QComboBox(Frame7);
    txtTempBrand->setEditable(true);
    txttempFit = edit(Frame7);
    txtDisc1 = box(Frame7);
    MSGRID = new FlexGrid(Frame7);
    Text1 = edit(Frame7);
    ChkbyRow = new QCheckBox(QStringLiteral("By Row"), Frame7);
    ChkbyRow->setChecked(true);
    Check2 = new QCheckBox(QStringLiteral("Hide"), Frame7);
    txtTotalQty = edit(Frame7);
    txttotalAmount = edit(Frame7);
    txtAvgRate = edit(Frame7);
    for (QLineEdit* e : {txtTotalQty, txttotalAmount, txtAvgRate}) e->setReadOnly(true);
    Command1 = button(Frame7, "&Add");
    Label50 = label(Frame7, "Add New Size");
    lblTempColour = label(Frame7, "Colour");
    Frame7->hide();
    QWidget::setTabOrder(txttempbhno, txttempColour);
    QWidget::setTabOrder(txttempColour, txttempmfgcode);
    QWidget::setTabOrder(txttempmfgcode, txttempexpcode);
    QWidget::setTabOrder(txttempexpcode, txttempmrp);
    QWidget::setTabOrder(txttempmrp, txttempqty);
    QWidget::setTabOrder(txttempqty, txttempPrate);
    QWidget::setTabOrder(txttempPrate, txtTempSRate);
    QWidget::setTabOrder(txtTempSRate, txtTempBrand);
    QWidget::setTabOrder(txtTempBrand, txttempFit);
    QWidget::setTabOrder(txttempFit, txtDisc1);
    QWidget::setTabOrder(txtDisc1, MSGRID);

    ListofSupp = new PickList(Frame6);
    ListofSupp->setEmptyText(msg::noSuppliers);
    ListofItem = new PickList(Frame6);
    lVBatch = new ListView(Frame6);
    for (QWidget* w : {static_cast<QWidget*>(ListofSupp), static_cast<QWidget*>(ListofItem),
                       static_cast<QWidget*>(lVBatch), static_cast<QWidget*>(Frame5)})
        w->hide();
    cmdNew = button(Frame6, "&New");
    cmdSavePrint = button(Frame6, "&Print");
    cmdEdit = button(Frame6, "&Edit");
    cmdDelete = button(Frame6, "&Delete");
    cmdRefresh = button(Frame6, "&Refresh");
    cmdLogOff = button(Frame6, "E&xit");
    St1 = new StatusBar(2, this);

    // Geometry in twips, one block per parent.
    std::vector<Place> places = {
        {Frame6, 0, 0, 12200, 6900},
        // The header.
        {PT1, 60, 60, 12060, 1300},
        {label(PT1, "Sr No."), 60, 60, 700, 285}, {txtS, 800, 60, 300, 285}, {txtSrNo, 1120, 60, 1200, 285},
        {label(PT1, "Date"), 2450, 60, 500, 285}, {aVdate, 3000, 60, 1200, 285},
        {label(PT1, "Party"), 60, 420, 700, 285}, {txtAcName, 800, 420, 3400, 285}, {txtAcNo, 4250, 420, 1000, 285},
        {label(PT1, "Billno"), 5400, 420, 600, 285}, {txtbillno, 6000, 420, 1500, 285},
        {label(PT1, "Bill Date"), 7600, 420, 800, 285}, {aVPdate, 8450, 420, 1200, 285},
        {OptionCash, 9800, 420, 900, 285}, {OptionCredit, 10750, 420, 1000, 285},
        {label(PT1, "Disc @"), 60, 800, 700, 285}, {txtDiscRate, 800, 800, 900, 285},
        {label(PT1, "Fright"), 1850, 800, 600, 285}, {txtFright, 2500, 800, 1000, 285},
        {label(PT1, "Packing charge"), 3650, 800, 1300, 285}, {txtPackingcharge, 5000, 800, 1000, 285},
        {txtDiscPer, 6100, 800, 10, 10},
        // The entry row.
        {Frame1, 60, 2000, 12060, 900},
        {label(Frame1, "Barcode"), 60, 120, 1100, 240}, {txtBarcode, 60, 360, 1100, 285},
        {label(Frame1, "Code"), 1200, 120, 900, 240}, {txtICode, 1200, 360, 900, 285},
        {label(Frame1, "Item Name"), 2140, 120, 2800, 240}, {txtIName, 2140, 360, 2800, 285},
        {label(Frame1, "Qty"), 4980, 120, 800, 240}, {txtQty, 4980, 360, 800, 285},
        {label(Frame1, "Free"), 5820, 120, 700, 240}, {txtFree, 5820, 360, 700, 285},
        {label(Frame1, "Rate"), 6560, 120, 900, 240}, {txtRate, 6560, 360, 900, 285},
        {label(Frame1, "Disc %"), 7500, 120, 700, 240}, {txtDisc, 7500, 360, 700, 285},
        {label(Frame1, "Total"), 8240, 120, 1100, 240}, {txtTotal, 8240, 360, 1100, 285},
        {label(Frame1, "Sale Rate"), 9380, 120, 1000, 240}, {txtSRate, 9380, 360, 1000, 285},
        {cmdAdd, 10500, 300, 900, 360},
        {txtMargin, 60, 660, 2500, 220}, {Margin, 2600, 660, 2500, 220},
        // The line's details, directly above the entry row.
        {Frame5, 8880 - 6000, 2000 - 1650, 9180, 1650},
        {Label25, 60, 200, 900, 240}, {txtBatchStyle, 1000, 200, 1500, 285},
        {label(Frame5, "Batch"), 2600, 200, 600, 240}, {txtBHNo, 3250, 200, 2200, 285},
        {lblSize, 5500, 200, 700, 240}, {txtSize, 6250, 200, 900, 285},
        {label(Frame5, "MRP"), 7200, 200, 500, 240}, {txtMRP, 7750, 200, 1300, 285},
        {label(Frame5, "Net Rate"), 60, 560, 900, 240}, {txtNRate, 1000, 560, 1500, 285},
        {lblColour, 2600, 560, 600, 240}, {txtColour, 3250, 560, 1000, 285},
        {label(Frame5, "Mfg"), 4300, 560, 400, 240}, {txtMfgDate, 4750, 560, 1100, 285},
        {label(Frame5, "Exp"), 5900, 560, 400, 240}, {txtExPdate, 6350, 560, 1100, 285},
        {label(Frame5, "Disc Rs."), 7500, 560, 700, 240}, {txtLotDisc, 8250, 560, 800, 285},
        {label(Frame5, "Tax"), 60, 920, 900, 240}, {txtTax, 1000, 920, 1500, 285},
        {label(Frame5, "Fit Type"), 2600, 920, 700, 240}, {txtFit, 3350, 920, 1200, 285},
        {label(Frame5, "Brand"), 4650, 920, 600, 240}, {txtBrand, 5300, 920, 2000, 285},
        // The lines and totals.
        {Frame3, 60, 2950, 12060, 3300},
        {lv1, 60, 120, 8800, 2300},
        {label(Frame3, "Total Amt"), 8950, 120, 1100, 240}, {txtSAmt, 10100, 120, 1800, 285},
        {label(Frame3, "Tax Amt"), 8950, 440, 1100, 240}, {txtTaxAmt, 10100, 440, 1800, 285},
        {label(Frame3, "Disc Amt"), 8950, 760, 1100, 240}, {txtDiscAmt, 10100, 760, 1800, 285},
        {label(Frame3, "Other(+/-)"), 8950, 1080, 1100, 240}, {txtOther, 10100, 1080, 1800, 285},
        {Check4, 8950, 1400, 1100, 285}, {txtDRcrNoteNo, 10100, 1400, 900, 285}, {txtDRCr, 11050, 1400, 850, 285},
        {label(Frame3, "Bill Amt"), 8950, 1720, 1100, 240}, {txtBamt, 10100, 1720, 1800, 285},
        {txtINCDiscount, 10100, 2040, 1800, 285},
        {txtTQty, 60, 2480, 2500, 240}, {cmdModify, 2700, 2450, 1000, 330}, {cmdremove, 3800, 2450, 1000, 330},
        {fm5, 5000, 2400, 3800, 850}, {ChkAll, 100, 180, 1200, 240}, {OpPrinter, 1400, 180, 1100, 240},
        {OpScreen, 2550, 180, 1100, 240}, {txtNoOfLabel, 100, 480, 900, 285}, {cmdBarcode, 1100, 450, 1200, 330},
        {cmdPrintLabels, 2400, 450, 1200, 330}, {l1, 3650, 480, 100, 240},
        // Options, lists and buttons.
        {Frame2, 60, 1400, 6000, 550}, {Check3, 100, 180, 3000, 285}, {Check1, 3200, 180, 2500, 285},
        // The size grid: at the entry row's top, from the free-quantity box's left.
        {Frame7, 60 + 5820, 2000, 6260, 4300},
        {label(Frame7, "Batch/Style"), 100, 240, 1000, 240}, {txttempbhno, 1120, 240, 1500, 285},
        {lblTempColour, 100, 570, 1000, 240}, {txttempColour, 1120, 570, 1500, 285},
        {label(Frame7, "Mfg Date"), 100, 900, 1000, 240}, {txttempmfgcode, 1120, 900, 1500, 285},
        {label(Frame7, "Exp Date."), 100, 1230, 1000, 240}, {txttempexpcode, 1120, 1230, 1500, 285},
        {label(Frame7, "MRP"), 100, 1560, 1000, 240}, {txttempmrp, 1120, 1560, 1500, 285},
        {label(Frame7, "Qty SET"), 100, 1890, 1000, 240}, {txttempqty, 1120, 1890, 1500, 285},
        {label(Frame7, "Prate"), 100, 2220, 1000, 240}, {txttempPrate, 1120, 2220, 1500, 285},
        {label(Frame7, "SRate"), 100, 2550, 1000, 240}, {txtTempSRate, 1120, 2550, 1500, 285},
        {label(Frame7, "Brand"), 100, 2880, 1000, 240}, {txtTempBrand, 1120, 2880, 1500, 285},
        {label(Frame7, "Fit Type"), 100, 3210, 1000, 240}, {txttempFit, 1120, 3210, 1500, 285},
        {label(Frame7, "Disc%"), 100, 3540, 1000, 240}, {txtDisc1, 1120, 3540, 1500, 285},
        {Command1, 1120, 3880, 1500, 330},
        {MSGRID, 2750, 240, 3400, 2900},
        {ChkbyRow, 2750, 3200, 1100, 240}, {Check2, 3900, 3200, 800, 240}, {Label50, 4750, 3200, 1400, 240},
        {label(Frame7, "Total Qty"), 2750, 3540, 1100, 240}, {txtTotalQty, 2750, 3800, 1100, 285},
        {label(Frame7, "Total Amt"), 3900, 3540, 1100, 240}, {txttotalAmount, 3900, 3800, 1100, 285},
        {label(Frame7, "Avg Rate"), 5050, 3540, 1100, 240}, {txtAvgRate, 5050, 3800, 1100, 285},
        {ListofSupp, 60 + 800, 60 + 420 + 285 + 50, 3400, 2000},
        {ListofItem, 60 + 2140, 2000 + 360 + 285 + 50, 2800, 2000},
        {lVBatch, 1200, 1800, 9500, 2500},
        {cmdNew, 60, 6350, 1100, 400}, {cmdSavePrint, 1260, 6350, 1100, 400}, {cmdEdit, 2460, 6350, 1100, 400},
        {cmdDelete, 3660, 6350, 1100, 400}, {cmdRefresh, 4860, 6350, 1100, 400}, {cmdLogOff, 6060, 6350, 1100, 400},
        {St1, 0, 6990, 12300, 300},
    };
    applyPlaces(places);
    setTwipsSize(12315, 7410);
    buildReturnPanel();

    // Keys: the Enter chain and Esc.
    auto cancelEsc = EscAction::call([this] { askCancel(); });
    auto hide5 = EscAction::hideFrame(Frame5, txtQty);
    EnterToNext({
        {txtS, aVdate},
        {aVdate, txtAcName, cancelEsc},
        {txtbillno, aVPdate, cancelEsc},
        {aVPdate, Next([this] { focus(OptionCredit->isChecked() ? static_cast<QWidget*>(OptionCredit) : OptionCash); }),
         cancelEsc},
        {OptionCash, txtDiscRate},
        {OptionCredit, txtDiscRate, cancelEsc},
        {txtDiscRate, txtFright},
        {txtFright, txtPackingcharge},
        {txtPackingcharge, txtBarcode},
        {txtICode, txtIName},
        {txtSize, txtMRP, EscAction::hideFrame(Frame5, nullptr)},
        {txtMRP, txtNRate, hide5},
        {txtNRate, txtColour, hide5},
        {txtColour, txtMfgDate, hide5},
        {txtMfgDate, txtExPdate, hide5},
        {txtExPdate, txtLotDisc, hide5},
        {txtLotDisc, txtTax, hide5},
        {txtTax, txtFit, hide5},
        {txtFit, txtBrand, hide5},
        {txtBrand, txtFree, hide5},
        {txtBatchStyle, txtSize, EscAction::hideFrame(Frame5, nullptr)},
        {txtFree, Next([this] { focus(txtRate->isEnabled() ? static_cast<QWidget*>(txtRate) : txtDisc); })},
        {txtRate, txtSRate},
        {txtSRate, txtDisc},
        {txtDisc, cmdAdd},
        {txtOther, cmdNew},
    });
    onKeyDown(txtSrNo, [this](int key, int) {
        if (key == vbKeyReturn) focus(aVdate);
    });
    onKeyDown(txtQty, [this](int key, int) {
        if (key == vbKeyReturn && Check1->isChecked()) {
            return;  // the size frame: see eventFilter
        } else if (key == vbKeyReturn) {
            Frame5->show();
            focus(txtBatchStyle);
        } else if (key == vbKeyF2) {
            Frame5->show();
            focus(txtSize);
        }
    });
    onKeyDown(txtBarcode, [this](int key, int) {
        if (key != vbKeyReturn) return;
        if (txtBarcode->text().isEmpty()) focus(txtICode);
        else txtBarcode_Lookup();
    });
    // Pick lists of the supplier and the item.
    TypeAheadFilter(AccLib::gConn, txtAcName, ListofSupp, {QStringLiteral("HEAD"), QStringLiteral("AcName")});
    PickFromList(ListofSupp, txtAcName);
    ListKeyDown(ListofSupp, txtAcName);
    ListOnDownKey(txtAcName, ListofSupp, txtbillno,
                  DownKeys{{}, cancelEsc, [] { showForm<frmAccount>(); }, false, false, true});
    // The item list holds the names that begin with the typed text (a row-limited read of the
    // name index), refilled before the type-ahead places it; an exact name leaves it as it is.
    onChange(txtIName, [this] {
        const QString t = txtIName->text();
        if (t.isEmpty() ||
            platform::scalar(AccLib::gConn, QStringLiteral("SELECT COUNT(*) FROM PRODUCT WHERE IName = ?"), {t}).toInt() > 0)
            return;
        ListofItem->clear();
        ListofItem->addItems(itemNamesBeginning(AccLib::gConn, t));
    });
    onKeyDown(txtIName, [this](int key, int) {
        if (key != vbKeyReturn || !txtIName->text().isEmpty()) return;
        ListofItem->clear();
        ListofItem->addItems(itemNamesBeginning(AccLib::gConn, QString()));
    });
    TypeAheadFilter(AccLib::gConn, txtIName, ListofItem, {QStringLiteral("PRODUCT"), QStringLiteral("IName")});
    PickFromList(ListofItem, txtIName);
    ListKeyDown(ListofItem, txtIName);
    ListOnDownKey(txtIName, ListofItem, txtQty, DownKeys{{}, {}, [] { showForm<frmProduct>(); }, false, false, true});
    onGotFocus(txtAcName, [this] { setKeyPreview(false); });
    onLostFocus(txtAcName, [this] { txtAcName_LostFocus(); });
    onLostFocus(txtICode, [this] { txtICode_LostFocus(); });
    onLostFocus(txtIName, [this] { txtIName_LostFocus(); });
    onLostFocus(txtBarcode, [this] {
        if (!txtBarcode->text().isEmpty()) txtBarcode_Lookup();
    });
    onLostFocus(txtRate, [this] {
        txtTotal->setText(plain(num(txtQty) * num(txtRate)));
        CalcLineMargin();
    });
    onLostFocus(txtDisc, [this] {
        if (num(txtQty) + num(txtFree) >= 1) CalcLineMargin();
    });
    onLostFocus(txtExPdate, [this] {
        if (num(txtMRP) <= 0) txtMRP->setText(txtSRate->Text());
    });
    onLostFocus(txtBatchStyle, [this] { txtBHNo_LostFocus(true); });
    onLostFocus(txtBHNo, [this] { txtBHNo_LostFocus(false); });
    for (QWidget* w : {static_cast<QWidget*>(txtDiscRate), static_cast<QWidget*>(txtFright),
                       static_cast<QWidget*>(txtPackingcharge), static_cast<QWidget*>(txtOther),
                       static_cast<QWidget*>(txtDRCr)})
        onLostFocus(w, [this] { CalcTotals(); });
    onLostFocus(txtDRcrNoteNo, [this] { txtDRcrNoteNo_LostFocus(); });
    connect(txtDRcrNoteNo, &QComboBox::activated, this, guard([this] { txtDRcrNoteNo_LostFocus(); }));
    connect(Check4, &QCheckBox::clicked, this, guard([this] { Check4_Click(); }));
    SelectAllOnFocus({aVdate, aVPdate, txtDiscRate, txtFright, txtPackingcharge, txtQty, txtMRP, txtNRate, txtMfgDate,
                      txtExPdate, txtFree, txtRate, txtSRate, txtDisc, txtOther, txtTotal});
    StatusHint(St1, {
        {aVPdate, QStringLiteral("Entre Bill Date ")},
        {cmdAdd, QStringLiteral("Press Enter for Add Record")},
        {cmdDelete, QStringLiteral("Press Entre For Delete Invoice ")},
        {cmdEdit, QStringLiteral("Press Entre and Select Invoice for Edit")},
        {cmdLogOff, QStringLiteral("Press Enter for Exit Purchase Invoice")},
        {cmdModify, QStringLiteral("Selected Record And Press Entre for Modify  ")},
        {cmdNew, QStringLiteral("Add New Purchase Invoices ")},
        {cmdRefresh, QStringLiteral("Refresh Current Entry  ")},
        {cmdremove, QStringLiteral("Press Edit Button and Select Invoice Then Press Delete Button For Delete  ")},
        {OptionCash, QStringLiteral("Payment Mode Cash/Credit ")},
        {OptionCredit, QStringLiteral("Payment Mode Cash/Credit ")},
        {txtAcName, QStringLiteral("Entre Party Name , Press F10 for New Supp, Press F4 for Select Supp")},
        {txtbillno, QStringLiteral("Entre Bill No ")},
        {txtDiscRate, QStringLiteral("Entre Discount(%) on Bill Amount")},
        {txtICode, QStringLiteral("Enter Item Code or BarCode")},
        {txtIName, QStringLiteral("Entre Item Name , Press F10 for New Item Entry, Press F4 for Select Item From List")},
        {txtQty, QStringLiteral("Entre Qnty ")},
        {txtFree, QStringLiteral("Entre Free ")},
        {txtRate, QStringLiteral("Entre Rate ")},
        {txtDisc, QStringLiteral("Entre Discount(%) ")},
        {txtTotal, QStringLiteral("Total Amount ")},
    });

    bindFrame();
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdBarcode, [this] { cmdBarCode_Click(); });
    onClick(cmdPrintLabels, [this] { printLabels(); });
    CloseForm(cmdLogOff, this);
    onDblClick(lv1, [this] { lv1_DblClick(); });
    onKeyDown(lv1, [this](int key, int) {
        if (key == vbKeyDelete) cmdremove_Click();
        else if (key == vbKeyReturn) lv1_DblClick();
    });
    Label25->installEventFilter(this);
    Label50->installEventFilter(this);

    // The size grid: its cell editor upper-cases and moves down ("By Row") or across columns 2 to 5.
    sizeEditor = new GridCellEditor(MSGRID, Text1, this);
    sizeEditor->setByRow([this] { return ChkbyRow->isChecked(); });
    sizeEditor->setEditable([](int, int col) { return col >= 2 && col <= 5; });
    sizeEditor->setAdvance([this] {
        const int row = MSGRID->Row(), col = MSGRID->Col(), last = MSGRID->Rows() - 1;
        if (ChkbyRow->isChecked()) {
            if (row < last) MSGRID->setRow(row + 1);
        } else if (col < 5) {
            MSGRID->setCol(col + 1);
        } else if (row < last) {
            MSGRID->setRow(row + 1);
            MSGRID->setCol(2);
        }
        return true;
    });
    sizeEditor->setOnCommit([this](int, int, const QString&) { SizeGridTotals(); });
    // The set boxes move on with Enter through the form's own key handling, which they switch on;
    // the grid switches it off so that Enter and Esc reach the grid and its editor.
    onGotFocus(MSGRID, [this] { setKeyPreview(false); });
    for (QWidget* w : {static_cast<QWidget*>(txttempbhno), static_cast<QWidget*>(txttempmrp),
                       static_cast<QWidget*>(txttempPrate)})
        onGotFocus(w, [this] { setKeyPreview(true); });
    EnterToNext(txtDisc1, MSGRID);
    onChange(txttempqty, [this] { copySetValue(2, txttempqty); });
    onChange(txttempmrp, [this] { copySetValue(3, txttempmrp); });
    onChange(txttempPrate, [this] { copySetValue(4, txttempPrate); });
    onChange(txtTempSRate, [this] { copySetValue(5, txtTempSRate); });
    onLostFocus(txttempPrate, [this] { copySetValue(4, txttempPrate); });
    onLostFocus(txtTempSRate, [this] { copySetValue(5, txtTempSRate); });
    onLostFocus(txttempmrp, [this] { copySetValue(3, txttempmrp); });
    connect(Check1, &QCheckBox::toggled, this, guard([this] { Check1_Click(); }));
    connect(Check2, &QCheckBox::toggled, this, guard([this] { Check2_Click(); }));
    onClick(Command1, [this] { Command1_Click(); });
    onDblClick(lVBatch, [this] { lVBatch_DblClick(); });
    onKeyDown(lVBatch, [this](int key, int) {
        if (key == vbKeyReturn) lVBatch_DblClick();
        else if (key == vbKeyEscape) lVBatch->hide();
    });
}

// ---- Lifecycle ----

Slot frmPurchase::slot() const { return documents::purchase().slot(AccLib::counterName(), !recalled_.empty()); }

void frmPurchase::focus(QWidget* w) { docwindow::focus(w); }

void frmPurchase::Form_Load() {
    guarded([this] { AccLib::gConn.ensureOpen(); });
    frame_.endEdit();
    guarded([this] { TaxHelp(); });
    guarded([this] { SupplierHelp(); });
    guarded([this] { CompanyHelp(); });
    guarded([this] { ReadParameters(); });
    aVdate->setText(AccLib::DisplayDate(QDate::currentDate()));
    aVPdate->setText(AccLib::DisplayDate(QDate::currentDate()));
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(PT1), static_cast<QWidget*>(Frame3)})
        w->setEnabled(false);
    txtDRcrNoteNo->setEnabled(true);
    OptionCash->setChecked(true);
    OpPrinter->setChecked(true);
    guarded([this] { BuildSizeGrid(); });
    guarded([this] {
        txtS->setText(admin::documentSeries(admin::SeriesDocument::Purchase,
                                            admin::seriesOfComputer(AccLib::gConn, AccLib::counterName())));
    });
}

void frmPurchase::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isLoaded()) {
        guarded([this] { SupplierHelp(); });
        guarded([this] { ReadParameters(); });
    }
}

bool frmPurchase::Form_QueryUnload() { return frame_.keepOpen(); }

// The frame's row: the bill's number box, line list, save, delete and print, its close guard.
void frmPurchase::bindFrame() {
    docwindow::Frame::Row f;
    // The series opens with F2 from the date too; a change of number recalls the bill it names.
    f.numberBox = {txtSrNo, txtS, aVdate, [this] { Billno(); }, [this] { ReadBill(); }, true};
    f.code = txtICode;
    f.codeFocusWhenShown = true;
    f.add = cmdAdd;
    f.words = {&mLineMode, QStringLiteral("NEW"), QStringLiteral("EDIT"), [this](qint64 n) { mLineSrNo = int(n); }};
    f.writeLine = [this](qint64 takenBack) { return writeLine(takenBack); };
    f.afterAdd = [this] { Frame5->hide(); };
    f.clearLine = [this] { clearEntryRow(); };
    f.takeBack = [this]() -> std::optional<qint64> {
        if (lv1->count() == 0 || lv1->selectedRow() < 0) return std::nullopt;
        const int r = lv1->selectedRow();
        auto cell = [this, r](int c) { return lv1->itemText(r, c); };
        txtICode->setText(cell(0));
        txtIName->setText(cell(1));
        mEditItemName = cell(1);
        txtQty->setText(cell(2));
        txtFree->setText(cell(8));
        txtRate->setText(cell(3));
        txtTotal->setText(cell(4));
        txtDisc->setText(cell(5));
        txtTax->setEditText(cell(7));
        txtBHNo->setText(cell(10));
        txtSize->setText(cell(12));
        txtColour->setText(cell(13));
        txtMRP->setText(cell(14));
        if (!cell(15).trimmed().isEmpty()) txtExPdate->setText(cell(15));
        if (!cell(16).trimmed().isEmpty()) txtMfgDate->setText(cell(16));
        txtLotDisc->setText(cell(17));
        txtBatchStyle->setText(cell(18));
        oldICode_ = cell(0);
        oldBhno_ = cell(10);
        Check1->setChecked(false);
        focus(txtICode);
        CalcTotals();
        return qint64(AccLib::ReadNumber(cell(9)));
    };
    f.lines = lv1;
    f.modify = cmdModify;
    f.remove = cmdremove;
    f.fillList = [this] { fillLines(); };
    f.totals = [this] { CalcTotals(); };
    f.removal.question = msg::askRemove;
    f.removal.askWhenEmpty = f.removal.chosenOnly = true;
    f.removal.remove = [this](int row) {
        parking::removeLine(AccLib::gConn, slot(), parking::bySrNo(kPurchaseLine, int(AccLib::ReadNumber(lv1->itemText(row, 9)))));
    };
    f.removeEnds = docwindow::Frame::Row::RemoveEnds::None;
    f.save = cmdNew;
    f.savePrint = cmdSavePrint;
    f.del = cmdDelete;
    f.refresh = cmdRefresh;
    f.saveDocument = [this] { return saveBill(); };
    f.saved = [this](const docwindow::SaveReply&) {
        recalled_ = {};
        lv1->clear();
        ClearBill();
        cmdNew->setText(QStringLiteral("&New"));
        if (mAllowModify == 1) {
            cmdEdit->setEnabled(false);
        } else {
            cmdEdit->setEnabled(true);
            cmdDelete->setEnabled(true);
        }
        for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame3), static_cast<QWidget*>(PT1)})
            w->setEnabled(false);
    };
    // A refused save leaves the number of the bill saved before: that bill prints.
    f.printNumber = [this] { return mSavedBillNo; };
    f.isStored = [](const QString& no) {
        return platform::scalar(AccLib::gConn, QStringLiteral("SELECT COUNT(*) FROM PUR WHERE Billno = ?"), {no}).toInt() > 0;
    };
    f.invalidPrint = msg::invalidPrintBill;
    f.print = [this](const QString&) { printSavedBill(); };
    f.deleteQuestion = [this]() -> std::optional<QString> {
        return msg::askDelete + QLatin1Char('\r') + QStringLiteral("This Entry  &") + txtSrNo->text();
    };
    f.deleteDocument = [this] {
        PurchaseBill b;
        b.slot = slot();
        b.recalled = recalled_;
        b.vdate = aVdate->Text();
        b.bamt = num(txtBamt);
        b.allowModify = mAllowModify;
        const DeleteOutcome out = deletePurchase(AccLib::gConn, AccLib::gMasterConn, b);
        if (out.result == DeleteResult::ModifyNotAllowed || out.result == DeleteResult::BillGone) {
            MsgBox(refusalMessage(out.result == DeleteResult::BillGone ? SaveRefusal::BillGone : SaveRefusal::ModifyNotAllowed),
                   vbOKOnly | vbCritical, msg::title);
            return docwindow::DeleteReply{};
        }
        docwindow::DeleteReply reply{true, out.missing.notices()};
        if (out.auditMissing) reply.after.push_back({msg::auditMissing, vbOKOnly | vbExclamation, msg::title});
        return reply;
    };
    f.afterDelete = [this](bool deleted) {
        if (!deleted) return;
        recalled_ = {};
        cmdRefresh_Click();
    };
    f.refreshWindow = [this] {
        cmdEdit->setEnabled(mAllowModify != 1);
        cmdDelete->setEnabled(mAllowModify != 1);
        cmdNew->setEnabled(true);
        cmdNew->setText(QStringLiteral("&New"));
        ClearBill();
        lv1->clear();
        focus(cmdNew);
    };
    f.close.number = txtSrNo;
    f.close.saveFirst = msg::saveFirst;
    f.close.pending = [this] {
        if (!parking::hasLines(AccLib::gConn, slot())) return 0;
        // A recalled bill left as it was stored closes without the question; its working copy goes.
        bool unchanged = false;
        if (!recalled_.empty())
            quietly([&] { unchanged = purchases::workingCopyUnchanged(AccLib::gConn, slot(), recalled_.series, recalled_.billNo); });
        if (!unchanged) return 1;
        quietly([&] { parking::emptySlot(AccLib::gConn, slot()); });
        return 0;
    };
    frame_.bind(std::move(f));
}

bool frmPurchase::Form_KeyDown(QKeyEvent* e) {
    if (keyCode(e) == vbKeyEscape) {
        askCancel();
        return true;
    }
    return EnterSendsTab(e);
}

void frmPurchase::askCancel() {
    if (MsgBox(msg::cancel, vbYesNo | vbQuestion, msg::caption) != vbYes) return;
    ClearBill();
    cmdAdd->setText(QStringLiteral("&Add"));
    cmdDelete->setEnabled(true);
    cmdEdit->setEnabled(true);
}

void frmPurchase::ReadParameters() {
    const auto rows = platform::select(AccLib::gMasterConn, QStringLiteral("Select * From Pmeter"));
    if (!rows.empty()) {
        const Row p = Row::from(rows.front());
        auto text = [&p](const char* k) { return p.text(QString::fromLatin1(k)); };
        auto number = [&p](const char* k) { return AccLib::ReadNumber(p.text(QString::fromLatin1(k))); };
        mBarcode = number("Barcode");
        mChangePurRate = number("ChangePurRate");
        mAllowModify = int(number("AllowModify"));
        mBarCodeFormat = text("BarCodeformat");
        mPrinterPort = text("PrinterPort");
        mBarLebal = text("BarLebal");
        mRptBarcode = text("RPTBARCODE");
        mPurBillFormat = text("PurBillFormat");
        mRptPur = text("RPTPur");
        mSRate = number("SRate");
        mCapColour = text("CAP_COLOUR");
        mCapSSize = text("CAP_SSIZE");
        mBarGen = text("BARGEN");
        if (!p.value(QStringLiteral("Negative")).isNull()) mNegative = number("Negative");
        lblColour->setText(mCapColour);
        lblTempColour->setText(mCapColour);
        lblSize->setText(mCapSSize);
    }
    txtRate->setEnabled(mChangePurRate == 1);
    cmdEdit->setEnabled(mAllowModify != 1);
    cmdDelete->setEnabled(mAllowModify != 1);
    fm5->setEnabled(mBarcode == 1);
}

void frmPurchase::TaxHelp() {
    FillListFromQuery(AccLib::gConn, txtTax, QStringLiteral("SELECT TaxCode FROM TAX WHERE TaxType = ? ORDER BY TaxCode"),
                      {QStringLiteral("Purchase")}, QStringLiteral("TaxCode"));
}

void frmPurchase::SupplierHelp() {
    FillListFromQuery(AccLib::gConn, ListofSupp, QStringLiteral("SELECT AcName FROM HEAD WHERE AcType = ? ORDER BY AcName"),
                      {QStringLiteral("S")}, QStringLiteral("AcName"));
}

void frmPurchase::CompanyHelp() {
    for (QComboBox* brand : {txtBrand, txtTempBrand})
        FillListFromQuery(AccLib::gConn, brand, QStringLiteral("SELECT CompName FROM COMPANY ORDER BY CompName"), {},
                          QStringLiteral("CompName"));
}

void frmPurchase::ClearBill() {
    ClearEntryFields({txtAcNo, txtSrNo, txtAcName, txtbillno, txtBamt, txtTaxAmt, txtDiscRate, txtDiscAmt, txtSAmt,
                      txtOther, txtBarcode, txtDRCr, txtDRcrNoteNo, txtFright, txtPackingcharge});
    if (Check4->isChecked()) {
        Check4->setChecked(false);
        Check4_Click();
    }
}

void frmPurchase::Billno() {
    guarded([this] { txtSrNo->setText(documents::purchase().nextNumber(AccLib::gConn, txtS->text())); });
}

// ---- Recall ----

void frmPurchase::ReadBill() {
    guarded([this] {
        const BillRef wanted{txtS->text(), txtSrNo->text()};
        const auto rows = wanted.billNo.isEmpty()
                              ? std::vector<QSqlRecord>{}
                              : platform::select(AccLib::gConn, QStringLiteral("SELECT * FROM PUR WHERE Billno = ? AND Sr = ?"),
                                                 {wanted.billNo, wanted.series});
        // Leaving a recalled bill drops its working copy.
        if (!recalled_.empty() && (rows.empty() || recalled_.billNo != wanted.billNo || recalled_.series != wanted.series))
            parking::emptySlot(AccLib::gConn, {AccLib::counterName(), kRecallSlot});
        recalled_ = {};
        frame_.forgetToken();  // another bill on the screen is another save
        if (!rows.empty()) {
            const Row h = Row::from(rows.front());
            recalled_ = {h.text(QStringLiteral("Sr")), h.text(QStringLiteral("Billno"))};
            parking::copyIntoSlot(AccLib::gConn, {AccLib::counterName(), kRecallSlot}, QStringLiteral("SLD"),
                                  {{"Billno", recalled_.billNo}, {"Sr", recalled_.series}},
                                  {kPurchaseLine, kReturnLine});
            aVdate->setText(AccLib::DisplayDate(h.value(QStringLiteral("VDate"))));
            txtAcName->setText(h.text(QStringLiteral("AcName")));
            txtAcNo->setText(h.text(QStringLiteral("AcNo")));
            (h.text(QStringLiteral("Pamt_Type")) == QLatin1String("Cash") ? OptionCash : OptionCredit)->setChecked(true);
            txtbillno->setText(h.text(QStringLiteral("PBillNo")));
            aVPdate->setText(AccLib::DisplayDate(h.value(QStringLiteral("PDate"))));
            txtDiscRate->setText(plain(h.number(QStringLiteral("DiscRate"))));
            txtOther->setText(plain(h.number(QStringLiteral("Other"))));
            txtDRCr->setText(plain(h.number(QStringLiteral("DRCR"))));
            txtFright->setText(plain(h.number(QStringLiteral("Fright"))));
            txtPackingcharge->setText(plain(h.number(QStringLiteral("Packingcharge"))));
            const QString note = h.text(QStringLiteral("DRCRNO"));
            txtDRcrNoteNo->setEditText(note);
            if (!note.isEmpty()) {
                txtDRcrNoteNo->show();
                Check4->setChecked(true);
                DebitNoteHelp();
            }
            cmdEdit->setEnabled(false);
            cmdDelete->setEnabled(true);
            cmdNew->setText(QStringLiteral("&Save"));
        }
        LoadReturnLines();
        LoadLines();
    });
}

// ---- Lines ----

void frmPurchase::LoadLines() { frame_.reload(); }

void frmPurchase::fillLines() {
    txtTQty->clear();
    lv1->clear();
    lv1->setColumns({QStringLiteral("CODE"), QStringLiteral("NAME"), QStringLiteral("QTY"), QStringLiteral("RATE"),
                     QStringLiteral("TOTAL"), QStringLiteral("DISC%"), QStringLiteral("NTOTAL"), QStringLiteral("TAX"),
                     QStringLiteral("FREE"), QStringLiteral("SRNO"), QStringLiteral("BHNO"), QStringLiteral("LOTNO"),
                     mCapSSize, mCapColour, QStringLiteral("MRP"), QStringLiteral("EXP"), QStringLiteral("MFG"),
                     QStringLiteral("DISC RS"), QStringLiteral("Style"), QStringLiteral("Brand/Company"),
                     QStringLiteral("Fit Type")});
    const int widths[] = {1000, 3000, 1000, 1000, 1000, 1000, 1200, 800, 800};
    for (int i = 0; i < 9; ++i) lv1->setColumnWidth(i, twips(widths[i]));
    double qty = 0;
    if (!txtSrNo->text().isEmpty()) {
        // Read by position, in the order of kListColumns; the rows go into the list in one step.
        QList<QTreeWidgetItem*> items;
        for (const std::vector<QVariant>& r :
             parking::lines(AccLib::gConn, slot(), {kPurchaseLine}, kListColumns, parking::Order::NewestFirst)) {
            auto t = [&r](int i) { return AccLib::NullToStr(r[size_t(i)]); };
            auto f2 = [&r](int i) { return fmt2(r[size_t(i)]); };
            auto n = [&r](int i) { return AccLib::NullToNum(r[size_t(i)]); };
            items << new QTreeWidgetItem(QStringList{t(0), t(1), f2(2), f2(3), f2(4), f2(5), f2(6), t(7), plain(n(8)),
                                                     plain(n(9)), t(10), t(11), t(12), t(13), f2(14), t(15), t(16),
                                                     plain(n(17)), t(18), t(19), t(20)});
            qty += n(2) + n(8);
        }
        lv1->insertTopLevelItems(0, items);
        if (!items.isEmpty()) lv1->setCurrentItem(items.front());  // the first row current, as the lists show it
    }
    txtTQty->setText(QStringLiteral("Total Qty: ") + (lv1->count() ? plain(qty) : QString()));
}

void frmPurchase::CalcTotals() {
    documents::PurchaseTotalsOptions o;
    o.discRate = num(txtDiscRate);
    o.other = num(txtOther);
    o.freight = num(txtFright);
    o.packing = num(txtPackingcharge);
    o.debitNote = num(txtDRCr);
    const std::vector<documents::PurchaseTotalsLine> lines =
        txtSrNo->text().isEmpty() ? std::vector<documents::PurchaseTotalsLine>{}
                                  : documents::purchaseSlotLines(AccLib::gConn, slot());
    const documents::PurchaseTotals t = documents::computePurchaseTotals(lines, o);
    txtSAmt->setText(t.hasLines ? plain(t.sAmt) : QString());
    txtTaxAmt->setText(plain(t.taxAmt));
    txtDiscAmt->setText(plain(t.discAmt));
    txtINCDiscount->setText(t.incDiscount != 0 ? plain(t.incDiscount) : QString());
    txtBamt->setText(plain(t.bamt));
}

void frmPurchase::CalcLineMargin() {
    MarginInput in;
    in.qty = num(txtQty);
    in.free = num(txtFree);
    in.rate = num(txtRate);
    in.disc = num(txtDisc);
    in.srate = num(txtSRate);
    in.markup = mSRate;
    in.lineMrp = num(txtMRP);
    in.taxCode = txtTax->currentText();
    in.icode = txtICode->text();
    in.bhno = txtBHNo->text();
    const LineMargin m = computeLineMargin(AccLib::gConn, in);
    if (!m.computed) return;
    txtTotal->setText(plain(m.total));
    if (m.srate) txtSRate->setText(plain(*m.srate));
    txtNRate->setText(plain(m.nrate));
    txtMargin->setText(m.marginText);
    if (m.percentText) Margin->setText(*m.percentText);
}

LineEntry frmPurchase::entry() const {
    LineEntry l;
    l.icode = txtICode->text();
    l.iname = txtIName->text();
    l.barcode = txtBarcode->text();
    l.bhno = txtBHNo->text();
    l.tax = txtTax->currentText();
    l.size = txtSize->text();
    l.colour = txtColour->text();
    l.style = txtBatchStyle->text();
    l.brand = txtBrand->currentText();
    l.fit = txtFit->text();
    l.mfg = txtMfgDate->Text();
    l.exp = txtExPdate->Text();
    l.qty = num(txtQty);
    l.free = num(txtFree);
    l.rate = num(txtRate);
    l.disc = num(txtDisc);
    l.total = num(txtTotal);
    l.srate = num(txtSRate);
    l.mrp = num(txtMRP);
    l.nrate = num(txtNRate);
    l.lotDisc = num(txtLotDisc);
    return l;
}

void frmPurchase::cmdAdd_Click() { addLine(); }

bool frmPurchase::addLine() { return frame_.add(); }

bool frmPurchase::writeLine(qint64 takenBack) {
    auto stop = [this](const QString& text, QWidget* to) {
        MsgBox(text, vbOKOnly | vbCritical, msg::title);
        focus(to);
        return false;
    };
    if (txtSrNo->text().trimmed().isEmpty()) {
        MsgBox(msg::invalidBillNo, vbOKOnly | vbCritical, msg::title);
        cmdRefresh_Click();
        return false;
    }
    if (txtAcNo->text().isEmpty()) return stop(msg::invalidPartyCode, txtAcName);
    // The item's row, read once: its name now, its sale rate for the question after the line.
    const auto item = platform::select(
        AccLib::gConn, QStringLiteral("SELECT IName, SRate FROM PRODUCT WHERE Icode = ? ORDER BY IName"), {txtICode->text()});
    if (item.empty()) return stop(msg::invalidItem, txtICode);
    txtIName->setText(AccLib::NullToStr(item.front().value(0)));
    if (num(txtMRP) <= 0) {
        MsgBox(msg::invalidMrp, vbOKOnly | vbCritical, msg::title);
        Frame5->show();
        focus(txtMRP);
        return false;
    }
    if (num(txtQty) + num(txtFree) <= 0) return stop(msg::invalidQty, txtQty);
    if (num(txtRate) <= 0) MsgBox(msg::invalidRate, vbOKOnly | vbCritical, msg::title);
    const auto batch = platform::select(AccLib::gConn, QStringLiteral("SELECT Mrp FROM BATCH WHERE ICode = ? AND Bhno = ?"),
                                        {txtICode->text(), txtBHNo->text()});
    if (!batch.empty() && AccLib::NullToNum(batch.front().value(0)) != num(txtMRP)) {
        const QString q = msg::changeMrp + QLatin1Char('\r') + QStringLiteral("Old MRP : ") +
                          AccLib::NullToStr(batch.front().value(0)) + QLatin1Char('\r') + QStringLiteral("New MRP : ") +
                          txtMRP->Text() + QLatin1Char('\r') + msg::mrpAdvice;
        if (MsgBox(q, vbYesNo | vbQuestion, msg::title) != vbYes) {
            focus(txtBatchStyle);
            return false;
        }
    }
    mInclusiveSTax = 0;
    if (num(txtRate) > 0) {
        const auto tax = platform::select(AccLib::gConn, QStringLiteral("SELECT OnInclusive, STax FROM TAX WHERE TaxCode = ?"),
                                          {txtTax->currentText()});
        if (!tax.empty() && AccLib::NullToNum(tax.front().value(0)) == 1)
            mInclusiveSTax = AccLib::NullToNum(tax.front().value(1));
    }
    if (txtSize->text().trimmed().isEmpty()) txtSize->setText(QStringLiteral("NILL"));
    if (txtColour->text().trimmed().isEmpty()) txtColour->setText(QStringLiteral("NILL"));
    if (txtDisc->Text().isEmpty()) txtDisc->setText(QStringLiteral("0"));
    CalcLineMargin();

    // The batch and the line are written together, in one short transaction; what the Add has
    // to say is said after it, with no lock held.
    BatchResult b;
    {
        Transaction tx(AccLib::gConn);
        b = makeBatch(AccLib::gConn, mBarGen, entry(), {txtS->text(), txtSrNo->text(), txtAcNo->text(), mItemSTax});
        if (b.status == BatchStatus::Ok && !b.lotNo.isEmpty()) {
            txtBHNo->setText(b.bhno);
            mLotNo = b.lotNo;
            const Slot s = slot();
            mLineSrNo = takenBack ? int(takenBack) : parking::nextSrNo(AccLib::gConn, s, kPurchaseLine);
            const Row line = purchaseLineRow(entry(), txtS->text(), mLotNo, mLineSrNo, mInclusiveSTax);
            if (!takenBack) parking::addLine(AccLib::gConn, s, line);
            else parking::replaceLine(AccLib::gConn, s, parking::bySrNo(kPurchaseLine, mLineSrNo), line);
            tx.commit();
        }
    }
    if (b.status == BatchStatus::BatchNoTooLong) return stop(kBatchNoTooLongMessage, txtBatchStyle);
    if (b.status != BatchStatus::Ok || b.lotNo.isEmpty()) {
        MsgBox(kInvalidEntryMessage, vbOKOnly | vbCritical,
               QCoreApplication::organizationName().isEmpty() ? msg::title : QCoreApplication::organizationName());
        return false;
    }
    if (b.newBarcode) MsgBox(kNewBarcodeMessage, vbOKOnly | vbInformation, msg::title);

    if (AccLib::NullToNum(item.front().value(1)) != num(txtSRate)) {
        const QString q = msg::changeSaleRate + QLatin1Char('\r') + QStringLiteral("Old Sale Rate : ") +
                          AccLib::NullToStr(item.front().value(1)) + QLatin1Char('\r') +
                          QStringLiteral("New Sale Rate : ") + txtSRate->Text();
        if (MsgBox(q, vbYesNo | vbQuestion, msg::title) == vbYes) {
            Transaction tx(AccLib::gConn);
            updateRows(AccLib::gConn, QStringLiteral("PRODUCT"), Row{{"SRate", num(txtSRate)}, {"PRate", num(txtRate)}},
                       Row{{"Icode", txtICode->text()}});
            tx.commit();
        }
    }
    return true;
}

void frmPurchase::clearEntryRow() {
    ClearEntryFields({txtICode, txtIName, txtDisc, txtQty, txtRate, txtTotal, txtFree, txtBHNo, txtSize, txtSRate,
                      txtColour, txtMRP, txtNRate, txtLotDisc, txtBarcode, txtFit});
    mEditItemName.clear();
}

void frmPurchase::lv1_DblClick() { frame_.takeBack(); }

void frmPurchase::cmdremove_Click() { frame_.remove(); }

void frmPurchase::cmdRefresh_Click() { frame_.refresh(); }

// ---- Look-ups ----

void frmPurchase::txtAcName_LostFocus() {
    const platform::Condition same = AccLib::gConn.dialect().sameText(QStringLiteral("AcName"), txtAcName->text());
    const auto rows = platform::select(AccLib::gConn, QStringLiteral("SELECT AcNo FROM HEAD WHERE ") + same.sql, same.params);
    if (!rows.empty()) txtAcNo->setText(AccLib::NullToStr(rows.front().value(0)));
}

void frmPurchase::txtICode_LostFocus() {
    if (txtICode->text().isEmpty()) return;
    const auto rows = platform::select(
        AccLib::gConn, QStringLiteral("SELECT IName, PTax, STax, SRate, LotNo FROM PRODUCT WHERE Icode = ? ORDER BY Icode"),
        {txtICode->text()});
    if (rows.empty()) {
        focus(txtIName);
        return;
    }
    const QSqlRecord& p = rows.front();
    txtIName->setText(AccLib::NullToStr(p.value(0)));
    if (!p.value(1).isNull()) txtTax->setEditText(AccLib::NullToStr(p.value(1)));
    mItemSTax = AccLib::NullToStr(p.value(2));
    if (!p.value(3).isNull()) {
        txtSRate->setText(plain(AccLib::NullToNum(p.value(3))));
        txtMRP->setText(plain(AccLib::NullToNum(p.value(3))));
    }
    if (!p.value(4).isNull()) txtBarcode->setText(AccLib::NullToStr(p.value(4)));
    focus(txtQty);
}

void frmPurchase::txtIName_LostFocus() {
    if (!txtIName->text().isEmpty()) {
        const platform::Condition same = AccLib::gConn.dialect().sameText(QStringLiteral("IName"), txtIName->text());
        const auto rows = platform::select(
            AccLib::gConn,
            QStringLiteral("SELECT Icode, STax, SRate, Company, LotNo, PTax, PRate FROM PRODUCT WHERE %1 ORDER BY IName").arg(same.sql),
            same.params);
        if (!rows.empty()) {
            const QSqlRecord& p = rows.front();
            txtICode->setText(AccLib::NullToStr(p.value(0)));
            mItemSTax = AccLib::NullToStr(p.value(1));
            const QString srate = plain(AccLib::NullToNum(p.value(2)));
            txtSRate->setText(srate);
            if (num(txtMRP) <= 0) txtMRP->setText(srate);
            if (txtIName->text() != mEditItemName) {
                txtBrand->setEditText(AccLib::NullToStr(p.value(3)));
                txtTempBrand->setEditText(AccLib::NullToStr(p.value(3)));
                txtBarcode->setText(AccLib::NullToStr(p.value(4)));
                txtTax->setEditText(AccLib::NullToStr(p.value(5)));
                const QVariant last = lastPurchaseRate(AccLib::gConn, AccLib::counterName(), txtICode->text());
                txtRate->setText(last.isValid() ? plain(last.toDouble()) : QString());
                if (num(txtRate) <= 0) txtRate->setText(plain(AccLib::NullToNum(p.value(6))));
            }
        }
    }
    // Whatever was found, the size set's purchase rate follows the line's.
    txttempPrate->setText(txtRate->Text());
}

void frmPurchase::txtBarcode_Lookup() {
    const auto rows = platform::select(
        AccLib::gConn,
        QStringLiteral("SELECT p.IName, p.Icode, p.PTax, p.Company, p.STax, p.SRate FROM PRODUCT_BR b LEFT JOIN PRODUCT p "
                       "ON p.Icode = b.ICODE WHERE b.LOTNO = ?"),
        {txtBarcode->text()});
    if (rows.empty()) {
        focus(txtICode);
        return;
    }
    const QSqlRecord& p = rows.front();
    txtIName->setText(AccLib::NullToStr(p.value(0)));
    txtICode->setText(AccLib::NullToStr(p.value(1)));
    txtBrand->setEditText(AccLib::NullToStr(p.value(3)));
    txtTempBrand->setEditText(AccLib::NullToStr(p.value(3)));
    txtTax->setEditText(AccLib::NullToStr(p.value(2)));
    mItemSTax = AccLib::NullToStr(p.value(4));
    txtSRate->setText(plain(AccLib::NullToNum(p.value(5))));
    txtMRP->setText(plain(AccLib::NullToNum(p.value(5))));
    focus(txtQty);
}

void frmPurchase::txtBHNo_LostFocus(bool fromStyle) {
    const auto rows = platform::select(
        AccLib::gConn, QStringLiteral("SELECT SSize, Colour, COMPANY, FIT, Mrp, MFG, EXP FROM BATCH WHERE ICode = ? AND Bhno = ?"),
        {txtICode->text(), txtBHNo->text()});
    if (rows.empty()) return;
    const QSqlRecord& b = rows.front();
    txtSize->setText(AccLib::NullToStr(b.value(0)));
    txtColour->setText(AccLib::NullToStr(b.value(1)));
    if (fromStyle) {
        txtBrand->setEditText(AccLib::NullToStr(b.value(2)));
        txtFit->setText(AccLib::NullToStr(b.value(3)));
    }
    txtMRP->setText(plain(AccLib::NullToNum(b.value(4))));
    txtMfgDate->setText(AccLib::NullToStr(b.value(5)));
    txtExPdate->setText(AccLib::NullToStr(b.value(6)));
}

void frmPurchase::BatchHelp() {
    lVBatch->clear();
    lVBatch->setColumns({QStringLiteral("BHNO"), QStringLiteral("MRP"), QStringLiteral("PRATE"), QStringLiteral("NRATE"),
                         QStringLiteral("SRATE"), QStringLiteral("SSZIE"), QStringLiteral("COLOUR"), QStringLiteral("EXP"),
                         QStringLiteral("MFG"), QStringLiteral("LOTNO"), QStringLiteral("Style"),
                         QStringLiteral("Brand/Company"), QStringLiteral("Fit Type")});
    lVBatch->setColumnWidth(0, twips(3000));
    for (int c = 1; c < 13; ++c) lVBatch->setColumnWidth(c, twips(1200));
    for (const QSqlRecord& r : platform::select(
             AccLib::gConn,
             QStringLiteral("SELECT Bhno, Mrp, PRate, NRate, SRate, SSize, Colour, EXP, MFG, LotNo, STYLE, COMPANY, FIT "
                            "FROM BATCH WHERE ICode = ? AND CurQty > 0 ORDER BY BillNo, Bhno"),
             {returnPanelShown() ? txtRICODE->text() : txtICode->text()})) {
        QStringList cells;
        for (int i = 1; i < 13; ++i) cells << AccLib::NullToStr(r.value(i));
        lVBatch->addItem(AccLib::NullToStr(r.value(0)), cells);
    }
}

// The "Style" label shows the item's batches, or hides them again.
void frmPurchase::Label25_Click() {
    if (lVBatch->isVisible()) {
        lVBatch->hide();
        return;
    }
    BatchHelp();
    showList(lVBatch);
}

bool frmPurchase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label25 && event->type() == QEvent::MouseButtonPress) {
        guarded([this] { Label25_Click(); });
        return true;
    }
    // Enter in the quantity box with "Set Multiple Size" ticked opens the size frame. The key
    // ends here: its style box switches the form's key handling on, which must not see this Enter
    // again on its way through the parents.
    if (watched == txtQty && event->type() == QEvent::KeyPress && Check1->isChecked() &&
        keyCode(static_cast<QKeyEvent*>(event)) == vbKeyReturn) {
        guarded([this] {
            Frame7->show();
            Frame7->raise();
            focus(txttempbhno);
        });
        return true;
    }
    if (watched == Label50 && event->type() == QEvent::MouseButtonPress) {
        guarded([this] { Label50_Click(); });
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmPurchase::lVBatch_DblClick() {
    const int r = lVBatch->selectedRow();
    if (r >= 0) {
        auto cell = [this, r](int c) { return lVBatch->itemText(r, c); };
        txtMRP->setText(cell(1));
        txtNRate->setText(cell(3));
        txtSRate->setText(cell(4));
        txtSize->setText(cell(5));
        txtColour->setText(cell(6));
        txtExPdate->setText(cell(7));
        txtMfgDate->setText(cell(8));
        if (returnPanelShown()) {
            TXTRBhno->setText(cell(0));
            TXTRRATE->setText(cell(2));
            mReturnLotNo = cell(9);
        } else {
            txtBHNo->setText(cell(0));
            txtRate->setText(cell(2));
        }
    }
    lVBatch->hide();
    focus(returnPanelShown() ? static_cast<QWidget*>(TXTRBhno) : txtBatchStyle);
}

// The batch the line names: its MRP (for the size set too), net rate and style.
void frmPurchase::ReadBatch() {
    const auto rows = platform::select(
        AccLib::gConn, QStringLiteral("SELECT Mrp, NRate, STYLE FROM BATCH WHERE ICode = ? AND Bhno = ? ORDER BY ID") +
                           AccLib::gConn.dialect().limit(1),
        {txtICode->text(), txtBHNo->text()});
    if (rows.empty()) return;
    const QSqlRecord& b = rows.front();
    if (!b.value(0).isNull()) {
        txtMRP->setText(plain(AccLib::NullToNum(b.value(0))));
        txttempmrp->setText(plain(AccLib::NullToNum(b.value(0))));
    }
    if (!b.value(1).isNull()) txtNRate->setText(plain(AccLib::NullToNum(b.value(1))));
    if (!b.value(2).isNull()) txtBatchStyle->setText(AccLib::NullToStr(b.value(2)));
}

// ---- Size grid ----

void frmPurchase::BuildSizeGrid() {
    MSGRID->Clear();
    MSGRID->setCols(7);
    MSGRID->setFixedRows(1);
    MSGRID->setFixedCols(1);
    MSGRID->setColWidth(0, 0);
    MSGRID->setColumnHidden(0, true);
    for (int c = 1; c <= 6; ++c) MSGRID->setColWidth(c, 1100);
    const QStringList sizes = gridSizes(AccLib::gConn);
    MSGRID->setRows(1 + int(sizes.size()));
    const char* captions[] = {"Size", "Qty", "MRP", "Pur Rate", "Sale Rate", "Total"};
    for (int c = 1; c <= 6; ++c) MSGRID->setTextMatrix(0, c, QString::fromLatin1(captions[c - 1]));
    for (int r = 1; r <= int(sizes.size()); ++r) {
        MSGRID->setTextMatrix(r, 0, QString::number(r));
        MSGRID->setTextMatrix(r, 1, sizes[r - 1]);
        if (QTableWidgetItem* it = MSGRID->item(r, 1)) it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (MSGRID->Rows() > 1) {
        MSGRID->setRow(1);
        MSGRID->setCol(2);
    }
}

namespace {
std::vector<SizeRow> sizeRows(const FlexGrid* g) {
    std::vector<SizeRow> rows;
    for (int r = 1; r < g->Rows(); ++r)
        rows.push_back({g->TextMatrix(r, 1), g->TextMatrix(r, 2), g->TextMatrix(r, 3), g->TextMatrix(r, 4),
                        g->TextMatrix(r, 5), g->TextMatrix(r, 6)});
    return rows;
}
}  // namespace

void frmPurchase::SizeGridTotals() {
    const SizeTotals t = sizeGridTotals(sizeRows(MSGRID));
    for (int r = 1; r < MSGRID->Rows(); ++r) MSGRID->setTextMatrix(r, 6, t.rowTotals[size_t(r - 1)]);
    txtTotalQty->setText(plain(t.qty));
    txttotalAmount->setText(plain(t.amount));
    if (t.avgRate) txtAvgRate->setText(plain(*t.avgRate));
}

void frmPurchase::move_textbox() { sizeEditor->moveTextbox(); }

void frmPurchase::copySetValue(int column, const QWidget* box) {
    const QString text = fieldText(box);
    for (int r = 1; r < MSGRID->Rows(); ++r) MSGRID->setTextMatrix(r, column, text);
}

void frmPurchase::Check1_Click() { Frame5->setEnabled(!Check1->isChecked()); }

void frmPurchase::Check2_Click() {
    if (Check2->isChecked()) Frame7->hide();
}

void frmPurchase::Label50_Click() { showForm<frmSSize>(); }

// One purchase line per size that has a quantity. Every row is checked before the first line is
// added; a line Add that stops halfway leaves the rows already added out of the grid, so that the
// next press adds only the rest, and the line quantity shows what the grid still holds.
void frmPurchase::Command1_Click() {
    SizeGridTotals();
    const std::vector<SizeRow> rows = sizeRows(MSGRID);
    const SizeCheckResult check = checkSizeRows(num(txtQty), rows);
    auto refuse = [this](const QString& text, QWidget* to) {
        MsgBox(text, vbOKOnly | vbCritical, msg::title);
        focus(to);
    };
    switch (check.check) {
    case SizeCheck::Ok: break;
    case SizeCheck::QtyNotMatch: return refuse(kQtyNotMatchMessage, nullptr);
    case SizeCheck::InvalidMrp: return refuse(kSizeInvalidMrpMessage, txttempmrp);
    case SizeCheck::InvalidSaleRate: return refuse(kSizeInvalidSaleRateMessage, txtTempSRate);
    case SizeCheck::InvalidPurRate: return refuse(kSizeInvalidPurRateMessage, txttempPrate);
    }
    const QString icode = txtICode->text(), iname = txtIName->text();
    if (txttempColour->text().isEmpty()) txttempColour->setText(kNoColour);
    const QString style = txttempbhno->text(), colour = txttempColour->text();
    for (int i = 0; i < int(rows.size()); ++i) {
        const SizeRow& r = rows[size_t(i)];
        if (!rowTaken(r)) continue;
        txtBHNo->setText(sizeBatchNo(style, r.size, colour));
        txtBatchStyle->setText(style);
        txtColour->setText(colour);
        txtBrand->setEditText(txtTempBrand->currentText());
        txtFit->setText(txttempFit->text());
        txtDisc->setText(txtDisc1->Text());
        txtExPdate->setText(txttempexpcode->Text());
        txtMfgDate->setText(txttempmfgcode->Text());
        txtQty->setText(r.qty);
        txtSize->setText(r.size);
        txtMRP->setText(r.mrp);
        txtRate->setText(r.prate);
        txtSRate->setText(r.srate);
        txtTotal->setText(r.total);
        if (!addLine()) {
            SizeGridTotals();
            txtQty->setText(txtTotalQty->text());
            return;
        }
        MSGRID->setTextMatrix(i + 1, 2, QString());  // this size is a line of the bill now
        txtICode->setText(icode);
        txtIName->setText(iname);
    }
    txtICode->clear();
    txtIName->clear();
    Frame7->hide();
    focus(txtIName);
    BuildSizeGrid();
}

// ---- Debit note ----

void frmPurchase::DebitNoteHelp() {
    const QString keep = txtDRcrNoteNo->currentText();
    txtDRcrNoteNo->clear();
    txtDRcrNoteNo->addItems(debitNotes(AccLib::gConn, txtAcNo->text(), recalled_));
    txtDRcrNoteNo->setEditText(keep);
}

void frmPurchase::txtDRcrNoteNo_LostFocus() {
    const auto open = debitNoteOpen(AccLib::gConn, txtAcNo->text(), txtDRcrNoteNo->currentText(), recalled_);
    txtDRCr->setText(open ? plain(*open) : QString());
    CalcTotals();
}

void frmPurchase::Check4_Click() {
    if (Check4->isChecked()) {
        txtDRcrNoteNo->show();
        DebitNoteHelp();
        return;
    }
    txtDRcrNoteNo->hide();
    txtDRcrNoteNo->clear();
    txtDRcrNoteNo->setEditText(QString());
    txtDRCr->setText(QString());
    CalcTotals();
}

// ---- New, save, print, edit, delete ----

void frmPurchase::cmdNew_Click() { frame_.save(); }

docwindow::SaveReply frmPurchase::saveBill() {
    if (cmdNew->text() == QLatin1String("&New")) {
        frame_.forgetToken();  // a new bill is a new save
        Billno();
        for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame3), static_cast<QWidget*>(PT1)})
            w->setEnabled(true);
        cmdEdit->setEnabled(false);
        cmdDelete->setEnabled(false);
        focus(txtAcName);
        cmdNew->setText(QStringLiteral("&Save"));
        return {};
    }
    PurchaseBill b;
    b.slot = slot();
    b.recalled = recalled_;
    b.series = txtS->text();
    b.shownNo = txtSrNo->text();
    b.vdate = aVdate->Text();
    b.pdate = aVPdate->Text();
    b.acNo = txtAcNo->text();
    b.acName = txtAcName->text();
    b.pBillNo = txtbillno->text();
    b.cash = OptionCash->isChecked();
    b.discRate = num(txtDiscRate);
    b.other = num(txtOther);
    b.freight = num(txtFright);
    b.packing = num(txtPackingcharge);
    b.debitNote = num(txtDRCr);
    b.debitNoteNo = Check4->isChecked() ? txtDRcrNoteNo->currentText() : QString();
    b.sAmt = num(txtSAmt);
    b.discAmt = num(txtDiscAmt);
    b.taxAmt = num(txtTaxAmt);
    b.bamt = num(txtBamt);
    b.incDiscount = num(txtINCDiscount);
    b.allowModify = mAllowModify;
    b.negative = int(mNegative);
    const SaveOutcome out = [&] {
        const documents::TokenKept token(frame_.token(), b.saveToken);
        return savePurchase(AccLib::gConn, AccLib::gMasterConn, b);
    }();
    if (out.refusal != SaveRefusal::None) {
        QWidget* to = out.refusal == SaveRefusal::NoSupplierBill ? static_cast<QWidget*>(txtbillno)
                      : out.refusal == SaveRefusal::NoPartyHead  ? static_cast<QWidget*>(txtAcName)
                      : out.refusal == SaveRefusal::BadDate      ? static_cast<QWidget*>(aVdate)
                                                                 : nullptr;
        MsgBox(out.refusal == SaveRefusal::AccountMissing || out.refusal == SaveRefusal::ShortStock
                   ? out.refusalText
                   : refusalMessage(out.refusal),
               vbOKOnly | vbCritical, msg::title);
        focus(to);
        return {};
    }
    mSavedBillNo = out.billNo;
    docwindow::SaveReply reply;
    reply.saved = true;
    reply.number = out.billNo;
    reply.stored = out.stored;
    // Another counter saved under the number shown meanwhile: say which number the bill got.
    if (out.billNo != b.shownNo) reply.savedAs = msg::savedAs + out.billNo + QStringLiteral(" !!");
    reply.after = out.missing.notices();
    if (out.auditMissing) reply.after.push_back({msg::auditMissing, vbOKOnly | vbExclamation, msg::title});
    return reply;
}

void frmPurchase::cmdSavePrint_Click() { frame_.saveAndPrint(); }

void frmPurchase::cmdEdit_Click() {
    for (QWidget* w : {static_cast<QWidget*>(PT1), static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame3)})
        w->setEnabled(true);
    AccLib::gCallerMode = documents::purchase().pickerMode;
    openBillPicker();
}

void frmPurchase::cmdDelete_Click() { frame_.deleteDocument(); }

void frmPurchase::openBillPicker() {
    // The choice writes the series letter before the number, so the number's change recalls it.
    guardedAs(
        [this] { picker::frmViewer::open(this, documents::purchase().pickerMode, picker::writeInto(txtS, txtSrNo, txtSrNo)); },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

// The bill the last save stored: staged whatever the print format, then shown through the
// purchase bill's page report in a preview window.
void frmPurchase::printSavedBill() {
    guardedAs(
        [this] {
            const printing::StagingConnections c{AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn};
            modTime::StagePurchase(c, mSavedBillNo);
            if (mPurBillFormat != QLatin1String("RPTFormat")) return;
            if (mRptPur.trimmed().isEmpty()) {
                MsgBox(printing::invalidReportNameMessage(), vbOKOnly | vbCritical, msg::title);
                return;
            }
            printing::ReportJob job;
            job.report = mRptPur;
            job.data = &AccLib::gTempConn;
            job.title = QStringLiteral("Purchase Invoice");
            job.output = platform::ReportOutput::Preview;
            printing::PrintReport(job);
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

// The label print is built with its own window; until then it says so.
// ---- Labels ----

void frmPurchase::cmdBarCode_Click() {
    if (lv1->count() == 0) return;
    txtNoOfLabel->setText(lv1->itemText(std::max(lv1->selectedRow(), 0), 2));
}

// The label job of the purchase member; its failures reach the click's guard.
void frmPurchase::printLabels() {
    if (lv1->count() == 0) return;
    printing::labels::LabelRequest r;
    for (int i = 0; i < lv1->count(); ++i)
        r.lines.push_back({lv1->itemText(i, 0), lv1->itemText(i, 2), lv1->itemText(i, 10), lv1->itemText(i, 11),
                           lv1->itemText(i, 14)});
    r.selected = std::max(lv1->selectedRow(), 0);
    r.countText = txtNoOfLabel->text();
    r.printAll = ChkAll->isChecked();
    r.toScreen = OpScreen->isChecked();
    r.billNo = txtSrNo->text();
    r.supplierCode = txtAcNo->text();
    r.caption = mBarLebal;
    r.quote = l1->text();
    r.format = mBarCodeFormat;
    r.reportName = mRptBarcode;
    printing::labels::PrintBarcodeLabels(printing::labels::members::kPurchase, r);
}
