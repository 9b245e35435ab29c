// The touch counter walked as a shop uses it, in both engines: start-up and restart, the group
// and item buttons, scans, the bill grid's editor and deletes, the held slots, both keypads, the
// save from any focus, the close guard, the walk-in customer and the layout at two sizes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QSqlRecord>
#include <QTest>
#include <cmath>
#include <functional>

#include "admin/mainmenu.h"
#include "core/counter.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/parking.h"
#include "platform/widgets.h"
#include "printing/bills/dispatch.h"
#include "reports/kit/definition.h"
#include "reports/profit/profit.h"
#include "sales/frmTuch.h"
#include "sales/salescreen.h"
#include "support/fixture.h"

namespace {

using vt::click;
using vt::one;

class TouchForm : public vt::FormTest<frmTuch> {
protected:
    void SetUp() override {
        vt::FormTest<frmTuch>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ANITA");
        AccLib::gLoginTime = QStringLiteral("19/12/2026 09:15:00");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('SALE', 'Sales A/c')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CASH', 'Cash'), ('BANK', 'Bank A/c')");  // the posting's books
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnMrp, OnInclusive) VALUES ('T0', 0, 0, '0', '0')");
        for (const char* g : {"SNACKS", "BAKERY", "DAIRY"})
            company("INSERT INTO IGROUP (GName) VALUES (?)", {QString::fromLatin1(g)});
        // BAKERY 5 items, DAIRY 3, SNACKS 8; two of the snacks share a name.
        for (int i = 1; i <= 5; ++i) product(QStringLiteral("B%1").arg(i), QStringLiteral("BREAD %1").arg(i), "BAKERY", 10 * i);
        for (int i = 1; i <= 3; ++i) product(QStringLiteral("D%1").arg(i), QStringLiteral("MILK %1").arg(i), "DAIRY", 20 + i);
        for (int i = 1; i <= 8; ++i)
            product(QStringLiteral("S%1").arg(i), i <= 2 ? QStringLiteral("CHIPS") : QStringLiteral("NUTS %1").arg(i), "SNACKS",
                    i);
        master("INSERT INTO PMETER (Negative, SaleBillFormat, AddCharge, WPrefix, WPrefix_Size, Item_Length, Qty_Length) "
               "VALUES (0, '', '0', '21', 2, 5, 6)");
    }
    void TearDown() override {
        vt::deleteWindows();
        vt::FormTest<frmTuch>::TearDown();
    }
    void product(const QString& code, const QString& name, const char* group, double rate) {
        company("INSERT INTO PRODUCT (ICode, IName, IGroup, STax, SRate) VALUES (?, ?, ?, 'T0', ?)",
                {code, name, QString::fromLatin1(group), rate});
        company("INSERT INTO BATCH (ICode, BhNo, IName, OpQty, CurQty, SRate, MRP, LotNo) VALUES (?, ?, ?, 50, 50, ?, ?, ?)",
                {code, code + QStringLiteral("-1"), name, rate, rate, QStringLiteral("L") + code});
    }
    // A left press (or a touch) on a cell of a button grid.
    static void touchCell(platform::FlexGrid* g, int row, int col, Qt::MouseButton b = Qt::LeftButton) {
        g->scrollTo(g->model()->index(row, col));
        QTest::mouseClick(g->viewport(), b, {}, g->visualRect(g->model()->index(row, col)).center());
    }
    int groupColumn(frmTuch* f, const char* name) {
        for (int c = 0; c < f->MSG->Cols(); ++c)
            if (f->MSG->TextMatrix(0, c) == QLatin1String(name)) return c;
        return -1;
    }
    void touchGroup(frmTuch* f, const char* name) { touchCell(f->MSG, 0, groupColumn(f, name)); }
    // The window open on the item buttons of a group.
    frmTuch* openOnGroup(const char* name) {
        frmTuch* f = open();
        if (f) touchGroup(f, name);
        return f;
    }
    // The grid's cells of the item buttons, column by column ("" for an empty button).
    static QStringList itemCells(frmTuch* f) {
        QStringList out;
        for (int c = 0; c < f->MSGITEM->Cols(); ++c)
            for (int r = 0; r < 4; ++r) out << f->MSGITEM->TextMatrix(r, c);
        while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
        return out;
    }
    // The open slot's lines as "code qty rate", newest first.
    QStringList slotLines(frmTuch* f) {
        QStringList out;
        for (const auto& l : parking::lines(AccLib::gConn, f->slot(), {QStringLiteral("S")},
                                            {QStringLiteral("ICode"), QStringLiteral("Qnty"), QStringLiteral("Rate")},
                                            parking::Order::NewestFirst))
            out << QStringLiteral("%1 %2 %3").arg(l[0].toString()).arg(l[1].toDouble()).arg(l[2].toDouble());
        return out;
    }
    int gridRowOf(frmTuch* f, const QString& code) {
        for (int r = 1; r < f->MSGrid1->Rows(); ++r)
            if (f->MSGrid1->TextMatrix(r, 1) == code) return r;
        return -1;
    }
    void touchGridCell(frmTuch* f, int row, int col) {
        QTest::mouseClick(f->MSGrid1->viewport(), Qt::LeftButton, {},
                          f->MSGrid1->visualRect(f->MSGrid1->model()->index(row, col)).center());
    }
};

}  // namespace

// Start-up: the caption, maximised, the counter's face, slot "1", the user, the next provisional
// number of this computer's series (saved bills only count), and the lines already parked.
TEST_P(TouchForm, StartsOnTheNextNumberAndComesBackToItsLines) {
    struct Case {
        const char* series;  // COMPUTERSR of this counter (nullptr: none)
        const char* saved;   // highest saved number of that series (nullptr: none)
        const char* next;
    };
    const Case cases[] = {{nullptr, nullptr, "S000000001"}, {nullptr, "S000000041", "S000000042"},
                          {nullptr, "S000000099", "S000000100"}, {"T", nullptr, "T000000001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        company("DELETE FROM SALE");
        company("DELETE FROM COMPUTERSR");
        if (c.series) company("INSERT INTO COMPUTERSR (ComputerName, SR) VALUES (?, ?)", {AccLib::counterName(), QString::fromLatin1(c.series)});
        if (c.saved)
            company("INSERT INTO SALE (BillNo, Sr, Vdate, Bamt) VALUES (?, 'S', '2026-12-01', 10)", {QString::fromLatin1(c.saved)});
        frmTuch* f = open();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Touch Billing"));
        EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(f->font().family() == QLatin1String("Calibri") || f->font().family() == QLatin1String("Carlito"))
            << f->font().family().toStdString();
        EXPECT_DOUBLE_EQ(f->font().pointSizeF(), 11.25);
        EXPECT_EQ(f->txtbillno->text(), QString::fromLatin1(c.next));
        EXPECT_EQ(f->txtSr->text(), QString::fromLatin1(c.series ? c.series : "S"));
        EXPECT_EQ(f->txtCounter->text(), QStringLiteral("1"));
        EXPECT_EQ(f->txtUserName->text(), QStringLiteral("ANITA"));
        EXPECT_EQ(f->txtTime->text(), QStringLiteral("19/12/2026 09:15:00"));
        EXPECT_EQ(f->mRoundf, 1);
        vt::deleteWindows();
    }

    // A line parked before a restart shows again in slot "1"; the number is still provisional.
    frmTuch* f = open();
    touchGroup(f, "DAIRY");
    touchCell(f->MSGITEM, 1, 0);
    EXPECT_EQ(slotLines(f), QStringList{QStringLiteral("D2 1 22")});
    EXPECT_EQ(f->slot().slot, QStringLiteral("T1"));
    vt::deleteWindows();
    f = open();
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("T000000001"));
    EXPECT_EQ(f->txtCounter->text(), QStringLiteral("1"));
    EXPECT_EQ(f->MSGrid1->TextMatrix(1, 2), QStringLiteral("MILK 2"));
    EXPECT_EQ(f->MSGrid1->Rows(), 3);
}

