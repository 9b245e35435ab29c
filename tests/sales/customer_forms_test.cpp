// The walk-in customer and the bill account driven from the keyboard on both sale screens: the
// counter screen's customer tab (look-up with family members and points, the search list one
// key behind, Enter taking an entry, "Update", the history), the account pick lists with F2, Enter,
// Esc and F10, the blocked-account warning of the main screen; the new-bill reset's history step;
// and the import of a sale order's lines into each screen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/globals.h"
#include "masters/frmAccount.h"
#include "platform/behaviours.h"
#include "platform/forms.h"
#include "platform/widgets.h"
#include "sales/frmSale1.h"
#include "sales/frmSale2.h"
#include "sales/orderimport.h"
#include "core/counter.h"
#include "core/parking.h"
#include "documents/lines.h"
#include "support/fixture.h"

namespace {

class CustomerForms : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The screens' import is their own business here: no list answers it but the tests'.
        sales::registerOrderImport({});
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gFromDate = QDate(2026, 1, 1);
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')");
        company("INSERT INTO HEAD (AcNo, AcName, MNo, Add1, Status) VALUES ('C001', 'Ravi Traders', '9811111111', 'Main Rd', '1')");
        company("INSERT INTO HEAD (AcNo, AcName, MNo, Add1) VALUES ('C002', 'Rani Stores', '9822222222', 'Hill Rd')");
        company("INSERT INTO CUSTOMER (MOBILE, EMAIL, CNAME, ADD1, FPER1, FMPER1, FPER2, FMPER2, DISC, OPPOINT) "
                "VALUES ('9876543210', 'asha@x.in', 'Asha', 'Lane 1', 'Ravi', '9000000011', 'Mina', '9000000012', 0, 20)");
        company("INSERT INTO CUSTOMER (MOBILE, EMAIL, CNAME, ADD1) VALUES ('9812345678', 'bala@y.in', 'Bala', 'Lane 2')");
        company("INSERT INTO SALE (Sr, BillNo, VDate, Mobile, CustName, AcName, BAmt, POINTCR) "
                "VALUES ('S', 'S1', ?, '9876543210', 'Asha', 'COUNTER SALE', 100, 100)",
                {QDate(2026, 3, 2)});
        company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnInclusive, OnMrp) VALUES ('EX12', 12.5, 0, '0', '0')");
    }
    void TearDown() override {
        sales::registerOrderImport({});
        vt::deleteWindows();
        vt::CompanyTest::TearDown();
    }
    template <class F>
    F* open() {
        auto* f = platform::showForm<F>();
        vt::waitActive(f);
        f->aVdate->setText(QStringLiteral("15/03/2026"));
        return f;
    }
    // The counter screen's tender window on the customer tab.
    void customerTab(frmSale1* f) {
        f->Frame9->show();
        f->SSTab1->setCurrentWidget(f->FCUST);
        f->txtFrom->setText(QStringLiteral("01/01/2026"));
        f->txtUpto->setText(QStringLiteral("31/03/2026"));
    }
    static documents::BillLine orderLine(const char* code, const char* name, double qty, double rate) {
        documents::BillLine l;
        l.recType = documents::kSaleLine;
        l.iCode = QString::fromLatin1(code);
        l.iName = QString::fromLatin1(name);
        l.bhNo = QStringLiteral("B1");
        l.qty = qty;
        l.rate = rate;
        l.total = qty * rate;
        l.tax = QStringLiteral("EX12");
        return l;
    }
};

}  // namespace

