#include "platform/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace platform {

namespace {

// The charset is cut out of the header value: text/html; charset="ISO-8859-1" gives ISO-8859-1. A
// missing name, or one that QStringDecoder does not know, falls back to UTF-8.
QString decodeBody(const QByteArray& bytes, const QString& contentType) {
    const int at = contentType.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    if (at >= 0) {
        QString charset = contentType.mid(at + 8).section(QLatin1Char(';'), 0, 0).trimmed();
        charset.remove(QLatin1Char('"'));
        QStringDecoder decode(charset.toLatin1().constData());
        if (decode.isValid()) return decode(bytes);
    }
    return QString::fromUtf8(bytes);
}


// Plain HTTP is written by hand so that the request target goes out byte for byte as its
// builder encoded it (QUrl would turn "%2E" back into ".").
struct RawTarget {
    QString host;
    quint16 port = 80;
    QByteArray target;
    bool valid = false;
};

RawTarget plainHttpTarget(const QString& url) {
    RawTarget t;
    if (!url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) return t;
    const QString rest = url.mid(7);
    int end = rest.size();
    // The authority ends at whichever of the three comes first, since a URL may have a query
    // without a path.
    for (const QChar stop : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const int at = rest.indexOf(stop);
        if (at >= 0 && at < end) end = at;
    }
    const QString authority = rest.left(end);
    if (authority.isEmpty() || authority.contains(QLatin1Char('@'))) return t;
    QString host = authority;
    const int colon = authority.lastIndexOf(QLatin1Char(':'));
    // In "[::1]" the last colon belongs to the address, so only text that does not end in "]" is
    // searched for a port; "[::1]:8080" still splits at its last colon.
    if (colon >= 0 && !authority.endsWith(QLatin1Char(']'))) {
        bool ok = false;
        const uint port = authority.mid(colon + 1).toUInt(&ok);
        if (!ok || port == 0 || port > 65535) return t;
        t.port = static_cast<quint16>(port);
        host = authority.left(colon);
    }
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) host = host.mid(1, host.size() - 2);
    if (host.isEmpty()) return t;
    QString target = rest.mid(end).section(QLatin1Char('#'), 0, 0);
    if (target.startsWith(QLatin1Char('?'))) target.prepend(QLatin1Char('/'));
    if (target.isEmpty()) target = QStringLiteral("/");
    // A space or a line break would break up the request line that plainGet builds from this
    // target.
    for (const QChar ch : target)
        if (ch.unicode() <= 32 || ch.unicode() >= 127) return t;  // unencoded text has no place here
    t.host = host;
    t.target = target.toLatin1();
    t.valid = true;
    return t;
}

// Joins the chunks; `ok` becomes true only at the zero-size chunk, otherwise the data so far is
// returned. For "4\r\nWiki\r\n0\r\n\r\n" the size line ends at 1, the data starts at 3, and the
// next size is read at 1 + 2 + 4 + 2 = 9.
QByteArray dechunk(const QByteArray& in, bool& ok) {
    QByteArray out;
    int at = 0;
    ok = false;
    for (;;) {
        const int eol = in.indexOf("\r\n", at);
        if (eol < 0) return out;
        bool sizeOk = false;
        const int size = in.mid(at, eol - at).split(';').value(0).trimmed().toInt(&sizeOk, 16);
        if (!sizeOk || size < 0) return out;
        if (size == 0) {
            ok = true;
            return out;
        }
        if (eol + 2 + size > in.size()) return out;
        out += in.mid(eol + 2, size);
        at = eol + 2 + size + 2;
    }
}

