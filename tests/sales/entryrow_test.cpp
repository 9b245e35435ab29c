// The entry row's item and batch handling, one routine for the two sale screens and the sale
// order: the same operator's steps on each window (a lot carried by two batches scanned, a batch
// chosen from the list, FocusQty 1, another item named on a line taken back) give the same row
// and line, and where the windows differ (the sale screens take a picked batch only while it
// holds stock, an order takes any) the table says so. Both engines.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>
#include <functional>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "documents/lines.h"
#include "platform/rows.h"
#include "platform/widgets.h"
#include "sales/frmSale1.h"
#include "sales/frmSale2.h"
#include "sales/frmSaleOrder.h"
#include "support/fixture.h"

namespace {

// What the test drives of a window: its entry row, its batch list and its lines as
// "code/batch/quantity/rate/lot".
struct Entry {
    QLineEdit *code = nullptr, *name = nullptr;
    platform::ListView* batches = nullptr;
    platform::MaskedBox *qty = nullptr, *total = nullptr;
    platform::MaskedBox* rate = nullptr;
    std::function<QString()> batch;
    std::function<QStringList()> lines;
    std::function<void()> takeBackFirst;  // the window's Modify on its first line
};

QString number(double v) { return AccLib::PlainNumber(v); }

QStringList parkedLines() {
    QStringList out;
    for (const QSqlRecord& rec :
         platform::select(AccLib::gConn, QStringLiteral("SELECT ICode, BhNo, Qnty, Rate, LotNo FROM SLDPARK ORDER BY ID"))) {
        const platform::Row r = platform::Row::from(rec);
        out << QStringList{r.text("ICode"), r.text("BhNo"), number(r.number("Qnty")), number(r.number("Rate")), r.text("LotNo")}
                   .join(QLatin1Char('/'));
    }
    return out;
}

template <class F>
F* openWindow() {
    auto* f = platform::showForm<F>();
    vt::waitActive(f);
    return f;
}

Entry openSale1() {
    auto* f = openWindow<frmSale1>();
    return {f->txtICode, f->txtIName, f->lVBatch, f->txtQty, f->txtTotal, f->txtRate, [f] { return f->txtBHNo->currentText(); },
            [f] {
                QStringList out;
                for (const documents::BillLine& l : f->gridLines(f->MSGRID))
                    if (!l.iCode.isEmpty())
                        out << QStringList{l.iCode, l.bhNo, number(l.qty), number(l.rate), l.lotNo}.join(QLatin1Char('/'));
                return out;
            },
            [f] {
                f->MSGRID->setRow(1);
                f->cmdModify_Click();
            }};
}

Entry openSale2() {
    auto* f = openWindow<frmSale2>();
    return {f->txtICode, f->txtIName, f->lVBatch, f->txtQty, f->txtTotal, f->txtRate, [f] { return f->txtBHNo->currentText(); },
            parkedLines, [f] {
                f->lv1->setSelectedRow(0);
                f->cmdModify_Click();
            }};
}

Entry openOrder() {
    auto* f = openWindow<frmSaleOrder>();
    return {f->txtICode, f->txtIName, f->lVBatch, f->txtQty, f->txtTotal, f->txtRate, [f] { return f->txtBHNo->text(); },
            parkedLines, [f] {
                f->lv1->setSelectedRow(0);
                vt::click(f->cmdModify);
            }};
}

struct Window {
    const char* name;
    Entry (*open)();
    bool picksWithoutStock;  // a batch chosen from the list fills the line whatever its stock
};
const Window kWindows[] = {
    {"frmSale1", openSale1, false},
    {"frmSale2", openSale2, false},
    {"frmSaleOrder", openOrder, true},
};

class EntryRow : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ADMIN");
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (SaleRate, Negative, FocusQty, ALLOWMODIFY, ChangeSaleRate) VALUES ('SRate', '0', '0', '0', '1')");
        company("INSERT INTO HEAD (AcNo, AcName, AcType) VALUES ('CSALE', 'COUNTER SALE', 'C')");
        company("INSERT INTO TAX (TaxCode, TaxType, TaxRate, STax, OnMrp, OnInclusive) VALUES ('V5', 'Sale', 5, 0, '0', '0')");
        company("INSERT INTO PRODUCT (ICode, IName, STax, SRate) VALUES ('A1', 'APPLE', 'V5', 30), ('P2', 'PEAR', 'V5', 40)");
        // One lot in two batches: the first in stock, the second sold out.
        company("INSERT INTO BATCH (ICode, IName, BhNo, LotNo, OpQty, CurQty, Billno, SRate, MRP, NRate, SSize) VALUES "
                "('A1', 'APPLE', 'B1', 'LOT5', 5, 5, 'P1', 20, 25, 15, 'M'), "
                "('A1', 'APPLE', 'B2', 'LOT5', 0, 0, 'P2', 18, 22, 14, 'L')");
    }
    void TearDown() override {
        vt::deleteWindows();
        vt::CompanyTest::TearDown();
    }
    static void scan(const Entry& e, const char* text) {
        vt::type(e.code, QString::fromLatin1(text));
        vt::leave(e.code, e.name);
    }
    static void choose(const Entry& e, int row) {
        e.batches->setSelectedRow(row);
        vt::enter(e.batches);
    }
};

