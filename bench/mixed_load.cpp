// The load a shop's counters put on its one company database, not bare saves: eight sale
// counters of 1,000 bills each, every line parked by its own statement as it is scanned, some
// parked lines changed and removed again, one bill in twenty an edit of an earlier bill (one edit
// in five of another counter's bill), one in a hundred the delete of an earlier bill, one bill in
// ten for a walk-in customer out of 50 shared mobiles; beside them two purchase counters and a
// voucher clerk (the tests' counter programs, saving until the sale counters are done). Printed:
// the sale counters' bills per second (goal: at least 150), the time each save held or waited for
// the write lock per bill and the share of it spent waiting, and the checks of the several-counter
// test; on SQLite (synchronous=FULL) and, with a PostgreSQL test server (VANTREL_TEST_PGHOST), on
// the server; on a company without stored lines (history:0) and on one holding 1,000,000 stored
// lines with their bills and postings (history:1), which should go at least as fast. With
// VT_BENCH_PAGES, also the pages each kind of save writes, by table and index (see pageMap).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlRecord>
#include <sqlite3.h>
#include <atomic>
#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "core/globals.h"
#include "core/parking.h"
#include "company.h"
#include "main.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "platform/statementrecord.h"
#include "posting/stock.h"
#include "raw.h"
#include "sales/recall.h"
#include "sales/save.h"
#include "sales/slotkey.h"
#include "schema/builder.h"
#include "support/fixture.h"

namespace {

const int kItems = vt::benchSize(100000, 100);
constexpr int kBatchesPerItem = 10;
const int kStoredLines = vt::benchSize(1000000, 1000);
constexpr int kSaleCounters = 8, kPurchaseCounters = 2, kMobiles = 50;
const int kBillsPerCounter = qEnvironmentVariableIntValue("VT_BENCH_BILLS") > 0 ? qEnvironmentVariableIntValue("VT_BENCH_BILLS")
                                                                                : vt::benchSize(1000, 10);

using Company = vt::DocumentCompany;

QString itemCode(int i) { return QStringLiteral("I%1").arg(i, 6, 10, QLatin1Char('0')); }

// Items and their batches (and, with `history`, a shop's stored bills with their lines and
// postings), the accounts the sale, purchase and voucher saves post to, and the five items the
// purchase counters buy, whose batches the sale counters sell from too.
void fill(platform::Connection& c, platform::Connection& m, bool history) {
    const bool pg = c.engine() == platform::Engine::PostgreSQL;
    auto padded = [&](const char* prefix, const QString& expr, int width) { return vt::paddedCode(pg, QLatin1String(prefix), expr, width); };
    auto series = [&](int n) { return vt::countingSeries(pg, 0, n - 1); };
    platform::execute(m, QStringLiteral("DELETE FROM PMETER"));
    platform::execute(m, QStringLiteral("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES ('0', '0')"));
    platform::Transaction tx(c);
    platform::execute(c, QStringLiteral("INSERT INTO PRODUCT (Icode, IName, PRate, CurQty) SELECT %1, %1, 40, 0 FROM %2")
                             .arg(padded("I", QStringLiteral("n.i"), 6), series(kItems)));
    platform::execute(c, QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo) "
                                        "SELECT %1, 'B' || (n.i % %2), 'x', 100000, 0, 'L' || n.i FROM %3")
                             .arg(padded("I", QStringLiteral("n.i / %1").arg(kBatchesPerItem), 6))
                             .arg(kBatchesPerItem)
                             .arg(series(kItems * kBatchesPerItem)));
    if (history) {
        platform::execute(c, QStringLiteral("INSERT INTO SLD (Sr, BillNo, ICode, BhNo, Rec_Type, Qnty, Free, Rate, Total, "
                                            "CounterNo) SELECT 'S', %1, %2, 'B' || ((n.i * 7) % %3), 'S', 1, 0, 10, 10, 'B' FROM %4")
                                 .arg(padded("S", QStringLiteral("n.i / 10 + 1"), 9),
                                      padded("I", QStringLiteral("(n.i * 7919) % %1").arg(kItems), 6))
                                 .arg(kBatchesPerItem)
                                 .arg(series(kStoredLines)));
        vt::fillStoredBills(c, kStoredLines / 10, QDate(2026, 3, 1));
    }
    for (int i = 1; i <= 5; ++i) {
        const QString code = QStringLiteral("I%1").arg(i);
        platform::execute(c, QStringLiteral("INSERT INTO PRODUCT (Icode, IName, PRate, CurQty) VALUES (?, ?, 10, 0)"), {code, code});
        platform::execute(c, QStringLiteral("INSERT INTO BATCH (ICode, Bhno, IName, Mrp, OpQty, CurQty, LotNo) "
                                            "VALUES (?, ?, ?, 15, 1000000, 0, ?)"),
                          {code, code + QStringLiteral("15.00"), code, QStringLiteral("9000000%1").arg(i)});
    }
    for (auto [no, name, type] : {std::tuple{"CSALE", "COUNTER SALE", ""}, std::tuple{"SALE", "Sales A/c", ""},
                                  std::tuple{"CASH", "Cash", ""}, std::tuple{"PUR", "Purchase A/c", ""},
                                  std::tuple{"S001", "Mehta Traders", "S"}, std::tuple{"RAM001", "RAM TRADERS", ""}})
        platform::execute(c, QStringLiteral("INSERT INTO HEAD (AcNo, AcName, AcType) VALUES (?, ?, ?)"),
                          {QString::fromLatin1(no), QString::fromLatin1(name), *type ? QVariant(QString::fromLatin1(type)) : QVariant()});
    tx.commit();
    // The stock the stored lines leave, and the tables settled, as a shop's company holds them.
    modTime::RecalcAllBatchStock(c);
    vt::settleCompany(c);
}

