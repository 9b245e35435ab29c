// What the save does beside the database: the sale SMS through a local gateway after the
// commit (exact request; a gateway that refuses leaves the bill saved), the coupon
// confirmation once per bill whatever the retries, and a save whose reply was lost.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <chrono>
#include <thread>

#include "core/globals.h"
#include "core/sms.h"
#include "sales/save.h"
#include "support/fixture.h"
#include "counterbill.h"

using namespace sales;

namespace {

// A gateway on 127.0.0.1 that records each request line and answers 200.
class LocalGateway {
public:
    LocalGateway() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    QByteArray buf = s->property("buf").toByteArray() + s->readAll();
                    s->setProperty("buf", buf);
                    if (!buf.contains("\r\n\r\n")) return;
                    requests << QString::fromLatin1(buf.left(buf.indexOf("\r\n")));
                    s->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nOK");
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }
    QStringList requests;

private:
    QTcpServer server_;
};

class SaveAround : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gSmsSaleText.clear();
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('SALE', 'Sales A/c')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CASH', 'Cash'), ('BANK', 'Bank A/c')");  // the posting's books
        company("INSERT INTO BATCH (ICode, Bhno, OpQty, CurQty, LotNo) VALUES ('I1', 'B1', 10, 10, 'L1')");
    }
    void TearDown() override {
        AccLib::gSmsSaleText.clear();
        vt::CompanyTest::TearDown();
    }
    SaleBill counterBill() { return vt::counterBill(); }
    SaveResult save(SaleBill& b) { return saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn); }
    void gateway(const QString& host) {
        vt::writeFile(AccLib::programFile(QStringLiteral("SmsGateway.txt")), "gw1\t" + host.toLatin1() + "\r\n");
        master("DELETE FROM SMS");
        master("INSERT INTO SMS (SMSAPI, SMSID, SMSPASSWORD, DIMID) VALUES ('gw1', 'shop', 'pw', 'SHOPPE')");
    }
};

TEST_P(SaveAround, SaleSmsGoesAfterTheCommitWithItsPlaceholders) {
    LocalGateway gw;
    gateway(gw.host());
    AccLib::gSmsSaleText = QStringLiteral("Dear <CUSTOMER>, bill <BILLNO> of <DATE>: Rs <AMOUNT> <amount>");
    SaleBill b = counterBill();
    b.sms = true;
    const SaveResult r = save(b);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_TRUE(r.notices.empty());
    const QString text = QStringLiteral("Dear Ravi & Sons, bill S000000001 of 05/03/2026: Rs 200 <amount>");
    const AccLib::SmsSettings s = AccLib::ReadSmsSettings(AccLib::gMasterConn);
    const QUrl url(AccLib::SmsRequestUrl(1, gw.host(), s, QStringLiteral("919876543210"), text));
    ASSERT_EQ(gw.requests.size(), 1);
    EXPECT_EQ(gw.requests.front(), QStringLiteral("GET ") + url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority |
                                                                          QUrl::FullyEncoded) +
                                        QStringLiteral(" HTTP/1.1"));
    // Without the tick, or with a blank mobile, nothing goes.
    for (auto change : {std::function<void(SaleBill&)>([](SaleBill& x) { x.sms = false; }),
                        std::function<void(SaleBill&)>([](SaleBill& x) { x.mobile = "  "; })}) {
        SaleBill again = counterBill();
        again.sms = true;
        change(again);
        ASSERT_EQ(save(again).outcome, SaveOutcome::Saved);
    }
    EXPECT_EQ(gw.requests.size(), 1);
}

TEST_P(SaveAround, GatewayThatRefusesLeavesTheBillSaved) {
    quint16 closed = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closed = probe.serverPort();
    }
    gateway(QStringLiteral("127.0.0.1:%1").arg(closed));
    AccLib::gSmsSaleText = QStringLiteral("Bill <BILLNO>");
    SaleBill b = counterBill();
    b.sms = true;
    const SaveResult r = save(b);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved);
    ASSERT_EQ(r.notices.size(), 1u);
    EXPECT_TRUE(r.notices.front().text.startsWith(QStringLiteral("The bill S000000001 is saved; the SMS to 9876543210 was not sent")))
        << r.notices.front().text.toStdString();
    EXPECT_EQ(vt::count("SALE"), 1);
}

