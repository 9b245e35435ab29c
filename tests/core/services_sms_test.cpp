// SMS submission: the twelve request shapes as a local gateway receives them, the number's
// normalisation, provider matching and a gateway that cannot be reached.
#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "core/globals.h"
#include "core/sms.h"
#include "platform/credentials.h"
#include "platform/http.h"
#include "support/fixture.h"
#include "support/texts.h"

// Readable QString values in failure messages.
namespace {

// A gateway on 127.0.0.1 that records each request line and answers "reply-<path>".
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
                    const QByteArray line = buf.left(buf.indexOf("\r\n"));
                    requests << QString::fromLatin1(line);
                    if (silent) return;
                    const QByteArray body = "reply-" + line.split(' ').value(1).split('?').value(0);
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }

    QStringList requests;
    bool silent = false;

private:
    QTcpServer server_;
};

class ServicesSms : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        platform::setCredentialStorePath(QDir(folder()).filePath(QStringLiteral("credentials.json")));
    }
    void TearDown() override {
        platform::setCredentialStorePath(QString());
        vt::CompanyTest::TearDown();
    }
    // Gateways gw1..gw12, all on the local gateway.
    void writeGateways(const QString& host) {
        QByteArray lines;
        for (int i = 1; i <= 12; ++i) lines += "gw" + QByteArray::number(i) + "\t" + host.toLatin1() + "\r\n";
        vt::writeFile(AccLib::programFile(QStringLiteral("SmsGateway.txt")), lines);
    }
    void smsRow(const QString& provider, const QString& user, const QString& password, const QString& sender) {
        master(QStringLiteral("DELETE FROM SMS"));
        master(QStringLiteral("INSERT INTO SMS (SMSAPI, SMSID, SMSPASSWORD, DIMID) VALUES (?, ?, ?, ?)"),
               {provider, user, password, sender});
    }
};

TEST_P(ServicesSms, TwelveRequestShapesReachTheGateway) {
    LocalGateway gw;
    writeGateways(gw.host());
    const QString N = QStringLiteral("919876543210");
    const QString M = QStringLiteral("Bill%2012%20%26%20Rs%2E50");
    const QString U = QStringLiteral("%20ab%20c%20"), UT = QStringLiteral("ab%20c");
    const QString P = QStringLiteral("p%26w%201");
    const QString S = QStringLiteral("%20SHOP%20"), ST = QStringLiteral("SHOP");
    const QString expected[12] = {
        "/sms.aspx?Id=" + U + "&Pwd=" + P + "&PhNo=" + N + "&Text=" + M,
        "/GatewayAPI/rest?msg=" + M + "&userid=" + U + "&password=" + P + "&send_to=" + N + "&msg_type=text&method=sendMessage",
        "/Community/api.php?msgType=TEXT&sendTo=" + N + "&groupName=" + S + "&userid=" + U + "&password=" + P +
            "&message=" + M + "&method=sendMessage",
        "/Community/api.php?msgType=TEXT&sendTo=" + N + "&groupName=" + ST + "&userid=" + UT + "&password=" + P +
            "&message=" + M + "&method=sendMessage",
        "/sendsms.asp?user=" + U + "&password=" + P + "&PhoneNumber=" + N + "&sender=Internet&Text=" + M,
        "/library/send_sms_2.php?UserName=" + UT + "&Password=" + P + "&Type=Bulk&To=" + N + "&Mask=" + ST +
            "&Senderid&Message=" + M,
        "/WebSMS/SMSAPI.jsp?username=" + UT + "&password=" + P + "&sendername=" + ST + "&mobileno=" + N + "&message=" + M,
        "/sendsms/sendsms.php?username=" + UT + "&password=" + P + "&type=TEXT&sender=" + ST + "&mobile=" + N +
            "&message=" + M,
        "/api/sendsms.php?user=" + UT + "&apikey=" + P + "&mobile=" + N + "&message=" + M + "&senderid=" + ST + "&type=txt",
        "/sendsms.jsp?user=" + UT + "&password=" + P + "&mobiles=" + N + "&sms=" + M + "&senderid=" + ST,
        "/rest/services/sendSMS/sendGroupSms?AUTH_KEY=" + UT + "&message=" + M + "&senderId=" + ST +
            "&routeId=1&mobileNos=" + N + "&smsContentType=english",
        "/submitsms.jsp?user=" + UT + "&key=" + P + "&mobile=" + N + "&message=" + M + "&senderid=" + ST + "&accusage=2",
    };
    for (int shape = 1; shape <= 12; ++shape) {
        SCOPED_TRACE(shape);
        smsRow(QStringLiteral("gw%1").arg(shape), QStringLiteral(" ab c "), QStringLiteral("p&w 1"), QStringLiteral(" SHOP "));
        gw.requests.clear();
        QString number = QStringLiteral("+919876543210");
        const AccLib::SmsSubmission sent =
            AccLib::SubmitSMSToGateway(AccLib::gMasterConn, number, QStringLiteral("Bill 12 & Rs.50"));
        const QString reply = sent.reply;
        EXPECT_FALSE(sent.failure);
        EXPECT_EQ(number, N);
        ASSERT_EQ(gw.requests.size(), 1);
        EXPECT_EQ(gw.requests[0], "GET " + expected[shape - 1] + " HTTP/1.1");
        EXPECT_EQ(reply, "reply-" + expected[shape - 1].section(QLatin1Char('?'), 0, 0));
    }
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

TEST_P(ServicesSms, NumberIsCutToTenCharactersBehind91) {
    LocalGateway gw;
    writeGateways(gw.host());
    smsRow(QStringLiteral("gw1"), QStringLiteral("u"), QStringLiteral("k"), QString());
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("9876543210"), QStringLiteral("919876543210")},
        {QStringLiteral("+919876543210"), QStringLiteral("919876543210")},
        {QStringLiteral("12345"), QStringLiteral("9112345")},
        {QStringLiteral("98765 4321"), QStringLiteral("9198765 4321")},
    };
    for (const auto& [typed, normal] : cases) {
        gw.requests.clear();
        QString number = typed;
        EXPECT_FALSE(AccLib::SubmitSMSToGateway(AccLib::gMasterConn, number, QStringLiteral("x")).failure);
        EXPECT_EQ(number, normal);
        ASSERT_EQ(gw.requests.size(), 1);
        QString sent = normal;
        EXPECT_TRUE(gw.requests[0].contains("&PhNo=" + sent.replace(QLatin1Char(' '), QLatin1String("%20")) + "&Text=x "))
            << gw.requests[0].toStdString();
    }
}

