#pragma once
// A synchronous HTTP GET: the caller (and the user interface) waits for the reply body or the
// time-out, as the SMS submission expects. An http:// URL goes out exactly as written (its
// percent-escapes are not normalised); other schemes go through Qt's network access.
#include <QString>

namespace platform {

struct HttpReply {
    bool ok = false;      // a reply arrived (whatever its HTTP status)
    int status = 0;       // HTTP status code, 0 when no reply arrived
    QString body;         // the reply body as text (UTF-8 unless the server names another charset)
    QString error;        // why no reply arrived
};

// Default wait of the open-URL call, in milliseconds.
constexpr int kHttpTimeoutMs = 60000;

// Fetches `url` and waits at most `timeoutMs` for the whole reply. Needs a QCoreApplication.
HttpReply httpGet(const QString& url, int timeoutMs = kHttpTimeoutMs);

}  // namespace platform
