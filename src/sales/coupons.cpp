/*
 * Builds form requests for a coupon service, sends them over a plain or TLS socket, and reads the
 * replies as JSON or tagged text. A setting becomes an endpoint, a body function makes the form
 * text, requestText wraps it in HTTP, and a parse function takes the raw reply. Sending works
 * either through signals, with one exchange at a time on the object, or in a blocking call with
 * its own socket. Both ways take the closing of the connection as the end of the reply and use one
 * time limit for the whole exchange.
 */
#include "sales/coupons.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTcpSocket>
#include <stdexcept>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "core/urlhelper.h"

namespace sales {

namespace {

using url_helper::UrlEncode;

// Key and value are encoded separately, so an ampersand or equals sign inside a value cannot split
// the form.
QString pair(const QString& key, const QString& value) { return UrlEncode(key) + QLatin1Char('=') + UrlEncode(value); }

// The body of an HTTP reply (after its header lines); the whole text when it has no header.
QByteArray bodyOf(const QByteArray& reply) {
    const qsizetype end = reply.indexOf("\r\n\r\n");
    if (end >= 0 && reply.startsWith("HTTP/")) return reply.mid(end + 4);
    // Accepts headers ended by bare line feeds when no CR LF blank line is found.
    const qsizetype lf = reply.indexOf("\n\n");
    if (lf >= 0 && reply.startsWith("HTTP/")) return reply.mid(lf + 2);
    return reply;
}

// A member of an object by its key, letter case ignored.
QJsonValue member(const QJsonObject& o, const QString& key) {
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0) return it.value();
    // Undefined tells a missing key from one that is present with a null value.
    return QJsonValue(QJsonValue::Undefined);
}

// Null, missing, array and object values all give empty text, which callers treat as no value.
QString textOf(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) return AccLib::PlainNumber(v.toDouble());
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// Keeps a discount from exceeding the bill: 150 against a bill of 120 gives 120. Lower amounts
// pass unchanged.
double capped(double discount, const QString& bAmt) {
    const double bill = AccLib::ReadNumber(bAmt);
    return discount > bill ? bill : discount;
}

// Every (lot, discount) the redemption data names: objects carrying a "discount" beside the lot,
// and lots that map to a discount or to such an object.
void collectDiscounts(const QJsonValue& v, std::vector<std::pair<QString, double>>& out) {
    if (v.isArray()) {
        for (const QJsonValue& e : v.toArray()) collectDiscounts(e, out);
        return;
    }
    if (!v.isObject()) return;
    const QJsonObject o = v.toObject();
    const QJsonValue d = member(o, QStringLiteral("discount"));
    // For {"lot":"A1","discount":5} the pair (A1, 5) is added. Every other text or number member
    // counts as a possible lot, whatever its key; the later match against the bill's lots drops
    // those that are none.
    if (!d.isUndefined()) {
        const double amount = AccLib::ReadNumber(textOf(d));
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.key().compare(QLatin1String("discount"), Qt::CaseInsensitive) != 0 && (it->isString() || it->isDouble()))
                out.emplace_back(textOf(*it), amount);
        return;
    }
    for (auto it = o.begin(); it != o.end(); ++it) {
        // Without a discount member the keys themselves are the lots: {"A1":5} and
        // {"A1":{"discount":5}} both give (A1, 5). Anything nested otherwise is searched in turn.
        if (it->isDouble() || it->isString()) out.emplace_back(it.key(), AccLib::ReadNumber(textOf(*it)));
        else if (it->isObject()) {
            const QJsonValue inner = member(it->toObject(), QStringLiteral("discount"));
            if (!inner.isUndefined()) out.emplace_back(it.key(), AccLib::ReadNumber(textOf(inner)));
            else collectDiscounts(*it, out);
        } else {
            collectDiscounts(*it, out);
        }
    }
}

