#include "sales/park.h"

#include "core/accvalues.h"
#include "core/globals.h"

using platform::Connection;
using platform::Row;

namespace sales {

namespace {

// The line columns that SLD and SLDPARK share and that a bill line carries.
const QStringList& lineColumnNames() {
    static const QStringList names = {
        QStringLiteral("ICode"),  QStringLiteral("IName"),  QStringLiteral("BhNo"),     QStringLiteral("Colour"),
        QStringLiteral("SSize"),  QStringLiteral("Qnty"),   QStringLiteral("Free"),     QStringLiteral("Rate"),
        QStringLiteral("Total"),  QStringLiteral("Disc"),   QStringLiteral("Tax"),      QStringLiteral("Rec_Type"),
        QStringLiteral("Extra1"), QStringLiteral("StkIn"),  QStringLiteral("StkOut"),   QStringLiteral("NetSRate"),
        QStringLiteral("NetSAmt"), QStringLiteral("NetPRate"), QStringLiteral("NetPAmt"), QStringLiteral("IRate"),
        QStringLiteral("ITotal"), QStringLiteral("LotNo"),  QStringLiteral("AcType"),   QStringLiteral("Mrp"),
        QStringLiteral("IDisc"),  QStringLiteral("SRNO"),   QStringLiteral("REMARK"),   QStringLiteral("Exp"),
        QStringLiteral("Mfg"),
    };
    return names;
}

const QString kSlotWhere = QStringLiteral(" WHERE COUNTERID = ? AND SLOT = ?");

std::vector<BillLine> readLines(Connection& c, const QString& sql, const platform::Params& params) {
    std::vector<BillLine> out;
    for (const QSqlRecord& r : platform::select(c, sql, params)) out.push_back(lineFromRecord(r));
    return out;
}

}  // namespace

QString counterId() { return AccLib::gCounterName.isEmpty() ? AccLib::gComputerName : AccLib::gCounterName; }

Row lineColumns(const BillLine& l) {
    return Row{
        {QStringLiteral("ICode"), l.iCode},       {QStringLiteral("IName"), l.iName},
        {QStringLiteral("BhNo"), l.bhNo},         {QStringLiteral("Colour"), l.colour},
        {QStringLiteral("SSize"), l.sSize},       {QStringLiteral("Qnty"), l.qty},
        {QStringLiteral("Free"), l.free},         {QStringLiteral("Rate"), l.rate},
        {QStringLiteral("Total"), l.total},       {QStringLiteral("Disc"), l.disc},
        {QStringLiteral("Tax"), l.tax},           {QStringLiteral("Rec_Type"), l.recType},
        {QStringLiteral("Extra1"), l.extra},      {QStringLiteral("StkIn"), l.stkIn},
        {QStringLiteral("StkOut"), l.stkOut},     {QStringLiteral("NetSRate"), l.netSRate},
        {QStringLiteral("NetSAmt"), l.netSAmt},   {QStringLiteral("NetPRate"), l.netPRate},
        {QStringLiteral("NetPAmt"), l.netPAmt},   {QStringLiteral("IRate"), l.iRate},
        {QStringLiteral("ITotal"), l.iTotal},     {QStringLiteral("LotNo"), l.lotNo},
        {QStringLiteral("AcType"), l.acType},     {QStringLiteral("Mrp"), l.mrp},
        {QStringLiteral("IDisc"), l.iDisc},       {QStringLiteral("SRNO"), l.srNo},
        {QStringLiteral("REMARK"), l.remark},     {QStringLiteral("Exp"), l.exp},
        {QStringLiteral("Mfg"), l.mfg},
    };
}

BillLine lineFromRecord(const QSqlRecord& r) {
    auto t = [&r](const char* n) { return AccLib::NullToStr(r.value(QString::fromLatin1(n))); };
    auto d = [&r](const char* n) { return AccLib::NullToNum(r.value(QString::fromLatin1(n))); };
    BillLine l;
    if (r.indexOf(QStringLiteral("ID")) >= 0) l.id = r.value(QStringLiteral("ID")).toLongLong();
    l.iCode = t("ICode");
    l.iName = t("IName");
    l.bhNo = t("BhNo");
    l.colour = t("Colour");
    l.sSize = t("SSize");
    l.qty = d("Qnty");
    l.free = d("Free");
    l.rate = d("Rate");
    l.total = d("Total");
    l.disc = d("Disc");
    l.tax = t("Tax");
    l.recType = t("Rec_Type");
    l.extra = t("Extra1");
    l.stkIn = d("StkIn");
    l.stkOut = d("StkOut");
    l.netSRate = d("NetSRate");
    l.netSAmt = d("NetSAmt");
    l.netPRate = d("NetPRate");
    l.netPAmt = d("NetPAmt");
    l.iRate = d("IRate");
    l.iTotal = d("ITotal");
    l.lotNo = t("LotNo");
    l.acType = t("AcType");
    l.mrp = d("Mrp");
    l.iDisc = d("IDisc");
    l.srNo = int(d("SRNO"));
    l.remark = t("REMARK");
    l.exp = t("Exp");
    l.mfg = t("Mfg");
    return l;
}

std::vector<BillLine> parkedLines(Connection& c, const SlotKey& key, const QString& recType) {
    return readLines(c, QStringLiteral("SELECT * FROM SLDPARK") + kSlotWhere + QStringLiteral(" AND Rec_Type = ? ORDER BY SRNO, ID"),
                     {key.counter, key.slot, recType});
}

std::vector<BillLine> parkedLines(Connection& c, const SlotKey& key) {
    std::vector<BillLine> all = parkedLines(c, key, kSaleLine);
    for (BillLine& l : parkedLines(c, key, kReturnLine)) all.push_back(std::move(l));
    return all;
}

bool slotHasLines(Connection& c, const SlotKey& key, const QString& recType) {
    return platform::scalar(c, QStringLiteral("SELECT 1 FROM SLDPARK") + kSlotWhere + QStringLiteral(" AND Rec_Type = ?") +
                                   c.dialect().limit(1),
                            {key.counter, key.slot, recType})
        .isValid();
}

int nextSrNo(Connection& c, const SlotKey& key, const QString& recType) {
    const QVariant top = platform::scalar(
        c, QStringLiteral("SELECT MAX(SRNO) FROM SLDPARK") + kSlotWhere + QStringLiteral(" AND Rec_Type = ?"),
        {key.counter, key.slot, recType});
    return int(AccLib::NullToNum(top)) + 1;
}

qint64 addSlotLine(Connection& c, const SlotKey& key, BillLine line) {
    platform::Transaction t(c);
    if (line.srNo <= 0) line.srNo = nextSrNo(c, key, line.recType);
    Row row = lineColumns(line);
    row.set(QStringLiteral("COUNTERID"), key.counter).set(QStringLiteral("SLOT"), key.slot);
    platform::insertRow(c, kParkTable, row);
    const QVariant id = platform::scalar(
        c, QStringLiteral("SELECT MAX(ID) FROM SLDPARK") + kSlotWhere + QStringLiteral(" AND Rec_Type = ? AND SRNO = ?"),
        {key.counter, key.slot, line.recType, line.srNo});
    t.commit();
    return id.toLongLong();
}

void addSlotLines(Connection& c, const SlotKey& key, std::vector<BillLine> lines) {
    platform::Transaction t(c);
    for (BillLine& l : lines) {
        l.srNo = 0;
        addSlotLine(c, key, l);
    }
    t.commit();
}

bool updateSlotLine(Connection& c, const SlotKey& key, const BillLine& line) {
    return platform::updateRows(c, kParkTable, lineColumns(line),
                                Row{{QStringLiteral("ID"), line.id},
                                    {QStringLiteral("COUNTERID"), key.counter},
                                    {QStringLiteral("SLOT"), key.slot}}) > 0;
}

bool removeSlotLine(Connection& c, const SlotKey& key, qint64 id) {
    return platform::deleteRows(c, kParkTable,
                                Row{{QStringLiteral("ID"), id},
                                    {QStringLiteral("COUNTERID"), key.counter},
                                    {QStringLiteral("SLOT"), key.slot}}) > 0;
}

void clearSlot(Connection& c, const SlotKey& key) {
    platform::deleteRows(c, kParkTable, Row{{QStringLiteral("COUNTERID"), key.counter}, {QStringLiteral("SLOT"), key.slot}});
}

void copyBillToSlot(Connection& c, const SlotKey& key, const QString& billNo, const QString& series) {
    platform::Transaction t(c);
    clearSlot(c, key);
    const QString cols = lineColumnNames().join(QStringLiteral(", "));
    platform::execute(c,
                      QStringLiteral("INSERT INTO SLDPARK (") + cols + QStringLiteral(", COUNTERID, SLOT) SELECT ") + cols +
                          QStringLiteral(", ?, ? FROM SLD WHERE BillNo = ? AND Sr = ? AND Rec_Type IN (?, ?) ORDER BY ID"),
                      {key.counter, key.slot, billNo, series, kSaleLine, kReturnLine});
    t.commit();
}

}  // namespace sales
