#pragma once
// The coupon-wallet service: where a setting points, the request texts (HTTP/1.0 POST written by
// hand), the exchange over a socket with a time-out, and the replies read by their keys.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QTcpSocket>

namespace sales {

// Where an endpoint setting points.
struct Endpoint {
    QString host;
    int port = 80;
    bool tls = false;
    QString path;  // with "?query" when the setting has one
};
// "https" is TLS with the server's certificate checked (port 443 unless given); a setting without
// a scheme is plain HTTP on port 80. Any other scheme ("http" included) is refused with
// "Invalid protocol schema", a setting without a host with "Invalid Host": nothing is sent.
struct EndpointCheck {
    std::optional<Endpoint> endpoint;
    QString message;
    QString title;  // "ERROR" for "Invalid Host"; the application's title otherwise
};
EndpointCheck endpointOf(const QString& setting);

// The request bodies, each key and value through UrlEncode, in the service's order.
QString walletBody(const QString& wid, const QString& storeId, const QString& deviceId, const QString& lotList);
QString singleBody(const QString& user, const QString& code, const QString& storeId, const QString& deviceId);
// The status value goes unencoded.
QString confirmBody(const QString& wid, const QString& storeId, const QString& deviceId, const QString& transactionId,
                    const QString& status);
// The lot list of the sale grid: lot ":" quantity per row (the empty last row included), joined by "|".
QString lotList(const std::vector<std::pair<QString, QString>>& lotAndQty);
// The request: "POST path HTTP/1.0", Host, the form headers when there is a body, an empty line, the body.
QByteArray requestText(const Endpoint& e, const QString& body);

// Line ends of one chunk as the response boxes keep them.
QString NormalizeNewlines(const QString& chunk);

// How an exchange ended.
struct Exchange {
    enum class End { Replied, TimedOut, Failed } end = End::Failed;
    QByteArray reply;  // the whole reply, once the service closed the connection
    QString error;     // the socket's description of a failure
    // The message for the screen when the exchange did not reply.
    QString message() const;
};
// The default wait; the screens pass the stored setting (PMETER.APITIMEOUT).
constexpr int kCouponTimeoutMs = 15000;

// One exchange at a time, asynchronous: start() connects, sends and collects the reply; done()
// is emitted once, when the service has closed the connection, on a socket error or at the
// time-out. A reply of an earlier exchange never reaches a later one.
class CouponExchange : public QObject {
    Q_OBJECT
public:
    explicit CouponExchange(QObject* parent = nullptr);
    ~CouponExchange() override;
    bool busy() const { return socket_ != nullptr; }
    // False when an exchange is under way (nothing is sent).
    bool start(const Endpoint& e, const QByteArray& request, int timeoutMs = kCouponTimeoutMs);
    void abort();
    // The same exchange, waiting on the socket itself (no event loop) until it ends: for the save.
    static Exchange run(const Endpoint& e, const QByteArray& request, int timeoutMs = kCouponTimeoutMs);
signals:
    void chunk(const QString& normalized);  // each piece of the reply as it arrives
    void done(const sales::Exchange& result);
private:
    void finish(Exchange::End end, const QString& error = {});
    QPointer<QTcpSocket> socket_;
    QTimer timer_;
    QByteArray reply_;
    quint64 generation_ = 0;
};

// The wallet reply (JSON): the error flag, transaction id, total discount (never above the bill
// amount) and the per-item discounts of the redemption data for the grid's lots.
struct WalletReply {
    bool ok = false;
    QString message;  // "Error " and the service's text when not ok
    QString transactionId, discount, redemptionData;
    std::vector<std::pair<int, QString>> items;  // grid row index (into the lots given) and its discount
};
WalletReply parseWalletReply(const QByteArray& reply, const QString& bAmt, const QStringList& lots);
QString redeemedMessage(const QString& voucher);  // "Quopn Reedem successfully for amount Rs. " ...

// The single coupon's reply (XML tags): the offer message and value.
struct SingleReply {
    bool ok = false;
    QString offerMessage, value;
};
SingleReply parseSingleReply(const QByteArray& reply, const QString& bAmt);

// The confirmation's answer: its status begins with 1 (accepted), another digit (refused), or
// is missing or not a digit (no answer to trust).
enum class Confirmation { Accepted, Refused, Unreadable };
Confirmation parseConfirmation(const QByteArray& reply);

}  // namespace sales
