#include <gtest/gtest.h>

#include <QDate>
#include <QSqlRecord>
#include <QStringList>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/parking.h"
#include "platform/statementrecord.h"
#include "schema/builder.h"
#include "schema/tabledefs.h"
#include "support/fixture.h"

using parking::Slot;
using platform::Row;

namespace {

const Slot kA1{QStringLiteral("TILL-A"), QStringLiteral("1")};
const Slot kA2{QStringLiteral("TILL-A"), QStringLiteral("2")};
const Slot kB1{QStringLiteral("TILL-B"), QStringLiteral("1")};
const Slot kB2{QStringLiteral("TILL-B"), QStringLiteral("2")};

class Parking : public vt::CompanyTest {
protected:
    static Row line(const char* kind, const char* icode, double qty, int srNo = 0) {
        Row r{{"Rec_Type", QString::fromLatin1(kind)}, {"ICode", QString::fromLatin1(icode)}, {"Qnty", qty}, {"Rate", 10.0}};
        if (srNo > 0) r.set(QStringLiteral("SRNO"), srNo);
        return r;
    }
    // Every parked line of every counter, as "counter/slot kind srNo item qty", in key order.
    static QStringList parked() { return rows(QStringLiteral("COUNTERID, SLOT, Rec_Type, SRNO, ICode, Qnty FROM SLDPARK")); }
    // The first columns joined as "a/b c d e f ...", ordered by all of them.
    static QStringList rows(const QString& from) {
        QStringList out;
        const QString columns = from.left(from.indexOf(QStringLiteral(" FROM ")));
        for (const QSqlRecord& r :
             platform::select(AccLib::gConn, QStringLiteral("SELECT ") + from + QStringLiteral(" ORDER BY ") + columns)) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i) cells << AccLib::NullToStr(r.value(i));
            out << cells.mid(0, 2).join(QLatin1Char('/')) + QLatin1Char(' ') + cells.mid(2).join(QLatin1Char(' '));
        }
        return out;
    }
    static QStringList read(const Slot& s, const QStringList& kinds, parking::Order order) {
        QStringList out;
        for (const auto& r : parking::lines(AccLib::gConn, s, kinds, {QStringLiteral("ICode"), QStringLiteral("SRNO")}, order))
            out << AccLib::NullToStr(r[0]) + QLatin1Char(':') + AccLib::NullToStr(r[1]);
        return out;
    }
};

