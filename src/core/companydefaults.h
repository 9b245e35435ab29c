#pragma once
// What a company's books start with: the default account groups, and the account heads that the
// sale and voucher forms default to and the postings book on. Laid down when a company record is
// saved and by the schema run, so that a new company can sell, buy and balance from its first
// bill. Idempotent: a missing row is added, a stored row is never changed.
#include <QString>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"

namespace AccLib {

struct DefaultGroup {
    QString name, under, main, acType, acSide;
};
// The 19 groups, in the order they are tested and added; a group is found by its code.
const std::vector<DefaultGroup>& defaultGroups();

struct DefaultHead {
    QString acNo, acName, group, acType;
};
// The counter-sale account, the cash book, the bank, the sales and purchases accounts and the
// posting accounts of the parameters; a head is found by its number.
const std::vector<DefaultHead>& defaultHeads();

// The posting accounts the parameter form proposes: a parameter column pair and the head number.
struct PostingAccountDefault {
    QString noColumn, nameColumn, acNo;
};
const std::vector<PostingAccountDefault>& postingAccountDefaults();

// Adds the default groups whose code is missing; answers how many were added.
int ensureDefaultGroups(platform::Connection& c);

struct CompanyDefaults {
    int groups = 0, heads = 0;  // rows added
};
// Adds the missing default groups and heads in one transaction.
CompanyDefaults layDownCompanyDefaults(platform::Connection& c);

// The posting-account columns of the parameters (number and name) for the default posting
// accounts whose head is stored, the name as the head has it; what the parameter form shows
// before any parameters are stored.
platform::Row proposedPostingAccounts(platform::Connection& c);

}  // namespace AccLib
