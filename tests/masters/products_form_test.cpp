/*
 * Drives the product entry form through its handlers, keystrokes and mouse clicks, then checks the
 * widgets, the recorded dialogs and the database rows that result. The fixture seeds the master
 * tables and one product before it opens the form, so each test starts from the same idle form
 * with one listed item. Answers to questions are queued on the dialog recorder before the action
 * that asks them, and the prompts are read back afterwards. SQL run directly by a test changes
 * rows behind the open form, so tests that need the product list to follow call LoadProductList.
 * The tests are parameterised and get their engines from the instantiation at the end.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyleOptionComboBox>
#include <QTest>

#include "core/globals.h"
#include "masters/frmCategories.h"
#include "masters/frmImgViewer.h"
#include "masters/frmProduct.h"
#include "masters/products.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/widgets.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace platform;
using masters::productExists;
using vt::focusIsOn;
using vt::key;
using vt::one;
using vt::type;

namespace {
// The seeded rows are shared knowledge: counts, codes and messages in the tests below follow from
// them, so changing a row here shifts expectations in many places. For instance, one added Sale
// tax makes the form's sale tax count 3 instead of 2.
class ProductForm : public vt::FormTest<frmProduct> {
protected:
    // Rows go in before open() because the opening test expects the form to show them at once. A
    // fatal failure in SetUp makes gtest skip the test body, so the tests can use f without
    // checking it for null.
    void SetUp() override {
        vt::FormTest<frmProduct>::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so it has
        // to be tested here before any SQL is run.
        if (HasFatalFailure() || IsSkipped()) return;
        for (auto [code, type] : {std::pair{"S0%", "Sale"}, std::pair{"S5%", "Sale"}, std::pair{"P0%", "Purchase"}})
            company("INSERT INTO TAX (TaxCode, TaxType) VALUES (?, ?)", {s(code), s(type)});
        // SHOE is a prefix of SHOES on purpose: the category test relies on the pair to show that
        // a fully typed name is not replaced by the shorter one.
        for (auto [code, g] : {std::pair{"BAG001", "BAGS"}, std::pair{"SHO001", "SHOE"}, std::pair{"SHO002", "SHOES"}})
            company("INSERT INTO IGROUP (GCode, GName) VALUES (?, ?)", {s(code), s(g)});
        company("INSERT INTO UNIT (UCode, UName) VALUES (?, ?)", {s("PCS001"), s("PCS")});
        company("INSERT INTO COMPANY (CompName) VALUES (?)", {s("NIKE")});
        // OpQty 2 and CurQty 9 differ, so a save that reset the current stock to the opening stock
        // would be noticed in the edit test.
        company("INSERT INTO PRODUCT (ICode, IName, IGroup, Packing, STax, PTax, SRate, OpQty, CurQty, IType, LotNo) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {s("APP001"), s("APPLE"), s("SHOE"), s("PCS"), s("S0%"), s("P0%"), 1234.5, 2.0, 9.0, s("0"), s("111")});
        // The barcode is held twice, as LotNo in PRODUCT and as a row in PRODUCT_BR. The edit test
        // pulls the two apart to see which one the form reads.
        company("INSERT INTO PRODUCT_BR (ICODE, LOTNO) VALUES (?, ?)", {s("APP001"), s("111")});
        f = open();
        ASSERT_NE(f, nullptr);
    }
    // Gives an empty string when no dialog has appeared, since back() on an empty list is not
    // allowed. Earlier prompts remain until dialogs.clear(), so clear first when a text must come
    // from the latest action.
    QString lastPrompt() { return dialogs.prompts().isEmpty() ? QString() : dialogs.prompts().back(); }
    frmProduct* f = nullptr;
};

// Checks the state straight after opening, before any button is used. The combo counts also show
// that taxes are split by TaxType: two Sale rows in one box, one Purchase row in the other.
TEST_P(ProductForm, OpensIdleWithTheListAndTheDefaults) {
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(s("|")).toStdString();
    EXPECT_EQ(f->windowTitle(), s("Product Entry"));
    EXPECT_FALSE(f->Frame1->isEnabled());
    EXPECT_TRUE(f->cmdNew->isEnabled());
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_EQ(f->txtpacking->currentText(), s("PCS"));
    EXPECT_EQ(f->txtStax->count(), 2);
    EXPECT_EQ(f->txtPTax->count(), 1);
    EXPECT_EQ(f->ListofCat->ListCount(), 3);
    EXPECT_TRUE(f->Autocode->isChecked());
    EXPECT_FALSE(isShown(f->FindFrame));
    ASSERT_EQ(f->lv1->count(), 1);
    // The list shows the stored 1234.5 with a thousands separator and two decimals, whereas the
    // edit box gives the same rate without the separator.
    EXPECT_EQ(f->lv1->itemText(0, 8), s("1,234.50"));
    EXPECT_EQ(f->lv1->columnHeader(9), s("Prchase Rate"));
}

// Save's checks come in their order, each with its own words and focus; then the new item is
// written and the form is idle again.
TEST_P(ProductForm, NewItemValidationAndSave) {
    f->cmdNew_Click();
    EXPECT_TRUE(f->mode.is(EntryMode::New));
    EXPECT_EQ(f->txtStax->currentText(), s("S0%"));
    EXPECT_EQ(f->txtPTax->currentText(), s("P0%"));
    EXPECT_EQ(f->txtCase->text(), s("1"));
    EXPECT_TRUE(f->Frame1->isEnabled());
    EXPECT_FALSE(f->cmdNew->isEnabled());

    // The steps build on each other. Each fill repairs the field refused just before and, where
    // the next field already holds a valid default, spoils that one, so exactly the next check in
    // Save's order is reached.
    struct Step { std::function<void()> fill; const char* message; QWidget* focus; };
    const std::vector<Step> steps = {
        {[] {}, "Invalid Item Name ", f->txtName},
        {[&] { f->txtName->setText(s("PEAR")); }, "Invalid Item Code", f->txtCode},
        {[&] { f->txtCode->setText(s("PEA001")); f->txtpacking->setEditText(QString()); }, "Invalid Item Packing", f->txtpacking},
        {[&] { f->txtpacking->setEditText(s("PCS")); }, "Invalid Item Categry", f->txtCategry},
        {[&] { f->txtCategry->setText(s("shoe")); f->txtStax->setEditText(s("S9%")); }, "Invalid Sale Tax", f->txtStax},
        {[&] { f->txtStax->setEditText(s("S5%")); f->txtPTax->setEditText(s("X")); }, "Invalid Purchase Tax", f->txtPTax},
    };
    for (const Step& st : steps) {
        st.fill();
        // Without this, a Save that stayed silent would still find the previous step's message as
        // the last prompt.
        dialogs.clear();
        f->cmdSave_Click();
        EXPECT_EQ(lastPrompt(), s(st.message));
        EXPECT_EQ(dialogs.shown().back().title, s("QEL Vantrel"));
        EXPECT_EQ(QApplication::focusWidget(), st.focus) << st.message;
        EXPECT_FALSE(productExists(AccLib::gConn, s("PEA001")));
    }
    // Repairs the last refused field, the purchase tax, so the next Save gets past the checks.
    f->txtPTax->setEditText(s("P0%"));
    f->txtBarcode->setText(s("222"));
    f->txtSRate->setText(s("12.5"));
    dialogs.clear();
    f->cmdSave_Click();
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << lastPrompt().toStdString();
    // The category was entered as "shoe"; the stored group name SHOE is what reaches the row.
    EXPECT_EQ(one(s("SELECT IGroup FROM PRODUCT WHERE ICode = ?"), {s("PEA001")}), s("SHOE"));
    EXPECT_EQ(one(s("SELECT CurQty FROM PRODUCT WHERE ICode = ?"), {s("PEA001")}).toDouble(), 0.0);
    // BoxSize comes out as 1 because the case box was prefilled with "1" by New and left alone.
    EXPECT_EQ(one(s("SELECT BoxSize FROM PRODUCT WHERE ICode = ?"), {s("PEA001")}).toDouble(), 1.0);
    EXPECT_EQ(one(s("SELECT ICODE FROM PRODUCT_BR WHERE LOTNO = ?"), {s("222")}), s("PEA001"));
    EXPECT_TRUE(f->mode.is(EntryMode::Idle));
    EXPECT_FALSE(f->Frame1->isEnabled());
    EXPECT_TRUE(f->cmdNew->isEnabled());
    EXPECT_FALSE(f->cmdSave->isEnabled());
    // One seeded item plus the new one: Save refreshes the list itself, with no LoadProductList
    // call here.
    EXPECT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->txtName->text(), QString());
}

// Covers three collisions with APP001: its code, its registered barcode and a lot number carried
// by one of its batches. The form stays in entry after a refusal, so each case only changes the
// field concerned and saves again.
TEST_P(ProductForm, NewItemWithATakenCodeOrBarcodeIsRefused) {
    f->cmdNew_Click();
    f->txtName->setText(s("PEAR"));
    // Lower case on purpose: app001 must count as the existing APP001.
    f->txtCode->setText(s("app001"));
    f->txtCategry->setText(s("SHOE"));
    f->cmdSave_Click();
    EXPECT_EQ(lastPrompt(), s("Product Code Exits !! Please Type New Product Code !!"));
    // The style is a set of flags, so only the vbCritical bits are compared and any others, such
    // as button choices, may vary.
    EXPECT_EQ(dialogs.shown().back().style & vbCritical, vbCritical);
    EXPECT_EQ(QApplication::focusWidget(), f->txtName);

    f->txtCode->setText(s("PEA001"));
    f->txtBarcode->setText(s("111"));
    f->cmdSave_Click();
    EXPECT_EQ(lastPrompt(), s("your current barcode already assigned in Product, Code:APP001\nName:APPLE"));
    EXPECT_FALSE(productExists(AccLib::gConn, s("PEA001")));
    EXPECT_TRUE(f->cmdSave->isEnabled());  // still entering

    // A lot number that a batch of another item carries is refused in the same words.
    company("INSERT INTO BATCH (ICode, Bhno, LotNo, OpQty, CurQty) VALUES ('APP001', 'B', '90000007', 0, 0)");
    // 90000007 exists only in BATCH, neither in PRODUCT nor in PRODUCT_BR, so the refusal depends
    // on the batches being searched as well.
    f->txtBarcode->setText(s("90000007"));
    f->cmdSave_Click();
    EXPECT_EQ(lastPrompt(), s("your current barcode already assigned in Product, Code:APP001\nName:APPLE"));
    EXPECT_FALSE(productExists(AccLib::gConn, s("PEA001")));
}

// Edit shows the row (the first registered barcode in the Barcode box); Save keeps the stock and
// writes the (upper-cased) name into the copies.
TEST_P(ProductForm, EditShowsTheItemAndSaveRenamesItsCopies) {
    company("INSERT INTO PRODUCT_BR (ICODE, LOTNO) VALUES (?, ?)", {s("APP001"), s("112")});
    // LotNo becomes 999 while the registered barcodes are 111 and 112. The Barcode box showing 111
    // therefore proves it was read from PRODUCT_BR, and Save is later seen to put 111 back into
    // LotNo.
    company("UPDATE PRODUCT SET LotNo = ? WHERE ICode = ?", {s("999"), s("APP001")});
    company("INSERT INTO SLD (ICode, IName) VALUES (?, ?)", {s("APP001"), s("APPLE")});
    company("INSERT INTO BATCH (ICode, IName, Bhno) VALUES (?, ?, ?)", {s("APP001"), s("APPLE"), s("B1")});
    f->LoadProductList();
    f->cmdEdit_Click();
    EXPECT_TRUE(f->mode.is(EntryMode::Edit));
    EXPECT_EQ(f->txtName->text(), s("APPLE"));
    EXPECT_EQ(f->txtSRate->Text(), s("1234.50"));
    EXPECT_EQ(f->txtBarcode->text(), s("111"));
    EXPECT_EQ(f->List1->ListCount(), 2);
    f->txtName->setText(s("green apple"));
    // setText moves no focus, so the handler is called directly to run what happens on leaving the
    // field, here the upper-casing.
    f->txtName_LostFocus();
    EXPECT_EQ(f->txtName->text(), s("GREEN APPLE"));
    EXPECT_EQ(f->txtCode->text(), s("APP001"));  // no proposal while editing
    // APP001 does exist, but while editing it is the item's own code, so leaving the field must
    // not raise the duplicate message.
    f->txtCode_LostFocus();
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    f->cmdSave_Click();
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << lastPrompt().toStdString();
    EXPECT_EQ(one(s("SELECT IName FROM PRODUCT WHERE ICode = ?"), {s("APP001")}), s("GREEN APPLE"));
    EXPECT_EQ(one(s("SELECT CurQty FROM PRODUCT WHERE ICode = ?"), {s("APP001")}).toDouble(), 9.0);
    EXPECT_EQ(one(s("SELECT LotNo FROM PRODUCT WHERE ICode = ?"), {s("APP001")}), s("111"));
    EXPECT_EQ(one(s("SELECT IName FROM SLD WHERE ICode = ?"), {s("APP001")}), s("GREEN APPLE"));
    EXPECT_EQ(one(s("SELECT IName FROM BATCH WHERE ICode = ?"), {s("APP001")}), s("GREEN APPLE"));
    EXPECT_TRUE(f->mode.is(EntryMode::Idle));
}

// Runs the delete through its outcomes in order: refused because a line uses the item, declined by
// the operator, carried out, and finally nothing left to delete. The order matters, since each
// stage works on what the previous one left.
TEST_P(ProductForm, DeleteRefusesItemsOnLinesAndAsksFirst) {
    company("INSERT INTO SLD (ICode) VALUES (?)", {s("APP001")});
    f->cmdDelete_Click();
    EXPECT_EQ(lastPrompt(), s("Transaction  exist in this Product !! Can't Delete"));
    // Takes away the line that blocked the deletion, so the next attempt gets as far as the
    // confirmation question.
    company("DELETE FROM SLD");
    dialogs.clear();
    dialogs.answer(vbNo);
    f->cmdDelete_Click();
    EXPECT_EQ(lastPrompt(), s("Product Code: APP001\nProducr Name: APPLE\nAre you sure you want to Delete this Code ?"));
    EXPECT_TRUE(productExists(AccLib::gConn, s("APP001")));
    EXPECT_EQ(f->txtName->text(), s("APPLE"));
    dialogs.answer(vbYes);
    f->cmdDelete_Click();
    EXPECT_EQ(lastPrompt(), s("Product deleted."));
    EXPECT_FALSE(productExists(AccLib::gConn, s("APP001")));
    // SetUp registered one barcode for APP001; zero rows here shows that the barcodes go together
    // with their product.
    EXPECT_EQ(one(s("SELECT COUNT(*) FROM PRODUCT_BR")).toInt(), 0);
    EXPECT_EQ(f->lv1->count(), 0);
    dialogs.clear();
    f->cmdDelete_Click();
    EXPECT_EQ(lastPrompt(), s("No Product to delete."));
}

// Enter walks the fields in their order and stops on Save without pressing it.
TEST_P(ProductForm, EnterWalksTheFieldsAndEscAsksOrCloses) {
    f->cmdNew_Click();
    f->txtName->setText(s("PEAR"));
    f->txtCategry->setText(s("SHOE"));
    f->txtCompany->setText(s("NIKE"));
    // The walk starts on the name field, which is why the expected order begins with the code.
    f->txtName->setFocus();
    const std::vector<QWidget*> order = {f->txtCode, f->txtCategry, f->txtpacking, f->txtCompany, f->txtStax,
                                         f->txtPTax, f->txtMin, f->txtMAx, f->txtSRate, f->txtINSRate,
                                         f->txtPRate, f->txtCase, f->txtBarcode, f->txtDescription, f->cmdSave};
    for (QWidget* next : order) {
        // Enter goes to whichever widget has the focus, not to the previous entry of the list, so
        // one wrong hop also shows up in the hops after it.
        vt::enter(QApplication::focusWidget());
        EXPECT_TRUE(focusIsOn(next)) << next->metaObject()->className();
    }
    // PEA001 is the code the form proposes for PEAR, so this row would exist if Enter had pressed
    // Save on arrival.
    EXPECT_FALSE(productExists(AccLib::gConn, s("PEA001")));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(s("|")).toStdString();

    // Escape depends on the field: in the sale tax box it raises no question, while in the minimum
    // box it asks whether to cancel.
    key(f->txtStax, Qt::Key_Escape);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(s("|")).toStdString();
    dialogs.answer(vbNo);
    key(f->txtMin, Qt::Key_Escape);
    EXPECT_EQ(lastPrompt(), s("Do you want to Cancel operation ?"));
    EXPECT_EQ(f->txtName->text(), s("PEAR"));
    // Yes clears the entry and returns the form to idle, but leaves it open; the No before it kept
    // PEAR in place.
    dialogs.answer(vbYes);
    key(f->txtMin, Qt::Key_Escape);
    EXPECT_EQ(f->txtName->text(), QString());
    EXPECT_FALSE(f->Frame1->isEnabled());
    EXPECT_TRUE(f->cmdNew->isEnabled());

    f->cmdNew_Click();
    f->txtDescription->setFocus();
    dialogs.clear();
    // From the description field of a fresh entry, Escape closes the form without asking. The form
    // can no longer be found afterwards, so f must not be used beyond this point.
    key(f->txtDescription, Qt::Key_Escape);
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    EXPECT_EQ(findForm<frmProduct>(), nullptr);
}

// Follows the rules applied while typing in, and on leaving, the name, code and numeric fields.
// The handlers for leaving are called directly, with the field contents set beforehand.
TEST_P(ProductForm, NameCodeAndNumericFields) {
    f->cmdNew_Click();
    // With Autocode ticked, even a code already typed gives way to the proposal: TYPED becomes
    // PEA001 once the name PEAR is left.
    f->txtCode->setText(s("TYPED"));
    type(f->txtName, s("pe'ar"));
    EXPECT_EQ(f->txtName->text(), s("pear"));  // the apostrophe never arrives
    f->txtName_LostFocus();
    EXPECT_EQ(f->txtName->text(), s("PEAR"));
    EXPECT_EQ(f->txtCode->text(), s("PEA001"));
    f->Autocode->setChecked(false);
    // With Autocode off, a new name leaves the code alone, so PEA001 stays although the name is
    // now APRICOT.
    f->txtName->setText(s("APRICOT"));
    f->txtName_LostFocus();
    EXPECT_EQ(f->txtCode->text(), s("PEA001"));

    f->txtCode->setText(s("APP001"));
    f->txtCode_LostFocus();
    EXPECT_EQ(lastPrompt(), s("Code Already Exist !!"));
    EXPECT_EQ(QApplication::focusWidget(), f->txtCode);
    // A free code goes back in, so that the taken one cannot add its own prompt to the numeric
    // checks that follow.
    f->txtCode->setText(s("PEA001"));

    dialogs.clear();
    // A lone minus sign is refused at the keystroke and leaves the box empty, whereas a thousands
    // comma and a decimal point are accepted below.
    type(f->txtMin, s("-"));
    EXPECT_EQ(lastPrompt(), s("Invalid Data"));
    EXPECT_EQ(f->txtMin->text(), QString());
    dialogs.clear();
    type(f->txtMAx, s("1,000"));
    type(f->txtPRate, s("12.5"));
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

// The category field: type-ahead, Enter, F4, F10, and the stored form on leaving.
TEST_P(ProductForm, CategoryFieldPicksKeepsExactNamesAndOpensTheMaster) {
    f->cmdNew_Click();
    // Two lower-case letters are enough to open the list and select BAGS; Enter then takes the
    // selected name and moves on to the packing box.
    type(f->txtCategry, s("ba"));
    EXPECT_TRUE(isShown(f->ListofCat));
    EXPECT_EQ(f->ListofCat->Text(), s("BAGS"));
    key(f->txtCategry, Qt::Key_Return);
    EXPECT_EQ(f->txtCategry->text(), s("BAGS"));
    EXPECT_TRUE(focusIsOn(f->txtpacking));

    // "SHOES" begins with the shorter name "SHOE": the typed name stays.
    f->txtCategry->clear();
    type(f->txtCategry, s("SHOES"));
    key(f->txtCategry, Qt::Key_Return);
    EXPECT_EQ(f->txtCategry->text(), s("SHOES"));

    f->txtCategry->clear();
    // No group begins with zz, so Enter empties the field instead of keeping a category that does
    // not exist.
    type(f->txtCategry, s("zz"));
    key(f->txtCategry, Qt::Key_Return);
    EXPECT_EQ(f->txtCategry->text(), QString());

    f->txtCategry->setText(s("bags"));
    // Leaving the field replaces the typed spelling with the stored one, so bags turns into BAGS.
    f->txtCategry_LostFocus();
    EXPECT_EQ(f->txtCategry->text(), s("BAGS"));

    // The list is hidden first, so that its being visible after F4 can only come from that key.
    hideList(f->ListofCat);
    key(f->txtCategry, Qt::Key_F4);
    EXPECT_TRUE(isShown(f->ListofCat));
    key(f->txtCategry, Qt::Key_F10);
    EXPECT_NE(findForm<frmCategories>(), nullptr);
}

// Searches by name and then by code or barcode in the same box. Setting the text from code
// triggers the search just as typing does, which is why most steps here use setText.
TEST_P(ProductForm, SearchByNameAndByCodeOrBarcode) {
    company("INSERT INTO PRODUCT (ICode, IName, LotNo) VALUES (?, ?, ?)", {s("X1"), s("100% JUICE"), s("555")});
    f->LoadProductList();
    f->cmdSerch_Click();
    EXPECT_TRUE(isShown(f->FindFrame));
    // The match may lie inside the name: 0% is found in the middle of 100% JUICE.
    type(f->txtSearch, s("0%"));
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 0), s("X1"));
    f->byCode->setChecked(true);
    EXPECT_EQ(f->lv1->count(), 1);  // switching alone does not search
    // 555 was stored only in PRODUCT.LotNo, with no PRODUCT_BR row, so an item can be found by
    // that column alone.
    f->txtSearch->setText(s("555"));
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 0), s("X1"));
    f->txtSearch->setText(s("app"));
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 0), s("APP001"));
    f->txtSearch->clear();
    EXPECT_EQ(f->lv1->count(), 2);
    f->txtSearch->setText(s("app"));
    // Escape hides the search panel but keeps its result: the list still has the one row for app,
    // not both items.
    key(f->txtSearch, Qt::Key_Escape);
    EXPECT_FALSE(isShown(f->FindFrame));
    EXPECT_EQ(f->lv1->count(), 1);
}

// A long list shows its first page at once and the rest as events run; a search typed meanwhile
// replaces it for good, and clearing the search brings back every item once.
TEST_P(ProductForm, LongListShowsAtOnceAndASearchMeanwhileReplacesIt) {
    // Adds Z1 to Z1200, which makes 1201 items together with APP001, enough for the list to be
    // still filling when LoadProductList returns.
    company("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
            "INSERT INTO PRODUCT (ICode, IName) SELECT 'Z' || CAST(i AS VARCHAR(10)), 'ZINC ' || CAST(i AS VARCHAR(10)) FROM n");
    f->LoadProductList();
    EXPECT_TRUE(f->lv1->isFilling());
    EXPECT_LT(f->lv1->count(), 1201);
    f->cmdSerch_Click();
    type(f->txtSearch, s("apple"));
    // Gives leftover page loads from the interrupted fill several chances to run; if one still
    // appended its rows, the count would rise above 1.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 0), s("APP001"));
    f->txtSearch->clear();
    // The round limit keeps a fill that never finishes from hanging the test; the count below then
    // fails instead.
    for (int i = 0; i < 20 && f->lv1->isFilling(); ++i) QCoreApplication::processEvents();
    ASSERT_EQ(f->lv1->count(), 1201);
    // The row count alone could hide one item shown twice and another missing. With 1201 rows and
    // 1201 different codes, neither is possible.
    QSet<QString> codes;
    for (int r = 0; r < f->lv1->count(); ++r) codes.insert(f->lv1->itemText(r, 0));
    EXPECT_EQ(codes.size(), 1201);
    EXPECT_EQ(f->lv1->itemText(0, 0), s("APP001"));
}

// Tries the barcode panel first with a code that has no product, then with APP001. Label9 toggles
// the panel: the first click shows it and the second hides it.
TEST_P(ProductForm, BarcodePanelAddsAndRemovesBarcodes) {
    f->cmdNew_Click();
    f->txtCode->setText(s("NEW1"));
    f->Label9_Click();
    EXPECT_TRUE(isShown(f->Frame2));
    f->txtLotno->setText(s("777"));
    // NEW1 is typed on the form but not saved, so there is no product to attach the barcode to and
    // no row may be written.
    f->Command1_Click();
    EXPECT_EQ(lastPrompt(), s("Product Code not Exist  !!"));
    EXPECT_EQ(one(s("SELECT COUNT(*) FROM PRODUCT_BR WHERE LOTNO = ?"), {s("777")}).toInt(), 0);
    f->Label9_Click();
    EXPECT_FALSE(isShown(f->Frame2));

    f->txtCode->setText(s("APP001"));
    f->txtLotno->setText(s("777"));
    f->Command1_Click();
    EXPECT_EQ(f->List1->ListCount(), 2);
    EXPECT_EQ(f->txtLotno->text(), QString());
    // Index 0 is the seeded 111. Removing it leaves 777, which moves up into the Barcode box.
    f->List1->setListIndex(0);
    dialogs.answer(vbYes);
    f->Command2_Click();
    EXPECT_EQ(lastPrompt(), s("Do you want to Delete ?"));
    ASSERT_EQ(f->List1->ListCount(), 1);
    EXPECT_EQ(f->txtBarcode->text(), s("777"));  // the next barcode becomes the main one
}

// Each box takes at most its column's width: a name of 300 characters is stored as its first 50,
// and the description box holds 50 like its column.
TEST_P(ProductForm, TextBoxesTakeAtMostTheirColumnsWidth) {
    f->cmdNew_Click();
    // Keeps the name from proposing a code, so that LONG1 is the code under which the item is
    // saved and looked up.
    f->Autocode->setChecked(false);
    type(f->txtName, QString(60, QLatin1Char('p')));
    EXPECT_EQ(f->txtName->text().size(), 50);
    // The limit has to hold for text set by code as well as for keystrokes, so both ways are
    // tried: 60 typed characters and 300 assigned ones each end at 50.
    f->txtName->setText(QString(300, QLatin1Char('Q')));
    EXPECT_EQ(f->txtName->text().size(), 50);
    f->txtDescription->setText(QString(300, QLatin1Char('d')));
    EXPECT_EQ(f->txtDescription->text().size(), 50);
    EXPECT_EQ(f->txtCode->maxLength(), 15);
    EXPECT_EQ(f->txtBarcode->maxLength(), 13);
    EXPECT_EQ(f->txtCategry->maxLength(), 50);
    f->txtName_LostFocus();
    f->txtCode->setText(s("LONG1"));
    f->txtCategry->setText(s("SHOE"));
    vt::click(f->cmdSave);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << lastPrompt().toStdString();
    EXPECT_EQ(one(s("SELECT IName FROM PRODUCT WHERE ICode = ?"), {s("LONG1")}), QString(50, QLatin1Char('Q')));
}

// The picture path is kept whole (a cut path would name another file): a path longer than its
// column is refused at Save with the error's text, and nothing of the item is written.
TEST_P(ProductForm, AnOverLongPicturePathIsRefusedAndNothingIsWritten) {
    f->cmdNew_Click();
    f->txtName->setText(s("PEAR"));
    f->txtCode->setText(s("PEA001"));
    f->txtCategry->setText(s("SHOE"));
    f->txtBarcode->setText(s("222"));
    // One slash, 80 letters and the four characters of .jpg make 85, well over the 50 the column
    // takes.
    f->txtImagePAth->setText(s("/") + QString(80, QLatin1Char('x')) + s(".jpg"));
    dialogs.expectError();
    vt::click(f->cmdSave);
    EXPECT_EQ(lastPrompt(), s("Error :IMAGEPATH takes at most 50 characters."));
    EXPECT_FALSE(productExists(AccLib::gConn, s("PEA001")));
    // The barcode is part of the same save: had it been written before the path was refused, 222
    // would be registered to an item that does not exist.
    EXPECT_EQ(vt::count(s("PRODUCT_BR"), s("LOTNO = ?"), {s("222")}), 0);
    EXPECT_TRUE(f->mode.is(EntryMode::New)) << "the entry stays on the form";
}

// The picture button passes the system's filter and opens on the pictures folder, then on the
// folder of the picture chosen; the chosen picture shows and its path is kept.
TEST_P(ProductForm, PictureDialogTakesTheSystemFilterAndASensibleFolder) {
    // The unusual 8 by 6 size serves as a mark: the viewer is later recognised as showing this
    // picture by its dimensions.
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString file = QDir(folder()).filePath(s("SHOE.BMP"));
    // The form loads the picture from disk, so a real file must exist before its path is given as
    // the dialog's answer.
    ASSERT_TRUE(picture.save(file, "BMP"));
    f->cmdNew_Click();
    dialogs.answerText(file);
    vt::click(f->cmdImage);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ShownDialog& d = dialogs.shown().back();
    EXPECT_EQ(d.kind, ShownDialog::OpenFile);
    EXPECT_EQ(d.filter, s("*.*|*.JPG|*.BMP"));
    const QString qt = qtFileFilter(d.filter);
    EXPECT_TRUE(qt.contains(s("*.JPG")) && qt.contains(s("*.BMP"))) << qt.toStdString();
    // No picture has been chosen yet, so the first folder is only required to exist; the second
    // click checks for one particular folder.
    EXPECT_FALSE(d.folder.isEmpty());
    EXPECT_TRUE(QFileInfo(d.folder).isDir()) << d.folder.toStdString();
    EXPECT_EQ(f->txtImagePAth->text(), file);
    EXPECT_FALSE(f->Image1->picture().isNull());

    dialogs.answerText(QString());  // cancelled: the picture stays
    vt::click(f->cmdImage);
    // Comparing as QDir rather than as text keeps differences in how the same path is written from
    // failing the check.
    EXPECT_EQ(QDir(dialogs.shown().back().folder), QDir(folder()));
    EXPECT_EQ(f->txtImagePAth->text(), file);

    f->Image1_Click();
    auto* viewer = findForm<frmImgViewer>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Image1->picture().size(), QSize(8, 6));
}

// The packing list opens by its arrow, clicked where the window shows it, and by the keyboard;
// the picture beside it opens the viewer by its own click.
TEST_P(ProductForm, ThePackingArrowOpensItsListAndThePictureItsViewer) {
    vt::click(f->cmdNew);
    // A click goes to what the window finds at the point, as the operator's mouse does.
    auto clickAt = [this](QWidget* control, const QPoint& local) {
        // Works in three steps: the point is mapped into the form, the form is asked which child
        // lies there, and the point is mapped into that child. If another widget covered the
        // control, it would receive the click and the later checks would fail.
        const QPoint at = control->mapTo(f, local);
        QWidget* hit = f->childAt(at);
        // A fatal assertion in a lambda returns only from the lambda, so the expectations after
        // the call still run.
        ASSERT_NE(hit, nullptr);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(f, at));
    };
    QStyleOptionComboBox box;
    box.initFrom(f->txtpacking);
    // initFrom copies only general widget state such as size and palette. Whether the box is
    // editable must be set by hand, as a style may place the arrow differently for the two kinds.
    box.editable = f->txtpacking->isEditable();
    const QRect arrow = f->txtpacking->style()->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxArrow, f->txtpacking);
    ASSERT_TRUE(arrow.isValid());
    clickAt(f->txtpacking, arrow.center());
    EXPECT_TRUE(f->txtpacking->view()->isVisible());
    // The picture sits beside the combo box, so an open viewer here would mean that it had
    // received the click meant for the arrow.
    EXPECT_EQ(findForm<frmImgViewer>(), nullptr);
    // Closed again so that the Alt+Down check starts from a hidden list and proves the keyboard
    // route by itself.
    f->txtpacking->hidePopup();

    f->txtpacking->setFocus();
    vt::key(f->txtpacking, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(f->txtpacking->view()->isVisible());
    f->txtpacking->hidePopup();
    EXPECT_EQ(findForm<frmImgViewer>(), nullptr);

    clickAt(f->Image1, f->Image1->rect().center());
    auto* viewer = findForm<frmImgViewer>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
}

// Parameterised tests run only when their suite is instantiated, so this line has to name the same
// fixture as the tests above.
VT_BOTH_ENGINES(ProductForm);

}  // namespace
