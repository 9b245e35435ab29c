#include "admin/frmCompanyCreation.h"

#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpSocket>

#include "admin/companyrecord.h"
#include "admin/parameters.h"
#include "admin/formguard.h"
#include "core/companydefaults.h"
#include "core/globals.h"
#include "core/session.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/program.h"
#include "platform/refusals.h"

using namespace AccLib;

using namespace platform;
using admin::CompanyCheck;

namespace {
namespace msg {
const QString caption = QStringLiteral("Company Information");
const QString selectOrg = QStringLiteral("Please Select Org Name !!");
const QString badFromDate = QStringLiteral("Please enter a valid date in Book From !!");
const QString badToDate = QStringLiteral("Please enter a valid date in To !!");
const QString saveError = QStringLiteral("        ERROR :");
const QString badStoredDate = QStringLiteral("Change your system date format in(MM/DD/YYYY or DD/MM/YYYY)");
const QString invalidHost = QStringLiteral("Invalid Host");
const QString errorTitle = QStringLiteral("ERROR");
}  // namespace msg
const QString kPartnerUrl = QStringLiteral("https://api.microsofttranslator.com/V2/Http.svc/Translate");
const QString kSampleWord = QStringLiteral("Anna");
}  // namespace

QString localeDateFormat(const QLocale& locale) {
    // The first day and month letters of the locale's picture, outside its quoted literals.
    const QString picture = locale.dateFormat(QLocale::ShortFormat);
    bool quoted = false;
    for (const QChar c : picture) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        else if (!quoted && c == QLatin1Char('d')) return QStringLiteral("DD/MM/YYYY");
        else if (!quoted && c == QLatin1Char('M')) return QStringLiteral("MM/DD/YYYY");
    }
    return QStringLiteral("DD/MM/YYYY");
}

