/*
 * Works out account balances as on a date and writes them as one of three fixed-width text
 * reports. balancesAsOn gives the accounts of HEAD, unheadedBalances the ledger's account numbers
 * that HEAD lacks, and openingDifference how far the openings are out of balance; writeTrialReport
 * puts them together. A balance is debit when positive and credit when negative until it is
 * printed, where the column shows the side. Lines go through Writer to the global print file, so
 * just one report can be written at a time.
 */
#include "accounts/trialbalance.h"

#include <QSqlRecord>
#include <cstdlib>
#include <map>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/printfile.h"
#include "platform/rows.h"

namespace accounts {

using platform::Connection;
using posting::Units;

namespace {

// Drops the sign, since the caller shows the side by the column or by "Dr" and "Cr".
QString amount(Units u, const char* format = "#0.00") {
    return AccLib::FormatNumber(posting::fromUnits(std::llabs(u)), QString::fromLatin1(format));
}
QString left(const QString& text, int width) { return AccLib::PadRight(text, width); }
QString right(const QString& text, int width) { return AccLib::PadLeft(text, width); }
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// One report being written: the line count of the page and its check.
class Writer {
public:
    explicit Writer(int width) : width_(width) {}
    void line(const QString& text = QString()) { AccLib::gPrintFile.writeLine(text); }
    void heading(const ReportHeading& h, const QString& title, const QString& rule, const QString& columns) {
        AccLib::gPageNo = 1;
        // The heading is seven lines: a blank, three centred texts and the column titles between
        // two rules.
        count = 7;
        line();
        for (const QString& t : {h.company, h.address, title}) {
            AccLib::CenterStr(t, width_);
            line();
        }
        line(rule);
        line(columns);
        line(rule);
    }
    // Past 64 counted lines the page ends, without a form feed or a repeated heading.
    void pageCheck() {
        // The first page starts at 7 and so breaks after 58 more counted lines; later pages start
        // at 0 and break after 65.
        if (count <= 64) return;
        line(right(QStringLiteral("End of Page ") + QString::number(AccLib::gPageNo), 79));
        AccLib::gPrintFile.writeBlankLines(5);
        ++AccLib::gPageNo;
        line(right(QStringLiteral("Start of Page ") + QString::number(AccLib::gPageNo), 79));
        count = 0;
    }
    void end() {
        line();
        line(QString(QChar(12)));
    }
    int count = 0;

private:
    int width_;
};

// The groups of the report in their order, each with its accounts in stored order: the GRP rows
// in name order, then the group names of accounts whose group is no GRP row, as they first come.
struct Group {
    QString name;
    std::vector<const AccountBalance*> accounts;
};
// The groups point into the accounts vector, which must outlive them and must not grow meanwhile.
std::vector<Group> grouped(const QStringList& grpNames, const std::vector<AccountBalance>& accounts, bool trimGroups) {
    std::vector<Group> out;
    std::map<QString, std::size_t> index;  // upper-cased name -> group
    for (const QString& g : grpNames) {
        // Trimming applies to the GRP names only. With it, a GRP row "Cash " takes the accounts of
        // group "CASH"; without it those accounts form a group of their own.
        const QString key = (trimGroups ? g.trimmed() : g).toUpper();
        // Names that differ only in case fall together, and the first spelling is the one printed.
        if (index.count(key)) continue;
        index[key] = out.size();
        out.push_back({g, {}});
    }
    for (const AccountBalance& a : accounts) {
        const QString key = a.gName.toUpper();
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.emplace(key, out.size()).first;
            out.push_back({a.gName, {}});
        }
        out[it->second].accounts.push_back(&a);
    }
    return out;
}

}  // namespace

// The ledger is summed per account before the join, so each HEAD row comes once, and the left join
// keeps accounts without ledger rows. Undated rows count as before every date. Example: Dr 100, Cr
// 0, ledger debit 50 and credit 200 give -50, a credit balance.
std::vector<AccountBalance> balancesAsOn(Connection& c, const QDate& upto) {
    std::vector<AccountBalance> out;
    const auto rows = platform::select(
        c,
        QStringLiteral("SELECT h.AcNo, h.AcName, h.GName, h.Dr, h.Cr, s.SDr, s.SCr FROM HEAD h LEFT JOIN "
                       "(SELECT AcNo, SUM(DrAmt) AS SDr, SUM(CrAmt) AS SCr FROM LEDTBL "
                       "WHERE VDate IS NULL OR VDate <= ? GROUP BY AcNo) s ON s.AcNo = h.AcNo ORDER BY h.id"),
        {AccLib::DbDate(upto).toString(Qt::ISODate)});
    out.reserve(rows.size());
    const auto [acNo, acName, gName, dr, cr, sDr, sCr] =
        platform::columnPositions(rows, "AcNo", "AcName", "GName", "Dr", "Cr", "SDr", "SCr");
    for (const QSqlRecord& r : rows) {
        AccountBalance a;
        a.acNo = AccLib::NullToStr(r.value(acNo));
        a.acName = AccLib::NullToStr(r.value(acName));
        a.gName = AccLib::NullToStr(r.value(gName));
        a.balance = posting::toUnits(posting::num(r.value(dr))) - posting::toUnits(posting::num(r.value(cr))) +
                    posting::toUnits(posting::num(r.value(sDr))) - posting::toUnits(posting::num(r.value(sCr)));
        out.push_back(std::move(a));
    }
    return out;
}

