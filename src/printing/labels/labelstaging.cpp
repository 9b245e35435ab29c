#include "printing/labels/labelstaging.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

#include "core/accvalues.h"
#include "core/amountwords.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "platform/db.h"
#include "printing/values.h"

namespace printing::labels {

double labelsAcross() {
    auto& m = AccLib::gMasterConn;
    const auto rows = platform::select(m, QStringLiteral("SELECT BARC FROM PMETER") + m.dialect().limit(1));
    return labelsAcrossOf(!rows.empty(), rows.empty() ? QVariant() : rows.front().value(0));
}

double labelsAcrossOf(bool haveRow, const QVariant& barc) {
    if (!haveRow) return 0;
    const double v = AccLib::NullToNum(barc);
    return v > 0 ? std::nearbyint(v) : 1;
}

LabelRun runFromStart(const QString& start) {
    const double n = std::floor(AccLib::ReadNumber(start));
    LabelRun r;
    if (n > 1) {
        r.blanks = int(n) - 1;
        r.srnoOffset = int(n) - 1;
    }
    return r;
}

namespace {

const char* const kColumns[] = {"Billno", "Vdate",    "AcNo",        "AcName",      "ICode",  "Iname",   "BhNo",
                                "Qnty",   "Free",     "Rate",        "Total",       "MRP",    "SRate",   "PRate",
                                "LoTNo",  "Category", "Company",     "PRateinCode", "NRateinCode", "Colour", "SSize",
                                "MFG",    "EXP",      "Srno",        "STYLE",       "IEXTRA1", "IEXTRA2", "IEXTRA3",
                                "IEXTRA4", "IEXTRA5", "IEXTRA6",     "REMARK"};
constexpr int kColumnCount = int(std::size(kColumns));

// Every staged column holds text: an empty value is empty text, never Null (a null QString
// binds as Null), whether the column is left empty or its row is missing.
const QString kEmpty = QStringLiteral("");
QString nonNull(const QString& s) { return s.isNull() ? kEmpty : s; }

QString text(const QSqlRecord& r, const char* col) {
    return r.isEmpty() ? kEmpty : nonNull(printing::PlainText(r.value(QString::fromLatin1(col))));
}
QString date(const QSqlRecord& r, const char* col) {
    return r.isEmpty() ? kEmpty : nonNull(printing::DateText(r.value(QString::fromLatin1(col))));
}
double number(const QSqlRecord& r, const char* col) {
    return r.isEmpty() ? 0 : printing::NumberOf(r.value(QString::fromLatin1(col)));
}
QString plain(double v) { return AccLib::PlainNumber(v); }

// The staging statements, prepared once for a run.
struct Writer {
    platform::Connection& c;
    QSqlQuery label, blank;
    explicit Writer(platform::Connection& conn) : c(conn), label(conn.db()), blank(conn.db()) {
        QStringList cols, marks;
        for (const char* col : kColumns) {
            cols << QString::fromLatin1(col);
            marks << QStringLiteral("?");
        }
        prepare(label, QStringLiteral("INSERT INTO LOCALSLD (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        prepare(blank, QStringLiteral("INSERT INTO LOCALSLD (Billno, SRno) VALUES (?, ?)"));
    }
    static void prepare(QSqlQuery& q, const QString& sql) {
        if (!q.prepare(sql)) throw std::runtime_error(q.lastError().text().toStdString());
    }
    void run(QSqlQuery& q) {
        if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
    }
    void blanks(const QString& billNo, int n) {
        for (int i = 1; i <= n; ++i) {
            blank.bindValue(0, nonNull(billNo));
            blank.bindValue(1, QString::number(i));
            run(blank);
        }
    }
    int labels(std::array<QString, kColumnCount>& v, double count, int offset) {
        int n = 0;
        for (int k = 1; k <= count; ++k, ++n) {
            v[23] = QString::number(k + offset);
            for (int i = 0; i < kColumnCount; ++i) label.bindValue(i, nonNull(v[size_t(i)]));
            run(label);
        }
        return n;
    }
};

QSqlRecord first(platform::Connection& c, const QString& sql, const platform::Params& p) {
    const auto rows = platform::select(c, sql + c.dialect().limit(1), p);
    return rows.empty() ? QSqlRecord() : rows.front();
}

void productValues(std::array<QString, kColumnCount>& v, const QSqlRecord& product, const QString& ownCompany) {
    v[15] = text(product, "IGROUP");
    v[16] = !ownCompany.isEmpty() ? ownCompany : text(product, "COMPANY");
    for (int i = 0; i < 6; ++i) v[size_t(25 + i)] = text(product, QStringLiteral("EXTRA%1").arg(i + 1).toLatin1().constData());
    v[31] = text(product, "ITEMDISC");
}

template <class Fn>
int inTransaction(const LabelRun& run, const QString& billNo, Fn&& fn) {
    auto& t = AccLib::gTempConn;
    const AccLib::PriceCodes codes = AccLib::ReadPriceCodes();
    platform::Transaction tx(t);
    platform::execute(t, QStringLiteral("DELETE FROM LOCALSLD"));
    Writer w(t);
    w.blanks(billNo, run.blanks);
    const int n = fn(w, codes);
    if (run.billRow) {
        w.blank.bindValue(0, nonNull(billNo));
        w.blank.bindValue(1, QStringLiteral("1"));
        w.run(w.blank);
    }
    tx.commit();
    return n;
}

}  // namespace

}  // namespace printing::labels

namespace QelLib {

using namespace printing::labels;

int StagePurchaseLabels(const QString& billNo, const LabelRun& run) {
    auto& c = AccLib::gConn;
    const auto lines = platform::select(
        c, QStringLiteral("SELECT * FROM SLD WHERE Billno = ? AND Rec_Type = 'P' ORDER BY SRNO, ID"), {billNo});
    return inTransaction(run, billNo, [&](Writer& w, const AccLib::PriceCodes& codes) {
        int n = 0;
        for (const QSqlRecord& l : lines) {
            const QSqlRecord b = first(c, QStringLiteral("SELECT * FROM BATCH WHERE ICODE = ? AND BHNO = ? AND MRP = ? ORDER BY ID"),
                                       {l.value(QStringLiteral("ICODE")), l.value(QStringLiteral("BHNO")), number(l, "MRP")});
            const QSqlRecord p = first(c, QStringLiteral("SELECT * FROM PRODUCT WHERE ICODE = ?"), {l.value(QStringLiteral("ICODE"))});
            std::array<QString, kColumnCount> v;
            v[0] = text(l, "BILLNO");
            v[1] = date(l, "VDATE");
            v[2] = text(l, "ACNO");
            v[3] = text(l, "ACNAME");
            v[4] = text(l, "ICODE");
            v[5] = text(l, "INAME");
            v[6] = text(l, "BHNO");
            v[7] = text(l, "QNTY");
            v[8] = text(l, "FREE");
            v[9] = text(l, "RATE");
            v[10] = text(l, "TOTAL");
            v[11] = b.isEmpty() ? QStringLiteral("0") : text(b, "MRP");
            v[12] = b.isEmpty() ? QStringLiteral("0") : text(b, "SRATE");
            v[13] = text(l, "RATE");
            v[14] = text(b, "LOTNO");
            productValues(v, p, text(l, "COMPANY"));
            v[17] = AccLib::PriceCode(number(l, "RATE"), codes);
            v[18] = AccLib::PriceCode(number(b, "NRATE"), codes);
            v[19] = text(l, "COLOUR");
            v[20] = text(l, "SSIZE");
            v[21] = text(l, "MFG");
            v[22] = text(l, "EXP");
            v[24] = text(b, "STYLE");
            n += w.labels(v, number(l, "QNTY") + number(l, "FREE"), run.srnoOffset);
        }
        return n;
    });
}

int StageItemLabels(const QString& icode, const QString& bhno, double mrp, double count, const LabelRun& run) {
    auto& c = AccLib::gConn;
    const QSqlRecord b =
        first(c, QStringLiteral("SELECT * FROM BATCH WHERE ICODE = ? AND BHNO = ? AND MRP = ? ORDER BY ID"), {icode, bhno, mrp});
    const QSqlRecord p = b.isEmpty() ? QSqlRecord() : first(c, QStringLiteral("SELECT * FROM PRODUCT WHERE ICODE = ?"), {icode});
    return inTransaction(run, QString(), [&](Writer& w, const AccLib::PriceCodes& codes) {
        if (b.isEmpty()) return 0;
        std::array<QString, kColumnCount> v;
        v[1] = AccLib::DisplayDate(QDate::currentDate());
        v[2] = text(b, "PCODE");
        v[4] = text(b, "ICODE");
        v[5] = text(b, "INAME");
        v[6] = text(b, "BHNO");
        v[9] = plain(number(b, "PRATE"));
        v[11] = printing::isNull(b.value(QStringLiteral("MRP"))) ? QStringLiteral("0") : text(b, "MRP");
        v[12] = text(b, "SRATE");
        v[13] = text(b, "PRATE");
        v[14] = text(b, "LOTNO");
        productValues(v, p, text(b, "COMPANY"));
        v[17] = AccLib::PriceCode(number(b, "PRATE"), codes);
        v[18] = AccLib::PriceCode(number(b, "NRATE"), codes);
        v[19] = text(b, "COLOUR");
        v[20] = text(b, "SSIZE");
        v[21] = text(b, "MFG");
        v[22] = text(b, "EXP");
        v[24] = text(b, "STYLE");
        return w.labels(v, count, run.srnoOffset);
    });
}

}  // namespace QelLib
