/*
 * Works on the texts of the tender boxes: each amount is read through val, and the results go back
 * as plain number text. tenderAddsUp comes first and inWholePaise after it, because inWholePaise
 * recomputes the cash from the other boxes and so would hide a tender that does not add up. The
 * account functions at the end are independent of the amounts.
 */
#include "sales/tender.h"

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "platform/rows.h"
#include "posting/values.h"

namespace sales {

namespace {
double val(const QString& t) { return AccLib::ReadNumber(t); }
}  // namespace

QString cashFollowing(const Tender& t) {
    return AccLib::PlainNumber(val(t.bAmt) - (val(t.card) + val(t.voucher) + val(t.cheque) + val(t.credit)));
}

QString changeFigure(const QString& bAmt, const QString& received) {
    return AccLib::PlainNumber(val(bAmt) - val(received));
}

bool writesChange(documents::SaleForm form, const QString& received) {
    // For Sale2 the figure is written even when nothing was received; it is then the whole bill
    // amount.
    return form == documents::SaleForm::Sale2 || val(received) > 0;
}

bool tenderAddsUp(const Tender& t, const QString& shownAs) {
    using posting::toUnits;
    // Summed at the posting's precision, so that 0.1 and 0.2 make 0.3; then compared as shown.
    const posting::Units tender =
        toUnits(val(t.cash)) + toUnits(val(t.credit)) + toUnits(val(t.cheque)) + toUnits(val(t.card)) + toUnits(val(t.voucher));
    return AccLib::FormatNumber(val(t.bAmt), shownAs) == AccLib::FormatNumber(posting::fromUnits(tender), shownAs);
}

Tender inWholePaise(const Tender& t) {
    // Rounds through the two-decimal text, so that the units agree with the figure on the screen.
    auto paise = [](const QString& box) { return posting::toUnits(val(AccLib::FormatNumber(val(box), QStringLiteral("0.00")))); };
    auto text = [](const QString& box, posting::Units u) {
        // An empty box worth nothing stays empty instead of turning into a zero.
        return box.trimmed().isEmpty() && u == 0 ? box : AccLib::PlainNumber(posting::fromUnits(u));
    };
    const posting::Units bill = paise(t.bAmt), card = paise(t.card), cheque = paise(t.cheque), credit = paise(t.credit),
                         voucher = paise(t.voucher);
    // The typed cash only decides whether there is any. A bill shown as 572.57 with 300 by card
    // gives 272.57, even if the box held 272.565.
    const posting::Units cash = val(t.cash) == 0 ? 0 : bill - (card + cheque + credit + voucher);
    return {text(t.bAmt, bill), text(t.cash, cash), text(t.card, card), text(t.cheque, cheque), text(t.credit, credit),
            text(t.voucher, voucher)};
}

QStringList accountsOfGroup(platform::Connection& c, const QString& group) {
    c.ensureOpen();
    QStringList out;
    const std::vector<QSqlRecord> rows =
        platform::select(c, QStringLiteral("SELECT AcName FROM HEAD WHERE GName = ? ORDER BY AcName"), {group});
    const auto [acName] = platform::columnPositions(rows, "AcName");
    for (const QSqlRecord& r : rows) out << AccLib::NullToStr(r.value(acName));
    return out;
}

QString paymentAccount(PaymentOption o) {
    switch (o) {
    case PaymentOption::Cash: return QStringLiteral("CSALE");
    case PaymentOption::CreditCard: return QStringLiteral("BANK");
    case PaymentOption::Credit: break;
    }
    return {};
}

}  // namespace sales
