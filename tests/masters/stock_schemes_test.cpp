/*
 * Drives the frmScheme entry form against a seeded product and batch list and checks what reaches
 * the SCHEME table. A test opens the form, fills its boxes through the fixture's helpers, calls
 * the click handlers directly, and then reads the table, the form's lists and the recorded dialog
 * prompts. An answer to a yes/no question has to be queued before the handler that asks it is
 * called. Prompts pile up in the shared dialog recorder, so a test that compares the whole list
 * clears it between steps.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "core/accvalues.h"
#include "core/globals.h"
#include "masters/frmScheme.h"
#include "masters/schemes.h"
#include "support/fixture.h"

using namespace platform;

namespace {

// The seeded rows differ on purpose: I1 has three batches, I2 has one and I3 has none, so a save
// over every batch can be told apart per item. The company ZACME holds ACME in its middle, which
// lets the filter test tell a match at the start from a match anywhere.
class SchemeForm : public vt::FormTest<frmScheme> {
protected:
    void SetUp() override {
        vt::FormTest<frmScheme>::SetUp();
        // A fatal failure or skip in the base SetUp only leaves that function, so it has to be
        // tested here before the inserts use the connection.
        if (HasFatalFailure() || IsSkipped()) return;
        // The tests type and compare dates as text such as 31/01/2025, so the display format is
        // fixed here and does not depend on the machine.
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        company("INSERT INTO PRODUCT (ICode, IName, IGroup, Company) VALUES ('I1', 'SOAP', 'BATH', 'ACME')");
        company("INSERT INTO PRODUCT (ICode, IName, IGroup, Company) VALUES ('I2', 'TEA', 'DRINK', 'ZACME')");
        company("INSERT INTO PRODUCT (ICode, IName, IGroup, Company) VALUES ('I3', 'NOBATCH', 'X', 'Y')");
        for (const char* b : {"B1", "B2", "B3"})
            company("INSERT INTO BATCH (ICode, Bhno) VALUES ('I1', ?)", {QString::fromLatin1(b)});
        company("INSERT INTO BATCH (ICode, Bhno) VALUES ('I2', 'T1')");
    }
    // Fills only the dates and figures; item and batch are left to the caller, because a save also
    // needs those. Nothing is checked until cmdSave_Click. An empty string leaves a box blank,
    // which the save accepts for the last two.
    void fill(frmScheme* f, const char* from, const char* upto, const char* onQty, const char* sQty, const char* onQty1,
              const char* disc) {
        f->aFrom->setText(QString::fromLatin1(from));
        f->aUpto->setText(QString::fromLatin1(upto));
        f->txtOnQty->setText(QString::fromLatin1(onQty));
        f->txtSQty->setText(QString::fromLatin1(sQty));
        f->txtOnQty1->setText(QString::fromLatin1(onQty1));
        f->txtDisc->setText(QString::fromLatin1(disc));
    }
    // Setting the text moves no focus, so the handler is called by hand. It is the handler that
    // puts the code into txtICode and loads ListofBatch; without the call, both would still show
    // the previous item.
    void chooseItem(frmScheme* f, const char* name) {
        f->txtIName->setEditText(QString::fromLatin1(name));
        f->txtIName_LostFocus();
    }
    int count(const char* sql) { return scalar(AccLib::gConn, QString::fromLatin1(sql)).toInt(); }
};

TEST_P(SchemeForm, OpensWithTodayAndAllItemsHidden) {
    auto* f = open();
    EXPECT_TRUE(f->mode.is(EntryMode::New));
    EXPECT_EQ(f->aFrom->Text(), AccLib::DisplayDate(QDate::currentDate()));
    EXPECT_TRUE(f->ListofItem->isHidden());
    // The three products are listed by name and not as inserted: NOBATCH, SOAP, TEA. Column 0
    // holds the code and column 1 the name, and later tests rely on SOAP being row 1.
    EXPECT_EQ(f->ListofItem->count(), 3);
    EXPECT_EQ(f->ListofItem->itemText(0, 1), "NOBATCH");
}

// The three saves run on one open form, and the item and batch are chosen only once: a refused
// save must leave both in place for the next try.
TEST_P(SchemeForm, ChecksDatesAndQuantities) {
    auto* f = open();
    chooseItem(f, "SOAP");
    f->txtBHNo->setEditText("B1");
    // The end is one day before the start, the closest pair that must still be refused.
    fill(f, "01/03/2025", "28/02/2025", "2", "1", "0", "0");
    f->cmdSave_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"INVALID DATE !!"});
    dialogs.clear();
    // Equal dates pass as a one-day scheme, so this save gets as far as the quantity check. A
    // discount of 5 is not enough while both OnQty and OnQty1 are 0.
    fill(f, "01/03/2025", "01/03/2025", "0", "0", "0", "5");
    f->cmdSave_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Invalid Scheme "});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEME"), 0);
    dialogs.clear();
    // With OnQty1 at 10 the same discount is accepted although OnQty stays 0: one of the two
    // quantities is enough.
    fill(f, "01/03/2025", "01/03/2025", "0", "0", "10", "5");
    f->cmdSave_Click();
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEME WHERE OnQty = 0 AND OnQty1 = 10 AND Disc = 5"), 1);
}

TEST_P(SchemeForm, OneBatchSavesUpdateTheRowAndUnknownBatchIsRefused) {
    auto* f = open();
    chooseItem(f, "SOAP");
    EXPECT_EQ(f->txtICode->text(), "I1");
    EXPECT_EQ(f->ListofBatch->ListCount(), 3);
    f->txtBHNo->setEditText("B2");
    // The quantity is read from the leading number of the text, so "2.5kg" is stored as 2.5. The
    // blank OnQty1 and discount do not stop the save.
    fill(f, "01/03/2025", "31/03/2025", "2.5kg", "1", "", "");
    f->cmdSave_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEME"), 1);
    EXPECT_DOUBLE_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT OnQty FROM SCHEME")).toDouble(), 2.5);
    EXPECT_EQ(f->txtICode->text(), "I1") << "the code box keeps its text";
    EXPECT_EQ(f->txtIName->currentText(), "");
    EXPECT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 2), "01/03/2025");

    // The save emptied the name box, so the item has to be chosen again. Saving the same item and
    // batch a second time must change the stored row: OnQty goes from 2.5 to 3 while the count
    // stays 1.
    chooseItem(f, "SOAP");
    f->txtBHNo->setEditText("B2");
    fill(f, "01/03/2025", "31/03/2025", "3", "1", "", "");
    f->cmdSave_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEME"), 1);
    EXPECT_DOUBLE_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT OnQty FROM SCHEME")).toDouble(), 3);

    chooseItem(f, "SOAP");
    // ZZ is not among I1's batches B1, B2 and B3. The refusal must leave the earlier row as the
    // only one.
    f->txtBHNo->setEditText("ZZ");
    fill(f, "01/03/2025", "31/03/2025", "3", "1", "", "");
    f->cmdSave_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"INVALID BATCH !!"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEME"), 1);
}

TEST_P(SchemeForm, AllBatchesOfTickedItemsReplaceTheirRows) {
    // This row belongs to a batch that BATCH does not hold. If the save only added or updated
    // rows, it would remain and the count for I1 would be 4 instead of 3.
    company("INSERT INTO SCHEME (Icode, IName, BhNo, OnQty) VALUES ('I1', 'SOAP', 'OLD', 9)");
    auto* f = open();
    f->ChkOnBatch->setChecked(true);
    EXPECT_FALSE(f->txtBHNo->isEnabled());
    // Ticks I1 and I3 and leaves I2. The save writes one row per batch of a ticked item: three for
    // I1, none for I3 because it has no batch, and none for I2 because it is not ticked.
    for (int i = 0; i < f->ListofItem->count(); ++i)
        if (f->ListofItem->itemText(i, 0) != "I2") f->ListofItem->setChecked(i, true);
    fill(f, "01/06/2025", "10/06/2025", "5", "1", "", "");
    f->cmdSave_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEME WHERE Icode = 'I1'"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEME WHERE Icode = 'I1' AND OnQty = 5 AND SQty = 1"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEME WHERE Icode = 'I3'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEME WHERE Icode = 'I2'"), 0);
    EXPECT_TRUE(f->ListofItem->isChecked(1)) << "the ticks survive a save";
}

TEST_P(SchemeForm, EditChangesOnlyThatItemAndBatch) {
    company("INSERT INTO SCHEME (Icode, IName, BhNo, SFrom, SUpto, OnQty, SQty, OnQty1, Disc) "
            "VALUES ('I1', 'SOAP', 'B1', ?, ?, 2, 1, 0, 0)", {QDate(2025, 1, 1), QDate(2025, 1, 31)});
    company("INSERT INTO SCHEME (Icode, IName, BhNo, SFrom, SUpto, OnQty, SQty, OnQty1, Disc) "
            "VALUES ('I1', 'SOAP', 'B2', ?, ?, 2, 1, 0, 0)", {QDate(2025, 1, 1), QDate(2025, 1, 31)});
    auto* f = open();
    // The ID is read before the edit, so the later check proves that this very row was changed,
    // not deleted and inserted anew under another ID.
    const int id = scalar(AccLib::gConn, QStringLiteral("SELECT ID FROM SCHEME WHERE BhNo = 'B1'")).toInt();
    // The order of the two schemes in the list is not taken for granted; column 8 holds the batch
    // and decides which row to select.
    f->lv1->setSelectedRow(f->lv1->itemText(0, 8) == "B1" ? 0 : 1);
    f->cmdEdit_Click();
    EXPECT_TRUE(f->mode.is(EntryMode::Edit));
    EXPECT_EQ(f->txtBHNo->currentText(), "B1");
    EXPECT_EQ(f->aUpto->Text(), "31/01/2025");
    f->txtDisc->setText("7");
    f->cmdSave_Click();
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT Disc FROM SCHEME WHERE ID = ?"), {id}).toDouble(), 7);
    // B2 differs from B1 only in its batch, so an update that matched on the item alone would show
    // up here as 7.
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT Disc FROM SCHEME WHERE BhNo = 'B2'")).toDouble(), 0);
    EXPECT_TRUE(f->mode.is(EntryMode::New));
}

TEST_P(SchemeForm, DeleteTakesTickedRowsAndPurgeTakesEndedSchemes) {
    const QDate today = QDate::currentDate();
    // The end dates lie around the limit: B1 ended yesterday, B2 ends today and B3 ends in five
    // days. A scheme still counts on its last day, so the purge may take B1 only, leaving two
    // rows.
    for (auto [b, upto] : std::vector<std::pair<const char*, QDate>>{{"B1", today.addDays(-1)}, {"B2", today}, {"B3", today.addDays(5)}})
        company("INSERT INTO SCHEME (Icode, IName, BhNo, SFrom, SUpto, OnQty) VALUES ('I1', 'SOAP', ?, ?, ?, 1)",
                {QString::fromLatin1(b), today.addDays(-10), upto});
    auto* f = open();
    f->lv1->setChecked(2, true);
    // Answering No keeps the three rows, but the list is filled again all the same. Were the tick
    // to survive that, the later delete could take a row nobody had ticked since.
    dialogs.answer(vbNo);
    f->cmdDelete_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEME"), 3);
    EXPECT_FALSE(f->lv1->isChecked(2)) << "the refill clears the ticks";

    dialogs.answer(vbYes);
    f->Command1_Click();
    EXPECT_EQ(dialogs.prompts().last(), "Do you want to delete all expried scheme :" + AccLib::DisplayDate(today));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEME"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEME WHERE BhNo = 'B1'"), 0);

    // After the purge the list holds two schemes, and ticking row 0 takes one of them. The test
    // counts what is left and does not depend on which one comes first.
    f->lv1->setChecked(0, true);
    dialogs.answer(vbYes);
    f->cmdDelete_Click();
    EXPECT_EQ(dialogs.prompts().last(), "Do you want to delete this scheme  ");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEME"), 1);
    EXPECT_EQ(f->lv1->count(), 1);
}

TEST_P(SchemeForm, ItemFilterAndBatchPickList) {
    company("INSERT INTO BATCH (ICode, Bhno) VALUES ('I1', 'B1')");  // B1 B2 B3 B1: listed as they come
    auto* f = open();
    // Only SOAP's company begins with ACME; ZACME merely contains it.
    f->txtFilter->setText("ACME");
    EXPECT_EQ(f->ListofItem->count(), 1) << "a company holding the text in the middle is not listed";
    f->txtFilter->setText("O_");
    EXPECT_EQ(f->ListofItem->count(), 0) << "wildcards match literally";
    // A lone quote must reach the query as plain text: it matches no product and must not break
    // the statement.
    f->txtFilter->setText("'");
    EXPECT_EQ(f->ListofItem->count(), 0);
    // A filter of blanks counts as no filter, so the three products return.
    f->txtFilter->setText("  ");
    EXPECT_EQ(f->ListofItem->count(), 3);
    // The keys are sent to the filter box, yet they act on the item list: F4 opens it and Esc
    // closes it again.
    f->txtFilter->setFocus();
    vt::key(f->txtFilter, Qt::Key_F4);
    EXPECT_FALSE(f->ListofItem->isHidden());
    vt::key(f->txtFilter, Qt::Key_Escape);
    EXPECT_TRUE(f->ListofItem->isHidden());
    f->chkall->click();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(f->ListofItem->isChecked(i));

    chooseItem(f, "SOAP");
    // SetUp gave I1 three batches and this test added B1 again, so four entries are listed;
    // duplicates are not merged. List counts from 0, which makes entry 3 the added one.
    EXPECT_EQ(f->ListofBatch->ListCount(), 4);
    EXPECT_EQ(f->ListofBatch->List(3), "B1");
    chooseItem(f, "NOT AN ITEM");
    EXPECT_EQ(f->txtICode->text(), "I1") << "an unknown name keeps the previous code";
    // Typing into the batch box opens the list and moves to the first batch that begins with the
    // text, ignoring case: "b" lands on B1.
    f->txtBHNo->setEditText("b");
    EXPECT_FALSE(f->ListofBatch->isHidden());
    EXPECT_EQ(f->ListofBatch->Text(), "B1");
}

// A TEST_P body runs only once its suite has been instantiated with parameters, so a new fixture
// here needs a line of this kind too.
VT_BOTH_ENGINES(SchemeForm);

}  // namespace
