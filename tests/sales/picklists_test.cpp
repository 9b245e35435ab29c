// The pick lists under the boxes of both sale screens, driven from the keyboard as a cashier
// does: an item taken by name from the list that the typed name filters, every item listed again
// once the name box is emptied, and an entry of the customer search list taken whole.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "core/globals.h"
#include "documents/lines.h"
#include "platform/behaviours.h"
#include "platform/forms.h"
#include "platform/widgets.h"
#include "sales/frmSale1.h"
#include "sales/frmSale2.h"
#include "support/fixture.h"

namespace {

class SalePickLists : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')");
        company("INSERT INTO TAX (TaxCode, TaxType, OnInclusive, Stax, TaxRate) VALUES ('V5', 'Sale', '0', 0, 5)");
        for (const auto& [code, name, rate] : {std::tuple{"M1", "MAGNET", 15}, {"M2", "MAGIC SOAP", 30}, {"R1", "RICE", 40}}) {
            company("INSERT INTO PRODUCT (ICode, IName, STax, Packing, SRate) VALUES (?, ?, 'V5', 'PCS', ?)",
                    {QString::fromLatin1(code), QString::fromLatin1(name), rate});
            company("INSERT INTO BATCH (ICode, IName, BhNo, LotNo, CurQty, Billno, SRate, MRP, NRate) "
                    "VALUES (?, ?, ?, ?, 10, 'P1', ?, ?, ?)",
                    {QString::fromLatin1(code), QString::fromLatin1(name), QStringLiteral("B-") + QString::fromLatin1(code),
                     QStringLiteral("9000") + QString::fromLatin1(code), rate, rate + 2, rate - 5});
        }
        company("INSERT INTO CUSTOMER (MOBILE, EMAIL, CNAME, ADD1) VALUES ('9876543210', 'asha@x.in', 'Asha', 'Lane 1')");
        company("INSERT INTO CUSTOMER (MOBILE, EMAIL, CNAME, ADD1) VALUES ('9812345678', 'bala@y.in', 'Bala', 'Lane 2')");
    }
    void TearDown() override {
        vt::deleteWindows();
        vt::CompanyTest::TearDown();
    }
    template <class F>
    F* open() {
        auto* f = platform::showForm<F>();
        vt::waitActive(f);
        return f;
    }
    // Enter in the empty code box, Enter in the empty name box: the item list shows.
    template <class F>
    void showItemList(F* f) {
        f->txtICode->setFocus();
        vt::enter(f->txtICode);
        ASSERT_TRUE(vt::focusIsOn(f->txtIName));
        vt::enter(f->txtIName);
        ASSERT_TRUE(platform::isShown(f->ListofItem));
    }
    static QStringList names(platform::ListView* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->itemText(i, 1);
        return out;
    }
    // Types the name and takes the list's row `row` with Enter in the name box.
    template <class F>
    void pickByName(F* f, const QString& typed, int row) {
        showItemList(f);
        vt::type(f->txtIName, typed);
        ASSERT_TRUE(platform::isShown(f->ListofItem));
        f->ListofItem->setSelectedRow(row);
        vt::enter(f->txtIName);
    }
    template <class F>
    void expectNamePick(F* f) {
        pickByName(f, QStringLiteral("MAG"), 1);
        EXPECT_FALSE(platform::isShown(f->ListofItem));
        EXPECT_EQ(f->txtIName->text(), QStringLiteral("MAGNET"));
        EXPECT_EQ(f->txtICode->text(), QStringLiteral("M1"));
        EXPECT_EQ(documents::leadingNumber(f->txtRate->Text()), 15);
        EXPECT_TRUE(vt::focusIsOn(f->txtQty));
    }
    // After a line is cleared from the entry row (the name box emptied without typing), the list
    // shown for the empty name box holds every item again.
    template <class F>
    void expectEveryItemAgain(F* f) {
        pickByName(f, QStringLiteral("RI"), 0);
        EXPECT_EQ(f->txtIName->text(), QStringLiteral("RICE"));
        f->ClearEntryFields();
        showItemList(f);
        EXPECT_EQ(names(f->ListofItem), (QStringList{"MAGIC SOAP", "MAGNET", "RICE"}));
        vt::key(f->txtIName, Qt::Key_Escape);
        // Typed away by the operator, the name lists everything too, and so does F4.
        vt::type(f->txtIName, QStringLiteral("MAG"));
        EXPECT_EQ(f->ListofItem->count(), 2);
        vt::retype(f->txtIName, QString());
        EXPECT_EQ(f->ListofItem->count(), 3);
        f->txtIName->setText(QStringLiteral("RI"));
        f->ClearEntryFields();
        f->txtIName->setFocus();
        vt::key(f->txtIName, Qt::Key_F4);
        EXPECT_TRUE(platform::isShown(f->ListofItem));
        EXPECT_EQ(f->ListofItem->count(), 3);
    }
};

