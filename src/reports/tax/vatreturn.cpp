/*
 * Adds up the tax figures of the four books over a period and sets them out as one grid. The
 * calculation gives each book its heads and total and nets the four totals into a final figure;
 * the grid step only formats that result and reads no data. The order purchase, purchase return,
 * sale, sale return is shared by the sections, the headings and the closing labels, so it must
 * change in all of them together.
 */
#include "reports/tax/vatreturn.h"

#include "core/accvalues.h"
#include "reports/kit/definition.h"

namespace reports::tax {

VatReturn vatReturn(platform::Connection& c, const Period& period) {
    VatReturn out;
    const Book books[] = {Book::Purchase, Book::PurchaseReturn, Book::Sale, Book::SaleReturn};
    for (int i = 0; i < 4; ++i) {
        ReturnSection& s = out.sections[size_t(i)];
        s.book = books[i];
        // Sums come by tax code for this book alone, while the heads come from the book's kind,
        // and the two are joined on the upper-case code.
        const std::map<QString, Sums> sums = sumsByCode(c, s.book, period);
        for (const Head& h : taxHeads(c, kindOf(s.book))) {
            const auto it = sums.find(h.code.toUpper());
            // A head without lines keeps its row with zero sums, so it prints 0.00 here and not a
            // blank.
            const Sums hs = it == sums.end() ? Sums{} : it->second;
            s.heads.emplace_back(h, hs);
            s.total.value += hs.value;
            s.total.tax += hs.tax;
            s.total.lines += hs.lines;
        }
        // This counts the lines of every code read, including codes that match no head, so it can
        // exceed the lines in the section totals.
        for (const auto& [code, sum] : sums) out.linesRead += sum.lines;
    }
    const auto& [p, r, sa, l] = out.sections;
    // With sales 1000, sale returns 100, purchases 600 and purchase returns 50 the result is 900 -
    // 550 = 350. It goes below zero when net purchases exceed net sales.
    out.final.value = (sa.total.value - l.total.value) - (p.total.value - r.total.value);
    out.final.tax = (sa.total.tax - l.total.tax) - (p.total.tax - r.total.tax);
    return out;
}

ReturnGrid returnGrid(const VatReturn& r, const Period& period) {
    // Ends with the closing bracket that each heading text opens.
    const QString range = AccLib::DisplayDate(period.from) + QStringLiteral("-") + AccLib::DisplayDate(period.upto) +
                          QStringLiteral(")");
    auto money = [](double v) { return formatNumber(v, Format::Fixed2); };
    ReturnGrid out;
    std::vector<Line> lines;
    // Adds a line and its look in one step, which keeps the two lists the same length and matched
    // by row number.
    auto row = [&](QString label, QString value, QString tax, ReturnRowLook look = ReturnRowLook::Plain) {
        Line l;
        l.cells = {QString(), std::move(label), std::move(value), std::move(tax), QString()};
        lines.push_back(std::move(l));
        out.looks.push_back(look);
    };
    static const QString headings[] = {QStringLiteral("Purchase ("), QStringLiteral("Purchase Return ("),
                                       QStringLiteral("Sale  ("), QStringLiteral("Sale Return  (")};
    for (int i = 0; i < 4; ++i) {
        const ReturnSection& s = r.sections[size_t(i)];
        row({}, headings[i] + range, {}, ReturnRowLook::SectionHeading);
        for (const auto& [h, sums] : s.heads) row(h.name, money(sums.value), money(sums.tax));
        row(QStringLiteral("Total :"), money(s.total.value), money(s.total.tax), ReturnRowLook::Total);
        // A blank row parts the sections; the last one is followed directly by the closing
        // heading.
        if (i < 3) row({}, {}, {});
    }
    row({}, QStringLiteral("FINAL VAT Report (") + range, {}, ReturnRowLook::ClosingHeading);
    static const QString labels[] = {QStringLiteral("Total Purchase"), QStringLiteral("Total Purchase Return"),
                                     QStringLiteral("Total Sale"), QStringLiteral("Total Sale Return")};
    for (int i = 0; i < 4; ++i)
        row(labels[i], money(r.sections[size_t(i)].total.value), money(r.sections[size_t(i)].total.tax));

    Definition d;
    d.caption = QStringLiteral("Final VAT Report");
    d.cols = 5;
    d.columns = {{0, {QString(), 0}},
                 {1, {QStringLiteral("TAX HEAD"), 4050, platform::flex::LeftCenter}},
                 {2, {QStringLiteral("ValueOn"), 4050, platform::flex::CenterTop}},
                 {3, {QStringLiteral("Tax Amt"), 4000, platform::flex::CenterTop}}};
    d.labelColumn = 1;
    d.label = QStringLiteral("Final Total ");
    d.totalsStyle = {platform::rgb(255, 100, 100), true, true, 11};
    d.styleFrom = 1;
    d.styleTo = 4;
    // The final row is passed in ready made, since summing the body would count the heads, the
    // section totals and the closing rows together. It reads the label from the definition, so it
    // must be built before the definition is moved away.
    QStringList final{QString(), d.label, money(r.final.value), money(r.final.tax), QString()};
    out.fill = std::make_shared<Fill>(std::move(d), std::move(lines), std::move(final));
    return out;
}

}  // namespace reports::tax
