/*
 * Fills one shared list window with documents and passes the chosen row to the form that opened
 * it. open() stores the mode word, opener, hand-back and series, and only then builds the list,
 * because BuildList reads that state. BuildList and txtSearch_Change each look up what the mode
 * word calls for, obtain a page reader and give it to fill(), which sets the headings before the
 * rows. Choose() looks the mode up again to decide which cells make up the result, calls the
 * hand-back and unloads the form.
 */
#include "picker/frmViewer.h"

#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/export.h"
#include "picker/listexport.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"

using namespace platform;

namespace picker {

namespace {
namespace msg {
const QString caption = QStringLiteral("Products Viewer");
}

// Rows asked for before fill() returns; this read is waited for, so it is much smaller than kPage.
constexpr int kFirstPage = 200;
constexpr int kPage = 2000;
constexpr int kExportColumns = 12;

Qt::Alignment alignment(ColumnState::Align a) {
    switch (a) {
    case ColumnState::Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnState::Align::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case ColumnState::Align::Left: break;
    }
    // Left ends up here, as would a value outside the enumeration.
    return Qt::AlignLeft | Qt::AlignVCenter;
}
}  // namespace

// The returned function owns none of the widgets. It holds guarded pointers, so a box destroyed
// while the picker is open reads as null and is skipped, just like one passed as nullptr.
HandBack writeInto(QWidget* seriesBox, QWidget* numberBox, QWidget* focusTo, std::vector<QWidget*> enableFirst) {
    QPointer<QWidget> series(seriesBox), number(numberBox), focus(focusTo);
    std::vector<QPointer<QWidget>> panels(enableFirst.begin(), enableFirst.end());
    return [series, number, focus, panels](const PickedDocument& d) {
        // Panels come first because Qt gives no focus to a widget that is disabled, directly or
        // through its parent.
        for (const auto& p : panels)
            if (p) p->setEnabled(true);
        if (series) setFieldText(series, d.series);
        if (number) setFieldText(number, d.number);
        if (focus) {
            if (QWidget* w = focus->window()) {

                // In a window that is not active, setFocus takes effect only once the window
                // becomes active.
                w->activateWindow();
            }
            focus->setFocus();
        }
    };
}

frmViewer::frmViewer() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(15885, 8940);
    setKeyPreview(true);
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    cmdFind = new QPushButton(QStringLiteral("&Find"), Frame1);
    txtSr = new QLineEdit(Frame1);
    FindFrame = new QGroupBox(QStringLiteral("Search By"), Frame1);
    txtSearch = new QLineEdit(FindFrame);
    OpBillNo = new QRadioButton(QStringLiteral("Bill No"), FindFrame);
    OpDate = new QRadioButton(QStringLiteral("Date"), FindFrame);
    OpName = new QRadioButton(QStringLiteral("Name"), FindFrame);
    OpBillAmt = new QRadioButton(QStringLiteral("Bill Amt"), FindFrame);
    OpMobile = new QRadioButton(QStringLiteral("Name/Mobile/Email"), FindFrame);
    // Makes Name the option until the operator picks another.
    OpName->setChecked(true);
    FindFrame->hide();
    cmdExport = new QPushButton(QStringLiteral("E&xport"), Frame1);
    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), Frame1);
    cmdClose = new QPushButton(QStringLiteral("&Close"), Frame1);
    lv1 = new ListView(this);
    lv1->setFont(namedFont(QStringLiteral("Verdana"), 9));
    lv1->setColumns(QStringList(kListColumns, QString()));
    // applyColumns reads entries 0 to kListColumns - 1, so the column states must be in place
    // before it runs.
    columns_ = initialColumns();
    applyColumns();

    // The list starts at 1095, where Frame1 ends, and 1095 + 7845 = 8940 fills the height set
    // above.
    applyPlaces({
        {Frame1, 0, 0, 15885, 1095},
        {cmdFind, 120, 240, 1000, 615},
        {txtSr, 1200, 360, 600, 375},
        {FindFrame, 1920, 60, 9000, 975},
        {txtSearch, 120, 300, 3000, 375},
        {OpBillNo, 3240, 330, 1000, 315},
        {OpDate, 4260, 330, 800, 315},
        {OpName, 5080, 330, 900, 315},
        {OpBillAmt, 6000, 330, 1050, 315},
        {OpMobile, 7080, 330, 1850, 315},
        {cmdExport, 11400, 240, 1400, 615},
        {cmdRefresh, 12900, 240, 1400, 615},
        {cmdClose, 14400, 240, 1400, 615},
        {lv1, 0, 1095, 15885, 7845},
    });

    onClick(cmdFind, [this] { cmdFind_Click(); });
    onClick(cmdRefresh, [this] { cmdRefresh_Click(); });
    CloseForm(cmdClose, this);
    // The picker's export tells nothing of a failure.
    ExportButton(cmdExport, [this] { ExportToExcel(); }, ExportErrors::Ignore);
    onDblClick(lv1, [this] { Choose(); });
    onKeyDown(lv1, [this](int key, int) {
        if (key == vbKeyReturn) Choose();
    });
    onChange(txtSearch, [this] { txtSearch_Change(); });
    onKeyDown(txtSearch, [this](int key, int) { txtSearch_KeyDown(key); });
    for (QRadioButton* op : {OpBillNo, OpDate, OpName, OpBillAmt})
        onKeyDown(op, [this](int key, int) {
            if (key == vbKeyReturn) txtSearch->setFocus();
        });
}

