#pragma once
// The company the purchase screen's window tests work in, and the one line they enter.
#include <QString>

#include "core/globals.h"
#include "platform/db.h"
#include "purchases/frmPurchase.h"
#include "support/fixture.h"

namespace ptest {

// A supplier (S001 "Mehta Traders") and the purchase's books, a shirt A1 sold at 120 and bought at
// 80 under the purchase tax V5, and the parameters row given (PMETER is emptied first).
inline void layDownShirtCompany(const QString& parameters) {
    for (auto [no, name, type] : {std::tuple{"PUR", "Purchase A/c", ""}, std::tuple{"CASH", "Cash A/c", ""},
                                  std::tuple{"S001", "Mehta Traders", "S"}})
        platform::execute(AccLib::gConn, QStringLiteral("INSERT INTO HEAD (AcNo, AcName, AcType, Dr, Cr) VALUES (?, ?, ?, 0, 0)"),
                          {QString::fromLatin1(no), QString::fromLatin1(name), QString::fromLatin1(type)});
    platform::execute(AccLib::gConn, QStringLiteral("INSERT INTO PRODUCT (Icode, IName, LotNo, SRate, PRate, STax, PTax, "
                                                    "CurQty, Weighingscale) VALUES ('A1', 'SHIRT', '', 120, 80, 'ST', 'V5', 0, 0)"));
    platform::execute(AccLib::gConn, QStringLiteral("INSERT INTO TAX (TaxCode, TaxType, TaxRate, STax, OnMrp, OnDiscount, "
                                                    "OnInclusive) VALUES ('V5', 'Purchase', 5, 0, '0', '1', '0')"));
    platform::execute(AccLib::gMasterConn, QStringLiteral("DELETE FROM PMETER"));
    platform::execute(AccLib::gMasterConn, parameters);
}

// New, the supplier and its bill number, then one line of 10 shirts at 80 added (on the purchase
// screen or the order screen, which name their controls alike).
template <class F>
void enterShirtLine(F* f) {
    vt::click(f->cmdNew);
    vt::type(f->txtAcName, QStringLiteral("Mehta Traders"));
    vt::leave(f->txtAcName, f->txtbillno);
    vt::type(f->txtbillno, QStringLiteral("INV-9"));
    vt::type(f->txtICode, QStringLiteral("A1"));
    vt::leave(f->txtICode, f->txtIName);
    vt::leave(f->txtIName, f->txtQty);
    vt::retype(f->txtQty, QStringLiteral("10"));
    vt::retype(f->txtRate, QStringLiteral("80"));
    vt::leave(f->txtRate, f->txtDisc);
    vt::click(f->cmdAdd);
}

}  // namespace ptest