// Groups in name order with one empty column after them; a group fills the item buttons column
// by column down four rows, emptied first, each button adding its own item by code.
TEST_P(TouchForm, GroupsFillTheItemButtonsAndEachButtonAddsItsOwnItem) {
    frmTuch* f = open();
    EXPECT_EQ(f->MSG->Cols(), 4);
    EXPECT_EQ(f->MSG->TextMatrix(0, 0), QStringLiteral("BAKERY"));
    EXPECT_EQ(f->MSG->TextMatrix(0, 1), QStringLiteral("DAIRY"));
    EXPECT_EQ(f->MSG->TextMatrix(0, 2), QStringLiteral("SNACKS"));
    EXPECT_EQ(f->MSG->TextMatrix(0, 3), QString());
    EXPECT_EQ(f->MSGITEM->Cols(), 10);
    EXPECT_EQ(f->MSGITEM->BackColor(), QColor(181, 230, 29));

    struct Case {
        const char* group;
        int columns;
        QStringList cells;
    };
    const Case cases[] = {
        {"SNACKS", 3, {"CHIPS", "CHIPS", "NUTS 3", "NUTS 4", "NUTS 5", "NUTS 6", "NUTS 7", "NUTS 8"}},
        {"BAKERY", 2, {"BREAD 1", "BREAD 2", "BREAD 3", "BREAD 4", "BREAD 5"}},
        // Fewer than four items keep the column count; the larger group's buttons are gone.
        {"DAIRY", 2, {"MILK 1", "MILK 2", "MILK 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        touchGroup(f, c.group);
        EXPECT_EQ(f->MSGITEM->Cols(), c.columns);
        EXPECT_EQ(itemCells(f), c.cells);
        const int col = groupColumn(f, c.group);
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(f->MSG->CellBackColor(0, g), g == col ? QColor(181, 230, 29) : QColor(Qt::white)) << g;
        EXPECT_EQ(f->UpDown2->maximum(), c.columns - 1);
    }
    // An empty button after the smaller group adds nothing; nor does the right button.
    touchCell(f->MSGITEM, 0, 1);
    touchCell(f->MSGITEM, 0, 0, Qt::RightButton);
    EXPECT_TRUE(slotLines(f).isEmpty());

    // Two items of one name are told apart by the code each button carries.
    touchGroup(f, "SNACKS");
    touchCell(f->MSGITEM, 1, 0);
    touchCell(f->MSGITEM, 0, 0);
    touchCell(f->MSGITEM, 1, 0);
    EXPECT_EQ(slotLines(f), (QStringList{QStringLiteral("S1 1 1"), QStringLiteral("S2 2 2")}));
    // Newest first, one blank row after; the rate cell of the newest line is current.
    EXPECT_EQ(f->MSGrid1->Rows(), 4);
    EXPECT_EQ(f->MSGrid1->TextMatrix(1, 1), QStringLiteral("S1"));
    EXPECT_EQ(f->MSGrid1->TextMatrix(2, 3), QStringLiteral("2"));
    EXPECT_EQ(f->MSGrid1->TextMatrix(2, 4), QStringLiteral("2.00"));
    EXPECT_EQ(f->MSGrid1->Row(), 1);
    EXPECT_EQ(f->MSGrid1->Col(), 4);
    EXPECT_EQ(f->txtQty1->text(), QStringLiteral("3"));
    EXPECT_TRUE(f->txtICode->text().isEmpty());
    EXPECT_EQ(f->Qnty, 1);

    // By keyboard: arrows move the current button, Enter and Space press it.
    f->MSGITEM->setFocus();
    f->MSGITEM->setCurrentCell(0, 1);
    QTest::keyClick(f->MSGITEM, Qt::Key_Down);
    QTest::keyClick(f->MSGITEM, Qt::Key_Return);
    QTest::keyClick(f->MSGITEM, Qt::Key_Space);
    EXPECT_EQ(slotLines(f).value(0), QStringLiteral("S6 2 6"));
}

// The scan box, on Enter and on leaving it: a scale label enters the weighed item (again: the
// weights add up), an item code only fills the entry, a lot enters its first batch and lists
// the lot's batches when several; nothing found says nothing.
TEST_P(TouchForm, ScansEnterWhatTheyRead) {
    company("UPDATE PRODUCT SET PDID = 42 WHERE ICode = 'D1'");
    company("INSERT INTO BATCH (ICode, BhNo, IName, OpQty, CurQty, SRate, MRP, LotNo) "
            "VALUES ('B2', 'B2-2', 'BREAD 2', 5, 5, 20, 20, 'LOT7')");
    company("UPDATE BATCH SET LotNo = 'LOT7' WHERE BhNo = 'B2-1'");
    frmTuch* f = open();
    ASSERT_NE(f, nullptr);
    vt::type(f->txtBarcode, QStringLiteral("2100042001250"));
    vt::enter(f->txtBarcode);
    EXPECT_EQ(slotLines(f), QStringList{QStringLiteral("D1 1.25 21")});
    EXPECT_TRUE(f->txtBarcode->text().isEmpty());
    vt::type(f->txtBarcode, QStringLiteral("2100042001250"));
    vt::leave(f->txtBarcode, f->cmdTender);
    EXPECT_EQ(slotLines(f), QStringList{QStringLiteral("D1 2.5 21")});

    // An item code fills code, name and quantity 1 and writes no line.
    vt::type(f->txtBarcode, QStringLiteral("S3"));
    vt::enter(f->txtBarcode);
    EXPECT_EQ(f->txtICode->text(), QStringLiteral("S3"));
    EXPECT_EQ(f->txtIName->text(), QStringLiteral("NUTS 3"));
    EXPECT_EQ(f->txtQty->text(), QStringLiteral("1"));
    EXPECT_EQ(slotLines(f).size(), 1);

    // A lot of two batches: the first enters, the list shows both; a touch puts it away.
    vt::retype(f->txtBarcode, QStringLiteral("LOT7"));
    vt::enter(f->txtBarcode);
    EXPECT_EQ(slotLines(f).value(0), QStringLiteral("B2 1 20"));
    EXPECT_TRUE(f->LVBatch->isVisible());
    EXPECT_EQ(f->LVBatch->count(), 2);
    EXPECT_EQ(f->LVBatch->columnHeader(8), QStringLiteral("LOTON"));
    vt::enter(f->LVBatch);
    EXPECT_FALSE(f->LVBatch->isVisible());

    // Nothing found: no line, nothing said, the text stays.
    vt::type(f->txtBarcode, QStringLiteral("NOSUCH"));
    vt::enter(f->txtBarcode);
    EXPECT_EQ(slotLines(f).size(), 2);
    EXPECT_EQ(f->txtBarcode->text(), QStringLiteral("NOSUCH"));
    EXPECT_TRUE(dialogs.shown().empty());
}

// The editor over QTY and RATE opens with the stored value, Enter on QTY moves to RATE, Enter on
// RATE writes both and their product; Esc and the other columns write nothing. The deletes ask
// first and take only what the grid shows.
TEST_P(TouchForm, TheGridEditsAndDeletesItsLines) {
    frmTuch* f = open();
    ASSERT_NE(f, nullptr);
    touchGroup(f, "BAKERY");
    touchCell(f->MSGITEM, 0, 0);
    touchCell(f->MSGITEM, 1, 0);
    company("UPDATE SLDPARK SET Rate = 12.75, Qnty = 2.75 WHERE ICode = 'B2'");
    f->LOADSLD();
    const int row = gridRowOf(f, QStringLiteral("B2"));
    ASSERT_EQ(row, 1);
    EXPECT_EQ(f->MSGrid1->TextMatrix(row, 4), QStringLiteral("12.75"));

    touchGridCell(f, row, 3);
    EXPECT_TRUE(f->Text1->isVisible());
    EXPECT_EQ(f->Text1->text(), QStringLiteral("2.75"));  // not rounded to a whole number
    EXPECT_EQ(f->mFieldTag, QStringLiteral("T1"));
    vt::enter(f->Text1);
    EXPECT_EQ(f->MSGrid1->Col(), 4);
    EXPECT_EQ(f->Text1->text(), QStringLiteral("12.75"));
    vt::enter(f->Text1);  // committed unchanged: nothing changes
    EXPECT_EQ(slotLines(f).value(0), QStringLiteral("B2 2.75 12.75"));
    EXPECT_FALSE(f->Text1->isVisible());

    touchGridCell(f, row, 3);
    vt::retype(f->Text1, QStringLiteral("3"));
    vt::enter(f->Text1);
    vt::retype(f->Text1, QStringLiteral("4.5"));
    vt::enter(f->Text1);
    EXPECT_EQ(slotLines(f).value(0), QStringLiteral("B2 3 4.5"));
    EXPECT_EQ(one("SELECT Total FROM SLDPARK WHERE ICode = 'B2'").toDouble(), 13.5);

    // The tender keypad types into the editor under its tag and commits with its Enter.
    touchGridCell(f, row, 3);
    click(f->Command5);
    click(f->Command11);
    EXPECT_EQ(f->MSGrid1->Col(), 4);
    click(f->Command8);
    click(f->Command11);
    EXPECT_EQ(slotLines(f).value(0), QStringLiteral("B2 5 8"));

    touchGridCell(f, row, 4);
    vt::retype(f->Text1, QStringLiteral("99"));
    vt::key(f->Text1, Qt::Key_Escape);
    EXPECT_FALSE(f->Text1->isVisible());
    touchGridCell(f, row, 2);
    EXPECT_FALSE(f->Text1->isVisible());
    EXPECT_TRUE(f->Text1->text().isEmpty());
    EXPECT_EQ(slotLines(f).value(0), QStringLiteral("B2 5 8"));

    // A line parked in slot "2" is not the grid's: CLEAR leaves it.
    company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, IName, Qnty, Rate, Total, SRNO) "
            "VALUES (?, 'T2', 'S', 'D1', 'MILK 1', 1, 21, 21, 1)",
            {AccLib::counterName()});
    touchGridCell(f, row, 2);
    dialogs.answer(platform::vbNo);
    click(f->Command14);
    EXPECT_EQ(slotLines(f).size(), 2);
    dialogs.answer(platform::vbYes);
    click(f->Command14);
    EXPECT_EQ(slotLines(f), QStringList{QStringLiteral("B1 1 10")});
    ASSERT_GE(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].prompt, QStringLiteral("DO YOU WANT TO DELETE THIS RECORD ?"));
    EXPECT_EQ(dialogs.shown()[0].style, platform::vbYesNo | platform::vbCritical);
    EXPECT_EQ(dialogs.shown()[0].title, platform::versionCompany());
    dialogs.answer(platform::vbYes);
    click(f->Command15);
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("DO YOU WANT TO DELETE ALL RECORDS ?"));
    EXPECT_TRUE(slotLines(f).isEmpty());
    EXPECT_EQ(f->MSGrid1->Rows(), 2);
    EXPECT_EQ(vt::count(QStringLiteral("SLDPARK"), QStringLiteral("SLOT = 'T2'")), 1);
}

