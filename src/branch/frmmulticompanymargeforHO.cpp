#include "branch/frmmulticompanymargeforHO.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "branch/databasemap.h"
#include "branch/productsync.h"
#include "core/globals.h"
#include "core/headoffice.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/listfill.h"
#include "platform/notice.h"
#include "platform/refusals.h"
#include "platform/widgets.h"

using platform::onClick;
using platform::vbCritical;

namespace {
namespace msg {
const QString caption = QStringLiteral("Multi Company ");
const QString invalidServer = QStringLiteral("Invalid Server  !!");
const QString invalidDatabase = QStringLiteral("Invalid Database  !!");
const QString invalidUser = QStringLiteral("Invalid User ID !!");
const QString invalidPassword = QStringLiteral("Invalid Password !!");
const QString invalidMode = QStringLiteral("Invalid Server Mode !!");
const QString invalidShortName = QStringLiteral("Invalid Company Short Name!!");
const QString duplicateMaster = QStringLiteral("DUPLICATE MASTER SERVER NOT ALLOWED !!");
const QString tooMany = QStringLiteral("Maximum three server u can configure!!");
QString alreadyMapped(const QString& db) { return QStringLiteral(" Database  : %1 already mapped  !!!").arg(db); }
QString notMapped(const QString& db) { return QStringLiteral(" Database  : %1 not mapped on this server  !!!").arg(db); }
const QString askDelete = QStringLiteral("Do you want to delete  this records ?");
const QString noMaster = QStringLiteral("MASTER COMPANY NOT MAPPED !!");
const QString done = QStringLiteral("Process Done !!");
const QString noneTicked = QStringLiteral("No database is ticked !!");
}  // namespace msg

const QString kSave = QStringLiteral("&Save");
const QString kUpdate = QStringLiteral("&Update");

void layOut(platform::FlexGrid* g, const QStringList& headings, const std::vector<int>& widths, int rows) {
    g->setRows(1);
    g->Clear();
    g->setCols(int(headings.size()));
    g->setRows(rows);
    for (int c = 0; c < headings.size(); ++c) {
        g->setTextMatrix(0, c, headings[c]);
        if (c < int(widths.size()) && widths[size_t(c)] >= 0) g->setColWidth(c, widths[size_t(c)]);
    }
}

}  // namespace

frmmulticompanymargeforHO::frmmulticompanymargeforHO() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    auto* lblCompanies = new QLabel(QStringLiteral("Please Ckeck Company  for marge reports"), this);
    MSGRID = new platform::FlexGrid(this);
    auto* lblDetails = new QLabel(QStringLiteral("Server  &  Database Details"), this);
    auto box = [this](const char* caption, QLabel*& label) {
        label = new QLabel(QString::fromLatin1(caption), this);
        return new QLineEdit(this);
    };
    QLabel *l1, *l2, *l3, *l4, *l5, *l6, *l7, *l8;
    txtServerName = box("Server Name :", l1);
    txtUserID = box("User ID :", l2);
    txtPassword = box("Password :", l3);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtDatabase = box("Database :", l4);
    txtServerMode = box("Server authentication:", l5);
    txtCompany = box("Company Name:", l6);
    txtFY = box("Financial year:", l7);
    txtShortName = box("Company Short Name*:", l8);
    ChkAsMasterCompany = new QCheckBox(QStringLiteral("Check as master company "), this);
    ChkAsMasterCompany->setToolTip(QStringLiteral("Master company product  you can synchronize in another company database "));
    Command2 = new QPushButton(QStringLiteral("Edit Information"), this);
    Command3 = new QPushButton(QStringLiteral("Delete Maped Company"), this);
    cmdSync = new QPushButton(QStringLiteral("Synchronize Product Master"), this);
    Command1 = new QPushButton(QStringLiteral("Select"), this);
    Command4 = new QPushButton(QStringLiteral("Check connection"), this);
    cmdUpdate = new QPushButton(kSave, this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* lblMapped = new QLabel(QStringLiteral("Maped Server  &  Database Details"), this);
    MSGrid1 = new platform::FlexGrid(this);

    Frame1 = new QGroupBox(QStringLiteral("Synchronize product master"), this);
    Frame1->setAutoFillBackground(true);
    lv1 = new platform::ListView(Frame1);
    lv1->setCheckboxes(true);
    pb1 = new QProgressBar(Frame1);
    ProgressBar2 = new QProgressBar(Frame1);
    for (QProgressBar* p : {pb1, ProgressBar2}) {
        p->setTextVisible(false);
        p->setValue(0);
    }
    CHKSYNCBATCH = new QCheckBox(QStringLiteral("Synchronize batch file"), Frame1);
    Command5 = new QPushButton(QStringLiteral("Synchronize"), Frame1);
    Command6 = new QPushButton(QStringLiteral("Cancel"), Frame1);
    Frame1->hide();

    platform::applyPlaces({
        {lblCompanies, 120, 120, 6000, 300},
        {MSGRID, 120, 420, 10700, 3900},
        {lblDetails, 11100, 120, 5000, 300},
        {l1, 11100, 480, 2400, 300}, {txtServerName, 13600, 450, 4200, 330},
        {l2, 11100, 900, 2400, 300}, {txtUserID, 13600, 870, 4200, 330},
        {l3, 11100, 1320, 2400, 300}, {txtPassword, 13600, 1290, 4200, 330},
        {l4, 11100, 1740, 2400, 300}, {txtDatabase, 13600, 1710, 4200, 330},
        {l5, 11100, 2160, 2400, 300}, {txtServerMode, 13600, 2130, 4200, 330},
        {l6, 11100, 2580, 2400, 300}, {txtCompany, 13600, 2550, 4200, 330},
        {l7, 11100, 3000, 2400, 300}, {txtFY, 13600, 2970, 4200, 330},
        {l8, 11100, 3420, 2400, 300}, {txtShortName, 13600, 3390, 4200, 330},
        {ChkAsMasterCompany, 13600, 3840, 4200, 330},
        {Command2, 120, 4500, 1800, 450},
        {Command3, 2020, 4500, 2300, 450},
        {cmdSync, 4420, 4500, 2800, 450},
        {Command1, 7320, 4500, 1100, 450},
        {Command4, 8520, 4500, 1800, 450},
        {cmdUpdate, 10420, 4500, 1100, 450},
        {cmdCancel, 11620, 4500, 1100, 450},
        {lblMapped, 120, 5100, 6000, 300},
        {MSGrid1, 120, 5400, 18700, 3200},
        {Frame1, 4420, 650, 9500, 4300},
        {lv1, 120, 300, 9260, 2850},
        {pb1, 120, 3300, 4000, 300},
        {ProgressBar2, 120, 3700, 4000, 300},
        {CHKSYNCBATCH, 4300, 3300, 2400, 330},
        {Command5, 6800, 3700, 1300, 420},
        {Command6, 8150, 3700, 1200, 420},
    });
    setTwipsSize(19000, 8900);

    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
    onClick(Command3, [this] { Command3_Click(); });
    onClick(cmdUpdate, [this] { cmdUpdate_Click(); });
    onClick(cmdSync, [this] { cmdSync_Click(); });
    onClick(Command5, [this] { Command5_Click(); });
    onClick(Command6, [this] { Frame1->hide(); });
    platform::CloseForm(cmdCancel, this);
}

