#include "documents/envelope.h"

#include "core/globals.h"
#include "core/numbering.h"
#include "documents/auditlog.h"
#include "platform/conflicts.h"
#include "platform/log.h"
#include "platform/rows.h"
#include "posting/posting.h"

namespace documents {

namespace {

const QString kDrawnNumbers = QStringLiteral("DOCNUMBERS");

// The series the header row of a document carries: its fixed one, else the document's.
QString headerSeries(const Kind& kind, const QString& series) { return kind.fixedSeries.isEmpty() ? series : kind.fixedSeries; }

// What stands beside the number in the document's key: its series, or a batch row's item code.
template <class Call>
const QString& keySeries(const Call& call) {
    return call.item.isEmpty() ? call.series : call.item;
}

// The number the drawn-number table backs: a document without a header that draws its own.
bool backedByDrawnNumbers(const Kind& kind) { return !kind.headerRow && kind.numbering.has_value(); }

Answer refusedWith(const Refusal& r) {
    Answer a;
    a.status = Answer::Status::Refused;
    a.refusal = r;
    return a;
}

Answer failedWith(const std::exception& e) {
    Answer a;
    a.status = Answer::Status::Failed;
    a.detail = platform::errorNotice(e).text;
    return a;
}

// The envelope's own refusals, in the document's codes; a document without one fails instead.
Answer own(int code, const QString& detail, const std::exception& e) {
    return code < 0 ? failedWith(e) : refusedWith({code, detail});
}

// The recalled or deleted document is not there (deleted or moved at another counter).
[[noreturn]] void gone(const Refusals& r, const QString& number) {
    if (r.gone < 0) throw std::runtime_error("The document was deleted at another counter meanwhile");
    throw Refused(Refusal{r.gone, number});
}

void audit(const Kind& kind, platform::Connection& master, const QString& number, const QString& dateText, double amount,
           const QString& action, const QString& acName, const QString& remark, Answer& a) {
    if (kind.auditType.isEmpty()) return;
    QString type = kind.auditType;
    if (action == documents::kAuditCreate && !kind.auditTypeOnCreate.isEmpty()) type = kind.auditTypeOnCreate;
    if (action == documents::kAuditModify && !kind.auditTypeOnModify.isEmpty()) type = kind.auditTypeOnModify;
    try {
        master.ensureOpen();
        documents::writeAuditRow(master, {number, dateText, amount, action, type, acName, remark});
    } catch (const std::exception& ex) {
        platform::logLine(QStringLiteral("audit row of %1 %2: %3").arg(kind.noun, number, QString::fromUtf8(ex.what())));
        a.auditMissing = true;
        a.notices.push_back({QStringLiteral("The %1 %2 is %3; its audit row could not be written.")
                                 .arg(kind.noun, number,
                                      action == documents::kAuditRemove ? QStringLiteral("deleted") : QStringLiteral("saved")),
                             platform::vbExclamation});
    }
}

// The stock moves before the number lock, which every save of the series waits for, so that
// the lock is held for the writes under the number only: it moves by deltas counted before the
// locks, under the batch locks already held. After the writes where the document makes batches
// under its number, or moves purchase lines (whose average rate is read from the lines written).
bool stockBeforeNumber(const Steps& steps, const modTime::StockMoves& moves) {
    return !steps.numbered && !moves.movesPurchase();
}

// The columns that find a stored document's lines.
platform::Row storedLineKey(const Kind& kind, const QString& series, const QString& number) {
    platform::Row key{{kind.lines.numberColumn, number}};
    if (!kind.lines.seriesColumn.isEmpty()) key.set(kind.lines.seriesColumn, series);
    return key;
}

// The values the lines moved from the slot take name each header field the kind's lines carry.
void requireHeaderOnLines(const Kind& kind, const platform::Row& lineValues) {
    for (const QString& field : kind.headerOnLines)
        if (!lineValues.has(field))
            throw std::logic_error(std::string("The ") + kind.name + " save gives its lines no " + field.toStdString());
}

// The header row the document hands over, written under its number and series: a new one
// inserted, a recalled one updated (gone meanwhile: refused).
void writeHeader(Writing& w, const Refusals& refusals, const HeaderValues& h) {
    const posting::HeaderTable& t = w.kind.header;
    if (!w.kind.headerRow || t.table.isEmpty())
        throw std::logic_error(std::string("The ") + w.kind.name + " has no header row to write");
    platform::Row key{{t.numberColumn, w.number}};
    if (!t.seriesColumn.isEmpty()) key.set(t.seriesColumn, headerSeries(w.kind, w.series));
    if (w.created) {
        platform::Row row = key;
        for (const platform::Row* part : {&h.values, &h.onCreate})
            for (const auto& [column, value] : part->values()) row.set(column, value);
        platform::insertRow(w.c, t.table, row);
    } else if (platform::updateRows(w.c, t.table, h.values, key) != 1) {
        gone(refusals, w.number);
    }
}

// The stored lines of the document removed (their stock was counted before the locks).
void removeStoredLines(Writing& w) { removeStored(w.kind, w.c, {{w.series, w.number}}); }

// The documents in pieces a statement can bind: each piece's condition on `numberColumn` and
// `seriesColumn` (empty: the number alone), with the line kinds where given.
constexpr std::size_t kPiece = 300;
std::vector<platform::Condition> documentPieces(const std::vector<StoredDocument>& docs, const QString& numberColumn,
                                                const QString& seriesColumn, const QStringList& kinds) {
    std::vector<platform::Condition> out;
    for (std::size_t from = 0; from < docs.size(); from += kPiece) {
        platform::Condition c;
        QStringList terms;
        for (std::size_t i = from; i < std::min(docs.size(), from + kPiece); ++i) {
            if (seriesColumn.isEmpty()) {
                terms << numberColumn + QStringLiteral(" = ?");
                c.params.push_back(docs[i].number);
            } else {
                terms << QStringLiteral("(%1 = ? AND %2 = ?)").arg(numberColumn, seriesColumn);
                c.params.push_back(docs[i].number);
                c.params.push_back(docs[i].series);
            }
        }
        c.sql = QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        if (!kinds.isEmpty()) {
            QStringList marks;
            for (const QString& k : kinds) {
                marks << QStringLiteral("?");
                c.params.push_back(k);
            }
            c.sql += QStringLiteral(" AND Rec_Type IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<platform::Condition> linePieces(const Kind& kind, const std::vector<StoredDocument>& docs, const QStringList& lineKinds) {
    return documentPieces(docs, kind.lines.numberColumn, kind.lines.seriesColumn, lineKinds.isEmpty() ? kind.lines.kinds : lineKinds);
}

}  // namespace

void countStoredLines(const Kind& kind, platform::Connection& c, const std::vector<StoredDocument>& docs,
                      modTime::StockMoves& moves, const QStringList& lineKinds) {
    if (kind.lines.table.isEmpty()) return;
    for (const platform::Condition& piece : linePieces(kind, docs, lineKinds)) moves.addLines(c, kind.lines.table, piece, false);
}

void removeStored(const Kind& kind, platform::Connection& c, const std::vector<StoredDocument>& docs, const Removal& removal) {
    if (!kind.lines.table.isEmpty())
        for (const platform::Condition& piece : linePieces(kind, docs, removal.lineKinds))
            platform::execute(c, QStringLiteral("DELETE FROM %1 WHERE %2").arg(kind.lines.table, piece.sql), piece.params);
    if (!removal.headers || !kind.headerRow || kind.header.table == kind.lines.table) return;
    std::vector<StoredDocument> rows = docs;
    for (StoredDocument& d : rows) d.series = headerSeries(kind, d.series);
    for (const platform::Condition& piece : documentPieces(rows, kind.header.numberColumn, kind.header.seriesColumn, {}))
        platform::execute(c, QStringLiteral("DELETE FROM %1 WHERE %2").arg(kind.header.table, piece.sql), piece.params);
}

void countLines(const std::vector<platform::Row>& lines, modTime::StockMoves& moves) {
    for (const platform::Row& l : lines)
        moves.add(l.text(QStringLiteral("ICode")), l.text(QStringLiteral("Bhno")), l.text(QStringLiteral("Rec_Type")),
                  l.number(QStringLiteral("Qnty")) + l.number(QStringLiteral("Free")), true);
}

void writeLines(const Kind& kind, platform::Connection& c, const std::vector<platform::Row>& lines) {
    platform::insertRows(c, kind.lines.table, lines);
}

void writeHeaders(const Kind& kind, platform::Connection& c, const std::vector<platform::Row>& headers) {
    platform::insertRows(c, kind.header.table, headers);
}

platform::Notice storedNotice(const Kind& kind, const posting::SaveAttempt& attempt) {
    return posting::storedNotice(attempt, kind.noun);
}

Answer saveParked(const Save& s, const std::vector<Check>& checks, const Steps& steps) {
    const Kind& kind = s.kind;
    const QString& series = keySeries(s);
    const bool hasSlot = !s.slot.slot.isEmpty();
    try {
        // A connection the server dropped (restarted, network cut) is opened again first.
        posting::reopenIfDropped(s.c);
        if (&s.master != &s.c) posting::reopenIfDropped(s.master);
        const std::optional<posting::SaveAttempt> done =
            kind.docType.isEmpty() ? std::nullopt : posting::storedEarlier(s.c, s.token);
        if (done) {
            Answer a;
            a.status = Answer::Status::StoredEarlier;
            a.series = done->document.series;
            a.number = done->document.number;
            a.notices.push_back(storedNotice(kind, *done));
            s.token.clear();
            return a;
        }
        for (const Check& check : checks)
            if (std::optional<Refusal> r = check()) return refusedWith(*r);
    } catch (const Refused& r) {
        return refusedWith(r.refusal);
    } catch (const std::exception& e) {
        if (s.throwFailures) throw;
        return failedWith(e);
    }

    Answer a;
    posting::MissingAccounts missing;
    double auditAmount = 0;
    const bool created = s.recalled.isEmpty();
    // A recalled document whose lines keep their row keys writes its working copy over them.
    const bool keepsIds = !created && hasSlot && kind.lines.keepsIds;
    try {
        const posting::DocumentWrite writeDocument = [&](posting::SaveLocks& locks) {
            Writing w{kind, s.c, s.master, locks, series, s.recalled, created, s.slot, {}, {}, {}, 0};
            // 1. The recalled document's header: a delete or an edit at another counter locks it
            // too, and the one that comes second finds it gone or whole.
            if (!created && steps.ahead) steps.ahead(w);
            if (!created && !locks.header(kind.header, headerSeries(kind, series), s.recalled))
                gone(s.refusals, s.recalled);
            if (steps.first) steps.first(w);
            // 2. The stock of the lines given way, of the slot's lines and of the document's own.
            if (!created && kind.movesStock) countStoredLines(kind, s.c, {{series, s.recalled}}, w.moves);
            if (hasSlot && kind.movesStock)
                for (const parking::BatchQuantity& q : parking::batchQuantities(s.c, s.slot, kind.lines.kinds))
                    w.moves.add(q.icode, q.bhno, q.kind, q.quantity, true);
            if (steps.moves) steps.moves(w);
            std::vector<modTime::BatchKey> batches = w.moves.batches();
            batches.insert(batches.end(), w.batches.begin(), w.batches.end());
            locks.stock(batches);
            // 3. The accounts.
            locks.accounts(steps.accounts ? steps.accounts(w) : QStringList());
            if (steps.beforeNumber) steps.beforeNumber(w);
            const bool stockFirst = stockBeforeNumber(steps, w.moves);
            if (stockFirst) w.moves.apply(s.c);
            // 4. The number, and the writes under it.
            locks.numbers();
            if (created && kind.drawsNumber()) {
                w.number = kind.drawNumber(s.c, series);
                if (backedByDrawnNumbers(kind))
                    platform::insertRow(s.c, kDrawnNumbers, {{"KIND", kind.docType}, {"BILLNO", w.number}});
            } else if (!created && !keepsIds) {
                removeStoredLines(w);
            }
            if (steps.numbered) steps.numbered(w);
            const platform::Row lineValues = hasSlot && steps.lineValues ? steps.lineValues(w) : platform::Row{};
            if (hasSlot) requireHeaderOnLines(kind, lineValues);
            if (keepsIds)
                parking::saveSlotOver(s.c, s.slot, kind.lines.kinds, kind.lines.table, storedLineKey(kind, series, s.recalled),
                                      lineValues);
            else if (hasSlot)
                parking::moveSlot(s.c, s.slot, kind.lines.kinds, kind.lines.table, lineValues);
            if (steps.header) writeHeader(w, s.refusals, steps.header(w));
            if (steps.write) steps.write(w);
            if (!stockFirst) w.moves.apply(s.c);
            if (steps.post)
                steps.post(w);
            else if (kind.poster)
                QelLib::Post(kind.poster(), w.number, s.c, s.master, w.missing);
            missing = w.missing;
            auditAmount = w.auditAmount;
            return std::optional(posting::SavedDocument{kind.docType, headerSeries(kind, series), w.number});
        };
        posting::SaveAttempt attempt;
        if (kind.docType.isEmpty()) {
            // A document without a save token: the same writes and locks, without the token's row
            // (a retry of it writes it again, as its own lookups allow).
            platform::Transaction tx(s.c);
            posting::SaveLocks locks(s.c);
            attempt.document = *writeDocument(locks);
            tx.commit();
            attempt.kind = posting::SaveAttempt::Kind::Written;
        } else {
            attempt = posting::saveDocument(s.c, s.token, writeDocument);
        }
        a.status = Answer::Status::Saved;
        a.series = attempt.document.series;
        a.number = attempt.document.number;
        if (attempt.kind == posting::SaveAttempt::Kind::ReplyLost) {
            a.replyLost = true;
            a.notices.push_back(storedNotice(kind, attempt));
        }
    } catch (const Refused& r) {
        return refusedWith(r.refusal);
    } catch (const AccLib::NumbersExhausted& e) {
        if (s.refusals.exhausted < 0 && s.throwFailures) throw;
        return own(s.refusals.exhausted, QString::fromUtf8(e.what()), e);
    } catch (const posting::AccountRefused& e) {
        if ((e.party ? s.refusals.partyMissing : s.refusals.accountMissing) < 0 && s.throwFailures) throw;
        return own(e.party ? s.refusals.partyMissing : s.refusals.accountMissing, e.text, e);
    } catch (const std::exception& e) {
        if (s.throwFailures) throw;
        return failedWith(e);
    }
    a.created = created;
    audit(kind, s.master, a.number, s.dateText, auditAmount, created ? documents::kAuditCreate : documents::kAuditModify,
          s.auditAcName, s.auditRemark, a);
    for (const platform::Notice& n : missing.notices()) a.notices.push_back(n);
    a.missing = missing;
    // The next save of the document is another save.
    s.token.clear();
    return a;
}

Answer deleteStored(const Delete& d, const std::vector<Check>& checks, const DeleteSteps& steps) {
    const Kind& kind = d.kind;
    const QString& series = keySeries(d);
    Answer a;
    a.series = series;
    a.number = d.number;
    posting::MissingAccounts missing;
    double auditAmount = d.amount;
    try {
        posting::reopenIfDropped(d.c);
        for (const Check& check : checks)
            if (std::optional<Refusal> r = check()) return refusedWith(*r);
        // A deadlock the server broke (none should be left in the one lock order) undoes the
        // transaction: it runs again from its start.
        platform::retryConflicts(d.c, [&] {
            platform::Transaction tx(d.c);
            // The locks in the order every save takes them: the header row first (an edit at another
            // counter locks it too), then the stock of the stored lines, the accounts, the numbers.
            posting::SaveLocks locks(d.c);
            Writing w{kind, d.c, d.master, locks, series, d.number, false, d.recalledSlot, {}, {}, {}, d.amount};
            if (steps.ahead) steps.ahead(w);
            // A delete that names no document (a sheet emptied, a row by its own key) locks no
            // header: its write step removes what it names.
            const bool named = !d.number.isEmpty();
            if (named && !locks.header(kind.header, headerSeries(kind, series), d.number))
                gone(d.refusals, d.number);
            if (steps.first) steps.first(w);
            if (kind.movesStock) countStoredLines(kind, d.c, {{series, d.number}}, w.moves);
            std::vector<modTime::BatchKey> batches = w.moves.batches();
            batches.insert(batches.end(), w.batches.begin(), w.batches.end());
            locks.stock(batches);
            locks.accounts(steps.accounts ? steps.accounts(w) : QStringList());
            const bool stockFirst = !w.moves.movesPurchase();
            if (stockFirst) w.moves.apply(d.c);
            locks.numbers();
            if (backedByDrawnNumbers(kind))
                platform::deleteRows(d.c, kDrawnNumbers, platform::Row{{"KIND", kind.docType}, {"BILLNO", d.number}});
            removeStoredLines(w);
            if (steps.removeHeader)
                steps.removeHeader(w);
            else if (named && kind.headerRow && kind.header.table != kind.lines.table)
                platform::deleteRows(d.c, kind.header.table,
                                     platform::Row{{kind.header.numberColumn, d.number},
                                                   {kind.header.seriesColumn, headerSeries(kind, series)}});
            if (steps.write) steps.write(w);
            if (!stockFirst) w.moves.apply(d.c);
            // Without its header the poster only takes the document's ledger rows away.
            if (steps.post)
                steps.post(w);
            else if (kind.poster)
                QelLib::Post(kind.poster(), d.number, d.c, d.master, w.missing);
            if (!d.recalledSlot.slot.isEmpty()) parking::emptySlot(d.c, d.recalledSlot);
            tx.commit();
            missing = w.missing;
            auditAmount = w.auditAmount;
        });
    } catch (const Refused& r) {
        return refusedWith(r.refusal);
    } catch (const std::exception& e) {
        if (d.throwFailures) throw;
        return failedWith(e);
    }
    a.status = Answer::Status::Saved;
    audit(kind, d.master, d.number, d.dateText, auditAmount, documents::kAuditRemove, d.auditAcName, d.auditRemark, a);
    for (const platform::Notice& n : missing.notices()) a.notices.push_back(n);
    a.missing = missing;
    return a;
}

}  // namespace documents
