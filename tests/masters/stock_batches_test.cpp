/*
 * Checks the batch screens against stored data: the browser frmBatch, the renumber and merge form
 * frmMargeBatch and the list frmBatchList, plus the escaping of label text. Most tests insert
 * BATCH and SLD rows through the fixture's helpers, open a form, set its fields and call its click
 * handlers, then compare the grid, the recorded prompts and the tables. Rows have to be stored
 * before a form opens, because the grid is read on loading. Answers to questions are queued in
 * dialogs before the click that asks them, and dialogs.clear() drops earlier prompts so that the
 * next comparison sees new ones only.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "core/globals.h"
#include "masters/batches.h"
#include "masters/frmBatch.h"
#include "masters/frmBatchList.h"
#include "masters/frmMargeBatch.h"
#include "core/export.h"
#include "platform/xlsx.h"
#include "support/fixture.h"

#include <QDir>
#include <QFileInfo>

#include "admin/frmRpt.h"
#include "printing/labels/dispatch.h"
#include "printing/labels/labeltext.h"

using namespace platform;

namespace {

// A quote and a backslash each gain a leading backslash, while each control character becomes one
// blank. CR LF therefore gives two blanks, and the tab and the escape character give one each.
TEST(BatchLabels, QuotesAndControlCharactersNeverReachACommandRaw) {
    const struct { const char* in; const char* out; } cases[] = {
        {"SOAP 100G", "SOAP 100G"},
        {"12\" PIPE", "12\\\" PIPE"},
        {"A\\B", "A\\\\B"},
        {"TEA\r\nP1", "TEA  P1"},
        {"X\tY\x1b", "X Y "},
    };
    for (const auto& c : cases) EXPECT_EQ(printing::labelText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// Shared helpers for the batch form tests: they insert rows with known rates and quantities, open
// forms and find grid rows.
class BatchForms : public vt::CompanyTest {
protected:
    // The rates are derived from mrp: sale rate mrp - 1, purchase rate mrp - 2, net rate mrp - 3,
    // so mrp 13 gives net rate 10. The current quantity comes before the opening quantity in the
    // arguments. A null lot stores SQL NULL, which is not the same as the empty string that some
    // tests need.
    void batch(const char* icode, const char* bhno, const char* lot, double mrp, double cur, double op = 0,
               const char* name = "SOAP") {
        company("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, Mrp, SRate, PRate, NRate, CurQty, OpQty) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {QString::fromLatin1(icode), QString::fromLatin1(bhno), QString::fromLatin1(name),
                 lot ? QVariant(QString::fromLatin1(lot)) : QVariant(QMetaType(QMetaType::QString)), mrp, mrp - 1,
                 mrp - 2, mrp - 3, cur, op});
    }
    // Leaves LotNo, NetPRate and NetPAmt out of the insert; a test that needs a lot number on a
    // line writes its own INSERT.
    void line(const char* type, const char* icode, const char* bhno, double qty, double freeQty = 0) {
        company("INSERT INTO SLD (Rec_Type, ICode, BhNo, Qnty, Free, BillNo, Sr, SrNo) VALUES (?, ?, ?, ?, ?, 'B1', 'A', 1)",
                {QString::fromLatin1(type), QString::fromLatin1(icode), QString::fromLatin1(bhno), qty, freeQty});
    }
    int count(const QString& sql, const Params& p = {}) { return scalar(AccLib::gConn, sql, p).toInt(); }
    // Shows the form and waits until it is active. It uses EXPECT because the ASSERT macros return
    // without a value and cannot compile in a function that returns a pointer; on failure the
    // caller gets null.
    template <class F>
    F* open() {
        F* f = showForm<F>();
        EXPECT_NE(f, nullptr);
        if (f) vt::waitActive(f);
        return f;
    }
    // Grid row of the batch with that ICode and BhNo, or -1.
    static int rowOf(FlexGrid* g, const char* icode, const char* bhno) {
        // Row 0 holds the headings. When a batch is stored twice, the first of its rows is
        // returned.
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 2) == QLatin1String(icode) && g->TextMatrix(r, 1) == QLatin1String(bhno)) return r;
        return -1;
    }
};

TEST_P(BatchForms, EmptyTableShowsHeadingsAndAZeroTotalsRow) {
    auto* f = open<frmBatch>();
    EXPECT_TRUE(f->f1->isHidden());
    EXPECT_EQ(f->aOrderBY->currentText(), "ICODE");
    EXPECT_EQ(f->MsGrid->Cols(), 21);
    EXPECT_EQ(f->MsGrid->TextMatrix(0, 1), "BhNO");
    EXPECT_EQ(f->MsGrid->TextMatrix(0, 18), "STyle");
    // With no batches the totals row comes straight after the headings; with n batches it is row n
    // + 1, which later tests use to tell how many rows were listed.
    EXPECT_EQ(f->MsGrid->TextMatrix(1, 3), "Values");
    EXPECT_EQ(f->MsGrid->TextMatrix(1, 4), "0.00");
    EXPECT_EQ(f->MsGrid->TextMatrix(1, 7), "0");
}

TEST_P(BatchForms, GridShowsBatchesTotalsAndFilters) {
    company("INSERT INTO PRODUCT (ICode, IName, IGroup) VALUES ('I1', 'SOAP', 'BATH')");
    // The three MRPs and quantities differ so that the totals can be checked: 2 * 1234.5 + 3 * 10
    // + 1 * 20 = 2519.00 and 2 + 3 + 1 = 6. Only I1 has a PRODUCT row, hence the only category.
    batch("I1", "B1", "90000001", 1234.5, 2);
    batch("I2", "B1", "91230000", 10, 3, 0, "100% COTTON");
    batch("I3", "B9", "80000000", 20, 1, 0, "TEA_LEAF");
    auto* f = open<frmBatch>();
    auto* g = f->MsGrid;
    EXPECT_EQ(g->TextMatrix(1, 2), "I1");
    EXPECT_EQ(g->TextMatrix(1, 4), "1234.50");
    EXPECT_EQ(g->TextMatrix(1, 8), "BATH");
    EXPECT_EQ(g->TextMatrix(2, 8), "") << "a batch whose item is missing has no category";
    EXPECT_EQ(g->TextMatrix(4, 3), "Values");
    EXPECT_EQ(g->TextMatrix(4, 4), QString::number(2 * 1234.5 + 30 + 20, 'f', 2));
    EXPECT_EQ(g->TextMatrix(4, 7), "6");

    // Lot-number prefix with Order By Lotno; elsewhere the name contains the text.
    f->txtFilter->setText("9");
    f->aOrderBY->setCurrentText("Lotno");
    // Lots 90000001 and 91230000 begin with 9 and 80000000 does not, so the totals move up to row
    // 3. No filter click is needed after choosing the order.
    EXPECT_EQ(g->TextMatrix(1, 10), "90000001");
    EXPECT_EQ(g->TextMatrix(2, 10), "91230000");
    EXPECT_EQ(g->TextMatrix(3, 3), "Values");
    // Typed wildcards match literally.
    f->aOrderBY->setCurrentText("INAME");
    // As a wildcard, % would list all three batches instead of one.
    f->txtFilter->setText("%");
    f->cmdFilter_Click();
    EXPECT_EQ(g->TextMatrix(1, 3), "100% COTTON");
    EXPECT_EQ(g->TextMatrix(2, 3), "Values");
    f->txtFilter->setText("A_L");
    f->cmdFilter_Click();
    EXPECT_EQ(g->TextMatrix(1, 3), "TEA_LEAF");
    EXPECT_EQ(g->TextMatrix(2, 3), "Values");
    // No name contains BA; I1 is found through its category BATH.
    f->txtFilter->setText("BA");
    f->cmdFilter_Click();
    EXPECT_EQ(g->TextMatrix(1, 2), "I1") << "the category begins with the filter";
    f->txtFilter->setText("   ");
    f->cmdFilter_Click();
    EXPECT_EQ(g->TextMatrix(4, 3), "Values") << "blanks are no filter";
}

TEST_P(BatchForms, UpdateWritesTheEditedBatchAndOnYesTheProductRates) {
    company("INSERT INTO PRODUCT (ICode, IName, PRate, SRate, CurQty) VALUES ('I1', 'SOAP', 1, 1, 0)");
    batch("I1", "B1", "90000001", 1234.5, 2);
    batch("I1", "B2", "90000002", 50, 1);
    auto* f = open<frmBatch>();
    // Edit works on the grid's current row, so the row must be set before the click.
    f->MsGrid->setRow(rowOf(f->MsGrid, "I1", "B1"));
    f->cmdEdit_Click();
    EXPECT_FALSE(f->f1->isHidden());
    // The batch number is remembered when Edit is clicked; Update relies on it and not on the row
    // that is current later.
    EXPECT_EQ(f->mEditBhNo, "B1");
    EXPECT_EQ(f->amrp->displayText(), "1,234.50");
    f->MsGrid->setRow(rowOf(f->MsGrid, "I1", "B2"));  // another row selected: Edit's batch is written
    // The amount is typed with a thousands separator and must be stored as 1100.25.
    f->aprate->setText("1,100.25");
    f->asrate->setText("1200");
    f->aLotno->setText("77777777");
    dialogs.answer(vbNo);
    f->cmdUpdate_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Do you want to Update Rate in Product master ?"});
    auto b = select(AccLib::gConn, QStringLiteral("SELECT Mrp, PRate, LotNo FROM BATCH WHERE Bhno = 'B1'"));
    EXPECT_DOUBLE_EQ(b[0].value(0).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(b[0].value(1).toDouble(), 1100.25);
    EXPECT_EQ(b[0].value(2).toString(), "77777777");
    // After No, the batch is written but the product keeps its purchase rate of 1.
    EXPECT_DOUBLE_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT PRate FROM PRODUCT")).toDouble(), 1);
    EXPECT_FALSE(f->f1->isHidden());

    // The frame is still open, so a second Update writes the same batch again, this time with the
    // product rates.
    dialogs.answer(vbYes);
    f->cmdUpdate_Click();
    auto p = select(AccLib::gConn, QStringLiteral("SELECT PRate, SRate, CurQty FROM PRODUCT"));
    EXPECT_DOUBLE_EQ(p[0].value(0).toDouble(), 1100.25);
    EXPECT_DOUBLE_EQ(p[0].value(1).toDouble(), 1200);
    EXPECT_DOUBLE_EQ(p[0].value(2).toDouble(), 0) << "nothing else of the item changes";

    // A lot number that another batch holds is refused and nothing is written.
    dialogs.clear();
    f->aLotno->setText("90000002");
    // This changed MRP is a probe: if the refused update wrote anything, the stored 1234.5 would
    // become 1.
    f->amrp->setText("1");
    f->cmdUpdate_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Lot No 90000002 belongs to another batch; the batch is not updated."});
    EXPECT_DOUBLE_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT Mrp FROM BATCH WHERE Bhno = 'B1'")).toDouble(), 1234.5);
    // Emptying the lot box leaves the batch without a lot number.
    f->aLotno->setText("");
    dialogs.answer(vbNo);
    f->cmdUpdate_Click();
    EXPECT_TRUE(scalar(AccLib::gConn, QStringLiteral("SELECT LotNo FROM BATCH WHERE Bhno = 'B1'")).isNull());
    // The edit frame shows and hides in turn.
    f->cmdEdit_Click();
    EXPECT_TRUE(f->f1->isHidden());
}

// A purchase or sale line blocks deletion only while the row is the last one with its item and
// batch number. I2/B5 has one row and is refused without a question; I1/B1 has two, so one may go
// although a sale line refers to the batch.
TEST_P(BatchForms, DeleteKeepsTheOnlyRowOfABatchWithLines) {
    batch("I1", "B1", "1", 10, 0);
    batch("I1", "B1", "2", 10, 0);
    batch("I2", "B5", "3", 10, 0);
    line("P", "I2", "B5", 5);
    auto* f = open<frmBatch>();
    f->MsGrid->setRow(rowOf(f->MsGrid, "I2", "B5"));
    f->cmdDelete_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Transaction Exist! Can't Delete "});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BATCH")), 3);

    line("S", "I1", "B1", 1);
    dialogs.clear();
    f->MsGrid->setRow(2);  // the second row of the duplicated batch
    // Column 15 holds the row's ID. It is read before the delete because the reload puts other
    // data in the row.
    const QString id = f->MsGrid->TextMatrix(2, 15);
    dialogs.answer(vbYes);
    f->cmdDelete_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Are You Sure To Delete This Entry ?"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BATCH WHERE ID = ?"), {id.toInt()}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BATCH")), 2);
    EXPECT_EQ(f->MsGrid->TextMatrix(3, 3), "Values") << "the grid is reloaded";
}

// Rows are duplicates when item and batch number are both the same. Of the five I1/B1 rows only
// lot 12 goes: 11 has the lowest ID, and 13, 14 and 15 are the three reported as kept. I2/B1
// shares just the number and is not counted.
TEST_P(BatchForms, DuplicatePurgeKeepsRowsWithStockOrLines) {
    batch("I1", "B1", "11", 10, 0);      // lowest ID: stays
    batch("I1", "B1", "12", 10, 0);      // empty duplicate: goes
    batch("I1", "B1", "13", 10, 4);      // holds stock: stays
    batch("I1", "B1", "14", 10, 0, 2);   // holds opening stock: stays
    batch("I1", "B1", "15", 10, 0);      // its lot number is on a line: stays
    // Written directly because line() sets no lot number, and the lot number is what protects row
    // 15.
    company("INSERT INTO SLD (Rec_Type, ICode, BhNo, LotNo, Qnty) VALUES ('S', 'I1', 'B1', '15', 1)");
    batch("I2", "B1", nullptr, 10, 0);
    auto* f = open<frmBatch>();
    // Answering No must leave all six rows in place.
    dialogs.answer(vbNo);
    f->Command1_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BATCH")), 6);
    dialogs.clear();
    dialogs.answer(vbYes);
    f->Command1_Click();
    EXPECT_EQ(dialogs.prompts(), (QStringList{"do you want to remove duplicate records ?",
                                              "3 duplicate batch row(s) hold stock or lines and were kept."}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BATCH WHERE LotNo = '12'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BATCH")), 5);
}

// Copies the batch net rate to sale lines as NetPRate, and rate times quantity as NetPAmt.
// Purchase lines and lines whose batch has a zero net rate stay NULL.
TEST_P(BatchForms, NetRateCopyFillsSaleLineCosts) {
    batch("I1", "B1", "1", 13, 0);  // net rate 10
    batch("I2", "X", "2", 3, 0);    // net rate 0
    line("S", "I1", "B1", 3, 1);
    line("S", "I1", "GONE", 2);     // batch missing: the item's batch gives the rate
    line("S", "I2", "X", 2);        // net rate 0: unchanged
    line("P", "I1", "B1", 5);       // not a sale line
    auto* f = open<frmBatch>();
    f->cmdUpdateNEtRate_Click();
    // ID order is the order in which the lines were inserted, so rows[0] to rows[3] match the four
    // calls above.
    const auto rows = select(AccLib::gConn, QStringLiteral("SELECT NetPRate, NetPAmt FROM SLD ORDER BY ID"));
    EXPECT_DOUBLE_EQ(rows[0].value(0).toDouble(), 10);
    // 3 sold at 10 gives 30; the one free piece adds nothing to the amount.
    EXPECT_DOUBLE_EQ(rows[0].value(1).toDouble(), 30);
    // Batch GONE does not exist, so the rate 10 comes from the item's other batch: 2 * 10 = 20.
    EXPECT_DOUBLE_EQ(rows[1].value(1).toDouble(), 20);
    EXPECT_TRUE(rows[2].isNull(0));
    EXPECT_TRUE(rows[3].isNull(0));
    EXPECT_TRUE(f->PB1->isHidden());
}

TEST_P(BatchForms, GenerateBarcodeProposesAndUpdateDrawsTheLotNumber) {
    // The lot number is an empty string, not NULL: the button proposes a number only while such a
    // batch is stored.
    batch("I1", "B1", "", 10, 0);
    auto* f = open<frmBatch>();
    f->MsGrid->setRow(1);
    f->cmdEdit_Click();
    f->aLotno->setText("X");
    // The box already holds a number, so the click is refused and the text stays.
    f->cmdgeneratbarcode_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Bar Code Allredy Exist "});
    EXPECT_EQ(f->aLotno->text(), "X");
    f->aLotno->clear();
    f->cmdgeneratbarcode_Click();
    // The number is only a proposal in the box until Update stores it, which leaves room for
    // another batch to take it first.
    EXPECT_EQ(f->aLotno->text(), "90000001");
    // Another counter stores that number meanwhile: Update draws the next free one.
    batch("I9", "B9", "90000001", 10, 0);
    dialogs.answer(vbNo);
    f->cmdUpdate_Click();
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT LotNo FROM BATCH WHERE ICode = 'I1'")).toString(), "90000002");
    // The box must show the number that was really stored, not the one proposed.
    EXPECT_EQ(f->aLotno->text(), "90000002");

    // No batch stored with an empty lot number: nothing happens.
    f->aLotno->clear();
    dialogs.clear();
    f->cmdgeneratbarcode_Click();
    EXPECT_EQ(f->aLotno->text(), "");
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

TEST_P(BatchForms, PrintBarcodeDispatchesByLabelFormat) {
    batch("I1", "B1", "90000001", 10, 0);
    auto* f = open<frmBatch>();
    f->MsGrid->setRow(1);
    // Each case gives the stored label format, the text of the label count and the prompts
    // expected. An empty or non-numeric count is a type mismatch and not zero, while "0" and "1.5"
    // pass without a prompt. The viewer checks after the loop expect the job of the Zebra1 case
    // with count 2, so a new case that writes a job there may upset them if placed later.
    const struct { const char* format; const char* count; QStringList shown; } cases[] = {
        {"Intermac", "2", {}},
        {"Intermac", "0", {}},
        {"Intermac", "", {" Error :Type mismatch"}},
        {"Intermac_Tamsel", "0", {}},
        {"Intermac_Tamsel2", "1.5", {}},
        {"Zebra1", "abc", {" Error :Type mismatch"}},
        {"Zebra1", "2", {}},
        {"Argox1", "3", {printing::labels::noTemplateMessage()}},
        {"Zebra2", "3", {printing::labels::notServedMessage("Zebra2")}},
        {"", "3", {printing::labels::notServedMessage("")}},
        {"Argox5", "3", {}},
        {"RPTBarCode", "3", {}},
    };
    for (const auto& c : cases) {
        // The table is emptied first so that the format under test is the only one stored.
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (BarCodeFormat, BarLebal) VALUES (?, 'SHOP')", {QString::fromLatin1(c.format)});
        dialogs.clear();
        f->aNoLabel->setText(QString::fromLatin1(c.count));
        f->cmdPrint->click();  // through the button's guard, which words a failure " Error :"
        EXPECT_EQ(dialogs.prompts(), c.shown) << c.format << " " << c.count;
    }
    // The viewer shows the job the writer left: two Zebra1 labels of the batch.
    auto& viewer = platform::formInstance<frmRpt>();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_TRUE(viewer.text().contains("90000001")) << viewer.text().toStdString();
    EXPECT_TRUE(viewer.text().contains("P2")) << viewer.text().toStdString();
}

// The export writes the grid to the program folder's Export folder; when no spreadsheet program
// opens the workbook the browser says where it is, instead of nothing.
TEST_P(BatchForms, ExportSaysWhereTheWorkbookIsWhenNoProgramOpensIt) {
    batch("I1", "B1", "90000001", 10, 2);
    auto* f = open<frmBatch>();
    QStringList opened;
    bool opens = false;
    // The hook stands in for opening the workbook: it records the path, and its result tells the
    // export whether a program opened it. False must lead to the prompt.
    platform::setSpreadsheetOpenHook([&](const QString& path) {
        opened << path;
        return opens;
    });
    vt::click(f->cmdExport);
    // Fatal, because opened[0] is read next and does not exist if the hook was not called.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_GT(QFileInfo(opened[0]).size(), 0) << "the workbook is written";
    EXPECT_EQ(QFileInfo(opened[0]).absolutePath(), QFileInfo(AccLib::exportFolder()).absoluteFilePath());
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].contains(QDir::toNativeSeparators(opened[0]))) << dialogs.prompts()[0].toStdString();

    opens = true;  // opened: nothing to say
    dialogs.clear();
    vt::click(f->cmdExport);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    // The lambda holds references to opened and opens, which end with this test, so the hook must
    // not outlive it.
    platform::setSpreadsheetOpenHook(nullptr);
}

// Merges I1/OLD into I1/NEW. Opening stock adds up over both OLD rows, 5 + 1 + 3 = 9, and current
// stock is worked out again from the lines: 9 + 4 bought - 2 - 1 sold = 10. Item I2 has a batch
// with the same number OLD, which shows that the merge is limited to one item.
TEST_P(BatchForms, MergeAddsOpeningStockMovesLinesAndRecomputes) {
    company("INSERT INTO PRODUCT (ICode, IName) VALUES ('I1', 'SOAP')");
    batch("I1", "OLD", "1", 10, 0, 5);
    batch("I1", "OLD", "2", 10, 0, 1);  // a duplicate row of the merged batch brings its stock too
    batch("I1", "NEW", "3", 10, 0, 3);
    batch("I2", "OLD", "4", 10, 0, 7);  // same number under another item: untouched
    line("P", "I1", "OLD", 4);
    line("S", "I1", "OLD", 2);
    line("S", "I1", "NEW", 1);
    line("S", "I2", "OLD", 1);
    auto* f = open<frmMargeBatch>();
    const int r = rowOf(f->MSGRID, "I1", "OLD");
    ASSERT_GT(r, 0);
    // The double-click handler is called directly, so no mouse event selects the row; the test has
    // to do it first.
    f->MSGRID->setCurrentCell(r, 1);
    f->MSGRID->setRow(r);
    f->MSGRID_DblClick();
    EXPECT_EQ(f->txtICode->text(), "I1");
    EXPECT_EQ(f->txtOldBatch->text(), "OLD");
    // Typed in lower case, yet it finds the stored batch NEW, so the form asks about merging and
    // not about a new number.
    f->txtNewBatch->setText("new");
    dialogs.answer(vbYes);
    f->cmdChange_Click();
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Batch No. found!!  Do you want to Marge Batch No  ?", "Process Complete !!"}));
    const auto b = select(AccLib::gConn, QStringLiteral("SELECT OpQty, CurQty FROM BATCH WHERE ICode = 'I1'"));
    ASSERT_EQ(b.size(), 1u);
    EXPECT_DOUBLE_EQ(b[0].value(0).toDouble(), 9);
    EXPECT_DOUBLE_EQ(b[0].value(1).toDouble(), 9 + 4 - 2 - 1);
    EXPECT_DOUBLE_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT CurQty FROM PRODUCT WHERE ICode = 'I1'")).toDouble(), 10);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SLD WHERE ICode = 'I1' AND BhNo = 'NEW'")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SLD WHERE ICode = 'I2' AND BhNo = 'OLD'")), 1);
    EXPECT_DOUBLE_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT OpQty FROM BATCH WHERE ICode = 'I2'")).toDouble(), 7);
    EXPECT_EQ(f->txtICode->text(), "");
}

// Covers the ways a change can end: refused input, the answer No, a real renumbering and a change
// that matches nothing. "Process Complete !!" may appear only when a batch was changed.
TEST_P(BatchForms, ChangeRenumbersAndReportsOnlyWhatWasDone) {
    batch("I1", "A1", "1", 10, 0, 2);
    line("S", "I1", "A1", 1);
    auto* f = open<frmMargeBatch>();
    // Old and new that differ only by blanks.
    f->txtOldBatch->setText("A1");
    f->txtNewBatch->setText(" A1 ");
    f->cmdChange_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Invalid entry !!!"});

    dialogs.clear();
    f->txtICode->setText("I1");
    f->txtNewBatch->setText("b2");
    dialogs.answer(vbNo);
    f->cmdChange_Click();
    EXPECT_EQ(dialogs.prompts(), (QStringList{"New Batch No. !!  Do you want to Change Your Batch No  ?", "No batch was changed."}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BATCH WHERE Bhno = 'A1'")), 1);

    dialogs.clear();
    // All three boxes are filled again so that this step does not depend on what the refused run
    // left in them.
    f->txtICode->setText("I1");
    f->txtOldBatch->setText("A1");
    f->txtNewBatch->setText("b2");
    dialogs.answer(vbYes);
    f->cmdChange_Click();
    EXPECT_EQ(dialogs.prompts().last(), "Process Complete !!");
    // The number is stored in upper case. The batch was inserted with current stock 0, so the 1
    // shows a recalculation: opening 2 less 1 sold.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BATCH WHERE Bhno = 'B2' AND CurQty = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SLD WHERE BhNo = 'B2'")), 1);

    // Nothing picked: nothing matches, and no success is claimed.
    dialogs.clear();
    f->txtNewBatch->setText("Z");
    dialogs.answer(vbYes);
    f->cmdChange_Click();
    EXPECT_EQ(dialogs.prompts().last(), "No batch was changed.");
}

// Three batches make five grid rows: the headings, the batches and one more row. The filter acts
// as the text is set and compares it with the start of the name or the batch number.
TEST_P(BatchForms, ChangeGridFiltersByPrefixAndLoadingDisablesTheBrowser) {
    batch("I1", "B1", "1", 10, 0, 0, "SOAP");
    batch("I2", "SO9", "2", 10, 0, 0, "TEA");
    batch("I3", "X", "3", 10, 0, 0, "50% OFF");
    auto* browser = open<frmBatch>();
    auto* f = open<frmMargeBatch>();
    EXPECT_FALSE(browser->isEnabled());
    EXPECT_EQ(f->MSGRID->Rows(), 5);
    f->txtFilter->setText("SO");
    EXPECT_EQ(f->MSGRID->TextMatrix(1, 3), "SOAP");
    // TEA is listed because its batch number SO9 begins with SO.
    EXPECT_EQ(f->MSGRID->TextMatrix(2, 3), "TEA");
    EXPECT_EQ(f->MSGRID->Rows(), 4);
    f->txtFilter->setText("50%");
    EXPECT_EQ(f->MSGRID->TextMatrix(1, 3), "50% OFF");
    f->txtFilter->setText("%");
    // No name or number begins with a percent sign, so no batch is left; as a wildcard it would
    // have listed all three.
    EXPECT_EQ(f->MSGRID->Rows(), 2);
    f->Unload();
    // The browser stays disabled while the change form is loaded, and unloading that form must
    // enable it again.
    EXPECT_TRUE(browser->isEnabled());
}

TEST_P(BatchForms, BatchListShowsEveryBatchByItemCode) {
    batch("I2", "B1", "1", 10, 0, 0);
    batch("I1", "B1", "2", 10, 5, 10);
    batch("I1", "B2", "3", 10, 0, 0);
    // batch() does not set AvgRate, so it is given here to a single row; the others show an empty
    // cell instead of a zero.
    company("UPDATE BATCH SET AvgRate = 12.5 WHERE LotNo = '2'");
    auto* f = open<frmBatchList>();
    auto* g = f->MSGrid;
    EXPECT_EQ(g->TextMatrix(0, 10), "AVg Rate");
    // I2 was inserted first, so I1 in the first row proves the sort by item code.
    EXPECT_EQ(g->TextMatrix(1, 1), "I1");
    EXPECT_EQ(g->TextMatrix(1, 4), "10");
    EXPECT_EQ(g->TextMatrix(2, 4), "0");
    EXPECT_EQ(g->TextMatrix(1, 10), "12.50");
    EXPECT_EQ(g->TextMatrix(2, 10), "");
    EXPECT_EQ(g->TextMatrix(1, 6), "10.00");
    EXPECT_EQ(g->Rows(), 5);
}

VT_BOTH_ENGINES(BatchForms);

}  // namespace