TEST_P(CustomerForms, CounterScreenCustomerTabLooksUpSearchesAndUpdates) {
    frmSale1* f = open<frmSale1>();
    customerTab(f);
    // The search list follows the mobile box one key behind: "9", "8" lists the mobiles of "9".
    f->txtMobile->setFocus();
    vt::type(f->txtMobile, QStringLiteral("98"));
    EXPECT_TRUE(platform::isShown(f->LVCustomer));
    EXPECT_EQ(f->LVCustomer->count(), 2);
    vt::type(f->txtMobile, QStringLiteral("7"));
    ASSERT_EQ(f->LVCustomer->count(), 2);  // still "9": the text before the "7"
    vt::type(f->txtMobile, QStringLiteral("6"));
    ASSERT_EQ(f->LVCustomer->count(), 1);  // "987"
    EXPECT_EQ(f->LVCustomer->itemText(0, 0), QStringLiteral("9876543210"));
    EXPECT_EQ(f->LVCustomer->itemText(0, 1), QStringLiteral("Asha"));
    // Enter takes the entry into four boxes and moves on to the e-mail box, whose leaving looks
    // the customer up: family members, points behind "Point: ", the history.
    f->LVCustomer->setSelectedRow(0);
    vt::enter(f->txtMobile);
    EXPECT_EQ(f->txtMobile->text(), QStringLiteral("9876543210"));
    EXPECT_EQ(f->txtEmail->text(), QStringLiteral("asha@x.in"));
    EXPECT_EQ(f->txtAdd1->text(), QStringLiteral("Lane 1"));
    EXPECT_FALSE(platform::isShown(f->LVCustomer));
    EXPECT_TRUE(vt::focusIsOn(f->txtEmail));
    EXPECT_EQ(f->txtFName1->text(), QStringLiteral("Ravi"));
    EXPECT_EQ(f->txtFmobile2->text(), QStringLiteral("9000000012"));
    EXPECT_EQ(f->txtPoints->text(), QStringLiteral("Point: 120"));
    EXPECT_EQ(f->MSGridCustomerSale->TextMatrix(1, 2), QStringLiteral("S1"));
    EXPECT_EQ(f->MSGridCustomerSale->TextMatrix(2, 5), QStringLiteral("Total"));
    EXPECT_EQ(f->MSGridCustomerSale->TextMatrix(2, 6), QStringLiteral("100.00"));

    // The Enter order of the tab, through the family members to "Update".
    const std::pair<QWidget*, QWidget*> order[] = {
        {f->txtAdd2, f->txtArea},         {f->txtArea, f->txtCity},       {f->txtCity, f->txtadd3},
        {f->txtadd3, f->txtPhone},        {f->txtPhone, f->txtFMobile1},  {f->txtFMobile1, f->txtFName1},
        {f->txtFName1, f->txtFmobile2},   {f->txtFmobile2, f->txtFName2}, {f->txtFName2, f->txtCDisc},
        {f->txtCDisc, f->txtOpPoint},     {f->txtOpPoint, f->cmdUpdate},
    };
    for (const auto& [from, to] : order) {
        from->setFocus();
        vt::enter(from);
        EXPECT_TRUE(vt::focusIsOn(to)) << from->objectName().toStdString();
    }

    // "Update": a short mobile is refused; a new mobile is inserted with its family members.
    f->txtMobile->setText(QStringLiteral("900000001"));
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdUpdate);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Invalid Mobile No ")});
    f->txtMobile->setText(QStringLiteral("9000000001"));
    f->txtFName1->setText(QStringLiteral("Kiran"));
    dialogs.answer(platform::vbOK);
    vt::click(f->cmdUpdate);
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("your record updated !!"));
    EXPECT_EQ(vt::one("SELECT FPER1 FROM CUSTOMER WHERE MOBILE = '9000000001'"), QStringLiteral("Kiran"));

    // "Search by Email " ticked: the e-mail box searches the e-mails.
    f->chkemail->setChecked(true);
    vt::retype(f->txtEmail, QStringLiteral("bal"));
    ASSERT_EQ(f->LVCustomer->count(), 1);
    EXPECT_EQ(f->LVCustomer->itemText(0, 0), QStringLiteral("9812345678"));
}

// The search list's captions and widths (twips) on both screens, after the first fill and after
// a refill that follows a column the cashier narrowed.
TEST_P(CustomerForms, CustomerSearchListColumnsHoldAfterEveryFill) {
    struct Column {
        const char* caption;
        int twips;
    };
    const std::vector<Column> wide = {{"Mobile", 1500}, {"Customer", 2500}, {"email", 2500}, {"Address", 2500},
                                      {"", 2500},       {"Land Mark", 2500}, {"Area", 1500}, {"City", 1500}};
    auto expectColumns = [](platform::ListView* lv, const std::vector<Column>& cols, const char* when) {
        ASSERT_EQ(lv->columnCount(), int(cols.size())) << when;
        for (int c = 0; c < int(cols.size()); ++c) {
            EXPECT_EQ(lv->columnHeader(c), QString::fromLatin1(cols[c].caption)) << when << " column " << c;
            EXPECT_EQ(lv->columnWidth(c), platform::twips(cols[c].twips)) << when << " column " << c;
        }
    };
    {
        // The counter screen: four columns, filled as the mobile box is typed into.
        frmSale1* f = open<frmSale1>();
        customerTab(f);
        f->txtMobile->setFocus();
        vt::type(f->txtMobile, QStringLiteral("98"));
        ASSERT_EQ(f->LVCustomer->count(), 2);
        const std::vector<Column> four(wide.begin(), wide.begin() + 4);
        expectColumns(f->LVCustomer, four, "first fill");
        f->LVCustomer->setColumnWidth(1, 7);
        vt::type(f->txtMobile, QStringLiteral("7"));
        expectColumns(f->LVCustomer, four, "refill");
        vt::deleteWindows();
    }
    {
        // The main screen: eight columns, filled at load and again while the list is shown.
        frmSale2* f = open<frmSale2>();
        expectColumns(f->LVCustomer, wide, "load");
        EXPECT_EQ(f->LVCustomer->count(), 2);
        platform::showList(f->LVCustomer);
        f->LVCustomer->setColumnWidth(5, 7);
        vt::retype(f->txtMobile, QStringLiteral("9876"));
        ASSERT_EQ(f->LVCustomer->count(), 1);
        expectColumns(f->LVCustomer, wide, "refill");
    }
}

