// The company record form: first start without a company, its checks, the save in one unit,
// the load of a stored record, the keys, and the partner request over a local socket.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "admin/companyrecord.h"
#include "admin/frmCompanyCreation.h"
#include "app/startup.h"
#include "core/globals.h"
#include "platform/forms.h"
#include "platform/rows.h"
#include "platform/program.h"
#include "admin/frmLoging.h"
#include "admin/frmMain.h"
#include "support/fixture.h"

using namespace admin;

namespace {

class CompanyForm : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
    }
    frmCompanyCreation& form() { return platform::formInstance<frmCompanyCreation>(); }
    void fill(frmCompanyCreation& f) {
        const std::pair<QLineEdit*, const char*> texts[] = {
            {f.acompany, "Kiran Stores"}, {f.aadd1, "12 Main Road"}, {f.aadd2, " Near Bus Stand "}, {f.acity, "Pune"},
            {f.acountry, "India"}, {f.aphno, "020-555"}, {f.aphno2, ""}, {f.amno, "98200"}, {f.aFAX, "411001"},
            {f.aEmail, "shop@kiran.in"}, {f.avat, "V1"}, {f.acst, "C1"}, {f.atin, "T1"}, {f.aDlNo, "D1"},
            {f.RegName, "Kiran"}, {f.txtBranchID, "B7"}, {f.txtSTOREID, "S9"}, {f.txtDeviceID, "DV3"},
            {f.txtDir, "C:\\QEL"},
        };
        for (const auto& [box, text] : texts) box->setText(QString::fromLatin1(text));
        f.FromDate->setText(QStringLiteral("01/04/2024"));
        f.UpToDate->setText(QStringLiteral("31/03/2025"));
        f.txtDateFormat->setEditText(QStringLiteral("DD/MM/YYYY"));
        f.txtOrg->setEditText(QStringLiteral("Lan Ver"));
    }
    std::vector<QSqlRecord> rows() { return platform::select(AccLib::gMasterConn, QStringLiteral("SELECT * FROM MCOMP")); }
    static QString col(const QSqlRecord& r, const char* c) { return r.value(QString::fromLatin1(c)).toString(); }
};

// Start-up without a company record opens the form; a full save writes the one row and opens
// the main menu.
TEST_P(CompanyForm, FirstStartSavesTheRecordAndOpensTheMenu) {
    ASSERT_TRUE(rows().empty());
    AccLib::releaseConnections();
    ASSERT_EQ(app::Main(), app::kRunEventLoop);
    auto* f = platform::findForm<frmCompanyCreation>();
    ASSERT_NE(f, nullptr);
    for (QLineEdit* box : {f->acompany, f->aEmail, f->txtSTOREID, f->txtDeviceID, f->RegName})
        EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(f->txtOrg->currentText(), QString());
    EXPECT_FALSE(f->FResponce->isVisibleTo(f));

    fill(*f);
    f->cmdLater_Click();
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    const std::pair<const char*, const char*> want[] = {
        {"Company", "Kiran Stores"}, {"add1", "12 Main Road"}, {"add2", " Near Bus Stand "}, {"State", "Pune"},
        {"Country", "India"}, {"Phone1", "020-555"}, {"Phone2", ""}, {"Mobile", "98200"}, {"Fax", "411001"},
        {"Email", "shop@kiran.in"}, {"Vatno", "V1"}, {"Cstno", "C1"}, {"Tinno", "T1"}, {"Dlno", "D1"},
        {"UserName", "Kiran"}, {"DateFormat", "DD/MM/YYYY"}, {"OrgName", "Lan Ver"}, {"storeid", "S9"},
        {"deviceid", "DV3"}, {"BranchID", "B7"},
    };
    for (const auto& [c, v] : want) EXPECT_EQ(col(r[0], c), QString::fromLatin1(v)) << c;
    EXPECT_FALSE(r[0].isNull(QStringLiteral("Phone2")));  // an empty box is an empty text
    EXPECT_EQ(r[0].value(QStringLiteral("FromDate")).toDate(), QDate(2024, 4, 1));
    EXPECT_EQ(r[0].value(QStringLiteral("UptoDate")).toDate(), QDate(2025, 3, 31));
    EXPECT_TRUE(r[0].isNull(QStringLiteral("InstalDir")) || col(r[0], "InstalDir").isEmpty());
    EXPECT_EQ(AccLib::gShortDateFormat, QStringLiteral("dd/MM/yyyy"));
    EXPECT_NE(platform::findForm<frmMain>(), nullptr);
    EXPECT_EQ(platform::findForm<frmCompanyCreation>(), nullptr);
}