// Five slots: HOLD moves on (and stays at "5"), RELEASE lists this counter's slots with lines,
// a touch on a row opens that slot, CANCEL empties the current slot only.
TEST_P(TouchForm, HeldBillsWaitInTheirSlots) {
    frmTuch* f = open();
    ASSERT_NE(f, nullptr);
    touchGroup(f, "BAKERY");
    touchCell(f->MSGITEM, 0, 0);
    touchCell(f->MSGITEM, 1, 0);
    click(f->Command16);
    EXPECT_EQ(f->txtCounter->text(), QStringLiteral("2"));
    EXPECT_EQ(f->MSGrid1->Rows(), 2);
    touchCell(f->MSGITEM, 2, 0);
    click(f->Command17);
    EXPECT_TRUE(f->Frame2->isVisible());
    EXPECT_EQ(f->MSGRel->Rows(), 4);
    EXPECT_EQ(f->MSGRel->TextMatrix(0, 1), QStringLiteral("Total Item"));
    EXPECT_EQ(f->MSGRel->TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(f->MSGRel->TextMatrix(1, 1), QStringLiteral("2"));
    EXPECT_EQ(f->MSGRel->TextMatrix(1, 2), QStringLiteral("30.00"));
    EXPECT_EQ(f->MSGRel->TextMatrix(2, 0), QStringLiteral("2"));
    touchCell(f->MSGRel, 1, 1);
    EXPECT_EQ(f->txtCounter->text(), QStringLiteral("1"));
    EXPECT_FALSE(f->Frame2->isVisible());
    EXPECT_EQ(f->MSGrid1->Rows(), 4);

    for (int i = 0; i < 6; ++i) click(f->Command16);
    EXPECT_EQ(f->txtCounter->text(), QStringLiteral("5"));

    f->txtCounter->setText(QStringLiteral("2"));
    dialogs.answer(platform::vbNo);
    click(f->Command18);
    EXPECT_EQ(slotLines(f).size(), 1);
    dialogs.answer(platform::vbYes);
    click(f->Command18);
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("DO YOU WANT TO CANCEL THIS BILL "));
    EXPECT_TRUE(slotLines(f).isEmpty());
    EXPECT_EQ(vt::count(QStringLiteral("SLDPARK"), QStringLiteral("SLOT = 'T1'")), 2);
    click(f->Command17);
    click(f->Command17);  // shown, then hidden again
    EXPECT_FALSE(f->Frame2->isVisible());
    EXPECT_EQ(f->MSGRel->Rows(), 3);
}

