// The template label writer: the shop's own "BRCD.txt" filled from the batch.
#include <QDate>
#include <QFile>
#include <QSet>
#include <QSqlRecord>
#include <cmath>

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

namespace modTime {

namespace {

const char* const kPlaceholders[] = {"BHNO",    "ICODE",   "INAME",   "MRP",     "SRATE",   "PRATE",   "NRATE",
                                     "LOTNO",   "SSIZE",   "COLOUR",  "MFG",     "EXP",     "STYLE",   "FIT",
                                     "PDATE",   "PCODE",   "PRCODE",  "CATEGORY", "COMPANY", "IEXTRA1", "IEXTRA2",
                                     "IEXTRA3", "IEXTRA4", "IEXTRA5", "IEXTRA6", "QTY"};

QString text(const QSqlRecord& r, const char* col) {
    return r.isEmpty() ? QString() : printing::PlainText(r.value(QString::fromLatin1(col)));
}

}  // namespace

QByteArray fillLabelTemplate(const QByteArray& templ, const QString& icode, const QString& lotNo, double count,
                             bool* found) {
    auto& c = AccLib::gConn;
    auto& m = AccLib::gMasterConn;
    QHash<QByteArray, QString> v;
    // The labels across and the code letters: one read of the parameter row.
    const auto pm = platform::select(
        m, QStringLiteral("SELECT BARC, A0, A1, A2, A3, A4, A5, A6, A7, A8, A9 FROM PMETER") + m.dialect().limit(1));
    const double div = printing::labels::labelsAcrossOf(!pm.empty(), pm.empty() ? QVariant() : pm.front().value(0));
    const AccLib::PriceCodes codes = pm.empty() ? AccLib::PriceCodes{} : AccLib::PriceCodesOf(pm.front(), 1);
    // The batch's columns the placeholders take, its item's (the item code is the product's
    // unique key) and its purchase bill's first row, in one statement, not whole rows in four: a
    // label run reads them once per label. The bill's first row is the first of its number in
    // storage order (the embedded engine's subqueries walk the bill-number index, which keeps
    // that order, and both take the same row); the server takes it as a lateral join.
    auto statement = [](bool embedded) {
        const QString bill =
            embedded ? QStringLiteral("(SELECT VDATE FROM PUR WHERE BILLNO = b.BILLNO LIMIT 1) AS PURDATE, "
                                      "(SELECT ACNO FROM PUR WHERE BILLNO = b.BILLNO LIMIT 1) AS PURACNO, "
                                      "(SELECT 1 FROM PUR WHERE BILLNO = b.BILLNO LIMIT 1) AS PURFOUND ")
                     : QStringLiteral("pu.VDATE AS PURDATE, pu.ACNO AS PURACNO, pu.FOUND AS PURFOUND ");
        const QString billJoin = embedded ? QString()
                                          : QStringLiteral(" LEFT JOIN LATERAL (SELECT VDATE, ACNO, 1 AS FOUND FROM PUR WHERE "
                                                           "BILLNO = b.BILLNO LIMIT 1) pu ON TRUE");
        return QStringLiteral("SELECT b.BHNO, b.ICODE, b.INAME, b.MRP, b.SRATE, b.PRATE, b.NRATE, b.LOTNO, b.SSIZE, b.COLOUR, "
                              "b.MFG, b.EXP, b.STYLE, b.FIT, b.COMPANY, b.BILLNO, p.ICODE AS PRODUCTCODE, p.IGROUP, p.COMPANY AS "
                              "PRODUCTCOMPANY, p.EXTRA1, p.EXTRA2, p.EXTRA3, p.EXTRA4, p.EXTRA5, p.EXTRA6, ") +
               bill + QStringLiteral("FROM BATCH b LEFT JOIN PRODUCT p ON p.ICODE = b.ICODE") + billJoin +
               QStringLiteral(" WHERE b.ICODE = ? AND b.LOTNO = ? ORDER BY b.ID LIMIT 1");
    };
    static const QString embeddedSql = statement(true), serverSql = statement(false);  // built once
    const auto batches =
        platform::select(c, c.engine() == platform::Engine::SQLite ? embeddedSql : serverSql, {icode, lotNo});
    if (found) *found = !batches.empty();
    if (!batches.empty()) {
        const QSqlRecord& b = batches.front();
        for (const char* col : {"BHNO", "ICODE", "INAME", "MRP", "SRATE", "PRATE", "NRATE", "LOTNO", "SSIZE", "COLOUR",
                                "MFG", "EXP", "STYLE", "FIT"})
            v.insert(col, text(b, col));
        v.insert("PRCODE", printing::isNull(b.value(QStringLiteral("PRATE")))
                               ? QString()
                               : AccLib::PriceCode(printing::NumberOf(b.value(QStringLiteral("PRATE"))), codes));
        v.insert("COMPANY", text(b, "COMPANY"));
        if (!printing::isNull(b.value(QStringLiteral("PURFOUND")))) {
            const QVariant d = b.value(QStringLiteral("PURDATE"));
            QDate date = d.toDate();
            if (!date.isValid()) date = QDate::fromString(d.toString().left(10), Qt::ISODate);
            v.insert("PDATE", date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString());
            v.insert("PCODE", printing::PlainText(b.value(QStringLiteral("PURACNO"))));
        }
        if (!printing::isNull(b.value(QStringLiteral("PRODUCTCODE")))) {
            v.insert("CATEGORY", text(b, "IGROUP"));
            if (v.value("COMPANY").isEmpty()) v.insert("COMPANY", text(b, "PRODUCTCOMPANY"));
            static const char* const kExtras[][2] = {{"IEXTRA1", "EXTRA1"}, {"IEXTRA2", "EXTRA2"}, {"IEXTRA3", "EXTRA3"},
                                                     {"IEXTRA4", "EXTRA4"}, {"IEXTRA5", "EXTRA5"}, {"IEXTRA6", "EXTRA6"}};
            for (const auto& e : kExtras) v.insert(e[0], text(b, e[1]));
        }
    }
    if (div > 1) count = std::floor(count / div);
    if (count < 1) count = 1;
    v.insert("QTY", AccLib::PlainNumber(count));

    // One pass: every "<NAME>" of the 26 is replaced; the values are never scanned again.
    static const QSet<QByteArray> names = [] {
        QSet<QByteArray> n;
        for (const char* name : kPlaceholders) n.insert(name);
        return n;
    }();
    QHash<QByteArray, QByteArray> bytes;  // a value's printer text, made when the template first names it
    QByteArray out;
    out.reserve(templ.size() + 64);
    qsizetype i = 0;
    while (i < templ.size()) {
        if (templ[i] == '<') {
            const qsizetype close = templ.indexOf('>', i + 1);
            if (close > i && close - i <= 10) {
                const QByteArray name = templ.mid(i + 1, close - i - 1);
                if (names.contains(name)) {
                    auto it = bytes.find(name);
                    if (it == bytes.end())
                        it = bytes.insert(name, platform::toWindows1252(
                                                    printing::labelText(v.value(name), printing::LabelLanguage::Plain)));
                    out += *it;
                    i = close + 1;
                    continue;
                }
            }
        }
        out += templ[i];
        ++i;
    }
    return out;
}

printing::labels::LabelWrite PrintLabelTemplate(const QString& icode, const QString& lotNo, double count, const QString&) {
    QFile f(AccLib::programFile(QStringLiteral("BRCD.txt")));
    QByteArray templ;
    const bool haveTemplate = f.open(QIODevice::ReadOnly) || f.exists();
    if (haveTemplate) {
        if (!f.isOpen())
            throw std::runtime_error(QStringLiteral("Cannot read %1: %2").arg(f.fileName(), f.errorString()).toStdString());
        templ = f.readAll();
    }
    bool found = false;
    QByteArray out = fillLabelTemplate(templ, icode, lotNo, count, &found);
    if (!haveTemplate) out.clear();
    out += "\r\n";
    printing::labels::replaceDevFile(out);
    if (!haveTemplate) return printing::labels::LabelWrite::NoTemplate;
    return found ? printing::labels::LabelWrite::Written : printing::labels::LabelWrite::NoBatch;
}

}  // namespace modTime
