// The parameter form: its defaults, Apply's encodings and single transaction, reading back,
// the secrets kept in the credential store, OK's run-time margins, look-ups and the test mail.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QTabWidget>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "admin/frmParameter.h"
#include "admin/parameters.h"
#include "core/globals.h"
#include "platform/credentials.h"
#include "platform/forms.h"
#include "platform/rows.h"
#include "sales/screen.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace AccLib;

namespace {

// Keeps the last mail handed to recordMail and a running count, so a test can tell "no mail was
// sent" from "an empty mail was sent". It outlives a single test, so a test that counts must reset
// it first.
struct SentMail {
    QString to, subject, body, attachment;
    int count = 0;
} gSent;
void recordMail(const QString& to, const QString& subject, const QString& body, const QString& attachment) {
    // The braced list is evaluated before the assignment, so gSent.count + 1 reads the old count:
    // after one mail the count is 1, after a second it is 2, while the four texts are replaced.
    gSent = {to, subject, body, attachment, gSent.count + 1};
}

class ParamsApply : public vt::FormTest<frmParameter> {
protected:
    // A fatal failure or skip in the base SetUp only returns from that function, so it is checked
    // here before going on. The margins are globals that a previous test may have set through OK.
    // Each test gets its own temporary folder for credentials, so the stored secrets of one test
    // cannot reach the next.
    void SetUp() override {
        vt::FormTest<frmParameter>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        gUserName.clear();
        gLeftMargin = gTopMargin = 0;
        store_ = std::make_unique<QTemporaryDir>();
        useStore("A");
    }
    // The credential path and the mail sender are process-wide, so both are put back here.
    // Otherwise later tests would go on using a folder that is deleted with store_, or the
    // recording sender.
    void TearDown() override {
        platform::setCredentialStorePath(QString());
        admin::setMailSender(nullptr);
        vt::FormTest<frmParameter>::TearDown();
    }
    // Each name gets its own file under the test's folder, for example "A/credentials.json".
    // Switching the path while the database stays the same plays two computers that share one
    // company's data.
    void useStore(const char* computer) {
        platform::setCredentialStorePath(store_->filePath(QStringLiteral("%1/credentials.json").arg(computer)));
    }
    // A fresh window each time: the one open goes first.
    frmParameter* reopen() {
        // Unloading first makes the next open read the database and credential store again, so a
        // check on the returned form proves what was stored and not what was left in the boxes.
        // Use the returned pointer afterwards, not the earlier one.
        if (auto* f = platform::findForm<frmParameter>()) f->Unload();
        return open();
    }
    // The row count is checked on each call, so a save that adds a second parameter row fails in
    // whichever test reads it. EXPECT is used because ASSERT cannot return from a function with a
    // result; with no row, an empty record lets the test fail on its values instead of reading
    // past the end.
    QSqlRecord pmeter() {
        const auto rows = platform::select(gMasterConn, "SELECT * FROM PMETER");
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? QSqlRecord() : rows.front();
    }
    // Runs a new query each time, so it sees the latest Apply. Null and empty text both come back
    // as "", so a test that must tell them apart has to look at the record itself.
    QString col(const char* c) { return pmeter().value(c).toString(); }
    std::unique_ptr<QTemporaryDir> store_;
};

TEST_P(ParamsApply, EmptyFormShowsDefaultsAndApplyStoresTheirEncodings) {
    master("INSERT INTO SMS (SMSAPI, SMSSALE) VALUES ('gw', 'hello')");  // not shown without a PMETER row
    frmParameter* f = reopen();
    EXPECT_EQ(f->txtSMTP->text(), "465");
    EXPECT_EQ(f->txtSSize->text(), "SSize");
    EXPECT_EQ(f->txtColour->text(), "Colour");
    EXPECT_EQ(f->txtBatch->text(), "Batch");
    EXPECT_EQ(f->txtSMAN->text(), "SMAN");
    EXPECT_EQ(f->txtBarcode->currentText(), "ICODE+MRP");
    EXPECT_TRUE(f->chkdefaultcash->isChecked());
    EXPECT_TRUE(f->txtSale->toPlainText().isEmpty());
    EXPECT_EQ(f->tab1->tabText(f->tab1->currentIndex()), "Others");
    EXPECT_EQ(f->txtSaleFormat->count(), 10);
    EXPECT_EQ(f->txtBarCodeFormat->count(), 19);

    f->cmdApply_Click();
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.prompts().join('|').toStdString();
    const QSqlRecord r = pmeter();
    // These flags are stored as text with a leading blank, " 0" or " 1", while the next group has
    // no blank. The comparison is exact, so changing a column from one encoding to the other fails
    // here.
    for (const char* c : {"BarCode", "Negative", "ChangeSaleRate", "ChangePurRate", "FocusQty", "AllowModify", "Roundf", "ViewLog", "Extra"})
        EXPECT_EQ(r.value(c).toString(), " 0") << c;
    for (const char* c : {"STORED", "SentEmail", "WS"}) EXPECT_EQ(r.value(c).toString(), "0") << c;
    EXPECT_EQ(r.value("DefaultCash").toString(), "1");  // a new company takes the bill's amount as cash
    EXPECT_EQ(r.value("SMS").toInt(), 0);
    EXPECT_EQ(r.value("AutoPurchase").toInt(), 0);
    // toInt gives 0 for Null as well, so only this line proves that a real 0 was written.
    EXPECT_FALSE(r.value("SMS").isNull());
    EXPECT_EQ(r.value("LeftMargin").toString(), "0");
    EXPECT_EQ(r.value("TopMargin").toString(), "0");
    EXPECT_EQ(r.value("BARC").toString(), "1");
    // The empty column box counts as 0 and is raised to 1. Apply also writes that 1 back into the
    // box, so the form shows what was stored.
    EXPECT_EQ(f->txtBarCodeColumn->text(), "1");
    EXPECT_EQ(r.value("Email_smtp").toString(), "465");
    EXPECT_EQ(r.value("CAP_SMAN").toString(), "SMAN");
    EXPECT_EQ(r.value("BARGEN").toString(), "ICODE+MRP");
    for (const char* c : {"SaleRate", "BillMessage", "BarcodeDigit", "A0", "A9", "Email_Password", "TaxAcName", "API4"})
        EXPECT_EQ(r.value(c).toString(), "") << c;
    // The row inserted at the start must be gone: one row remains and its SMSSALE is empty,
    // because the boxes were empty when Apply ran.
    const auto sms = platform::select(gMasterConn, "SELECT * FROM SMS");
    ASSERT_EQ(sms.size(), 1u);  // replaced, not added to
    EXPECT_EQ(sms.front().value("SMSSALE").toString(), "");
}

// The texts are chosen to break careless saving: apostrophes would end an SQL literal, an
// ampersand is special in captions, and the barcode rule is typed freely instead of being picked
// from the list.
TEST_P(ParamsApply, ValuesRoundTripAsTyped) {
    frmParameter* f = reopen();
    f->chkBarcode->setChecked(true);
    f->ChkExtra->setChecked(true);
    f->chkStored->setChecked(true);
    f->chkSMS->setChecked(true);
    f->chkdefaultcash->setChecked(true);
    f->txtbillmessage->setText("Thank's, visit again");
    f->txtSDiscAcName->setEditText("O'Brien & Sons");
    f->txtBarcode->setEditText("MY-OWN-RULE");
    f->cmbBarCode->setCurrentRow(1);
    // Only the leading number is stored: "2.5 blanks" becomes "2.5" and "3abc" becomes "3". The
    // column box still shows "3abc" afterwards, since its number is already at least 1 and needs
    // no correction.
    f->txtLeftMargin->setText("2.5 blanks");
    f->txtBarCodeColumn->setText("3abc");
    f->A3->setText("K");
    f->txtSale->setPlainText("Dear <CUSTOMER>, bill <BILLNO> of <AMOUNT>");
    f->cmdApply_Click();
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(col("BarCode"), " 1");
    EXPECT_EQ(col("STORED"), "1");
    EXPECT_EQ(pmeter().value("SMS").toInt(), 1);
    EXPECT_EQ(col("LeftMargin"), "2.5");
    EXPECT_EQ(col("BARC"), "3");
    EXPECT_EQ(f->txtBarCodeColumn->text(), "3abc");
    // Selecting row 1 of the list, the second entry, stores that entry's text "13" and not its
    // index. On reopening, the same text is what finds the entry to select.
    EXPECT_EQ(col("BarcodeDigit"), "13");
    EXPECT_EQ(col("SdiscAcName"), "O'Brien & Sons");

    frmParameter* g = reopen();
    EXPECT_TRUE(g->chkBarcode->isChecked());
    EXPECT_TRUE(g->ChkExtra->isChecked());
    EXPECT_TRUE(g->chkSMS->isChecked());
    EXPECT_TRUE(g->chkdefaultcash->isChecked());
    EXPECT_FALSE(g->ChkNegative->isChecked());
    EXPECT_EQ(g->txtbillmessage->text(), "Thank's, visit again");
    EXPECT_EQ(g->txtSDiscAcName->currentText(), "O'Brien & Sons");
    EXPECT_EQ(g->txtBarcode->currentText(), "MY-OWN-RULE");
    ASSERT_EQ(g->cmbBarCode->selectedItems().size(), 1);
    EXPECT_EQ(g->cmbBarCode->selectedItems().front()->text(), "13");
    EXPECT_EQ(g->A3->text(), "K");
    EXPECT_EQ(g->txtSale->toPlainText(), "Dear <CUSTOMER>, bill <BILLNO> of <AMOUNT>");
}

// The courier manifest's nine settings, set in their frame, stored in their columns.
TEST_P(ParamsApply, TheManifestSettingsRoundTrip) {
    frmParameter* f = reopen();
    // Pairs each box with the column it must reach. The boxes get different values, v1 to v9 in
    // this order, so two swapped columns would show up as a mismatch. A new manifest setting needs
    // a pair here and, if added at the end, a new last value below.
    const std::vector<std::pair<QLineEdit*, const char*>> boxes = {
        {f->txtManifestSenderStore, "ManifestSenderStore"},   {f->txtManifestContents, "ManifestContents"},
        {f->txtManifestVendorCode, "ManifestVendorCode"},     {f->txtManifestShipperName, "ManifestShipperName"},
        {f->txtManifestReturnAddress1, "ManifestReturnAddress1"}, {f->txtManifestReturnAddress2, "ManifestReturnAddress2"},
        {f->txtManifestReturnAddress3, "ManifestReturnAddress3"}, {f->txtManifestReturnPin, "ManifestReturnPin"},
        {f->txtManifestCustomerCode, "ManifestCustomerCode"}};
    int i = 0;
    for (const auto& [box, column] : boxes) {
        EXPECT_EQ(box->parentWidget(), f->fraManifest);
        box->setText(QStringLiteral("v%1").arg(++i));
    }
    f->cmdApply_Click();
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.prompts().join('|').toStdString();
    i = 0;
    for (const auto& [box, column] : boxes) EXPECT_EQ(col(column), QStringLiteral("v%1").arg(++i)) << column;
    // Only the last pair is checked after reloading, so this shows that the settings are read back
    // but does not test each box's loading.
    frmParameter* g = reopen();
    EXPECT_EQ(g->txtManifestCustomerCode->text(), "v9");
}

// The weighing-scale settings (set by a statement: the form has no box for them) and any other
// column the form does not show outlive an Apply, and the sale screens still read them.
TEST_P(ParamsApply, ApplyKeepsTheColumnsTheFormHasNoBoxFor) {
    // Qty_Length starts as Null on purpose, to cover how a column that is carried over unchanged
    // is written when it has no value.
    master("INSERT INTO PMETER (SaleBillFormat, WPrefix, WPrefix_Size, Item_Length, Qty_Length, SSIZE) "
           "VALUES ('SFormat1', '21', '2', '5', NULL, 'kept')");
    for (const char* format : {"SFormat4", "Quopn"}) {  // a second Apply over the row the first wrote
        frmParameter* f = reopen();
        f->txtSaleFormat->setCurrentText(s(format));
        f->cmdApply_Click();
        EXPECT_TRUE(dialogs.shown().empty()) << dialogs.prompts().join('|').toStdString();
        const QSqlRecord r = pmeter();
        EXPECT_EQ(r.value("SaleBillFormat").toString(), format);
        EXPECT_EQ(r.value("WPrefix").toString(), "21");
        EXPECT_EQ(r.value("WPrefix_Size").toString(), "2");
        EXPECT_EQ(r.value("Item_Length").toString(), "5");
        EXPECT_EQ(r.value("Qty_Length").toString(), "");  // the row writer stores no Null text
        EXPECT_EQ(r.value("SSIZE").toString(), "kept");
    }
    // Reads the row through the sale screens' own reader, which turns '2' and '5' into numbers.
    // The fallbacks, -1 and an empty text, differ from the expected values, so an absent setting
    // fails instead of passing.
    const auto settings = sales::readSaleSettings(gMasterConn);
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->wPrefix.value_or(QString()), "21");
    EXPECT_EQ(settings->wPrefixSize.value_or(-1), 2);
    EXPECT_EQ(settings->itemLength.value_or(-1), 5);
}

