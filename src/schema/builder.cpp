#include "schema/builder.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <limits>

namespace schema {

using platform::Connection;
using platform::Dialect;

SchemaError::SchemaError(QString t, QString c, QString e)
    : std::runtime_error(QStringLiteral("Table %1%2: %3")
                             .arg(t, c.isEmpty() ? QString() : QStringLiteral(", column ") + c, e)
                             .toStdString()),
      table(std::move(t)), column(std::move(c)), engineText(std::move(e)) {}

Connection* Targets::of(Db db) const {
    switch (db) {
    case Db::Company: return company;
    case Db::Master: return master;
    case Db::Staging: return staging;
    }
    return nullptr;
}

namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

bool usable(std::string_view t) { return !t.empty() && t != "-" && t != "supplied"; }

enum class Kind { Text, Memo, Int, BigInt, Double, Money, Numeric, Date, DateTime, TimeOfDay, Blob, Identity };

struct Parsed {
    bool known = true;  // the type word is one the builder knows
    Kind kind = Kind::Text;
    int width = 0;
    QString numeric;   // "(p,s)" of DECIMAL/NUMERIC
    bool notNull = false;
    QString defaultValue;
};

Parsed parse(std::string_view text) {
    static const QRegularExpression head(QStringLiteral(R"(^\s*\[?([A-Za-z]+)\]?\s*(\(\s*([0-9]+|max)\s*(,\s*[0-9]+\s*)?\))?\s*(.*)$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    Parsed p;
    const auto m = head.match(q(text));
    const QString base = m.captured(1).toUpper();
    const QString size = m.captured(3).toUpper();
    const QString tail = m.captured(5).toUpper();
    if (base == "TEXT" || base == "VARCHAR" || base == "NVARCHAR" || base == "CHAR" || base == "NCHAR") {
        if (size == "MAX") p.kind = Kind::Memo;
        else if (size.isEmpty()) { p.kind = base == "TEXT" ? Kind::Text : Kind::Text; p.width = 255; }
        else { p.kind = Kind::Text; p.width = size.toInt(); }
    } else if (base == "MEMO" || base == "NTEXT" || base == "LONGTEXT") {
        p.kind = Kind::Memo;
    } else if (base == "DOUBLE" || base == "FLOAT" || base == "REAL" || base == "SINGLE" || base == "NUMBER") {
        p.kind = Kind::Double;
    } else if (base == "MONEY" || base == "CURRENCY" || base == "SMALLMONEY") {
        p.kind = Kind::Money;
    } else if (base == "DECIMAL" || base == "NUMERIC") {
        p.kind = Kind::Numeric;
        p.numeric = m.captured(2);
    } else if (base == "INT" || base == "INTEGER" || base == "LONG" || base == "SMALLINT" || base == "TINYINT" ||
               base == "BYTE" || base == "SHORT" || base == "BIT" || base == "YESNO" || base == "BOOLEAN") {
        p.kind = Kind::Int;
    } else if (base == "BIGINT") {
        p.kind = Kind::BigInt;
    } else if (base == "DATE") {
        p.kind = Kind::Date;
    } else if (base == "TIMEOFDAY") {
        p.kind = Kind::TimeOfDay;
    } else if (base == "DATETIME" || base == "SMALLDATETIME" || base == "TIME") {
        p.kind = Kind::DateTime;
    } else if (base == "COUNTER" || base == "AUTOINCREMENT") {
        p.kind = Kind::Identity;
    } else if (base == "IMAGE" || base == "OLEOBJECT" || base == "LONGBINARY" || base == "VARBINARY" || base == "BINARY") {
        p.kind = Kind::Blob;
    } else {
        p.known = false;
        p.kind = Kind::Text;
        p.width = 255;
    }
    if (tail.contains(QLatin1String("IDENTITY"))) p.kind = Kind::Identity;
    p.notNull = tail.contains(QLatin1String("NOT NULL"));
    static const QRegularExpression def(QStringLiteral(R"(DEFAULT\s+(\S+))"));
    const auto dm = def.match(tail);
    if (dm.hasMatch()) p.defaultValue = dm.captured(1);
    return p;
}

QString render(const Parsed& p, const Dialect& d) {
    QString type;
    switch (p.kind) {
    case Kind::Text: type = d.textType(p.width); break;
    case Kind::Memo: type = d.memoType(); break;
    case Kind::Int: type = d.intType(); break;
    case Kind::BigInt: type = d.bigIntType(); break;
    case Kind::Double: type = d.doubleType(); break;
    case Kind::Money: type = d.moneyType(); break;
    case Kind::Numeric:
        type = d.numericType(p.numeric);
        break;
    case Kind::Date: type = d.dateType(); break;
    case Kind::DateTime: type = d.dateTimeType(); break;
    case Kind::TimeOfDay: type = d.timeOfDayType(); break;
    case Kind::Blob: type = d.blobType(); break;
    case Kind::Identity: return d.identityType();
    }
    if (p.notNull) type += QStringLiteral(" NOT NULL");
    if (!p.defaultValue.isEmpty()) type += QStringLiteral(" DEFAULT ") + p.defaultValue;
    else if (p.notNull) type += QStringLiteral(" DEFAULT 0");  // an added NOT NULL column needs a value for old rows
    return type;
}

// The text a type comes from: the declaration nearer to the engine (the desktop one or the
// server one), the other filling in; a date of the desktop declaration stays a date in both.
std::string_view sourceType(const ColumnDef& c, bool desktopFirst) {
    const std::string_view first = desktopFirst ? c.jet : c.sql;
    const std::string_view second = desktopFirst ? c.sql : c.jet;
    if (usable(c.jet)) {
        const Kind k = parse(c.jet).kind;
        if (k == Kind::Date || k == Kind::DateTime || k == Kind::TimeOfDay) return c.jet;
    }
    if (usable(first)) return first;
    if (usable(second)) return second;
    return "TEXT(50)";
}

bool isNumber(Kind k) { return k == Kind::Double || k == Kind::Money || k == Kind::Numeric; }

// The column's type in an engine: a rate keeps every digit, whatever its type text says.
Parsed parsedType(const ColumnDef& c, bool desktopFirst) {
    Parsed p = parse(sourceType(c, desktopFirst));
    if (c.holds == Holds::Rate && isNumber(p.kind)) p.kind = Kind::Double;
    return p;
}

}  // namespace

QString columnTypeProblem(const ColumnDef& c) {
    // "supplied": a column of the customers' existing files that no statement makes; it is laid
    // down as the 50-character text those files hold.
    const auto given = [](std::string_view t) { return usable(t) || t == "supplied"; };
    if (!given(c.jet) && !given(c.sql)) return QStringLiteral("%1 has no type").arg(q(c.name));
    for (std::string_view t : {c.jet, c.sql})
        if (usable(t) && !parse(t).known) return QStringLiteral("%1 has the unknown type \"%2\"").arg(q(c.name), q(t));
    if (c.holds == Holds::Rate)
        for (std::string_view t : {c.jet, c.sql})
            if (usable(t) && !isNumber(parse(t).kind)) return QStringLiteral("%1 holds a rate but is no number").arg(q(c.name));
    return {};
}

QStringList columnTypeProblems() {
    QStringList out;
    for (const TableDef* t : allTables())
        for (const ColumnDef& c : t->columns) {
            const QString problem = columnTypeProblem(c);
            if (!problem.isEmpty()) out << q(t->name) + QLatin1Char('.') + problem;
        }
    return out;
}

EngineType engineType(const ColumnDef& c, const Dialect& d) {
    const Parsed p = parsedType(c, d.takesDesktopDeclaration());
    return {render(p, d), p.kind == Kind::Identity};
}

QString createStatement(const TableDef& t, const Dialect& d) {
    QStringList cols;
    bool haveIdentity = false;
    for (const ColumnDef& c : t.columns) {
        EngineType et = engineType(c, d);
        if (et.identity) {
            if (haveIdentity) et.sql = d.intType();  // one identity column a table
            haveIdentity = true;
        }
        cols << d.ident(q(c.name)) + QLatin1Char(' ') + et.sql;
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(q(t.name), cols.join(QStringLiteral(", ")));
}

QString addColumnStatement(const TableDef& t, const ColumnDef& c, const Dialect& d) {
    const EngineType et = engineType(c, d);
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(q(t.name), d.ident(q(c.name)), et.sql);
}

namespace {

// Names as the run takes them; resolved against the declarations without regard to case.
const std::vector<std::string_view> kCompanyOrder = {
    "SYNCTBL", "GND", "DELIVERYSCH", "PRICELOGIC", "PRODUCT_BR", "LOYALTY", "PSLIP", "VOUCHERS", "QPN", "CUSTOMER",
    "ATEND", "BANK", "BATCH", "SBATCH", "COLOR", "COMPANY", "COMPUTERSR", "CONVERSION", "CUSTPOINT", "DAIRY", "Gpr",
    "HEAD", "IGROUP", "UNIT", "LBILL", "LEDTBL", "LOCALSALE", "LOCALSLD", "TEMPREP", "ORD", "PAYM", "PAYREV",
    "PERFORMA", "PICT", "PRODUCT", "PORD", "PUR", "PURA", "PURR", "RECV", "RORDER", "RSLD", "SALE", "SORD", "SALEA",
    "SALR", "SCHEME", "SLD", "SMAN", "SSIZE", "TAX", "TAXREP", "TAXREPORT", "GRP", "ADV"};
const std::vector<std::string_view> kMasterOrder = {
    "VIEWLOG", "PMETER", "USERMASTER", "USERRIGHT", "SMS", "FTPMAP", "MAPDATABASE", "MCOMP", "BARCODEFORMAT",
    "TblColour"};
const std::vector<std::string_view> kStagingOrder = {"LOCALSALE", "LOCALSLD", "TEMPREP"};

bool sameName(std::string_view a, std::string_view b) {
    return q(a).compare(q(b), Qt::CaseInsensitive) == 0;
}

struct Runner {
    const Targets& targets;
    const Progress& progress;
    RunReport report;

    // Runs statements in one transaction: all of them or none; a failure is the schema error of
    // table.column.
    void runTogether(Connection& c, const QString& table, const QString& column,
                     const std::vector<platform::Condition>& statements) {
        try {
            platform::Transaction tx(c);
            for (const platform::Condition& s : statements) platform::execute(c, s.sql, s.params);
            tx.commit();
        } catch (const platform::DbError& e) {
            throw SchemaError(table, column, e.engineText().isEmpty() ? QString::fromStdString(e.what()) : e.engineText());
        }
    }
    void runTogether(Connection& c, const QString& table, const QString& column, const QStringList& statements) {
        std::vector<platform::Condition> plain;
        for (const QString& sql : statements) plain.push_back({sql, {}});
        runTogether(c, table, column, plain);
    }

    void run(Connection& c, const QString& table, const QString& column, const QString& sql) {
        runTogether(c, table, column, QStringList{sql});
        ++report.statements;
    }

    // SQLite cannot add an identity column to a table: build the table anew and copy every row.
    void rebuildWithIdentity(Connection& c, const TableDef& t, const QStringList& have) {
        const Dialect& d = c.dialect();
        const QString tmp = q(t.name) + QStringLiteral("_rebuild");
        QStringList common;
        for (const ColumnDef& col : t.columns)
            for (const QString& h : have)
                if (h.compare(q(col.name), Qt::CaseInsensitive) == 0) common << d.ident(q(col.name));
        QString create = createStatement(t, d);
        create.replace(0, QStringLiteral("CREATE TABLE %1 ").arg(q(t.name)).size(),
                       QStringLiteral("CREATE TABLE %1 ").arg(tmp));
        // Columns the table has beyond its declaration stay too.
        QStringList extra;
        for (const QString& h : have) {
            bool declared = false;
            for (const ColumnDef& col : t.columns) declared = declared || h.compare(q(col.name), Qt::CaseInsensitive) == 0;
            if (!declared) extra << h;
        }
        if (!extra.isEmpty()) {
            create.chop(1);
            for (const QString& e : extra) create += QStringLiteral(", ") + d.ident(e);
            create += QLatin1Char(')');
            for (const QString& e : extra) common << d.ident(e);
        }
        try {
            platform::Transaction tx(c);
            platform::execute(c, create);
            platform::execute(c, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(tmp, common.join(','), q(t.name)));
            platform::execute(c, QStringLiteral("DROP TABLE %1").arg(q(t.name)));
            platform::execute(c, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(tmp, q(t.name)));
            tx.commit();
            report.statements += 4;
        } catch (const platform::DbError& e) {
            throw SchemaError(q(t.name), QString(), e.engineText());
        }
    }

    QSet<QString> tableSet(Connection& c) {
        QSet<QString> s;
        try {
            for (const QString& t : c.dialect().tables(c)) s.insert(t.toUpper());
        } catch (const platform::DbError& e) {
            throw SchemaError(QStringLiteral("(catalog)"), QString(), e.engineText());
        }
        return s;
    }

    // A table whose rows every save rewrites keeps room for their new versions (new pages only,
    // for a table that has rows).
    void leaveRoom(Connection& c, const TableDef& t) {
        if (!t.updatedInPlace) return;
        for (const QString& sql : c.dialect().roomForUpdates(c, q(t.name))) run(c, q(t.name), QString(), sql);
    }

    // Missing tables are made whole; existing ones get the columns they lack.
    void upgradeTable(Connection& c, const TableDef& t) {
        const QStringList have = c.dialect().columns(c, q(t.name));
        QSet<QString> upper;
        for (const QString& h : have) upper.insert(h.toUpper());
        bool needRebuild = false;
        QStringList rates;  // the rate columns it has (an earlier version made them decimals on the server)
        for (const ColumnDef& col : t.columns) {
            if (upper.contains(q(col.name).toUpper())) {
                if (col.holds == Holds::Rate) rates << q(col.name);
                // A time-of-day column made as a date (or text) by an earlier run is converted,
                // keeping the times it holds.
                if (usable(col.jet) && parse(col.jet).kind == Kind::TimeOfDay)
                    for (const QString& sql : c.dialect().timeOfDayConversion(c, q(t.name), q(col.name)))
                        run(c, q(t.name), q(col.name), sql);
                continue;
            }
            const EngineType et = engineType(col, c.dialect());
            if (et.identity && !c.dialect().canAddIdentityColumn()) {
                needRebuild = true;
                continue;
            }
            run(c, q(t.name), q(col.name), addColumnStatement(t, col, c.dialect()));
            upper.insert(q(col.name).toUpper());
        }
        if (needRebuild) rebuildWithIdentity(c, t, c.dialect().columns(c, q(t.name)));
        leaveRoom(c, t);
        // Converted keeping the values they hold (the digits a decimal lost stay lost).
        for (const QString& sql : c.dialect().realConversion(c, q(t.name), rates))
            run(c, q(t.name), rates.join(QLatin1Char(',')), sql);
    }

    void addTextIndex(Connection& c, const IndexDef& ix) {
        const Dialect& d = c.dialect();
        const QString name = q(ix.name), table = q(ix.table), column = d.ident(q(ix.columns.front()));
        QStringList statements;
        if (ix.search == TextSearch::Contains) {
            // The index proper (three characters and more) and the short one beside it.
            if (!d.hasContainsIndex(c, name, table)) statements = d.containsIndexStatements(name, table, column);
            if (!d.hasShortContainsIndex(c, name, table)) statements += d.shortContainsIndexStatements(name, table, column);
            if (statements.isEmpty()) return;
        } else {
            for (const QString& n : d.indexes(c, table))
                if (n.compare(name, Qt::CaseInsensitive) == 0) return;
            statements = d.prefixIndexStatements(name, table, column, q(ix.where));
        }
        runTogether(c, table, column, statements);
        report.statements += int(statements.size());
    }

    // The letter table the letter keys of a database fold by; when it is laid down anew (a new
    // database, or the program's letters changed) every letter key of that database is too.
    void refreshLetterTable(Connection& c, Db db) {
        bool any = false;
        for (const IndexDef& ix : indexDefs()) any = any || (ix.db == db && ix.allLetters);
        if (!any) return;
        const std::vector<platform::Condition> statements = c.dialect().letterTableStatements(c);
        if (statements.empty()) return;
        runTogether(c, QStringLiteral("(letters)"), QString(), statements);
        report.statements += int(statements.size());
        staleLetterKeys = true;
    }

    // The letter key beside a unique key over names; stored names that are one name in other
    // letters leave it out, reported as a unique key is.
    void addLetterKey(Connection& c, const IndexDef& ix, const QString& table, const QString& column) {
        const Dialect& d = c.dialect();
        const QString name = q(ix.name);
        if (!staleLetterKeys && d.hasLetterKey(c, name)) return;
        const bool broken = platform::scalar(c, d.letterKeyDuplicates(table, column)).isValid();
        // Left out, nothing of it may stay: a part would fold by letters its stored names were not
        // folded by. (Taking away what is not there changes nothing, and is not counted.)
        const QStringList statements = broken ? d.dropLetterKeyStatements(name) : d.letterKeyStatements(name, table, column);
        runTogether(c, table, column, statements);
        if (broken) report.skippedKeys << QStringLiteral("%1 (%2)").arg(table, column);
        else report.statements += int(statements.size());
    }

    void addIndexes(Db db) {
        Connection* c = targets.of(db);
        if (!c) return;
        staleLetterKeys = false;
        refreshLetterTable(*c, db);
        QString currentTable;
        QSet<QString> existing;
        for (const IndexDef& ix : indexDefs()) {
            if (ix.db != db) continue;
            const QString table = q(ix.table);
            if (table != currentTable) {
                existing.clear();
                for (const QString& n : c->dialect().indexes(*c, table)) existing.insert(n.toUpper());
                currentTable = table;
            }
            auto drop = [&](const QString& name) {
                if (existing.remove(name.toUpper())) run(*c, table, QString(), QStringLiteral("DROP INDEX %1").arg(name));
            };
            for (const QString& older : q(ix.replaces).split(QLatin1Char(','), Qt::SkipEmptyParts)) drop(older.trimmed());
            if (ix.serverOnly && c->dialect().columnIndexAnswersPrefix()) {
                // Another index answers it here: one an older company made is only written at every row.
                drop(q(ix.name));
                continue;
            }
            if (ix.search != TextSearch::None) {
                addTextIndex(*c, ix);
                continue;
            }
            if (existing.contains(q(ix.name).toUpper())) {
                if (ix.allLetters) addLetterKey(*c, ix, table, c->dialect().ident(q(ix.columns.front())));
                continue;
            }
            const QString partial = ix.where.empty() ? QString() : QStringLiteral(" WHERE ") + q(ix.where);
            QStringList cols;
            for (auto col : ix.columns) cols << c->dialect().ident(q(col));
            if (ix.unique) {
                const QString dup = QStringLiteral("SELECT 1 FROM %1 WHERE %2 GROUP BY %3 HAVING COUNT(*) > 1")
                                        .arg(table, cols.join(QStringLiteral(" IS NOT NULL AND ")) + QStringLiteral(" IS NOT NULL") +
                                                        (ix.where.empty() ? QString() : QStringLiteral(" AND (") + q(ix.where) + QLatin1Char(')')),
                                             cols.join(','))
                                  + c->dialect().limit(1);
                if (platform::scalar(*c, dup).isValid()) {
                    report.skippedKeys << QStringLiteral("%1 (%2)").arg(table, cols.join(QStringLiteral(", ")));
                    continue;
                }
            }
            run(*c, table, cols.join(','),
                QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)%5")
                    .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), q(ix.name), table, cols.join(','), partial));
            if (ix.allLetters) addLetterKey(*c, ix, table, cols.front());
        }
    }

    // The expression statistics the engine keeps and lacks.
    void addStatistics(Db db) {
        Connection* c = targets.of(db);
        if (!c) return;
        for (const StatisticsDef& st : statisticsDefs()) {
            if (st.db != db) continue;
            const QString sql = c->dialect().expressionStatistics(*c, q(st.name), q(st.table), st.expression);
            if (!sql.isEmpty()) run(*c, q(st.table), QString(), sql);
        }
    }

    bool staleLetterKeys = false;  // the letter table was laid down anew in this run
};

}  // namespace

