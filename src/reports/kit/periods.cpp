/*
 * Works out the day ranges that reports filter on and reads dates out of texts. The ranges keep
 * both end days, and periodCondition alone turns the last one into an open bound. Box texts must
 * hold a date or they throw, while stored texts give an invalid date instead.
 */
#include "reports/kit/periods.h"

#include <stdexcept>

#include "core/accvalues.h"

namespace reports {

platform::Condition periodCondition(const QString& column, const Period& p) {
    // The column name goes into the SQL text itself, in both places; the two days are bound.
    return {QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column), {QVariant(p.from), QVariant(p.upto.addDays(1))}};
}

QDate financialYearStart(const QDate& day) {
    const QDate d = day.isValid() ? day : QDate::currentDate();
    // 15 February 2024 gives 1 April 2023. An invalid day counts as today.
    return QDate(d.month() >= 4 ? d.year() : d.year() - 1, 4, 1);
}

Period financialMonth(const QDate& yearStart, int month) {
    const int year = month >= 4 ? yearStart.year() : yearStart.year() + 1;
    const QDate first(year, month, 1);
    // Stepping back from the next month's first day finds the month's length: February of the year
    // from 1 April 2023 ends on 29 February 2024.
    return {first, first.addMonths(1).addDays(-1)};
}

const std::vector<int>& financialMonthOrder() {
    static const std::vector<int> order = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};
    return order;
}

Period financialYear(const QDate& yearStart) { return {yearStart, yearStart.addYears(1).addDays(-1)}; }

QDate boxDate(const QString& text, const QString& boxName) {
    const QDate d = AccLib::ParseDate(text);
    if (!d.isValid()) throw std::runtime_error(QStringLiteral("%1 holds no date: %2").arg(boxName, text).toStdString());
    return d;
}

QDate isoTextDay(const QString& text) {
    if (text.size() >= 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-')) {
        int n[8];
        bool digits = true;
        for (int i = 0, k = 0; i < 10 && digits; ++i) {
            if (i == 4 || i == 7) continue;
            const char16_t c = text[i].unicode();
            digits = c >= u'0' && c <= u'9';
            n[k++] = c - u'0';
        }
        // Eight digits that name no day, as in 2024-02-30, give an invalid date here without
        // trying the slower reading below.
        if (digits) return QDate(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
    }
    return QDate::fromString(text.left(10), Qt::ISODate);
}

QDate storedTextDate(const QVariant& stored) {
    if (stored.typeId() == QMetaType::QDate) return stored.toDate();
    if (stored.typeId() == QMetaType::QDateTime) return stored.toDateTime().date();
    const QString text = AccLib::NullToStr(stored).trimmed();
    if (text.isEmpty()) return {};
    // The saves' ISO form read first: the short-date reading tries slower forms before it.
    if (text.size() == 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-'))
        if (const QDate d = QDate::fromString(text, Qt::ISODate); d.isValid()) return d;
    return AccLib::ParseDate(text);
}

Period boxPeriod(const QString& fromText, const QString& uptoText) {
    // Braces evaluate in order, so when both boxes are wrong, From is the one named.
    return {boxDate(fromText, QStringLiteral("From")), boxDate(uptoText, QStringLiteral("Upto"))};
}

}  // namespace reports
