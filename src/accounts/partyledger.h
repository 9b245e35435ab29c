#pragma once
// The ledger of one account between two dates: the opening balance as on the first date (one
// aggregate of the rows before it), the period's rows in date order with the running balance,
// and the closing totals. Amounts count with their sign everywhere, in ten-thousandths; undated
// rows count before every date.
#include <QDate>
#include <QString>
#include <vector>

#include "platform/db.h"
#include "posting/values.h"

namespace accounts {

struct PartyLedgerRow {
    QString vno, refDate, billNo, vType, sacName, narration, reco;
    QDate date;
    posting::Units dr = 0, cr = 0;
    posting::Units balance = 0;  // running balance after the row, debit positive
};

// Reads the period's rows page by page; the opening is known at once.
class PartyLedger {
public:
    PartyLedger(platform::Connection& c, const QString& acNo, const QDate& from, const QDate& upto);
    ~PartyLedger();
    posting::Units opening() const { return opening_; }
    // Up to n further rows; none once the period is read.
    std::vector<PartyLedgerRow> next(int n);
    bool done() const { return done_; }
    // Totals of the rows read so far, each side starting with the opening on its side.
    posting::Units debitTotal() const { return debit_; }
    posting::Units creditTotal() const { return credit_; }
    posting::Units balance() const { return balance_; }

private:
    platform::Connection& c_;
    QString acNo_, from_, upto_;
    // Where the next page starts: after this date, number and id in the ledger's order.
    QString lastDate_, lastNo_;
    qlonglong lastId_ = -1;
    posting::Units opening_ = 0, debit_ = 0, credit_ = 0, balance_ = 0;
    bool done_ = false;
};

// "1500.00 Dr": the absolute value in "#0.00", a blank and the side (zero is "Dr").
QString balanceText(posting::Units balance);

}  // namespace accounts
