#pragma once
// The monthly VAT summary of a kind (the twelve months of the financial year) and one month of it
// by tax head: rows of a label with the sums of its lines' stored taxable value and tax (none when
// the row has no line), a "Total :" row of the exact sums, and the text report both print.
#include <QDate>
#include <memory>
#include <optional>

#include "reports/kit/definition.h"
#include "reports/kit/textreport.h"
#include "reports/tax/heads.h"

namespace reports::tax {

struct SummaryRow {
    QString label;
    int month = 0;  // the month of a month row
    QString code;   // the tax code of a head row: its drill-down hands it on
    std::optional<Sums> sums;
};
// The months April to March of the financial year starting `yearStart`, every line of the kind
// whatever its code: one grouped statement.
std::vector<SummaryRow> monthlyVat(platform::Connection& c, Kind kind, const QDate& yearStart);
// The heads of the kind with their lines of that month of the financial year.
std::vector<SummaryRow> monthByHead(platform::Connection& c, Kind kind, const QDate& yearStart, int month);

// The grid: "Month" or "TAX HEAD", "ValueOn" and "Tax Amt" ("#0.00", empty without lines), the
// totals row on (255, 100, 255) bold across columns 1 to 4.
Definition summaryDefinition(const QString& caption, const QString& firstHeading, int taxWidth);
std::shared_ptr<Fill> summaryFill(const Definition& d, const std::vector<SummaryRow>& rows);
// The text report: 25 left, 25 right, 25 right after the margin, rules of 77.
TextLayout summaryLayout(const QString& title);

QString monthlyCaption(Kind kind);
inline const QString kHeadWiseCaption = QStringLiteral("Monthly Head Wise VAT Report");

}  // namespace reports::tax

namespace reports::tax {

// The lines of one tax code of a kind over a period, in date order, for the bill and item view.
struct VatLine {
    QString billNo, sr;
    QDate date;
    QString party, qty, code;
    std::optional<double> value, tax;
};
std::vector<VatLine> vatLines(platform::Connection& c, Kind kind, const QString& code, const Period& period);
inline const QString kBillItemCaption = QStringLiteral("VAT Report");
// The grid: "BillNo", "Date", "Customer", "Qty", "Tax", "Tax Values", "Tax Amt", the totals row
// "Total :" in column 3 on (100, 255, 100) bold across columns 1 to 11.
std::shared_ptr<Fill> vatLinesFill(const std::vector<VatLine>& lines);
// The text report: rules of 87 and the slots 11 L, 11 L, 26 L (cut 25), 5 R, 10 R, 12 R, 12 R.
TextLayout vatLinesLayout();

}  // namespace reports::tax
