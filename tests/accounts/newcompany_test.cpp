// A new company's first day in its books: the record saved on the company form enters the
// session and lays down the default groups and heads; the parameter form proposes the posting
// accounts; a cash sale, a card sale, a purchase and a cash voucher save with no account of the
// books made by hand, and the trial balances balance. Ledger rows of an account without a head
// stand under its number; the schema run adds what a company lacks and changes nothing stored.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "accounts/trialbalance.h"
#include "accounts/vouchers.h"
#include "admin/frmCompanyCreation.h"
#include "admin/frmParameter.h"
#include "admin/parameters.h"
#include "core/companydefaults.h"
#include "core/globals.h"
#include "core/parking.h"
#include "documents/batchrule.h"
#include "documents/purchasetotals.h"
#include "masters/accounts.h"
#include "platform/credentials.h"
#include "platform/forms.h"
#include "printing/bills/textbills.h"
#include "purchases/entry.h"
#include "purchases/frmPurchase.h"
#include "purchases/lines.h"
#include "purchases/save.h"
#include "purchases/totals.h"
#include "sales/save.h"
#include "schema/schemarun.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace platform;

namespace {
const QDate kDay(2026, 4, 2);

class NewCompany : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = s("dd/MM/yyyy");
        AccLib::gUserName.clear();
        AccLib::gCompanyName.clear();
        store_ = std::make_unique<QTemporaryDir>();
        platform::setCredentialStorePath(store_->filePath(s("credentials.json")));
    }
    void TearDown() override {
        platform::setCredentialStorePath(QString());
        vt::CompanyTest::TearDown();
    }
    // The report's "Total :" line as its two amounts.
    static QStringList totals() {
        QString total;
        for (const QString& line : QString::fromLatin1(vt::readFile(AccLib::programFile(s("DEV.txt")))).split(s("\r\n")))
            if (line.contains(s("Total :"))) total = line;
        return total.simplified().split(QLatin1Char(' ')).mid(2);
    }
    static QStringList reportLines() {
        return QString::fromLatin1(vt::readFile(AccLib::programFile(s("DEV.txt")))).split(s("\r\n"));
    }
    std::unique_ptr<QTemporaryDir> store_;
};

