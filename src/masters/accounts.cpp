/*
 * Turns the master forms' rows into SQL on the company connection: lists, lookups, code proposals,
 * checks, saves and deletes for five kinds of master, plus label text for salesmen's cards. A form
 * first passes its row to the matching check function, which only reports what is lacking; the
 * save functions do not call it. A save validates the row against its table, opens one
 * transaction, decides inside it between insert and update, and commits last. Deletes do not look
 * for rows that use the master, except deleteCustomers, so the usedBy-style functions are to be
 * asked beforehand. Nothing is cached between calls.
 */
#include "masters/accounts.h"

#include "printing/labels/labeltext.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/companydefaults.h"
#include "masters/codegen.h"
#include "posting/stock.h"
#include "posting/values.h"

namespace masters {

using platform::Connection;
using platform::Params;

namespace {

// QSqlRecord finds a field by name whatever its letter case, so "MOBILE" here reads the same
// column that a filter spells "Mobile".
QString str(const QSqlRecord& r, const char* col) { return AccLib::NullToStr(r.value(QString::fromLatin1(col))); }
double num(const QSqlRecord& r, const char* col) { return AccLib::NullToNum(r.value(QString::fromLatin1(col))); }

// True when at least one row matches. The query selects the constant 1, which cannot be NULL, so
// an invalid result can only mean that no row was found.
bool anyRow(Connection& c, const QString& table, const QString& column, const QVariant& value) {
    // Text goes through the dialect's own text comparison, while other types, such as the integer
    // ids of LOYALTY, use a plain "=".
    const platform::Condition same = value.typeId() == QMetaType::QString
                                         ? c.dialect().sameText(column, value.toString())
                                         : platform::Condition{column + QStringLiteral(" = ?"), {value}};
    // Both pieces go into one arg() call, which fills the markers in a single pass; chained calls
    // would read a "%1" inside the condition as a marker of their own.
    return platform::scalar(c, QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(table, same.sql) + c.dialect().limit(1),
                            same.params)
        .isValid();
}

// The tables (and their columns) whose rows name a master row, checked before a delete.
QStringList usedBy(Connection& c, const std::vector<std::pair<const char*, const char*>>& places, const QString& value) {
    // A table with several columns in the list is named once: an account found under both ACNO and
    // SACNO of LEDTBL gives a single "LEDTBL".
    QStringList tables;
    for (const auto& [table, column] : places) {
        const QString t = QString::fromLatin1(table);
        if (anyRow(c, t, QString::fromLatin1(column), value) && !tables.contains(t)) tables << t;
    }
    return tables;
}

// The wildcard is added after the filter has been escaped, so it alone acts as one: the filter
// "50%" looks for text that begins with those three characters.
QString beginsWith(const QString& text) { return platform::likeLiteral(text) + QLatin1Char('%'); }

}  // namespace

// ---- Account heads ----

std::vector<AccountListRow> listAccounts(Connection& c, const QString& group, const QString& filter) {
    // The conditions and their values are collected side by side. The placeholders are positional,
    // so each value must be pushed in the order its condition joins the WHERE clause: group first,
    // then name.
    QStringList where;
    Params p;
    if (!group.isEmpty()) {
        where << QStringLiteral("GName = ?");
        p.push_back(group);
    }
    if (!filter.isEmpty()) {
        const platform::Condition begins = c.dialect().startsWithText(QStringLiteral("AcName"), filter);
        where << begins.sql;
        p.insert(p.end(), begins.params.begin(), begins.params.end());
    }
    const QString sql = QStringLiteral("SELECT * FROM HEAD") +
                        (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))) +
                        QStringLiteral(" ORDER BY AcName");
    std::vector<AccountListRow> out;
    for (const QSqlRecord& r : platform::select(c, sql, p))
        out.push_back({str(r, "AcNo"), str(r, "AcName"), str(r, "Add1"), str(r, "Add2"), str(r, "PHNo"), str(r, "MNo"),
                       str(r, "Email"), str(r, "VATNo"), str(r, "CSTNo"), str(r, "PANNo"), str(r, "GName"),
                       str(r, "AcType"), num(r, "Dr"), num(r, "Cr")});
    return out;
}

