#include "admin/frmCompanyCreation.h"

#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTcpSocket>
#include <stdexcept>

#include "admin/mainmenu.h"
#include "core/globals.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/behaviours.h"
#include "platform/program.h"

using namespace AccLib;

namespace {

const QString kTitle = QStringLiteral("QEL Vantrel");
const QString kSelectOrg = QStringLiteral("Please Select Org Name !!");
const QString kBadFromDate = QStringLiteral("Please enter a valid date in Book From !!");
const QString kBadToDate = QStringLiteral("Please enter a valid date in To !!");
const QString kSaveError = QStringLiteral("        ERROR :");
const QString kBadStoredDate = QStringLiteral("Change your system date format in(MM/DD/YYYY or DD/MM/YYYY)");
const QString kInvalidHost = QStringLiteral("Invalid Host");
const QString kErrorTitle = QStringLiteral("ERROR");
const QString kPartnerUrl = QStringLiteral("https://api.microsofttranslator.com/V2/Http.svc/Translate");
const QString kSampleWord = QStringLiteral("Anna");

// A stored date as a date: the engines give ISO text; older rows may hold month/day/year.
QDate storedDate(const QVariant& v) {
    QDate d = v.toDate();
    if (d.isValid()) return d;
    const QString s = v.toString().trimmed();
    d = QDate::fromString(s.left(10), Qt::ISODate);
    if (d.isValid()) return d;
    return QDate::fromString(s, QStringLiteral("MM/dd/yyyy"));
}

}  // namespace

frmCompanyCreation::frmCompanyCreation() : platform::Form(QString::fromLatin1(kName)), partnerEndpoint(kPartnerUrl) {
    setCaption(QStringLiteral("Company Information"));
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

    Winsock = new QTcpSocket(this);
    connect(Winsock, &QTcpSocket::connected, this, &frmCompanyCreation::Winsock_Connect);
    connect(Winsock, &QTcpSocket::readyRead, this, &frmCompanyCreation::Winsock_DataArrival);
    connect(Winsock, &QTcpSocket::errorOccurred, this, &frmCompanyCreation::Winsock_Error);
    connect(Winsock, &QTcpSocket::disconnected, this, &frmCompanyCreation::Winsock_Close);

    connect(cmdLater, &QPushButton::clicked, this, &frmCompanyCreation::cmdLater_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCompanyCreation::cmdCancel_Click);
    connect(cmdCRVNReg, &QPushButton::clicked, this, &frmCompanyCreation::cmdCRVNReg_Click);
    connect(Command1, &QPushButton::clicked, this, &frmCompanyCreation::Command1_Click);
    aEmail->installEventFilter(this);

    // Enter walks the record's fields; Esc puts the focus on the save button.
    using platform::EscAction;
    const EscAction toSave = EscAction::focus(cmdLater);
    platform::EnterToNext({
        {acompany, aadd1, toSave}, {aadd1, aadd2, toSave},     {aadd2, acity, toSave},     {acity, acountry, toSave},
        {acountry, aphno, toSave}, {aphno, aphno2, toSave},    {aphno2, aFAX, toSave},     {aFAX, amno, toSave},
        {amno, aEmail, toSave},    {aEmail, avat, toSave},     {avat, acst, toSave},       {acst, atin, toSave},
        {atin, aDlNo, toSave},     {aDlNo, FromDate, toSave},  {FromDate, UpToDate, toSave}, {UpToDate, RegName, toSave},
        {RegName, cmdLater, toSave},
    });
}