// Takes the text of the first such element, across line breaks and in any letter case. The
// shortest match is used, so a second element of the same name is not swallowed.
QString tagText(const QString& text, const QString& tag) {
    const QRegularExpression re(QStringLiteral("<%1>(.*?)</%1>").arg(QRegularExpression::escape(tag)),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

// Splits the setting into host, port and path. The endpoint is set only on success; otherwise the
// message says why, and callers must look at the result before connecting.
EndpointCheck endpointOf(const QString& setting) {
    EndpointCheck out;
    url_helper::UrlParts u;
    try {
        u = url_helper::ParseUrl(setting.trimmed());
    } catch (const std::exception&) {
        out.message = QStringLiteral("Invalid Host");
        out.title = QStringLiteral("ERROR");
        return out;
    }
    if (u.Host.isEmpty()) {
        out.message = QStringLiteral("Invalid Host");
        out.title = QStringLiteral("ERROR");
        return out;
    }
    Endpoint e;
    e.host = u.Host;
    // Https turns on TLS with port 443 by default, an empty scheme means a plain connection with
    // port 80, and a port in the setting overrides either. Any other scheme text left by the
    // parser is refused.
    if (u.Scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        e.tls = true;
        e.port = u.Port > 0 ? u.Port : 443;
    } else if (u.Scheme.isEmpty()) {
        e.port = u.Port > 0 ? u.Port : 80;
    } else {
        out.message = QStringLiteral("Invalid protocol schema");
        return out;
    }
    e.path = u.Uri.isEmpty() ? QStringLiteral("/") : u.Uri;
    // The query belongs to the request target, so "/redeem" with "a=1" is sent as "/redeem?a=1".
    if (!u.Query.isEmpty()) e.path += QLatin1Char('?') + u.Query;
    out.endpoint = e;
    return out;
}

QString walletBody(const QString& wid, const QString& storeId, const QString& deviceId, const QString& lots) {
    return QStringList{pair(QStringLiteral("wid"), wid), pair(QStringLiteral("storeid"), storeId),
                       pair(QStringLiteral("deviceid"), deviceId), pair(QStringLiteral("eanlist"), lots)}
        .join(QLatin1Char('&'));
}

QString singleBody(const QString& user, const QString& code, const QString& storeId, const QString& deviceId) {
    // Store and device share one field with nothing between them: "S1" and "D2" give devid=S1D2.
    return QStringList{pair(QStringLiteral("user"), user), pair(QStringLiteral("code"), code),
                       UrlEncode(QStringLiteral("devid")) + QLatin1Char('=') + UrlEncode(storeId) + UrlEncode(deviceId)}
               .join(QLatin1Char('&')) +
           QStringLiteral("&fmt=xml");
}

QString confirmBody(const QString& wid, const QString& storeId, const QString& deviceId, const QString& transactionId,
                    const QString& status) {
    // The lot list is sent empty, as the transaction is named by its id. The status is appended as
    // given, so it must already be fit for a form body.
    return QStringList{pair(QStringLiteral("wid"), wid), pair(QStringLiteral("storeid"), storeId),
                       pair(QStringLiteral("deviceid"), deviceId), pair(QStringLiteral("eanlist"), QString()),
                       pair(QStringLiteral("transactionid"), transactionId),
                       UrlEncode(QStringLiteral("status")) + QLatin1Char('=') + status}
        .join(QLatin1Char('&'));
}

QString lotList(const std::vector<std::pair<QString, QString>>& lotAndQty) {
    QString out;
    // Lots A1 with 2 and B7 with 1 become "A1:2|B7:1"; the last bar is cut off, and an empty list
    // gives empty text.
    for (const auto& [lot, qty] : lotAndQty) out += lot + QLatin1Char(':') + qty + QLatin1Char('|');
    if (out.endsWith(QLatin1Char('|'))) out.chop(1);
    return out;
}

QByteArray requestText(const Endpoint& e, const QString& body) {
    // HTTP/1.0 without a keep-alive header lets the server close the connection after its reply,
    // which is what both ways of sending wait for.
    QString t = QStringLiteral("POST ") + e.path + QStringLiteral(" HTTP/1.0\r\n") + QStringLiteral("Host: ") + e.host +
                QStringLiteral("\r\n");
    // The length is counted in characters, which equals the bytes sent because the text goes out
    // as Latin-1, one byte to a character.
    if (!body.isEmpty())
        t += QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\n") + QStringLiteral("Content-Length: ") +
             QString::number(body.size()) + QStringLiteral("\r\n");
    t += QStringLiteral("\r\n") + body;
    return t.toLatin1();
}

// Gives the text CR LF line ends for display: "a\nb" becomes "a\r\nb", and an existing CR LF stays
// as it is.
QString NormalizeNewlines(const QString& chunk) {
    QString out;
    out.reserve(chunk.size() + 8);
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        const QChar c = chunk[i];
        if (c == QLatin1Char('\n')) {
            if (i == 0 || chunk[i - 1] != QLatin1Char('\r')) out += QLatin1Char('\r');
            out += c;
        } else if (c == QLatin1Char('\r')) {
            out += c;
            if (i + 1 < chunk.size() && chunk[i + 1] != QLatin1Char('\n')) out += QLatin1Char('\n');
        } else {
            out += c;
        }
    }
    return out;
}

// Empty text means the exchange got its reply; it does not say that the service accepted the
// request.
QString Exchange::message() const {
    switch (end) {
    case End::Replied: return {};
    case End::TimedOut: return QStringLiteral("The coupon service did not answer in time.");
    case End::Failed: return error;
    }
    return error;
}

CouponExchange::CouponExchange(QObject* parent) : QObject(parent) {
    // The timer is started once for each exchange and not renewed when data arrives, so it limits
    // connecting, sending and receiving together.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { finish(Exchange::End::TimedOut); });
}

CouponExchange::~CouponExchange() {
    if (socket_) {
        // The signals are cut first, because aborting the socket could otherwise call back into an
        // object that is being destroyed.
        socket_->disconnect(this);
        socket_->abort();
        delete socket_;
    }
}

// Returns false and leaves the running exchange alone if there is one. Otherwise it returns at
// once, and the outcome comes later through the done signal.
bool CouponExchange::start(const Endpoint& e, const QByteArray& request, int timeoutMs) {
    if (socket_) return false;
    reply_.clear();
    // Each exchange has its own number, which its handlers remember. Finishing raises the number,
    // so a late signal of an old socket no longer matches and is ignored.
    const quint64 gen = ++generation_;
    QTcpSocket* s = e.tls ? new QSslSocket(this) : new QTcpSocket(this);
    socket_ = s;
    auto current = [this, gen] { return gen == generation_ && socket_; };
    // The request is held by value, since the caller's bytes may be gone by the time the
    // connection stands.
    auto send = [this, s, request, current] {
        if (current()) s->write(request);
    };
    // A TLS socket reports connected before its handshake is over, so the request waits for the
    // encrypted signal.
    if (e.tls) connect(static_cast<QSslSocket*>(s), &QSslSocket::encrypted, this, send);
    else connect(s, &QTcpSocket::connected, this, send);
    connect(s, &QTcpSocket::readyRead, this, [this, s, current] {
        if (!current()) return;
        const QByteArray bytes = s->readAll();
        // The raw bytes are kept for parsing; only the copy handed out for display has its line
        // ends changed.
        reply_ += bytes;
        emit chunk(NormalizeNewlines(QString::fromLatin1(bytes)));
    });
    connect(s, &QTcpSocket::disconnected, this, [this, s, current] {
        if (!current()) return;
        // Takes what is still buffered before finishing, because finish copies the reply and then
        // aborts the socket.
        reply_ += s->readAll();
        finish(Exchange::End::Replied);
    });
    connect(s, &QTcpSocket::errorOccurred, this, [this, s, current](QAbstractSocket::SocketError err) {
        if (!current()) return;
        if (err == QAbstractSocket::RemoteHostClosedError) return;  // the reply's end: disconnected follows
        finish(Exchange::End::Failed, s->errorString());
    });
    // Started before the connection is attempted, so that looking up the host counts against the
    // limit too.
    timer_.start(timeoutMs);
    if (e.tls) static_cast<QSslSocket*>(s)->connectToHostEncrypted(e.host, quint16(e.port));
    else s->connectToHost(e.host, quint16(e.port));
    return true;
}

void CouponExchange::abort() {
    // Does nothing when idle. A running exchange ends through done as failed, with the part of the
    // reply received so far.
    if (socket_) finish(Exchange::End::Failed, QStringLiteral("Cancelled"));
}

// Every started exchange ends here, whether by reply, timeout, error or cancelling, unless the
// object is destroyed first.
void CouponExchange::finish(Exchange::End end, const QString& error) {
    timer_.stop();
    Exchange result;
    result.end = end;
    result.reply = reply_;
    result.error = error;
    if (socket_) {
        QTcpSocket* s = socket_;
        // The member is cleared before the abort, so nothing that runs from here on takes the
        // exchange as still open.
        socket_ = nullptr;
        s->disconnect(this);
        s->abort();
        // Deletion is put off because this may be running inside one of the socket's own signals.
        s->deleteLater();
    }
    ++generation_;
    // Emitted last, when the object is idle again, so a handler can start the next exchange
    // straight away.
    emit done(result);
}

// Blocks the calling thread and uses its own socket, so it neither disturbs a running exchange nor
// emits signals.
Exchange CouponExchange::run(const Endpoint& e, const QByteArray& request, int timeoutMs) {
    Exchange out;
    QElapsedTimer clock;
    clock.start();
    // The waits share one budget: of 5000 ms, 1200 spent connecting leave 3800 for the reply. It
    // stops at zero because Qt takes -1 as waiting without limit.
    auto left = [&] { return std::max(0, timeoutMs - int(clock.elapsed())); };
    std::unique_ptr<QTcpSocket> s(e.tls ? new QSslSocket : new QTcpSocket);
    if (e.tls) static_cast<QSslSocket*>(s.get())->connectToHostEncrypted(e.host, quint16(e.port));
    else s->connectToHost(e.host, quint16(e.port));
    const bool connected = e.tls ? static_cast<QSslSocket*>(s.get())->waitForEncrypted(left()) : s->waitForConnected(left());
    auto failed = [&] {
        // It counts as a timeout only if the budget is used up and the socket itself reports one;
        // other errors are failures.
        out.end = left() == 0 && s->error() == QAbstractSocket::SocketTimeoutError ? Exchange::End::TimedOut : Exchange::End::Failed;
        out.error = s->errorString();
        return out;
    };
    if (!connected) return failed();
    s->write(request);
    while (s->state() != QAbstractSocket::UnconnectedState) {
        if (!s->waitForReadyRead(left())) {
            out.reply += s->readAll();
            // A failed wait also happens when the server closes the connection, which is the
            // normal end of the reply and not an error.
            if (s->error() == QAbstractSocket::RemoteHostClosedError || s->state() == QAbstractSocket::UnconnectedState) break;
            return failed();
        }
        out.reply += s->readAll();
    }
    out.reply += s->readAll();
    out.end = Exchange::End::Replied;
    return out;
}

WalletReply parseWalletReply(const QByteArray& reply, const QString& bAmt, const QStringList& lots) {
    WalletReply out;
    const QByteArray body = bodyOf(reply);
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(body.trimmed(), &err);
    const QJsonObject o = doc.object();
    const QJsonValue flag = member(o, QStringLiteral("error"));
    // The reply must say outright that there is no error, as false or the text "false". A missing
    // flag counts as an error.
    const bool noError = (flag.isBool() && !flag.toBool()) || textOf(flag).compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
    if (err.error != QJsonParseError::NoError || !doc.isObject() || !noError) {
        QString text = textOf(member(o, QStringLiteral("message")));
        // Without a message member the first 210 characters of the body stand in, so that a reply
        // that is not JSON can still be shown.
        if (text.isEmpty()) text = QString::fromLatin1(body).left(210);
        out.message = QStringLiteral("Error ") + text;
        return out;
    }
    out.ok = true;
    out.transactionId = textOf(member(o, QStringLiteral("transactionid")));
    // The cap applies to the total; the amounts of single lots below are passed on as read.
    out.discount = AccLib::PlainNumber(capped(AccLib::ReadNumber(textOf(member(o, QStringLiteral("totaldiscount")))), bAmt));
    const QJsonValue data = member(o, QStringLiteral("redemptiondata"));
    // What the bill keeps of the redemption data: its text from the value to the end of the reply.
    const QString raw = QString::fromLatin1(body);
    const qsizetype at = raw.indexOf(QLatin1String("\"redemptiondata\""), 0, Qt::CaseInsensitive);
    if (at >= 0) {
        // The quoted key is 16 characters long, so the search for the colon starts just behind it.
        // From {"redemptiondata":{"A1":5}} this keeps {"A1":5}} with the outer closing brace.
        const qsizetype colon = raw.indexOf(QLatin1Char(':'), at + 16);
        if (colon >= 0) out.redemptionData = raw.mid(colon + 1);
    }
    std::vector<std::pair<QString, double>> discounts;
    collectDiscounts(data, discounts);
    for (int i = 0; i < lots.size(); ++i) {
        // Blank lots are skipped without shifting the others: the number returned is the position
        // in the given list. A lot that stands there twice gets its discount at both positions.
        if (lots[i].trimmed().isEmpty()) continue;
        for (const auto& [lot, amount] : discounts)
            if (lot.compare(lots[i].trimmed(), Qt::CaseInsensitive) == 0 && amount > 0)
                out.items.emplace_back(i, AccLib::PlainNumber(amount));
    }
    return out;
}

QString redeemedMessage(const QString& voucher) {
    return AccLib::ReadNumber(voucher) > 0 ? QStringLiteral("Quopn Reedem successfully for amount Rs. ") + voucher
                                           : QStringLiteral("Quopn Reedem for Rs.") + voucher;
}

SingleReply parseSingleReply(const QByteArray& reply, const QString& bAmt) {
    SingleReply out;
    const QString text = QString::fromLatin1(bodyOf(reply));
    // Without both the opening and the closing tag the reply counts as refused, and the result
    // stays not ok with its other fields unset.
    if (!text.contains(QLatin1String("<offer_msg>"), Qt::CaseInsensitive) ||
        !text.contains(QLatin1String("</offer_msg>"), Qt::CaseInsensitive))
        return out;
    out.ok = true;
    out.offerMessage = tagText(text, QStringLiteral("offer_msg"));
    static const QRegularExpression number(QStringLiteral("-?\\d+(\\.\\d+)?"));
    // Takes the first number in the text, so "Rs. 50.00 off" gives 50.00; with no number the value
    // is 0.
    const auto m = number.match(tagText(text, QStringLiteral("offer_value")));
    out.value = AccLib::PlainNumber(capped(m.hasMatch() ? m.captured(0).toDouble() : 0.0, bAmt));
    return out;
}

Confirmation parseConfirmation(const QByteArray& reply) {
    const QByteArray body = bodyOf(reply);
    const QJsonDocument doc = QJsonDocument::fromJson(body.trimmed());
    QString status;
    if (doc.isObject()) status = textOf(member(doc.object(), QStringLiteral("status")));
    // Covers a body that is not a JSON object as well as a missing or empty status.
    if (status.isEmpty()) return Confirmation::Unreadable;
    if (!status[0].isDigit()) return Confirmation::Unreadable;
    // Only the first character decides: "1" is accepted, "0" is refused, and a text such as "ok"
    // was already returned as unreadable.
    return status[0] == QLatin1Char('1') ? Confirmation::Accepted : Confirmation::Refused;
}

}  // namespace sales
