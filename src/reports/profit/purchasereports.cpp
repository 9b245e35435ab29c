#include "reports/profit/purchasereports.h"

#include "core/accvalues.h"
#include "reports/kit/periods.h"

namespace reports::profit {

QDate supplierBillDate(const QVariant& stored) {
    if (stored.typeId() == QMetaType::QDate) return stored.toDate();
    const QString text = AccLib::NullToStr(stored).trimmed();
    if (text.isEmpty()) return {};
    return AccLib::ParseDate(text);
}

std::vector<sales::MonthAmount> monthlyPurchase(platform::Connection& c, const QDate& yearStart) {
    c.ensureOpen();
    const Period year = financialYear(yearStart);
    std::vector<sales::MonthAmount> out;
    for (int m : financialMonthOrder()) out.push_back({m, std::nullopt});
    // The bills by their stored date text, a few hundred a year, each date read once here: a text
    // that reads as no date stops no other bill from counting.
    for (const platform::ResultRow& r :
         platform::selectValues(c, QStringLiteral("SELECT PDate, SUM(BAmt), COUNT(*) FROM PUR GROUP BY PDate"))) {
        const QDate d = supplierBillDate(r.value(0));
        if (!d.isValid() || d < year.from || d > year.upto) continue;
        std::optional<double>& amount = out[size_t((d.month() + 8) % 12)].amount;  // April first
        amount = amount.value_or(0) + AccLib::NullToNum(r.value(1));
    }
    return out;
}

}  // namespace reports::profit
