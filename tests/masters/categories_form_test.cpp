/*
 * Drives the category form by its buttons, boxes and list, then checks the prompts shown, the
 * state of the controls and the rows left in the tables. The fixture stores two categories before
 * it opens the form, so the first list already holds them. A question's answer is given before the
 * click or key that raises it, and the prompts are read back afterwards. Some steps call a handler
 * directly, others send real keys or clicks, and both lead into the same form code.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/globals.h"
#include "masters/frmCategories.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/widgets.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace platform;

namespace {
class CategoriesForm : public vt::FormTest<frmCategories> {
protected:
    void SetUp() override {
        vt::FormTest<frmCategories>::SetUp();
        // A fatal failure or skip inside the base SetUp ends only that function, so it has to be
        // checked here before the tables are used.
        if (HasFatalFailure() || IsSkipped()) return;
        // SHOES goes in before BAGS, so row 0 shows table order and not order by name or code.
        company("INSERT INTO IGROUP (GCode, GName) VALUES (?, ?)", {s("Sho001"), s("SHOES")});
        company("INSERT INTO IGROUP (GCode, GName) VALUES (?, ?)", {s("Bag001"), s("BAGS")});
        f = open();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use f
        // without a null check.
        ASSERT_NE(f, nullptr);
    }
    QString one(const QString& sql, const Params& p = {}) { return vt::one(sql, p); }
    // Gives an empty text when nothing was shown, as back() must not be called on an empty list.
    QString lastPrompt() { return dialogs.prompts().isEmpty() ? QString() : dialogs.prompts().back(); }
    frmCategories* f = nullptr;
};

TEST_P(CategoriesForm, AddProposesTheCodeAndStoresTheNameInCapitals) {
    EXPECT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->lv1->itemText(0, 0), s("Sho001"));  // table order
    EXPECT_FALSE(f->cmdUpdate->isEnabled());
    // The same button opens the entry and saves it: the first click turns it into Save, the next
    // one stores.
    f->cmdAdd_Click();
    EXPECT_EQ(f->cmdAdd->text(), s("&Save"));
    EXPECT_TRUE(f->Frame1->isEnabled());
    EXPECT_FALSE(f->cmdEdit->isEnabled());
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    // Saving with the name still empty is refused and the entry stays open, which the steps below
    // rely on.
    f->cmdAdd_Click();
    EXPECT_EQ(lastPrompt(), s("Fill up all the required fields."));
    EXPECT_EQ(dialogs.shown().back().title, s("Categories"));

    // Shorts begins with the same three letters as Shoes, whose code Sho001 is stored, so the next
    // number is 2.
    f->txtCategoryName->setText(s("Shorts"));
    vt::enter(f->txtCategoryName);  // Enter tabs on, the code is proposed
    EXPECT_EQ(f->txtCategoryID->text(), s("Sho002"));
    f->cmdAdd_Click();
    EXPECT_EQ(lastPrompt(), s("New category has been added."));
    EXPECT_EQ(one(s("SELECT GName FROM IGROUP WHERE GCode = ?"), {s("Sho002")}), s("SHORTS"));
    EXPECT_EQ(f->cmdAdd->text(), s("&Add"));
    EXPECT_FALSE(f->Frame1->isEnabled());
    EXPECT_TRUE(f->cmdEdit->isEnabled());
    EXPECT_EQ(f->lv1->count(), 3);
    EXPECT_TRUE(f->mode.is(EntryMode::Idle));
}

// Another counter stored the proposed code first: the save says so and offers the next code.
TEST_P(CategoriesForm, ACodeStoredMeanwhileIsNotStoredTwice) {
    f->cmdAdd_Click();
    f->txtCategoryName->setText(s("Shorts"));
    f->txtCategoryName_LostFocus();
    // Fatal, because the row stored next clashes only if this very code was proposed.
    ASSERT_EQ(f->txtCategoryID->text(), s("Sho002"));
    // Written in other letter case on purpose: SHO002 must still count as the proposed Sho002.
    company("INSERT INTO IGROUP (GCode, GName) VALUES (?, ?)", {s("SHO002"), s("SHOWCASES")});
    f->cmdAdd_Click();
    EXPECT_EQ(lastPrompt(), s("Code Already Exist !!"));
    // The comparison ignores case, so the one row counted is the other counter's SHO002.
    EXPECT_EQ(one(s("SELECT COUNT(*) FROM IGROUP WHERE GCode = ?"), {s("Sho002")}).toInt(), 1);
    EXPECT_EQ(f->txtCategoryID->text(), s("Sho003"));
    // The refused save left the entry open with the new code in its box, so a second click is
    // enough.
    f->cmdAdd_Click();
    EXPECT_EQ(lastPrompt(), s("New category has been added."));
}

TEST_P(CategoriesForm, UpdateRenamesTheProductsInCapitals) {
    // Products hold the category's name, not its code, so a rename has to reach them as well.
    company("INSERT INTO PRODUCT (ICode, IGroup) VALUES (?, ?)", {s("A1"), s("SHOES")});
    company("INSERT INTO PRODUCT (ICode, IGroup) VALUES (?, ?)", {s("A2"), s("BAGS")});
    f->lv1->setSelectedRow(0);
    f->cmdEdit_Click();
    EXPECT_EQ(f->txtCategoryName->text(), s("SHOES"));
    EXPECT_TRUE(f->cmdUpdate->isEnabled());
    EXPECT_FALSE(f->cmdAdd->isEnabled());
    f->txtCategoryName->setText(QString());
    f->cmdUpdate_Click();
    EXPECT_EQ(lastPrompt(), s("Fill up all the required fields."));
    f->txtCategoryName->setText(s("Footwear"));
    // Footwear would give a code beginning with Foo; the box must keep Sho001, the code under
    // which the new name is looked for below.
    f->txtCategoryName_LostFocus();  // no proposal while editing
    EXPECT_EQ(f->txtCategoryID->text(), s("Sho001"));
    f->cmdUpdate_Click();
    EXPECT_EQ(lastPrompt(), s("Category updated"));
    EXPECT_EQ(one(s("SELECT GName FROM IGROUP WHERE GCode = ?"), {s("Sho001")}), s("FOOTWEAR"));
    EXPECT_EQ(one(s("SELECT IGroup FROM PRODUCT WHERE ICode = ?"), {s("A1")}), s("FOOTWEAR"));
    // The product in BAGS shows that only products carrying the old name are changed.
    EXPECT_EQ(one(s("SELECT IGroup FROM PRODUCT WHERE ICode = ?"), {s("A2")}), s("BAGS"));
    EXPECT_FALSE(f->cmdUpdate->isEnabled());
    EXPECT_TRUE(f->cmdAdd->isEnabled());
}

TEST_P(CategoriesForm, DeleteAsksAndRefusesACategoryInUse) {
    // The product says shoes and the category SHOES: the check for use must ignore letter case.
    company("INSERT INTO PRODUCT (ICode, IGroup) VALUES (?, ?)", {s("A1"), s("shoes")});
    f->lv1->setSelectedRow(0);
    dialogs.answer(vbYes);
    f->cmdDelete_Click();
    // One click shows two prompts: the question comes first, and after Yes the refusal comes last.
    EXPECT_EQ(dialogs.prompts().at(0),
              s("Category ID: Sho001\nCategory Name: SHOES\nAre you sure you want to Delete this category?"));
    EXPECT_EQ(lastPrompt(), s("Products exist in this Category !! Can't Delete"));
    EXPECT_EQ(one(s("SELECT COUNT(*) FROM IGROUP")).toInt(), 2);

    dialogs.clear();
    f->lv1->setSelectedRow(1);
    dialogs.answer(vbNo);
    f->cmdDelete_Click();
    EXPECT_EQ(one(s("SELECT COUNT(*) FROM IGROUP")).toInt(), 2);
    // After No the boxes still show BAGS, so the next click asks about the same category without
    // selecting it again.
    EXPECT_EQ(f->txtCategoryName->text(), s("BAGS"));
    dialogs.answer(vbYes);
    f->cmdDelete_Click();
    EXPECT_EQ(lastPrompt(), s("Category deleted."));
    EXPECT_EQ(one(s("SELECT COUNT(*) FROM IGROUP")).toInt(), 1);
    EXPECT_EQ(f->lv1->count(), 1);

    // These rows are deleted without the form, so the list is reloaded and the code box emptied by
    // hand to reach the state with nothing to delete.
    company("DELETE FROM IGROUP");
    f->LoadList();
    f->txtCategoryID->clear();
    dialogs.clear();
    f->cmdDelete_Click();
    EXPECT_EQ(lastPrompt(), s("No Category to delete."));
}

TEST_P(CategoriesForm, EscWhileAddingAsksToCancelAndSearchNarrowsTheList) {
    f->cmdAdd_Click();
    f->txtCategoryName->setText(s("X"));
    dialogs.answer(vbNo);
    // Answering No must leave the addition open with its text, so that the second Escape can ask
    // again.
    vt::key(f->txtCategoryName, Qt::Key_Escape);
    EXPECT_EQ(lastPrompt(), s("Cancel operation?"));
    EXPECT_EQ(dialogs.shown().back().title, s("Categories"));
    EXPECT_EQ(f->txtCategoryName->text(), s("X"));
    dialogs.answer(vbYes);
    vt::key(f->txtCategoryName, Qt::Key_Escape);
    EXPECT_EQ(f->cmdAdd->text(), s("&Add"));
    EXPECT_TRUE(f->cmdEdit->isEnabled());
    EXPECT_FALSE(f->cmdUpdate->isEnabled());
    dialogs.clear();
    vt::key(f->lv1, Qt::Key_Escape);  // not adding: nothing
    EXPECT_TRUE(dialogs.prompts().isEmpty());

    company("INSERT INTO IGROUP (GCode, GName) VALUES (?, ?)", {s("B_x001"), s("B_X")});
    // The new row was stored after the list was last filled, so finding it shows that the search
    // reads the table again. A small b finds both BAGS and B_X.
    f->txtSearch->setText(s("b"));
    ASSERT_EQ(f->lv1->count(), 2);
    EXPECT_EQ(f->lv1->itemText(0, 1), s("B_X"));  // by name
    // Taken as a wildcard, the underscore would match the A of BAGS too and the count would be 2.
    f->txtSearch->setText(s("b_"));
    EXPECT_EQ(f->lv1->count(), 1);  // the underscore is no wildcard
    f->cmdRefresh_Click();
    EXPECT_EQ(f->txtSearch->text(), QString());
    EXPECT_EQ(f->lv1->count(), 3);
}

// The name and code boxes take at most their columns' 50 characters; a save that meets a failure
// shows its description under the form's caption, and the addition stays open.
TEST_P(CategoriesForm, BoxesTakeTheirColumnsWidthAndAFailedSaveSaysWhy) {
    vt::click(f->cmdAdd);
    // The limit is tried both ways: by typed keys here and by setText on the code box below.
    vt::type(f->txtCategoryName, QString(60, QLatin1Char('c')));
    EXPECT_EQ(f->txtCategoryName->text().size(), 50);
    f->txtCategoryID->setText(QString(300, QLatin1Char('C')));
    EXPECT_EQ(f->txtCategoryID->text().size(), 50);
    // With its table gone the save has to fail in the database, not in the form's own checks.
    company("DROP TABLE IGROUP");
    vt::click(f->cmdAdd);
    ASSERT_FALSE(dialogs.prompts().isEmpty());
    EXPECT_EQ(dialogs.shown().back().title, s("Categories"));
    // The style combines several flags, so the icon is compared under its own mask.
    EXPECT_EQ(dialogs.shown().back().style & vbInformation, vbInformation);
    EXPECT_FALSE(lastPrompt().contains(s("INSERT"), Qt::CaseInsensitive)) << "no statement text";
    EXPECT_EQ(f->cmdAdd->text(), s("&Save"));
    EXPECT_TRUE(f->mode.is(EntryMode::New));
}

// Supplies the parameter for the TEST_P bodies above, which do not run without an instantiation.
VT_BOTH_ENGINES(CategoriesForm);

}  // namespace
