#pragma once
// Account balances as on a date and the three trial balance layouts written into "DEV.txt": the
// trial balance of one group, the group summary and the group trial balance. A balance is the
// opening Dr - Cr plus the account's DrAmt - CrAmt dated on or before the date (undated rows count
// before every date), in ten-thousandths, as the stored balances are kept.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db.h"
#include "posting/values.h"

namespace accounts {

struct AccountBalance {
    QString acNo, acName, gName;
    posting::Units balance = 0;  // debit positive
};

// Every HEAD row in stored order (HEAD.id) with its balance as on `upto`: one grouped statement.
std::vector<AccountBalance> balancesAsOn(platform::Connection& c, const QDate& upto);
// The account numbers that have ledger rows and no head, in number order, each with the balance
// of its rows as on `upto` and the name its rows carry; no group.
std::vector<AccountBalance> unheadedBalances(platform::Connection& c, const QDate& upto);
// The sum of every account's opening Dr less the sum of the openings Cr.
posting::Units openingDifference(platform::Connection& c);
// The distinct group names of GRP in name order.
QStringList groupNames(platform::Connection& c);

struct ReportHeading {
    QString company, address;
};

enum class TrialReport { OneGroup, Summary, GroupTrial };

// Writes the report into "DEV.txt" of the program folder. The summary and the group trial balance
// show an account number that has rows and no head under its own number after the groups, so
// that their two sides agree whenever the postings balance. Answers false for a one-group report
// on a group without accounts: the file then holds the heading alone.
bool writeTrialReport(platform::Connection& c, TrialReport report, const QDate& upto, const QString& group,
                      const ReportHeading& heading);

}  // namespace accounts
