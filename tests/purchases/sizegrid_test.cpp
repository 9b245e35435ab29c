// The size grid of the purchase line: the sizes of every category in their order, the set boxes'
// copies, the cell editor, the totals, the Add's checks (every row before any line) and one line
// per size; an Add that stops halfway never adds a size twice; "Add New Size".
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/globals.h"
#include "platform/forms.h"
#include "platform/widgets.h"
#include "purchases/frmPurchase.h"
#include "core/parking.h"
#include "purchases/lines.h"
#include "purchases/sizegrid.h"
#include "support/fixture.h"

using namespace platform;
using namespace purchases;

namespace {

TEST(SizeGridRules, TotalsAndChecks) {
    const std::vector<SizeRow> rows = {
        {"S", "2", "150", "80", "120", ""},
        {"M", "", "150", "80", "120", ""},   // no quantity: not taken, counts 0
        {"", "9", "150", "80", "120", "x"},  // no size: left out of the sums, its total kept
        {"L", "3", "150", "75.5", "120", ""},
    };
    const SizeTotals t = sizeGridTotals(rows);
    EXPECT_EQ(t.rowTotals, (std::vector<QString>{"160", "0", "x", "226.5"}));
    EXPECT_DOUBLE_EQ(t.qty, 5);
    EXPECT_DOUBLE_EQ(t.amount, 386.5);
    ASSERT_TRUE(t.avgRate.has_value());
    EXPECT_DOUBLE_EQ(*t.avgRate, 77.3);
    EXPECT_FALSE(sizeGridTotals({{"S", "", "1", "1", "1", ""}}).avgRate.has_value());

    struct Case {
        double lineQty;
        int row;  // the row whose cell is spoilt (-1 none)
        int col;  // 0 qty, 1 mrp, 2 prate, 3 srate
        const char* text;
        SizeCheck check;
    } cases[] = {
        {5, -1, 0, "", SizeCheck::Ok},
        {6, -1, 0, "", SizeCheck::QtyNotMatch},
        {5, 3, 1, "0", SizeCheck::InvalidMrp},
        {5, 3, 3, "", SizeCheck::InvalidSaleRate},
        {5, 0, 2, "-1", SizeCheck::InvalidPurRate},
        {5, 1, 1, "0", SizeCheck::Ok},  // a row without a quantity is not checked
        {2, 3, 0, "0", SizeCheck::Ok},  // a quantity of 0 is taken
    };
    for (const Case& k : cases) {
        std::vector<SizeRow> r = rows;
        if (k.row >= 0) {
            SizeRow& x = r[size_t(k.row)];
            QString* cells[] = {&x.qty, &x.mrp, &x.prate, &x.srate};
            *cells[k.col] = QString::fromLatin1(k.text);
        }
        const SizeCheckResult out = checkSizeRows(k.lineQty, r);
        EXPECT_EQ(out.check, k.check) << k.lineQty << " " << k.row << " " << k.col;
        if (k.check != SizeCheck::Ok && k.check != SizeCheck::QtyNotMatch) { EXPECT_EQ(out.row, k.row); }
    }
    EXPECT_EQ(sizeBatchNo("K12", "M", "RED"), QStringLiteral("K12-M-RED"));
}

class SizeGridForm : public vt::FormTest<frmPurchase> {
protected:
    void SetUp() override {
        vt::FormTest<frmPurchase>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (auto [no, name, type] : {std::tuple{"PUR", "Purchase A/c", ""}, std::tuple{"S001", "Mehta Traders", "S"}})
            company("INSERT INTO HEAD (AcNo, AcName, AcType, Dr, Cr) VALUES (?, ?, ?, 0, 0)",
                    {QString::fromLatin1(no), QString::fromLatin1(name), QString::fromLatin1(type)});
        company("INSERT INTO PRODUCT (Icode, IName, LotNo, SRate, PRate, STax, PTax, CurQty, Weighingscale, Company) "
                "VALUES ('A1', 'SHIRT', '', 120, 80, 'ST', 'V5', 0, 0, 'NIKE')");
        company("INSERT INTO TAX (TaxCode, TaxType, TaxRate, STax, OnMrp, OnDiscount, OnInclusive) "
                "VALUES ('V5', 'Purchase', 5, 0, '0', '1', '0')");
        // Two categories: the grid lists the sizes of both, by their position.
        company("INSERT INTO SSIZE (CCode, SSize, SRNO) VALUES ('GENERAL', 'S', 1), ('GENERAL', 'M', 3), "
                "('KIDS', 'XS', 2)");
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (BARGEN, ChangePurRate, AllowModify, Barcode, CAP_COLOUR) "
               "VALUES ('ICODE+MRP+SSIZE+COLOUR+STYLE', '1', '0', '0', 'Shade')");
        AccLib::gComputerName = QStringLiteral("TILL1");
        f = open();
        ASSERT_NE(f, nullptr);
    }
    QString cell(int r, int c) const { return f->MSGRID->TextMatrix(r, c); }
    int parked() { return parking::lineCount(AccLib::gConn, {QStringLiteral("TILL1"), kNewBillSlot}); }
    // A bill with its supplier, "Set Multiple Size" ticked and the item typed with its quantity;
    // Enter in the quantity box opens the size frame.
    void openSet(const char* qty) {
        vt::click(f->cmdNew);
        vt::type(f->txtAcName, QStringLiteral("Mehta Traders"));
        vt::leave(f->txtAcName, f->txtbillno);
        f->Check1->setChecked(true);
        EXPECT_FALSE(f->Frame5->isEnabled());
        vt::type(f->txtICode, QStringLiteral("A1"));
        vt::leave(f->txtICode, f->txtIName);
        vt::leave(f->txtIName, f->txtQty);
        vt::retype(f->txtQty, QString::fromLatin1(qty));
        vt::enter(f->txtQty);
        ASSERT_TRUE(f->Frame7->isVisible());
        EXPECT_TRUE(vt::focusIsOn(f->txttempbhno))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none") << " "
            << f->txttempbhno->isVisible() << f->txttempbhno->isEnabled() << f->Frame7->isEnabled();
    }
    // Types a cell through the editor: Enter on the grid opens it, Enter commits and moves on.
    void typeCell(int r, int c, const char* text) {
        f->MSGRID->setFocus();
        f->MSGRID->setRow(r);
        f->MSGRID->setCol(c);
        vt::key(f->MSGRID, Qt::Key_Return);
        ASSERT_TRUE(f->Text1->isVisible());
        vt::retype(f->Text1, QString::fromLatin1(text));
        vt::key(f->Text1, Qt::Key_Return);
    }
    frmPurchase* f = nullptr;
};

