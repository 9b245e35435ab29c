/*
 * Drives the stock search form against a small seeded stock and compares the whole list, cell by
 * cell, with expected rows. The fixture inserts its rows before opening the form, so the expected
 * figures can be worked out from the seed values. Tests change option buttons, search text or
 * command buttons, then read the list through rows(); the batch view also puts its running total
 * in the window title.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "core/globals.h"
#include "picker/frmStkSearch.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace platform;
using picker::frmStkSearch;

namespace {
// Pads to 13 cells because rows() reads 13 columns for either view, and list equality also
// compares length. Trailing blanks can therefore be left out of an expected row.
QStringList stockRow(std::initializer_list<const char*> cells) {
    QStringList out;
    for (const char* c : cells) out << s(c);
    while (out.size() < 13) out << QString();
    return out;
}

// Products with and without batches, a category or a company, batches with and without rates.
class StockSearch : public vt::FormTest<frmStkSearch> {
protected:
    void SetUp() override {
        vt::FormTest<frmStkSearch>::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function, so without
        // this check the inserts would still run.
        if (HasFatalFailure() || IsSkipped()) return;
        const QVariant null;
        const QString product = s("INSERT INTO PRODUCT (ICode, IName, IGroup, Company, SRate, PRate, MinQty, MaxQty, LotNo) "
                                  "VALUES (?,?,?,?,?,?,?,?,?)");
        company(product, {s("A001"), s("APPLE"), s("FRUIT"), s("NIKE"), 12.5, 10.0, 1.0, 9.0, s("90000001")});
        company(product, {s("B002"), s("BANANA"), null, null, null, null, null, null, null});
        company(product, {s("C003"), s("CHERRY"), s("FRUIT"), s("ACME"), null, 4.0, null, null, null});
        const QString batch = s("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, Mrp, SRate, PRate, NRate, AvgRate, PCode, "
                                "LotNo, Company, Style) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        company(batch, {s("A001"), s("B1"), s("APPLE"), 3.0, 5.0, 15.0, 12.5, 10.0, 9.0, 8.0, s("AC1"), s("90000001"),
                        s("NIKE"), s("ST1")});
        company(batch, {s("A001"), s("B2"), s("APPLE"), null, 2.25, null, null, null, null, 7.0, null, null, null, null});
        company(batch, {s("B002"), s("B1"), s("BANANA"), null, 1.0, null, null, 2.0, null, 3.0, null, null, null, null});
        f = open();
        ASSERT_NE(f, nullptr);
    }
    std::vector<QStringList> rows() {
        // Completes the fill before counting, so that the loop covers the whole list.
        f->lv1->finishFilling();
        std::vector<QStringList> out;
        for (int r = 0; r < f->lv1->count(); ++r) {
            QStringList cells;
            for (int c = 0; c < 13; ++c) cells << f->lv1->itemText(r, c);
            out.push_back(cells);
        }
        return out;
    }
    frmStkSearch* f = nullptr;
};

// Later tests lean on these defaults: items rather than batches, search by name, values at
// purchase rate. The list starts empty, so a test must trigger a fill before reading rows.
TEST_P(StockSearch, OpensInItsDesignedState) {
    EXPECT_EQ(f->windowTitle(), s("Stock Searching"));
    EXPECT_EQ(f->lv1->count(), 0);
    EXPECT_TRUE(f->OpItem->isChecked());
    EXPECT_TRUE(f->OpByName->isChecked());
    EXPECT_TRUE(f->OpPurRate->isChecked());
    EXPECT_EQ(f->PB1->value(), 0);
}

TEST_P(StockSearch, ItemAndBatchListsWhole) {
    f->RefreshList();  // an empty box: every product, also one with neither category nor company
    // Quantities are summed over a product's batches: A001 has 5 + 2.25 = 7.250, worth 72.50 at
    // its purchase rate of 10. B002 has stock but no purchase rate, so its value is blank; C003
    // has a rate but no batches, so its quantity is blank and its value 0.00.
    EXPECT_EQ(rows(), (std::vector<QStringList>{
                          stockRow({"A001", "APPLE", "FRUIT", "1", "9", "7.250", "12.50", "10.00", "72.50", "NIKE", "90000001"}),
                          stockRow({"B002", "BANANA", "", "", "", "1.000", "", "", ""}),
                          stockRow({"C003", "CHERRY", "FRUIT", "", "", "", "", "4.00", "0.00", "ACME"})}));
    EXPECT_EQ(f->lv1->columnHeader(5), s("Cur Qty"));
    EXPECT_EQ(f->windowTitle(), s("Stock Searching"));

    vt::click(f->OpBatch);
    // Value is quantity times purchase rate: 5 × 10 = 50.00 and 1 × 2 = 2.00, which gives the
    // title's 52.00. B2 has no purchase rate and adds nothing.
    const std::vector<QStringList> purchase = {
        stockRow({"B1", "APPLE", "5.00", "15.00", "12.50", "10.00", "9.00", "8.00", "50.00", "AC1", "90000001", "NIKE", "ST1"}),
        stockRow({"B2", "APPLE", "2.25", "", "", "", "", "7.00", ""}),
        stockRow({"B1", "BANANA", "1.00", "", "", "2.00", "", "3.00", "2.00"})};
    EXPECT_EQ(rows(), purchase);
    EXPECT_EQ(f->windowTitle(), s("Total Stock Values : 52.00"));

    f->OpAvgRate->setChecked(true);
    f->RefreshList();
    auto average = purchase;
    // At average rate the values become 5 × 8 and 1 × 3. B2 stays blank even though it has an
    // average rate of 7.
    average[0][8] = s("40.00");
    average[2][8] = s("3.00");
    EXPECT_EQ(rows(), average);
    EXPECT_EQ(f->windowTitle(), s("Total Stock Values : 52.00"));  // always at purchase rate

    vt::click(f->OpItem);  // the title keeps the last total
    EXPECT_EQ(f->windowTitle(), s("Total Stock Values : 52.00"));
    // Item rows end at column 10, so the batch view's later headers must be gone after switching
    // back.
    EXPECT_EQ(f->lv1->columnHeader(11), QString());
}

TEST_P(StockSearch, SearchTexts) {
    vt::type(f->txtSearch, s("fr"));  // category, as typed
    EXPECT_EQ(rows().size(), 2u);
    f->txtSearch->setText(s("A0"));
    f->OpbyCode->setChecked(true);
    f->RefreshList();
    EXPECT_EQ(rows().size(), 1u);
    f->OpBatch->setChecked(true);
    // Changing the text refills the list by itself, here already as batches, and an empty result
    // resets the total to zero.
    f->txtSearch->setText(s("zz"));
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(f->windowTitle(), s("Total Stock Values : 0.00"));
    f->txtSearch->setText(s("A%"));  // a wildcard matches itself only
    EXPECT_TRUE(rows().empty());
}

// Filter recomputes the batches it lists and leaves the others as stored.
TEST_P(StockSearch, FilterRecomputesTheListedBatches) {
    company(s("INSERT INTO SLD (BillNo, Rec_Type, ICode, BhNo, Qnty, Free) VALUES (?,?,?,?,?,?)"),
            {s("S1"), s("S"), s("A001"), s("B1"), 2.0, 0.0});
    f->OpBatch->setChecked(true);
    f->txtSearch->setText(s("APP"));
    vt::click(f->cmdFilter);
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][2], s("1.00"));  // 3 opening - 2 sold
    // B2 has no opening quantity and no sales, so its stored 2.25 is replaced by zero.
    EXPECT_EQ(r[1][2], s("0.00"));
    // BANANA was not listed and keeps its stored 1.0; recomputing would have made it 0, as the
    // next test shows.
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM BATCH WHERE ICode = 'B002'")).toDouble(), 1.0);
    // The product's own quantity follows its batches: 1 + 0.
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM PRODUCT WHERE ICode = 'A001'")).toDouble(), 1.0);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_P(StockSearch, ReUpdateTellsFirstThenRecomputesEverything) {
    vt::click(f->cmdUpdate);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ShownDialog& d = dialogs.shown().front();
    EXPECT_EQ(d.prompt, QString::fromUtf8("This Process will take few minutes\u2026.\rPlease Wait\u2026\u2026\u2026.."));
    EXPECT_EQ(d.style, vbInformation);
    EXPECT_EQ(d.title, s("QEL Vantrel"));
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM BATCH WHERE ICode = 'B002'")).toDouble(), 0.0);
    // No sale is seeded here, so the stored 5 goes back to the opening 3.
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM BATCH WHERE ICode = 'A001' AND Bhno = 'B1'")).toDouble(), 3.0);
    EXPECT_EQ(f->PB1->value(), 0);
    EXPECT_TRUE(f->cmdUpdate->styleSheet().isEmpty());
}

// Numbers sort by value, and a refill keeps the sort.
TEST_P(StockSearch, NumericSortSurvivesARefill) {
    // Ten tells the two orders apart: compared as text, "10.00" would come before "5.00".
    company(s("UPDATE BATCH SET CurQty = 10 WHERE ICode = 'A001' AND Bhno = 'B2'"));
    vt::click(f->OpBatch);
    emit f->lv1->ColumnClick(2);
    auto qty = [&] {
        QStringList out;
        for (const QStringList& r : rows()) out << r[2];
        return out;
    };
    EXPECT_EQ(qty(), QStringList({s("1.00"), s("5.00"), s("10.00")}));
    f->txtSearch->setText(s("a"));
    // BANANA contains an "a" but drops out, so the name is matched from its start.
    EXPECT_EQ(qty(), QStringList({s("5.00"), s("10.00")}));
    // A second click on the same column reverses the order, which shows that the refill kept both
    // the column and its direction.
    emit f->lv1->ColumnClick(2);
    EXPECT_EQ(qty(), QStringList({s("10.00"), s("5.00")}));
}

VT_BOTH_ENGINES(StockSearch);

}  // namespace
