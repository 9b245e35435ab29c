#include "posting/documentsave.h"

#include <QSet>
#include <QSqlRecord>
#include <QUuid>
#include <algorithm>
#include <stdexcept>

#include "core/accvalues.h"
#include "platform/conflicts.h"
#include "platform/rows.h"

namespace posting {

namespace {

const QString kTokenTable = QStringLiteral("SAVETOKEN");

}  // namespace

SaveLocks::SaveLocks(platform::Connection& c) : c_(c) {
    if (c.depth == 0) throw std::logic_error("A save takes its locks inside its write transaction");
}

void SaveLocks::enter(Step s, const char* what) {
    if (s < at_) throw std::logic_error(std::string("A save locked ") + what + " after a later step of the lock order");
    at_ = s;
}

bool SaveLocks::header(const HeaderTable& t, const QString& series, const QString& number) {
    enter(Step::Header, "a document header");
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 = ?").arg(t.table, t.seriesColumn, t.numberColumn);
    // Several rows of one document in one order, so that two saves of it lock them alike.
    if (!t.rowOrder.isEmpty()) sql += QStringLiteral(" ORDER BY ") + t.rowOrder;
    // Every row read, so that every row is locked.
    const QString lock = c_.dialect().rowLockSuffix();
    if (!platform::select(c_, sql + lock, {series, number}).empty()) return true;
    // A lock that waited for another save skips the rows that save replaced (a voucher's rows are
    // written anew): a new statement sees the rows it committed.
    return !lock.isEmpty() && !platform::select(c_, sql + lock, {series, number}).empty();
}

void SaveLocks::headers(const HeaderTable& t, std::vector<std::pair<QString, QString>> documents) {
    enter(Step::Header, "document headers");
    // The embedded engine's write transaction holds the file already: there is nothing to find.
    const QString lock = c_.dialect().rowLockSuffix();
    if (lock.isEmpty() || documents.empty()) return;
    std::sort(documents.begin(), documents.end(), [](const auto& a, const auto& b) {
        const int i = a.first.compare(b.first, Qt::CaseInsensitive);
        return i != 0 ? i < 0 : a.second.compare(b.second, Qt::CaseInsensitive) < 0;
    });
    constexpr std::size_t kPiece = 300;
    QString order = QStringLiteral("%1, %2").arg(t.seriesColumn, t.numberColumn);
    if (!t.rowOrder.isEmpty()) order += QStringLiteral(", ") + t.rowOrder;
    const auto key = [](const QString& series, const QString& number) { return series.toCaseFolded() + QChar(0x1f) + number.toCaseFolded(); };
    // Locks the rows of the documents; gives those of which no row was found.
    const auto lockAll = [&](const std::vector<std::pair<QString, QString>>& docs) {
        std::vector<std::pair<QString, QString>> missing;
        for (std::size_t from = 0; from < docs.size(); from += kPiece) {
            const std::size_t to = std::min(docs.size(), from + kPiece);
            QStringList terms;
            platform::Params p;
            for (std::size_t i = from; i < to; ++i) {
                terms << QStringLiteral("(%1 = ? AND %2 = ?)").arg(t.seriesColumn, t.numberColumn);
                p.push_back(docs[i].first);
                p.push_back(docs[i].second);
            }
            QSet<QString> found;
            const std::vector<QSqlRecord> rows =
                platform::select(c_, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %5")
                                             .arg(t.seriesColumn, t.numberColumn, t.table, terms.join(QStringLiteral(" OR ")), order) +
                                         lock,
                                 p);
            const auto [seriesAt, numberAt] = platform::columnPositions(rows, t.seriesColumn, t.numberColumn);
            for (const QSqlRecord& r : rows) found.insert(key(AccLib::NullToStr(r.value(seriesAt)), AccLib::NullToStr(r.value(numberAt))));
            for (std::size_t i = from; i < to; ++i)
                if (!found.contains(key(docs[i].first, docs[i].second))) missing.push_back(docs[i]);
        }
        return missing;
    };
    // A lock that waited for another save skips the rows that save replaced: a new statement sees
    // the rows it committed (as header() does for one document).
    const std::vector<std::pair<QString, QString>> missing = lockAll(documents);
    if (!missing.empty()) lockAll(missing);
}

void SaveLocks::documentKey(const QString& key) {
    enter(Step::Header, "a document");
    c_.dialect().lockKey(c_, key);
}

void SaveLocks::stock(const std::vector<modTime::BatchKey>& batches) {
    enter(Step::Stock, "stock rows");
    modTime::LockStockRows(batches, c_);
}

void SaveLocks::accounts(const QStringList& numbers) {
    enter(Step::Accounts, "accounts");
    const QString lock = c_.dialect().rowLockSuffix();
    if (lock.isEmpty() || numbers.isEmpty()) return;
    platform::Params p(numbers.begin(), numbers.end());
    platform::execute(c_,
                      QStringLiteral("SELECT 1 FROM HEAD WHERE AcNo IN (%1) ORDER BY AcNo")
                              .arg(QStringList(numbers.size(), QStringLiteral("?")).join(QLatin1Char(','))) +
                          lock,
                      p);
}

void SaveLocks::numbers() { enter(Step::Numbers, "numbers"); }

QString newSaveToken() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

std::optional<SavedDocument> savedByToken(platform::Connection& c, const QString& token) {
    if (token.isEmpty()) return std::nullopt;
    const auto rows = platform::select(c, QStringLiteral("SELECT DOCTYPE, SR, DOCNO FROM SAVETOKEN WHERE TOKEN = ?"), {token});
    if (rows.empty()) return std::nullopt;
    const QSqlRecord& r = rows.front();
    return SavedDocument{AccLib::NullToStr(r.value(QStringLiteral("DOCTYPE"))), AccLib::NullToStr(r.value(QStringLiteral("SR"))),
                         AccLib::NullToStr(r.value(QStringLiteral("DOCNO")))};
}

void reopenIfDropped(platform::Connection& c) {
    if (!c.isOpen()) {
        c.open();
        return;
    }
    if (!c.dialect().canBeDropped()) return;
    try {
        platform::scalar(c, QStringLiteral("SELECT 1"));
    } catch (const platform::DbError&) {
        c.close();
        c.open();
    }
}

std::optional<SaveAttempt> storedEarlier(platform::Connection& c, const QString& token) {
    if (token.isEmpty()) return std::nullopt;
    reopenIfDropped(c);
    const std::optional<SavedDocument> done = savedByToken(c, token);
    if (!done) return std::nullopt;
    SaveAttempt out;
    out.kind = SaveAttempt::Kind::StoredEarlier;
    out.document = *done;
    return out;
}

SaveAttempt saveDocument(platform::Connection& c, QString& token, const DocumentWrite& write) {
    SaveAttempt out;
    if (token.isEmpty()) token = newSaveToken();
    try {
        // A deadlock the server broke (none should be left in the one lock order) undoes the
        // transaction: it is written again from its start.
        platform::retryConflicts(c, [&] {
            platform::Transaction tx(c);
            SaveLocks locks(c);
            const std::optional<SavedDocument> written = write(locks);
            if (!written) return;
            platform::insertRow(c, kTokenTable,
                                {{"TOKEN", token}, {"DOCTYPE", written->kind}, {"SR", written->series}, {"DOCNO", written->number}});
            tx.commit();
            out.kind = SaveAttempt::Kind::Written;
            out.document = *written;
        });
        return out;
    } catch (const platform::DbError&) {
        // The commit may have gone through with the reply lost: the token says.
        std::optional<SavedDocument> done;
        try {
            reopenIfDropped(c);
            done = savedByToken(c, token);
        } catch (const platform::DbError&) {
        }
        if (!done) throw;
        out.kind = SaveAttempt::Kind::ReplyLost;
        out.document = *done;
        return out;
    }
}

platform::Notice storedNotice(const SaveAttempt& attempt, const QString& what) {
    const QString& no = attempt.document.number;
    if (attempt.kind == SaveAttempt::Kind::ReplyLost)
        return {QStringLiteral("The connection to the database was lost as the %1 was saved; the %1 is stored as %2.")
                    .arg(what, no),
                platform::vbInformation};
    return {QStringLiteral("This %1 was stored as %2 by the save before; it is not stored again.").arg(what, no),
            platform::vbInformation};
}

}  // namespace posting
