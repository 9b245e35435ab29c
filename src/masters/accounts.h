#pragma once
// Account heads, account groups, loyalty programs, salesmen and retail customers: the rules the
// master forms apply, as functions over the company connection.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"

namespace masters {

// ---- Account heads (HEAD) ----
// An account head is a row of HEAD by column name (AcNo, AcName, Add1 ... Status).
struct AccountListRow {
    QString acNo, acName, add1, add2, phone, mobile, email, vatNo, cstNo, panNo, group, acType;
    double dr = 0, cr = 0;
};
// Rows ordered by name; an empty group or filter does not narrow the list. The filter is a
// beginning of the name, matched literally.
std::vector<AccountListRow> listAccounts(platform::Connection& c, const QString& group, const QString& filter);
QStringList groupNames(platform::Connection& c);
bool accountNameExists(platform::Connection& c, const QString& name);
// The code proposed for a new account of this name.
QString proposeAccountCode(platform::Connection& c, const QString& name);
std::optional<platform::Row> loadAccount(platform::Connection& c, const QString& acNo);
// What a save needs before it writes: a code, a name and a group.
enum class AccountCheck { Ok, NoCode, NoName, NoGroup };
AccountCheck checkAccount(const platform::Row& account);
enum class SaveOutcome { Inserted, Updated, CodeTaken };
// A new account never takes over the code of a stored one; an edit updates its own row. The
// name is stored in capitals; a new row gets CurBal = Dr - Cr, which later saves leave alone.
SaveOutcome saveAccount(platform::Connection& c, const platform::Row& account, bool isNew);
// The current balance a new head starts with: its opening debit less its opening credit, as text.
QString newHeadBalance(const platform::Row& account);
// The tables whose rows name the account; empty when it may be deleted.
QStringList accountUsedBy(platform::Connection& c, const QString& acNo);
void deleteAccount(platform::Connection& c, const QString& acNo);
// The entry windows' party boxes: the first head of that name or number (compared exactly), its
// number, name and first address line as stored (NULL as empty text).
struct AccountRef {
    QString acNo, acName, add1;
};
std::optional<AccountRef> accountOfName(platform::Connection& c, const QString& acName);
std::optional<AccountRef> accountOfNo(platform::Connection& c, const QString& acNo);

// ---- Account groups (GRP) ----
// A group as listed; a group entered on the form is a row of GRP by column name (GNAME, GTYPE,
// MAINGROUP, ACTYPE, ACSIDE).
struct Group {
    QString name, underGroup, mainGroup, acType, acSide;
};
// Inserts the default groups whose code is missing; returns how many were added.
int ensureDefaultGroups(platform::Connection& c);
std::vector<Group> listGroups(platform::Connection& c);
// What a save needs: a name (spaces count) and the group it stands under.
enum class GroupCheck { Ok, NoName, NoUnderGroup };
GroupCheck checkGroup(const platform::Row& group);
// Saves the group (GCODE is its name); with `originalName` set (a group loaded for editing) and
// a new name, the group is renamed, and the heads and sub-groups that named it follow.
void saveGroup(platform::Connection& c, const platform::Row& group, const QString& originalName = QString());
void deleteGroup(platform::Connection& c, const QString& name);

// ---- Loyalty programs (LOYALTY) ----
// A program as listed; a program entered on the form is a row of LOYALTY by column name (id,
// LOYALTYNAME, LOYALTYOFFER, LOYALTYONSALE, EARNPOINT, ISDEFAULT, ISACTIVE).
struct LoyaltyProgram {
    int id = 0;
    QString name, offer;
    double onSale = 0, earnPoints = 0;
    bool isDefault = false, isActive = false;
};
std::vector<LoyaltyProgram> listLoyaltyPrograms(platform::Connection& c);  // newest first
std::optional<platform::Row> loadLoyaltyProgram(platform::Connection& c, int id);
// A name and an offer that are not blank and fit their columns, an amount and points above 0.
enum class LoyaltyCheck { Ok, BadName, BadOffer, BadAmount, BadPoints };
LoyaltyCheck checkLoyaltyProgram(const platform::Row& program);
// Inserts (no row with the id; the database numbers the new row) or updates; marking one
// program default clears the others.
void saveLoyaltyProgram(platform::Connection& c, const platform::Row& program);
bool loyaltyProgramUsed(platform::Connection& c, int id);
void deleteLoyaltyProgram(platform::Connection& c, int id);

// ---- Salesmen (SMAN) ----
// A salesman as listed; a salesman entered on the form is a row of SMAN by column name (SCode,
// SName, Add1, Add2, Phone, Mobile, Target, BarCode).
struct Salesman {
    QString code, name, add1, add2, phone, mobile, barCode;
    double target = 0;
};
std::vector<Salesman> listSalesmen(platform::Connection& c);  // by name
std::optional<platform::Row> loadSalesman(platform::Connection& c, const QString& code);
// The salesman code proposal for a name, and the barcode proposal.
QString proposeSalesmanCode(platform::Connection& c, const QString& name);
QString proposeSalesmanBarcode(platform::Connection& c, const QString& name);
bool salesmanCodeExists(platform::Connection& c, const QString& code);
// What a save needs: a name (spaces count) and a code.
enum class SalesmanCheck { Ok, NoName, NoCode };
SalesmanCheck checkSalesman(const platform::Row& salesman);
// Inserts (new code, with its BarCode) or updates name, address, phones and target; the choice
// rests on the code alone.
SaveOutcome saveSalesman(platform::Connection& c, const platform::Row& salesman);
QStringList salesmanUsedBy(platform::Connection& c, const QString& code);
void deleteSalesman(platform::Connection& c, const QString& code);
void setSalesmanBarcode(platform::Connection& c, const QString& code, const QString& barCode);
// The caption printed on top of labels and cards: BarLebal of the parameters on `master`
// (empty without a parameter row).
QString labelCaption(platform::Connection& master);
// The sixteen EPL2 lines of the salesman's identity card (empty when no salesman has the barcode).
QStringList salesmanCardLines(platform::Connection& c, const QString& barCode, const QString& caption);
// A value as an EPL2 text field: trimmed, quote and backslash escaped, control characters dropped.
QString eplQuoted(const QString& value);

// ---- Retail customers (CUSTOMER) ----
struct Customer {
    QString mobile, name, email, add1, add2, add3, phone, area, city, pin;
};
// Every customer by name, or those whose name, mobile, e-mail, area, city or PIN begins with
// the filter (matched literally).
std::vector<Customer> listCustomers(platform::Connection& c, const QString& filter);
// Deletes the customers of these mobiles that no bill names; returns the mobiles kept.
QStringList deleteCustomers(platform::Connection& c, const QStringList& mobiles);
// The message with "<Customer>" and "<Email>" replaced (exact, case-sensitive).
QString personalise(const QString& message, const QString& customer, const QString& email);

}  // namespace masters
