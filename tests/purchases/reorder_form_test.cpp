// The reorder list's window walked as an operator would: Show under each level and filter, the
// cell editor (a text that is no number refused, Values recomputed, one row down), Delete, the
// Save frame's refusals, Save && Print with its "DEV.txt" and viewer, and a list recalled by its
// number and saved again.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "admin/frmRpt.h"
#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/gridedit.h"
#include "platform/widgets.h"
#include "purchases/frmPurchaseOrder.h"
#include "reorder_print.h"
#include "support/fixture.h"

using namespace platform;

namespace {

// Seeds a known stock, supplier and company, then drives the real window through its widgets. Each
// test opens the form into f, acts through the helpers, and checks both what the window shows and
// what landed in ORD and the print file.
class ReorderForm : public vt::FormTest<frmPurchaseOrder> {
protected:
    void SetUp() override {
        vt::FormTest<frmPurchaseOrder>::SetUp();
        // A fatal failure or skip in the base SetUp ends just that function, so it has to be
        // looked at here before the company data is touched.
        if (HasFatalFailure() || IsSkipped()) return;
        company("DELETE FROM PRODUCT");
        // The stocks are picked against the levels: A1 has 3 of 10 to 20, B2 has 5 of 5 to 30, C3
        // has 1 of 2 to 8. All three lie below their maximum, but B2 is not below its minimum.
        for (auto [code, name, group, maker, min, max, cur, rate] :
             {std::tuple{"A1", "Shirt", "WEAR", "RAYMOND", 10, 20, 3, 12.5}, std::tuple{"B2", "Rice", "FOOD", "TATA", 5, 30, 5, 40.0},
              std::tuple{"C3", "Soap", "FOOD", "HUL", 2, 8, 1, 10.0}})
            company("INSERT INTO PRODUCT (Icode, IName, IGroup, Company, MinQty, MaxQty, CurQty, PRate) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(group),
                     QString::fromLatin1(maker), min, max, cur, rate});
        for (const char* g : {"WEAR", "FOOD"}) company("INSERT INTO IGROUP (GName) VALUES (?)", {QString::fromLatin1(g)});
        for (const char* m : {"TATA", "HUL", "RAYMOND"}) company("INSERT INTO COMPANY (CompName) VALUES (?)", {QString::fromLatin1(m)});
        company("INSERT INTO HEAD (AcNo, AcName, AcType, Dr, Cr) VALUES ('S001', 'Mehta Traders', 'S', 0, 0)");
        // These globals feed the print's heading. They must agree with the texts and the zero
        // margin written into reorderPrintLines, or the byte comparison of "DEV.txt" fails.
        AccLib::gCompanyName = QStringLiteral("Vantrel Stores");
        AccLib::gAdd1 = QStringLiteral("12 Main Road");
        AccLib::gLeftMargin = 0;
    }
    // Reads columns 1 to 8: code, name, minimum, maximum, current stock, order quantity, rate and
    // value. Column 0 is left out.
    QStringList row(int r) const {
        QStringList out;
        for (int c = 1; c <= 8; ++c) out << f->MSGRID->TextMatrix(r, c);
        return out;
    }
    // Skips the heading in row 0 and any row without a code, so the blank row at the end never
    // counts as an item and a cleared grid gives an empty list.
    QStringList codes() const {
        QStringList out;
        for (int r = 1; r < f->MSGRID->Rows(); ++r)
            if (!f->MSGRID->TextMatrix(r, 1).isEmpty()) out << f->MSGRID->TextMatrix(r, 1);
        return out;
    }
    // Puts the grid on the cell and opens the editor as Enter does.
    void editCell(int r, int c) {
        f->MSGRID->setRow(r);
        f->MSGRID->setCol(c);
        vt::enter(f->MSGRID);
    }
    // Forgets earlier prompts first, so what is read afterwards belongs to this click alone. A
    // test expecting a refusal queues its answer before calling, because the prompt comes up
    // during the click.
    void saveAndPrint() {
        dialogs.clear();
        vt::click(f->cmdSaveandPrint);
    }
    // Null until the test calls open(); the helpers use it unchecked, so each test asserts it
    // first.
    frmPurchaseOrder* f = nullptr;
};

