// What the imports ask of this company is answered by its indexes: every read, update and delete
// an import of masters, workbook rows or bills runs on the company is planned on an index, so that
// its cost does not grow with a company of a hundred thousand items and a million lines.
#include <QRegularExpression>
#include <QSqlRecord>

#include "core/companydefaults.h"
#include "import/billimport.h"
#include "import_fixture.h"
#include "platform/statementrecord.h"
#include "support/texts.h"

using dataimport::Kind;
using dataimport::ListRow;
using platform::Row;

namespace {
// Each test starts from two filled databases, this company and the source it imports from. The
// check is made in expectIndexed, which runs an import, collects the statements it sent and asks
// the engine how it would look up the rows for each.
class ImportPlans : public vt::ImportTest {
protected:
    void SetUp() override {
        vt::ImportTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so control comes back
        // here. Without this test the fill would go on with connections that may not have been set
        // up.
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::layDownCompanyDefaults(AccLib::gConn);
        // A company with enough rows that its planner prefers its indexes, as a real one does.
        for (platform::Connection* c : {&AccLib::gConn, &src}) {
            // One transaction per connection holds the whole fill. That is ten rows a round, 4000
            // in all, for this company, and eleven a round for the source.
            platform::Transaction tx(*c);
            for (int i = 0; i < 400; ++i) {
                // The numbers are padded with zeros: i = 5 gives item I0005, bill S000000005 and
                // purchase P00005. The keys ticked in the test below have to be spelled with the
                // same widths to be found.
                const QString item = QStringLiteral("I%1").arg(i, 4, 10, QLatin1Char('0'));
                const QString bill = QStringLiteral("S%1").arg(i, 9, 10, QLatin1Char('0'));
                const QString purchase = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
                platform::insertRow(*c, s("PRODUCT"), Row{{"ICode", item}, {"IName", item}, {"IGroup", QStringLiteral("G%1").arg(i)},
                                                          {"Company", QStringLiteral("M%1").arg(i)}});
                platform::insertRow(*c, s("IGROUP"), Row{{"GName", QStringLiteral("G%1").arg(i)}, {"GCode", QStringLiteral("G%1").arg(i)}});
                platform::insertRow(*c, s("COMPANY"), Row{{"CompName", QStringLiteral("M%1").arg(i)}, {"CompCode", QStringLiteral("M%1").arg(i)}});
                platform::insertRow(*c, s("HEAD"), Row{{"AcNo", QStringLiteral("A%1").arg(i)}, {"AcName", QStringLiteral("A%1").arg(i)}});
                platform::insertRow(*c, s("BATCH"), Row{{"ICode", item}, {"Bhno", s("B1")}, {"OpQty", 5}, {"CurQty", 5},
                                                        {"LotNo", QStringLiteral("L%1").arg(i)}});
                platform::insertRow(*c, s("PRODUCT_BR"), Row{{"ICODE", item}, {"LOTNO", QStringLiteral("R%1").arg(i)}});
                // The other company's bills are numbered after this one's.
                const int n = c == &src ? i + 1000 : i;
                // With i = 3 the source gets S000001003 and P01003. The source thus runs from 1000
                // to 1399 and this company from 0 to 399, so no filled bill number is in both.
                const QString b = c == &src ? QStringLiteral("S%1").arg(n, 9, 10, QLatin1Char('0')) : bill;
                const QString p = c == &src ? QStringLiteral("P%1").arg(n, 5, 10, QLatin1Char('0')) : purchase;
                platform::insertRow(*c, s("SALE"), Row{{"BillNo", b}, {"Sr", s("S")}, {"VDate", QDate(2026, 3, 5)}, {"AcNo", s("A1")},
                                                       {"AcName", s("A1")}, {"SAmt", 10}, {"BAmt", 10}, {"CashAmt", 10}});
                platform::insertRow(*c, s("PUR"), Row{{"Billno", p}, {"Sr", s("P")}, {"VDate", QDate(2026, 3, 5)}, {"AcNo", s("A2")},
                                                      {"AcName", s("A2")}, {"SAmt", 10}, {"BAmt", 10}});
                platform::insertRow(*c, s("SLD"), Row{{"BillNo", b}, {"Sr", s("S")}, {"VDate", QDate(2026, 3, 5)}, {"ICode", item},
                                                      {"BhNo", s("B1")}, {"Qnty", 1}, {"Rec_Type", s("S")}, {"SRNO", 1}});
                // The purchase lines of the source are for batch B2, while this company is filled
                // with B1 only. The extra BATCH row below gives the source that batch, so a
                // purchase import meets a batch that is new here.
                platform::insertRow(*c, s("SLD"), Row{{"BillNo", p}, {"Sr", s("P")}, {"VDate", QDate(2026, 3, 5)}, {"ICode", item},
                                                      {"BhNo", c == &src ? s("B2") : s("B1")}, {"Qnty", 1}, {"Rec_Type", s("P")},
                                                      {"SRNO", 1}});
                if (c == &src) platform::insertRow(*c, s("BATCH"), Row{{"ICode", item}, {"Bhno", s("B2")}, {"LotNo", QStringLiteral("K%1").arg(i)}});
            }
            tx.commit();
            // This has to follow the inserts, since statistics taken from empty tables would give
            // the planner no reason to prefer an index.
            c->dialect().gatherStatistics(*c);
        }
        openImportSource();
    }
    // The plan of every statement `work` runs on the company that reads, updates or deletes rows.
    void expectIndexed(const char* what, const std::function<void()>& work) {
        // Puts the name of the import into every failure message below, including those raised
        // inside the work itself.
        SCOPED_TRACE(what);
        std::vector<platform::RecordedStatement> ran;
        // The recorder holds a pointer to a local vector, so it must be switched off before this
        // method returns. It must also be off before the loop below, whose own queries run on the
        // same connection and would grow the vector while it is being walked.
        platform::recordStatements(AccLib::gConn, &ran);
        work();
        platform::recordStatements(AccLib::gConn, nullptr);
        int planned = 0;
        for (const platform::RecordedStatement& st : ran) {
            const QString sql = st.sql.trimmed();
            // Only statements that begin with one of these words are planned. An INSERT is passed
            // over, even one that reads its rows through a SELECT.
            if (!sql.startsWith(s("SELECT"), Qt::CaseInsensitive) && !sql.startsWith(s("DELETE"), Qt::CaseInsensitive) &&
                !sql.startsWith(s("UPDATE"), Qt::CaseInsensitive))
                continue;
            QStringList plan;
            // EXPLAIN QUERY PLAN describes a statement without running it, so the updates and
            // deletes are not carried out a second time. The recorded parameters are bound again
            // because the text still has its placeholders.
            for (const QSqlRecord& r : platform::select(AccLib::gConn, s("EXPLAIN QUERY PLAN ") + sql, st.params)) {
                const QString step = r.value(s("detail")).toString();
                // The stock move and the key joins walk their own bound rows (a VALUES list named
                // v), no table.
                if (sql.contains(s("(VALUES "), Qt::CaseInsensitive) &&
                    (step.contains(s("CONSTANT ROW")) || step == s("SCAN v") || step == s("MATERIALIZE v")))
                    continue;
                plan << step;
            }
            const QString text = plan.join(s(" | "));
            ++planned;
            // SQLite writes SEARCH for a lookup and SCAN for a walk over all rows. A walk over a
            // whole index also begins with SCAN and fails here too, because its cost grows with
            // the table just the same.
            EXPECT_FALSE(text.contains(s("SCAN ")))
                << sql.left(300).toStdString() << "\n  " << text.toStdString();
        }
        // Without this, an import that ran nothing, or a recorder that caught nothing, would pass
        // with no plan looked at.
        EXPECT_GT(planned, 0);
    }
    static vt::Ticks ticks(std::initializer_list<ListRow> rows) {
        vt::Ticks t;
        for (const ListRow& r : rows) t.add(r);
        return t;
    }
    // Masters are ticked by code alone, bills by number and series. The other fields of the row
    // keep their defaults.
    static ListRow keyed(const QString& key, const QString& series = {}) {
        ListRow r;
        r.key = key;
        r.series = series;
        return r;
    }
};

TEST_P(ImportPlans, TheImportsReadThisCompanyByItsIndexes) {
    // N1 is outside the filled codes, while A5 and I0005 are inside them. Each master import
    // therefore meets both a new key and one this company already holds.
    put(s("PRODUCT"), Row{{"ICode", s("N1")}, {"IName", s("New")}, {"IGroup", s("NG")}, {"Company", s("NM")}});
    put(s("HEAD"), Row{{"AcNo", s("N1")}, {"AcName", s("New")}});
    expectIndexed("heads", [&] {
        const vt::Ticks t = ticks({keyed(s("N1")), keyed(s("A5"))});
        dataimport::importAccounts(AccLib::gConn, AccLib::gImportConn, {t.rows, t.ticked}, {});
    });
    expectIndexed("products", [&] {
        const vt::Ticks t = ticks({keyed(s("N1")), keyed(s("I0005"))});
        dataimport::importProducts(AccLib::gConn, AccLib::gImportConn, {t.rows, t.ticked}, {});
    });
    ListRow item;
    item.key = s("X1");
    // The cells are read by position. X1, the category and the maker match nothing in the fill, so
    // the lookups that find no row are planned as well.
    item.cells = QStringList{s("x"), s("newcat"), s("newco"), s("PCS"), s("S5%"), s("P5%"), s("1"), s("1"), s("BR1")};
    item.sheetRow = 2;
    expectIndexed("workbook items", [&] {
        const vt::Ticks t = ticks({item});
        dataimport::importSheet(AccLib::gConn, Kind::SheetProducts, {t.rows, t.ticked}, {});
    });
    ListRow stock;
    stock.key = s("I0007");
    // Item I0007 is in the fill with batch B1 and lot L7; the sheet brings batch B9 and lot LOT9
    // for it.
    stock.cells = QStringList{s("x"), s("B9"), s("4"), s("1"), s("1"), s("1"), s("1"), s(""), s(""), s("LOT9")};
    stock.sheetRow = 2;
    expectIndexed("opening stock", [&] {
        const vt::Ticks t = ticks({stock});
        dataimport::importSheet(AccLib::gConn, Kind::SheetStock, {t.rows, t.ticked}, {});
    });
    for (Kind kind : {Kind::SaleBills, Kind::PurchaseBills}) {
        const bool sale = kind == Kind::SaleBills;
        // A new bill and one this company holds, replaced.
        const vt::Ticks t = sale ? ticks({keyed(s("S000001003"), s("S")), keyed(s("S000000004"), s("S"))})
                                 : ticks({keyed(s("P01003"), s("P")), keyed(s("P00004"), s("P"))});
        if (sale) {
            // The fill numbers the source from 1000 on, so bill number 4, which this company
            // holds, has to be added by hand for the replacing path to run.
            put(s("SALE"), Row{{"BillNo", s("S000000004")}, {"Sr", s("S")}, {"VDate", QDate(2026, 3, 5)}, {"AcNo", s("A1")}});
        } else {
            put(s("PUR"), Row{{"Billno", s("P00004")}, {"Sr", s("P")}, {"VDate", QDate(2026, 3, 5)}, {"AcNo", s("A2")}});
        }
        expectIndexed(sale ? "sale bills" : "purchase bills", [&] {
            const dataimport::ImportResult r = dataimport::importBills(
                kind, {AccLib::gConn, AccLib::gImportConn, AccLib::gMasterConn}, {t.rows, t.ticked}, {},
                [](const ListRow&) { return true; });
            // A refused import would run few statements and could pass the plan check on those
            // alone. No refusal and two bills written show that both the new and the replaced bill
            // went all the way through.
            EXPECT_FALSE(r.refusal) << (r.refusal ? r.refusal->value.toStdString() : std::string());
            EXPECT_EQ(r.written, 2);
        });
    }
}

// The plan's wording is the embedded engine's; the server's planner picks by its own statistics.
INSTANTIATE_TEST_SUITE_P(Embedded, ImportPlans, ::testing::Values(platform::Engine::SQLite),
                         [](const auto&) { return std::string("SQLite"); });

}  // namespace
