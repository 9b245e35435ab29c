#pragma once
// Sending one e-mail with one attached file through the SMTP server of the mail settings.
#include <QString>
#include <optional>

#include "platform/db.h"
#include "platform/notice.h"

namespace AccLib {

// The mail columns of the first PMETER row; Null and a missing row read as empty texts.
struct MailSettings {
    QString from;      // Email_ID
    QString server;    // Email_outgoingserver
    QString port;      // email_smtp, as text
    QString user;      // email_Userid
    QString password;  // credential store "Email_Password", else the column; never shown or logged
};
MailSettings ReadMailSettings(platform::Connection& master);

// The body as sent: the text, then "This is a system generated mail" and the company name on
// lines of their own.
QString MailBody(const QString& body);

// Sends the mail with the settings of PMETER on `master`; an empty attachment path sends no
// attachment. Nothing is retried. Any failure is answered as the "Error :" box with its
// description, for the caller to show; nullopt when the mail went.
[[nodiscard]] std::optional<platform::Notice> SendMail(platform::Connection& master, const QString& recipient,
                                                       const QString& subject, const QString& body,
                                                       const QString& attachment);
// The same with settings the caller holds (for a password kept outside the database).
[[nodiscard]] std::optional<platform::Notice> SendMail(const MailSettings& settings, const QString& recipient,
                                                       const QString& subject, const QString& body,
                                                       const QString& attachment);

}  // namespace AccLib