TEST_P(Parking, EachCounterAndSlotAddsNumbersReplacesAndRemovesOnlyItsOwnLines) {
    platform::Connection& c = AccLib::gConn;
    const qint64 apple = parking::addLine(c, kA1, line("S", "APPLE", 1));
    const qint64 bread = parking::addLine(c, kA1, line("S", "BREAD", 2));
    parking::addLine(c, kA1, line("L", "RICE", 1));
    parking::addLine(c, kA2, line("S", "CORN", 1));
    parking::addLine(c, kB1, line("S", "APPLE", 3));
    parking::addLine(c, kB1, line("S", "DATES", 4, 7));  // a number given is kept
    EXPECT_NE(apple, bread);

    // Numbered within the counter, the slot and the kind.
    EXPECT_EQ(parking::nextSrNo(c, kA1, QStringLiteral("S")), 3);
    EXPECT_EQ(parking::nextSrNo(c, kA1, QStringLiteral("L")), 2);
    EXPECT_EQ(parking::nextSrNo(c, kA2, QStringLiteral("S")), 2);
    EXPECT_EQ(parking::nextSrNo(c, kB1, QStringLiteral("S")), 8);
    EXPECT_EQ(parking::nextSrNo(c, kB2, QStringLiteral("S")), 1);

    // A row key or a line number of another counter or slot finds nothing.
    EXPECT_FALSE(parking::replaceLine(c, kB1, parking::byId(bread), line("S", "BREAD", 9)));
    EXPECT_FALSE(parking::replaceLine(c, kA2, parking::bySrNo(QStringLiteral("S"), 2), line("S", "BREAD", 9)));
    EXPECT_FALSE(parking::removeLine(c, kB1, parking::byId(apple)));
    EXPECT_FALSE(parking::removeLine(c, kA2, parking::bySrNo(QStringLiteral("L"), 1)));

    EXPECT_TRUE(parking::replaceLine(c, kA1, parking::byId(bread), line("S", "BREAD", 5, 2)));
    // Found by kind and number, the line keeps both whatever the new columns say.
    Row changed{{"Qnty", 6.0}, {"SRNO", 99}, {"Rec_Type", QStringLiteral("L")}};
    EXPECT_TRUE(parking::replaceLine(c, kB1, parking::bySrNo(QStringLiteral("S"), 7), changed));
    EXPECT_TRUE(parking::removeLine(c, kA1, parking::byId(apple)));
    EXPECT_FALSE(parking::removeLine(c, kA1, parking::byId(apple)));

    EXPECT_EQ(parked(), (QStringList{"TILL-A/1 L 1 RICE 1", "TILL-A/1 S 2 BREAD 5", "TILL-A/2 S 1 CORN 1",
                                     "TILL-B/1 S 1 APPLE 3", "TILL-B/1 S 7 DATES 6"}));
    // A new line after a removal still numbers above the highest.
    EXPECT_EQ(parking::nextSrNo(c, kA1, QStringLiteral("S")), 3);

    EXPECT_EQ(read(kA1, {}, parking::Order::BySrNo), (QStringList{"RICE:1", "BREAD:2"}));
    EXPECT_EQ(read(kB1, {QStringLiteral("S")}, parking::Order::NewestFirst), (QStringList{"DATES:7", "APPLE:1"}));
    EXPECT_EQ(read(kA1, {QStringLiteral("S"), QStringLiteral("X")}, parking::Order::BySrNo), QStringList{"BREAD:2"});
    EXPECT_EQ(parking::lineCount(c, kA1), 2);
    EXPECT_EQ(parking::lineCount(c, kA1, {QStringLiteral("L")}), 1);
    // A line found by its columns within the slot and kind only.
    EXPECT_EQ(parking::findLine(c, kA1, QStringLiteral("S"), Row{{"ICode", QStringLiteral("BREAD")}}), bread);
    EXPECT_EQ(parking::findLine(c, kA1, QStringLiteral("L"), Row{{"ICode", QStringLiteral("BREAD")}}), 0);
    EXPECT_EQ(parking::findLine(c, kB1, QStringLiteral("S"), Row{{"ICode", QStringLiteral("BREAD")}}), 0);
    EXPECT_TRUE(parking::hasLines(c, kA2));
    EXPECT_FALSE(parking::hasLines(c, kA2, {QStringLiteral("L")}));
    EXPECT_FALSE(parking::hasLines(c, kB2));

    EXPECT_EQ(parking::emptySlot(c, kA1), 2);
    EXPECT_EQ(parked(), (QStringList{"TILL-A/2 S 1 CORN 1", "TILL-B/1 S 1 APPLE 3", "TILL-B/1 S 7 DATES 6"}));
}

