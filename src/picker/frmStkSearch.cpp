/*
 * Lists stock by item or by batch, filtered by the search text and the option buttons. Typing, the
 * Item and Batch buttons and Filter all end in RefreshList, which picks one of two loaders; both
 * pass their columns and a page source to fill(), which shows a first page and leaves the rest to
 * the list's batches. Filter recomputes the listed stock before it reloads, while Re-Update runs
 * the batch stock update and reports its progress in the bar.
 */
#include "picker/frmStkSearch.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "core/export.h"
#include "picker/listexport.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"

using namespace platform;

namespace picker {

namespace {
namespace msg {
const QString caption = QStringLiteral("Stock Searching");
const QString reUpdate = QStringLiteral("This Process will take few minutes\u2026.") + QChar(13) +
                         QStringLiteral("Please Wait\u2026\u2026\u2026..");
}  // namespace msg

constexpr int kFirstPage = 200;
constexpr int kPage = 2000;
constexpr int kExportColumns = 9;
}  // namespace

// Runs the overload that takes a callback and shows its progress in a bar. The lambda does not
// convert to QProgressBar*, so the call below cannot come back to this function. QPointer turns
// null when the bar is destroyed, so the update can go on without it; a null bar is accepted from
// the start.
void UpdateBatchStock(Connection& c, QProgressBar* bar) {
    QPointer<QProgressBar> pb(bar);
    picker::UpdateBatchStock(c, [pb](int value, int maximum) {
        if (!pb) return;
        // The range is set before the value because QProgressBar ignores a value outside its
        // range. For the same reason the value is capped: 105 of 100 is shown as 100, where the
        // uncapped call would have no effect.
        pb->setMinimum(0);
        pb->setMaximum(maximum);
        pb->setValue(std::min(value, maximum));
    });
}

frmStkSearch::frmStkSearch() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(15240, 8700);
    // Qt makes radio buttons with the same parent exclude each other. Each pair therefore has its
    // own parent, and the three choices stay independent.
    Frame2 = new QGroupBox(this);
    OpItem = new QRadioButton(QStringLiteral("Item"), Frame2);
    OpBatch = new QRadioButton(QStringLiteral("Batch"), Frame2);
    OpItem->setChecked(true);
    Frame1 = new QGroupBox(this);
    OpByName = new QRadioButton(QStringLiteral("By Name"), Frame1);
    OpbyCode = new QRadioButton(QStringLiteral("By Code"), Frame1);
    OpByName->setChecked(true);
    // The rate pair lies on the form itself, a group of its own.
    auto* rates = new QWidget(this);
    OpPurRate = new QRadioButton(QStringLiteral("Pur Rate"), rates);
    OpAvgRate = new QRadioButton(QStringLiteral("Avg. Rate"), rates);
    OpPurRate->setChecked(true);
    txtSearch = new QLineEdit(this);
    lv1 = new ListView(this);
    lv1->setColumns(QStringList(13, QString()));
    PB1 = new QProgressBar(this);
    PB1->setRange(0, 100);
    PB1->setValue(0);
    PB1->setTextVisible(false);
    cmdFilter = new QPushButton(QStringLiteral("&Filter"), this);
    cmdUpdate = new QPushButton(QStringLiteral("Re-Update"), this);
    cmdExport = new QPushButton(QStringLiteral("Exp&ort"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);

    applyPlaces({
        {Frame2, 120, 60, 2400, 615},
        {OpItem, 120, 240, 1000, 315},
        {OpBatch, 1200, 240, 1000, 315},
        {Frame1, 2640, 60, 2600, 615},
        {OpByName, 120, 240, 1100, 315},
        {OpbyCode, 1320, 240, 1100, 315},
        {rates, 5400, 180, 2500, 375},
        {OpPurRate, 0, 30, 1150, 315},
        {OpAvgRate, 1250, 30, 1250, 315},
        {txtSearch, 8040, 180, 3000, 375},
        {cmdFilter, 11160, 120, 1000, 495},
        {cmdUpdate, 12240, 120, 1000, 495},
        {cmdExport, 13320, 120, 900, 495},
        {cmdClose, 14280, 120, 900, 495},
        {lv1, 120, 780, 15000, 7380},
        {PB1, 120, 8240, 15000, 300},
    });

    onChange(txtSearch, [this] { RefreshList(); });
    // Only these two buttons reload the list at once. The name, code and rate buttons are read by
    // query() at the next refresh, for instance through Filter.
    onClick(OpItem, [this] { RefreshList(); });
    onClick(OpBatch, [this] { RefreshList(); });
    onClick(cmdFilter, [this] { cmdFilter_Click(); });
    onClick(cmdUpdate, [this] { cmdUpdate_Click(); });
    ExportButton(cmdExport, [this] { ExportToExcel(); }, ExportErrors::Show);
    CloseForm(cmdClose, this);
    ColumnClickSort(lv1);
}

StockQuery frmStkSearch::query() const {
    return {txtSearch->text(), OpbyCode->isChecked() ? StockBy::Code : StockBy::Name,
            OpAvgRate->isChecked() ? StockRate::Average : StockRate::Purchase};
}

// Sets up the columns and starts the batches for either list. Both lists share one widget, so
// heading, alignment and sort kind are set again for every column passed in; a negative width
// leaves the column as wide as it was.
void frmStkSearch::fill(const std::vector<StockColumn>& columns, const std::shared_ptr<StockPages>& pages) {
    // The first page is read before the list changes: a failing statement leaves it as it was.
    std::vector<QStringList> first = pages->next(kFirstPage);
    platform::ListHeader h = lv1->headerItem();
    for (int c = 0; c < int(columns.size()); ++c) {
        const StockColumn& col = columns[size_t(c)];
        h->setText(c, col.heading);
        h->setTextAlignment(c, col.right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        lv1->setColumnAlignment(c, col.right ? Qt::AlignRight | Qt::AlignVCenter : Qt::Alignment());
        if (col.width >= 0) lv1->setColumnWidth(c, twips(col.width));
        // Number columns need their own sort kind, since as text "10" would come before "9".
        lv1->setColumnSort(c, col.number ? ListView::SortKind::Number : ListView::SortKind::Text);
    }
    // The lambda holds its own shared_ptr to the page source, which keeps it alive for the batches
    // that are read after this method has returned.
    lv1->fillInBatches(int(columns.size()), std::move(first), [pages](int n) { return pages->next(n); }, kFirstPage, kPage);
    if (lv1->Sorted()) lv1->Refresh();  // the list keeps the sort its heading chose
}

void frmStkSearch::LoadItemStock() {
    AccLib::gConn.ensureOpen();
    fill(itemStockColumns(), itemStockPages(AccLib::gConn, query()));
}

void frmStkSearch::LoadBatchStock() {
    Connection& c = AccLib::gConn;
    c.ensureOpen();
    // One query serves both the rows and the total in the caption, so the two use the same search
    // and rate. The caption changes only after fill() has succeeded.
    const StockQuery q = query();
    fill(batchStockColumns(), batchStockPages(c, q));
    setCaption(totalTitle(batchStockValue(c, q)));
}

void frmStkSearch::RefreshList() {
    if (OpBatch->isChecked()) LoadBatchStock();
    else LoadItemStock();
}

void frmStkSearch::cmdFilter_Click() {
    // Must come before the refresh, so that the list reads the figures after they have been
    // recomputed. It gets the same query and item or batch choice as the list.
    recomputeListed(AccLib::gConn, query(), OpBatch->isChecked());
    RefreshList();
}

void frmStkSearch::cmdUpdate_Click() {
    MsgBox(msg::reUpdate, vbInformation, kAppTitle);
    cmdUpdate->setStyleSheet(QStringLiteral("background-color: rgb(128, 0, 128);"));
    // The destructor takes the colour off the button on every way out, also when the update
    // throws.
    struct Restore {
        QPushButton* b;
        ~Restore() { b->setStyleSheet(QString()); }
    } restore{cmdUpdate};
    UpdateBatchStock(AccLib::gConn, PB1);
}

// The window title goes along as it stands, so after a batch list has been loaded it is the total
// text set by LoadBatchStock.
void frmStkSearch::ExportToExcel() { ExportListToExcel(lv1, kExportColumns, windowTitle()); }

}  // namespace picker