// A lot of two batches shows the list on its first batch with the focus in it, the code box
// holding the item; the chosen batch gives a quantity-1 line at its rate at once, the focus back
// in the code box. The sold-out batch fills the order's line, but on the sale screens only its
// key reaches the batch box.
TEST_P(EntryRow, TheChosenBatchFillsTheLineOnEveryWindow) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        company("DELETE FROM SLDPARK");
        const Entry e = w.open();
        scan(e, "LOT5");
        ASSERT_TRUE(e.batches->isVisible());
        EXPECT_TRUE(vt::focusIsOn(e.batches));
        EXPECT_EQ(e.batches->count(), 2);
        EXPECT_EQ(e.batches->selectedRow(), 0);
        EXPECT_EQ(e.code->text() + QLatin1Char('/') + e.name->text(), QStringLiteral("A1/APPLE"));
        choose(e, 0);
        EXPECT_FALSE(e.batches->isVisible());
        EXPECT_EQ(e.lines(), QStringList{"A1/B1/1/20/LOT5"});
        EXPECT_TRUE(vt::focusIsOn(e.code));

        scan(e, "LOT5");
        choose(e, 1);
        EXPECT_FALSE(e.batches->isVisible());
        if (w.picksWithoutStock) {
            EXPECT_EQ(e.lines(), (QStringList{"A1/B1/1/20/LOT5", "A1/B2/1/18/LOT5"}));
        } else {
            EXPECT_EQ(e.lines(), QStringList{"A1/B1/1/20/LOT5"});
            EXPECT_EQ(e.batch(), QStringLiteral("B2"));
        }
        EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
        vt::deleteWindows();
    }
}

// FocusQty 1: the chosen batch fills the row with quantity 1 and its total, and the quantity
// waits for the operator; nothing is added. With Negative 1 a lot left with one batch in stock
// fills the row from it without a list.
TEST_P(EntryRow, FocusQtyLeavesTheQuantityAndStockKeepsTheListAway) {
    master("UPDATE PMETER SET FocusQty = '1'");
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        company("DELETE FROM SLDPARK");
        const Entry e = w.open();
        scan(e, "LOT5");
        choose(e, 0);
        EXPECT_TRUE(e.lines().isEmpty());
        EXPECT_TRUE(vt::focusIsOn(e.qty));
        EXPECT_EQ(e.qty->Text(), QStringLiteral("1"));
        EXPECT_EQ(e.total->Text(), QStringLiteral("20"));
        EXPECT_EQ(e.batch(), QStringLiteral("B1"));
        vt::deleteWindows();
    }
    master("UPDATE PMETER SET FocusQty = '0', Negative = '1'");
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        company("DELETE FROM SLDPARK");
        const Entry e = w.open();
        scan(e, "LOT5");
        EXPECT_FALSE(e.batches->isVisible());
        EXPECT_EQ(e.lines(), QStringList{"A1/B1/1/20/LOT5"});
        EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
        vt::deleteWindows();
    }
}

// A line taken back and given another item's name starts that item at quantity 1 at its own rate
// (frmSale1 kept the quantity and the rate of the line's item, so a pear without a batch went on
// at the apple's price); the item of the line taken back keeps the quantity typed for it.
TEST_P(EntryRow, AnotherItemNamedOnALineTakenBackStartsAtItsOwnRate) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        company("DELETE FROM SLDPARK");
        const Entry e = w.open();
        scan(e, "LOT5");
        choose(e, 0);
        ASSERT_EQ(e.lines(), QStringList{"A1/B1/1/20/LOT5"});
        e.takeBackFirst();
        ASSERT_EQ(e.name->text(), QStringLiteral("APPLE"));
        e.qty->setText(QStringLiteral("3"));
        vt::retype(e.name, QStringLiteral("PEAR"));
        vt::leave(e.name, e.qty);
        EXPECT_EQ(e.code->text(), QStringLiteral("P2"));
        EXPECT_EQ(e.qty->Text(), QStringLiteral("1"));
        EXPECT_EQ(e.rate->Text(), QStringLiteral("40"));

        e.qty->setText(QStringLiteral("3"));
        vt::retype(e.name, QStringLiteral("APPLE"));
        vt::leave(e.name, e.qty);
        EXPECT_EQ(e.code->text(), QStringLiteral("A1"));
        EXPECT_EQ(e.qty->Text(), QStringLiteral("3"));
        EXPECT_EQ(e.rate->Text(), QStringLiteral("20"));  // the batch in the row prices it
        EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
        vt::deleteWindows();
    }
}

}  // namespace

VT_BOTH_ENGINES(EntryRow);
