#include "purchases/frmPerformaPurchase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "documents/envelope.h"
#include "documents/kinds.h"
#include "documents/lookups.h"
#include "documents/window/colours.h"
#include "documents/window/docwindow.h"
#include "masters/frmProduct.h"
#include "platform/behaviours.h"
#include "platform/checkall.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/listfill.h"
#include "platform/refusals.h"
#include "platform/widgets.h"
#include "platform/workbook.h"
#include "printing/reports.h"
#include "printing/staging/staging.h"
#include "purchases/proformapur.h"

using namespace platform;
namespace pf = proformadocs;
namespace pp = purchases::proforma;

namespace {

namespace msg {
const QString& title = kAppTitle;
const QString caption = QStringLiteral("Performa Invoice");
const QString invalidRate = QStringLiteral("Invalid Rate !!");
const QString lineGone = QStringLiteral("The line taken back is no longer on this proforma; nothing was changed.");
const QString newBarcode = QStringLiteral("New Barcode Generated this product !! Please Re-Print Barcode ,  ");
const QString invalidBillNo = QStringLiteral("Invalid Billno !!");
const QString invalidParty = QStringLiteral("INVALID PARTY NAME !!");
const QString report = QStringLiteral("PPUR.RPT");
// The dialog's pattern: "*.xls" alone would hide the .xlsx workbooks the reader also takes.
const QString sheetPattern = QStringLiteral("*.xls;*.xlsx");
}  // namespace msg

QString num(double v) { return AccLib::PlainNumber(v); }
// A masked box's text, empty while nothing is typed into its mask.
QString typed(const MaskedBox* b) {
    const QString t = b->Text();
    for (QChar ch : t)
        if (ch.isLetterOrNumber()) return t;
    return {};
}
double read(const QString& t) { return AccLib::ReadNumber(t); }
QFrame* shapeIn(QWidget* parent) {
    auto* s = new QFrame(parent);
    s->setFrameShape(QFrame::Box);
    s->lower();
    return s;
}

constexpr int kListLimit = 200;  // rows a pick list holds for one typed text

}  // namespace

