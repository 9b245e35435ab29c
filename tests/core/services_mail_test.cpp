// E-mail sending against a small SMTP peer on 127.0.0.1 (plain transport for the test).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/globals.h"
#include "core/mail.h"
#include "platform/credentials.h"
#include "platform/smtp.h"
#include "support/fixture.h"
#include "support/smtppeer.h"
#include "support/texts.h"
namespace {

using vt::SmtpPeer;

class ServicesMail : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        platform::setCredentialStorePath(QDir(folder()).filePath(QStringLiteral("credentials.json")));
        platform::setSmtpPlainTransportForTests(true);
        AccLib::gCompanyName = QStringLiteral("Vantrel Traders");
        master(QStringLiteral("DELETE FROM PMeter"));
    }
    void TearDown() override {
        platform::setSmtpPlainTransportForTests(false);
        platform::setCredentialStorePath(QString());
        AccLib::gCompanyName.clear();
        vt::CompanyTest::TearDown();
    }
    void mailSettings(int port, const QString& columnPassword = QString()) {
        master(QStringLiteral("INSERT INTO PMeter (Email_Id, Email_outgoingserver, Email_smtp, Email_UserId, Email_Password, "
                              "Email_YourName) VALUES (?, ?, ?, ?, ?, ?)"),
               {QStringLiteral("shop@example.test"), QStringLiteral("127.0.0.1"), QString::number(port),
                QStringLiteral("shop-login"), columnPassword, QStringLiteral("Front Desk")});
    }
    QString attachment() {
        const QString path = QDir(folder()).filePath(QStringLiteral("DEV.txt"));
        vt::writeFile(path, "SALE LIST 16/12\r\n");
        return path;
    }
};

TEST_P(ServicesMail, SendsBodyFooterAndAttachment) {
    SmtpPeer peer;
    mailSettings(peer.port);
    platform::storeCredential(QStringLiteral("Email_Password"), QStringLiteral("s3cret"));
    const auto failure = AccLib::SendMail(AccLib::gMasterConn, QStringLiteral("owner@example.test"), QStringLiteral("Day book"),
                                          QStringLiteral("Sales of the day"), attachment());
    peer.finish();
    EXPECT_FALSE(failure) << failure->text.toStdString();
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(peer.login, std::string("\0shop-login\0s3cret", 18));
    const auto has = [&](const std::string& c) {
        return std::find(peer.commands.begin(), peer.commands.end(), c) != peer.commands.end();
    };
    EXPECT_TRUE(has("MAIL FROM:<shop@example.test>"));
    EXPECT_TRUE(has("RCPT TO:<owner@example.test>"));
    const QString data = QString::fromStdString(peer.data);
    EXPECT_TRUE(data.contains(QStringLiteral("\r\nSubject: Day book\r\n")));
    EXPECT_TRUE(data.contains(QStringLiteral("From: <shop@example.test>")));  // no display name
    EXPECT_FALSE(data.contains(QStringLiteral("Front Desk")));
    EXPECT_TRUE(data.contains(QStringLiteral("Sales of the day\r\nThis is a system generated mail\r\nVantrel Traders")));
    EXPECT_TRUE(data.contains(QStringLiteral("filename=\"DEV.txt\"")));
    EXPECT_TRUE(data.contains(QString::fromLatin1(QByteArray("SALE LIST 16/12\r\n").toBase64())));
    EXPECT_FALSE(data.contains(QStringLiteral("s3cret")));
}

TEST_P(ServicesMail, PasswordColumnServesOlderInstallationsAndEmptyPathSendsNoAttachment) {
    SmtpPeer peer;
    mailSettings(peer.port, QStringLiteral("old-pass"));
    AccLib::gCompanyName.clear();
    const auto failure = AccLib::SendMail(AccLib::gMasterConn, QStringLiteral("owner@example.test"), QStringLiteral("Test"),
                                          QStringLiteral("Test mail"), QString());
    peer.finish();
    EXPECT_FALSE(failure) << failure->text.toStdString();
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('|').toStdString();
    EXPECT_EQ(peer.login, std::string("\0shop-login\0old-pass", 20));
    const QString data = QString::fromStdString(peer.data);
    // An empty company name leaves the last line empty.
    EXPECT_TRUE(data.contains(QStringLiteral("Test mail\r\nThis is a system generated mail\r\n")));
    EXPECT_FALSE(data.contains(QStringLiteral("filename=")));
}

TEST_P(ServicesMail, LineBreaksInTheSubjectCannotAddHeaders) {
    SmtpPeer peer;
    mailSettings(peer.port);
    EXPECT_FALSE(AccLib::SendMail(AccLib::gMasterConn, QStringLiteral("owner@example.test"),
                                  QStringLiteral("Hi\r\nBcc: someone@example.test"), QStringLiteral("x"), QString()));
    peer.finish();
    const QString data = QString::fromStdString(peer.data);
    EXPECT_TRUE(data.contains(QStringLiteral("Subject: Hi Bcc: someone@example.test\r\n")));
    EXPECT_FALSE(data.contains(QStringLiteral("\r\nBcc:")));
    for (const std::string& c : peer.commands) EXPECT_EQ(c.find("someone@"), std::string::npos) << c;
}

TEST_P(ServicesMail, FailuresAnswerErrorWithoutThePassword) {
    std::vector<platform::Notice> failures;
    auto send = [&](const QString& attachment) {
        if (auto failure = AccLib::SendMail(AccLib::gMasterConn, QStringLiteral("owner@example.test"), QStringLiteral("s"),
                                            QStringLiteral("b"), attachment))
            failures.push_back(*failure);
    };
    {
        SmtpPeer peer(/*refuseLogin=*/true);
        mailSettings(peer.port);
        platform::storeCredential(QStringLiteral("Email_Password"), QStringLiteral("s3cret"));
        send(QString());
        peer.finish();
        EXPECT_TRUE(peer.data.empty());
    }
    {
        // A missing attachment fails before any connection.
        SmtpPeer peer(false, 300);
        master(QStringLiteral("DELETE FROM PMeter"));
        mailSettings(peer.port);
        send(QDir(folder()).filePath(QStringLiteral("missing.txt")));
        peer.finish();
        EXPECT_TRUE(peer.commands.empty());
    }
    // No PMETER row: every setting empty.
    master(QStringLiteral("DELETE FROM PMeter"));
    send(QString());

    // Nothing is shown by the routine: each failure is answered for the caller to show.
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.prompts().join('|').toStdString();
    ASSERT_EQ(failures.size(), 3u);
    for (const auto& d : failures) {
        EXPECT_TRUE(d.text.startsWith(QStringLiteral("Error :"))) << d.text.toStdString();
        EXPECT_GT(d.text.size(), 7);
        EXPECT_FALSE(d.text.contains(QStringLiteral("s3cret")));
        EXPECT_EQ(d.style, platform::vbOKOnly);
        EXPECT_EQ(d.title, platform::kAppTitle);
    }
    EXPECT_TRUE(failures[1].text.contains(QStringLiteral("missing.txt")));
}

VT_BOTH_ENGINES(ServicesMail);

}  // namespace