QStringList groupNames(Connection& c) {
    QStringList out;
    for (const QSqlRecord& r : platform::select(c, QStringLiteral("SELECT GNAME FROM GRP"))) out << str(r, "GNAME");
    return out;
}

bool accountNameExists(Connection& c, const QString& name) { return anyRow(c, QStringLiteral("HEAD"), QStringLiteral("AcName"), name); }

namespace {
// The column name is put into the SQL as it stands, so it must be a literal from this code, as
// with the two callers below; the value itself is bound. The comparison is a plain "=", not the
// dialect's text comparison that anyRow uses.
std::optional<AccountRef> accountBy(Connection& c, const char* column, const QString& value) {
    c.ensureOpen();
    const auto rows = platform::select(
        c, QStringLiteral("SELECT AcNo, AcName, Add1 FROM HEAD WHERE %1 = ?").arg(QLatin1String(column)) + c.dialect().limit(1), {value});
    if (rows.empty()) return std::nullopt;
    const QSqlRecord& r = rows.front();
    return AccountRef{AccLib::NullToStr(r.value(QStringLiteral("AcNo"))), AccLib::NullToStr(r.value(QStringLiteral("AcName"))),
                      AccLib::NullToStr(r.value(QStringLiteral("Add1")))};
}
}  // namespace

std::optional<AccountRef> accountOfName(Connection& c, const QString& acName) { return accountBy(c, "AcName", acName); }
std::optional<AccountRef> accountOfNo(Connection& c, const QString& acNo) { return accountBy(c, "AcNo", acNo); }

QString proposeAccountCode(Connection& c, const QString& name) {
    // The prefix is the name's first three characters without blanks at either end, before
    // and after a clash alike ("AB CO" gives AB001, AB002, ...).
    return CODEGEN(c, kAccountCodes, codePrefix(name.toUpper()).trimmed());
}

std::optional<platform::Row> loadAccount(Connection& c, const QString& acNo) {
    return platform::selectRow(c, QStringLiteral("HEAD"), {{"AcNo", acNo}});
}

// Reports the first thing lacking, in the order code, name, group. A code of blanks alone counts
// as missing, while a name or group of blanks passes.
AccountCheck checkAccount(const platform::Row& a) {
    if (a.text(QStringLiteral("AcNo")).trimmed().isEmpty()) return AccountCheck::NoCode;
    if (a.text(QStringLiteral("AcName")).isEmpty()) return AccountCheck::NoName;
    if (a.text(QStringLiteral("GName")).isEmpty()) return AccountCheck::NoGroup;
    return AccountCheck::Ok;
}

