// The Performa Purchase window walked as a shop uses it, in both engines: New, the supplier, lines
// by code, lot and name with their batches, every refusal of the Add and the MRP question, the
// take-back and Remove, the close guard, the save, the recall through the picker, the print to
// the preview, Delete, and lines taken from a workbook.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "core/globals.h"
#include "picker/frmViewer.h"
#include "platform/widgets.h"
#include "platform/xlsx.h"
#include "purchases/frmPerformaPurchase.h"
#include "reports/sales/frmPerformaReport.h"
#include "support/fixture.h"
#include "support/workbook.h"

namespace {

class ProformaPurchaseForm : public vt::FormTest<frmPerformaPurchase> {
protected:
    void SetUp() override {
        vt::FormTest<frmPerformaPurchase>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ANITA");
        company("INSERT INTO HEAD (AcNo, AcName, AcType, Add1) VALUES ('S1', 'ACME SUPPLY', 'S', 'MILL ROAD')");
        company("INSERT INTO HEAD (AcNo, AcName, AcType, Add1) VALUES ('C1', 'RAVI TRADERS', 'C', 'MG ROAD')");
        company("INSERT INTO PRODUCT (ICode, IName, STax, PTax, SRate, PRate) VALUES ('I1', 'SOAP', 'S5', 'P5', 12.5, 9)");
        company("INSERT INTO BATCH (ICode, BhNo, IName, OpQty, CurQty, MRP, SRate, PRate, NRate, LotNo, SSize, Colour) "
                "VALUES ('I1', 'B1', 'SOAP', 10, 10, 20, 15, 11, 10, 'L900', 'M', 'RED')");
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnMrp, OnInclusive) VALUES ('P5', 5, 0, '0', '0')");
        master("INSERT INTO PMETER (ALLOWMODIFY, Negative, FocusQty, ChangeSaleRate) VALUES (0, 0, 1, 1)");
    }
    void TearDown() override {
        vt::deleteWindows();
        vt::FormTest<frmPerformaPurchase>::TearDown();
    }
    // New, the date and the supplier typed as the operator does.
    void start(frmPerformaPurchase* f) {
        vt::click(f->cmdNew);
        f->aVdate->setText(QStringLiteral("10/03/2026"));
        vt::type(f->txtAcName, QStringLiteral("ACME SUPPLY"));
        vt::leave(f->txtAcName, f->txtICode);
    }
    // The entry row of a line: the item by its code, then the batch's details through Enter.
    void fill(frmPerformaPurchase* f, const QString& code, const QString& batch, const QString& qty,
              const QString& rate = QStringLiteral("10"), const QString& mrp = QStringLiteral("20")) {
        vt::retype(f->txtICode, code);
        vt::leave(f->txtICode, f->txtQty);
        vt::retype(f->txtQty, qty);
        vt::enter(f->txtQty);
        f->txtBHNo->setText(batch);
        vt::leave(f->txtBHNo, f->txtMRP);
        vt::retype(f->txtMRP, mrp);
        f->txtRate->setText(rate);
    }
    int parked() { return vt::count("SLDPARK"); }
};

}  // namespace

