// Stock, average rate and balance recomputation, checked against sums worked out line by line.
#include <gtest/gtest.h>

#include <QHash>
#include <QRandomGenerator>

#include "core/globals.h"
#include "posting/stock.h"
#include "support/fixture.h"

using namespace platform;

namespace {

// Writes lines, batches and ledger rows into the tables with plain SQL, runs the recomputations
// over them and compares what these leave in BATCH, PRODUCT and HEAD with sums made in the test.
// Stock is the opening quantity plus quantity and free of the kinds P, L, K, X and A, less those
// of S, R, M and Y; other kinds move nothing. Many rows start with a figure that is plainly wrong,
// such as 999, so that one never written is noticed.
class Stock : public vt::CompanyTest {};

struct Line {
    QString icode, bhno, kind;
    QVariant qnty, free, total;
};

// A small generated company: every line kind, empty quantities, batches without lines, lines
// without a batch, an item without batches, lines whose codes differ from their batch's in letter
// case only; then every figure against a brute-force sum.
TEST_P(Stock, RecomputationMatchesTheLines) {
    // The fixed seed generates the same company at each run, so a failure can be repeated.
    QRandomGenerator rng(20260305);
    // O and C are in neither the adding nor the subtracting list; the small letters must count
    // like their capitals.
    const QStringList kinds = {"P", "L", "K", "X", "A", "S", "R", "M", "Y", "O", "C", "p", "s", "x"};
    struct Batch {
        QString icode, bhno;
        QVariant opQty;
    };
    std::vector<Batch> batches;
    for (int item = 0; item < 6; ++item) {
        const QString icode = QStringLiteral("I%1").arg(item);
        company("INSERT INTO PRODUCT (Icode, CurQty) VALUES (?, 999)", {icode});
        for (int b = 0; b < 4; ++b) {
            // The first batch of every item has no opening quantity at all, which has to count as
            // 0.
            const QVariant op = b == 0 ? QVariant() : QVariant(double(rng.bounded(20)));
            batches.push_back({icode, QStringLiteral("B%1").arg(b), op});
            company("INSERT INTO BATCH (ICode, Bhno, OpQty, CurQty, AvgRate) VALUES (?, ?, ?, 999, 99)",
                    {icode, QStringLiteral("B%1").arg(b), op});
        }
    }
    company("INSERT INTO PRODUCT (Icode, CurQty) VALUES ('NOBATCH', 5)");
    std::vector<Line> lines;
    for (int i = 0; i < 300; ++i) {
        const int item = rng.bounded(7);  // item 6 has lines but no batch rows
        // Values in braces are evaluated from left to right, so the draws keep their order. About
        // one quantity in ten and one free quantity in three is empty; quantities run from -3 to
        // 11, and totals go in quarters, which a double holds exactly.
        Line l{QStringLiteral("I%1").arg(item), QStringLiteral("B%1").arg(rng.bounded(4)), kinds[rng.bounded(kinds.size())],
               rng.bounded(10) == 0 ? QVariant() : QVariant(double(rng.bounded(-3, 12))),
               rng.bounded(3) == 0 ? QVariant() : QVariant(double(rng.bounded(3))),
               QVariant(double(rng.bounded(1000)) / 4)};
        // Skipped before it reaches either the list or the table, so the stock of I3 B3 must come
        // out as its opening quantity.
        if (item == 3 && l.bhno == QLatin1String("B3")) continue;  // one batch without lines
        // A line stored as i2 or b1 still belongs to I2 or B1. The list keeps the changed
        // spelling, and the sums below compare without regard to case.
        if (rng.bounded(4) == 0) l.icode = l.icode.toLower();
        if (rng.bounded(4) == 0) l.bhno = l.bhno.toLower();
        lines.push_back(l);
        company("INSERT INTO SLD (ICode, BhNo, Rec_Type, Qnty, Free, Total) VALUES (?, ?, ?, ?, ?, ?)",
                {l.icode, l.bhno, l.kind, l.qnty, l.free, l.total});
    }

    // Works only from the lists in memory, so it expects the same figures of both ways of
    // recomputing. It counts on AvgRate being 99 before the recomputation.
    auto expectFigures = [&] {
        QHash<QString, double> itemStock;
        for (const Batch& b : batches) {
            double stock = b.opQty.toDouble(), pTotal = 0, pQty = 0;
            bool anyP = false;
            for (const Line& l : lines) {
                if (l.icode.compare(b.icode, Qt::CaseInsensitive) != 0 || l.bhno.compare(b.bhno, Qt::CaseInsensitive) != 0)
                    continue;
                const double q = l.qnty.toDouble() + l.free.toDouble();
                const QString k = l.kind.toUpper();
                if (QStringList{"P", "L", "K", "X", "A"}.contains(k)) stock += q;
                if (QStringList{"S", "R", "M", "Y"}.contains(k)) stock -= q;
                // Only purchase lines make the average rate, and their free pieces count in the
                // divisor: a total of 60 for 10 and 2 free gives 5.
                if (k == QLatin1String("P")) {
                    anyP = true;
                    pTotal += l.total.toDouble();
                    pQty += q;
                }
            }
            // With stock left, the rate is the purchase total over the purchase quantity, or 0 if
            // there is no purchase or its quantities cancel out. With no stock left, the old rate
            // of 99 stays.
            const double avg = stock > 0 ? (anyP && pQty != 0 ? pTotal / pQty : 0) : 99;
            const auto r = select(AccLib::gConn, QStringLiteral("SELECT CurQty, AvgRate FROM BATCH WHERE ICode = ? AND Bhno = ?"),
                                  {b.icode, b.bhno});
            ASSERT_EQ(r.size(), 1u);
            EXPECT_NEAR(r[0].value(0).toDouble(), stock, 1e-9) << b.icode.toStdString() << b.bhno.toStdString();
            EXPECT_NEAR(r[0].value(1).toDouble(), avg, 1e-4) << b.icode.toStdString() << b.bhno.toStdString();
            // An item's stock is the sum over its batches, so the lines of I6, which has none, do
            // not enter.
            itemStock[b.icode] += stock;
        }
        for (auto it = itemStock.cbegin(); it != itemStock.cend(); ++it)
            EXPECT_NEAR(scalar(AccLib::gConn, QStringLiteral("SELECT CurQty FROM PRODUCT WHERE Icode = ?"), {it.key()}).toDouble(),
                        it.value(), 1e-9) << it.key().toStdString();
    };

    // The rule as a report sums it over the line table (its kind compared the engine's cheap way)
    // and as a save sums a batch's few lines: both give every line's movement, kinds in either case.
    double moved = 0;
    // Every line counts here, those of I6 too, because the rule is summed over SLD without looking
    // at batches.
    for (const Line& l : lines) {
        const QString k = l.kind.toUpper();
        const double q = l.qnty.toDouble() + l.free.toDouble();
        moved += QStringList{"P", "L", "K", "X", "A"}.contains(k) ? q : QStringList{"S", "R", "M", "Y"}.contains(k) ? -q : 0;
    }
    // The rule is a piece of SQL that goes inside SUM, and the table is given the alias s for it.
    // Both forms must yield the same sum.
    for (const QString& rule : {modTime::stockMove(AccLib::gConn.dialect()), modTime::stockMove()})
        EXPECT_NEAR(scalar(AccLib::gConn, QStringLiteral("SELECT SUM(%1) FROM SLD s").arg(rule)).toDouble(), moved, 1e-9)
            << rule.toStdString();

    modTime::RecalcAllBatchStock(AccLib::gConn);
    expectFigures();
    // An item without a batch goes from 5 to 0 and does not keep its old figure.
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT CurQty FROM PRODUCT WHERE Icode = 'NOBATCH'")).toDouble(), 0.0);
    // The lines of I6 must not have brought any batch into being.
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT COUNT(*) FROM BATCH")).toInt(), int(batches.size()));

    // Spoils the figures again, so that the batch-by-batch pass cannot pass on what the
    // whole-company pass left; 99 is the rate that expectFigures takes as the old one.
    company("UPDATE BATCH SET CurQty = 999, AvgRate = 99");
    company("UPDATE PRODUCT SET CurQty = 999");
    for (const Batch& b : batches) modTime::RecalcBatchStock(b.icode, b.bhno, AccLib::gConn);
    expectFigures();
}

// The worked figures: branch receipt and sale, opening stock and branch issue, adjustment, order,
// average rate kept once the stock is gone.
TEST_P(Stock, BatchFiguresOfSingleLines) {
    // The stock and avgRate of a case are those of batch B1 alone.
    struct Case {
        const char* name;
        QVariant opQty;
        std::vector<std::tuple<const char*, QVariant, QVariant, double>> lines;  // kind, qnty, free, total
        double stock, avgRate;
    };
    // The average is (500 + 700) / (10 + 10) = 60. In the mixed case the empty opening counts 0,
    // the adjustment takes 2, the order moves nothing and the purchase brings 4 + 1, which makes
    // 3. A batch with stock but no purchase gets the rate 0 and loses its 33.
    const std::vector<Case> cases = {
        {"branch receipt", 0.0, {{"X", 10.0, QVariant(), 0}}, 10, 0},
        {"receipt then sale", 0.0, {{"X", 10.0, QVariant(), 0}, {"S", 3.0, QVariant(), 0}}, 7, 0},
        {"opening and branch issue", 10.0, {{"Y", 4.0, QVariant(), 0}}, 6, 0},
        {"negative adjustment, order, free", QVariant(), {{"A", -2.0, 0.0, 0}, {"O", 5.0, 0.0, 0}, {"P", 4.0, 1.0, 0}}, 3, 0},
        {"average rate", 0.0, {{"P", 10.0, QVariant(), 500}, {"P", 10.0, QVariant(), 700}}, 20, 60},
        {"stock gone keeps the rate", 0.0, {{"P", 10.0, QVariant(), 500}, {"S", 10.0, QVariant(), 0}}, 0, 33},
        {"no purchase line", 5.0, {}, 5, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        company("DELETE FROM SLD");
        company("DELETE FROM BATCH");
        company("DELETE FROM PRODUCT");
        company("INSERT INTO PRODUCT (Icode, CurQty) VALUES ('I1', 0)");
        // The rate of 33 can be read back only where the recomputation left it alone.
        company("INSERT INTO BATCH (ICode, Bhno, OpQty, AvgRate) VALUES ('I1', 'B1', ?, 33)", {k.opQty});
        // B2 has 4 in stock with no lines or opening quantity behind it. Recomputing B1 must leave
        // that 4 as it is and still count it for the item, hence the stock + 4 below.
        company("INSERT INTO BATCH (ICode, Bhno, CurQty) VALUES ('I1', 'B2', 4)");
        for (const auto& [kind, q, f, t] : k.lines)
            company("INSERT INTO SLD (ICode, BhNo, Rec_Type, Qnty, Free, Total) VALUES ('I1', 'B1', ?, ?, ?, ?)",
                    {QString::fromLatin1(kind), q, f, t});
        modTime::RecalcBatchStock(QStringLiteral("I1"), QStringLiteral("B1"), AccLib::gConn);
        const auto r = select(AccLib::gConn, QStringLiteral("SELECT CurQty, AvgRate FROM BATCH WHERE Bhno = 'B1'"));
        EXPECT_EQ(r[0].value(0).toDouble(), k.stock);
        EXPECT_EQ(r[0].value(1).toDouble(), k.avgRate);
        EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT CurQty FROM PRODUCT WHERE Icode = 'I1'")).toDouble(), k.stock + 4);
    }
    // A batch without a BATCH row writes nothing; an item without batches gets 0.
    modTime::RecalcBatchStock(QStringLiteral("I9"), QStringLiteral("B9"), AccLib::gConn);
    // Still only B1 and B2: no row was added for I9.
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT COUNT(*) FROM BATCH")).toInt(), 2);
    company("INSERT INTO PRODUCT (Icode, CurQty) VALUES ('I9', 7)");
    modTime::RecalcProductStock(QStringLiteral("I9"), AccLib::gConn);
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT CurQty FROM PRODUCT WHERE Icode = 'I9'")).toDouble(), 0.0);
}

// Figures of four decimal places and a large amount come out of the whole-company pass exactly
// as the decimal sums of the lines, neither rounded to fewer places nor cut short.
TEST_P(Stock, WholeCompanyPassKeepsEveryDecimalPlace) {
    company("INSERT INTO PRODUCT (Icode, CurQty) VALUES ('I1', 0)");
    company("INSERT INTO BATCH (ICode, Bhno, OpQty, CurQty, AvgRate) VALUES ('I1', 'B1', 0.5, 0, 0)");
    // The stock is 0.5 + 1.2346 + 2.0001 - 0.0002 - 0.3333 = 3.4012. Rounding to three places
    // anywhere on the way would lose the last figure.
    const std::tuple<const char*, double, QVariant, double> lines[] = {
        {"P", 1.2345, 0.0001, 12345678901.2345}, {"P", 2.0001, QVariant(), 0.0003}, {"A", -0.0002, QVariant(), 0}, {"S", 0.3333, QVariant(), 0}};
    for (const auto& [kind, q, f, t] : lines)
        company("INSERT INTO SLD (ICode, BhNo, Rec_Type, Qnty, Free, Total) VALUES ('I1', 'B1', ?, ?, ?, ?)",
                {QString::fromLatin1(kind), q, f, t});
    modTime::RecalcAllBatchStock(AccLib::gConn);
    const auto r = select(AccLib::gConn, QStringLiteral("SELECT CurQty, AvgRate FROM BATCH"));
    EXPECT_NEAR(r[0].value(0).toDouble(), 3.4012, 1e-9);
    // The divisor is the purchases alone, 1.2346 + 2.0001 = 3.2347, without the opening 0.5.
    EXPECT_NEAR(r[0].value(1).toDouble(), 12345678901.2348 / 3.2347, 1e-4);
    EXPECT_NEAR(scalar(AccLib::gConn, QStringLiteral("SELECT CurQty FROM PRODUCT")).toDouble(), 3.4012, 1e-9);
}

// C1 comes to 100 + 200 + 50 - 400 = -50, whatever the STS of the rows. C2 has no ledger rows and
// keeps its opening 10 - 2.5 = 7.5.
TEST_P(Stock, AccountBalance) {
    company("INSERT INTO HEAD (AcNo, AcName, Dr, Cr, CurBal) VALUES ('C1', 'Ravi', 100, 0, 'x')");
    company("INSERT INTO HEAD (AcNo, AcName, Dr, Cr, CurBal) VALUES ('C2', 'Mehta', 10, 2.5, 'x')");
    for (auto [dr, cr, sts] : {std::tuple{200.0, 0.0, "S"}, std::tuple{50.0, 0.0, "A"}, std::tuple{0.0, 400.0, "P"}})
        company("INSERT INTO LEDTBL (ACNO, DRAMT, CRAMT, STS) VALUES ('C1', ?, ?, ?)", {dr, cr, QString::fromLatin1(sts)});
    // A row with an empty debit and no credit must add 0; carried into the sum as NULL it would
    // empty the whole balance.
    company("INSERT INTO LEDTBL (ACNO, DRAMT) VALUES ('C1', NULL)");
    modTime::RecalcAccountBalance(QStringLiteral("C1"), AccLib::gConn);
    modTime::RecalcAccountBalance(QStringLiteral("C2"), AccLib::gConn);
    // An account that does not exist is passed over, and the count of 2 below shows that no row
    // was made for it.
    modTime::RecalcAccountBalance(QStringLiteral("NONE"), AccLib::gConn);
    // Compared as text, so the balance has to be written without trailing zeros.
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT CurBal FROM HEAD WHERE AcNo = 'C1'")).toString(), QStringLiteral("-50"));
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT CurBal FROM HEAD WHERE AcNo = 'C2'")).toString(), QStringLiteral("7.5"));
    EXPECT_EQ(scalar(AccLib::gConn, QStringLiteral("SELECT COUNT(*) FROM HEAD")).toInt(), 2);
}

// The latest dated purchase wins, so 11 of 5 March is taken over 12 of 1 March. The later rate of
// 15 is on a K line and does not count.
TEST_P(Stock, LastPurchaseRate) {
    company("INSERT INTO SLD (ICode, Rec_Type, VDate, Rate) VALUES ('I1', 'P', ?, 12)", {QDate(2026, 3, 1)});
    company("INSERT INTO SLD (ICode, Rec_Type, VDate, Rate) VALUES ('I1', 'P', ?, 11)", {QDate(2026, 3, 5)});
    company("INSERT INTO SLD (ICode, Rec_Type, VDate, Rate) VALUES ('I1', 'K', ?, 15)", {QDate(2026, 3, 9)});
    // A purchase without a date must not be taken for the latest, though PostgreSQL puts NULL
    // first when it sorts downwards.
    company("INSERT INTO SLD (ICode, Rec_Type, VDate, Rate) VALUES ('I1', 'P', NULL, 19)");
    company("INSERT INTO SLD (ICode, Rec_Type, VDate, Rate) VALUES ('I2', 'P', ?, NULL)", {QDate(2026, 3, 1)});
    EXPECT_EQ(QelLib::LastPurchaseRate(QStringLiteral("I1"), AccLib::gConn).toDouble(), 11.0);
    // A purchase with an empty rate gives the same invalid value as an item never bought, so a
    // caller cannot tell the two apart and has to check isValid() before using it as a number.
    EXPECT_FALSE(QelLib::LastPurchaseRate(QStringLiteral("I2"), AccLib::gConn).isValid());
    EXPECT_FALSE(QelLib::LastPurchaseRate(QStringLiteral("NEVER"), AccLib::gConn).isValid());
}

// Instantiates the suite; its TEST_P bodies would not run without this.
VT_BOTH_ENGINES(Stock);

}  // namespace