// These accounts have no opening and no group, so the balance is the ledger sums alone and gName
// stays empty. MAX picks one name where the rows of a number differ. Rows with a null number match
// no HEAD row and come together as one account.
std::vector<AccountBalance> unheadedBalances(Connection& c, const QDate& upto) {
    std::vector<AccountBalance> out;
    const auto rows = platform::select(
        c,
        QStringLiteral("SELECT l.AcNo, MAX(l.NAME) AS AcName, SUM(l.DrAmt) AS SDr, SUM(l.CrAmt) AS SCr FROM LEDTBL l "
                       "WHERE (l.VDate IS NULL OR l.VDate <= ?) AND NOT EXISTS (SELECT 1 FROM HEAD h WHERE h.AcNo = l.AcNo) "
                       "GROUP BY l.AcNo ORDER BY l.AcNo"),
        {AccLib::DbDate(upto).toString(Qt::ISODate)});
    const auto [acNo, acName, sDr, sCr] = platform::columnPositions(rows, "AcNo", "AcName", "SDr", "SCr");
    for (const QSqlRecord& r : rows) {
        AccountBalance a;
        a.acNo = AccLib::NullToStr(r.value(acNo));
        a.acName = AccLib::NullToStr(r.value(acName));
        a.balance = posting::toUnits(posting::num(r.value(sDr))) - posting::toUnits(posting::num(r.value(sCr)));
        out.push_back(std::move(a));
    }
    return out;
}

// Takes the openings alone, without a date: zero when the Dr and Cr of all HEAD rows agree.
Units openingDifference(Connection& c) {
    Units diff = 0;
    const auto rows = platform::select(c, QStringLiteral("SELECT Dr, Cr FROM HEAD"));
    const auto [dr, cr] = platform::columnPositions(rows, "Dr", "Cr");
    for (const QSqlRecord& r : rows) diff += posting::toUnits(posting::num(r.value(dr))) - posting::toUnits(posting::num(r.value(cr)));
    return diff;
}

QStringList groupNames(Connection& c) {
    QStringList out;
    for (const QSqlRecord& r : platform::select(c, QStringLiteral("SELECT DISTINCT GName FROM GRP ORDER BY GName")))
        out << AccLib::NullToStr(r.value(0));
    return out;
}

