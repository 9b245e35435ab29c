/*
 * Shows one product's ledger in a grid, chosen through a pick list that refills as the name is
 * typed. ChooseItem writes the product's code into the hidden txtICode; leaving the name box
 * checks that code against the text, reloads the batches and runs cmdShow_Click. Show reads code,
 * batch and filter from their boxes and rebuilds the grid. Print and export take their texts from
 * the grid, so they give the ledger last shown, even if the boxes have been edited since.
 */
#include "picker/frmProductQuery.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/frmRpt.h"
#include "core/export.h"
#include "core/globals.h"
#include "masters/picklists.h"
#include "picker/ledger.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"

using namespace platform;

namespace picker {

namespace {
namespace msg {
const QString caption = QStringLiteral("Product Query");
}

// Copies every cell as displayed, from the headings in row 0 to the total in the last row, so the
// receivers get the same layout as the screen.
AccLib::GridTexts gridTexts(const FlexGrid& g) {
    AccLib::GridTexts out;
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < g.Cols(); ++c) row << g.TextMatrix(r, c);
        out.push_back(row);
    }
    return out;
}
}  // namespace

frmProductQuery::frmProductQuery() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(15660, 9045);
    Label1 = new QLabel(QStringLiteral("Product"), this);
    txtIName = new QLineEdit(this);
    Label2 = new QLabel(QStringLiteral("Batch"), this);
    txtBatch = new QComboBox(this);
    txtBatch->setEditable(true);
    txtBatch->setInsertPolicy(QComboBox::NoInsert);
    Label3 = new QLabel(QStringLiteral("Filter:"), this);
    txtFilter = new QLineEdit(this);
    cmdShow = new QPushButton(QStringLiteral("&Show"), this);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdExport = new QPushButton(QStringLiteral("&Export"), this);
    OpQty = new QLabel(this);
    MSGRID = new FlexGrid(this);
    txtICode = new QLineEdit(this);
    txtICode->hide();  // written from the pick list, read by Show
    ListofItem = new ListView(this);
    ListofItem->hide();

    applyPlaces({
        {Label1, 120, 120, 1695, 375},   {txtIName, 1200, 120, 4935, 375}, {Label2, 6240, 120, 735, 375},
        {txtBatch, 6840, 120, 2415, 345}, {Label3, 9360, 120, 855, 255},   {txtFilter, 9840, 120, 2535, 330},
        {cmdShow, 12480, 120, 1000, 425}, {cmdPrint, 13560, 120, 1000, 425}, {cmdExport, 14640, 120, 1000, 425},
        {OpQty, 120, 600, 1095, 255},     {MSGRID, 120, 960, 15495, 7935},  {txtICode, 1320, 1320, 1695, 375},
        {ListofItem, 1200, 545, 12495, 5895},
    });
    setTabOrder(txtIName, cmdShow);
    setTabOrder(cmdShow, txtBatch);
    setTabOrder(txtBatch, MSGRID);
    setTabOrder(MSGRID, cmdPrint);
    setTabOrder(cmdPrint, cmdExport);
    setTabOrder(cmdExport, txtFilter);

    onChange(txtIName, [this] { LoadProductList(); });
    {
        DownKeys keys;
        keys.pick = [this] { ChooseItem(); };
        keys.trim = true;
        ListOnDownKey(txtIName, ListofItem, cmdShow, keys);
    }
    ListKeys listKeys;
    listKeys.esc = ListKeys::Esc::HideAndFocusField;
    listKeys.pick = [this] { ChooseItem(); };
    ListKeyDown(ListofItem, txtIName, listKeys);
    onDblClick(ListofItem, [this] { ChooseItem(); });
    onLostFocus(txtIName, [this] { txtIName_LostFocus(); });
    onClick(cmdShow, [this] { cmdShow_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    ExportButton(cmdExport, MSGRID, [](const FlexGrid& g) { AccLib::ExportGridToExcelDirect(gridTexts(g), msg::caption); },
                 ExportErrors::Show);
}

void frmProductQuery::Form_Load() {
    // The pick list lies 50 twips under the name box.
    const int left = txtIName->x() * kTwipsPerPixel, bottom = (txtIName->y() + txtIName->height()) * kTwipsPerPixel;
    ListofItem->move(twips(left), twips(bottom + 50));
    LoadProductList();
    quietly([this] { cmdShow_Click(); });  // the grid's headings and the empty total row
    txtIName->setFocus();
}

void frmProductQuery::LoadProductList() {
    // The pick list reports no error: a failing read leaves it empty.
    quietly([] { AccLib::gConn5.ensureOpen(); });
    masters::FillItemList(AccLib::gConn5, ListofItem, txtIName->text(), masters::ItemMatch::NameCodeLotBegin,
                          masters::kEntryItemWidths);
}

// Reached from the keys of the name box, the keys of the list and a double click. The name box's
// keys can arrive while the list is hidden, and the first test keeps an old selection from
// replacing the product then. With nothing selected the list just closes and the former choice
// stays.
void frmProductQuery::ChooseItem() {
    if (!isShown(ListofItem)) return;
    if (ListofItem->selectedItem()) {
        // Both texts are copied before the boxes are written: a change of txtIName is bound to
        // LoadProductList, which refills the list that owns the selected item.
        const QString code = ListofItem->selectedItem()->text(0), name = ListofItem->selectedItem()->text(1);
        chosenName_ = name;
        txtICode->setText(code);
        txtIName->setText(name);
    }
    hideList(ListofItem);
    txtIName->setFocus();
}

// Settles txtICode first, because the batch list and the ledger both read it. Text equal to
// chosenName_ with a code present needs no lookup. If the operator chooses "Soap" and then
// shortens it to "Soa", the texts differ and a lookup runs; without a match the code and
// chosenName_ are both emptied, so the old product's ledger cannot appear under the new text.
void frmProductQuery::txtIName_LostFocus() {
    // A name box that no longer holds the chosen product's name names no product, unless its
    // text is a product's exact name, code or lot number.
    if (txtIName->text() != chosenName_ || txtICode->text().isEmpty()) {
        const auto code = productCodeFor(AccLib::gConn, txtIName->text());
        txtICode->setText(code ? *code : QString());
        // Keeps the text as typed, which may be a code or lot number, so leaving the box again
        // unchanged skips the lookup. A text without a match is looked up again each time, since
        // the code is still empty.
        chosenName_ = code ? txtIName->text() : QString();
    }
    LoadBatchList();
    cmdShow_Click();
}

void frmProductQuery::LoadBatchList() {
    // Read before clear(), which also empties the edit field. Adding items to an empty combo box
    // makes the first one current, so the typed text has to be put back afterwards; otherwise Show
    // would narrow to a batch nobody chose. Signals are blocked so that these passing states reach
    // no receiver.
    const QString typed = txtBatch->currentText();
    const QStringList batches = masters::batchNumbers(AccLib::gConn, txtICode->text());
    txtBatch->blockSignals(true);
    txtBatch->clear();
    txtBatch->addItems(batches);
    txtBatch->setEditText(typed);
    txtBatch->blockSignals(false);
}

void frmProductQuery::cmdShow_Click() {
    // The ledger is read before the grid is touched, so a read that throws leaves the former
    // ledger on screen.
    const ProductLedger ledger = LoadItemWiseStock(AccLib::gConn, txtICode->text(), txtBatch->currentText(), txtFilter->text());
    MSGRID->Clear();
    MSGRID->setCols(kLedgerColumns);
    MSGRID->setRows(2);
    const auto& cols = ledgerColumns();
    for (int c = 0; c < kLedgerColumns; ++c) {
        MSGRID->setTextMatrix(0, c, cols[size_t(c)].heading);
        // A negative width means that the column keeps the width it has.
        if (cols[size_t(c)].width >= 0) MSGRID->setColWidth(c, cols[size_t(c)].width);
        if (QTableWidgetItem* it = MSGRID->item(0, c); it && cols[size_t(c)].centred)
            it->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    OpQty->setText(ledger.openingText);
    const int n = int(ledger.rows.size());
    // One row for the headings and one for the total are added to the n ledger rows. With n = 5
    // the grid has 7 rows: headings in 0, ledger in 1 to 5, total in 6. With n = 0 the total
    // stands in row 1.
    MSGRID->setRows(n + 2);
    MSGRID->setUpdatesEnabled(false);
    auto put = [&](int r, const QStringList& cells, bool white) {
        for (int c = 0; c < kLedgerColumns; ++c) {
            // Empty cells are skipped, and a cell without an item has nothing to format, hence the
            // null test below. In the total row, columns 1 to 7 are written even when empty, so
            // that they have an item to carry the white background.
            if (!cells[c].isEmpty() || (white && c >= 1 && c <= 7)) MSGRID->setTextMatrix(r, c, cells[c]);
            QTableWidgetItem* it = MSGRID->item(r, c);
            if (!it) continue;
            if (cols[size_t(c)].centred) it->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
            if (white && c >= 1 && c <= 7) it->setBackground(Qt::white);
        }
    };
    for (int r = 0; r < n; ++r) put(r + 1, ledger.rows[size_t(r)], false);
    put(n + 1, ledger.total, true);
    MSGRID->setUpdatesEnabled(true);
}

void frmProductQuery::cmdPrint_Click() {
    admin::ShowTextReport(
        [this] { LoadLedger(gridTexts(*MSGRID), AccLib::gCompanyName, AccLib::gAdd1, windowTitle(), AccLib::gLeftMargin); });
}

}  // namespace picker