frmPerformaPurchase::frmPerformaPurchase() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    Frame2 = new QFrame(this);
    Frame1 = new QGroupBox(Frame2);
    PT1 = new QFrame(Frame2);
    txtbillno = new QLineEdit(PT1);
    // The proforma report finds the box by its name to open a number.
    txtbillno->setObjectName(QStringLiteral("txtbillno"));
    aVdate = new MaskedBox(PT1);
    aVdate->setMask(QStringLiteral("##/##/####"));
    txtAcName = new QLineEdit(PT1);
    txtAcNo = new QComboBox(PT1);
    txtAcNo->setEditable(true);
    txtAdd = new QLineEdit(PT1);

    Pt2 = new QFrame(Frame2);
    txtICode = new QLineEdit(Pt2);
    txtIName = new QLineEdit(Pt2);
    txtQty = new MaskedBox(Pt2);
    txtFree = new MaskedBox(Pt2);
    txtRate = new MaskedBox(Pt2);
    txtSRate = new MaskedBox(Pt2);
    txtDisc = new MaskedBox(Pt2);
    txtTotal = new MaskedBox(Pt2);
    cmdAdd = new QPushButton(QStringLiteral("&Add"), Pt2);

    Frame5 = new QGroupBox(QStringLiteral("Product Detail"), Frame2);
    txtBHNo = new QLineEdit(Frame5);
    txtSize = new MaskedBox(Frame5);
    txtMRP = new MaskedBox(Frame5);
    txtNRate = new MaskedBox(Frame5);
    txtColour = new QLineEdit(Frame5);
    txtMfgDate = new MaskedBox(Frame5);
    txtMfgDate->setMask(QStringLiteral("##-####"));
    txtExPdate = new MaskedBox(Frame5);
    txtExPdate->setMask(QStringLiteral("##-####"));
    txtLotDisc = new MaskedBox(Frame5);
    Frame5->hide();

    LV1 = new ListView(Frame2);
    LVBatch = new ListView(Frame2);
    LVBatch->hide();
    ListofCustomer = new PickList(Frame2);
    ListofCustomer->hide();
    ListofItem = new PickList(Frame2);
    ListofItem->hide();

    txtSAmt = new MaskedBox(Frame2);
    txtDiscRate = new MaskedBox(Frame2);
    txtDiscAmt = new MaskedBox(Frame2);
    txtTaxAmt = new MaskedBox(Frame2);
    txtBamt = new MaskedBox(Frame2);
    txtRecAmt = new MaskedBox(Frame2);
    Label16 = cap(Frame2, "Discount @");

    auto button = [this](const char* text) { return new QPushButton(QString::fromUtf8(text), Frame2); };
    cmdModify = button("&Modify");
    cmdRemove = button("&Remove");
    cmdNew = button("&New");
    cmdEdit = button("&Edit");
    cmdDelete = button("&Delete");
    cmdRefresh = button("Re&fresh");
    cmdLogOff = button("E&xit");
    cmdSavePrint = button("&Print");
    cmdImport = button("&Import");
    for (QFrame** s : {&NewSape, &EditSape, &DeleteSape, &exitSape, &RefreshSape}) *s = shapeIn(Frame2);

    // Over the list while it shows.
    Frame3 = new QGroupBox(QStringLiteral("Import Data"), Frame2);
    Label18 = cap(Frame3, "Select File");
    txtFile = new QLineEdit(Frame3);
    cmdbrowse = new QPushButton(QStringLiteral("Browse"), Frame3);
    cmdShow = new QPushButton(QStringLiteral("&Show"), Frame3);
    LV2 = new ListView(Frame3);
    LV2->setCheckboxes(true);
    chkall = new QCheckBox(QStringLiteral("Select All"), Frame3);
    txtTTqty = new QLabel(Frame3);
    cmdImp = new QPushButton(QStringLiteral("&Import"), Frame3);
    Frame3->hide();
    St1 = new StatusBar(1, this);

    applyPlaces({
        {Frame2, 0, 0, 11580, 6000},
        {Frame1, 120, 0, 11340, 450},
        {cap(Frame1, "Purchase"), 240, 120, 1200, 285}, {cap(Frame1, "Performa"), 1500, 120, 1200, 285},
        {PT1, 120, 480, 11340, 780},
        {cap(PT1, "Sr No."), 60, 60, 700, 285},     {txtbillno, 780, 30, 1300, 315},
        {cap(PT1, "Date"), 2180, 60, 500, 285},     {aVdate, 2700, 30, 1200, 315},
        {cap(PT1, "Party"), 4000, 60, 700, 285},    {txtAcName, 4720, 30, 3900, 315},
        {txtAcNo, 8700, 30, 1500, 315},
        {cap(PT1, "Address"), 60, 420, 700, 285},   {txtAdd, 780, 390, 9420, 315},
        {Pt2, 120, 1290, 11340, 640},
        {cap(Pt2, "ICode/Barcode"), 60, 30, 1300, 240}, {txtICode, 60, 270, 1300, 315},
        {cap(Pt2, "Item Name"), 1400, 30, 2800, 240},   {txtIName, 1400, 270, 3000, 315},
        {cap(Pt2, "Qty"), 4450, 30, 800, 240},          {txtQty, 4450, 270, 850, 315},
        {cap(Pt2, "Free"), 5350, 30, 800, 240},         {txtFree, 5350, 270, 800, 315},
        {cap(Pt2, "Rate"), 6200, 30, 900, 240},         {txtRate, 6200, 270, 950, 315},
        {cap(Pt2, "Sale Rate"), 7200, 30, 900, 240},    {txtSRate, 7200, 270, 950, 315},
        {cap(Pt2, "Disc"), 8200, 30, 700, 240},         {txtDisc, 8200, 270, 700, 315},
        {cap(Pt2, "Total"), 8950, 30, 1000, 240},       {txtTotal, 8950, 270, 1300, 315},
        {cmdAdd, 10350, 240, 900, 375},
        // Over the header panel, directly above the line panel: the frame stays from one line to
        // the next (until Esc), and the list below must keep its first lines in sight.
        {Frame5, 120, 480, 11340, 780},
        {cap(Frame5, "Batch/Style"), 60, 200, 1000, 240}, {txtBHNo, 60, 300, 1300, 315},
        {cap(Frame5, "Size"), 1400, 200, 700, 240},       {txtSize, 1400, 300, 900, 315},
        {cap(Frame5, "MRP"), 2350, 200, 900, 240},        {txtMRP, 2350, 300, 1100, 315},
        {cap(Frame5, "NRate"), 3500, 200, 900, 240},      {txtNRate, 3500, 300, 1100, 315},
        {cap(Frame5, "Colour"), 4650, 200, 900, 240},     {txtColour, 4650, 300, 1300, 315},
        {cap(Frame5, "Mfg Date"), 6000, 200, 1000, 240},  {txtMfgDate, 6000, 300, 1100, 315},
        {cap(Frame5, "Exp Date."), 7150, 200, 1000, 240}, {txtExPdate, 7150, 300, 1100, 315},
        {cap(Frame5, "Disc Rs."), 8300, 200, 1000, 240},  {txtLotDisc, 8300, 300, 1100, 315},
        {LV1, 120, 1960, 8300, 3100},
        {LVBatch, 1320, 2640, 9000, 2000},
        {cap(Frame2, "Sub Total"), 8520, 2670, 1200, 285},  {txtSAmt, 9760, 2640, 1700, 315},
        {Label16, 8520, 3030, 1200, 285},                   {txtDiscRate, 9760, 3000, 1700, 315},
        {cap(Frame2, "Discount"), 8520, 3390, 1200, 285},   {txtDiscAmt, 9760, 3360, 1700, 315},
        {cap(Frame2, "Tax Amt"), 8520, 3750, 1200, 285},    {txtTaxAmt, 9760, 3720, 1700, 315},
        {cap(Frame2, "Bill Total"), 8520, 4110, 1200, 285}, {txtBamt, 9760, 4080, 1700, 315},
        {cap(Frame2, "Rec Amt"), 8520, 4470, 1200, 285},    {txtRecAmt, 9760, 4440, 1700, 315},
        {cmdModify, 120, 5250, 1100, 400},   {cmdRemove, 1300, 5250, 1100, 400},
        {cmdNew, 2480, 5250, 1100, 400},     {cmdEdit, 3660, 5250, 1100, 400},
        {cmdDelete, 4840, 5250, 1100, 400},  {cmdRefresh, 6020, 5250, 1100, 400},
        {cmdLogOff, 7200, 5250, 1100, 400},  {cmdSavePrint, 8380, 5250, 1100, 400},
        {cmdImport, 9560, 5250, 1100, 400},
        {NewSape, 2450, 5220, 1160, 460},    {EditSape, 3630, 5220, 1160, 460},
        {DeleteSape, 4810, 5220, 1160, 460}, {RefreshSape, 5990, 5220, 1160, 460},
        {exitSape, 7170, 5220, 1160, 460},
        {Label18, 120, 300, 1100, 285},      {txtFile, 1240, 270, 6500, 315},
        {cmdbrowse, 7840, 240, 1100, 375},   {cmdShow, 9040, 240, 1100, 375},
        {LV2, 120, 700, 11100, 2500},
        {chkall, 120, 3300, 1500, 300},      {txtTTqty, 1740, 3300, 6000, 300},
        {cmdImp, 9040, 3260, 1100, 375},
        {St1, 0, 6100, 11580, 300},
    });
    // The import frame covers the list and the totals below the line panel.
    Frame3->setGeometry(twips(120), twips(2160), twips(11340), twips(5175));
    // The pick lists lie under their fields.
    ListofCustomer->setGeometry(PT1->x() + txtAcName->x(), PT1->y() + txtAcName->y() + txtAcName->height() + twips(50),
                                txtAcName->width(), twips(2000));
    ListofItem->setGeometry(Pt2->x() + txtIName->x(), Pt2->y() + txtIName->y() + txtIName->height() + twips(50),
                            txtIName->width(), twips(2000));

    page_.member = &pp::member();
    page_.number = txtbillno;
    page_.date = aVdate;
    page_.acNo = txtAcNo;
    page_.acName = txtAcName;
    page_.add = txtAdd;
    page_.sAmt = txtSAmt, page_.discRate = txtDiscRate, page_.discAmt = txtDiscAmt;
    page_.taxAmt = txtTaxAmt, page_.bAmt = txtBamt, page_.recAmt = txtRecAmt;
    page_.newButton = cmdNew;
    page_.newCaption = QStringLiteral("&New");
    page_.lines = LV1;
    page_.parties = ListofCustomer;
    page_.listLimit = kListLimit;
    page_.linePanel = Pt2, page_.headerPanel = PT1;
    page_.openedByNew = {cmdImport};
    page_.printButton = cmdSavePrint;
    page_.itemCode = txtICode, page_.itemName = txtIName, page_.qty = txtQty, page_.items = ListofItem;

    face_.screen = returnkit::Screen::ProformaPurchase;
    face_.form = this;
    face_.lines = LV1;
    face_.batches = LVBatch;
    face_.numberBox = txtbillno;
    face_.newButton = cmdNew;
    face_.editButton = cmdEdit;
    face_.deleteButton = cmdDelete;
    face_.exitButton = cmdLogOff;
    face_.printButton = cmdSavePrint;
    face_.entryAreas = {Pt2, PT1};
    face_.refreshEmptied = {txtAcName, txtAdd, txtAcNo, txtBamt, txtSAmt, txtTaxAmt, txtDiscRate, txtDiscAmt};
    face_.pickedFocus = aVdate;
    face_.clearLine = [this] { ClearLine(); };
    // The list's columns: code, name, batch, qty, free, rate, disc, total, tax, serial, size,
    // colour, mfg, exp, lot, key.
    face_.takeBack = {{0, txtICode}, {1, txtIName}, {2, txtBHNo}, {3, txtQty},    {4, txtFree},
                      {5, txtRate},  {6, txtDisc},  {7, txtTotal}, {10, txtSize}, {11, txtColour}};
    face_.totalPosition = 7;
    face_.subTotal = txtSAmt;
    face_.takeBackFocus = txtICode;
    bindControls();
}

