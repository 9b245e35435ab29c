#include "branch/transfersave.h"

#include <QHash>
#include <QSet>
#include <stdexcept>

#include "core/accvalues.h"
#include "core/numbering.h"
#include "documents/envelope.h"
#include "platform/behaviours.h"
#include "purchases/batchrule.h"

namespace branch {

namespace {

using Result = TransferSave::Result;

// The inward lines' lots checked again under the lot numbers' lock, as the Add checked them (a
// batch another counter made meanwhile may hold one now), and the lots no batch holds given their
// batches, under the entry's number.
void makeInwardBatches(documents::Writing& w, const TransferTwin& t) {
    AccLib::lockLotNumbers(w.c);
    struct Unknown {
        purchases::LineEntry line;
        QString pcode;
    };
    std::vector<Unknown> unknown;
    QSet<QString> unknownLots;
    QSet<qint64> checked;
    std::optional<LotHolder> refused;
    parking::eachLine(
        w.c, w.slot, {t.letter()},
        {"ID", "ICode", "BhNo", "LotNo", "IName", "Mrp", "NetSRate", "Rate", "NetPRate", "Tax", "Extra1", "SSize", "Colour",
         "Exp", "Mfg", "STYLE", "Company", "Fit", "Qnty", "BATCH.ICode", "BATCH.IName", "BATCH.Bhno"},
        parking::Order::BySrNo, parking::LineJoin{QStringLiteral("BATCH"), {QStringLiteral("LotNo")}},
        [&](const platform::Query& q) {
            // A line meets each batch of its lot; its first decides, as at its Add.
            const qint64 id = q.value(0).toLongLong();
            if (refused || checked.contains(id)) return;
            checked.insert(id);
            auto text = [&](int i) { return AccLib::NullToStr(q.value(i)); };
            if (!q.value(19).isNull()) {
                const LotHolder h{text(19), text(20), text(21)};
                if (h.icode.compare(text(1), Qt::CaseInsensitive) != 0 && h.bhno.compare(text(2), Qt::CaseInsensitive) != 0)
                    refused = h;
                return;
            }
            const QString lot = text(3);
            if (unknownLots.contains(lot)) return;
            unknownLots.insert(lot);
            purchases::LineEntry l;
            l.icode = text(1);
            l.bhno = text(2);
            l.barcode = lot;
            l.iname = text(4);
            l.mrp = AccLib::NullToNum(q.value(5));
            l.srate = AccLib::NullToNum(q.value(6));
            l.rate = AccLib::NullToNum(q.value(7));
            l.nrate = AccLib::NullToNum(q.value(8));
            l.tax = text(9);
            l.size = text(11);
            l.colour = text(12);
            l.exp = text(13);
            l.mfg = text(14);
            l.style = text(15);
            l.brand = text(16);
            l.fit = text(17);
            l.qty = AccLib::NullToNum(q.value(18));
            unknown.push_back({l, text(10)});
        });
    if (refused) throw documents::Refused(Result::LotOfOtherProduct, lotOfOtherProductText(*refused));
    for (const Unknown& u : unknown) {
        const purchases::BatchResult b = purchases::makeBatch(w.c, QString(), u.line, {t.letter(), w.number, u.pcode, u.line.tax},
                                                              purchases::batchmembers::kTransferIn);
        if (b.status != purchases::BatchStatus::Ok) throw std::runtime_error("The batch of a received lot cannot be made");
    }
}

}  // namespace

TransferSave saveTransfer(platform::Connection& c, platform::Connection& master, TransferEntry& e) {
    TransferSave out;
    const TransferTwin& t = e.twin;
    const documents::Kind& kind = t.kind();
    const documents::Refusals refusals{.gone = int(Result::Gone), .exhausted = int(Result::Exhausted)};
    c.ensureOpen();

    // A stored entry whose every line was taken out is deleted.
    if (!e.recalled.isEmpty() && !parking::hasLines(c, e.slot, {t.letter()})) {
        const documents::Delete del{.kind = kind, .c = c, .master = master, .number = e.recalled, .recalledSlot = e.slot,
                                    .dateText = e.dateText, .refusals = refusals, .throwFailures = true};
        const auto r = documents::reply(documents::deleteStored(del, {}, {}), Result::Removed, Result::Gone);
        out.result = r.outcome;
        out.number = e.recalled;
        out.notices = r.notices;
        return out;
    }

    const QDate date = AccLib::ParseDate(e.dateText);
    const std::vector<documents::Check> checks = {
        [&]() -> std::optional<documents::Refusal> {
            // A recalled entry keeps the store its lines name (the head office's "MAIN" is no store here).
            if (!validStore(c, e.store, e.recalled.isEmpty() ? QString() : e.recalledStore)) return documents::refusal(Result::Store);
            return std::nullopt;
        },
        [&]() -> std::optional<documents::Refusal> {
            if (!date.isValid()) return documents::refusal(Result::Date);
            return std::nullopt;
        },
        [&]() -> std::optional<documents::Refusal> {
            if (!parking::hasLines(c, e.slot, {t.letter()})) return documents::refusal(Result::NothingToSave);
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
    const auto r = documents::reply(documents::saveParked(save, checks, steps), Result::Saved, Result::NothingToSave);
    out.result = r.outcome;
    out.text = r.detail;
    out.notices = r.notices;
    out.number = r.number;
    return out;
}

}  // namespace branch