SaveOutcome saveAccount(Connection& c, const platform::Row& account, bool isNew) {
    platform::Row row = account;
    row.set(QStringLiteral("AcName"), account.text(QStringLiteral("AcName")).toUpper());
    // Whatever number the form delivers is stored as one of two texts: 5 becomes "1" and 0 becomes
    // "0".
    row.set(QStringLiteral("Status"), account.number(QStringLiteral("Status")) != 0 ? QStringLiteral("1") : QStringLiteral("0"));
    const QString acNo = account.text(QStringLiteral("AcNo"));
    // The row is checked after its values are normalised and before the transaction opens, so the
    // check sees the text that will be stored and holds up no other user.
    platform::checkRow(QStringLiteral("HEAD"), row);
    platform::Transaction tx(c);
    // Taken before the code is looked up, so that the lookup and the insert resting on it stand
    // under the same lock.
    lockCodes(c, kAccountCodes);
    const bool exists = anyRow(c, QStringLiteral("HEAD"), QStringLiteral("AcNo"), acNo);
    // Nothing has been written yet, so leaving without a commit loses nothing. An edit whose code
    // is no longer stored does not stop here: it goes on to the insert below and reports Inserted.
    if (exists && isNew) return SaveOutcome::CodeTaken;
    if (!exists) {
        row.set(QStringLiteral("CurBal"), newHeadBalance(row));
        platform::insertRow(c, QStringLiteral("HEAD"), row);
        tx.commit();
        return SaveOutcome::Inserted;
    }
    // AcNo is the key of the update, and CurBal also carries what has been posted since the head
    // was created. A balance that came along with the loaded row would overwrite those postings.
    row.remove(QStringLiteral("AcNo")).remove(QStringLiteral("CurBal"));
    // A changed opening changes the balance as the ledger's rows do: its difference waits for the
    // balance's next figure.
    modTime::BalanceMoves opening;
    // A row with neither opening column leaves the opening as stored, so no move is collected and
    // the balance stays as it is.
    if (row.has(QStringLiteral("Dr")) || row.has(QStringLiteral("Cr"))) {
        // The stored opening is read with the dialect's row lock, because the difference is only
        // right if nobody changes these figures before the update.
        const auto was = platform::select(c, QStringLiteral("SELECT Dr, Cr FROM HEAD WHERE AcNo = ?") + c.dialect().rowLockSuffix(), {acNo});
        if (!was.empty()) {
            const QSqlRecord& stored = was.front();
            // An opening column absent from the row counts with its stored value, so it cancels
            // out in the difference.
            auto units = [&](const QString& col) {
                return posting::toUnits(row.has(col) ? row.number(col) : posting::num(stored.value(col)));
            };
            const QString dr = QStringLiteral("Dr"), cr = QStringLiteral("Cr");
            // New opening less old opening, each as debit minus credit. With Dr 500 and Cr 0
            // stored and Dr 700 entered, the move is 700 - 0 - 500 + 0 = 200. Entering Cr 200
            // beside the old Dr 500 gives 500 - 200 - 500 + 0 = -200.
            opening.add(acNo, units(dr) - units(cr) - posting::toUnits(posting::num(stored.value(dr))) +
                                  posting::toUnits(posting::num(stored.value(cr))));
        }
    }
    // The new opening and its balance move are written in the same transaction; one without the
    // other would leave the balance out of step with the opening.
    platform::updateRows(c, QStringLiteral("HEAD"), row, platform::Row{{"AcNo", acNo}});
    opening.apply(c);
    tx.commit();
    return SaveOutcome::Updated;
}

QString newHeadBalance(const platform::Row& account) {
    return QString::number(account.number(QStringLiteral("Dr")) - account.number(QStringLiteral("Cr")));
}

QStringList accountUsedBy(Connection& c, const QString& acNo) {
    // LEDTBL is searched by two columns, since a ledger row can name the account in either of
    // them.
    return usedBy(c, {{"SALE", "AcNo"}, {"SALR", "AcNo"}, {"PUR", "AcNo"}, {"PURR", "AcNo"}, {"PERFORMA", "AcNo"},
                      {"SORD", "AcNo"}, {"PORD", "AcNo"}, {"LEDTBL", "ACNO"}, {"LEDTBL", "SACNO"}},
                  acNo);
}

// Deletes without asking accountUsedBy; the caller does that first and goes on only when its list
// is empty.
void deleteAccount(Connection& c, const QString& acNo) {
    platform::Transaction tx(c);
    platform::deleteRows(c, QStringLiteral("HEAD"), {{"AcNo", acNo}});
    tx.commit();
}

// ---- Account groups ----

int ensureDefaultGroups(Connection& c) { return AccLib::ensureDefaultGroups(c); }

std::vector<Group> listGroups(Connection& c) {
    std::vector<Group> out;
    for (const QSqlRecord& r : platform::select(c, QStringLiteral("SELECT * FROM GRP ORDER BY GNAME")))
        out.push_back({str(r, "GNAME"), str(r, "GTYPE"), str(r, "MAINGROUP"), str(r, "ACTYPE"), str(r, "ACSIDE")});
    return out;
}