// Both keypads type into the box of the last tag: nothing before any box took the focus, a
// selected text is replaced, "< Back" drops a character, the tender's Enter walks cash, card 1,
// card 2, card 3 and Save; the balance follows every change; the focused box is light orange.
TEST_P(TouchForm, KeypadsTypeIntoTheTaggedBox) {
    frmTuch* f = open();
    ASSERT_NE(f, nullptr);
    touchGroup(f, "BAKERY");
    touchCell(f->MSGITEM, 3, 0);  // 40.00
    click(f->Command1);
    click(f->cmd1);
    EXPECT_TRUE(f->txtCash->text().isEmpty());
    EXPECT_TRUE(f->txtQty->text().isEmpty());
    EXPECT_EQ(f->txtBalance->text(), QString());

    click(f->cmdTender);
    EXPECT_TRUE(f->Ftender->isVisible());
    f->txtCash->setFocus();
    EXPECT_EQ(f->txtCash->palette().color(QPalette::Base), QColor(255, 192, 128));
    // The keys take no focus: the box keeps its colour and its selection.
    for (QPushButton* b : {f->Command2, f->Command5, f->Command12}) click(b);
    EXPECT_EQ(f->txtCash->text(), QStringLiteral("250"));
    EXPECT_EQ(f->txtBalance->text(), QStringLiteral("-210"));
    click(f->Command10);
    EXPECT_EQ(f->txtCash->text(), QStringLiteral("25"));
    EXPECT_EQ(f->txtBalance->text(), QStringLiteral("15"));
    f->txtCash->selectAll();
    click(f->Command3);
    EXPECT_EQ(f->txtCash->text(), QStringLiteral("3"));

    // Enter: one box per press, by the tag as it stood.
    f->txtCash->setFocus();
    click(f->Command11);
    EXPECT_TRUE(vt::focusIsOn(f->txtCard1));
    click(f->Command11);
    EXPECT_TRUE(vt::focusIsOn(f->txtCard2));
    click(f->Command11);
    EXPECT_TRUE(vt::focusIsOn(f->txtCard3));
    click(f->Command7);
    EXPECT_EQ(f->txtCard3->text(), QStringLiteral("7"));
    click(f->Command11);
    EXPECT_TRUE(vt::focusIsOn(f->cmdSave));
    EXPECT_EQ(f->txtBalance->text(), QStringLiteral("30"));
    EXPECT_NE(f->txtCard3->palette().color(QPalette::Base), QColor(255, 192, 128));
    click(f->cmdTender);
    EXPECT_FALSE(f->Ftender->isVisible());
}

// F3 saves and F2 saves and prints wherever the focus is; a refusal says why and saves nothing;
// the next bill starts in slot "1" with the next number, the held slots kept.
TEST_P(TouchForm, FunctionKeysSaveFromAnyFocus) {
    master("UPDATE PMETER SET SaleBillFormat = 'SFormat4'");
    frmTuch* f = open();
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f->txtBarcode, Qt::Key_F3);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, QStringLiteral("Invalid Bill amount !!"));
    EXPECT_EQ(dialogs.shown()[0].title, platform::versionCompany());
    EXPECT_EQ(vt::count(QStringLiteral("SALE")), 0);

    touchGroup(f, "BAKERY");
    touchCell(f->MSGITEM, 3, 0);  // 40.00
    click(f->Command16);
    touchCell(f->MSGITEM, 0, 0);  // slot "2": 10.00, held across the save
    f->txtCounter->setText(QStringLiteral("1"));
    QTest::keyClick(f->MSGITEM, Qt::Key_F3);
    EXPECT_TRUE(dialogs.shown().back().prompt.startsWith(QStringLiteral("Received  amount not match with bill amount ")));
    EXPECT_TRUE(dialogs.shown().back().prompt.contains(QStringLiteral("BILL AMT  : 40.00")));
    EXPECT_EQ(vt::count(QStringLiteral("SALE")), 0);

    click(f->cmdTender);
    vt::type(f->txtCash, QStringLiteral("40"));
    QTest::keyClick(f->txtCash, Qt::Key_F3);
    EXPECT_EQ(vt::count(QStringLiteral("SALE")), 1);
    EXPECT_EQ(one("SELECT BillNo FROM SALE"), QStringLiteral("S000000001"));
    EXPECT_EQ(one("SELECT Acno FROM SALE"), QStringLiteral("CSALE"));
    EXPECT_EQ(vt::count(QStringLiteral("SLD"), QStringLiteral("BillNo = 'S000000001'")), 1);
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("S000000002"));
    EXPECT_EQ(f->txtCounter->text(), QStringLiteral("1"));
    EXPECT_FALSE(f->Ftender->isVisible());
    EXPECT_TRUE(f->txtCash->text().isEmpty());
    EXPECT_EQ(f->mPrintBillNo, QStringLiteral("S000000001"));
    EXPECT_EQ(vt::count(QStringLiteral("SLDPARK"), QStringLiteral("SLOT = 'T2'")), 1);

    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("DEV.txt"))));  // F3 prints nothing

    // F2 from the item grid: saved, then that bill printed to the text viewer.
    f->txtCounter->setText(QStringLiteral("2"));
    click(f->cmdTender);
    vt::type(f->txtCard2, QStringLiteral("10"));
    f->MSGITEM->setFocus();
    QTest::keyClick(f->MSGITEM, Qt::Key_F2);
    EXPECT_EQ(vt::count(QStringLiteral("SALE")), 2);
    EXPECT_EQ(one("SELECT CHQAMT FROM SALE WHERE BillNo = 'S000000002'").toDouble(), 10);
    EXPECT_TRUE(f->mPrintBillNo.isEmpty());
    EXPECT_TRUE(vt::count(QStringLiteral("SLDPARK")) == 0);
    const QByteArray printed = vt::readFile(QDir(folder()).filePath(QStringLiteral("DEV.txt")));
    EXPECT_TRUE(printed.contains("Bill No.    000002")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("BREAD 1"));
    EXPECT_FALSE(printed.contains("BREAD 4"));  // the first bill is not printed again
}