// The checks: a from-date that is no date, an organisation of blanks, a to-date that is no
// date. Each is refused with its message, and nothing is deleted or written.
TEST_P(CompanyForm, ChecksRefuseBeforeAnythingIsWritten) {
    master("INSERT INTO MCOMP (Company) VALUES (?)", {QStringLiteral("Old Name")});
    struct Case {
        const char* from;
        const char* to;
        const char* org;
        const char* message;
        const char* focus;
    } cases[] = {
        {"", "31/03/2025", "Lan Ver", "Please enter a valid date in Book From !!", "FromDate"},
        {"01/04/20", "31/03/2025", "Lan Ver", "Please enter a valid date in Book From !!", "FromDate"},
        {"31/02/2024", "31/03/2025", "Lan Ver", "Please enter a valid date in Book From !!", "FromDate"},
        {"01/04/2024", "31/03/2025", "   ", "Please Select Org Name !!", "txtOrg"},
        {"01/04/2024", "", "Single Ver", "Please enter a valid date in To !!", "UpToDate"},
    };
    frmCompanyCreation& f = form();
    f.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fill(f);
        f.FromDate->setText(QString::fromLatin1(c.from));
        f.UpToDate->setText(QString::fromLatin1(c.to));
        f.txtOrg->setEditText(QString::fromLatin1(c.org));
        dialogs.clear();
        f.cmdLater_Click();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt, QString::fromLatin1(c.message));
        EXPECT_EQ(dialogs.shown()[0].style, platform::vbCritical);
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("QEL Vantrel"));
        QWidget* focused = f.focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(focused->objectName() == QLatin1String(c.focus) || focused->parentWidget()->objectName() == QLatin1String(c.focus))
            << focused->objectName().toStdString();
        const auto r = rows();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(col(r[0], "Company"), QStringLiteral("Old Name"));
        EXPECT_NE(platform::findForm<frmCompanyCreation>(), nullptr);
    }
}

// A write that fails after the delete keeps the old record; the error is shown and the form stays.
TEST_P(CompanyForm, FailedInsertKeepsTheOldRow) {
    master("INSERT INTO MCOMP (Company, BranchID) VALUES (?, ?)", {QStringLiteral("Old Name"), QStringLiteral("B1")});
    frmCompanyCreation& f = form();
    fill(f);
    master("ALTER TABLE MCOMP DROP COLUMN deviceid");
    f.cmdLater_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].prompt.startsWith(QStringLiteral("        ERROR :")));
    EXPECT_GT(dialogs.shown()[0].prompt.size(), 15);
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(col(r[0], "Company"), QStringLiteral("Old Name"));
    EXPECT_NE(platform::findForm<frmCompanyCreation>(), nullptr);
    EXPECT_EQ(platform::findForm<frmMain>(), nullptr);
}

