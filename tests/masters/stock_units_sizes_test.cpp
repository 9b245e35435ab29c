/*
 * Tests three small forms on one fixture: the unit master, the size grid and the picture viewer.
 * The unit tests follow a unit from its proposed code through rename, search and delete, and check
 * that PRODUCT, which stores the unit's name in Packing, stays in step. The size test types
 * through the grid's floating editor and then compares the stored rows with the grid. The forms
 * share the company database and the dialog recorder, so each test seeds its rows before it opens
 * a form.
 */
#include <gtest/gtest.h>

#include <QPixmap>
#include <QTest>

#include "core/globals.h"
#include "masters/frmImgViewer.h"
#include "masters/frmSSize.h"
#include "masters/frmUnitMaster.h"
#include "masters/units.h"
#include "support/fixture.h"

using namespace platform;

namespace {

// Built on the company fixture and not on a form fixture, because a form fixture is tied to one
// form type and these tests use three.
class UnitAndSizeForms : public vt::CompanyTest {
protected:
    template <class F>
    F* open() {
        F* f = showForm<F>();
        // A non-fatal check, because GoogleTest's ASSERT macros work only in functions that return
        // void. The wait for the window is skipped when there is no form.
        EXPECT_NE(f, nullptr);
        if (f) vt::waitActive(f);
        return f;
    }
    int count(const char* sql) { return scalar(AccLib::gConn, QString::fromLatin1(sql)).toInt(); }
    // Add, type the name, leave it, Save.
    void addUnit(frmUnitMaster* f, const char* name) {
        f->cmdAdd_Click();
        f->txtCategoryName->setText(QString::fromLatin1(name));
        f->txtCategoryName_LostFocus();
        // The same button as the first call: in add mode it is labelled Save and stores the entry.
        // The helper must therefore start outside add mode, or its first click would already try
        // to save.
        f->cmdAdd_Click();
    }
};

TEST_P(UnitAndSizeForms, AddingUnitsProposesCodesFromTheName) {
    auto* f = open<frmUnitMaster>();
    EXPECT_FALSE(f->Frame1->isEnabled());
    f->cmdAdd_Click();
    EXPECT_EQ(f->cmdAdd->text(), "&Save");
    EXPECT_TRUE(f->Frame1->isEnabled());
    EXPECT_FALSE(f->cmdEdit->isEnabled());
    // The second press with nothing typed is refused and the form stays in add mode, so the name
    // can simply be filled in below.
    f->cmdAdd_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Fill up all the required fields."});
    f->txtCategoryName->setText("Box");
    // Leaving the name box proposes the code: the first three letters as typed, then a three-digit
    // number, so "Box" becomes Box001.
    f->txtCategoryName_LostFocus();
    EXPECT_EQ(f->txtCategoryID->text(), "Box001");
    f->cmdAdd_Click();
    EXPECT_EQ(dialogs.prompts().last(), "New category has been added.");
    EXPECT_EQ(dialogs.shown().back().title, "Unit Master");
    // "Boxes" shares the letters Box, and 001 is taken, so it gets Box002. "Kg" is shorter than
    // three letters and is used whole, giving Kg001.
    addUnit(f, "Boxes");
    addUnit(f, "Kg");
    const auto rows = select(AccLib::gConn, QStringLiteral("SELECT UCODE, UNAME FROM UNIT ORDER BY UCODE"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value(0).toString(), "Box001");
    EXPECT_EQ(rows[1].value(0).toString(), "Box002");
    EXPECT_EQ(rows[1].value(1).toString(), "Boxes") << "stored as typed";
    EXPECT_EQ(rows[2].value(0).toString(), "Kg001");
    EXPECT_EQ(f->cmdAdd->text(), "&Add");
    EXPECT_FALSE(f->cmdUpdate->isEnabled());
    EXPECT_EQ(f->lv1->count(), 3);
}

TEST_P(UnitAndSizeForms, UpdateRenamesTheUnitAndItsProducts) {
    company("INSERT INTO UNIT (UCODE, UNAME) VALUES ('Kil001', 'Kilogram')");
    company("INSERT INTO PRODUCT (ICode, IName, Packing) VALUES ('I1', 'RICE', 'Kilogram')");
    company("INSERT INTO PRODUCT (ICode, IName, Packing) VALUES ('I2', 'OIL', 'Litre')");
    auto* f = open<frmUnitMaster>();
    f->lv1->setSelectedRow(0);
    f->cmdEdit_Click();
    EXPECT_EQ(f->txtCategoryName->text(), "Kilogram");
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    // An edited name is stored in capitals, so "kilo" ends up as KILO, unlike a new unit, which
    // keeps its case.
    f->txtCategoryName->setText("kilo");
    f->txtCategoryName_LostFocus();
    EXPECT_EQ(f->txtCategoryID->text(), "Kil001") << "editing does not propose a code";
    f->cmdUpdate_Click();
    EXPECT_EQ(dialogs.prompts().last(), "Category updated");
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT UNAME FROM UNIT")).toString(), "KILO");
    // PRODUCT refers to the unit by name, so a rename that left it alone would orphan the
    // product's packing. Only rows holding the old name may change, hence the second product with
    // Litre.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRODUCT WHERE Packing = 'KILO'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRODUCT WHERE Packing = 'Litre'"), 1);
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    EXPECT_FALSE(f->cmdUpdate->isEnabled());
}

TEST_P(UnitAndSizeForms, DeleteAsksAndIsRefusedWhileProductsUseTheUnit) {
    company("INSERT INTO UNIT (UCODE, UNAME) VALUES ('Box001', 'BOX')");
    company("INSERT INTO UNIT (UCODE, UNAME) VALUES ('Pcs001', 'PCS')");
    company("INSERT INTO PRODUCT (ICode, IName, Packing) VALUES ('I1', 'PEN', 'PCS')");
    auto* f = open<frmUnitMaster>();
    // Row 1 is PCS, which the product uses. It is refused outright with no question asked, so no
    // answer is queued.
    f->lv1->setSelectedRow(1);
    f->cmdDelete_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Unit PCS is used by 1 product(s) and can't be deleted."});
    dialogs.clear();
    f->lv1->setSelectedRow(0);
    dialogs.answer(vbNo);
    f->cmdDelete_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Category ID: Box001\rCategory Name: BOX\rAre you sure you want to Delete this category?"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM UNIT"), 2);
    // The answer is queued and the row selected again before the click, since the question appears
    // inside the handler.
    dialogs.answer(vbYes);
    f->lv1->setSelectedRow(0);
    f->cmdDelete_Click();
    EXPECT_EQ(dialogs.prompts().last(), "Category deleted.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM UNIT"), 1);
    // Nothing listed and nothing in the fields.
    f->txtSearch->setText("ZZZ");
    // The search that matches nothing leaves the list empty, so Delete has no unit to act on and
    // must say so without asking.
    EXPECT_EQ(f->lv1->count(), 0);
    f->cmdDelete_Click();
    EXPECT_EQ(dialogs.prompts().last(), "No Category to delete.");
}

