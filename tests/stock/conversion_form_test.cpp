// The Stock Conversion screen driven as an operator would: the packed item, a consumed line by
// name and batch, a refused line with its focus, "&Yes" and the list of packings.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "admin/menuforms.h"
#include "documents_support.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "stock/frmStockConversion.h"

using namespace platform;

namespace {

class ConversionForm : public dtest::DocumentsTest {
protected:
    void packed(const char* qty) {
        vt::retype(f->txtFIName, QStringLiteral("Gift Pack"));
        vt::leave(f->txtFIName, f->txtFQty);
        vt::retype(f->txtFQty, QString::fromLatin1(qty));
        vt::leave(f->txtFQty, f->txtFBhno);
        vt::retype(f->txtFBhno, QStringLiteral("GP1"));
        vt::leave(f->txtFBhno, f->txtFMRP);
        vt::retype(f->txtFMRP, QStringLiteral("150"));
        vt::retype(f->txtFSRATE, QStringLiteral("140"));
    }
    void consumed(const char* name, const char* batch, const char* perUnit) {
        vt::retype(f->aIName, QString::fromLatin1(name));
        vt::leave(f->aIName, f->aBHNo);
        vt::retype(f->aBHNo, QString::fromLatin1(batch));
        vt::leave(f->aBHNo, f->txtMRP);
        vt::retype(f->txtQty, QString::fromLatin1(perUnit));
        vt::leave(f->txtQty, f->cmdAdd);
        vt::click(f->cmdAdd);
    }
    frmStockConversion* f = nullptr;
};

TEST_P(ConversionForm, PackedItemLinesAndYes) {
    f = showForm<frmStockConversion>();
    vt::waitActive(f);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("PKT00001"));
    packed("10");
    consumed("Soap", "B1", "2");
    EXPECT_EQ(f->MSGRID->TextMatrix(1, 1), QStringLiteral("C3"));
    EXPECT_EQ(f->MSGRID->TextMatrix(1, 7), QStringLiteral("20"));  // per unit x packed qty
    EXPECT_EQ(f->txtFPRate->text(), QStringLiteral("10"));
    // More than the batch holds for ten packs: refused, focus back on the quantity.
    dialogs.answer(vbOK);
    consumed("Rice", "B2", "5");
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("INVALID QTY  !!  CURRENT STOCK 40"));
    EXPECT_TRUE(vt::focusIsOn(f->txtQty));
    EXPECT_EQ(vt::count("SLDPARK"), 1);
    vt::click(f->cmdYes);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("PKT00002"));
    EXPECT_DOUBLE_EQ(stockOf("C3", "B1"), 10);
    EXPECT_DOUBLE_EQ(stockOf("G1", "GP1"), 10);
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    EXPECT_TRUE(f->MSGRID->TextMatrix(1, 1).isEmpty());
    // The list of packings shows today's conversion; its Delete takes the packing back.
    vt::click(f->cmdremove);
    EXPECT_EQ(f->MSGrid1->TextMatrix(1, 1), QStringLiteral("PKT00001"));
    dialogs.answer(vbYes);
    f->MSGrid1->setRow(1);
    vt::click(f->Command4);
    EXPECT_DOUBLE_EQ(stockOf("C3", "B1"), 30);
    EXPECT_TRUE(f->MSGrid1->TextMatrix(1, 1).isEmpty());
}

// The grid is the slot's view: a new packed quantity rescales its totals (plain, the empty row
// 0 and 0), "&Edit" and "&Add" rewrite the line in its place, "&Delete" leaves the empty row and
// ends a pending Edit whatever the answer, and the unsaved lines come back with the screen.
TEST_P(ConversionForm, GridRescaleEditAndDelete) {
    // The batches carry their items' names, as a purchase writes them (the Edit's barcode finds them).
    company("UPDATE BATCH SET IName = (SELECT IName FROM PRODUCT WHERE Icode = BATCH.ICode)");
    f = showForm<frmStockConversion>();
    vt::waitActive(f);
    packed("10");
    consumed("Soap", "B1", "2");
    consumed("Rice", "B2", "3");
    ASSERT_EQ(f->MSGRID->Rows(), 4);
    EXPECT_EQ(f->MSGRID->TextMatrix(2, 8), QStringLiteral("45.00"));
    vt::retype(f->txtFQty, QStringLiteral("4"));
    vt::leave(f->txtFQty, f->txtFBhno);
    const auto totals = [this] {
        QStringList t;
        for (int r = 1; r < f->MSGRID->Rows(); ++r)
            t << f->MSGRID->TextMatrix(r, 4) + "|" + f->MSGRID->TextMatrix(r, 7) + "|" + f->MSGRID->TextMatrix(r, 8);
        return t.join(' ');
    };
    EXPECT_EQ(totals(), QStringLiteral("2|8|40 3|12|18 |0|0"));
    EXPECT_EQ(rows("SELECT IName, Qnty, Total FROM SLDPARK ORDER BY SRNO"), "Soap|8|40\nRice|12|18");

    // Edit the first line to 3 a unit: Add rewrites it where it stands.
    f->MSGRID->setRow(1);
    vt::click(f->Command1);
    EXPECT_EQ(f->aIName->text(), QStringLiteral("Soap"));
    vt::retype(f->txtQty, QStringLiteral("3"));
    vt::leave(f->txtQty, f->cmdAdd);
    vt::click(f->cmdAdd);
    EXPECT_EQ(rows("SELECT IName, Qnty, Total FROM SLDPARK ORDER BY SRNO"), "Soap|12|60\nRice|12|18");
    EXPECT_EQ(f->txtFPRate->text(), QStringLiteral("19.5"));  // 3 x 5 + 3 x 1.5

    // Delete on the empty row removes nothing.
    dialogs.answer(vbYes);
    f->MSGRID->setRow(3);
    vt::click(f->cmdDelete);
    EXPECT_EQ(vt::count("SLDPARK"), 2);
    // An Edit ended by a Delete answered No: the next Add is a new line.
    f->MSGRID->setRow(2);
    vt::click(f->Command1);
    dialogs.answer(vbNo);
    vt::click(f->cmdDelete);
    EXPECT_EQ(vt::count("SLDPARK"), 2);
    vt::click(f->cmdAdd);
    EXPECT_EQ(rows("SELECT IName, Qnty FROM SLDPARK ORDER BY SRNO"), "Soap|12\nRice|12\nRice|12");
    dialogs.answer(vbYes);
    f->MSGRID->setRow(1);
    vt::click(f->cmdDelete);
    EXPECT_EQ(rows("SELECT IName FROM SLDPARK ORDER BY SRNO"), "Rice\nRice");

    // The lines wait in the slot: the screen opened again shows them.
    f->close();
    f = showForm<frmStockConversion>();
    vt::waitActive(f);
    ASSERT_EQ(f->MSGRID->Rows(), 4);
    EXPECT_EQ(f->MSGRID->TextMatrix(1, 2), QStringLiteral("Rice"));
    EXPECT_EQ(f->MSGRID->TextMatrix(2, 7), QStringLiteral("12"));
    EXPECT_TRUE(f->MSGRID->TextMatrix(3, 1).isEmpty());
}

TEST_P(ConversionForm, TheMainMenusButtonOpensIt) {
    const admin::MenuForm* m = admin::menuForm(QStringLiteral("Command7"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->form, QString::fromLatin1(frmStockConversion::kName));
}

VT_BOTH_ENGINES(ConversionForm);

}  // namespace