// Closing while the open slot has lines: "Please Save Data !!" and the focus on Tender; lines
// only in another slot let the window close.
TEST_P(TouchForm, TheCloseGuardKeepsAnOpenBill) {
    frmTuch* f = open();
    ASSERT_NE(f, nullptr);
    touchGroup(f, "DAIRY");
    touchCell(f->MSGITEM, 0, 0);
    click(f->cmdCancel);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, QStringLiteral("Please Save Data !!"));
    EXPECT_EQ(dialogs.shown()[0].style, platform::vbInformation);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("QEL Vantrel"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(vt::focusIsOn(f->cmdTender));
    click(f->Command16);
    QPointer<frmTuch> alive(f);
    f->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

// The customer panel: the check box shows it (and, hiding it, empties its boxes and the
// tender), the filter searches on every change, a row is taken by mobile, the checks say
// which box is missing, and a mobile saves once as an insert, then as an update.
TEST_P(TouchForm, TheCustomerPanelFindsAndSavesAWalkInCustomer) {
    company("INSERT INTO CUSTOMER (MOBILE, FNAME, LNAME, FLATNO, ROADNO, AREA, CITY, EMAIL, LANDMARK) "
            "VALUES ('9811100000', 'ASHA', 'RAO', '12B', 'R4', 'KOTHRUD', 'PUNE', 'asha@x.in', 'TEMPLE')");
    company("INSERT INTO CUSTOMER (MOBILE, FNAME, LNAME, FLATNO) VALUES ('9822200000', 'BALU', 'SHAH', '3')");
    frmTuch* f = open();
    ASSERT_NE(f, nullptr);
    click(f->cmdTender);
    vt::type(f->txtCash, QStringLiteral("5"));
    click(f->Check1);
    EXPECT_TRUE(f->Frame6->isVisible());
    EXPECT_EQ(f->Frame6->y() * platform::kTwipsPerPixel, 90);  // 100 twips, in whole pixels
    vt::type(f->txtFilter1, QStringLiteral("98"));
    EXPECT_TRUE(f->lv1->isVisible());
    EXPECT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->lv1->itemText(0, 1), QStringLiteral("ASHA"));
    vt::retype(f->txtFilter1, QStringLiteral("KOT"));
    EXPECT_EQ(f->lv1->count(), 1);
    vt::doubleClickRow(f->lv1, 0);
    EXPECT_EQ(f->txtMobile->text(), QStringLiteral("9811100000"));
    EXPECT_EQ(f->txtFName->text(), QStringLiteral("ASHA"));
    EXPECT_EQ(f->txtLandMark->text(), QStringLiteral("TEMPLE"));
    EXPECT_EQ(f->cmdUpdate->text(), QStringLiteral("&Update"));
    EXPECT_FALSE(f->lv1->isVisible());

    click(f->Command22);
    EXPECT_TRUE(f->txtFName->text().isEmpty());
    EXPECT_EQ(f->cmdUpdate->text(), QStringLiteral("&Save"));
    vt::type(f->txtMobile, QStringLiteral("9833300000"));
    vt::type(f->txtFName, QStringLiteral("CHITRA"));
    click(f->cmdUpdate);
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("Invalid last name !!"));
    EXPECT_EQ(dialogs.shown().back().style, platform::vbCritical);
    EXPECT_TRUE(vt::focusIsOn(f->txtLName));
    vt::type(f->txtLName, QStringLiteral("NAIK"));
    vt::type(f->txtFlatNo, QStringLiteral(" "));  // spaces pass
    click(f->cmdUpdate);
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("INSERT"));
    click(f->cmdUpdate);
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("UPDATE"));
    EXPECT_EQ(vt::count(QStringLiteral("CUSTOMER"), QStringLiteral("MOBILE = '9833300000'")), 1);

    click(f->Check1);
    EXPECT_FALSE(f->Frame6->isVisible());
    EXPECT_TRUE(f->txtMobile->text().isEmpty());
    EXPECT_TRUE(f->txtCash->text().isEmpty());
    EXPECT_EQ(f->txtFName->text(), QStringLiteral("CHITRA"));  // the names stay
}

// The look-up by mobile takes a column holding an empty text into its box (emptied) and leaves the
// box of a column without a value as it was; the landmark is emptied either way.
TEST_P(TouchForm, TheLookUpLeavesTheBoxesOfColumnsWithoutAValue) {
    company("INSERT INTO CUSTOMER (MOBILE, FNAME, LNAME, FLATNO, ROADNO, AREA, CITY, EMAIL, MOBILE1, LANDMARK) VALUES "
            "('9844400000', 'DEV', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
            "('9855500000', '', '', '', '', '', '', '', '', '')");
    frmTuch* f = open();
    ASSERT_NE(f, nullptr);
    click(f->cmdTender);
    click(f->Check1);
    QLineEdit* const boxes[] = {f->txtFName, f->txtLName, f->txtFlatNo, f->txtRDNo,     f->txtArea,
                                f->txtCity,  f->txtEmail, f->txtMobile2, f->txtLandMark};
    const struct {
        const char* mobile;
        const char* boxes;  // the boxes above after the look-up, each prefilled "OLD"
    } cases[] = {
        {"9844400000", "DEV|OLD|OLD|OLD|OLD|OLD|OLD|OLD|"},
        {"9855500000", "||||||||"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mobile);
        for (QLineEdit* b : boxes) b->setText(QStringLiteral("OLD"));
        vt::retype(f->txtMobile, QString::fromLatin1(c.mobile));
        vt::leave(f->txtMobile, f->txtFilter1);
        QStringList shown;
        for (QLineEdit* b : boxes) shown << b->text();
        EXPECT_EQ(shown.join('|'), QString::fromLatin1(c.boxes));
        EXPECT_EQ(f->cmdUpdate->text(), QStringLiteral("&Update"));
        EXPECT_EQ(f->TXTCID->text(), vt::one(QStringLiteral("SELECT id FROM CUSTOMER WHERE MOBILE = ?"), {QString::fromLatin1(c.mobile)}));
    }
}