// A company per engine and history, made once for the program's run.
const Company* company(bool server, bool history) {
    return vt::documentCompany(server, [history](platform::Connection& c, platform::Connection& m) { fill(c, m, history); },
                               history ? 1 : 0);
}

using Recorded = std::vector<platform::RecordedStatement>;
using Clock = std::chrono::steady_clock;
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The write lock of one save: how long its statement waited for it (the embedded engine's write
// transaction begun, the server's lock of the document's number), and how long the save held it
// from then to the end of its commit.
struct LockTime {
    double waited = 0, held = 0;
};
LockTime lockTime(const Recorded& statements, const platform::Connection& c) {
    const bool embedded = c.engine() == platform::Engine::SQLite;
    LockTime t;
    std::optional<Clock::time_point> from;
    for (const platform::RecordedStatement& s : statements) {
        const bool lock = embedded ? s.sql == c.dialect().beginWrite()
                                   : s.sql.contains(QLatin1String("pg_advisory_xact_lock")) && !s.params.empty() &&
                                         s.params.front().toString().startsWith(QLatin1String("DOCNO:"));
        if (!from && lock) {
            t.waited += ms(s.finished - s.started);
            from = s.finished;
        }
        if (from && s.sql == QLatin1String("COMMIT")) {
            t.held += ms(s.finished - *from);
            from.reset();
        }
    }
    return t;
}

// VT_BENCH_PAGES (embedded engine): after the load, the pages each kind of save writes, by the
// table or index they belong to. The write-ahead log is emptied, the save run, and the log's
// frames read back: a 32-byte header, then frames of a 24-byte header (its first four bytes the
// page's number, the next four nonzero on a transaction's last frame) and the page.
std::vector<std::vector<quint32>> walTransactions(const QString& file) {
    QFile f(file + QStringLiteral("-wal"));
    std::vector<std::vector<quint32>> out;
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QByteArray wal = f.readAll();
    if (wal.size() < 32) return out;
    auto be = [&](qsizetype at) {
        return quint32(quint8(wal[at])) << 24 | quint32(quint8(wal[at + 1])) << 16 | quint32(quint8(wal[at + 2])) << 8 |
               quint32(quint8(wal[at + 3]));
    };
    const qsizetype pageSize = be(8);
    std::vector<quint32> open;
    for (qsizetype at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize) {
        open.push_back(be(at));
        if (be(at + 4) != 0) out.push_back(std::exchange(open, {}));
    }
    return out;
}

void printPages(platform::Connection& c, const char* what, const std::vector<std::vector<quint32>>& transactions) {
    QJsonArray all;
    for (const auto& t : transactions)
        for (quint32 p : t) all.append(qint64(p));
    std::map<quint32, QString> owner;
    for (const QSqlRecord& r : platform::select(c, QStringLiteral("SELECT pageno, name FROM dbstat WHERE pageno IN "
                                                                  "(SELECT value FROM json_each(?))"),
                                                {QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact))}))
        owner[quint32(r.value(0).toLongLong())] = r.value(1).toString();
    for (size_t i = 0; i < transactions.size(); ++i) {
        std::map<QString, int> by;
        for (quint32 p : transactions[i]) by[owner.count(p) ? owner[p] : p == 1 ? QStringLiteral("(page 1)") : QStringLiteral("(free list)")]++;
        std::vector<std::pair<QString, int>> sorted(by.begin(), by.end());
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        QStringList parts;
        for (const auto& [name, n] : sorted) parts << QStringLiteral("%1 %2").arg(name).arg(n);
        std::fprintf(stderr, "%s, transaction %zu: %zu pages: %s\n", what, i + 1, transactions[i].size(), qPrintable(parts.join(QStringLiteral(", "))));
    }
}

