/*
 * Reads the server settings files, answers existence checks on the master connection and fills the
 * company globals at session start. The config readers share one parser and differ only in the
 * array they fill and in whether gSqlMode is set. LoadCompanySession loads the company record
 * first and then picks the window from gUserCount, which nothing here sets, so it must be filled
 * before that call.
 */
#include "core/session.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringDecoder>
#include <algorithm>
#include <stdexcept>

#include "core/globals.h"
#include "platform/program.h"

namespace AccLib {

namespace {

// Lines of an 8-bit text file, as they stand (CR LF or LF), into entries 1..6.
int readConfigLines(const QString& path, std::array<QString, 7>& into, bool setSqlMode) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Cannot read %1: %2").arg(path, f.errorString()).toStdString());
    QStringDecoder decode("Windows-1252");
    const QString text = decode.isValid() ? decode(f.readAll()) : QString::fromLatin1(f.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break leaves an empty last entry, which is no line: "a\nb\n" counts as 2 and an
    // empty file as 0.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // Clears what an earlier read left, so a shorter file cannot keep old entries; entry 0 is
    // never touched.
    for (std::size_t i = 1; i < into.size(); ++i) into[i].clear();
    for (int i = 0; i < lines.size() && i < 6; ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        into[static_cast<std::size_t>(i + 1)] = line;
        // Set per line read, so an empty file leaves gSqlMode as it was.
        if (setSqlMode) gSqlMode = QStringLiteral("YES");
    }
    return int(std::min<qsizetype>(lines.size(), 6));
}

QString text(const QSqlRecord& r, const char* column) {
    const int i = r.indexOf(QString::fromLatin1(column));
    // A missing column and a Null both read as empty text, so a company table lacking some columns
    // still loads.
    if (i < 0 || r.isNull(i)) return {};
    return r.value(i).toString();
}

}  // namespace

platform::ConnectionSettings ServerAt(const QString& server) {
    platform::ConnectionSettings s;
    s.engine = platform::Engine::PostgreSQL;
    QString host = server;
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    // "db1:5433" gives host "db1" and port 5433; without a colon the port keeps the default of
    // ConnectionSettings.
    if (colon > 0) {
        s.port = host.mid(colon + 1).toInt();
        host = host.left(colon);
    }
    s.host = host;
    return s;
}

int ReadSqlConfig(const QString& path) { return readConfigLines(path, gSqlCfg, true); }
void ReadFtpConfig(const QString& path) { readConfigLines(path, gFtpCfg, false); }
int ReadConfigFile(const QString& path, std::array<QString, 7>& into) { return readConfigLines(path, into, false); }

void CreateJetDatabase(const QString& path) {
    // Checked before opening, because SQLite would open an existing file instead of failing.
    if (QFileInfo::exists(path))
        throw std::runtime_error(QStringLiteral("Database file %1 already exists").arg(path).toStdString());
    platform::Connection c;
    platform::ConnectionSettings s;
    s.engine = platform::Engine::SQLite;
    s.file = path;
    s.createIfMissing = true;
    c.setSettings(s);
    c.open();
    c.close();
}

QString ColumnExists(const QString& table, const QString& column) {
    gMasterConn.ensureOpen();
    return platform::columnExists(gMasterConn, table, column) ? QStringLiteral("True") : QStringLiteral("False");
}

QString TableExists(const QString& table) {
    gMasterConn.ensureOpen();
    for (const QString& t : gMasterConn.dialect().tables(gMasterConn)) {
        // Names starting with "MSys" are passed over, so asking for one answers "False".
        if (t.startsWith(QLatin1String("MSys"))) continue;
        if (t.compare(table, Qt::CaseInsensitive) == 0) return QStringLiteral("True");
    }
    return QStringLiteral("False");
}

void GetUserAndComputer() { gComputerName = platform::hostName(); }

int DateFormatEnumProc(const QString&) { return 1; }

void LoadCompanyGlobals() {
    std::vector<QSqlRecord> rows;
    try {
        gSql = QStringLiteral("SELECT * FROM MCOMP");
        rows = platform::select(gMasterConn, gSql);
    } catch (const std::exception&) {
        return;  // the session opens all the same
    }
    // Without a row, as after a failed query, the globals keep their earlier values.
    if (rows.empty()) return;
    const QSqlRecord& r = rows.front();
    gOrgName = text(r, "OrgName");
    gCompanyName = text(r, "COMPANY");
    gAdd1Alt = gAdd1 = text(r, "ADD1");
    gAdd2 = text(r, "Add2");
    gPhones = text(r, "Phone1") + QLatin1Char(',') + text(r, "Phone2");
    gMobile = text(r, "MOBILE");
    gTinNo = text(r, "Tinno");
    gVatNo = text(r, "VATNO");
    gCstNo = text(r, "CSTNO");
    gStoreId = text(r, "STOREID");
    gDeviceId = text(r, "DEVICEID");
    const int fi = r.indexOf(QStringLiteral("FromDate"));
    if (fi >= 0 && !r.isNull(fi)) {
        const QVariant v = r.value(fi);
        QDate d = v.toDate();
        // Text with a time part is cut to its date, "2024-04-01 00:00:00" to "2024-04-01"; if that
        // fails too, gFromDate stays unchanged.
        if (!d.isValid()) d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        if (d.isValid()) gFromDate = d;
    }
    gDateFormat = text(r, "DateFormat");
}

FirstWindow LoadCompanySession() {
    LoadCompanyGlobals();
    // Any stored user means a login: nobody reaches the main menu unidentified.
    return gUserCount >= 1 ? FirstWindow::Login : FirstWindow::MainMenu;
}

}  // namespace AccLib