TEST_P(ReorderForm, ShowListsByLevelAndNarrowsByTheChosenFilter) {
    f = open();
    ASSERT_NE(f, nullptr);
    struct Case {
        QRadioButton* level;
        QRadioButton* filter;  // nullptr: no filter chosen
        QComboBox* box;
        const char* choice;
        QStringList codes;
    };
    // The unfiltered cases must stay first: nothing in the loop takes a chosen filter back, so it
    // would narrow whatever case came after it.
    const Case cases[] = {
        {f->OpMin, nullptr, nullptr, "", {"A1", "C3"}},  // B2 stands at its minimum
        {f->OpMax, nullptr, nullptr, "", {"A1", "B2", "C3"}},
        {f->OpLastSale, nullptr, nullptr, "", {"A1", "B2", "C3"}},
        {f->OpMax, f->OpCategory, f->txtCategory, "FOOD", {"B2", "C3"}},
        {f->OpMax, f->OpCompany, f->txtCompany, "HUL", {"C3"}},
    };
    for (const Case& c : cases) {
        vt::click(c.level);
        if (c.filter) {
            vt::click(c.filter);
            EXPECT_TRUE(c.box->isVisible());
            EXPECT_FALSE((c.box == f->txtCategory ? f->txtCompany : f->txtCategory)->isVisible());
            c.box->setCurrentText(QString::fromLatin1(c.choice));
        }
        vt::click(f->cmdShow);
        EXPECT_EQ(codes(), c.codes) << c.level->text().toStdString() << " " << c.choice;
        // Two rows more than the items: the heading and the blank row at the end. Two codes make
        // four rows.
        EXPECT_EQ(f->MSGRID->Rows(), int(c.codes.size()) + 2);
    }
    // Min proposes MinQty - CurQty, Max MaxQty - CurQty, Last Sale nothing; Values stay empty.
    vt::click(f->OpLastSale);
    vt::click(f->OpCategory);
    // An empty category filters nothing, although its button is chosen: A1 of group WEAR is back
    // after the HUL case had hidden it.
    f->txtCategory->setCurrentText(QString());
    vt::click(f->cmdShow);
    EXPECT_EQ(row(1), (QStringList{"A1", "Shirt", "10", "20", "3", "", "12.5", ""}));
    vt::click(f->OpMin);
    vt::click(f->cmdShow);
    EXPECT_EQ(row(1), (QStringList{"A1", "Shirt", "10", "20", "3", "7", "12.5", ""}));
    vt::click(f->OpMax);
    vt::click(f->cmdShow);
    // For A1 the minimum gave 10 - 3 = 7; here B2 gets 30 - 5 = 25. The rate 40.0 is shown without
    // its decimals.
    EXPECT_EQ(row(2), (QStringList{"B2", "Rice", "5", "30", "5", "25", "40", ""}));
}

