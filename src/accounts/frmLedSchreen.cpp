/*
 * Shows one account's ledger in a grid of twelve columns and exports it. Party_ledger starts a
 * run: it shows the opening, fills the first 200 rows at once and leaves the rest to zero-delay
 * timer events of up to 2000 rows each. Every page goes through addPage, which writes at nextRow_;
 * the call that finds the ledger read also writes the closing row and drops run_. So run_ is set
 * just while rows are still to come, and generation_ tells a waiting timer whether its run is
 * still the current one.
 */
#include "accounts/frmLedSchreen.h"

#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdlib>

#include "accounts/partyledger.h"
#include "core/accvalues.h"
#include "core/export.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"

using namespace platform;

namespace {
const QStringList kHeaders{QString(), "VNo", "Date ", "Ref. Date ", "Ref/Bill No", "Type", "Account", "Dr Amount",
                           "Cr Amount", "Bal Amount", "Narration", "Reco"};
// Runs parallel to kHeaders: Form_Load reads both by the same index up to 11, so a new column
// needs an entry in each. Column 0 has no heading and hardly any width, and data starts at column
// 1.
const int kWidths[] = {2, 1200, 1400, 1400, 1400, 1400, 3500, 1700, 1700, 1900, 3500, 1000};
constexpr int kFirstPage = 200;
constexpr int kPage = 2000;
QString amount(posting::Units u) {
    return AccLib::FormatNumber(posting::fromUnits(std::llabs(u)), QStringLiteral("#0.00"));
}
}  // namespace