void frmmulticompanymargeforHO::Form_Load() {
    ChkAsMasterCompany->setChecked(false);
    platform::guarded([this] { LoadCompanyList(); });
    platform::guarded([this] { LoadMappedGrid(); });
}

bool frmmulticompanymargeforHO::editing() const { return cmdUpdate->text() == kUpdate; }

void frmmulticompanymargeforHO::LoadCompanyList() {
    const std::vector<QStringList> rows = branch::companyList(AccLib::gMasterConn);
    layOut(MSGRID, {QString(), "Company ", "Contact", "Book From", "Book Upto", "Mobile"}, {2, 4500, 1600, 1500, 1500, 1400},
           std::max<int>(2, int(rows.size()) + 1));
    for (std::size_t k = 0; k < rows.size(); ++k)
        for (int c = 0; c < rows[k].size(); ++c) MSGRID->setTextMatrix(int(k) + 1, c + 1, rows[k][c]);
}

void frmmulticompanymargeforHO::LoadMappedGrid() {
    const std::vector<branch::MappedRow> rows = branch::mappedRows(AccLib::gMasterConn);
    layOut(MSGrid1,
           {QString(), "Company ", "Server Name", "Database Name", "User ID", "Password", "Server authentication", "Financial year",
            "Short Name", QString()},
           {2, 4500, 2500, 2500, 1800, 1900, 1900, 1900}, int(rows.size()) + 2);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const QStringList cells = rows[k].cells();
        for (int c = 0; c < cells.size(); ++c) MSGrid1->setTextMatrix(int(k) + 1, c + 1, cells[c]);
        if (rows[k].isMaster) {
            platform::CellStyle look;
            look.back = QColor(255, 100, 100);
            MSGrid1->setCellStyle(int(k) + 1, 1, look);
        }
    }
}

void frmmulticompanymargeforHO::Command1_Click() {
    const int r = MSGRID->Row();
    if (r < 1) return;
    QStringList company;
    for (int c = 1; c <= 5; ++c) company << MSGRID->TextMatrix(r, c);
    const branch::MapEntry e = branch::selectedCompany(company);
    mInstDir = e.instDir;
    txtCompany->setText(e.company);
    txtServerName->setText(e.server);
    txtUserID->setText(e.userId);
    txtPassword->setText(e.password);
    txtServerMode->setText(e.serverType);
    txtDatabase->setText(e.database);
    txtFY->setText(e.fy);
    cmdUpdate->setText(kSave);
}

