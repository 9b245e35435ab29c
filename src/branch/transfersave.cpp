#include "branch/transfersave.h"

#include <QHash>
#include <QSet>
#include <array>
#include <stdexcept>

#include "core/accvalues.h"
#include "core/numbering.h"
#include "documents/envelope.h"
#include "platform/behaviours.h"
#include "platform/rows.h"
#include "documents/batchrule.h"

namespace branch {

namespace {

using TransferResult = TransferSave::Result;

// The inward lines' lots checked again under the lot numbers' lock, as the Add checked them (a
// batch another counter made meanwhile may hold one now), and the lots no batch holds given their
// batches, under the entry's number.
void makeInwardBatches(documents::Writing& w, const TransferTwin& t) {
    AccLib::lockLotNumbers(w.c);
    struct Unknown {
        documents::LineEntry line;
        QString pcode;
    };
    std::vector<Unknown> unknown;
    QSet<QString> unknownLots;
    QSet<qint64> checked;
    std::optional<LotHolder> refused;
    // Where each column stands, found from its name at the first line read.
    std::optional<std::array<int, 22>> at;
    parking::eachLine(
        w.c, w.slot, {t.letter()},
        {"ID", "ICode", "BhNo", "LotNo", "IName", "Mrp", "NetSRate", "Rate", "NetPRate", "Tax", "Extra1", "SSize", "Colour",
         "Exp", "Mfg", "STYLE", "Company", "Fit", "Qnty", "BATCH.ICode AS LotICode", "BATCH.IName AS LotIName",
         "BATCH.Bhno AS LotBhNo"},
        parking::Order::BySrNo, parking::LineJoin{QStringLiteral("BATCH"), {QStringLiteral("LotNo")}},
        [&](const platform::Query& q) {
            if (!at)
                at = platform::columnPositions(q, "ID", "ICode", "BhNo", "LotNo", "IName", "Mrp", "NetSRate", "Rate", "NetPRate", "Tax",
                                               "Extra1", "SSize", "Colour", "Exp", "Mfg", "STYLE", "Company", "Fit", "Qnty",
                                               "LotICode", "LotIName", "LotBhNo");
            const auto [idAt, icodeAt, bhnoAt, lotNoAt, inameAt, mrpAt, netSRateAt, rateAt, netPRateAt, taxAt, extra1At, sizeAt,
                        colourAt, expAt, mfgAt, styleAt, companyAt, fitAt, qntyAt, lotICodeAt, lotINameAt, lotBhNoAt] = *at;
            // A line meets each batch of its lot; its first decides, as at its Add.
            const qint64 id = q.value(idAt).toLongLong();
            if (refused || checked.contains(id)) return;
            checked.insert(id);
            auto text = [&](int i) { return AccLib::NullToStr(q.value(i)); };
            if (!q.value(lotICodeAt).isNull()) {
                const LotHolder h{text(lotICodeAt), text(lotINameAt), text(lotBhNoAt)};
                if (h.icode.compare(text(icodeAt), Qt::CaseInsensitive) != 0 && h.bhno.compare(text(bhnoAt), Qt::CaseInsensitive) != 0)
                    refused = h;
                return;
            }
            const QString lot = text(lotNoAt);
            if (unknownLots.contains(lot)) return;
            unknownLots.insert(lot);
            documents::LineEntry l;
            l.icode = text(icodeAt);
            l.bhno = text(bhnoAt);
            l.barcode = lot;
            l.iname = text(inameAt);
            l.mrp = AccLib::NullToNum(q.value(mrpAt));
            l.srate = AccLib::NullToNum(q.value(netSRateAt));
            l.rate = AccLib::NullToNum(q.value(rateAt));
            l.nrate = AccLib::NullToNum(q.value(netPRateAt));
            l.tax = text(taxAt);
            l.size = text(sizeAt);
            l.colour = text(colourAt);
            l.exp = text(expAt);
            l.mfg = text(mfgAt);
            l.style = text(styleAt);
            l.brand = text(companyAt);
            l.fit = text(fitAt);
            l.qty = AccLib::NullToNum(q.value(qntyAt));
            unknown.push_back({l, text(extra1At)});
        });
    if (refused) throw documents::Refused(TransferResult::LotOfOtherProduct, lotOfOtherProductText(*refused));
    for (const Unknown& u : unknown) {
        const documents::BatchResult b = documents::makeBatch(w.c, QString(), u.line, {t.letter(), w.number, u.pcode, u.line.tax},
                                                              documents::batchmembers::kTransferIn);
        if (b.status != documents::BatchStatus::Ok) throw std::runtime_error("The batch of a received lot cannot be made");
    }
}

}  // namespace

TransferSave saveTransfer(platform::Connection& c, platform::Connection& master, TransferEntry& e) {
    TransferSave out;
    const TransferTwin& t = e.twin;
    const documents::Kind& kind = t.kind();
    const documents::Refusals refusals{.gone = int(TransferResult::Gone), .exhausted = int(TransferResult::Exhausted)};
    c.ensureOpen();

    // A stored entry whose every line was taken out is deleted.
    if (!e.recalled.isEmpty() && !parking::hasLines(c, e.slot, {t.letter()})) {
        const documents::Delete del{.kind = kind, .c = c, .master = master, .number = e.recalled, .recalledSlot = e.slot,
                                    .dateText = e.dateText, .refusals = refusals, .throwFailures = true};
        const auto r = documents::reply(documents::deleteStored(del, {}, {}), TransferResult::Removed, TransferResult::Gone);
        out.result = r.outcome;
        out.number = e.recalled;
        out.notices = r.notices;
        return out;
    }

    const QDate date = AccLib::ParseDate(e.dateText);
    const std::vector<documents::Check> checks = {
        [&]() -> std::optional<documents::Refusal> {
            // A recalled entry keeps the store its lines name (the head office's "MAIN" is no store here).
            if (!validStore(c, e.store, e.recalled.isEmpty() ? QString() : e.recalledStore)) return documents::refusal(TransferResult::Store);
            return std::nullopt;
        },
        [&]() -> std::optional<documents::Refusal> {
            if (!date.isValid()) return documents::refusal(TransferResult::Date);
            return std::nullopt;
        },
        [&]() -> std::optional<documents::Refusal> {
            if (!parking::hasLines(c, e.slot, {t.letter()})) return documents::refusal(TransferResult::NothingToSave);
            return std::nullopt;
        },
    };
    documents::Steps steps;
    if (t.inward) steps.numbered = [&](documents::Writing& w) { makeInwardBatches(w, t); };
    steps.lineValues = [&](documents::Writing& w) {
        return platform::Row{{"BillNo", w.number},
                             {"VDate", AccLib::DbDate(date)},
                             {"Godown", e.store},
                             {"Extra1", QString()}};
    };
    const documents::Save save{.kind = kind, .c = c, .master = master, .token = e.saveToken, .slot = e.slot,
                               .recalled = e.recalled, .dateText = e.dateText, .refusals = refusals, .throwFailures = true};
    const auto r = documents::reply(documents::saveParked(save, checks, steps), TransferResult::Saved, TransferResult::NothingToSave);
    out.result = r.outcome;
    out.text = r.detail;
    out.notices = r.notices;
    out.number = r.number;
    return out;
}

}  // namespace branch