TEST_P(ParamsApply, FlagsReadByNumericValueAndColumnInLabelNeverBelowOne) {
    // Mixes the blank-led and plain forms across columns: ' 1' and '1' must both tick a box, while
    // ' 0', '0' and Null must leave it clear. Loading therefore cannot depend on which form a
    // column is normally written in.
    master("INSERT INTO PMETER (BarCode, Negative, ChangeSaleRate, ChangePurRate, FocusQty, STORED, BarcodeDigit) "
           "VALUES (' 1', '1', ' 0', '0', NULL, '1', '')");
    frmParameter* f = reopen();
    EXPECT_TRUE(f->chkBarcode->isChecked());
    EXPECT_TRUE(f->ChkNegative->isChecked());
    EXPECT_FALSE(f->chkRateChangeSale->isChecked());
    EXPECT_FALSE(f->chkRateChangePurchase->isChecked());
    EXPECT_FALSE(f->ChkFocusQty->isChecked());
    EXPECT_TRUE(f->chkStored->isChecked());
    EXPECT_TRUE(f->cmbBarCode->selectedItems().isEmpty());
    EXPECT_EQ(f->txtSMTP->text(), "");  // a stored row replaces the defaults
    // Covers the ways to fall below one: zero, no leading number, nothing typed and a negative
    // number. Each is stored as "1" and shown as "1". The same window is used throughout, so
    // repeated Applies over an existing row are covered too.
    for (const char* typed : {"0", "abc", "", "-2"}) {
        f->txtBarCodeColumn->setText(typed);
        f->cmdApply_Click();
        EXPECT_EQ(col("BARC"), "1") << typed;
        EXPECT_EQ(f->txtBarCodeColumn->text(), "1") << typed;
    }
    // With no digit count selected in the list, Apply stores an empty text and does not pick an
    // entry by itself.
    EXPECT_EQ(col("BarcodeDigit"), "");
}

