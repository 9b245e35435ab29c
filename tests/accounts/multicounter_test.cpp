// Several counters on one company database: this test program, started again with
// VT_VOUCHER_WORKER set, is the helper program each counter runs. A counter saves and edits
// vouchers of one kind through the voucher save; the posting counter posts bills' ledger rows
// through the posting routines under the same voucher lock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSqlRecord>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "accounts/vouchers.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/db.h"
#include "posting/ledger.h"
#include "posting/stock.h"
#include "posting/values.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace platform;

namespace {
const accounts::VoucherKind* kindOf(const QString& name) {
    if (name == "Payment") return &accounts::cashPayment();
    if (name == "Received") return &accounts::cashReceived();
    if (name == "Withdrawal") return &accounts::bankPayment();
    if (name == "Deposit") return &accounts::bankDeposit();
    return nullptr;
}

// One counter's work. Returns the process's exit code.
int runWorker() {
    int argc = 1;
    char arg0[] = "voucher-worker";
    char* argv[] = {arg0, nullptr};
    QCoreApplication app(argc, argv);
    const QString kindName = qEnvironmentVariable("VT_VOUCHER_WORKER");
    const int count = qEnvironmentVariable("VT_WORKER_COUNT").toInt();
    const QString counter = qEnvironmentVariable("VT_WORKER_ID");
    int code = 0;
    {
        Connection c(QStringLiteral("worker"));
        ConnectionSettings st;
        if (qEnvironmentVariable("VT_WORKER_ENGINE") == "pg") {
            st = vt::pgSettings(qEnvironmentVariable("VT_WORKER_DB"));
        } else {
            st.file = qEnvironmentVariable("VT_WORKER_DB");
        }
        c.setSettings(st);
        try {
            c.open();
            if (kindName == "POST") {
                // Bills posted as the posters do: voucher number drawn under the voucher lock, rows
                // of status "S" written through InsertLedgerLine, their accounts' balances moved
                // by them before that lock.
                for (int i = 0; i < count; ++i) {
                    Transaction tx(c);
                    modTime::BalanceMoves moves;
                    moves.add("RAM001", posting::toUnits(75));
                    moves.add("SALE", -posting::toUnits(75));
                    moves.apply(c);
                    posting::lockVoucherNumbers(c);
                    QString vno = posting::drawVoucherNo(c);
                    const QString bill = counter + QString::number(i);
                    const QDate d = QDate(2024, 3, 1);
                    QelLib::InsertLedgerLine("CASH", d, "RAM001", 0, 75, "D", "sale", "S", vno, 0, "SALE", "RAM TRADERS",
                                             "SALES", "Sale", 1, bill, c);
                    QelLib::InsertLedgerLine("CASH", d, "SALE", 75, 0, "C", "sale", "S", vno, 0, "RAM001", "SALES",
                                             "RAM TRADERS", "Sale", 1, bill, c);
                    tx.commit();
                }
            } else {
                const accounts::VoucherKind& kind = *kindOf(kindName);
                const bool bank = kind.bank;
                QString last;
                for (int i = 0; i < count; ++i) {
                    accounts::VoucherLine line{{}, QDate(2024, 3, 1), bank ? s("SBI") : s("CASH"),
                                               bank ? s("SBI BANK") : s("CASH BOOK"), s("RAM001"), s("RAM TRADERS"),
                                               QString::number(10 + i), counter, {}, {}};
                    // Every third line edits the counter's previous voucher to another party.
                    if (i % 3 == 2) {
                        line.editNo = last;
                        line.partyNo = s("SIT001");
                        line.partyName = s("SITA STORES");
                    }
                    const auto saved = accounts::saveVoucher(c, kind, line);
                    if (saved.outcome != accounts::VoucherOutcome::Saved) {
                        std::fprintf(stderr, "refused %d\n", int(saved.outcome));
                        code = 2;
                        break;
                    }
                    if (i % 3 == 2 && saved.vno != last) {
                        std::fprintf(stderr, "edit wrote %s, not %s\n", qPrintable(saved.vno), qPrintable(last));
                        code = 3;
                        break;
                    }
                    last = saved.vno;
                }
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            code = 1;
        }
        c.close();
    }
    shutdownDatabases();
    return code;
}

// The helper program's entry: when the variable is set, the work runs in place of the tests.
class WorkerEntry : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsSet("VT_VOUCHER_WORKER")) std::_Exit(runWorker());
    }
};
[[maybe_unused]] ::testing::Environment* const workerEntry = ::testing::AddGlobalTestEnvironment(new WorkerEntry);

