#include "platform/db.h"
#include "platform/conflicts.h"
#include "platform/statementrecord.h"
#include "platform/dbcache.h"

#include "platform/lettercase.h"
#include "platform/listrows.h"

#include <algorithm>
#include <cstring>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QStringEncoder>
#include <QUuid>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <optional>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace platform {

DbError::DbError(const QString& what, QString statement, QString engineText)
    : std::runtime_error(what.toStdString()),
      statement_(std::move(statement)),
      engineText_(std::move(engineText)) {}

const QString kConnectionLostText = QStringLiteral(
    "The connection to the database server was lost. What was being saved has not been written; "
    "try again once the server answers.");

ConnectionLost::ConnectionLost(QString statement, const QString& driverText)
    : DbError(QStringLiteral("Connection to the server lost: %1 [%2]").arg(driverText, statement), statement,
              kConnectionLostText) {}

ConnectionLost::ConnectionLost(const QString& what, QString statement, const QString& engineText)
    : DbError(what, std::move(statement), engineText) {}

const QString kServerNotReachedText = QStringLiteral(
    "The database server does not answer. Nothing has been written; try again once the server answers.");

ServerNotReached::ServerNotReached(const QString& target, const QString& driverText)
    : ConnectionLost(QStringLiteral("The server of %1 does not answer: %2").arg(target, driverText), {}, kServerNotReachedText) {}

const QString kConflictText = QStringLiteral(
    "The save met another counter's at the same moment and was undone; nothing has been written. Try again.");

Conflict::Conflict(QString statement, const QString& serverText)
    : DbError(QStringLiteral("Undone for another session's work: %1 [%2]").arg(serverText, statement), statement, kConflictText) {}

void retryConflicts(Connection& c, const std::function<void()>& work) {
    constexpr int kAttempts = 6;
    for (int attempt = 1;; ++attempt) {
        try {
            work();
            return;
        } catch (const Conflict&) {
            if (c.depth > 0 || attempt == kAttempts) throw;
        }
        // The session the server let through finishes meanwhile; the pauses differ between
        // counters, so that two undone at once do not meet again at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(attempt * 20 + int(QRandomGenerator::global()->bounded(30))));
    }
}

void CachedStatement::finalizeNative() {
    if (native) sqlite3_finalize(native);
    native = nullptr;
}

void StatementCache::finalizeControl() {
    for (sqlite3_stmt* s : std::as_const(control)) sqlite3_finalize(s);
    control.clear();
}

void StatementCache::finalizeNatives() {
    for (const auto& w : natives)
        if (const auto s = w.lock()) s->finalizeNative();
    natives.clear();
}

QString Dialect::ident(const QString& name) const { return name; }

// A failed statement, with the engine's text.
[[noreturn]] void throwStatementError(const Connection& c, const QString& sql, const QString& err) {
    throw DbError(QStringLiteral("%1 error: %2 [%3]").arg(c.dialect().name(), err, sql), sql, err);
}

[[noreturn]] void throwFailure(Connection& c, const QString& sql, const QString& err, const QString& sqlState) {
    if (c.droppedAfterFailure(sqlState)) throw ConnectionLost(sql, err);
    if (sqlState == QLatin1String("40P01") || sqlState == QLatin1String("40001")) throw Conflict(sql, err);
    throwStatementError(c, sql, err);
}