TEST_P(Parking, AMoveTakesTheSlotsLinesOfItsKindsIntoTheNamedTableAndNothingElse) {
    platform::Connection& c = AccLib::gConn;
    parking::addLine(c, kA1, line("S", "APPLE", 2));
    parking::addLine(c, kA1, line("S", "BREAD", 1));
    parking::addLine(c, kA1, line("L", "RICE", 1));
    parking::addLine(c, kA1, line("X", "OTHER", 1));  // a kind the document does not take
    parking::addLine(c, kA2, line("S", "CORN", 1));
    parking::addLine(c, kB1, line("S", "APPLE", 3));
    const QStringList untouched = {"TILL-A/2 S 1 CORN 1", "TILL-B/1 S 1 APPLE 3"};

    EXPECT_EQ(parking::moveSlot(c, kA1, {QStringLiteral("S"), QStringLiteral("L")}, QStringLiteral("SLD"),
                                Row{{"BillNo", QStringLiteral("S0000001")}, {"Sr", QStringLiteral("S")},
                                    {"CounterNo", QStringLiteral("B")}, {"VDate", AccLib::DbDate(QDate(2026, 3, 5))}}),
              3);
    EXPECT_EQ(rows(QStringLiteral("BillNo, Sr, CounterNo, Rec_Type, SRNO, ICode, Qnty, Rate FROM SLD")),
              (QStringList{"S0000001/S B L 1 RICE 1 10", "S0000001/S B S 1 APPLE 2 10", "S0000001/S B S 2 BREAD 1 10"}));
    EXPECT_EQ(vt::count(QStringLiteral("SLD"), QStringLiteral("VDate IS NULL")), 0);
    EXPECT_EQ(parked(), QStringList{"TILL-A/1 X 1 OTHER 1"} + untouched);

    // A document kept in a table of its own, with a column the work table does not have.
    parking::addLine(c, kB2, line("P", "SUGAR", 5));
    EXPECT_EQ(parking::moveSlot(c, kB2, {QStringLiteral("P")}, QStringLiteral("RSld"),
                                Row{{"BillNo", QStringLiteral("PO0001")}, {"ChNo", QStringLiteral("CH-6")}}),
              1);
    EXPECT_EQ(rows(QStringLiteral("BillNo, ChNo, REC_TYPE, ICODE, QNTY FROM RSld")), QStringList{"PO0001/CH-6 P SUGAR 5"});
    EXPECT_EQ(parked(), QStringList{"TILL-A/1 X 1 OTHER 1"} + untouched);

    // A recalled bill's working copy: its lines of the kinds asked for, in place of what the slot held.
    const Row bill{{"BillNo", QStringLiteral("S0000001")}, {"Sr", QStringLiteral("S")}};
    EXPECT_EQ(parking::copyIntoSlot(c, kA1, QStringLiteral("SLD"), bill, {QStringLiteral("S")}), 2);
    EXPECT_EQ(parking::copyIntoSlot(c, kA1, QStringLiteral("SLD"), bill, {QStringLiteral("S")}), 2);
    EXPECT_EQ(parked(), QStringList({"TILL-A/1 S 1 APPLE 2", "TILL-A/1 S 2 BREAD 1"}) + untouched);
    EXPECT_EQ(vt::count(QStringLiteral("SLD")), 3);  // the stored bill stays as it is
    // The copy left as it was matches the stored lines; a changed quantity or a line gone does not.
    EXPECT_TRUE(parking::sameAsStored(c, kA1, QStringLiteral("SLD"), bill, {QStringLiteral("S")}));
    EXPECT_FALSE(parking::sameAsStored(c, kA1, QStringLiteral("SLD"), bill, {QStringLiteral("S"), QStringLiteral("L")}));
    ASSERT_TRUE(parking::replaceLine(c, kA1, parking::bySrNo(QStringLiteral("S"), 2), Row{{"Qnty", 4}}));
    EXPECT_FALSE(parking::sameAsStored(c, kA1, QStringLiteral("SLD"), bill, {QStringLiteral("S")}));
    ASSERT_TRUE(parking::replaceLine(c, kA1, parking::bySrNo(QStringLiteral("S"), 2), Row{{"Qnty", 1}}));
    EXPECT_TRUE(parking::sameAsStored(c, kA1, QStringLiteral("SLD"), bill, {QStringLiteral("S")}));
    ASSERT_TRUE(parking::removeLine(c, kA1, parking::bySrNo(QStringLiteral("S"), 1)));
    EXPECT_FALSE(parking::sameAsStored(c, kA1, QStringLiteral("SLD"), bill, {QStringLiteral("S")}));
}