void frmPerformaPurchase::bindControls() {
    onClick(cmdNew, [this] { cmdNew_Click(); });
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdRefresh, [this] { cmdRefresh_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(cmdModify, [this] { cmdModify_Click(); });
    onClick(cmdRemove, [this] { cmdremove_Click(); });
    onClick(cmdSavePrint, [this] { cmdSavePrint_Click(); });
    CloseForm(cmdLogOff, this);
    docwindow::bindNumberBox({txtbillno, nullptr, nullptr, {}, [this] { ReadPerforma(); }});
    onDblClick(LV1, [this] { lv1_DblClick(); });

    proformawindow::bindParty(page_, txtAdd);
    EnterToNext({{txtbillno, aVdate, EscAction::focus(cmdRefresh)},
                 {aVdate, txtAcName, EscAction::focus(cmdRefresh)},
                 {txtAcNo, txtAcName, EscAction::focus(cmdNew)},
                 {txtAdd, txtICode},
                 {txtDiscRate, cmdNew}});
    SelectAllOnFocus({aVdate, txtDiscRate});
    onLostFocus(txtDiscRate, [this] { CalcTotals(); });
    onClickOf(Label16, [this] { txtDiscRate->setFocus(); });
    bindLineBoxes();
    bindImport();

    StatusHint(St1, {{cmdNew, QStringLiteral("Add New Performa Invoices ")},
                     {cmdEdit, QStringLiteral("Press Entre and Select Invoice for Edit")},
                     {cmdDelete, QStringLiteral("Press Entre For Delete Invoice ")},
                     {cmdModify, QStringLiteral("Selected Record And Press Entre for Modify  ")},
                     {cmdLogOff, QStringLiteral("Press Entre for Exit Performa Invoice")},
                     {cmdRemove, QStringLiteral("Press Edit Button and Select Invoice Then Press Delete Button For Delete  ")},
                     {cmdAdd, QStringLiteral("Press Entre for Add Record")},
                     {cmdSavePrint, QStringLiteral("Press Enter for Save & Print  ")},
                     {cmdRefresh, QStringLiteral("Refresh Current Entry  ")},
                     {aVdate, QStringLiteral("Entre Invoice Date")},
                     {txtAcName, QStringLiteral("Entre Customer Name , Press F10 for New Customer, Press F4 for Select Customer")},
                     {txtAdd, QStringLiteral("Enter Address of Suppliers")},
                     {txtICode, QStringLiteral("Enter Item Code or BarCode")},
                     {txtIName, QStringLiteral("Entre Item Name , Press F10 for New Item Entry, Press F4 for Select Item From List")},
                     {txtFree, QStringLiteral("Enter Free Qty")},
                     {txtRate, QStringLiteral("Enter Rate")},
                     {txtDisc, QStringLiteral("Enter Discount for This Item")},
                     {txtTotal, QStringLiteral("Total Amount ")},
                     {txtDiscRate, QStringLiteral("Enter Discount (%) on Bill Amount ")}});
    // New by the mouse, Refresh by the mouse or the focus: the other borders stay black.
    ButtonHighlight(this, {{cmdNew, NewSape}, {cmdRefresh, RefreshSape}});
}

void frmPerformaPurchase::bindLineBoxes() {
    onKeyDown(txtICode, [this](int key, int) {
        if (key == vbKeyReturn) txtIName->setFocus();
        else if (key == vbKeyEscape) cmdNew->setFocus();
    });
    docwindow::LotEntry lot;
    lot.code = txtICode, lot.name = txtIName, lot.batch = txtBHNo, lot.rate = txtRate, lot.qty = txtQty;
    lot.total = txtTotal;
    lot.saleRate = true;
    lot.details = [this](const documents::BatchRow& b) {
        mLotNo = b.lotNo;
        txtSize->setText(b.sSize);
        txtColour->setText(b.colour);
        txtExPdate->setText(b.exp);
        txtMfgDate->setText(b.mfg);
    };
    lot.setTax = [this](const QString& ptax) { mLineTax = ptax; };
    lot.add = [this] {
        if (mFocusQty == 1) txtQty->setFocus();
        else cmdAdd_Click();
    };
    onLostFocus(txtICode, [this, lot] { quietly([&] { docwindow::codeLeft(AccLib::gConn, lot); }); });
    proformawindow::bindItemName(page_);
    onLostFocus(txtIName, [this] { txtIName_LostFocus(); });

    // The quantity: its scheme and hint, Enter into the batch's details, F2 the batch list.
    auto lineTotal = [this] { txtTotal->setText(num(read(txtQty->Text()) * read(txtRate->Text()))); };
    onGotFocus(txtQty, [this] {
        quietly([this] { Scheme(); });
        showHint(St1, QStringLiteral("Entre Qnty ") + mSchemeText);
        selectAllText(txtQty);
    });
    onLostFocus(txtQty, [this, lineTotal] {
        lineTotal();
        quietly([this] { Scheme(); });
    });
    onLostFocus(txtDisc, lineTotal);
    const EscAction clear = EscAction::call([this] {
        ClearLine();
        txtICode->setFocus();
    });
    onKeyDown(txtQty, [this](int key, int) {
        if (key == vbKeyReturn) {
            Frame5->show();
            Frame5->raise();
            txtBHNo->setFocus();
        } else if (key == vbKeyEscape) {
            ClearLine();
            txtICode->setFocus();
        } else if (key == vbKeyF2) {
            showBatchList();
        }
    });
    const EscAction toQty = EscAction::hideFrame(Frame5, txtQty);
    const EscAction hide = EscAction::call([this] { Frame5->hide(); });
    EnterToNext({{txtFree, [this] { (txtRate->isEnabled() ? static_cast<QWidget*>(txtRate) : txtDisc)->setFocus(); }, clear},
                 {txtRate, txtSRate, clear},
                 {txtSRate, txtDisc},
                 {txtDisc, cmdAdd, clear},
                 {txtBHNo, txtSize, hide},
                 {txtSize, txtMRP, hide},
                 {txtMRP, txtNRate, toQty},
                 {txtNRate, txtColour, toQty},
                 {txtColour, txtMfgDate, toQty},
                 {txtMfgDate, txtExPdate, toQty},
                 {txtExPdate, txtLotDisc, toQty},
                 {txtLotDisc, txtFree, toQty}});
    SelectAllOnFocus({txtFree, txtRate, txtSRate, txtDisc, txtMRP, txtNRate, txtMfgDate, txtExPdate});
    onLostFocus(txtBHNo, [this] { quietly([this] { txtBHNo_LostFocus(); }); });
    onLostFocus(txtExPdate, [this] { txtExPdate_LostFocus(); });
    onDblClick(LVBatch, [this] { quietly([this] { LVBatch_DblClick(); }); });
    onKeyDown(LVBatch, [this](int key, int) {
        if (key == vbKeyReturn) quietly([this] { LVBatch_DblClick(); });
        else if (key == vbKeyEscape) LVBatch->hide();
    });
}

void frmPerformaPurchase::bindImport() {
    onClick(cmdImport, [this] { cmdImport_Click(); });
    onClick(cmdbrowse, [this] { cmdbrowse_Click(); });
    onClick(cmdShow, [this] { cmdShow_Click(); });
    onClick(cmdImp, [this] { cmdImp_Click(); });
    QObject::connect(chkall, &QCheckBox::clicked, this, [this](bool on) { tickAllRows(LV2, on); });
}

// ---- Load, activation, parameters --------------------------------------------------------------

void frmPerformaPurchase::Form_Load() {
    guarded([] { AccLib::gConn.ensureOpen(); });
    aVdate->setText(AccLib::DisplayDate(QDate::currentDate()));
    setTwipsSize(11700, 6535);
    LoadColours();
    Pt2->setEnabled(false);
    ReadParameters();
    returnkit::applyRecallLock(face_, mAllowModify);
    quietly([this] { AccountHelp(); });
    quietly([this] { ItemHelp(); });
    mLineMode = QStringLiteral("NEW");
    txtRate->setEnabled(mChangeSaleRate == 1);
    const pf::ShownList& list = pf::shownList(pp::member());
    fillListView(LV1, list.captions, list.widths, {});
}

void frmPerformaPurchase::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isLoaded()) Form_Activate();
}