namespace {

// The clause of a partial index, or nothing.
QString partial(const QString& where) { return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where; }

// The embedded engine's own connection under QtSql's, or nullptr.
sqlite3* sqliteHandle(const QSqlDatabase& d) {
    const QVariant h = d.driver() ? d.driver()->handle() : QVariant();
    if (qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
}


QString containsPattern(const QString& text) { return QLatin1Char('%') + likeLiteral(text) + QLatin1Char('%'); }

int characters(const QString& text) { return int(text.toUcs4().size()); }

// The short index of the embedded engine holds, for every character of the text, the mark twice
// and then the character with the one after it: a trigram index over that answers one character
// as mark, mark, character and two as mark and both. (The mark is a control character no typed
// text holds; a search for a text with one is answered by LIKE alone.)
const QChar kGramMark(0x1F);

QString ftsPhrase(const QString& text) {
    QString phrase = text;
    phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + phrase + QLatin1Char('"');
}

QString sqliteGrams(const QString& value) {
    // json_each over an array of length(value) elements is the series 0 .. length - 1; a trigger
    // may not use a recursive WITH. The pairs are held in the server's lower case (foldcase,
    // one character for one), which the index's own folding leaves short of for a few letters
    // ("İ").
    return QStringLiteral("(SELECT group_concat(char(31, 31) || substr(foldcase(%1), key + 1, 2), '') FROM json_each('[' || "
                          "rtrim(replace(hex(zeroblob(coalesce(length(%1), 0))), '00', '0,'), ',') || ']'))")
        .arg(value);
}

// The text index table and the phrase that answers `text` on the embedded engine: the contains
// index from three characters, the short index below; none for an empty text.
std::pair<QString, QString> sqliteMatch(const QString& index, const QString& text) {
    const int n = characters(text);
    if (n >= 3) return {index, ftsPhrase(text)};
    if (n == 0 || text.contains(kGramMark)) return {};
    return {shortContainsIndexName(index), ftsPhrase(QString(3 - n, kGramMark) + foldCase(text))};
}

// The letter keys of the embedded engine (see Dialect::hasLetterKey). LETTERCASE holds every
// letter whose lower-case form is another character, with that form, as foldCase takes them;
// LETTERKEYS the folded form of each stored name that holds a character beyond ASCII, under the
// name of its key. Both are index structures, not tables of the program.
const QString kLetterTable = QStringLiteral("LETTERCASE");
const QString kLetterKeys = QStringLiteral("LETTERKEYS");

// The text as foldCase gives it, by built-in functions and the letter table alone: each
// character by its lower-case form (json_each over an array of length(value) elements is the
// series 0 .. length - 1, as in sqliteGrams). A Null for Null.
QString sqliteFolded(const QString& value) {
    return QStringLiteral("(SELECT group_concat(coalesce((SELECT LowerCase FROM LETTERCASE WHERE Letter = substr(%1, key + 1, 1)), "
                          "substr(%1, key + 1, 1)), '') FROM json_each('[' || "
                          "rtrim(replace(hex(zeroblob(length(%1))), '00', '0,'), ',') || ']'))")
        .arg(value);
}

// Whether the text holds a character beyond ASCII: more bytes than characters. (False for Null.)
QString beyondAscii(const QString& value) {
    return QStringLiteral("length(CAST(%1 AS BLOB)) <> length(%1)").arg(value);
}

QStringList letterTriggers(const QString& name) {
    return {name + QStringLiteral("_LI"), name + QStringLiteral("_LA"), name + QStringLiteral("_LU"), name + QStringLiteral("_LD")};
}

// The letters as the letter table holds them: a JSON object of letter and lower-case form.
QString letterTableJson() {
    QJsonObject o;
    for (const auto& [letter, lower] : lowerCasePairs())
        o.insert(QString::fromUcs4(&letter, 1), QString::fromUcs4(&lower, 1));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The update of one row (RowsUpdate) with each ":name" of its values written as `as(k)`, k the
// value's place in `values`; `order` gets the places as they appear in the text.
QString withRowValues(const QString& text, const std::vector<RowValue>& values, const std::function<QString(int)>& as,
                      std::vector<int>* order) {
    static const QRegularExpression mark(QStringLiteral("(?<![:\\w]):([A-Za-z_]\\w*)"));
    QString out;
    qsizetype at = 0;
    for (auto it = mark.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const auto v = std::find_if(values.begin(), values.end(), [&](const RowValue& r) { return r.name == m.captured(1); });
        if (v == values.end()) continue;
        const int k = int(v - values.begin());
        out += QStringView(text).mid(at, m.capturedStart() - at);
        out += as(k);
        at = m.capturedEnd();
        if (order) order->push_back(k);
    }
    out += QStringView(text).mid(at);
    return out;
}

QStringList column0(Connection& c, const QString& sql, const Params& p = {}) {
    QStringList out;
    Query q(c, sql, p);
    q.exec();
    while (q.next()) out << q.value(0).toString();
    return out;
}

class SqliteDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::SQLite; }
    QString name() const override { return QStringLiteral("SQLite"); }
    QString textType(int width) const override {
        return width > 0 ? QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(width)
                         : QStringLiteral("TEXT COLLATE NOCASE");
    }
    QString memoType() const override { return QStringLiteral("TEXT COLLATE NOCASE"); }
    QString intType() const override { return QStringLiteral("INTEGER"); }
    QString bigIntType() const override { return QStringLiteral("INTEGER"); }
    QString doubleType() const override { return QStringLiteral("REAL"); }
    QString moneyType() const override { return QStringLiteral("REAL"); }
    // ISO-8601 text; the declared names keep the meaning visible in the catalog.
    QString dateType() const override { return QStringLiteral("DATE"); }
    QString dateTimeType() const override { return QStringLiteral("DATETIME"); }
    QString timeOfDayType() const override { return QStringLiteral("TEXT"); }
    QString rowLockSuffix() const override { return {}; }
    // Columns hold any value: the times written as text stay as they are.
    QStringList timeOfDayConversion(Connection&, const QString&, const QString&) const override { return {}; }
    QString blobType() const override { return QStringLiteral("BLOB"); }
    QString identityType() const override { return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"); }
    bool canAddIdentityColumn() const override { return false; }
    QString numericType(const QString&) const override { return moneyType(); }
    bool takesDesktopDeclaration() const override { return true; }
    // REAL columns hold every double already.
    QStringList realConversion(Connection&, const QString&, const QStringList&) const override { return {}; }
    QString beginWrite() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QString beginRead() const override { return QStringLiteral("BEGIN DEFERRED"); }
    void prepareDatabase(Connection&) const override {}
    // A sample of each index keeps ANALYZE quick on a file of millions of rows.
    void gatherStatistics(Connection& c) const override {
        Query limit(c, QStringLiteral("PRAGMA analysis_limit=1000"));
        limit.exec();
        Query analyze(c, QStringLiteral("ANALYZE"));
        analyze.exec();
    }
    QString wholeTableScan() const override { return QStringLiteral(" NOT INDEXED"); }
    // 64 MiB (the engine's own default is 2 MiB): the batch key of a million batches.
    QStringList wholeTablePassSettings() const override { return {QStringLiteral("PRAGMA cache_size = -65536")}; }
    QString textParameter() const override { return QStringLiteral("?"); }
    // Dates are stored as ISO text ("YYYY-MM-DD", a time of day after it where there is one).
    QString monthOf(const QString& column) const override {
        return QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(column);
    }
    QString dayOf(const QString& column) const override {
        return QStringLiteral("CAST(strftime('%d', %1) AS INTEGER)").arg(column);
    }
    QString yearOf(const QString& column) const override {
        return QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(column);
    }
    bool lateralJoins() const override { return false; }
    bool hashesWholeTables() const override { return false; }
    bool connectionCanDrop() const override { return false; }
    bool writesInWith() const override { return false; }
    bool firstPageApart() const override { return false; }
    QString withoutIndex(const QString& column) const override { return QStringLiteral("COALESCE(%1, %1)").arg(column); }
    bool columnIndexAnswersPrefix() const override { return true; }  // the NOCASE index answers its ranges
    QString shortDateShape(const QString& column) const override {
        return QStringLiteral("%1 GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'").arg(column);
    }
    // One kept statement a row: a statement costs no round trip here, and its text is read once.
    void updateEachRow(Connection& c, const RowsUpdate& u) const override {
        std::vector<int> order;
        const QString sql = withRowValues(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(u.table, u.set, u.where), u.values,
                                          [](int) { return QStringLiteral("?"); }, &order);
        Params all, params;
        for (std::size_t i = 0; i < u.count; ++i) {
            all.clear();
            u.bind(i, all);
            params.clear();
            for (const int k : order) params.push_back(all[std::size_t(k)]);
            execute(c, sql, params);
        }
    }
    void lockKey(Connection&, const QString&) const override {}  // BEGIN IMMEDIATE holds the file's write lock
    bool tryLockKey(Connection&, const QString&) const override { return true; }
    QStringList tables(Connection& c) const override {
        // The text indexes' virtual tables and their shadow tables are index structures, and so
        // are the letter keys' tables.
        return column0(c, QStringLiteral(
            "SELECT name FROM sqlite_master t WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "AND NOT EXISTS (SELECT 1 FROM sqlite_master v WHERE v.type='table' AND v.sql LIKE 'CREATE VIRTUAL TABLE%' "
            "AND (t.name = v.name OR t.name LIKE v.name || '\\_%' ESCAPE '\\')) AND name NOT IN (?, ?) ORDER BY name"),
                       {kLetterTable, kLetterKeys});
    }
    QStringList columns(Connection& c, const QString& table) const override {
        return column0(c, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
    }
    // A contains index is an external-content FTS5 table of trigrams kept by triggers; the table's
    // rowid ties it to the rows. A search re-checks with LIKE, so the result is exactly LIKE's.
    QStringList containsIndexStatements(const QString& name, const QString& table, const QString& column) const override {
        return {
            QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%3, content='%2', content_rowid='rowid', tokenize='trigram')")
                .arg(name, table, column),
            QStringLiteral("CREATE TRIGGER %1_AI AFTER INSERT ON %2 BEGIN "
                           "INSERT INTO %1 (rowid, %3) VALUES (new.rowid, new.%3); END").arg(name, table, column),
            QStringLiteral("CREATE TRIGGER %1_AD AFTER DELETE ON %2 BEGIN "
                           "INSERT INTO %1 (%1, rowid, %3) VALUES ('delete', old.rowid, old.%3); END").arg(name, table, column),
            QStringLiteral("CREATE TRIGGER %1_AU AFTER UPDATE OF %3 ON %2 BEGIN "
                           "INSERT INTO %1 (%1, rowid, %3) VALUES ('delete', old.rowid, old.%3); "
                           "INSERT INTO %1 (rowid, %3) VALUES (new.rowid, new.%3); END").arg(name, table, column),
            QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(name),
        };
    }
    bool hasContainsIndex(Connection& c, const QString& name, const QString&) const override {
        return !column0(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"), {name}).isEmpty();
    }
    Condition containsText(const QString& index, const QString& column, const QString& text) const override {
        const Condition like{column + QStringLiteral(" LIKE ? ESCAPE '\\'"), {containsPattern(text)}};
        const auto [table, phrase] = sqliteMatch(index, text);
        if (table.isEmpty()) return like;
        return {QStringLiteral("(rowid IN (SELECT rowid FROM %1 WHERE %1 MATCH ?) AND %2)").arg(table, like.sql),
                {phrase, like.params.front()}};
    }
    // The short index: a contentless trigram table of the marked pairs (see sqliteGrams), rowids
    // only, kept by triggers that hand it the same text to forget as they gave it to hold.
    QStringList shortContainsIndexStatements(const QString& name, const QString& table, const QString& column) const override {
        const QString s = shortContainsIndexName(name);
        const QString insertNew = QStringLiteral("INSERT INTO %1 (rowid, Grams) VALUES (new.rowid, %2);").arg(s, sqliteGrams(QStringLiteral("new.") + column));
        const QString deleteOld = QStringLiteral("INSERT INTO %1 (%1, rowid, Grams) VALUES ('delete', old.rowid, %2);")
                                      .arg(s, sqliteGrams(QStringLiteral("old.") + column));
        return {
            QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(Grams, content='', tokenize='trigram', detail='none')").arg(s),
            QStringLiteral("CREATE TRIGGER %1_AI AFTER INSERT ON %2 BEGIN %3 END").arg(s, table, insertNew),
            QStringLiteral("CREATE TRIGGER %1_AD AFTER DELETE ON %2 BEGIN %3 END").arg(s, table, deleteOld),
            QStringLiteral("CREATE TRIGGER %1_AU AFTER UPDATE OF %3 ON %2 BEGIN %4 %5 END").arg(s, table, column, deleteOld, insertNew),
            QStringLiteral("INSERT INTO %1 (rowid, Grams) SELECT rowid, %3 FROM %2").arg(s, table, sqliteGrams(column)),
        };
    }
    bool hasShortContainsIndex(Connection& c, const QString& name, const QString& table) const override {
        return hasContainsIndex(c, shortContainsIndexName(name), table);
    }
    Condition containsCandidateCount(const QString& index, const QString& table, const QString& column, const QString& text,
                                     int cap) const override {
        const auto [fts, phrase] = sqliteMatch(index, text);
        if (fts.isEmpty())
            return {QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE %2 LIKE ? ESCAPE '\\' LIMIT %3)").arg(table, column).arg(cap),
                    {containsPattern(text)}};
        return {QStringLiteral("SELECT COUNT(*) FROM (SELECT rowid FROM %1 WHERE %1 MATCH ? LIMIT %2)").arg(fts).arg(cap), {phrase}};
    }
    Condition containsCandidates(const QString& index, const QString& table, const QString& column, const QString& text,
                                 int) const override {
        const auto [fts, phrase] = sqliteMatch(index, text);
        if (fts.isEmpty()) return {QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIKE ? ESCAPE '\\'").arg(table, column), {containsPattern(text)}};
        return {QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ?").arg(fts), {phrase}};
    }
    QStringList prefixIndexStatements(const QString& name, const QString& table, const QString& column,
                                      const QString& where) const override {
        // The column's NOCASE order.
        return {QStringLiteral("CREATE INDEX %1 ON %2 (%3)%4").arg(name, table, column, partial(where))};
    }
    // The connection's like() knows all letters, and so cannot use an index by itself: the
    // ranges of the column's NOCASE order that hold every candidate come first.
    static Condition inRanges(const QString& column, const NoCaseRanges& r) {
        Condition out;
        QStringList ors;
        for (qsizetype i = 0; i < r.low.size(); ++i) {
            if (r.high[i].isEmpty()) {
                ors << column + QStringLiteral(" >= ?");
                out.params.push_back(r.low[i]);
            } else {
                ors << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column);
                out.params.push_back(r.low[i]);
                out.params.push_back(r.high[i]);
            }
        }
        out.sql = ors.size() == 1 ? ors.front() : QLatin1Char('(') + ors.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        return out;
    }
    Condition startsWithText(const QString& column, const QString& text) const override {
        const QString pattern = likeLiteral(text) + QLatin1Char('%');
        const QString like = column + QStringLiteral(" LIKE ? ESCAPE '\\'");
        const NoCaseRanges r = noCaseRanges(text);
        if (r.low.isEmpty()) return {like, {pattern}};
        Condition c = inRanges(column, r);
        c.sql = QStringLiteral("(%1 AND %2)").arg(c.sql, like);
        c.params.push_back(pattern);
        return c;
    }
    // A text in ASCII is answered by its own NOCASE range, which holds the names stored in ASCII;
    // its other spellings hold a letter beyond ASCII (such as "İ") and sort after it. While the
    // table holds no name in those ranges (one look into the index each), the upper end is the
    // ASCII range's; otherwise it reaches over them, and LIKE keeps what begins with the text.
    // Either way the statement walks one range in the index's order.
    Condition startsWithTextIn(const QString& table, const QString& column, const QString& text) const override {
        const NoCaseRanges r = noCaseRanges(text);
        bool ascii = r.low.size() > 1;
        for (QChar ch : r.low.value(0)) ascii = ascii && ch.unicode() < 0x80;
        for (const QString& h : r.high) ascii = ascii && !h.isEmpty();
        if (!ascii) return startsWithText(column, text);
        const QString bare = column.mid(column.lastIndexOf(QLatin1Char('.')) + 1);
        QString top = r.high.front();
        QStringList others;
        Condition c;
        c.params.push_back(r.low.front());
        for (qsizetype i = 1; i < r.low.size(); ++i) {
            others << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(bare);
            c.params.push_back(r.low[i]);
            c.params.push_back(r.high[i]);
            const QList<uint> h = r.high[i].toUcs4(), t = top.toUcs4();  // NOCASE order beyond ASCII: code points
            if (std::lexicographical_compare(t.begin(), t.end(), h.begin(), h.end())) top = r.high[i];
        }
        c.params.push_back(top);
        c.params.push_back(r.high.front());
        c.params.push_back(likeLiteral(text) + QLatin1Char('%'));
        c.sql = QStringLiteral("(%1 >= ? AND %1 < (CASE WHEN EXISTS (SELECT 1 FROM %2 WHERE %3) THEN ? ELSE ? END) AND %1 LIKE ? ESCAPE '\\')")
                    .arg(column, table, others.join(QStringLiteral(" OR ")));
        return c;
    }
    Condition sameText(const QString& column, const QString& value) const override {
        const NoCaseRanges r = noCaseRanges(value);
        if (r.whole && r.low.size() <= 1) return {column + QStringLiteral(" = ?"), {value}};  // NOCASE's equality is the server's
        if (r.whole) {
            Condition c{QStringLiteral("%1 IN (?%2)").arg(column, QStringLiteral(", ?").repeated(int(r.low.size()) - 1)), {}};
            for (const QString& v : r.low) c.params.push_back(v);
            return c;
        }
        Condition c = inRanges(column, r);
        c.sql = QStringLiteral("(%1 AND foldcase(%2) = ?)").arg(c.sql, column);
        c.params.push_back(foldCase(value));
        return c;
    }
    // The letter key beside a unique NOCASE index. A name in ASCII, which NOCASE compares whole,
    // costs its writer one look-up of LETTERKEYS (empty unless names beyond ASCII are stored);
    // a name beyond ASCII is folded and looked for among the folded names and, as NOCASE text,
    // among the names in ASCII ("İZMİR" folds to "izmir"). A statement made with OR REPLACE or
    // an upsert on such a name is refused like any other second name.
    std::vector<Condition> letterTableStatements(Connection& c) const override {
        const QString json = letterTableJson();
        const bool present =
            scalar(c, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name IN (?, ?)"), {kLetterTable, kLetterKeys})
                .toInt() == 2;
        if (present &&
            scalar(c, QStringLiteral("SELECT (SELECT COUNT(*) FROM LETTERCASE) = (SELECT COUNT(*) FROM json_each(?)) AND NOT EXISTS "
                                     "(SELECT 1 FROM json_each(?) j WHERE NOT EXISTS (SELECT 1 FROM LETTERCASE l "
                                     "WHERE l.Letter = j.key AND l.LowerCase = j.value))"),
                   {json, json}).toBool())
            return {};
        return {{QStringLiteral("CREATE TABLE IF NOT EXISTS LETTERCASE (Letter TEXT PRIMARY KEY, LowerCase TEXT NOT NULL) WITHOUT ROWID"), {}},
                {QStringLiteral("CREATE TABLE IF NOT EXISTS LETTERKEYS (KeyName TEXT NOT NULL, Folded TEXT COLLATE NOCASE NOT NULL, "
                                "PRIMARY KEY (KeyName, Folded)) WITHOUT ROWID"), {}},
                {QStringLiteral("DELETE FROM LETTERCASE"), {}},
                {QStringLiteral("INSERT INTO LETTERCASE (Letter, LowerCase) SELECT key, value FROM json_each(?)"), {json}}};
    }
    bool hasLetterKey(Connection& c, const QString& name) const override {
        const QStringList t = letterTriggers(name);
        return scalar(c, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='trigger' AND name IN (?, ?, ?, ?)"),
                      {t[0], t[1], t[2], t[3]}).toInt() == int(t.size());
    }
    QString letterKeyDuplicates(const QString& table, const QString& column) const override {
        // Two names beyond ASCII with one folded form, or one whose folded form is a name in ASCII.
        return QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM (SELECT %3 AS f FROM %1 WHERE %4) GROUP BY f HAVING COUNT(*) > 1) "
                              "OR EXISTS (SELECT 1 FROM %1 a WHERE %5 AND EXISTS (SELECT 1 FROM %1 b WHERE b.%2 = %6 AND NOT (%7)))")
            .arg(table, column, sqliteFolded(column), beyondAscii(column), beyondAscii(QStringLiteral("a.") + column),
                 sqliteFolded(QStringLiteral("a.") + column), beyondAscii(QStringLiteral("b.") + column));
    }
    QStringList letterKeyStatements(const QString& name, const QString& table, const QString& column) const override {
        const QStringList t = letterTriggers(name);
        const QString key = QLatin1Char('\'') + name + QLatin1Char('\'');
        const QString refused = QStringLiteral("'UNIQUE constraint failed: %1.%2'").arg(table, column);
        const QString newValue = QStringLiteral("new.") + column, oldValue = QStringLiteral("old.") + column;
        const QString heldAsIs = QStringLiteral("EXISTS (SELECT 1 FROM LETTERKEYS WHERE KeyName = %1 AND Folded = %2)").arg(key, newValue);
        // Taken: a stored name beyond ASCII folds as the new one, or the new one as typed is a
        // folded name; or the folded new name is a stored name (other than this row's).
        const auto taken = [&](const QString& otherRows) {
            return QStringLiteral("SELECT RAISE(ABORT, %1) WHERE EXISTS (SELECT 1 FROM LETTERKEYS WHERE KeyName = %2 AND Folded IN (%3, %4)) "
                                  "OR EXISTS (SELECT 1 FROM %5 WHERE %6 = %4%7);")
                .arg(refused, key, newValue, sqliteFolded(newValue), table, column, otherRows);
        };
        const QString add = QStringLiteral("INSERT INTO LETTERKEYS (KeyName, Folded) SELECT %1, %2 WHERE %3;")
                                .arg(key, sqliteFolded(newValue), beyondAscii(newValue));
        const QString forget = QStringLiteral("DELETE FROM LETTERKEYS WHERE KeyName = %1 AND %2 AND Folded = %3;")
                                   .arg(key, beyondAscii(oldValue), sqliteFolded(oldValue));
        QStringList out = dropLetterKeyStatements(name);
        out << QStringLiteral("INSERT INTO LETTERKEYS (KeyName, Folded) SELECT %1, %2 FROM %3 WHERE %4")
                   .arg(key, sqliteFolded(column), table, beyondAscii(column))
            << QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN %3 OR %4 BEGIN %5 END")
                   .arg(t[0], table, heldAsIs, beyondAscii(newValue), taken(QString()))
            << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN %3 BEGIN %4 END").arg(t[1], table, beyondAscii(newValue), add)
            << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 WHEN %4 OR %5 OR %6 BEGIN %7 %8 %9 END")
                   .arg(t[2], column, table, beyondAscii(oldValue), beyondAscii(newValue), heldAsIs, forget,
                        taken(QStringLiteral(" AND rowid <> new.rowid")), add)
            << QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 WHEN %3 BEGIN %4 END").arg(t[3], table, beyondAscii(oldValue), forget);
        return out;
    }
    QStringList dropLetterKeyStatements(const QString& name) const override {
        QStringList out;
        for (const QString& trigger : letterTriggers(name)) out << QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(trigger);
        out << QStringLiteral("DELETE FROM LETTERKEYS WHERE KeyName = '%1'").arg(name);
        return out;
    }
    QStringList indexes(Connection& c, const QString& table) const override {
        return column0(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? COLLATE NOCASE"), {table});
    }
    QString concat(const QStringList& parts) const override { return parts.join(QStringLiteral(" || ")); }
    QString likeEscaped(const QString& column) const override {
        return column + QStringLiteral(" LIKE ? ESCAPE '\\'");
    }
    QString frequent(const QString& condition) const override { return QStringLiteral("likely(%1)").arg(condition); }
    QString ident(const QString& name) const override {
        static const QSet<QString> reserved = {
            "ABORT", "ACTION", "ADD", "ALL", "ALTER", "AND", "AS", "ASC", "BETWEEN", "BY", "CASE", "CHECK",
            "COLLATE", "COLUMN", "COMMIT", "CONSTRAINT", "CREATE", "CROSS", "DEFAULT", "DELETE", "DESC",
            "DISTINCT", "DROP", "ELSE", "END", "ESCAPE", "EXCEPT", "EXISTS", "FOREIGN", "FROM", "FULL", "GROUP",
            "HAVING", "IN", "INDEX", "INNER", "INSERT", "INTERSECT", "INTO", "IS", "ISNULL", "JOIN", "LEFT",
            "LIMIT", "NATURAL", "NOT", "NOTNULL", "NULL", "ON", "OR", "ORDER", "OUTER", "PRIMARY", "REFERENCES",
            "RIGHT", "SELECT", "SET", "TABLE", "THEN", "TO", "TRANSACTION", "UNION", "UNIQUE", "UPDATE", "USING",
            "VALUES", "WHEN", "WHERE"};
        return reserved.contains(name.toUpper()) ? QLatin1Char('"') + name + QLatin1Char('"') : name;
    }

    QString dataSource(const ConnectionSettings& s) const override {
        return QStringLiteral("Data Source=") + QDir::toNativeSeparators(s.file);
    }
    bool sameDatabase(const ConnectionSettings& a, const ConnectionSettings& b) const override {
        const QFileInfo fa(a.file), fb(b.file);
        return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
    }
};

class PostgresDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::PostgreSQL; }
    QString name() const override { return QStringLiteral("PostgreSQL"); }
    QString textType(int) const override { return QStringLiteral("citext"); }
    QString memoType() const override { return QStringLiteral("citext"); }
    QString intType() const override { return QStringLiteral("integer"); }
    QString bigIntType() const override { return QStringLiteral("bigint"); }
    QString doubleType() const override { return QStringLiteral("double precision"); }
    QString moneyType() const override { return QStringLiteral("numeric(19,4)"); }
    QString dateType() const override { return QStringLiteral("date"); }
    QString dateTimeType() const override { return QStringLiteral("timestamp"); }
    QString timeOfDayType() const override { return QStringLiteral("time"); }
    QString rowLockSuffix() const override { return QStringLiteral(" FOR UPDATE"); }
    QString tableWriteLock(const QString& table) const override {
        return QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(table);
    }
    // Planned for its own values each run: a kept statement's plan made for any values, after its
    // fifth run, takes a year's lines for a few and probes a key for each.
    QStringList wholeTablePassSettings() const override {
        return {QStringLiteral("SET LOCAL work_mem = '256MB'"), QStringLiteral("SET LOCAL jit = off"),
                QStringLiteral("SET LOCAL plan_cache_mode = force_custom_plan")};
    }
    QString moneySum(const QString& value, const QString& filter) const override {
        return QStringLiteral("SUM(CAST((%1) * 10000 AS bigint))").arg(value) +
               (filter.isEmpty() ? QString() : QStringLiteral(" FILTER (WHERE %1)").arg(filter)) + QStringLiteral(" * 0.0001");
    }
    QStringList timeOfDayConversion(Connection& c, const QString& table, const QString& column) const override {
        Query q(c, QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_schema = current_schema() "
                                  "AND lower(table_name) = lower(?) AND lower(column_name) = lower(?)"),
                {table, column});
        q.exec();
        if (!q.next() || q.value(0).toString().startsWith(QLatin1String("time without"))) return {};
        const QString col = ident(column);
        return {QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE time USING (CASE WHEN %2::text ~ "
                               "'^([01]?[0-9]|2[0-3]):[0-5][0-9](:[0-5][0-9](\\.[0-9]+)?)?( ?[AaPp][Mm])?$' "
                               "THEN %2::text::time END)")
                    .arg(table, col)};
    }
    QString blobType() const override { return QStringLiteral("bytea"); }
    QString identityType() const override { return QStringLiteral("integer GENERATED BY DEFAULT AS IDENTITY"); }
    bool canAddIdentityColumn() const override { return true; }
    QString numericType(const QString& precisionScale) const override {
        return QStringLiteral("numeric") + precisionScale;
    }
    bool takesDesktopDeclaration() const override { return false; }
    QStringList realConversion(Connection& c, const QString& table, const QStringList& columns) const override {
        if (columns.isEmpty()) return {};
        Query q(c, QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
                                  "AND lower(table_name) = lower(?) AND data_type = 'numeric' ORDER BY ordinal_position"),
                {table});
        q.exec();
        QStringList clauses;
        while (q.next()) {
            const QString column = q.value(0).toString();
            if (!columns.contains(column, Qt::CaseInsensitive)) continue;
            clauses << QStringLiteral("ALTER COLUMN %1 TYPE %2 USING %1::%2").arg(ident(column), doubleType());
        }
        if (clauses.isEmpty()) return {};
        return {QStringLiteral("ALTER TABLE %1 %2").arg(table, clauses.join(QStringLiteral(", ")))};
    }
    QString beginWrite() const override { return QStringLiteral("BEGIN"); }
    QString beginRead() const override { return QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"); }
    void prepareDatabase(Connection& c) const override {
        // Text columns are citext: letter case is ignored as the embedded engine ignores it.
        if (!scalar(c, QStringLiteral("SELECT 1 FROM pg_extension WHERE extname = 'citext'")).isValid())
            execute(c, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    }
    // The program's own tables only: a bare ANALYZE visits the shared catalogs too, which only a
    // superuser may analyse, and warns the owning role of each one.
    void gatherStatistics(Connection& c) const override {
        QStringList names;
        for (QString t : tables(c)) names << QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        if (!names.isEmpty()) execute(c, QStringLiteral("ANALYZE ") + names.join(QStringLiteral(", ")));
    }
    QString wholeTableScan() const override { return {}; }
    QString wholeTableKey(const QString& column) const override { return lowered(column); }
    QString letterIn(const QString& column, const QString& letters) const override {
        QStringList both;
        for (const QChar l : letters) both << QStringLiteral("'%1'").arg(l.toUpper()) << QStringLiteral("'%1'").arg(l.toLower());
        return QStringLiteral("CAST(%1 AS text) IN (%2)").arg(column, both.join(QLatin1Char(',')));
    }
    QString textParameter() const override { return QStringLiteral("CAST(? AS %1)").arg(textType(50)); }
    QString monthOf(const QString& column) const override {
        return QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(column);
    }
    QString dayOf(const QString& column) const override {
        return QStringLiteral("CAST(EXTRACT(DAY FROM %1) AS INTEGER)").arg(column);
    }
    QString yearOf(const QString& column) const override {
        return QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(column);
    }
    bool lateralJoins() const override { return true; }
    bool hashesWholeTables() const override { return true; }
    bool connectionCanDrop() const override { return true; }
    bool writesInWith() const override { return true; }
    bool firstPageApart() const override { return true; }
    QString shortDateShape(const QString& column) const override {
        return QStringLiteral("%1 ~ '^[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]$'").arg(column);
    }
    // A few hundred rows a statement, their values as a table the rows are joined to: one round
    // trip for them all.
    void updateEachRow(Connection& c, const RowsUpdate& u) const override {
        QStringList names, casts;
        for (std::size_t k = 0; k < u.values.size(); ++k) {
            names << QStringLiteral("vt_%1").arg(k);
            const RowValue::Type t = u.values[k].type;
            casts << QStringLiteral("CAST(? AS %1)")
                         .arg(t == RowValue::Type::Integer ? intType() : t == RowValue::Type::Double ? doubleType() : textType(50));
        }
        const QString update = withRowValues(QStringLiteral("UPDATE %1 SET %2 FROM v WHERE %3").arg(u.table, u.set, u.where),
                                             u.values, [](int k) { return QStringLiteral("v.vt_%1").arg(k); }, nullptr);
        // "%1" stays for the rows of each piece.
        executeInPieces(c, QStringLiteral("WITH v(") + names.join(QLatin1Char(',')) + QStringLiteral(") AS (VALUES %1) ") + update,
                        QLatin1Char('(') + casts.join(QStringLiteral(", ")) + QLatin1Char(')'), u.count, u.bind);
    }
    // Expression statistics from PostgreSQL 14 on; the server folds their names to lower case.
    QString expressionStatistics(Connection& c, const QString& name, const QString& table,
                                 const QString& expression) const override {
        if (scalar(c, QStringLiteral("SELECT current_setting('server_version_num')")).toInt() < 140000) return {};
        const QString folded = name.toLower();
        if (scalar(c, QStringLiteral("SELECT 1 FROM pg_statistic_ext WHERE stxname = ?"), {folded}).isValid()) return {};
        return QStringLiteral("CREATE STATISTICS %1 ON (%2) FROM %3").arg(folded, expression, table);
    }
    bool columnIndexAnswersPrefix() const override { return false; }  // needs text_pattern_ops on lower()
    void lockKey(Connection& c, const QString& key) const override {
        Query q(c, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {key});
        q.exec();
    }
    void lockKeys(Connection& c, const QStringList& keys) const override {
        if (keys.isEmpty()) return;
        // The target list is evaluated from left to right: the keys are taken in their order.
        Query q(c, QStringLiteral("SELECT ") + QStringList(keys.size(), QStringLiteral("pg_advisory_xact_lock(hashtext(?))")).join(QStringLiteral(", ")),
                platform::Params(keys.begin(), keys.end()));
        q.exec();
    }
    bool tryLockKey(Connection& c, const QString& key) const override {
        Query q(c, QStringLiteral("SELECT pg_try_advisory_xact_lock(hashtext(?))"), {key});
        q.exec();
        return q.next() && q.value(0).toBool();
    }
    QStringList tables(Connection& c) const override {
        return column0(c, QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name"));
    }
    QStringList columns(Connection& c, const QString& table) const override {
        return column0(c, QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() AND lower(table_name) = lower(?) ORDER BY ordinal_position"), {table});
    }
    QStringList indexes(Connection& c, const QString& table) const override {
        return column0(c, QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND lower(tablename) = lower(?)"), {table});
    }
    // A full page takes an updated row's new version elsewhere, and every index a new entry.
    QStringList roomForUpdates(Connection& c, const QString& table) const override {
        static const QString kFill = QStringLiteral("fillfactor=85");
        const QStringList options = column0(
            c, QStringLiteral("SELECT unnest(reloptions) FROM pg_class WHERE oid = to_regclass(lower(?))"), {table});
        if (options.contains(kFill)) return {};
        return {QStringLiteral("ALTER TABLE %1 SET (%2)").arg(table, kFill)};
    }
    QString concat(const QStringList& parts) const override { return parts.join(QStringLiteral(" || ")); }
    QString likeEscaped(const QString& column) const override {
        return column + QStringLiteral(" LIKE ? ESCAPE '\\'");  // citext: LIKE ignores letter case
    }
    // Text indexes work on the lower-case text of the column, which is how citext compares.
    static QString lowered(const QString& column) { return QStringLiteral("lower(CAST(%1 AS text))").arg(column); }
    QStringList containsIndexStatements(const QString& name, const QString& table, const QString& column) const override {
        return {QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"),
                QStringLiteral("CREATE INDEX %1 ON %2 USING gin (%3 gin_trgm_ops)").arg(name, table, lowered(column))};
    }
    bool hasContainsIndex(Connection& c, const QString& name, const QString& table) const override {
        for (const QString& n : indexes(c, table))
            if (n.compare(name, Qt::CaseInsensitive) == 0) return true;
        return false;
    }
    // One or two characters: the GIN index of every character and pair of characters of the
    // lower-case text (text_short_grams), checked again by LIKE.
    static QString shortGrams(const QString& column) { return QStringLiteral("text_short_grams(%1)").arg(lowered(column)); }
    static QString hasGram() { return QStringLiteral(" @> ARRAY[lower(CAST(? AS text))]"); }
    static bool shortText(const QString& text) {
        return (characters(text) == 1 || characters(text) == 2) && !text.contains(kGramMark);
    }
    Condition containsText(const QString&, const QString& column, const QString& text) const override {
        const Condition like{lowered(column) + QStringLiteral(" LIKE lower(CAST(? AS text)) ESCAPE '\\'"), {containsPattern(text)}};
        if (!shortText(text)) return like;
        return {QStringLiteral("(%1%2 AND %3)").arg(shortGrams(column), hasGram(), like.sql), {text, like.params.front()}};
    }
    // Every character, and every pair at odd and at even places, by the built-in string functions
    // alone, so that the planner inlines it and a row costs little to check. (A pair holding the
    // mark character is not listed: a text holding it is searched by LIKE alone.)
    QStringList shortContainsIndexStatements(const QString& name, const QString& table, const QString& column) const override {
        return {QStringLiteral("CREATE OR REPLACE FUNCTION text_short_grams(text) RETURNS text[] LANGUAGE sql IMMUTABLE "
                               "PARALLEL SAFE AS $f$SELECT string_to_array($1, NULL) || string_to_array(regexp_replace($1, '(..)', "
                               "'\\1' || chr(31), 'g'), chr(31)) || string_to_array(regexp_replace(substr($1, 2), '(..)', "
                               "'\\1' || chr(31), 'g'), chr(31))$f$"),
                QStringLiteral("CREATE INDEX %1 ON %2 USING gin (%3)").arg(shortContainsIndexName(name), table, shortGrams(column))};
    }
    bool hasShortContainsIndex(Connection& c, const QString& name, const QString& table) const override {
        return hasContainsIndex(c, shortContainsIndexName(name), table);
    }
    // The count of a short text: a character or pair that the statistics list among the index's
    // most common ones is counted from them (checking row by row the many rows that hold it would
    // cost more than the search), any other from the rows of the short index up to `cap`.
    static Condition shortCandidateCount(const QString& index, const QString& table, const QString& column, const QString& text,
                                         int cap) {
        return {QStringLiteral("COALESCE((SELECT ceil(f.freq * GREATEST(t.reltuples, 0)) FROM pg_stats s "
                               "CROSS JOIN LATERAL unnest(s.most_common_elems::text::text[], s.most_common_elem_freqs) AS f(elem, freq) "
                               "JOIN pg_class t ON t.oid = to_regclass(lower(?)) "
                               "WHERE s.schemaname = current_schema() AND s.tablename = lower(?) AND f.elem = lower(CAST(? AS text)) "
                               "LIMIT 1), (SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE %2%3 LIMIT %4) AS offered))")
                    .arg(table, shortGrams(column), hasGram())
                    .arg(cap),
                {table, shortContainsIndexName(index), text, text}};
    }
    Condition containsCandidateCount(const QString& index, const QString& table, const QString& column, const QString& text,
                                     int cap) const override {
        if (!shortText(text)) {
            const Condition offered = containsText(index, column, text);
            return {QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE %2 LIMIT %3) AS offered").arg(table, offered.sql).arg(cap),
                    offered.params};
        }
        Condition n = shortCandidateCount(index, table, column, text, cap);
        n.sql.prepend(QStringLiteral("SELECT "));
        return n;
    }
    Condition containsCandidates(const QString& index, const QString& table, const QString& column, const QString& text,
                                 int cap) const override {
        if (!shortText(text)) {
            Condition offered = containsText(index, column, text);
            offered.sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(table, offered.sql);
            return offered;
        }
        Condition n = shortCandidateCount(index, table, column, text, cap);
        n.sql = QStringLiteral("SELECT 1 FROM generate_series(1, CAST(LEAST(%1, %2) AS bigint)) AS offer").arg(cap).arg(n.sql);
        return n;
    }
    QStringList prefixIndexStatements(const QString& name, const QString& table, const QString& column,
                                      const QString& where) const override {
        return {QStringLiteral("CREATE INDEX %1 ON %2 (%3 text_pattern_ops)%4").arg(name, table, lowered(column), partial(where))};
    }
    Condition startsWithText(const QString& column, const QString& text) const override {
        return {lowered(column) + QStringLiteral(" LIKE lower(CAST(? AS text)) ESCAPE '\\'"),
                {likeLiteral(text) + QLatin1Char('%')}};
    }
    Condition sameText(const QString& column, const QString& value) const override {
        return {column + QStringLiteral(" = ?"), {value}};  // citext
    }
    // citext's unique index compares lower() of the names: all letters.
    std::vector<Condition> letterTableStatements(Connection&) const override { return {}; }
    bool hasLetterKey(Connection&, const QString&) const override { return true; }
    QString letterKeyDuplicates(const QString&, const QString&) const override { return {}; }
    QStringList letterKeyStatements(const QString&, const QString&, const QString&) const override { return {}; }
    QStringList dropLetterKeyStatements(const QString&) const override { return {}; }
    QString ident(const QString& name) const override {
        static const QSet<QString> reserved = {
            "ALL", "ANALYSE", "ANALYZE", "AND", "ANY", "ARRAY", "AS", "ASC", "ASYMMETRIC", "AUTHORIZATION",
            "BINARY", "BOTH", "CASE", "CAST", "CHECK", "COLLATE", "COLLATION", "COLUMN", "CONCURRENTLY",
            "CONSTRAINT", "CREATE", "CROSS", "CURRENT_CATALOG", "CURRENT_DATE", "CURRENT_ROLE",
            "CURRENT_SCHEMA", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_USER", "DEFAULT", "DEFERRABLE",
            "DESC", "DISTINCT", "DO", "ELSE", "END", "EXCEPT", "FALSE", "FETCH", "FOR", "FOREIGN", "FREEZE",
            "FROM", "FULL", "GRANT", "GROUP", "HAVING", "ILIKE", "IN", "INITIALLY", "INNER", "INTERSECT",
            "INTO", "IS", "ISNULL", "JOIN", "LATERAL", "LEADING", "LEFT", "LIKE", "LIMIT", "LOCALTIME",
            "LOCALTIMESTAMP", "NATURAL", "NOT", "NOTNULL", "NULL", "OFFSET", "ON", "ONLY", "OR", "ORDER",
            "OUTER", "OVERLAPS", "PLACING", "PRIMARY", "REFERENCES", "RETURNING", "RIGHT", "SELECT",
            "SESSION_USER", "SIMILAR", "SOME", "SYMMETRIC", "TABLE", "TABLESAMPLE", "THEN", "TO", "TRAILING",
            "TRUE", "UNION", "UNIQUE", "USER", "USING", "VARIADIC", "VERBOSE", "WHEN", "WHERE", "WINDOW",
            "WITH"};
        // Quoted names are case-sensitive in PostgreSQL; unquoted ones fold to lower case.
        return reserved.contains(name.toUpper()) ? QLatin1Char('"') + name.toLower() + QLatin1Char('"') : name;
    }

    QString dataSource(const ConnectionSettings& s) const override {
        return QStringLiteral("host=%1 port=%2 dbname=%3%4")
            .arg(s.host, QString::number(s.port), s.database, s.osLogin ? QString() : QStringLiteral(" user=") + s.user);
    }
    bool sameDatabase(const ConnectionSettings& a, const ConnectionSettings& b) const override {
        return a.host.compare(b.host, Qt::CaseInsensitive) == 0 && a.port == b.port &&
               a.database.compare(b.database, Qt::CaseInsensitive) == 0;
    }
};

QString describeTarget(const ConnectionSettings& s) {
    if (s.engine == Engine::SQLite) return s.file;
    return QStringLiteral("%1 on %2:%3").arg(s.database, s.host.isEmpty() ? QStringLiteral("local socket") : s.host).arg(s.port);
}

// Whether the server of these settings answers, asked without logging in and for two seconds at
// most: no when it is stopped, starting up, shutting down or out of the network's reach. (Settings
// it cannot even try count as an answer: the failure is then the settings'.)
bool serverAnswers(const ConnectionSettings& s) {
    std::vector<QByteArray> keys, values;
    auto add = [&](const char* key, const QString& value) {
        if (value.isEmpty()) return;
        keys.emplace_back(key);
        values.push_back(value.toUtf8());
    };
    add("host", s.host);
    add("port", QString::number(s.port));
    add("dbname", s.database);
    add("user", s.user);
    add("connect_timeout", QStringLiteral("2"));
    std::vector<const char*> k, v;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    const PGPing answer = PQpingParams(k.data(), v.data(), 0);
    return answer == PQPING_OK || answer == PQPING_NO_ATTEMPT;
}

}  // namespace

QString Dialect::letterIn(const QString& column, const QString& letters) const {
    QStringList quoted;
    for (const QChar l : letters) quoted << QStringLiteral("'%1'").arg(l);
    return quoted.size() == 1 ? QStringLiteral("%1 = %2").arg(column, quoted.front())
                              : QStringLiteral("%1 IN (%2)").arg(column, quoted.join(QLatin1Char(',')));
}

QString Dialect::shortDateMonth(const QString& column) const {
    // Once the text has the shape its parts compare as texts of digits; only February's last day
    // reads a number (the year), so that no engine is asked to read a number out of other text.
    const QString day = QStringLiteral("SUBSTR(%1, 1, 2)").arg(column);
    const QString month = QStringLiteral("SUBSTR(%1, 4, 2)").arg(column);
    const QString year = QStringLiteral("SUBSTR(%1, 7, 4)").arg(column);
    const QString y = QStringLiteral("CAST(%1 AS INTEGER)").arg(year);
    const QString lastDay = QStringLiteral("CASE %1 WHEN '02' THEN CASE WHEN (%2 % 4 = 0 AND %2 % 100 <> 0) OR %2 % 400 = 0 "
                                           "THEN '29' ELSE '28' END WHEN '04' THEN '30' WHEN '06' THEN '30' WHEN '09' THEN '30' "
                                           "WHEN '11' THEN '30' ELSE '31' END")
                                .arg(month, y);
    return QStringLiteral("CASE WHEN %1 THEN CASE WHEN %2 BETWEEN '01' AND '12' AND %3 <> '0000' AND %4 BETWEEN '01' AND %5 "
                          "THEN CAST(%3 || %2 AS INTEGER) END END")
        .arg(shortDateShape(column), month, year, day, lastDay);
}

QString shortContainsIndexName(const QString& name) { return name + QStringLiteral("_SHORT"); }

const Dialect& sqliteDialect() { static SqliteDialect d; return d; }
const Dialect& postgresDialect() { static PostgresDialect d; return d; }
const Dialect& dialectOf(Engine e) { return e == Engine::SQLite ? sqliteDialect() : postgresDialect(); }
const Dialect& dialectAt(int place) { return place == 0 ? sqliteDialect() : postgresDialect(); }
int placeOf(const Dialect& d) { return d.engine() == Engine::SQLite ? 0 : 1; }
bool sameDatabase(const ConnectionSettings& a, const ConnectionSettings& b) {
    return a.engine == b.engine && dialectOf(a.engine).sameDatabase(a, b);
}

namespace {
// The connections set up and not yet let go: only these hold anything of QtSql.
// Guarded by liveMutex(): counters on threads of their own set up and let go of connections
// at the same time.
QHash<QString, Connection*>& liveConnections() {
    static auto* live = new QHash<QString, Connection*>;  // never destroyed: read by late destructors
    return *live;
}
std::mutex& liveMutex() {
    static auto* m = new std::mutex;
    return *m;
}


QVariant storable(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) {
        const QString& t = *static_cast<const QString*>(v.constData());
        if (t.contains(QChar(0))) return storableText(t);
    }
    return v;
}
}  // namespace

bool reusable(const QString& sql, Engine engine) {
    static const char* const kinds[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"};
    static const char* const control[] = {"BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE"};
    const QStringView s = QStringView(sql).trimmed();
    for (const char* k : kinds)
        if (s.startsWith(QLatin1String(k), Qt::CaseInsensitive)) return true;
    if (engine == Engine::SQLite)
        for (const char* k : control)
            if (s.startsWith(QLatin1String(k), Qt::CaseInsensitive)) return true;
    return false;
}

bool changesDefinitions(const QString& sql) {
    const QStringView s = QStringView(sql).trimmed();
    return s.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive) ||
           s.startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive) ||
           s.startsWith(QLatin1String("DROP"), Qt::CaseInsensitive);
}

// Whether QtSql would bind the value as NULL: a null QString or QByteArray, an invalid date or time.
bool boundAsNull(const QVariant& v) {
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime: return !static_cast<const QDateTime*>(v.constData())->isValid();
    case QMetaType::QDate: return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime: return !static_cast<const QTime*>(v.constData())->isValid();
    case QMetaType::QUuid: return static_cast<const QUuid*>(v.constData())->isNull();
    default: return false;
    }
}