class MultiCounter : public vt::CompanyTest {};

TEST_P(MultiCounter, VoucherNumbersStayUniqueAndVouchersBalanced) {
    for (auto [no, name, group] : {std::tuple{"CASH", "CASH BOOK", "CASH"}, std::tuple{"SBI", "SBI BANK", "BANK"},
                                   std::tuple{"RAM001", "RAM TRADERS", "SUNDRY DEBTORS"},
                                   std::tuple{"SIT001", "SITA STORES", "SUNDRY DEBTORS"}, std::tuple{"SALE", "SALES", "SALE"}})
        company("INSERT INTO HEAD (AcNo, AcName, GName, Dr, Cr) VALUES (?, ?, ?, 0, 0)", {s(no), s(name), s(group)});
    const int perCounter = 30;
    struct Counter { const char* kind; const char* id; };
    const Counter counters[] = {{"Payment", "A"}, {"Payment", "B"}, {"Deposit", "C"}, {"Deposit", "D"}, {"POST", "P"}};
    std::vector<std::unique_ptr<QProcess>> procs;
    for (const Counter& k : counters) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VT_VOUCHER_WORKER", k.kind);
        env.insert("VT_WORKER_ID", k.id);
        env.insert("VT_WORKER_COUNT", QString::number(perCounter));
        env.insert("VT_WORKER_ENGINE", server() ? "pg" : "sqlite");
        env.insert("VT_WORKER_DB", server() ? companyDb : AccLib::programFile("Fenwarp.mdb"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), {});
        procs.push_back(std::move(p));
    }
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }
    // Each counter's edits replaced its own vouchers: 20 vouchers a counter remain.
    EXPECT_EQ(vt::count("LEDTBL", "Sts = 'A'"), 4 * 20 * 2);
    EXPECT_EQ(vt::count("LEDTBL", "Sts = 'S'"), perCounter * 2);
    // No two vouchers share a type and number, and no voucher shares its number with a bill.
    EXPECT_EQ(vt::count("(SELECT VNo FROM LEDTBL GROUP BY VNo HAVING COUNT(*) <> 2) x"), 0);
    EXPECT_EQ(vt::count("(SELECT VNo FROM LEDTBL GROUP BY VNo HAVING SUM(DrAmt) <> SUM(CrAmt) OR "
                        "COUNT(DISTINCT VMode) <> 2) x"),
              0);
    EXPECT_EQ(vt::count("(SELECT DISTINCT VNo FROM LEDTBL) x"), 4 * 20 + perCounter);
    // Each counter's narration stays with its own rows, and every balance agrees with the rows.
    for (const char* id : {"A", "B", "C", "D"}) EXPECT_EQ(vt::count("LEDTBL", "Narr1 = ?", {s(id)}), 40) << id;
    // The accounts only vouchers touch hold the balance of their rows: each save recomputed them
    // under the voucher lock.
    for (const char* acNo : {"CASH", "SBI", "SIT001"}) {
        const double sum = scalar(AccLib::gConn, "SELECT COALESCE(SUM(DrAmt), 0) - COALESCE(SUM(CrAmt), 0) FROM LEDTBL "
                                                 "WHERE AcNo = ?", {s(acNo)}).toDouble();
        EXPECT_DOUBLE_EQ(vt::one("SELECT CurBal FROM HEAD WHERE AcNo = ?", {s(acNo)}).toDouble(), sum) << acNo;
    }
    // Each save moved the balances by its own rows: a recompute from all of them changes none.
    EXPECT_EQ(modTime::RecalcAllAccountBalances(AccLib::gConn), 0);
}

}  // namespace

VT_BOTH_ENGINES(MultiCounter);