// The chosen date format sets the program's short date and the order the boxes are read in.
TEST_P(CompanyForm, DateFormatDecidesShortDateAndReading) {
    struct Case {
        const char* format;
        const char* picture;
        QDate from;
    } cases[] = {
        {"DD/MM/YYYY", "dd/MM/yyyy", QDate(2024, 4, 1)},
        {" DD/MM/YYYY ", "dd/MM/yyyy", QDate(2024, 4, 1)},
        {"MM/DD/YYYY", "MM/dd/yyyy", QDate(2024, 1, 4)},
        {"YYYY-MM-DD", "MM/dd/yyyy", QDate(2024, 1, 4)},
        {"", "MM/dd/yyyy", QDate(2024, 1, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        frmCompanyCreation& f = form();
        fill(f);
        f.txtDateFormat->setEditText(QString::fromLatin1(c.format));
        f.UpToDate->setText(QStringLiteral("12/12/2025"));
        f.cmdLater_Click();
        EXPECT_TRUE(dialogs.prompts().isEmpty());
        EXPECT_EQ(AccLib::gShortDateFormat, QString::fromLatin1(c.picture));
        const auto r = rows();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].value(QStringLiteral("FromDate")).toDate(), c.from);
        if (platform::Form* m = platform::findForm<frmMain>()) delete m;
    }
}

// A new company is offered the date format of the machine's locale, so that the financial year
// typed in that locale's order is stored as meant (left empty, 01/04 would read as 4 January and
// 31/03 be refused); a stored record keeps its own format under any locale.
TEST_P(CompanyForm, NewCompanyIsOfferedTheLocaleDateFormat) {
    struct Case {
        const char* locale;
        const char* format;
        const char* from;
        const char* to;
    } cases[] = {
        {"en_IN", "DD/MM/YYYY", "01/04/2026", "31/03/2027"}, {"de_DE", "DD/MM/YYYY", "01/04/2026", "31/03/2027"},
        {"en_US", "MM/DD/YYYY", "04/01/2026", "03/31/2027"}, {"ja_JP", "MM/DD/YYYY", "04/01/2026", "03/31/2027"},
        {"C", "DD/MM/YYYY", "01/04/2026", "31/03/2027"},
    };
    const QLocale before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        master("DELETE FROM MCOMP");
        if (platform::Form* m = platform::findForm<frmMain>()) delete m;
        if (platform::Form* old = platform::findForm<frmCompanyCreation>()) delete old;
        frmCompanyCreation& f = form();
        EXPECT_EQ(f.txtDateFormat->currentText(), QString::fromLatin1(c.format));
        const QString offered = f.txtDateFormat->currentText();
        fill(f);
        f.txtDateFormat->setEditText(offered);
        f.FromDate->setText(QString::fromLatin1(c.from));
        f.UpToDate->setText(QString::fromLatin1(c.to));
        f.cmdLater_Click();
        EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(QLatin1Char('|')).toStdString();
        const auto r = rows();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].value(QStringLiteral("FromDate")).toDate(), QDate(2026, 4, 1));
        EXPECT_EQ(r[0].value(QStringLiteral("UptoDate")).toDate(), QDate(2027, 3, 31));
        EXPECT_EQ(col(r[0], "DateFormat"), QString::fromLatin1(c.format));
    }
    // The last record was stored day first; a month-first locale does not change it.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    if (platform::Form* m = platform::findForm<frmMain>()) delete m;
    EXPECT_EQ(form().txtDateFormat->currentText(), QStringLiteral("DD/MM/YYYY"));
    QLocale::setDefault(before);
}