bool controlStatement(const QString& sql, bool withCommit) {
    static const char* const control[] = {"BEGIN", "ROLLBACK", "SAVEPOINT", "RELEASE"};
    for (const char* k : control)
        if (sql.startsWith(QLatin1String(k), Qt::CaseInsensitive)) return true;
    return withCommit && sql.startsWith(QLatin1String("COMMIT"), Qt::CaseInsensitive);
}

QString storableText(const QString& text) {
    QString out = text;
    out.remove(QChar(0));
    return out;
}

void shutdownDatabases() {
    QHash<QString, Connection*> live;
    {
        const std::lock_guard<std::mutex> g(liveMutex());
        live.swap(liveConnections());
    }
    for (Connection* c : live) {
        c->forgetStatements();
        c->releaseHandle();
    }
    for (const QString& n : live.keys()) {
        if (!QSqlDatabase::contains(n)) continue;
        { QSqlDatabase d = QSqlDatabase::database(n, false); d.close(); }
        QSqlDatabase::removeDatabase(n);
    }
}

Connection::Connection() = default;
Connection::Connection(QString name) : name_(std::move(name)) {}

Connection::~Connection() {
    // A connection never set up, or let go by shutdownDatabases, touches nothing of QtSql: it may
    // be a global destroyed among the exit handlers, after the SQL driver's own globals are gone.
    // What it may still point at (a handle superseded under the same name) is left unfreed.
    bool registered = false;
    if (!name_.isEmpty()) {
        const std::lock_guard<std::mutex> g(liveMutex());
        registered = liveConnections().value(name_) == this;
        if (registered) liveConnections().remove(name_);
    }
    if (!registered) {
        (void)cache_.release();
        (void)handle_.release();
        return;
    }
    forgetStatements();
    handle_.reset();
    if (QSqlDatabase::contains(name_)) {
        { QSqlDatabase d = QSqlDatabase::database(name_, false); d.close(); }
        QSqlDatabase::removeDatabase(name_);
    }
}

