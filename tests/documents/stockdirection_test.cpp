// Which way each kind of line moves stock is the documents' table: every document that moves stock
// names the row of each of its kinds of line, and a document of each such kind, saved through the
// one envelope, leaves one figure for each of its batches in the batch's stock, the full
// recompute, the item ledger's running closing, the Stock Report's closing and the stock as on a
// date. A kind of line that moves stock without a direction, a ledger type or a report column
// fails here.
#include <gtest/gtest.h>

#include <QSet>

#include "core/globals.h"
#include "core/numberformat.h"
#include "core/parking.h"
#include "documents/envelope.h"
#include "picker/ledger.h"
#include "platform/rows.h"
#include "posting/stock.h"
#include "reports/stock/movement.h"
#include "reports/stock/stockasof.h"
#include "support/documentseries.h"
#include "support/fixture.h"

namespace {

using documents::Kind;
using documents::LineKind;
using documents::StockDirection;

bool sameRow(const LineKind& a, const LineKind& b) {
    return a.letter == b.letter && a.stock == b.stock && a.column == b.column && QByteArray(a.ledgerType) == b.ledgerType &&
           a.purchaseRate == b.purchaseRate;
}

// The documents whose lines of the line table move stock.
std::vector<const Kind*> stockDocuments() {
    std::vector<const Kind*> out;
    for (const Kind* k : documents::kinds())
        if (k->movesStock && k->lines.table == QLatin1String("SLD")) out.push_back(k);
    return out;
}

TEST(StockDirection, EachKindOfLineOfAStockDocumentSaysHowItMovesStock) {
    QSet<QChar> letters;
    for (const LineKind& k : documents::lineKinds::all) {
        EXPECT_FALSE(letters.contains(QLatin1Char(k.letter))) << k.letter;
        letters.insert(QLatin1Char(k.letter));
        EXPECT_NE(k.stock, StockDirection::Unstated) << k.letter;
    }
    ASSERT_FALSE(stockDocuments().empty());
    for (const Kind* k : stockDocuments()) {
        SCOPED_TRACE(k->name);
        ASSERT_FALSE(k->lines.kinds.rows().empty());
        ASSERT_EQ(k->lines.kinds.size(), qsizetype(k->lines.kinds.rows().size()));
        for (const LineKind& line : k->lines.kinds.rows()) {
            SCOPED_TRACE(line.letter);
            // The row the stock figures read is the document's own.
            const LineKind* rule = documents::lineKindOf(QLatin1Char(line.letter));
            ASSERT_NE(rule, nullptr) << "not a row of the stock rule";
            EXPECT_TRUE(sameRow(*rule, line));
            EXPECT_TRUE(line.movesStock()) << "no direction";
            EXPECT_NE(line.column, documents::StockColumn::None) << "no Stock Report column";
            EXPECT_STRNE(line.ledgerType, "") << "no item ledger type";
        }
    }
    // The kinds a report column sums move stock one way.
    for (const LineKind& a : documents::lineKinds::all)
        for (const LineKind& b : documents::lineKinds::all)
            if (a.movesStock() && b.movesStock() && a.column == b.column) {
                EXPECT_EQ(a.stock, b.stock) << a.letter << " and " << b.letter;
            }
}

class StockDirectionFigures : public vt::CompanyTest {};

// A day of the lines, the period and the day before.
const QDate kDay(2026, 3, 5);

// One line of each kind of the document on an item of its own (one batch holding 100), saved
// through the envelope: its header row (the envelope's) where it has one, nothing posted.
documents::Answer saveOne(const Kind& k, const std::vector<QString>& items) {
    const QString series = vt::documentSeries(k);
    const parking::Slot slot = k.slot(QStringLiteral("C1"), false);
    for (size_t i = 0; i < items.size(); ++i)
        parking::addLine(AccLib::gConn, slot,
                         platform::Row{{"Rec_Type", k.lines.kinds.at(qsizetype(i))}, {"ICode", items[i]}, {"IName", items[i]},
                                       {"BhNo", QStringLiteral("B1")}, {"Qnty", 5.0}, {"Free", 2.0}, {"Rate", 10.0},
                                       {"Total", 50.0}});
    documents::Steps s;
    s.lineValues = [&k, series](documents::Writing& w) {
        platform::Row r{{k.lines.numberColumn, w.number}, {"VDate", kDay}};
        if (!k.lines.seriesColumn.isEmpty()) r.set(k.lines.seriesColumn, series);
        // The header's fields its lines carry (the account, the salesman, the other store).
        for (const QString& field : k.headerOnLines)
            if (!r.has(field)) r.set(field, QStringLiteral("H1"));
        return r;
    };
    if (k.headerRow) s.header = [](documents::Writing&) { return documents::HeaderValues{}; };
    s.post = [](documents::Writing&) {};
    QString token;
    return documents::saveParked({k, AccLib::gConn, AccLib::gMasterConn, token, slot, series, {}, {}, {}}, {}, s);
}

TEST_P(StockDirectionFigures, EachStockDocumentLeavesOneFigureEverywhere) {
    struct Moved {
        QString item;
        double expected;
        std::string what;
    };
    std::vector<Moved> moved;
    int n = 0;
    for (const Kind* k : stockDocuments()) {
        // Saved on their own, with lines waiting in a slot (the others' kinds of line are among these).
        if (k->docType.isEmpty() || k->newSlots.isEmpty()) continue;
        SCOPED_TRACE(k->name);
        std::vector<QString> items;
        for (const LineKind& line : k->lines.kinds.rows()) {
            const QString item = QStringLiteral("T%1%2").arg(++n).arg(QLatin1Char(line.letter));
            company("INSERT INTO PRODUCT (Icode, IName, CurQty) VALUES (?, ?, 100)", {item, item});
            company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo) VALUES (?, 'B1', ?, 100, 100, ?)",
                    {item, item, item});
            items.push_back(item);
            const double sign = line.stock == StockDirection::In ? 1 : line.stock == StockDirection::Out ? -1 : 0;
            moved.push_back({item, 100 + sign * 7, std::string(k->name) + " " + line.letter});
        }
        const documents::Answer a = saveOne(*k, items);
        ASSERT_EQ(a.status, documents::Answer::Status::Saved) << a.text().toStdString();
    }
    ASSERT_GE(moved.size(), 12u);

    const auto batchStock = [](const QString& item) {
        return vt::one(QStringLiteral("SELECT CurQty FROM BATCH WHERE ICode = ?"), {item}).toDouble();
    };
    std::map<QString, double> saved;
    for (const Moved& m : moved) saved[m.item] = batchStock(m.item);
    // The recompute from every line finds the figures the saves left.
    EXPECT_EQ(modTime::RecalcAllBatchStock(AccLib::gConn), 0);

    const auto report = reports::stock::Stock_Detail(AccLib::gConn, {QDate(2026, 3, 1), QDate(2026, 3, 31), {}, {}});
    std::map<QString, QString> closing;
    for (const QStringList& row : reports::drain(*report.fill).rows) closing[row.value(1)] = row.value(20);
    std::map<QString, std::pair<QString, QString>> asOn;  // the day before the lines, and now
    {
        const auto fill = reports::stock::LoadBatchWiseStock(AccLib::gConn, kDay.addDays(-1), {}, false);
        for (const QStringList& row : reports::drain(*fill).rows) asOn[row.value(1)] = {row.value(5), row.value(6)};
    }
    for (const Moved& m : moved) {
        SCOPED_TRACE(m.what);
        const std::string figure = AccLib::PlainNumber(m.expected).toStdString();
        EXPECT_EQ(saved[m.item], m.expected) << "the save's stock move";
        EXPECT_EQ(batchStock(m.item), m.expected) << "the recompute";
        const picker::ProductLedger ledger = picker::LoadItemWiseStock(AccLib::gConn, m.item, {}, {}, {});
        ASSERT_FALSE(ledger.rows.empty()) << "the item ledger lists no line";
        EXPECT_EQ(ledger.rows.back().value(7).toStdString(), figure) << "the item ledger's running closing";
        EXPECT_EQ(closing[m.item].toStdString(), figure) << "the Stock Report's closing";
        EXPECT_EQ(asOn[m.item].first.toStdString(), "100") << "the stock as on the day before";
        EXPECT_EQ(asOn[m.item].second.toStdString(), figure) << "the stock as on now";
    }
}

VT_BOTH_ENGINES(StockDirectionFigures);

}  // namespace
