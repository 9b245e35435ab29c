/*
 * Fetches a transfer document from the head office, lists its lines, lets the operator count the
 * goods by barcode and imports the document at this counter. Command1 connects mHoConn, Command2
 * loads mDocument over it, and Command3 hands that document to importTransfer. Between them,
 * Check1 opens the scan area, where each barcode is counted into mVerify against mDocument.
 * Loading a document starts the count and the import token afresh. The decisions are made by
 * functions of the branch namespace; the form turns their results into messages, grid rows and
 * colours.
 */
#include "branch/frmStockInwordfromftp.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "branch/holink.h"
#include "branch/linkstate.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/checkall.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/listfill.h"
#include "platform/notice.h"
#include "platform/widgets.h"

using platform::onClick;
using platform::twips;

namespace {
namespace msg {
const QString caption = QStringLiteral("Stock Inword from FTP");
const QString unknownDocument = QStringLiteral("Invalid Document No !!");
const QString allImported = QStringLiteral("This transaction already imported ");
QString someImported(int n, int m) {
    return QStringLiteral("Some transaction already imported: %1\r\nalready imported Items: %2").arg(n).arg(m);
}
const QString overCount = QStringLiteral("access stock not acceptable ");
const QString done = QStringLiteral("Import process done");
}  // namespace msg

// kEqual marks a count that matches, both as cell background and as label text; kMore is the
// background for the other changed counts.
const QColor kEqual(0, 152, 70);
const QColor kMore(255, 100, 0);

void colourLabel(QLabel* label, bool green, bool bold) {
    QPalette p = label->palette();
    // WindowText is the role a QLabel draws its text with. The plain state is a fixed black, not
    // the colour the label had before.
    p.setColor(QPalette::WindowText, green ? kEqual : QColor(Qt::black));
    label->setPalette(p);
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
}

}  // namespace

frmStockInwordfromftp::frmStockInwordfromftp() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    Command1 = new QPushButton(QStringLiteral("Connect FTP Server"), this);
    Label2 = new QLabel(QStringLiteral("Status"), this);
    txtStatus = new QLabel(this);
    Label1 = new QLabel(QStringLiteral("Document No:"), this);
    txtentryno = new QLineEdit(this);
    txtentryno->setMaxLength(8);
    Command2 = new QPushButton(QStringLiteral("Get details"), this);
    Command5 = new QPushButton(QStringLiteral("Sellect All"), this);
    Command4 = new QPushButton(QStringLiteral("Invert All"), this);
    Command3 = new QPushButton(QStringLiteral("Import"), this);
    Check1 = new QCheckBox(QStringLiteral("Verify before import"), this);
    pb1 = new QProgressBar(this);
    pb1->setTextVisible(false);
    pb1->setValue(0);
    lv1 = new platform::ListView(this);
    lv1->setCheckboxes(true);
    Label3 = new QLabel(QStringLiteral("Barcode Scan:"), this);
    txtBarcode = new QLineEdit(this);
    txtVerfyRecords = new QLabel(this);
    txtVerifyQty = new QLabel(this);
    MSGRID = new platform::FlexGrid(this);
    MSGRID->setCols(20);
    MSGRID->setRows(2);
    // The scan area starts hidden to match the unticked Check1; Check1_Click shows and hides the
    // same three widgets.
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, txtBarcode, MSGRID}) w->hide();

    // Left, top, width and height in twips. The list's height of 4455 stands in Check1_Click as
    // well, so the two must change together.
    platform::applyPlaces({
        {Command1, 120, 120, 1695, 557},
        {Label2, 1920, 120, 1900, 240},
        {txtStatus, 1920, 360, 1900, 300},
        {Label1, 3960, 240, 1500, 300},
        {txtentryno, 5520, 240, 1815, 330},
        {Command2, 7440, 120, 1199, 557},
        {Command5, 8760, 120, 1199, 557},
        {Command4, 10080, 120, 1199, 557},
        {Command3, 11400, 120, 1199, 557},
        {Check1, 13200, 240, 2175, 375},
        {pb1, 15480, 240, 1935, 375},
        {lv1, 120, 720, 15240, 4455},
        {Label3, 120, 5280, 1800, 300},
        {txtBarcode, 2040, 5280, 2295, 330},
        {txtVerfyRecords, 4440, 5280, 3615, 300},
        {txtVerifyQty, 8160, 5280, 3615, 300},
        {MSGRID, 120, 5760, 13455, 3015},
    });
    setTwipsSize(17600, 9300);
    QWidget* order[] = {Command1, Command2, txtentryno, lv1, Command3, Check1, txtBarcode, MSGRID, Command4, Command5};
    // setTabOrder links one pair at a time, so the loop chains each widget to the one before it.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    setKeyPreview(true);

    // Select all and invert get no click handler of their own here; both buttons are handed over
    // with the list.
    platform::CheckAllItems(lv1, Command5, Command4);
    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
    onClick(Command3, [this] { Command3_Click(); });
    onClick(Check1, [this] { Check1_Click(); });
    // A scan is counted when the box loses focus, not at each character, so the code is taken
    // whole.
    platform::onLostFocus(txtBarcode, [this] { platform::guarded([this] { txtBarcode_LostFocus(); }); });
}