// The touch layout at two sizes: the item grid reaches 200 twips from the right edge and 60
// above the tender keypad, its four rows share its height, its scroll control sits 20 below it
// at the right, Tender and Cancel run from 50 below the bill frame to 200 above the bottom.
TEST_P(TouchForm, TheLayoutFollowsTheInnerSize) {
    frmTuch* f = open();
    ASSERT_NE(f, nullptr);
    f->setWindowState(Qt::WindowNoState);
    for (const QSize px : {QSize(1305, 730), QSize(1600, 900)}) {
        SCOPED_TRACE(px.width());
        f->resize(px);
        QCoreApplication::processEvents();
        const frmTuch::Layout l = f->touchLayout(QSize(px.width() * 15, px.height() * 15));
        const int W = px.width() * 15, H = px.height() * 15;
        const QRect item = l.places.at(f->MSGITEM), keys = l.places.at(f->Frame8), up2 = l.places.at(f->UpDown2);
        EXPECT_EQ(item.left() + item.width(), W - 200);
        EXPECT_EQ(item.top() + item.height(), keys.top() - 60);
        EXPECT_EQ(keys.top() + keys.height(), H - 100);
        EXPECT_EQ(keys.left(), 1680 + 6375 + 100);
        EXPECT_EQ(l.itemRowHeight, int(std::lround(item.height() / 4.0)));
        EXPECT_EQ(up2.top(), item.top() + item.height() + 20);
        EXPECT_EQ(up2.left() + up2.width(), W - 200);
        const QRect tender = l.places.at(f->cmdTender), cancel = l.places.at(f->cmdCancel);
        EXPECT_EQ(tender.top(), 1320 + 8055 + 50);
        EXPECT_EQ(tender.top() + tender.height(), H - 200);
        EXPECT_EQ(cancel.top(), tender.top());
        EXPECT_EQ(cancel.height(), tender.height());
        const QRect tenderPanel = l.places.at(f->Ftender);
        EXPECT_EQ(tenderPanel.left(), W / 2 - 7095 / 2);
        const QRect image = l.places.at(f->Image1);
        EXPECT_EQ(image.width(), image.height());
        EXPECT_EQ(l.places.at(f->Label37).left(), image.left() + image.width() + 100);
        // And the window shows it, to the pixel.
        EXPECT_EQ(f->MSGITEM->geometry().right() + 1, (W - 200) / 15);
        EXPECT_EQ(f->MSGITEM->rowHeight(3), l.itemRowHeight / 15);
    }
    // Too small for the buttons below the bill: that step alone is left out.
    const frmTuch::Layout small = f->touchLayout(QSize(12000, 9000));
    EXPECT_EQ(small.places.at(f->cmdTender).height(), f->cmdTender->height() * 15);
    EXPECT_EQ(small.places.at(f->MSGITEM).right() + 1, 12000 - 200);
}

// Without the "Sale Entry" right the window is refused.
TEST_P(TouchForm, IsRefusedWithoutTheSaleEntryRight) {
    master("INSERT INTO USERMASTER (USERNAME1, USERTYPE) VALUES ('RAVI', '0')");
    master("INSERT INTO USERRIGHT (USERNAME1, MENUNAME, MENUINDEX, MENUSTATUS) VALUES ('RAVI', 'INVERNTORY', 4, 1)");
    AccLib::gUserName = QStringLiteral("RAVI");
    platform::showForm<frmTuch>();
    EXPECT_EQ(dialogs.prompts().value(0), admin::kNoRightText);
    QCoreApplication::processEvents();
    EXPECT_FALSE(platform::findForm<frmTuch>());
}

// The bill discount: a rate typed recomputes on leaving; an amount typed becomes the rate (the
// amount box violet while typed into, light cyan after) and the totals follow.
TEST_P(TouchForm, TheDiscountBoxesRepriceTheBill) {
    frmTuch* f = open();
    ASSERT_NE(f, nullptr);
    touchGroup(f, "BAKERY");
    touchCell(f->MSGITEM, 0, 0);
    touchCell(f->MSGITEM, 3, 0);  // 10 + 40
    EXPECT_EQ(f->txtTotal1->text(), QStringLiteral("50"));
    EXPECT_EQ(f->txtTOTALBILL->text(), QStringLiteral("50.00"));
    vt::type(f->txtDiscRate, QStringLiteral("10"));
    vt::leave(f->txtDiscRate, f->txtDiscAmt);
    EXPECT_EQ(f->txtDiscAmt->text(), QStringLiteral("5.00"));
    EXPECT_EQ(f->txtTOTALBILL->text(), QStringLiteral("45.00"));
    EXPECT_EQ(f->txtDiscAmt->palette().color(QPalette::Base), QColor(255, 179, 255));
    vt::retype(f->txtDiscAmt, QStringLiteral("15"));
    vt::leave(f->txtDiscAmt, f->txtBarcode);
    EXPECT_EQ(f->txtDiscRate->text(), QStringLiteral("30"));
    EXPECT_EQ(f->txtDiscAmt->text(), QStringLiteral("15.00"));
    EXPECT_EQ(f->txtTOTALBILL->text(), QStringLiteral("35.00"));
    EXPECT_EQ(f->txtDiscAmt->palette().color(QPalette::Base), QColor(192, 255, 255));
    EXPECT_EQ(one("SELECT NetSRate FROM SLDPARK WHERE ICode = 'B4'").toDouble(), 28);
}

// The batch a touch takes: the previous line's batch of the item, else its first batch in stock,
// else its first batch whatever its stock; an item without batches gets empty batch fields.
TEST_P(TouchForm, ATouchTakesTheBatchOfTheItem) {
    company("INSERT INTO IGROUP (GName) VALUES ('FRUIT')");
    company("INSERT INTO PRODUCT (ICode, IName, IGroup, STax, SRate) VALUES ('F1', 'APPLE', 'FRUIT', 'T0', 5), "
            "('F2', 'PEAR', 'FRUIT', 'T0', 6), ('F3', 'PLUM', 'FRUIT', 'T0', 7)");
    company("INSERT INTO BATCH (ICode, BhNo, IName, OpQty, CurQty, SRate) VALUES ('F1', 'A-OLD', 'APPLE', 0, 0, 5), "
            "('F1', 'A-NEW', 'APPLE', 5, 5, 5), ('F3', 'P-OUT', 'PLUM', 0, 0, 7)");
    frmTuch* f = open();
    ASSERT_NE(f, nullptr);
    touchGroup(f, "DAIRY");
    touchCell(f->MSGITEM, 0, 0);  // a line of another item first
    touchGroup(f, "FRUIT");
    struct Case {
        int row;
        const char* code;
        const char* batch;
        double qty;
    };
    const Case cases[] = {{0, "F1", "A-NEW", 1}, {0, "F1", "A-NEW", 2}, {1, "F2", "", 1}, {2, "F3", "P-OUT", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.batch);
        touchCell(f->MSGITEM, c.row, 0);
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(one("SELECT COALESCE(BhNo, '') FROM SLDPARK WHERE ICode = ?", {code}), QString::fromLatin1(c.batch));
        EXPECT_EQ(one("SELECT Qnty FROM SLDPARK WHERE ICode = ?", {code}).toDouble(), c.qty);
    }
    EXPECT_EQ(vt::count(QStringLiteral("SLDPARK")), 4);
}

