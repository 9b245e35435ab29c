// A document the program does not have, made the way DEVELOPING.md says a new one is made: a
// damage write-off with a header of its own (its table and unique key), lines of a kind of its
// own that take stock out and count in a column of their own, saved, recalled and deleted through
// the one envelope. Its batch, the full recompute, the item ledger, the stock as on a date and the
// Stock Report then give one figure.
#include <gtest/gtest.h>

#include <QSqlRecord>
#include <string_view>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/parking.h"
#include "documents/envelope.h"
#include "picker/ledger.h"
#include "platform/rows.h"
#include "posting/stock.h"
#include "reports/stock/movement.h"
#include "reports/stock/stockasof.h"
#include "schema/builder.h"
#include "support/documentseries.h"
#include "support/fixture.h"

namespace {

using documents::Answer;
using platform::Row;

// Its kind of line: stock out, in a Stock Report column of its own that the report does not show.
constexpr documents::LineKind kWriteOffLine{.letter = 'W',
                                            .stock = documents::StockDirection::Out,
                                            .column = documents::StockColumn(100),
                                            .ledgerType = "Write Off"};

// Its header table, its key beside its columns (laid down here as the schema run lays down a
// program's table).
const schema::TableDef kWriteOffTable{.name = "WOFF",
                                      .db = schema::Db::Company,
                                      .columns = {{.name = "Sr", .jet = "Text(50)", .sql = "VARCHAR(50)"},
                                                  {.name = "BillNo", .jet = "Text(50)", .sql = "VARCHAR(50)"},
                                                  {.name = "VDate", .jet = "Date", .sql = "VARCHAR(12)"},
                                                  {.name = "Remark", .jet = "Text(50)", .sql = "VARCHAR(50)"},
                                                  {.name = "InvTime", .jet = "Text(50)", .sql = "VARCHAR(50)"}},
                                      .keys = {{.name = "UX_WOFF_NO", .columns = {"Sr", "BillNo"}}}};

const documents::Kind& writeOff() {
    static const documents::Kind k{
        .name = "damage write-off",
        .noun = QStringLiteral("write-off"),
        .docType = QStringLiteral("WOFF"),
        .header = {.table = QStringLiteral("WOFF"), .numberColumn = QStringLiteral("BillNo"), .seriesColumn = QStringLiteral("Sr")},
        .fixedSeries = QStringLiteral("W"),
        .lines = {.table = QStringLiteral("SLD"), .kinds = {kWriteOffLine}, .seriesColumn = QStringLiteral("Sr")},
        .headerOnLines = {QStringLiteral("VDate")},
        .newSlots = {QStringLiteral("WN")},
        .recalledSlot = QStringLiteral("WB"),
        .numbering = AccLib::NumberingMember{.table = "WOFF",
                                             .column = "BillNo",
                                             .seriesColumn = "Sr",
                                             .fixedPrefix = "W",
                                             .digits = 5,
                                             .exhausted = "Write-off numbers are exhausted"},
    };
    return k;
}

constexpr int kWriteOffGone = 3;

// The rows a query returns, each as "a|b|c", numbers in plain form.
std::string writeOffRows(const QString& sql) {
    QStringList out;
    for (const QSqlRecord& r : platform::select(AccLib::gConn, sql)) {
        QStringList f;
        for (int i = 0; i < r.count(); ++i) {
            bool number = false;
            const double d = r.value(i).toString().toDouble(&number);
            f << (number ? AccLib::PlainNumber(d) : AccLib::NullToStr(r.value(i)));
        }
        out << f.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char('\n')).toStdString();
}
const QDate kWriteOffDay(2026, 3, 5);

class WriteOff : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        const platform::Dialect& d = AccLib::gConn.dialect();
        company(schema::createStatement(kWriteOffTable, d));
        for (const schema::KeyDef& k : kWriteOffTable.keys) {
            QStringList columns;
            for (std::string_view c : k.columns) columns << QString::fromUtf8(c.data(), qsizetype(c.size()));
            company(QStringLiteral("CREATE UNIQUE INDEX %1 ON WOFF (%2)")
                        .arg(QString::fromUtf8(k.name.data(), qsizetype(k.name.size())), columns.join(',')));
        }
        company("INSERT INTO PRODUCT (Icode, IName, CurQty) VALUES ('D1', 'Vase', 30)");
        company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo) VALUES ('D1', 'B1', 'Vase', 30, 30, 'L1')");
    }

    // Saved as its module would save it: the lines of its slot, its header handed to the envelope.
    static Answer save(bool recalled, const QString& number, const QString& remark) {
        const documents::Kind& k = writeOff();
        documents::Steps steps;
        steps.lineValues = [](documents::Writing& w) {
            return Row{{"BillNo", w.number}, {"Sr", w.series}, {"VDate", kWriteOffDay}};
        };
        steps.header = [remark](documents::Writing&) {
            return documents::HeaderValues{.values = {{"VDate", kWriteOffDay}, {"Remark", remark}},
                                           .onCreate = {{"InvTime", QStringLiteral("10:00:00")}}};
        };
        QString token;
        return documents::saveParked({.kind = k, .c = AccLib::gConn, .master = AccLib::gMasterConn, .token = token,
                                      .slot = k.slot(QStringLiteral("C1"), recalled), .series = vt::documentSeries(k),
                                      .recalled = number, .refusals = {.gone = kWriteOffGone}},
                                     {}, steps);
    }

    // Every figure of the batch's stock, as the operator reads it.
    static void expectStock(const char* figure) {
        SCOPED_TRACE(figure);
        EXPECT_EQ(vt::one("SELECT CurQty FROM BATCH WHERE ICode = 'D1'").toDouble(), QString::fromLatin1(figure).toDouble())
            << "the save's stock move";
        EXPECT_EQ(modTime::RecalcAllBatchStock(AccLib::gConn), 0) << "the recompute";
        const picker::ProductLedger ledger = picker::LoadItemWiseStock(AccLib::gConn, QStringLiteral("D1"), {}, {}, {});
        const QString ledgerClosing = ledger.rows.empty() ? ledger.openingText : ledger.rows.back().value(7);
        EXPECT_EQ(ledgerClosing, QLatin1String(figure)) << "the item ledger";
        const auto asOn = reports::drain(*reports::stock::LoadBatchWiseStock(AccLib::gConn, kWriteOffDay, {}, false)).rows;
        ASSERT_EQ(asOn.size(), 1u);
        EXPECT_EQ(asOn.front().value(5), QLatin1String(figure)) << "the stock as on its day";
        const auto report =
            reports::drain(*reports::stock::Stock_Detail(AccLib::gConn, {QDate(2026, 3, 1), QDate(2026, 3, 31), {}, {}}).fill).rows;
        ASSERT_EQ(report.size(), 1u);
        EXPECT_EQ(report.front().value(20), QLatin1String(figure)) << "the Stock Report's closing";
    }

    const documents::AddedLineKind added_{kWriteOffLine};
};

