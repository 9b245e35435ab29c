/*
 * Runs a query and turns its whole result into text, so that one table of expected strings can
 * serve both engines.
 */
#include "import_fixture.h"

#include "core/accvalues.h"

namespace vt {

// Rows keep the query's order, so comparing several with a fixed list needs an ORDER BY; a query
// without rows gives an empty list.
std::vector<QStringList> ImportTest::rows(platform::Connection& c, const QString& sql, const platform::Params& p) {
    std::vector<QStringList> out;
    platform::Query q(c, sql, p);
    q.exec();
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < q.record().count(); ++i) {
            // Null gets a marker of its own to stay distinct from empty text; fractions of a
            // second are dropped.
            const QVariant v = q.value(i);
            // Dates as ISO text in both engines (the embedded one keeps them so).
            if (v.isNull()) r << QStringLiteral("<null>");
            else if (v.typeId() == QMetaType::QDate) r << v.toDate().toString(Qt::ISODate);
            else if (v.typeId() == QMetaType::QDateTime) r << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else if (v.typeId() == QMetaType::QTime) r << v.toTime().toString(QStringLiteral("HH:mm:ss"));
            else r << AccLib::NullToStr(v);
        }
        out.push_back(r);
    }
    return out;
}

}  // namespace vt