StatementCache& Connection::statements() {
    if (!cache_) cache_ = std::make_unique<StatementCache>();
    return *cache_;
}

void Connection::setDriverStatements(bool on) {
    forgetStatements();
    driverStatements_ = on;
}

void Connection::forgetStatements() {
    if (!cache_) return;
    cache_->byText.clear();  // a statement still in use lives on with its Query
    cache_->unkept.clear();
    // Before the engine's connection closes: a Query still holding one reads no further row.
    cache_->finalizeNatives();
    cache_->finalizeControl();
    cache_->handle = nullptr;
    cache_->endServerSession();
}

void Connection::setSettings(const ConnectionSettings& s) {
    if (name_.isEmpty()) name_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    forgetStatements();
    handle_.reset();
    if (QSqlDatabase::contains(name_)) {
        { QSqlDatabase d = QSqlDatabase::database(name_, false); d.close(); }
        QSqlDatabase::removeDatabase(name_);
    }
    settings_ = s;
    configured_ = true;
    {
        const std::lock_guard<std::mutex> g(liveMutex());
        liveConnections().insert(name_, this);
    }
    depth = 0;
    lost_ = false;
    QSqlDatabase d = QSqlDatabase::addDatabase(
        s.engine == Engine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name_);
    if (s.engine == Engine::SQLite) {
        d.setDatabaseName(s.file);
        d.setConnectOptions(s.readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=15000")
                                       : QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    } else {
        d.setDatabaseName(s.database);
        if (!s.host.isEmpty()) d.setHostName(s.host);
        d.setPort(s.port);
        if (!s.osLogin) {
            d.setUserName(s.user);
            d.setPassword(s.password);
        } else if (!s.user.isEmpty()) {
            d.setUserName(s.user);
        }
        d.setConnectOptions(QStringLiteral("connect_timeout=10"));
    }
    d.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    handle_ = std::make_unique<QSqlDatabase>(d);
}

namespace {

// How long a statement waits for another counter's write lock on the embedded engine before it
// fails with "database is locked".
constexpr std::chrono::seconds kLockWait{15};

// Waits for the write lock in steps of a millisecond. The engine's own wait backs off to 100 ms
// between tries, so that under a busy shop a counter that has waited long polls least often and
// loses the lock, each time it is let go, to the counters that asked after it: one counter could
// wait out the whole timeout while the others saved. Polling at an even pace gives every waiting
// counter the same chance at each release.
int waitForLock(void*, int tries) {
    thread_local std::chrono::steady_clock::time_point since;
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0) since = now;
    if (now - since >= kLockWait) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

}  // namespace

void Connection::open() {
    if (!configured_) throw DbError(QStringLiteral("Connection %1 has no settings").arg(name_), {}, {});
    if (isOpen()) return;
    if (depth > 0) cutOff({});
    if (settings_.engine == Engine::SQLite && !settings_.createIfMissing && !QFileInfo::exists(settings_.file))
        throw DbError(QStringLiteral("Database file not found: %1").arg(settings_.file), {}, {});
    forgetStatements();
    QSqlDatabase d = db();
    for (int attempt = 0; !d.open(); ++attempt) {
        const QString err = d.lastError().text();
        // A server that does not answer is no fault of the settings: the operator is told so in
        // the program's words. One that answers now was most likely coming up a moment ago (or
        // refuses the login): it is tried once more, and a refusal then comes in its own words.
        if (settings_.engine == Engine::PostgreSQL && !serverAnswers(settings_)) throw ServerNotReached(describeTarget(settings_), err);
        if (settings_.engine != Engine::PostgreSQL || attempt > 0)
            throw DbError(QStringLiteral("Cannot open database %1: %2").arg(describeTarget(settings_), err), {}, err);
    }
    depth = 0;
    lost_ = false;
    if (settings_.engine == Engine::SQLite) {
        // A saved bill must survive a power cut, and two counters on one file wait for each other.
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA busy_timeout=15000"}) {
            QSqlQuery q(d);
            q.exec(QString::fromLatin1(pragma));
        }
        // Letter case as the server sees it (see lettercase.h).
        sqlite3* handle = sqliteHandle(d);
        const int rc = handle ? registerLetterCase(handle) : SQLITE_MISUSE;
        if (handle) sqlite3_busy_handler(handle, waitForLock, nullptr);
        if (rc != SQLITE_OK) {
            const QString err = QString::fromUtf8(sqlite3_errstr(rc));
            d.close();
            throw DbError(QStringLiteral("Cannot open database %1: %2").arg(describeTarget(settings_), err), {}, err);
        }
    } else {
        QSqlQuery q(d);
        q.exec(QStringLiteral("SET client_min_messages TO warning"));
        q.exec(QStringLiteral("SET DateStyle TO ISO, YMD"));
        if (settings_.readOnly && !q.exec(QStringLiteral("SET default_transaction_read_only TO on"))) {
            const QString err = q.lastError().text();
            d.close();
            throw DbError(QStringLiteral("Cannot open database %1: %2").arg(describeTarget(settings_), err), {}, err);
        }
    }
}

