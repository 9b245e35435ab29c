#include "import/frmImportDataList.h"

#include <QFrame>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>

#include "core/globals.h"
#include "import/billimport.h"
#include "platform/behaviours.h"
#include "platform/checkall.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"

using dataimport::ImportRefusal;
using dataimport::Kind;
using dataimport::ListRow;
using platform::onClick;

namespace {
namespace msg {
const QString caption = QStringLiteral("Import Data List");
const QString imported = QStringLiteral("Your data imported successfully !!");
const QString replace = QStringLiteral("Bill No allredy exist !! Do you want to Replace ?");
const QString noTicks = QStringLiteral("No row is ticked !!");
QString counts(int written, int present) {
    return QStringLiteral("%1 imported, %2 there already.")
        .arg(written == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(written))
        .arg(present);
}
QString nothing(int present) {
    return present == 1 ? QStringLiteral("Nothing imported: the ticked row is there already.")
                        : QStringLiteral("Nothing imported: the %1 ticked rows are there already.").arg(present);
}
QString skipped(const QStringList& rows) { return QStringLiteral("Not imported:\n") + rows.join(QLatin1Char('\n')); }

// A refusal: where, what, and that nothing was written.
QString refusal(const ImportRefusal& r) {
    const QString at = r.at.row.isEmpty() ? QString() : QStringLiteral("%1, %2: ").arg(r.at.row, r.at.column);
    QString what;
    switch (r.reason) {
    case ImportRefusal::Reason::TooLong:
        what = QStringLiteral("\"%1\" is longer than the %2 characters the column holds.").arg(r.value).arg(r.width);
        break;
    case ImportRefusal::Reason::ErrorCell: what = QStringLiteral("the cell holds the error %1.").arg(r.value); break;
    case ImportRefusal::Reason::NotADate: what = QStringLiteral("\"%1\" is no date.").arg(r.value); break;
    case ImportRefusal::Reason::OutOfRange:
        what = QStringLiteral("\"%1\" is a larger number than the column holds.").arg(r.value);
        break;
    case ImportRefusal::Reason::BarcodeTaken:
        what = QStringLiteral("the barcode %1 belongs to the item %2.").arg(r.value, r.owner);
        break;
    case ImportRefusal::Reason::LotTaken:
        what = QStringLiteral("the lot number %1 belongs to the item %2.").arg(r.value, r.owner);
        break;
    case ImportRefusal::Reason::Source: what = r.value; break;
    }
    return at + what + QStringLiteral("\nNothing is imported.");
}
}  // namespace msg


}  // namespace

