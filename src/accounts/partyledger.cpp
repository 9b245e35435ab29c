#include "accounts/partyledger.h"

#include <QSqlRecord>
#include <cstdlib>

#include "core/accvalues.h"
#include "core/numberformat.h"

namespace accounts {

using posting::toUnits;

namespace {
QString iso(const QDate& d) { return AccLib::DbDate(d).toString(Qt::ISODate); }
QDate storedDate(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}
}  // namespace

PartyLedger::PartyLedger(platform::Connection& c, const QString& acNo, const QDate& from, const QDate& upto) {
    const auto head = platform::select(c, QStringLiteral("SELECT Dr, Cr FROM HEAD WHERE AcNo = ?") + c.dialect().limit(1), {acNo});
    if (!head.empty()) opening_ = toUnits(posting::num(head[0].value(0))) - toUnits(posting::num(head[0].value(1)));
    const auto before = platform::select(
        c,
        QStringLiteral("SELECT SUM(DrAmt), SUM(CrAmt) FROM LEDTBL WHERE AcNo = ? AND (VDate IS NULL OR VDate < ?)"),
        {acNo, iso(from)});
    if (!before.empty()) opening_ += toUnits(posting::num(before[0].value(0))) - toUnits(posting::num(before[0].value(1)));
    balance_ = opening_;
    (opening_ >= 0 ? debit_ : credit_) = std::llabs(opening_);
    query_ = std::make_unique<platform::Query>(
        c,
        QStringLiteral("SELECT VNo, VDate, RefDate, BillNo, VType, SacName, Narr1, Reco, DrAmt, CrAmt FROM LEDTBL "
                       "WHERE AcNo = ? AND VDate >= ? AND VDate <= ? ORDER BY VDate, VNo, id"),
        platform::Params{acNo, iso(from), iso(upto)});
    query_->exec();
}

PartyLedger::~PartyLedger() = default;

std::vector<PartyLedgerRow> PartyLedger::next(int n) {
    std::vector<PartyLedgerRow> out;
    while (!done_ && int(out.size()) < n) {
        if (!query_->next()) {
            done_ = true;
            query_.reset();
            break;
        }
        PartyLedgerRow r;
        auto t = [this](int i) { return AccLib::NullToStr(query_->value(i)); };
        r.vno = t(0);
        r.date = storedDate(query_->value(1));
        r.refDate = t(2);
        r.billNo = t(3);
        r.vType = t(4);
        r.sacName = t(5);
        r.narration = t(6);
        r.reco = t(7);
        r.dr = toUnits(posting::num(query_->value(8)));
        r.cr = toUnits(posting::num(query_->value(9)));
        debit_ += r.dr;
        credit_ += r.cr;
        balance_ += r.dr - r.cr;
        r.balance = balance_;
        out.push_back(std::move(r));
    }
    return out;
}

QString balanceText(posting::Units balance) {
    return AccLib::FormatNumber(posting::fromUnits(std::llabs(balance)), QStringLiteral("#0.00")) +
           (balance >= 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
}

}  // namespace accounts
