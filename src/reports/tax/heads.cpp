/*
 * Supplies the tax reports with their common data: the tax heads of a kind, the stored line sums
 * by tax code, and the fills that run before summing. The Book value ties it together, since it
 * gives both the Rec_Type letter of the lines and the kind whose heads count. Sums are keyed by
 * upper-cased code, so a lookup must upper-case its code too.
 */
#include "reports/tax/heads.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "documents/linetax.h"
#include "platform/rows.h"

namespace reports::tax {

Kind kindOf(Book b) { return b == Book::Sale || b == Book::SaleReturn ? Kind::Sale : Kind::Purchase; }

QString recType(Book b) {
    switch (b) {
    case Book::Purchase: return QStringLiteral("P");
    case Book::PurchaseReturn: return QStringLiteral("R");
    case Book::Sale: return QStringLiteral("S");
    case Book::SaleReturn: return QStringLiteral("L");
    }
    return {};
}

namespace {
// Upper case, to match the UPPER(TaxType) it is compared with in the queries.
QString kindWord(Kind k) { return k == Kind::Sale ? QStringLiteral("SALE") : QStringLiteral("PURCHASE"); }
}  // namespace

std::vector<Head> taxHeads(platform::Connection& c, Kind kind, HeadOrder order) {
    std::vector<Head> out;
    // A column list cannot be a bound parameter, so it is picked from two fixed texts. The second
    // column settles ties: two heads at one rate come in code order.
    const QString by = order == HeadOrder::Rate ? QStringLiteral("TaxRate, TaxCode") : QStringLiteral("TaxCode, TaxRate");
    const std::vector<QSqlRecord> rows =
        platform::select(c, QStringLiteral("SELECT TaxCode, TaxName, TaxRate FROM TAX WHERE UPPER(TaxType) = ? ORDER BY ") + by,
                         {kindWord(kind)});
    const auto [taxCode, taxName, taxRate] = platform::columnPositions(rows, "TaxCode", "TaxName", "TaxRate");
    for (const QSqlRecord& r : rows)
        out.push_back({AccLib::NullToStr(r.value(taxCode)), AccLib::NullToStr(r.value(taxName)), AccLib::NullToNum(r.value(taxRate))});
    return out;
}

std::map<QString, Sums> sumsByCode(platform::Connection& c, Book book, const Period& period) {
    const platform::Condition in = periodCondition(QStringLiteral("s.VDate"), period);
    // The parameters must follow the order of the question marks: record type, period, kind word.
    platform::Params p{recType(book)};
    p.insert(p.end(), in.params.begin(), in.params.end());
    p.push_back(kindWord(kindOf(book)));
    std::map<QString, Sums> out;
    const std::vector<QSqlRecord> rows = platform::select(
        c,
        QStringLiteral("SELECT s.Tax, SUM(s.TaxValue) AS SumValue, SUM(s.TaxAmt) AS SumTax, COUNT(*) AS LineCount FROM SLD s "
                       "WHERE s.Rec_Type = ? AND %1 AND s.Tax IN (SELECT TaxCode FROM TAX WHERE UPPER(TaxType) = ?) GROUP BY s.Tax")
            .arg(in.sql),
        p);
    const auto [tax, sumValue, sumTax, lineCount] = platform::columnPositions(rows, "Tax", "SumValue", "SumTax", "LineCount");
    for (const QSqlRecord& r : rows) {
        // Adds instead of assigning, because the database may group codes that differ only in case
        // apart: "v5" with 100 and "V5" with 50 end as one "V5" of 150.
        Sums& s = out[AccLib::NullToStr(r.value(tax)).toUpper()];
        s.value += AccLib::NullToNum(r.value(sumValue));
        s.tax += AccLib::NullToNum(r.value(sumTax));
        s.lines += r.value(lineCount).toLongLong();
    }
    return out;
}

// Runs the books in the order given. The fills receive no period, only the connection.
void fillLineTaxes(platform::Connection& c, std::initializer_list<Book> books) {
    for (Book b : books) switch (b) {
        case Book::Purchase: documents::RecalcPurchaseTax(c); break;
        case Book::PurchaseReturn: documents::RecalcPurchaseReturnTax(c); break;
        case Book::Sale: documents::RecalcSaleTax(c); break;
        case Book::SaleReturn: documents::RecalcSaleReturnTax(c); break;
        }
}

}  // namespace reports::tax
