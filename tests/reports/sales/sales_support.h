#pragma once
// The sale and purchase reports' company: bills of two financial years and two series, salesmen,
// customers (one name no account bears, walk-in bills without an account), makers and
// categories, a line without a product row, lines of every kind the reports read (sale,
// purchase, return, proforma and conversion), purchases with line, lot and bill discounts and a
// code without a tax row, vouchers (two on one bill, one without its bill); and the grids read
// back whole.
#include <QApplication>
#include <QDate>
#include <QStringList>
#include <QTest>
#include <ostream>
#include <vector>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/rows.h"
#include "platform/widgets.h"
#include "reports/kit/definition.h"
#include "support/fixture.h"
#include "support/reportwindows.h"
#include "support/texts.h"
namespace salestest {
inline QStringList row(std::initializer_list<const char*> cells) {
    QStringList out;
    for (const char* c : cells) out << s(c);
    return out;
}
using Rows = std::vector<QStringList>;

// The grid's rows, columns `from` to `to`.
inline Rows cells(platform::FlexGrid* g, int from, int to) {
    Rows out;
    for (const QStringList& r : vt::gridRows(g)) out.push_back(r.mid(from, to - from + 1));
    return out;
}
// A fill as a grid shows it (heading row, rows, spacer, totals row), columns `from` to `to`.
inline Rows shown(const std::shared_ptr<reports::Fill>& fill, int from, int to) {
    platform::FlexGrid g;
    g.setFixedCols(0);
    g.setCols(12);
    g.showReport(reports::gridReport(fill, true));
    return cells(&g, from, to);
}

inline void doubleClickRow(platform::FlexGrid* g, int row) {
    const QPoint at = g->visualItemRect(g->item(row, 1)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

inline QString centred(const QString& t, int width) {
    const QString pad(std::max(0, (width - int(t.size())) / 2), QLatin1Char(' '));
    return pad + t + pad;
}

template <class Base = vt::CompanyTest>
class SaleData : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure() || this->IsSkipped()) return;
        AccLib::gShortDateFormat = s("dd/MM/yyyy");
        AccLib::gFromDate = QDate(2026, 4, 1);
        AccLib::gCompanyName = s("VANTREL STORES");
        AccLib::gAdd1 = s("MAIN ROAD");
        AccLib::gAdd2 = s("KOCHI");
        AccLib::gLeftMargin = 0;
        AccLib::gBookMode = s("SALE");
        seed();
    }

    static void insert(const char* table, const platform::Row& r) { platform::insertRow(AccLib::gConn, s(table), r); }

    static void bill(const char* sr, const char* no, const QDate& d, const char* acno, const char* acname, const char* sman,
                     const char* pamt, double samt, const QVariant& disc, const QVariant& tax, const QVariant& bamt,
                     const char* cust = "", const char* mobile = "") {
        insert("SALE", {{s("Sr"), s(sr)}, {s("BillNo"), s(no)}, {s("VDate"), d}, {s("AcNo"), s(acno)}, {s("AcName"), s(acname)},
                        {s("SMan"), s(sman)}, {s("Pamt_Type"), s(pamt)}, {s("SAmt"), samt}, {s("Discount"), disc},
                        {s("TaxAmt"), tax}, {s("BAmt"), bamt}, {s("CustName"), s(cust)}, {s("Mobile"), s(mobile)},
                        {s("DiscRate"), 0.0}});
    }
    struct L {
        const char *kind, *sr, *bill;
        QDate date;
        const char *icode, *iname, *acno, *acname;
        QVariant qty, rate, total;
        platform::Row more = {};
    };
    static void line(const L& l) {
        platform::Row r{{s("Rec_Type"), s(l.kind)}, {s("Sr"), s(l.sr)},        {s("BillNo"), s(l.bill)},
                        {s("VDate"), l.date},       {s("ICode"), s(l.icode)},  {s("IName"), s(l.iname)},
                        {s("AcNo"), s(l.acno)},     {s("ACNAME"), s(l.acname)}, {s("Qnty"), l.qty},
                        {s("Rate"), l.rate},        {s("Total"), l.total},      {s("CounterNo"), s("B")}};
        for (const auto& [c, v] : l.more.values()) r.set(c, v);
        insert("SLD", r);
    }

