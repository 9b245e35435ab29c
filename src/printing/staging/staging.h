#pragma once
// Print staging: one saved document copied into the staging tables LOCALSALE (one header row)
// and LOCALSLD (its item rows, then one trailing row), every value as text, for the page layouts
// of the report names. Each call replaces whatever was staged before, by any writer; the caller
// prints the rows before anything else is staged.
//
// A staging runs in one transaction on the staging database, the emptying included: when a
// read or a write fails, the previous staging stays whole and the error goes to the caller.
#include <QString>

#include "platform/db.h"

namespace documents {
struct Kind;
}

namespace printing {

// The connections a staging reads and writes: the company data (the document and its look-ups),
// the master database (the company record) and the staging database.
struct StagingConnections {
    platform::Connection& company;
    platform::Connection& master;
    platform::Connection& staging;
};

}  // namespace printing

namespace modTime {

// A saved sale bill: its sold lines, then a heading row and the lines taken back. The page
// length changes nothing (every caller gives 22). Leaves the staging connection closed.
void StageSaleBill(const printing::StagingConnections& c, const QString& billNo, int pageLength);
// A saved sale return (credit note). Opens the master and company connections when closed.
void StageSaleReturn(const printing::StagingConnections& c, const QString& returnNo);
// A saved proforma invoice (series "S" of PERFORMA) and a saved proforma purchase (series "P").
void StageProforma(const printing::StagingConnections& c, const QString& proformaNo);
void StageProformaPurchase(const printing::StagingConnections& c, const QString& proformaNo);
// A saved purchase-return voucher, purchase bill and purchase order.
void StagePurchaseReturn(const printing::StagingConnections& c, const QString& voucherNo);
void StagePurchase(const printing::StagingConnections& c, const QString& billNo);
void StagePurchaseOrder(const printing::StagingConnections& c, const QString& orderNo);
// A saved transfer entry of its kind (documents::transferIn() or transferOut()): the store and
// date of its first line in the header row, its lines in line-number order.
void StageTransfer(const printing::StagingConnections& c, const documents::Kind& transfer, const QString& entryNo);

}  // namespace modTime

namespace QelLib {

// A saved sale order (the head office's when `c.company` points there): with a series, the
// order of that series only (one number may stand in two series), its header and its lines;
// without one, the number's header and its lines of every series. Leaves the staging connection
// closed.
void StageSaleOrder(const printing::StagingConnections& c, const QString& billNo, const QString& series = {});

}  // namespace QelLib