frmCompanyCreation::frmCompanyCreation() : Form(QString::fromLatin1(kName)), partnerEndpoint(kPartnerUrl) {
    setCaption(msg::caption);
    Frame6 = new QFrame(this);
    f1 = new QGroupBox(QStringLiteral("Company Information "), Frame6);
    fraSettings = new QFrame(Frame6);
    fraSettings->setFrameShape(QFrame::StyledPanel);
    picPanel = new QFrame(Frame6);
    picPanel->setFrameShape(QFrame::StyledPanel);
    fraButtons = new QFrame(Frame6);
    fraButtons->setFrameShape(QFrame::StyledPanel);

    std::vector<platform::Place> places = {
        {Frame6, 60, 60, 11500, 6600},
        {f1, 120, 120, 7800, 6360},
        {fraSettings, 8040, 120, 3340, 2640},
        {picPanel, 8040, 2880, 3340, 1920},
        {fraButtons, 8040, 4920, 3340, 1560},
    };
    auto edit = [&](QWidget* parent, const char* name, const char* caption, int left, int top, int width) {
        auto* label = new QLabel(QString::fromLatin1(caption), parent);
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        places.push_back({label, left, top, 1500, 285});
        places.push_back({e, left + 1560, top, width, 285});
        return e;
    };
    // The record's fields down f1, 315 apart.
    int top = 300;
    auto row = [&](const char* name, const char* caption, int width = 5400) {
        QLineEdit* e = edit(f1, name, caption, 240, top, width);
        top += 315;
        return e;
    };
    acompany = row("acompany", "Company");
    aadd1 = row("aadd1", "Address1");
    aadd2 = row("aadd2", "Address2");
    acity = row("acity", "City");
    acountry = row("acountry", "Country");
    aphno = row("aphno", "Phone1");
    aphno2 = row("aphno2", "Phone2");
    aFAX = row("aFAX", "PIN");
    amno = row("amno", "Mobile");
    aEmail = row("aEmail", "Email");
    avat = row("avat", "Vat No.");
    acst = row("acst", "CST. No.");
    atin = row("atin", "TIN No.");
    aDlNo = row("aDlNo", "DPNO");
    auto dateRow = [&](const char* name, const char* caption) {
        auto* label = new QLabel(QString::fromLatin1(caption), f1);
        auto* box = new platform::MaskedBox(f1);
        box->setObjectName(QString::fromLatin1(name));
        box->setMask(QStringLiteral("##/##/####"));
        places.push_back({label, 240, top, 1500, 285});
        places.push_back({box, 1800, top, 1500, 285});
        top += 315;
        return box;
    };
    FromDate = dateRow("FromDate", "Book From");
    UpToDate = dateRow("UpToDate", "To");
    txtBranchID = row("txtBranchID", "Branch ID", 2400);
    txtSTOREID = row("txtSTOREID", "STORE ID :", 2400);
    cmdCRVNReg = new QPushButton(QStringLiteral("Reg."), f1);
    places.push_back({cmdCRVNReg, 4320, top - 315, 900, 285});
    txtDeviceID = row("txtDeviceID", "DEVICE ID :", 2400);

    // The reply frame lies over the upper fields and is hidden until a request is sent.
    FResponce = new QGroupBox(QStringLiteral("Responce"), f1);
    txtResponse = new QPlainTextEdit(FResponce);
    txtResponse->setReadOnly(true);
    Command1 = new QPushButton(QStringLiteral("Close"), FResponce);
    places.push_back({FResponce, 1800, 240, 5760, 3120});
    places.push_back({txtResponse, 120, 300, 5520, 2220});
    places.push_back({Command1, 4440, 2640, 1200, 360});
    FResponce->hide();

    auto settingsRow = [&](int i, const char* caption) {
        auto* label = new QLabel(QString::fromLatin1(caption), fraSettings);
        places.push_back({label, 120, 240 + i * 540, 1200, 285});
    };
    txtDateFormat = new QComboBox(fraSettings);
    txtDateFormat->setEditable(true);
    txtDateFormat->addItems({QStringLiteral("DD/MM/YYYY"), QStringLiteral("MM/DD/YYYY"), QStringLiteral("YYYY-MM-DD")});
    txtDir = new QLineEdit(fraSettings);
    txtDir->setReadOnly(true);
    txtOrg = new QComboBox(fraSettings);
    txtOrg->setEditable(true);
    txtOrg->addItems({QStringLiteral("Single Ver"), QStringLiteral("Lan Ver")});
    RegName = new QLineEdit(fraSettings);
    int i = 0;
    for (auto [w, caption] : {std::pair<QWidget*, const char*>{txtDateFormat, "Date Format"}, {txtDir, "Install Dir"},
                              {txtOrg, "Org. Type"}, {RegName, "Name"}}) {
        settingsRow(i, caption);
        places.push_back({w, 1380, 240 + i * 540, 1800, 315});
        ++i;
    }
    txtDateFormat->setObjectName(QStringLiteral("txtDateFormat"));
    txtOrg->setObjectName(QStringLiteral("txtOrg"));
    txtDir->setObjectName(QStringLiteral("txtDir"));
    RegName->setObjectName(QStringLiteral("RegName"));

    cmdLater = new QPushButton(QStringLiteral("&Save"), fraButtons);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), fraButtons);
    places.push_back({cmdLater, 240, 480, 1320, 540});
    places.push_back({cmdCancel, 1760, 480, 1320, 540});
    platform::applyPlaces(places);

    // Every field starts empty, the lists too.
    txtDateFormat->setCurrentIndex(-1);
    txtOrg->setCurrentIndex(-1);

    // The record, in the order the fields are filled from it. The install folder is shown only.
    fields_ = FieldMap(QStringLiteral("MCOMP"), {
        {acompany, QStringLiteral("COMPANY")},      {RegName, QStringLiteral("USERNAME")},
        {aadd1, QStringLiteral("ADD1")},            {aadd2, QStringLiteral("ADD2")},
        {acity, QStringLiteral("STATE")},           {acountry, QStringLiteral("COUNTRY")},
        {aphno, QStringLiteral("PHONE1")},          {aphno2, QStringLiteral("PHONE2")},
        {amno, QStringLiteral("MOBILE")},           {aFAX, QStringLiteral("FAX")},
        {aEmail, QStringLiteral("EMAIL")},          {avat, QStringLiteral("VATNO")},
        {acst, QStringLiteral("CSTNO")},            {atin, QStringLiteral("TINNO")},
        {aDlNo, QStringLiteral("DLNO")},            {UpToDate, QStringLiteral("UPTODATE"), FieldKind::Text, {}, 0},
        {txtDir, QStringLiteral("InstalDir")},      {txtOrg, QStringLiteral("ORGNAME")},
        {txtSTOREID, QStringLiteral("STOREID")},    {txtDeviceID, QStringLiteral("DEVICEID")},
        {txtDateFormat, QStringLiteral("DATEFORMAT")}, {FromDate, QStringLiteral("FROMDATE"), FieldKind::Text, {}, 0},
        {txtBranchID, QStringLiteral("BRANCHID")},
    });

    Winsock = new QTcpSocket(this);
    connect(Winsock, &QTcpSocket::connected, this, guard([this] { Winsock_Connect(); }));
    connect(Winsock, &QTcpSocket::readyRead, this, guard([this] { Winsock_DataArrival(); }));
    connect(Winsock, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) { guarded([this, error] { Winsock_Error(error); }); });
    connect(Winsock, &QTcpSocket::disconnected, this, guard([this] { Winsock_Close(); }));

    onClick(cmdLater, [this] { cmdLater_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    onClick(cmdCRVNReg, [this] { cmdCRVNReg_Click(); });
    onClick(Command1, [this] { Command1_Click(); });
    onLostFocus(aEmail, [this] { aEmail_LostFocus(); });

    // The date boxes start empty: reached by Enter, the digits typed fill them from the start.
    SelectAllOnFocus({FromDate, UpToDate});
    // Enter walks the record's fields; Esc puts the focus on the save button.
    const EscAction toSave = EscAction::focus(cmdLater);
    EnterToNext({
        {acompany, aadd1, toSave}, {aadd1, aadd2, toSave},     {aadd2, acity, toSave},     {acity, acountry, toSave},
        {acountry, aphno, toSave}, {aphno, aphno2, toSave},    {aphno2, aFAX, toSave},     {aFAX, amno, toSave},
        {amno, aEmail, toSave},    {aEmail, avat, toSave},     {avat, acst, toSave},       {acst, atin, toSave},
        {atin, aDlNo, toSave},     {aDlNo, FromDate, toSave},  {FromDate, UpToDate, toSave}, {UpToDate, RegName, toSave},
        {RegName, cmdLater, toSave},
    });
}

void frmCompanyCreation::Form_Load() {
    move(twips(50), twips(10));
    setTwipsSize(11745, 7080);
    // A record that cannot be read leaves every field empty; the form says nothing about it.
    admin::CompanyLoad load;
    quietly([&] { load = admin::loadCompanyRecord(gMasterConn, gShortDateFormat); });
    fields_.fill(load.shown);
    // The dates are read in the order the date format gives: a new company is offered the
    // machine's own, so that the dates typed before looking at it are read as meant.
    if (load.shown.empty()) txtDateFormat->setCurrentIndex(txtDateFormat->findText(localeDateFormat(QLocale())));
    if (load.badStoredDate) {
        MsgBox(msg::badStoredDate, vbInformation, kAppTitle);
        gShortDateFormat = QStringLiteral("dd/MM/yyyy");
    }
}

void frmCompanyCreation::Form_Resize() {
    Frame6->move((width() - Frame6->width()) / 2, (height() - Frame6->height()) / 2 - twips(200));
}

void frmCompanyCreation::aEmail_LostFocus() { aEmail->setText(aEmail->text().toLower()); }

void frmCompanyCreation::cmdLater_Click() {
    const Refusals<CompanyCheck> refusals{
        {CompanyCheck::BadFromDate, msg::badFromDate, vbCritical, FromDate},
        {CompanyCheck::NoOrgName, msg::selectOrg, vbCritical, txtOrg},
        {CompanyCheck::BadToDate, msg::badToDate, vbCritical, UpToDate},
    };
    const Row record = fields_.read();
    if (refusals.show(admin::checkCompany(record))) return;
    gShortDateFormat = admin::shortDatePicture(record.text(QStringLiteral("DATEFORMAT")));
    if (const auto failure = admin::replaceCompanyRecord(gMasterConn, record)) {
        MsgBox(msg::saveError + *failure, vbOKOnly, kAppTitle);
        return;
    }
    // The session takes the record at once (its bills and reports carry the shop's name), and
    // the company gets the groups and heads its forms and postings start from, and the
    // parameters the parameter form shows until it is applied (its first purchase needs the
    // batch rule).
    LoadCompanyGlobals();
    guarded([] {
        layDownCompanyDefaults(gConn);
        admin::storeDefaultParameters(gMasterConn, gConn);
    });
    admin::showHome();
    Unload();
}

void frmCompanyCreation::cmdCancel_Click() { endProgram(0); }

void frmCompanyCreation::Command1_Click() { FResponce->hide(); }

void frmCompanyCreation::cmdCRVNReg_Click() {
    FResponce->show();
    if (waiting_) return;  // the earlier press still waits for its connection
    const auto url = admin::partnerUrl(partnerEndpoint);
    if (!url) {
        MsgBox(msg::invalidHost, vbCritical, msg::errorTitle);
        return;
    }
    if (Winsock->state() != QAbstractSocket::UnconnectedState) Winsock->abort();
    mConnected = false;
    const QString request = admin::partnerRequest(*url, admin::partnerBody(kSampleWord));
    txtResponse->clear();
    response_.clear();
    QEventLoop wait;
    // The wait ends with the connection, an error or a close, whichever comes first.
    auto c1 = connect(Winsock, &QTcpSocket::connected, &wait, &QEventLoop::quit);
    auto c2 = connect(Winsock, &QTcpSocket::errorOccurred, &wait, &QEventLoop::quit);
    auto c3 = connect(Winsock, &QTcpSocket::disconnected, &wait, &QEventLoop::quit);
    auto c4 = connect(Winsock, &QTcpSocket::stateChanged, &wait, [&wait](QAbstractSocket::SocketState s) {
        if (s == QAbstractSocket::UnconnectedState) wait.quit();
    });
    waiting_ = true;
    Winsock->connectToHost(url->Host, static_cast<quint16>(url->Port > 0 ? url->Port : 80));
    if (!mConnected && Winsock->state() != QAbstractSocket::UnconnectedState) wait.exec();
    waiting_ = false;
    for (const auto& c : {c1, c2, c3, c4}) disconnect(c);
    if (mConnected) Winsock->write(request.toLatin1());
}

void frmCompanyCreation::Winsock_Connect() { mConnected = true; }

void frmCompanyCreation::appendResponse(const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    response_ += admin::trimBlanks(admin::NormalizeLineBreaks(QString::fromLatin1(bytes)));
    txtResponse->setPlainText(response_);
}

void frmCompanyCreation::Winsock_DataArrival() { appendResponse(Winsock->readAll()); }

void frmCompanyCreation::Winsock_Error(QAbstractSocket::SocketError error) {
    // The peer closing is the close event, not an error.
    if (error == QAbstractSocket::RemoteHostClosedError) return;
    MsgBox(Winsock->errorString(), vbExclamation, msg::errorTitle);
    Winsock->close();
}

void frmCompanyCreation::Winsock_Close() {
    appendResponse(Winsock->readAll());
    mConnected = false;
    Winsock->close();
}