// Accounts and items made meanwhile (through F10) come into the pick lists.
void frmPerformaPurchase::Form_Activate() {
    quietly([this] { AccountHelp(); });
    quietly([this] { ItemHelp(); });
}

void frmPerformaPurchase::Form_Resize() {
    Frame2->move(std::max(0, (width() - Frame2->width()) / 2), std::max(0, (height() - Frame2->height()) / 2 - twips(500)));
}

void frmPerformaPurchase::ReadParameters() {
    quietly([this] {
        const pp::WindowSettings s = pp::readWindowSettings(AccLib::gMasterConn);
        mChangeSaleRate = s.changeSaleRate;
        mFocusQty = s.focusQty;
        mAllowModify = s.allowModify;
    });
}

void frmPerformaPurchase::LoadColours() {
    docwindow::applyColours({this,
                             {PT1, Pt2},
                             {Frame1},
                             {cmdAdd, cmdModify, cmdRemove, cmdNew, cmdEdit, cmdDelete, cmdRefresh, cmdLogOff, cmdSavePrint},
                             {ListofCustomer, ListofItem},
                             LV1},
                            QStringLiteral("Performa Inv"));
}

void frmPerformaPurchase::AccountHelp() { proformawindow::accountHelp(page_); }

void frmPerformaPurchase::ItemHelp() { proformawindow::itemHelp(page_); }

