// The save shape every document shares, tried on the sale, the purchase and the voucher alike:
// an edit that waits on a delete of the same document at another counter finds it gone and
// writes nothing; a commit whose reply is lost is found by the save's token, told to the
// operator, and never stored twice by the retry.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <thread>

#include "accounts/vouchers.h"
#include "core/globals.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "posting/documentsave.h"
#include "core/parking.h"
#include "purchases/lines.h"
#include "purchases/save.h"
#include "sales/recall.h"
#include "sales/save.h"
#include "support/fixture.h"
#include "support/pgproxy.h"

namespace {

using platform::Connection;

// One save as a test sees it.
struct Result {
    bool stored = false;
    bool gone = false;  // refused: deleted at another counter
    QString number;
    std::optional<platform::Notice> notice;  // what the operator is told of a stored document
};

// A document kind: how its save, edit and delete are driven, and how its rows are counted.
struct Kind {
    const char* name;
    const char* what;  // as the notice names it
    std::function<Result(const QString& token)> saveNew;
    std::function<Result(const QString& number)> edit;
    std::function<void(Connection& c, Connection& master, const QString& number)> remove;
    QString documents;  // a count of the stored documents
    QString lines;      // a count of their lines
};

Result fromSale(const sales::SaveResult& r) {
    Result out;
    out.stored = r.outcome == sales::SaveOutcome::Saved;
    out.gone = r.outcome == sales::SaveOutcome::RecalledBillGone;
    out.number = r.billNo;
    if (!r.notices.empty()) out.notice = r.notices.front();
    return out;
}

sales::SaleBill saleBill() {
    sales::SaleBill b;
    b.form = documents::SaleForm::Sale1;
    b.counterId = QStringLiteral("C1");
    b.slot = QStringLiteral("1");
    b.series = QStringLiteral("S");
    b.dateText = QStringLiteral("05/03/2026");
    b.acNo = QStringLiteral("CSALE");
    b.sAmt = b.bAmt = b.cashAmt = QStringLiteral("100");
    sales::GridLine l;
    l.row = 1, l.icode = "I1", l.bhno = "B1", l.rate = "50", l.qty = "2", l.total = "100";
    b.soldLines = {l};
    return b;
}

purchases::PurchaseBill purchaseBill(const purchases::Slot& slot) {
    purchases::LineEntry l;
    l.icode = l.iname = QStringLiteral("I1");
    l.bhno = QStringLiteral("B1");
    l.qty = 3;
    l.rate = 20;
    l.total = 60;
    l.mrp = l.srate = 50;
    l.tax = QString();
    // A line parked beforehand (as the lost-reply test does before it arms the proxy) is kept.
    if (!parking::hasLines(AccLib::gConn, slot))
        parking::addLine(AccLib::gConn, slot, purchases::purchaseLineRow(l, QStringLiteral("P"), QStringLiteral("L1"), 1, 0));
    purchases::PurchaseBill b;
    b.slot = slot;
    b.series = QStringLiteral("P");
    b.shownNo = QStringLiteral("P00001");
    b.vdate = b.pdate = QStringLiteral("05/03/2026");
    b.acNo = QStringLiteral("S001");
    b.acName = QStringLiteral("Mehta Traders");
    b.pBillNo = QStringLiteral("INV-9");
    b.sAmt = b.bamt = 60;
    return b;
}

Result fromPurchase(const purchases::SaveOutcome& o) {
    return {o.refusal == purchases::SaveRefusal::None, o.refusal == purchases::SaveRefusal::BillGone, o.billNo, o.stored};
}

accounts::VoucherLine voucherLine() {
    return {{}, QDate(2026, 3, 5), QStringLiteral("CASH"), QStringLiteral("CASH BOOK"), QStringLiteral("RAM001"),
            QStringLiteral("RAM TRADERS"), QStringLiteral("100"), QStringLiteral("n"), {}, {}, {}};
}

Result fromVoucher(const accounts::VoucherSave& v) {
    return {v.outcome == accounts::VoucherOutcome::Saved, v.outcome == accounts::VoucherOutcome::Deleted, v.vno, v.stored};
}

const purchases::Slot kPurchaseSlot{QStringLiteral("C1"), purchases::kNewBillSlot};

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> k = {
        {"sale", "bill",
         [](const QString& token) {
             sales::SaleBill b = saleBill();
             b.saveToken = token;
             return fromSale(sales::saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn));
         },
         [](const QString& number) {
             sales::SaleBill b = saleBill();
             b.recalled = true;
             b.shownBillNo = number;
             b.slot = QStringLiteral("B");
             return fromSale(sales::saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn));
         },
         [](Connection& c, Connection& master, const QString& number) {
             posting::MissingAccounts missing;
             sales::DeleteRequest r;
             r.billNo = number;
             r.series = QStringLiteral("S");
             ASSERT_EQ(sales::deleteSaleBill(c, master, r, missing), sales::DeleteOutcome::Deleted);
         },
         QStringLiteral("SELECT COUNT(*) FROM SALE"), QStringLiteral("SELECT COUNT(*) FROM SLD WHERE Rec_Type = 'S'")},
        {"purchase", "bill",
         [](const QString& token) {
             purchases::PurchaseBill b = purchaseBill(kPurchaseSlot);
             b.saveToken = token;
             return fromPurchase(purchases::savePurchase(AccLib::gConn, AccLib::gMasterConn, b));
         },
         [](const QString& number) {
             const purchases::Slot recall{QStringLiteral("C1"), purchases::kRecallSlot};
             purchases::PurchaseBill b = purchaseBill(recall);
             b.recalled = {QStringLiteral("P"), number};
             return fromPurchase(purchases::savePurchase(AccLib::gConn, AccLib::gMasterConn, b));
         },
         [](Connection& c, Connection& master, const QString& number) {
             purchases::PurchaseBill b;
             b.slot = {QStringLiteral("C2"), purchases::kRecallSlot};
             b.recalled = {QStringLiteral("P"), number};
             ASSERT_EQ(purchases::deletePurchase(c, master, b).result, purchases::DeleteResult::Deleted);
         },
         QStringLiteral("SELECT COUNT(*) FROM PUR"), QStringLiteral("SELECT COUNT(*) FROM SLD WHERE Rec_Type = 'P'")},
        {"voucher", "voucher",
         [](const QString& token) {
             accounts::VoucherLine line = voucherLine();
             line.saveToken = token;
             return fromVoucher(accounts::saveVoucher(AccLib::gConn, accounts::cashPayment(), line));
         },
         [](const QString& number) {
             accounts::VoucherLine line = voucherLine();
             line.editNo = number;
             line.amount = QStringLiteral("150");
             return fromVoucher(accounts::saveVoucher(AccLib::gConn, accounts::cashPayment(), line));
         },
         [](Connection& c, Connection&, const QString& number) {
             ASSERT_EQ(accounts::deleteVoucher(c, accounts::cashPayment(), number).outcome, accounts::DeleteOutcome::Deleted);
         },
         QStringLiteral("SELECT COUNT(DISTINCT VNo) FROM LEDTBL WHERE Sts = 'A'"),
         QStringLiteral("SELECT COUNT(*) FROM LEDTBL WHERE Sts = 'A'")},
    };
    return k;
}

