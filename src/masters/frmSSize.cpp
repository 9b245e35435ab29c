/*
 * Edits the default sizes stored under a category key. The constructor hands the grid and one text
 * box to an in-place cell editor. Picking a key or leaving the key box rebuilds the grid from the
 * stored sizes, so the grid shows the list of the key in the box. Update reads the key through the
 * field map, checks it, and then saves the grid rows under it.
 */
#include "masters/frmSSize.h"

#include <QLabel>

#include "admin/formguard.h"
#include "core/globals.h"
#include "masters/sizes.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"

using namespace platform;

namespace {
namespace msg {
const QString kInvalidCategory = QStringLiteral("Invalid Category !!");
const QString kUpdated = QStringLiteral("UPDATE!!");
}  // namespace msg
}  // namespace

frmSSize::frmSSize() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Size Entry"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Frame1 = new QGroupBox(QStringLiteral("Default Sizes"), this);
    txtCategory = new QComboBox(Frame1);
    txtCategory->setEditable(true);
    txtCategory->setCompleter(nullptr);  // the box completes nothing by itself
    MSGRID = new FlexGrid(Frame1);
    Text1 = new QLineEdit(Frame1);
    ChkbyRow = new QCheckBox(QStringLiteral("By Row"), Frame1);
    cmdUpdate = new QPushButton(QStringLiteral("&UPdate"), Frame1);
    applyPlaces({
        {Frame1, 60, 60, 4140, 5145},
        {new QLabel(QStringLiteral("Category:"), Frame1), 120, 300, 900, 285},
        {txtCategory, 1050, 300, 2900, 315},
        {MSGRID, 120, 720, 3900, 3600},
        {ChkbyRow, 120, 4440, 1400, 285},
        {cmdUpdate, 2600, 4400, 1400, 420},
    });
    setTwipsSize(4260, 5265);
    editor = new platform::GridCellEditor(MSGRID, Text1, this);
    // The editor gets a callback rather than a value, so it sees the state the box has when it
    // asks.
    editor->setByRow([this] { return ChkbyRow->isChecked(); });
    fields_ = FieldMap(QStringLiteral("SSIZE"), {{txtCategory, QStringLiteral("CCode")}});
    // A size takes at most its column's width, as the key box does.
    if (const int width = columnWidth(QStringLiteral("SSIZE"), QStringLiteral("SSize")); width > 0) Text1->setMaxLength(width);
    connect(txtCategory, &QComboBox::activated, this, guard([this] { txtCategory_Click(); }));
    onLostFocus(txtCategory, [this] { txtCategory_LostFocus(); });
    onClick(cmdUpdate, [this] { cmdUpdate_Click(); });
    EnterToNext(txtCategory, MSGRID);
}

void frmSSize::Form_Load() {
    // The key must stand in the box before the two loads below: the first keeps the box's text and
    // the second looks up the sizes by it.
    txtCategory->setEditText(QStringLiteral("GENERAL"));
    guarded([this] {
        FillCategoryList();
        LoadSizeGrid();
        // Row 0 and column 0 are the fixed headings, so cell 1,1 is the first one that holds a
        // size.
        MSGRID->setRow(1);
        MSGRID->setCol(1);
    });
    admin::disableMainMenuWhileOpen(this);
}

void frmSSize::FillCategoryList() {
    // Refilling the combo box changes its edit text, so the text is kept here and put back last,
    // after the index is reset. A key that is not in the list therefore survives the refill.
    const QString text = txtCategory->currentText();
    txtCategory->clear();
    txtCategory->addItems(sizes::sizeKeys(AccLib::gConn));
    txtCategory->setCurrentIndex(-1);
    txtCategory->setEditText(text);
}

void frmSSize::LoadSizeGrid() {
    MSGRID->Clear();
    MSGRID->setRows(sizes::kMaxSizes + 1);
    MSGRID->setCols(2);
    MSGRID->setFixedRows(1);
    MSGRID->setFixedCols(1);
    MSGRID->setTextMatrix(0, 0, QStringLiteral("INDEX"));
    MSGRID->setTextMatrix(0, 1, QStringLiteral("Size"));
    const QStringList stored = sizes::sizesOf(AccLib::gConn, txtCategory->currentText());
    for (int r = 1; r <= sizes::kMaxSizes; ++r) {
        MSGRID->setTextMatrix(r, 0, QString::number(r));
        // Row 1 holds stored[0]. With three stored sizes, rows 1 to 3 are filled and row 4 onward
        // is blank, ready for new sizes.
        MSGRID->setTextMatrix(r, 1, r <= stored.size() ? stored[r - 1] : QString());
    }
}

void frmSSize::txtCategory_Click() { LoadSizeGrid(); }

void frmSSize::txtCategory_LostFocus() { txtCategory_Click(); }

void frmSSize::cmdUpdate_Click() {
    const QString key = fields_.read().text(QStringLiteral("CCode"));
    const Refusals<sizes::SizeCheck> refusals{{sizes::SizeCheck::NoKey, msg::kInvalidCategory, vbOKOnly, txtCategory}};
    if (refusals.show(sizes::checkSizes(key))) return;
    std::vector<std::pair<int, QString>> rows;
    // Blank rows are passed on too, each with its index from column 0, so saveSizes receives the
    // whole grid and not just the filled cells.
    for (int r = 1; r <= sizes::kMaxSizes && r < MSGRID->Rows(); ++r)
        rows.push_back({MSGRID->TextMatrix(r, 0).toInt(), MSGRID->TextMatrix(r, 1)});
    sizes::saveSizes(AccLib::gConn, key, rows);
    MsgBox(msg::kUpdated);
}