TEST_P(SizeGridForm, SetBoxesEditorTotalsAndOneLinePerSize) {
    // The grid: every size of every category, by position.
    ASSERT_EQ(f->MSGRID->Rows(), 4);
    EXPECT_EQ(cell(0, 1), QStringLiteral("Size"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("Total"));
    EXPECT_EQ((QStringList{cell(1, 1), cell(2, 1), cell(3, 1)}), (QStringList{"S", "XS", "M"}));
    EXPECT_EQ(f->lblTempColour->text(), QStringLiteral("Shade"));
    openSet("5");
    EXPECT_EQ(f->txtTempBrand->currentText(), QStringLiteral("NIKE"));
    EXPECT_EQ(cell(2, 4), QStringLiteral("80"));  // the line's purchase rate, copied into every row
    // Enter moves through the set boxes.
    vt::type(f->txttempbhno, QStringLiteral("K12"));
    vt::enter(f->txttempbhno);
    EXPECT_TRUE(vt::focusIsOn(f->txttempColour));
    vt::retype(f->txttempmrp, QStringLiteral("150"));
    vt::retype(f->txtTempSRate, QStringLiteral("120"));
    vt::retype(f->txttempqty, QStringLiteral("1"));
    EXPECT_EQ((QStringList{cell(1, 2), cell(3, 2), cell(3, 3), cell(3, 5)}), (QStringList{"1", "1", "150", "120"}));
    EXPECT_TRUE(f->txtTotalQty->text().isEmpty());  // the copies do not total

    // The editor: upper case, down the column ("By Row"), totals at each commit; only the
    // figure columns open it.
    typeCell(1, 2, "2");
    EXPECT_EQ(f->MSGRID->Row(), 2);
    vt::retype(f->Text1, QStringLiteral("3"));
    vt::key(f->Text1, Qt::Key_Return);
    vt::retype(f->Text1, QStringLiteral(""));
    vt::key(f->Text1, Qt::Key_Return);
    EXPECT_EQ(f->MSGRID->Row(), 3);  // the last row: it stays
    vt::key(f->Text1, Qt::Key_Escape);
    EXPECT_FALSE(f->Text1->isVisible());
    EXPECT_EQ((QStringList{cell(1, 6), cell(2, 6), cell(3, 6)}), (QStringList{"160", "240", "0"}));
    EXPECT_EQ(f->txtTotalQty->text(), QStringLiteral("5"));
    EXPECT_EQ(f->txttotalAmount->text(), QStringLiteral("400"));
    EXPECT_EQ(f->txtAvgRate->text(), QStringLiteral("80"));
    f->MSGRID->setCol(1);
    vt::key(f->MSGRID, Qt::Key_Return);
    EXPECT_FALSE(f->Text1->isVisible());
    f->ChkbyRow->setChecked(false);
    typeCell(1, 5, "s");
    EXPECT_EQ(cell(1, 5), QStringLiteral("S"));
    EXPECT_EQ(f->MSGRID->Row(), 2);
    EXPECT_EQ(f->MSGRID->Col(), 2);
    vt::key(f->Text1, Qt::Key_Escape);
    f->MSGRID->setTextMatrix(1, 5, QStringLiteral("120"));

    // Leaving the set MRP box copies the MRP and keeps the quantities typed per row.
    vt::leave(f->txttempmrp, f->txttempFit);
    EXPECT_EQ((QStringList{cell(1, 2), cell(2, 2)}), (QStringList{"2", "3"}));

    // The checks: the quantity against the grid, worked out afresh; every row before any line.
    f->txtQty->setText(QStringLiteral("6"));
    vt::click(f->Command1);
    EXPECT_EQ(dialogs.prompts().back(), QStringLiteral("Qty Not Match !!"));
    f->txtQty->setText(QStringLiteral("5"));
    f->MSGRID->setTextMatrix(2, 3, QStringLiteral("0"));
    vt::click(f->Command1);
    EXPECT_EQ(dialogs.prompts().back(), QStringLiteral("Invalid MRP !!"));
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("QEL Vantrel"));
    EXPECT_TRUE(vt::focusIsOn(f->txttempmrp));
    EXPECT_EQ(parked(), 0);
    f->MSGRID->setTextMatrix(2, 3, QStringLiteral("150"));
    f->MSGRID->setTextMatrix(1, 4, QStringLiteral("0"));
    vt::click(f->Command1);
    EXPECT_EQ(dialogs.prompts().back(), QStringLiteral("Invalid Pur Rate !!"));
    EXPECT_EQ(parked(), 0);
    f->MSGRID->setTextMatrix(1, 4, QStringLiteral("80"));

    // The Add: one line per size with a quantity, the set's style and an empty colour as "NULL".
    dialogs.clear();
    vt::click(f->Command1);
    EXPECT_TRUE(dialogs.unexpected().empty()) << dialogs.prompts().join('|').toStdString();
    ASSERT_EQ(parked(), 2);
    ASSERT_EQ(f->lv1->count(), 2);
    QStringList lines;
    for (int r = 0; r < 2; ++r)
        lines << QStringList{f->lv1->itemText(r, 0), f->lv1->itemText(r, 2), f->lv1->itemText(r, 10),
                             f->lv1->itemText(r, 12), f->lv1->itemText(r, 13), f->lv1->itemText(r, 14),
                             f->lv1->itemText(r, 18), f->lv1->itemText(r, 19)}
                     .join('|');
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"A1|2.00|A1150SNULLK12|S|NULL|150.00|K12|NIKE",
                                  "A1|3.00|A1150XSNULLK12|XS|NULL|150.00|K12|NIKE"}));
    EXPECT_EQ(f->txttempColour->text(), QStringLiteral("NULL"));
    EXPECT_FALSE(f->Frame7->isVisible());
    EXPECT_TRUE(f->txtICode->text().isEmpty());
    EXPECT_TRUE(vt::focusIsOn(f->txtIName));
    EXPECT_TRUE(cell(1, 2).isEmpty());  // rebuilt
    EXPECT_EQ(f->txtTotalQty->text(), QStringLiteral("5"));
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(vt::count("BATCH", "ICode = 'A1' AND STYLE = 'K12'"), 2);

    // "Hide" hides the frame; unticking it does nothing. Taking a line back unticks the set.
    vt::retype(f->txtQty, QStringLiteral("1"));
    vt::enter(f->txtQty);
    ASSERT_TRUE(f->Frame7->isVisible());
    f->Check2->setChecked(true);
    EXPECT_FALSE(f->Frame7->isVisible());
    f->lv1->setSelectedRow(0);
    f->lv1_DblClick();
    EXPECT_FALSE(f->Check1->isChecked());
    EXPECT_TRUE(f->Frame5->isEnabled());

    // "Add New Size" opens the size master beside the screen.
    f->Frame7->show();
    QTest::mouseClick(f->Label50, Qt::LeftButton);
    EXPECT_NE(FormRegistry::instance().find(QStringLiteral("frmSSize")), nullptr);
    EXPECT_TRUE(f->isEnabled());
}

