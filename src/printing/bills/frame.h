#pragma once
// What every text bill writer shares: the print file "DEV.txt" written beside itself and put in
// place only when the bill is whole, the company record and the bill message, the bill's rows,
// the control bytes of the dot-matrix printers, the fields of fixed width and the words line.
#include <QChar>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/rows.h"

namespace printing::bills {

// ESC/P control bytes, each one character of the text and counted in every width.
inline const QString SI = QString(QChar(0x0F));   // condensed print on
inline const QString DC2 = QString(QChar(0x12));  // condensed print off
inline const QString SO = QString(QChar(0x0E));   // double width for the rest of the line
inline const QString FF = QString(QChar(0x0C));   // form feed
inline const QString ESC = QString(QChar(0x1B));

// The company record (MCOMP, first row) and the parameters' bill message (PMETER), read afresh
// from gMasterConn by every writer from the master connection; the company name is gCompanyName, trimmed.
struct Company {
    QString name, add1, add2, vatNo, cstNo, tinNo, phone1, phone2, state, billMessage;
    QString jurisdictionCity;  // this counter's printing setting, else the company's state
};
Company readCompany(platform::Connection& master);

// The first row of `table` (SALE, SALR, PERFORMA, ...) with that BillNo on the company connection; nullopt when
// there is none.
std::optional<platform::Row> readHeader(platform::Connection& company, const QString& table, const QString& number,
                                        const QString& extraColumn = {}, const QVariant& extraValue = {});
// The same, raising "Bill not found: <number>" when there is none.
platform::Row requireHeader(platform::Connection& company, const QString& table, const QString& number);
// The lines of a document (SLD and the like) with that BillNo and Rec_Type, in line-number order
// (SrNo), then in the order they were stored.
std::vector<platform::Row> readLines(platform::Connection& company, const QString& table, const QString& number, const QString& recType);
// The Mrp of the batch of a line; nullopt when the batch has no row.
std::optional<double> batchMrp(platform::Connection& company, const QVariant& icode, const QVariant& bhno);

// "DEV.txt" in the program folder, written as a whole: the writer writes into a file beside it
// through gPrintFile; commit() puts it in place of "DEV.txt" (created when missing). A writer
// that stops before commit() leaves the previous "DEV.txt" as it was.
class DevFile {
public:
    DevFile();
    ~DevFile();
    DevFile(const DevFile&) = delete;
    DevFile& operator=(const DevFile&) = delete;
    void line(const QString& text = QString());
    void blank(int count);
    // A text centred in `width` by CenterStr, then `end` and the line end.
    void centred(const QString& text, const QString& end = QString(), int width = 40);
    void commit();
private:
    QString part_;
    bool done_ = false;
};

// Fields: left-aligned (blanks after) and right-aligned (blanks before) in w; never cut.
QString L(const QString& text, int width);
QString R(const QString& text, int width);
// The value as text: Null empty, a number as plain number text, a date by the date rule; a
// control character typed into it is a blank (printableText), so only the layout's own control
// bytes reach the printer.
QString text(const QVariant& v);
// A number in a layout pattern; Null gives an empty field.
QString num(const QVariant& v, const char* pattern);
// The value of a field (0 for Null; a text read from its start).
double value(const QVariant& v);
// A date in the program's short-date form (a text kept as it is, control characters blanked).
QString date(const QVariant& v);
// The words of a bill amount taken to a whole number, then "Only", between SI and DC2.
QString wordsLine(const QVariant& amount);
// The words alone (no "Only").
QString words(double amount);
// 0 .. count blanks (count below 0 gives none).
QString blanks(int count);

}  // namespace printing::bills