TEST_P(SaveAround, CouponIsConfirmedOnceWhateverTheRetries) {
    int calls = 0;
    QString reply = QStringLiteral("POST /redeem\r\n{\"status\":\"1\",\"message\":\"ok\"}");
    CouponReply::Kind kind = CouponReply::Kind::Answered;
    auto wallet = [&](SaleBill& b) {
        b.coupon.quopn = b.coupon.wallet = true;
        b.coupon.transactionId = QStringLiteral("TX-77");
        b.coupon.walletId = QStringLiteral("W1");
        b.coupon.discount = QStringLiteral("50");
        b.coupon.grid = {{"Q1", "20"}, {"Q2", "0"}, {"Q3", "30"}};
        b.coupon.confirm = [&](const QString& status) {
            ++calls;
            EXPECT_EQ(status, QStringLiteral("success"));
            return CouponReply{kind, reply};
        };
    };
    // A status that is not 1, a reply without the marker, a service that does not answer:
    // refused, nothing written.
    for (auto [text, k, outcome] :
         {std::tuple{QStringLiteral("{\"status\":\"0\"}"), CouponReply::Kind::Answered, SaveOutcome::CouponRefused},
          std::tuple{QStringLiteral("<html>busy</html>"), CouponReply::Kind::Answered, SaveOutcome::CouponRefused},
          std::tuple{QStringLiteral("{\"status\":\"x\"}"), CouponReply::Kind::Answered, SaveOutcome::CouponRefused},
          std::tuple{QString(), CouponReply::Kind::TimedOut, SaveOutcome::CouponUnreachable}}) {
        SaleBill b = counterBill();
        wallet(b);
        reply = text;
        kind = k;
        const SaveResult r = save(b);
        EXPECT_EQ(r.outcome, outcome) << text.toStdString();
        if (outcome == SaveOutcome::CouponRefused) { EXPECT_EQ(r.detail, text); }
        EXPECT_EQ(vt::count("SALE") + vt::count("VOUCHERS") + vt::count("QPN"), 0);
    }
    // Confirmed, then the local save fails: the retry confirms nothing again.
    calls = 0;
    reply = QStringLiteral("{\"Status\":\"1\"}");
    kind = CouponReply::Kind::Answered;
    failInserts("SALE");
    SaleBill b = counterBill();
    wallet(b);
    EXPECT_EQ(save(b).outcome, SaveOutcome::Failed);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(b.coupon.confirmed);
    stopFailing("SALE");
    const SaveResult r = save(b);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(vt::one("SELECT VOUCHERNO || '|' || BILLNO || '|' || TRID FROM VOUCHERS"),
              QStringLiteral("TX-77|S000000001|00000001"));
    EXPECT_EQ(vt::count("QPN", "BILLNO = 'S000000001'"), 2);
    EXPECT_EQ(vt::one("SELECT CRVNID FROM SALE"), QStringLiteral("TX-77"));
    // A recalled bill never redeems.
    SaleBill recalled = counterBill();
    wallet(recalled);
    recalled.recalled = true;
    recalled.shownBillNo = r.billNo;
    recalled.slot = QStringLiteral("B");
    ASSERT_EQ(save(recalled).outcome, SaveOutcome::Saved);
    EXPECT_EQ(calls, 1);
}

// The commit went through but the counter never heard: the same bill saved again (its token
// kept) is found, not written twice.
TEST_P(SaveAround, SaveWhoseReplyWasLostIsFoundByItsToken) {
    SaleBill b = counterBill();
    SaleBill retry = b;
    const SaveResult first = save(b);
    ASSERT_EQ(first.outcome, SaveOutcome::Saved);
    const QString token = vt::one("SELECT TOKEN FROM SAVETOKEN");
    ASSERT_FALSE(token.isEmpty());
    retry.saveToken = token;
    const SaveResult again = save(retry);
    EXPECT_EQ(again.outcome, SaveOutcome::Saved);
    EXPECT_EQ(again.billNo, first.billNo);
    EXPECT_EQ(vt::count("SALE"), 1);
    EXPECT_EQ(vt::count("SLD"), 1);
}

VT_BOTH_ENGINES(SaveAround);

}  // namespace

