// The Stock Adjustments screen driven as an operator would: a line by name and batch with Enter
// under key preview, the refusals with their focus, "&Yes", a reopened adjustment, Remove, the
// print's staging and the main menu's button.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "admin/menuforms.h"
#include "core/counter.h"
#include "documents_support.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "platform/xlsx.h"
#include "support/workbook.h"
#include "stock/adjustment.h"
#include "stock/frmAdjment.h"

using namespace platform;

namespace {

class AdjustmentForm : public dtest::DocumentsTest {
protected:
    frmAdjment* open() {
        f = showForm<frmAdjment>();
        vt::waitActive(f);
        return f;
    }
    // A line typed as the shop types it: name, Enter, batch, Enter, the count, Enter to the remark.
    void enterLine(const char* name, const char* batch, const char* counted, const char* remark = "shelf") {
        vt::retype(f->aIName, QString::fromLatin1(name));
        vt::leave(f->aIName, f->aBHNo);
        vt::retype(f->aBHNo, QString::fromLatin1(batch));
        vt::leave(f->aBHNo, f->txtActQty);
        vt::type(f->txtActQty, QString::fromLatin1(counted));
        vt::enter(f->txtActQty);  // key preview: Enter is a Tab
        EXPECT_TRUE(vt::focusIsOn(f->txtAdjStk));
        vt::retype(f->txtRemark, QString::fromLatin1(remark));
        vt::leave(f->txtRemark, f->txtBarcode);
    }
    frmAdjment* f = nullptr;
};

TEST_P(AdjustmentForm, ALineYesAndTheStock) {
    open();
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("A00001"));
    EXPECT_FALSE(f->txtSrNo->focusPolicy() & Qt::TabFocus);  // the number takes no typing
    enterLine("Soap", "B1", "27");
    EXPECT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 3), QStringLiteral("30"));
    EXPECT_EQ(f->lv1->itemText(0, 4), QStringLiteral("-3"));
    EXPECT_EQ(f->lv1->itemText(0, 6), QStringLiteral("-15"));
    EXPECT_EQ(f->txtTotalValue->text(), QStringLiteral("-15.00"));
    EXPECT_TRUE(vt::focusIsOn(f->aIName));
    // A second line of the batch starts from the stock the first left.
    vt::retype(f->aIName, QStringLiteral("Soap"));
    vt::leave(f->aIName, f->aBHNo);
    vt::retype(f->aBHNo, QStringLiteral("B1"));
    vt::leave(f->aBHNo, f->txtActQty);
    EXPECT_EQ(f->txtCqty->text(), QStringLiteral("27"));
    EXPECT_DOUBLE_EQ(stockOf("C3", "B1"), 30);  // nothing stored before "&Yes"
    vt::click(f->cmdYes);
    EXPECT_DOUBLE_EQ(stockOf("C3", "B1"), 27);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("A00002"));
    EXPECT_EQ(f->lv1->count(), 0);
    EXPECT_EQ(f->LV2->count(), 1);
}

TEST_P(AdjustmentForm, RefusalsWithTheirFocus) {
    open();
    struct Case {
        const char* name;
        const char* batch;
        const char* counted;
        const char* message;
        QLineEdit* frmAdjment::* focus;
    };
    const Case cases[] = {
        {"Nothing", "B1", "5", "Invalid Product !! ", &frmAdjment::aIName},
        {"Soap", "B9", "5", "Invalid Batch !!", &frmAdjment::aBHNo},
        {"Soap", "B1", "", "Invalid Entry !!", &frmAdjment::txtActQty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        dialogs.answer(vbOK);
        vt::retype(f->aIName, QString::fromLatin1(c.name));
        vt::leave(f->aIName, f->aBHNo);
        vt::retype(f->aBHNo, QString::fromLatin1(c.batch));
        vt::leave(f->aBHNo, f->txtActQty);
        vt::retype(f->txtActQty, QString::fromLatin1(c.counted));
        vt::leave(f->txtActQty, f->txtRemark);
        vt::leave(f->txtRemark, f->txtBarcode);
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown().back().prompt, QLatin1String(c.message));
        EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("QEL Vantrel"));
        EXPECT_TRUE(vt::focusIsOn(f->*c.focus));
    }
    EXPECT_EQ(vt::count("SLDPARK"), 0);
}

// A scanned barcode names the batch of that lot, whatever its stock: its item, code and batch
// fill the row with the batch's stock; an unknown barcode leaves the row as it was.
TEST_P(AdjustmentForm, AScannedBarcodeFillsTheRow) {
    batch("C3", "B0", 0, "90000013", 5);
    open();
    vt::retype(f->txtBarcode, QStringLiteral("90000013"));
    vt::leave(f->txtBarcode, f->txtActQty);
    EXPECT_EQ(f->aICode->text(), QStringLiteral("C3"));
    EXPECT_EQ(f->aIName->text(), QStringLiteral("C3"));  // the batch's own name
    EXPECT_EQ(f->aBHNo->text(), QStringLiteral("B0"));
    EXPECT_EQ(f->txtCqty->text(), QStringLiteral("0"));
    vt::retype(f->txtBarcode, QStringLiteral("99999999"));
    vt::leave(f->txtBarcode, f->txtActQty);
    EXPECT_EQ(f->aBHNo->text(), QStringLiteral("B0"));
    EXPECT_TRUE(dialogs.unexpected().empty());
}