// The head office connection stays open between clicks, as loading and importing both use it; it
// is closed with the window.
frmStockInwordfromftp::~frmStockInwordfromftp() { mHoConn.close(); }

void frmStockInwordfromftp::Form_Load() {
    // Read once here and passed along with each document that is loaded.
    mBranchId = branch::readBranchId(AccLib::gMasterConn);
    clearVerification();
}

void frmStockInwordfromftp::Form_Resize() {
    // Only the width follows the window here; the height depends on whether the scan area is open
    // and is set in Check1_Click. The lower bound keeps a very narrow window from giving a
    // negative width.
    lv1->resize(std::max(0, width() - twips(150)), lv1->height());
}

bool frmStockInwordfromftp::Form_KeyDown(QKeyEvent* e) { return platform::EnterSendsTab(e); }

void frmStockInwordfromftp::Command1_Click() {
    const branch::LinkOutcome out = branch::connectHeadOffice(mHoConn);
    mConnStr = out.connection;
    if (out.failure) platform::show(*out.failure);
    // The status is refreshed after a failure too, so it does not go on showing an earlier state.
    branch::showLinkState(txtStatus, out.connected);
}

void frmStockInwordfromftp::Command2_Click() {
    LoadHODocument();
    // Both are enabled first; a document on offer returns from the switch and keeps them so, while
    // the other outcomes break out of it and reach the disabling at the end.
    Command3->setEnabled(true);
    Check1->setEnabled(true);
    const int n = int(mDocument.lines.size());
    switch (branch::listingOf(mDocument)) {
    case branch::Listing::Offered: return;
    case branch::Listing::Unknown: platform::MsgBox(msg::unknownDocument, platform::vbCritical, platform::kAppTitle); break;
    case branch::Listing::AllImported: platform::MsgBox(msg::allImported, platform::vbCritical, platform::versionCompany()); break;
    case branch::Listing::SomeImported:
        platform::MsgBox(msg::someImported(n, mDocument.markedCount()), platform::vbCritical, platform::kAppTitle);
        break;
    }
    Command3->setEnabled(false);
    Check1->setEnabled(false);
}

void frmStockInwordfromftp::LoadHODocument() {
    // The document is held in a local until the list is filled: if loading throws, the list and
    // mDocument still belong together.
    branch::HoDocument doc = branch::loadHoDocument(mHoConn, AccLib::gConn, txtentryno->text(), mBranchId);
    platform::fillListView(lv1, branch::documentHeadings() + QStringList{QString()},
                           {branch::kDocumentWidths[0], branch::kDocumentWidths[1], branch::kDocumentWidths[2]}, doc.rows);
    // The index of a mark is also the row in the list, so rows must be filled in document order
    // before they are ticked.
    for (std::size_t i = 0; i < doc.marked.size(); ++i)
        if (doc.marked[i]) lv1->setChecked(int(i), true);
    mDocument = std::move(doc);
    // The count and the import's save token belong to the document listed before: they start
    // again (an import of that one whose answer never came is found by its marks).
    clearVerification();
    mImportToken.clear();
}

void frmStockInwordfromftp::clearVerification() {
    // The scanned counts go together with the grid that shows them: rows of mVerify and grid rows
    // are matched by position.
    mVerify = branch::Verification{};
    mScanRow = 1;
    // Shrinking to the heading row drops the counted rows; growing to two adds one fresh row,
    // numbered 1, for the first scan.
    MSGRID->setRows(1);
    MSGRID->setCols(20);
    MSGRID->setRows(2);
    MSGRID->Clear();
    const QStringList& h = branch::verificationHeadings();
    for (int c = 0; c < h.size(); ++c) MSGRID->setTextMatrix(0, c, h[c]);
    MSGRID->setTextMatrix(1, 0, QStringLiteral("1"));
    txtVerfyRecords->clear();
    txtVerifyQty->clear();
    colourLabel(txtVerfyRecords, false, false);
    colourLabel(txtVerifyQty, false, false);
}