TEST_P(NewCompany, SellsBuysAndBalancesFromTheFirstDay) {
    // The company record, as the first start asks for it.
    frmCompanyCreation& co = platform::formInstance<frmCompanyCreation>();
    co.show();
    co.acompany->setText(s("Anand Stores"));
    co.aadd1->setText(s("4 Market Road"));
    co.FromDate->setText(s("01/04/2026"));
    co.UpToDate->setText(s("31/03/2027"));
    co.txtDateFormat->setEditText(s("DD/MM/YYYY"));
    co.txtOrg->setEditText(s("Single Ver"));
    co.cmdLater_Click();
    ASSERT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(AccLib::gCompanyName, s("Anand Stores"));  // the session has it without a restart
    EXPECT_EQ(vt::count("GRP"), 19);
    for (auto [no, name, group] : {std::tuple{"CSALE", "COUNTER SALE", "SUNDRY DEBTORS"}, std::tuple{"CASH", "CASH", "CASH IN HAND"},
                                   std::tuple{"BANK", "BANK", "BANK"}, std::tuple{"SALE", "SALES", "SALE ACCOUNT"},
                                   std::tuple{"PUR", "PURCHASES", "PURCHASE ACCOUNT"}})
        EXPECT_EQ(vt::one("SELECT AcName || '|' || GName FROM HEAD WHERE AcNo = ?", {s(no)}), s(name) + '|' + s(group)) << no;

    // The parameter form proposes the posting accounts; the shop applies it as it stands.
    frmParameter* params = platform::showForm<frmParameter>();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->txtSRoffACno->text(), s("ROFF"));
    EXPECT_EQ(params->txtSROffAcname->currentText(), s("ROUND OFF"));
    EXPECT_EQ(params->txtTaxAcNo->text(), s("TAX"));
    EXPECT_EQ(params->txtPDiscAcno->text(), s("PDISC"));
    params->cmdApply_Click();
    ASSERT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, s("SELECT PROffACno FROM PMETER")).toString(), s("ROFF"));
    params->Unload();

    // The shop's own masters: one item, one tax, one supplier.
    company("INSERT INTO PRODUCT (Icode, IName, SRate, PRate, STax, PTax, CurQty) VALUES ('A1', 'SOAP', 52.3, 40, '', 'V5', 0)");
    company("INSERT INTO TAX (TaxCode, TaxType, TaxRate, STax, OnMrp, OnDiscount, OnInclusive) "
            "VALUES ('V5', 'Purchase', 5, 0, '0', '1', '0')");
    ASSERT_EQ(masters::saveAccount(AccLib::gConn,
                                   platform::Row{{"AcNo", s("MEH001")}, {"AcName", s("MEHTA TRADERS")}, {"GName", s("SUNDRY CREDITORS")},
                                    {"AcType", s("S")}, {"Dr", 0.0}, {"Cr", 0.0}},
                                   true),
              masters::SaveOutcome::Inserted);

    // A purchase of 10 at 40 with 5% tax, paid in cash.
    const purchases::Slot slot{s("C1"), purchases::kNewBillSlot};
    purchases::LineEntry l;
    l.icode = s("A1"), l.iname = s("SOAP"), l.qty = 10, l.rate = 40, l.total = 400, l.mrp = 60, l.srate = 52.3;
    l.nrate = 40, l.tax = s("V5");
    const documents::BatchResult batch =
        documents::makeBatch(AccLib::gConn, s("ICODE+MRP"), l, {s("P"), s("P00001"), s("MEH001"), s("")});
    ASSERT_EQ(batch.status, documents::BatchStatus::Ok);
    l.bhno = batch.bhno;
    parking::addLine(AccLib::gConn, slot,
                     purchases::purchaseLineRow(l, s("P"), batch.lotNo,
                                                parking::nextSrNo(AccLib::gConn, slot, purchases::kPurchaseLine), 0));
    purchases::PurchaseBill pb;
    pb.slot = slot, pb.series = s("P"), pb.shownNo = s("P00001"), pb.vdate = pb.pdate = kDay.toString(Qt::ISODate);
    pb.acNo = s("MEH001"), pb.acName = s("MEHTA TRADERS"), pb.pBillNo = s("INV-1"), pb.cash = false;
    const auto t = documents::computePurchaseTotals(documents::purchaseSlotLines(AccLib::gConn, slot), {});
    pb.sAmt = t.sAmt, pb.taxAmt = t.taxAmt, pb.discAmt = t.discAmt, pb.incDiscount = t.incDiscount, pb.bamt = t.bamt;
    const purchases::SaveOutcome bought = purchases::savePurchase(AccLib::gConn, AccLib::gMasterConn, pb);
    ASSERT_EQ(bought.refusal, purchases::SaveRefusal::None) << bought.refusalText.toStdString();
    EXPECT_TRUE(bought.missing.empty());
    EXPECT_GT(vt::count("LEDTBL", "STS = 'P' AND ACNO = 'TAX'"), 0);

    // Two sales on the main sale screen: 2 soap, 104.60 rounded to 105, in cash; then one by card.
    auto sell = [&](const char* acNo, const char* bAmt, const char* cash, const char* card) {
        company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, SRNO, LotNo) "
                "VALUES ('C1', '1', 'S', 'A1', 'SOAP', ?, 2, 0, 52.3, 104.6, 1, ?)",
                {batch.bhno, batch.lotNo});
        sales::SaleBill b;
        b.form = documents::SaleForm::Sale2;
        b.counterId = s("C1"), b.slot = s("1"), b.series = s("S"), b.shownBillNo = s("S000000001");
        b.dateText = kDay.toString(s("dd/MM/yyyy"));
        b.acNo = s(acNo), b.userName = s("ADMIN");
        b.sAmt = s("104.6"), b.bAmt = s(bAmt), b.cashAmt = s(cash), b.cardAmt = s(card);
        b.payType = s(card[0] ? "CreditCard" : "Cash");
        if (card[0]) b.cardNo = s("4111 1111 1111 1234");
        return sales::saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
    };
    const sales::SaveResult cash = sell("CSALE", "105", "105", "");
    ASSERT_EQ(cash.outcome, sales::SaveOutcome::Saved) << cash.detail.toStdString();
    EXPECT_TRUE(cash.notices.empty()) << cash.notices.front().text.toStdString();
    const sales::SaveResult card = sell("BANK", "104.6", "", "104.6");
    ASSERT_EQ(card.outcome, sales::SaveOutcome::Saved) << card.detail.toStdString();
    EXPECT_TRUE(card.notices.empty());
    EXPECT_EQ(vt::count("LEDTBL", "STS = 'S' AND ACNO = 'ROFF'"), 1);

    // The supplier is paid from the cash book the company started with.
    accounts::VoucherLine pay;
    pay.date = kDay, pay.bookNo = s("CASH"), pay.bookName = s("CASH"), pay.partyNo = s("MEH001");
    pay.partyName = s("MEHTA TRADERS"), pay.amount = s("200"), pay.narration = s("part");
    EXPECT_EQ(accounts::saveVoucher(AccLib::gConn, accounts::cashPayment(), pay).outcome, accounts::VoucherOutcome::Saved);

    // Every ledger row has its head, and both trial balances balance.
    EXPECT_TRUE(accounts::unheadedBalances(AccLib::gConn, kDay).empty());
    for (auto report : {accounts::TrialReport::GroupTrial, accounts::TrialReport::Summary}) {
        accounts::writeTrialReport(AccLib::gConn, report, kDay, {}, {AccLib::gCompanyName, AccLib::gAdd1Alt});
        const QStringList sides = totals();
        ASSERT_EQ(sides.size(), 2);
        EXPECT_EQ(sides[0], sides[1]);
        EXPECT_NE(sides[0], s("0.00"));
        EXPECT_EQ(reportLines().at(1).trimmed(), s("Anand Stores"));
    }

    // The next bill printed in the same session carries the shop's name.
    AccLib::PrintBillSFormat5({AccLib::gConn, AccLib::gMasterConn}, card.billNo);
    EXPECT_TRUE(QString::fromLatin1(vt::readFile(AccLib::programFile(s("DEV.txt")))).contains(s("Anand Stores")));
}

