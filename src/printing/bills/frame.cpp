#include "printing/bills/frame.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/accvalues.h"
#include "core/amountwords.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/printfile.h"
#include "printing/settings.h"
#include "printing/values.h"

namespace printing::bills {

using platform::Row;

namespace {
QString field(const Row& r, const char* column) { return text(r.value(QLatin1String(column))); }
}  // namespace

Company readCompany(platform::Connection& master) {
    Company c;
    c.name = printableText(AccLib::gCompanyName.trimmed());
    const auto params = platform::select(master, QStringLiteral("SELECT * FROM PMETER"));
    if (!params.empty()) c.billMessage = field(Row::from(params.front()), "BillMessage");
    const auto comp = platform::select(master, QStringLiteral("SELECT * FROM MCOMP"));
    if (!comp.empty()) {
        const Row r = Row::from(comp.front());
        c.add1 = field(r, "ADD1");
        c.add2 = field(r, "ADD2");
        c.vatNo = field(r, "VATNO");
        c.cstNo = field(r, "CSTNO");
        c.tinNo = field(r, "TINNO");
        c.phone1 = field(r, "PHONE1");
        c.phone2 = field(r, "PHONE2");
        c.state = field(r, "STATE");
    }
    c.jurisdictionCity = printableText(counterPrintSettings().jurisdictionCity);
    if (c.jurisdictionCity.isEmpty()) c.jurisdictionCity = c.state;
    return c;
}

std::optional<Row> readHeader(platform::Connection& company, const QString& table, const QString& number, const QString& extraColumn,
                              const QVariant& extraValue) {
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE BillNo = ?").arg(table);
    platform::Params params{number};
    if (!extraColumn.isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(extraColumn);
        params.push_back(extraValue);
    }
    sql += QStringLiteral(" ORDER BY BillNo");
    const auto rows = platform::select(company, sql, params);
    if (rows.empty()) return std::nullopt;
    return Row::from(rows.front());
}

Row requireHeader(platform::Connection& company, const QString& table, const QString& number) {
    auto r = readHeader(company, table, number);
    if (!r) throw std::runtime_error(QStringLiteral("Bill not found: %1").arg(number).toStdString());
    return *r;
}

std::vector<Row> readLines(platform::Connection& company, const QString& table, const QString& number, const QString& recType) {
    std::vector<Row> lines;
    for (const QSqlRecord& r :
         platform::select(company, QStringLiteral("SELECT * FROM %1 WHERE BillNo = ? AND Rec_Type = ? ORDER BY ID").arg(table),
                          {number, recType}))
        lines.push_back(Row::from(r));
    std::vector<std::pair<double, std::size_t>> order;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QVariant v = lines[i].value(QStringLiteral("SrNo"));
        order.emplace_back(isNull(v) || v.toString().trimmed().isEmpty() ? std::numeric_limits<double>::infinity()
                                                                          : AccLib::NullToNum(v),
                           i);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Row> sorted;
    sorted.reserve(lines.size());
    for (const auto& [position, i] : order) sorted.push_back(std::move(lines[i]));
    return sorted;
}

std::optional<double> batchMrp(platform::Connection& company, const QVariant& icode, const QVariant& bhno) {
    const auto rows = platform::select(company, QStringLiteral("SELECT Mrp FROM BATCH WHERE ICode = ? AND BhNo = ?"),
                                       {icode, bhno});
    if (rows.empty()) return std::nullopt;
    return AccLib::NullToNum(rows.front().value(QStringLiteral("Mrp")));
}

DevFile::DevFile() {
    const QString dev = AccLib::programFile(QStringLiteral("DEV.txt"));
    part_ = dev + QStringLiteral(".part");
    AccLib::gPrintFile.close();
    AccLib::gPrintFile.open(part_);
}

DevFile::~DevFile() {
    if (done_) return;
    try {
        AccLib::gPrintFile.close();
    } catch (...) {
    }
    QFile::remove(part_);
}

void DevFile::line(const QString& text) { AccLib::gPrintFile.writeLine(text); }

void DevFile::blank(int count) { AccLib::gPrintFile.writeBlankLines(std::max(0, count)); }

void DevFile::centred(const QString& text, const QString& end, int width) {
    AccLib::CenterStr(text, width);
    AccLib::gPrintFile.writeLine(end);
}

void DevFile::commit() {
    AccLib::gPrintFile.close();
    const QString dev = AccLib::programFile(QStringLiteral("DEV.txt"));
    if (QFile::exists(dev) && !QFile::remove(dev))
        throw std::runtime_error(QStringLiteral("Cannot replace %1: it is held by another program").arg(dev).toStdString());
    if (!QFile::rename(part_, dev))
        throw std::runtime_error(QStringLiteral("Cannot write %1").arg(dev).toStdString());
    done_ = true;
}

QString L(const QString& text, int width) { return AccLib::PadRight(text, width); }
QString R(const QString& text, int width) { return AccLib::PadLeft(text, width); }

QString text(const QVariant& v) { return printableText(PlainText(v)); }

QString num(const QVariant& v, const char* pattern) {
    if (isNull(v)) return QString();
    return AccLib::FormatNumber(NumberOf(v), QLatin1String(pattern));
}

double value(const QVariant& v) { return NumberOf(v); }

QString date(const QVariant& v) { return printableText(DateText(v)); }

QString words(double amount) {
    const double whole = AccLib::WholeAmount(amount);
    if (whole > double(std::numeric_limits<int>::max())) throw std::overflow_error("Overflow");
    if (whole <= 0) return QString();
    const int n = int(whole);
    return AccLib::AmountInWords(n);
}

QString wordsLine(const QVariant& amount) { return SI + words(value(amount)) + QStringLiteral("Only") + DC2; }

QString blanks(int count) { return count > 0 ? QString(count, QLatin1Char(' ')) : QString(); }

}  // namespace printing::bills
