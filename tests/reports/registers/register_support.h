#pragma once
// The daily register's test shop: three computers, two of them sharing series "A", series "C"
// that no computer names; sale bills of May 2026 with their tender split and round-off texts,
// one the day before and one the day after; purchases (one booked from a sale) and a sale return.
#include "reports/profit/profit_support.h"

namespace registertest {

using namespace profittest;

template <class Base = vt::CompanyTest>
class RegisterShop : public ShopData<Base> {
protected:
    void setUpRegister() {
        this->setUpShop();
        this->computer("PC1", "A");
        this->computer("PC2", "A");
        this->computer("PC3", "B");
        this->account("C001", "RAVI TRADERS", s("9800000001"));
        this->account("C002", "ANIL", null);
        using H = typename ShopData<Base>::SaleHead;
        H a1{.sr = "A", .bill = "00001", .date = QDate(2026, 5, 1), .acNo = "C001", .acName = "RAVI TRADERS"};
        a1.custName = s("  "), a1.mobile = s(""), a1.sAmt = 100.0, a1.discount = 5.0, a1.taxAmt = 5.25, a1.bAmt = 100.25;
        a1.addAmt = 1.0, a1.roundOff = s("-0.25"), a1.cash = 60.0, a1.card = 40.25, a1.user = s("Boss"), a1.time = QTime(15, 7, 9);
        this->sale(a1);
        H a2{.sr = "A", .bill = "00002", .date = QDate(2026, 5, 31), .acNo = "C001", .acName = "RAVI TRADERS"};
        a2.custName = s("MEENA"), a2.mobile = s("9811111111"), a2.sAmt = 50.0, a2.bAmt = 50.25, a2.roundOff = s("0.25"),
        a2.credit = 50.25, a2.drCr = 10.0, a2.drCrNo = s("L0001"), a2.time = QTime(9, 30, 0);
        this->sale(a2);
        H b1{.sr = "B", .bill = "00001", .date = QDate(2026, 5, 15), .acNo = "C009", .acName = "WALK IN"};
        b1.mobile = s("9822222222"), b1.sAmt = 12345.67, b1.bAmt = 12345.67, b1.roundOff = s("");
        this->sale(b1);
        H c1{.sr = "C", .bill = "00001", .date = QDate(2026, 5, 20), .acNo = "C002", .acName = "ANIL"};
        c1.sAmt = 20.0, c1.bAmt = 20.0, c1.roundOff = s("abc");
        this->sale(c1);
        this->sale({.sr = "A", .bill = "00000", .date = QDate(2026, 4, 30), .bAmt = 999.0});
        this->sale({.sr = "B", .bill = "00002", .date = QDate(2026, 6, 1), .bAmt = 999.0});
        this->purchase({.sr = "P", .bill = "00001", .date = QDate(2026, 5, 1), .pBillNo = s("INV-7"), .pDate = s("2026-04-28"),
                        .sAmt = 200.0, .disc = 10.0, .taxAmt = 9.5, .other = 0.5, .bAmt = 200.0});
        // Booked from sale A/00002: its date written in the short-date form, no goods value.
        this->purchase({.sr = "P", .bill = "00002", .date = QDate(2026, 5, 31), .pBillNo = s("00002"), .pDate = s("31/05/2026"),
                        .acName = null, .bAmt = 30.0, .type = s("C")});
        this->purchase({.sr = "P", .bill = "00003", .date = QDate(2026, 6, 1), .pDate = s("15/05/2026"), .bAmt = 999.0});
        this->returned("SALR", "A", "00001", QDate(2026, 5, 10), 15.0);
    }
};

using RegisterTest = RegisterShop<>;

}  // namespace registertest
