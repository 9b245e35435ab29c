#pragma once
// The multi-bill print: the sale bills of a date range, the two parameters the print reads, and
// every ticked bill printed through PrintSaleBill in list order.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "printing/bills/dispatch.h"

class QWidget;

namespace printing {

// One row of the list, as shown.
struct ListedBill {
    QString billNo, date, customer, total, discount, taxAmt, billAmt;
};
// The bills dated from `from` to `upto`, both included, in bill-number order (a bill without a
// date is not listed).
std::vector<ListedBill> BillsBetween(platform::Connection& company, const QDate& from, const QDate& upto);

// PMETER's SaleBillFormat and RPTSale (empty for Null or no row).
struct BillFormat {
    QString saleBillFormat;
    QString rptSale;
};
BillFormat ReadBillFormat(platform::Connection& master);

struct MultiBillOutcome {
    int printed = 0;                 // bills sent or shown
    int staged = 0;
    bool noReportName = false;       // "RPTFormat" without RPTSale: the run stopped
    bool printsNothing = false;      // the key prints nothing here (the ticked bills were staged)
    std::vector<QWidget*> previews;  // one per bill of an "RPTFormat" run
};
// Prints the ticked bills, in the order given: to the viewer when `toViewer`, else to the text
// printer, `copies` jobs a bill (a whole number; 1 when it is not one or below 1). A failure
// ends the run (the bills before it stay printed) and is thrown.
MultiBillOutcome PrintCheckedBills(const StagingConnections& c, const BillFormat& format, const QStringList& bills,
                                   bool toViewer, int copies);

// The copy count of the "Copy" box: a whole number of 1 or more, else 1.
int copiesOf(const QString& text);

}  // namespace printing