// The 100/10/30/3/1/5 line on a new batch: its net rates, the list, the totals; the save
// compared whole; the recall with address and received amount; Delete.
TEST_P(ProformaPurchaseForm, AProformaBillFromNewToDelete) {
    frmPerformaPurchase* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Performa Invoice"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&New"));
    EXPECT_FALSE(f->Pt2->isEnabled());
    EXPECT_EQ(f->LV1->columnCount(), 16);

    start(f);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("K00001"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&Save"));
    EXPECT_EQ(f->txtAcNo->currentText(), QStringLiteral("S1"));
    EXPECT_EQ(f->txtAdd->text(), QStringLiteral("MILL ROAD"));

    fill(f, QStringLiteral("I1"), QStringLiteral("NB1"), QStringLiteral("3"), QStringLiteral("100"), QStringLiteral("120"));
    EXPECT_TRUE(f->Frame5->isVisible());
    f->txtFree->setText(QStringLiteral("1"));
    f->txtDisc->setText(QStringLiteral("10"));
    f->txtLotDisc->setText(QStringLiteral("30"));
    f->txtDiscRate->setText(QStringLiteral("5"));
    f->txtSRate->setText(QStringLiteral("110"));
    vt::click(f->cmdAdd);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(f->txtNRate->Text(), QStringLiteral("76"));
    ASSERT_EQ(f->LV1->count(), 1);
    QStringList row;
    for (int c = 0; c < 15; ++c) row << f->LV1->itemText(0, c);
    EXPECT_EQ(row.join('|'), QStringLiteral("I1|SOAP|NB1|3.00|1.00|100.00|10.00|300.00|P5|1|NILL|NILL|||90000001"))
        << row.join('|').toStdString();
    EXPECT_EQ(f->txtSAmt->Text(), QStringLiteral("300"));
    EXPECT_EQ(f->txtTaxAmt->Text(), QStringLiteral("15"));
    EXPECT_EQ(f->txtDiscAmt->Text(), QStringLiteral("45"));
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("270"));
    EXPECT_TRUE(f->txtICode->text().isEmpty());
    EXPECT_EQ(f->txtBHNo->text(), QStringLiteral("NB1"));  // the next line keeps the batch number
    // Parked, its batch made without stock; nothing in SLD yet.
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(vt::count("SLDPARK", "SLOT = 'KN' AND Rec_Type = 'K' AND NetPRate = 76 AND NetSRate = 80 AND STKIn = 4"), 1);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE BhNo = 'NB1'"), QStringLiteral("0"));

    // The close guard while the slot holds the line.
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdLogOff);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Please Save Data !!")});
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(vt::focusIsOn(f->cmdNew));
    dialogs.clear();

    f->txtRecAmt->setText(QStringLiteral("100"));
    vt::click(f->cmdNew);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    const auto h = platform::selectRow(AccLib::gConn, "PERFORMA", platform::Row{{"BillNo", "K00001"}});
    ASSERT_TRUE(h);
    EXPECT_EQ(QStringList({h->text("Sr"), h->text("AcNo"), h->text("AcName"), h->text("Add1"), h->text("InvUser"),
                           AccLib::PlainNumber(h->number("SAmt")), AccLib::PlainNumber(h->number("Discount")),
                           AccLib::PlainNumber(h->number("TaxAmt")), AccLib::PlainNumber(h->number("BAmt")),
                           AccLib::PlainNumber(h->number("RecAmt")), AccLib::PlainNumber(h->number("BalAmt")),
                           AccLib::PlainNumber(h->number("DiscRate")), AccLib::PlainNumber(h->number("DrCr"))})
                  .join('|'),
              QStringLiteral("P|S1|ACME SUPPLY|MILL ROAD|ANITA|300|45|15|270|100|170|5|0"));
    EXPECT_EQ(vt::count("SLD", "BillNo = 'K00001' AND Rec_Type = 'K' AND SR = 'K' AND STKIn = 4"), 1);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE BhNo = 'NB1'"), QStringLiteral("4"));
    EXPECT_EQ(parked(), 0);
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn,
                               QStringLiteral("SELECT COUNT(*) FROM VIEWLOG WHERE Disc = 'Create' AND Type = 'PerForma' "
                                              "AND BillNo = 'K00001'"))
                  .toInt(),
              1);
    // The screen reset: the address and received amount kept, the rest emptied.
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&New"));
    EXPECT_TRUE(f->txtbillno->text().isEmpty());
    EXPECT_TRUE(f->txtAcName->text().isEmpty());
    EXPECT_EQ(f->txtAdd->text(), QStringLiteral("MILL ROAD"));
    EXPECT_EQ(f->LV1->count(), 0);
    EXPECT_FALSE(f->Pt2->isEnabled());

    // Recalled by its number: the stored address and received amount too.
    f->txtAdd->clear();
    f->txtRecAmt->clear();
    f->txtbillno->setText(QStringLiteral("K00001"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&Save"));
    EXPECT_EQ(f->txtAdd->text(), QStringLiteral("MILL ROAD"));
    EXPECT_EQ(f->txtRecAmt->Text(), QStringLiteral("100"));
    EXPECT_EQ(f->txtBamt->Text(), QStringLiteral("270"));
    ASSERT_EQ(f->LV1->count(), 1);
    EXPECT_EQ(vt::count("SLDPARK", "SLOT = 'KB'"), 1);

    // Delete: No clears the screen and keeps the document; Yes removes it and its stock.
    dialogs.answer(platform::vbNo);
    vt::click(f->cmdDelete);
    EXPECT_EQ(vt::count("PERFORMA"), 1);
    EXPECT_TRUE(f->txtbillno->text().isEmpty());
    f->txtbillno->setText(QStringLiteral("K00001"));
    dialogs.answer(platform::vbYes);
    vt::click(f->cmdDelete);
    EXPECT_EQ(dialogs.prompts().back(), QStringLiteral("Are you sure to delete    \nThis Entry  &K00001"));
    EXPECT_EQ(vt::count("PERFORMA"), 0);
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE BhNo = 'NB1'"), QStringLiteral("0"));
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn,
                               QStringLiteral("SELECT COUNT(*) FROM VIEWLOG WHERE Disc = 'Remove' AND Type = 'Performa'"))
                  .toInt(),
              1);
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&New"));
}

