/*
 * Finds the first value of a planned import that cannot be stored and describes it as an
 * ImportRefusal, with its place and its text for the operator; nothing comes back when all values
 * pass. The checks over a set walk it in the order given, so the refusal belongs to the earliest
 * bad row. Column limits are looked up by table and column name, and numbers meet the same limit
 * test whether they arrive as numbers or as text. Only checkCodeUses reads through a connection.
 */
#include "import/importcheck.h"

#include <QHash>
#include <limits>
#include <stdexcept>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "masters/products.h"
#include "platform/workbook.h"

namespace dataimport {

std::optional<ImportRefusal> checkTexts(const std::vector<PlannedRow>& rows) {
    for (const PlannedRow& r : rows) {
        for (const auto& [column, value] : r.row.values()) {
            if (value.typeId() != QMetaType::QString) continue;
            const int width = platform::columnWidth(r.table, column);
            // A width of zero or less sets no limit here. The length is counted in UTF-16 units,
            // and a text that just fills its column passes: with a width of 20, 20 units pass and
            // 21 are refused.
            if (width <= 0 || value.toString().size() <= width) continue;
            ImportRefusal out;
            out.reason = ImportRefusal::Reason::TooLong;
            out.at = {r.listRow, r.column ? r.column(column) : column};
            out.value = value.toString();
            out.width = width;
            return out;
        }
    }
    return std::nullopt;
}

namespace {
ImportRefusal outOfRange(const Place& at, const QString& value) {
    ImportRefusal out;
    out.reason = ImportRefusal::Reason::OutOfRange;
    out.at = at;
    out.value = value;
    return out;
}
}  // namespace

std::optional<ImportRefusal> checkNumbers(const std::vector<PlannedRow>& rows) {
    for (const PlannedRow& r : rows) {
        for (const auto& [column, value] : r.row.values()) {
            const int type = value.typeId();
            if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong) continue;
            const double v = value.toDouble();
            if (platform::numberFits(r.table, column, v)) continue;
            return outOfRange({r.listRow, r.column ? r.column(column) : column}, AccLib::PlainNumber(v));
        }
    }
    return std::nullopt;
}

std::optional<ImportRefusal> checkNumber(const QString& table, const QString& column, const QString& text, const Place& at) {
    double v = 0;
    try {
        v = AccLib::ReadNumber(text);
    } catch (const std::overflow_error&) {
        // A text beyond the range of a double goes on as infinity, so it meets the same limit test
        // and gets the same refusal as other numbers instead of leaving as an exception.
        v = std::numeric_limits<double>::infinity();
    }
    if (platform::numberFits(table, column, v)) return std::nullopt;
    return outOfRange(at, text.trimmed());
}

QString sheetColumnName(Kind kind, int column) {
    const std::vector<ListColumn>& cols = listColumns(kind);
    // Row 1 adds one digit to the cell name, so cutting one character leaves the column letters.
    // Column 3 of an opening-stock sheet becomes column C "BHNO"; column 11, which has no caption,
    // is column K alone.
    const QString letter = platform::cellName(1, column).chopped(1);
    const QString caption = column >= 1 && column <= int(cols.size()) ? cols[size_t(column - 1)].caption : QString();
    return caption.isEmpty() ? QStringLiteral("column %1").arg(letter) : QStringLiteral("column %1 \"%2\"").arg(letter, caption);
}

QString listRowName(Kind kind, const ListRow& row) {
    switch (kind) {
    case Kind::SaleBills:
    case Kind::PurchaseBills:
        return row.series.isEmpty() ? QStringLiteral("Bill No. %1").arg(row.key)
                                    : QStringLiteral("Bill No. %1 (series %2)").arg(row.key, row.series);
    case Kind::Accounts:
    case Kind::Products: return QStringLiteral("Code %1").arg(row.key);
    default: return QStringLiteral("sheet row %1").arg(row.sheetRow);
    }
}

std::optional<ImportRefusal> checkErrorCells(const std::vector<const ListRow*>& rows, Kind kind, const QList<int>& read) {
    for (const ListRow* r : rows) {
        for (int c : r->errorCells) {
            // An error in a column the import does not read does not stop it.
            if (!read.contains(c)) continue;
            ImportRefusal out;
            out.reason = ImportRefusal::Reason::ErrorCell;
            out.at = {listRowName(kind, *r), sheetColumnName(kind, c)};
            // The cells start at sheet column 2, the key being column 1: the code of an error in
            // column 5 is at index 3.
            out.value = c == 1 ? r->key : r->cells.value(c - 2);
            return out;
        }
    }
    return std::nullopt;
}

std::optional<ImportRefusal> checkCodeUses(platform::Connection& c, const std::vector<CodeUse>& uses,
                                           ImportRefusal::Reason reason) {
    QStringList barcodes;
    for (const CodeUse& u : uses)
        if (!u.barcode.trimmed().isEmpty()) barcodes << u.barcode;
    // The holders here, then the set's own rows: a barcode names one item.
    QHash<QString, std::vector<masters::BarcodeOwner>> holders;
    // Case-folded keys make ABC and abc one barcode. Each key keeps a list, since several owners
    // can come back for it.
    for (auto& [barcode, owner] : masters::barcodeHolders(c, barcodes)) holders[barcode.toCaseFolded()].push_back(owner);
    QHash<QString, QString> givenTo;
    for (const CodeUse& u : uses) {
        if (u.barcode.trimmed().isEmpty()) continue;
        const QString key = u.barcode.toCaseFolded();
        std::optional<masters::BarcodeOwner> other;
        // A holder with the use's own code, in whatever case, is no conflict, so an item may be
        // given a barcode it already has.
        for (const masters::BarcodeOwner& o : holders.value(key))
            if (o.code.compare(u.code, Qt::CaseInsensitive) != 0) other = o;
        if (!other) {
            // Reached when no other item holds the barcode here. If the set gives ABC to P1 and
            // then abc to P2, the second use is refused with P1 as the owner, shown by code alone
            // because no name is known at this point.
            const auto given = givenTo.constFind(key);
            if (given != givenTo.cend() && given->compare(u.code, Qt::CaseInsensitive) != 0) other = masters::BarcodeOwner{*given, {}};
        }
        if (other) {
            ImportRefusal out;
            out.reason = reason;
            out.at = u.at;
            out.value = u.barcode;
            out.owner = other->name.isEmpty() ? other->code : QStringLiteral("%1 %2").arg(other->code, other->name);
            return out;
        }
        givenTo.insert(key, u.code);
    }
    return std::nullopt;
}

}  // namespace dataimport
