#include "posting/documentsave.h"

#include <QUuid>
#include <stdexcept>

#include "core/accvalues.h"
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
        platform::Transaction tx(c);
        SaveLocks locks(c);
        const std::optional<SavedDocument> written = write(locks);
        if (!written) return out;
        platform::insertRow(c, kTokenTable,
                            {{"TOKEN", token}, {"DOCTYPE", written->kind}, {"SR", written->series}, {"DOCNO", written->number}});
        tx.commit();
        out.kind = SaveAttempt::Kind::Written;
        out.document = *written;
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