TEST_P(SalePickLists, ANameTakenFromTheListFillsTheRow) {
    expectNamePick(open<frmSale1>());
    vt::deleteWindows();
    expectNamePick(open<frmSale2>());
}

TEST_P(SalePickLists, AnEmptiedNameBoxListsEveryItem) {
    expectEveryItemAgain(open<frmSale1>());
    vt::deleteWindows();
    expectEveryItemAgain(open<frmSale2>());
}

// The counter screen's name box finds items by name, code, category or maker; the items whose
// name begins with the text come first, so that Enter takes the one the cashier named. A row
// further down is taken by the mouse.
TEST_P(SalePickLists, TheCounterScreenListsTheNamedItemsFirst) {
    company("DELETE FROM PRODUCT");
    for (const auto& [code, name, group, maker] :
         {std::tuple{"R100", "BASMATI RICE LOOSE", "GRAINS", "ACME FOODS"}, {"C200", "ACME COFFEE 50G", "BEVERAGES", "ACME FOODS"},
          {"ACM9", "TEA DUST", "BEVERAGES", "TATA"}, {"G300", "GRAM DAL", "PULSES", "ACME FOODS"}})
        company("INSERT INTO PRODUCT (ICode, IName, IGroup, Company, STax, SRate) VALUES (?, ?, ?, ?, 'V5', 10)",
                {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(group), QString::fromLatin1(maker)});
    const struct {
        const char* typed;
        QStringList listed;
        const char* taken;
    } cases[] = {
        {"ACM", {"ACME COFFEE 50G", "BASMATI RICE LOOSE", "GRAM DAL", "TEA DUST"}, "C200"},  // name, makers, a code
        {"gra", {"GRAM DAL", "BASMATI RICE LOOSE"}, "G300"},                               // name, then a category
        {"BEV", {"ACME COFFEE 50G", "TEA DUST"}, "C200"},                                  // categories alone
        {"R10", {"BASMATI RICE LOOSE"}, "R100"},                                           // a code
        {"TATA", {"TEA DUST"}, "ACM9"},                                                    // a maker
    };
    auto* f = open<frmSale1>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f->ClearEntryFields();
        showItemList(f);
        vt::type(f->txtIName, QString::fromLatin1(c.typed));
        EXPECT_EQ(names(f->ListofItem), c.listed);
        vt::enter(f->txtIName);
        EXPECT_EQ(f->txtICode->text(), QString::fromLatin1(c.taken));
        EXPECT_TRUE(vt::focusIsOn(f->txtQty));
    }
    f->ClearEntryFields();
    showItemList(f);
    vt::type(f->txtIName, QStringLiteral("ACM"));
    vt::doubleClickRow(f->ListofItem, 1);
    EXPECT_EQ(f->txtICode->text(), QStringLiteral("R100"));
    EXPECT_EQ(f->txtIName->text(), QStringLiteral("BASMATI RICE LOOSE"));
}

// The main screen's search list refills as the mobile box changes: the entry taken is the one
// chosen, every column of it, not a row of the list refilled by the mobile just written.
TEST_P(SalePickLists, ACustomerTakenFromTheSearchListFillsEveryBox) {
    frmSale2* f = open<frmSale2>();
    ASSERT_EQ(f->LVCustomer->count(), 2);
    platform::showList(f->LVCustomer);
    // The entry below the first row (the list is in name order): the refill for its mobile holds
    // one row, the first.
    ASSERT_EQ(f->LVCustomer->itemText(1, 1), QStringLiteral("Asha"));
    f->LVCustomer->setSelectedRow(1);
    f->LVCustomer->setFocus();
    vt::enter(f->LVCustomer);
    EXPECT_EQ(f->txtMobile->text(), QStringLiteral("9876543210"));
    EXPECT_EQ(f->txtCustomerName->text(), QStringLiteral("Asha"));
    EXPECT_EQ(f->txtEmail->text(), QStringLiteral("asha@x.in"));
    EXPECT_EQ(f->txtAdd1->text(), QStringLiteral("Lane 1"));
    EXPECT_FALSE(platform::isShown(f->LVCustomer));
}

VT_BOTH_ENGINES(SalePickLists);

}  // namespace
