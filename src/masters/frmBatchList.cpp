#include "masters/frmBatchList.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/globals.h"
#include "masters/batches.h"
#include "platform/guard.h"

using namespace platform;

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
    const int widths[] = {10, 1000, 3000, 1500, 1000, 1000, 1200, 1200, 1200, 1200, 1200, 1200};
    for (int c = 0; c < 12; ++c) MSGrid->setColWidth(c, widths[c]);
    const QStringList heads = {QString(), QStringLiteral("ICode"), QStringLiteral("IName"), QStringLiteral("BHNo"),
                               QStringLiteral("Op Qty"), QStringLiteral("Cur Qty"), QStringLiteral("MRP"),
                               QStringLiteral("Sale Rate"), QStringLiteral("Pur Rate"), QStringLiteral("Net Rate"),
                               QStringLiteral("AVg Rate"), QStringLiteral("PCode")};
    for (int c = 1; c < 12; ++c) MSGrid->setTextMatrix(0, c, heads[c]);
    int r = 1;
    for (const QSqlRecord& b : batches::batchList(AccLib::gConn)) {
        for (int c = 0; c < 11; ++c) {
            const QVariant v = b.value(c);
            const bool rate = c >= 5 && c <= 9;
            MSGrid->setTextMatrix(r, c + 1, v.isNull() ? QString()
                                             : rate  ? QString::number(v.toDouble(), 'f', 2)
                                                     : AccLib::NullToStr(v));
        }
        MSGrid->setRows(r + 2);
        ++r;
    }
}