    void seed() {
        for (const char* code : {"A1", "B2"}) insert("SMAN", {{s("SCode"), s(code)}, {s("SName"), s(code)}});
        insert("HEAD", {{s("AcNo"), s("C1")}, {s("AcName"), s("RAVI")}, {s("AcType"), s("C")}});
        insert("HEAD", {{s("AcNo"), s("C2")}, {s("AcName"), s("ANU")}, {s("AcType"), s("C")}});
        insert("HEAD", {{s("AcNo"), s("P9")}, {s("AcName"), s("SUPPLIER")}, {s("AcType"), s("S")}});
        insert("PRODUCT", {{s("ICode"), s("I1")}, {s("IName"), s("APPLE")}, {s("Company"), s("ACME")}, {s("IGroup"), s("FRUIT")}});
        insert("PRODUCT", {{s("ICode"), s("I2")}, {s("IName"), s("BREAD")}, {s("Company"), s("BAKERS")}, {s("IGroup"), s("BAKERY")}});
        insert("PRODUCT", {{s("ICode"), s("I3")}, {s("IName"), s("CAKE")}, {s("Company"), s("BAKERS")}, {s("IGroup"), s("BAKERY")}});
        for (const char* c : {"BAKERS", "ACME"}) insert("COMPANY", {{s("CompName"), s(c)}});
        for (const char* g : {"FRUIT", "BAKERY"}) insert("IGROUP", {{s("GName"), s(g)}});
        insert("TAX", {{s("TaxCode"), s("T5")}, {s("TaxName"), s("VAT 5")}, {s("TaxRate"), 5.0}});

        // Sale bills: S/1 and T/1 share a number in two series; S/3 is of the year before.
        bill("S", "1", QDate(2026, 4, 1), "C1", "RAVI", "A1", "Cash", 100, 0.0, 5.0, 105.0, "RAVI K", "900");
        bill("T", "1", QDate(2026, 4, 15), "C2", "ANU", "A1", " p ", 200, 10.0, 9.5, 199.5);
        bill("S", "2", QDate(2026, 4, 30), "", "CASH", "B2", "Credit", 50.004, QVariant(), QVariant(), 52.5);
        bill("S", "5", QDate(2026, 5, 2), "", "WALK IN", "B2", "CASH", 0.5, 0.0, 0.0, 0.5);
        bill("S", "4", QDate(2027, 3, 31), "C1", "RAVI", "B2", "CreditCard", 40, 0.0, 0.4, 40.4);
        bill("S", "3", QDate(2025, 4, 10), "C1", "RAVI", "A1", "Cash", 300, 0.0, 0.0, 300.0);
        bill("S", "6", QDate(2026, 6, 1), "", "CASH", "B2", "Cash", -2, 0.0, 0.0, -2.0);

        // Their sale lines; a line of a product without a product row; a returned line.
        line({"S", "S", "1", QDate(2026, 4, 1), "I1", "APPLE", "C1", "RAVI", 2.0, 10.0, 20.0,
              {{s("NetSRate"), 10.5}, {s("NetSAmt"), 21.0}, {s("Free"), 1.0}, {s("LotNo"), s("9000001")}}});
        line({"S", "S", "1", QDate(2026, 4, 1), "I2", "BREAD", "C1", "RAVI", 1.0, 13.0, 13.0, {{s("NetSAmt"), 13.0}}});
        line({"S", "T", "1", QDate(2026, 4, 15), "I1", "APPLE", "C2", "ANU", 5.0, 10.5, 52.5, {{s("NetSAmt"), 52.5}}});
        line({"S", "S", "2", QDate(2026, 4, 30), "I3", "CAKE", "", "CASH", 1.0, 10.004, 10.004});
        line({"S", "S", "2", QDate(2026, 4, 30), "I3", "CAKE", "", "CASH", 1.0, 10.004, 10.004});
        line({"S", "S", "2", QDate(2026, 4, 30), "X9", "LOOSE", "", "CASH", 2.5, QVariant(), QVariant()});
        line({"S", "S", "4", QDate(2027, 3, 31), "I1", "APPLE", "C1", "RAVI", 1.0, 13.0, 13.0, {{s("NetSAmt"), 13.0}}});
        line({"S", "S", "3", QDate(2025, 4, 10), "I1", "APPLE", "C1", "RAVI", 4.0, 10.0, 40.0, {{s("NetSAmt"), 40.0}}});
        line({"S", "S", "5", QDate(2026, 5, 2), "I2", "BREAD", "", "WALK IN", -1.0, 13.0, -13.0});
        line({"L", "S", "R1", QDate(2026, 4, 1), "I1", "APPLE", "C1", "RAVI", 1.0, 10.0, 10.0});

        // Purchases: P1 with a line, lot and bill discount and a tax of 5 %; P2 of a code
        // without a tax row and without a bill discount.
        insert("PUR", {{s("Sr"), s("P")}, {s("Billno"), s("P1")}, {s("VDate"), QDate(2026, 4, 10)}, {s("AcName"), s("SUPPLIER")},
                       {s("DiscRate"), 2.0}, {s("BAmt"), 956.97}});
        insert("PUR", {{s("Sr"), s("P")}, {s("Billno"), s("P2")}, {s("VDate"), QDate(2026, 4, 12)}, {s("AcName"), s("SUPPLIER")},
                       {s("BAmt"), 30.0}});
        line({"P", "P", "P1", QDate(2026, 4, 10), "I1", "APPLE", "P9", "SUPPLIER", 10.0, 100.0, 1000.0,
              {{s("Disc"), 5.0}, {s("LotDisc"), 20.0}, {s("Tax"), s("T5")}, {s("LotNo"), s("9000002")}}});
        line({"P", "P", "P2", QDate(2026, 4, 12), "I2", "BREAD", "P9", "SUPPLIER", 3.0, 10.0, 30.0, {{s("Tax"), s("ZZ")}}});

        // A proforma invoice and a proforma purchase, and a stock conversion's lines of the same
        // kinds under its own number.
        insert("PERFORMA", {{s("Sr"), s("S")}, {s("BillNo"), s("7")}, {s("VDate"), QDate(2026, 4, 5)}, {s("AcName"), s("RAVI")}});
        insert("PERFORMA", {{s("Sr"), s("P")}, {s("BillNo"), s("8")}, {s("VDate"), QDate(2026, 4, 7)}, {s("AcName"), s("SUPPLIER")}});
        line({"M", "S", "7", QDate(2026, 4, 5), "I2", "BREAD", "C1", "RAVI", 2.0, 15.0, 30.0});
        line({"M", "", "PKT1", QDate(2026, 4, 6), "I1", "APPLE", "", "", 1.0, 10.0, 10.0});
        line({"K", "P", "8", QDate(2026, 4, 7), "I1", "APPLE", "P9", "SUPPLIER", 1.0, 50.0, 50.0});
        line({"K", "", "PKT1", QDate(2026, 4, 6), "I3", "CAKE", "", "", 1.0, QVariant(), QVariant()});

        // Vouchers: two on bill 2, one whose bill was never saved.
        auto voucher = [](const char* bill, const QDate& d, const char* type, const char* no, const char* name, double amt) {
            insert("VOUCHERS", {{s("BILLNO"), s(bill)}, {s("VDATE"), d}, {s("VOUCHERTYPE"), s(type)}, {s("VOUCHERNO"), s(no)},
                                {s("VOUCHERNAME"), s(name)}, {s("VOUCHERAMT"), amt}});
        };
        voucher("2", QDate(2026, 4, 30), "LOYAL", "V1", "GOLD", 10);
        voucher("2", QDate(2026, 4, 30), "GIFT", "V2", "FESTIVE", 5.5);
        voucher("999", QDate(2026, 4, 30), "LOYAL", "V3", "GOLD", 20);
        voucher("5", QDate(2026, 5, 2), "LOYALTY", "V4", "SILVER", 0.5);
    }
};

}  // namespace salestest