frmViewer& frmViewer::open(QWidget* opener, const QString& callerMode, HandBack handBack, const QString& series) {
    AccLib::gCallerMode = callerMode;
    frmViewer& f = formInstance<frmViewer>();
    f.mode_ = callerMode;
    // Held as a QPointer: once the opener is destroyed it reads as null, and Choose() closes
    // without calling the hand-back.
    f.opener_ = opener;
    f.handBack_ = std::move(handBack);
    f.txtSr->setText(series);
    guarded([&f] { f.BuildList(); });  // a failing list is told, and the picker opens all the same
    f.Show();

    f.activateWindow();
    return f;
}

// Copies columns_ to the list header; call it after each change to columns_, as fill() does, or
// the header keeps the earlier headings and widths.
void frmViewer::applyColumns() {
    platform::ListHeader h = lv1->headerItem();
    for (int c = 0; c < kListColumns; ++c) {
        const ColumnState& col = columns_[size_t(c)];
        h->setText(c, col.heading);
        h->setTextAlignment(c, alignment(col.align));
        lv1->setColumnWidth(c, twips(col.width));
    }
}

// Name is the fallback, so a new radio button needs its own test here or it will search by name.
SearchOption frmViewer::option() const {
    if (OpBillNo->isChecked()) return SearchOption::BillNo;
    if (OpDate->isChecked()) return SearchOption::Date;
    if (OpBillAmt->isChecked()) return SearchOption::BillAmt;
    if (OpMobile->isChecked()) return SearchOption::Mobile;
    return SearchOption::Name;
}

// A null `pages` means no rows: the headings still change and the list is emptied. Otherwise the
// lambda shares ownership of the reader, which keeps it alive for batches read after this call
// returns.
void frmViewer::fill(Filler filler, const std::shared_ptr<ListPages>& pages) {
    applyHeadings(filler, columns_);
    applyColumns();
    if (!pages) {
        lv1->clear();
        return;
    }
    // A left column's cells keep the style's own alignment.
    for (int c = 0; c < int(columns_.size()); ++c) {
        const Qt::Alignment a = alignment(columns_[size_t(c)].align);
        lv1->setColumnAlignment(c, a == (Qt::AlignLeft | Qt::AlignVCenter) ? Qt::Alignment() : a);
    }
    // The first page is read here, so that a failing statement leaves the list as it was.
    lv1->fillInBatches(kListColumns, pages->next(kFirstPage), [pages](int n) { return pages->next(n); }, kFirstPage, kPage);
}

