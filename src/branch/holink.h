#pragma once
// The branch's link to its head office's server: the link file "sqlftp.txt" in the program
// folder (line 1 the server as "host" or "host:port", 2 the company database, 3 the login, 4 its
// password; each line whole, as it stands) and the connections opened from it. The forms that
// reach the head office each keep a connection of their own; the company connection never moves.
#include <QString>
#include <optional>

#include "platform/db.h"
#include "platform/notice.h"

namespace branch {

// "sqlftp.txt" in the program folder.
QString linkFile();

// Where the link points, from the slots AccLib::ReadFtpConfig filled (gFtpCfg 1 to 4): always a
// password login. The settings go to the driver field by field.
platform::ConnectionSettings linkSettings();

// A press of "Connect": what the form shows afterwards.
struct LinkOutcome {
    bool connected = false;
    std::optional<platform::Notice> failure;  // the "Error :" box of a failed connect
    QString connection;                       // where it points, for display: never the password
};
// Closes `ho` when it is open (a failed press leaves no earlier connection behind a label that
// says "Disconnected"), reads the link file anew and opens `ho` on it.
LinkOutcome connectHeadOffice(platform::Connection& ho, const QString& file = linkFile());

}  // namespace branch
