/*
 * Sends a text message as one HTTP GET whose URL is laid out for the configured gateway.
 * SubmitSMSToGateway drives the rest: it reads the settings row, normalises the number, loads the
 * gateway list and walks it until a provider value equals the one in the settings. Position in
 * that list ties the pieces together, since entry n - 1 supplies the host and shape n picks the
 * URL layout. Nothing is cached, so an edited row or list takes effect with the next submission.
 */
#include "core/sms.h"

#include <QFile>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QStringList>
#include <optional>

#include "core/globals.h"
#include "core/urlhelper.h"
#include "platform/credentials.h"
#include "platform/http.h"
#include "platform/rows.h"

namespace AccLib {

namespace {

QString enc(const QString& v) { return url_helper::UrlEncode(v); }
// Blanks at the ends would otherwise travel as "%20". The password goes through enc in every shape
// that sends it, because trimming could change it.
QString encTrim(const QString& v) { return url_helper::UrlEncode(v.trimmed()); }

}  // namespace

SmsSettings ReadSmsSettings(platform::Connection& master) {
    master.ensureOpen();
    SmsSettings s;
    const std::vector<QSqlRecord> rows = platform::select(master, QStringLiteral("Select * From SMS"));
    // Without a row the credential store is not consulted either, and the empty provider makes
    // SubmitSMSToGateway stop before it sends.
    if (rows.empty()) return s;
    s.provider = platform::optionalText(rows.front(), "SMSAPI");
    s.user = platform::optionalText(rows.front(), "SMSID");
    // The gateway key lives in the credential store; older installations still hold it in the row.
    if (const std::optional<QString> stored = platform::readCredential(QStringLiteral("SMSPASSWORD")))
        s.password = *stored;
    else
        s.password = platform::optionalText(rows.front(), "SMSPASSWORD");
    s.sender = platform::optionalText(rows.front(), "DIMID");
    return s;
}

SmsGateways ReadSmsGateways() {
    SmsGateways g;
    QFile f(programFile(QStringLiteral("SmsGateway.txt")));
    // An unreadable file leaves twelve empty entries, so a submission ends with no match and no
    // failure notice.
    if (!f.open(QIODevice::ReadOnly)) return g;
    QStringDecoder decode("Windows-1252");
    // Qt may lack this code page; Latin-1 then stands in and differs only for the bytes 80 to 9F
    // hex.
    const QString text = decode.isValid() ? decode(f.readAll()) : QString::fromLatin1(f.readAll());
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The line index is the shape less one: a blank line still uses up its place, and deleting one
    // would move the later gateways to another URL layout. Lines past the twelfth are ignored.
    for (int i = 0; i < lines.size() && i < 12; ++i) {
        QString line = lines[i];
        // The file is read without newline translation, so a Windows line end leaves a carriage
        // return, which would spoil the exact provider match on a line without a tab.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const int tab = line.indexOf(QLatin1Char('\t'));
        SmsGateway& e = g[static_cast<std::size_t>(i)];
        e.provider = tab >= 0 ? line.left(tab) : line;
        // Only the host is trimmed; blanks around the provider value count in the comparison.
        e.host = (tab >= 0 ? line.mid(tab + 1) : line).trimmed();
    }
    return g;
}

// "01234567890" becomes "911234567890", and normalising that again changes nothing. A text shorter
// than ten characters is kept whole behind the "91".
QString NormaliseMobile(const QString& number) { return QStringLiteral("91") + number.right(10); }

QString SmsRequestUrl(int shape, const QString& host, const SmsSettings& s, const QString& number, const QString& message) {
    // The host goes in unencoded so that the colon of ":port" survives. The URLs are joined with +
    // because chained arg() calls would take escapes such as "%20" in a value for place markers.
    const QString base = QStringLiteral("http://") + host;
    const QString no = enc(number), msg = enc(message);
    switch (shape) {
    case 1:
        return base + "/sms.aspx?Id=" + enc(s.user) + "&Pwd=" + enc(s.password) + "&PhNo=" + no + "&Text=" + msg;
    case 2:
        return base + "/GatewayAPI/rest?msg=" + msg + "&userid=" + enc(s.user) + "&password=" + enc(s.password) +
               "&send_to=" + no + "&msg_type=text&method=sendMessage";
    case 3:
        return base + "/Community/api.php?msgType=TEXT&sendTo=" + no + "&groupName=" + enc(s.sender) + "&userid=" +
               enc(s.user) + "&password=" + enc(s.password) + "&message=" + msg + "&method=sendMessage";
    // Differs from shape 3 only in trimming the user and the sender.
    case 4:
        return base + "/Community/api.php?msgType=TEXT&sendTo=" + no + "&groupName=" + encTrim(s.sender) + "&userid=" +
               encTrim(s.user) + "&password=" + enc(s.password) + "&message=" + msg + "&method=sendMessage";
    case 5:
        return base + "/sendsms.asp?user=" + enc(s.user) + "&password=" + enc(s.password) + "&PhoneNumber=" + no +
               "&sender=Internet&Text=" + msg;
    case 6:
        return base + "/library/send_sms_2.php?UserName=" + encTrim(s.user) + "&Password=" + enc(s.password) +
               "&Type=Bulk&To=" + no + "&Mask=" + encTrim(s.sender) + "&Senderid&Message=" + msg;
    case 7:
        return base + "/WebSMS/SMSAPI.jsp?username=" + encTrim(s.user) + "&password=" + enc(s.password) +
               "&sendername=" + encTrim(s.sender) + "&mobileno=" + no + "&message=" + msg;
    case 8:
        return base + "/sendsms/sendsms.php?username=" + encTrim(s.user) + "&password=" + enc(s.password) +
               "&type=TEXT&sender=" + encTrim(s.sender) + "&mobile=" + no + "&message=" + msg;
    case 9:
        return base + "/api/sendsms.php?user=" + encTrim(s.user) + "&apikey=" + enc(s.password) + "&mobile=" + no +
               "&message=" + msg + "&senderid=" + encTrim(s.sender) + "&type=txt";
    case 10:
        return base + "/sendsms.jsp?user=" + encTrim(s.user) + "&password=" + enc(s.password) + "&mobiles=" + no +
               "&sms=" + msg + "&senderid=" + encTrim(s.sender);
    // The one shape that sends no password: the user value serves as the key.
    case 11:
        return base + "/rest/services/sendSMS/sendGroupSms?AUTH_KEY=" + encTrim(s.user) + "&message=" + msg +
               "&senderId=" + encTrim(s.sender) + "&routeId=1&mobileNos=" + no + "&smsContentType=english";
    case 12:
        return base + "/submitsms.jsp?user=" + encTrim(s.user) + "&key=" + enc(s.password) + "&mobile=" + no +
               "&message=" + msg + "&senderid=" + encTrim(s.sender) + "&accusage=2";
    default:
        return QString();
    }
}

SmsSubmission SubmitSMSToGateway(platform::Connection& master, QString& number, const QString& message) {
    const SmsSettings s = ReadSmsSettings(master);
    SmsSubmission result;
    // Done before the provider check, so the caller's string is changed even when nothing is sent.
    number = NormaliseMobile(number);
    if (s.provider.isEmpty()) return result;
    const SmsGateways gateways = ReadSmsGateways();
    for (int shape = 1; shape <= 12; ++shape) {
        const SmsGateway& g = gateways[static_cast<std::size_t>(shape - 1)];
        if (g.provider.isEmpty() || g.provider != s.provider) continue;
        // The URL carries the gateway password: it is neither shown nor logged.
        const platform::HttpReply reply = platform::httpGet(SmsRequestUrl(shape, g.host, s, number, message));
        // A failed request ends the submission; a later entry with the same provider value is not
        // tried.
        if (!reply.ok) {
            result.failure = platform::Notice{kSmsFailed, platform::vbOKOnly, platform::kAppTitle};
            return result;
        }
        result.reply = reply.body;
        break;
    }
    return result;
}

}  // namespace AccLib