void frmStockInwordfromftp::Check1_Click() {
    const bool on = Check1->isChecked();
    if (on) {
        // With the scan area open the list goes back to its designed height to make room, and the
        // grid reaches down to 150 twips above the window's edge. Closed, the list takes that
        // space. The count itself is not touched, so it is still there when the area is opened
        // again.
        lv1->resize(lv1->width(), twips(4455));
        MSGRID->setGeometry(MSGRID->x(), MSGRID->y(), lv1->width(), std::max(0, height() - MSGRID->y() - twips(150)));
    } else {
        lv1->resize(lv1->width(), std::max(0, height() - lv1->y() - twips(150)));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, txtBarcode, MSGRID}) w->setVisible(on);
}

void frmStockInwordfromftp::txtBarcode_LostFocus() {
    // Nothing leaves the box and totals alone. A refused scan keeps its text and takes the focus
    // back, so it can be corrected. A code that is not listed changes no grid row, but the totals
    // are refreshed and the box is emptied.
    const branch::ScanChange change = branch::scanBarcode(mVerify, mDocument, txtBarcode->text());
    switch (change.kind) {
    case branch::ScanChange::Kind::Nothing: return;
    case branch::ScanChange::Kind::Refused:
        platform::MsgBox(msg::overCount, platform::vbOKOnly, platform::kAppTitle);
        txtBarcode->setFocus();
        return;
    case branch::ScanChange::Kind::Added:
        // The new row is already in mVerify, so after the first scan its size is 1, mScanRow
        // becomes 2 and the grid gets three rows: heading, counted row and the next waiting row.
        // The grid must grow before the cells are written.
        mScanRow = int(mVerify.rows.size()) + 1;
        MSGRID->setRows(mScanRow + 1);
        showCountedRow(change.row);
        MSGRID->setTextMatrix(mScanRow, 0, QString::number(mScanRow));
        break;
    case branch::ScanChange::Kind::Counted: showCountedRow(change.row); break;
    case branch::ScanChange::Kind::NotListed: break;
    }
    showTotals(change.recoloured);
    txtBarcode->clear();
}

void frmStockInwordfromftp::showCountedRow(int row) {
    // Rows of mVerify count from 0, while grid row 0 is the heading and column 0 the running
    // number; cell 0 of counted row 0 therefore goes to row 1, column 1.
    const branch::CountedRow& r = mVerify.rows[size_t(row)];
    MSGRID->setTextMatrix(row + 1, 0, QString::number(row + 1));
    for (int c = 0; c < r.cells.size(); ++c) MSGRID->setTextMatrix(row + 1, c + 1, r.cells[c]);
}

void frmStockInwordfromftp::showTotals(const std::vector<int>& recoloured) {
    for (int row : recoloured) {
        const branch::CountColour c = mVerify.rows[size_t(row)].colour;
        // An unchanged row keeps the colour it was given by an earlier scan.
        if (c == branch::CountColour::Unchanged) continue;
        platform::CellStyle look;
        look.back = c == branch::CountColour::Equal ? kEqual : kMore;
        // Column 11 shows cells[10], because column 0 holds the running number.
        MSGRID->setCellStyle(row + 1, 11, look);
    }
    txtVerfyRecords->setText(branch::recordsLabel(mVerify, mDocument));
    txtVerifyQty->setText(branch::qtyLabel(mVerify, mDocument));
    // The labels are only turned green here; clearVerification sets them back to black. A matching
    // quantity is also made bold, matching records are not.
    if (mVerify.recordsGreen) colourLabel(txtVerfyRecords, true, false);
    if (mVerify.qtyGreen) colourLabel(txtVerifyQty, true, true);
}

void frmStockInwordfromftp::Command3_Click() {
    pb1->setRange(0, int(mDocument.lines.size()) + 2);
    pb1->setValue(0);
    // The token is a member so that it outlives one click: a second try for the same document
    // passes the same one, until LoadHODocument clears it.
    const branch::ImportOutcome out = branch::importTransfer(mHoConn, AccLib::gConn, AccLib::gMasterConn, mDocument, mImportToken);
    using R = branch::ImportOutcome::Result;
    switch (out.result) {
    case R::Imported:
    // Having nothing to import counts as a finished run, with the same notices and closing
    // message. The other results show their reason and leave the bar at 0.
    case R::NothingToImport:
        pb1->setValue(int(mDocument.lines.size()));
        platform::show(out.notices);
        platform::MsgBox(msg::done, platform::vbOKOnly, platform::kAppTitle);
        return;
    case R::LotOfOtherProduct: platform::MsgBox(out.text, platform::vbCritical, platform::kAppTitle); return;
    case R::AlreadyImported: platform::MsgBox(msg::allImported, platform::vbCritical, platform::versionCompany()); return;
    case R::Exhausted: platform::MsgBox(out.text, platform::vbCritical, platform::kAppTitle); return;
    }
}