GroupCheck checkGroup(const platform::Row& g) {
    if (g.text(QStringLiteral("GNAME")).isEmpty()) return GroupCheck::NoName;
    if (g.text(QStringLiteral("GTYPE")).isEmpty()) return GroupCheck::NoUnderGroup;
    return GroupCheck::Ok;
}

void saveGroup(Connection& c, const platform::Row& g, const QString& originalName) {
    const QString name = g.text(QStringLiteral("GNAME"));
    // The group's code is always its name, so GCODE is written from the same value and follows a
    // rename.
    platform::Row row{{"GNAME", name},
                      {"GCODE", name},
                      {"GTYPE", g.text(QStringLiteral("GTYPE"))},
                      {"MAINGROUP", g.text(QStringLiteral("MAINGROUP"))},
                      {"ACTYPE", g.text(QStringLiteral("ACTYPE"))},
                      {"ACSIDE", g.text(QStringLiteral("ACSIDE"))}};
    platform::checkRow(QStringLiteral("GRP"), row);
    platform::Transaction tx(c);
    // A rename needs four things: a group loaded for editing, a name that differs by more than
    // letter case, the old name still stored, and the new name not yet taken.
    const bool rename = !originalName.isEmpty() && originalName.compare(name, Qt::CaseInsensitive) != 0 &&
                        anyRow(c, QStringLiteral("GRP"), QStringLiteral("GNAME"), originalName) &&
                        !anyRow(c, QStringLiteral("GRP"), QStringLiteral("GNAME"), name);
    if (rename) {
        // The group's own row, the groups standing under it and its account heads refer to it by
        // name, so all three are changed in this transaction. Renaming "X" to "Y" turns GNAME "X",
        // GTYPE "X" and GName "X" into "Y".
        platform::updateRows(c, QStringLiteral("GRP"), {{"GNAME", name}}, platform::Row{{"GNAME", originalName}});
        platform::updateRows(c, QStringLiteral("GRP"), {{"GTYPE", name}}, platform::Row{{"GTYPE", originalName}});
        platform::updateRows(c, QStringLiteral("HEAD"), {{"GName", name}}, platform::Row{{"GName", originalName}});
    }
    // After a rename the new name is already stored, so the update branch runs and writes the
    // other columns, GCODE among them.
    if (!anyRow(c, QStringLiteral("GRP"), QStringLiteral("GNAME"), name)) {
        platform::insertRow(c, QStringLiteral("GRP"), row);
    } else {
        row.remove(QStringLiteral("GNAME"));
        platform::updateRows(c, QStringLiteral("GRP"), row, platform::Row{{"GNAME", name}});
    }
    tx.commit();
}

void deleteGroup(Connection& c, const QString& name) {
    platform::Transaction tx(c);
    platform::deleteRows(c, QStringLiteral("GRP"), {{"GNAME", name}});
    tx.commit();
}

// ---- Loyalty programs ----

namespace {
LoyaltyProgram loyaltyFrom(const QSqlRecord& r) {
    // The two marks are true only for exactly 1, which is why saveLoyaltyProgram turns any other
    // nonzero value into 1 before storing it.
    return {r.value(QStringLiteral("id")).toInt(), str(r, "LOYALTYNAME"), str(r, "LOYALTYOFFER"),
            num(r, "LOYALTYONSALE"), num(r, "EARNPOINT"), num(r, "ISDEFAULT") == 1, num(r, "ISACTIVE") == 1};
}
}  // namespace

std::vector<LoyaltyProgram> listLoyaltyPrograms(Connection& c) {
    std::vector<LoyaltyProgram> out;
    for (const QSqlRecord& r : platform::select(c, QStringLiteral("SELECT * FROM LOYALTY ORDER BY id DESC"))) out.push_back(loyaltyFrom(r));
    return out;
}

std::optional<platform::Row> loadLoyaltyProgram(Connection& c, int id) {
    return platform::selectRow(c, QStringLiteral("LOYALTY"), {{"id", id}});
}

