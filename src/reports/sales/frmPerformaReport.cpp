/*
 * Lists the proforma lines of one book for the range in the date frame and opens the document
 * behind a line. Form_Load fills the dates and runs the first listing; later ones come from the
 * frame's callback, and both pass through cmdShow_Click, which picks the book by the mode word.
 * The lines listed are kept in lines_, in grid order, because the drill-down finds the document
 * number there and not in the cells.
 */
#include "reports/sales/frmPerformaReport.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "admin/formguard.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/reportwidgets.h"
#include "platform/widgets.h"
#include "reports/reportwindow.h"
#include "reports/sales/billlists.h"
#include "reports/sales/drillwindow.h"
#include "sales/frmPerformaInv.h"

using namespace platform;

namespace reports::sales {

namespace {

// Each book's proforma window and its number box: the proforma invoice by its type; the
// proforma purchase by its registered name and its box's name, until it is built.
struct ProformaWindow {
    Book book;
    const char* form;
    // A plain function pointer, so the lambdas in the table must capture nothing. The result may
    // be null when the form has no box of that name.
    QLineEdit* (*numberBox)(Form&);
};
// One row for each book. The sale row's cast holds only while the form registered under that name
// is a frmPerformaInv.
const ProformaWindow kProformaWindows[] = {
    {Book::Sale, frmPerformaInv::kName, [](Form& f) -> QLineEdit* { return static_cast<frmPerformaInv&>(f).txtbillno; }},
    {Book::Purchase, "frmPerformaPurchase",
     [](Form& f) -> QLineEdit* { return f.findChild<QLineEdit*>(QStringLiteral("txtbillno")); }},
};

}  // namespace

void openProforma(Book book, const QString& number) {
    for (const ProformaWindow& w : kProformaWindows) {
        if (w.book != book) continue;
        const QString name = QString::fromLatin1(w.form);
        FormRegistry& forms = FormRegistry::instance();
        // A conversion's line carries the conversion's number: no proforma of it to open.
        if (!forms.has(name) || !proformaExists(AccLib::gConn, book, number)) return;
        // Asked after the document is known to exist and before the form is fetched, so a user
        // without the right gets no form, and a number without a document ends quietly.
        if (!mayOpenEntry(name)) return;
        Form* f = forms.get(name);
        if (!f) return;
        // The number is set before the window is shown; without a box the window still opens, with
        // no number passed.
        if (QLineEdit* box = w.numberBox(*f)) box->setText(number);
        f->Show();
    }
}

frmPerformaReport::frmPerformaReport() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Performa Sale/Purchase"));
    setTwipsSize(12705, 9225);
    MSGRID = drillGrid(this);
    MSGRID->setGridFont(namedFont(QStringLiteral("Verdana"), 9));
    applyPlaces({{MSGRID, 75, 75, 12615, 9060}});
    F1 = new DateRangeFrame(this, MSGRID, [this] { cmdShow_Click(); });
    F1->place(5550, 4050);
    Popup = new QMenu(QStringLiteral("Popup"), this);
    Popup->setObjectName(QStringLiteral("Popup"));
    cmdExport = Popup->addAction(QStringLiteral("Export"));
    cmdPrint = Popup->addAction(QStringLiteral("Print"));
    CMDexit = Popup->addAction(QStringLiteral("E&xit"));
    ContextMenuOnRightClick(Popup, {MSGRID});
    onTriggered(CMDexit, [this] { Unload(); });
    onTriggered(cmdPrint, [this] { printGrid(*MSGRID, billWiseLayout(kName, "PrintBillWiseSale", windowTitle())); });
    onTriggered(cmdExport, [this] { exportReportGrid(*MSGRID, {ExportCopy::OwnColumns, 7}, windowTitle()); });
    // Row 0 is the heading, so grid row n is lines_[n - 1]: with 3 lines, row 1 opens lines_[0],
    // row 3 opens lines_[2], and row 4 is ignored.
    DrillDownFromGrid(MSGRID, [this](const QString&, int row) {
        if (row >= 1 && row <= int(lines_.size())) openProforma(bookOf(AccLib::gBookMode), lines_[size_t(row - 1)].number);
    });
}

void frmPerformaReport::Form_Load() {
    // The financial year's first day (this year's while the company's is not read yet) to today.
    const QDate from = AccLib::gFromDate.isValid() ? AccLib::gFromDate : financialYearStart(QDate::currentDate());
    F1->txtFrom->setText(AccLib::DisplayDate(from));
    F1->txtUpto->setText(AccLib::DisplayDate(QDate::currentDate()));
    admin::disableMainMenuWhileOpen(this);
    // Runs after the boxes are filled, since the listing takes its period from them.
    guarded([this] { cmdShow_Click(); });
}

void frmPerformaReport::cmdShow_Click() {
    if (bookOf(AccLib::gBookMode) == Book::Sale) LoadDateWiseDateSale();
    else LoadDateWiseDatePur();
}

void frmPerformaReport::LoadDateWiseDateSale() { load(Book::Sale); }
void frmPerformaReport::LoadDateWiseDatePur() { load(Book::Purchase); }

// Caption, grid and lines_ change together here, which keeps the row numbers of the drill-down
// true. The lines are moved into lines_ only after the grid has been filled from them; moved
// earlier, they would leave the grid empty.
void frmPerformaReport::load(Book book) {
    setCaption(proformaCaption(book));
    std::vector<ListedLine> lines = proformaLines(AccLib::gConn, book, boxPeriod(F1->txtFrom->Text(), F1->txtUpto->Text()));
    MSGRID->showReport(gridReport(linesFill(lines, 5100)));
    lines_ = std::move(lines);
}

void frmPerformaReport::PrintBillWiseSale() {
    writeTextReport(billWiseLayout(kName, "PrintBillWiseSale", windowTitle()), gridTexts(*MSGRID), AccLib::gLeftMargin);
}

}  // namespace reports::sales