TEST_P(UnitAndSizeForms, SearchMatchesAPrefixLiterally) {
    for (auto [code, name] : std::vector<std::pair<const char*, const char*>>{
             {"Bag001", "BAG"}, {"Box001", "BOX"}, {"50%001", "50% PACK"}, {"500001", "500 ML"}})
        company("INSERT INTO UNIT (UCODE, UNAME) VALUES (?, ?)", {QString::fromLatin1(code), QString::fromLatin1(name)});
    auto* f = open<frmUnitMaster>();
    f->txtSearch->setText("b");
    ASSERT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->lv1->itemText(0, 1), "BAG");
    f->txtSearch->setText("50%");
    EXPECT_EQ(f->lv1->count(), 1);
    f->txtSearch->setText("_");
    EXPECT_EQ(f->lv1->count(), 0);
    // Refresh drops the search text's effect and lists the four units again.
    f->cmdRefresh_Click();
    EXPECT_EQ(f->lv1->count(), 4);
}

// A unit name longer than its column is refused before anything is written, in both engines; the
// name box takes at most the column's 50 characters, and a failed add says why under the form's
// caption and stays open.
TEST_P(UnitAndSizeForms, OverLongUnitNamesAreRefusedAndTheBoxTakesItsColumnsWidth) {
    const QString longName(300, QLatin1Char('U'));
    // The functions are called directly, because the name box would cut the text before it reached
    // them. The check on the table afterwards proves that the length is tested before the write.
    EXPECT_THROW(units::insertUnit(AccLib::gConn, longName, QStringLiteral("Uuu001")), platform::TextTooLong);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UNIT"), 0);
    company("INSERT INTO UNIT (UCODE, UNAME) VALUES ('Kil001', 'Kilogram')");
    // The last argument is the unit's present name, which is needed to find the products to rename
    // along with it.
    EXPECT_THROW(units::renameUnit(AccLib::gConn, QStringLiteral("Kil001"), longName, QStringLiteral("Kilogram")),
                 platform::TextTooLong);
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT UNAME FROM UNIT")).toString(), "Kilogram");

    auto* f = open<frmUnitMaster>();
    vt::click(f->cmdAdd);
    // Typed key by key, 60 characters leave 50 in the box. The save then succeeds, and the query
    // finds the name at its full 50 characters.
    vt::type(f->txtCategoryName, QString(60, QLatin1Char('k')));
    EXPECT_EQ(f->txtCategoryName->text().size(), 50);
    vt::click(f->cmdAdd);
    EXPECT_EQ(dialogs.prompts().last(), "New category has been added.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM UNIT WHERE UNAME = 'kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk'"), 1);

    vt::click(f->cmdAdd);
    f->txtCategoryName->setText("Box");
    vt::leave(f->txtCategoryName, f->cmdRefresh);
    EXPECT_EQ(f->txtCategoryID->text(), "Box001");
    // Dropping the table makes the coming insert fail. It is done only after the code has been
    // proposed, so the save itself is what fails.
    company("DROP TABLE UNIT");
    dialogs.clear();
    vt::click(f->cmdAdd);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().back().title, "Unit Master");
    // Masked with the icon bit, so other bits in the style, such as the buttons, do not matter.
    EXPECT_EQ(dialogs.shown().back().style & vbInformation, vbInformation);
    EXPECT_EQ(f->cmdAdd->text(), "&Save") << "the form stays in add mode";
    EXPECT_EQ(f->txtCategoryName->text(), "Box");
}