TEST_P(ParamsApply, SecretsGoToTheStoreAndTheirColumnsStayEmpty) {
    frmParameter* f = reopen();
    f->txtUserPassword->setText("mail-secret");
    f->txtSMSPass->setText("sms-key");
    EXPECT_EQ(f->txtUserPassword->echoMode(), QLineEdit::Password);
    f->cmdApply_Click();
    EXPECT_EQ(col("Email_Password"), "");
    EXPECT_EQ(platform::scalar(gMasterConn, "SELECT SMSPASSWORD FROM SMS").toString(), "");
    // The "-" fallback cannot be mistaken for a stored value, so a missing credential and an empty
    // one give different failures.
    EXPECT_EQ(platform::readCredential("Email_Password").value_or("-"), "mail-secret");
    EXPECT_EQ(platform::readCredential("SMSPASSWORD").value_or("-"), "sms-key");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(platform::credentialStorePath()).constData(), &st), 0);
    // The mask drops the file type bits that stat puts in the same field and leaves the permission
    // bits, which must be read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // the owner's only
    // The column is already known to be empty, so the text in the reopened box can only have come
    // from the credential store.
    EXPECT_EQ(reopen()->txtUserPassword->text(), "mail-secret");

    // Another computer, whose store knows neither: Apply writes no empty secret over anything.
    useStore("B");
    frmParameter* b = reopen();
    EXPECT_TRUE(b->txtUserPassword->text().isEmpty());
    b->cmdApply_Click();
    // An empty box must leave no entry at all, not an entry with empty text. Going back to store A
    // then shows that the Apply on B did not disturb the first computer's secret.
    EXPECT_FALSE(platform::readCredential("Email_Password").has_value());
    useStore("A");
    EXPECT_EQ(platform::readCredential("Email_Password").value_or("-"), "mail-secret");
}

