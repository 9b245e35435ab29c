#include "purchases/proformaimport.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "documents/lookups.h"
#include "platform/rows.h"
#include "purchases/proformapur.h"

namespace purchases::proforma {

namespace {

constexpr int kQty = 4, kRate = 5, kTotal = 6, kLot = 10, kBatch = 11, kMrp = 12, kSaleRate = 13, kNetRate = 14;
constexpr int kItem = 2;

bool filled(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    return v.typeId() != QMetaType::QString || !v.toString().isEmpty();
}

// A cell's number: a number, or a text that is one ("12.5" typed as text); none otherwise.
std::optional<double> numberOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong: return v.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok) return d;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

QString columnLetter(int column) { return QString(QChar(QLatin1Char('A').unicode() + column - 1)); }

// The program's own lot numbers ("9" and seven digits) name one item's batch only.
bool ownShape(const QString& lot) {
    return lot.size() == 8 && lot >= QLatin1String("90000000") && lot <= QLatin1String("99999999");
}

}  // namespace

QString cellText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong: return AccLib::PlainNumber(v.toDouble());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return AccLib::DisplayDate(v.toDate());
    case QMetaType::QDateTime: return AccLib::DisplayDate(v.toDateTime().date());
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default: return v.toString();
    }
}

QString SheetRow::text(int column) const { return cellText(cells.at(size_t(column - 1))); }

int blockEnd(const platform::WorkbookSheet& sheet) {
    const int last = sheet.lastRow();
    auto n = [&](int row) { return filled(sheet.cell(row, kSheetColumns)); };
    auto firstFilledBelow = [&](int row) {
        for (int r = row + 1; r <= last; ++r)
            if (n(r)) return r;
        return last;
    };
    if (n(1) && n(2)) {
        int r = 2;
        while (r < last && n(r + 1)) ++r;
        return r;
    }
    return firstFilledBelow(n(1) ? 2 : 1);
}

SheetListing listSheet(const platform::WorkbookSheet& sheet) {
    SheetListing out;
    const int end = blockEnd(sheet);
    for (int r = 2; r <= end; ++r) {
        SheetRow row;
        row.row = r;
        for (int col = 1; col <= kSheetColumns; ++col) row.cells.push_back(sheet.cell(r, col));
        out.totalQty += AccLib::ReadNumber(row.text(kQty));
        out.rows.push_back(std::move(row));
    }
    out.summary = QStringLiteral("Total Qty :%1    Total Items : %2").arg(AccLib::PlainNumber(out.totalQty)).arg(out.rows.size());
    return out;
}

SheetListing readSheet(const QString& path) {
    const std::vector<platform::WorkbookSheet> sheets = platform::readWorkbook(path);
    if (sheets.empty()) return listSheet(platform::WorkbookSheet{});
    return listSheet(sheets.front());
}

QStringList listCells(const SheetRow& r) {
    QStringList out;
    for (int col = 1; col <= kSheetColumns; ++col) {
        const bool fixed2 = col == kQty || col == kRate || col == kTotal;
        const std::optional<double> v = fixed2 ? numberOf(r.cells.at(size_t(col - 1))) : std::nullopt;
        out << (v ? QString::number(*v, 'f', 2) : r.text(col));
    }
    return out;
}

const std::vector<ListColumn>& sheetListColumns() {
    static const std::vector<ListColumn> cols = {
        {"SrNo", -1}, {"ICODE", 1500}, {"INAME", 2500}, {"Qty", 800}, {"Rate", 1000}, {"Total", 1000}, {"Unit", -1},
        {"Tax", -1},  {"SrNo", -1},    {"Lotno", -1},   {"BHNO", -1}, {"MRP", -1},    {"NRATE", -1},  {"SRATE", -1},
    };
    return cols;
}

std::vector<SheetRow> chosenRows(const std::vector<SheetRow>& rows, const std::vector<bool>& ticked) {
    std::vector<SheetRow> out;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (i < ticked.size() && ticked[i]) out.push_back(rows[i]);
    return out.empty() ? rows : out;
}

