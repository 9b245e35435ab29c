// The template label writer: the shop's own "BRCD.txt" filled from the batch.
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlRecord>
#include <array>
#include <cmath>
#include <vector>

#include "core/accvalues.h"
#include "core/amountwords.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "platform/db.h"
#include "platform/printer.h"
#include "printing/labels/labelstaging.h"
#include "printing/labels/labeltext.h"
#include "printing/labels/writers.h"
#include "printing/values.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#else
#include <QTimeZone>
#endif

namespace modTime {

namespace {

// The 26 placeholders, in this order (the enumeration indexes kPlaceholders).
enum Ph {
    BHNO, ICODE, INAME, MRP, SRATE, PRATE, NRATE, LOTNO, SSIZE, COLOUR, MFG, EXP, STYLE, FIT,
    PDATE, PCODE, PRCODE, CATEGORY, COMPANY, IEXTRA1, IEXTRA2, IEXTRA3, IEXTRA4, IEXTRA5, IEXTRA6, QTY,
    kPlaceholderCount
};
const char* const kPlaceholders[kPlaceholderCount] = {
    "BHNO", "ICODE", "INAME", "MRP", "SRATE", "PRATE", "NRATE", "LOTNO", "SSIZE", "COLOUR", "MFG", "EXP", "STYLE",
    "FIT", "PDATE", "PCODE", "PRCODE", "CATEGORY", "COMPANY", "IEXTRA1", "IEXTRA2", "IEXTRA3", "IEXTRA4", "IEXTRA5",
    "IEXTRA6", "QTY"};
constexpr int kFirstBatchColumn = BHNO, kLastBatchColumn = FIT;  // the BATCH columns of the same name

using Named = quint32;  // one bit per placeholder the template names
constexpr Named bit(int ph) { return Named(1) << ph; }
constexpr Named kProductPlaceholders =
    bit(CATEGORY) | bit(COMPANY) | bit(IEXTRA1) | bit(IEXTRA2) | bit(IEXTRA3) | bit(IEXTRA4) | bit(IEXTRA5) | bit(IEXTRA6);

// A template cut once into its pieces: runs of bytes written as they stand and the placeholders
// between them. A "<NAME>" of the 26 is a placeholder (exact and case-sensitive); anything else,
// "<qty>" or a lone "<" included, is template text.
struct Parsed {
    QByteArray bytes;
    struct Piece {
        qsizetype from = 0, size = 0;  // template text, or
        int ph = -1;                   // a placeholder
    };
    std::vector<Piece> pieces;
    Named named = 0;
};

Parsed parse(const QByteArray& templ) {
    static const QHash<QByteArray, int> names = [] {
        QHash<QByteArray, int> n;
        for (int p = 0; p < kPlaceholderCount; ++p) n.insert(kPlaceholders[p], p);
        return n;
    }();
    Parsed t;
    t.bytes = templ;
    qsizetype run = 0, i = 0;
    while (i < templ.size()) {
        if (templ[i] == '<') {
            const qsizetype close = templ.indexOf('>', i + 1);
            if (close > i && close - i <= 10) {
                const auto it = names.constFind(QByteArray::fromRawData(templ.constData() + i + 1, close - i - 1));
                if (it != names.cend()) {
                    if (i > run) t.pieces.push_back({run, i - run, -1});
                    t.pieces.push_back({0, 0, it.value()});
                    t.named |= bit(it.value());
                    i = run = close + 1;
                    continue;
                }
            }
        }
        ++i;
    }
    if (templ.size() > run) t.pieces.push_back({run, templ.size() - run, -1});
    return t;
}

// The statement that reads what the named placeholders take, and where each value stands in its
// row. Only what the template names is read: the batch's columns, its item's (the item code is the
// product's unique key) and its purchase bill's first row, in one statement. The bill's first row
// is the first of its number in storage order (the embedded engine's subqueries walk the
// bill-number index, which keeps that order, and both take the same row); the server takes it as a
// lateral join.
struct Reads {
    QString sql;
    std::array<int, kPlaceholderCount> column{};  // -1: not read
    int prate = -1, batchCompany = -1, productCode = -1, productCompany = -1, purFound = -1, purDate = -1,
        purAcno = -1;
};

Reads readsFor(Named named, bool lateral) {
    Reads r;
    r.column.fill(-1);
    QStringList cols{QStringLiteral("b.ID")};
    auto add = [&cols](const QString& expr) {
        cols << expr;
        return int(cols.size() - 1);
    };
    for (int p = kFirstBatchColumn; p <= kLastBatchColumn; ++p)
        if (named & bit(p)) r.column[size_t(p)] = add(QStringLiteral("b.") + QLatin1String(kPlaceholders[p]));
    if (named & bit(PRCODE)) r.prate = r.column[PRATE] >= 0 ? r.column[PRATE] : add(QStringLiteral("b.PRATE"));
    if (named & bit(COMPANY)) r.batchCompany = add(QStringLiteral("b.COMPANY"));
    const bool product = named & kProductPlaceholders;
    if (product) {
        r.productCode = add(QStringLiteral("p.ICODE"));
        if (named & bit(CATEGORY)) r.column[CATEGORY] = add(QStringLiteral("p.IGROUP"));
        if (named & bit(COMPANY)) r.productCompany = add(QStringLiteral("p.COMPANY"));
        for (int e = 0; e < 6; ++e)
            if (named & bit(IEXTRA1 + e)) r.column[size_t(IEXTRA1 + e)] = add(QStringLiteral("p.EXTRA%1").arg(e + 1));
    }
    const bool bill = named & (bit(PDATE) | bit(PCODE));
    if (bill) {
        if (!lateral) {
            r.purDate = add(QStringLiteral("(SELECT VDATE FROM PUR WHERE BILLNO = b.BILLNO LIMIT 1)"));
            r.purAcno = add(QStringLiteral("(SELECT ACNO FROM PUR WHERE BILLNO = b.BILLNO LIMIT 1)"));
            r.purFound = add(QStringLiteral("(SELECT 1 FROM PUR WHERE BILLNO = b.BILLNO LIMIT 1)"));
        } else {
            r.purDate = add(QStringLiteral("pu.VDATE"));
            r.purAcno = add(QStringLiteral("pu.ACNO"));
            r.purFound = add(QStringLiteral("pu.FOUND"));
        }
    }
    r.sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM BATCH b");
    if (product) r.sql += QStringLiteral(" LEFT JOIN PRODUCT p ON p.ICODE = b.ICODE");
    if (bill && lateral)
        r.sql += QStringLiteral(" LEFT JOIN LATERAL (SELECT VDATE, ACNO, 1 AS FOUND FROM PUR WHERE BILLNO = b.BILLNO "
                                "LIMIT 1) pu ON TRUE");
    r.sql += QStringLiteral(" WHERE b.ICODE = ? AND b.LOTNO = ? ORDER BY b.ID LIMIT 1");
    return r;
}

const Reads& readsOf(Named named, bool lateral) {
    static QHash<quint64, Reads> built;  // a shop has a template or two: built once each
    const quint64 key = (quint64(named) << 1) | quint64(lateral);
    auto it = built.find(key);
    if (it == built.end()) it = built.insert(key, readsFor(named, lateral));
    return *it;
}

// "BRCD.txt" as last read, kept with what identifies that version of the file, so a label run
// does not read it again for every label; a template edited (or replaced) between two jobs is
// read again on the next one.
struct Stamp {
    bool exists = false;
    qint64 size = -1;
    qint64 mtimeNs = 0, ctimeNs = 0;
    quint64 inode = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const QString& path) {
    Stamp s;
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return s;
    s.exists = true;
    s.size = qint64(st.st_size);
    s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    s.inode = quint64(st.st_ino);
#else
    const QFileInfo fi(path);
    if (!fi.exists()) return s;
    s.exists = true;
    s.size = fi.size();
    s.mtimeNs = fi.lastModified(QTimeZone::UTC).toMSecsSinceEpoch() * 1000000;
    s.ctimeNs = fi.metadataChangeTime(QTimeZone::UTC).toMSecsSinceEpoch() * 1000000;
#endif
    return s;
}

struct CachedTemplate {
    QString path;
    Stamp stamp;
    Parsed parsed;
};

// The template of the path, or null when there is none. Throws when it exists but cannot be read.
const Parsed* templateAt(const QString& path) {
    static CachedTemplate cache;
    const Stamp now = stampOf(path);
    if (cache.stamp.exists && now.exists && cache.path == path && cache.stamp == now) return &cache.parsed;
    cache = CachedTemplate{};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (!f.exists()) return nullptr;
        throw std::runtime_error(QStringLiteral("Cannot read %1: %2").arg(f.fileName(), f.errorString()).toStdString());
    }
    Parsed parsed = parse(f.readAll());
    // Kept only when the file did not change while it was read (its stamp taken again after).
    if (stampOf(path) == now && now.exists) {
        cache.path = path;
        cache.stamp = now;
        cache.parsed = std::move(parsed);
        return &cache.parsed;
    }
    static Parsed once;
    once = std::move(parsed);
    return &once;
}

QString text(const QSqlRecord& r, int i) { return i < 0 ? QString() : printing::PlainText(r.value(i)); }

QByteArray fill(const Parsed& t, const QString& icode, const QString& lotNo, double count, bool* found) {
    auto& c = AccLib::gConn;
    auto& m = AccLib::gMasterConn;
    const Named named = t.named;
    std::array<QString, kPlaceholderCount> v;

    // The labels across and the code letters, when the template prints the count or a price in
    // code letters: one narrow read of the parameter row.
    double div = 0;
    AccLib::PriceCodes codes{};
    const bool wantBarc = named & bit(QTY), wantCodes = named & bit(PRCODE);
    if (wantBarc || wantCodes) {
        static QHash<int, QString> sqlByVariant;
        const int variant = int(m.engine()) * 4 + (wantBarc ? 1 : 0) + (wantCodes ? 2 : 0);
        auto sql = sqlByVariant.find(variant);
        if (sql == sqlByVariant.end()) {
            QStringList cols;
            if (wantBarc) cols << QStringLiteral("BARC");
            if (wantCodes)
                for (int d = 0; d <= 9; ++d) cols << QStringLiteral("A%1").arg(d);
            sql = sqlByVariant.insert(variant, QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                                                   QStringLiteral(" FROM PMETER") + m.dialect().limit(1));
        }
        const auto pm = platform::select(m, *sql);
        if (wantBarc) div = printing::labels::labelsAcrossOf(!pm.empty(), pm.empty() ? QVariant() : pm.front().value(QStringLiteral("BARC")));
        if (wantCodes && !pm.empty()) codes = AccLib::PriceCodesOf(pm.front());
    }

    const Reads& reads = readsOf(named, c.dialect().lateralJoins());
    const auto batches = platform::select(c, reads.sql, {icode, lotNo});
    if (found) *found = !batches.empty();
    if (!batches.empty()) {
        const QSqlRecord& b = batches.front();
        for (int p = kFirstBatchColumn; p <= kLastBatchColumn; ++p) v[size_t(p)] = text(b, reads.column[size_t(p)]);
        if (reads.prate >= 0 && !printing::isNull(b.value(reads.prate)))
            v[PRCODE] = AccLib::PriceCode(printing::NumberOf(b.value(reads.prate)), codes);
        if (reads.batchCompany >= 0) v[COMPANY] = text(b, reads.batchCompany);
        if (reads.purFound >= 0 && !printing::isNull(b.value(reads.purFound))) {
            const QVariant d = b.value(reads.purDate);
            QDate date = d.toDate();
            if (!date.isValid()) date = QDate::fromString(d.toString().left(10), Qt::ISODate);
            v[PDATE] = date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
            v[PCODE] = printing::PlainText(b.value(reads.purAcno));
        }
        if (reads.productCode >= 0 && !printing::isNull(b.value(reads.productCode))) {
            v[CATEGORY] = text(b, reads.column[CATEGORY]);
            if (v[COMPANY].isEmpty()) v[COMPANY] = text(b, reads.productCompany);
            for (int e = IEXTRA1; e <= IEXTRA6; ++e) v[size_t(e)] = text(b, reads.column[size_t(e)]);
        }
    }
    if (named & bit(QTY)) {
        if (div > 1) count = std::floor(count / div);
        if (count < 1) count = 1;
        v[QTY] = AccLib::PlainNumber(count);
    }

    // One pass over the pieces: every placeholder gets its value's printer text, made once; the
    // values are never scanned for placeholders.
    std::array<QByteArray, kPlaceholderCount> bytes;
    for (int p = 0; p < kPlaceholderCount; ++p)
        if (named & bit(p)) bytes[size_t(p)] = platform::toWindows1252(printing::labelText(v[size_t(p)], printing::LabelLanguage::Plain));
    QByteArray out;
    out.reserve(t.bytes.size() + 64);
    for (const Parsed::Piece& piece : t.pieces) {
        if (piece.ph < 0)
            out.append(t.bytes.constData() + piece.from, piece.size);
        else
            out += bytes[size_t(piece.ph)];
    }
    return out;
}

}  // namespace

QByteArray fillLabelTemplate(const QByteArray& templ, const QString& icode, const QString& lotNo, double count,
                             bool* found) {
    return fill(parse(templ), icode, lotNo, count, found);
}

printing::labels::LabelWrite PrintLabelTemplate(const QString& icode, const QString& lotNo, double count, const QString&) {
    const Parsed* t = templateAt(AccLib::programFile(QStringLiteral("BRCD.txt")));
    if (!t) {
        printing::labels::replaceDevFile("\r\n");
        return printing::labels::LabelWrite::NoTemplate;
    }
    bool found = false;
    QByteArray out = fill(*t, icode, lotNo, count, &found);
    out += "\r\n";
    printing::labels::replaceDevFile(out);
    return found ? printing::labels::LabelWrite::Written : printing::labels::LabelWrite::NoBatch;
}

}  // namespace modTime