// VT_BENCH_PROFILE: every save's statements summed by their text across the counters (total,
// count, and the part run while the save held the write lock), printed after each case; on the
// embedded engine also the pages each sale save wrote, read (the engine empties a connection's
// page cache whenever another connection has written since its last transaction, so a counter's
// save reads every page it touches afresh, whatever the cache's size) and found in its cache, the
// commits far above the others, the commit's spread and the size the write-ahead log reached.
constexpr int kPageCounts[] = {SQLITE_DBSTATUS_CACHE_WRITE, SQLITE_DBSTATUS_CACHE_MISS, SQLITE_DBSTATUS_CACHE_HIT};
struct Profile {
    struct Entry {
        double total = 0, locked = 0;
        int count = 0;
    };
    std::mutex lock;
    std::map<QString, Entry> entries;
    std::vector<double> commits;
    std::vector<int> pages, misses, hits;
    void addPages(int written, int missed, int hit) {
        std::lock_guard<std::mutex> g(lock);
        pages.push_back(written);
        misses.push_back(missed);
        hits.push_back(hit);
    }
    void add(const Recorded& statements, const platform::Connection& c, const QString& prefix = {}) {
        const bool embedded = c.engine() == platform::Engine::SQLite;
        std::lock_guard<std::mutex> g(lock);
        bool held = false;
        for (const platform::RecordedStatement& s : statements) {
            const double t = ms(s.finished - s.started);
            const bool begins = embedded ? s.sql == c.dialect().beginWrite()
                                         : s.sql.contains(QLatin1String("pg_advisory_xact_lock")) && !s.params.empty() &&
                                               s.params.front().toString().startsWith(QLatin1String("DOCNO:"));
            QString key = prefix + s.sql.left(90);
            if (s.sql.contains(QLatin1String("pg_advisory_xact_lock")) && !s.params.empty())
                key += QLatin1Char(' ') + s.params.front().toString().section(QLatin1Char(':'), 0, 1).left(20);
            Entry& e = entries[key];
            e.total += t;
            e.count++;
            if (held || begins) e.locked += t;
            if (begins) held = true;
            if (s.sql == QLatin1String("COMMIT") && prefix.isEmpty()) commits.push_back(t);
            if (s.sql == QLatin1String("COMMIT")) held = false;
        }
    }
    void print() {
        std::vector<std::pair<QString, Entry>> sorted(entries.begin(), entries.end());
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second.total > b.second.total; });
        for (size_t i = 0; i < sorted.size() && i < 25; ++i)
            std::fprintf(stderr, "%10.1f ms %10.1f locked %7d x  %s\n", sorted[i].second.total, sorted[i].second.locked,
                         sorted[i].second.count, qPrintable(sorted[i].first));
        auto spread = [](auto& v, const char* what) {
            if (v.empty()) return;
            std::sort(v.begin(), v.end());
            double sum = 0;
            for (auto x : v) sum += double(x);
            std::fprintf(stderr, "%s: mean %.2f, median %.2f, p90 %.2f, p99 %.2f, max %.2f (%zu)\n", what, sum / double(v.size()),
                         double(v[v.size() / 2]), double(v[v.size() * 9 / 10]), double(v[v.size() * 99 / 100]), double(v.back()),
                         v.size());
            v.clear();
        };
        if (!commits.empty()) {
            // A commit that went on to copy the log into the file, or met a slow disk.
            double slow = 0, all = 0;
            int n = 0;
            for (double x : commits) {
                all += x;
                if (x > 20) slow += x, ++n;
            }
            std::fprintf(stderr, "sale save's COMMITs over 20 ms: %d, %.0f ms of %.0f ms\n", n, slow, all);
        }
        spread(commits, "sale save's COMMIT ms");
        spread(pages, "pages a sale save wrote");
        spread(misses, "pages a sale save read from the file or log");
        spread(hits, "pages a sale save found in its cache");
        entries.clear();
    }
};
Profile gProfile;
const bool kProfile = qEnvironmentVariableIsSet("VT_BENCH_PROFILE");

