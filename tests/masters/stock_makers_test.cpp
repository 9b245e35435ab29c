/*
 * Checks the maker form frmgcompany: its opening state, the codes it proposes, and saving,
 * renaming and removing makers. The tests fill the fields and call the form's handlers directly or
 * send keys, then read the fields, the mode, the list LV1 and the tables. One state runs through
 * them all: the form opens in New mode, cmdModify_Click turns it to Edit for the selected row, and
 * a save returns it to New.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "core/globals.h"
#include "masters/frmgcompany.h"
#include "support/fixture.h"

using namespace platform;

namespace {

class MakerForm : public vt::FormTest<frmgcompany> {
protected:
    // Types a name and leaves the field, as the operator does.
    void typeName(frmgcompany* f, const QString& name) {
        f->aName->setText(name);
        f->aName_LostFocus();
    }
    int count(const char* sql, const Params& p = {}) { return vt::one(QString::fromLatin1(sql), p).toInt(); }
};

TEST_P(MakerForm, OpensEmptyWithTheDefaultStateAndSupplierAccounts) {
    company("INSERT INTO HEAD (AcNo, AcName, AcType) VALUES ('S1', 'SUPPLIER ONE', 'S')");
    company("INSERT INTO HEAD (AcNo, AcName, AcType) VALUES ('C1', 'CUSTOMER', 'C')");
    auto* f = open();
    // The leading blank is part of the default text.
    EXPECT_EQ(f->astate->text(), " MAHARASTRA");
    EXPECT_TRUE(f->mode.is(EntryMode::New));
    // Only the account of type S is offered; the customer is left out.
    EXPECT_EQ(f->aacno->count(), 1);
    EXPECT_EQ(f->aAcName->itemText(0), "SUPPLIER ONE");
}

TEST_P(MakerForm, CodesAreProposedFromTheName) {
    auto* f = open();
    typeName(f, "Sunrise Foods");
    // The code is the first three letters of the name, in the case typed, and a three-digit
    // number.
    EXPECT_EQ(f->acode->text(), "Sun001");
    // The first maker must be saved before the second is typed: Sunshine also begins with Sun, and
    // its number 002 follows from the stored Sun001.
    f->cmdYes_Click();
    typeName(f, "Sunshine Oils");
    EXPECT_EQ(f->acode->text(), "Sun002");
    f->cmdYes_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMPANY"), 2);
    EXPECT_EQ(f->LV1->count(), 2);
    EXPECT_EQ(f->LV1->itemText(0, 1), "Sunrise Foods");
    EXPECT_EQ(f->astate->text(), "") << "the opening default is not put back";
}

TEST_P(MakerForm, ModifyRenamesTheMakerInItsProducts) {
    company("INSERT INTO COMPANY (CompCode, CompName, Margen, SName) VALUES ('Sun001', 'Sunrise', '5', 'SR')");
    company("INSERT INTO PRODUCT (ICode, IName, Company) VALUES ('I1', 'TEA', 'Sunrise')");
    company("INSERT INTO PRODUCT (ICode, IName, Company) VALUES ('I2', 'OIL', 'Other')");
    auto* f = open();
    // Modify loads the selected row, so the selection has to come first.
    f->LV1->setSelectedRow(0);
    f->cmdModify_Click();
    EXPECT_TRUE(f->mode.is(EntryMode::Edit));
    EXPECT_EQ(f->acode->text(), "Sun001");
    f->aName_LostFocus();
    EXPECT_EQ(f->acode->text(), "Sun001") << "the code stays in edit mode";
    f->aName->setText("Sunrise Foods");
    // The percent sign is dropped on saving, so 10 is stored.
    f->amargin->setText("10%");
    f->cmdYes_Click();
    // Still one row: the maker is updated, not added a second time. Products hold the maker by
    // name, so TEA must take the new name while the product of the other maker keeps its own.
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMPANY"), 1);
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT Margen FROM COMPANY")).toString(), "10");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRODUCT WHERE Company = 'Sunrise Foods'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRODUCT WHERE Company = 'Other'"), 1);
    EXPECT_TRUE(f->mode.is(EntryMode::New));
    EXPECT_EQ(f->Asname->text(), "SR") << "the short name keeps its text";
}

TEST_P(MakerForm, BlankNameIsRefused) {
    auto* f = open();
    // Blanks alone count as no name, and nothing is written.
    f->aName->setText("   ");
    f->cmdYes_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Invalid Company !!"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMPANY"), 0);
}

// The check for products comes before the question: Abc Ltd is refused without being asked about,
// while Xyz Ltd, which no product uses, goes only after Yes.
TEST_P(MakerForm, RemoveAsksAndIsRefusedWhileProductsUseTheMaker) {
    company("INSERT INTO COMPANY (CompCode, CompName) VALUES ('Abc001', 'Abc Ltd')");
    company("INSERT INTO COMPANY (CompCode, CompName) VALUES ('Xyz001', 'Xyz Ltd')");
    company("INSERT INTO PRODUCT (ICode, IName, Company) VALUES ('I1', 'TEA', 'Abc Ltd')");
    auto* f = open();
    f->LV1->setSelectedRow(0);
    f->cmdremove_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Company Abc Ltd is used by 1 product(s) and can't be deleted."});
    dialogs.clear();
    f->LV1->setSelectedRow(1);
    dialogs.answer(vbNo);
    f->cmdremove_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Are you sure to Delete This Company ? \rCompany Name :Xyz Ltd"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMPANY"), 2);
    // Selected again so that the second attempt does not rely on the selection outlasting the
    // refused one.
    f->LV1->setSelectedRow(1);
    dialogs.answer(vbYes);
    f->cmdremove_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMPANY"), 1);
    EXPECT_EQ(f->LV1->count(), 1);
}

TEST_P(MakerForm, EnterNeedsANameAndEscGoesToNo) {
    company("INSERT INTO HEAD (AcNo, AcName, AcType) VALUES ('S1', 'SUPPLIER ONE', 'S')");
    auto* f = open();
    // Focus checks need the form's window to be active.
    f->activateWindow();
    f->aName->setFocus();
    vt::enter(f->aName);
    // With no name, Enter must not leave the field.
    EXPECT_TRUE(f->aName->hasFocus());
    f->aName->setText("Abc");
    vt::enter(f->aName);
    EXPECT_TRUE(f->acode->hasFocus());
    // No handler is called here: leaving the field through Enter proposes the code by itself.
    EXPECT_EQ(f->acode->text(), "Abc001");
    vt::key(f->acode, Qt::Key_Escape);
    EXPECT_TRUE(f->cmdNo->hasFocus());
    // Escape only moves the focus to No; the form must stay open.
    EXPECT_TRUE(f->isVisible());
    // An account name that is in HEAD fills the number; one that is not leaves it.
    f->aAcName->setEditText("SUPPLIER ONE");
    f->aAcName_LostFocus();
    EXPECT_EQ(f->aacno->currentText(), "S1");
    f->aAcName->setEditText("NOBODY");
    f->aAcName_LostFocus();
    EXPECT_EQ(f->aacno->currentText(), "S1");
}

VT_BOTH_ENGINES(MakerForm);

}  // namespace
