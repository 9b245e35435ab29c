#include "branch/productsync.h"

#include <exception>
#include <memory>
#include <optional>

#include "core/accvalues.h"
#include "core/headoffice.h"
#include "platform/guard.h"
#include "platform/log.h"
#include "posting/stock.h"

namespace branch {

namespace {

// What a master value becomes in the target: a Null text empty text, a Null number 0; a date
// keeps its Null, which no text could stand for in a date column.
enum class As { Text, Number, Date };
struct SyncColumn {
    const char* name;
    As as;
    bool updated;  // written over a row the target has already
};

// The product master: matched by code; a product the target has keeps its own stock figures.
const std::vector<SyncColumn>& productColumns() {
    static const std::vector<SyncColumn> c = {
        {"Icode", As::Text, true},      {"IName", As::Text, true},    {"IGroup", As::Text, true},
        {"Company", As::Text, true},    {"MinQty", As::Number, true}, {"MaxQty", As::Number, true},
        {"STax", As::Text, true},       {"PTax", As::Text, true},     {"Packing", As::Text, true},
        {"BoxSize", As::Number, true},  {"SRate", As::Number, true},  {"PRate", As::Number, true},
        {"OpQty", As::Number, false},   {"CurQty", As::Number, false}, {"LotNo", As::Text, true},
        {"IType", As::Text, true},      {"ItemDisc", As::Text, true}, {"IMAGEPATH", As::Text, true},
        {"IMAGES", As::Text, true},
    };
    return c;
}

// The batches: matched by code and batch number. A batch the target has keeps its opening stock;
// every touched batch's current stock is computed from the target's own lines afterwards.
const std::vector<SyncColumn>& batchColumns() {
    static const std::vector<SyncColumn> c = {
        {"SR", As::Text, true},       {"Bhno", As::Text, true},     {"ICode", As::Text, true},
        {"IName", As::Text, true},    {"STax", As::Text, true},     {"Mrp", As::Number, true},
        {"SRate", As::Number, true},  {"PRate", As::Number, true},  {"NRate", As::Number, true},
        {"OpQty", As::Number, false}, {"CurQty", As::Number, false}, {"LotNo", As::Text, true},
        {"Colour", As::Text, true},   {"SSize", As::Text, true},    {"PCode", As::Text, true},
        {"AvgRate", As::Number, true}, {"OpRate", As::Number, true}, {"BillNo", As::Text, true},
        {"EXP", As::Text, true},      {"MFG", As::Text, true},      {"SFROM", As::Date, true},
        {"SUPTO", As::Date, true},    {"SQTY", As::Number, true},   {"ONQTY", As::Number, true},
        {"ONQTY1", As::Number, true}, {"DISC", As::Number, true},   {"SCHM", As::Number, true},
        {"STYLE", As::Text, true},    {"COMPANY", As::Text, true},  {"FIT", As::Text, true},
    };
    return c;
}

// The masters the products name, copied only where the target lacks them: the tax codes (so that
// a line of an item is taxed there as here), the categories and the makers.
const std::vector<SyncColumn>& taxColumns() {
    static const std::vector<SyncColumn> c = {
        {"TaxCode", As::Text, false},    {"TaxName", As::Text, false}, {"TaxType", As::Text, false},
        {"TaxRate", As::Number, false},  {"STax", As::Number, false},  {"Cst", As::Number, false},
        {"AcNo", As::Text, false},       {"AcName", As::Text, false},  {"OnMrp", As::Text, false},
        {"OnDiscount", As::Text, false}, {"OnInclusive", As::Text, false},
    };
    return c;
}
const std::vector<SyncColumn>& categoryColumns() {
    static const std::vector<SyncColumn> c = {{"GCode", As::Text, false}, {"GName", As::Text, false}};
    return c;
}
const std::vector<SyncColumn>& makerColumns() {
    static const std::vector<SyncColumn> c = {
        {"CompName", As::Text, false}, {"CompCode", As::Text, false}, {"Add1", As::Text, false}, {"Add2", As::Text, false},
        {"Phone", As::Text, false},    {"Fax", As::Text, false},      {"EMail", As::Text, false}, {"Margen", As::Text, false},
        {"AcNo", As::Text, false},     {"AcName", As::Text, false},   {"SName", As::Text, false},
    };
    return c;
}

// One table of the copy: the target's table, its work table on the target, and the key.
struct SyncTable {
    QString table, work;
    QStringList key;
    const std::vector<SyncColumn>& columns;