TEST_P(CustomerForms, AccountPickListsAndTheirKeys) {
    // The counter screen: the list narrows with the name box; F2 shows it (and prints nothing);
    // Enter takes the chosen row into both boxes; a blocked account is not warned of here.
    frmSale1* f1 = open<frmSale1>();
    f1->Frame9->show();
    f1->SSTab1->setCurrentWidget(f1->FPayment);
    vt::retype(f1->txtAcName, QStringLiteral("Ra"));
    EXPECT_EQ(f1->ListofCustomer->count(), 2);
    EXPECT_EQ(f1->ListofCustomer->itemText(0, 1), QStringLiteral("Rani Stores"));
    vt::retype(f1->txtAcName, QStringLiteral("9811"));  // by mobile
    ASSERT_EQ(f1->ListofCustomer->count(), 1);
    EXPECT_EQ(f1->ListofCustomer->itemText(0, 0), QStringLiteral("C001"));
    vt::key(f1->txtAcName, Qt::Key_F2);
    EXPECT_TRUE(platform::isShown(f1->ListofCustomer));
    EXPECT_EQ(vt::count("SALE"), 1);  // F2 in the name box printed (and saved) nothing
    f1->ListofCustomer->setSelectedRow(0);
    vt::enter(f1->ListofCustomer);
    EXPECT_EQ(f1->txtAcName->text(), QStringLiteral("Ravi Traders"));
    EXPECT_EQ(f1->txtAcNo->text(), QStringLiteral("C001"));
    EXPECT_FALSE(platform::isShown(f1->ListofCustomer));
    vt::leave(f1->txtAcName, f1->txtCashAmt);
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    // The number box: Enter to the name box, Esc to the save button.
    vt::enter(f1->txtAcNo);
    EXPECT_TRUE(vt::focusIsOn(f1->txtAcName));
    vt::key(f1->txtAcNo, Qt::Key_Escape);
    EXPECT_TRUE(vt::focusIsOn(f1->cmdNew));
    // Esc hides the list; F10 opens the account master beside the screen.
    vt::key(f1->txtAcName, Qt::Key_F2);
    vt::key(f1->txtAcName, Qt::Key_Escape);
    EXPECT_FALSE(platform::isShown(f1->ListofCustomer));
    vt::key(f1->txtAcName, Qt::Key_F10);
    EXPECT_NE(platform::findForm<frmAccount>(), nullptr);
    vt::deleteWindows();

    // The main screen: F2 and Enter on an empty name show the list; the number box's keys; the
    // blocked warning when the name is left.
    frmSale2* f2 = open<frmSale2>();
    vt::retype(f2->txtAcName, QString());
    vt::enter(f2->txtAcName);
    EXPECT_TRUE(platform::isShown(f2->ListofCustomer));
    vt::key(f2->txtAcName, Qt::Key_Escape);
    EXPECT_FALSE(platform::isShown(f2->ListofCustomer));
    vt::key(f2->txtAcName, Qt::Key_F2);
    EXPECT_TRUE(platform::isShown(f2->ListofCustomer));
    EXPECT_EQ(vt::count("SALE"), 1);
    vt::retype(f2->txtAcNo, QStringLiteral("C002"));
    EXPECT_EQ(f2->txtAcName->text(), QStringLiteral("Rani Stores"));
    vt::enter(f2->txtAcNo);
    EXPECT_TRUE(vt::focusIsOn(f2->txtAcName));
    vt::key(f2->txtAcNo, Qt::Key_Escape);
    EXPECT_TRUE(vt::focusIsOn(f2->cmdNew));
    dialogs.answer(platform::vbOK);
    vt::retype(f2->txtAcName, QStringLiteral("Ravi Traders"));
    vt::leave(f2->txtAcName, f2->txtICode);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Ravi Traders is a blocked customer ")});
    EXPECT_EQ(f2->txtAcNo->text(), QStringLiteral("C001"));
}