frmImportDataList::frmImportDataList() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(12735, 7260);
    Lv1 = new platform::ListView(this);
    Lv1->setCheckboxes(true);
    QStringList blank;
    for (int i = 0; i < 14; ++i) blank << QString();
    Lv1->setColumns(blank);
    for (int i = 0; i < 14; ++i) Lv1->setColumnWidth(i, platform::twips(1440));
    Frame = new QFrame(this);
    Frame->setFrameShape(QFrame::Box);
    PB1 = new QProgressBar(Frame);
    PB1->setRange(0, 100);
    PB1->setValue(0);
    cmdSelectAll = new QPushButton(QStringLiteral("Select &All"), this);
    cmdInvertAll = new QPushButton(QStringLiteral("&Invert All"), this);
    cmdImport = new QPushButton(QStringLiteral("Import"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    platform::applyPlaces({
        {Lv1, 120, 120, 12375, 6135},
        {Frame, 2760, 2160, 7335, 1575},
        {PB1, 120, 240, 7095, 1215},
        {cmdSelectAll, 120, 6360, 975, 375},
        {cmdInvertAll, 1200, 6360, 975, 375},
        {cmdImport, 9960, 6360, 1215, 375},
        {cmdCancel, 11280, 6360, 1215, 375},
    });
    Frame->hide();
    Frame->raise();
    platform::CheckAllItems(Lv1, cmdSelectAll, cmdInvertAll);
    platform::ColumnClickSort(Lv1);
    platform::CloseForm(cmdCancel);
    onClick(cmdImport, [this] { cmdImport_Click(); });
}

void frmImportDataList::startList(Kind kind) {
    Lv1->clear();
    rows_.clear();
    source_.reset();
    kind_ = kind;
    const std::vector<dataimport::ListColumn>& columns = dataimport::listColumns(kind);
    for (std::size_t i = 0; i < columns.size() && int(i) < Lv1->columnCount(); ++i) {
        const dataimport::ListColumn& c = columns[i];
        if (!c.caption.isNull()) Lv1->headerItem()->setText(int(i), c.caption);
        if (c.width >= 0) Lv1->setColumnWidth(int(i), platform::twips(c.width));
        if (c.right) Lv1->headerItem()->setTextAlignment(int(i), Qt::AlignRight | Qt::AlignVCenter);
        Lv1->setColumnAlignment(int(i), c.right ? Qt::AlignRight | Qt::AlignVCenter : Qt::Alignment());
    }
}

// The row of rows_[index], found again by that index (its key) in whatever order the list shows.
void frmImportDataList::addRowFor(platform::ListRows& rows, std::size_t index) const {
    const ListRow& r = rows_[index];
    rows.addRow(QStringList{r.key} + r.cells);
    rows.setKey(rows.rowCount() - 1, qulonglong(index));
}

void frmImportDataList::showSourceList(Kind kind, std::unique_ptr<dataimport::SourceListPages> pages) {
    startList(kind);
    if (!pages) return;
    // The list draws from the rows as fetched; the import reads them back from it.
    pages->setListWidth(Lv1->columnCount());
    source_ = std::move(pages);
    Lv1->fillInBatches([source = source_](int n) { return source->nextRows(n); });
}

void frmImportDataList::showSheetList(Kind kind, std::vector<ListRow> rows) {
    startList(kind);
    rows_ = std::move(rows);
    platform::ListRows items(Lv1->columnCount());
    for (std::size_t i = 0; i < rows_.size(); ++i) addRowFor(items, i);
    Lv1->setRows(std::move(items));
}

dataimport::ImportResult frmImportDataList::runImport(const dataimport::TickedList& list) {
    dataimport::Progress progress;
    progress.setMaximum = [this](int maximum) { PB1->setMaximum(maximum); };
    progress.step = [this] { PB1->setValue(std::min(PB1->value() + 1, PB1->maximum())); };
    platform::Connection& target = AccLib::gConn;
    switch (*kind_) {
    case Kind::Accounts: return dataimport::importAccounts(target, AccLib::gImportConn, list, progress);
    case Kind::Products: return dataimport::importProducts(target, AccLib::gImportConn, list, progress);
    case Kind::SheetAccounts:
    case Kind::SheetProducts:
    case Kind::SheetStock: return dataimport::importSheet(target, *kind_, list, progress);
    case Kind::SaleBills:
    case Kind::PurchaseBills: {
        const dataimport::ReplaceQuestion ask = [](const ListRow&) {
            return platform::MsgBox(msg::replace, platform::vbYesNo | platform::vbCritical, platform::kAppTitle) == platform::vbYes;
        };
        return dataimport::importBills(*kind_, {target, AccLib::gImportConn, AccLib::gMasterConn}, list, progress, ask);
    }
    }
    return {};
}

void frmImportDataList::report(const dataimport::ImportResult& r) {
    if (r.refusal) {
        platform::MsgBox(msg::refusal(*r.refusal), platform::vbCritical, platform::kAppTitle);
        return;
    }
    QString text;
    if (r.written > 0) text = msg::imported + QStringLiteral("\n\n") + msg::counts(r.written, r.present);
    else if (r.present > 0) text = msg::nothing(r.present);
    if (!r.skipped.isEmpty()) text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) + msg::skipped(r.skipped);
    if (!text.isEmpty()) platform::MsgBox(text, platform::vbInformation, platform::kAppTitle);
    if (!r.notices.isEmpty()) platform::MsgBox(r.notices.join(QLatin1Char('\n')), platform::vbExclamation, platform::kAppTitle);
}

void frmImportDataList::cmdImport_Click() {
    if (!kind_) return;
    Lv1->finishFilling();
    PB1->setValue(0);
    PB1->setMaximum(Lv1->count() > 0 ? Lv1->count() : 100);
    // The rows in the list's order as it stands (sorted or not), with their ticks.
    std::vector<ListRow> rows;
    std::vector<bool> ticked;
    bool any = false;
    for (int i = 0; i < Lv1->count(); ++i) {
        if (source_) rows.push_back(source_->rowOf([&](int column) { return Lv1->itemText(i, column); }));
        else rows.push_back(rows_[Lv1->item(i)->data(0, Qt::UserRole).toULongLong()]);
        ticked.push_back(Lv1->isChecked(i));
        any = any || ticked.back();
    }
    if (!any) {
        platform::MsgBox(msg::noTicks, platform::vbExclamation, platform::kAppTitle);
        return;
    }
    Frame->show();
    dataimport::ImportResult result;
    const bool ran = platform::guarded([&] { result = runImport({rows, ticked}); });
    Frame->hide();
    if (ran) report(result);
}