TEST_P(ServicesSms, ProviderMustMatchExactly) {
    LocalGateway gw;
    writeGateways(gw.host());
    QString number = QStringLiteral("9876543210");
    // No SMS row: nothing sent, but the number is still normalised.
    EXPECT_EQ(AccLib::SubmitSMSToGateway(AccLib::gMasterConn, number, QStringLiteral("x")).reply, QString());
    EXPECT_EQ(number, QStringLiteral("919876543210"));
    for (const char* provider : {"GW1", "gw13", "", " gw1"}) {
        smsRow(QString::fromLatin1(provider), QStringLiteral("u"), QStringLiteral("k"), QStringLiteral("s"));
        number = QStringLiteral("9876543210");
        const AccLib::SmsSubmission sent = AccLib::SubmitSMSToGateway(AccLib::gMasterConn, number, QStringLiteral("x"));
        EXPECT_EQ(sent.reply, QString()) << provider;
        EXPECT_FALSE(sent.failure) << provider;
    }
    EXPECT_TRUE(gw.requests.isEmpty());
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

TEST_P(ServicesSms, StoredGatewayKeyIsUsedAndShape5NeedsNoSender) {
    LocalGateway gw;
    writeGateways(gw.host());
    smsRow(QStringLiteral("gw5"), QStringLiteral("u"), QString(), QString());  // the form leaves the column empty
    platform::storeCredential(QStringLiteral("SMSPASSWORD"), QStringLiteral("k3y"));
    QString number = QStringLiteral("9876543210");
    AccLib::SubmitSMSToGateway(AccLib::gMasterConn, number, QStringLiteral("x"));
    ASSERT_EQ(gw.requests.size(), 1);
    EXPECT_EQ(gw.requests[0],
              QStringLiteral("GET /sendsms.asp?user=u&password=k3y&PhoneNumber=919876543210&sender=Internet&Text=x HTTP/1.1"));
}

TEST_P(ServicesSms, UnreachableGatewayAnswersTheModuleMessage) {
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    writeGateways(QStringLiteral("127.0.0.1:%1").arg(closedPort));
    smsRow(QStringLiteral("gw7"), QStringLiteral("u"), QStringLiteral("secret-key"), QStringLiteral("s"));
    QString number = QStringLiteral("+919876543210");
    const AccLib::SmsSubmission sent = AccLib::SubmitSMSToGateway(AccLib::gMasterConn, number, QStringLiteral("x"));
    EXPECT_EQ(sent.reply, QString());
    EXPECT_EQ(number, QStringLiteral("919876543210"));
    // The routine shows nothing itself: its caller shows the box it answers with.
    EXPECT_TRUE(dialogs.shown().empty());
    ASSERT_TRUE(sent.failure);
    EXPECT_EQ(sent.failure->text, QStringLiteral("ModuleName - SubmitSMSToGateway"));
    EXPECT_EQ(sent.failure->style, platform::vbOKOnly);
    EXPECT_EQ(sent.failure->title, platform::kAppTitle);
}

VT_BOTH_ENGINES(ServicesSms);

TEST(ServicesHttp, SilentServerTimesOut) {
    vt::ensureApp();
    LocalGateway gw;
    gw.silent = true;
    QElapsedTimer t;
    t.start();
    const platform::HttpReply r = platform::httpGet("http://" + gw.host() + "/x", 300);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(gw.requests.size(), 1);
}

}  // namespace