// Each refusal of the Add in its place: its message, where the focus goes, and nothing written.
TEST_P(ProformaPurchaseForm, EveryAddRefusalSaysItsMessageAndWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(frmPerformaPurchase*)> spoil;
        const char* message;
        std::function<QWidget*(frmPerformaPurchase*)> focus;
    };
    const std::vector<Case> cases = {
        {"date", [](frmPerformaPurchase* f) { f->aVdate->setText(QStringLiteral("31/02/2026")); }, "Invalid Date !!",
         [](frmPerformaPurchase* f) -> QWidget* { return f->aVdate; }},
        {"party", [](frmPerformaPurchase* f) { f->txtAcNo->setEditText(QString()); }, "Invalid Party Code !!",
         [](frmPerformaPurchase* f) -> QWidget* { return f->txtAcNo; }},
        {"item", [](frmPerformaPurchase* f) { f->txtICode->setText(QStringLiteral("NOPE")); }, "Invalid Item Code !!",
         [](frmPerformaPurchase* f) -> QWidget* { return f->txtICode; }},
        {"mrp", [](frmPerformaPurchase* f) { f->txtMRP->setText(QStringLiteral("0")); }, "Invalid MRP !!",
         [](frmPerformaPurchase* f) -> QWidget* { return f->txtMRP; }},
        {"qty", [](frmPerformaPurchase* f) { f->txtQty->setText(QStringLiteral("0")); }, "Invalid Qty !!",
         [](frmPerformaPurchase* f) -> QWidget* { return f->txtQty; }},
        // The batch B1 is of size M and colour RED: a line of size S would count under its name.
        {"size", [](frmPerformaPurchase* f) { f->txtSize->setText(QStringLiteral("S")); },
         "The batch B1 is of size M and colour RED !!", [](frmPerformaPurchase* f) -> QWidget* { return f->txtBHNo; }},
    };
    frmPerformaPurchase* f = open();
    ASSERT_NE(f, nullptr);
    start(f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f->aVdate->setText(QStringLiteral("10/03/2026"));
        f->txtAcNo->setEditText(QStringLiteral("S1"));
        fill(f, QStringLiteral("I1"), QStringLiteral("B1"), QStringLiteral("2"));
        c.spoil(f);
        dialogs.answer(platform::vbOK);
        vt::click(f->cmdAdd);
        EXPECT_EQ(dialogs.prompts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(vt::focusIsOn(c.focus(f)));
        EXPECT_EQ(parked(), 0);
        EXPECT_EQ(vt::count("BATCH"), 1);
        dialogs.clear();
    }
    EXPECT_TRUE(f->Frame5->isVisible());  // shown by the MRP refusal

    // A rate of 0 is a warning: the line goes in at 0.
    fill(f, QStringLiteral("I1"), QStringLiteral("B1"), QStringLiteral("2"), QStringLiteral("0"));
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdAdd);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Invalid Rate !!")});
    EXPECT_EQ(vt::count("SLDPARK", "Rate = 0 AND Total = 0"), 1);
    dialogs.clear();

    // Another MRP than the batch's asks; No stops at the batch box, Yes goes on.
    fill(f, QStringLiteral("I1"), QStringLiteral("B1"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("25"));
    dialogs.answer(platform::vbNo);
    vt::click(f->cmdAdd);
    EXPECT_EQ(dialogs.prompts(),
              QStringList{QStringLiteral("Do you want to Change Mrp !!     \rOld MRP : 20\rNew MRP : 25\rrecommended by QEL "
                                         "Vantrel  Please create New batch for New MRP other wise all over software New MRP "
                                         "Update and your all report changed by New MRP")});
    EXPECT_TRUE(vt::focusIsOn(f->txtBHNo));
    EXPECT_EQ(parked(), 1);
    dialogs.clear();
    // Leaving the batch box brings the batch's MRP back: typed again after it.
    vt::leave(f->txtBHNo, f->txtMRP);
    f->txtMRP->setText(QStringLiteral("25"));
    dialogs.answer(platform::vbYes);
    vt::click(f->cmdAdd);
    EXPECT_EQ(parked(), 2);
    EXPECT_EQ(vt::one("SELECT MRP FROM BATCH WHERE BhNo = 'B1'"), QStringLiteral("25"));
    EXPECT_EQ(f->LV1->count(), 2);
}