// The company record saved on the company form leaves the parameters the parameter form shows
// until it is applied, so that a new company's first purchase adds its line at once (its batch
// rule comes from them), before System Parameter was ever opened.
TEST_P(NewCompany, TheFirstPurchaseAddsItsLineBeforeAnyParameterIsApplied) {
    frmCompanyCreation& co = platform::formInstance<frmCompanyCreation>();
    co.show();
    vt::waitActive(&co);
    vt::type(co.acompany, s("Anand Stores"));
    vt::type(co.FromDate, s("01042026"));
    vt::type(co.UpToDate, s("31032027"));
    co.txtDateFormat->setEditText(s("DD/MM/YYYY"));
    co.txtOrg->setEditText(s("Single Ver"));
    dialogs.answer(platform::vbNo);  // the main menu it opens offers the first user: later
    vt::click(co.cmdLater);
    EXPECT_EQ(platform::findForm<frmCompanyCreation>(), nullptr);
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, s("SELECT BARGEN FROM PMETER")).toString(), s("ICODE+MRP"));
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, s("SELECT PROffACno FROM PMETER")).toString(), s("ROFF"));

    company("INSERT INTO PRODUCT (Icode, IName, SRate, PRate, STax, PTax, CurQty) VALUES ('A1', 'SOAP', 52.3, 40, '', '', 0)");
    company("INSERT INTO HEAD (AcNo, AcName, GName, AcType) VALUES ('MEH001', 'MEHTA TRADERS', 'SUNDRY CREDITORS', 'S')");
    frmPurchase* pur = platform::showForm<frmPurchase>();
    ASSERT_NE(pur, nullptr);
    vt::waitActive(pur);
    vt::click(pur->cmdNew);
    vt::type(pur->txtAcName, s("MEHTA TRADERS"));
    vt::leave(pur->txtAcName, pur->txtbillno);
    vt::type(pur->txtbillno, s("INV-1"));
    vt::type(pur->txtICode, s("A1"));
    vt::leave(pur->txtICode, pur->txtIName);
    vt::leave(pur->txtIName, pur->txtQty);
    vt::retype(pur->txtQty, s("10"));
    vt::retype(pur->txtRate, s("40"));
    vt::retype(pur->txtMRP, s("60"));
    vt::leave(pur->txtMRP, pur->txtDisc);
    vt::click(pur->cmdAdd);
    // Nothing refused the line ("INVALID ENTRY  !!"); the one question was the main menu's.
    EXPECT_EQ(dialogs.prompts(),
              QStringList{s("No user has been created yet. Create the first user now? The first user is a super user.")});
    ASSERT_EQ(pur->lv1->count(), 1);
    EXPECT_EQ(vt::count("BATCH", "ICode = 'A1'"), 1);
    pur->Unload();
}