// A stored record fills the fields; the save writes it back without the install folder.
TEST_P(CompanyForm, LoadShowsTheStoredRecord) {
    master("INSERT INTO MCOMP (Company, UserName, State, Email, FromDate, UptoDate, OrgName, DateFormat, BranchID, "
           "storeid, InstalDir) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {QStringLiteral("Kiran"), QStringLiteral("K"), QStringLiteral("Pune"), QVariant(), QDate(2024, 4, 1),
            QDate(2025, 3, 31), QStringLiteral("Single Ver"), QStringLiteral("DD/MM/YYYY"), QStringLiteral("B2"),
            QStringLiteral("S1"), QStringLiteral("C:\\QEL")});
    frmCompanyCreation& f = form();
    EXPECT_EQ(f.acompany->text(), QStringLiteral("Kiran"));
    EXPECT_EQ(f.RegName->text(), QStringLiteral("K"));
    EXPECT_EQ(f.acity->text(), QStringLiteral("Pune"));
    EXPECT_EQ(f.aEmail->text(), QString());
    EXPECT_EQ(f.FromDate->Text(), QStringLiteral("01/04/2024"));
    EXPECT_EQ(f.UpToDate->Text(), QStringLiteral("31/03/2025"));
    EXPECT_EQ(f.txtOrg->currentText(), QStringLiteral("Single Ver"));
    EXPECT_EQ(f.txtDateFormat->currentText(), QStringLiteral("DD/MM/YYYY"));
    EXPECT_EQ(f.txtBranchID->text(), QStringLiteral("B2"));
    EXPECT_EQ(f.txtDir->text(), QStringLiteral("C:\\QEL"));
    f.cmdLater_Click();
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(col(r[0], "storeid"), QStringLiteral("S1"));
    EXPECT_TRUE(r[0].isNull(QStringLiteral("InstalDir")));
}

// A stored date that cannot be shown stops the load with its message; later fields stay empty.
TEST_P(CompanyForm, UnreadableStoredDateStopsTheLoad) {
    master("INSERT INTO MCOMP (Company, UptoDate, OrgName) VALUES (?, ?, ?)",
           {QStringLiteral("Kiran"), QStringLiteral("sometime"), QStringLiteral("Lan Ver")});
    AccLib::gShortDateFormat = QStringLiteral("MM/dd/yyyy");
    frmCompanyCreation& f = form();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Change your system date format in(MM/DD/YYYY or DD/MM/YYYY)")});
    EXPECT_EQ(dialogs.shown()[0].style, platform::vbInformation);
    EXPECT_EQ(f.acompany->text(), QStringLiteral("Kiran"));
    EXPECT_EQ(f.txtOrg->currentText(), QString());
    EXPECT_EQ(AccLib::gShortDateFormat, QStringLiteral("dd/MM/yyyy"));
}

TEST_P(CompanyForm, KeysWalkTheFieldsAndEscGoesToSave) {
    frmCompanyCreation& f = form();
    f.Show();
    QApplication::setActiveWindow(&f);
    f.acompany->setFocus();
    QLineEdit* walk[] = {f.acompany, f.aadd1, f.aadd2, f.acity, f.acountry, f.aphno, f.aphno2, f.aFAX, f.amno,
                         f.aEmail,   f.avat,  f.acst,  f.atin,  f.aDlNo,    f.FromDate, f.UpToDate, f.RegName};
    f.aEmail->setText(QStringLiteral("Shop@Kiran.IN"));
    for (std::size_t i = 0; i + 1 < std::size(walk); ++i) {
        ASSERT_TRUE(walk[i]->hasFocus()) << i;
        QTest::keyClick(walk[i], Qt::Key_Return);
    }
    EXPECT_TRUE(f.RegName->hasFocus());
    EXPECT_EQ(f.aEmail->text(), QStringLiteral("shop@kiran.in"));  // lower-cased on leaving
    f.aadd2->setFocus();
    int saves = 0;
    QObject::connect(f.cmdLater, &QPushButton::clicked, [&] { ++saves; });
    QTest::keyClick(f.aadd2, Qt::Key_Escape);
    EXPECT_TRUE(f.cmdLater->hasFocus());
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(rows().empty());
}


