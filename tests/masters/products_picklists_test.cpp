/*
 * Checks the item search, the batch number list and the keys bound to the filter and batch fields.
 * ItemPickLists stores six products with the letters AB in a different column from item to item,
 * so that one search text tells the match members apart. The first two tests call the query
 * functions directly on AccLib::gConn, while the last puts the widgets in a window, binds the
 * keys, fills the lists and sends key clicks. SetUp stores products only, so a test that needs
 * BATCH rows inserts them itself.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "core/globals.h"
#include "masters/picklists.h"
#include "platform/behaviours.h"
#include "platform/widgets.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace masters;

namespace {
class ItemPickLists : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so without
        // this check the inserts would still run.
        if (HasFatalFailure() || IsSkipped()) return;
        auto add = [&](const char* code, const char* name, const char* grp, const char* comp, const char* lot) {
            company("INSERT INTO PRODUCT (ICode, IName, IGroup, Company, LotNo, STax, SRate) VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {s(code), s(name), s(grp), s(comp), s(lot), s("S5%"), 2.5});
        };
        add("I1", "CRAB CAKE", "SEA", "OCEAN", "900");
        add("I2", "ZEBRA", "ABFOOD", "X", "901");
        add("I3", "YAM", "ROOT", "ABCO", "902");
        add("I4", "XMAS", "ROOT", "XABLE", "AB1");
        add("I5", "AB'S JAM", "JAM", "Q", "903");
        add("I6", "50% OFF", "JAM", "Q", "904");
    }
    QStringList codes(const QString& t, ItemMatch m) {
        QStringList out;
        for (const ItemListRow& r : itemListRows(AccLib::gConn, t, m)) out << r.code;
        return out;
    }
};

TEST_P(ItemPickLists, EachMemberMatchesItsColumns) {
    using M = ItemMatch;
    // The case of the text is ignored and rows come back in name order: AB'S JAM, CRAB CAKE, YAM
    // (company ABCO), ZEBRA (group ABFOOD). XMAS stays out because its company XABLE contains AB
    // but does not begin with it.
    EXPECT_EQ(codes(s("ab"), M::NameContainsGroupCompanyBegin), (QStringList{s("I5"), s("I1"), s("I3"), s("I2")}));
    EXPECT_EQ(codes(s("   "), M::NameContainsGroupCompanyBegin).size(), 6);
    EXPECT_EQ(codes(s("ab'"), M::NameContainsGroupCompanyBegin), QStringList{s("I5")});
    EXPECT_EQ(codes(s("0%"), M::NameContains), QStringList{s("I6")});
    // Taken as an SQL wildcard, the underscore would match every name; no name holds one, so the
    // list must be empty.
    EXPECT_EQ(codes(s("_"), M::NameContains), QStringList());
    // Here the name must begin with the text, so CRAB CAKE drops out, and XMAS comes in through
    // its lot number AB1.
    EXPECT_EQ(codes(s("ab"), M::NameCodeLotBegin), (QStringList{s("I5"), s("I4")}));
    EXPECT_EQ(codes(s("i1"), M::NameCodeGroupCompanyBegin), QStringList{s("I1")});
    EXPECT_EQ(codes(s("ab"), M::NameCodeGroupCompanyBegin), (QStringList{s("I5"), s("I3"), s("I2")}));
    const auto rows = itemListRows(AccLib::gConn, s("zeb"), M::NameContains);
    ASSERT_EQ(rows.size(), 1u);
    // The rate 2.5 comes back as text with two decimals.
    EXPECT_EQ(rows[0].rate, s("2.50"));
    EXPECT_EQ(rows[0].tax, s("S5%"));
}

TEST_P(ItemPickLists, BatchListSkipsOnlyRepeatsOfThePreviousNumber) {
    for (const char* b : {"B1", "B1", "B2", "B1"})
        company("INSERT INTO BATCH (ICode, Bhno) VALUES (?, ?)", {s("I1"), s(b)});
    // Only neighbours are compared, so B1, B1, B2, B1 gives B1, B2, B1: the last B1 follows B2 and
    // is kept.
    EXPECT_EQ(batchNumbers(AccLib::gConn, s("I1")), (QStringList{s("B1"), s("B2"), s("B1")}));
    EXPECT_EQ(batchNumbers(AccLib::gConn, s("I9")), QStringList());
    EXPECT_EQ(itemCodeForName(AccLib::gConn, s("yam")), std::optional<QString>(s("I3")));
    EXPECT_FALSE(itemCodeForName(AccLib::gConn, s("NONE")).has_value());
}

// The list view fill and the keys of the filter and batch fields.
TEST_P(ItemPickLists, FilterAndBatchFieldKeys) {
    for (const char* b : {"A1", "B10"}) company("INSERT INTO BATCH (ICode, Bhno) VALUES (?, ?)", {s("I1"), s(b)});
    QWidget w;
    auto* filter = new QLineEdit(&w);
    auto* list = new platform::ListView(&w);
    auto* batch = new QLineEdit(&w);
    auto* batches = new platform::PickList(&w);
    auto* next = new QLineEdit(&w);
    list->setCheckboxes(true);
    // Both lists are hidden before the window is shown; otherwise they would appear with their
    // parent and the checks on what opens them would prove nothing.
    list->hide();
    batches->hide();
    bindItemFilterKeys(filter, list, [] {});
    bindBatchField(AccLib::gConn, batch, batches, next, [] { return s("I1"); });
    w.show();
    // The hasFocus check at the end holds only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    FillItemList(AccLib::gConn, list, s("ab"), ItemMatch::NameContainsGroupCompanyBegin, kSchemeItemWidths);
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->columnHeader(5), s("Rate"));
    tickAll(list, true);
    // Row 3 is the last of the four filled rows, so ticking has reached the end of the list.
    EXPECT_TRUE(list->isChecked(3));
    filter->setFocus();
    filter->setText(s("ab"));
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_FALSE(platform::isShown(list));  // Enter on a text does nothing
    QTest::keyClick(filter, Qt::Key_F4);
    EXPECT_TRUE(platform::isShown(list));
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_FALSE(platform::isShown(list));

    LoadBatchList(AccLib::gConn, batches, s("I1"));
    batch->setFocus();
    QTest::keyClick(batch, Qt::Key_Return);  // empty: the list shows
    EXPECT_TRUE(platform::isShown(batches));
    platform::hideList(batches);
    // The field is still empty, so it now holds "b"; this opens the hidden list again and selects
    // B10, again without regard to case.
    QTest::keyClicks(batch, s("b"));
    EXPECT_TRUE(platform::isShown(batches));
    EXPECT_EQ(batches->Text(), s("B10"));
    batch->setText(s("A1"));  // a batch the item has
    QTest::keyClick(batch, Qt::Key_Return);
    EXPECT_EQ(batch->text(), s("A1"));  // kept, not replaced by the selection
    EXPECT_TRUE(next->hasFocus());
}

VT_BOTH_ENGINES(ItemPickLists);

}  // namespace