HttpReply plainGet(const RawTarget& t, int timeoutMs) {
    HttpReply out;
    QTcpSocket socket;
    QByteArray received;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    bool timedOut = false;
    QString socketError;
    QObject::connect(&guard, &QTimer::timeout, &loop, [&] { timedOut = true; loop.quit(); });
    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] {
        const QString hostHeader = t.port == 80 ? t.host : QStringLiteral("%1:%2").arg(t.host).arg(t.port);
        socket.write("GET " + t.target + " HTTP/1.1\r\nHost: " + hostHeader.toLatin1() +
                     "\r\nAccept: */*\r\nUser-Agent: Vantrel\r\nConnection: close\r\n\r\n");
    });
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        received += socket.readAll();
        // A server that keeps the connection open is done once the announced length is in.
        const int end = received.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QByteArray head = received.left(end).toLower();
        // The head is in lower case because header names ignore case, and the leading line feed
        // keeps the match at the start of a line. Without an announced length the loop runs until
        // the connection ends or the timer fires.
        const int at = head.indexOf("\ncontent-length:");
        if (at < 0) return;
        const int eol = head.indexOf('\n', at + 1);
        const int length = head.mid(at + 16, eol < 0 ? -1 : eol - at - 16).trimmed().toInt();
        if (received.size() - end - 4 >= length) loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::RemoteHostClosedError) return;  // the end of a Connection: close reply
        socketError = socket.errorString();
        loop.quit();
    });
    // Started before connecting, so the limit also covers the name lookup and the connection.
    guard.start(timeoutMs);
    socket.connectToHost(t.host, t.port);
    // User input stays queued during the wait, so a click cannot start another handler in the
    // middle of this call.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    guard.stop();
    received += socket.readAll();
    socket.abort();

    const int headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0 || !received.startsWith("HTTP/")) {
        out.error = timedOut ? QStringLiteral("The request timed out")
                    : !socketError.isEmpty() ? socketError
                                             : QStringLiteral("The server sent no reply");
        return out;
    }
    const QList<QByteArray> head = received.left(headEnd).split('\n');
    out.status = head.value(0).split(' ').value(1).toInt();
    QString contentType;
    bool chunked = false;
    // -1 means that no length was announced, which differs from an announced empty body of 0.
    int length = -1;
    for (int i = 1; i < head.size(); ++i) {
        const QByteArray line = head[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-type") contentType = QString::fromLatin1(value);
        else if (name == "transfer-encoding") chunked = value.toLower().contains("chunked");
        else if (name == "content-length") length = value.toInt();
    }
    QByteArray body = received.mid(headEnd + 4);
    bool complete = true;
    // Chunked coding wins over a content length, as the length would not describe the joined data.
    if (chunked) body = dechunk(body, complete);
    else if (length >= 0) {
        complete = body.size() >= length;
        body = body.left(length);
    }
    // A body cut off by the timer is reported as no reply, so the status already read is taken
    // back.
    if (!complete && timedOut) {
        out.status = 0;
        out.error = QStringLiteral("The request timed out");
        return out;
    }
    out.ok = out.status > 0;
    if (!out.ok) out.error = QStringLiteral("The server sent a malformed reply");
    out.body = decodeBody(body, contentType);
    return out;
}

}  // namespace

HttpReply httpGet(const QString& url, int timeoutMs) {
    const RawTarget raw = plainHttpTarget(url);
    if (raw.valid) return plainGet(raw, timeoutMs);
    HttpReply out;
    const QUrl target = QUrl::fromEncoded(url.toLatin1(), QUrl::StrictMode);
    if (!target.isValid() || target.scheme().isEmpty()) {
        out.error = QStringLiteral("The URL is malformed");
        return out;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(target);
    request.setTransferTimeout(timeoutMs);
    // Declared after the manager so that it is destroyed first; the manager is the reply's parent
    // and would otherwise delete it a second time.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    QEventLoop loop;
    QTimer guard;  // the transfer time-out counts idle time; this bounds the whole wait
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    guard.start(timeoutMs);
    // A reply that has already finished emits no further signal to end the loop.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    guard.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The status decides, not reply->error(): a 404 is an error to Qt but still counts as a reply
    // here, with its body.
    if (status.isValid() && status.toInt() > 0) {
        out.ok = true;
        out.status = status.toInt();
        out.body = decodeBody(reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toString());
        return out;
    }
    // Both the guard's abort and the transfer time-out end in this error code.
    out.error = reply->error() == QNetworkReply::OperationCanceledError
                    ? QStringLiteral("The request timed out")
                    : reply->errorString();
    return out;
}

}  // namespace platform
