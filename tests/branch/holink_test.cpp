// The head-office link: "sqlftp.txt" read at every press of "Connect FTP Server", the form's own
// connection opened on it (the company connection stays), the label and the box of each outcome;
// the password appears nowhere.
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "branch/frmStockInwordfromftp.h"
#include "headoffice_support.h"
#include "support/ownserver.h"
#include "support/texts.h"

namespace {

class LinkTest : public hotest::HeadOfficeTest {
protected:
    frmStockInwordfromftp* open() {
        auto* f = platform::showForm<frmStockInwordfromftp>();
        vt::waitActive(f);
        return f;
    }
    // Presses "Connect FTP Server"; the box it showed ("" for none).
    QString press(frmStockInwordfromftp* f) {
        const auto before = dialogs.shown().size();
        vt::click(f->Command1);
        return dialogs.shown().size() > before ? dialogs.shown().back().prompt : QString();
    }
    static QColor colourOf(QLabel* l) { return l->palette().color(QPalette::WindowText); }
};

struct LinkCase {
    const char* name;
    // The file's text; %1 host, %2 port, %3 database, %4 user, %5 the right password. Null: no file.
    const char* file;
    bool connects;
    const char* box;  // the start of the box's text
};

TEST_P(LinkTest, EachLinkFileGivesItsLabelBoxAndConnection) {
    vt::OwnServer own;
    ASSERT_GT(own.port, 0);
    const QString secret = QStringLiteral("s3cr\"et p@ss;word='x'");
    own.addPasswordRole(QStringLiteral("hoclerk"), secret);
    const LinkCase cases[] = {
        {"good", "%1:%2\r\n%3\r\n%4\r\n%5\r\nextra line\r\n", true, ""},
        {"short", "%1:%2\r\n%3\r\n", false, "Error :"},
        {"blanks after the server", "%1 :%2\r\n%3\r\n%4\r\n%5\r\n", false, "Error :"},
        {"wrong password", "%1:%2\r\n%3\r\n%4\r\nnot it\r\n", false, "Error :"},
        {"no database", "%1:%2\r\nnowhere\r\n%4\r\n%5\r\n", false, "Error :"},
        {"missing", nullptr, false, "Error :Cannot read "},
    };
    frmStockInwordfromftp* f = open();
    const QString file = AccLib::programFile(QStringLiteral("sqlftp.txt"));
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case follows a good connect: a failed press must not leave that one open.
        vt::writeFile(file, QStringLiteral("127.0.0.1:%1\r\npostgres\r\nhoclerk\r\n%2\r\n").arg(own.port).arg(secret).toUtf8());
        ASSERT_EQ(press(f), QString());
        ASSERT_TRUE(f->mHoConn.isOpen());
        QFile::remove(file);
        if (c.file) {
            QString text = QString::fromLatin1(c.file);
            text.replace(QStringLiteral("%1"), QStringLiteral("127.0.0.1")).replace(QStringLiteral("%2"), QString::number(own.port));
            text.replace(QStringLiteral("%3"), QStringLiteral("postgres")).replace(QStringLiteral("%4"), QStringLiteral("hoclerk"));
            vt::writeFile(file, text.replace(QStringLiteral("%5"), secret).toUtf8());
        }
        if (!c.connects) dialogs.expectError();
        const QString box = press(f);
        EXPECT_EQ(box.left(int(qstrlen(c.box))), QString::fromLatin1(c.box)) << box.toStdString();
        if (c.connects) {
            EXPECT_TRUE(box.isEmpty());
        }
        EXPECT_EQ(f->mHoConn.isOpen(), c.connects);
        EXPECT_EQ(f->txtStatus->text(), c.connects ? QStringLiteral("Connected") : QStringLiteral("Disconnected"));
        EXPECT_TRUE(f->txtStatus->font().bold());
        EXPECT_EQ(colourOf(f->txtStatus), c.connects ? QColor(0, 152, 70) : QColor(255, 0, 0));
        if (c.connects) {
            EXPECT_EQ(platform::scalar(f->mHoConn, QStringLiteral("SELECT current_user")).toString(), QStringLiteral("hoclerk"));
        }
        // The company connection never moved.
        EXPECT_EQ(AccLib::gConn.settings().engine, engine());
        EXPECT_TRUE(AccLib::gConn.isOpen());
        // The password is in no text shown, kept or logged.
        EXPECT_FALSE(box.contains(secret));
        EXPECT_FALSE(f->mConnStr.contains(secret));
        EXPECT_FALSE(f->txtStatus->text().contains(secret));
    }
    // The failures are logged, with the server's own words, and without the password.
    EXPECT_TRUE(logText().contains(QStringLiteral("password authentication failed"))) << logText().toStdString();
    EXPECT_FALSE(logText().contains(secret)) << logText().toStdString();
    EXPECT_FALSE(logText().contains(QStringLiteral("p@ss")));
}

// Two presses with a good file leave one open connection, the file read anew at each.
TEST_P(LinkTest, AGoodFilePressedTwiceKeepsOneConnection) {
    writeLink();
    frmStockInwordfromftp* f = open();
    EXPECT_EQ(press(f), QString());
    const int pid = platform::scalar(f->mHoConn, QStringLiteral("SELECT pg_backend_pid()")).toInt();
    EXPECT_EQ(press(f), QString());
    EXPECT_EQ(f->txtStatus->text(), QStringLiteral("Connected"));
    EXPECT_NE(platform::scalar(f->mHoConn, QStringLiteral("SELECT pg_backend_pid()")).toInt(), pid);
    EXPECT_EQ(platform::scalar(ho, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt(), 0);
    EXPECT_EQ(platform::scalar(f->mHoConn, QStringLiteral("SELECT current_database()")).toString(), hoDb);
}

VT_BOTH_ENGINES(LinkTest);

}  // namespace
