#pragma once
// What the purchase entry screen and the purchase-order entry screen do alike, written once as
// routines over the form: both name their controls as the system does (txtICode, lv1, MSGRID...),
// so a routine here reads a form's controls by those names, and what the screens do differently
// is an argument (the line kind, the mark-up setting, the size grid's purchase-rate message).
// Domain reads (parameters, the line list's rows) are plain functions below the templates.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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
#include "platform/behaviours.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/gridedit.h"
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

// lv1_DblClick: the selected line back into the entry row ("Set Multiple Size" unticked, the
// line mode "EDIT"); false, nothing done, over an empty list.
template <class F>
bool takeBack(F* f) {
    platform::ListView* lv1 = f->lv1;
    if (lv1->count() == 0 || lv1->selectedRow() < 0) return false;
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
    f->mLineSrNo = int(AccLib::ReadNumber(cell(9)));
    f->txtBHNo->setText(cell(10));
    f->txtSize->setText(cell(12));
    f->txtColour->setText(cell(13));
    f->txtMRP->setText(cell(14));
    if (!cell(15).trimmed().isEmpty()) f->txtExPdate->setText(cell(15));
    if (!cell(16).trimmed().isEmpty()) f->txtMfgDate->setText(cell(16));
    f->txtLotDisc->setText(cell(17));
    f->txtBatchStyle->setText(cell(18));
    f->Check1->setChecked(false);
    f->mLineMode = QStringLiteral("EDIT");
    return true;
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
