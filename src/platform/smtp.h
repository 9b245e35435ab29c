#pragma once
// Sending one message with at most one attached file over SMTP. The connection is always
// encrypted: implicit TLS on port 465, STARTTLS (required) on every other port.
#include <QString>

namespace platform {

struct SmtpMessage {
    QString server;
    QString port;              // as the settings hold it; empty means 25
    QString user;              // empty: no login
    QString password;          // never written to a message or log
    QString from;
    QString to;                // one address, or several separated by ";" or ","
    QString subject;
    QString body;              // plain text
    QString attachmentPath;    // empty: no attachment
    int connectTimeoutSec = 30;
};

// Sends the message; throws std::runtime_error with the reason when it fails.
void sendSmtp(const SmtpMessage& message);

// Tests talk to a plain local peer: with this on, the transport is not encrypted.
void setSmtpPlainTransportForTests(bool on);

}  // namespace platform