// A sale counter's bills, saved through the one sale save on connections of its own.
struct SaleCounter {
    SaleCounter(const Company& company, int counter, std::vector<std::vector<QString>>& saved, std::mutex& lock)
        : co(company), k(counter), savedBy(saved), savedLock(lock) {}
    const Company& co;
    int k;
    // Every counter's saved bills, for the edits of another counter's bill.
    std::vector<std::vector<QString>>& savedBy;
    std::mutex& savedLock;

    int saved = 0, edits = 0, deletes = 0, gone = 0, failed = 0;
    LockTime lock;
    QString error;

    QString name() const { return QStringLiteral("Q%1").arg(k); }

    platform::Row line(QRandomGenerator& rnd, int qty) const {
        // One line in five from the purchase counters' batches, the others spread over the items.
        QString icode, bhno;
        if (rnd.bounded(5) == 0) {
            icode = QStringLiteral("I%1").arg(rnd.bounded(1, 6));
            bhno = icode + QStringLiteral("15.00");
        } else {
            icode = itemCode(int(rnd.bounded(kItems)));
            bhno = QStringLiteral("B%1").arg(rnd.bounded(kBatchesPerItem));
        }
        return {{"Rec_Type", QStringLiteral("S")}, {"ICode", icode}, {"IName", icode}, {"BhNo", bhno}, {"Qnty", double(qty)},
                {"Free", 0.0}, {"Rate", 10.0}, {"Total", 10.0 * qty}};
    }

    sales::SaleBill bill(const QString& slot, double amount, QRandomGenerator& rnd) const {
        sales::SaleBill b;
        b.form = documents::SaleForm::Sale2;
        b.counterId = name();
        b.slot = slot;
        b.series = QStringLiteral("S");
        b.dateText = QStringLiteral("05/03/2026");
        b.acNo = QStringLiteral("CSALE");
        b.userName = name();
        b.payType = QStringLiteral("Cash");
        b.sAmt = b.bAmt = b.cashAmt = QString::number(amount);
        if (rnd.bounded(10) == 0) walkIn(b, int(rnd.bounded(kMobiles)));
        return b;
    }
    static void walkIn(sales::SaleBill& b, int mobile) {
        b.customer.keep = true;
        b.mobile = b.customer.mobile = QStringLiteral("98470%1").arg(mobile, 5, 10, QLatin1Char('0'));
        b.custName = b.customer.name = QStringLiteral("WALK-IN %1").arg(b.mobile.right(2));
    }