// A lot read in the code box, a line by name with the batch list, the take-back and Remove.
TEST_P(ProformaPurchaseForm, LinesByLotAndByNameWithTheBatchList) {
    master("UPDATE PMETER SET FocusQty = 0");
    frmPerformaPurchase* f = open();
    ASSERT_NE(f, nullptr);
    start(f);
    // FocusQty 0: the lot's line is added at once, and stops at its first check (no MRP typed).
    dialogs.answer(platform::vbOK);
    vt::retype(f->txtICode, QStringLiteral("L900"));
    vt::leave(f->txtICode, f->txtIName);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Invalid MRP !!")});
    EXPECT_EQ(f->txtICode->text(), QStringLiteral("I1"));
    EXPECT_EQ(f->txtBHNo->text(), QStringLiteral("B1"));
    EXPECT_EQ(f->txtSize->Text(), QStringLiteral("M"));
    EXPECT_EQ(f->txtQty->Text(), QStringLiteral("1"));
    dialogs.clear();
    f->txtMRP->setText(QStringLiteral("20"));
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->LV1->count(), 1);
    EXPECT_EQ(f->LV1->itemText(0, 14), QStringLiteral("L900"));

    // By name, with no batch number: the Add opens the batch list; Enter takes the batch.
    f->txtBHNo->clear();
    f->txtRate->clear();
    vt::retype(f->txtIName, QStringLiteral("SOAP"));
    vt::leave(f->txtIName, f->txtQty);
    EXPECT_EQ(f->txtICode->text(), QStringLiteral("I1"));
    EXPECT_EQ(f->txtRate->Text(), QStringLiteral("9"));  // the item's purchase rate
    vt::retype(f->txtQty, QStringLiteral("2"));
    vt::click(f->cmdAdd);
    EXPECT_TRUE(f->LVBatch->isVisible());
    EXPECT_EQ(f->LV1->count(), 1);
    ASSERT_EQ(f->LVBatch->count(), 1);
    EXPECT_EQ(f->LVBatch->columnHeader(2), QStringLiteral("Net Rate"));
    EXPECT_EQ(f->LVBatch->itemText(0, 2), QStringLiteral("11"));  // the purchase rate under "Net Rate"
    vt::enter(f->LVBatch);
    EXPECT_FALSE(f->LVBatch->isVisible());
    EXPECT_EQ(f->txtBHNo->text(), QStringLiteral("B1"));
    EXPECT_EQ(f->txtColour->text(), QStringLiteral("RED"));
    EXPECT_TRUE(vt::focusIsOn(f->txtQty));
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->LV1->count(), 2);

    // Taken back and moved to a new batch: the same serial, rewritten whole.
    f->LV1->setSelectedRow(1);
    vt::click(f->cmdModify);
    EXPECT_EQ(f->mLineMode, QStringLiteral("EDIT"));
    EXPECT_EQ(f->txtQty->Text(), QStringLiteral("2.00"));
    f->txtBHNo->setText(QStringLiteral("NB2"));
    f->txtSize->clear();
    f->txtColour->clear();
    vt::click(f->cmdAdd);
    ASSERT_EQ(f->LV1->count(), 2);
    EXPECT_EQ(f->LV1->itemText(1, 2), QStringLiteral("NB2"));
    EXPECT_EQ(f->LV1->itemText(1, 9), QStringLiteral("2"));
    EXPECT_EQ(f->mLineMode, QStringLiteral("NEW"));

    // Esc in the quantity clears the row and ends an edit begun.
    f->LV1->setSelectedRow(0);
    vt::click(f->cmdModify);
    vt::key(f->txtQty, Qt::Key_Escape);
    EXPECT_EQ(f->mLineMode, QStringLiteral("NEW"));
    EXPECT_TRUE(f->txtICode->text().isEmpty());

    // Remove: No keeps the line, Yes takes the chosen one out.
    f->LV1->setSelectedRow(0);
    dialogs.answer(platform::vbNo);
    vt::click(f->cmdRemove);
    EXPECT_EQ(f->LV1->count(), 2);
    dialogs.answer(platform::vbYes);
    vt::click(f->cmdRemove);
    EXPECT_EQ(dialogs.prompts().back(), QStringLiteral("Do you want to delete this entry ?"));
    ASSERT_EQ(f->LV1->count(), 1);
    EXPECT_EQ(f->LV1->itemText(0, 2), QStringLiteral("NB2"));
}