// Covers both outcomes for a secret still held in its column. The mail password stays in its box,
// so Apply moves it to the store and empties the column. The SMS key's box is cleared and the
// store has none, so emptying the column would lose the only copy.
TEST_P(ParamsApply, ClearSecretOfOlderDataMovesToTheStoreOrIsKept) {
    master("INSERT INTO PMETER (Email_Password) VALUES ('legacy-pw')");
    master("INSERT INTO SMS (SMSPASSWORD) VALUES ('legacy-key')");
    frmParameter* f = reopen();
    EXPECT_EQ(f->txtUserPassword->text(), "legacy-pw");
    EXPECT_EQ(f->txtSMSPass->text(), "legacy-key");
    f->txtSMSPass->clear();  // nothing typed, nothing in this computer's store: the row keeps it
    f->cmdApply_Click();
    EXPECT_EQ(platform::readCredential("Email_Password").value_or("-"), "legacy-pw");
    EXPECT_EQ(col("Email_Password"), "");
    EXPECT_FALSE(platform::readCredential("SMSPASSWORD").has_value());
    EXPECT_EQ(platform::scalar(gMasterConn, "SELECT SMSPASSWORD FROM SMS").toString(), "legacy-key");
}

TEST_P(ParamsApply, FailedApplyLeavesTheOldRowsAndTheStore) {
    frmParameter* f = reopen();
    f->txtbillmessage->setText("first");
    f->cmdApply_Click();
    // Dropping the table makes the SMS half of Apply fail. BillMessage belongs to PMETER, so
    // finding "first" there later proves that both tables are written in one transaction. The
    // credential store is outside that transaction, so it must be shown separately to have stayed
    // unchanged.
    master("DROP TABLE SMS");
    f->txtbillmessage->setText("second");
    f->txtUserPassword->setText("new-secret");
    dialogs.expectError();
    f->cmdApply->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].prompt.startsWith("Error :"));
    // The error text is shown on screen, so it must not repeat the password typed into the form.
    EXPECT_FALSE(dialogs.shown()[0].prompt.contains("new-secret"));
    EXPECT_EQ(col("BillMessage"), "first");
    EXPECT_FALSE(platform::readCredential("Email_Password").has_value());
    EXPECT_EQ(f->txtbillmessage->text(), "second");  // the form keeps what was typed
}