TEST_P(CustomerForms, TheNewBillResetRefillsTheHistory) {
    frmSale2* f2 = open<frmSale2>();
    f2->txtFrom->setText(QStringLiteral("01/01/2026"));
    f2->txtUpto->setText(QStringLiteral("31/03/2026"));
    f2->txtMobile->setText(QStringLiteral("9876543210"));
    f2->cmdRefresh_Click();
    EXPECT_EQ(f2->MSGridCustomerSale->TextMatrix(1, 2), QStringLiteral("S1"));
    f2->txtMobile->clear();
    f2->cmdRefresh_Click();
    EXPECT_EQ(f2->MSGridCustomerSale->TextMatrix(1, 2), QString());  // an empty mobile clears the grid
    vt::deleteWindows();

    frmSale1* f1 = open<frmSale1>();
    customerTab(f1);
    f1->txtMobile->setText(QStringLiteral("9876543210"));
    f1->cmdRefresh_Click();
    EXPECT_EQ(f1->MSGridCustomerSale->TextMatrix(1, 2), QStringLiteral("S1"));
    EXPECT_EQ(f1->txtAcNo->text(), QStringLiteral("CSALE"));
}

TEST_P(CustomerForms, OrderImportReloadsEachScreen) {
    // Until the pending-order list registers itself, the command is disabled.
    frmSale1* f1 = open<frmSale1>();
    EXPECT_FALSE(f1->Import_From_Order->isEnabled());
    vt::deleteWindows();

    // A stand-in for the list: it imports two lines at once for the request it is given.
    std::vector<sales::OrderImportRequest> seen;
    sales::registerOrderImport([&](const sales::OrderImportRequest& r) {
        seen.push_back(r);
        sales::importOrderLines(AccLib::gConn, r, {orderLine("I1", "Soap", 2, 50), orderLine("I2", "Oil", 1, 120)});
    });
    f1 = open<frmSale1>();
    ASSERT_TRUE(f1->Import_From_Order->isEnabled());
    // An account of no HEAD row opens no list.
    f1->txtAcNo->setText(QStringLiteral("NOPE"));
    dialogs.answer(platform::vbOK);
    f1->Import_From_Order->trigger();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Invalid Customer !!")});
    EXPECT_TRUE(seen.empty());
    f1->txtAcNo->setText(QStringLiteral("C002"));
    f1->Import_From_Order->trigger();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].acNo, QStringLiteral("C002"));
    EXPECT_EQ(seen[0].billNo, f1->txtbillno->text());
    // The counter screen's grid holds the imported lines and the bill is totalled; the hand-over
    // slot is empty again.
    EXPECT_EQ(f1->MSGRID->TextMatrix(1, 1), QStringLiteral("I1"));
    EXPECT_EQ(f1->MSGRID->TextMatrix(2, 1), QStringLiteral("I2"));
    EXPECT_EQ(f1->txtSAmt->Text(), QStringLiteral("220"));
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    // A second import of the same item merges into its line.
    f1->Import_From_Order->trigger();
    EXPECT_EQ(f1->MSGRID->TextMatrix(1, 5), QStringLiteral("4"));
    EXPECT_EQ(f1->MSGRID->TextMatrix(3, 1), QString());
    vt::deleteWindows();

    // The main screen shows the slot's lines again, this counter's slot only.
    frmSale2* f2 = open<frmSale2>();
    ASSERT_TRUE(f2->Command1->isEnabled());
    vt::click(f2->Command1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].slot.slot, QStringLiteral("1"));
    EXPECT_EQ(seen[2].slot.counter, AccLib::counterName());
    EXPECT_EQ(f2->lv1->count(), 2);
    EXPECT_EQ(vt::count("SLDPARK", QStringLiteral("SLOT = '1'")), 2);
    EXPECT_EQ(vt::count("SLD"), 0);
}

VT_BOTH_ENGINES(CustomerForms);