// The keys of the header and the line as the operator uses them: Enter along the header, the
// party list of suppliers only, Esc back to Refresh and New, F2 in the quantity for the batch
// list, Enter through the batch's details.
TEST_P(ProformaPurchaseForm, TheEnterAndEscChainByKeyboard) {
    frmPerformaPurchase* f = open();
    ASSERT_NE(f, nullptr);
    vt::click(f->cmdNew);
    vt::key(f->txtAcName, Qt::Key_F4);
    EXPECT_TRUE(f->ListofCustomer->isVisible());
    ASSERT_EQ(f->ListofCustomer->count(), 1);  // suppliers only
    EXPECT_EQ(f->ListofCustomer->item(0)->text(), QStringLiteral("ACME SUPPLY"));
    vt::key(f->txtAcName, Qt::Key_Down);
    vt::enter(f->ListofCustomer);
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("ACME SUPPLY"));
    vt::enter(f->txtAcName);
    EXPECT_TRUE(vt::focusIsOn(f->txtAdd));
    vt::enter(f->txtAdd);
    EXPECT_TRUE(vt::focusIsOn(f->txtICode));
    EXPECT_EQ(f->txtAcNo->currentText(), QStringLiteral("S1"));
    vt::key(f->txtICode, Qt::Key_Escape);
    EXPECT_TRUE(vt::focusIsOn(f->cmdNew));
    f->txtbillno->setFocus();
    vt::key(f->txtbillno, Qt::Key_Escape);
    EXPECT_TRUE(vt::focusIsOn(f->cmdRefresh));
    EXPECT_EQ(f->St1->panelText(1), QStringLiteral("Refresh Current Entry  "));
    vt::enter(f->txtbillno);
    EXPECT_TRUE(vt::focusIsOn(f->aVdate));
    vt::enter(f->aVdate);
    EXPECT_TRUE(vt::focusIsOn(f->txtAcName));

    vt::retype(f->txtICode, QStringLiteral("I1"));
    vt::enter(f->txtICode);
    EXPECT_EQ(f->txtIName->text(), QStringLiteral("SOAP"));
    vt::enter(f->txtIName);
    EXPECT_TRUE(vt::focusIsOn(f->txtQty));
    vt::key(f->txtQty, Qt::Key_F2);
    EXPECT_TRUE(f->LVBatch->isVisible());
    vt::key(f->LVBatch, Qt::Key_Escape);
    EXPECT_FALSE(f->LVBatch->isVisible());
    vt::retype(f->txtQty, QStringLiteral("2"));
    vt::enter(f->txtQty);
    EXPECT_TRUE(f->Frame5->isVisible());
    EXPECT_TRUE(vt::focusIsOn(f->txtBHNo));
    vt::type(f->txtBHNo, QStringLiteral("B1"));
    vt::enter(f->txtBHNo);
    EXPECT_EQ(f->txtMRP->Text(), QStringLiteral("20"));  // the batch's details on leaving
    for (QWidget* next : std::initializer_list<QWidget*>{f->txtSize, f->txtMRP, f->txtNRate, f->txtColour, f->txtMfgDate,
                                                         f->txtExPdate, f->txtLotDisc, f->txtFree}) {
        EXPECT_TRUE(vt::focusIsOn(next)) << next->metaObject()->className() << " " << QApplication::focusWidget();
        vt::enter(next);
    }
    EXPECT_TRUE(vt::focusIsOn(f->txtRate));
    vt::enter(f->txtRate);
    vt::enter(f->txtSRate);
    vt::enter(f->txtDisc);
    EXPECT_TRUE(vt::focusIsOn(f->cmdAdd));
    vt::key(f->cmdAdd, Qt::Key_Space);
    EXPECT_EQ(f->LV1->count(), 1);
    EXPECT_TRUE(vt::focusIsOn(f->txtICode));
}

