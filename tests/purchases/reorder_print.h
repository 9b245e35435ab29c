#pragma once
// The reorder print worked out by hand, with no left margin: the company "Vantrel Stores" at
// "12 Main Road", the heads and rules, the rows as given and the total's line.
#include <QString>
#include <QStringList>

namespace ptest {

inline QStringList reorderPrintLines(const QString& orderLine, const QString& partyLine, const QStringList& rows,
                                     const QString& total) {
    auto sp = [](int n) { return QString(n, QLatin1Char(' ')); };
    const QString rule = QString(77, QLatin1Char('='));
    QStringList lines = {
        sp(31) + "Vantrel Stores" + sp(31),
        sp(32) + "12 Main Road" + sp(32),
        sp(33) + "Print Order" + sp(33),
        "",
        rule,
        orderLine,
        partyLine,
        rule,
        "Code      Name                             Ord Qty        Rate       Total",
        rule,
    };
    lines << rows << rule << sp(62) + total << rule;
    return lines;
}

}  // namespace ptest
