// The batch, expiry and style views over a small company, each grid compared whole with rows
// worked out by hand: the stock is the stock rule (opening, every kind in and out, free
// quantities), the value its quantity at the average purchase rate.
#include <gtest/gtest.h>

#include "posting/stock.h"
#include "reports/batch/expiry.h"
#include "reports/batch/stylestock.h"
#include "batch_support.h"

using namespace batchtest;
using namespace reports::batch;

namespace {

QStringList wide(QStringList r, int n) {
    while (r.size() < n) r << QString();
    return r;
}
std::vector<QStringList> wideRows(std::vector<QStringList> rows, int n) {
    for (QStringList& r : rows) r = wide(r, n);
    return rows;
}

class BatchFigures : public BatchData<> {
protected:
    // The worked example (5 at 30), a batch of opening stock only, a batch whose stock comes from
    // returns and free quantities too, one sold out and one without lines.
    void SetUp() override {
        BatchData<>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        add(Batch{"I1", "B1", "SOAP", "90000001", s("Red"), s("XL"), "10/03/2026", 0, 9, "P01", "E1"});
        add(Batch{"I1", "B2", "SOAP", "90000002", QVariant(), QVariant(), "", 7, 12, "P01", "E2"});
        add(Batch{"I2", "B1", "TEA", "90000003", s(""), s(""), "31/03/2026", 0, 50, "P02", "E3"});
        add(Batch{"I3", "B9", "SALT", "90000004", s(""), s(""), "01/03/2026", 0, 5, "", ""});
        add(Batch{"I4", "B1", "OIL", "90000005", s(""), s(""), "01/03/2026", 0, 5, "", ""});
        add(Line{"P", "I1", "B1", s("Red"), s("XL"), 4, 100.0});
        add(Line{"P", "I1", "B1", s("Red"), s("XL"), 6, 200.0});
        add(Line{"S", "I1", "B1", s("Red"), s("XL"), 5});
        add(Line{"P", "I2", "B1", s(""), s(""), 3, 100.0, 1.0});  // one free
        add(Line{"S", "I2", "B1", s(""), s(""), 1});
        add(Line{"L", "I2", "B1", s(""), s(""), 1});  // a sale return comes back in
        add(Line{"R", "I2", "B1", s(""), s(""), 1});  // a purchase return goes out
        add(Line{"P", "I3", "B9", s(""), s(""), 2, 20.0});
        add(Line{"S", "I3", "B9", s(""), s(""), 2});
    }
};

TEST_P(BatchFigures, BatchStockIsTheStoredStockOfEachBatch) {
    const auto grid = all(*LoadBatchStock(AccLib::gConn, QString()));
    const std::vector<QStringList> expected = wideRows({
            row({"", "I1", "SOAP", "90000001", "B1", "Red", "XL", "5", "150.00", "", "10/03/2026", "P01", "E1"}),
            row({"", "I1", "SOAP", "90000002", "B2", "", "", "7", "84.00", "", "", "P01", "E2"}),  // opening at PRate
            row({"", "I2", "TEA", "90000003", "B1", "", "", "3", "100.00", "", "31/03/2026", "P02", "E3"}),
            row({"", "", "", "Total", "", "", "", "15", "334.00"}),
        },
        13);
    EXPECT_EQ(grid, expected);
    // The figure is the stock that the stock rule stores.
    modTime::RecalcAllBatchStock(AccLib::gConn);
    for (const auto& [icode, bhno, qty] : {std::tuple{"I1", "B1", 5.0}, {"I1", "B2", 7.0}, {"I2", "B1", 3.0}, {"I3", "B9", 0.0}})
        EXPECT_EQ(vt::one(s("SELECT CurQty FROM BATCH WHERE ICode = ? AND Bhno = ?"), {s(icode), s(bhno)}).toDouble(), qty)
            << icode << bhno;
}

TEST_P(BatchFigures, ExpiryListsTheMonthsBetweenItsBoundsInclusive) {
    // March on both ends: the 10th and the 31st are in, the first of March too though From is the 15th.
    const auto grid = all(*LoadExpiry(AccLib::gConn, QDate(2026, 3, 15), QDate(2026, 3, 16), QString()));
    const std::vector<QStringList> expected = wideRows({
            row({"", "I1", "SOAP", "90000001", "B1", "Red", "XL", "5", "150.00", "", "10/03/2026", "P01", "E1"}),
            row({"", "I2", "TEA", "90000003", "B1", "", "", "3", "100.00", "", "31/03/2026", "P02", "E3"}),
            row({"", "", "", "", "Total", "", "", "8", "250.00"}),
        },
        13);
    EXPECT_EQ(grid, expected);
    // From a month after Upto's: nothing, the totals at 0.
    EXPECT_EQ(all(*LoadExpiry(AccLib::gConn, QDate(2026, 4, 1), QDate(2026, 3, 31), QString())),
              wideRows({row({"", "", "", "", "Total", "", "", "0", "0.00"})}, 13));
}

TEST_P(BatchFigures, ExpiryReadsOnlyDatesInTheShortForm) {
    const std::pair<const char*, bool> cases[] = {
        {"01/02/2026", true}, {"28/02/2026", true}, {"31/01/2026", false}, {"01/04/2026", false},
        {"29/02/2026", false},  // no such day: no date
        {"00/02/2026", false},
        {"29/02/2028", false},  // a leap day, outside the months
        {"2026-02-10", false},  {"1/2/2026", false}, {"ab/02/2026", false}, {"", false},
    };
    int n = 0;
    for (const auto& [exp, listed] : cases) {
        const QByteArray code = "X" + QByteArray::number(++n);
        add(Batch{code.constData(), "B", "DATED", "", s(""), s(""), exp, 1, 1});
    }
    const auto grid = all(*LoadExpiry(AccLib::gConn, QDate(2026, 2, 1), QDate(2026, 2, 28), s("DATED")));
    QStringList shown;
    for (size_t r = 0; r + 1 < grid.size(); ++r) shown << grid[r][10];
    EXPECT_EQ(shown, row({"01/02/2026", "28/02/2026"}));
    // The leap day is a date in its month.
    const auto leap = all(*LoadExpiry(AccLib::gConn, QDate(2028, 2, 1), QDate(2028, 2, 1), QString()));
    ASSERT_EQ(leap.size(), 2u);
    EXPECT_EQ(leap[0][10], s("29/02/2028"));
}

// Batch Stock takes every colour and size of a batch number together, Expiry each its own; a
// Null colour or size of the batch matches empty text on a line, never a Null.
TEST_P(BatchFigures, LinesOfABatchByNumberOrByColourAndSize) {
    add(Batch{"I5", "B1", "SHIRT", "", s("Red"), s("M"), "15/03/2026", 0, 1, "", ""});
    add(Batch{"I5", "B1", "SHIRT", "", s("Blue"), s("L"), "15/03/2026", 0, 1, "", ""});
    add(Batch{"I6", "B1", "CAP", "", QVariant(), QVariant(), "15/03/2026", 0, 1, "", ""});
    add(Line{"P", "I5", "B1", s("Red"), s("M"), 2, 20.0});
    add(Line{"P", "I5", "B1", s("Blue"), s("L"), 3, 60.0});
    add(Line{"S", "I5", "B1", s("Red"), s("M"), 1});
    add(Line{"P", "I6", "B1", s(""), s(""), 2, 20.0});
    add(Line{"P", "I6", "B1", QVariant(), QVariant(), 5, 50.0});
    struct Case {
        const char* view;
        std::vector<QStringList> rows;  // columns 5 to 8 of each batch row
    };
    const auto figures = [](const std::vector<QStringList>& grid) {
        std::vector<QStringList> out;
        for (size_t r = 0; r + 1 < grid.size(); ++r)
            if (grid[r][1] != s("I1") && grid[r][1] != s("I2")) out.push_back(grid[r].mid(5, 4));
        return out;
    };
    EXPECT_EQ(figures(all(*LoadBatchStock(AccLib::gConn, s("I")))),
              (std::vector<QStringList>{row({"Blue", "L", "4", "64.00"}), row({"Red", "M", "4", "64.00"}),
                                        row({"", "", "7", "70.00"})}));
    EXPECT_EQ(figures(all(*LoadExpiry(AccLib::gConn, QDate(2026, 3, 1), QDate(2026, 3, 1), s("SHIRT")))),
              (std::vector<QStringList>{row({"Blue", "L", "3", "60.00"}), row({"Red", "M", "1", "10.00"})}));
    EXPECT_EQ(figures(all(*LoadExpiry(AccLib::gConn, QDate(2026, 3, 1), QDate(2026, 3, 1), s("CAP")))),
              (std::vector<QStringList>{row({"", "", "2", "20.00"})}));
}

TEST_P(BatchFigures, FiltersOfEachView) {
    add(Batch{"I7", "O'B", "O'NEIL TEA", "77000001", s(""), s(""), "10/03/2026", 1, 1});
    struct Case {
        const char* filter;
        bool expiry;
        QStringList codes;
    };
    const Case cases[] = {
        {"", false, row({"I1", "I1", "I2", "I7"})},
        {" ", false, {}},                             // a blank is filter text here
        {" ", true, row({"I1", "I2", "I7"})},         // and no filter here
        {"9000000", false, row({"I1", "I1", "I2"})},  // a barcode's start
        {"9000000", true, {}},                        // names and batches only
        {"I2", false, row({"I2"})},
        {"o'n", false, row({"I7"})},                   // a quote is a character, letters in any case
        {"o'B", true, row({"I7"})},
        {"so", true, row({"I1"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + (c.expiry ? " expiry" : " stock"));
        auto fill = c.expiry ? LoadExpiry(AccLib::gConn, QDate(2026, 3, 1), QDate(2026, 3, 1), s(c.filter))
                             : LoadBatchStock(AccLib::gConn, s(c.filter));
        const auto grid = all(*fill);
        QStringList codes;
        for (size_t r = 0; r + 1 < grid.size(); ++r) codes << grid[r][1];
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_P(BatchFigures, StyleStockByColourAndSizeAtTheAverageRate) {
    // 10 bought for 500.00 and 4 sold: 6 worth 300.00; two batches of 3 for 100.00 less 1 sold:
    // 2 worth 66.67 each, the total the sum as shown.
    add(Batch{"J1", "S1", "KURTA", "", s("Red"), s("M"), "", 0, 1});
    add(Batch{"J2", "S1", "SAREE", "", s(""), s(""), "", 0, 1});
    add(Batch{"J2", "S2", "SAREE", "", s(""), s(""), "", 0, 1});
    add(Line{"P", "J1", "S1", s("Red"), s("M"), 10, 500.0});
    add(Line{"S", "J1", "S1", s("Red"), s("M"), 4});
    add(Line{"S", "J1", "S1", s("Red"), s("L"), 4});  // another size: not this batch's
    for (const char* b : {"S1", "S2"}) {
        add(Line{"P", "J2", b, s(""), s(""), 3, 100.0});
        add(Line{"S", "J2", b, s(""), s(""), 1});
    }
    const auto grid = all(*LoadStyleStock(AccLib::gConn));
    const std::vector<QStringList> expected = wideRows({
            row({"", "I1", "SOAP", "B1", "90000001", "Red", "XL", "5", "150.00", "", "10/03/2026"}),
            row({"", "I1", "SOAP", "B2", "90000002", "", "", "7", "84.00", "", ""}),
            row({"", "I2", "TEA", "B1", "90000003", "", "", "3", "100.00", "", "31/03/2026"}),
            row({"", "J1", "KURTA", "S1", "", "Red", "M", "6", "300.00", "", ""}),
            row({"", "J2", "SAREE", "S1", "", "", "", "2", "66.67", "", ""}),
            row({"", "J2", "SAREE", "S2", "", "", "", "2", "66.67", "", ""}),
            row({"", "", "", "Total", "", "", "", "25", "767.34"}),
        },
        12);
    EXPECT_EQ(grid, expected);
}

// The rest of a list follows its first page as that page left off, whatever another counter
// saves in between: a batch saved ahead of the page's end is not shown again from it, and a shown
// batch sold out does not push the next one out of the list. The page ends on a batch whose
// colour and size are Null.
TEST_P(BatchFigures, TheRestFollowsTheFirstPageWhateverAnotherCounterSaves) {
    const std::vector<QStringList> listed = all(*LoadBatchStock(AccLib::gConn, QString()));
    ASSERT_EQ(listed.size(), 4u);
    ASSERT_EQ(listed[1][4], s("B2"));
    struct Case {
        const char* what;
        const char* sql;
        std::vector<QVariant> params;
    };
    const Case cases[] = {
        {"a batch saved ahead", "INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, PRate) VALUES (?, ?, ?, ?, ?, ?)",
         {s("I0"), s("B1"), s("AHEAD"), 4.0, 4.0, 1.0}},
        {"a shown batch sold out", "UPDATE BATCH SET CurQty = 0 WHERE ICode = ? AND Bhno = ?", {s("I1"), s("B1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto fill = LoadBatchStock(AccLib::gConn, QString());
        std::vector<QStringList> grid = fill->next(2);
        ASSERT_EQ(grid.size(), 2u);
        {
            platform::Connection other(s("other-counter"));
            other.setSettings(AccLib::gConn.settings());
            other.open();
            platform::Transaction t(other);
            platform::execute(other, s(c.sql), c.params);
            t.commit();
        }
        for (auto page = fill->next(2); !page.empty(); page = fill->next(2)) grid.insert(grid.end(), page.begin(), page.end());
        grid.push_back(fill->totalsRow());
        EXPECT_EQ(grid, listed);
        // Undone for the next case.
        platform::execute(AccLib::gConn, s("DELETE FROM BATCH WHERE ICode = 'I0'"));
        modTime::RecalcBatchStock(s("I1"), s("B1"), AccLib::gConn);
    }
}

VT_BOTH_ENGINES(BatchFigures);

// The sale and purchase lines with their batches: the period's ends in, the first batch row of
// an item and batch number named, empty cells for what a line lacks.
class StyleLinesViews : public BatchData<> {
protected:
    void SetUp() override {
        BatchData<>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        add(Batch{"I1", "B1", "SOAP", "90000001", s("Red"), s("XL"), "", 0, 9, "P01", "E1"});
        add(Batch{"I1", "B1", "SOAP", "90000009", s("Blue"), s("XL"), "", 0, 9, "P02", "E9"});
        sold("S", "S0002", QDate(2026, 3, 5), "I1", "SOAP", "90000001", "B1", "Red", "XL", 1.5, 10.0, 15.0, "CASH");
        sold("S", "S0001", QDate(2026, 3, 1), "I1", "SOAP", "90000001", "B1", "Red", "XL", 2, 10.0, 20.0, "CASH",
             "01/01/2026", "01/01/2027");
        sold("S", "S0000", QDate(2026, 2, 28), "I1", "SOAP", "90000001", "B1", "Red", "XL", 9, 10.0, 90.0, "CASH");
        sold("S", "S0003", QDate(2026, 3, 3), "I9", "BREAD", "", "B7", "", "", 1, QVariant(), QVariant(), "RAVI");
        sold("P", "P0001", QDate(2026, 3, 2), "I1", "SOAP", "90000001", "B1", "Red", "XL", 10, 9.0, 90.0, "SUPPLIER");
        sold("L", "L0001", QDate(2026, 3, 2), "I1", "SOAP", "90000001", "B1", "Red", "XL", 1, 10.0, 10.0, "CASH");
    }
    StyleLines period(const char* filter = "") { return {QDate(2026, 3, 1), QDate(2026, 3, 5), s(filter)}; }
};

TEST_P(StyleLinesViews, SaleLinesWithTheirBatch) {
    const auto grid = all(*LoadDateWiseDateSale(AccLib::gConn, period()));
    const std::vector<QStringList> expected = wideRows({
            row({"", "S0001", "01-Mar-2026", "I1", "SOAP", "90000001", "B1", "Red", "XL", "2", "10.00", "20.00",
                 "01/01/2026", "01/01/2027", "P01", "E1"}),
            row({"", "S0002", "05-Mar-2026", "I1", "SOAP", "90000001", "B1", "Red", "XL", "1.5", "10.00", "15.00", "", "",
                 "P01", "E1"}),
            row({"", "S0003", "03-Mar-2026", "I9", "BREAD", "", "B7", "", "", "1", "", "", "", "", "", ""}),
            row({"", "", "", "Total", "", "", "", "", "", "4.5", "", "35.00"}),
        },
        17);
    EXPECT_EQ(grid, expected);
    EXPECT_EQ(all(*LoadDateWiseDatePur(AccLib::gConn, period())),
              wideRows({row({"", "P0001", "02-Mar-2026", "I1", "SOAP", "90000001", "B1", "Red", "XL", "10", "9.00", "90.00"}),
                    row({"", "", "", "Total", "", "", "", "", "", "10", "", "90.00"})},
                   15));
    // From after Upto: nothing listed.
    EXPECT_EQ(all(*LoadDateWiseDateSale(AccLib::gConn, {QDate(2026, 3, 5), QDate(2026, 3, 1), QString()})),
              wideRows({row({"", "", "", "Total", "", "", "", "", "", "0", "", "0.00"})}, 17));
}

TEST_P(StyleLinesViews, FiltersOfTheLineViews) {
    struct Case {
        const char* filter;
        bool sale;
        QStringList bills;
    };
    const Case cases[] = {
        {"  ", true, row({"S0001", "S0002", "S0003"})},  // blanks only: every line
        {"so", true, row({"S0001", "S0002"})},             // the item's name
        {"RAV", true, row({"S0003"})},                     // the account's name
        {"B7", true, row({"S0003"})},                      // the batch
        {"Re", true, {}},                                  // colour: not on the sale side
        {"Re", false, row({"P0001"})},                     // but on the purchase side
        {"X", false, row({"P0001"})},                      // and size
        {"SOAP ", false, {}},                              // a trailing blank must follow
        {"CASH", false, {}},                               // the sale's names stay out of purchases
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + (c.sale ? " sale" : " purchase"));
        auto fill = c.sale ? LoadDateWiseDateSale(AccLib::gConn, period(c.filter))
                           : LoadDateWiseDatePur(AccLib::gConn, period(c.filter));
        const auto grid = all(*fill);
        QStringList bills;
        for (size_t r = 0; r + 1 < grid.size(); ++r) bills << grid[r][1];
        EXPECT_EQ(bills, c.bills);
    }
}

// The lines' rest follows their first page by bill number and line: a line another counter saves
// ahead of the page's end meanwhile does not bring that page's last line back.
TEST_P(StyleLinesViews, TheRestFollowsTheFirstPageWhateverAnotherCounterSaves) {
    const std::vector<QStringList> listed = all(*LoadDateWiseDateSale(AccLib::gConn, period()));
    ASSERT_EQ(listed.size(), 4u);
    auto fill = LoadDateWiseDateSale(AccLib::gConn, period());
    std::vector<QStringList> grid = fill->next(2);
    ASSERT_EQ(grid.size(), 2u);
    {
        platform::Connection other(s("other-counter"));
        other.setSettings(AccLib::gConn.settings());
        other.open();
        platform::insertRow(other, s("SLD"),
                            platform::Row{{s("Rec_Type"), s("S")}, {s("BillNo"), s("S0000A")}, {s("VDate"), QDate(2026, 3, 2)},
                                          {s("ICode"), s("I1")}, {s("BhNo"), s("B1")}, {s("Qnty"), 1.0}});
    }
    for (auto page = fill->next(2); !page.empty(); page = fill->next(2)) grid.insert(grid.end(), page.begin(), page.end());
    grid.push_back(fill->totalsRow());
    EXPECT_EQ(grid, listed);
}

VT_BOTH_ENGINES(StyleLinesViews);

}  // namespace