// Save and print with the report format but no report file: the bill is saved, the message
// says the file is missing, and nothing is left to print.
TEST_P(TouchForm, SaveAndPrintWithoutAReportFileKeepsTheBillSaved) {
    master("UPDATE PMETER SET SaleBillFormat = 'RPTFormat', RPTSale = ' '");
    frmTuch* f = open();
    ASSERT_NE(f, nullptr);
    touchGroup(f, "DAIRY");
    touchCell(f->MSGITEM, 0, 0);  // 21.00
    click(f->cmdTender);
    vt::type(f->txtCard1, QStringLiteral("21"));
    click(f->cmdSavePrint);
    EXPECT_EQ(vt::count(QStringLiteral("SALE")), 1);
    EXPECT_EQ(one("SELECT CARDAMT FROM SALE").toDouble(), 21);
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().prompt, printing::invalidReportNameMessage());
    EXPECT_EQ(dialogs.shown().back().style, platform::vbCritical);
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("QEL Vantrel"));
    EXPECT_EQ(f->txtbillno->text(), QStringLiteral("S000000002"));
}

// Each way a line's quantity changes (a second touch, a quantity typed in the grid, a scale
// label weighed twice) figures its values again: the stored bill costs what its lines took, and
// Bill Wise Profit reads that. The account typed after the lines is the bill's and every line's.
TEST_P(TouchForm, EveryWayTheQuantityChangesFiguresTheLineAgain) {
    company("UPDATE PRODUCT SET PDID = 42 WHERE ICode = 'D1'");
    company("UPDATE BATCH SET NRate = 7 WHERE BhNo = 'B1-1'");
    company("UPDATE BATCH SET NRate = 12 WHERE BhNo = 'B2-1'");
    company("UPDATE BATCH SET NRate = 15 WHERE BhNo = 'D1-1'");
    company("INSERT INTO HEAD (AcNo, AcName) VALUES ('C9', 'MEENA')");
    frmTuch* f = open();
    ASSERT_NE(f, nullptr);
    touchGroup(f, "BAKERY");
    touchCell(f->MSGITEM, 1, 0);  // BREAD 2 at 20, twice
    touchCell(f->MSGITEM, 1, 0);
    touchCell(f->MSGITEM, 0, 0);  // BREAD 1 at 10, then 3 typed
    const int row = gridRowOf(f, QStringLiteral("B1"));
    touchGridCell(f, row, 3);
    vt::retype(f->Text1, QStringLiteral("3"));
    vt::enter(f->Text1);
    vt::enter(f->Text1);
    for (int i = 0; i < 2; ++i) {  // MILK 1 at 21, 1.250 weighed twice
        vt::type(f->txtBarcode, QStringLiteral("2100042001250"));
        vt::enter(f->txtBarcode);
    }
    click(f->cmdTender);
    vt::retype(f->txtAcNo, QStringLiteral("C9"));
    vt::retype(f->txtAcName, QStringLiteral("MEENA"));
    ASSERT_EQ(f->txtTOTALBILL->text(), QStringLiteral("122.00"));  // 40 + 30 + 52.50, to even
    vt::type(f->txtCash, QStringLiteral("122"));
    QTest::keyClick(f->txtCash, Qt::Key_F3);
    ASSERT_EQ(vt::count(QStringLiteral("SALE")), 1) << dialogs.prompts().join(QLatin1Char('|')).toStdString();

    QStringList lines;
    for (const QSqlRecord& r : platform::select(
             AccLib::gConn, QStringLiteral("SELECT BillNo, CounterNo, AcNo, AcName, SMan, ICode, Qnty, Rate, Total, StkOut, "
                                           "NetSRate, NetSAmt, NetPRate, NetPAmt, IRate, ITotal FROM SLD ORDER BY SRNO"))) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i)
            cells << (i < 6 ? r.value(i).toString() : QString::number(r.value(i).toDouble(), 'g', 10));
        lines << cells.join(QLatin1Char('|'));
    }
    EXPECT_EQ(lines, (QStringList{QStringLiteral("S000000001|B|C9|MEENA||B2|2|20|40|2|20|40|12|24|0|0"),
                                  QStringLiteral("S000000001|B|C9|MEENA||B1|3|10|30|3|10|30|7|21|0|0"),
                                  QStringLiteral("S000000001|B|C9|MEENA||D1|2.5|21|52.5|2.5|21|52.5|15|37.5|0|0")}));

    const QDate today = QDate::currentDate();
    const reports::FilledLines profit =
        reports::drain(*reports::profit::billProfitFill(AccLib::gConn, {today, today},
                                                       std::make_shared<std::vector<reports::profit::BillProfit>>()));
    ASSERT_EQ(profit.rows.size(), 1u);
    EXPECT_EQ(profit.rows[0].mid(1, 7), (QStringList{QStringLiteral("S000000001"), today.toString(QStringLiteral("dd-MMM-yyyy")),
                                                    QStringLiteral("MEENA"), QStringLiteral("122.50"), QStringLiteral("82.50"),
                                                    QStringLiteral("40.00"), QStringLiteral("32.65")}));
}