// A document whose lines wait in a work table of its own (declared from the work table's columns,
// as a document's own line table would declare it), and what a save reads and changes of a slot
// as a whole: none of it touches the same counter's slot of the other work table.
TEST_P(Parking, ADocumentsOwnWorkTableAndTheSlotAsAWhole) {
    platform::Connection& c = AccLib::gConn;
    schema::TableDef own = *schema::findTable("SLDPARK", schema::Db::Company);
    own.name = "VTPARK";
    platform::execute(c, schema::createStatement(own, c.dialect()));
    const Slot mine{kA1.counter, kA1.slot, QStringLiteral("VTPARK")};
    parking::addLine(c, kA1, line("S", "APPLE", 9));  // the same counter and slot in SLDPARK
    const QStringList untouched = parked();
    auto on = [](Row r, const char* bhno) { return r.set(QStringLiteral("BhNo"), QString::fromLatin1(bhno)); };
    const qint64 first = parking::addLine(c, mine, on(line("S", "PEAR", 2), "B1"));
    const qint64 second = parking::addLine(c, mine, on(line("S", "PEAR", 3), "B1"));
    parking::addLine(c, mine, on(line("L", "PEAR", 1), "B1"));
    parking::addLine(c, mine, on(line("S", "FIG", 4), "B2"));

    using Batch = std::pair<QString, QString>;
    EXPECT_EQ(parking::batches(c, mine, {QStringLiteral("S")}), (std::vector<Batch>{{"FIG", "B2"}, {"PEAR", "B1"}}));
    QStringList sums;
    for (const parking::BatchQuantity& q : parking::batchQuantities(c, mine))
        sums << q.icode + QLatin1Char('/') + q.bhno + QLatin1Char(' ') + q.kind + QLatin1Char(' ') + AccLib::PlainNumber(q.quantity);
    EXPECT_EQ(sums, (QStringList{"FIG/B2 S 4", "PEAR/B1 L 1", "PEAR/B1 S 5"}));
    EXPECT_EQ(parking::parkedQuantity(c, mine, QStringLiteral("S"), QStringLiteral("PEAR"), QStringLiteral("B1")), 5);
    EXPECT_EQ(parking::parkedQuantity(c, mine, QStringLiteral("S"), QStringLiteral("PEAR"), QStringLiteral("B1"), second), 2);

    // Renumbered in their order after a line goes; values written back by key, one line or many,
    // a Null keeping what the line holds where asked; a column set from the line's own.
    ASSERT_TRUE(parking::removeLine(c, mine, parking::byId(first)));
    parking::renumber(c, mine, QStringLiteral("S"));
    EXPECT_EQ(read(mine, {QStringLiteral("S")}, parking::Order::BySrNo), (QStringList{"PEAR:1", "FIG:2"}));
    parking::writeLineValues(c, mine, {QStringLiteral("Rate"), QStringLiteral("Disc")}, {{second, {12.5, QVariant()}}},
                             {QStringLiteral("Disc")});
    parking::setColumns(c, mine, {QStringLiteral("S")}, {{QStringLiteral("Total"), QStringLiteral("Qnty * ?")}}, {10.0});
    EXPECT_EQ(rows(QStringLiteral("Rec_Type, SRNO, ICode, Rate, Total FROM VTPARK")),
              (QStringList{"L/1 PEAR 10 ", "S/1 PEAR 12.5 30", "S/2 FIG 10 40"}));
    std::vector<parking::LineValues> all;
    for (const auto& r : parking::lines(c, mine, {}, {QStringLiteral("ID")})) all.push_back({r[0].toLongLong(), {7.0}});
    parking::writeLineValues(c, mine, {QStringLiteral("Rate")}, all);
    EXPECT_EQ(rows(QStringLiteral("COUNTERID, SLOT, Rate FROM VTPARK")), QStringList(3, QStringLiteral("TILL-A/1 7")));
    EXPECT_EQ(parking::newestValue(c, kA1.counter, {kA1.slot}, QStringLiteral("S"), QStringLiteral("Qnty"),
                                   Row{{"ICode", QStringLiteral("PEAR")}}, QStringLiteral("VTPARK"))
                  .toDouble(),
              3);

    EXPECT_EQ(parking::moveSlot(c, mine, {QStringLiteral("S"), QStringLiteral("L")}, QStringLiteral("SLD"),
                                Row{{"BillNo", QStringLiteral("PS0001")}}),
              3);
    EXPECT_EQ(rows(QStringLiteral("BillNo, Rec_Type, ICode, Qnty FROM SLD")),
              (QStringList{"PS0001/L PEAR 1", "PS0001/S FIG 4", "PS0001/S PEAR 3"}));
    EXPECT_FALSE(parking::hasLines(c, mine));
    EXPECT_EQ(parked(), untouched);
}

