// The pending-order list driven as an operator does it, in both engines: opened from the menu
// (every account, Import disabled, the filter, Select All and Invert All) and from the main sale
// screen (its account's lines, the ticked one imported into the screen's slot and its contact
// texts into the screen's boxes).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "core/counter.h"
#include "core/globals.h"
#include "platform/widgets.h"
#include "documents/lines.h"
#include "sales/frmSale1.h"
#include "sales/frmSale2.h"
#include "sales/frmSaleOrderList.h"
#include "sales/orderimport.h"
#include "support/fixture.h"

namespace {

// Two orders are stored, two lines for account C1 and one for C2, and the real windows are then
// driven by clicks. Opened alone, the list shows all three lines and cannot import; opened from a
// sale screen, it shows the lines of that screen's account and hands the ticked one back. The main
// sale screen keeps it as a parked row in SLDPARK, the counter screen in its grid. The import has
// to be registered before a sale screen is used.
class OrderListForm : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        frmSaleOrderList::registerImport();
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE'), ('C1', 'Ravi Traders'), ('C2', 'Rani')");
        company("INSERT INTO PRODUCT (Icode, IName, STax, SRate) VALUES ('I1', 'Soap', '', 50), ('I2', 'Oil', '', 90)");
        company("INSERT INTO SORD (Sr, BillNo, AcNo, PONO, CustName, Mobile, EMAIL, Add1, ADD2) VALUES "
                "('SO', 'SO00000001', 'C1', 'WEB-7', 'Ravi', '9876543210', 'r@x.in', 'MG Road', 'Pune'), "
                "('SO', 'SO00000002', 'C2', 'PH-2', 'Meena', '7700000000', 'm@y.in', '', '')");
        company("INSERT INTO SLD (Sr, BillNo, AcNo, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total) VALUES "
                "('SO', 'SO00000001', 'C1', 'O', 'I1', 'Soap', '*', 4, 0, 50, 200), "
                "('SO', 'SO00000001', 'C1', 'O', 'I2', 'Oil', '*', 1, 0, 90, 90), "
                "('SO', 'SO00000002', 'C2', 'O', 'I1', 'Soap', '*', 2, 0, 50, 100)");
    }
    void TearDown() override {
        // Registering an empty import takes back what SetUp registered, so that it does not carry
        // over into later tests.
        sales::registerOrderImport({});
        // The windows go before the base TearDown, while the company they work on is still set up.
        vt::deleteWindows();
        vt::CompanyTest::TearDown();
    }
};

TEST_P(OrderListForm, FromTheMenuEveryAccountIsListedWithImportDisabled) {
    auto* f = platform::showForm<frmSaleOrderList>();
    vt::waitActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Sale Order List"));
    EXPECT_EQ(f->lv1->columnCount(), 15);
    EXPECT_EQ(f->lv1->count(), 3);
    EXPECT_FALSE(f->Command4->isEnabled());
    EXPECT_EQ(f->lv1->itemText(0, 9), QStringLiteral("4"));
    EXPECT_EQ(f->lv1->itemText(0, 11), QStringLiteral("200.00"));
    // Of the stored texts only Meena's mobile, 7700000000, contains 77, so one line is left once
    // the filter is applied.
    vt::type(f->txtFilter, QStringLiteral("77"));
    EXPECT_EQ(f->lv1->count(), 3);  // the filter applies on Filter only
    vt::click(f->Command1);
    ASSERT_EQ(f->lv1->count(), 1);
    EXPECT_EQ(f->lv1->itemText(0, 4), QStringLiteral("Meena"));
    EXPECT_FALSE(f->Command4->isEnabled());
    vt::click(f->Command2);
    EXPECT_TRUE(f->lv1->isChecked(0));
    vt::click(f->Command3);
    EXPECT_FALSE(f->lv1->isChecked(0));
}

TEST_P(OrderListForm, FromTheSaleScreenTheTickedLineComesIntoItsSlot) {
    auto* sale = platform::showForm<frmSale2>();
    vt::waitActive(sale);
    ASSERT_TRUE(sale->Command1->isEnabled());
    // The account is set before the list opens, because it decides which lines are listed: two of
    // the three.
    sale->txtAcNo->setText(QStringLiteral("C1"));
    vt::click(sale->Command1);
    auto* list = platform::findForm<frmSaleOrderList>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->Command4->isEnabled());
    ASSERT_EQ(list->lv1->count(), 2);  // the account's lines only
    list->lv1->setChecked(0, true);
    vt::click(list->Command4);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(sale->lv1->count(), 1);
    // The parked row must sit under this counter and slot 1 and keep its link to the order: POID
    // filled, the order's PONO, and the full quantity of 4.
    EXPECT_EQ(vt::count("SLDPARK", "COUNTERID = ? AND SLOT = '1' AND POID IS NOT NULL AND PONO = 'WEB-7' AND Qnty = 4",
                        {AccLib::counterName()}),
              1);
    // The contact texts come from the order's header in SORD; the test typed only the account.
    EXPECT_EQ(sale->txtMobile->text(), QStringLiteral("9876543210"));
    EXPECT_EQ(sale->txtCustomerName->text(), QStringLiteral("Ravi"));
    EXPECT_EQ(sale->txtEmail->text(), QStringLiteral("r@x.in"));
    // The list closes itself after the import.
    EXPECT_EQ(platform::findForm<frmSaleOrderList>(), nullptr);
}

// The counter screen takes the imported lines into its grid, each naming its order line; an
// imported line is never merged with another of the same item.
TEST_P(OrderListForm, TheCounterScreensGridCarriesTheOrderLine) {
    auto* sale = platform::showForm<frmSale1>();
    vt::waitActive(sale);
    ASSERT_TRUE(sale->Import_From_Order->isEnabled());
    sale->txtAcNo->setText(QStringLiteral("C1"));
    // The same order line is imported twice, with the list opened afresh each time. Merging would
    // leave a single Soap row; instead rows 1 and 2 both hold I1.
    for (int round = 0; round < 2; ++round) {
        sale->Import_From_Order->trigger();
        auto* list = platform::findForm<frmSaleOrderList>();
        ASSERT_NE(list, nullptr);
        list->lv1->setChecked(0, true);
        vt::click(list->Command4);
    }
    // C2 has ordered I1 as well, so the account is needed to find the one line whose ID both grid
    // rows must carry.
    const QString soap = vt::one("SELECT ID FROM SLD WHERE Rec_Type = 'O' AND ICode = 'I1' AND AcNo = 'C1'");
    for (int row : {1, 2}) {
        EXPECT_EQ(sale->MSGRID->TextMatrix(row, documents::gcICode), QStringLiteral("I1"));
        EXPECT_EQ(sale->MSGRID->TextMatrix(row, documents::gcPOID), soap);
        EXPECT_EQ(sale->MSGRID->TextMatrix(row, documents::gcPONO), QStringLiteral("WEB-7"));
    }
    // Unlike the main sale screen, this one parks nothing in the table during the import.
    EXPECT_EQ(vt::count("SLDPARK"), 0);
}

}  // namespace

VT_BOTH_ENGINES(OrderListForm);