// The date boxes reached by Enter take the digits typed: an empty box fills from its start, a
// filled one is replaced.
TEST_P(CompanyForm, DatesReachedByEnterTakeTheDigitsTyped) {
    master("INSERT INTO MCOMP (Company, FromDate, UptoDate) VALUES (?, ?, ?)",
           {QStringLiteral("Kiran"), QDate(2024, 4, 1), QDate(2025, 3, 31)});
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored dates" : "empty dates");
        if (!stored) master("UPDATE MCOMP SET FromDate = NULL, UptoDate = NULL");
        else master("UPDATE MCOMP SET FromDate = ?, UptoDate = ?", {QDate(2024, 4, 1), QDate(2025, 3, 31)});
        frmCompanyCreation& f = form();
        f.Show();
        QApplication::setActiveWindow(&f);
        f.aDlNo->setFocus();
        QTest::keyClick(f.aDlNo, Qt::Key_Return);
        ASSERT_TRUE(f.FromDate->hasFocus());
        QTest::keyClicks(f.FromDate, QStringLiteral("01042026"));
        QTest::keyClick(f.FromDate, Qt::Key_Return);
        ASSERT_TRUE(f.UpToDate->hasFocus());
        QTest::keyClicks(f.UpToDate, QStringLiteral("31032027"));
        EXPECT_EQ(f.FromDate->Text(), QStringLiteral("01/04/2026"));
        EXPECT_EQ(f.UpToDate->Text(), QStringLiteral("31/03/2027"));
        f.Unload();
    }
}
// From the main menu the save replaces the row and brings the same menu back; while users exist
// and nobody has logged in, the login form comes instead of the menu.
TEST_P(CompanyForm, SaveReturnsToTheMenuOrToTheLogin) {
    master("INSERT INTO MCOMP (Company) VALUES (?)", {QStringLiteral("Old Name")});
    frmMain* menu = platform::showForm<frmMain>();
    QMetaObject::invokeMethod(menu, "cmdCompanyInformation_Click");
    auto* f = platform::findForm<frmCompanyCreation>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(menu->isEnabled());  // the company form leaves its opener enabled
    fill(*f);
    f->cmdLater_Click();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(col(rows()[0], "Company"), QStringLiteral("Kiran Stores"));
    EXPECT_EQ(platform::findForm<frmMain>(), menu);
    EXPECT_EQ(platform::findForm<frmCompanyCreation>(), nullptr);

    delete menu;
    master("INSERT INTO USERMASTER (USERNAME1, USERTYPE) VALUES (?, ?)", {QStringLiteral("boss"), QStringLiteral("1")});
    frmCompanyCreation& g = form();
    fill(g);
    g.cmdLater_Click();
    EXPECT_EQ(platform::findForm<frmMain>(), nullptr);
    EXPECT_NE(platform::findForm<frmLoging>(), nullptr);
}

// A box takes at most what its column holds; the writer refuses a longer text and keeps the
// old record.
TEST_P(CompanyForm, OverLongTextIsCutToItsColumnAndRefusedByTheWriter) {
    const int width = platform::columnWidth(QStringLiteral("MCOMP"), QStringLiteral("COMPANY"));
    ASSERT_GT(width, 0);
    frmCompanyCreation& f = form();
    f.Show();
    EXPECT_EQ(f.acompany->maxLength(), width);
    EXPECT_EQ(f.txtSTOREID->maxLength(), platform::columnWidth(QStringLiteral("MCOMP"), QStringLiteral("STOREID")));
    fill(f);
    vt::retype(f.acompany, QString(300, QLatin1Char('k')));
    EXPECT_EQ(f.acompany->text().size(), width);
    f.cmdLater_Click();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(col(rows()[0], "Company"), QString(width, QLatin1Char('k')));

    const platform::Row longer{{"COMPANY", QString(width + 1, QLatin1Char('x'))}, {"FROMDATE", QStringLiteral("01/04/2024")},
                               {"UPTODATE", QStringLiteral("31/03/2025")}, {"DATEFORMAT", QStringLiteral("DD/MM/YYYY")},
                               {"ORGNAME", QStringLiteral("Lan Ver")}};
    const auto failure = admin::replaceCompanyRecord(AccLib::gMasterConn, longer);
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->contains(QString::number(width))) << failure->toStdString();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(col(rows()[0], "Company"), QString(width, QLatin1Char('k')));
}

TEST_P(CompanyForm, CancelEndsTheProgramWritingNothing) {
    frmCompanyCreation& f = form();
    fill(f);
    f.cmdCancel_Click();
    EXPECT_TRUE(platform::programEnded());
    EXPECT_TRUE(rows().empty());
}

