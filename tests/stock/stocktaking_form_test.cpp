// The Stock taking screen driven as an operator would: a category, scans ended by Enter, the
// list and its value, "-", the category refusal, and the administrator's buttons.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "admin/menuforms.h"
#include "documents_support.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "stock/frmStockchecking.h"
#include "stock/stocktaking.h"

using namespace platform;

namespace {

class StockTakingForm : public dtest::DocumentsTest {
protected:
    frmStockchecking* open() {
        f = showForm<frmStockchecking>();
        vt::waitActive(f);
        return f;
    }
    void scan(const char* barcode) {
        vt::retype(f->txtBarcode, QString::fromLatin1(barcode));
        vt::enter(f->txtBarcode);
    }
    frmStockchecking* f = nullptr;
};

TEST_P(StockTakingForm, ScansListAndTakeOneOff) {
    company("INSERT INTO IGROUP (GName) VALUES ('Grocery'), ('Toys')");
    AccLib::gIsAdmin = 0;
    open();
    EXPECT_FALSE(f->Command2->isEnabled());
    EXPECT_FALSE(f->Command3->isEnabled());
    EXPECT_FALSE(f->chkUnstock->isEnabled());
    EXPECT_EQ(f->txtCategory->count(), 2);
    vt::retype(f->txtCategory, QStringLiteral("Grocery"));
    vt::leave(f->txtCategory, f->txtBarcode);
    scan("90000011");
    scan("90000011");
    scan("90000012");
    ASSERT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->lv1->itemText(0, 2), QStringLiteral("W1"));  // newest first
    EXPECT_EQ(f->lv1->itemText(1, 6), QStringLiteral("2"));
    EXPECT_EQ(f->lv1->columnHeader(13), QStringLiteral("LOTON"));
    EXPECT_EQ(f->txtStockValue->text(), QStringLiteral("11.50"));  // 1.5 x 1 + 5 x 2
    EXPECT_TRUE(f->txtBarcode->text().isEmpty());
    // "-" on the count of 2, answered Yes.
    dialogs.answer(vbYes);
    f->lv1->setSelectedRow(1);
    vt::click(f->Command1);
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().prompt,
              QStringLiteral("ARE YOU SURE TO CHANGE YOUR CURRENT QTY WITH  (2 -1) ? \rITEM NAME :C3\rBATCH : B1\rCURRENT QTY : 2"));
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("QEL Vantrel Pvt .Ltd."));
    EXPECT_EQ(f->lv1->itemText(1, 6), QStringLiteral("1"));
    // Of another category: refused, the barcode stays.
    vt::retype(f->txtCategory, QStringLiteral("Toys"));
    vt::leave(f->txtCategory, f->txtBarcode);
    EXPECT_EQ(f->lv1->count(), 0);
    EXPECT_TRUE(f->txtStockValue->text().isEmpty());
    dialogs.answer(vbOK);
    scan("90000011");
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("INVALID CATEGORY !! PLEASE SELECT PROPER CATEGORY  : Grocery"));
    EXPECT_EQ(f->txtBarcode->text(), QStringLiteral("90000011"));
    EXPECT_EQ(vt::count("SBATCH", "ICode = 'C3' AND CurQty = 1"), 1);
    vt::retype(f->txtBarcode, QString());
    // "Taked Stock" lists every row.
    vt::click(f->cmdCheckStock);
    EXPECT_EQ(f->lv1->count(), 2);
}

// Scans before a category is chosen: each is refused with the category box and leaves the box
// empty for the next, so that a scanner's codes do not run together; nothing is counted. Once
// the category is chosen (by the mouse), the next scan counts.
TEST_P(StockTakingForm, ScansWithoutACategoryAreRefusedOneByOne) {
    company("INSERT INTO IGROUP (GName) VALUES ('Grocery')");
    open();
    f->txtBarcode->setFocus();
    for (const char* code : {"90000011", "90000012"}) {
        SCOPED_TRACE(code);
        dialogs.answer(vbOK);
        vt::type(f->txtBarcode, QString::fromLatin1(code));
        vt::enter(f->txtBarcode);
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("INVALID CATEGORY !! PLEASE SELECT PROPER CATEGORY  : Grocery"));
        EXPECT_TRUE(f->txtBarcode->text().isEmpty());
        EXPECT_TRUE(vt::focusIsOn(f->txtBarcode));
    }
    EXPECT_EQ(vt::count("SBATCH"), 0);
    f->txtCategory->setCurrentIndex(f->txtCategory->findText(QStringLiteral("Grocery")));
    vt::leave(f->txtCategory, f->txtBarcode);
    vt::type(f->txtBarcode, QStringLiteral("90000011"));
    vt::enter(f->txtBarcode);
    EXPECT_EQ(vt::count("SBATCH", "ICode = 'C3' AND CurQty = 1"), 1);
}