namespace {
// The widths are compared with the text as entered, blanks at its ends included: a name of 99
// letters and two trailing blanks has 101 characters and is refused.
constexpr int kLoyaltyNameWidth = 100, kLoyaltyOfferWidth = 150;
// A name or offer is refused when it is blank or longer than its column.
bool fits(const QString& text, int width) { return !text.trimmed().isEmpty() && text.size() <= width; }
}  // namespace

LoyaltyCheck checkLoyaltyProgram(const platform::Row& p) {
    if (!fits(p.text(QStringLiteral("LOYALTYNAME")), kLoyaltyNameWidth)) return LoyaltyCheck::BadName;
    if (!fits(p.text(QStringLiteral("LOYALTYOFFER")), kLoyaltyOfferWidth)) return LoyaltyCheck::BadOffer;
    // Written as "not above 0" rather than "0 or less", so that a value that is not a number is
    // refused as well.
    if (!(p.number(QStringLiteral("LOYALTYONSALE")) > 0)) return LoyaltyCheck::BadAmount;
    if (!(p.number(QStringLiteral("EARNPOINT")) > 0)) return LoyaltyCheck::BadPoints;
    return LoyaltyCheck::Ok;
}

void saveLoyaltyProgram(Connection& c, const platform::Row& p) {
    // The id only selects the row. It is left out of the columns written, because the database
    // numbers a new program itself.
    const int id = int(p.number(QStringLiteral("id")));
    const bool isDefault = p.number(QStringLiteral("ISDEFAULT")) != 0;
    const platform::Row row{{"LOYALTYNAME", p.text(QStringLiteral("LOYALTYNAME"))},
                            {"LOYALTYOFFER", p.text(QStringLiteral("LOYALTYOFFER"))},
                            {"LOYALTYONSALE", p.number(QStringLiteral("LOYALTYONSALE"))},
                            {"EARNPOINT", p.number(QStringLiteral("EARNPOINT"))},
                            {"ISDEFAULT", isDefault ? 1 : 0},
                            {"ISACTIVE", p.number(QStringLiteral("ISACTIVE")) != 0 ? 1 : 0}};
    platform::checkRow(QStringLiteral("LOYALTY"), row);
    platform::Transaction tx(c);
    // Taken ahead of both the clearing of the default marks and the choice between insert and
    // update, as each depends on what other saves have stored.
    c.dialect().lockKey(c, QStringLiteral("LOYALTY"));
    // One default program: marking this one clears the mark of every other.
    if (isDefault)
        platform::updateRows(c, QStringLiteral("LOYALTY"), {{"ISDEFAULT", 0}},
                             platform::Condition{QStringLiteral("id <> ?"), {id}});
    // For a new program no stored row has this id, so the step above has cleared every stored mark
    // before the insert adds the new default.
    if (!anyRow(c, QStringLiteral("LOYALTY"), QStringLiteral("id"), id))
        platform::insertRow(c, QStringLiteral("LOYALTY"), row);
    else
        platform::updateRows(c, QStringLiteral("LOYALTY"), row, platform::Row{{"id", id}});
    tx.commit();
}

bool loyaltyProgramUsed(Connection& c, int id) { return anyRow(c, QStringLiteral("SALE"), QStringLiteral("LoyaltyID"), id); }

void deleteLoyaltyProgram(Connection& c, int id) {
    platform::Transaction tx(c);
    platform::deleteRows(c, QStringLiteral("LOYALTY"), {{"id", id}});
    tx.commit();
}

// ---- Salesmen ----

namespace {
// Barcodes are proposed by the same generator as salesman codes but are counted in their own
// column, so the two series do not depend on each other.
const CodeColumn kSalesmanBarcodes{QStringLiteral("SMAN"), QStringLiteral("BarCode")};

Salesman salesmanFrom(const QSqlRecord& r) {
    return {str(r, "SCode"), str(r, "SName"), str(r, "Add1"), str(r, "Add2"), str(r, "Phone"), str(r, "Mobile"),
            str(r, "BarCode"), num(r, "Target")};
}
}  // namespace