// A line Add that stops at the second size keeps the first as a line and takes it out of the
// grid; the next press adds the second size only.
TEST_P(SizeGridForm, AnAddThatStopsHalfwayNeverAddsASizeTwice) {
    company("INSERT INTO BATCH (ICode, Bhno, Mrp, OpQty, CurQty, LotNo) VALUES ('A1', 'K12-XS-RED', 99, 0, 0, '90000050')");
    openSet("5");
    vt::type(f->txttempbhno, QStringLiteral("K12"));
    f->txttempColour->setText(QStringLiteral("RED"));
    f->txttempmrp->setText(QStringLiteral("150"));
    f->txtTempSRate->setText(QStringLiteral("120"));
    f->MSGRID->setTextMatrix(1, 2, QStringLiteral("2"));
    f->MSGRID->setTextMatrix(2, 2, QStringLiteral("3"));
    dialogs.clear();
    dialogs.answer(vbNo);  // "Do you want to Change Mrp !!" for the batch K12-XS-RED
    vt::click(f->Command1);
    EXPECT_TRUE(dialogs.prompts().back().startsWith(QStringLiteral("Do you want to Change Mrp !!     ")));
    EXPECT_EQ(parked(), 1);
    EXPECT_TRUE(f->Frame7->isVisible());
    EXPECT_TRUE(cell(1, 2).isEmpty());
    EXPECT_EQ(f->txtQty->Text(), QStringLiteral("3"));
    dialogs.answer(vbYes);
    vt::click(f->Command1);
    ASSERT_EQ(parked(), 2);
    EXPECT_EQ(vt::one("SELECT SUM(Qnty) FROM SLDPARK WHERE SSize = 'S'").toDouble(), 2.0);
    EXPECT_EQ(vt::one("SELECT SUM(Qnty) FROM SLDPARK WHERE SSize = 'XS'").toDouble(), 3.0);
    EXPECT_FALSE(f->Frame7->isVisible());
}

VT_BOTH_ENGINES(SizeGridForm);

}  // namespace