// Modify reopens a stored adjustment, Print stages its lines under this counter, Remove deletes it.
TEST_P(AdjustmentForm, ReopenPrintAndRemove) {
    open();
    enterLine("Soap", "B1", "25");
    enterLine("Rice", "B2", "45", "found");
    vt::click(f->cmdYes);
    ASSERT_EQ(f->LV2->count(), 2);
    f->LV2->setSelectedRow(0);
    vt::click(f->cmdModify);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("A00001"));
    EXPECT_EQ(f->lv1->count(), 2);
    // Delete a line of the reopened adjustment, then save it in place of the stored lines.
    dialogs.answer(vbYes);
    f->lv1->setSelectedRow(1);
    vt::click(f->cmdDelete);
    EXPECT_EQ(f->lv1->count(), 1);
    // The print: the list's lines, then the company row (nothing else written), under this counter only.
    company("INSERT INTO TempRep (COUNTERID, SRNO, Col1) VALUES ('another', 1, 'theirs')");
    vt::click(f->cmdPrint);
    EXPECT_EQ(rows("SELECT SRNO, Col1, Col5, Col8, Col10, Col11 FROM TempRep WHERE COUNTERID = ? ORDER BY SRNO",
                   {AccLib::counterName()}),
              "1|Soap|-5|1|" + f->txtVdate->Text().toStdString() + "|A00001\n2|~|~|~|~|~");
    vt::click(f->cmdYes);
    EXPECT_DOUBLE_EQ(stockOf("C3", "B1"), 25);
    EXPECT_DOUBLE_EQ(stockOf("W1", "B2"), 40);  // the deleted line's batch follows
    EXPECT_EQ(f->LV2->count(), 1);
    dialogs.answer(vbYes);
    f->LV2->setSelectedRow(0);
    vt::click(f->cmdremove);
    EXPECT_EQ(f->LV2->count(), 0);
    EXPECT_DOUBLE_EQ(stockOf("C3", "B1"), 30);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("A00001"));
    EXPECT_EQ(vt::count("TempRep", "COUNTERID = 'another'"), 1);
}

// More stored lines than the list's first page: the later pages follow, so the newest adjustment
// is there to reopen, and the export holds every line.
TEST_P(AdjustmentForm, TheStoredLinesListReachesTheNewestAdjustment) {
    {
        platform::Transaction tx(AccLib::gConn);
        for (int i = 1; i <= 2200; ++i)
            company("INSERT INTO SLD (BillNo, Rec_Type, ICode, IName, BhNo, Qnty, Rate, Total, SRNO, VDate, Extra2) "
                    "VALUES (?, 'A', 'C3', 'Soap', 'B1', 0, 5, 0, ?, ?, '30')",
                    {QStringLiteral("A%1").arg((i + 1) / 2, 5, 10, QLatin1Char('0')), 2 - i % 2, QDate(2026, 3, 5)});
        tx.commit();
    }
    QStringList opened;
    platform::setSpreadsheetOpenHook([&](const QString& path) {
        opened << path;
        return true;
    });
    open();
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("A01101"));
    // The export takes every line, however far the list has filled.
    f->ExportToExcel();
    platform::setSpreadsheetOpenHook(nullptr);
    ASSERT_EQ(opened.size(), 1);
    auto cells = vt::sheetCells(opened[0]);
    EXPECT_EQ(cells[QStringLiteral("A3")], QStringLiteral("A00001"));
    EXPECT_EQ(cells[QStringLiteral("A2202")], QStringLiteral("A01100"));
    EXPECT_EQ(cells.count(QStringLiteral("A2203")), 0u);
    ASSERT_EQ(f->LV2->count(), 2200);
    for (int row : {0, 399, 400, 2001, 2199}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(f->LV2->itemText(row, 0), QStringLiteral("A%1").arg(row / 2 + 1, 5, 10, QLatin1Char('0')));
        EXPECT_EQ(f->LV2->itemText(row, 9), QString::number(row % 2 + 1));
    }
    f->LV2->setSelectedRow(2199);
    vt::click(f->cmdModify);
    EXPECT_EQ(f->txtSrNo->text(), QStringLiteral("A01100"));
    EXPECT_EQ(f->lv1->count(), 2);
}

TEST_P(AdjustmentForm, TheMainMenusButtonOpensIt) {
    const admin::MenuForm* m = admin::menuForm(QStringLiteral("cmdStkAdj"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->form, QString::fromLatin1(frmAdjment::kName));
}

VT_BOTH_ENGINES(AdjustmentForm);

}  // namespace