// A box takes at most what its column holds; a longer text of a box without a limit (an SMS
// template) is refused before anything is written.
TEST_P(ParamsApply, TextLongerThanItsColumnIsRefusedBeforeWriting) {
    frmParameter* f = reopen();
    EXPECT_EQ(f->txtbillmessage->maxLength(), 50);
    EXPECT_EQ(f->txtBarLebal->maxLength(), 15);
    EXPECT_EQ(f->txtDimID->maxLength(), platform::columnWidth("SMS", "DIMID"));
    f->txtbillmessage->setText("first");
    f->cmdApply->click();
    const int width = platform::columnWidth("SMS", "SMSSALE");
    // The width must be a real limit, or width + 1 below would not be a text that is one character
    // too long.
    ASSERT_GT(width, 0);
    f->txtbillmessage->setText("second");
    f->txtSale->setPlainText(QString(width + 1, QLatin1Char('s')));
    dialogs.expectError();
    f->cmdApply->click();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().front().startsWith("Error :"));
    // The message has to name the limit, so the user knows how far to shorten the text.
    // BillMessage still being "first" then shows that the refusal came before the other table was
    // changed.
    EXPECT_TRUE(dialogs.prompts().front().contains(QString::number(width))) << dialogs.prompts().front().toStdString();
    EXPECT_EQ(col("BillMessage"), "first");
}