TEST_P(UnitAndSizeForms, SizeGridEditorTypesSizesAndUpdateStoresThem) {
    // Stored out of order on purpose: the grid must place a size by its SRNO, so "s" comes in row
    // 1 and "L" in row 2.
    company("INSERT INTO SSIZE (SSize, SRNO, CCode) VALUES ('L', 2, 'GENERAL')");
    company("INSERT INTO SSIZE (SSize, SRNO, CCode) VALUES ('s', 1, 'GENERAL')");
    auto* f = open<frmSSize>();
    auto* g = f->MSGRID;
    EXPECT_EQ(f->txtCategory->currentText(), "GENERAL");
    // One heading row plus 40 numbered rows for sizes.
    EXPECT_EQ(g->Rows(), 41);
    EXPECT_EQ(g->TextMatrix(0, 0), "INDEX");
    EXPECT_EQ(g->TextMatrix(1, 1), "s");
    EXPECT_EQ(g->TextMatrix(2, 1), "L");
    EXPECT_EQ(g->TextMatrix(40, 0), "40");

    g->setRow(3);
    g->setCol(1);
    // A double click opens Text1 over the current cell, so row and column must be set first.
    // Return stores the text in capitals, moves down one row and leaves the editor open, which is
    // why the next keys can be typed without another double click.
    f->MSGRID_DblClick();
    EXPECT_FALSE(f->Text1->isHidden());
    QTest::keyClicks(f->Text1, "xl");
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(3, 1), "XL");
    EXPECT_EQ(g->Row(), 4);
    QTest::keyClicks(f->Text1, "typed");
    QTest::keyClick(f->Text1, Qt::Key_Escape);
    EXPECT_TRUE(f->Text1->isHidden());
    EXPECT_EQ(g->TextMatrix(4, 1), "") << "Esc keeps the cell";
    // The last row has no row below it, so Return stores the text and the current row stays at 40.
    g->setRow(40);
    f->MSGRID_DblClick();
    QTest::keyClicks(f->Text1, "z");
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(g->Row(), 40);
    EXPECT_EQ(g->TextMatrix(40, 1), "Z");

    f->cmdUpdate_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"UPDATE!!"});
    const auto rows = select(AccLib::gConn, QStringLiteral("SELECT SRNO, SSize FROM SSIZE WHERE CCode = 'GENERAL' ORDER BY SRNO"));
    // Four filled cells give four rows, numbered 1, 2, 3 and 40. Blank rows between them are not
    // stored, and the gap is kept: the last size is not moved up to 4.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].value(1).toString(), "s") << "stored case kept unless retyped";
    EXPECT_EQ(rows[2].value(0).toInt(), 3);
    EXPECT_EQ(rows[3].value(0).toInt(), 40);

    dialogs.clear();
    f->txtCategory->setEditText("  ");
    f->cmdUpdate_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Invalid Category !!"});
    // A key with blanks around it is a key of its own; an empty grid deletes its sizes.
    f->txtCategory->setEditText(" KIDS ");
    // Loads the sizes of the key just typed. It has none, so the grid becomes empty; otherwise the
    // next update would store the GENERAL sizes under it.
    f->txtCategory_LostFocus();
    EXPECT_EQ(g->TextMatrix(1, 1), "");
    f->cmdUpdate_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM SSIZE WHERE CCode = ' KIDS '"), 0);
    // The four GENERAL rows must survive, which shows that an update replaces only the sizes of
    // its own key.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SSIZE"), 4);
}

TEST_P(UnitAndSizeForms, PictureViewerFillsTheWindowAndClosesOnClick) {
    // Fetches the form without showing it, so the picture is in place before the window appears.
    auto* f = &formInstance<frmImgViewer>();
    QPixmap p(40, 10);
    p.fill(Qt::red);
    f->Image1->setPicture(p);
    f->Show();
    f->resize(300, 200);
    // Lets the resize reach the form; its picture is fitted to the window only once that event is
    // handled.
    QApplication::processEvents();
    EXPECT_EQ(f->Image1->pos(), QPoint(0, 0));
    EXPECT_EQ(f->Image1->size(), f->size());
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_NE(findForm<frmImgViewer>(), nullptr) << "keys do not close it";
    QTest::mouseClick(f->Image1, Qt::LeftButton);
    EXPECT_EQ(findForm<frmImgViewer>(), nullptr);
}

// Runs the fixture's tests, which as TEST_P bodies need an instantiation.
VT_BOTH_ENGINES(UnitAndSizeForms);

}  // namespace