    void save(sales::SaleBill& b, platform::Connection& c, platform::Connection& m, platform::Connection& st, bool edit) {
        Recorded statements, onMaster;
        platform::recordStatements(c, &statements);
        if (kProfile) platform::recordStatements(m, &onMaster);
        sqlite3* h = nullptr;
        if (kProfile && c.engine() == platform::Engine::SQLite) {
            const QVariant v = c.db().driver()->handle();
            if (qstrcmp(v.typeName(), "sqlite3*") == 0) h = *static_cast<sqlite3* const*>(v.data());
            int cur = 0, high = 0;
            if (h)
                for (int op : kPageCounts) sqlite3_db_status(h, op, &cur, &high, 1);
        }
        const sales::SaveResult r = sales::saveSaleBill(b, c, m, st);
        if (h) {
            int status[3] = {}, high = 0;
            for (int i = 0; int op : kPageCounts) sqlite3_db_status(h, op, &status[i++], &high, 1);
            gProfile.addPages(status[0], status[1], status[2]);
        }
        platform::recordStatements(c, nullptr);
        if (kProfile) platform::recordStatements(m, nullptr);
        if (k == 0 && saved == kBillsPerCounter / 2 && qEnvironmentVariableIsSet("VT_BENCH_LIST")) rawdb::listStatements(statements);
        const LockTime t = lockTime(statements, c);
        if (kProfile) {
            gProfile.add(statements, c);
            gProfile.add(onMaster, m, QStringLiteral("master: "));
        }
        lock.waited += t.waited;
        lock.held += t.held;
        if (r.outcome == sales::SaveOutcome::Saved) {
            ++saved;
            if (edit) {
                ++edits;
                return;
            }
            std::lock_guard<std::mutex> g(savedLock);
            savedBy[size_t(k)].push_back(r.billNo);
        } else if (r.outcome == sales::SaveOutcome::RecalledBillGone) {
            ++gone;  // another counter deleted it meanwhile
        } else {
            ++failed;
            if (error.isEmpty()) error = r.detail;
        }
    }

    // An earlier bill of this counter (or, `other`, of another), or none yet.
    QString earlier(QRandomGenerator& rnd, bool other, bool take) {
        std::lock_guard<std::mutex> g(savedLock);
        const int owner = other ? (k + 1 + int(rnd.bounded(kSaleCounters - 1))) % kSaleCounters : k;
        std::vector<QString>& bills = savedBy[size_t(owner)];
        if (bills.empty()) return {};
        const size_t i = rnd.bounded(quint32(bills.size()));
        QString no = bills[i];
        if (take) bills.erase(bills.begin() + qptrdiff(i));
        return no;
    }

    double slotAmount(platform::Connection& c, const parking::Slot& slot) {
        return platform::scalar(c, QStringLiteral("SELECT SUM(Total) FROM SLDPARK WHERE COUNTERID = ? AND SLOT = ? AND Rec_Type = 'S'"),
                                {slot.counter, slot.slot})
            .toDouble();
    }

    // An earlier bill recalled, one line changed and one added, saved again; false when there
    // is none to recall.
    bool edit(platform::Connection& c, platform::Connection& m, platform::Connection& st, QRandomGenerator& rnd, const QString& no,
              bool anyCustomer = true) {
        const parking::Slot recall{name(), sales::kRecalledSlot};
        if (no.isEmpty() ||
            parking::copyIntoSlot(c, recall, QStringLiteral("SLD"), {{"BillNo", no}, {"Sr", QStringLiteral("S")}}, {QStringLiteral("S")}) == 0)
            return false;
        parking::replaceLine(c, recall, parking::bySrNo(QStringLiteral("S"), 1), {{"Qnty", 2.0}, {"Total", 20.0}});
        parking::addLine(c, recall, line(rnd, 1));
        sales::SaleBill b = bill(recall.slot, slotAmount(c, recall), rnd);
        if (!anyCustomer) b.customer = {}, b.mobile = b.custName = QString();
        b.recalled = true;
        b.shownBillNo = no;
        save(b, c, m, st, true);
        parking::emptySlot(c, recall);
        return true;
    }