// A missing folder brings up a message but the path is stored all the same. The dialogs are
// cleared before the second Apply, or the first warning would still be listed and hide whether an
// existing folder is accepted silently.
TEST_P(ParamsApply, BackupFolderIsOnlyAWarning) {
    frmParameter* f = reopen();
    f->txtBackupPath->setText(folder() + "/no/such/folder");
    f->cmdApply_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Backup path Not Exist"});
    EXPECT_EQ(col("AutoBackup"), folder() + "/no/such/folder");
    dialogs.clear();
    f->txtBackupPath->setText(folder());
    f->cmdApply_Click();
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_P(ParamsApply, OkSetsTheRunTimeMarginsAndStoresNothing) {
    struct Case {
        const char* left;
        int margin;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"abc", 0}, {"7 cm", 7}, {"", 0}, {"99999", 32767}};
    for (const Case& c : cases) {
        // OK closes the window, so each case has to open its own.
        frmParameter* f = reopen();
        f->txtLeftMargin->setText(c.left);
        f->txtTopMargin->setText("1.5");
        f->cmdOk_Click();
        EXPECT_EQ(gLeftMargin, c.margin) << c.left;
        EXPECT_EQ(gTopMargin, 2);
        EXPECT_FALSE(platform::findForm<frmParameter>());
    }
    EXPECT_EQ(platform::scalar(gMasterConn, "SELECT COUNT(*) FROM PMETER").toInt(), 0);
}

TEST_P(ParamsApply, PostingAccountLookUps) {
    company("INSERT INTO HEAD (AcNo, AcName) VALUES ('D01', 'Discount Allowed')");
    company("INSERT INTO HEAD (AcNo, AcName) VALUES ('T01', 'Output Tax')");
    frmParameter* f = reopen();
    ASSERT_EQ(f->txtSDiscAcName->count(), 2);
    EXPECT_EQ(f->txtSDiscAcName->itemText(0), "Discount Allowed");
    EXPECT_EQ(f->txtPRetAcName->count(), 2);
    // Sends the focus-out event directly, so the look-up runs without the window needing real
    // keyboard focus. An editable combo box does its typing in an inner line edit, so that gets
    // the event as well. sendEvent returns after the handlers have run, so the checks can follow
    // at once.
    auto leave = [](QWidget* w) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &out);
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) QCoreApplication::sendEvent(c->lineEdit(), &out);
    };
    // The typed name differs from the stored one in case only and must still find D01. An unknown
    // name then leaves the number as it was, and a typed number fills in the name from the other
    // direction.
    f->txtSDiscAcName->setEditText("discount allowed");
    leave(f->txtSDiscAcName);
    EXPECT_EQ(f->txtSDiscAcno->text(), "D01");
    f->txtSDiscAcName->setEditText("Nothing");
    leave(f->txtSDiscAcName);
    EXPECT_EQ(f->txtSDiscAcno->text(), "D01");
    f->txtPOtherAcNo->setText("T01");
    leave(f->txtPOtherAcNo);
    EXPECT_EQ(f->txtPOtherAcname->currentText(), "Output Tax");
    f->txtTaxAcNo->setText("T01");
    leave(f->txtTaxAcNo);
    EXPECT_EQ(f->txttaxAcName->currentText(), "");  // the tax number box has no look-up
}

