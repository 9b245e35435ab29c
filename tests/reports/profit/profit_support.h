/*
 * Feeds report tests by writing single rows straight into the company's tables and reads a
 * report's fill back as plain string rows to compare. A fixture runs the base SetUp first, then
 * setUpShop() for the globals, then the row helpers, and only then the report. The inserts are
 * independent of each other: a bill's header is not summed from its lines, and a line does not
 * move its batch's stock. A test must therefore supply figures that agree, or recalculate the
 * stock itself.
 */
#pragma once
// The profit and register reports' test company: sale and purchase bills with their lines,
// returns, batches and the computers' series, inserted by name; and the rows of a report fill.
#include <QDate>
#include <QStringList>
#include <memory>

#include "core/globals.h"
#include "reports/kit/definition.h"
#include "support/fixture.h"
#include "support/texts.h"

namespace profittest {
inline QStringList cells(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* c : list) out << s(c);
    return out;
}
// An invalid QVariant binds as SQL NULL, which differs from 0.0: a batch can have no rate at all
// or a rate of zero.
inline const QVariant null;

// Every row of a fill, then its totals row (when the definition has one).
inline std::vector<QStringList> allRows(reports::Fill& f) {
    std::vector<QStringList> out;
    // An empty page ends the loop. Twelve months in full pages of three take four calls, and a
    // fifth returns nothing.
    for (auto page = f.next(3); !page.empty(); page = f.next(3)) out.insert(out.end(), page.begin(), page.end());
    // Asked for after the last page, so a fill that sums while paging has already passed over its
    // rows.
    if (f.definition().hasTotals()) out.push_back(f.totalsRow());
    return out;
}
// Columns [from, to] of each row.
inline std::vector<QStringList> columns(const std::vector<QStringList>& rows, int from, int to) {
    std::vector<QStringList> out;
    // Both ends are included, hence the + 1: from 1 to 5 gives mid(1, 5), five cells without
    // column 0.
    for (const QStringList& r : rows) out.push_back(r.mid(from, to - from + 1));
    return out;
}

// A sale line's stored net figures.
struct Net {
    // Tests fill these by position, so the order matters: {5.0, 5.0, null, null} is a line with a
    // sale figure but no cost.
    QVariant sRate = null, sAmt = null, pRate = null, pAmt = null;
};

