#pragma once
// The stock rule as these reports write it into their statements: the kinds that bring stock in
// ("P", "A" with its sign, "L", "K", "X") and take it out ("S", "R", "M", "Y"), each line counting
// Qnty + Free. The same rule as the batch recomputation's, so that a list as on the day of the
// last line agrees with CurQty.
#include <QString>

namespace reports::stock {

// The signed movement of one line of `alias` (a SLD alias).
inline QString lineMovement(const QString& alias) {
    const QString q = QStringLiteral("COALESCE(%1.Qnty,0) + COALESCE(%1.Free,0)").arg(alias);
    return QStringLiteral("CASE WHEN %1.Rec_Type IN ('P','A','L','K','X') THEN %2 "
                          "WHEN %1.Rec_Type IN ('S','R','M','Y') THEN -(%2) ELSE 0 END")
        .arg(alias, q);
}
// Its SUM over the lines.
inline QString stockMovement(const QString& alias) { return QStringLiteral("SUM(") + lineMovement(alias) + QLatin1Char(')'); }

// The lines dated on or before a day: one value, the day after it (an undated line is not).
inline QString onOrBefore(const QString& alias) { return alias + QStringLiteral(".VDate < ?"); }

}  // namespace reports::stock
