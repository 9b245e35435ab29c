// The stock adjustment: the stock shown for a line, the lines parked and saved as one
// adjustment, a reopened adjustment changed or removed meanwhile, and a removal.
#include <gtest/gtest.h>

#include "core/parking.h"
#include "posting/documentsave.h"
#include "documents_support.h"
#include "stock/adjustment.h"

namespace {

const parking::Slot kNewAdjustment{QStringLiteral("K1"), stock::kAdjustmentSlot};
const parking::Slot kReopenedAdjustment{QStringLiteral("K1"), stock::kReopenedAdjustmentSlot};

// A save as the screen makes it, the caller keeping the token through the attempts of one save.
stock::AdjustmentSave adjustmentSaved(const parking::Slot& slot, const QString& reopened, QString& token) {
    if (token.isEmpty()) token = posting::newSaveToken();
    stock::AdjustmentDocument d{slot, reopened, token};
    return stock::saveAdjustment(AccLib::gConn, d);
}

class Adjustment : public dtest::DocumentsTest {
protected:
    // A line of the batch as the screen writes it: the stock shown, then the stock counted.
    stock::AdjustmentLineOutcome line(const parking::Slot& slot, const char* icode, const char* iname, const char* bhno,
                                      const QString& act, const QString& reopened = {}, double rate = 5) {
        stock::AdjustmentEntry e;
        e.icode = QString::fromLatin1(icode);
        e.iname = QString::fromLatin1(iname);
        e.bhno = QString::fromLatin1(bhno);
        e.curQty = AccLib::PlainNumber(stock::adjustmentCurrentStock(AccLib::gConn, slot, e.icode, e.bhno, reopened));
        e.actQty = act;
        e.rate = rate;
        e.vdate = QStringLiteral("05/03/2026");
        e.remark = QStringLiteral("count");
        return stock::addAdjustmentLine(AccLib::gConn, slot, e);
    }
};

// A second line of a batch counts from where the first left it; the save brings the batch to the
// last count, its values keeping every decimal.
TEST_P(Adjustment, LinesCountOnFromEachOtherAndTheSaveSetsTheStock) {
    const stock::AdjustmentLineOutcome a = line(kNewAdjustment, "C3", "Soap", "B1", "27.5", {}, 1.333);
    EXPECT_DOUBLE_EQ(a.adj, -2.5);
    EXPECT_DOUBLE_EQ(a.value, -2.5 * 1.333);
    EXPECT_DOUBLE_EQ(stock::adjustmentCurrentStock(AccLib::gConn, kNewAdjustment, "C3", "B1", {}), 27.5);
    line(kNewAdjustment, "C3", "Soap", "B1", "26");
    line(kNewAdjustment, "W1", "Rice", "B2", "41");
    QString token;
    const stock::AdjustmentSave s = adjustmentSaved(kNewAdjustment, {}, token);
    ASSERT_EQ(s.result, stock::AdjustmentSave::Result::Saved);
    EXPECT_EQ(s.number, QStringLiteral("A00001"));
    EXPECT_EQ(rows("SELECT BillNo, SRNO, ICode, IName, BhNo, Qnty, Rate, Total, Extra2, AcName, AcNo, Tax, Free, Disc, Mrp, "
                   "Remark FROM SLD ORDER BY SRNO"),
              "A00001|1|C3|Soap|B1|-2.5|1.333|-3.3325|30|Adj Stock||S5|0|0|0|count\n"
              "A00001|2|C3|Soap|B1|-1.5|5|-7.5|27.5|Adj Stock||S5|0|0|0|count\n"
              "A00001|3|W1|Rice|B2|1|5|5|40|Adj Stock||S5|0|0|0|count");
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM SLD WHERE VDate = ?", {QDate(2026, 3, 5)}), "3");
    EXPECT_DOUBLE_EQ(stockOf("C3", "B1"), 26);
    EXPECT_DOUBLE_EQ(stockOf("W1", "B2"), 41);
    EXPECT_EQ(vt::one("SELECT CurQty FROM PRODUCT WHERE Icode = 'C3'"), "26");
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    // Nothing parked: nothing saved, and the number stays free.
    EXPECT_EQ(adjustmentSaved(kNewAdjustment, {}, token = {}).result, stock::AdjustmentSave::Result::NothingToSave);
    EXPECT_EQ(stock::nextAdjustmentNumber(AccLib::gConn), QStringLiteral("A00002"));
}

TEST_P(Adjustment, TheLinesChecks) {
    EXPECT_EQ(line(kNewAdjustment, "C3", "Nothing", "B1", "5").check, stock::AdjustmentCheck::Product);
    EXPECT_EQ(line(kNewAdjustment, "C3", "Soap", "B9", "5").check, stock::AdjustmentCheck::Batch);
    EXPECT_EQ(line(kNewAdjustment, "C3", "Soap", "B1", " ").check, stock::AdjustmentCheck::Entry);
    stock::AdjustmentEntry e{"Soap", "C3", "B1", "30", "28", 5, "", "31/02/2026", ""};
    EXPECT_EQ(stock::addAdjustmentLine(AccLib::gConn, kNewAdjustment, e).check, stock::AdjustmentCheck::Date);
    EXPECT_EQ(vt::count("SLDPARK"), 0);
    EXPECT_EQ(line(kNewAdjustment, "C3", "Soap", "B1", "30").check, stock::AdjustmentCheck::Ok);  // equal stock: a line of 0
}

// A reopened adjustment: its lines copied with their serials and dates, a line taken out and one
// added, then saved in place of the stored lines; every batch of the old and new lines follows.
TEST_P(Adjustment, AReopenedAdjustmentIsReplacedWhole) {
    line(kNewAdjustment, "C3", "Soap", "B1", "25");
    line(kNewAdjustment, "W1", "Rice", "B2", "35");
    QString token;
    ASSERT_EQ(adjustmentSaved(kNewAdjustment, {}, token).number, QStringLiteral("A00001"));
    company("UPDATE SLD SET VDate = ? WHERE BillNo = 'A00001'", {QDate(2026, 3, 1)});
    EXPECT_EQ(stock::reopenAdjustment(AccLib::gConn, kReopenedAdjustment, QStringLiteral("A00001")), 2);
    // The stock shown leaves out what the reopened adjustment stores of the batch.
    EXPECT_DOUBLE_EQ(stock::adjustmentCurrentStock(AccLib::gConn, kReopenedAdjustment, "C3", "B1", "A00001"), 25);
    const std::vector<stock::AdjustmentRow> parked = stock::slotAdjustmentLines(AccLib::gConn, kReopenedAdjustment);
    ASSERT_EQ(parked.size(), 2u);
    parking::removeLine(AccLib::gConn, kReopenedAdjustment, parking::byId(parked[1].id));  // Rice's line
    line(kReopenedAdjustment, "C3", "Soap", "B1", "24", QStringLiteral("A00001"));
    token.clear();
    const stock::AdjustmentSave s = adjustmentSaved(kReopenedAdjustment, QStringLiteral("A00001"), token);
    EXPECT_EQ(s.result, stock::AdjustmentSave::Result::Saved);
    EXPECT_EQ(rows("SELECT BillNo, SRNO, ICode, Qnty FROM SLD ORDER BY SRNO"), "A00001|1|C3|-5\nA00001|2|C3|-1");
    // The copied line keeps its own date; the new line has the date box's.
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM SLD WHERE VDate = ? AND SRNO = 1", {QDate(2026, 3, 1)}), "1");
    EXPECT_EQ(vt::one("SELECT COUNT(*) FROM SLD WHERE VDate = ? AND SRNO = 2", {QDate(2026, 3, 5)}), "1");
    EXPECT_DOUBLE_EQ(stockOf("C3", "B1"), 24);
    EXPECT_DOUBLE_EQ(stockOf("W1", "B2"), 40);
    // Removed at another counter meanwhile: the save is refused and writes nothing.
    EXPECT_EQ(stock::reopenAdjustment(AccLib::gConn, kReopenedAdjustment, QStringLiteral("A00001")), 2);
    EXPECT_TRUE(stock::removeAdjustment(AccLib::gConn, QStringLiteral("A00001")));
    EXPECT_DOUBLE_EQ(stockOf("C3", "B1"), 30);
    token.clear();
    EXPECT_EQ(adjustmentSaved(kReopenedAdjustment, QStringLiteral("A00001"), token).result,
              stock::AdjustmentSave::Result::Removed);
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_FALSE(stock::removeAdjustment(AccLib::gConn, QStringLiteral("A00001")));
}

// A statement failing halfway leaves nothing; the retry saves once, under the first number.
TEST_P(Adjustment, AFailedSaveLeavesNothing) {
    line(kNewAdjustment, "C3", "Soap", "B1", "25");
    line(kNewAdjustment, "W1", "Rice", "B2", "35");
    failInserts("SLD", "ICode", "W1");
    QString token;
    EXPECT_ANY_THROW(adjustmentSaved(kNewAdjustment, {}, token));
    EXPECT_EQ(vt::count("SLD"), 0);
    EXPECT_EQ(vt::count("SLDPARK"), 2);
    EXPECT_DOUBLE_EQ(stockOf("C3", "B1"), 30);
    stopFailing("SLD");
    EXPECT_EQ(adjustmentSaved(kNewAdjustment, {}, token).number, QStringLiteral("A00001"));
    EXPECT_EQ(vt::count("SLD"), 2);
}

// The stored lines page by number and serial.
TEST_P(Adjustment, StoredLinesPageByNumber) {
    for (int n = 0; n < 3; ++n) {
        line(kNewAdjustment, "C3", "Soap", "B1", QString::number(20 - n));
        line(kNewAdjustment, "W1", "Rice", "B2", QString::number(30 - n));
        QString token;
        adjustmentSaved(kNewAdjustment, {}, token);
    }
    QStringList seen;
    QString after;
    int afterSr = 0;
    for (;;) {
        const auto page = stock::storedAdjustmentLines(AccLib::gConn, after, afterSr, 4);
        if (page.empty()) break;
        for (const auto& r : page) seen << r.number + QLatin1Char('/') + QString::number(r.srNo);
        after = page.back().number;
        afterSr = page.back().srNo;
    }
    EXPECT_EQ(seen.join(QLatin1Char(' ')).toStdString(), "A00001/1 A00001/2 A00002/1 A00002/2 A00003/1 A00003/2");
}

VT_BOTH_ENGINES(Adjustment);

}  // namespace
