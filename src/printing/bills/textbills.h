#pragma once
// The text bill writers: each turns one saved document into "DEV.txt" in the program folder
// (Windows-1252, CR LF, the dot-matrix printers' control bytes kept), in the layout of its
// format key. A writer reads the document from the company connection and the company record
// and parameters from the master connection; "DEV.txt" is replaced only when the whole document is
// written, so a failure leaves the previous one. A writer that has nothing to print for a number
// without its header row raises "Bill not found: <number>" and leaves "DEV.txt" as it was.
// Every failure is thrown; the caller's guard shows "Error :" and the description.
#include <QString>

#include "platform/db.h"

namespace printing {

// The connections a text bill reads: the company data (the document, its lines and batches) and
// the master database (the company record and the parameters).
struct BillConnections {
    platform::Connection& company;
    platform::Connection& master;
};

}  // namespace printing

namespace AccLib {

// Sale bills (SALE and its SLD lines of kind "S").
void PrintBillSFormat1(const printing::BillConnections& c, const QString& billNo);  // 65 columns, item block of 17 lines
void PrintBillSFormat2(const printing::BillConnections& c, const QString& billNo);  // 40-column cash memo with batches and returns;
                                                // a missing bill gives the heading block alone
void PrintBillSFormat3(const printing::BillConnections& c, const QString& billNo);  // 76-column "<< Tax Invoice >>"
void PrintBillSFormat4(const printing::BillConnections& c, const QString& billNo);  // 76-column invoice
// 40-column "CASH MEMO" with VAT, tender split and coupon blocks; the caption changes nothing.
void PrintBillSFormat5(const printing::BillConnections& c, const QString& billNo, const QString& caption = QString());
void PrintBillSFormat7(const printing::BillConnections& c, const QString& billNo);  // 40-column "CASH MEMO (INC TAX)"

// The sale-return note (SALR and its SLD lines of kind "L"), the layout of SFormat2.
void PrintSaleReturnBill(const printing::BillConnections& c, const QString& returnNo);

}  // namespace AccLib

namespace modTime {

// 80-column bills with twelve item lines a page (page foot with the running total, page top and
// continuation heading); a missing bill gives the layout's short file.
void PrintBillSFormat6(const printing::BillConnections& c, const QString& billNo);  // "TAX INVOICE"
void PrintBillSFormat8(const printing::BillConnections& c, const QString& billNo);  // "ESTIMATE"
void PrintBillSFormat9(const printing::BillConnections& c, const QString& billNo);  // "Cash Memo" on SFormat6's frame

// Proforma invoices (PERFORMA of series "S" and its SLD lines of kind "M") on the layout of
// SFormat1: "PerForma1" with the company lines and the bill amount, "PerForma2" headed
// "ESTIMATE" with the goods amount. A missing proforma raises "Bill not found: <number>".
void PrintProformaFormat1(const printing::BillConnections& c, const QString& proformaNo);
void PrintProformaFormat2(const printing::BillConnections& c, const QString& proformaNo);

}  // namespace modTime