TEST_P(WriteOff, SavedRecalledAndDeletedThroughTheEnvelope) {
    const documents::Kind& k = writeOff();
    const parking::Slot entered = k.slot(QStringLiteral("C1"), false), recalled = k.slot(QStringLiteral("C1"), true);
    parking::addLine(AccLib::gConn, entered,
                     Row{{"Rec_Type", QStringLiteral("W")}, {"ICode", QStringLiteral("D1")}, {"IName", QStringLiteral("Vase")},
                         {"BhNo", QStringLiteral("B1")}, {"Qnty", 4.0}, {"Free", 0.0}});
    const Answer saved = save(false, {}, QStringLiteral("broken"));
    ASSERT_EQ(saved.status, Answer::Status::Saved) << saved.text().toStdString();
    EXPECT_EQ(saved.number, "W00001");
    EXPECT_EQ(writeOffRows("SELECT Sr, BillNo, Remark, InvTime FROM WOFF"), "W|W00001|broken|10:00:00");
    EXPECT_EQ(vt::count(QStringLiteral("WOFF"), QStringLiteral("VDate = ?"), {kWriteOffDay}), 1);
    EXPECT_EQ(writeOffRows("SELECT Rec_Type, Sr, BillNo, ICode, Qnty FROM SLD"), "W|W|W00001|D1|4");
    EXPECT_EQ(parking::lineCount(AccLib::gConn, entered), 0);
    expectStock("26");

    // Recalled and changed: its header updated in place (its time of making kept), its line moved.
    ASSERT_EQ(parking::copyIntoSlot(AccLib::gConn, recalled, QStringLiteral("SLD"),
                                    Row{{"BillNo", saved.number}, {"Sr", QStringLiteral("W")}}, {QStringLiteral("W")}),
              1);
    ASSERT_TRUE(parking::replaceLine(AccLib::gConn, recalled, parking::bySrNo(QStringLiteral("W"), 1), Row{{"Qnty", 6.0}}));
    const Answer changed = save(true, saved.number, QStringLiteral("dropped"));
    ASSERT_EQ(changed.status, Answer::Status::Saved) << changed.text().toStdString();
    EXPECT_EQ(changed.number, "W00001");
    EXPECT_EQ(writeOffRows("SELECT Sr, BillNo, Remark, InvTime FROM WOFF"), "W|W00001|dropped|10:00:00");
    EXPECT_EQ(writeOffRows("SELECT Rec_Type, Sr, BillNo, ICode, Qnty FROM SLD"), "W|W|W00001|D1|6");
    expectStock("24");

    // Deleted: its header and lines go, the stock comes back; a recalled copy saved after it is
    // refused as gone and writes nothing.
    const Answer deleted = documents::deleteStored(
        {.kind = k, .c = AccLib::gConn, .master = AccLib::gMasterConn, .series = QStringLiteral("W"), .number = saved.number,
         .refusals = {.gone = kWriteOffGone}},
        {}, {});
    ASSERT_EQ(deleted.status, Answer::Status::Saved) << deleted.text().toStdString();
    EXPECT_EQ(vt::count(QStringLiteral("WOFF")), 0);
    EXPECT_EQ(vt::count(QStringLiteral("SLD")), 0);
    expectStock("30");
    parking::addLine(AccLib::gConn, recalled,
                     Row{{"Rec_Type", QStringLiteral("W")}, {"ICode", QStringLiteral("D1")}, {"BhNo", QStringLiteral("B1")},
                         {"Qnty", 1.0}, {"Free", 0.0}});
    const Answer late = save(true, saved.number, QStringLiteral("late"));
    EXPECT_EQ(late.status, Answer::Status::Refused);
    EXPECT_EQ(late.refusal.code, kWriteOffGone);
    EXPECT_EQ(vt::count(QStringLiteral("WOFF")), 0);
    expectStock("30");
}

VT_BOTH_ENGINES(WriteOff);

}  // namespace