// The rows a new company starts with are those an untouched parameter form applies: one source
// of the defaults. They are stored once, keep an SMS row stored before, and write no secret.
TEST_P(NewCompany, TheStoredDefaultsAreWhatTheUntouchedFormApplies) {
    AccLib::layDownCompanyDefaults(AccLib::gConn);
    auto stored = [] {
        const auto rows = platform::select(AccLib::gMasterConn, s("SELECT * FROM PMETER"));
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? platform::Row() : platform::Row::from(rows.front());
    };
    frmParameter* params = platform::showForm<frmParameter>();
    ASSERT_NE(params, nullptr);
    params->cmdApply_Click();
    params->Unload();
    ASSERT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    const platform::Row applied = stored();

    master("DELETE FROM PMETER");
    master("DELETE FROM SMS");
    master("INSERT INTO SMS (SMSAPI, SMSSALE) VALUES ('gw', 'hello')");
    platform::storeCredential(s("Email_Password"), s("kept"));
    EXPECT_TRUE(admin::storeDefaultParameters(AccLib::gMasterConn, AccLib::gConn));
    EXPECT_EQ(stored(), applied);
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, s("SELECT SMSSALE FROM SMS")).toString(), s("hello"));
    EXPECT_EQ(platform::readCredential(s("Email_Password")), std::optional<QString>(s("kept")));
    // A second company record saved finds them stored and changes nothing.
    master("UPDATE PMETER SET BARGEN = 'LOTNO'");
    EXPECT_FALSE(admin::storeDefaultParameters(AccLib::gMasterConn, AccLib::gConn));
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, s("SELECT BARGEN FROM PMETER")).toString(), s("LOTNO"));
}

