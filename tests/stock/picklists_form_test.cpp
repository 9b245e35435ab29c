// The item and batch pick lists of the conversion and adjustment screens, driven by keyboard and
// mouse: the product list's fill, type-ahead and pick, the batch list of each screen, and where
// the lists sit.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "documents_support.h"
#include "platform/behaviours.h"
#include "platform/forms.h"
#include "platform/widgets.h"
#include "stock/frmAdjment.h"
#include "stock/frmStockConversion.h"

using namespace platform;

namespace {

class PickLists : public dtest::DocumentsTest {
protected:
    void SetUp() override {
        dtest::DocumentsTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        company("UPDATE PRODUCT SET SRate = 12.5, Company = 'Lux' WHERE Icode = 'C3'");
        company("UPDATE PRODUCT SET SRate = 0, Packing = 'Kg' WHERE Icode = 'W1'");
        item("S9", "Soda", "");
        batch("S9", "SB5", 5, "90000021", 1);
        batch("S9", "SB0", 0, "90000022", 1);
        batch("S9", "SBM", -2, "90000023", 1);
        item("P5", "5_Star", "");
        item("P6", "50 Pens", "");
    }
    // Every row of a list, its columns joined by "|".
    static std::string listRows(ListView* l) {
        QStringList out;
        for (int r = 0; r < l->count(); ++r) {
            QStringList f;
            for (int c = 0; c < l->columnCount(); ++c) f << l->itemText(r, c);
            while (!f.isEmpty() && f.back().isEmpty()) f.removeLast();
            out << f.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }
    static std::string column(ListView* l, int c) {
        QStringList out;
        for (int r = 0; r < l->count(); ++r) out << l->itemText(r, c);
        return out.join(QLatin1Char(',')).toStdString();
    }
    static std::string captions(ListView* l) {
        QStringList out;
        for (int c = 0; c < l->columnCount(); ++c) out << l->columnHeader(c);
        return out.join(QLatin1Char(',')).toStdString();
    }
    // The distance in twips from the field's bottom to the list's top, and between their lefts
    // and their rights.
    static void expectUnder(QWidget* list, QWidget* field, int gap, bool rightAligned) {
        QWidget* form = list->parentWidget();
        const QPoint at = field->mapTo(form, QPoint(0, 0));
        EXPECT_EQ(list->y(), at.y() + field->height() + twips(gap));
        if (rightAligned) {
            EXPECT_EQ(list->x() + list->width(), std::max(list->width(), at.x() + field->width()));
        } else {
            EXPECT_EQ(list->x(), at.x());
        }
    }
};

TEST_P(PickLists, ProductListFillsTypeAheadAndPickOnTheConversion) {
    auto* f = showForm<frmStockConversion>();
    vt::waitActive(f);
    // Loaded: hidden, every product by name, seven titled columns of ten.
    for (ListView* l : {f->ListofItem, f->ListofItemF}) {
        EXPECT_FALSE(isShown(l));
        EXPECT_EQ(column(l, 1), "50 Pens,5_Star,Gift Pack,Rice,Soap,Soda,Tea");
        EXPECT_EQ(captions(l), "Code,Name,Unit,Rate,STax ,Category ,Company ,,,");
        EXPECT_EQ(l->width(), twips(11715));
    }
    expectUnder(f->ListofItem, f->aIName, 50, false);
    expectUnder(f->lVBatch, f->aBHNo, 60, false);
    expectUnder(f->ListofItemF, f->txtFIName, 50, false);
    expectUnder(f->LvBatchF, f->txtFBhno, 60, true);

    // Typing the start of a name shows the products it begins; the rate as money, Null empty.
    vt::type(f->aIName, QStringLiteral("So"));
    EXPECT_TRUE(isShown(f->ListofItem));
    EXPECT_EQ(listRows(f->ListofItem), "C3|Soap||12.50|S5|Grocery|Lux\nS9|Soda|||S5|Grocery");
    // A typed wildcard matches itself only.
    vt::retype(f->aIName, QStringLiteral("5_"));
    EXPECT_EQ(column(f->ListofItem, 1), "5_Star");
    vt::retype(f->aIName, QStringLiteral("Ric"));
    EXPECT_EQ(listRows(f->ListofItem), "W1|Rice|Kg|0.00|S5|Grocery");
    // Enter picks the selected product and moves on to the batch, whose list follows the code.
    vt::enter(f->aIName);
    EXPECT_EQ(f->aICode->text(), QStringLiteral("W1"));
    EXPECT_EQ(f->aIName->text(), QStringLiteral("Rice"));
    EXPECT_FALSE(isShown(f->ListofItem));
    EXPECT_TRUE(vt::focusIsOn(f->aBHNo));
    EXPECT_EQ(listRows(f->lVBatch), "B2|40|10|8|90000012|1.5");
    EXPECT_EQ(captions(f->lVBatch), "Batch,CQty,MRP,SRate,LOTNO,PRate,NRate,PCode");
    // Enter on the empty batch shows its list; Down and Enter pick from it; Enter moves on.
    vt::enter(f->aBHNo);
    EXPECT_TRUE(isShown(f->lVBatch));
    vt::key(f->aBHNo, Qt::Key_Down);
    EXPECT_TRUE(vt::focusIsOn(f->lVBatch));
    vt::enter(f->lVBatch);
    EXPECT_EQ(f->aBHNo->text(), QStringLiteral("B2"));
    EXPECT_FALSE(isShown(f->lVBatch));
    EXPECT_TRUE(vt::focusIsOn(f->aBHNo));
    vt::enter(f->aBHNo);
    EXPECT_TRUE(vt::focusIsOn(f->txtPRate));

    // The packed item: nothing matches, the list shows empty; Esc in it goes back to the name.
    vt::type(f->txtFIName, QStringLiteral("zz"));
    EXPECT_TRUE(isShown(f->ListofItemF));
    EXPECT_EQ(f->ListofItemF->count(), 0);
    vt::key(f->txtFIName, Qt::Key_Down);
    // Enter on the empty list is a failure told in the error box; the fields stay as they were.
    f->txtFICode->setText(QStringLiteral("X1"));
    dialogs.answer(vbOK);
    vt::enter(f->ListofItemF);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown().back().prompt.startsWith(QStringLiteral("Error :")));
    EXPECT_EQ(f->txtFICode->text(), QStringLiteral("X1"));
    EXPECT_EQ(f->txtFIName->text(), QStringLiteral("zz"));
    vt::key(f->ListofItemF, Qt::Key_Escape);
    EXPECT_FALSE(isShown(f->ListofItemF));
    EXPECT_TRUE(vt::focusIsOn(f->txtFIName));
    // Blanks: the packed list is refilled with every product but stays hidden; the consumed one shows.
    vt::retype(f->txtFIName, QStringLiteral("  "));
    EXPECT_FALSE(isShown(f->ListofItemF));
    EXPECT_EQ(f->ListofItemF->count(), 7);
    vt::key(f->aIName, Qt::Key_Escape);
    vt::retype(f->aIName, QStringLiteral("  "));
    EXPECT_TRUE(isShown(f->ListofItem));
    EXPECT_EQ(f->ListofItem->count(), 7);
    // F4 shows the packed list; a double click on a row picks it into code and name.
    vt::retype(f->txtFIName, QStringLiteral("Gift"));
    vt::key(f->txtFIName, Qt::Key_Escape);
    EXPECT_FALSE(isShown(f->ListofItemF));
    vt::key(f->txtFIName, Qt::Key_F4);
    ASSERT_TRUE(isShown(f->ListofItemF));
    const QRect first = f->ListofItemF->visualItemRect(f->ListofItemF->item(0));
    QTest::mouseClick(f->ListofItemF->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(f->ListofItemF->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(f->txtFICode->text(), QStringLiteral("G1"));
    EXPECT_EQ(f->txtFIName->text(), QStringLiteral("Gift Pack"));
    EXPECT_FALSE(isShown(f->ListofItemF));
}

// The batch lists of each screen for an item whose batches hold 0, 5 and -2: a conversion offers
// the one in stock, an adjustment all three by number. A double click or Enter on an empty
// shown list changes nothing; Enter on a hidden list keeps the typed batch and moves on.
TEST_P(PickLists, BatchListsOfEachScreen) {
    struct Case {
        const char* screen;
        std::string batches;
    };
    for (const Case& c : {Case{"conversion", "SB5"}, Case{"adjustment", "SB0,SB5,SBM"}}) {
        SCOPED_TRACE(c.screen);
        const bool conversion = std::string(c.screen) == "conversion";
        Form* form = conversion ? static_cast<Form*>(showForm<frmStockConversion>()) : showForm<frmAdjment>();
        vt::waitActive(form);
        QLineEdit *name, *code, *batch;
        ListView* list;
        QWidget* after;
        if (conversion) {
            auto* f = static_cast<frmStockConversion*>(form);
            name = f->aIName, code = f->aICode, batch = f->aBHNo, list = f->lVBatch, after = f->txtPRate;
        } else {
            auto* f = static_cast<frmAdjment*>(form);
            name = f->aIName, code = f->aICode, batch = f->aBHNo, list = f->lVBatch, after = f->txtActQty;
        }
        vt::retype(name, QStringLiteral("Soda"));
        vt::leave(name, batch);
        EXPECT_EQ(code->text(), QStringLiteral("S9"));
        EXPECT_EQ(column(list, 0), c.batches);
        if (conversion) {
            EXPECT_EQ(listRows(list), "SB5|5|10|8|90000021|1");
        }

        // An empty code field gives an empty list: shown, Enter and a double click change nothing.
        vt::leave(batch, after);
        code->clear();
        vt::leave(after, batch);
        EXPECT_EQ(list->count(), 0);
        vt::retype(batch, QStringLiteral("SB5"));
        vt::key(batch, Qt::Key_F4);
        ASSERT_TRUE(isShown(list));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        vt::key(batch, Qt::Key_Down);
        vt::enter(list);
        EXPECT_EQ(batch->text(), QStringLiteral("SB5"));
        vt::key(batch, Qt::Key_Escape);
        EXPECT_FALSE(isShown(list));
        vt::enter(batch);
        EXPECT_EQ(batch->text(), QStringLiteral("SB5"));
        EXPECT_TRUE(vt::focusIsOn(after));
        form->close();
        vt::deleteWindows();
    }
}

VT_BOTH_ENGINES(PickLists);

}  // namespace