// The detail frame that the quantity's Enter shows stays from one line to the next in a band of
// its own: after an Add, by Space on the button or by a click, the list's first line, the
// header's boxes and the frame's own boxes are what the window shows where they are, and no
// caption of the frame lies over a box.
TEST_P(ProformaPurchaseForm, TheDetailFrameLeavesTheListInSightAfterAdd) {
    frmPerformaPurchase* f = open();
    ASSERT_NE(f, nullptr);
    start(f);
    auto firstLineShows = [f] {
        const QRect row = f->LV1->visualRect(f->LV1->model()->index(0, 0));
        const QPoint at = f->LV1->viewport()->mapTo(f, row.center());
        QWidget* hit = f->childAt(at);
        return hit && (hit == f->LV1 || f->LV1->isAncestorOf(hit));
    };
    for (bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "by mouse" : "by keyboard");
        fill(f, QStringLiteral("I1"), QStringLiteral("B1"), QStringLiteral("2"));
        EXPECT_TRUE(f->Frame5->isVisible());
        if (byMouse) {
            vt::click(f->cmdAdd);
        } else {
            f->txtDisc->setFocus();
            vt::enter(f->txtDisc);
            ASSERT_TRUE(vt::focusIsOn(f->cmdAdd));
            vt::key(f->cmdAdd, Qt::Key_Space);
        }
        ASSERT_GE(f->LV1->count(), 1) << dialogs.prompts().join('|').toStdString();
        EXPECT_TRUE(f->Frame5->isVisible());
        EXPECT_TRUE(firstLineShows());
        for (QWidget* box : std::initializer_list<QWidget*>{f->txtBHNo, f->txtMRP, f->txtLotDisc, f->txtbillno, f->aVdate,
                                                            f->txtAcName, f->txtAdd}) {
            QWidget* hit = f->childAt(box->mapTo(f, box->rect().center()));
            EXPECT_TRUE(hit == box || box->isAncestorOf(hit)) << box->metaObject()->className();
        }
        for (QLabel* caption : f->Frame5->findChildren<QLabel*>())
            for (QWidget* box : std::initializer_list<QWidget*>{f->txtBHNo, f->txtSize, f->txtMRP, f->txtNRate, f->txtColour,
                                                                f->txtMfgDate, f->txtExPdate, f->txtLotDisc})
                EXPECT_FALSE(caption->geometry().intersects(box->geometry())) << caption->text().toStdString();
        EXPECT_TRUE(vt::focusIsOn(f->txtICode));
    }
    EXPECT_EQ(f->LV1->count(), 2);
}

// Edit lists the proforma purchases only; the choice recalls; Print saves, stages and previews
// that very number; Print with no line does nothing.
TEST_P(ProformaPurchaseForm, EditRecallsThroughThePickerAndPrintPreviewsTheSavedNumber) {
    company("INSERT INTO PERFORMA (BillNo, Sr, VDate, AcName) VALUES ('M00001', 'S', '2026-03-01', 'RAVI TRADERS')");
    master("INSERT INTO MCOMP (Company) VALUES ('Shop')");
    frmPerformaPurchase* f = open();
    ASSERT_NE(f, nullptr);
    start(f);
    fill(f, QStringLiteral("I1"), QStringLiteral("B1"), QStringLiteral("2"));
    vt::click(f->cmdAdd);
    vt::click(f->cmdNew);
    ASSERT_EQ(vt::count("PERFORMA", "Sr = 'P'"), 1);

    vt::click(f->cmdEdit);
    auto* v = platform::findForm<picker::frmViewer>();
    ASSERT_NE(v, nullptr);
    v->lv1->finishFilling();
    ASSERT_EQ(v->lv1->count(), 1);
    EXPECT_EQ(v->lv1->itemText(0, 0), QStringLiteral("K00001"));
    v->lv1->setSelectedRow(0);
    vt::enter(v->lv1);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("K00001"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&Save"));
    ASSERT_EQ(f->LV1->count(), 1);
    EXPECT_TRUE(vt::focusIsOn(f->aVdate));

    vt::click(f->cmdSavePrint);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    QWidget* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != f && w->isVisible() && w->windowTitle() == QLatin1String("Performa Invoice")) preview = w;
    ASSERT_NE(preview, nullptr);
    AccLib::gTempConn.ensureOpen();
    EXPECT_EQ(platform::scalar(AccLib::gTempConn, QStringLiteral("SELECT COUNT(*) FROM LOCALSALE")).toInt(), 1);
    EXPECT_EQ(platform::scalar(AccLib::gTempConn, QStringLiteral("SELECT BILLNO FROM LOCALSALE")).toString(),
              QStringLiteral("K00001"));
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, QStringLiteral("SELECT COUNT(*) FROM VIEWLOG WHERE Disc = 'Modify'")).toInt(), 1);
    EXPECT_TRUE(f->txtbillno->text().isEmpty());
    vt::click(f->cmdSavePrint);
    EXPECT_TRUE(dialogs.prompts().isEmpty());

    // The proforma report opens the window on a number it lists, by the number box's name.
    platform::registerForm<frmPerformaPurchase>();
    reports::sales::openProforma(reports::sales::Book::Purchase, QStringLiteral("K00001"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("K00001"));
    EXPECT_EQ(f->cmdNew->text(), QStringLiteral("&Save"));
    EXPECT_EQ(f->LV1->count(), 1);
}