TEST_P(ParamsApply, TestMailGoesToTheTypedAddressAndProviderPresets) {
    // From here the form's mail goes to recordMail, which only notes it. gSent is reset next
    // because this test runs more than once in the same process.
    admin::setMailSender(&recordMail);
    gSent = {};
    frmParameter* f = reopen();
    dialogs.answer(platform::vbCancel);
    f->Command3_Click();
    EXPECT_EQ(gSent.count, 0);
    dialogs.answerText("owner@shop.example");
    f->Command3_Click();
    EXPECT_EQ(gSent.count, 1);
    EXPECT_EQ(gSent.to, "owner@shop.example");
    EXPECT_EQ(gSent.subject, "test mail");
    EXPECT_EQ(gSent.body, "test mail");
    EXPECT_TRUE(gSent.attachment.isEmpty());

    // "1" is a marker that no preset uses: choosing "other" must leave it alone, while the first
    // provider in the list must overwrite it with its own port.
    f->txtSMTP->setText("1");
    f->txtAccountType->setCurrentIndex(f->txtAccountType->findText("other"));
    f->txtAccountType_Click();
    EXPECT_EQ(f->txtSMTP->text(), "1");
    f->txtAccountType->setCurrentIndex(0);
    f->txtAccountType_Click();
    EXPECT_EQ(f->txtSMTP->text(), "587");
    EXPECT_EQ(f->txtPOP->text(), "995");
    EXPECT_FALSE(f->txtOutgoingMailServer->text().isEmpty());
}

// Tests written with TEST_P run only when their suite is instantiated, so without this line none
// of the cases above would execute.
VT_BOTH_ENGINES(ParamsApply);

// Needs no database, so it is a plain TEST. The number encodings use the text and the flag
// encodings use the last argument, which is why the other one is a dummy in each call.
TEST(ParamsEncoding, NumbersAndFlags) {
    EXPECT_EQ(admin::encode(admin::Encoding::Number, "12abc", false).toString(), "12");
    EXPECT_EQ(admin::encode(admin::Encoding::Number, " 4.25", false).toString(), "4.25");
    EXPECT_EQ(admin::encode(admin::Encoding::Number, "x4", false).toString(), "0");
    EXPECT_EQ(admin::encode(admin::Encoding::AtLeastOne, "0.5", false).toString(), "1");
    EXPECT_EQ(admin::encode(admin::Encoding::FlagA, "", true).toString(), " 1");
    EXPECT_EQ(admin::encode(admin::Encoding::FlagB, "", false).toString(), "0");
    for (const char* set : {" 1", "1", "1.0"}) EXPECT_TRUE(admin::flagSet(QString(set))) << set;
    // "2" counts as clear, so a flag is set only when its value equals 1, not whenever it is other
    // than zero. Null is clear as well.
    for (const char* clear : {" 0", "0", "", "2", "yes"}) EXPECT_FALSE(admin::flagSet(QString(clear))) << clear;
    EXPECT_FALSE(admin::flagSet(QVariant()));
    // Pins the size of the column list, so adding or removing a parameter column means changing
    // this number too.
    EXPECT_EQ(admin::kPmeterColumns.size(), 106u);
}

}  // namespace
