// The head-office link: the map row chosen, the login kind, and the failures it answers with.
#include "core/globals.h"
#include "core/headoffice.h"
#include "platform/credentials.h"
#include "support/fixture.h"
#include "support/texts.h"
namespace {

using multicompanyclass::gHoConn;
using multicompanyclass::gHoConnStr;

TEST(ServicesHeadOffice, SettingsFromTheMapRow) {
    multicompanyclass::HeadOfficeRow row{"ho.example:6543", "HOMASTER", "branch7", "pw", "Local", "HO"};
    platform::ConnectionSettings s = multicompanyclass::HeadOfficeSettings(row);
    EXPECT_EQ(s.engine, platform::Engine::PostgreSQL);
    EXPECT_EQ(s.host, QStringLiteral("ho.example"));
    EXPECT_EQ(s.port, 6543);
    EXPECT_EQ(s.database, QStringLiteral("HOMASTER"));
    EXPECT_TRUE(s.osLogin);
    EXPECT_TRUE(s.user.isEmpty());
    EXPECT_TRUE(s.password.isEmpty());

    for (const char* type : {"local", "LOCAL", "Server", ""}) {
        row.serverName = QStringLiteral("ho.example");
        row.serverType = QString::fromLatin1(type);
        s = multicompanyclass::HeadOfficeSettings(row);
        EXPECT_FALSE(s.osLogin) << type;
        EXPECT_EQ(s.user, QStringLiteral("branch7"));
        EXPECT_EQ(s.password, QStringLiteral("pw"));
        EXPECT_EQ(s.host, QStringLiteral("ho.example"));
        EXPECT_EQ(s.port, 5432);
    }
}

class ServicesHeadOfficeLink : public vt::CompanyTest {
protected:
    void TearDown() override {
        gHoConn.close();
        gHoConnStr.clear();
        vt::CompanyTest::TearDown();
    }
    QString hostPort() const {
        const auto s = vt::pgSettings(QString());
        return QStringLiteral("%1:%2").arg(s.host).arg(s.port);
    }
    void mapRow(const QString& name, const QVariant& serverName, const QVariant& user, const QString& type,
                const QVariant& masterServer) {
        master(QStringLiteral("INSERT INTO MAPDATABASE (DATABASENAME, SERVERNAME, USERID, PASSWORD, SERVERTYPE, SNAME, "
                              "MASTERSERVER) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {name, serverName, user, QStringLiteral("ho-pass"), type, QStringLiteral("HO"), masterServer});
    }
    // The failure the link answers with (shown by the calling form), or nullopt.
    std::optional<platform::Notice> connect() { return multicompanyclass::ConnectMasterServer(AccLib::gMasterConn); }
    QString hoScalar(const char* sql) { return platform::scalar(gHoConn, QString::fromLatin1(sql)).toString(); }
};

// The database map names server catalogs: kept on the server only.
class ServicesHeadOfficeServer : public ServicesHeadOfficeLink {};

TEST_P(ServicesHeadOfficeServer, LastHeadOfficeRowInNameOrderWins) {
    const QString ho = vt::createPgDatabase();
    const QString user = vt::pgSettings(QString()).user;
    master(QStringLiteral("DELETE FROM MAPDATABASE"));
    mapRow(QStringLiteral("zz_branch"), hostPort(), user, QStringLiteral("Server"), 0);
    mapRow(ho, hostPort(), user, QStringLiteral("Server"), 1);
    mapRow(QStringLiteral("a_first"), hostPort(), user, QStringLiteral("Server"), 1);  // sorts first: replaced
    mapRow(QStringLiteral("zz_null"), hostPort(), user, QStringLiteral("Server"), QVariant(QMetaType(QMetaType::Int)));
    AccLib::gMasterConn.close();  // opened again with its stored settings

    EXPECT_FALSE(connect());
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    ASSERT_TRUE(gHoConn.isOpen());
    EXPECT_EQ(hoScalar("SELECT current_database()"), ho.toLower());
    EXPECT_TRUE(gHoConnStr.contains(ho));
    EXPECT_FALSE(gHoConnStr.contains(QStringLiteral("ho-pass")));
}

TEST_P(ServicesHeadOfficeServer, LocalLogsInAsTheSystemUser) {
    const QString ho = vt::createPgDatabase();
    master(QStringLiteral("DELETE FROM MAPDATABASE"));
    mapRow(ho, hostPort(), QStringLiteral("not-a-role"), QStringLiteral("Local"), 1);
    // The system user of the test server is the one named in the test settings.
    const QByteArray saved = qgetenv("PGUSER");
    qputenv("PGUSER", vt::pgSettings(QString()).user.toUtf8());
    const auto failure = connect();
    if (saved.isEmpty()) qunsetenv("PGUSER"); else qputenv("PGUSER", saved);
    EXPECT_FALSE(failure) << failure->text.toStdString();
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    ASSERT_TRUE(gHoConn.isOpen());
    EXPECT_EQ(hoScalar("SELECT current_user"), vt::pgSettings(QString()).user);
}

TEST_P(ServicesHeadOfficeServer, NoRowNullTextOrBadCatalog) {
    const QString ho = vt::createPgDatabase();
    const QString user = vt::pgSettings(QString()).user;
    master(QStringLiteral("DELETE FROM MAPDATABASE"));
    mapRow(ho, hostPort(), user, QStringLiteral("Server"), 1);
    EXPECT_FALSE(connect());
    ASSERT_TRUE(gHoConn.isOpen());

    // No head-office row (and an empty server name): closed, nothing shown.
    master(QStringLiteral("DELETE FROM MAPDATABASE"));
    mapRow(ho, hostPort(), user, QStringLiteral("Server"), 0);
    mapRow(QStringLiteral("x"), QString(""), user, QStringLiteral("Server"), 1);
    EXPECT_FALSE(connect());
    EXPECT_FALSE(gHoConn.isOpen());
    EXPECT_TRUE(dialogs.prompts().isEmpty());

    // A Null among the texts of the head-office row.
    master(QStringLiteral("DELETE FROM MAPDATABASE"));
    mapRow(ho, hostPort(), QVariant(QMetaType(QMetaType::QString)), QStringLiteral("Local"), 1);
    auto failure = connect();
    EXPECT_FALSE(gHoConn.isOpen());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text, QStringLiteral("Error :Invalid use of Null"));
    EXPECT_EQ(failure->style, platform::vbOKOnly);
    EXPECT_EQ(failure->title, platform::kAppTitle);

    // A catalog that does not exist: the open fails, the password stays out of the message.
    master(QStringLiteral("DELETE FROM MAPDATABASE"));
    mapRow(QStringLiteral("vt_no_such_catalog"), hostPort(), user, QStringLiteral("Server"), 1);
    failure = connect();
    EXPECT_FALSE(gHoConn.isOpen());
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->text.startsWith(QStringLiteral("Error :")));
    EXPECT_TRUE(failure->text.contains(QStringLiteral("vt_no_such_catalog")));
    EXPECT_FALSE(failure->text.contains(QStringLiteral("ho-pass")));
    // The routine itself shows nothing.
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

// A map row's password is this computer's stored one, else the row's own column (rows saved
// before the store kept it).
TEST_P(ServicesHeadOfficeLink, ThePasswordComesFromTheStoreFirst) {
    platform::setCredentialStorePath(folder() + QStringLiteral("/credentials.json"));
    master(QStringLiteral("DELETE FROM MAPDATABASE"));
    mapRow(QStringLiteral("HoData"), QStringLiteral("ho.example"), QStringLiteral("branch7"), QStringLiteral("Server"), 1);
    EXPECT_EQ(multicompanyclass::ReadHeadOfficeRow(AccLib::gMasterConn)->password, QStringLiteral("ho-pass"));
    // Stored under the row's key, letter case as the key compares it.
    platform::storeCredential(multicompanyclass::MapPasswordName(QStringLiteral("HO.example"), QStringLiteral("hodata")),
                              QStringLiteral("kept-apart"));
    EXPECT_EQ(multicompanyclass::ReadHeadOfficeRow(AccLib::gMasterConn)->password, QStringLiteral("kept-apart"));
    EXPECT_EQ(multicompanyclass::HeadOfficeSettings(*multicompanyclass::ReadHeadOfficeRow(AccLib::gMasterConn)).password,
              QStringLiteral("kept-apart"));
    platform::setCredentialStorePath(QString());
}

TEST_P(ServicesHeadOfficeLink, EmptyMapLeavesTheLinkClosedWithoutMessage) {
    EXPECT_FALSE(connect());
    EXPECT_FALSE(gHoConn.isOpen());
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

VT_BOTH_ENGINES(ServicesHeadOfficeLink);
VT_SERVER_ONLY(ServicesHeadOfficeServer);

}  // namespace