void Connection::close() {
    forgetStatements();
    if (!configured_ || !QSqlDatabase::contains(name_)) return;
    QSqlDatabase d = QSqlDatabase::database(name_, false);
    if (d.isOpen() && settings_.engine == Engine::SQLite && depth == 0) {
        // Lets the engine refresh the statistics that this session's statements showed to be stale.
        QSqlQuery q(d);
        q.exec(QStringLiteral("PRAGMA optimize"));
    }
    d.close();
    // Closed inside a transaction scope, the transaction went with the connection: the rest of
    // the scope fails rather than run outside it.
    if (depth > 0) {
        lost_ = true;
        return;
    }
    depth = 0;
    lost_ = false;
}

// The connection closed inside a transaction scope, and the server ended the transaction with
// it. A new session now would run the rest of the scope outside any transaction, each statement
// committing by itself: every statement of the scope fails instead, until the scope has ended.
void Connection::cutOff(const QString& statement) {
    forgetStatements();
    { QSqlDatabase d = db(); d.close(); }
    lost_ = true;
    throw ConnectionLost(statement, QStringLiteral("the connection closed inside a transaction"));
}

bool Connection::isOpen() const { return handle_ && handle_->isOpen(); }

bool Connection::droppedAfterFailure(const QString& sqlState) {
    if (settings_.engine != Engine::PostgreSQL || !handle_) return false;
    // Connection failures (class 08) and a server shutting down or restarting (57P01 to 57P03) end
    // the session even where the client library has not noticed the closed socket yet; where it
    // has, QtSql's driver no longer counts the connection open.
    bool gone = sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01") ||
                sqlState == QLatin1String("57P02") || sqlState == QLatin1String("57P03") || !isOpen();
    if (!gone) {
        const QVariant h = db().driver()->handle();
        // Qt names the handle's type after the struct behind libpq's typedef.
        if (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0) return false;
        PGconn* pg = *static_cast<PGconn* const*>(h.data());
        gone = !pg || PQstatus(pg) == CONNECTION_BAD;
    }
    if (!gone) return false;
    // The server is gone: the session and its prepared statements with it.
    forgetStatements();
    { QSqlDatabase d = db(); d.close(); }
    if (depth > 0) lost_ = true;
    return true;
}

