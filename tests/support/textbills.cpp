/*
 * Fills the company and master databases with what a printed bill needs, and checks the text file
 * the printing leaves. Sales and returns take the same path: a header row in their own table, then
 * their lines in SLD, where Rec_Type tells the two apart. The checks read the file afresh at each
 * call.
 */
#include "support/textbills.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>

#include "core/globals.h"
#include "platform/printer.h"

namespace vt {

using platform::Row;

void seedBillCompany() {
    // The spaces around this name are not in the MCOMP row, so the two are equal only once
    // trimmed.
    AccLib::gCompanyName = QStringLiteral("  Sree Traders ");
    platform::insertRow(AccLib::gMasterConn, QStringLiteral("MCOMP"),
                        Row{{"COMPANY", "Sree Traders"}, {"ADD1", "12 Main Road"}, {"ADD2", "Ernakulam"}, {"STATE", "Kerala"},
                            {"PHONE1", "0484 222"}, {"VATNO", "V-1"}, {"CSTNO", "C-1"}, {"TINNO", "T-1"}});
    // Clears earlier rows, so that the one added next holds the only bill message.
    platform::execute(AccLib::gMasterConn, QStringLiteral("DELETE FROM PMETER"));
    platform::insertRow(AccLib::gMasterConn, QStringLiteral("PMETER"), Row{{"BillMessage", "Thank You"}});
    platform::insertRow(AccLib::gConn, QStringLiteral("BATCH"), Row{{"ICode", "I1"}, {"BhNo", "B1"}, {"Mrp", 100.0}});
    platform::insertRow(AccLib::gConn, QStringLiteral("BATCH"), Row{{"ICode", "I2"}, {"BhNo", "B2"}, {"Mrp", 50.0}});
}

void addLine(const char* table, const QString& no, const char* kind, double srno, const BillLine& l) {
    platform::insertRow(AccLib::gConn, QLatin1String(table),
                        Row{{"BillNo", no}, {"Rec_Type", QLatin1String(kind)}, {"SRNO", srno}, {"IName", QLatin1String(l.name)},
                            {"Qnty", l.qty}, {"Rate", l.rate}, {"Total", l.total}, {"ICode", QLatin1String(l.icode)},
                            {"BhNo", QLatin1String(l.bhno)}});
}

namespace {
void addDocument(const char* table, const char* kind, const QString& no, double bamt, const std::vector<BillLine>& lines,
                 const Row& more, const QDate& date) {
    // "Sr" is the first character of the number: "A12" gives "A".
    Row r{{"BillNo", no}, {"Sr", no.left(1)}, {"VDate", date}, {"BAmt", bamt}};
    // Set after the defaults, so a column named in `more` wins. The lines do not follow: they are
    // filed under `no` even if `more` changes BillNo.
    for (const auto& [c, v] : more.values()) r.set(c, v);
    platform::insertRow(AccLib::gConn, QLatin1String(table), r);
    for (std::size_t i = 0; i < lines.size(); ++i) addLine("SLD", no, kind, double(i + 1), lines[i]);
}
}  // namespace

void addBill(const QString& no, double bamt, const std::vector<BillLine>& lines, const Row& more, const QDate& date) {
    addDocument("SALE", "S", no, bamt, lines, more, date);
}

void addReturn(const QString& no, double bamt, const std::vector<BillLine>& lines, const Row& more) {
    addDocument("SALR", "L", no, bamt, lines, more, QDate(2026, 3, 5));
}

QByteArray devFile() {
    QFile f(AccLib::programFile(QStringLiteral("DEV.txt")));
    // A file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QStringList devLines() {
    QString all = QString::fromLatin1(devFile());
    QStringList lines = all.split(QStringLiteral("\r\n"));
    // "a\r\nb\r\n" splits into "a", "b" and "". Only that last piece is dropped, so a blank line
    // printed at the end is still counted.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

QByteArray crlf(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) out += platform::toWindows1252(l) + "\r\n";
    return out;
}

void expectDevFile(const QStringList& lines) {
    const QStringList got = devLines();
    for (int i = 0; i < std::max(got.size(), lines.size()); ++i)
        EXPECT_EQ(i < got.size() ? got[i].toStdString() : std::string("<none>"),
                  i < lines.size() ? lines[i].toStdString() : std::string("<none>"))
            << "line " << i + 1;
    // Compares the raw bytes too, since the split lines do not show whether the last one had its
    // CR LF.
    EXPECT_EQ(devFile(), crlf(lines));
}

}  // namespace vt
