/*
 * Runs the master screens for accounts, account groups, loyalty programs, salesmen and customers,
 * and checks what they store, say and write to files. Tests on AccountMasters open a form
 * themselves and call its handlers directly; those on a FormTest fixture type, click and move the
 * focus, so that the order of events counts as well. An answer to a question is queued with
 * dialogs.answer before the action that asks it, and the prompts are read afterwards. Rows written
 * straight to the database are put in before the form opens, or are followed by LoadList, because
 * a form shows what it last loaded.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "admin/frmRpt.h"
#include "core/globals.h"
#include "masters/accounts.h"
#include "masters/frmAccount.h"
#include "masters/frmAccountGroup.h"
#include "masters/frmCustomerList.h"
#include "masters/frmLoyaltyprograms.h"
#include "masters/frmSaleMan.h"
#include "platform/rows.h"
#include "platform/widgets.h"
#include "platform/xlsx.h"
#include "support/fixture.h"

using namespace platform;

namespace {

class AccountMasters : public vt::CompanyTest {
protected:
    // Only the code and the name are set, which is enough for the list and for the duplicate
    // checks; the other columns keep their defaults.
    void head(const char* acNo, const char* name) {
        company("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)", {QString::fromLatin1(acNo), QString::fromLatin1(name)});
    }
    template <class F>
    F* open() {
        F* f = showForm<F>();
        // EXPECT is used because a googletest ASSERT can't stand in a function that returns a
        // value. The test goes on after a failure here, with a null pointer.
        EXPECT_NE(f, nullptr);
        return f;
    }
};

TEST_P(AccountMasters, AccountCodeProposal) {
    // The code is up to three letters of the name in capitals and the lowest free number of three
    // digits. With ABC001 and ABC003 stored, "abc co" fills the gap and gets ABC002. "AB CO" gives
    // the prefix AB, so the space never gets into a code.
    const struct { std::vector<const char*> stored; const char* name; const char* want; } cases[] = {
        {{}, "ABC TRADERS", "ABC001"},
        {{"ABC001", "ABC003"}, "abc co", "ABC002"},
        {{"ABC001", "ABC002", "ABC003"}, "ABCD", "ABC004"},
        {{}, "AB", "AB001"},
        {{"AB001"}, "AB CO", "AB002"},
    };
    for (const auto& c : cases) {
        // The cases share one database, so codes left by the case before would shift the proposed
        // number.
        company("DELETE FROM HEAD");
        for (const char* code : c.stored) head(code, code);
        EXPECT_EQ(masters::proposeAccountCode(AccLib::gConn, QString::fromLatin1(c.name)), QString::fromLatin1(c.want)) << c.name;
    }
}

// A new account never overwrites a stored one; an edit keeps its CurBal.
TEST_P(AccountMasters, SavingAccounts) {
    Row a{{"AcNo", "RAM001"}, {"AcName", "ram traders"}, {"GName", "SUNDRY DEBTORS"}, {"Dr", 500.0}, {"Cr", 200.0}};
    EXPECT_EQ(masters::checkAccount(a), masters::AccountCheck::Ok);
    EXPECT_EQ(masters::saveAccount(AccLib::gConn, a, true), masters::SaveOutcome::Inserted);
    // The balance of a new account is worked out from its opening figures: 500 debit less 200
    // credit is 300.
    EXPECT_EQ(scalar(AccLib::gConn, "SELECT CurBal FROM HEAD WHERE AcNo = 'RAM001'").toString().toDouble(), 300.0);
    EXPECT_EQ(scalar(AccLib::gConn, "SELECT AcName FROM HEAD WHERE AcNo = 'RAM001'").toString(), QStringLiteral("RAM TRADERS"));
    Row other = a;
    other.set("AcName", "SOMEONE ELSE");
    // The last argument says whether the account is new. With true, a stored code is refused and
    // the row stays as it was; with false, the same code is updated.
    EXPECT_EQ(masters::saveAccount(AccLib::gConn, other, true), masters::SaveOutcome::CodeTaken);
    a.set("Dr", 900.0);
    EXPECT_EQ(masters::saveAccount(AccLib::gConn, a, false), masters::SaveOutcome::Updated);
    EXPECT_EQ(scalar(AccLib::gConn, "SELECT Dr FROM HEAD WHERE AcNo = 'RAM001'").toDouble(), 900.0);
    // Dr is now 900, yet the balance is still 300 and not 900 - 200 = 700. An edit must not work
    // the balance out again, or whatever has been posted to it since would be lost.
    EXPECT_EQ(scalar(AccLib::gConn, "SELECT CurBal FROM HEAD WHERE AcNo = 'RAM001'").toString().toDouble(), 300.0);
    EXPECT_EQ(scalar(AccLib::gConn, "SELECT COUNT(*) FROM HEAD").toInt(), 1);
}

TEST_P(AccountMasters, AccountFormValidatesAndRefusesDeletingUsedAccounts) {
    head("RAM001", "RAM TRADERS");
    head("SIT001", "SITA STORES");
    // This one bill is what makes RAM001 a used account; SIT001 has none and can go.
    company("INSERT INTO SALE (BillNo, Sr, AcNo) VALUES ('1', 'S', 'RAM001')");
    auto* f = open<frmAccount>();
    f->cmdAdd_Click();
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Invalid Code!!"));
    f->cmdNew_Click();
    f->txtName->setText("ram traders");
    f->txtName_LostFocus();
    // The name was typed in small letters and is stored in capitals, so the duplicate check does
    // not depend on case.
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Customer Name already exist !!"));
    f->txtName->setText("Ravi");
    f->txtName_LostFocus();
    // Leaving the name box also proposes the code. No RAV code is stored, so the number is 001.
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("RAV001"));
    f->txtGroup->setEditText("BANK");
    f->cmdAdd_Click();
    EXPECT_EQ(scalar(AccLib::gConn, "SELECT AcName FROM HEAD WHERE AcNo = 'RAV001'").toString(), QStringLiteral("RAVI"));
    ASSERT_EQ(f->lv1->count(), 3);  // ordered by name: RAM, RAVI, SITA
    f->lv1->setSelectedRow(0);
    dialogs.answer(vbYes);
    f->cmdDelete_Click();
    EXPECT_TRUE(dialogs.prompts().last().contains(QStringLiteral("SALE")));
    EXPECT_EQ(scalar(AccLib::gConn, "SELECT COUNT(*) FROM HEAD").toInt(), 3);
    // The refused delete left all three rows in place, so SITA STORES is still at index 2.
    f->lv1->setSelectedRow(2);
    dialogs.answer(vbYes);
    f->cmdDelete_Click();
    EXPECT_EQ(scalar(AccLib::gConn, "SELECT COUNT(*) FROM HEAD WHERE AcNo = 'SIT001'").toInt(), 0);
}

// These tests depend on where the focus really goes, so they leave a box with vt::leave instead of
// calling its LostFocus handler.
class AccountForm : public vt::FormTest<frmAccount> {};

// A duplicate name is refused once on leaving the box; the second leave, Exit and the list's
// first row (current without a click) all work, and the save refuses the duplicate again.
TEST_P(AccountForm, RefusedNameDoesNotTrapTheFocus) {
    company("INSERT INTO HEAD (AcNo, AcName, GName, AcType) VALUES ('RAM001', 'RAM TRADERS', 'BANK', 'A')");
    open();
    form->cmdNew_Click();
    vt::type(form->txtName, "ram traders");
    vt::leave(form->txtName, form->txtAdd1);
    // Comparing the whole list, and not just its last entry, shows that the name was refused
    // exactly once.
    EXPECT_EQ(dialogs.prompts(), QStringList{"Customer Name already exist !!"});
    EXPECT_TRUE(vt::focusIsOn(form->txtName));
    vt::leave(form->txtName, form->txtAdd1);
    EXPECT_TRUE(vt::focusIsOn(form->txtAdd1));
    EXPECT_EQ(dialogs.prompts().size(), 1);
    // A group and a free code are filled in so that the duplicate name is the only thing left for
    // the save to refuse.
    form->txtGroup->setEditText("BANK");
    form->txtCode->setText("RAM002");
    form->cmdAdd_Click();
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Customer Name already exist !!"));
    EXPECT_EQ(vt::count("HEAD"), 1);

    // Edit with no row clicked loads the first one.
    form->cmdEdit_Click();
    EXPECT_EQ(form->txtCode->text(), QStringLiteral("RAM001"));
    // The code box is locked while a stored account is edited, so the save goes back to the same
    // AcNo.
    EXPECT_FALSE(form->txtCode->isEnabled());
    // A loaded account counts as an entry on the screen, so Exit asks and needs the queued yes to
    // close.
    dialogs.answer(vbYes);
    vt::click(form->CMDexit);
    EXPECT_EQ(platform::findForm<frmAccount>(), nullptr);
}

// Exit asks "Do you want to cancel  & Exit ?" only while an entry is on the screen: right after a
// save, whose entry boxes are empty again, it closes at once; No keeps a typed entry.
TEST_P(AccountForm, ExitAsksOnlyWhileAnEntryIsOnTheScreen) {
    open();
    form->cmdNew_Click();
    vt::type(form->txtName, "sita stores");
    vt::leave(form->txtName, form->txtAdd1);
    form->txtGroup->setEditText("SUNDRY DEBTORS");
    dialogs.answer(vbNo);
    vt::click(form->CMDexit);
    // The two spaces before the ampersand are part of the prompt and are compared.
    EXPECT_EQ(dialogs.prompts(), QStringList{"Do you want to cancel  & Exit ?"});
    ASSERT_EQ(platform::findForm<frmAccount>(), form);
    // Saving without typing anything again shows that the No left the entry whole, including the
    // code proposed when the name box was left.
    form->cmdAdd_Click();
    EXPECT_EQ(vt::count("HEAD", "AcName = 'SITA STORES'"), 1);
    EXPECT_TRUE(form->txtName->text().isEmpty());
    // Forgets the earlier question, so that the empty list below speaks of the second Exit alone.
    dialogs.clear();
    vt::click(form->CMDexit);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(platform::findForm<frmAccount>(), nullptr);
}

// A TEST_P suite runs only when it is instantiated, so each fixture class in this file needs its
// own line like this one.
VT_BOTH_ENGINES(AccountForm);

TEST_P(AccountMasters, DefaultGroupsAndRename) {
    auto* f = open<frmAccountGroup>();
    // Opening the form has already put the default groups in. The type box then holds "Main" and
    // those 19, which makes 20. The call below returns how many groups it had to add, here none.
    EXPECT_EQ(scalar(AccLib::gConn, "SELECT COUNT(*) FROM GRP").toInt(), 19);
    EXPECT_EQ(f->txtType->itemText(0), QStringLiteral("Main"));
    EXPECT_EQ(f->txtType->count(), 20);
    EXPECT_EQ(masters::ensureDefaultGroups(AccLib::gConn), 0);
    head("X1", "X");
    // The table holds just one head, so no WHERE is needed. Being in BANK, it shows whether the
    // rename reaches HEAD as well as GRP.
    company("UPDATE HEAD SET GName = 'BANK'");
    // Edit, change the name, save: the group is renamed and its heads follow.
    for (int r = 0; r < f->lv1->count(); ++r)
        if (f->lv1->itemText(r, 0) == QLatin1String("BANK")) f->lv1->setSelectedRow(r);
    f->cmdEdit_Click();
    f->agname->setText("BANK ACCOUNTS");
    f->cmdSave_Click();
    EXPECT_EQ(scalar(AccLib::gConn, "SELECT COUNT(*) FROM GRP WHERE GNAME = 'BANK ACCOUNTS'").toInt(), 1);
    EXPECT_EQ(scalar(AccLib::gConn, "SELECT GName FROM HEAD").toString(), QStringLiteral("BANK ACCOUNTS"));
    // The default list then brings a fresh BANK back at the next opening.
    EXPECT_EQ(masters::ensureDefaultGroups(AccLib::gConn), 1);
    f->agname->clear();
    f->cmdSave_Click();
    // The leading space belongs to the prompt.
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral(" Invalid Group !!"));
}

TEST_P(AccountMasters, OnlyOneDefaultLoyaltyProgram) {
    auto* f = open<frmLoyaltyprograms>();
    // Fills every box before each save, so a call never depends on what the one before left
    // behind. The amount and points are passed as text so that something other than a number can
    // be tried.
    auto save = [&](const char* name, const char* amount, const char* points, bool def) {
        f->txtLoyaltyProgram->setText(name);
        f->txtLoyaltyOffer->setText("10 percent off");
        f->txtSaleAmount->setText(amount);
        f->txtEarnPoints->setText(points);
        f->chkIsDefault->setChecked(def);
        f->Command1_Click();
    };
    save("Gold", "0", "5", true);
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Invalid Amount !!"));
    save("Gold", "abc", "5", true);
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Invalid Amount !!"));
    // The amount is valid here, so the check gets as far as the points. None of the three refused
    // saves may leave a row: the count below is 2, for Gold and Silver.
    save("Gold", "1000", "0", true);
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Invalid Points !!"));
    save("Gold", "1000", "5", true);
    save("Silver", "500", "2", true);
    EXPECT_EQ(scalar(AccLib::gConn, "SELECT COUNT(*) FROM LOYALTY").toInt(), 2);
    // Both programs were saved as the default, so saving Silver has to take the mark off Gold. If
    // both kept it, this query could just as well return Gold.
    EXPECT_EQ(scalar(AccLib::gConn, "SELECT LOYALTYNAME FROM LOYALTY WHERE ISDEFAULT = 1").toString(), QStringLiteral("Silver"));
    EXPECT_EQ(f->MSGRID->TextMatrix(1, 2), QStringLiteral("Silver"));  // newest first
    // Silver is in row 1 and Gold in row 2, under the heading in row 0. The grid has one row more
    // than these, so two programs give four.
    EXPECT_EQ(f->MSGRID->Rows(), 4);
    // Column 1 holds the program's id, the value a bill stores in LoyaltyID. The bill below
    // therefore ties up Silver and leaves Gold free.
    const int silver = f->MSGRID->TextMatrix(1, 1).toInt();
    company("INSERT INTO SALE (BillNo, Sr, LoyaltyID) VALUES ('1', 'S', ?)", {silver});
    f->MSGRID->setRow(1);
    dialogs.answer(vbYes);
    f->Command3_Click();
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("transition exist cannot delete record"));
    // The refused delete keeps Silver in row 1, so row 2 is still Gold, which no bill uses.
    f->MSGRID->setRow(2);
    dialogs.answer(vbYes);
    f->Command3_Click();
    EXPECT_EQ(scalar(AccLib::gConn, "SELECT COUNT(*) FROM LOYALTY").toInt(), 1);
}

// The card, worked out by hand: sixteen lines, CR LF each, values trimmed and quoted.
TEST_P(AccountMasters, SalesmanCardInDevTxt) {
    // The label text comes from the master database and becomes the first quoted line of the card.
    master("INSERT INTO PMETER (BarLebal) VALUES (?)", {QStringLiteral("MY SHOP")});
    auto* f = open<frmSaleMan>();
    f->cmdNew_Click();
    f->txtName->setText("rampart");
    f->txtName_LostFocus();
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("RAM001"));
    // The outer spaces are there to be trimmed; the card below has the address without them.
    f->txtAdd1->setText(" 12 Main Road ");
    f->txtPhone->setText("0471");
    f->txtMobile->setText("98470 12345");
    f->cmdSave_Click();
    // This row is written behind the form's back, so the list has to be loaded again. It has no
    // BarCode, a name with quotes and a tab in the address, each of which the second card must
    // deal with.
    company("INSERT INTO SMAN (SCode, SName, Add1) VALUES ('SAY001', 'SAYS \"HI\"', 'line\tbreak')");
    f->LoadList();
    ASSERT_EQ(f->LV1->count(), 2);
    f->LV1->setSelectedRow(0);  // RAMPART
    f->cmdCard_Click();
    QFile dev(AccLib::programFile("DEV.txt"));
    ASSERT_TRUE(dev.open(QIODevice::ReadOnly));
    // The whole file is compared byte for byte, down to the line end after the last N. A value
    // that was not entered keeps its line with empty quotes, as at A17,224, and the two phone
    // numbers share one line with a comma between them.
    EXPECT_EQ(dev.readAll(), QByteArray("ON,D\r\nQ304,1\r\nq405\r\nS2\r\nD7\r\nZT\r\nJF\r\nN\r\n"
                                        "A18,6,0,4,2,2,N,\"MY SHOP\"\r\n"
                                        "B13,107,0,1,2,0,59,B,\"RAM001\"\r\n"
                                        "A13,70,0,1,2,2,N,\"RAMPART\"\r\n"
                                        "A17,197,0,2,1,1,N,\"12 Main Road\"\r\n"
                                        "A17,224,0,2,1,1,N,\"\"\r\n"
                                        "A18,249,0,2,1,1,N,\"0471, 98470 12345\"\r\n"
                                        "P1\r\nN\r\n"));
    // The file must be closed here, because the second card is written to the same path and this
    // QFile is opened again to read it.
    dev.close();
    // The card just written is what the text viewer shows.
    auto* viewer = platform::FormRegistry::instance().find(QStringLiteral("frmRpt"));
    // Ends the test before the cast below would use a null pointer.
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(static_cast<frmRpt*>(viewer)->text().contains(QStringLiteral("RAMPART")));
    // A salesman without a barcode gets one; quotes and control characters never reach the printer raw.
    f->LV1->setSelectedRow(1);
    f->cmdCard_Click();
    // The missing barcode is filled with the salesman's own code and stored, not only printed.
    EXPECT_EQ(scalar(AccLib::gConn, "SELECT BarCode FROM SMAN WHERE SCode = 'SAY001'").toString(), QStringLiteral("SAY001"));
    ASSERT_TRUE(dev.open(QIODevice::ReadOnly));
    const QByteArray card = dev.readAll();
    // In the file each quote inside the name has a backslash before it, so it does not end the
    // quoted text. The tab in the address has become a single space.
    EXPECT_TRUE(card.contains("A13,70,0,1,2,2,N,\"SAYS \\\"HI\\\"\"\r\n"));
    EXPECT_TRUE(card.contains("A17,197,0,2,1,1,N,\"line break\"\r\n"));
}

TEST_P(AccountMasters, SalesmanOnBillsIsNotDeleted) {
    company("INSERT INTO SMAN (SCode, SName) VALUES ('RAM001', 'RAMPART')");
    // A single sale line that carries the salesman's code is enough to block the delete.
    company("INSERT INTO SLD (BillNo, Rec_Type, SMan) VALUES ('1', 'S', 'RAM001')");
    auto* f = open<frmSaleMan>();
    f->LV1->setSelectedRow(0);
    f->cmdDelete_Click();
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Transaction  exist in this Sales Man !! Can't Delete"));
    company("DELETE FROM SLD");
    // With the line gone the delete goes ahead once confirmed, so a yes is queued. The third click
    // finds an empty list and has to say so.
    dialogs.answer(vbYes);
    f->cmdDelete_Click();
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Sales Man deleted."));
    f->cmdDelete_Click();
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("No Sales Man to delete."));
}

// A local gateway records the requests the bulk SMS sends.
TEST_P(AccountMasters, CustomerListFilterDeleteAndBulkSms) {
    company("INSERT INTO CUSTOMER (MOBILE, CNAME, EMAIL, CITY) VALUES ('9847000001', 'KESTREL', 'k@x.in', 'KOCHI')");
    company("INSERT INTO CUSTOMER (MOBILE, CNAME, EMAIL, CITY) VALUES ('9847000002', 'ANNA & CO', 'a@x.in', '98_TOWN')");
    // Two numbers begin with 98 and this one with 70, so a filter on 98 leaves it out. It is also
    // the one customer with a bill, which decides the delete at the end.
    company("INSERT INTO CUSTOMER (MOBILE, CNAME) VALUES ('7000000003', 'BILLED')");
    company("INSERT INTO SALE (BillNo, Sr, Mobile) VALUES ('1', 'S', '7000000003')");
    QTcpServer gateway;
    // No port is given, so the system picks a free one; the gateway file below is written with the
    // number it chose.
    ASSERT_TRUE(gateway.listen(QHostAddress::LocalHost));
    QStringList requests;
    QObject::connect(&gateway, &QTcpServer::newConnection, [&] {
        QTcpSocket* s = gateway.nextPendingConnection();
        // The socket is also the context object, so the connection goes away with it. The gateway
        // lives on the test's own thread and can answer only while events are handled during the
        // send.
        QObject::connect(s, &QTcpSocket::readyRead, s, [s, &requests] {
            const QByteArray data = s->readAll();
            // Keeps only the request line, the text up to the first line end, which holds the
            // whole query.
            requests << QString::fromLatin1(data.left(data.indexOf("\r\n")));
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK");
            s->disconnectFromHost();
        });
    });
    // The file ties the name GW to an address, with a tab between them, and the SMS row below
    // names GW as its gateway. The ampersand in the password is there to show that values are
    // escaped in the query.
    vt::writeFile(AccLib::programFile("SmsGateway.txt"), QStringLiteral("GW\t127.0.0.1:%1\r\n").arg(gateway.serverPort()).toLatin1());
    master("INSERT INTO SMS (SMSAPI, SMSID, SMSPASSWORD) VALUES ('GW', 'shop', 'p&w')");

    auto* f = open<frmCustomerList>();
    ASSERT_EQ(f->LV1->count(), 3);
    EXPECT_EQ(f->LV1->itemText(0, 1), QStringLiteral("ANNA & CO"));
    // As a wildcard, the underscore would match any character, and both numbers that begin with
    // 984 would be listed. Taken literally, it matches only the city 98_TOWN.
    f->txtFilter->setText("98_");  // typed wildcards match literally
    f->LoadList();
    ASSERT_EQ(f->LV1->count(), 1);
    f->txtFilter->setText("98");
    f->LoadList();
    EXPECT_EQ(f->LV1->count(), 2);
    f->Command3->click();  // Select All
    f->txtMSg->setText("Dear <Customer> & <customer>");
    f->Command4_Click();
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("SMS Process Done"));
    ASSERT_EQ(requests.size(), 2);
    // Only <Customer>, with its capital, is replaced by the name; <customer> goes out as typed, as
    // %3Ccustomer%3E. The stored 9847000001 is sent with 91 in front, and & becomes %26 both in
    // the password and in the text.
    EXPECT_EQ(requests[0], QStringLiteral("GET /sms.aspx?Id=shop&Pwd=p%26w&PhNo=919847000001&Text=Dear%20KESTREL%20%26%20%3Ccustomer%3E HTTP/1.1"));
    f->Command5->click();  // Invert All clears every tick
    EXPECT_FALSE(f->LV1->isChecked(0));
    // Nothing ticked: nothing is sent, and the operator is told so.
    dialogs.clear();
    f->Command4_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("No row is ticked !!")});
    // The count is still the two requests of the first send.
    EXPECT_EQ(requests.size(), 2);
    // Without the filter all three customers are listed and ticked. Two are deleted, and the
    // prompt names the number of the one that was kept.
    f->txtFilter->clear();
    f->LoadList();
    f->Command3->click();
    dialogs.answer(vbYes);
    f->cmdDelete_Click();
    EXPECT_EQ(scalar(AccLib::gConn, "SELECT COUNT(*) FROM CUSTOMER").toInt(), 1);  // the billed customer stays
    EXPECT_TRUE(dialogs.prompts().last().contains(QStringLiteral("7000000003")));
}

// Edit loads a program and the button reads "&Update"; after the update the form is back in new
// entry, and the next save adds a program.
TEST_P(AccountMasters, LoyaltyEditThenUpdateThenNew) {
    company("INSERT INTO LOYALTY (LOYALTYNAME, LOYALTYOFFER, LOYALTYONSALE, EARNPOINT, ISDEFAULT, ISACTIVE) "
            "VALUES ('Gold', 'ten off', 1000, 5, 0, 1)");
    auto* f = open<frmLoyaltyprograms>();
    f->MSGRID->setRow(1);
    f->Command2_Click();
    EXPECT_EQ(f->Command1->text(), QStringLiteral("&Update"));
    EXPECT_EQ(f->txtLoyaltyProgram->text(), QStringLiteral("Gold"));
    EXPECT_EQ(f->txtSaleAmount->text(), QStringLiteral("1000"));
    EXPECT_TRUE(f->ChkIsActive->isChecked());
    // The id box is filled while a stored program is being edited and is empty again after the
    // update.
    EXPECT_FALSE(f->txtID->text().isEmpty());
    f->txtEarnPoints->setText("7");
    f->Command1_Click();
    EXPECT_EQ(f->Command1->text(), QStringLiteral("&Save"));
    EXPECT_TRUE(f->txtLoyaltyProgram->text().isEmpty());
    EXPECT_TRUE(f->txtID->text().isEmpty());
    EXPECT_TRUE(f->ChkIsActive->isChecked());  // the check boxes keep their state
    EXPECT_EQ(scalar(AccLib::gConn, "SELECT EARNPOINT FROM LOYALTY").toDouble(), 7.0);
    // If the form still held the edited program, this save would overwrite Gold and the count
    // below would stay at 1.
    f->txtLoyaltyProgram->setText("Silver");
    f->txtLoyaltyOffer->setText("five off");
    f->txtSaleAmount->setText("500");
    f->txtEarnPoints->setText("2");
    f->Command1_Click();
    EXPECT_EQ(vt::count("LOYALTY"), 2);
}

class SalesmanForm : public vt::FormTest<frmSaleMan> {};

// New opens the entry frame; a taken code is said once on leaving the code box and does not
// hold the focus; saving it changes the stored salesman; Refresh returns to browsing.
TEST_P(SalesmanForm, TakenCodeIsSaidOnceAndSaveUpdates) {
    company("INSERT INTO SMAN (SCode, SName, BarCode) VALUES ('RAM001', 'RAMESH', 'RAM001')");
    open();
    // While browsing, the entry frame is closed and New is open; clicking New turns both round,
    // and a save turns them back.
    EXPECT_FALSE(form->Frame1->isEnabled());
    EXPECT_TRUE(form->cmdNew->isEnabled());
    vt::click(form->cmdNew);
    EXPECT_TRUE(form->Frame1->isEnabled());
    EXPECT_FALSE(form->cmdNew->isEnabled());
    EXPECT_TRUE(form->cmdSave->isEnabled());
    vt::type(form->txtName, "rampart");
    vt::leave(form->txtName, form->txtCode);
    EXPECT_EQ(form->txtName->text(), QStringLiteral("RAMPART"));
    // RAMPART and the stored RAMESH share the prefix RAM, and 001 is taken, so the proposal is
    // RAM002.
    EXPECT_EQ(form->txtCode->text(), QStringLiteral("RAM002"));
    // The proposed code is replaced by the taken one on purpose, to reach the warning and then the
    // save over it.
    vt::retype(form->txtCode, "RAM001");
    vt::leave(form->txtCode, form->txtAdd1);
    EXPECT_EQ(dialogs.prompts(), QStringList{"Code Already Exist !!"});
    EXPECT_TRUE(vt::focusIsOn(form->txtCode));
    vt::leave(form->txtCode, form->txtAdd1);
    EXPECT_TRUE(vt::focusIsOn(form->txtAdd1));
    EXPECT_EQ(dialogs.prompts().size(), 1);
    vt::type(form->txtAdd1, "12 Main Road");
    vt::click(form->cmdSave);
    // Still one row: the save changed RAMESH to RAMPART under the same code instead of adding a
    // salesman, and the barcode was kept.
    EXPECT_EQ(vt::count("SMAN"), 1);
    EXPECT_EQ(vt::one("SELECT SName FROM SMAN WHERE SCode = 'RAM001'"), QStringLiteral("RAMPART"));
    EXPECT_EQ(vt::one("SELECT BarCode FROM SMAN WHERE SCode = 'RAM001'"), QStringLiteral("RAM001"));
    EXPECT_FALSE(form->Frame1->isEnabled());
    EXPECT_TRUE(form->cmdNew->isEnabled());

    // Save with an empty code is refused; Edit on the list fills the boxes.
    vt::click(form->cmdEdit);
    EXPECT_EQ(form->txtCode->text(), QStringLiteral("RAM001"));
    vt::retype(form->txtCode, "");
    vt::click(form->cmdSave);
    // The refusal also puts the focus in the code box, where the missing value belongs.
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Invalid Item Code"));
    EXPECT_EQ(dialogs.shown().back().style, int(vbInformation));
    EXPECT_TRUE(vt::focusIsOn(form->txtCode));
}

VT_BOTH_ENGINES(SalesmanForm);

class CustomerListForm : public vt::FormTest<frmCustomerList> {};

// With no spreadsheet program the export says where the workbook is, although the list ignores
// every other export failure; a gateway that cannot be reached is said once per customer.
TEST_P(CustomerListForm, ExportSaysWhereAndSmsFailureIsShown) {
    company("INSERT INTO CUSTOMER (MOBILE, CNAME) VALUES ('09847000001', 'KESTREL')");
    QString written;
    // The hook stands in for opening the workbook: it notes the path, and its false means that no
    // program could open it.
    platform::setSpreadsheetOpenHook([&](const QString& p) {
        written = p;
        return false;
    });
    open();
    vt::click(form->Command1);
    // The hook refers to the local variable written, so it has to be removed before the test ends.
    platform::setSpreadsheetOpenHook(nullptr);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_TRUE(QFile::exists(written));
    EXPECT_TRUE(written.startsWith(QDir(AccLib::programFile("Export")).absolutePath())) << written.toStdString();
    // Exactly one message: the export reports where the workbook is and nothing else.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt,
              QStringLiteral("No spreadsheet program could open the workbook. It is saved as:\n") + QDir::toNativeSeparators(written));
    EXPECT_EQ(dialogs.shown()[0].style, int(vbOKOnly | vbExclamation));

    quint16 closedPort = 0;
    {
        // Listening on port 0 makes the system pick a free port. The server is closed at the end
        // of this block, so the number belongs to a port on which nothing listens and the
        // connection fails.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    vt::writeFile(AccLib::programFile("SmsGateway.txt"), QStringLiteral("GW\t127.0.0.1:%1\r\n").arg(closedPort).toLatin1());
    master("INSERT INTO SMS (SMSAPI, SMSID, SMSPASSWORD) VALUES ('GW', 'shop', 'pw')");
    // Drops the export's message, so that the list compared at the end holds only what the sending
    // said.
    dialogs.clear();
    vt::click(form->Command3);  // Select All
    form->txtMSg->setText("Dear <Customer>");
    vt::click(form->Command4);
    // There is one customer, so the failure is said once. The closing message follows even though
    // nothing was delivered.
    EXPECT_EQ(dialogs.prompts(), (QStringList{"ModuleName - SubmitSMSToGateway", "SMS Process Done"}));
}

VT_BOTH_ENGINES(CustomerListForm);

VT_BOTH_ENGINES(AccountMasters);

}  // namespace