// A parked line is one counter's work in progress: written alone, on the embedded engine, it
// commits at synchronous=NORMAL; the connection is back at FULL after it, whether it went through
// or failed, and a save's transaction (which parks, moves and empties inside it) commits at FULL
// with no change of the setting. The server is left as it is.
TEST_P(Parking, ParkedWritesAloneSkipTheDiskSyncWhileASaveCommitsInFull) {
    platform::Connection& c = AccLib::gConn;
    const bool embedded = engine() == platform::Engine::SQLite;
    auto synchronous = [&] { return embedded ? platform::scalar(c, QStringLiteral("PRAGMA synchronous")).toInt() : 2; };
    // The setting each statement ran under, replaying the setting's changes: a statement outside
    // BEGIN..COMMIT commits by itself, a COMMIT commits its transaction.
    auto committedAt = [&](const std::function<void()>& work) {
        std::vector<platform::RecordedStatement> statements;
        platform::recordStatements(c, &statements);
        try {
            work();
        } catch (const std::exception&) {
        }
        platform::recordStatements(c, nullptr);
        QStringList levels;
        QString level = QStringLiteral("FULL");
        bool inside = false;
        for (const auto& s : statements) {
            if (s.sql.startsWith(QLatin1String("PRAGMA synchronous="))) {
                EXPECT_FALSE(inside) << "the setting changed inside a transaction";
                level = s.sql.mid(19);
            } else if (s.sql == c.dialect().beginWrite()) {
                inside = true;
            } else if (s.sql == QLatin1String("COMMIT") || (!inside && !s.sql.startsWith(QLatin1String("SELECT")))) {
                inside = false;
                if (!levels.contains(level)) levels << level;
            }
        }
        EXPECT_EQ(synchronous(), 2) << "left below FULL";
        return levels;
    };
    const QStringList normal{embedded ? QStringLiteral("NORMAL") : QStringLiteral("FULL")}, full{QStringLiteral("FULL")};
    ASSERT_EQ(synchronous(), 2);

    qint64 id = 0;
    EXPECT_EQ(committedAt([&] { id = parking::addLine(c, kA1, line("S", "APPLE", 1)); }), normal);
    parking::addLine(c, kA1, line("S", "BREAD", 2));
    EXPECT_EQ(committedAt([&] { parking::replaceLine(c, kA1, parking::byId(id), {{"Qnty", 3.0}}); }), normal);
    EXPECT_EQ(committedAt([&] { parking::writeLineValues(c, kA1, {QStringLiteral("Rate")}, {{id, {11.0}}}); }), normal);
    EXPECT_EQ(committedAt([&] { parking::setColumns(c, kA1, {}, {{QStringLiteral("Total"), QStringLiteral("Qnty * Rate")}}, {}); }),
              normal);
    EXPECT_EQ(committedAt([&] { parking::removeLine(c, kA1, parking::byId(id)); }), normal);
    EXPECT_EQ(committedAt([&] { parking::renumber(c, kA1, QStringLiteral("S")); }), normal);
    EXPECT_EQ(committedAt([&] { parking::copyIntoSlot(c, kA2, QStringLiteral("SLDPARK"), Row{{"COUNTERID", kA1.counter}}, {}); }),
              normal);
    EXPECT_EQ(committedAt([&] { parking::emptySlot(c, kA2); }), normal);
    // A parked write the engine refuses leaves the connection at FULL too.
    EXPECT_THROW(parking::setColumns(c, kA1, {}, {{QStringLiteral("Total"), QStringLiteral("no_such_function(Qnty)")}}, {}),
                 platform::DbError);
    EXPECT_EQ(synchronous(), 2);

    // The save: its lines parked, moved and the slot emptied inside its one transaction.
    EXPECT_EQ(committedAt([&] {
                  platform::Transaction t(c);
                  parking::addLine(c, kA1, line("S", "CORN", 1));
                  parking::moveSlot(c, kA1, {}, QStringLiteral("SLD"), Row{{"BillNo", QStringLiteral("PS0001")}});
                  parking::emptySlot(c, kA1);
                  t.commit();
              }),
              full);
    EXPECT_EQ(rows(QStringLiteral("BillNo, Rec_Type, ICode FROM SLD")), (QStringList{"PS0001/S BREAD", "PS0001/S CORN"}));
}

VT_BOTH_ENGINES(Parking);

}  // namespace