VT_BOTH_ENGINES(CompanyForm);

// ---- The partner request -------------------------------------------------------------------

class PartnerRequest : public ::testing::Test {
protected:
    void SetUp() override {
        vt::ensureApp();
        platform::setDialogScript(&dialogs);
        f = new frmCompanyCreation;
    }
    void TearDown() override {
        delete f;
        platform::setDialogScript(nullptr);
    }
    // Runs the event loop until `done`, or half a minute on a machine too loaded to answer.
    // The partner URL is split with 16-bit ports, so the test server takes one below 32768.
    static bool listenLow(QTcpServer& server) {
        for (quint16 port = 23456; port < 32000; port += 97)
            if (server.listen(QHostAddress::LocalHost, port)) return true;
        return false;
    }
    template <class P>
    static void waitFor(P done) {
        EXPECT_TRUE(QTest::qWaitFor(done, 30000));
    }
    platform::DialogScript dialogs;
    frmCompanyCreation* f = nullptr;
};

TEST_F(PartnerRequest, SendsTheRequestAndShowsTheReply) {
    QTcpServer server;
    ASSERT_TRUE(listenLow(server));
    QByteArray received;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [&, peer] {
            received += peer->readAll();
            if (!received.contains("de")) return;
            peer->write("  HTTP/1.0 200 OK\nline two\r\n  ");
            peer->flush();
            peer->disconnectFromHost();
        });
    });
    f->partnerEndpoint = QStringLiteral("http://127.0.0.1:%1/V2/Http.svc/Translate").arg(server.serverPort());
    f->cmdCRVNReg_Click();
    EXPECT_TRUE(f->FResponce->isVisibleTo(f));
    waitFor([&] { return !f->responseText().isEmpty() && !f->mConnected; });
    const QByteArray body = "text=Anna&from=en&to=de";
    EXPECT_EQ(received, "GET /V2/Http.svc/Translate HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\n"
                        "Content-Length: 23\r\n\r\n" + body);
    EXPECT_EQ(f->responseText(), QStringLiteral("HTTP/1.0 200 OK\r\nline two\r\n"));
    EXPECT_FALSE(f->mConnected);
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    f->Command1_Click();
    EXPECT_FALSE(f->FResponce->isVisibleTo(f));
}

// A refused connection ends the wait with the socket's own description.
TEST_F(PartnerRequest, RefusedConnectionShowsTheSocketError) {
    QTcpServer probe;
    ASSERT_TRUE(listenLow(probe));
    const quint16 port = probe.serverPort();
    probe.close();
    f->partnerEndpoint = QStringLiteral("http://127.0.0.1:%1/V2/Http.svc/Translate").arg(port);
    f->cmdCRVNReg_Click();  // returns: the wait does not outlast the error
    waitFor([&] { return !dialogs.shown().empty(); });
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(dialogs.shown()[0].style, platform::vbExclamation);
    EXPECT_FALSE(dialogs.shown()[0].prompt.isEmpty());
    EXPECT_FALSE(f->mConnected);
}

TEST_F(PartnerRequest, EmptyHostIsRefused) {
    f->partnerEndpoint = QStringLiteral("http:///V2/Http.svc/Translate");
    f->cmdCRVNReg_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Invalid Host")});
    EXPECT_EQ(dialogs.shown()[0].style, platform::vbCritical);
}

TEST(PartnerText, LineBreaksAndBlanks) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\r\nb\r\n", "a\r\nb\r\n"}, {"a\nb\n", "a\r\nb\r\n"},   {"a\rb", "a\r\nb"},
        {"a\r\rb", "a\r\n\r\nb"},     {"ab\r", "ab\r"},          {"\nx", "\r\nx"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeLineBreaks(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    EXPECT_EQ(trimBlanks(QStringLiteral("  x y \t ")), QStringLiteral("x y \t"));
}

}  // namespace
