/*
 * Drives the shared controls of several return and proforma screens from one table, so that a
 * screen differs by its row there and by the controls in its Face, not by code of its own. The
 * handlers that depend on the screen look up its row by Face::screen, then work straight on the
 * widgets. Nothing is kept between calls except that constant table: the lists and boxes
 * themselves hold the state. The batch list is filled by one call and read back by another, which
 * agree only on the key being in column 0.
 */
#include "documents/window/returnkit.h"

#include <QAbstractButton>
#include <QSqlRecord>
#include <stdexcept>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "core/globals.h"
#include "documents/lookups.h"
#include "platform/widgets.h"
#include "documents/lines.h"

namespace returnkit {

namespace {

const std::vector<ScreenMember>& members() {
    // Built once, on the first call, and never changed, so the references member() hands out stay
    // valid. The rows are filled by position: the flag after the caption is allowModifyLocks, and
    // a value after the columns is lockNumberBox, which stays true where it is left out.
    static const std::vector<ScreenMember> kMembers = {
        {Screen::SaleReturn, &documents::saleReturn, "&Save", true,
         {{"BhNo", "BhNo"},
          {"Cur Qty", "CurQty", true},
          {"Net Rate", "NRate", true},
          {"Pur Rate", "PRate", true},
          {"Sale Rate", "SRate", true},
          {"MRP", "MRP", true}}},
        // The number box stays open to a number typed in under AllowModify 1: viewing is allowed.
        {Screen::Proforma, &documents::proforma, "&Save", true,
         {{"BhNo", "BhNo"},
          {"Cur Qty", "CurQty", true},
          {"Pur Rate", "PRate", true},
          {"Net Rate", "NRate", true},
          {"Sale Rate", "SRate", true},
          {"MRP", "MRP", true},
          {"Lot No", "LotNo"},
          {"Colour", "Colour"},
          {"Size", "SSize"},
          {"Mfg", "Mfg"},
          {"Exp", "Exp"}},
         false},
        // Its own voucher list serves Edit; the batch list adds the batch's lot and details.
        {Screen::PurchaseReturn, &documents::purchaseReturn, "&Save", false,
         {{"BhNo", "BhNo"},
          {"Cur Qty", "CurQty", true},
          {"Net Rate", "NRate", true},
          {"Pur Rate", "PRate", true},
          {"Sale Rate", "SRate", true},
          {"MRP", "MRP", true},
          {"Lotno", "LotNo"},
          {"Colour", "Colour"},
          {"Size", "SSize"},
          {"Mfg", "Mfg"},
          {"Exp", "Exp"}}},
        // Its batch list crosses the two rate headers: "Net Rate" shows the purchase rate.
        {Screen::ProformaPurchase, &documents::proformaPurchase, "&Save", true,
         {{"BhNo", "BhNo"},
          {"Cur Qty", "CurQty", true},
          {"Net Rate", "PRate", true},
          {"Pur Rate", "NRate", true},
          {"Sale Rate", "SRate", true},
          {"MRP", "MRP", true},
          {"Lotno", "LotNo"},
          {"Colour", "Colour"},
          {"Size", "SSize"},
          {"Mfg", "Mfg"},
          {"Exp", "Exp"}}},
    };
    return kMembers;
}

}  // namespace

const ScreenMember& member(Screen id) {
    for (const ScreenMember& m : members())
        if (m.id == id) return m;
    // Reached when a Screen value has no row in the table, so a new value needs its row before any
    // routine here is called with it.
    throw std::logic_error("Unknown screen of the document kit");
}

std::vector<QStringList> batchRows(platform::Connection& c, Screen id, const QString& iCode) {
    const ScreenMember& m = member(id);
    QStringList cols;
    for (const BatchColumn& b : m.batchColumns) cols << QString::fromLatin1(b.column);
    std::vector<QStringList> out;
    for (const QSqlRecord& r : documents::stockBatchRecords(c, iCode, cols)) {
        QStringList cells;
        // Cells are read by position, so the record must hold its fields in the order of `cols`;
        // the captions set in BatchHelp follow that same order.
        for (int i = 0; i < int(m.batchColumns.size()); ++i)
            cells << (m.batchColumns[i].number ? documents::numberText(AccLib::NullToNum(r.value(i)))
                                               : AccLib::NullToStr(r.value(i)));
        out.push_back(cells);
    }
    return out;
}

void BatchHelp(const Face& f, platform::Connection& c, const QString& iCode) {
    if (!f.batches) return;
    const ScreenMember& m = member(f.screen);
    f.batches->clear();
    QStringList captions;
    for (const BatchColumn& b : m.batchColumns) captions << QString::fromLatin1(b.caption);
    f.batches->setColumns(captions);
    // The first cell becomes the row's own text and the rest its sub-items, so each member needs
    // at least one batch column, and the key must come first for chosenBatch to find it.
    for (const QStringList& cells : batchRows(c, f.screen, iCode)) f.batches->addItem(cells.front(), cells.mid(1));
}

std::optional<QString> chosenBatch(const Face& f) {
    if (!f.batches || f.batches->count() == 0) return std::nullopt;
    const int row = f.batches->selectedRow();
    return f.batches->itemText(row < 0 ? 0 : row, 0);
}

std::optional<QStringList> lv1_DblClick(const Face& f) {
    if (!f.lines || f.lines->count() == 0) return std::nullopt;
    int row = f.lines->selectedRow();
    if (row < 0) row = 0;
    QStringList cells;
    for (int col = 0; col < f.lines->columnCount(); ++col) cells << f.lines->itemText(row, col);
    // A cell's index is its list column. With five columns, positions 0 to 4 copy a cell, while
    // position 5 empties its box instead of leaving the previous line's value there.
    for (const TakeBackField& t : f.takeBack)
        if (t.box) platform::setFieldText(t.box, t.position < cells.size() ? cells[t.position] : QString());
    if (f.takeBackFocus) f.takeBackFocus->setFocus();
    if (f.subTotal && f.totalPosition >= 0) {
        double sum = 0;
        // The sum passes through ThroughText after each addition, not once at the end. Lines of
        // 10.50 and 4.25 give 10.5, then 14.75. The line taken back is still in the list and is
        // counted.
        for (int r = 0; r < f.lines->count(); ++r) sum = AccLib::ThroughText(sum + AccLib::ReadNumber(f.lines->itemText(r, f.totalPosition)));
        platform::setFieldText(f.subTotal, documents::numberText(sum));
    }
    return cells;
}

void applyRecallLock(const Face& f, int allowModify) {
    const ScreenMember& m = member(f.screen);
    const bool locked = m.allowModifyLocks && allowModify == 1;
    // The list type is spelled out because the buttons and the number box are different pointer
    // types. A member that exempts the number box puts nullptr in its place, so the box is left as
    // it was, neither enabled nor disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{f.editButton, f.deleteButton, m.lockNumberBox ? f.numberBox : nullptr})
        if (w) w->setEnabled(!locked);
}

void cmdRefresh_Click(const Face& f, int allowModify) {
    if (f.newButton) f.newButton->setEnabled(true);
    if (f.lines) f.lines->clear();
    if (f.clearLine) f.clearLine();
    if (f.numberBox) platform::setFieldText(f.numberBox, QString());
    for (QWidget* w : f.refreshEmptied) platform::setFieldText(w, QString());
    applyRecallLock(f, allowModify);
    if (f.exitButton) f.exitButton->setEnabled(true);
    // Comes last because the number box is emptied above; drawn earlier, the new number would be
    // wiped.
    if (f.nextNumber) f.nextNumber();
}

void cmdEdit_Click(const Face& f, int allowModify) {
    const ScreenMember& m = member(f.screen);
    picker::frmViewer::open(f.form, m.document().pickerMode,
                            picker::writeInto(f.seriesBox, f.numberBox, f.pickedFocus ? f.pickedFocus : f.numberBox,
                                              f.entryAreas),
                            f.seriesBox ? platform::fieldText(f.seriesBox) : QString());
    // The areas are enabled before the lock is applied, so the lock has the last word on a control
    // that belongs to both. Entries are used without a null test, so the Face must list only
    // existing widgets.
    for (QWidget* w : f.entryAreas) w->setEnabled(true);
    applyRecallLock(f, allowModify);
    if (f.newButton) f.newButton->setText(QString::fromLatin1(m.newCaption));
    if (f.printButton) f.printButton->setEnabled(true);
}

}  // namespace returnkit