std::vector<const TableDef*> runOrder(Db db) {
    const auto& names = db == Db::Company ? kCompanyOrder : db == Db::Master ? kMasterOrder : kStagingOrder;
    std::vector<const TableDef*> out;
    for (auto n : names)
        if (const TableDef* t = findTable(n, db)) out.push_back(t);
    // Anything declared but not named in the order comes last, so no table is ever left out.
    for (const TableDef* t : allTables()) {
        if (t->db != db) continue;
        bool listed = false;
        for (auto n : names) listed = listed || sameName(n, t->name);
        if (!listed) out.push_back(t);
    }
    return out;
}

RunReport runSchema(const Targets& targets, const Progress& progress) {
    Runner r{targets, progress, {}};
    if (progress) progress(1, 0);
    const Db dbs[] = {Db::Company, Db::Master, Db::Staging};
    std::vector<std::pair<Connection*, const TableDef*>> existing;
    for (Db db : dbs) {
        Connection* c = targets.of(db);
        if (!c) continue;
        try {
            c->dialect().prepareDatabase(*c);
        } catch (const platform::DbError& e) {
            throw SchemaError(QStringLiteral("(extensions)"), QString(),
                              e.engineText().isEmpty() ? QString::fromStdString(e.what()) : e.engineText());
        }
        const QSet<QString> have = r.tableSet(*c);
        for (const TableDef* t : runOrder(db)) {
            if (have.contains(q(t->name).toUpper())) {
                existing.emplace_back(c, t);
            } else {
                r.run(*c, q(t->name), QString(), createStatement(*t, c->dialect()));
                r.leaveRoom(*c, *t);
            }
        }
    }
    if (progress) progress(2, 0);
    int done = 0;
    for (auto& [c, t] : existing) {
        r.upgradeTable(*c, *t);
        if (progress) progress(2, ++done);
    }
    for (Db db : dbs) {
        r.addIndexes(db);
        r.addStatistics(db);
    }
    // A run that changed the layout (a new or upgraded file) leaves the planner fresh statistics;
    // later sessions refresh them as they close.
    if (r.report.statements > 0)
        for (Db db : dbs)
            if (Connection* c = targets.of(db)) c->dialect().gatherStatistics(*c);
    if (progress) progress(3, done);
    return r.report;
}