// The window tests pass a form fixture as Base. Because Base is a template parameter, its members
// need this-> to be found.
template <class Base = vt::CompanyTest>
class ShopData : public Base {
protected:
    void setUpShop() {
        AccLib::gShortDateFormat = s("dd/MM/yyyy");
        AccLib::gFromDate = QDate(2026, 4, 1);
        // Expected text reports centre this name and the first address line, so changing either
        // breaks their comparisons.
        AccLib::gCompanyName = s("VANTREL STORES");
        AccLib::gAdd1 = s("MAIN ROAD");
        AccLib::gAdd2 = s("CITY");
        AccLib::gLeftMargin = 0;
    }
    void product(const char* code, const char* name) {
        this->company(s("INSERT INTO PRODUCT (Icode, IName) VALUES (?,?)"), {s(code), s(name)});
    }
    // A plain insert, so repeating a code and number adds a second batch under the same key.
    // CurQty stays as given, even with an opening quantity, until the stock is recalculated.
    void batch(const char* code, const QVariant& bhno, const QVariant& prate, const QVariant& nrate = null,
               const QVariant& opqty = 0.0, const QVariant& curqty = 0.0) {
        this->company(s("INSERT INTO BATCH (ICode, Bhno, IName, PRate, NRate, OpQty, CurQty) VALUES (?,?,?,?,?,?,?)"),
                      {s(code), bhno, s(code), prate, nrate, opqty, curqty});
    }
    // The bill comes before the series here, the reverse of SaleHead, and swapped strings still
    // compile. The total is not worked out from quantity and rate; it stays NULL unless passed.
    void line(const char* kind, const char* bill, const char* sr, const QVariant& date, const char* code, const QVariant& bhno,
              const QVariant& qty, const QVariant& rate, const QVariant& total = null, const QVariant& free = 0.0,
              const Net& net = {}, const char* name = nullptr) {
        this->company(s("INSERT INTO SLD (Rec_Type, BillNo, Sr, VDate, ICode, IName, BhNo, Qnty, Free, Rate, Total, NetSRate, "
                        "NetSAmt, NetPRate, NetPAmt, CounterNo) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'B')"),
                      {s(kind), s(bill), s(sr), date, s(code), s(name ? name : code), bhno, qty, free, rate, total, net.sRate,
                       net.sAmt, net.pRate, net.pAmt});
    }
    struct SaleHead {
        const char *sr, *bill;
        QDate date;
        const char *acNo = "CASH", *acName = "CASH";
        QVariant custName = null, mobile = null;
        QVariant sAmt = null, discount = null, taxAmt = null, bAmt = null;
        QVariant addAmt = null, roundOff = null;
        QVariant cash = null, card = null, cheque = null, credit = null, voucher = null, drCr = null;
        QVariant drCrNo = null, user = null, time = null;
    };
    void sale(const SaleHead& h) {
        this->company(s("INSERT INTO SALE (Sr, BillNo, VDate, AcNo, AcName, CustName, Mobile, SAmt, Discount, TaxAmt, BAmt, "
                        "AddAmt, RoundOff, CASHAMT, CARDAMT, CHQAMT, CREDTAMT, VDISC, DrCr, DRCRNO, InvUser, InvTime, DiscRate) "
                        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0)"),
                      {s(h.sr), s(h.bill), h.date, s(h.acNo), s(h.acName), h.custName, h.mobile, h.sAmt, h.discount, h.taxAmt,
                       h.bAmt, h.addAmt, h.roundOff, h.cash, h.card, h.cheque, h.credit, h.voucher, h.drCr, h.drCrNo, h.user,
                       h.time});
    }
    struct PurHead {
        const char *sr, *bill;
        QDate date;
        // pDate holds text because tests store both 2026-04-30 and 31/05/2026; the monthly
        // purchases go by it, not by the entry date above.
        QVariant pBillNo = null, pDate = null;
        QVariant acName = s("SUPPLIER");
        QVariant sAmt = null, disc = null, taxAmt = null, other = null, bAmt = null;
        QVariant type = s("Cash");
    };
    void purchase(const PurHead& h) {
        this->company(s("INSERT INTO PUR (Sr, Billno, VDate, PBillNo, PDate, AcName, SAmt, DiscAmt, TaxAmt, Other, BAmt, Pamt_Type, "
                        "DiscRate) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,0)"),
                      {s(h.sr), s(h.bill), h.date, h.pBillNo, h.pDate, h.acName, h.sAmt, h.disc, h.taxAmt, h.other, h.bAmt,
                       h.type});
    }
    // A return header (SALR or PURR) with its amount.
    void returned(const char* table, const char* sr, const char* bill, const QDate& date, const QVariant& bAmt) {
        // A table name cannot be a bound parameter, so it is spliced into the text while the
        // values stay bound.
        this->company(QStringLiteral("INSERT INTO %1 (Sr, BillNo, VDate, BAmt) VALUES (?,?,?,?)").arg(s(table)),
                      {s(sr), s(bill), date, bAmt});
    }
    void computer(const char* name, const char* sr) {
        this->company(s("INSERT INTO ComputerSr (ComputerName, Sr) VALUES (?,?)"), {s(name), s(sr)});
    }
    void account(const char* acNo, const char* name, const QVariant& mobile) {
        this->company(s("INSERT INTO HEAD (AcNo, AcName, MNo) VALUES (?,?,?)"), {s(acNo), s(name), mobile});
    }
};

using ShopTest = ShopData<>;

}  // namespace profittest
