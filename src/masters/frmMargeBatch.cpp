#include "masters/frmMargeBatch.h"

#include <QLabel>
#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/globals.h"
#include "masters/batches.h"
#include "masters/frmBatch.h"
#include "platform/behaviours.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/refusals.h"
#include "platform/rows.h"

using namespace platform;

namespace {
namespace msg {
const QString kInvalid = QStringLiteral("Invalid entry !!!");
const QString kAskChange = QStringLiteral("New Batch No. !!  Do you want to Change Your Batch No  ?");
const QString kAskMerge = QStringLiteral("Batch No. found!!  Do you want to Marge Batch No  ?");
const QString kDone = QStringLiteral("Process Complete !!");
const QString kNothing = QStringLiteral("No batch was changed.");
}  // namespace msg

QString twoPlaces(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2); }

// The grid's columns after the fixed one: heading, the batch column shown, and whether with two
// decimal places.
struct Shown {
    const char* heading;
    const char* column;
    bool twoPlaces;
};
constexpr Shown kShown[] = {{"BhNO", "BHNO", false},    {"ICode", "ICODE", false},   {"Item Name", "IName", false},
                            {"MRP", "MRP", true},       {"Sale Rate", "SRate", true}, {"Pur Rate", "PRate", true},
                            {"Cur Qty", "CurQty", true}, {"Net Rate", "NRate", true}, {"LotNO", "Lotno", false},
                            {"Colour", "Colour", false}, {"Size", "SSize", false}};
}  // namespace

frmMargeBatch::frmMargeBatch() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Change & Marge Batch"));
    Frame1 = new QFrame(this);
    txtICode = new QLineEdit(Frame1);
    txtICode->setEnabled(false);
    txtOldBatch = new QLineEdit(Frame1);
    txtOldBatch->setEnabled(false);
    txtNewBatch = new QLineEdit(Frame1);
    txtFilter = new QLineEdit(Frame1);
    cmdChange = new QPushButton(QStringLiteral("&Change"), Frame1);
    MSGRID = new FlexGrid(this);
    auto label = [this](const char* t) { return new QLabel(QString::fromLatin1(t), Frame1); };
    applyPlaces({
        {Frame1, 120, 120, 11000, 900},
        {label("ICode"), 120, 120, 900, 285},     {txtICode, 120, 420, 1500, 315},
        {label("Old Batch"), 1800, 120, 1200, 285}, {txtOldBatch, 1800, 420, 1500, 315},
        {label("New Batch"), 3480, 120, 1200, 285}, {txtNewBatch, 3480, 420, 1500, 315},
        {cmdChange, 5160, 380, 1300, 400},
        {txtFilter, 6700, 420, 4000, 315},
        {MSGRID, 120, 1140, 11000, 5400},
    });
    setTwipsSize(11300, 6800);
    // The item code and the old number come from the grid; the new number is typed.
    fields_ = FieldMap(QStringLiteral("BATCH"), {
        {txtICode, QStringLiteral("ICode")},
        {txtOldBatch, QStringLiteral("BhNo")},
        {txtNewBatch, QStringLiteral("BhNo")},
    });
    connect(MSGRID, &FlexGrid::DblClick, this, guard([this] { MSGRID_DblClick(); }));
    onClick(cmdChange, [this] { cmdChange_Click(); });
    onChange(txtFilter, [this] { txtFilter_Change(); });
}

void frmMargeBatch::Form_Load() {
    if (frmBatch* browser = findForm<frmBatch>()) disableWhileOpen(browser);
    guarded([this] { LoadBatchGrid(); });
}

void frmMargeBatch::LoadBatchGrid() {
    MSGRID->Clear();
    MSGRID->setFixedCols(0);
    MSGRID->setCols(12);
    MSGRID->setRows(2);
    MSGRID->setColWidth(0, 2);
    MSGRID->setColWidth(1, 1200);
    MSGRID->setColWidth(2, 1200);
    MSGRID->setColWidth(3, 3500);
    for (int c = 4; c <= 11; ++c) MSGRID->setColWidth(c, 1200);
    constexpr int n = int(std::size(kShown));
    for (int c = 0; c < n; ++c) MSGRID->setTextMatrix(0, c + 1, QString::fromLatin1(kShown[c].heading));
    const std::vector<QSqlRecord> batches = batches::changeList(AccLib::gConn, txtFilter->text());
    std::array<int, n> at{};
    if (!batches.empty())
        for (int c = 0; c < n; ++c) at[size_t(c)] = platform::columnPosition(batches.front(), kShown[c].column);
    int r = 1;
    for (const QSqlRecord& b : batches) {
        MSGRID->setRows(r + 1);
        for (int c = 0; c < n; ++c) {
            const QVariant v = b.value(at[size_t(c)]);
            MSGRID->setTextMatrix(r, c + 1, kShown[c].twoPlaces ? twoPlaces(v) : AccLib::NullToStr(v));
        }
        MSGRID->setRows(r + 2);
        ++r;
    }
}

void frmMargeBatch::txtFilter_Change() { LoadBatchGrid(); }

void frmMargeBatch::MSGRID_DblClick() {
    const int row = MSGRID->currentRow() >= 0 ? MSGRID->currentRow() : MSGRID->Row();
    // Each step stands alone: a cell outside the grid leaves its box as it was.
    quietly([&] { txtICode->setText(MSGRID->TextMatrix(row, 2)); });
    quietly([&] { txtOldBatch->setText(MSGRID->TextMatrix(row, 1)); });
    txtNewBatch->setFocus();
}

void frmMargeBatch::cmdChange_Click() {
    const Refusals<batches::ChangeCheck> refusals{{batches::ChangeCheck::SameNumber, msg::kInvalid, vbOKOnly, txtNewBatch}};
    if (refusals.show(batches::checkChange(txtOldBatch->text(), txtNewBatch->text()))) return;
    txtNewBatch->setText(txtNewBatch->text().toUpper());
    const QString icode = txtICode->text(), oldNo = txtOldBatch->text(), newNo = txtNewBatch->text();
    int changed = 0;
    AccLib::gConn.ensureOpen();
    if (!batches::batchExists(AccLib::gConn, icode, newNo)) {
        if (MsgBox(msg::kAskChange, vbYesNo | vbQuestion, kAppTitle) == vbYes)
            changed = batches::changeBatchNumber(AccLib::gConn, icode, oldNo, newNo);
    } else if (MsgBox(msg::kAskMerge, vbYesNo | vbCritical, kAppTitle) == vbYes) {
        changed = batches::mergeBatch(AccLib::gConn, icode, oldNo, newNo);
    }
    fields_.clear();
    // Success is reported only when rows were changed.
    MsgBox(changed > 0 ? msg::kDone : msg::kNothing);
    txtFilter_Change();
}
