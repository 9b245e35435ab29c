/*
 * Sends one mail message over SMTP with libcurl, blocking until the transfer ends and reporting
 * each failure it detects as a std::runtime_error. Typed values are first checked and made fit for
 * header lines, then become the envelope, the headers and a MIME body on a fresh easy handle. The
 * small deleters tie libcurl's objects to scopes, so a throw after they are owned still frees
 * them. The only state shared between sends is the one-time library initialisation and the switch
 * for plain transport.
 */
#include "platform/smtp.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace platform {

namespace {

std::atomic<bool> gPlainForTests{false};

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Header values come from what a user typed: a line break there would start a header of its
// own, so it is folded into a blank.
QString headerSafe(QString value) {
    // The pair goes first, so "A\r\nB" becomes "A B" with one blank; replacing the single
    // characters first would leave two.
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value.trimmed();
}

bool isAscii(const QString& s) {
    for (QChar ch : s)
        if (ch.unicode() > 126) return false;
    return true;
}

// Plain text passes unchanged; anything else becomes a Base64 encoded word, so "Grüße" gives
// "=?UTF-8?B?R3LDvMOfZQ==?=".
QByteArray encodedWord(const QString& text) {
    if (isAscii(text)) return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

QStringList addresses(const QString& list) {
    QStringList out;
    for (const QString& part : headerSafe(list).split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        const QString a = part.trimmed();
        // SkipEmptyParts drops only parts of no length; a blank one, as in "a; ;b", is dropped
        // here, leaving a and b.
        if (!a.isEmpty()) out << a;
    }
    return out;
}

QByteArray angle(const QString& address) {
    QString a = address;
    if (!a.startsWith(QLatin1Char('<'))) a = QLatin1Char('<') + a + QLatin1Char('>');
    return a.toUtf8();
}

struct CurlDeleter { void operator()(CURL* c) const { curl_easy_cleanup(c); } };
struct MimeDeleter { void operator()(curl_mime* m) const { curl_mime_free(m); } };
struct SlistDeleter { void operator()(curl_slist* l) const { curl_slist_free_all(l); } };

// Passing null starts a new list. libcurl copies the line, so a temporary will do.
curl_slist* append(curl_slist* list, const QByteArray& line) {
    curl_slist* next = curl_slist_append(list, line.constData());
    if (!next) throw std::runtime_error("Out of memory");
    return next;
}

}  // namespace

// Holds for every later send in the process until it is set again.
void setSmtpPlainTransportForTests(bool on) { gPlainForTests = on; }

void sendSmtp(const SmtpMessage& m) {
    globalInit();
    const QString server = m.server.trimmed();
    if (server.isEmpty()) throw std::runtime_error("The SMTP server is not set");
    const QString portText = m.port.trimmed().isEmpty() ? QStringLiteral("25") : m.port.trimmed();
    bool portOk = false;
    const int port = portText.toInt(&portOk);
    if (!portOk || port <= 0 || port > 65535)
        throw std::runtime_error(QStringLiteral("The SMTP port \"%1\" is not valid").arg(portText).toStdString());
    const QStringList recipients = addresses(m.to);
    if (recipients.isEmpty()) throw std::runtime_error("At least one recipient is required");
    if (!m.attachmentPath.isEmpty() && !QFileInfo(m.attachmentPath).isReadable())
        throw std::runtime_error(QStringLiteral("The attachment %1 cannot be read").arg(m.attachmentPath).toStdString());

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) throw std::runtime_error("The mail transport could not be started");
    CURL* c = curl.get();

    // Read once, so that the URL scheme and the TLS option below agree even if the switch changes
    // meanwhile.
    const bool plain = gPlainForTests.load();
    // Port 465 speaks TLS from the first byte (smtps); on other ports, such as 587, the connection
    // starts plain and CURLUSESSL_ALL makes the transfer fail unless it can be upgraded.
    const bool implicitTls = !plain && port == 465;
    const QByteArray url = QStringLiteral("%1://%2:%3").arg(implicitTls ? "smtps" : "smtp", server).arg(port).toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_USE_SSL, plain ? static_cast<long>(CURLUSESSL_NONE) : static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m.connectTimeoutSec));
    // A server that stops answering counts as unreachable after the same wait.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m.connectTimeoutSec));
    // Keeps libcurl from using signals for its timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);

    const QByteArray user = m.user.toUtf8();
    const QByteArray password = m.password.toUtf8();
    if (!m.user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }

    // The envelope set here decides the delivery; the From and To headers further down are only
    // what the reader sees.
    const QByteArray from = angle(headerSafe(m.from));
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_slist* rcpt = nullptr;
    for (const QString& r : recipients) rcpt = append(rcpt, angle(r));
    // libcurl keeps only the pointer to this list, as it does for the headers and the MIME tree,
    // so their owners must live until the transfer is done.
    std::unique_ptr<curl_slist, SlistDeleter> rcptList(rcpt);
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);

    curl_slist* headers = nullptr;
    headers = append(headers, "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    headers = append(headers, "From: " + angle(headerSafe(m.from)));
    headers = append(headers, "To: " + recipients.join(QStringLiteral(", ")).toUtf8());
    headers = append(headers, "Subject: " + encodedWord(headerSafe(m.subject)));
    std::unique_ptr<curl_slist, SlistDeleter> headerList(headers);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);

    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(c));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    const QByteArray body = m.body.toUtf8();
    curl_mime_data(text, body.constData(), static_cast<size_t>(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    const QByteArray attachment = m.attachmentPath.toLocal8Bit();
    if (!m.attachmentPath.isEmpty()) {
        curl_mimepart* file = curl_mime_addpart(mime.get());
        // The file is read during the transfer, not here, so it can still fail there despite the
        // earlier check.
        curl_mime_filedata(file, attachment.constData());
        curl_mime_encoder(file, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    // Starts empty so that a failure without details can be told apart and falls back on the
    // general text for its code.
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        const QString why = errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(rc));
        throw std::runtime_error(why.toStdString());
    }
}

}  // namespace platform
