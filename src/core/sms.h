#pragma once
// Sending one text message through the HTTP SMS gateway named by the SMS settings.
#include <QString>
#include <array>
#include <optional>

#include "platform/db.h"
#include "platform/notice.h"

namespace AccLib {

// The first row of SMS; Null and a missing row read as empty texts.
struct SmsSettings {
    QString provider;  // SMSAPI
    QString user;      // SMSID
    QString password;  // credential store "SMSPASSWORD", else the column
    QString sender;    // DIMID
};
SmsSettings ReadSmsSettings(platform::Connection& master);

// The twelve gateways of the installation, one per request shape. "SmsGateway.txt" in the
// program folder holds one line per shape (line 1 for shape 1): the provider value, a tab
// and the host (with ":port" when needed); a line without a tab is both provider value and
// host. Shapes without a line, or with an empty provider value, match nothing.
struct SmsGateway {
    QString provider;
    QString host;
};
using SmsGateways = std::array<SmsGateway, 12>;
SmsGateways ReadSmsGateways();

// The number as the gateways want it: its last ten characters with "91" in front.
QString NormaliseMobile(const QString& number);

// The request URL of shape 1..12 for a normalised number; every value taken from the settings
// or the caller is percent-encoded.
QString SmsRequestUrl(int shape, const QString& host, const SmsSettings& s, const QString& number, const QString& message);

// What a submission came to: the gateway's reply (empty when no gateway matches or the request
// failed) and, when the request failed, the box "ModuleName - SubmitSMSToGateway" for the
// calling form to show.
struct SmsSubmission {
    QString reply;
    std::optional<platform::Notice> failure;
};
inline const QString kSmsFailed = QStringLiteral("ModuleName - SubmitSMSToGateway");

// Sends `message` to `number` (which is replaced by its normalised form) through the gateway
// whose provider value equals SMSAPI of `master` exactly. Errors opening or reading the master
// database reach the caller.
SmsSubmission SubmitSMSToGateway(platform::Connection& master, QString& number, const QString& message);

}  // namespace AccLib