    void run() {
        platform::Connection c(name()), m(name() + QStringLiteral("_m")), st;
        c.setSettings(co.company);
        m.setSettings(co.master);
        QRandomGenerator rnd(quint32(20261219 + k));
        try {
            c.open();
            m.open();
            const parking::Slot slot{name(), QStringLiteral("1")};
            for (int i = 0; i < kBillsPerCounter; ++i) {
                const int roll = int(rnd.bounded(100));
                if (roll == 0) {
                    // The delete of one of this counter's earlier bills.
                    const QString no = earlier(rnd, false, true);
                    if (no.isEmpty()) continue;
                    posting::MissingAccounts missing;
                    sales::DeleteRequest request;
                    request.billNo = no;
                    request.series = QStringLiteral("S");
                    const sales::DeleteOutcome d = sales::deleteSaleBill(c, m, request, missing);
                    (d == sales::DeleteOutcome::Deleted ? deletes : gone)++;
                    continue;
                }
                if (roll <= 5 && edit(c, m, st, rnd, earlier(rnd, roll == 1, false))) continue;
                // A new bill: its lines parked one by one as they are scanned; in one bill in four
                // a parked line's quantity changed and another line removed before the save.
                const int lines = 3 + int(rnd.bounded(10));
                std::vector<qint64> ids;
                double amount = 0;
                for (int l = 0; l < lines; ++l) {
                    ids.push_back(parking::addLine(c, slot, line(rnd, 1)));
                    amount += 10;
                }
                if (rnd.bounded(4) == 0) {
                    parking::replaceLine(c, slot, parking::byId(ids[0]), {{"Qnty", 3.0}, {"Total", 30.0}});
                    parking::removeLine(c, slot, parking::byId(ids[1]));
                    amount += 20 - 10;
                }
                sales::SaleBill b = bill(slot.slot, amount, rnd);
                save(b, c, m, st, false);
            }
        } catch (const std::exception& e) {
            ++failed;
            error = QString::fromUtf8(e.what());
        }
    }
};

// The purchase counters and the voucher clerk beside the sale counters: the tests' counter
// programs, started on the company and stopped once the sale counters are done.
struct Beside {
    std::vector<std::unique_ptr<QProcess>> programs;
    explicit Beside(const Company& co) {
#if defined(VT_PURCHASE_COUNTER) && defined(VT_VOUCHER_COUNTER)
        // VT_BENCH_ALONE: the sale counters alone, for their figure without the others.
        if (qEnvironmentVariableIsSet("VT_BENCH_ALONE")) return;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        if (co.company.engine == platform::Engine::PostgreSQL) {
            e.insert(QStringLiteral("VT_ENGINE"), QStringLiteral("pg"));
            e.insert(QStringLiteral("VT_PGHOST"), co.company.host);
            e.insert(QStringLiteral("VT_PGPORT"), QString::number(co.company.port));
            e.insert(QStringLiteral("VT_PGUSER"), co.company.user);
            e.insert(QStringLiteral("VT_PGPASSWORD"), co.company.password);
            e.insert(QStringLiteral("VT_PGCOMPANY"), co.company.database);
            e.insert(QStringLiteral("VT_PGMASTER"), co.master.database);
        } else {
            e.insert(QStringLiteral("VT_ENGINE"), QStringLiteral("sqlite"));
            e.insert(QStringLiteral("VT_COMPANY"), co.company.file);
            e.insert(QStringLiteral("VT_MASTER"), co.master.file);
        }
        auto start = [&](const char* program, const QStringList& args) {
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(e);
            p->start(QString::fromLocal8Bit(program), args);
            p->waitForStarted(10000);
            programs.push_back(std::move(p));
        };
        // Counts beyond what they can save meanwhile: they are stopped with the sale counters.
        for (int i = 1; i <= kPurchaseCounters; ++i)
            start(VT_PURCHASE_COUNTER, {QStringLiteral("P%1").arg(i), QStringLiteral("1000000"), QStringLiteral("mixed")});
        start(VT_VOUCHER_COUNTER, {QStringLiteral("V1"), QStringLiteral("1000000")});
#else
        (void)co;
#endif
    }
    // Stops them; answers the documents they saved meanwhile.
    int stop() {
        int saved = 0;
        for (auto& p : programs) {
            p->kill();
            p->waitForFinished(10000);
            for (const QByteArray& line : p->readAllStandardOutput().split('\n'))
                if (line.startsWith("SAVED ") || line.startsWith("EDITED ")) ++saved;
        }
        return saved;
    }
};