frmLedSchreen::frmLedSchreen() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Party Ledger"));
    auto label = [this](const QString& t) { return new QLabel(t, this); };
    txtAccount = label(QString());
    aFrom = label(QString());
    aUpto = label(QString());
    aOpn = label(QString());
    MSGRID = new FlexGrid(this);
    cmdExport = new QPushButton(QStringLiteral("&Export"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    St1 = new StatusBar(3, this);
    applyPlaces({{label(QStringLiteral("Account")), 120, 120, 900, 300}, {txtAccount, 1080, 120, 4000, 300},
                 {label(QStringLiteral("From")), 5200, 120, 600, 300}, {aFrom, 5800, 120, 1200, 300},
                 {label(QStringLiteral("To")), 7100, 120, 400, 300}, {aUpto, 7500, 120, 1200, 300},
                 {label(QStringLiteral("Op Balance")), 8800, 120, 1000, 300}, {aOpn, 9800, 120, 1800, 300},
                 {MSGRID, 120, 540, 11400, 4900}, {cmdExport, 120, 5520, 1100, 400}, {cmdClose, 1320, 5520, 1100, 400},
                 {St1, 0, 6000, 11800, 300}});
    setTwipsSize(11870, 6635);
    setKeyPreview(true);
    CloseForm(cmdClose, this);
    ExportButton(cmdExport, [this] { ExportToExcel(); });
}

frmLedSchreen::~frmLedSchreen() = default;

void frmLedSchreen::Form_Load() {
    move(twips(10), twips(10));
    // The panel takes the screen's width less 2 * 1500 twips, and 0 when the screen is narrower
    // than that.
    if (QScreen* s = screen()) St1->setPanelWidth(1, std::max(0, s->geometry().width() * kTwipsPerPixel - 2 * 1500));
    MSGRID->setCols(12);
    MSGRID->setRows(2);
    MSGRID->setFixedRows(1);
    MSGRID->setFixedCols(0);
    for (int c = 0; c < 12; ++c) {
        MSGRID->setColWidth(c, kWidths[c]);
        MSGRID->setTextMatrix(0, c, kHeaders[c]);
    }
}

void frmLedSchreen::Form_Resize() {
    guarded([this] {
        // Leaves 330 + 900 twips below the grid for the buttons and the status bar. When either
        // measure is not positive the grid keeps its last size.
        const int h = height() * kTwipsPerPixel - MSGRID->y() * kTwipsPerPixel - 330 - 900;
        const int w = width() * kTwipsPerPixel - MSGRID->x() * kTwipsPerPixel - 300;
        if (h > 0 && w > 0) MSGRID->resize(twips(w), twips(h));
    });
}

bool frmLedSchreen::Form_KeyDown(QKeyEvent* e) {
    if (keyCode(e) == vbKeyEscape) {
        // Unloading waits for the next turn of the event loop, so the form is not torn down while
        // its own key event is still being handled. With the form as context, the timer dies with
        // it.
        QTimer::singleShot(0, this, [this] { Unload(); });
        return true;
    }
    return EnterSendsTab(e);
}

void frmLedSchreen::Party_ledger(const QDate& from, const QDate& upto, const QString& acNo) {
    // Comes first because Form_Load sets up the grid's columns and headings, which the rows below
    // rely on.
    ensureLoaded();
    // Raised before run_ is replaced. Checking run_ alone would not stop an old timer, since it
    // would find the new run and fetch pages for it beside that run's own chain.
    ++generation_;
    MSGRID->setRows(1);  // every run starts from an empty body, formats included
    MSGRID->setRows(2);
    nextRow_ = 1;
    run_ = std::make_unique<accounts::PartyLedger>(AccLib::gConn, acNo, from, upto);
    aOpn->setText(accounts::balanceText(run_->opening()));
    // Up to 199 rows are finished here, closing row included. With exactly 200 the run cannot know
    // yet that it is at the end, so a timer follows that reads an empty page and closes.
    if (addPage(kFirstPage)) scheduleMore();
}

// The rest of the ledger between events, so the screen shows at once; a new run stops the old.
void frmLedSchreen::scheduleMore() {
    QTimer::singleShot(0, this, [this, gen = generation_] {
        // The generation can match while run_ is already gone, when finishFilling took the
        // remaining rows before this timer fired.
        if (gen != generation_ || !run_) return;
        // Starts as false so that a page that fails ends the chain instead of being asked for
        // again.
        bool again = false;
        quietly([&] { again = addPage(kPage); });
        if (again) scheduleMore();
    });
}

bool frmLedSchreen::isFilling() const { return bool(run_); }

void frmLedSchreen::finishFilling() {
    // Ends when addPage has written the closing row and dropped run_; with no run under way it
    // does nothing. It blocks until the last row is in the grid.
    while (run_ && addPage(kPage)) {
    }
}

bool frmLedSchreen::addPage(int rows) {
    if (!run_) return false;
    const auto page = run_->next(rows);
    MSGRID->setUpdatesEnabled(false);
    // Keeps one blank row below the data: from nextRow_ 1, a page of 200 gives 202 rows, the
    // heading, the data and the blank at 201, where the next page or the closing row begins.
    MSGRID->setRows(nextRow_ + int(page.size()) + 1);
    for (const accounts::PartyLedgerRow& r : page) {
        const int i = nextRow_++;
        MSGRID->setTextMatrix(i, 1, r.vno);
        MSGRID->setTextMatrix(i, 2, r.date.isValid() ? r.date.toString(QStringLiteral("dd-MMM-yyyy")) : QString());
        if (!r.refDate.isEmpty()) {
            // Stored as ISO text; shown in the program's date form, any other text as it is.
            const QString shown = AccLib::DisplayDate(QVariant(r.refDate));
            MSGRID->setTextMatrix(i, 3, shown.isEmpty() ? r.refDate : shown);
        }
        if (!r.billNo.isEmpty()) MSGRID->setTextMatrix(i, 4, r.billNo);
        MSGRID->setTextMatrix(i, 5, r.vType);
        MSGRID->setTextMatrix(i, 6, r.sacName.isEmpty() ? QStringLiteral(" ") : r.sacName);
        MSGRID->setTextMatrix(i, 7, AccLib::FormatNumber(posting::fromUnits(r.dr), QStringLiteral("#0.00")));
        MSGRID->setTextMatrix(i, 8, AccLib::FormatNumber(posting::fromUnits(r.cr), QStringLiteral("#0.00")));
        MSGRID->setTextMatrix(i, 9, accounts::balanceText(r.balance));
        MSGRID->setTextMatrix(i, 10, r.narration);
        if (!r.reco.isEmpty()) MSGRID->setTextMatrix(i, 11, r.reco);
    }
    MSGRID->setUpdatesEnabled(true);
    if (!run_->done()) return true;
    // The closing row takes its totals from run_, so it must be written before the run is dropped.
    writeClosing();
    run_.reset();
    return false;
}

void frmLedSchreen::writeClosing() {
    const int i = nextRow_;
    MSGRID->setRows(i + 1);
    MSGRID->setTextMatrix(i, 6, QStringLiteral("Closing Balances"));
    MSGRID->setTextMatrix(i, 7, amount(run_->debitTotal()));
    MSGRID->setTextMatrix(i, 8, amount(run_->creditTotal()));
    MSGRID->setTextMatrix(i, 9, accounts::balanceText(run_->balance()));
    MSGRID->setRow(i);
    QFont bold = MSGRID->font();
    bold.setBold(true);
    bold.setPointSize(11);
    for (int c = 1; c <= 11; ++c) {
        // A cell that was never written has no item, and item() then gives null; writing an empty
        // text creates it before colour and font are set.
        if (!MSGRID->item(i, c)) MSGRID->setTextMatrix(i, c, QString());
        MSGRID->item(i, c)->setBackground(QColor(100, 100, 200));
        MSGRID->item(i, c)->setFont(bold);
    }
}

void frmLedSchreen::ExportToExcel() {
    // Waiting timers may still owe rows, and without this the export would stop at the rows shown
    // so far and lack the closing balance.
    finishFilling();
    AccLib::GridTexts grid;
    // Eleven cells, to match columns 1 to 11 of the grid rows that follow; the grid's heading row
    // comes next as r = 0.
    grid.push_back({QStringLiteral("Account"), txtAccount->text(), QString(), QStringLiteral("From :") + aFrom->text(),
                    QStringLiteral("Upto :") + aUpto->text(), QString(), QString(), QStringLiteral("Opening Balance"),
                    aOpn->text(), QString(), QString()});
    for (int r = 0; r < MSGRID->Rows(); ++r) {
        QStringList row;
        for (int c = 1; c < 12; ++c) row << MSGRID->TextMatrix(r, c);
        grid.push_back(row);
    }
    AccLib::ExportGridToExcelDirect(grid, windowTitle());
}