// A supplier's workbook of three rows: a new lot, an existing one (L901) and an unknown item.
static void writeSupplierSheet(const QString& path) {
    platform::XlsxWorkbook w(path);
    const QStringList rows[] = {
        {"SrNo", "ICODE", "INAME", "Qty", "Rate", "Total", "Unit", "Tax", "SrNo", "Lotno", "BHNO", "MRP", "NRATE", "SRATE"},
        {"1", "I1", "SOAP", "1.5", "100", "150", "PCS", "P5", "1", "LOT55", "NB1", "120", "110", "90"},
        {"2", "I1", "SOAP", "2", "40", "80", "PCS", "P5", "2", "L901", "B2", "20", "35", "38"},
        {"3", "NOPE", "X", "1", "1", "1", "", "", "", "L9", "B", "1", "1", "1"},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < rows[r].size(); ++c) w.setCell(r + 1, c + 1, rows[r][c]);
    w.close();
}

// The import frame: refused without a party, toggled with one; Browse, Show and Import from a
// real workbook; a new lot, an existing one asked about, an unknown item; then the list.
TEST_P(ProformaPurchaseForm, LinesTakenFromAWorkbook) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("supplier.xlsx"));
    writeSupplierSheet(path);
    // An existing lot of no size or colour, which a sheet row (of none) may add to.
    company("INSERT INTO BATCH (ICode, BhNo, IName, MRP, LotNo, SSize, Colour) VALUES ('I1', 'B2', 'SOAP', 20, 'L901', 'NILL', 'NILL')");
    frmPerformaPurchase* f = open();
    ASSERT_NE(f, nullptr);
    vt::click(f->cmdNew);
    dialogs.answer(platform::vbYes);
    vt::click(f->cmdImport);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("INVALID PARTY NAME !!")});
    EXPECT_EQ(dialogs.shown().front().title, platform::versionCompany());
    EXPECT_FALSE(f->Frame3->isVisible());
    EXPECT_TRUE(vt::focusIsOn(f->txtAcName));
    dialogs.clear();

    f->aVdate->setText(QStringLiteral("10/03/2026"));
    vt::type(f->txtAcName, QStringLiteral("ACME SUPPLY"));
    vt::leave(f->txtAcName, f->txtAdd);
    vt::click(f->cmdImport);
    EXPECT_TRUE(f->Frame3->isVisible());
    dialogs.answerText(path);
    vt::click(f->cmdbrowse);
    EXPECT_EQ(f->txtFile->text(), path);
    dialogs.clear();
    vt::click(f->cmdShow);
    ASSERT_EQ(f->LV2->count(), 3);
    EXPECT_EQ(f->LV2->itemText(0, 3), QStringLiteral("1.50"));
    EXPECT_EQ(f->txtTTqty->text(), QStringLiteral("Total Qty :4.5    Total Items : 3"));

    dialogs.answer(platform::vbYes);  // the existing lot L901
    dialogs.answer(platform::vbOK);   // the unknown item
    vt::click(f->cmdImp);
    ASSERT_EQ(dialogs.prompts().size(), 2) << dialogs.prompts().join('|').toStdString();
    EXPECT_TRUE(dialogs.prompts()[0].endsWith(QStringLiteral("\rYour Batch:B2\rExist Batch:B2\rBATCH STATUS :MATCH")));
    EXPECT_EQ(dialogs.prompts()[1], QStringLiteral("Item Can't found, check detail !!   "));
    EXPECT_FALSE(f->Frame3->isVisible());
    ASSERT_EQ(f->LV1->count(), 2);
    EXPECT_EQ(f->LV1->itemText(0, 2), QStringLiteral("NB1"));
    EXPECT_EQ(f->LV1->itemText(1, 2), QStringLiteral("B2"));
    EXPECT_EQ(vt::one("SELECT SR FROM BATCH WHERE LotNo = 'LOT55'"), QStringLiteral("P"));
    EXPECT_EQ(vt::count("SLD"), 0);
}