class DocumentSave : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ADMIN");
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES ('0', '0')");
        for (auto [no, name] : {std::pair{"CSALE", "COUNTER SALE"}, std::pair{"SALE", "Sales A/c"}, std::pair{"PUR", "Purchase A/c"},
                                std::pair{"CASH", "CASH BOOK"}, std::pair{"RAM001", "RAM TRADERS"},
                                std::pair{"S001", "Mehta Traders"}})
            company("INSERT INTO HEAD (AcNo, AcName, Dr, Cr) VALUES (?, ?, 0, 0)", {QString::fromLatin1(no), QString::fromLatin1(name)});
        company("INSERT INTO PRODUCT (Icode, IName, PRate, PTax) VALUES ('I1', 'Soap', 20, '')");
        company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo) VALUES ('I1', 'B1', 'Soap', 100, 100, 'L1')");
    }
    static int count(const QString& sql) { return vt::one(sql).toInt(); }
};

// Another counter deletes the document and holds its transaction open; the edit started meanwhile
// waits for it and then finds the document gone: refused, nothing written, no line left over.
TEST_P(DocumentSave, EditWaitingOnADeleteFindsTheDocumentGone) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        const Result first = k.saveNew(QString());
        ASSERT_TRUE(first.stored);
        std::thread other =
                vt::holdAtAnotherCounter([&](Connection& c, Connection& m) { k.remove(c, m, first.number); });
        QElapsedTimer waited;
        waited.start();
        const Result edit = k.edit(first.number);
        const qint64 ms = waited.elapsed();
        other.join();
        EXPECT_TRUE(edit.gone) << "stored: " << edit.stored;
        EXPECT_GE(ms, 300) << "the edit did not wait for the delete";
        EXPECT_EQ(count(k.documents), 0);
        EXPECT_EQ(count(k.lines), 0);
        company("DELETE FROM SLDPARK");
    }
    // The stock is the opening again: every line that was written went with its document.
    EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH").toDouble(), 100);
}

VT_BOTH_ENGINES(DocumentSave);

// The server answers the COMMIT but the counter never hears it: the save finds its document by the
// token on a new connection, says it is stored, and a retry with the same token stores nothing.
class LostReply : public DocumentSave {};

TEST_P(LostReply, CommitWhoseReplyIsLostIsStoredOnce) {
    vt::CompanyThroughProxy relayed;
    vt::PgProxy& proxy = relayed.proxy();
    int dropped = 0;
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        const int before = count(k.documents), linesBefore = count(k.lines);
        const QString token = posting::newSaveToken();
        // Parking a line commits on its own: the line is parked before the save's commit is cut.
        if (QLatin1String(k.name) == QLatin1String("purchase")) purchaseBill(kPurchaseSlot);
        proxy.dropNextCommitReply();
        const Result lost = k.saveNew(token);
        EXPECT_EQ(proxy.dropped(), ++dropped);
        ASSERT_TRUE(lost.stored);
        posting::SaveAttempt told;
        told.kind = posting::SaveAttempt::Kind::ReplyLost;
        told.document.number = lost.number;
        EXPECT_EQ(lost.notice, posting::storedNotice(told, QString::fromLatin1(k.what)));
        EXPECT_EQ(count(k.documents), before + 1);
        const int lines = count(k.lines);
        EXPECT_GT(lines, linesBefore);

        // The operator saves again: the same document is answered, nothing is written.
        const Result retry = k.saveNew(token);
        EXPECT_TRUE(retry.stored);
        EXPECT_EQ(retry.number, lost.number);
        told.kind = posting::SaveAttempt::Kind::StoredEarlier;
        EXPECT_EQ(retry.notice, posting::storedNotice(told, QString::fromLatin1(k.what)));
        EXPECT_EQ(count(k.documents), before + 1);
        EXPECT_EQ(count(k.lines), lines);
        company("DELETE FROM SLDPARK");
    }
}

INSTANTIATE_TEST_SUITE_P(Server, LostReply, ::testing::Values(platform::Engine::PostgreSQL),
                         [](const auto& info) { return std::string(vt::engineName(info.param)); });

}  // namespace