void Connection::endTransactionScope() {
    if (--depth <= 0) {
        depth = 0;
        lost_ = false;
    }
}

const Dialect& Connection::dialect() const { return dialectOf(settings_.engine); }

QSqlDatabase Connection::db() const { return handle_ ? *handle_ : QSqlDatabase::database(name_, false); }

Query::Query(Connection& c, const QString& sql, Params params) : c_(c), sql_(sql), params_(std::move(params)) {}

Query::~Query() { release(); }

void Query::release() {
    shape_ = nullptr;
    rowColumns_.reset();
    active_ = false;
    at_ = Position::None;
    if (!cached_) return;
    if (server_) {
        releaseServer();
    } else if (native_) {
        // Ends the read of the result, so no snapshot or lock outlives it.
        if (reading_ && cached_->native) sqlite3_reset(cached_->native);
        reading_ = false;
        native_ = false;
    } else {
        cached_->q.finish();  // the same for QtSql's statement
    }
    cached_->busy = false;
    cached_.reset();
    q_ = own_ ? &*own_ : nullptr;
}

namespace {

// The embedded engine's transaction statements are kept prepared on its own interface: they
// read nothing, and a save runs two or more of them, where QtSql's work around a statement
// costs more than the statement itself. False when the statement is not one of them.
bool execControl(Connection& c, const QString& sql, const Params& params) {
    // (COMMIT runs as a kept statement of its own, as the other kept statements do; both ways
    // measured alike.)
    if (c.engine() != Engine::SQLite || !params.empty() || !controlStatement(sql, false)) return false;
    StatementCache& cache = c.statements();
    if (!cache.handle) cache.handle = sqliteHandle(c.db());
    sqlite3* h = cache.handle;
    if (!h) return false;
    sqlite3_stmt*& st = cache.control[sql];
    if (!st && sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        const QString err = QString::fromUtf8(sqlite3_errmsg(h));
        cache.control.remove(sql);
        throwStatementError(c, sql, err);
    }
    const int rc = sqlite3_step(st);
    const QString err = rc == SQLITE_DONE || rc == SQLITE_ROW ? QString() : QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_reset(st);
    if (!err.isEmpty()) throwStatementError(c, sql, err);
    return true;
}
// Which connections record into which lists. Counters on threads of their own start and end
// their records while the others' statements look them up: the list is taken under its lock,
// and a statement with no record running anywhere looks no further than the count.
struct StatementRecords {
    std::mutex lock;
    std::vector<std::pair<const Connection*, std::vector<RecordedStatement>*>> list;
    std::atomic<std::size_t> count{0};
};
StatementRecords& statementRecords() {
    static StatementRecords records;
    return records;
}
// Stamps the end of the recorded statement's run, however the run ends.
struct RecordStamp {
    std::vector<std::pair<std::vector<RecordedStatement>*, std::size_t>> rows;
    RecordStamp() = default;
    RecordStamp(RecordStamp&& o) noexcept : rows(std::move(o.rows)) { o.rows.clear(); }
    RecordStamp(const RecordStamp&) = delete;
    ~RecordStamp() {
        const auto now = std::chrono::steady_clock::now();
        for (auto& [into, i] : rows) (*into)[i].finished = now;
    }
};
RecordStamp recordStatement(const Connection& c, const QString& sql, const Params& params) {
    RecordStamp stamp;
    const auto now = std::chrono::steady_clock::now();
    StatementRecords& records = statementRecords();
    const std::lock_guard<std::mutex> g(records.lock);
    for (auto& [conn, into] : records.list)
        if (conn == &c) {
            into->push_back({sql, params, now, now});
            stamp.rows.emplace_back(into, into->size() - 1);
        }
    return stamp;
}
}  // namespace

void recordStatements(Connection& c, std::vector<RecordedStatement>* into) {
    StatementRecords& records = statementRecords();
    const std::lock_guard<std::mutex> g(records.lock);
    std::erase_if(records.list, [&c](const auto& r) { return r.first == &c; });
    if (into) records.list.emplace_back(&c, into);
    records.count = records.list.size();
}

void Query::exec() {
    release();
    if (c_.lostInTransaction()) throw ConnectionLost(sql_, QStringLiteral("the transaction was cut off"));
    if (c_.engine() == Engine::PostgreSQL) raiseKeptFailure(c_);
    if (!c_.isOpen()) {
        if (c_.depth > 0) c_.cutOff(sql_);
        c_.open();
    }
    std::optional<RecordStamp> stamp;
    if (statementRecords().count.load(std::memory_order_relaxed) > 0) stamp.emplace(recordStatement(c_, sql_, params_));
    if (execControl(c_, sql_, params_)) return;
    if (c_.engine() == Engine::SQLite && execNative()) return;
    if (c_.engine() == Engine::PostgreSQL && !c_.driverStatements()) return execServer();
    bool ok = false;
    bool failedToPrepare = false;
    bool reused = false;
    {
        StatementCache& cache = c_.statements();
        const auto it = cache.byText.constFind(sql_);
        if (it != cache.byText.cend()) {
            if (!it.value()->busy) {
                cached_ = it.value();
                reused = true;
            }
            // Otherwise an enclosing loop is still reading the kept one: this run gets its own.
        } else if (!cache.unkept.contains(sql_)) {
            if (!reusable(sql_, c_.engine())) {
                if (cache.unkept.size() >= kMaxKeptStatements) cache.unkept.clear();
                cache.unkept.insert(sql_);
            } else {
                auto fresh = std::make_shared<CachedStatement>();
                fresh->q = QSqlQuery(c_.db());
                fresh->q.setForwardOnly(true);
                if (fresh->q.prepare(sql_)) {
                    if (cache.byText.size() >= kMaxKeptStatements) cache.byText.clear();
                    cache.byText.insert(sql_, fresh);
                    cached_ = std::move(fresh);
                } else {
                    q_ = &own_.emplace(std::move(fresh->q));
                    failedToPrepare = true;
                }
            }
        }
    }
    if (cached_) {
        cached_->busy = true;
        q_ = &cached_->q;
        for (int i = 0; i < int(params_.size()); ++i) q_->bindValue(i, storable(params_[size_t(i)]));
        ok = q_->exec();
    } else if (!failedToPrepare) {
        q_ = &own_.emplace(c_.db());
        q_->setForwardOnly(true);
        if (params_.empty()) {
            ok = q_->exec(sql_);
        } else {
            ok = q_->prepare(sql_);
            if (ok) {
                for (const QVariant& v : params_) q_->addBindValue(storable(v));
                ok = q_->exec();
            }
        }
        if (ok && changesDefinitions(sql_)) c_.forgetStatements();
    }
    if (!ok) {
        const QString err = q_->lastError().text();
        const QString state = q_->lastError().nativeErrorCode();
        if (cached_) {
            c_.statements().byText.remove(sql_);
            q_ = &own_.emplace(std::move(cached_->q));
            cached_->busy = false;
            cached_.reset();
        }
        if (c_.droppedAfterFailure(state)) throw ConnectionLost(sql_, err);
        // The server refuses a kept statement whose table another counter has changed since
        // ("cached plan must not change result type"); outside a transaction it is prepared anew.
        if (reused && state == QLatin1String("0A000") && c_.depth == 0) return exec();
        throwFailure(c_, sql_, err, state);
    }
    active_ = true;
}

