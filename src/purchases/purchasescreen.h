#pragma once
// What the purchase entry screen and the purchase-order entry screen do alike, written once as
// routines over the form: both name their controls as the system does (txtICode, lv1, MSGRID...),
// so a routine here reads a form's controls by those names, and what the screens do differently
// is an argument (the line kind, the mark-up setting, the size grid's purchase-rate message).
// Domain reads (parameters, the line list's rows) are plain functions below the templates.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidgetItem>
#include <functional>
#include <optional>
#include <vector>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/parking.h"
#include "documents/purchasetotals.h"
#include "documents/window/docwindow.h"
#include "masters/frmAccount.h"
#include "masters/frmProduct.h"
#include "masters/frmSSize.h"
#include "platform/behaviours.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/gridedit.h"
#include "platform/guard.h"
#include "platform/listfill.h"
#include "platform/widgets.h"
#include "purchases/entry.h"
#include "purchases/entrytexts.h"
#include "purchases/lines.h"
#include "purchases/sizegrid.h"
#include "purchases/totals.h"

namespace purchases::screen {

// ---- Parameters ----------------------------------------------------------------------------------

// The purchase screens' keys of the parameter row (PMETER on the master connection), read one by
// one: a key that cannot be read keeps its default. `found` is false without a row.
struct PurchaseParameters {
    bool found = false;
    double barcode = 0, changePurRate = 0, sRate = 0;
    std::optional<double> negative;  // only when it is set
    int allowModify = 0;
    QString barCodeFormat, printerPort, barLebal, rptBarcode, purBillFormat, rptPur, capColour, capSSize, barGen;
};
PurchaseParameters readPurchaseParameters(platform::Connection& master);

// ---- The line list -------------------------------------------------------------------------------

// lv1's 21 headings and widths, and one entry per line of `slot` of that kind, highest line number
// first; "Total Qty: " and the sum of quantity and free into `totalQty`.
void fillLineList(platform::Connection& c, platform::ListView* lv1, QLabel* totalQty, const parking::Slot& slot,
                  const QString& kind, bool hasNumber, const QString& capSSize, const QString& capColour);

// The batch list (the "Style" label): the item's batches in stock, 13 columns.
void fillBatchList(platform::Connection& c, platform::ListView* lVBatch, const QString& iCode);

// The sizes of the size grid, one row each in SRNO order, under its 6 headings.
void buildSizeGrid(platform::Connection& c, platform::FlexGrid* grid);
std::vector<SizeRow> sizeRows(const platform::FlexGrid* g);

// ---- Routines over the form ----------------------------------------------------------------------

template <class F>
void TaxHelp(F* f) {
    platform::FillListFromQuery(AccLib::gConn, f->txtTax,
                                QStringLiteral("SELECT TaxCode FROM TAX WHERE TaxType = ? ORDER BY TaxCode"),
                                {QStringLiteral("Purchase")}, QStringLiteral("TaxCode"));
}

template <class F>
void SupplierHelp(F* f) {
    platform::FillListFromQuery(AccLib::gConn, f->ListofSupp,
                                QStringLiteral("SELECT AcName FROM HEAD WHERE AcType = ? ORDER BY AcName"),
                                {QStringLiteral("S")}, QStringLiteral("AcName"));
}

template <class F>
void CompanyHelp(F* f) {
    for (QComboBox* brand : {f->txtBrand, f->txtTempBrand})
        platform::FillListFromQuery(AccLib::gConn, brand, QStringLiteral("SELECT CompName FROM COMPANY ORDER BY CompName"), {},
                                    QStringLiteral("CompName"));
}

// The entry row as the domain routines take it.
template <class F>
LineEntry lineEntry(const F* f) {
    auto num = [](const QWidget* w) { return AccLib::ReadNumber(platform::fieldText(w)); };
    LineEntry l;
    l.icode = f->txtICode->text();
    l.iname = f->txtIName->text();
    l.barcode = f->txtBarcode->text();
    l.bhno = f->txtBHNo->text();
    l.tax = f->txtTax->currentText();
    l.size = f->txtSize->text();
    l.colour = f->txtColour->text();
    l.style = f->txtBatchStyle->text();
    l.brand = f->txtBrand->currentText();
    l.fit = f->txtFit->text();
    l.mfg = f->txtMfgDate->Text();
    l.exp = f->txtExPdate->Text();
    l.qty = num(f->txtQty);
    l.free = num(f->txtFree);
    l.rate = num(f->txtRate);
    l.disc = num(f->txtDisc);
    l.total = num(f->txtTotal);
    l.srate = num(f->txtSRate);
    l.mrp = num(f->txtMRP);
    l.nrate = num(f->txtNRate);
    l.lotDisc = num(f->txtLotDisc);
    return l;
}

// CalcLineMargin: the line's total, net rate, marked-up sale rate and the two margin captions.
template <class F>
void CalcLineMargin(F* f, double markup) {
    const LineEntry l = lineEntry(f);
    MarginInput in;
    in.qty = l.qty;
    in.free = l.free;
    in.rate = l.rate;
    in.disc = l.disc;
    in.srate = l.srate;
    in.markup = markup;
    in.lineMrp = l.mrp;
    in.taxCode = l.tax;
    in.icode = l.icode;
    in.bhno = l.bhno;
    const LineMargin m = computeLineMargin(AccLib::gConn, in);
    if (!m.computed) return;
    f->txtTotal->setText(plainNumber(m.total));
    if (m.srate) f->txtSRate->setText(plainNumber(*m.srate));
    f->txtNRate->setText(plainNumber(m.nrate));
    f->txtMargin->setText(m.marginText);
    if (m.percentText) f->Margin->setText(*m.percentText);
}

// The totals boxes from the slot's lines (none while the number box is empty).
template <class F>
void showTotals(F* f, const documents::PurchaseTotalsOptions& o) {
    const std::vector<documents::PurchaseTotalsLine> lines =
        f->txtSrNo->text().isEmpty() ? std::vector<documents::PurchaseTotalsLine>{}
                                     : documents::purchaseSlotLines(AccLib::gConn, f->slot());
    const documents::PurchaseTotals t = documents::computePurchaseTotals(lines, o);
    f->txtSAmt->setText(t.hasLines ? plainNumber(t.sAmt) : QString());
    f->txtTaxAmt->setText(plainNumber(t.taxAmt));
    f->txtDiscAmt->setText(plainNumber(t.discAmt));
    f->txtINCDiscount->setText(t.incDiscount != 0 ? plainNumber(t.incDiscount) : QString());
    f->txtBamt->setText(plainNumber(t.bamt));
}

// lv1_DblClick: the selected line's cells back into the entry row ("Set Multiple Size" unticked);
// its line number, or nothing over an empty list. The caller marks the line taken back.
template <class F>
std::optional<qint64> takeBack(F* f) {
    platform::ListView* lv1 = f->lv1;
    if (lv1->count() == 0 || lv1->selectedRow() < 0) return std::nullopt;
    const int r = lv1->selectedRow();
    auto cell = [lv1, r](int c) { return lv1->itemText(r, c); };
    f->txtICode->setText(cell(0));
    f->txtIName->setText(cell(1));
    f->mEditItemName = cell(1);
    f->txtQty->setText(cell(2));
    f->txtFree->setText(cell(8));
    f->txtRate->setText(cell(3));
    f->txtTotal->setText(cell(4));
    f->txtDisc->setText(cell(5));
    f->txtTax->setEditText(cell(7));
    f->txtBHNo->setText(cell(10));
    f->txtSize->setText(cell(12));
    f->txtColour->setText(cell(13));
    f->txtMRP->setText(cell(14));
    if (!cell(15).trimmed().isEmpty()) f->txtExPdate->setText(cell(15));
    if (!cell(16).trimmed().isEmpty()) f->txtMfgDate->setText(cell(16));
    f->txtLotDisc->setText(cell(17));
    f->txtBatchStyle->setText(cell(18));
    f->Check1->setChecked(false);
    return qint64(AccLib::ReadNumber(cell(9)));
}

// The chosen batch of the batch list into the entry row's batch fields (MRP, net and sale rate,
// size, colour, dates); the caller puts the batch number and rate where its row keeps them.
template <class F>
void batchIntoRow(F* f, int r) {
    auto cell = [f, r](int c) { return f->lVBatch->itemText(r, c); };
    f->txtMRP->setText(cell(1));
    f->txtNRate->setText(cell(3));
    f->txtSRate->setText(cell(4));
    f->txtSize->setText(cell(5));
    f->txtColour->setText(cell(6));
    f->txtExPdate->setText(cell(7));
    f->txtMfgDate->setText(cell(8));
}

// ---- Look-ups on leaving a field ------------------------------------------------------------------

// The supplier's number from the name typed (kept when no account has that name).
template <class F>
void supplierLeft(F* f) {
    const platform::Condition same = AccLib::gConn.dialect().sameText(QStringLiteral("AcName"), f->txtAcName->text());
    const auto rows = platform::select(AccLib::gConn, QStringLiteral("SELECT AcNo FROM HEAD WHERE ") + same.sql, same.params);
    if (!rows.empty()) f->txtAcNo->setText(AccLib::NullToStr(rows.front().value(0)));
}

// The item by its code: name, purchase tax, sale rate (into the MRP too) and barcode, then the
// quantity; a code not in PRODUCT sends the focus to the name. Returns the item's sale tax code.
template <class F>
std::optional<QString> codeLeft(F* f) {
    if (f->txtICode->text().isEmpty()) return std::nullopt;
    const auto rows = platform::select(
        AccLib::gConn, QStringLiteral("SELECT IName, PTax, STax, SRate, LotNo FROM PRODUCT WHERE Icode = ? ORDER BY Icode"),
        {f->txtICode->text()});
    if (rows.empty()) {
        docwindow::focus(f->txtIName);
        return std::nullopt;
    }
    const QSqlRecord& p = rows.front();
    f->txtIName->setText(AccLib::NullToStr(p.value(0)));
    if (!p.value(1).isNull()) f->txtTax->setEditText(AccLib::NullToStr(p.value(1)));
    if (!p.value(3).isNull()) {
        f->txtSRate->setText(plainNumber(AccLib::NullToNum(p.value(3))));
        f->txtMRP->setText(plainNumber(AccLib::NullToNum(p.value(3))));
    }
    if (!p.value(4).isNull()) f->txtBarcode->setText(AccLib::NullToStr(p.value(4)));
    docwindow::focus(f->txtQty);
    return AccLib::NullToStr(p.value(2));
}

// The item by its name (EnterItemByName's purchase member): code, sale rate and a missing MRP;
// unless it is the name of the line taken back, brand, barcode, tax and the purchase rate (the
// item's last purchase, else its PRATE); the size grid's rate follows the line's. Returns the
// item's sale tax code when the name was found.
template <class F>
std::optional<QString> nameLeft(F* f, const QString& counter) {
    std::optional<QString> stax;
    if (!f->txtIName->text().isEmpty()) {
        const platform::Condition same = AccLib::gConn.dialect().sameText(QStringLiteral("IName"), f->txtIName->text());
        const auto rows = platform::select(
            AccLib::gConn,
            QStringLiteral("SELECT Icode, STax, SRate, Company, LotNo, PTax, PRate FROM PRODUCT WHERE %1 ORDER BY IName").arg(same.sql),
            same.params);
        if (!rows.empty()) {
            const QSqlRecord& p = rows.front();
            f->txtICode->setText(AccLib::NullToStr(p.value(0)));
            stax = AccLib::NullToStr(p.value(1));
            const QString srate = plainNumber(AccLib::NullToNum(p.value(2)));
            f->txtSRate->setText(srate);
            auto mrp = [f] { return AccLib::ReadNumber(f->txtMRP->Text()); };
            if (mrp() <= 0) f->txtMRP->setText(srate);
            if (f->txtIName->text() != f->mEditItemName) {
                f->txtBrand->setEditText(AccLib::NullToStr(p.value(3)));
                f->txtTempBrand->setEditText(AccLib::NullToStr(p.value(3)));
                f->txtBarcode->setText(AccLib::NullToStr(p.value(4)));
                f->txtTax->setEditText(AccLib::NullToStr(p.value(5)));
                const QVariant last = lastPurchaseRate(AccLib::gConn, counter, f->txtICode->text());
                f->txtRate->setText(last.isValid() ? plainNumber(last.toDouble()) : QString());
                if (AccLib::ReadNumber(f->txtRate->Text()) <= 0) f->txtRate->setText(plainNumber(AccLib::NullToNum(p.value(6))));
            }
        }
    }
    f->txttempPrate->setText(f->txtRate->Text());
    return stax;
}

// A barcode of the item barcode table: name, code, brand (both boxes), tax, and the item's sale
// rate into the rate and MRP boxes, then the quantity; elsewhere the focus goes to the code box.
// Returns the item's sale tax code when it was found.
template <class F>
std::optional<QString> itemBarcodeLeft(F* f) {
    const auto rows = platform::select(
        AccLib::gConn,
        QStringLiteral("SELECT p.IName, p.Icode, p.PTax, p.Company, p.STax, p.SRate FROM PRODUCT_BR b LEFT JOIN PRODUCT p "
                       "ON p.Icode = b.ICODE WHERE b.LOTNO = ?"),
        {f->txtBarcode->text()});
    if (rows.empty()) {
        docwindow::focus(f->txtICode);
        return std::nullopt;
    }
    const QSqlRecord& p = rows.front();
    f->txtIName->setText(AccLib::NullToStr(p.value(0)));
    f->txtICode->setText(AccLib::NullToStr(p.value(1)));
    f->txtBrand->setEditText(AccLib::NullToStr(p.value(3)));
    f->txtTempBrand->setEditText(AccLib::NullToStr(p.value(3)));
    f->txtTax->setEditText(AccLib::NullToStr(p.value(2)));
    f->txtSRate->setText(plainNumber(AccLib::NullToNum(p.value(5))));
    f->txtMRP->setText(plainNumber(AccLib::NullToNum(p.value(5))));
    docwindow::focus(f->txtQty);
    return AccLib::NullToStr(p.value(4));
}

// The batch the row names (item and batch number): its size, colour, MRP and dates; from the
// style box its brand and fit too.
template <class F>
void batchLeft(F* f, bool fromStyle) {
    const auto rows = platform::select(
        AccLib::gConn, QStringLiteral("SELECT SSize, Colour, COMPANY, FIT, Mrp, MFG, EXP FROM BATCH WHERE ICode = ? AND Bhno = ?"),
        {f->txtICode->text(), f->txtBHNo->text()});
    if (rows.empty()) return;
    const QSqlRecord& b = rows.front();
    f->txtSize->setText(AccLib::NullToStr(b.value(0)));
    f->txtColour->setText(AccLib::NullToStr(b.value(1)));
    if (fromStyle) {
        f->txtBrand->setEditText(AccLib::NullToStr(b.value(2)));
        f->txtFit->setText(AccLib::NullToStr(b.value(3)));
    }
    f->txtMRP->setText(plainNumber(AccLib::NullToNum(b.value(4))));
    f->txtMfgDate->setText(AccLib::NullToStr(b.value(5)));
    f->txtExPdate->setText(AccLib::NullToStr(b.value(6)));
}

// ---- The two detail frames ------------------------------------------------------------------------

// The boxes of "Product Detail" (Frame5, which the screen has made where its stacking and tab
// order want it), the frame at `left`, `top` of Frame6; the screen keeps the size and colour
// captions where it names them, and gives the captions of the net rate and the manufacturing
// date. Their geometry in twips, to apply once the frame's neighbours are placed.
struct DetailCaptions {
    const char *netRate, *mfg;
};
template <class F>
std::vector<platform::Place> buildDetailFrame(F* f, QLabel*& sizeCaption, QLabel*& colourCaption, const DetailCaptions& captions,
                                              int left, int top) {
    using platform::MaskedBox;
    auto label = [](QWidget* p, const char* text) { return new QLabel(QString::fromLatin1(text), p); };
    auto combo = [](QWidget* p) {
        auto* c = new QComboBox(p);
        c->setEditable(true);
        return c;
    };
    auto box = [](QWidget* p, const char* mask = nullptr) {
        auto* b = new MaskedBox(p);
        if (mask) b->setMask(QString::fromLatin1(mask));
        else b->setFormat(QStringLiteral("#,##0.00"));
        return b;
    };
    QGroupBox* fr = f->Frame5;
    f->txtBatchStyle = new QLineEdit(fr);
    f->txtBHNo = new QLineEdit(fr);
    f->txtSize = new QLineEdit(fr);
    f->txtMRP = box(fr);
    f->txtNRate = box(fr);
    f->txtColour = new QLineEdit(fr);
    f->txtMfgDate = box(fr, "##-##-####");
    f->txtExPdate = box(fr, "##-##-####");
    f->txtLotDisc = box(fr);
    f->txtTax = combo(fr);
    f->txtFit = new QLineEdit(fr);
    f->txtBrand = combo(fr);
    sizeCaption = label(fr, "Size");
    colourCaption = label(fr, "Colour");
    f->Label25 = label(fr, "Style");
    fr->hide();
    return {
        {fr, left, top, 9180, 1650},
        {f->Label25, 60, 200, 900, 240}, {f->txtBatchStyle, 1000, 200, 1500, 285},
        {label(fr, "Batch"), 2600, 200, 600, 240}, {f->txtBHNo, 3250, 200, 2200, 285},
        {sizeCaption, 5500, 200, 700, 240}, {f->txtSize, 6250, 200, 900, 285},
        {label(fr, "MRP"), 7200, 200, 500, 240}, {f->txtMRP, 7750, 200, 1300, 285},
        {label(fr, captions.netRate), 60, 560, 900, 240}, {f->txtNRate, 1000, 560, 1500, 285},
        {colourCaption, 2600, 560, 600, 240}, {f->txtColour, 3250, 560, 950, 285},
        {label(fr, captions.mfg), 4230, 560, 600, 240}, {f->txtMfgDate, 4850, 560, 1050, 285},
        {label(fr, "Exp"), 5930, 560, 400, 240}, {f->txtExPdate, 6350, 560, 1100, 285},
        {label(fr, "Disc Rs."), 7500, 560, 700, 240}, {f->txtLotDisc, 8250, 560, 800, 285},
        {label(fr, "Tax"), 60, 920, 900, 240}, {f->txtTax, 1000, 920, 1500, 285},
        {label(fr, "Fit Type"), 2600, 920, 700, 240}, {f->txtFit, 3350, 920, 1200, 285},
        {label(fr, "Brand"), 4650, 920, 600, 240}, {f->txtBrand, 5300, 920, 2000, 285},
    };
}

// The boxes of "Size Details" (Frame7, made by the screen): the shared boxes in their entry order,
// the grid with its cell editor Text1, "By Row", "Hide", the totals and its Add; the frame hidden,
// at `left`, `top` of Frame6; the screen keeps the colour caption where it names it. Their
// geometry in twips.
template <class F>
std::vector<platform::Place> buildSizeFrame(F* f, QLabel*& colourCaption, int left, int top) {
    using platform::MaskedBox;
    auto label = [](QWidget* p, const char* text) { return new QLabel(QString::fromLatin1(text), p); };
    auto box = [](QWidget* p, const char* mask = nullptr) {
        auto* b = new MaskedBox(p);
        if (mask) b->setMask(QString::fromLatin1(mask));
        else b->setFormat(QStringLiteral("#,##0.00"));
        return b;
    };
    QGroupBox* fr = f->Frame7;
    f->txttempbhno = new QLineEdit(fr);
    f->txttempColour = new QLineEdit(fr);
    f->txttempmfgcode = box(fr, "##-##-####");
    f->txttempexpcode = box(fr, "##-##-####");
    f->txttempmrp = box(fr);
    f->txttempqty = box(fr);
    f->txttempPrate = box(fr);
    f->txtTempSRate = box(fr);
    f->txtTempBrand = new QComboBox(fr);
    f->txtTempBrand->setEditable(true);
    f->txttempFit = new QLineEdit(fr);
    f->txtDisc1 = box(fr);
    f->MSGRID = new platform::FlexGrid(fr);
    f->Text1 = new QLineEdit(fr);
    f->ChkbyRow = new QCheckBox(QStringLiteral("By Row"), fr);
    f->ChkbyRow->setChecked(true);
    f->Check2 = new QCheckBox(QStringLiteral("Hide"), fr);
    f->txtTotalQty = new QLineEdit(fr);
    f->txttotalAmount = new QLineEdit(fr);
    f->txtAvgRate = new QLineEdit(fr);
    for (QLineEdit* e : {f->txtTotalQty, f->txttotalAmount, f->txtAvgRate}) e->setReadOnly(true);
    f->Command1 = new QPushButton(QStringLiteral("&Add"), fr);
    f->Label50 = label(fr, "Add New Size");
    colourCaption = label(fr, "Colour");
    fr->hide();
    QWidget* order[] = {f->txttempbhno, f->txttempColour, f->txttempmfgcode, f->txttempexpcode, f->txttempmrp, f->txttempqty,
                        f->txttempPrate, f->txtTempSRate, f->txtTempBrand, f->txttempFit, f->txtDisc1, f->MSGRID};
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    return {
        {fr, left, top, 6260, 4300},
        {label(fr, "Batch/Style"), 100, 240, 1000, 240}, {f->txttempbhno, 1120, 240, 1500, 285},
        {colourCaption, 100, 570, 1000, 240}, {f->txttempColour, 1120, 570, 1500, 285},
        {label(fr, "Mfg Date"), 100, 900, 1000, 240}, {f->txttempmfgcode, 1120, 900, 1500, 285},
        {label(fr, "Exp Date."), 100, 1230, 1000, 240}, {f->txttempexpcode, 1120, 1230, 1500, 285},
        {label(fr, "MRP"), 100, 1560, 1000, 240}, {f->txttempmrp, 1120, 1560, 1500, 285},
        {label(fr, "Qty SET"), 100, 1890, 1000, 240}, {f->txttempqty, 1120, 1890, 1500, 285},
        {label(fr, "Prate"), 100, 2220, 1000, 240}, {f->txttempPrate, 1120, 2220, 1500, 285},
        {label(fr, "SRate"), 100, 2550, 1000, 240}, {f->txtTempSRate, 1120, 2550, 1500, 285},
        {label(fr, "Brand"), 100, 2880, 1000, 240}, {f->txtTempBrand, 1120, 2880, 1500, 285},
        {label(fr, "Fit Type"), 100, 3210, 1000, 240}, {f->txttempFit, 1120, 3210, 1500, 285},
        {label(fr, "Disc%"), 100, 3540, 1000, 240}, {f->txtDisc1, 1120, 3540, 1500, 285},
        {f->Command1, 1120, 3880, 1500, 330},
        {f->MSGRID, 2750, 240, 3400, 2900},
        {f->ChkbyRow, 2750, 3200, 1100, 240}, {f->Check2, 3900, 3200, 800, 240}, {f->Label50, 4750, 3200, 1400, 240},
        {label(fr, "Total Qty"), 2750, 3540, 1100, 240}, {f->txtTotalQty, 2750, 3800, 1100, 285},
        {label(fr, "Total Amt"), 3900, 3540, 1100, 240}, {f->txttotalAmount, 3900, 3800, 1100, 285},
        {label(fr, "Avg Rate"), 5050, 3540, 1100, 240}, {f->txtAvgRate, 5050, 3800, 1100, 285},
    };
}

// ---- The entry row's keys and look-ups ----------------------------------------------------------

// Binds what the two screens' header and entry row do alike: the Enter chain (from the bill
// discount to `afterDiscRate`, the screen's own boxes between them bound by the screen), Esc
// (`cancel`) in the header and the details, the quantity's Enter and F2, the barcode's Enter, the
// supplier and item pick lists (F10 the account and product masters, F4 nothing), the look-ups on
// leaving a box (the screen's txtAcName_LostFocus, txtICode_LostFocus, txtIName_LostFocus,
// txtBarcode_Lookup, txtBHNo_LostFocus), the rate's total and margin, the MRP default and the hints.
template <class F>
void bindEntryRow(F* f, const platform::EscAction& cancel, QWidget* afterDiscRate) {
    using namespace platform;
    auto hide5 = EscAction::hideFrame(f->Frame5, f->txtQty);
    auto hide5Only = EscAction::hideFrame(f->Frame5, nullptr);
    EnterToNext({
        {f->txtS, f->aVdate},
        {f->aVdate, f->txtAcName, cancel},
        {f->txtbillno, f->aVPdate, cancel},
        {f->aVPdate,
         Next([f] { docwindow::focus(f->OptionCredit->isChecked() ? static_cast<QWidget*>(f->OptionCredit) : f->OptionCash); }),
         cancel},
        {f->OptionCash, f->txtDiscRate},
        {f->OptionCredit, f->txtDiscRate, cancel},
        {f->txtDiscRate, afterDiscRate},
        {f->txtICode, f->txtIName},
        {f->txtSize, f->txtMRP, hide5Only},
        {f->txtMRP, f->txtNRate, hide5},
        {f->txtNRate, f->txtColour, hide5},
        {f->txtColour, f->txtMfgDate, hide5},
        {f->txtMfgDate, f->txtExPdate, hide5},
        {f->txtExPdate, f->txtLotDisc, hide5},
        {f->txtLotDisc, f->txtTax, hide5},
        {f->txtTax, f->txtFit, hide5},
        {f->txtFit, f->txtBrand, hide5},
        {f->txtBrand, f->txtFree, hide5},
        {f->txtBatchStyle, f->txtSize, hide5Only},
        {f->txtBHNo, f->txtSize, hide5Only},
        {f->txtFree, Next([f] { docwindow::focus(f->txtRate->isEnabled() ? static_cast<QWidget*>(f->txtRate) : f->txtDisc); })},
        {f->txtRate, f->txtSRate},
        {f->txtSRate, f->txtDisc},
        {f->txtDisc, f->cmdAdd},
        {f->txtOther, f->cmdNew},
    });
    onKeyDown(f->txtSrNo, [f](int key, int) {
        if (key == vbKeyReturn) docwindow::focus(f->aVdate);
    });
    // Enter with "Set Multiple Size" ticked opens the size frame: see entryEvent.
    onKeyDown(f->txtQty, [f](int key, int) {
        if (key == vbKeyReturn && f->Check1->isChecked()) return;
        if (key == vbKeyReturn) {
            f->Frame5->show();
            docwindow::focus(f->txtBatchStyle);
        } else if (key == vbKeyF2) {
            f->Frame5->show();
            docwindow::focus(f->txtSize);
        }
    });
    onKeyDown(f->txtBarcode, [f](int key, int) {
        if (key != vbKeyReturn) return;
        if (f->txtBarcode->text().isEmpty()) docwindow::focus(f->txtICode);
        else f->txtBarcode_Lookup();
    });
    f->ListofSupp->setEmptyText(entrytexts::noSuppliers);
    TypeAheadFilter(AccLib::gConn, f->txtAcName, f->ListofSupp, {QStringLiteral("HEAD"), QStringLiteral("AcName")});
    PickFromList(f->ListofSupp, f->txtAcName);
    ListKeyDown(f->ListofSupp, f->txtAcName);
    ListOnDownKey(f->txtAcName, f->ListofSupp, f->txtbillno, DownKeys{{}, cancel, [] {
        // F10 makes a new supplier: the account form opens on the type the supplier list takes.
        if (auto* a = showForm<frmAccount>()) a->openForSupplier();
    }, false, false, true});
    // The item list holds the names that begin with the typed text (a row-limited read of the
    // name index), refilled before the type-ahead places it; an exact name leaves it as it is.
    onChange(f->txtIName, [f] {
        const QString t = f->txtIName->text();
        if (t.isEmpty() ||
            platform::scalar(AccLib::gConn, QStringLiteral("SELECT COUNT(*) FROM PRODUCT WHERE IName = ?"), {t}).toInt() > 0)
            return;
        f->ListofItem->clear();
        f->ListofItem->addItems(itemNamesBeginning(AccLib::gConn, t));
    });
    onKeyDown(f->txtIName, [f](int key, int) {
        if (key != vbKeyReturn || !f->txtIName->text().isEmpty()) return;
        f->ListofItem->clear();
        f->ListofItem->addItems(itemNamesBeginning(AccLib::gConn, QString()));
    });
    TypeAheadFilter(AccLib::gConn, f->txtIName, f->ListofItem, {QStringLiteral("PRODUCT"), QStringLiteral("IName")});
    PickFromList(f->ListofItem, f->txtIName);
    ListKeyDown(f->ListofItem, f->txtIName);
    ListOnDownKey(f->txtIName, f->ListofItem, f->txtQty, DownKeys{{}, {}, [] { showForm<frmProduct>(); }, false, false, true});
    onGotFocus(f->txtAcName, [f] { f->setKeyPreview(false); });
    onLostFocus(f->txtAcName, [f] { f->txtAcName_LostFocus(); });
    onLostFocus(f->txtICode, [f] { f->txtICode_LostFocus(); });
    onLostFocus(f->txtIName, [f] { f->txtIName_LostFocus(); });
    onLostFocus(f->txtBarcode, [f] {
        if (!f->txtBarcode->text().isEmpty()) f->txtBarcode_Lookup();
    });
    auto num = [](const QWidget* w) { return AccLib::ReadNumber(fieldText(w)); };
    onLostFocus(f->txtRate, [f, num] {
        f->txtTotal->setText(plainNumber(num(f->txtQty) * num(f->txtRate)));
        f->CalcLineMargin();
    });
    onLostFocus(f->txtDisc, [f, num] {
        if (num(f->txtQty) + num(f->txtFree) >= 1) f->CalcLineMargin();
    });
    onLostFocus(f->txtExPdate, [f, num] {
        if (num(f->txtMRP) <= 0) f->txtMRP->setText(f->txtSRate->Text());
    });
    onLostFocus(f->txtBatchStyle, [f] { f->txtBHNo_LostFocus(true); });
    onLostFocus(f->txtBHNo, [f] { f->txtBHNo_LostFocus(false); });
    for (QWidget* w : std::initializer_list<QWidget*>{f->txtDiscRate, f->txtOther, f->txtDRCr})
        onLostFocus(w, [f] { f->CalcTotals(); });
    SelectAllOnFocus({f->aVdate, f->aVPdate, f->txtDiscRate, f->txtQty, f->txtMRP, f->txtNRate, f->txtMfgDate, f->txtExPdate,
                      f->txtFree, f->txtRate, f->txtSRate, f->txtDisc, f->txtOther, f->txtTotal});
    StatusHint(f->St1, {
        {f->aVPdate, QStringLiteral("Entre Bill Date ")},
        {f->cmdAdd, QStringLiteral("Press Enter for Add Record")},
        {f->cmdDelete, QStringLiteral("Press Entre For Delete Invoice ")},
        {f->cmdEdit, QStringLiteral("Press Entre and Select Invoice for Edit")},
        {f->cmdLogOff, QStringLiteral("Press Enter for Exit Purchase Invoice")},
        {f->cmdModify, QStringLiteral("Selected Record And Press Entre for Modify  ")},
        {f->cmdNew, QStringLiteral("Add New Purchase Invoices ")},
        {f->cmdRefresh, QStringLiteral("Refresh Current Entry  ")},
        {f->cmdremove, QStringLiteral("Press Edit Button and Select Invoice Then Press Delete Button For Delete  ")},
        {f->OptionCash, QStringLiteral("Payment Mode Cash/Credit ")},
        {f->OptionCredit, QStringLiteral("Payment Mode Cash/Credit ")},
        {f->txtAcName, QStringLiteral("Entre Party Name , Press F10 for New Supp, Press F4 for Select Supp")},
        {f->txtbillno, QStringLiteral("Entre Bill No ")},
        {f->txtDiscRate, QStringLiteral("Entre Discount(%) on Bill Amount")},
        {f->txtICode, QStringLiteral("Enter Item Code or BarCode")},
        {f->txtIName, QStringLiteral("Entre Item Name , Press F10 for New Item Entry, Press F4 for Select Item From List")},
        {f->txtQty, QStringLiteral("Entre Qnty ")},
        {f->txtFree, QStringLiteral("Entre Free ")},
        {f->txtRate, QStringLiteral("Entre Rate ")},
        {f->txtDisc, QStringLiteral("Entre Discount(%) ")},
        {f->txtTotal, QStringLiteral("Total Amount ")},
    });
    f->Label25->installEventFilter(f);
    f->Label50->installEventFilter(f);
}

// The clicks and the key the screen's event filter hands here (true: the event is used up): the
// "Style" label (the batch list), "Add New Size" (the size master), and Enter in the quantity with
// "Set Multiple Size" ticked, which opens the size frame and ends there: the frame's style box
// switches the form's key handling on, which must not see this Enter again on its way up.
template <class F>
bool entryEvent(F* f, QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (watched == f->Label25 && press) {
        platform::guarded([f] { f->Label25_Click(); });
        return true;
    }
    if (watched == f->Label50 && press) {
        platform::guarded([] { platform::showForm<frmSSize>(); });
        return true;
    }
    if (watched == f->txtQty && event->type() == QEvent::KeyPress && f->Check1->isChecked() &&
        platform::keyCode(static_cast<QKeyEvent*>(event)) == platform::vbKeyReturn) {
        platform::guarded([f] {
            f->Frame7->show();
            f->Frame7->raise();
            docwindow::focus(f->txttempbhno);
        });
        return true;
    }
    return false;
}

// The "Style" label shows the item's batches, or hides them again.
template <class F>
void toggleBatchList(F* f) {
    if (f->lVBatch->isVisible()) {
        f->lVBatch->hide();
        return;
    }
    f->BatchHelp();
    platform::showList(f->lVBatch);
}

// The Add's checks in their order, each refusal said with the focus where it sends it (an empty
// number: "Invalid Bill No. !!" and `refresh`); a rate of 0 only warned; the MRP question over a
// stored batch of the line's key. Then the line's inclusive tax into mInclusiveSTax, the blank
// size and colour "NILL", an empty discount "0" and the margin. The item's name and sale rate, or
// nothing when the Add stops.
struct CheckedItem {
    QString iname;
    QVariant srate;
};
template <class F>
std::optional<CheckedItem> checkLine(F* f, const std::function<void()>& refresh, QWidget* partyFocus) {
    using namespace platform;
    auto num = [](const QWidget* w) { return AccLib::ReadNumber(fieldText(w)); };
    auto stop = [](const QString& text, QWidget* to) {
        MsgBox(text, vbOKOnly | vbCritical, entrytexts::title);
        docwindow::focus(to);
        return std::nullopt;
    };
    if (f->txtSrNo->text().trimmed().isEmpty()) {
        MsgBox(entrytexts::invalidBillNo, vbOKOnly | vbCritical, entrytexts::title);
        refresh();
        return std::nullopt;
    }
    if (f->txtAcNo->text().isEmpty()) return stop(entrytexts::invalidPartyCode, partyFocus);
    const auto item = platform::select(
        AccLib::gConn, QStringLiteral("SELECT IName, SRate FROM PRODUCT WHERE Icode = ? ORDER BY IName"), {f->txtICode->text()});
    if (item.empty()) return stop(entrytexts::invalidItem, f->txtICode);
    const CheckedItem checked{AccLib::NullToStr(item.front().value(0)), item.front().value(1)};
    f->txtIName->setText(checked.iname);
    if (num(f->txtMRP) <= 0) {
        MsgBox(entrytexts::invalidMrp, vbOKOnly | vbCritical, entrytexts::title);
        f->Frame5->show();
        docwindow::focus(f->txtMRP);
        return std::nullopt;
    }
    if (num(f->txtQty) + num(f->txtFree) <= 0) return stop(entrytexts::invalidQty, f->txtQty);
    if (num(f->txtRate) <= 0) MsgBox(entrytexts::invalidRate, vbOKOnly | vbCritical, entrytexts::title);
    const auto batch = platform::select(AccLib::gConn, QStringLiteral("SELECT Mrp FROM BATCH WHERE ICode = ? AND Bhno = ?"),
                                        {f->txtICode->text(), f->txtBHNo->text()});
    if (!batch.empty() && AccLib::NullToNum(batch.front().value(0)) != num(f->txtMRP)) {
        const QString q = entrytexts::changeMrp + QLatin1Char('\r') + QStringLiteral("Old MRP : ") +
                          AccLib::NullToStr(batch.front().value(0)) + QLatin1Char('\r') + QStringLiteral("New MRP : ") +
                          f->txtMRP->Text() + QLatin1Char('\r') + entrytexts::mrpAdvice;
        if (MsgBox(q, vbYesNo | vbQuestion, entrytexts::title) != vbYes) {
            docwindow::focus(f->txtBatchStyle);
            return std::nullopt;
        }
    }
    // The inclusive tax belongs to this line: a line under another code carries none.
    f->mInclusiveSTax = 0;
    if (num(f->txtRate) > 0) {
        const auto tax = platform::select(AccLib::gConn, QStringLiteral("SELECT OnInclusive, STax FROM TAX WHERE TaxCode = ?"),
                                          {f->txtTax->currentText()});
        if (!tax.empty() && AccLib::NullToNum(tax.front().value(0)) == 1)
            f->mInclusiveSTax = AccLib::NullToNum(tax.front().value(1));
    }
    if (f->txtSize->text().trimmed().isEmpty()) f->txtSize->setText(QStringLiteral("NILL"));
    if (f->txtColour->text().trimmed().isEmpty()) f->txtColour->setText(QStringLiteral("NILL"));
    if (f->txtDisc->Text().isEmpty()) f->txtDisc->setText(QStringLiteral("0"));
    f->CalcLineMargin();
    return checked;
}

// ---- The size grid ---------------------------------------------------------------------------------

template <class F>
void SizeGridTotals(F* f) {
    const SizeTotals t = sizeGridTotals(sizeRows(f->MSGRID));
    for (int r = 1; r < f->MSGRID->Rows(); ++r) f->MSGRID->setTextMatrix(r, 6, t.rowTotals[size_t(r - 1)]);
    f->txtTotalQty->setText(plainNumber(t.qty));
    f->txttotalAmount->setText(plainNumber(t.amount));
    if (t.avgRate) f->txtAvgRate->setText(plainNumber(*t.avgRate));
}

// A shared box's text into its column of every size row.
template <class F>
void copySetValue(F* f, int column, const QWidget* box) {
    const QString text = platform::fieldText(box);
    for (int r = 1; r < f->MSGRID->Rows(); ++r) f->MSGRID->setTextMatrix(r, column, text);
}

// The size grid's cell editor (upper-case, columns 2 to 5, "By Row" down or across with the wrap,
// totals on each stored cell), the shared boxes filling their columns as they change (and, with
// `refillOnLeave`, again as they are left), and the key preview the frame's boxes switch.
template <class F>
platform::GridCellEditor* bindSizeGrid(F* f, bool refillOnLeave) {
    auto* editor = new platform::GridCellEditor(f->MSGRID, f->Text1, f);
    editor->setByRow([f] { return f->ChkbyRow->isChecked(); });
    editor->setEditable([](int, int col) { return col >= 2 && col <= 5; });
    editor->setAdvance([f] {
        platform::FlexGrid* g = f->MSGRID;
        const int row = g->Row(), col = g->Col(), last = g->Rows() - 1;
        if (f->ChkbyRow->isChecked()) {
            if (row < last) g->setRow(row + 1);
        } else if (col < 5) {
            g->setCol(col + 1);
        } else if (row < last) {
            g->setRow(row + 1);
            g->setCol(2);
        }
        return true;
    });
    editor->setOnCommit([f](int, int, const QString&) { SizeGridTotals(f); });
    // The set boxes move on with Enter through the form's own key handling, which they switch on;
    // the grid switches it off so that Enter and Esc reach the grid and its editor.
    platform::onGotFocus(f->MSGRID, [f] { f->setKeyPreview(false); });
    for (QWidget* w : {static_cast<QWidget*>(f->txttempbhno), static_cast<QWidget*>(f->txttempmrp),
                       static_cast<QWidget*>(f->txttempPrate)})
        platform::onGotFocus(w, [f] { f->setKeyPreview(true); });
    platform::EnterToNext(f->txtDisc1, f->MSGRID);
    const std::pair<int, QWidget*> boxes[] = {{2, f->txttempqty}, {3, f->txttempmrp}, {4, f->txttempPrate}, {5, f->txtTempSRate}};
    for (auto [column, box] : boxes) platform::onChange(box, [f, column, box] { copySetValue(f, column, box); });
    if (refillOnLeave)
        for (auto [column, box] : boxes)
            if (column != 2) platform::onLostFocus(box, [f, column, box] { copySetValue(f, column, box); });
    return editor;
}

// What the accept of the size grid does when one size's line Add stops on a check.
enum class RefusedSize {
    Stop,  // the accept ends; the sizes already added leave the grid, the line quantity shows the rest
    Skip,  // that size is not stored, the next one is tried
};

// Command1_Click: every row checked first (nothing stored on a refusal), then one line per size
// with a quantity through `addLine` (true when it wrote the line), the frame's shared boxes and
// the row's cells in the entry row; at the end the frame hidden and the grid built again.
template <class F>
void acceptSizeGrid(F* f, const std::function<bool()>& addLine, const QString& invalidPurRate, RefusedSize refused) {
    using platform::MsgBox;
    SizeGridTotals(f);
    const std::vector<SizeRow> rows = sizeRows(f->MSGRID);
    const SizeCheckResult check = checkSizeRows(AccLib::ReadNumber(f->txtQty->Text()), rows);
    auto refuse = [](const QString& text, QWidget* to) {
        MsgBox(text, platform::vbOKOnly | platform::vbCritical, entrytexts::title);
        docwindow::focus(to);
    };
    switch (check.check) {
    case SizeCheck::Ok: break;
    case SizeCheck::QtyNotMatch: return refuse(kQtyNotMatchMessage, nullptr);
    case SizeCheck::InvalidMrp: return refuse(kSizeInvalidMrpMessage, f->txttempmrp);
    case SizeCheck::InvalidSaleRate: return refuse(kSizeInvalidSaleRateMessage, f->txtTempSRate);
    case SizeCheck::InvalidPurRate: return refuse(invalidPurRate, f->txttempPrate);
    }
    const QString icode = f->txtICode->text(), iname = f->txtIName->text();
    if (f->txttempColour->text().isEmpty()) f->txttempColour->setText(kNoColour);
    const QString style = f->txttempbhno->text(), colour = f->txttempColour->text();
    for (int i = 0; i < int(rows.size()); ++i) {
        const SizeRow& r = rows[size_t(i)];
        if (!rowTaken(r)) continue;
        f->txtBHNo->setText(sizeBatchNo(style, r.size, colour));
        f->txtBatchStyle->setText(style);
        f->txtColour->setText(colour);
        f->txtBrand->setEditText(f->txtTempBrand->currentText());
        f->txtFit->setText(f->txttempFit->text());
        f->txtDisc->setText(f->txtDisc1->Text());
        f->txtExPdate->setText(f->txttempexpcode->Text());
        f->txtMfgDate->setText(f->txttempmfgcode->Text());
        f->txtQty->setText(r.qty);
        f->txtSize->setText(r.size);
        f->txtMRP->setText(r.mrp);
        f->txtRate->setText(r.prate);
        f->txtSRate->setText(r.srate);
        f->txtTotal->setText(r.total);
        const bool added = addLine();
        if (!added && refused == RefusedSize::Stop) {
            SizeGridTotals(f);
            f->txtQty->setText(f->txtTotalQty->text());
            return;
        }
        if (added && refused == RefusedSize::Stop) f->MSGRID->setTextMatrix(i + 1, 2, QString());  // a line of the bill now
        f->txtICode->setText(icode);
        f->txtIName->setText(iname);
    }
    f->txtICode->clear();
    f->txtIName->clear();
    f->Frame7->hide();
    docwindow::focus(f->txtIName);
    buildSizeGrid(AccLib::gConn, f->MSGRID);
}

}  // namespace purchases::screen