std::vector<Salesman> listSalesmen(Connection& c) {
    std::vector<Salesman> out;
    for (const QSqlRecord& r : platform::select(c, QStringLiteral("SELECT * FROM SMAN ORDER BY SName"))) out.push_back(salesmanFrom(r));
    return out;
}

std::optional<platform::Row> loadSalesman(Connection& c, const QString& code) {
    return platform::selectRow(c, QStringLiteral("SMAN"), {{"SCode", code}});
}

QString proposeSalesmanCode(Connection& c, const QString& name) { return CODEGEN(c, kSalesmanCodes, name); }
QString proposeSalesmanBarcode(Connection& c, const QString& name) { return CODEGEN(c, kSalesmanBarcodes, name); }

bool salesmanCodeExists(Connection& c, const QString& code) { return anyRow(c, QStringLiteral("SMAN"), QStringLiteral("SCode"), code); }

// The name is examined before the code, so a wholly empty form reports NoName.
SalesmanCheck checkSalesman(const platform::Row& s) {
    if (s.text(QStringLiteral("SName")).isEmpty()) return SalesmanCheck::NoName;
    if (s.text(QStringLiteral("SCode")).isEmpty()) return SalesmanCheck::NoCode;
    return SalesmanCheck::Ok;
}

// Never returns CodeTaken: a code already stored is treated as an edit of that salesman. A form
// that means to add one has to ask salesmanCodeExists first.
SaveOutcome saveSalesman(Connection& c, const platform::Row& s) {
    const QString code = s.text(QStringLiteral("SCode"));
    platform::Row row{{"SName", s.text(QStringLiteral("SName"))}, {"SCode", code},
                      {"Add1", s.text(QStringLiteral("Add1"))},   {"Add2", s.text(QStringLiteral("Add2"))},
                      {"Phone", s.text(QStringLiteral("Phone"))}, {"Mobile", s.text(QStringLiteral("Mobile"))},
                      {"Target", s.number(QStringLiteral("Target"))}, {"BarCode", s.text(QStringLiteral("BarCode"))}};
    platform::checkRow(QStringLiteral("SMAN"), row);
    platform::Transaction tx(c);
    // The lock comes before the lookup, so the answer to whether the code is stored still holds
    // when the row is written.
    lockCodes(c, kSalesmanCodes);
    SaveOutcome outcome;
    if (!salesmanCodeExists(c, code)) {
        platform::insertRow(c, QStringLiteral("SMAN"), row);
        outcome = SaveOutcome::Inserted;
    } else {
        // A stored salesman keeps his code and barcode.
        row.remove(QStringLiteral("SCode")).remove(QStringLiteral("BarCode"));
        platform::updateRows(c, QStringLiteral("SMAN"), row, platform::Row{{"SCode", code}});
        outcome = SaveOutcome::Updated;
    }
    tx.commit();
    return outcome;
}

QStringList salesmanUsedBy(Connection& c, const QString& code) {
    return usedBy(c, {{"SLD", "SMan"}, {"SALE", "SMan"}}, code);
}

void deleteSalesman(Connection& c, const QString& code) {
    platform::Transaction tx(c);
    platform::deleteRows(c, QStringLiteral("SMAN"), {{"SCode", code}});
    tx.commit();
}

// The way to change the barcode of a stored salesman, since saveSalesman drops that column when it
// updates.
void setSalesmanBarcode(Connection& c, const QString& code, const QString& barCode) {
    platform::Transaction tx(c);
    platform::updateRows(c, QStringLiteral("SMAN"), {{"BarCode", barCode}}, platform::Row{{"SCode", code}});
    tx.commit();
}

QString labelCaption(Connection& master) {
    return AccLib::NullToStr(platform::scalar(master, QStringLiteral("SELECT BarLebal FROM PMETER") + master.dialect().limit(1)));
}

QString eplQuoted(const QString& value) {
    // The outer quotes are added after labelText has treated the value; added earlier, they would
    // be escaped along with the quotes inside it.
    return QLatin1Char('"') + printing::labelText(value.trimmed(), printing::LabelLanguage::Epl2) + QLatin1Char('"');
}

