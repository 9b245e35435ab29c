#include <gtest/gtest.h>

#include <algorithm>

#include "core/accvalues.h"
#include "core/globals.h"
#include "posting/stock.h"
#include "reports/stock/stockasof.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace reports;
using namespace reports::stock;
using platform::Params;

namespace {
// A grid row of 12 gridCells from column 0.
QStringList gridCells(std::initializer_list<const char*> c) {
    QStringList out;
    for (const char* x : c) out << s(x);
    while (out.size() < kStockGridCols) out << QString();
    return out;
}

// Every row of a fill, then its totals row.
std::vector<QStringList> rowsOf(Fill& f) {
    std::vector<QStringList> out;
    for (auto page = f.next(2); !page.empty(); page = f.next(2)) out.insert(out.end(), page.begin(), page.end());
    out.push_back(f.totalsRow());
    return out;
}

// Two categories; batches with lines, with opening stock only, with nothing, one without a
// product row; lines of every kind around the as-on dates (2024-04-30 and 2024-06-15), in two
// financial years, one undated, one of a batch that has no row.
class StockAsOf : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        const QString product = s("INSERT INTO PRODUCT (Icode, IName, IGroup, Company, LotNo, PRate) VALUES (?,?,?,?,?,?)");
        company(product, {s("P1"), s("APPLE"), s("FRUIT"), s("FARM"), s("90000001"), 10.5});
        company(product, {s("P2"), s("BANANA"), s("FRUIT"), s("FARM"), s("L2"), 2.0});
        company(product, {s("P3"), s("CARROT"), s("VEG"), s("SOIL"), QVariant(), 1.0});
        company(product, {s("P4"), s("DATE"), s("VEG"), s("SOIL"), QVariant(), 3.0});
        company(product, {s("P5"), s("EGG"), s("VEG"), s("SOIL"), s("L5"), 1.0});
        const QString batch = s("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, PRate, OpQty) VALUES (?,?,?,?,?,?)");
        company(batch, {s("P1"), s("B1"), s("APPLE"), s("90000001"), 10.5, 10.0});
        company(batch, {s("P1"), s("B2"), s("APPLE"), s("90000002"), 11.0, QVariant()});
        company(batch, {s("P2"), s("B1"), s("BANANA"), s("L2"), 2.0, 3.0});
        company(batch, {s("P4"), s("D1"), s("DATE"), QVariant(), 3.0, 0.0});
        company(batch, {s("P5"), s("E1"), s("EGG"), s("L5"), 1.0, 5.0});
        company(batch, {s("P9"), s("Z1"), s("ZUCCHINI"), s("L9"), 1.0, 4.0});
        const QString line = s("INSERT INTO SLD (BillNo, ICode, BhNo, Rec_Type, Qnty, Free, VDate, AcName) VALUES (?,?,?,?,?,?,?,?)");
        auto add = [&](const char* no, const char* bh, const char* kind, double qty, double free, const QVariant& date,
                       const char* code = "P1") {
            company(line, {s(no), s(code), s(bh), s(kind), qty, free, date, s("PARTY")});
        };
        add("P0001", "B1", "P", 4, 1, QDate(2024, 6, 1));
        add("S0001", "B1", "S", 3, 0, QDate(2024, 6, 20));
        add("A0001", "B2", "A", -2, 0, QDate(2024, 6, 15));
        add("O0001", "B1", "O", 7, 0, QDate(2024, 6, 10));
        add("X0001", "B2", "X", 1, 0, QDate(2024, 5, 1));
        add("Y0001", "B2", "Y", 1, 0, QDate(2024, 5, 2));
        add("L0001", "B1", "L", 2, 0, QVariant());
        add("R0001", "B1", "R", 1, 0, QDate(2023, 12, 1));
        add("M0001", "B9", "M", 1, 0, QDate(2024, 6, 2));
        add("K0001", "B1", "K", 2, 0, QDate(2024, 7, 1));
        add("C0001", "B1", "C", 5, 0, QDate(2024, 6, 1));
        add("P0002", "B1", "P", 10, 0, QDate(2023, 4, 10));
        add("L0002", "B1", "L", 5, 0, QDate(2025, 2, 10));
        add("S0002", "E1", "S", 10, 0, QDate(2024, 6, 16), "P5");
        // Every save leaves each batch's CurQty at the stock rule over its lines.
        modTime::RecalcAllBatchStock(AccLib::gConn);
    }
};

