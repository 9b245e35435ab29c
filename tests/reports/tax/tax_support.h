/*
 * Writes TAX and SLD rows straight through AccLib::gConn and turns a FlexGrid into string lists,
 * so that a test can compare a whole grid in one assertion. The company connection must be open
 * before a row is written; the grid helpers only read.
 */
#pragma once
// The tax heads and stored lines the VAT report tests share.
#include <QDate>
#include <QStringList>

#include "core/globals.h"
#include "platform/widgets.h"
#include "support/fixture.h"
#include "support/texts.h"

namespace taxtest {
inline void head(const char* code, const char* name, const char* type, double rate) {
    platform::execute(AccLib::gConn,
                      s("INSERT INTO TAX (TaxCode, TaxName, TaxType, TaxRate, STax, OnInclusive, OnMrp) VALUES (?,?,?,?,0,'0','0')"),
                      {s(code), s(name), s(type), rate});
}
// A stored line holding its figures (value and tax as billed).
inline void stored(const char* kind, const char* bill, const QDate& d, const char* tax, double value, double taxAmt) {
    // value is bound twice, as Total and as TaxValue, and taxAmt beside it, so the line already
    // has its figures; Sr is 'A' and Qnty 1.
    platform::execute(AccLib::gConn,
                      s("INSERT INTO SLD (Rec_Type, BillNo, Sr, VDate, Tax, Total, Qnty, TaxValue, TaxAmt) VALUES (?,?,'A',?,?,?,1,?,?)"),
                      {s(kind), s(bill), d, s(tax), value, value, taxAmt});
}

inline QStringList gridRow(const platform::FlexGrid* g, int r) {
    QStringList out;
    for (int c = 0; c < g->Cols(); ++c) out << g->TextMatrix(r, c);
    return out;
}
inline std::vector<QStringList> gridRows(const platform::FlexGrid* g) {
    std::vector<QStringList> out;
    for (int r = 0; r < g->Rows(); ++r) out.push_back(gridRow(g, r));
    return out;
}

}  // namespace taxtest
