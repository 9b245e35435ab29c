#include "admin/frmVerifyRecords.h"

#include <QCheckBox>
#include <QFont>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>

#include "admin/formguard.h"
#include "admin/mainmenu.h"
#include "admin/verification.h"
#include "core/export.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"

using namespace platform;

namespace {
namespace msg {
const QString zeroAsk = QStringLiteral("Do you want to Apply this Action Change all selected Record (rate & Total) with zero ?");
const QString done = QStringLiteral("Process done");
}  // namespace msg
constexpr int kColumns = 19;
}  // namespace

frmVerifyRecords::frmVerifyRecords() : Form(QString::fromLatin1(kName)) {
    setCaption(admin::kVerifyCaption);
    setTwipsSize(13800, 8565);
    setFont(QFont(QStringLiteral("Arial")));
    cmdShow = new QPushButton(QStringLiteral("&Show"), this);
    cmdDelete = new QPushButton(QStringLiteral("&Verify"), this);
    cmdExport = new QPushButton(QStringLiteral("&Export"), this);
    pb1 = new QProgressBar(this);
    pb1->setTextVisible(false);
    lv1 = new ListView(this);
    for (int i = 0; i < kColumns; ++i) lv1->addColumn(QString());
    chkVerifyNetRate = new QCheckBox(QStringLiteral("Verify Net Rate"), this);
    chkSale = new QCheckBox(QStringLiteral("Sale"), this);
    chkDate = new QCheckBox(QStringLiteral("Varify Date"), this);
    applyPlaces({
        {cmdShow, 120, 120, 1215, 375},
        {cmdDelete, 1440, 120, 1215, 375},
        {cmdExport, 2760, 120, 1095, 375},
        {pb1, 3960, 120, 9735, 375},
        {lv1, 120, 600, 13575, 7455},
        {chkVerifyNetRate, 120, 8160, 1575, 375},
        {chkSale, 1800, 8160, 735, 375},
        {chkDate, 2640, 8160, 1215, 375},
    });
    onClick(cmdShow, [this] { cmdShow_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] {
        guardedAs([this] { ExportList(); }, [](const QString& d) { MsgBox(QStringLiteral("Error") + d, vbOKOnly, kAppTitle); });
    });
}

namespace {
admin::VerifyBoxes boxesOf(const frmVerifyRecords& f) {
    return {f.chkVerifyNetRate->isChecked(), f.chkSale->isChecked(), f.chkDate->isChecked()};
}
}  // namespace

// Whoever opens it (its start option, or any other way), it is the super user's alone.
void frmVerifyRecords::Form_Load() { refused_ = admin::refuseUnlessAllowed(this); }

void frmVerifyRecords::cmdShow_Click() {
    if (refused_) return;
    admin::ScanResult scan;
    switch (admin::scanFor(boxesOf(*this))) {
    case admin::Scan::None: return;
    case admin::Scan::DateMismatch: scan = admin::showDateMismatch(AccLib::gConn); break;
    case admin::Scan::ZeroNetSRate: scan = admin::showZeroNetRate(AccLib::gConn, admin::NetRate::Sale); break;
    case admin::Scan::ZeroNetPRate: scan = admin::showZeroNetRate(AccLib::gConn, admin::NetRate::Purchase); break;
    }
    lv1->clear();
    for (int i = 0; i < int(scan.columns.size()); ++i) {
        lv1->headerItem()->setText(i, QString::fromLatin1(scan.columns[i].heading));
        if (scan.columns[i].width > 0) lv1->setColumnWidth(i, twips(scan.columns[i].width));
    }
    pb1->setMinimum(1);
    pb1->setMaximum(scan.barMaximum);
    pb1->setValue(1);
    for (const admin::ListedRow& r : scan.rows) {
        lv1->addItem(r.text, r.subItems);
        pb1->setValue(std::min(pb1->value() + 1, pb1->maximum()));
    }
}

void frmVerifyRecords::cmdDelete_Click() {
    if (refused_) return;
    const admin::VerifyBoxes boxes = boxesOf(*this);
    bool zero = false;
    if (admin::asksBeforeZeroing(boxes)) zero = MsgBox(msg::zeroAsk, vbYesNo | vbCritical, kAppTitle) == vbYes;
    std::vector<admin::ListedRow> rows;
    for (int i = 0; i < lv1->count(); ++i) {
        admin::ListedRow r{lv1->itemText(i, 0), {}};
        for (int c = 1; c < kColumns; ++c) r.subItems << lv1->itemText(i, c);
        rows.push_back(r);
    }
    if (admin::verifyRecords(AccLib::gConn, AccLib::gMasterConn, boxes, rows, zero) == admin::VerifyOutcome::NotAllowed) {
        MsgBox(admin::kNoRightText, vbCritical, admin::kNoRightTitle);
        return;
    }
    MsgBox(msg::done, vbOKOnly, kAppTitle);
}

void frmVerifyRecords::ExportList() {
    AccLib::GridTexts sheet;
    QStringList headings;
    for (int c = 0; c < 9; ++c) headings << lv1->headerItem()->text(c);
    sheet.push_back(headings);
    sheet.push_back({});
    for (int i = 0; i < lv1->count(); ++i) {
        QStringList row;
        for (int c = 0; c < 9; ++c) row << lv1->itemText(i, c);
        sheet.push_back(row);
    }
    AccLib::ExportGridToExcelDirect(sheet, admin::kVerifyCaption);
}