// A scan or "-" reads back the one row it changed: the row shows its stored count (another
// counter's scans of it included) and the value moves by the change; rows other counters made
// appear with the next full fill (the category left, "Taked Stock").
TEST_P(StockTakingForm, ACountChangesOnlyItsRow) {
    company("INSERT INTO IGROUP (GName) VALUES ('Grocery')");
    open();
    vt::retype(f->txtCategory, QStringLiteral("Grocery"));
    vt::leave(f->txtCategory, f->txtBarcode);
    scan("90000011");
    EXPECT_EQ(f->txtStockValue->text(), QStringLiteral("5.00"));
    // Another counter counts the same batch twice and one of its own.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(stock::countBatch(AccLib::gConn, QStringLiteral("C3"), QStringLiteral("B1")));
    ASSERT_TRUE(stock::countBatch(AccLib::gConn, QStringLiteral("W1"), QStringLiteral("B2")));
    scan("90000011");
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 6), QStringLiteral("4"));
    EXPECT_EQ(f->txtStockValue->text(), QStringLiteral("20.00"));
    dialogs.answer(vbYes);
    f->lv1->setSelectedRow(0);
    vt::click(f->Command1);
    EXPECT_EQ(f->lv1->itemText(0, 6), QStringLiteral("3"));
    EXPECT_EQ(f->txtStockValue->text(), QStringLiteral("15.00"));
    vt::leave(f->txtCategory, f->txtBarcode);  // the whole category read again
    ASSERT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->txtStockValue->text(), QStringLiteral("16.50"));
    // A first count of a batch puts its row at the top, the newest.
    batch("T7", "B3", 10, "90000013", 2);
    scan("90000013");
    ASSERT_EQ(f->lv1->count(), 3);
    EXPECT_EQ(f->lv1->itemText(0, 2), QStringLiteral("T7"));
    EXPECT_EQ(f->txtStockValue->text(), QStringLiteral("18.50"));
    // After "Taked Stock" a count shows the category list again.
    vt::click(f->cmdCheckStock);
    scan("90000011");
    ASSERT_EQ(f->lv1->count(), 3);
    EXPECT_EQ(f->lv1->itemText(2, 6), QStringLiteral("4"));
    EXPECT_EQ(f->txtStockValue->text(), QStringLiteral("23.50"));
}

TEST_P(StockTakingForm, TruncateTablesTakesTwoYesAnswersAndASuperUser) {
    master("INSERT INTO USERMASTER (USERNAME1, USERTYPE) VALUES ('boss', '1')");
    AccLib::gIsAdmin = 1;
    AccLib::gUserName = QStringLiteral("boss");
    company("INSERT INTO SBATCH (ICode, Bhno, CurQty) VALUES ('C3', 'B1', 4)");
    open();
    EXPECT_TRUE(f->Command3->isEnabled());
    dialogs.answer(vbYes);
    dialogs.answer(vbNo);
    vt::click(f->Command3);
    EXPECT_EQ(vt::count("SBATCH"), 1);
    dialogs.answer(vbYes);
    dialogs.answer(vbYes);
    vt::click(f->Command3);
    EXPECT_EQ(vt::count("SBATCH"), 0);
    const admin::MenuForm* m = admin::menuForm(QStringLiteral("cmdstocktaking"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->form, QString::fromLatin1(frmStockchecking::kName));
}

VT_BOTH_ENGINES(StockTakingForm);

}  // namespace