// ---- New, save, refresh, close ------------------------------------------------------------------

void frmPerformaPurchase::cmdNew_Click() {
    mPrintBillNo.clear();  // only the number this press saves prints
    if (cmdNew->text() != QLatin1String("&New")) {
        mPrintBillNo = proformawindow::saveShown(page_, shown_, saveToken_, AccLib::counterName());
        if (!mPrintBillNo.isEmpty()) endEdit();
        return;
    }
    proformawindow::startNew(page_);
}

void frmPerformaPurchase::cmdRefresh_Click() {
    mPrintBillNo.clear();
    // A pending change of a line taken back ends here: its line belongs to the document left.
    endEdit();
    saveToken_.clear();
    proformawindow::refresh(page_, face_, mAllowModify);
}

void frmPerformaPurchase::endEdit() {
    mLineMode = QStringLiteral("NEW");
    mLineSrNo = 0;
}

bool frmPerformaPurchase::Form_QueryUnload() { return proformawindow::keepOpen(page_); }

// ---- Recall, edit, delete, print ----------------------------------------------------------------

void frmPerformaPurchase::ReadPerforma() {
    // Another document on the screen: a line taken back from the one before is no longer pending.
    endEdit();
    saveToken_.clear();
    proformawindow::readPerforma(page_, shown_, AccLib::counterName());
    mInclusiveTax = shown_.inclusiveTax;
}