// The pages of each kind of save on the company the load left (see walTransactions).
void pageMap(const Company& co, platform::Connection& check) {
    if (co.company.engine != platform::Engine::SQLite) return;
    auto emptyLog = [&] {
        const auto r = platform::select(check, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        if (r.empty() || r.front().value(0).toInt() != 0) std::fprintf(stderr, "the log was not emptied\n");
    };
    auto lastOnly = [](std::vector<std::vector<quint32>> t) {
        return t.empty() ? t : std::vector<std::vector<quint32>>{t.back()};
    };
    std::vector<std::vector<QString>> savedBy(kSaleCounters);
    std::mutex savedLock;
    SaleCounter s(co, 0, savedBy, savedLock);
    platform::Connection c(QStringLiteral("pages")), m(QStringLiteral("pages_m")), st;
    c.setSettings(co.company);
    m.setSettings(co.master);
    c.open();
    m.open();
    QRandomGenerator rnd(7);
    const parking::Slot slot{s.name(), QStringLiteral("1")};
    auto newBill = [&](bool walkIn) {
        for (int l = 0; l < 8; ++l) parking::addLine(c, slot, s.line(rnd, 1));
        sales::SaleBill b = s.bill(slot.slot, 80, rnd);
        b.customer = {};
        b.mobile = b.custName = QString();
        if (walkIn) SaleCounter::walkIn(b, 7);
        s.save(b, c, m, st, false);
    };
    for (int i = 0; i < 3; ++i) {
        emptyLog();
        newBill(false);
        printPages(check, "sale, new bill of 8 lines", lastOnly(walTransactions(co.company.file)));
    }
    emptyLog();
    newBill(true);
    printPages(check, "sale, new bill of 8 lines, walk-in customer", lastOnly(walTransactions(co.company.file)));
    const QString earlier = platform::scalar(c, QStringLiteral("SELECT MIN(BillNo) FROM SALE WHERE Sr = 'S'")).toString();
    emptyLog();
    if (s.edit(c, m, st, rnd, earlier, false))
        printPages(check, "sale, edit of a bill", lastOnly(walTransactions(co.company.file)));  // the save emptied the slot
#if defined(VT_PURCHASE_COUNTER) && defined(VT_VOUCHER_COUNTER)
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("VT_ENGINE"), QStringLiteral("sqlite"));
    e.insert(QStringLiteral("VT_COMPANY"), co.company.file);
    e.insert(QStringLiteral("VT_MASTER"), co.master.file);
    for (auto [program, args, what] : {std::tuple{VT_PURCHASE_COUNTER, QStringList{QStringLiteral("P9"), QStringLiteral("1"), QStringLiteral("mixed")},
                                                  "purchase counter, one bill of 4 lines"},
                                       std::tuple{VT_VOUCHER_COUNTER, QStringList{QStringLiteral("V9"), QStringLiteral("3")},
                                                  "voucher clerk, two vouchers and an edit"}}) {
        emptyLog();
        QProcess p;
        p.setProcessEnvironment(e);
        p.start(QString::fromLocal8Bit(program), args);
        p.waitForFinished(60000);
        printPages(check, what, walTransactions(co.company.file));
    }
#endif
}