// The sheet's rows are ticked with the mouse and by Space, and cleared again by Space: the import
// takes the ticked rows only (the new lot and the unknown item here, not the existing lot), and a
// list with none ticked takes every row.
TEST_P(ProformaPurchaseForm, TheImportTakesTheRowsTickedByMouseAndSpace) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("supplier.xlsx"));
    writeSupplierSheet(path);
    company("INSERT INTO BATCH (ICode, BhNo, IName, MRP, LotNo, SSize, Colour) VALUES ('I1', 'B2', 'SOAP', 20, 'L901', 'NILL', 'NILL')");
    frmPerformaPurchase* f = open();
    ASSERT_NE(f, nullptr);
    vt::click(f->cmdNew);
    f->aVdate->setText(QStringLiteral("10/03/2026"));
    vt::type(f->txtAcName, QStringLiteral("ACME SUPPLY"));
    vt::leave(f->txtAcName, f->txtAdd);
    vt::click(f->cmdImport);
    ASSERT_TRUE(f->Frame3->isVisible());
    f->txtFile->setText(path);
    vt::click(f->cmdShow);
    ASSERT_EQ(f->LV2->count(), 3);
    QCoreApplication::processEvents();
    vt::clickCheckBox(f->LV2, 0);
    vt::pressSpaceOnRow(f->LV2, 1);
    vt::pressSpaceOnRow(f->LV2, 2);
    QTest::keyClick(f->LV2, Qt::Key_Space);  // row 3 cleared again
    vt::clickCheckBox(f->LV2, 2);            // and ticked with the mouse
    vt::pressSpaceOnRow(f->LV2, 1);          // row 2 cleared
    EXPECT_TRUE(f->LV2->isChecked(0));
    EXPECT_FALSE(f->LV2->isChecked(1));
    EXPECT_TRUE(f->LV2->isChecked(2));

    dialogs.clear();
    dialogs.answer(platform::vbOK);  // the unknown item; no question about the existing lot
    vt::click(f->cmdImp);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Item Can't found, check detail !!   ")});
    ASSERT_EQ(f->LV1->count(), 1);
    EXPECT_EQ(f->LV1->itemText(0, 2), QStringLiteral("NB1"));

    // Shown again, nothing ticked: every row is taken.
    vt::click(f->cmdImport);
    ASSERT_TRUE(f->Frame3->isVisible());
    vt::click(f->cmdShow);
    for (int r = 0; r < f->LV2->count(); ++r) EXPECT_FALSE(f->LV2->isChecked(r));
    dialogs.clear();
    dialogs.answer(platform::vbNo);  // LOT55, which the first import made
    dialogs.answer(platform::vbNo);  // the existing lot L901
    dialogs.answer(platform::vbOK);  // the unknown item
    vt::click(f->cmdImp);
    ASSERT_EQ(dialogs.prompts().size(), 3) << dialogs.prompts().join('|').toStdString();
    EXPECT_TRUE(dialogs.prompts()[0].contains(QStringLiteral("LOT55")));
    EXPECT_TRUE(dialogs.prompts()[1].contains(QStringLiteral("L901")));
    EXPECT_EQ(f->LV1->count(), 1);
}

// Show lists a supplier's sheet written by openpyxl (its parts named from the package's root, its
// texts in the cells) as any other; a file that is no workbook is named in the error box.
TEST_P(ProformaPurchaseForm, ShowListsAnOpenpyxlSheetAndNamesAnUnreadableFile) {
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("supplier.xlsx"));
    const QString error = vt::writeSheet(
        vt::SheetWriter::Openpyxl, book, QStringLiteral("Sheet1"),
        {{QString("SrNo"), QString("ICODE"), QString("INAME"), QString("Qty"), QString("Rate"), QString("Total"), QString("Unit"),
          QString("Tax"), QString("SrNo"), QString("Lotno"), QString("BHNO"), QString("MRP"), QString("NRATE"), QString("SRATE")},
         {1.0, QString("I1"), QString("SOAP"), 1.5, 100.0, 150.0, QString("PCS"), QString("P5"), 1.0, QString("LOT55"),
          QString("NB1"), 120.0, 110.0, 90.0}});
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString notes = dir.filePath(QStringLiteral("notes.xlsx"));
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("SrNo,ICODE\n");
    text.close();

    frmPerformaPurchase* f = open();
    ASSERT_NE(f, nullptr);
    start(f);
    vt::click(f->cmdImport);
    ASSERT_TRUE(f->Frame3->isVisible());
    f->txtFile->setText(book);
    vt::click(f->cmdShow);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    ASSERT_EQ(f->LV2->count(), 1);
    QStringList cells;
    for (int c = 0; c < 14; ++c) cells << f->LV2->itemText(0, c);
    EXPECT_EQ(cells.join('|'), QStringLiteral("1|I1|SOAP|1.50|100.00|150.00|PCS|P5|1|LOT55|NB1|120|110|90"));
    EXPECT_EQ(f->txtTTqty->text(), QStringLiteral("Total Qty :1.5    Total Items : 1"));

    f->txtFile->setText(notes);
    dialogs.expectError();
    vt::click(f->cmdShow);
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().front().startsWith(QStringLiteral("Error :")));
    EXPECT_TRUE(dialogs.prompts().front().contains(notes)) << dialogs.prompts().front().toStdString();
}

VT_BOTH_ENGINES(ProformaPurchaseForm);
