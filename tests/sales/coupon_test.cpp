// The coupon-wallet exchange against a local service on 127.0.0.1 that records every request
// byte for byte and answers from a script: the exact requests, each kind of reply, replies in
// pieces, the time-out, a refused connection, and TLS with a throwaway certificate.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/globals.h"
#include "platform/widgets.h"
#include "sales/coupons.h"
#include "sales/frmSale1.h"
#include "sales/screen.h"
#include "support/fixture.h"

using namespace sales;

namespace {

// What the service does with one request.
struct Script {
    // With no pieces and silent false, the request is recorded and the connection closed without a
    // reply.
    QList<QByteArray> pieces;  // written one after the other, 50 ms apart; then the connection closes
    bool silent = false;       // never answers (the client's time-out)
};

// The service, on a thread of its own so that a client waiting on its socket still gets answers.
class Service : public QObject {
public:
    // Moves the object to its own thread and then blocks until listen() has run there. The port is
    // therefore settled when the constructor returns, and port() can read it without the lock.
    explicit Service(bool tls, const QString& certFile = {}, const QString& keyFile = {}) {
        thread_.start();
        moveToThread(&thread_);
        QMetaObject::invokeMethod(this, [=, this] { listen(tls, certFile, keyFile); }, Qt::BlockingQueuedConnection);
    }
    // The server is deleted on the thread that owns it, and its sockets, being its children, go
    // with it. The thread must then be stopped and waited for, because destroying a QThread that
    // still runs aborts the program.
    ~Service() override {
        QMetaObject::invokeMethod(this, [this] { delete server_; server_ = nullptr; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    int port() const { return port_; }
    // The script is copied when a request is complete, so a new one applies to the next request
    // completed and leaves replies already under way as they were.
    void script(const Script& s) {
        QMutexLocker l(&m_);
        script_ = s;
    }
    // Hands out a copy taken under the lock, since the service's thread may append while a test
    // reads.
    QList<QByteArray> requests() const {
        QMutexLocker l(&m_);
        return requests_;
    }

private:
    // Runs on the service's thread, so the server and the sockets it accepts belong to that thread
    // and its event loop.
    void listen(bool tls, const QString& certFile, const QString& keyFile) {
        if (tls) {
            auto* s = new QSslServer;
            QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
            QFile c(certFile), k(keyFile);
            c.open(QIODevice::ReadOnly);
            k.open(QIODevice::ReadOnly);
            conf.setLocalCertificate(QSslCertificate(c.readAll()));
            conf.setPrivateKey(QSslKey(k.readAll(), QSsl::Rsa));
            // On the server side this means that the client is not asked for a certificate; the
            // client's own check of this server is unaffected.
            conf.setPeerVerifyMode(QSslSocket::VerifyNone);
            s->setSslConfiguration(conf);
            server_ = s;
        } else {
            server_ = new QTcpServer;
        }
        // The settings' port is a 16-bit number: stay below 32768.
        for (int p = 21000 + int(QCoreApplication::applicationPid() % 5000); p < 32000; p += 7)
            if (server_->listen(QHostAddress::LocalHost, quint16(p))) {
                // The first free port wins. The search starts from the process id, so test
                // programs running together mostly begin apart: process 12345 has 12345 % 5000 =
                // 2345 and tries 23345, 23352, 23359 and so on.
                port_ = p;
                break;
            }
        // With TLS this signal comes after the handshake, so a client that rejects the certificate
        // never reaches serve() and leaves no entry in requests_.
        QObject::connect(server_, &QTcpServer::pendingConnectionAvailable, server_, [this] {
            while (QTcpSocket* s = server_->nextPendingConnection()) serve(s);
        });
    }
    // Collects one socket's bytes until the head and the announced body are both there, records
    // them, and then plays the script. readyRead may fire several times for one request, so the
    // handler returns early until the request is whole.
    void serve(QTcpSocket* s) {
        // On the heap because it has to outlive this call and be shared by successive readyRead
        // signals; the socket's destruction frees it.
        auto* buffer = new QByteArray;
        QObject::connect(s, &QObject::destroyed, [buffer] { delete buffer; });
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
            *buffer += s->readAll();
            const qsizetype head = buffer->indexOf("\r\n\r\n");
            if (head < 0) return;
            // Without a Content-Length line the length stays 0 and the request ends at its blank
            // line. The 15 is the length of "content-length:", and trimmed() also drops the \r
            // left by splitting at \n.
            qsizetype length = 0;
            for (const QByteArray& line : buffer->left(head).split('\n'))
                if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
            // The 4 is the blank line's \r\n\r\n. With a head of 120 bytes and a body of 70, the
            // request is complete at 194 bytes.
            if (buffer->size() < head + 4 + length) return;
            Script sc;
            {
                // The request is stored before any byte of the reply goes out, so a client that
                // holds its reply can count on finding its request in requests(). The block
                // releases the lock before the reply is scheduled.
                QMutexLocker l(&m_);
                requests_ << *buffer;
                sc = script_;
            }
            buffer->clear();
            // The socket stays open, so the client has to run into its own time-out instead of
            // seeing a closed connection.
            if (sc.silent) return;
            int delay = 0;
            // Two pieces go out at 0 and 50 ms and the close follows at 100 ms. The socket is the
            // context of each timer, so a client that hangs up early cancels what is left.
            for (const QByteArray& piece : sc.pieces) {
                // flush() pushes the piece out at once; left in the write buffer it could go out
                // together with a later one.
                QTimer::singleShot(delay, s, [s, piece] { s->write(piece); s->flush(); });
                delay += 50;
            }
            QTimer::singleShot(delay, s, [s] { s->disconnectFromHost(); });
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }

    QThread thread_;
    QTcpServer* server_ = nullptr;
    // Stays 0 when no port in the range was free.
    int port_ = 0;
    // Guards script_ and requests_, which the test's thread and the service's thread both use;
    // mutable so that the const requests() can lock it.
    mutable QMutex m_;
    Script script_;
    QList<QByteArray> requests_;
};

// Gives no Content-Length, so the end of the reply is known only by the closing of the connection.
QByteArray http(const QByteArray& body) {
    return "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n" + body;
}

// Runs the asynchronous exchange and waits for its end while the event loop runs.
Exchange exchange(CouponExchange& x, const Endpoint& e, const QByteArray& request, int timeoutMs = 3000,
                  QStringList* chunks = nullptr) {
    // The slots below write to these locals by reference, so x.disconnect() has to run before the
    // return. It drops all connections to x's signals, also those a caller made, which is why a
    // test that reuses x connects again.
    Exchange result;
    bool ended = false;
    // Connected before start(), so an exchange that ends at once is not missed.
    QObject::connect(&x, &CouponExchange::done, &x, [&](const Exchange& r) { result = r; ended = true; });
    if (chunks) QObject::connect(&x, &CouponExchange::chunk, &x, [chunks](const QString& c) { *chunks << c; });
    EXPECT_TRUE(x.start(e, request, timeoutMs));
    QElapsedTimer t;
    // The wait goes 5 seconds beyond the exchange's own time-out, so that x reports the time-out
    // itself; a missing done signal then fails the test instead of hanging it.
    t.start();
    while (!ended && t.elapsed() < timeoutMs + 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    x.disconnect();
    EXPECT_TRUE(ended);
    return result;
}

Endpoint local(int port, const char* path = "/wallet") {
    const EndpointCheck c = endpointOf(QStringLiteral("127.0.0.1:%1%2").arg(port).arg(QString::fromLatin1(path)));
    EXPECT_TRUE(c.endpoint) << c.message.toStdString();
    return c.endpoint.value_or(Endpoint{});
}

class Coupon : public ::testing::Test {
protected:
    void SetUp() override { vt::ensureApp(); }
};

}  // namespace

TEST_F(Coupon, EndpointsOfTheSettings) {
    struct {
        const char* setting;
        const char *host, *path;
        int port;
        bool tls;
        // Empty where an endpoint is expected; in the refused cases the host, path, port and tls
        // columns are not compared.
        const char* message;
    } cases[] = {
        {"https://h/x?y=1", "h", "/x?y=1", 443, true, ""},
        {"https://h:8443/x", "h", "/x", 8443, true, ""},
        {"h/x?y=1", "h", "/x?y=1", 80, false, ""},
        {"h:8080/", "h", "/", 8080, false, ""},
        {"http://h/x", "", "", 0, false, "Invalid protocol schema"},
        {"ftp://h/x", "", "", 0, false, "Invalid protocol schema"},
        {"", "", "", 0, false, "Invalid Host"},
        {"https:///x", "", "", 0, false, "Invalid Host"},
    };
    for (const auto& c : cases) {
        const EndpointCheck r = endpointOf(QString::fromLatin1(c.setting));
        EXPECT_EQ(r.message, QString::fromLatin1(c.message)) << c.setting;
        EXPECT_EQ(r.endpoint.has_value(), *c.message == 0) << c.setting;
        if (!r.endpoint) continue;
        EXPECT_EQ(r.endpoint->host, QString::fromLatin1(c.host));
        EXPECT_EQ(r.endpoint->path, QString::fromLatin1(c.path));
        EXPECT_EQ(r.endpoint->port, c.port);
        EXPECT_EQ(r.endpoint->tls, c.tls);
    }
    EXPECT_EQ(endpointOf(QString()).title, QStringLiteral("ERROR"));
}

TEST_F(Coupon, TheRequestsByteForByte) {
    Service svc(false);
    ASSERT_GT(svc.port(), 0);
    svc.script({{http("{\"error\":false}")}});
    const Endpoint e = local(svc.port(), "/api/wallet?v=2");
    // The empty pair is not skipped: it leaves a bare ":" at the end of the list.
    const QString lots = lotList({{"8901", "2"}, {"8902", "1"}, {"", ""}});
    EXPECT_EQ(lots, QStringLiteral("8901:2|8902:1|:"));

    // Values are percent-encoded beyond what a form strictly needs: the space becomes %20 and not
    // a plus sign, and even the hyphen becomes %2D.
    const QString wallet = walletBody(QStringLiteral("W1"), QStringLiteral("ST 1"), QStringLiteral("D-9"), lots);
    EXPECT_EQ(wallet, QStringLiteral("wid=W1&storeid=ST%201&deviceid=D%2D9&eanlist=8901%3A2%7C8902%3A1%7C%3A"));
    // devid is the store id and the device id run together, ST1 and D9 giving ST1D9.
    const QString single = singleBody(QStringLiteral("9876543210"), QStringLiteral("QP1"), QStringLiteral("ST1"), QStringLiteral("D9"));
    EXPECT_EQ(single, QStringLiteral("user=9876543210&code=QP1&devid=ST1D9&fmt=xml"));
    const QString confirm =
        confirmBody(QStringLiteral("W1"), QStringLiteral("ST1"), QStringLiteral("D9"), QStringLiteral("TX00000001"), QStringLiteral("success"));
    EXPECT_EQ(confirm, QStringLiteral("wid=W1&storeid=ST1&deviceid=D9&eanlist=&transactionid=TX00000001&status=success"));

    CouponExchange x;
    const Exchange r = exchange(x, e, requestText(e, wallet));
    EXPECT_EQ(r.end, Exchange::End::Replied);
    ASSERT_EQ(svc.requests().size(), 1);
    // Content-Length counts the encoded body: 6 for wid, 14 for storeid, 14 for deviceid, 33 for
    // eanlist and 3 ampersands make 70. The Host line leaves out the port.
    EXPECT_EQ(svc.requests()[0],
              QByteArray("POST /api/wallet?v=2 HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
              "Content-Length: 70\r\n\r\nwid=W1&storeid=ST%201&deviceid=D%2D9&eanlist=8901%3A2%7C8902%3A1%7C%3A"));
    // The save's confirmation, waiting on its socket.
    const Exchange c = CouponExchange::run(e, requestText(e, confirm), 3000);
    EXPECT_EQ(c.end, Exchange::End::Replied);
    ASSERT_EQ(svc.requests().size(), 2);
    EXPECT_TRUE(svc.requests()[1].endsWith("\r\n\r\nwid=W1&storeid=ST1&deviceid=D9&eanlist=&transactionid=TX00000001&status=success"));
    // An empty body drops both content headers and leaves only the request line and Host.
    EXPECT_EQ(requestText(e, QString()), QByteArray("POST /api/wallet?v=2 HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n"));
}

TEST_F(Coupon, WalletRepliesReadByTheirKeys) {
    const QStringList lots = {QStringLiteral("8901"), QStringLiteral("8902"), QStringLiteral("8901"), QString()};
    const QByteArray good = http(
        R"({"error":false,"transactionid":"TX00000001","totaldiscount":100.25,)"
        R"("redemptiondata":[{"ean":"8901","discount":12.5},{"ean":"8902","discount":0},{"ean":"7777","discount":3}]})");
    const WalletReply w = parseWalletReply(good, QStringLiteral("500"), lots);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.transactionId, QStringLiteral("TX00000001"));
    EXPECT_EQ(w.discount, QStringLiteral("100.25"));  // read whole
    ASSERT_EQ(w.items.size(), 2u);                     // the lot on two grid lines, once per line
    EXPECT_EQ(w.items[0], (std::pair<int, QString>{0, QStringLiteral("12.5")}));
    EXPECT_EQ(w.items[1].first, 2);
    EXPECT_TRUE(w.redemptionData.startsWith(QStringLiteral("[{\"ean\":\"8901\"")));
    EXPECT_EQ(redeemedMessage(w.discount), QStringLiteral("Quopn Reedem successfully for amount Rs. 100.25"));
    EXPECT_EQ(redeemedMessage(QStringLiteral("0")), QStringLiteral("Quopn Reedem for Rs.0"));
    // Never more than the bill amount.
    EXPECT_EQ(parseWalletReply(good, QStringLiteral("80"), lots).discount, QStringLiteral("80"));
    // A service error, a reply without its key, and text that is no reply at all.
    const WalletReply bad = parseWalletReply(http(R"({"error":true,"message":"Wallet not found"})"), QStringLiteral("500"), lots);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.message, QStringLiteral("Error Wallet not found"));
    // A reply without the "error" key is not taken as a success, even though it has a transaction
    // id and a discount.
    EXPECT_FALSE(parseWalletReply(http(R"({"transactionid":"T","totaldiscount":5})"), QStringLiteral("500"), lots).ok);
    const WalletReply junk = parseWalletReply(http("<html>gateway down</html>"), QStringLiteral("500"), lots);
    EXPECT_FALSE(junk.ok);
    EXPECT_EQ(junk.message, QStringLiteral("Error <html>gateway down</html>"));
    EXPECT_TRUE(junk.transactionId.isEmpty());
}

TEST_F(Coupon, SingleCouponAndConfirmation) {
    // The value arrives as "40." and is expected back as "40", without its trailing point.
    const SingleReply s = parseSingleReply(
        "HTTP/1.0 200 OK\r\n\r\n<r><offer_msg>Rs 40 off on soap</offer_msg><offer_value>40.</offer_value></r>", QStringLiteral("500"));
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.offerMessage, QStringLiteral("Rs 40 off on soap"));
    EXPECT_EQ(s.value, QStringLiteral("40"));
    EXPECT_FALSE(parseSingleReply("HTTP/1.0 200 OK\r\n\r\n<r>nothing</r>", QStringLiteral("500")).ok);
    // The status counts as a string or as a number. 1 accepts and 0 refuses, while another value
    // or a body that is not JSON is Unreadable, which is kept apart from a refusal.
    EXPECT_EQ(parseConfirmation(http(R"({"status":"1","msg":"ok"})")), Confirmation::Accepted);
    EXPECT_EQ(parseConfirmation(http(R"({"status":1})")), Confirmation::Accepted);
    EXPECT_EQ(parseConfirmation(http(R"({"status":"0"})")), Confirmation::Refused);
    EXPECT_EQ(parseConfirmation(http(R"({"status":"x"})")), Confirmation::Unreadable);
    EXPECT_EQ(parseConfirmation(http("oops")), Confirmation::Unreadable);
}

TEST_F(Coupon, ARepliesInPiecesIsHandledWhenComplete) {
    Service svc(false);
    // The second cut falls inside the number 40, so a reader that acted on the first two pieces
    // would see a discount of 4.
    svc.script({{"HTTP/1.0 200 OK\r\n\r\n{\"error\":false,", "\"transactionid\":\"TX1\",\"totaldiscount\":4", "0}\n"}});
    const Endpoint e = local(svc.port());
    CouponExchange x;
    QStringList chunks;
    const Exchange r = exchange(x, e, requestText(e, QStringLiteral("wid=W1")), 3000, &chunks);
    ASSERT_EQ(r.end, Exchange::End::Replied);
    // Two and not three, since the network may hand over neighbouring pieces as one chunk.
    EXPECT_GE(chunks.size(), 2);
    EXPECT_EQ(parseWalletReply(r.reply, QStringLiteral("500"), {}).discount, QStringLiteral("40"));  // not 4
    // The service's last byte is a lone \n; the chunk signal carries it as \r\n.
    EXPECT_TRUE(chunks.last().endsWith(QStringLiteral("\r\n")));
    EXPECT_FALSE(x.busy());
}

TEST_F(Coupon, TimeOutRefusalAndOneExchangeAtATime) {
    Service svc(false);
    svc.script({{}, true});
    const Endpoint e = local(svc.port());
    CouponExchange x;
    const Exchange slow = exchange(x, e, requestText(e, QStringLiteral("a=1")), 300);
    EXPECT_EQ(slow.end, Exchange::End::TimedOut);
    EXPECT_EQ(slow.message(), QStringLiteral("The coupon service did not answer in time."));
    // The waiting form must end in the same way as the one driven by the event loop.
    EXPECT_EQ(CouponExchange::run(e, requestText(e, QStringLiteral("a=1")), 300).end, Exchange::End::TimedOut);

    // A second start while one runs sends nothing; a late reply of an aborted exchange reaches no one.
    svc.script({{http("{\"error\":false}")}});
    // exchange() has disconnected everything from x, so this slot is the only listener left.
    int ended = 0;
    QObject::connect(&x, &CouponExchange::done, &x, [&](const Exchange&) { ++ended; });
    ASSERT_TRUE(x.start(e, requestText(e, QStringLiteral("b=1"))));
    EXPECT_FALSE(x.start(e, requestText(e, QStringLiteral("c=1"))));
    x.abort();
    // The 400 ms leave the service time to answer the aborted exchange. One done in all is
    // expected: the aborted exchange ends once, and the start that was turned down adds none.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 400) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(ended, 1);
    x.disconnect();

    // Nothing listens on this port.
    QTcpServer probe;
    // Listening and closing again finds a port that was free a moment ago, so a connection to it
    // should be refused; 29999 is the fallback when the neighbouring port is taken.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, quint16(svc.port() + 1)) || probe.listen(QHostAddress::LocalHost, 29999));
    const int closed = probe.serverPort();
    probe.close();
    // The request text is made for e although it goes to the closed port; the bytes are the same,
    // because both endpoints share host and path and the Host line names no port.
    const Exchange refused = exchange(x, local(closed), requestText(e, QStringLiteral("a=1")), 2000);
    EXPECT_EQ(refused.end, Exchange::End::Failed);
    EXPECT_FALSE(refused.message().isEmpty());
    EXPECT_EQ(CouponExchange::run(local(closed), requestText(e, QStringLiteral("a=1")), 2000).end, Exchange::End::Failed);
}

TEST_F(Coupon, NormalizeNewlinesChunkByChunk) {
    EXPECT_EQ(NormalizeNewlines(QStringLiteral("a\nb")), QStringLiteral("a\r\nb"));
    EXPECT_EQ(NormalizeNewlines(QStringLiteral("a\rb")), QStringLiteral("a\r\nb"));
    EXPECT_EQ(NormalizeNewlines(QStringLiteral("a\r\nb")), QStringLiteral("a\r\nb"));
    // A \r at the very end is left alone, because its \n may be the first character of the next
    // chunk; completing it here would then double the line break.
    EXPECT_EQ(NormalizeNewlines(QStringLiteral("a\r")), QStringLiteral("a\r"));
}

TEST_F(Coupon, TlsWithTheCertificateChecked) {
    if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS backend";
    QTemporaryDir dir;
    const QString cert = dir.filePath(QStringLiteral("cert.pem")), key = dir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    // Needs the openssl program on the path; without it the wait below fails the test. The
    // certificate names the IP address as a subject alternative name, because the client connects
    // by address and checks it against the certificate.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj",
                   "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    ASSERT_TRUE(openssl.waitForFinished(30000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    Service svc(true, cert, key);
    svc.script({{http(R"({"status":"1"})")}});
    const EndpointCheck ec = endpointOf(QStringLiteral("https://127.0.0.1:%1/confirm").arg(svc.port()));
    ASSERT_TRUE(ec.endpoint);
    const Endpoint e = *ec.endpoint;

    // Not trusted yet: the handshake fails and nothing is sent.
    const Exchange untrusted = CouponExchange::run(e, requestText(e, QStringLiteral("status=success")), 3000);
    EXPECT_EQ(untrusted.end, Exchange::End::Failed);
    EXPECT_TRUE(svc.requests().isEmpty());

    // The default configuration belongs to the whole process. It is put back before the next
    // ASSERT, since a failing ASSERT returns at once and would leave the throwaway certificate
    // trusted for later tests.
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusted = before;
    QFile f(cert);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    trusted.addCaCertificates(QSslCertificate::fromData(f.readAll()));
    QSslConfiguration::setDefaultConfiguration(trusted);
    const Exchange ok = CouponExchange::run(e, requestText(e, QStringLiteral("status=success")), 5000);
    CouponExchange x;
    const Exchange async = exchange(x, e, requestText(e, QStringLiteral("status=cancel")), 5000);
    QSslConfiguration::setDefaultConfiguration(before);
    ASSERT_EQ(ok.end, Exchange::End::Replied) << ok.error.toStdString();
    EXPECT_EQ(parseConfirmation(ok.reply), Confirmation::Accepted);
    EXPECT_EQ(async.end, Exchange::End::Replied) << async.error.toStdString();
    ASSERT_EQ(svc.requests().size(), 2);
    EXPECT_TRUE(svc.requests()[0].endsWith("status=success"));
}

// The Lan Ver screen's coupon frame: "Get Discount" with the wallet sends the lot list of the
// grid, and the reply, once complete, fills the transaction id, the discount and the item grid.
namespace {
class CouponForm : public vt::FormTest<frmSale1> {
protected:
    void TearDown() override {
        vt::deleteWindows();
        vt::FormTest<frmSale1>::TearDown();
    }
};
}  // namespace

TEST_P(CouponForm, GetDiscountWithTheWallet) {
    company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')");
    Service svc(false);
    // The cut comes before the discount and the items, so the first piece already holds a
    // transaction id that must not be shown on its own.
    svc.script({{"HTTP/1.0 200 OK\r\n\r\n{\"error\":false,\"transactionid\":\"TX00000001\",",
                 "\"totaldiscount\":40,\"redemptiondata\":[{\"ean\":\"8901\",\"discount\":12.5}]}"}});
    open();
    // Set after open(), so the request can carry them only if the screen reads them at the click.
    AccLib::gStoreId = QStringLiteral("ST1");
    AccLib::gDeviceId = QStringLiteral("D9");
    form->mApi2 = QStringLiteral("127.0.0.1:%1/wallet").arg(svc.port());
    platform::FlexGrid* g = form->MSGRID;
    // Row 0 is the heading, row 1 the sold line, and row 2 stays empty.
    if (g->Rows() < 3) g->setRows(3);
    g->setTextMatrix(1, 1, QStringLiteral("I1"));
    g->setTextMatrix(1, 2, QStringLiteral("Soap"));
    g->setTextMatrix(1, 5, QStringLiteral("2"));
    // Column 18 holds the lot, which is paired with the quantity in column 5; the name in column 2
    // comes back in the coupon grid.
    g->setTextMatrix(1, 18, QStringLiteral("8901"));
    form->txtBamt->setText(QStringLiteral("500"));
    form->Option2->click();
    form->OpQupan->setChecked(true);
    form->Walletid->setText(QStringLiteral("W1"));
    // Queued before the click, because the message box opens while the loop below is running.
    dialogs.answer(platform::vbOK);
    vt::click(form->Command4);
    QElapsedTimer t;
    t.start();
    while (form->txtCRVNTRID->text().isEmpty() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(svc.requests().size(), 1);
    // The list is "8901:2|:" before encoding; the empty grid line adds the bare colon.
    EXPECT_TRUE(svc.requests()[0].endsWith("wid=W1&storeid=ST1&deviceid=D9&eanlist=8901%3A2%7C%3A"));
    EXPECT_EQ(form->txtCRVNTRID->text(), QStringLiteral("TX00000001"));
    EXPECT_EQ(form->txtVoucher->Text(), QStringLiteral("40"));
    // The reply knows only the lot; the name is looked up from the grid line that holds it.
    EXPECT_EQ(form->QuopnGrid->TextMatrix(1, 1), QStringLiteral("Soap"));
    EXPECT_EQ(form->QuopnGrid->TextMatrix(1, 2), QStringLiteral("12.5"));
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Quopn Reedem successfully for amount Rs. 40")});

    // A setting with "http" sends nothing.
    form->mApi2 = QStringLiteral("http://127.0.0.1:%1/wallet").arg(svc.port());
    dialogs.answer(platform::vbOK);
    vt::click(form->Command4);
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Invalid protocol schema"));
    EXPECT_EQ(svc.requests().size(), 1);
}

// How long the exchanges wait is the stored setting (PMETER.APITIMEOUT, seconds); an empty or
// unreadable one keeps the default of 15 seconds.
TEST_P(CouponForm, TheWaitIsTheStoredSetting) {
    company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')");
    // Stored before open(), because the form already holds the wait when open() returns: '1'
    // second becomes 1000 ms.
    master("INSERT INTO PMETER (APITIMEOUT) VALUES ('1')");
    Service svc(false);
    svc.script({{}, true});
    open();
    EXPECT_EQ(form->mCouponTimeoutMs, 1000);
    form->mApi4 = QStringLiteral("127.0.0.1:%1/single").arg(svc.port());
    form->Option2->click();
    form->OpSingle->setChecked(true);
    form->txtUserCodesingle->setText(QStringLiteral("9876543210"));
    form->txtQuopnCodeSingle->setText(QStringLiteral("Q1"));
    dialogs.answer(platform::vbOK);
    QElapsedTimer t;
    t.start();
    vt::click(form->Command4);
    while (dialogs.prompts().isEmpty() && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(dialogs.prompts().size(), 1);
    // The bound lies a little under the full second to allow for coarse timers.
    EXPECT_GE(t.elapsed(), 900);
    EXPECT_LT(t.elapsed(), 5000);  // one second, not the default fifteen
    Exchange timedOut;
    timedOut.end = Exchange::End::TimedOut;
    EXPECT_EQ(dialogs.prompts().front(), timedOut.message());

    // A stored 0 falls back to the default as well, instead of meaning no wait at all.
    for (const char* stored : {"", "x", "0"}) {
        master("UPDATE PMETER SET APITIMEOUT = ?", {QString::fromLatin1(stored)});
        const auto s = sales::readSaleSettings(AccLib::gMasterConn);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->couponTimeoutMs, kCouponTimeoutMs) << stored;
    }
    // Fractions of a second count: 2.5 gives 2500 ms.
    master("UPDATE PMETER SET APITIMEOUT = '2.5'");
    EXPECT_EQ(sales::readSaleSettings(AccLib::gMasterConn)->couponTimeoutMs, 2500);
}

// Covers the TEST_P cases of CouponForm; the TEST_F cases of Coupon take no engine and run once.
VT_BOTH_ENGINES(CouponForm);