RunReport buildDatabase(Connection& c, Db db) {
    Targets t;
    (db == Db::Company ? t.company : db == Db::Master ? t.master : t.staging) = &c;
    return runSchema(t);
}

}  // namespace schema

namespace schema {

platform::ColumnInfo columnInfo(const ColumnDef& c) {
    // The rows written are checked against the desktop declaration, the stricter of the two.
    const Parsed p = parsedType(c, true);
    // Empty text is written where either engine's declaration holds text.
    auto holdsText = [](Kind k) { return k == Kind::Text || k == Kind::Memo; };
    const Parsed server = parsedType(c, false);
    const bool notText = !holdsText(p.kind) && !holdsText(server.kind);
    // A number below the bound of both engines' types is stored alike in both: the embedded
    // engine keeps any finite real and 64-bit integers; the server's money keeps four decimals in
    // nineteen digits, its numeric(p,s) p - s digits before the point, its integer 32 bits.
    constexpr double kAny = std::numeric_limits<double>::infinity();
    auto embedded = [](Kind k) {
        if (k == Kind::Int || k == Kind::BigInt || k == Kind::Identity) return 9223372036854775808.0;
        return isNumber(k) ? kAny : 0.0;
    };
    auto onServer = [](const Parsed& s) {
        switch (s.kind) {
        case Kind::Int:
        case Kind::Identity: return 2147483648.0;
        case Kind::BigInt: return 9223372036854775808.0;
        case Kind::Double: return kAny;
        case Kind::Money: return 1e15;
        case Kind::Numeric: {
            static const QRegularExpression ps(QStringLiteral(R"(\(\s*([0-9]+)\s*(?:,\s*([0-9]+)\s*)?\))"));
            const auto m = ps.match(s.numeric);
            return m.hasMatch() ? std::pow(10.0, m.captured(1).toInt() - m.captured(2).toInt()) : kAny;
        }
        default: return 0.0;
        }
    };
    const double bounds[] = {embedded(p.kind), onServer(server)};
    double below = 0;
    for (double b : bounds)
        if (b > 0 && (below == 0 || b < below)) below = b;
    return {p.kind == Kind::Text, p.kind == Kind::Text ? p.width : 0, notText, below};
}

}  // namespace schema