void frmmulticompanymargeforHO::Command2_Click() {
    const int r = MSGrid1->Row();
    if (r < 1) return;
    auto cell = [&](int c) { return MSGrid1->TextMatrix(r, c); };
    txtCompany->setText(cell(1));
    txtServerName->setText(cell(2));
    txtDatabase->setText(cell(3));
    txtUserID->setText(cell(4));
    txtServerMode->setText(cell(6));
    txtFY->setText(cell(7));
    txtShortName->setText(cell(8));
    // The password this computer keeps for the row; none: the operator types it for the update.
    txtPassword->setText(branch::mappedPassword(AccLib::gMasterConn, cell(2), cell(3)));
    ChkAsMasterCompany->setChecked(cell(9).trimmed().toInt() == 1);
    cmdUpdate->setText(kUpdate);
}

void frmmulticompanymargeforHO::cmdUpdate_Click() {
    branch::MapEntry e;
    e.server = txtServerName->text();
    e.userId = txtUserID->text();
    e.password = txtPassword->text();
    e.database = txtDatabase->text();
    e.serverType = txtServerMode->text();
    e.company = txtCompany->text();
    e.fy = txtFY->text();
    e.shortName = txtShortName->text();
    e.instDir = mInstDir;
    e.master = ChkAsMasterCompany->isChecked();
    using branch::MapCheck;
    const QString title = platform::versionCompany();
    const platform::Refusals<MapCheck> checks{
        {MapCheck::Server, msg::invalidServer, vbCritical, txtServerName, title},
        {MapCheck::Database, msg::invalidDatabase, vbCritical, txtDatabase, title},
        {MapCheck::UserId, msg::invalidUser, vbCritical, txtUserID, title},
        {MapCheck::Password, msg::invalidPassword, vbCritical, txtPassword, title},
        {MapCheck::ServerMode, msg::invalidMode, vbCritical, txtServerMode, title},
        {MapCheck::ShortName, msg::invalidShortName, vbCritical, txtShortName, title},
    };
    if (checks.show(branch::checkMapEntry(e))) return;
    using branch::MapSave;
    const platform::Refusals<MapSave> refusals{
        {MapSave::DuplicateMaster, msg::duplicateMaster, vbCritical, nullptr, title},
        {MapSave::TooMany, msg::tooMany, vbCritical, nullptr, title},
        {MapSave::AlreadyMapped, msg::alreadyMapped(e.database), vbCritical, nullptr, title},
        {MapSave::NotMapped, msg::notMapped(e.database), vbCritical, nullptr, title},
    };
    if (refusals.show(branch::saveMapEntry(AccLib::gMasterConn, e, editing()))) return;
    platform::ClearEntryFields({txtDatabase, txtServerMode, txtServerName, txtUserID, txtPassword, txtFY, txtCompany, txtShortName,
                                ChkAsMasterCompany});
    // The next row typed in is an add, whatever the last save was.
    cmdUpdate->setText(kSave);
    LoadMappedGrid();
}

void frmmulticompanymargeforHO::Command3_Click() {
    const int r = MSGrid1->Row();
    if (r < 1) return;
    if (platform::MsgBox(msg::askDelete, platform::vbYesNo | vbCritical, platform::versionCompany()) == platform::vbYes)
        branch::deleteMapRows(AccLib::gMasterConn, MSGrid1->TextMatrix(r, 2), MSGrid1->TextMatrix(r, 3));
    LoadMappedGrid();
}

void frmmulticompanymargeforHO::cmdSync_Click() {
    if (Frame1->isVisible()) {
        Frame1->hide();
        return;
    }
    Frame1->move(Frame1->x(), cmdSync->y() + cmdSync->height() - Frame1->height());
    Frame1->show();
    Frame1->raise();
    LoadMappedList();
}

void frmmulticompanymargeforHO::LoadMappedList() {
    mTargets = branch::syncTargets(AccLib::gMasterConn);
    std::vector<QStringList> rows;
    for (const branch::MappedRow& r : mTargets) rows.push_back(branch::syncListCells(r));
    platform::fillListView(lv1, {"Company Alias", "Server", "Database", "UserID", "Password", "Authentication", QString()}, {}, rows);
}

void frmmulticompanymargeforHO::Command5_Click() {
    std::vector<branch::MappedRow> ticked;
    for (int i = 0; i < lv1->count() && i < int(mTargets.size()); ++i)
        if (lv1->isChecked(i)) ticked.push_back(mTargets[size_t(i)]);
    // With no target there is nothing to synchronise: the operator is told so, not that it is done.
    if (ticked.empty()) {
        platform::MsgBox(msg::noneTicked, platform::vbExclamation, platform::kAppTitle);
        return;
    }
    if (const auto failure = multicompanyclass::ConnectMasterServer(AccLib::gMasterConn)) {
        platform::show(*failure);
        return;
    }
    const branch::SyncRun run = branch::synchroniseProducts(
        AccLib::gMasterConn, multicompanyclass::gHoConn, ticked, CHKSYNCBATCH->isChecked(), [this](int maximum, int value) {
            pb1->setMinimum(0);
            pb1->setMaximum(maximum);
            pb1->setValue(value);
        });
    if (run.noMaster) {
        platform::MsgBox(msg::noMaster, vbCritical, platform::versionCompany());
        return;
    }
    platform::show(run.failures);
    platform::MsgBox(msg::done, platform::vbInformation, platform::kAppTitle);
}
