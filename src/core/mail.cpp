#include "core/mail.h"

#include <QSqlRecord>
#include <exception>
#include <optional>

#include "core/globals.h"
#include "platform/credentials.h"
#include "platform/rows.h"
#include "platform/smtp.h"

namespace AccLib {

namespace {

void send(const MailSettings& s, const QString& recipient, const QString& subject, const QString& body,
          const QString& attachment) {
    platform::SmtpMessage m;
    m.from = s.from;
    m.to = recipient;
    m.subject = subject;
    m.body = MailBody(body);
    m.attachmentPath = attachment;
    m.server = s.server;
    m.port = s.port;
    m.user = s.user;
    m.password = s.password;
    m.connectTimeoutSec = 30;
    platform::sendSmtp(m);
}

}  // namespace

MailSettings ReadMailSettings(platform::Connection& master) {
    master.ensureOpen();
    MailSettings s;
    const std::vector<QSqlRecord> rows = platform::select(master, QStringLiteral("Select * From PMeter "));
    if (rows.empty()) return s;
    const QSqlRecord& r = rows.front();
    s.from = platform::optionalText(r, "Email_ID");
    s.server = platform::optionalText(r, "Email_outgoingserver");
    s.port = platform::optionalText(r, "email_smtp");
    s.user = platform::optionalText(r, "email_Userid");
    // The password lives in the credential store; older installations still hold it in the row.
    if (const std::optional<QString> stored = platform::readCredential(QStringLiteral("Email_Password")))
        s.password = *stored;
    else
        s.password = platform::optionalText(r, "email_Password");
    return s;
}

QString MailBody(const QString& body) {
    return body + QStringLiteral("\r\nThis is a system generated mail\r\n") + gCompanyName;
}

std::optional<platform::Notice> SendMail(platform::Connection& master, const QString& recipient, const QString& subject,
                                         const QString& body, const QString& attachment) {
    try {
        send(ReadMailSettings(master), recipient, subject, body, attachment);
    } catch (const std::exception& e) {
        return platform::errorNotice(e);
    }
    return std::nullopt;
}

std::optional<platform::Notice> SendMail(const MailSettings& settings, const QString& recipient, const QString& subject,
                                         const QString& body, const QString& attachment) {
    try {
        send(settings, recipient, subject, body, attachment);
    } catch (const std::exception& e) {
        return platform::errorNotice(e);
    }
    return std::nullopt;
}

}  // namespace AccLib