TEST_P(ReorderForm, AListEditedSavedPrintedRecalledAndSavedAgain) {
    f = open();
    ASSERT_NE(f, nullptr);
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Purchase Order"));
    EXPECT_EQ(f->txtOrderNo->text(), QStringLiteral("O00001"));
    EXPECT_TRUE(f->OpMin->isChecked());
    EXPECT_FALSE(f->Frame4->isVisible());
    EXPECT_FALSE(f->Text1->isVisible());
    EXPECT_EQ(f->txtVdate->Text(), today);
    EXPECT_EQ(f->txtDDate->Text(), today);
    EXPECT_EQ(f->MSGRID->TextMatrix(0, 6), QStringLiteral("Order Qty"));

    vt::click(f->cmdShow);
    // Asserted, not just expected, because the steps below address A1 as row 1, C3 as row 2 and
    // the blank row as row 3.
    ASSERT_EQ(codes(), (QStringList{"A1", "C3"}));
    // The editor opens on the order quantity and the rate only.
    editCell(1, 2);
    EXPECT_FALSE(f->Text1->isVisible());
    editCell(1, 6);
    ASSERT_TRUE(f->Text1->isVisible());
    EXPECT_EQ(f->Text1->text(), QStringLiteral("7"));
    // A refused text stays in the open editor for correction, while the cell keeps its 7.
    vt::retype(f->Text1, QStringLiteral("abc"));
    vt::enter(f->Text1);
    EXPECT_TRUE(f->Text1->isVisible());
    EXPECT_EQ(f->Text1->text(), QStringLiteral("abc"));
    EXPECT_EQ(f->MSGRID->TextMatrix(1, 6), QStringLiteral("7"));
    vt::retype(f->Text1, QStringLiteral("5"));
    vt::enter(f->Text1);
    EXPECT_EQ(f->MSGRID->TextMatrix(1, 8), QStringLiteral("62.5"));
    EXPECT_EQ(f->MSGRID->TextMatrix(2, 8), QStringLiteral("10"));  // 1 x 10: every row recomputed
    // An accepted entry moves the editor down in the same column and loads the next cell, here
    // C3's proposal of 2 - 1 = 1.
    EXPECT_EQ(f->MSGRID->Row(), 2);
    EXPECT_EQ(f->Text1->text(), QStringLiteral("1"));
    vt::enter(f->Text1);
    // Down to the blank row, where Enter keeps the editor; a quantity there has no item.
    vt::retype(f->Text1, QStringLiteral("4"));
    vt::enter(f->Text1);
    EXPECT_EQ(f->MSGRID->Row(), 3);
    EXPECT_EQ(f->MSGRID->TextMatrix(3, 6), QStringLiteral("4"));
    // The blank row has no rate, which counts as 0, so 4 x 0 gives "0" and not an empty cell.
    EXPECT_EQ(f->MSGRID->TextMatrix(3, 8), QStringLiteral("0"));
    vt::key(f->Text1, Qt::Key_Escape);
    EXPECT_FALSE(f->Text1->isVisible());
    // By mouse: a double click on a rate opens the editor there.
    const QRect rate = f->MSGRID->visualRect(f->MSGRID->model()->index(1, 7));
    QTest::mouseClick(f->MSGRID->viewport(), Qt::LeftButton, {}, rate.center());
    QTest::mouseDClick(f->MSGRID->viewport(), Qt::LeftButton, {}, rate.center());
    ASSERT_TRUE(f->Text1->isVisible());
    EXPECT_EQ(f->Text1->text(), QStringLiteral("12.5"));
    vt::key(f->Text1, Qt::Key_Escape);
    // Delete empties any cell but the code; C3 without a quantity is then not saved.
    f->MSGRID->setRow(2);
    f->MSGRID->setCol(1);
    vt::key(f->MSGRID, Qt::Key_Delete);
    EXPECT_EQ(f->MSGRID->TextMatrix(2, 1), QStringLiteral("C3"));
    f->MSGRID->setCol(6);
    vt::key(f->MSGRID, Qt::Key_Delete);
    EXPECT_EQ(f->MSGRID->TextMatrix(2, 6), QString());

    vt::click(f->cmdPrint);
    EXPECT_TRUE(f->Frame4->isVisible());
    vt::click(f->cmdCancel);
    EXPECT_FALSE(f->Frame4->isVisible());
    vt::click(f->cmdPrint);
    // The refusals in order, each with nothing written.
    dialogs.answer(vbOK);
    saveAndPrint();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Invalid Supplier Code !!"});
    EXPECT_TRUE(vt::focusIsOn(f->txtAcName));
    // The code is looked up when the name loses focus: an unknown name leaves it empty, a known
    // one fills it in.
    f->txtAcName->setCurrentText(QStringLiteral("Nobody"));
    vt::leave(f->txtAcName, f->txtDDate);
    EXPECT_EQ(f->txtAcNo->text(), QString());
    f->txtAcName->setCurrentText(QStringLiteral("Mehta Traders"));
    vt::leave(f->txtAcName, f->txtDDate);
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("S001"));
    for (MaskedBox* box : {f->txtVdate, f->txtDDate}) {
        // This text fits the mask but is no calendar date. Each box is given a good date before
        // the loop goes on, so the second pass reaches the delivery date and the save below finds
        // both valid.
        box->setText(QStringLiteral("31/02/2026"));
        dialogs.answer(vbOK);
        saveAndPrint();
        EXPECT_EQ(dialogs.prompts(), QStringList{"Invalid Date !!"});
        EXPECT_TRUE(vt::focusIsOn(box));
        box->setText(QStringLiteral("05/03/2026"));
    }
    EXPECT_EQ(vt::count("ORD"), 0);

    const QString dev = AccLib::programFile(QStringLiteral("DEV.txt"));
    // Removed so that the bytes compared below can only come from this save.
    QFile::remove(dev);
    saveAndPrint();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(vt::count("ORD"), 1);
    // One row out of three: C3 lost its quantity above, and the 4 in the blank row has no item
    // code.
    EXPECT_EQ(vt::one("SELECT ICode || '|' || AcNo || '|' || AcName FROM ORD WHERE OrdNo = 'O00001'"),
              QStringLiteral("A1|S001|Mehta Traders"));
    EXPECT_EQ(vt::one("SELECT OrdQty FROM ORD").toDouble(), 5.0);
    EXPECT_EQ(vt::one("SELECT Total FROM ORD").toDouble(), 62.5);
    auto sp = [](int n) { return QString(n, QLatin1Char(' ')); };
    const QStringList lines = ptest::reorderPrintLines(
        "Order No :O00001" + sp(19) + "Order Date :05/03/2026" + sp(3),
        "Party    :Mehta Traders" + sp(12) + "Delivery Date:05/03/2026" + sp(1),
        {"A1        Shirt                                  5        12.5        62.5"}, "       62.50");
    EXPECT_EQ(vt::readFile(dev), (lines.join("\r\n") + "\r\n").toLatin1());
    auto* viewer = platform::findForm<frmRpt>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->text().contains(QStringLiteral("A1        Shirt")));
    // The next number, today's dates; the frame and the supplier stay.
    EXPECT_EQ(f->txtOrderNo->text(), QStringLiteral("O00002"));
    EXPECT_EQ(f->txtVdate->Text(), today);
    EXPECT_EQ(f->txtDDate->Text(), today);
    EXPECT_TRUE(f->Frame4->isVisible());
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("S001"));
    EXPECT_TRUE(codes().isEmpty());

    // Typed back, the list returns with its supplier; saved again, its rows are replaced.
    f->txtAcNo->clear();
    f->txtAcName->setCurrentText(QString());
    vt::retype(f->txtOrderNo, QStringLiteral("O00001"));
    EXPECT_EQ(row(1), (QStringList{"A1", "Shirt", "10", "20", "3", "5", "12.5", "62.5"}));
    EXPECT_EQ(f->MSGRID->Rows(), 3);
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("S001"));
    EXPECT_EQ(f->txtAcName->currentText(), QStringLiteral("Mehta Traders"));
    editCell(1, 6);
    vt::retype(f->Text1, QStringLiteral("8"));
    vt::enter(f->Text1);
    // Enter has moved the editor on to the blank row; Escape closes it there before the save.
    vt::key(f->Text1, Qt::Key_Escape);
    saveAndPrint();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(vt::count("ORD"), 1);
    // 8 x 12.5 = 100. With the count still at one, the old row of 62.5 is gone, and the number
    // proposed next remains O00002.
    EXPECT_EQ(vt::one("SELECT Total FROM ORD WHERE OrdNo = 'O00001'").toDouble(), 100.0);
    EXPECT_EQ(f->txtOrderNo->text(), QStringLiteral("O00002"));
}

// The TEST_P bodies above run only through this instantiation.
VT_BOTH_ENGINES(ReorderForm);

}  // namespace
