/*
 * Works out loyalty points from the SALE, CUSTOMER and LOYALTY tables; it only reads, and storing
 * the result is left to the caller. Box texts are parsed with ReadNumber, and a bill amount that
 * is too small returns before any query. billPoints settles what a bill earns and spends, while
 * the two list functions share one query helper and differ in threshold and condition.
 * chooseProgramme turns a picked row into a voucher text and programme number, the same kind of
 * texts billPoints takes.
 */
#include "sales/loyalty.h"

#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "platform/rows.h"

namespace sales {

namespace {

using AccLib::NullToNum;
using AccLib::NullToStr;

// Points are 16-bit whole numbers.
int points(double v) {
    // The limits are doubles so that clamping comes before the cast: 40000 becomes 32767, whereas
    // casting an out-of-range double to int would be undefined.
    constexpr double lo = std::numeric_limits<short>::min(), hi = std::numeric_limits<short>::max();
    return int(std::clamp(v, lo, hi));
}

// The where text enters the statement as it stands, so callers pass fixed conditions there and
// bind the amounts through p.
std::vector<ProgrammeRow> programmes(platform::Connection& c, const QString& where, const platform::Params& p) {
    std::vector<ProgrammeRow> out;
    const std::vector<QSqlRecord> rows = platform::select(
        c, QStringLiteral("SELECT ID, LOYALTYNAME, LOYALTYOFFER, LOYALTYONSALE, EARNPOINT FROM LOYALTY WHERE ") + where +
               QStringLiteral(" ORDER BY ID"),
        p);
    const auto [id, name, offer, onSale, earn] =
        platform::columnPositions(rows, "ID", "LOYALTYNAME", "LOYALTYOFFER", "LOYALTYONSALE", "EARNPOINT");
    for (const QSqlRecord& r : rows)
        out.push_back({NullToStr(r.value(id)), NullToStr(r.value(name)), NullToStr(r.value(offer)), NullToStr(r.value(onSale)),
                       NullToStr(r.value(earn))});
    return out;
}

}  // namespace

double billPointsOfMobile(platform::Connection& c, const QString& mobile) {
    c.ensureOpen();
    // Said not empty, the key of the bills with a mobile answers it.
    const QString sql = QStringLiteral("SELECT SUM(COALESCE(POINTCR, 0)) - SUM(COALESCE(POINTDR, 0)) FROM SALE WHERE Mobile = ?");
    return NullToNum(platform::scalar(c, mobile.isEmpty() ? sql : sql + QStringLiteral(" AND Mobile <> ''"), {mobile}));
}

double pointsBalance(platform::Connection& c, const QString& mobile) {
    // If several customer rows share the mobile, the one with the lowest id supplies the opening
    // points.
    const double opening = NullToNum(platform::scalar(
        c, QStringLiteral("SELECT OPPOINT FROM CUSTOMER WHERE MOBILE = ? ORDER BY id%1").arg(c.dialect().limit(1)),
        {mobile}));
    return AccLib::ThroughText(billPointsOfMobile(c, mobile) + opening);
}

BillPoints billPoints(platform::Connection& c, documents::SaleForm form, const QString& bAmt, const QString& loyaltyId,
                      const QString& voucher, bool myQuopns) {
    BillPoints out;
    const double amount = AccLib::ReadNumber(bAmt);
    const double chosen = AccLib::ReadNumber(loyaltyId);
    // Set before the early returns, so the bill keeps its programme number even when it gets no
    // points.
    out.loyaltyId = int(chosen);
    if (!(amount > 0)) return out;
    c.ensureOpen();
    auto earned = [&](const QSqlRecord& r) {
        const double onSale = NullToNum(r.value(QStringLiteral("LOYALTYONSALE"))), earn = NullToNum(r.value(QStringLiteral("EARNPOINT")));
        if (onSale == 0) return 0;  // the master never saves a programme without a sale amount
        // Rounding down comes last: 1050 at 3 points per 100 is 31.5 and earns 31, not the 30 that
        // ten full hundreds would give.
        return points(std::floor(AccLib::ThroughText(amount / onSale * earn)));
    };
    const int spent = points(std::floor(AccLib::ReadNumber(voucher)));
    // With no programme chosen the default one applies, active or not, yet loyaltyId keeps the
    // number read from the box. Without a default row nothing is credited and the voucher is not
    // debited.
    if (!(chosen > 0)) {
        const auto rows = platform::select(
            c, QStringLiteral("SELECT ID, LOYALTYONSALE, EARNPOINT FROM LOYALTY WHERE ISDEFAULT = 1 ORDER BY ID%1")
                   .arg(c.dialect().limit(1)));
        if (rows.empty()) return out;
        out.pointCr = earned(rows.front());
        out.pointDr = form == documents::SaleForm::Sale2 ? spent : 0;
        return out;
    }
    const auto rows = platform::select(
        c, QStringLiteral("SELECT ISDEFAULT, LOYALTYONSALE, EARNPOINT FROM LOYALTY WHERE ID = ? AND ISACTIVE = 1"),
        {out.loyaltyId});
    if (rows.empty()) return out;
    const QSqlRecord& r = rows.front();
    if (NullToNum(r.value(QStringLiteral("ISDEFAULT"))) == 1) {
        out.pointCr = earned(r);
        // Sale2 debits the voucher in any case, the other form only when myQuopns is set.
        out.pointDr = form == documents::SaleForm::Sale2 || myQuopns ? spent : 0;
    } else {
        // A chosen offer: its value is both credited and debited.
        out.pointCr = out.pointDr = points(AccLib::WholeAmount(NullToNum(r.value(QStringLiteral("EARNPOINT")))));
    }
    return out;
}

std::vector<ProgrammeRow> loyaltyChoices(platform::Connection& c, const QString& bAmt) {
    const double amount = AccLib::ReadNumber(bAmt);
    if (!(amount > 10)) return {};
    c.ensureOpen();
    return programmes(c, QStringLiteral("(ISACTIVE = 1 AND LOYALTYONSALE <= ?) OR ISDEFAULT = 1"), {amount});
}

std::vector<ProgrammeRow> loyaltyOffers(platform::Connection& c, const QString& bAmt) {
    const double amount = AccLib::ReadNumber(bAmt);
    if (!(amount > 200)) return {};
    c.ensureOpen();
    // A bill of 500 lists sale amounts above 200 and up to 1500, so offers it does not reach yet
    // are included.
    return programmes(c, QStringLiteral("ISACTIVE = 1 AND LOYALTYONSALE > 200 AND LOYALTYONSALE <= ?"),
                      {AccLib::ThroughText(amount + 1000)});
}

std::optional<ProgrammeChoice> chooseProgramme(platform::Connection& c, const QString& mobile, const ProgrammeRow& row) {
    if (mobile.trimmed().isEmpty()) return std::nullopt;
    ProgrammeChoice out;
    out.voucher = AccLib::PlainNumber(billPointsOfMobile(c, mobile));
    out.loyaltyId = row.id;
    // A row of exactly 1 point keeps the bills' balance as the voucher; a row of 50 points gives
    // 50, whatever the balance.
    if (AccLib::ReadNumber(row.points) != 1) out.voucher = row.points;
    return out;
}

}  // namespace sales