// Returns false only for OneGroup when no account belongs to the group; the file then holds just
// the heading. A group whose balances are all zero still gets its totals and returns true.
bool writeTrialReport(Connection& c, TrialReport report, const QDate& upto, const QString& group,
                      const ReportHeading& heading) {
    // Read before the print file is opened, so a failure of this query leaves the file alone.
    const std::vector<AccountBalance> accounts = balancesAsOn(c, upto);
    const QString date = AccLib::DisplayDate(upto);
    AccLib::OpenPrintFile();
    bool ok = true;
    Units debit = 0, credit = 0;

    if (report == TrialReport::OneGroup) {
        Writer w(79);
        const QString rule = QStringLiteral(" ") + QString(78, QLatin1Char('='));
        w.heading(heading, QStringLiteral(" Balances As On ") + date, rule,
                  QStringLiteral(" ") + left(QStringLiteral("A/c No."), 10) + left(QStringLiteral("A/c Name"), 36) +
                      right(QStringLiteral("Debit"), 15) + right(QStringLiteral("Credit"), 15));
        std::vector<const AccountBalance*> members;
        for (const AccountBalance& a : accounts)
            if (a.gName.compare(group, Qt::CaseInsensitive) == 0) members.push_back(&a);
        if (members.empty()) {
            ok = false;
        } else {
            for (const AccountBalance* a : members) {
                if (a->balance == 0) continue;
                // Number and name are cut one short of their width, which keeps a blank between
                // columns. A debit is padded to 15 and a credit to 30, so it passes over the debit
                // column: after 1 + 10 + 36 characters a debit ends at 62 and a credit at 77,
                // under their titles.
                w.line(QStringLiteral(" ") + left(a->acNo.left(9), 10) + left(a->acName.left(35), 36) +
                       right(amount(a->balance), a->balance > 0 ? 15 : 30));
                (a->balance > 0 ? debit : credit) += std::llabs(a->balance);
                ++w.count;
                w.pageCheck();
            }
            w.line(rule);
            w.line(blanks(11) + left(QStringLiteral("Total :"), 36) + right(amount(debit), 15) + right(amount(credit), 15));
            w.line(rule);
            // With 700 debit and 1000 credit, diff is -300 and the line reads 300.00 Cr; zero
            // counts as Dr.
            const Units diff = debit - credit;
            w.line(blanks(11) + left(QStringLiteral("Balance"), 20) + right(amount(diff), 20) +
                   right(diff >= 0 ? QStringLiteral("Dr") : QStringLiteral("Cr"), 3));
            w.line(rule);
            w.end();
        }
    } else {
        const bool summary = report == TrialReport::Summary;
        Writer w(summary ? 80 : 79);
        const QString rule = QStringLiteral(" ") + QString(summary ? 80 : 79, QLatin1Char('='));
        // Added to the 4 leading blanks, this gives 40 for the summary and 50 for the group trial,
        // the column where the amounts start in the other lines of each report.
        const int nameWidth = summary ? 36 : 46;  // where the opening difference's label ends
        if (summary)
            w.heading(heading, QStringLiteral("Group Trial Balance"), rule,
                      blanks(4) + left(QStringLiteral("Ledger Group"), 36) + right(QStringLiteral("Debit"), 15) +
                          right(QStringLiteral("Credit"), 15));
        else
            w.heading(heading, QStringLiteral("Group Trial Balances As On ") + date, rule,
                      blanks(4) + left(QStringLiteral("A/c Code"), 10) + left(QStringLiteral("A/c Name"), 36) +
                          right(QStringLiteral("Debit"), 15) + right(QStringLiteral("Credit"), 15));
        std::vector<Group> groups = grouped(groupNames(c), accounts, summary);
        const std::vector<AccountBalance> unheaded = unheadedBalances(c, upto);
        // Each of these accounts becomes a group of its own, named by its number, after all the
        // others. The groups keep pointers into unheaded, so it has to live until the loop below
        // is through.
        for (const AccountBalance& a : unheaded) groups.push_back({a.acNo, {&a}});
        for (const Group& g : groups) {
            if (summary) {
                Units dr = 0, cr = 0;
                // The two sides are summed apart and not set off against each other: 500, -200 and
                // 100 give 600 debit and 200 credit. cr holds a negative sum, hence the minus when
                // it is added to credit.
                for (const AccountBalance* a : g.accounts) (a->balance < 0 ? cr : dr) += a->balance;
                if (dr != 0 || cr != 0) {
                    w.line(blanks(4) + left(g.name.left(35), 36) + right(amount(dr), 15) + right(amount(cr), 15));
                    debit += dr;
                    credit += -cr;
                    ++w.count;
                }
                w.pageCheck();
                continue;
            }
            bool headed = false;
            for (const AccountBalance* a : g.accounts) {
                if (a->balance == 0) continue;
                // The group's heading waits for its first account with a balance, so a group with
                // none leaves no trace.
                if (!headed) {
                    w.line();
                    w.line(blanks(4) + left(g.name, 30));
                    w.line(blanks(2) + QString(30, QLatin1Char('*')));
                    // Counted without a page check, which keeps the heading with its first
                    // account: from 64 the count may run to 68 before the page ends.
                    w.count += 3;
                    headed = true;
                }
                w.line(blanks(4) + left(a->acNo.left(9), 10) + left(a->acName.left(35), 36) +
                       right(amount(a->balance), a->balance > 0 ? 15 : 30));
                (a->balance > 0 ? debit : credit) += std::llabs(a->balance);
                ++w.count;
                w.pageCheck();
            }
        }
        // A positive difference of the openings stands on the credit side, a negative one on the debit.
        const Units diff = openingDifference(c);
        // Openings of 1000 debit and 900 credit give 100, added on the credit side. The totals
        // then agree if the ledger entries balance among themselves.
        if (diff != 0) {
            w.line();
            w.line(blanks(4) + left(QStringLiteral("Deff. In Opening Balance"), nameWidth) +
                   right(amount(diff), diff > 0 ? 30 : 15));
            (diff > 0 ? credit : debit) += std::llabs(diff);
            ++w.count;
            w.pageCheck();
        }
        // Only the summary's totals group their thousands, 1,234.50 against 1234.50; the lines
        // above them do not in either report.
        const char* totalFormat = summary ? "#,##0.00" : "#0.00";
        w.line(rule);
        // 4 + 36 and 14 + 36 again give 40 and 50, so the totals stand under their columns.
        w.line(blanks(summary ? 4 : 14) + left(QStringLiteral("Total :"), 36) + right(amount(debit, totalFormat), 15) +
               right(amount(credit, totalFormat), 15));
        w.line(rule);
        w.end();
    }
    // Both branches end here, so the file is closed before the caller shows, prints or saves it.
    AccLib::gPrintFile.close();
    return ok;
}

}  // namespace accounts