QString existingLotQuestion(const QString& lotNo, const QString& rowBatch, const QString& foundBatch, bool foundHasBatch) {
    const bool match = foundHasBatch && rowBatch == foundBatch;
    return QStringLiteral("Stock no already exist in your stock do you want add this stock in your record ? %1\r"
                          "Your Batch:%2\rExist Batch:%3\rBATCH STATUS :%4")
        .arg(lotNo, rowBatch, foundBatch, match ? QStringLiteral("MATCH") : QStringLiteral("NOT MATCH"));
}

ImportResult importRows(platform::Connection& c, const ImportTarget& target, const std::vector<SheetRow>& rows,
                        const Ask& ask) {
    ImportResult out;
    if (target.shownNumber.trimmed().isEmpty()) {
        out.refusal = kInvalidBillNo;
        return out;
    }
    // 1. Every cell that must be a number is one, and no lot of the program's shape belongs to
    // another item: else nothing is written.
    for (const SheetRow& r : rows) {
        for (int col : {kQty, kRate, kTotal, kMrp, kSaleRate, kNetRate}) {
            const QVariant& v = r.cells.at(size_t(col - 1));
            if (filled(v) && !numberOf(v)) {
                out.refusal = QStringLiteral("Row %1, column %2: not a number").arg(r.row).arg(columnLetter(col));
                return out;
            }
        }
        const QString lot = r.text(kLot).trimmed();
        if (ownShape(lot) &&
            platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM BATCH WHERE LotNo = ? AND ICode <> ?"),
                             {lot, r.text(kItem).trimmed()})
                    .toLongLong() > 0) {
            out.refusal = QStringLiteral("Row %1, column %2: the lot belongs to another item").arg(r.row).arg(columnLetter(kLot));
            return out;
        }
    }
    // 2. The questions, before anything is written.
    std::vector<Entry> accepted;
    const QString mfg = QDate::currentDate().toString(QStringLiteral("MM/yyyy"));
    for (const SheetRow& r : rows) {
        bool empty = true;
        for (const QVariant& v : r.cells) empty = empty && !filled(v);
        if (empty) continue;  // an empty row inside the block
        const QString icode = r.text(kItem).trimmed();
        if (!documents::productByCode(c, icode)) {
            out.messages << kItemNotFound;
            continue;
        }
        auto num = [&](int col) { return numberOf(r.cells.at(size_t(col - 1))).value_or(0); };
        Entry e;
        e.shownNumber = target.shownNumber;
        e.dateText = target.dateText;
        e.acNo = target.acNo;
        e.acName = target.acName;
        e.billDiscRate = target.billDiscRate;
        e.iCode = icode;
        e.bhNo = r.text(kBatch);
        e.qty = num(kQty);
        e.rate = num(kRate);
        e.mrp = num(kMrp);
        e.sRate = num(kSaleRate);
        e.lotNo = r.text(kLot);
        const auto lotRows = platform::select(c, QStringLiteral("SELECT Bhno FROM BATCH WHERE LotNo = ?") + c.dialect().limit(1),
                                              {e.lotNo});
        if (lotRows.empty()) {
            // A new lot: its batch with the sheet's net rate and the new-lot defaults.
            e.netRate = num(kNetRate);
            e.batchSeries = QStringLiteral("P");
            e.batchExp = QStringLiteral("01/2020");
            e.batchMfg = mfg;
        } else {
            const QVariant found = lotRows.front().value(0);
            if (!ask(existingLotQuestion(e.lotNo, e.bhNo, AccLib::NullToStr(found), !found.isNull()))) continue;
        }
        if (const auto b = documents::batchOf(c, e.iCode, e.bhNo.trimmed(), false); b && b->mrp != e.mrp) {
            if (!ask(mrpQuestion(b->mrp, AccLib::PlainNumber(e.mrp)))) continue;
            e.mrpChangeAccepted = true;
        }
        accepted.push_back(std::move(e));
    }
    // 3. The accepted rows in one transaction, each through the Add.
    platform::Transaction tx(c);
    for (const Entry& e : accepted) {
        const AddResult r = addLine(c, target.slot, e);
        if (r.outcome == AddOutcome::Added) {
            ++out.added;
        } else {
            const QString m = addMessage(r);
            out.messages << (m.isEmpty() ? QStringLiteral("Invalid Batch !!") : m);
        }
    }
    tx.commit();
    return out;
}

}  // namespace purchases::proforma
