/*
 * Works out the tax of a document line and keeps the TAX rows behind it. A row is read into a
 * TaxRow, rulesOf reduces it to TaxRules, and lineTax applies those to a line's rate, quantity,
 * discount and mrp. In the other direction, insertTax and updateTax pass the entered row through
 * storedTax and a column check before they open their transaction. An update can also carry the
 * new STax into the SLD lines that use the code.
 */
#include "masters/taxes.h"

#include "core/accvalues.h"
#include "core/numberformat.h"
#include <QSqlRecord>
#include <cmath>

using platform::Connection;
using platform::Params;

namespace taxes {

double leadingNumber(const QString& text) { return AccLib::ReadNumber(text); }

// Only a value that reads as exactly 1 is set; NULL and other numbers are off. storedTax therefore
// writes every nonzero flag as 1.
bool flagSet(const QVariant& value) {
    if (value.isNull()) return false;
    return leadingNumber(value.toString()) == 1.0;
}

QString fullDecimal(double value) { return AccLib::PlainNumber(value); }

double round15(double value) { return AccLib::ThroughText(value); }

TaxRules rulesOf(const TaxRow& row) {
    TaxRules r;
    r.rate = row.rate;
    r.stax = row.stax;
    r.inclusive = flagSet(row.onInclusive);
    r.onMrp = flagSet(row.onMrp);
    r.onDiscount = flagSet(row.onDiscount);
    return r;
}

double inclusiveNetRate(double rate, double stax) { return rate - stax * rate * 0.01; }

// Gives the percentage to take off a tax-inclusive price: a tax rate of 25 gives 2500 / 125 = 20,
// and 125 less 20 percent is 100, on which 25 percent is the missing 25.
double proposedSTax(double taxRate) { return taxRate * 100.0 / (taxRate + 100.0); }

// The inclusive cut comes off the base before the tax is worked out. With rate 125, quantity 2, no
// discount, tax rate 25 and stax 20, the base of 250 becomes 200 taxable, the tax is 50 and the
// net rate 100.
LineTax lineTax(const TaxRules& rules, double rate, double qty, double discount, double mrp) {
    LineTax t;
    double base = rules.onMrp ? mrp * qty : rate * qty;
    // A base taken from the mrp ignores the discount, even when onDiscount is set.
    if (rules.onDiscount && !rules.onMrp) base -= discount;
    t.netRate = rate;
    if (rules.inclusive) {
        base = base - base * rules.stax * 0.01;
        t.netRate = inclusiveNetRate(rate, rules.stax);
    }
    t.taxable = base;
    t.tax = base * rules.rate * 0.01;
    return t;
}

namespace {

const QString kTaxTable = QStringLiteral("TAX");

const QString kColumns = QStringLiteral(
    "TaxCode, TaxName, TaxType, TaxRate, STax, Cst, AcNo, AcName, OnMrp, OnDiscount, OnInclusive");

TaxRow fromRecord(const QSqlRecord& r) {
    TaxRow t;
    auto txt = [&](const char* col) { return r.value(QLatin1String(col)).toString(); };
    auto isNull = [&](const char* col) {
        const QVariant v = r.value(QLatin1String(col));
        return v.isNull() || v.toString().isEmpty();
    };
    t.code = txt("TaxCode");
    t.name = txt("TaxName");
    t.type = txt("TaxType");
    t.rate = r.value(QStringLiteral("TaxRate")).toDouble();
    t.stax = r.value(QStringLiteral("STax")).toDouble();
    t.cst = r.value(QStringLiteral("Cst")).toDouble();
    t.acNo = txt("AcNo");
    t.acName = txt("AcName");
    t.onMrp = txt("OnMrp");
    t.onDiscount = txt("OnDiscount");
    t.onInclusive = txt("OnInclusive");
    t.rateEmpty = isNull("TaxRate");
    t.typeEmpty = isNull("TaxType");
    t.cstEmpty = isNull("Cst");
    t.staxEmpty = isNull("STax");
    t.acNoEmpty = isNull("AcNo");
    t.acNameEmpty = isNull("AcName");
    t.onMrpEmpty = isNull("OnMrp");
    t.onDiscountEmpty = isNull("OnDiscount");
    t.onInclusiveEmpty = isNull("OnInclusive");
    return t;
}

}  // namespace

std::optional<TaxRules> taxRules(Connection& c, const QString& code) {
    if (auto row = findTax(c, code)) return rulesOf(*row);
    return std::nullopt;
}

std::vector<TaxRow> allTaxes(Connection& c) {
    std::vector<TaxRow> out;
    for (const QSqlRecord& r : platform::select(c, QStringLiteral("SELECT %1 FROM TAX").arg(kColumns)))
        out.push_back(fromRecord(r));
    return out;
}

std::optional<TaxRow> findTax(Connection& c, const QString& code) {
    const auto rows = platform::select(c, QStringLiteral("SELECT %1 FROM TAX WHERE TaxCode = ?").arg(kColumns), {code});
    if (rows.empty()) return std::nullopt;
    return fromRecord(rows.front());
}

TaxCheck checkTax(const platform::Row& tax) {
    if (tax.text(QStringLiteral("TaxName")).isEmpty()) return TaxCheck::NoName;
    if (tax.text(QStringLiteral("TaxCode")).isEmpty()) return TaxCheck::NoCode;
    if (tax.text(QStringLiteral("TaxRate")).isEmpty()) return TaxCheck::NoRate;
    return TaxCheck::Ok;
}

// Columns missing from the input stay missing, so an update leaves their stored values alone.
platform::Row storedTax(const platform::Row& tax) {
    platform::Row row = tax;
    for (const char* figure : {"TaxRate", "STax", "Cst"})
        if (tax.has(QLatin1String(figure))) row.set(QLatin1String(figure), leadingNumber(tax.text(QLatin1String(figure))));
    for (const char* flag : {"OnMrp", "OnDiscount", "OnInclusive"})
        if (tax.has(QLatin1String(flag)))
            row.set(QLatin1String(flag), tax.number(QLatin1String(flag)) != 0 ? QStringLiteral("1") : QStringLiteral("0"));
    return row;
}

void insertTax(Connection& c, const platform::Row& tax) {
    const platform::Row row = storedTax(tax);
    platform::checkRow(kTaxTable, row);
    platform::Transaction tx(c);
    platform::insertRow(c, kTaxTable, row);
    tx.commit();
}

int updateTax(Connection& c, const platform::Row& tax, bool rerate, const std::function<void(int, int)>& progress) {
    platform::Row row = storedTax(tax);
    // The code is read and then taken out of the row, because it selects the row to update and is
    // not itself rewritten.
    const QString code = row.text(QStringLiteral("TaxCode"));
    row.remove(QStringLiteral("TaxCode"));
    platform::checkRow(kTaxTable, row);
    // The tax row and the lines it re-rates change together or not at all.
    platform::Transaction tx(c);
    const int n = platform::updateRows(c, kTaxTable, row, platform::Row{{"TaxCode", code}});
    if (rerate) rerateTaxLines(c, code, row.number(QStringLiteral("STax")), progress);
    tx.commit();
    return n;
}

int storedLineCount(Connection& c) { return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM SLD")).toInt(); }

// Opens no transaction of its own; updateTax calls it inside its own. It starts from Rate, which
// it never changes, so a second run with the same stax gives the same figures.
int rerateTaxLines(Connection& c, const QString& code, double stax,
                   const std::function<void(int, int)>& progress) {
    // Each line is addressed by its own ID, so lines sharing bill, item and tax keep their own rates.
    const auto lines = platform::select(c, QStringLiteral("SELECT ID, Rate FROM SLD WHERE Tax = ? ORDER BY ID"), {code});
    const int total = static_cast<int>(lines.size());
    int done = 0;
    const auto [idAt, rateAt] = platform::columnPositions(lines, "ID", "Rate");
    for (const QSqlRecord& r : lines) {
        const QVariant id = r.value(idAt);
        const double rate = r.value(rateAt).toDouble();
        platform::Row line{{"IDisc", stax}};
        // A rate of 125 with stax 20 stores 100. A line whose rate is zero or below gets the new
        // IDisc but keeps its IRate.
        if (rate > 0) line.set(QStringLiteral("IRate"), round15(rate - stax * rate * 0.01));
        platform::updateRows(c, QStringLiteral("SLD"), line, platform::Row{{"ID", id}});
        ++done;
        if (progress) progress(done, total);
    }
    return done;
}

// A product that uses the code for both sale and purchase counts once.
int productsUsingTax(Connection& c, const QString& code) {
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM PRODUCT WHERE STax = ? OR PTax = ?"), {code, code})
        .toInt();
}

int deleteTax(Connection& c, const QString& code) { return platform::deleteRows(c, kTaxTable, {{"TaxCode", code}}); }

// When several accounts match the name, the first by AcName is taken.
QString accountNumberOf(Connection& c, const QString& acName) {
    const platform::Condition same = c.dialect().sameText(QStringLiteral("AcName"), acName);
    const QVariant v =
        platform::scalar(c, QStringLiteral("SELECT AcNo FROM HEAD WHERE %1 ORDER BY AcName").arg(same.sql), same.params);
    return v.isValid() ? v.toString() : QString();
}

}  // namespace taxes