// Milk at 30.00 taxed 5 % on top: a quantity typed in the grid and left open (Enter on QTY only)
// is the bill's once Tender is pressed: the line, its tax and the bill figured again, and the bill
// stored and posted at 4 x 30 + 5 % = 126.00.
TEST_P(TouchForm, AQuantityTypedInTheGridIsWhatTheBillStores) {
    company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnMrp, OnInclusive) VALUES ('T5', 5, 0, '0', '0')");
    company("UPDATE PRODUCT SET STax = 'T5', SRate = 30 WHERE ICode = 'D1'");
    company("UPDATE BATCH SET SRate = 30, MRP = 30 WHERE ICode = 'D1'");
    company("INSERT INTO HEAD (AcNo, AcName) VALUES ('TAX', 'Tax A/c')");
    master("UPDATE PMETER SET TaxAcNo = 'TAX', TaxAcName = 'Tax A/c'");
    frmTuch* f = openOnGroup("DAIRY");
    ASSERT_NE(f, nullptr);
    touchCell(f->MSGITEM, 0, 0);
    ASSERT_EQ(f->txtTOTALBILL->text(), QStringLiteral("32.00"));  // 31.50 to even
    touchGridCell(f, 1, 3);
    vt::retype(f->Text1, QStringLiteral("4"));
    vt::enter(f->Text1);  // the editor moves to RATE; nothing is written yet
    ASSERT_EQ(slotLines(f), QStringList{QStringLiteral("D1 1 30")});
    click(f->cmdTender);
    EXPECT_FALSE(f->Text1->isVisible());
    EXPECT_EQ(slotLines(f), QStringList{QStringLiteral("D1 4 30")});
    EXPECT_EQ(f->MSGrid1->TextMatrix(1, 3), QStringLiteral("4"));
    EXPECT_EQ(f->MSGrid1->TextMatrix(1, 5), QStringLiteral("120.00"));
    EXPECT_EQ(f->txtTaxAmt->text(), QStringLiteral("6.00"));
    EXPECT_EQ(f->txtTOTALBILL->text(), QStringLiteral("126.00"));
    vt::type(f->txtCash, QStringLiteral("126"));
    click(f->cmdSave);
    ASSERT_EQ(vt::count(QStringLiteral("SALE")), 1) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    const QSqlRecord bill =
        platform::select(AccLib::gConn, QStringLiteral("SELECT SAmt, TaxAmt, BAmt, CASHAMT FROM SALE")).front();
    EXPECT_EQ(bill.value(0).toDouble(), 120);
    EXPECT_EQ(bill.value(1).toDouble(), 6);
    EXPECT_EQ(bill.value(2).toDouble(), 126);
    EXPECT_EQ(bill.value(3).toDouble(), 126);
    const QSqlRecord line = platform::select(AccLib::gConn, QStringLiteral("SELECT Qnty, Rate, Total, StkOut FROM SLD")).front();
    EXPECT_EQ(line.value(0).toDouble(), 4);
    EXPECT_EQ(line.value(1).toDouble(), 30);
    EXPECT_EQ(line.value(2).toDouble(), 120);
    EXPECT_EQ(line.value(3).toDouble(), 4);
    QStringList ledger;
    for (const QSqlRecord& r : platform::select(
             AccLib::gConn, QStringLiteral("SELECT AcNo, SUM(DrAmt) - SUM(CrAmt) FROM LEDTBL GROUP BY AcNo ORDER BY AcNo")))
        if (r.value(1).toDouble() != 0) ledger << r.value(0).toString() + QLatin1Char('=') + AccLib::PlainNumber(r.value(1).toDouble());
    EXPECT_EQ(ledger, (QStringList{QStringLiteral("CASH=126"), QStringLiteral("SALE=-120"), QStringLiteral("TAX=-6")}));
    EXPECT_EQ(one("SELECT CurQty FROM BATCH WHERE ICode = 'D1'").toDouble(), 46);
}

// Every press that reads or leaves the bill first settles an edit the grid still holds: one open
// (on QTY before Enter, or on RATE after it) is written; one given up with Esc shows the stored
// line again. The press then does its own work on the bill as written.
TEST_P(TouchForm, AnEditStillOpenIsSettledBeforeThePressThatFollows) {
    struct Case {
        const char* name;
        bool enterOnQty;  // false: 4 typed over the quantity, the editor still on QTY
        bool escape;      // Esc after Enter on QTY: the edit is given up
        std::function<void(frmTuch*)> press;
        QStringList lines;  // slot "1" afterwards
    };
    const Case cases[] = {
        {"tender, editor on QTY", false, false, [](frmTuch* f) { click(f->cmdTender); }, {"D1 4 21"}},
        {"tender after Esc", true, true, [](frmTuch* f) { click(f->cmdTender); }, {"D1 1 21"}},
        {"an item button", false, false, [this](frmTuch* f) { touchCell(f->MSGITEM, 1, 0); }, {"D2 1 22", "D1 4 21"}},
        {"hold", true, false, [](frmTuch* f) {
             click(f->Command16);
             f->txtCounter->setText(QStringLiteral("1"));
         }, {"D1 4 21"}},
        {"release", true, false, [](frmTuch* f) {
             click(f->Command17);
             click(f->Command17);
         }, {"D1 4 21"}},
    };
    frmTuch* f = openOnGroup("DAIRY");
    ASSERT_NE(f, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company("DELETE FROM SLDPARK");
        f->LOADSLD();
        f->Ftender->hide();
        touchCell(f->MSGITEM, 0, 0);  // MILK 1 at 21
        touchGridCell(f, gridRowOf(f, QStringLiteral("D1")), 3);
        vt::retype(f->Text1, QStringLiteral("4"));
        if (c.enterOnQty) vt::enter(f->Text1);
        if (c.escape) {
            vt::key(f->Text1, Qt::Key_Escape);
            EXPECT_EQ(f->MSGrid1->TextMatrix(gridRowOf(f, QStringLiteral("D1")), 3), QStringLiteral("1"));
        }
        c.press(f);
        EXPECT_EQ(slotLines(f), c.lines);
        EXPECT_FALSE(f->Text1->isVisible());
        // The grid and the bill amount are those of the stored lines.
        const int row = gridRowOf(f, QStringLiteral("D1"));
        ASSERT_GT(row, 0);
        EXPECT_EQ(f->MSGrid1->TextMatrix(row, 3), c.lines.last().section(QLatin1Char(' '), 1, 1));
        double total = 0;
        for (const QString& l : c.lines) total += l.section(QLatin1Char(' '), 1, 1).toDouble() * l.section(QLatin1Char(' '), 2, 2).toDouble();
        EXPECT_EQ(f->txtTOTALBILL->text(), AccLib::FormatNumber(total, QStringLiteral("#0.00")));
    }
}

// Save and Print on a company whose bill format prints nothing here: the bill is saved and the
// press says why nothing printed.
TEST_P(TouchForm, SaveAndPrintSaysWhenTheFormatPrintsNothing) {
    frmTuch* f = openOnGroup("DAIRY");
    ASSERT_NE(f, nullptr);
    touchCell(f->MSGITEM, 0, 0);  // 21.00
    click(f->cmdTender);
    vt::type(f->txtCash, QStringLiteral("21"));
    dialogs.answer(platform::vbOK);
    click(f->cmdSavePrint);
    EXPECT_EQ(vt::count(QStringLiteral("SALE")), 1);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, sales::common::nothingPrintedMessage(QStringLiteral("S000000001"), QString()));
    EXPECT_EQ(dialogs.shown()[0].style, platform::vbExclamation);
}

VT_BOTH_ENGINES(TouchForm);
