#include "branch/frmftpBranchwiseorderlist.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "branch/holink.h"
#include "branch/linkstate.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/listfill.h"
#include "platform/notice.h"
#include "platform/widgets.h"
#include "printing/reports.h"
#include "printing/staging/staging.h"

using platform::onClick;
using platform::twips;

namespace {
namespace msg {
const QString caption = QStringLiteral("Daily Order Received from HO");
const QString changedMeanwhile = QStringLiteral("Order status changed meanwhile, listed again !!");
const QString invoice = QStringLiteral("Sale Invoice");
}  // namespace msg
}  // namespace

frmftpBranchwiseorderlist::frmftpBranchwiseorderlist() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    auto* lblBranch = new QLabel(QStringLiteral("Assign to:"), this);
    txtBranch = new QComboBox(this);
    auto* lblDate = new QLabel(QStringLiteral("Date :"), this);
    txtVdate = new platform::MaskedBox(this);
    txtVdate->setMask(QStringLiteral("##/##/####"));
    Command1 = new QPushButton(QStringLiteral("Show"), this);
    cmdConnect = new QPushButton(QStringLiteral("Connect "), this);
    txtStatus = new QLabel(this);
    lv1 = new platform::ListView(this);
    LV2 = new platform::ListView(this);
    cmdUpdate = new QPushButton(this);
    Command4 = new QPushButton(QStringLiteral("&Print"), this);
    Command2 = new QPushButton(QStringLiteral("Convert in Bill"), this);
    Command3 = new QPushButton(QStringLiteral("Close"), this);
    platform::applyPlaces({
        {lblBranch, 120, 150, 1000, 300},   {txtBranch, 1150, 120, 1800, 330},
        {lblDate, 3100, 150, 700, 300},     {txtVdate, 3800, 120, 1400, 330},
        {Command1, 5350, 90, 1100, 400},    {cmdConnect, 6550, 90, 1200, 400},
        {txtStatus, 7900, 150, 2000, 300},
        {lv1, 120, 600, 16500, 3600},
        {LV2, 120, 4300, 16500, 3000},
        {cmdUpdate, 120, 7400, 1500, 420},  {Command4, 1720, 7400, 1200, 420},
        {Command2, 3020, 7400, 1700, 420},  {Command3, 4820, 7400, 1200, 420},
    });
    setTwipsSize(16800, 8000);
    onClick(cmdConnect, [this] { cmdConnect_Click(); });
    onClick(Command1, [this] { LoadOrders(); });
    onClick(cmdUpdate, [this] { cmdUpdate_Click(); });
    onClick(Command4, [this] { Command4_Click(); });
    onClick(Command3, [this] { Unload(); });
    connect(lv1, &QAbstractItemView::clicked, this, platform::guard([this] { lv1_Click(); }));
}

frmftpBranchwiseorderlist::~frmftpBranchwiseorderlist() { mHoConn.close(); }

void frmftpBranchwiseorderlist::Form_Load() {
    txtVdate->setText(AccLib::DisplayDate(QDate::currentDate()));
    LoadBranches();
}

void frmftpBranchwiseorderlist::Form_Unload() { mHoConn.close(); }

void frmftpBranchwiseorderlist::Form_Resize() {
    for (platform::ListView* l : {lv1, LV2}) l->resize(std::max(0, width() - twips(150)), l->height());
}

void frmftpBranchwiseorderlist::LoadBranches() {
    txtBranch->clear();
    txtBranch->addItems(branch::storeCodes(AccLib::gConn));
    txtBranch->setCurrentIndex(-1);
}

void frmftpBranchwiseorderlist::cmdConnect_Click() {
    const branch::LinkOutcome out = branch::connectHeadOffice(mHoConn);
    if (out.failure) platform::show(*out.failure);
    branch::showLinkState(txtStatus, out.connected);
}

void frmftpBranchwiseorderlist::LoadOrders() {
    mStore = txtBranch->currentText();
    platform::fillListView(lv1, branch::orderHeadings(), std::vector<int>(std::begin(branch::kOrderWidths), std::end(branch::kOrderWidths)),
                           branch::orderRowsOfDay(mHoConn, mStore, AccLib::ParseDate(txtVdate->Text())));
    for (int col = 4; col <= 7; ++col) {
        lv1->headerItem()->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        lv1->setColumnAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    }
}

std::optional<branch::ListedOrder> frmftpBranchwiseorderlist::selectedOrder() const {
    const int r = lv1->selectedRow();
    if (r < 0 || r >= lv1->count()) return std::nullopt;
    branch::ListedOrder o;
    o.sr = lv1->itemText(r, 0);
    o.billNo = lv1->itemText(r, 1);
    o.store = mStore.isNull() ? QStringLiteral("") : mStore;
    o.status = lv1->itemText(r, 15);
    for (int c = 0; c < 16; ++c) o.cells << lv1->itemText(r, c);
    return o;
}

void frmftpBranchwiseorderlist::lv1_Click() {
    const std::optional<branch::ListedOrder> o = selectedOrder();
    if (!o) return;
    cmdUpdate->setText(o->status);
    LoadOrderLines();
}

void frmftpBranchwiseorderlist::LoadOrderLines() {
    const std::optional<branch::ListedOrder> o = selectedOrder();
    if (!o) return;
    std::vector<int> widths(14, 1440);
    widths[1] = 5000;
    widths[2] = 1500;
    platform::fillListView(LV2, branch::orderLineHeadings(), widths, branch::orderLines(mHoConn, o->sr, o->billNo));
}

void frmftpBranchwiseorderlist::cmdUpdate_Click() {
    const std::optional<branch::ListedOrder> o = selectedOrder();
    if (!o) throw std::runtime_error("No order is selected");
    if (!branch::switchDeliveryState(mHoConn, *o, branch::nextDeliveryState(cmdUpdate->text())))
        platform::MsgBox(msg::changedMeanwhile, platform::vbExclamation, platform::kAppTitle);
    LoadOrders();
}

void frmftpBranchwiseorderlist::Command4_Click() {
    const std::optional<branch::ListedOrder> o = selectedOrder();
    if (!o) return;
    QelLib::StageSaleOrder({mHoConn, AccLib::gMasterConn, AccLib::gTempConn}, o->billNo, o->sr);
    printing::ReportJob job;
    job.report = QStringLiteral("SORD.RPT");
    job.data = &AccLib::gTempConn;
    job.title = msg::invoice;
    job.output = platform::ReportOutput::Preview;
    printing::PrintReport(job);
}