void frmPerformaPurchase::LoadLines() {
    guarded([this] { proformawindow::showLines(page_, shown_); });
    mInclusiveTax = shown_.inclusiveTax;
}

void frmPerformaPurchase::CalcTotals() {
    proformawindow::calcTotals(page_, shown_);
    mInclusiveTax = shown_.inclusiveTax;
}

void frmPerformaPurchase::cmdEdit_Click() {
    guardedAs([this] { returnkit::cmdEdit_Click(face_, mAllowModify); },
              [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

void frmPerformaPurchase::cmdDelete_Click() {
    proformawindow::deleteShown(page_, AccLib::counterName(), [this] { cmdRefresh_Click(); });
}

void frmPerformaPurchase::cmdSavePrint_Click() {
    if (LV1->count() == 0) return;
    docwindow::SaveAndPrint s;
    s.save = [this] { return docwindow::savedBy(mPrintBillNo, [this] { cmdNew_Click(); }); };
    s.stored = [](const QString& number) {
        return pf::readHeader(AccLib::gConn, number, pp::member()).has_value();
    };
    s.invalid = msg::invalidBillNo;
    s.print = [this](const QString& number) { printSaved(number); };
    docwindow::saveAndPrint(s);
}

void frmPerformaPurchase::printSaved(const QString& number) {
    mPrintBillNo = number;
    guardedAs(
        [&] {
            modTime::StageProformaPurchase({AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn}, number);
            printing::ReportJob job;
            job.report = msg::report;
            job.data = &AccLib::gTempConn;
            job.title = msg::caption;
            job.output = ReportOutput::Preview;
            if (QWidget* w = printing::PrintReport(job)) w->showMaximized();
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d, vbOKOnly, msg::title); });
}

// ---- Line entry ---------------------------------------------------------------------------------

// Each step's failure is passed over and the next runs.
void frmPerformaPurchase::txtIName_LostFocus() {
    std::optional<documents::ProductRow> p;
    quietly([&] { p = documents::productByName(AccLib::gConn, txtIName->text()); });
    if (!p) return;
    txtICode->setText(p->iCode);
    mLineTax = p->ptax;
    // ReadBatch: a batch number already in the box gives its purchase rate.
    quietly([&] {
        const auto b = documents::batchOf(AccLib::gConn, txtICode->text(), txtBHNo->text(), false);
        if (!b) return;
        if (const auto bp = documents::productByCode(AccLib::gConn, b->iCode)) mLineTax = bp->ptax;
        txtRate->setText(num(b->pRate));
    });
    if (!(read(txtRate->Text()) > 0)) txtRate->setText(num(p->pRate));
}

void frmPerformaPurchase::txtBHNo_LostFocus() {
    const auto b = documents::batchOf(AccLib::gConn, txtICode->text(), txtBHNo->text(), false);
    if (!b) return;
    txtSize->setText(b->sSize);
    txtColour->setText(b->colour);
    txtMRP->setText(num(b->mrp));
    txtMfgDate->setText(b->mfg);
    txtExPdate->setText(b->exp);
}

void frmPerformaPurchase::txtExPdate_LostFocus() {
    // A line without a batch number takes its expiry (month and year) as one.
    if (QDate::fromString(QStringLiteral("01-") + txtExPdate->Text(), QStringLiteral("dd-MM-yyyy")).isValid() &&
        txtBHNo->text().trimmed().isEmpty())
        txtBHNo->setText(txtExPdate->Text());
    if (!(read(txtMRP->Text()) > 0)) txtMRP->setText(txtSRate->Text());
}

void frmPerformaPurchase::BatchHelp() {
    quietly([this] {
        returnkit::BatchHelp(face_, AccLib::gConn5.isOpen() ? AccLib::gConn5 : AccLib::gConn, txtICode->text());
    });
}

void frmPerformaPurchase::showBatchList() {
    BatchHelp();
    LVBatch->show();
    LVBatch->raise();
    LVBatch->setFocus();
}

void frmPerformaPurchase::LVBatch_DblClick() {
    if (LVBatch->count() == 0) return;
    const int row = std::max(LVBatch->selectedRow(), 0);
    txtBHNo->setText(LVBatch->itemText(row, 0));
    mPickedLotNo = LVBatch->itemText(row, 6);
    txtColour->setText(LVBatch->itemText(row, 7));
    txtSize->setText(LVBatch->itemText(row, 8));
    txtMfgDate->setText(LVBatch->itemText(row, 9));
    txtExPdate->setText(LVBatch->itemText(row, 10));
    LVBatch->hide();
    txtQty->setFocus();
}

void frmPerformaPurchase::cmdAdd_Click() {
    if (!shown_.slot) {
        // New has not been pressed: the lines of a new document.
        shown_.slot = pp::slotFor(AccLib::counterName(), false);
    }
    pp::Entry e;
    e.shownNumber = txtbillno->text();
    e.dateText = aVdate->Text();
    e.acNo = txtAcNo->currentText();
    e.acName = txtAcName->text();
    e.iCode = txtICode->text();
    e.iName = txtIName->text();
    e.bhNo = txtBHNo->text();
    e.size = txtSize->Text();
    e.colour = txtColour->text();
    e.mfg = typed(txtMfgDate);
    e.exp = typed(txtExPdate);
    e.disc = txtDisc->Text();
    e.tax = mLineTax;
    e.lotNo = mLotNo;
    e.qty = read(txtQty->Text());
    e.free = read(txtFree->Text());
    e.rate = read(txtRate->Text());
    e.sRate = read(txtSRate->Text());
    e.mrp = read(txtMRP->Text());
    e.lotDisc = read(txtLotDisc->Text());
    e.billDiscRate = read(txtDiscRate->Text());
    e.edit = mLineMode == QLatin1String("EDIT");
    e.srNo = mLineSrNo;
    guardedAs(
        [&] {
            using O = pp::AddOutcome;
            pp::AddResult r;
            bool warned = false;
            for (;;) {
                r = pp::addLine(AccLib::gConn, *shown_.slot, e);
                txtTotal->setText(num(r.total));
                // The defaults and the net rate stand once the Add came that far.
                if (!r.size.isEmpty()) {
                    txtSize->setText(r.size);
                    txtColour->setText(r.colour);
                    txtDisc->setText(r.disc);
                    txtNRate->setText(num(r.net.purchase));
                }
                if (r.zeroRate && !warned) {
                    MsgBox(msg::invalidRate, vbCritical, msg::title);
                    warned = true;
                }
                if (r.outcome != O::AskMrp) break;
                if (MsgBox(pp::mrpQuestion(r.oldMrp, txtMRP->text()), vbYesNo | vbQuestion, msg::title) != vbYes) {
                    txtBHNo->setFocus();
                    return;
                }
                e.mrpChangeAccepted = true;
            }
            if (r.outcome == O::BadMrp) Frame5->show();
            const Refusals<O> refusals{
                {O::BadDate, pp::addMessage(r), vbOKOnly, aVdate},
                {O::NoParty, pp::addMessage(r), vbCritical, txtAcNo},
                {O::NoItem, pp::addMessage(r), vbCritical, txtICode},
                {O::BadMrp, pp::addMessage(r), vbCritical, txtMRP},
                {O::BadQty, pp::addMessage(r), vbCritical, txtQty},
                {O::OtherSizeColour, pp::addMessage(r), vbCritical, txtBHNo},
                {O::BatchRefused, pp::addMessage(r), vbCritical, txtBHNo},
                {O::LineGone, msg::lineGone, vbExclamation},
            };
            if (r.outcome == O::LineGone) endEdit();
            if (refusals.show(r.outcome)) return;
            if (r.outcome == O::PickBatch) {
                showBatchList();
                return;
            }
            if (r.newBarcode) MsgBox(msg::newBarcode, vbInformation, msg::title);
            mLotNo = r.lotNo;
            endEdit();
            LoadLines();
            ClearLine();
            txtICode->setFocus();
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

void frmPerformaPurchase::lv1_DblClick() {
    guardedAs(
        [this] {
            const std::optional<QStringList> cells = returnkit::lv1_DblClick(face_);
            if (!cells) return;
            auto at = [&](int i) { return i < cells->size() ? (*cells)[i] : QString(); };
            mLineMode = QStringLiteral("EDIT");
            mLineTax = at(8);
            mLineSrNo = at(9).toInt();
            mPickedLotNo = at(14);
            mLotNo = at(14);
            // A date box takes only a date of its shape; else it keeps its text.
            for (auto [box, text] : {std::pair{txtMfgDate, at(12)}, std::pair{txtExPdate, at(13)}})
                if (QDate::fromString(QStringLiteral("01-") + text, QStringLiteral("dd-MM-yyyy")).isValid()) box->setText(text);
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}

void frmPerformaPurchase::cmdModify_Click() {
    mLineMode = QStringLiteral("EDIT");
    lv1_DblClick();
}

void frmPerformaPurchase::cmdremove_Click() {
    proformawindow::removeChosen(page_, shown_, [this](const pf::ListedLine& l) {
        // A change pending on the removed line has nothing left to change.
        if (mLineMode == QLatin1String("EDIT") && mLineSrNo == l.srNo.toInt()) endEdit();
    });
    mInclusiveTax = shown_.inclusiveTax;
}

void frmPerformaPurchase::ClearLine() {
    for (QLineEdit* b : std::initializer_list<QLineEdit*>{txtICode, txtIName, txtQty, txtRate, txtFree, txtDisc, txtTotal,
                                                          txtColour})
        b->clear();
    mLineTax.clear();
    mLotNo.clear();
    // An edit ends with the entry it was made in.
    endEdit();
}

void frmPerformaPurchase::Scheme() {
    const pf::SchemeFill f = pf::scheme(AccLib::gConn, txtICode->text(), txtQty->Text(), AccLib::ParseDate(aVdate->Text()));
    if (f.schemeText) mSchemeText = *f.schemeText;
    if (f.free) txtFree->setText(*f.free);
    if (f.disc) txtDisc->setText(*f.disc);
}

// ---- Import -------------------------------------------------------------------------------------

void frmPerformaPurchase::cmdImport_Click() {
    if (txtAcNo->currentText().isEmpty()) {
        MsgBox(msg::invalidParty, vbYesNo | vbCritical, versionCompany());
        txtAcName->setFocus();
        return;
    }
    if (Frame3->isVisible()) {
        Frame3->hide();
        return;
    }
    Frame3->setGeometry(Frame3->x(), twips(2160), Frame3->width(), twips(5175));
    Frame3->show();
    Frame3->raise();
}

void frmPerformaPurchase::cmdbrowse_Click() { browseInto(txtFile, msg::sheetPattern); }

void frmPerformaPurchase::cmdShow_Click() {
    guardedAs(
        [this] {
            sheet_ = pp::readSheet(txtFile->text());
            QStringList captions;
            std::vector<int> widths;
            for (const pp::ListColumn& c : pp::sheetListColumns()) {
                captions << QString::fromLatin1(c.caption);
                widths.push_back(c.twips);
            }
            std::vector<QStringList> rows;
            rows.reserve(sheet_.rows.size());
            for (const pp::SheetRow& r : sheet_.rows) rows.push_back(pp::listCells(r));
            fillListView(LV2, captions, widths, rows);
            LV2->finishFilling();
            txtTTqty->setText(sheet_.summary);
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d, vbOKOnly, msg::title); });
}

void frmPerformaPurchase::cmdImp_Click() {
    if (!shown_.slot) shown_.slot = pp::slotFor(AccLib::counterName(), false);
    std::vector<bool> ticked;
    for (int i = 0; i < LV2->count(); ++i) ticked.push_back(LV2->isChecked(i));
    const std::vector<pp::SheetRow> rows = pp::chosenRows(sheet_.rows, ticked);
    pp::ImportTarget t{*shown_.slot, txtbillno->text(), aVdate->Text(), txtAcNo->currentText(), txtAcName->text(),
                       read(txtDiscRate->Text())};
    guardedAs(
        [&] {
            const pp::ImportResult r = pp::importRows(AccLib::gConn, t, rows, [](const QString& question) {
                return MsgBox(question, vbYesNo | vbCritical, msg::title) == vbYes;
            });
            if (!r.refusal.isEmpty()) {
                MsgBox(r.refusal, vbCritical, msg::title);
                return;
            }
            for (const QString& m : r.messages) MsgBox(m, vbOKOnly, msg::title);
            Frame3->hide();
            LoadLines();
        },
        [](const QString& d) { MsgBox(QStringLiteral("Error :") + d); });
}
