#include "branch/holink.h"

#include <exception>

#include "core/globals.h"
#include "core/session.h"

namespace branch {

QString linkFile() { return AccLib::programFile(QStringLiteral("sqlftp.txt")); }

platform::ConnectionSettings linkSettings() {
    using AccLib::gFtpCfg;
    platform::ConnectionSettings s = AccLib::ServerAt(gFtpCfg[1]);
    s.database = gFtpCfg[2];
    s.user = gFtpCfg[3];
    s.password = gFtpCfg[4];
    s.osLogin = false;
    return s;
}

LinkOutcome connectHeadOffice(platform::Connection& ho, const QString& file) {
    LinkOutcome out;
    try {
        if (ho.isOpen()) ho.close();
        AccLib::ReadFtpConfig(file);
        const platform::ConnectionSettings s = linkSettings();
        out.connection = platform::dialectOf(s.engine).dataSource(s);
        ho.setSettings(s);
        ho.open();
        out.connected = true;
    } catch (const std::exception& e) {
        out.failure = platform::errorNotice(e);
    }
    return out;
}

}  // namespace branch
