/*
 * Lists pending sale order lines and, when a sale screen has asked for the list, passes the ticked
 * ones to that screen's bill. The constructor builds the window; Form_Load, the Filter button and
 * setRequest go through Command1_Click, which reads the lines and has fill show them. The stored
 * request decides both whose lines are read and whether Import is enabled. fill keeps the lines
 * behind the rows in listed_, because Command4_Click hands whole lines to the import and not cell
 * texts.
 */
#include "sales/frmSaleOrderList.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "core/export.h"
#include "core/globals.h"
#include "documents/lines.h"
#include "platform/behaviours.h"
#include "platform/checkall.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/widgets.h"

using namespace platform;

namespace {

// One column of the list. The order of kColumns must match the cells that fill passes to addRow,
// fifteen of each, since only the position ties a value to its caption.
struct Column {
    const char* caption;
    int width;
    bool right;
};
// 1440 twips is the list's default width.
constexpr Column kColumns[] = {{"ID", 900, false},        {"DATE", 1200, false},   {"PO NO.", 1400, false},
                               {"DATE", 1200, false},     {"CUSTOMER", 2200, false}, {"MOBILE", 1440, false},
                               {"EMAIL", 1440, false},    {"CODE", 1440, false},   {"NAME", 3200, false},
                               {"BAL QTY", 1000, true},   {"RATE", 1000, true},    {"TOTAL", 1000, true},
                               {"ADD1", 1440, false},     {"ADD2", 1440, false},   {"Ship date", 1440, false}};

}  // namespace

frmSaleOrderList::frmSaleOrderList() : Form(QString::fromLatin1(kName)) {
    setWindowTitle(QStringLiteral("Sale Order List"));
    setTwipsSize(14500, 7200);
    auto* filterCaption = new QLabel(QStringLiteral("Filter :"), this);
    txtFilter = new QLineEdit(this);
    Command1 = new QPushButton(QStringLiteral("Filter"), this);
    cmdExport = new QPushButton(QStringLiteral("Export"), this);
    lv1 = new ListView(this);
    lv1->setCheckboxes(true);
    for (const Column& c : kColumns) lv1->addColumn(QString::fromLatin1(c.caption), c.width);
    Command2 = new QPushButton(QStringLiteral("Select All"), this);
    Command3 = new QPushButton(QStringLiteral("Invert All"), this);
    Command4 = new QPushButton(QStringLiteral("&Import"), this);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    applyPlaces({
        {filterCaption, 120, 150, 700, 285}, {txtFilter, 840, 120, 3000, 315}, {Command1, 3900, 100, 1200, 360},
        {cmdExport, 13000, 100, 1300, 360},
        {lv1, 120, 600, 14200, 5800},
        {Command2, 120, 6550, 1400, 420}, {Command3, 1600, 6550, 1400, 420},
        {Command4, 11400, 6550, 1400, 420}, {cmdClose, 12900, 6550, 1400, 420},
    });
    onClick(Command1, [this] { Command1_Click(); });
    CheckAllItems(lv1, Command2, Command3);
    onClick(Command4, [this] { Command4_Click(); });
    onClick(cmdExport, [this] { QelLib::ExportListViewToExcel(*lv1, QStringLiteral("Sale Order List")); });
    onClick(cmdClose, [this] { Unload(); });
}

// Connects the sale screens to this window: the callback shows the list and gives it the request.
// If showForm returns null, the request is dropped.
void frmSaleOrderList::registerImport() {
    sales::registerOrderImport([](const sales::OrderImportRequest& r) {
        if (frmSaleOrderList* list = showForm<frmSaleOrderList>()) list->setRequest(r);
    });
}

void frmSaleOrderList::Form_Load() { Command1_Click(); }

void frmSaleOrderList::setRequest(const sales::OrderImportRequest& r) {
    request_ = r;
    Command1_Click();
}

// A request with an empty account number counts as none here: an empty account goes to the query
// and Import is disabled. The filter text applies in both cases.
void frmSaleOrderList::Command1_Click() {
    const bool importing = request_ && !request_->acNo.isEmpty();
    Command4->setEnabled(importing);
    fill(sales::orderlist::pendingLines(AccLib::gConn, importing ? request_->acNo : QString(), txtFilter->text()));
}

void frmSaleOrderList::fill(const std::vector<sales::orderlist::PendingLine>& lines) {
    lv1->clear();
    listed_ = lines;
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        lv1->setColumnAlignment(c, kColumns[c].right ? Qt::AlignRight | Qt::AlignVCenter : Qt::Alignment());
    platform::ListRows rows(int(std::size(kColumns)));
    for (const sales::orderlist::PendingLine& l : lines)
        rows.addRow({QString::number(l.id), l.vdate, l.poNo, l.poDate, l.customer, l.mobile, l.email, l.icode, l.iname,
                     documents::numberText(l.balance), documents::numberText(l.rate),
                     AccLib::FormatNumber(l.total, QStringLiteral("#0.00")), l.add1, l.add2, l.shipDate});
    lv1->setRows(std::move(rows));
    if (lv1->Sorted()) lv1->Refresh();
}

// Without a request there is no bill to import into, so nothing happens. Otherwise the window
// closes once the import returns, even when no row was ticked.
void frmSaleOrderList::Command4_Click() {
    if (!request_) return;
    std::vector<sales::orderlist::PendingLine> ticked;
    for (int r = 0; r < lv1->count() && r < int(listed_.size()); ++r)
        if (lv1->isChecked(r)) ticked.push_back(listed_[size_t(r)]);
    const sales::orderlist::ImportResult done = sales::orderlist::importTicked(AccLib::gConn, *request_, ticked);
    // The contact goes back through the requesting screen's callback only if the import yields one
    // and the screen supplied a callback; both are optional.
    if (done.contact && request_->contact)
        request_->contact(done.contact->email, done.contact->mobile, done.contact->customer, done.contact->add1,
                          done.contact->add2);
    Unload();
}
