#pragma once
// A counter-screen bill of one line (2 × I1 of batch B1 at 100), paid 150 in cash and 50 by
// voucher, for the save tests.
#include "sales/save.h"

namespace vt {

inline sales::SaleBill counterBill() {
    sales::SaleBill b;
    b.form = documents::SaleForm::Sale1;
    b.counterId = QStringLiteral("C1");
    b.slot = QStringLiteral("1");
    b.series = QStringLiteral("S");
    b.dateText = QStringLiteral("05/03/2026");
    b.acNo = QStringLiteral("CSALE");
    b.sAmt = b.bAmt = QStringLiteral("200");
    b.cashAmt = QStringLiteral("150");
    b.voucher = QStringLiteral("50");
    b.custName = QStringLiteral("Ravi & Sons");
    b.mobile = QStringLiteral("9876543210");
    sales::GridLine l;
    l.row = 1, l.icode = "I1", l.bhno = "B1", l.rate = "100", l.qty = "2", l.total = "200";
    b.soldLines = {l};
    return b;
}

}  // namespace vt