void frmViewer::BuildList() {
    const auto build = modeBuild(mode_);
    if (!build) return;  // a word the picker does not know changes nothing
    Connection& c = AccLib::gConn;
    c.ensureOpen();
    // The job list is narrowed by the search box and its option, the others by the series in txtSr
    // where bySeries asks for it.
    std::shared_ptr<ListPages> pages =
        build->filler == Filler::Job ? jobPages(c, option(), txtSearch->text())
                                     : listPages(c, build->filler, build->table, txtSr->text(), build->bySeries, build->only);
    if (build->filler == Filler::Job) lv1->clear();  // the job list empties itself before its statement
    fill(build->filler, pages);
    // Set last, so a statement that throws leaves the previous title.
    if (build->caption) setCaption(*build->caption);
}

void frmViewer::txtSearch_Change() {
    const ModeSearch search = modeSearch(mode_);
    Connection& c = AccLib::gConn;
    const QString text = txtSearch->text();
    if (text.isEmpty()) {  // blanks are not empty
        if (!search.emptied) return;
        c.ensureOpen();
        if (search.emptied->caption) setCaption(*search.emptied->caption);
        // No series is passed here, so emptying the box lists without regard to txtSr, while
        // Refresh applies it again.
        fill(search.emptied->filler, listPages(c, search.emptied->filler, search.emptied->table, {}, false, search.emptied->only));
        return;
    }
    if (!search.typed) return;
    if (search.typed->caption) setCaption(*search.typed->caption);
    // Indexed by the enumerator's value, so the order of SearchOption and of these column lists
    // must agree.
    const QStringList& columns = search.typed->columns[size_t(option())];
    if (columns.isEmpty()) return;  // no statement for this option: the list stays
    c.ensureOpen();
    fill(search.typed->filler, searchPages(c, search.typed->filler, search.typed->table, columns, text, search.typed->only));
}

void frmViewer::txtSearch_KeyDown(int keyCode) {
    if (keyCode == vbKeyReturn) lv1->setFocus();
    else if (keyCode == vbKeyEscape) FindFrame->hide();
}

void frmViewer::cmdFind_Click() {
    FindFrame->show();
    txtSearch->setFocus();
}

bool frmViewer::Form_KeyDown(QKeyEvent* event) {
    // With the list focused, Down is left to it for moving between rows; from elsewhere the key
    // moves the focus there.
    if (keyCode(event) != vbKeyDown || lv1->hasFocus()) return false;
    lv1->setFocus();
    return true;
}

// With an empty list or no selected row nothing happens and the picker stays open.
void frmViewer::Choose() {
    if (lv1->count() == 0) return;
    platform::ListItem row = lv1->selectedItem();
    if (!row) return;
    const auto build = modeBuild(mode_);
    const HandBackKind kind = build ? build->handBack : HandBackKind::None;
    PickedDocument d{mode_, {}, {}};
    switch (kind) {
    // The number keeps its letter: a first cell of "P104" gives series "P" and number "P104".
    case HandBackKind::SeriesLetter: d.series = row->text(0).left(1); d.number = row->text(0); break;
    case HandBackKind::Series: d.series = row->text(0); d.number = row->text(1); break;
    case HandBackKind::NumberOnly: d.number = row->text(0); break;
    case HandBackKind::None: break;
    }
    // Runs before Unload, so an exception from the hand-back skips the closing. Kind None, which
    // an unknown mode word also gets, just closes.
    if (kind != HandBackKind::None && handBack_ && opener_) handBack_(d);
    Unload();
}

// Takes columns 0 to 11 and passes the current window title, as the last build or search left it,
// for the export's name.
void frmViewer::ExportToExcel() { ExportListToExcel(lv1, kExportColumns, windowTitle()); }

}  // namespace picker