// By item, as on two dates, with and without values, for a category: worked out by hand.
TEST_P(StockAsOf, ItemWiseAsOnTwoDates) {
    struct Case {
        QDate asOn;
        const char* category;
        bool values;
        std::vector<QStringList> want;
    };
    const Case cases[] = {
        {QDate(2024, 6, 15), "", false,
         {gridCells({"", "P1", "APPLE", "90000001", "21", "27"}), gridCells({"", "P2", "BANANA", "L2", "3", "3"}),
          gridCells({"", "P5", "EGG", "L5", "5", "-5"}), gridCells({"", "", "Total :", "", "29", "25"})}},
        {QDate(2024, 4, 30), "  ", false,
         {gridCells({"", "P1", "APPLE", "90000001", "19", "27"}), gridCells({"", "P2", "BANANA", "L2", "3", "3"}),
          gridCells({"", "P5", "EGG", "L5", "5", "-5"}), gridCells({"", "", "Total :", "", "27", "25"})}},
        {QDate(2024, 6, 15), "", true,
         {gridCells({"", "P1", "APPLE", "90000001", "21", "27", "220.5", "283.5"}),
          gridCells({"", "P2", "BANANA", "L2", "3", "3", "6", "6"}), gridCells({"", "P5", "EGG", "L5", "5", "-5", "5", "-5"}),
          gridCells({"", "", "Total :", "", "29", "25"})}},
        {QDate(2024, 6, 15), "VEG", false, {gridCells({"", "P5", "EGG", "L5", "5", "-5"}), gridCells({"", "", "Total :", "", "5", "-5"})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asOn.toString(Qt::ISODate).toStdString() + " " + c.category);
        auto fill = LoadItemWiseStock(AccLib::gConn, c.asOn, s(c.category), c.values);
        EXPECT_EQ(rowsOf(*fill), c.want);
    }
    const Definition d = itemWiseDefinition(QDate(2024, 6, 15), true);
    EXPECT_EQ(d.columns.at(4).heading, s("As On ") + AccLib::DisplayDate(QDate(2024, 6, 15)));
    EXPECT_EQ(d.columns.at(6).heading, s("Value As On ") + AccLib::DisplayDate(QDate(2024, 6, 15)));
    EXPECT_EQ(itemWiseDefinition(QDate(2024, 6, 15), false).columns.count(6), 0u);
}

// By batch: a batch's own lines, a batch without a product row listed only without a category,
// a line of a batch that has no row counting in no batch. Before every line the as-on figure is
// the opening stock; after every line it is CurQty less the undated line.
TEST_P(StockAsOf, BatchWiseAsOnTwoDates) {
    struct Case {
        QDate asOn;
        const char* category;
        bool values;
        std::vector<QStringList> want;
    };
    const Case cases[] = {
        {QDate(2024, 6, 15), "", false,
         {gridCells({"", "P1", "APPLE", "B1", "90000001", "24", "30"}), gridCells({"", "P1", "APPLE", "B2", "90000002", "-2", "-2"}),
          gridCells({"", "P2", "BANANA", "B1", "L2", "3", "3"}), gridCells({"", "P5", "EGG", "E1", "L5", "5", "-5"}),
          gridCells({"", "P9", "ZUCCHINI", "Z1", "L9", "4", "4"}), gridCells({"", "", "Total :", "", "", "34", "30"})}},
        {QDate(2024, 4, 30), "", false,
         {gridCells({"", "P1", "APPLE", "B1", "90000001", "19", "30"}), gridCells({"", "P1", "APPLE", "B2", "90000002", "0", "-2"}),
          gridCells({"", "P2", "BANANA", "B1", "L2", "3", "3"}), gridCells({"", "P5", "EGG", "E1", "L5", "5", "-5"}),
          gridCells({"", "P9", "ZUCCHINI", "Z1", "L9", "4", "4"}), gridCells({"", "", "Total :", "", "", "31", "30"})}},
        {QDate(2024, 6, 15), "FRUIT", true,
         {gridCells({"", "P1", "APPLE", "B1", "90000001", "24", "30", "252", "315"}),
          gridCells({"", "P1", "APPLE", "B2", "90000002", "-2", "-2", "-22", "-22"}),
          gridCells({"", "P2", "BANANA", "B1", "L2", "3", "3", "6", "6"}), gridCells({"", "", "Total :", "", "", "25", "31"})}},
        {QDate(2030, 1, 1), "", false,
         {gridCells({"", "P1", "APPLE", "B1", "90000001", "28", "30"}), gridCells({"", "P1", "APPLE", "B2", "90000002", "-2", "-2"}),
          gridCells({"", "P2", "BANANA", "B1", "L2", "3", "3"}), gridCells({"", "P5", "EGG", "E1", "L5", "-5", "-5"}),
          gridCells({"", "P9", "ZUCCHINI", "Z1", "L9", "4", "4"}), gridCells({"", "", "Total :", "", "", "28", "30"})}},
        {QDate(2020, 1, 1), "FRUIT", false,
         {gridCells({"", "P1", "APPLE", "B1", "90000001", "10", "30"}), gridCells({"", "P1", "APPLE", "B2", "90000002", "0", "-2"}),
          gridCells({"", "P2", "BANANA", "B1", "L2", "3", "3"}), gridCells({"", "", "Total :", "", "", "13", "31"})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asOn.toString(Qt::ISODate).toStdString() + " " + c.category);
        auto fill = LoadBatchWiseStock(AccLib::gConn, c.asOn, s(c.category), c.values);
        EXPECT_EQ(rowsOf(*fill), c.want);
    }
}

// Read a page at a time (the first page by the name index, the rest by one statement), the batch
// list keeps the pages' order: the batches without a name first, those with a name but no batch
// number last; with and without a first page of unnamed batches.
TEST_P(StockAsOf, BatchWisePagesKeepTheListOrder) {
    const QString batch = s("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, PRate, OpQty) VALUES (?,?,?,?,?,?)");
    company(batch, {s("P2"), QVariant(), s("BANANA"), s("L8"), 1.0, 2.0});
    company(batch, {s("P1"), s("B3"), s("APPLE"), s("L3"), 1.0, 6.0});
    // Names, codes and batch numbers compare without letter case: a lower-case name sorts with
    // its upper-case twin, a line keyed in lower case counts for its batch.
    company(batch, {s("P1"), s("B4"), s("apple"), s("L4"), 1.0, 1.0});
    company(s("INSERT INTO SLD (BillNo, ICode, BhNo, Rec_Type, Qnty, Free, VDate, AcName) VALUES (?,?,?,?,?,?,?,?)"),
            {s("P0003"), s("p1"), s("b4"), s("P"), 2.0, 0.0, QDate(2024, 6, 1), s("PARTY")});
    modTime::RecalcAllBatchStock(AccLib::gConn);
    std::vector<QStringList> want = {
        gridCells({"", "P1", "APPLE", "B1", "90000001", "24", "30"}), gridCells({"", "P1", "APPLE", "B2", "90000002", "-2", "-2"}),
        gridCells({"", "P1", "APPLE", "B3", "L3", "6", "6"}),         gridCells({"", "P1", "apple", "B4", "L4", "3", "3"}),
        gridCells({"", "P2", "BANANA", "B1", "L2", "3", "3"}),        gridCells({"", "P5", "EGG", "E1", "L5", "5", "-5"}),
        gridCells({"", "P9", "ZUCCHINI", "Z1", "L9", "4", "4"}),      gridCells({"", "P2", "BANANA", "", "L8", "2", "2"}),
        gridCells({"", "", "Total :", "", "", "45", "41"})};
    for (bool unnamed : {false, true}) {
        if (unnamed) {
            company(batch, {s("P2"), s("B7"), QVariant(), s("L7"), 1.0, 1.0});
            modTime::RecalcAllBatchStock(AccLib::gConn);
            want.insert(want.begin(), gridCells({"", "P2", "", "B7", "L7", "1", "1"}));
            want.back() = gridCells({"", "", "Total :", "", "", "46", "42"});
        }
        for (int page : {1, 2, 3, 1000}) {
            SCOPED_TRACE(std::to_string(page) + (unnamed ? " unnamed" : ""));
            auto f = LoadBatchWiseStock(AccLib::gConn, QDate(2024, 6, 15), QString(), false);
            std::vector<QStringList> got;
            for (auto rows = f->next(page); !rows.empty(); rows = f->next(page)) got.insert(got.end(), rows.begin(), rows.end());
            got.push_back(f->totalsRow());
            EXPECT_EQ(got, want);
        }
    }
}

// Two batch rows of one key (nothing makes the key unique): each counts every line of the key,
// on either side of the date, on the first page and after it.
TEST_P(StockAsOf, BatchRowsOfOneKeyEachCountTheKeysLines) {
    company(s("INSERT INTO BATCH (ICode, Bhno, IName, LotNo, PRate, OpQty) VALUES (?,?,?,?,?,?)"),
            {s("P2"), s("B1"), s("BANANA"), s("L2B"), 2.0, 4.0});
    // One line before the earliest date, one after the middle one: each date's shorter side holds one.
    const QString line = s("INSERT INTO SLD (BillNo, ICode, BhNo, Rec_Type, Qnty, Free, VDate, AcName) VALUES (?,?,?,?,?,?,?,?)");
    company(line, {s("P0009"), s("P2"), s("B1"), s("P"), 2.0, 0.0, QDate(2019, 6, 1), s("PARTY")});
    company(line, {s("S0009"), s("P2"), s("B1"), s("S"), 1.0, 0.0, QDate(2024, 6, 20), s("PARTY")});
    modTime::RecalcAllBatchStock(AccLib::gConn);
    struct Case {
        QDate asOn;
        std::vector<QStringList> want;  // lot number, as on, current
    };
    const Case cases[] = {
        {QDate(2020, 1, 1), {{s("L2"), s("5"), s("4")}, {s("L2B"), s("6"), s("5")}}},
        {QDate(2024, 6, 15), {{s("L2"), s("5"), s("4")}, {s("L2B"), s("6"), s("5")}}},
        {QDate(2030, 1, 1), {{s("L2"), s("4"), s("4")}, {s("L2B"), s("5"), s("5")}}},
    };
    for (const Case& c : cases)
        for (int page : {1, 1000}) {
            SCOPED_TRACE(c.asOn.toString(Qt::ISODate).toStdString() + " page " + std::to_string(page));
            auto f = LoadBatchWiseStock(AccLib::gConn, c.asOn, QString(), false);
            std::vector<QStringList> got;
            for (auto rows = f->next(page); !rows.empty(); rows = f->next(page))
                for (const QStringList& r : rows)
                    if (r[1] == s("P2")) got.push_back({r[4], r[5], r[6]});
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, c.want);
        }
}

// After the first page each batch's movement is looked up by its row number: numbers from 1 up
// and one far beyond them (a batch keyed in with a number of its own) each find their own.
TEST_P(StockAsOf, BatchWiseRestFindsEachBatchsMovementByRowNumber) {
    const std::vector<QStringList> head = {
        gridCells({"", "P1", "APPLE", "B1", "90000001", "24", "30"}), gridCells({"", "P1", "APPLE", "B2", "90000002", "-2", "-2"}),
        gridCells({"", "P2", "BANANA", "B1", "L2", "3", "3"})};
    const std::vector<QStringList> tail = {gridCells({"", "P5", "EGG", "E1", "L5", "5", "-5"}),
                                           gridCells({"", "P9", "ZUCCHINI", "Z1", "L9", "4", "4"})};
    auto read = [] {
        auto f = LoadBatchWiseStock(AccLib::gConn, QDate(2024, 6, 15), QString(), false);
        std::vector<QStringList> got;
        for (auto rows = f->next(1); !rows.empty(); rows = f->next(1)) got.insert(got.end(), rows.begin(), rows.end());
        got.push_back(f->totalsRow());
        return got;
    };
    std::vector<QStringList> want = head;
    want.insert(want.end(), tail.begin(), tail.end());
    want.push_back(gridCells({"", "", "Total :", "", "", "34", "30"}));
    EXPECT_EQ(read(), want);
    company(s("INSERT INTO BATCH (ID, ICode, Bhno, IName, LotNo, PRate, OpQty) VALUES (?,?,?,?,?,?,?)"),
            {900000000, s("P2"), s("B5"), s("BANANA"), s("L5X"), 1.0, 0.0});
    company(s("INSERT INTO SLD (BillNo, ICode, BhNo, Rec_Type, Qnty, Free, VDate, AcName) VALUES (?,?,?,?,?,?,?,?)"),
            {s("S0005"), s("P2"), s("B5"), s("S"), 2.0, 0.0, QDate(2024, 7, 1), s("PARTY")});
    modTime::RecalcAllBatchStock(AccLib::gConn);
    want = head;
    want.push_back(gridCells({"", "P2", "BANANA", "B5", "L5X", "0", "-2"}));
    want.insert(want.end(), tail.begin(), tail.end());
    want.push_back(gridCells({"", "", "Total :", "", "", "34", "28"}));
    EXPECT_EQ(read(), want);
}

// The months of the current financial year, April first; each line in its own month by the
// stock rule; the lines of other years left out; the opening of the item's batches.
TEST_P(StockAsOf, MonthlyStockOfTheFinancialYear) {
    const MonthlyStock m = LoadMonthlyStock(AccLib::gConn, s("P1"), QDate(2024, 4, 1));
    EXPECT_EQ(m.openingText, s("10"));
    EXPECT_EQ(rowsOf(*m.fill), (std::vector<QStringList>{
                                   gridCells({"", "May", "1", "1", "0"}), gridCells({"", "June", "3", "4", "-1"}),
                                   gridCells({"", "July", "2", "0", "2"}), gridCells({"", "February", "5", "0", "5"}),
                                   gridCells({"", "", "Total :", "", "6"})}));
    const MonthlyStock none = LoadMonthlyStock(AccLib::gConn, s("P3"), QDate(2024, 4, 1));
    EXPECT_EQ(none.openingText, s("0"));
    EXPECT_EQ(rowsOf(*none.fill), (std::vector<QStringList>{gridCells({"", "", "Total :", "", "0"})}));
}

// The ledger as on the date: date order, adjustments and transfers listed, the undated and later
// lines left out; its closing is the item's stock as on that date.
TEST_P(StockAsOf, LedgerAgreesWithTheStockRow) {
    const ItemLedger l = LoadItemLedger(AccLib::gConn, s("P1"), QDate(2024, 6, 15));
    EXPECT_EQ(l.openingText, s("10"));
    std::vector<QStringList> got;
    for (const QStringList& r : rowsOf(*l.fill)) got.push_back(QStringList{r[1], r[3], r[5], r[6], r[7]});
    EXPECT_EQ(got, (std::vector<QStringList>{
                       {s("P0002"), s("Purchase"), s("10"), s(""), s("20")},
                       {s("R0001"), s("Purchase"), s(""), s("1"), s("19")},
                       {s("X0001"), s("Transfer"), s("1"), s(""), s("20")},
                       {s("Y0001"), s("Transfer"), s(""), s("1"), s("19")},
                       {s("P0001"), s("Purchase"), s("5"), s(""), s("24")},
                       {s("M0001"), s("Performa Sale"), s(""), s("1"), s("23")},
                       {s("A0001"), s("Adjustment"), s("-2"), s(""), s("21")},
                       {s(""), s(""), s("14"), s("3"), s("21")},
                   }));
    EXPECT_EQ(rowsOf(*l.fill).size(), 1u);  // a fill is read once
}

VT_BOTH_ENGINES(StockAsOf);

}  // namespace