// A posting row whose account has no head is listed under its number after the groups, so the
// two sides still agree; a head whose group is not in GRP comes before it.
TEST_P(NewCompany, LedgerRowsWithoutAHeadStandUnderTheirNumber) {
    AccLib::ensureDefaultGroups(AccLib::gConn);
    company("INSERT INTO HEAD (AcNo, AcName, GName, Dr, Cr) VALUES ('CASH', 'CASH', 'CASH IN HAND', 0, 0)");
    company("INSERT INTO HEAD (AcNo, AcName, GName, Dr, Cr) VALUES ('ODD', 'ODD ONE', 'NO SUCH GROUP', 0, 0)");
    for (auto [ac, side, dr, cr, name] : {std::tuple{"CASH", "D", 150.0, 0.0, ""}, std::tuple{"GHOST", "C", 0.0, 100.0, "OLD SALES"},
                                          std::tuple{"ODD", "C", 0.0, 20.0, ""}, std::tuple{"ZZ9", "C", 0.0, 30.0, ""}})
        company("INSERT INTO LEDTBL (BCODE, VDATE, ACNO, VMODE, DRAMT, CRAMT, NAME, STS) VALUES ('CASH', ?, ?, ?, ?, ?, ?, 'S')",
                {kDay, s(ac), s(side), dr, cr, s(name)});
    accounts::writeTrialReport(AccLib::gConn, accounts::TrialReport::GroupTrial, kDay, {}, {s("CO"), s("ADDR")});
    QStringList body;
    for (const QString& line : reportLines().mid(7)) {
        if (line.startsWith(s(" ="))) break;
        body << line;
    }
    const QStringList want = {
        s(""), s("    CASH IN HAND"), s("  ******************************"),
        s("    CASH      CASH                                         150.00"),
        s(""), s("    NO SUCH GROUP"), s("  ******************************"),
        s("    ODD       ODD ONE                                                      20.00"),
        s(""), s("    GHOST"), s("  ******************************"),
        s("    GHOST     OLD SALES                                                   100.00"),
        s(""), s("    ZZ9"), s("  ******************************"),
        s("    ZZ9                                                                    30.00"),
    };
    QStringList trimmed;
    for (const QString& line : body) {
        QString t = line;
        while (t.endsWith(QLatin1Char(' '))) t.chop(1);
        trimmed << t;
    }
    EXPECT_EQ(trimmed, want);
    EXPECT_EQ(totals(), (QStringList{s("150.00"), s("150.00")}));

    accounts::writeTrialReport(AccLib::gConn, accounts::TrialReport::Summary, kDay, {}, {s("CO"), s("ADDR")});
    EXPECT_EQ(totals(), (QStringList{s("150.00"), s("150.00")}));
    bool ghost = false;
    for (const QString& line : reportLines()) ghost = ghost || line.simplified() == s("GHOST 0.00 100.00");
    EXPECT_TRUE(ghost);
}

// "Database Index" on a company that has some of the defaults: the missing ones are added, a
// stored group or head keeps what it holds, and a second run adds nothing.
TEST_P(NewCompany, DatabaseIndexAddsOnlyWhatIsMissing) {
    company("INSERT INTO GRP (GNAME, GCODE, GTYPE, MAINGROUP, ACTYPE, ACSIDE) VALUES ('BANK', 'BANK', 'MINE', 'X', 'PL', 'CR')");
    company("INSERT INTO HEAD (AcNo, AcName, GName, Dr, Cr) VALUES ('CASH', 'GALLA', 'CASH', 500, 0)");
    const schema::Targets targets{&AccLib::gConn, &AccLib::gMasterConn, &AccLib::gTempConn};
    for (int run = 0; run < 2; ++run) {
        const Notices said = schema::runAndReport(targets);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said.front().text, s("Process Complete "));
        EXPECT_EQ(vt::count("GRP"), 19);
        EXPECT_EQ(vt::count("HEAD"), int(AccLib::defaultHeads().size()));
        EXPECT_EQ(vt::one("SELECT GTYPE || MAINGROUP || ACTYPE || ACSIDE FROM GRP WHERE GNAME = 'BANK'"), s("MINEXPLCR"));
        EXPECT_EQ(vt::one("SELECT AcName || '|' || GName FROM HEAD WHERE AcNo = 'CASH'"), s("GALLA|CASH"));
        EXPECT_EQ(vt::one("SELECT GName FROM HEAD WHERE AcNo = 'TAX'"), s("DUITES & TAXES"));
    }
}

VT_BOTH_ENGINES(NewCompany);

}  // namespace
