#include "masters/schemes.h"

#include "core/accvalues.h"

using platform::Connection;
using platform::Params;

namespace schemes {

std::vector<QSqlRecord> allSchemes(Connection& c) {
    return platform::select(c, QStringLiteral("SELECT Icode, IName, SFrom, SUpto, OnQty, SQty, OnQty1, Disc, BhNo, ID "
                                              "FROM SCHEME ORDER BY IName, ID"));
}

int updateScheme(Connection& c, const QString& icode, const QString& bhno, const Values& v) {
    return platform::execute(c,
                             QStringLiteral("UPDATE SCHEME SET IName = ?, SFrom = ?, SUpto = ?, OnQty = ?, SQty = ?, "
                                            "OnQty1 = ?, Disc = ? WHERE Icode = ? AND BhNo = ?"),
                             {v.iname, AccLib::DbDate(v.from), AccLib::DbDate(v.upto), v.onQty, v.sQty, v.onQty1, v.disc,
                              icode, bhno});
}

namespace {
void insertRow(Connection& c, const QString& icode, const QString& bhno, const Values& v) {
    platform::execute(c,
                      QStringLiteral("INSERT INTO SCHEME (IName, Icode, SFrom, SUpto, OnQty, SQty, OnQty1, Disc, BhNo) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {v.iname, icode, AccLib::DbDate(v.from), AccLib::DbDate(v.upto), v.onQty, v.sQty, v.onQty1,
                       v.disc, bhno});
}
}  // namespace

int saveOnAllBatches(Connection& c, const QString& icode, const Values& v) {
    // One transaction: a bill priced meanwhile sees either the old rows or the new ones.
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral("DELETE FROM SCHEME WHERE Icode = ?"), {icode});
    int n = 0;
    for (const auto& r : platform::select(c, QStringLiteral("SELECT BHNO FROM BATCH WHERE ICODE = ? ORDER BY ID"), {icode})) {
        insertRow(c, icode, r.value(0).isNull() ? QString() : r.value(0).toString(), v);
        ++n;
    }
    tx.commit();
    return n;
}

OneBatch saveOnBatch(Connection& c, const QString& icode, const QString& bhno, const Values& v) {
    platform::Transaction tx(c);
    if (platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM BATCH WHERE ICODE = ? AND BHNO = ?"), {icode, bhno}).toInt() == 0)
        return OneBatch::NoSuchBatch;
    if (updateScheme(c, icode, bhno, v) == 0) insertRow(c, icode, bhno, v);
    tx.commit();
    return OneBatch::Saved;
}

bool productExists(Connection& c, const QString& icode) {
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM PRODUCT WHERE ICODE = ?"), {icode}).toInt() > 0;
}

int deleteSchemeRows(Connection& c, const std::vector<int>& ids) {
    platform::Transaction tx(c);
    int n = 0;
    for (int id : ids) n += platform::execute(c, QStringLiteral("DELETE FROM SCHEME WHERE ID = ?"), {id});
    tx.commit();
    return n;
}

int deleteExpired(Connection& c, const std::vector<std::pair<QString, QString>>& itemBatches, const QDate& today) {
    platform::Transaction tx(c);
    int n = 0;
    for (const auto& [icode, bhno] : itemBatches) {
        for (const auto& r : platform::select(c, QStringLiteral("SELECT ID, SUpto FROM SCHEME WHERE Icode = ? AND BhNo = ?"),
                                              {icode, bhno})) {
            const QDate upto = storedDate(r.value(1));
            if (upto.isValid() && today > upto)
                n += platform::execute(c, QStringLiteral("DELETE FROM SCHEME WHERE ID = ?"), {r.value(0)});
        }
    }
    tx.commit();
    return n;
}

QDate storedDate(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("MM/dd/yyyy"));
    return d;
}

std::vector<QSqlRecord> itemList(Connection& c, const QString& filter) {
    const QString cols = QStringLiteral("SELECT ICODE, IName, IGROUP, COMPANY, Stax, SRate FROM PRODUCT");
    if (filter.trimmed().isEmpty()) return platform::select(c, cols + QStringLiteral(" ORDER BY INAME"));
    const auto& d = c.dialect();
    const QString lit = platform::likeLiteral(filter);
    return platform::select(c,
                            cols + QStringLiteral(" WHERE %1 OR %2 OR %3 ORDER BY INAME")
                                       .arg(d.likeEscaped(QStringLiteral("IName")), d.likeEscaped(QStringLiteral("IGROUP")),
                                            d.likeEscaped(QStringLiteral("COMPANY"))),
                            {QLatin1Char('%') + lit + QLatin1Char('%'), lit + QLatin1Char('%'), lit + QLatin1Char('%')});
}

QStringList batchesOf(Connection& c, const QString& icode) {
    QStringList out;
    QString last;
    bool first = true;
    for (const auto& r : platform::select(c, QStringLiteral("SELECT BHNO FROM BATCH WHERE ICODE = ? ORDER BY ID"), {icode})) {
        const QString b = r.value(0).toString();
        if (first ? !b.isEmpty() : b != last) out << b;
        first = false;
        last = b;
    }
    return out;
}

QString itemCodeByName(Connection& c, const QString& iname) {
    const QVariant v = platform::scalar(c, QStringLiteral("SELECT ICODE FROM PRODUCT WHERE IName = ? ORDER BY IName"), {iname});
    return v.isValid() ? v.toString() : QString();
}

}  // namespace schemes