QStringList salesmanCardLines(Connection& c, const QString& barCode, const QString& caption) {
    const auto rows = platform::select(c, QStringLiteral("SELECT * FROM SMAN WHERE BarCode = ?"), {barCode});
    // An unknown barcode gives no lines at all, so a caller can tell it from a card whose fields
    // are merely empty.
    if (rows.empty()) return {};
    const Salesman s = salesmanFrom(rows.front());
    // In EPL2, N clears the image buffer, the A and B lines draw text and a bar code into it, and
    // P1 prints it once. The field lines must therefore stay between the first N and P1; the
    // closing N leaves the buffer empty for the next job. Stored text and the caption pass through
    // eplQuoted, so a quote in a name does not end its field early.
    return {QStringLiteral("ON,D"), QStringLiteral("Q304,1"), QStringLiteral("q405"), QStringLiteral("S2"),
            QStringLiteral("D7"), QStringLiteral("ZT"), QStringLiteral("JF"), QStringLiteral("N"),
            QStringLiteral("A18,6,0,4,2,2,N,") + eplQuoted(caption),
            QStringLiteral("B13,107,0,1,2,0,59,B,") + eplQuoted(s.barCode),
            QStringLiteral("A13,70,0,1,2,2,N,") + eplQuoted(s.name),
            QStringLiteral("A17,197,0,2,1,1,N,") + eplQuoted(s.add1),
            QStringLiteral("A17,224,0,2,1,1,N,") + eplQuoted(s.add2),
            QStringLiteral("A18,249,0,2,1,1,N,") + eplQuoted(s.phone + QStringLiteral(", ") + s.mobile),
            QStringLiteral("P1"), QStringLiteral("N")};
}

// ---- Retail customers ----

std::vector<Customer> listCustomers(Connection& c, const QString& filter) {
    // The filter is compared with six columns joined by OR, and the pattern is bound once for
    // each, so conditions and values grow together in the loop. Only the unfiltered list is
    // sorted.
    QString sql = QStringLiteral("SELECT * FROM CUSTOMER");
    Params p;
    if (!filter.isEmpty()) {
        QStringList ors;
        for (const char* col : {"CName", "Mobile", "Email", "Area", "City", "PIN"}) {
            ors << c.dialect().likeEscaped(QString::fromLatin1(col));
            p.push_back(beginsWith(filter));
        }
        sql += QStringLiteral(" WHERE ") + ors.join(QStringLiteral(" OR "));
    } else {
        sql += QStringLiteral(" ORDER BY CName");
    }
    std::vector<Customer> out;
    for (const QSqlRecord& r : platform::select(c, sql, p))
        out.push_back({str(r, "MOBILE"), str(r, "CNAME"), str(r, "EMAIL"), str(r, "ADD1"), str(r, "ADD2"), str(r, "ADD3"),
                       str(r, "PHONE"), str(r, "AREA"), str(r, "CITY"), str(r, "PIN")});
    return out;
}

// One transaction covers the whole selection, so a failure before the commit does not leave it
// half deleted. A customer named in SALE or SALR is passed over and reported, without stopping the
// others.
QStringList deleteCustomers(Connection& c, const QStringList& mobiles) {
    QStringList kept;
    platform::Transaction tx(c);
    for (const QString& m : mobiles) {
        if (!usedBy(c, {{"SALE", "Mobile"}, {"SALR", "Mobile"}}, m).isEmpty()) {
            kept << m;
            continue;
        }
        platform::deleteRows(c, QStringLiteral("CUSTOMER"), {{"MOBILE", m}});
    }
    tx.commit();
    return kept;
}

// Each occurrence is replaced, and an empty value simply removes the placeholder. Other spellings,
// such as "<customer>", stay in the message as they are.
QString personalise(const QString& message, const QString& customer, const QString& email) {
    QString out = message;
    out.replace(QStringLiteral("<Customer>"), customer, Qt::CaseSensitive);
    out.replace(QStringLiteral("<Email>"), email, Qt::CaseSensitive);
    return out;
}

}  // namespace masters