namespace {
// The engine's message followed by what failed, as QtSql's driver words it (QSqlError::text()).
QString nativeErrorText(sqlite3* h, const char* what) {
    QString out = QString::fromUtf8(sqlite3_errmsg(h));
    if (!out.isEmpty() && !out.endsWith(QLatin1Char('\n'))) out += QLatin1Char(' ');
    return out + QLatin1String(what);
}

// A single statement prepared on the embedded engine's own interface; a text holding more than
// one statement is refused, as QtSql refuses it.
std::shared_ptr<CachedStatement> prepareNative(const Connection& c, StatementCache& cache, sqlite3* h, const QString& sql) {
    auto s = std::make_shared<CachedStatement>();
    const void* tail = nullptr;
    // Not marked persistent, though kept: the engine compiles a statement again whenever a value
    // bound to it may change its plan, and a persistent one does so without its fast memory
    // (a barcode look-up measured a third slower).
    const int rc = sqlite3_prepare16_v2(h, sql.utf16(), int((sql.size() + 1) * sizeof(QChar)), &s->native, &tail);
    if (rc != SQLITE_OK) throwStatementError(c, sql, nativeErrorText(h, "Unable to execute statement"));
    if (tail && !QString(static_cast<const QChar*>(tail)).trimmed().isEmpty())
        throwStatementError(c, sql, nativeErrorText(h, "Unable to execute multiple statements at a time"));
    if (!s->native) throwStatementError(c, sql, QStringLiteral("No query Unable to fetch row"));
    cache.registerNative(s);
    return s;
}

int bindText(sqlite3_stmt* st, int i, const QString& text) {
    return sqlite3_bind_text16(st, i, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

// Binds one value other than a text as QtSql's driver binds it. A blob is bound without a copy:
// `v` lives in the Query until the statement is reset.
int bindNative(sqlite3_stmt* st, int i, const QVariant& v) {
    if (boundAsNull(v)) return sqlite3_bind_null(st, i);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const auto* b = static_cast<const QByteArray*>(v.constData());
        return sqlite3_bind_blob(st, i, b->constData(), int(b->size()), SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool: return sqlite3_bind_int(st, i, v.toInt());
    case QMetaType::Double: return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong: return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::QDate: {
        // ISO text written digit by digit: a report binds its period's dates at every run, and
        // the variant's conversion goes through a formatted print.
        const QDate& d = *static_cast<const QDate*>(v.constData());
        const int year = d.year();
        if (year < 0 || year > 9999) return bindText(st, i, v.toString());
        char out[10];
        for (int k = 0, y = year; k < 4; ++k, y /= 10) out[3 - k] = char('0' + y % 10);
        out[4] = '-', out[5] = char('0' + d.month() / 10), out[6] = char('0' + d.month() % 10);
        out[7] = '-', out[8] = char('0' + d.day() / 10), out[9] = char('0' + d.day() % 10);
        return sqlite3_bind_text(st, i, out, 10, SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: return bindText(st, i, v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime: return bindText(st, i, v.toTime().toString(u"hh:mm:ss.zzz"));
    default: return bindText(st, i, v.toString());  // a date as ISO text, and the rest as QVariant words it
    }
}

// QtSql's type of a declared column type (the record's field types).
QMetaType declaredType(const QString& declared) {
    const QString t = declared.toLower();
    if (t == QLatin1String("integer") || t == QLatin1String("int")) return QMetaType::fromType<int>();
    if (t == QLatin1String("double") || t == QLatin1String("float") || t == QLatin1String("real") ||
        t.startsWith(QLatin1String("numeric")))
        return QMetaType::fromType<double>();
    if (t == QLatin1String("blob")) return QMetaType::fromType<QByteArray>();
    if (t == QLatin1String("boolean") || t == QLatin1String("bool")) return QMetaType::fromType<bool>();
    return QMetaType::fromType<QString>();
}
}  // namespace

// The kept statements of the embedded engine run on its own interface; false for the
// statements that run as they come (settings, definitions), which QtSql runs.
bool Query::execNative() {
    StatementCache& cache = c_.statements();
    if (!cache.handle) cache.handle = sqliteHandle(c_.db());
    sqlite3* h = cache.handle;
    if (!h) return false;
    const auto it = cache.byText.constFind(sql_);
    if (it != cache.byText.cend()) {
        if (!it.value()->native) return false;
        // While an enclosing loop still reads the kept one, this run gets its own.
        cached_ = it.value()->busy ? prepareNative(c_, cache, h, sql_) : it.value();
    } else {
        if (cache.unkept.contains(sql_)) return false;
        if (!reusable(sql_, Engine::SQLite)) {
            if (cache.unkept.size() >= kMaxKeptStatements) cache.unkept.clear();
            cache.unkept.insert(sql_);
            return false;
        }
        cached_ = prepareNative(c_, cache, h, sql_);
        if (cache.byText.size() >= kMaxKeptStatements) cache.byText.clear();
        cache.byText.insert(sql_, cached_);
    }
    native_ = true;
    handle_ = h;
    cached_->busy = true;
    sqlite3_stmt* st = cached_->native;
    const int n = sqlite3_bind_parameter_count(st);
    if (n != int(params_.size())) {
        release();
        throwStatementError(c_, sql_, QStringLiteral("Parameter count mismatch"));
    }
    // The texts go in as the engine stores them (UTF-8), all in one buffer that lives with the
    // Query: one allocation for the statement, none by the engine.
    qsizetype room = 0;
    for (QVariant& v : params_) {
        if (v.typeId() != QMetaType::QString) continue;
        const auto* t = static_cast<const QString*>(v.constData());
        if (t->contains(QChar(0))) v = storableText(*t);
        room += static_cast<const QString*>(v.constData())->size() * 3;
    }
    char* at = nullptr;
    if (room > 0) {
        utf8_.resize(room);
        at = utf8_.data();
    }
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    for (int i = 0; i < n; ++i) {
        const QVariant& v = params_[size_t(i)];
        int rc;
        if (v.typeId() == QMetaType::QString && !boundAsNull(v)) {
            const auto* t = static_cast<const QString*>(v.constData());
            if (t->isEmpty()) {
                rc = sqlite3_bind_text(st, i + 1, "", 0, SQLITE_STATIC);  // empty, not NULL
            } else {
                char* end = utf8.appendToBuffer(at, *t);
                rc = sqlite3_bind_text(st, i + 1, at, int(end - at), SQLITE_STATIC);
                at = end;
            }
        } else {
            rc = bindNative(st, i + 1, v);
        }
        if (rc != SQLITE_OK) {
            const QString err = nativeErrorText(h, "Unable to bind parameters");
            if (cache.byText.value(sql_) == cached_) cache.byText.remove(sql_);
            release();
            throwStatementError(c_, sql_, err);
        }
    }
    at_ = Position::BeforeFirst;
    reading_ = true;
    if (!stepNative()) at_ = Position::AfterLast;
    active_ = true;
    return true;
}

// One step of the native statement: true on a row; at the end the statement is reset at once,
// so that a finished read holds no snapshot. A failure resets it and throws the engine's text.
bool Query::stepNative() {
    sqlite3_stmt* st = cached_ ? cached_->native : nullptr;
    if (!st || !reading_) return false;  // finalized under the Query: the connection closed
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return true;
    const QString err = rc == SQLITE_DONE ? QString() : nativeErrorText(handle_, "Unable to fetch row");
    sqlite3_reset(st);
    reading_ = false;
    if (err.isEmpty()) return false;
    at_ = Position::AfterLast;
    throwStatementError(c_, sql_, err);
}

bool Query::next() {
    if (server_) {
        switch (at_) {
        case Position::BeforeFirst: at_ = Position::OnRow; return true;
        case Position::OnRow:
            if (stepServer()) return true;
            at_ = Position::AfterLast;
            return false;
        default: return false;
        }
    }
    if (!native_) return q_ && q_->next();
    switch (at_) {
    case Position::BeforeFirst:
        at_ = Position::OnRow;
        return true;
    case Position::OnRow:
        if (stepNative()) return true;
        at_ = Position::AfterLast;
        return false;
    default:
        return false;
    }
}

namespace {
// A native cell as QtSql gives it (see Query), read off the engine's value once: each
// sqlite3_column_* call looks the column up anew under the connection's mutex.
QVariant variantOf(sqlite3_value* v, TextPool* pool) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));  // every connection keeps doubles
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(v));
        return QVariant(QByteArray(bytes, sqlite3_value_bytes(v)));
    }
    default: {
        // The text before its length: the length is that of the text as read.
        const char* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const std::string_view utf8(bytes, size_t(sqlite3_value_bytes(v)));
        return QVariant(pool ? pool->text(utf8) : QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    }
    }
}
}  // namespace

QVariant Query::value(int i) const {
    if (server_) return serverValue(i);
    if (!native_) return q_ ? q_->value(i) : QVariant();
    sqlite3_value* v = cell(i);
    return v ? variantOf(v, nullptr) : QVariant();
}

QVariant Query::value(int i, TextPool& pool) const {
    if (server_ || !native_) return value(i);
    sqlite3_value* v = cell(i);
    return v ? variantOf(v, &pool) : QVariant();
}

std::optional<QString> Query::text(int i) const { return textOf(i, nullptr); }

std::optional<QString> Query::text(int i, TextPool& pool) const { return textOf(i, &pool); }

std::optional<QString> Query::textOf(int i, TextPool* pool) const {
    if (server_) return serverText(i, pool);
    if (!native_) {
        const QVariant v = value(i);
        if (v.typeId() == QMetaType::QString) return *static_cast<const QString*>(v.constData());
        if (v.isValid() && v.isNull()) return QString();
        return std::nullopt;
    }
    sqlite3_value* v = cell(i);
    if (!v) return std::nullopt;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return QString();
    case SQLITE_TEXT: {
        // The text before its length: the length is that of the text as read.
        const char* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const std::string_view utf8(bytes, size_t(sqlite3_value_bytes(v)));
        return pool ? pool->text(utf8) : QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    }
    default: return std::nullopt;
    }
}

// Column i of the native statement's current row, read once for its type and value (each
// sqlite3_column_* call looks the column up anew); null off a row or past the last column.
// The value is the statement's own, valid until the next step, and read on this thread only.
sqlite3_value* Query::cell(int i) const {
    sqlite3_stmt* st = cached_ ? cached_->native : nullptr;
    if (at_ != Position::OnRow || !st || i < 0 || i >= sqlite3_column_count(st)) return nullptr;
    return sqlite3_column_value(st, i);
}

std::optional<Query::Number> Query::number(int i) const {
    if (server_) return serverNumber(i);
    if (!native_) {
        const QVariant v = value(i);
        if (!v.isValid()) return std::nullopt;
        if (v.isNull()) return Number();
        switch (v.typeId()) {
        case QMetaType::Double: return Number(*static_cast<const double*>(v.constData()));
        case QMetaType::LongLong: return Number(qlonglong(*static_cast<const qlonglong*>(v.constData())));
        case QMetaType::Int: return Number(qlonglong(*static_cast<const int*>(v.constData())));
        default: return std::nullopt;
        }
    }
    sqlite3_value* v = cell(i);
    if (!v) return std::nullopt;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return Number();
    case SQLITE_INTEGER: return Number(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return Number(sqlite3_value_double(v));
    default: return std::nullopt;
    }
}

QString TextPool::text(std::string_view utf8) {
    if (!off_) {
        // The text of the row before first: a code or name runs over many rows.
        // Round from the last one found, without dividing (a hit is a few instructions).
        const std::size_t n = texts_.size();
        std::size_t at = last_;
        for (std::size_t k = 0; k < n; ++k) {
            Kept& e = texts_[at];
            if (e.bytes.size() == utf8.size() && std::memcmp(e.bytes.data(), utf8.data(), utf8.size()) == 0) {
                ++hits_;
                last_ = at;
                return e.text;
            }
            if (++at == n) at = 0;
        }
    }
    QString t = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (off_) return t;
    if (++misses_ > 64 && misses_ > 4 * hits_) {
        // The texts keep differing: comparing costs more than it shares.
        off_ = true;
        texts_.clear();
        return t;
    }
    if (texts_.size() < kept_) {
        if (texts_.empty()) texts_.reserve(kept_);
        last_ = texts_.size();
        texts_.push_back({std::string(utf8), t});
    } else {
        last_ = next_;
        texts_[next_] = {std::string(utf8), t};
        next_ = (next_ + 1) % kept_;
    }
    return t;
}