void frmCompanyCreation::Form_Load() {
    move(platform::twips(50), platform::twips(10));
    setTwipsSize(11745, 7080);
    std::vector<QSqlRecord> rows;
    try {
        gMasterConn.ensureOpen();
        rows = platform::select(gMasterConn, QStringLiteral("SELECT * FROM MCOMP"));
    } catch (const std::exception&) {
        return;
    }
    if (rows.empty()) return;
    const QSqlRecord& r = rows.front();
    struct Field {
        const char* column;
        QWidget* box;
    };
    const Field fields[] = {
        {"COMPANY", acompany}, {"USERNAME", RegName}, {"ADD1", aadd1},     {"ADD2", aadd2},       {"STATE", acity},
        {"COUNTRY", acountry}, {"PHONE1", aphno},     {"PHONE2", aphno2},  {"MOBILE", amno},      {"FAX", aFAX},
        {"EMAIL", aEmail},     {"VATNO", avat},       {"CSTNO", acst},     {"TINNO", atin},       {"DLNO", aDlNo},
        {"UPTODATE", UpToDate}, {"InstalDir", txtDir}, {"ORGNAME", txtOrg}, {"STOREID", txtSTOREID},
        {"DEVICEID", txtDeviceID}, {"DATEFORMAT", txtDateFormat}, {"FROMDATE", FromDate}, {"BRANCHID", txtBranchID},
    };
    for (const Field& f : fields) {
        const int i = r.indexOf(QString::fromLatin1(f.column));
        if (i < 0) return;  // a column the table lacks ends the load here
        if (r.isNull(i)) continue;
        const QVariant v = r.value(i);
        if (f.box == FromDate || f.box == UpToDate) {
            const QDate d = storedDate(v);
            const QString text = d.isValid() ? d.toString(gShortDateFormat) : QString();
            if (text.size() != 10) {
                platform::MsgBox(kBadStoredDate, platform::vbInformation, kTitle);
                gShortDateFormat = QStringLiteral("dd/MM/yyyy");
                return;
            }
            static_cast<platform::MaskedBox*>(f.box)->setText(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(f.box)) {
            combo->setEditText(v.toString());
        } else {
            static_cast<QLineEdit*>(f.box)->setText(v.toString());
        }
    }
}

void frmCompanyCreation::Form_Resize() {
    Frame6->move((width() - Frame6->width()) / 2, (height() - Frame6->height()) / 2 - platform::twips(200));
}

bool frmCompanyCreation::eventFilter(QObject* watched, QEvent* event) {
    if (aEmail && watched == aEmail && event->type() == QEvent::FocusOut) aEmail_LostFocus();
    return platform::Form::eventFilter(watched, event);
}

void frmCompanyCreation::aEmail_LostFocus() { aEmail->setText(aEmail->text().toLower()); }

admin::CompanyRecord frmCompanyCreation::fieldsRecord() const {
    admin::CompanyRecord r;
    r.company = acompany->text();
    r.add1 = aadd1->text();
    r.add2 = aadd2->text();
    r.state = acity->text();
    r.country = acountry->text();
    r.phone1 = aphno->text();
    r.phone2 = aphno2->text();
    r.mobile = amno->text();
    r.fax = aFAX->text();
    r.email = aEmail->text();
    r.vatNo = avat->text();
    r.cstNo = acst->text();
    r.tinNo = atin->text();
    r.dlNo = aDlNo->text();
    r.userName = RegName->text();
    r.dateFormat = txtDateFormat->currentText();
    r.orgName = txtOrg->currentText();
    r.storeId = txtSTOREID->text();
    r.deviceId = txtDeviceID->text();
    r.branchId = txtBranchID->text();
    return r;
}

void frmCompanyCreation::Company_Write() {
    admin::CompanyRecord r = fieldsRecord();
    const auto from = admin::parseBoxDate(FromDate->Text(), gShortDateFormat);
    const auto upto = admin::parseBoxDate(UpToDate->Text(), gShortDateFormat);
    if (!from || !upto) throw std::runtime_error("Type mismatch: the date is not valid");
    r.fromDate = *from;
    r.uptoDate = *upto;
    admin::writeCompanyRecord(gMasterConn, r);
}

void frmCompanyCreation::cmdLater_Click() {
    // The dates are read in the order the chosen date format gives; a box that holds no real
    // date is refused here, before anything is written.
    const QString picture = admin::shortDatePicture(txtDateFormat->currentText());
    if (!admin::parseBoxDate(FromDate->Text(), picture)) {
        platform::MsgBox(kBadFromDate, platform::vbCritical, kTitle);
        FromDate->setFocus();
        return;
    }
    if (txtOrg->currentText().trimmed().isEmpty()) {
        platform::MsgBox(kSelectOrg, platform::vbCritical, kTitle);
        txtOrg->setFocus();
        return;
    }
    if (!admin::parseBoxDate(UpToDate->Text(), picture)) {
        platform::MsgBox(kBadToDate, platform::vbCritical, kTitle);
        UpToDate->setFocus();
        return;
    }
    gShortDateFormat = picture;
    try {
        gMasterConn.ensureOpen();
        platform::Transaction tx(gMasterConn);
        platform::execute(gMasterConn, QStringLiteral("Delete From MComp"));
        Company_Write();
        tx.commit();
    } catch (const std::exception& e) {
        platform::MsgBox(kSaveError + QString::fromStdString(e.what()), platform::vbOKOnly, platform::kAppTitle);
        return;
    }
    admin::showHome();
    Unload();
}

void frmCompanyCreation::cmdCancel_Click() { platform::endProgram(0); }

void frmCompanyCreation::Command1_Click() { FResponce->hide(); }

void frmCompanyCreation::cmdCRVNReg_Click() {
    FResponce->show();
    if (waiting_) return;  // the earlier press still waits for its connection
    url_helper::UrlParts url;
    try {
        url = url_helper::ParseUrl(partnerEndpoint);
    } catch (const std::exception&) {
    }
    if (url.Host.isEmpty()) {
        platform::MsgBox(kInvalidHost, platform::vbCritical, kErrorTitle);
        return;
    }
    if (Winsock->state() != QAbstractSocket::UnconnectedState) Winsock->abort();
    mConnected = false;
    const QString request = admin::partnerRequest(url, admin::partnerBody(kSampleWord));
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
    Winsock->connectToHost(url.Host, static_cast<quint16>(url.Port > 0 ? url.Port : 80));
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
    platform::MsgBox(Winsock->errorString(), platform::vbExclamation, kErrorTitle);
    Winsock->close();
}

void frmCompanyCreation::Winsock_Close() {
    appendResponse(Winsock->readAll());
    mConnected = false;
    Winsock->close();
}
