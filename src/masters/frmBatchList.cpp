#include "masters/frmBatchList.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/globals.h"
#include "masters/batches.h"
#include "platform/guard.h"
#include "platform/rows.h"

using namespace platform;

namespace {
// The grid's columns after the fixed one: heading, width, the batch column shown, and whether it
// is a rate (two decimal places).
struct Shown {
    const char* heading;
    int width;
    const char* column;
    bool rate;
};
constexpr Shown kShown[] = {{"ICode", 1000, "ICODE", false},   {"IName", 3000, "IName", false},   {"BHNo", 1500, "BHNO", false},
                            {"Op Qty", 1000, "OpQty", false},  {"Cur Qty", 1000, "CurQty", false}, {"MRP", 1200, "MRP", true},
                            {"Sale Rate", 1200, "SRate", true}, {"Pur Rate", 1200, "PRate", true},  {"Net Rate", 1200, "NRate", true},
                            {"AVg Rate", 1200, "AvgRate", true}, {"PCode", 1200, "PCode", false}};
}  // namespace

frmBatchList::frmBatchList() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Batch List"));
    MSGrid = new FlexGrid(this);
    txtFilter = new QLineEdit(this);
    applyPlaces({{txtFilter, 120, 120, 3000, 315}, {MSGrid, 120, 540, 14000, 7000}});
    setTwipsSize(14300, 7800);
}

void frmBatchList::Form_Load() {
    guarded([this] { LoadBatchList(); });
}

void frmBatchList::LoadBatchList() {
    MSGrid->setFixedRows(1);
    MSGrid->setFixedCols(1);
    MSGrid->setCols(12);
    MSGrid->setRows(2);
    constexpr int n = int(std::size(kShown));
    MSGrid->setColWidth(0, 10);
    for (int c = 0; c < n; ++c) {
        MSGrid->setColWidth(c + 1, kShown[c].width);
        MSGrid->setTextMatrix(0, c + 1, QString::fromLatin1(kShown[c].heading));
    }
    const std::vector<QSqlRecord> batches = batches::batchList(AccLib::gConn);
    std::array<int, n> at{};
    if (!batches.empty())
        for (int c = 0; c < n; ++c) at[size_t(c)] = platform::columnPosition(batches.front(), kShown[c].column);
    int r = 1;
    for (const QSqlRecord& b : batches) {
        for (int c = 0; c < n; ++c) {
            const QVariant v = b.value(at[size_t(c)]);
            MSGrid->setTextMatrix(r, c + 1, v.isNull() ? QString()
                                             : kShown[c].rate ? QString::number(v.toDouble(), 'f', 2)
                                                              : AccLib::NullToStr(v));
        }
        MSGrid->setRows(r + 2);
        ++r;
    }
}