    QString list(const QString& alias = {}) const {
        QStringList l;
        for (const SyncColumn& c : columns) l << (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + QLatin1String(c.name);
        return l.join(QStringLiteral(", "));
    }
    QString match(const QString& left, const QString& right) const {
        QStringList m;
        for (const QString& k : key) m << QStringLiteral("%1.%2 = %3.%2").arg(left, k, right);
        return m.join(QStringLiteral(" AND "));
    }
    QString createWork() const {
        return QStringLiteral("CREATE TEMPORARY TABLE %1 AS SELECT %2 FROM %3 WHERE 1 = 0").arg(work, list(), table);
    }
    QString fill() const {
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(work, list(), QStringLiteral("%1"));
    }
    QString rowOfValues() const {
        return QLatin1Char('(') + QStringList(qsizetype(columns.size()), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // The rows the target has, written where a copied value differs.
    QString update() const {
        QStringList set, differs;
        for (const SyncColumn& c : columns) {
            if (!c.updated) continue;
            set << QStringLiteral("%1 = h.%1").arg(QLatin1String(c.name));
            differs << QStringLiteral("%1.%2 IS DISTINCT FROM h.%2").arg(table, QLatin1String(c.name));
        }
        return QStringLiteral("UPDATE %1 SET %2 FROM %3 h WHERE %4 AND (%5)")
            .arg(table, set.join(QStringLiteral(", ")), work, match(table, QStringLiteral("h")), differs.join(QStringLiteral(" OR ")));
    }
    // The rows the target lacks; with `named`, only those the condition on `h` holds for.
    QString insert(const QString& named = {}) const {
        return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 h WHERE NOT EXISTS (SELECT 1 FROM %1 t WHERE %5)%6")
            .arg(table, list(), list(QStringLiteral("h")), work, match(QStringLiteral("t"), QStringLiteral("h")),
                 named.isEmpty() ? QString() : QStringLiteral(" AND ") + named);
    }
};

const SyncTable& products() {
    static const SyncTable t{QStringLiteral("PRODUCT"), QStringLiteral("HOSYNC_PRODUCT"), {QStringLiteral("Icode")}, productColumns()};
    return t;
}
// The named masters, each with the condition that a copied product names its row.
struct NamedTable {
    SyncTable table;
    QString named;
};
const std::vector<NamedTable>& namedTables() {
    static const std::vector<NamedTable> t = {
        {{QStringLiteral("TAX"), QStringLiteral("HOSYNC_TAX"), {QStringLiteral("TaxCode")}, taxColumns()},
         QStringLiteral("EXISTS (SELECT 1 FROM HOSYNC_PRODUCT p WHERE p.STax = h.TaxCode OR p.PTax = h.TaxCode)")},
        {{QStringLiteral("IGROUP"), QStringLiteral("HOSYNC_IGROUP"), {QStringLiteral("GName")}, categoryColumns()},
         QStringLiteral("EXISTS (SELECT 1 FROM HOSYNC_PRODUCT p WHERE p.IGroup = h.GName)")},
        {{QStringLiteral("COMPANY"), QStringLiteral("HOSYNC_COMPANY"), {QStringLiteral("CompName")}, makerColumns()},
         QStringLiteral("EXISTS (SELECT 1 FROM HOSYNC_PRODUCT p WHERE p.Company = h.CompName)")},
    };
    return t;
}
const SyncTable& batches() {
    static const SyncTable t{QStringLiteral("BATCH"), QStringLiteral("HOSYNC_BATCH"), {QStringLiteral("ICode"), QStringLiteral("Bhno")},
                             batchColumns()};
    return t;
}

QVariant copied(const QVariant& v, As as) {
    switch (as) {
    case As::Text: {
        const QString t = AccLib::NullToStr(v);
        return t.isNull() ? QStringLiteral("") : t;
    }
    case As::Number: return AccLib::NullToNum(v);
    case As::Date: return v;
    }
    return v;
}

// A target being written: its one transaction.
struct Target {
    CopyTarget* target;
    std::unique_ptr<platform::Transaction> tx;
};

// Runs a step of a target that has not failed; a failure rolls the target back whole.
template <class F>
void step(Target& t, F&& fn) {
    if (t.target->failure) return;
    try {
        fn();
    } catch (const std::exception& e) {
        t.target->failure = platform::describe(e);
        platform::logLine(QStringLiteral("a product synchronisation rolled back: ") + platform::logText(e));
        t.tx.reset();
    }
}

// Streams one master table into every target's work table, a piece at a time.
int streamTable(platform::Connection& master, const SyncTable& st, std::vector<Target>& targets,
                const std::function<void(int)>& rowsDone) {
    const auto& cols = st.columns;
    const std::size_t perStatement = platform::rowsPerStatement(cols.size(), 400);
    std::vector<std::vector<QVariant>> piece;
    piece.reserve(perStatement);
    int done = 0;
    auto flush = [&] {
        if (piece.empty()) return;
        for (Target& t : targets)
            step(t, [&] {
                platform::executeInPieces(*t.target->conn, st.fill(), st.rowOfValues(), piece.size(), [&](std::size_t i, platform::Params& p) {
                    p.insert(p.end(), piece[i].begin(), piece[i].end());
                }, perStatement);
            });
        done += int(piece.size());
        piece.clear();
        if (rowsDone) rowsDone(done);
    };
    platform::Query q(master, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(st.list(), st.table, st.key.join(QStringLiteral(", "))));
    q.exec();
    while (q.next()) {
        std::vector<QVariant> row;
        row.reserve(cols.size());
        for (std::size_t i = 0; i < cols.size(); ++i) row.push_back(copied(q.value(int(i)), cols[i].as));
        piece.push_back(std::move(row));
        if (piece.size() == perStatement) flush();
    }
    flush();
    return done;
}

// From this many batches copied on, the touched stock is computed in one pass over the whole
// table (which writes only the figures that change), cheaper than batch by batch.
constexpr int kWholeTablePass = 20000;

}  // namespace

std::vector<MappedRow> syncTargets(platform::Connection& master) {
    std::vector<MappedRow> out;
    for (MappedRow& r : mappedRows(master))
        if (AccLib::NullToNum(r.masterServer) == 0) out.push_back(std::move(r));
    return out;
}

QStringList syncListCells(const MappedRow& row) {
    return {row.shortName, row.server, row.database, row.userId, row.hasPassword ? kPasswordMask : QString(), row.serverType, row.fy};
}

void copyMaster(platform::Connection& master, std::vector<CopyTarget>& into, bool withBatches, const SyncProgress& progress) {
    std::vector<Target> targets;
    targets.reserve(into.size());
    for (CopyTarget& ct : into) {
        Target t{&ct, nullptr};
        step(t, [&] {
            platform::Connection& c = *ct.conn;
            t.tx = std::make_unique<platform::Transaction>(c);
            for (const QString& s : c.dialect().wholeTablePassSettings()) platform::execute(c, s);
            platform::execute(c, products().createWork());
            for (const NamedTable& n : namedTables()) platform::execute(c, n.table.createWork());
            if (withBatches) platform::execute(c, batches().createWork());
        });
        targets.push_back(std::move(t));
    }

    // The master, once, in one snapshot, into every target at the same time.
    int copiedBatches = 0;
    {
        platform::Transaction read(master, platform::Transaction::Mode::Read);
        const int n = platform::scalar(master, QStringLiteral("SELECT COUNT(*) FROM PRODUCT")).toInt();
        const int maximum = syncProgressMaximum(n);
        if (progress) progress(maximum, 0);
        streamTable(master, products(), targets, [&](int done) {
            if (progress) progress(maximum, std::min(done, maximum));
        });
        for (const NamedTable& n : namedTables()) streamTable(master, n.table, targets, {});
        if (withBatches) copiedBatches = streamTable(master, batches(), targets, {});
        read.commit();
    }

    // Each target in turn: its rows matched and written, its touched stock from its own lines.
    for (Target& t : targets)
        step(t, [&] {
            platform::Connection& c = *t.target->conn;
            platform::execute(c, products().update());
            platform::execute(c, products().insert());
            for (const NamedTable& n : namedTables()) {
                platform::execute(c, n.table.insert(n.named));
                platform::execute(c, QStringLiteral("DROP TABLE ") + n.table.work);
            }
            if (withBatches) {
                platform::execute(c, batches().update());
                platform::execute(c, batches().insert());
                if (copiedBatches >= kWholeTablePass)
                    modTime::RecalcAllBatchStock(c);
                else
                    modTime::RecalcBatchStockWhere(
                        {QStringLiteral("EXISTS (SELECT 1 FROM HOSYNC_BATCH h WHERE h.ICode = BATCH.ICode AND h.Bhno = BATCH.Bhno)"), {}}, c);
                platform::execute(c, QStringLiteral("DROP TABLE HOSYNC_BATCH"));
            }
            platform::execute(c, QStringLiteral("DROP TABLE HOSYNC_PRODUCT"));
            t.tx->commit();
            t.tx.reset();
        });
}

SyncRun synchroniseProducts(platform::Connection& map, platform::Connection& master, const std::vector<MappedRow>& rows,
                            bool withBatches, const SyncProgress& progress) {
    SyncRun run;
    if (!master.isOpen()) {
        run.noMaster = true;
        return run;
    }
    if (rows.empty()) return run;
    // Each ticked database on a connection of its own, built from its map row.
    std::vector<std::unique_ptr<platform::Connection>> conns;
    std::vector<CopyTarget> targets(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MappedRow& r = rows[i];
        conns.push_back(std::make_unique<platform::Connection>());
        targets[i].conn = conns.back().get();
        try {
            const multicompanyclass::HeadOfficeRow link{r.server, r.database, r.userId, mappedPassword(map, r.server, r.database),
                                                        r.serverType, r.shortName};
            conns.back()->setSettings(multicompanyclass::HeadOfficeSettings(link));
            conns.back()->open();
        } catch (const std::exception& e) {
            targets[i].failure = platform::describe(e);
            platform::logLine(QStringLiteral("a product synchronisation could not open its database: ") + platform::logText(e));
        }
    }
    copyMaster(master, targets, withBatches, progress);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (targets[i].failure) run.failures.push_back(platform::errorNotice(rows[i].shortName + QStringLiteral(" : ") + *targets[i].failure));
        conns[i]->close();
    }
    return run;
}

}  // namespace branch