void mixedLoad(benchmark::State& state) {
    const Company* co = company(state.range(0) == 1, state.range(1) == 1);
    if (!co) return state.SkipWithError("no PostgreSQL test server");
    platform::Connection check(QStringLiteral("bench_check"));
    check.setSettings(co->company);
    check.open();
    for (auto _ : state) {
        std::vector<std::vector<QString>> savedBy(kSaleCounters);
        std::mutex savedLock;
        std::vector<SaleCounter> counters;
        for (int k = 0; k < kSaleCounters; ++k) counters.emplace_back(*co, k, savedBy, savedLock);
        Beside beside(*co);
        const Clock::time_point t0 = Clock::now();
        std::vector<std::thread> threads;
        for (SaleCounter& s : counters) threads.emplace_back([&s] { s.run(); });
        for (std::thread& t : threads) t.join();
        const double seconds = ms(Clock::now() - t0) / 1000;
        const int besideSaved = beside.stop();
        state.SetIterationTime(seconds);
        int saved = 0, edits = 0, deletes = 0, gone = 0, failed = 0;
        LockTime lock;
        for (const SaleCounter& s : counters) {
            saved += s.saved;
            edits += s.edits;
            deletes += s.deletes;
            gone += s.gone;
            failed += s.failed;
            lock.waited += s.lock.waited;
            lock.held += s.lock.held;
            if (!s.error.isEmpty()) state.SetLabel(qPrintable(s.error.left(200)));
        }
        state.counters["bills"] = saved;
        state.counters["edits"] = edits;
        state.counters["deletes"] = deletes;
        state.counters["gone"] = gone;
        state.counters["failed"] = failed;
        state.counters["beside_saved"] = besideSaved;
        state.counters["bills_per_s"] = seconds > 0 ? saved / seconds : 0;
        if (saved > 0) {
            state.counters["lock_ms"] = (lock.waited + lock.held) / saved;
            state.counters["lock_wait_share"] = lock.waited + lock.held > 0 ? lock.waited / (lock.waited + lock.held) : 0;
        }
    }
    if (kProfile) {
        gProfile.print();
        if (co->company.engine == platform::Engine::SQLite)
            std::fprintf(stderr, "write-ahead log after the load: %lld bytes\n",
                         QFileInfo(co->company.file + QStringLiteral("-wal")).size());
    }
    // The checks of the several-counter test: every line under its header, none left parked, every
    // batch holding its opening and lines, every item the sum of its batches, every voucher
    // number's rows balanced.
    auto one = [&](const char* sql) { return double(platform::scalar(check, QString::fromLatin1(sql)).toLongLong()); };
    state.counters["lines_without_header"] =
        one("SELECT COUNT(*) FROM SLD s WHERE NOT EXISTS (SELECT 1 FROM SALE h WHERE h.BillNo = s.BillNo AND h.Sr = s.Sr) "
            "AND NOT EXISTS (SELECT 1 FROM PUR h WHERE h.Billno = s.Billno AND h.Sr = s.Sr)");
    state.counters["left_in_slots"] = one("SELECT COUNT(*) FROM SLDPARK WHERE COUNTERID LIKE 'Q%'");
    state.counters["batches_off_lines"] = double(
        platform::scalar(check, QStringLiteral("SELECT COUNT(*) FROM BATCH b WHERE ABS(COALESCE(b.CurQty,0) - COALESCE(b.OpQty,0) - "
                                               "COALESCE((SELECT SUM(%1) FROM SLD s WHERE s.ICode = b.ICode AND s.BhNo = b.Bhno),0)) "
                                               "> 0.001")
                                    .arg(modTime::stockMove(QStringLiteral("s"))))
            .toLongLong());
    state.counters["items_off_batches"] =
        one("SELECT COUNT(*) FROM PRODUCT p WHERE ABS(COALESCE(p.CurQty,0) - "
            "COALESCE((SELECT SUM(COALESCE(b.CurQty,0)) FROM BATCH b WHERE b.ICode = p.Icode),0)) > 0.001");
    state.counters["unbalanced"] = one("SELECT COUNT(*) FROM (SELECT VNo FROM LEDTBL GROUP BY VNo "
                                       "HAVING ABS(SUM(COALESCE(DRAMT,0)) - SUM(COALESCE(CRAMT,0))) > 0.001) x");
    if (qEnvironmentVariableIsSet("VT_BENCH_PAGES")) pageMap(*co, check);
}

void BM_MixedLoad(benchmark::State& state) { mixedLoad(state); }
BENCHMARK(BM_MixedLoad)
    ->ArgNames({"server", "history"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseManualTime();

}  // namespace

VT_BENCHMARK_MAIN()