namespace {

// The server drops the counter's connection: between two saves, and in the middle of one. The
// save opens the connection again; a save cut off before its commit wrote nothing, and its retry
// saves the bill once.
class SaveAroundServer : public SaveAround {};

TEST_P(SaveAroundServer, ConnectionLostBetweenAndDuringSaves) {
    // `inSleep`: first waits until the counter's connection is held in the header's slow trigger.
    auto killCounter = [](const QString& pid, bool inSleep = false) {
        platform::Connection other(QStringLiteral("vt_killer"));
        other.setSettings(AccLib::gConn.settings());
        other.open();
        for (int i = 0; inSleep && i < 3000; ++i) {
            if (platform::scalar(other, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ? AND wait_event = 'PgSleep'"),
                                 {pid.toInt()})
                    .toInt() > 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        platform::execute(other, QStringLiteral("SELECT pg_terminate_backend(?)"), {pid.toInt()});
        other.close();
    };
    SaleBill first = counterBill();
    ASSERT_EQ(save(first).outcome, SaveOutcome::Saved);
    killCounter(vt::one("SELECT pg_backend_pid()"));
    SaleBill second = counterBill();
    const SaveResult r2 = save(second);
    ASSERT_EQ(r2.outcome, SaveOutcome::Saved) << r2.detail.toStdString();
    EXPECT_EQ(r2.billNo, QStringLiteral("S000000002"));

    // Cut off while writing the header.
    company("CREATE FUNCTION vt_slow() RETURNS trigger AS $$ BEGIN PERFORM pg_sleep(60); RETURN NEW; END $$ LANGUAGE plpgsql");
    company("CREATE TRIGGER vt_slow BEFORE INSERT ON sale FOR EACH ROW EXECUTE FUNCTION vt_slow()");
    const QString pid = vt::one("SELECT pg_backend_pid()");
    std::thread cutter([&] { killCounter(pid, true); });
    SaleBill third = counterBill();
    const SaveResult cut = save(third);
    cutter.join();
    EXPECT_EQ(cut.outcome, SaveOutcome::Failed);
    EXPECT_EQ(vt::count("SALE"), 2);
    company("DROP TRIGGER vt_slow ON sale");
    const SaveResult retry = save(third);
    ASSERT_EQ(retry.outcome, SaveOutcome::Saved) << retry.detail.toStdString();
    EXPECT_EQ(retry.billNo, QStringLiteral("S000000003"));
    EXPECT_EQ(vt::count("SALE"), 3);
    EXPECT_EQ(vt::count("SLD"), 3);
}

VT_SERVER_ONLY(SaveAroundServer);

}  // namespace

namespace {

// The vendor SMS of a booked purchase: the vendor's name and the slot's items; "<AMOUNT>" stays.
TEST_P(SaveAround, VendorSmsNamesTheVendorAndTheItems) {
    LocalGateway gw;
    gateway(gw.host());
    company("INSERT INTO HEAD (AcNo, AcName, MNo) VALUES ('V1', 'Vendor One', '9800000001')");
    company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, SRNO) "
            "VALUES ('C1', '1', 'S', 'I1', 'Soap', 'B1', 2, 0, 100, 200, 1)");
    AccLib::gSmsRepairText = QStringLiteral("<CUSTOMER>: <BILLNO> <DATE> <INAME> <AMOUNT>");
    SaleBill b = counterBill();
    b.form = documents::SaleForm::Sale2;
    b.soldLines.clear();
    b.payType = QStringLiteral("Cash");
    b.cashAmt = QStringLiteral("200");
    b.voucher.clear();
    b.vendorAcNo = QStringLiteral("V1");
    b.smsVendor = true;
    b.smsItemNames = QStringLiteral(" Soap : 2,");
    const SaveResult r = save(b);
    AccLib::gSmsRepairText.clear();
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    const QString text = QStringLiteral("Vendor One: S000000001 05/03/2026  Soap : 2, <AMOUNT>");
    const QUrl url(AccLib::SmsRequestUrl(1, gw.host(), AccLib::ReadSmsSettings(AccLib::gMasterConn),
                                         QStringLiteral("919800000001"), text));
    ASSERT_EQ(gw.requests.size(), 1);
    EXPECT_EQ(gw.requests.front(), QStringLiteral("GET ") + url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority |
                                                                          QUrl::FullyEncoded) +
                                        QStringLiteral(" HTTP/1.1"));
}

}  // namespace
