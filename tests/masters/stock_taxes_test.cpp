/*
 * Checks tax handling at two levels. The TaxRules tests call the plain functions of the taxes
 * namespace with fixed figures and need no database or form. The TaxForm tests work frmTexMaster
 * through New or Edit, Save and Delete, then read back TAX, the bill lines in SLD and the recorded
 * prompts. The form moves between an idle state and an entry state, so a test must press New or
 * Edit before it fills fields, and again after a save has returned the form to idle.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "core/globals.h"
#include "masters/frmTexMaster.h"
#include "masters/taxes.h"
#include "support/fixture.h"

using namespace platform;

namespace {

// The meaning of the flags and the line arithmetic, as every pricing form reads them.
TEST(TaxRules, FlagsAreSetOnlyByTheNumberOne) {
    // The flag is read as a number and compared with 1, so " 1" and "1.0" count as set. A test for
    // merely non-zero would wrongly accept "2", and blank, null or wordy values must come out as
    // not set.
    const struct { QVariant v; bool set; } cases[] = {
        {QStringLiteral("1"), true}, {QStringLiteral(" 1"), true}, {QStringLiteral("1.0"), true},
        {QStringLiteral("0"), false}, {QStringLiteral(""), false}, {QVariant(), false},
        {QStringLiteral("2"), false}, {QStringLiteral("yes"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(taxes::flagSet(c.v), c.set) << c.v.toString().toStdString();
}

TEST(TaxRules, LineTaxFollowsTheFlags) {
    // The initialisers are, in order, the rate, the STax share, and the flags for inclusive, on
    // MRP and after discount. lineTax takes the rate, quantity, discount amount and MRP. Here 100
    // x 2 gives 200 taxable, and 12.5 percent of that is 25; the discount of 20 and the MRP of 150
    // play no part while their flags are off.
    taxes::TaxRules plain{12.5, 0, false, false, false};
    auto t = taxes::lineTax(plain, 100, 2, 20, 150);
    EXPECT_DOUBLE_EQ(t.taxable, 200);
    EXPECT_DOUBLE_EQ(t.tax, 25);

    // The discount comes off before the tax: (200 - 20) x 10 percent = 18.
    taxes::TaxRules afterDisc{10, 0, false, false, true};
    EXPECT_DOUBLE_EQ(taxes::lineTax(afterDisc, 100, 2, 20, 150).tax, 18);

    // The MRP replaces the rate as the base: 150 x 2 x 10 percent = 30.
    taxes::TaxRules onMrp{10, 0, false, true, false};
    EXPECT_DOUBLE_EQ(taxes::lineTax(onMrp, 100, 2, 20, 150).tax, 30);

    // Inclusive: the net rate takes STax percent out of the rate; it is not rate / 1.125.
    taxes::TaxRules incl{12.5, 11.11111, true, false, false};
    // 11.11111 percent of 112.5 is 12.49999875, which leaves 100.00000125 and not the even 100 a
    // division would give. The tax is then taken on that net rate.
    t = taxes::lineTax(incl, 112.5, 1, 0, 0);
    EXPECT_NEAR(t.netRate, 100.00000125, 1e-9);
    EXPECT_NEAR(t.tax, 100.00000125 * 0.125, 1e-9);
}

TEST(TaxRules, ProposedShareHasFifteenDigits) {
    // For a rate of 12.5 the share is 12.5 / 112.5 x 100 = 11.111..., written with two digits
    // before the point and thirteen after it.
    EXPECT_EQ(taxes::fullDecimal(taxes::proposedSTax(12.5)), QStringLiteral("11.1111111111111"));
    // Taking the rounded share out of 112.5 misses 100 by a tiny amount in the last places; the
    // outer rounding to fifteen digits removes it.
    EXPECT_DOUBLE_EQ(taxes::round15(112.5 - taxes::round15(taxes::proposedSTax(12.5)) * 112.5 * 0.01), 100);
}

class TaxForm : public vt::FormTest<frmTexMaster> {
protected:
    // Stores a tax with the MRP and discount flags off. The inclusive flag is passed as text,
    // because the flags are kept as "1" or "0".
    void tax(const char* code, double rate, double stax, const char* incl) {
        company("INSERT INTO TAX (TaxCode, TaxName, TaxType, TaxRate, STax, OnInclusive, OnMrp, OnDiscount) "
                "VALUES (?, ?, 'Sale', ?, ?, ?, '0', '0')",
                {QString::fromLatin1(code), QStringLiteral("VAT ") + QString::fromLatin1(code), rate, stax,
                 QString::fromLatin1(incl)});
    }
    // Adds a sale line without IRate and IDisc, so both start as null and a test can tell an
    // untouched line from a re-rated one.
    void line(const char* bill, const char* code, double rate) {
        company("INSERT INTO SLD (BillNo, ICode, Tax, Rate, Rec_Type) VALUES (?, 'I1', ?, ?, 'S')",
                {QString::fromLatin1(bill), QString::fromLatin1(code), rate});
    }
    // Ordered by ID so that the indexes the tests use follow the order of insertion. In each
    // record, 0 is Rate, 1 is IRate and 2 is IDisc.
    std::vector<QSqlRecord> lines() {
        return select(AccLib::gConn, QStringLiteral("SELECT Rate, IRate, IDisc FROM SLD ORDER BY ID"));
    }
};

TEST_P(TaxForm, NewTaxIsSavedWithItsFlagsAndAccount) {
    company("INSERT INTO HEAD (AcNo, AcName) VALUES ('VAT1', 'VAT PAYABLE')");
    auto* f = open();
    // Until New is pressed, the frame with the fields and the Save button are both disabled; New
    // enables them and disables itself.
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_FALSE(f->Frame2->isEnabled());
    EXPECT_EQ(f->aAcName->count(), 1);
    f->cmdNew_Click();
    EXPECT_TRUE(f->Frame2->isEnabled());
    EXPECT_FALSE(f->cmdNew->isEnabled());
    f->txttaxCode->setText("V5");
    f->txttaxName->setText("Vat 5");
    f->txtOptionPurchase->click();
    // The rate is read from the leading number, so "5abc" is stored as 5 and listed as "5.00".
    f->txtTaxRate->setText("5abc");
    // Only the account's name is given. The save has to find its number in HEAD, which the VAT1
    // check below confirms.
    f->aAcName->setEditText("VAT PAYABLE");
    f->OnDiscount->setChecked(true);
    f->cmdSave_Click();
    const auto rows = select(AccLib::gConn, QStringLiteral("SELECT TaxType, TaxRate, AcNo, AcName, OnDiscount, OnMrp FROM TAX"));
    // Fatal on purpose: the checks that follow index the first row, which would not exist if the
    // save had failed.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(0).toString(), "Purchase");
    EXPECT_DOUBLE_EQ(rows[0].value(1).toDouble(), 5);
    EXPECT_EQ(rows[0].value(2).toString(), "VAT1");
    EXPECT_EQ(rows[0].value(4).toString(), "1");
    // An unticked flag is stored as "0", not left null or blank.
    EXPECT_EQ(rows[0].value(5).toString(), "0");
    EXPECT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 2), "5.00");
    EXPECT_TRUE(f->cmdNew->isEnabled());
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_EQ(f->txttaxCode->text(), "");
    EXPECT_TRUE(f->mode.is(EntryMode::Idle));
}

TEST_P(TaxForm, SaveChecksNameCodeAndRateInOrder) {
    auto* f = open();
    f->cmdNew_Click();
    // Each case leaves one field blank and fills the other two, so the message names that field
    // alone. The fields are set anew each time, because a refused save keeps the form in entry
    // mode.
    const struct { const char* name; const char* code; const char* rate; const char* msg; } cases[] = {
        {"", "C", "5", "Invalid Tax  Name "},
        {"N", "", "5", "Invalid tax Code"},
        {"N", "C", "", "Invalid Rate"},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        f->txttaxName->setText(c.name);
        f->txttaxCode->setText(c.code);
        f->txtTaxRate->setText(c.rate);
        f->cmdSave_Click();
        EXPECT_EQ(dialogs.prompts(), QStringList{QString::fromLatin1(c.msg)});
    }
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT COUNT(*) FROM TAX")).toInt(), 0);
    EXPECT_TRUE(f->cmdSave->isEnabled());
}

TEST_P(TaxForm, InclusiveTickProposesShareAndUntickEmptiesIt) {
    auto* f = open();
    f->cmdNew_Click();
    f->txtTaxRate->setText("12.5");
    f->OnInclusive->click();
    // Ticking works the share out from the rate already typed, 12.5 / 112.5 x 100, and also ticks
    // the request to re-rate bills. The rate must therefore be in its box before the click.
    EXPECT_EQ(f->txtSearch->Text(), "11.1111111111111");
    EXPECT_TRUE(f->ChkUpdateNewRate->isChecked());
    f->OnInclusive->click();
    EXPECT_EQ(f->txtSearch->Text(), "");
    // With no rate there is nothing to work a share from, so the tick must leave the typed 3
    // alone.
    f->txtTaxRate->setText("");
    f->txtSearch->setText("3");
    f->OnInclusive->click();
    EXPECT_EQ(f->txtSearch->Text(), "3");
}

// Re-rating runs on the save that asks for it, and the request is spent after it.
TEST_P(TaxForm, ReratingRunsOnlyWhenAskedAndClearsTheRequest) {
    tax("V12", 12.5, 11.1111111111111, "1");
    // The four lines cover the cases in the order lines() returns them: two ordinary rates, a rate
    // of 0, and a line under another tax code.
    line("B1", "V12", 112.5);
    line("B1", "V12", 225);
    line("B2", "V12", 0);
    line("B3", "OTHER", 112.5);
    auto* f = open();
    f->cmdEdit_Click();
    EXPECT_EQ(f->txttaxCode->text(), "V12");
    EXPECT_TRUE(f->OnInclusive->isChecked());
    EXPECT_FALSE(f->ChkUpdateNewRate->isChecked()) << "showing a stored tax asks for nothing";
    f->cmdSave_Click();
    EXPECT_TRUE(lines()[0].isNull(1)) << "saved without the request: no line touched";

    // The save before this left edit mode, so the tax is opened again. The request is ticked after
    // that, since showing a stored tax leaves the box unticked.
    f->cmdEdit_Click();
    f->ChkUpdateNewRate->setChecked(true);
    f->cmdSave_Click();
    EXPECT_FALSE(f->ChkUpdateNewRate->isChecked());
    auto l = lines();
    // The net rate is the rate less the share: 112.5 gives 100 and 225 gives 200. The share itself
    // goes into IDisc, even for the line with rate 0, whose IRate stays null.
    EXPECT_NEAR(l[0].value(1).toDouble(), 100, 1e-4);
    EXPECT_NEAR(l[0].value(2).toDouble(), 11.1111111111111, 1e-4);
    EXPECT_NEAR(l[1].value(1).toDouble(), 200, 1e-4);
    EXPECT_TRUE(l[2].isNull(1)) << "a line without a rate keeps its net rate";
    EXPECT_NEAR(l[2].value(2).toDouble(), 11.1111111111111, 1e-4);
    EXPECT_TRUE(l[3].isNull(1)) << "another tax's line";

    // A typed share re-rates by that share.
    f->cmdEdit_Click();
    // The shorter share is used as typed and not replaced by the proposed one: 112.5 less 11.11111
    // percent is 100.00000125. The lines are worked out from Rate again, not from the IRate of the
    // previous run.
    f->txtSearch->setText("11.11111");
    f->ChkUpdateNewRate->setChecked(true);
    f->cmdSave_Click();
    l = lines();
    if (!server()) EXPECT_DOUBLE_EQ(l[0].value(1).toDouble(), 100.00000125);
    else EXPECT_NEAR(l[0].value(1).toDouble(), 100.0, 1e-4);  // money keeps four places
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_TRUE(f->cmdNew->isEnabled());
}

TEST_P(TaxForm, DeleteAsksAndIsRefusedWhileProductsUseTheCode) {
    tax("V5", 5, 0, "0");
    tax("V12", 12.5, 0, "0");
    company("INSERT INTO PRODUCT (ICode, IName, STax) VALUES ('I1', 'SOAP', 'V5')");
    auto* f = open();
    // Row 0 is V5, which the product names in STax. The refusal comes before any question, so
    // exactly one prompt is expected and no answer is queued.
    f->lv1->setSelectedRow(0);
    f->cmdDelete_Click();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(dialogs.prompts()[0], "Tax Code V5 is used by 1 product(s) and can't be deleted.");
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT COUNT(*) FROM TAX")).toInt(), 2);

    dialogs.clear();
    f->lv1->setSelectedRow(1);
    dialogs.answer(vbNo);
    f->cmdDelete_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Tax Code: V12\rTax Name: VAT V12\rAre you sure you want to Delete this Code ?"});
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT COUNT(*) FROM TAX")).toInt(), 2);

    dialogs.clear();
    // The row is selected afresh for the second try, so the test does not depend on what the
    // refused delete left selected.
    f->lv1->setSelectedRow(1);
    dialogs.answer(vbYes);
    f->cmdDelete_Click();
    EXPECT_EQ(dialogs.prompts().last(), "tax type deleted.");
    EXPECT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->txttaxCode->text(), "");
}

TEST_P(TaxForm, EscClearsFieldsOnYesAndEnterFollowsTabOrder) {
    auto* f = open();
    f->cmdNew_Click();
    f->txttaxCode->setText("X");
    f->txttaxCode->setFocus();
    dialogs.answer(vbNo);
    // Esc asks before it clears anything: No keeps the typed code, while Yes empties the field but
    // leaves the form in New mode, ready for another entry.
    vt::key(f->txttaxCode, Qt::Key_Escape);
    EXPECT_EQ(f->txttaxCode->text(), "X");
    dialogs.answer(vbYes);
    vt::key(f->txttaxCode, Qt::Key_Escape);
    EXPECT_EQ(dialogs.prompts().last(), "Do you want to Cancel operation ?");
    EXPECT_EQ(f->txttaxCode->text(), "");
    EXPECT_TRUE(f->mode.is(EntryMode::New));
    EXPECT_TRUE(f->cmdSave->isEnabled());
}

VT_BOTH_ENGINES(TaxForm);

}  // namespace