// The result's columns, built as QtSql's driver builds them. A kept statement keeps them while
// the engine names the same columns (a table changed under it names others).
const QSqlRecord& Query::shape() const {
    if (shape_) return *shape_;
    static const QSqlRecord none;
    sqlite3_stmt* st = cached_ ? cached_->native : nullptr;
    if (!st) return none;
    CachedStatement& cs = *cached_;
    const int n = sqlite3_column_count(st);
    bool same = cs.shape && int(cs.shapeNames.size()) == n;
    for (int i = 0; same && i < n; ++i) same = cs.shapeNames[size_t(i)] == sqlite3_column_name(st, i);
    if (same) return *(shape_ = &*cs.shape);
    cs.shape.emplace();
    cs.shapeNames.clear();
    const bool onRow = at_ == Position::BeforeFirst || at_ == Position::OnRow;
    for (int i = 0; i < n; ++i) {
        cs.shapeNames.emplace_back(sqlite3_column_name(st, i));
        const QString name = QString::fromUtf8(cs.shapeNames.back()).remove(QLatin1Char('"'));
        const QString table = QString::fromUtf8(sqlite3_column_table_name(st, i)).remove(QLatin1Char('"'));
        const QString declared = QString::fromUtf8(sqlite3_column_decltype(st, i));
        const int stored = onRow ? sqlite3_column_type(st, i) : -1;
        QMetaType type;
        if (!declared.isEmpty()) {
            type = declaredType(declared);
        } else {
            switch (stored) {
            case SQLITE_INTEGER: type = QMetaType::fromType<int>(); break;
            case SQLITE_FLOAT: type = QMetaType::fromType<double>(); break;
            case SQLITE_BLOB: type = QMetaType::fromType<QByteArray>(); break;
            case SQLITE_TEXT: type = QMetaType::fromType<QString>(); break;
            default: break;
            }
        }
        QSqlField f(name, type, table);
        f.setSqlType(stored);
        cs.shape->append(f);
    }
    return *(shape_ = &*cs.shape);
}

int Query::columnCount() const {
    if (server_) return cached_ && cached_->rows.columns ? PQnfields(cached_->rows.columns) : 0;
    if (native_) return cached_ && cached_->native ? sqlite3_column_count(cached_->native) : 0;
    return q_ ? q_->record().count() : 0;
}

void Query::addTo(ListRows& rows, int i) const {
    if (server_) return serverAddTo(rows, i);
    if (!native_) return rows.addVariant(value(i));
    sqlite3_value* v = cell(i);
    if (!v) return rows.addNull();
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return rows.addNull();
    case SQLITE_INTEGER: return rows.addInteger(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return rows.addNumber(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        // The text before its length: the length is that of the text as read.
        const char* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return rows.addBytes(std::string_view(bytes, size_t(sqlite3_value_bytes(v))));
    }
    default: return rows.addVariant(variantOf(v, nullptr));
    }
}

void Query::addRowTo(ListRows& rows, int columns) const {
    sqlite3_stmt* st = native_ && !server_ && cached_ && at_ == Position::OnRow ? cached_->native : nullptr;
    if (!st) {
        const int n = columnCount();
        for (int i = 0; i < columns; ++i) {
            if (i < n) addTo(rows, i);
            else rows.addNull();
        }
        return;
    }
    // A list of many rows reads every cell of each: the row's cells written in place, the
    // statement looked up once.
    const int n = std::min(columns, sqlite3_column_count(st));
    if (rows.cells_.capacity() == 0) {
        rows.cells_.reserve(size_t(columns) * 32);
        rows.bytes_.reserve(size_t(columns) * 32 * 8);
    }
    const size_t at = rows.cells_.size();
    rows.cells_.resize(at + size_t(columns));
    ListRows::Cell* cell = rows.cells_.data() + at;
    for (int i = 0; i < n; ++i, ++cell) {
        sqlite3_value* v = sqlite3_column_value(st, i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: break;
        case SQLITE_INTEGER:
            cell->kind = ListRows::Kind::Integer;
            cell->integer = qlonglong(sqlite3_value_int64(v));
            break;
        case SQLITE_FLOAT:
            cell->kind = ListRows::Kind::Real;
            cell->real = sqlite3_value_double(v);
            break;
        case SQLITE_TEXT: {
            const char* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const size_t size = size_t(sqlite3_value_bytes(v));
            cell->kind = ListRows::Kind::Bytes;
            cell->bytes.at = unsigned(rows.bytes_.size());
            cell->bytes.size = unsigned(size);
            rows.bytes_.append(bytes, size);
            break;
        }
        default: {
            // A blob: kept as the variant a statement gives.
            const QVariant value = variantOf(v, nullptr);
            if (value.isNull()) break;
            cell->kind = ListRows::Kind::Variant;
            cell->index = unsigned(rows.variants_.size());
            rows.variants_.push_back(value);
        }
        }
    }
}

QSqlRecord Query::record() const {
    if (!native_ && !server_) return q_ ? q_->record() : QSqlRecord();
    if (!active_) return {};
    QSqlRecord r = server_ ? serverShape() : shape();
    if (at_ == Position::OnRow)
        for (int i = 0; i < r.count(); ++i) r.setValue(i, value(i));
    return r;
}

const QSqlRecord& Query::columns() const {
    if (server_) return serverShape();
    if (native_) return shape();
    if (!rowColumns_) rowColumns_ = std::make_shared<const QSqlRecord>(q_ ? q_->record() : QSqlRecord());
    return *rowColumns_;
}

ResultRow Query::row() const {
    if (!active_) return {};
    if (!rowColumns_) rowColumns_ = std::make_shared<const QSqlRecord>(columns());
    const int n = rowColumns_->count();
    std::vector<QVariant> values;
    values.reserve(size_t(n));
    sqlite3_stmt* st = native_ && cached_ && at_ == Position::OnRow ? cached_->native : nullptr;
    if (!st || n != sqlite3_column_count(st)) {
        for (int i = 0; i < n; ++i) values.push_back(value(i));
        return ResultRow(rowColumns_, std::move(values));
    }
    // The values made in place, as value() makes them.
    for (int i = 0; i < n; ++i) {
        switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: values.emplace_back(qlonglong(sqlite3_column_int64(st, i))); break;
        case SQLITE_FLOAT: values.emplace_back(sqlite3_column_double(st, i)); break;
        case SQLITE_NULL: values.emplace_back(QMetaType::fromType<QString>()); break;
        case SQLITE_TEXT:
            values.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                                  sqlite3_column_bytes(st, i)));
            break;
        default: values.push_back(value(i)); break;
        }
    }
    return ResultRow(rowColumns_, std::move(values));
}

QSqlRecord ResultRow::record() const {
    if (!columns_) return {};
    QSqlRecord r = *columns_;
    for (int i = 0; i < r.count() && i < count(); ++i) r.setValue(i, values_[size_t(i)]);
    return r;
}

int Query::rowsAffected() const {
    if (server_) return serverRowsAffected();
    if (!native_) return q_ ? q_->numRowsAffected() : -1;
    return active_ ? sqlite3_changes(handle_) : -1;
}

QVariant Query::lastInsertId() const {
    if (server_) return serverInsertId();
    if (!native_) return q_ ? q_->lastInsertId() : QVariant();
    const qint64 id = active_ ? sqlite3_last_insert_rowid(handle_) : 0;
    return id ? QVariant(qlonglong(id)) : QVariant();
}

QVariant Query::value(const QString& column) const {
    if (server_) {
        const int i = serverShape().indexOf(column);
        return i < 0 ? QVariant() : value(i);
    }
    if (!native_) {
        if (!q_) return {};
        const int i = q_->record().indexOf(column);  // QSqlRecord ignores letter case
        return i < 0 ? QVariant() : q_->value(i);
    }
    const int i = shape().indexOf(column);
    return i < 0 ? QVariant() : value(i);
}

void Query::finish() {
    release();
    if (c_.engine() == Engine::PostgreSQL) raiseKeptFailure(c_);
}

// Both read the rest of the result before they answer, so that a failure among the rows nobody
// reads (a lock a write's row lock waited for, the session ended meanwhile) fails the statement.
int execute(Connection& c, const QString& sql, Params params) {
    Query q(c, sql, std::move(params));
    q.exec();
    const int affected = q.rowsAffected();
    q.finish();
    return affected;
}

QVariant scalar(Connection& c, const QString& sql, Params params) {
    Query q(c, sql, std::move(params));
    q.exec();
    QVariant v = q.next() ? q.value(0) : QVariant();
    q.finish();
    return v;
}

namespace {

// Every row of a statement, each taken from the query by `take`.
template <class Row, class Take>
std::vector<Row> collect(Connection& c, const QString& sql, Params params, Take take) {
    Query q(c, sql, std::move(params));
    q.exec();
    std::vector<Row> rows;
    while (q.next()) rows.push_back(take(q));
    return rows;
}

}  // namespace

std::vector<QSqlRecord> select(Connection& c, const QString& sql, Params params) {
    return collect<QSqlRecord>(c, sql, std::move(params), [](Query& q) { return q.record(); });
}

std::vector<ResultRow> selectValues(Connection& c, const QString& sql, Params params) {
    return collect<ResultRow>(c, sql, std::move(params), [](Query& q) { return q.row(); });
}

std::size_t rowsPerStatement(std::size_t valuesPerRow, std::size_t most) {
    return std::max<std::size_t>(1, std::min(most, kMostValuesPerStatement / std::max<std::size_t>(1, valuesPerRow)));
}

void executeInPieces(Connection& c, const QString& statement, const QString& row, std::size_t count,
                     const std::function<void(std::size_t, Params&)>& bind, std::size_t piece) {
    piece = rowsPerStatement(std::size_t(row.count(QLatin1Char('?'))), piece);
    for (std::size_t from = 0; from < count; from += piece) {
        const std::size_t to = std::min(count, from + piece);
        QStringList rows;
        Params params;
        for (std::size_t i = from; i < to; ++i) {
            rows << row;
            bind(i, params);
        }
        execute(c, statement.arg(rows.join(QLatin1Char(','))), params);
    }
}

Transaction::Transaction(Connection& c, Mode mode) : c_(c), level_(c.depth) {
    if (!c_.lostInTransaction()) c_.ensureOpen();
    if (level_ == 0) {
        execute(c_, mode == Mode::Write ? c_.dialect().beginWrite() : c_.dialect().beginRead());
    } else {
        execute(c_, QStringLiteral("SAVEPOINT vsp%1").arg(level_));
    }
    ++c_.depth;
}

void Transaction::commit() {
    if (done_) return;
    execute(c_, level_ == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT vsp%1").arg(level_));
    done_ = true;
    c_.endTransactionScope();
}

Transaction::~Transaction() {
    if (done_) return;
    const bool lost = c_.lostInTransaction();
    c_.endTransactionScope();
    if (lost || !c_.isOpen()) return;  // the server dropped the transaction with the connection
    // What the scope wrote is undone, with whatever failed in it and was not yet told.
    if (c_.engine() == Engine::PostgreSQL && c_.statements().server) c_.statements().server->failure.reset();
    try {
        if (level_ == 0) {
            execute(c_, QStringLiteral("ROLLBACK"));
        } else {
            execute(c_, QStringLiteral("ROLLBACK TO SAVEPOINT vsp%1").arg(level_));
            execute(c_, QStringLiteral("RELEASE SAVEPOINT vsp%1").arg(level_));
        }
    } catch (const DbError&) {
        // Nothing to undo any more (the engine ended the transaction itself).
    }
}

InterimWrite::InterimWrite(Connection& c) : c_(c) {
    if (c_.engine() != Engine::SQLite || c_.depth > 0 || c_.lostInTransaction()) return;
    execute(c_, QStringLiteral("PRAGMA synchronous=NORMAL"));
    lowered_ = true;
}

InterimWrite::~InterimWrite() {
    if (!lowered_ || !c_.isOpen() || c_.depth > 0) return;
    try {
        execute(c_, QStringLiteral("PRAGMA synchronous=FULL"));
    } catch (const DbError&) {
        // A connection that cannot take the statement is closed; it opens again at FULL.
        c_.close();
    }
}

bool tableExists(Connection& c, const QString& table) {
    for (const QString& t : c.dialect().tables(c))
        if (t.compare(table, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool columnExists(Connection& c, const QString& table, const QString& column) {
    for (const QString& col : c.dialect().columns(c, table))
        if (col.compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString likeLiteral(const QString& text) {
    QString out;
    out.reserve(text.size() + 4);
    for (QChar ch : text) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_')) out += QLatin1Char('\\');
        out += ch;
    }
    return out;
}

}  // namespace platform
