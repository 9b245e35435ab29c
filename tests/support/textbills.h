#pragma once
// Test data of the printed bills: a company record and bill message, sale bills and returns
// with their lines, and the bytes of "DEV.txt".
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/rows.h"

namespace vt {

struct BillLine {
    const char* name;
    double qty, rate, total;
    const char* icode = "";
    const char* bhno = "";
};

// MCOMP "Sree Traders", 12 Main Road, Ernakulam, VAT "V-1", CST "C-1", phone "0484 222"; the
// bill message "Thank You"; batches I1/B1 (MRP 100) and I2/B2 (MRP 50). gCompanyName is set.
void seedBillCompany();
// A sale bill of 5 March 2026 with its lines of kind "S" (numbered 1, 2, ...); `more` sets or
// overrides header columns.
void addBill(const QString& no, double bamt, const std::vector<BillLine>& lines, const platform::Row& more = {},
             const QDate& date = QDate(2026, 3, 5));
void addLine(const char* table, const QString& no, const char* kind, double srno, const BillLine& l);
// A sale return of 5 March 2026 with its lines of kind "L".
void addReturn(const QString& no, double bamt, const std::vector<BillLine>& lines, const platform::Row& more = {});

QByteArray devFile();
// Its lines without their CR LF ends.
QStringList devLines();
// "DEV.txt" is exactly these lines, each ended by CR LF.
void expectDevFile(const QStringList& lines);
QByteArray crlf(const QStringList& lines);

}  // namespace vt
