// The one save of a sale bill, driven as the forms drive it (a filled SaleBill), in both
// engines: whole rows compared with figures worked out by hand, refusals that write nothing,
// a statement made to fail halfway, the recalled bill, the booked purchase and the print buffer.
#include <gtest/gtest.h>

#include <QDate>
#include <QSqlRecord>
#include <cmath>
#include <functional>

#include "core/accvalues.h"
#include "core/amountwords.h"
#include "core/globals.h"
#include "core/parking.h"
#include "documents/lines.h"
#include "platform/rows.h"
#include "sales/recall.h"
#include "sales/salepurchase.h"
#include "sales/save.h"
#include "schema/builder.h"
#include "support/fixture.h"

using namespace sales;

// Rows compared as one text, so that a failure shows them.
std::string text(const QStringList& rows) { return rows.join(QLatin1Char('\n')).toStdString(); }
#define EXPECT_ROWS(actual, ...) EXPECT_EQ(text(actual), text(QStringList __VA_ARGS__))

namespace {

// A value as the test compares it: numbers by their value, dates as ISO text.
QString norm(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QStringLiteral("<null>");
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
    if (v.metaType().id() == QMetaType::QTime) return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    if (ok && v.metaType().id() != QMetaType::QString) return QString::number(d, 'g', 12);
    if (ok && v.toString().contains(QLatin1Char('.'))) return QString::number(d, 'g', 12);
    return v.toString();
}

class SaveBill : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ADMIN");
        AccLib::gSmsSaleText.clear();
        AccLib::gSmsRepairText.clear();
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES ('0', '0')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('SALE', 'Sales A/c')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CASH', 'Cash')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('BANK', 'Bank A/c'), ('PUR', 'Purchase A/c')");  // the posting's books
        company("INSERT INTO HEAD (AcNo, AcName, MNo) VALUES ('V1', 'Vendor One', '9800000001')");
        for (auto [code, name, prate] : {std::tuple{"I1", "Soap", 40.0}, std::tuple{"I2", "Oil", 90.0}}) {
            company("INSERT INTO PRODUCT (Icode, IName, PRate, PTax) VALUES (?, ?, ?, '')",
                    {QString::fromLatin1(code), QString::fromLatin1(name), prate});
            company("INSERT INTO BATCH (ICode, Bhno, IName, OpQty, CurQty, LotNo) VALUES (?, 'B1', ?, 10, 10, ?)",
                    {QString::fromLatin1(code), QString::fromLatin1(name), QStringLiteral("L") + QString::fromLatin1(code)});
        }
    }

    void park(const QString& slot, const char* recType, const char* icode, double qty, double rate, int srno,
              const QString& counter = QStringLiteral("C1")) {
        company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, SRNO, LotNo) "
                "VALUES (?, ?, ?, ?, ?, 'B1', ?, 0, ?, ?, ?, ?)",
                {counter, slot, QString::fromLatin1(recType), QString::fromLatin1(icode), QString::fromLatin1(icode), qty,
                 rate, qty * rate, double(srno), QStringLiteral("L") + QString::fromLatin1(icode)});
    }

    // A bill of frmSale2 in slot "1" of counter C1: 2 soap at 50 and 1 oil at 100.
    SaleBill mainBill() {
        park(QStringLiteral("1"), "S", "I1", 2, 50, 1);
        park(QStringLiteral("1"), "S", "I2", 1, 100, 2);
        SaleBill b;
        b.form = documents::SaleForm::Sale2;
        b.counterId = QStringLiteral("C1");
        b.slot = QStringLiteral("1");
        b.series = QStringLiteral("S");
        b.shownBillNo = QStringLiteral("S000000001");
        b.dateText = QStringLiteral("05/03/2026");
        b.acNo = QStringLiteral("CSALE");
        b.acName = QStringLiteral("typed name");
        b.userName = QStringLiteral("ADMIN");
        b.sAmt = QStringLiteral("200");
        b.bAmt = QStringLiteral("200");
        b.cashAmt = QStringLiteral("150");
        b.cardAmt = QStringLiteral("50");
        b.cardNo = QStringLiteral("4111 1111 1111 1234");
        b.payType = QStringLiteral("Cash");
        return b;
    }

    SaleBill counterBill() {
        SaleBill b = mainBill();
        company("DELETE FROM SLDPARK");
        b.form = documents::SaleForm::Sale1;
        b.slot = QStringLiteral("1");
        GridLine a;
        a.row = 1, a.icode = "I1", a.iname = "Soap", a.bhno = "B1", a.rate = "50", a.qty = "2", a.total = "100";
        GridLine skipped;
        skipped.row = 2, skipped.icode = "I2", skipped.qty = "0", skipped.free = "3";
        GridLine c;
        c.row = 3, c.icode = "I2", c.iname = "Oil", c.bhno = "B1", c.rate = "100", c.qty = "1", c.total = "100";
        b.soldLines = {a, skipped, c};
        b.cashAmt = QStringLiteral("150");
        b.cardAmt.clear();
        b.chequeAmt = QStringLiteral("50");
        return b;
    }

    SaveResult save(SaleBill& b) {
        return saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
    }

    QStringList rows(const QString& sql, const platform::Params& p = {}) {
        QStringList out;
        for (const QSqlRecord& r : platform::select(AccLib::gConn, sql, p)) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i) cells << norm(r.value(i));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    struct Counts {
        int sale, sld, park, ledger, viewlog;
        bool operator==(const Counts&) const = default;
    };
    Counts counts() {
        return {vt::count("SALE"), vt::count("SLD"), vt::count("SLDPARK"), vt::count("LEDTBL"),
                int(platform::scalar(AccLib::gMasterConn, QStringLiteral("SELECT COUNT(*) FROM VIEWLOG")).toLongLong())};
    }
};

TEST_P(SaveBill, MainFormBillIsWrittenWhole) {
    park(QStringLiteral("2"), "S", "I1", 1, 50, 1);                         // another slot of this counter
    park(QStringLiteral("1"), "S", "I1", 1, 50, 1, QStringLiteral("C2"));  // another counter's slot "1"
    SaleBill b = mainBill();
    const SaveResult r = save(b);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_EQ(r.billNo, QStringLiteral("S000000001"));
    EXPECT_TRUE(r.created);
    EXPECT_EQ(r.acName, QStringLiteral("COUNTER SALE"));

    EXPECT_ROWS(rows("SELECT Sr, BillNo, VDate, AcNo, AcName, SAmt, BAmt, CASHAMT, CARDAMT, CHQAMT, BalAmt, Pamt_Type, "
                   "CardNo, CounterNo, VOUCHERTYPE, InvUser, DRCRNO FROM SALE"), {"S|S000000001|2026-03-05|CSALE|COUNTER SALE|200|200|150|50|0|200|Cash|XXXX XXXX XXXX 1234|B|M|ADMIN|"});
    EXPECT_ROWS(rows("SELECT BillNo, Sr, CounterNo, VDate, ICode, Qnty, Rate, Total, SRNO, Rec_Type FROM SLD ORDER BY SRNO"), {"S000000001|S|B|2026-03-05|I1|2|50|100|1|S", "S000000001|S|B|2026-03-05|I2|1|100|100|2|S"});
    // The slot is empty; the other slot and the other counter keep their lines.
    EXPECT_ROWS(rows("SELECT COUNTERID, SLOT FROM SLDPARK ORDER BY COUNTERID, SLOT"), {"C1|2", "C2|1"});
    EXPECT_ROWS(rows("SELECT ICode, CurQty FROM BATCH ORDER BY ICode"), {"I1|8", "I2|9"});
    EXPECT_ROWS(rows("SELECT Icode, CurQty FROM PRODUCT ORDER BY Icode"), {"I1|8", "I2|9"});
    EXPECT_EQ(vt::one("SELECT SUM(DRAMT) - SUM(CRAMT) FROM LEDTBL WHERE BILLNO = 'S000000001'").toDouble(), 0.0);
    EXPECT_GT(vt::count("LEDTBL", "BILLNO = 'S000000001'"), 0);
    const auto audit = platform::select(AccLib::gMasterConn,
                                        QStringLiteral("SELECT Billno, BillDate, BillAmt, Disc, Type, UserName FROM VIEWLOG"));
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(norm(audit[0].value(0)) + "|" + norm(audit[0].value(1)) + "|" + norm(audit[0].value(2)) + "|" +
                  norm(audit[0].value(3)) + "|" + norm(audit[0].value(4)) + "|" + norm(audit[0].value(5)),
              QStringLiteral("S000000001|05/03/2026|200|Create|Sale|ADMIN"));
    // The time of day is kept.
    EXPECT_FALSE(vt::one("SELECT InvTime FROM SALE").isEmpty());

    // The next bill of the slot draws the next number.
    SaleBill next = mainBill();
    EXPECT_EQ(save(next).billNo, QStringLiteral("S000000002"));
}

TEST_P(SaveBill, RecalledBillIsReplacedNotDuplicated) {
    SaleBill b = mainBill();
    ASSERT_EQ(save(b).outcome, SaveOutcome::Saved);
    const QString invTime = vt::one("SELECT InvTime FROM SALE");
    // The recall's working copy in slot "B": one soap only now.
    park(QStringLiteral("B"), "S", "I1", 1, 50, 1);
    SaleBill again = mainBill();
    company("DELETE FROM SLDPARK WHERE SLOT = '1'");
    again.slot = QStringLiteral("B");
    again.recalled = true;
    again.sAmt = again.bAmt = QStringLiteral("50");
    again.cashAmt = QStringLiteral("50");
    again.cardAmt.clear();
    const SaveResult r = save(again);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_EQ(r.billNo, QStringLiteral("S000000001"));
    EXPECT_FALSE(r.created);
    EXPECT_ROWS(rows("SELECT BillNo, BAmt FROM SALE"), {"S000000001|50"});
    EXPECT_EQ(vt::one("SELECT InvTime FROM SALE"), invTime);
    EXPECT_ROWS(rows("SELECT ICode, Qnty FROM SLD"), {"I1|1"});
    // The oil the edit took out of the bill is back in stock.
    EXPECT_ROWS(rows("SELECT ICode, CurQty FROM BATCH ORDER BY ICode"), {"I1|9", "I2|10"});
    EXPECT_EQ(platform::scalar(AccLib::gMasterConn, QStringLiteral("SELECT COUNT(*) FROM VIEWLOG WHERE Disc = 'Modify'"))
                  .toInt(),
              1);

    // A recalled bill that another counter deleted meanwhile is refused, nothing written.
    company("DELETE FROM SALE");
    park(QStringLiteral("B"), "S", "I1", 1, 50, 1);
    SaleBill gone = again;
    EXPECT_EQ(save(gone).outcome, SaveOutcome::RecalledBillGone);
    EXPECT_EQ(vt::count("SALE"), 0);
}

// Packing slips and order imports name a bill's lines by their row key: the recall's working copy
// keeps each stored line's key and the re-save writes the copy over those lines in place; an
// imported line keeps the order line it names.
TEST_P(SaveBill, RecalledBillKeepsItsLinesKeys) {
    SaleBill b = mainBill();
    ASSERT_EQ(save(b).outcome, SaveOutcome::Saved);
    company("UPDATE SLD SET POID = 77, PONO = 'SO00000004' WHERE ICode = 'I2'");
    const QString soap = vt::one("SELECT ID FROM SLD WHERE ICode = 'I1'"), oil = vt::one("SELECT ID FROM SLD WHERE ICode = 'I2'");
    company("INSERT INTO PSLIP (IID, SLIPNO, QNTY) VALUES (?, 1, 2)", {soap.toLongLong()});
    const parking::Slot copy{QStringLiteral("C1"), QStringLiteral("B")};
    ASSERT_EQ(parking::copyIntoSlot(AccLib::gConn, copy, QStringLiteral("SLD"), {{"BillNo", "S000000001"}, {"Sr", "S"}},
                                    {documents::kSaleLine, documents::kReturnLine}),
              2);
    // Three soaps now, and a new line of oil beside the imported one.
    const qint64 parkedSoap = parking::findLine(AccLib::gConn, copy, "S", {{"ICode", QStringLiteral("I1")}});
    ASSERT_TRUE(parking::replaceLine(AccLib::gConn, copy, parking::byId(parkedSoap), {{"Qnty", 3.0}, {"Total", 150.0}}));
    park(QStringLiteral("B"), "S", "I2", 1, 100, 3);
    SaleBill again = mainBill();
    company("DELETE FROM SLDPARK WHERE SLOT = '1'");
    again.slot = QStringLiteral("B");
    again.recalled = true;
    again.sAmt = again.bAmt = again.cashAmt = QStringLiteral("350");
    again.cardAmt.clear();
    const SaveResult r = save(again);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_ROWS(rows("SELECT s.ICode, s.Qnty, s.POID, s.PONO, s.BillNo, s.CounterNo FROM SLD s JOIN PSLIP p ON p.IID = s.ID"),
                {"I1|3|<null>|<null>|S000000001|B"});
    EXPECT_EQ(vt::one("SELECT ID FROM SLD WHERE POID = 77"), oil);
    EXPECT_ROWS(rows("SELECT ICode, Qnty, SRNO FROM SLD ORDER BY SRNO"), {"I1|3|1", "I2|1|2", "I2|1|3"});
    // The stock follows the lines: one more soap and one more oil taken.
    EXPECT_ROWS(rows("SELECT ICode, CurQty FROM BATCH ORDER BY ICode"), {"I1|7", "I2|8"});
    EXPECT_EQ(vt::count("SLDPARK"), 0);
}

// A packing slip names the bill's lines by their row key: the bill is not deleted while a slip
// packs it, nor saved holding less of a line than the slip packs of it (the line taken out, or
// its quantity lowered), and nothing is written; an edit that keeps what is packed is saved.
TEST_P(SaveBill, APackedBillIsNeitherDeletedNorEditedBelowWhatIsPacked) {
    SaleBill b = mainBill();
    ASSERT_EQ(save(b).outcome, SaveOutcome::Saved);
    const qint64 soap = vt::one("SELECT ID FROM SLD WHERE ICode = 'I1'").toLongLong();
    company("INSERT INTO PSLIP (IID, SLIPNO, ICODE, INAME, QNTY) VALUES (?, 7, 'I1', 'Soap', 2)", {soap});
    const parking::Slot copy{QStringLiteral("C1"), QStringLiteral("B")};
    const QStringList stored = rows("SELECT ID, ICode, Qnty FROM SLD ORDER BY ID");

    posting::MissingAccounts missing;
    QString refused;
    EXPECT_EQ(deleteSaleBill(AccLib::gConn, AccLib::gMasterConn, {QStringLiteral("S000000001"), QStringLiteral("S"), {}, 0},
                             missing, &refused),
              DeleteOutcome::Packed);
    EXPECT_EQ(refused, QStringLiteral("The bill S000000001 is packed in the packing slip 7 (Soap); it is not deleted."));
    EXPECT_EQ(rows("SELECT ID, ICode, Qnty FROM SLD ORDER BY ID"), stored);
    EXPECT_EQ(vt::count("SALE"), 1);

    struct Edit {
        const char* what;
        std::function<void()> change;
        SaveOutcome outcome;
    };
    const auto parkedSoap = [&] { return parking::findLine(AccLib::gConn, copy, "S", {{"ICode", QStringLiteral("I1")}}); };
    const std::vector<Edit> edits = {
        {"soap lowered below what is packed",
         [&] { parking::replaceLine(AccLib::gConn, copy, parking::byId(parkedSoap()), {{"Qnty", 1.0}, {"Total", 50.0}}); },
         SaveOutcome::PackedBeyond},
        {"soap taken out", [&] { parking::removeLine(AccLib::gConn, copy, parking::byId(parkedSoap())); }, SaveOutcome::PackedBeyond},
        {"the oil changed, the soap kept", [&] { company("UPDATE SLDPARK SET Qnty = 2, Total = 200 WHERE ICode = 'I2'"); },
         SaveOutcome::Saved},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        company("DELETE FROM SLDPARK");
        ASSERT_EQ(parking::copyIntoSlot(AccLib::gConn, copy, QStringLiteral("SLD"), {{"BillNo", "S000000001"}, {"Sr", "S"}},
                                        {documents::kSaleLine, documents::kReturnLine}),
                  2);
        e.change();
        SaleBill again = mainBill();
        company("DELETE FROM SLDPARK WHERE SLOT = '1'");
        again.slot = QStringLiteral("B");
        again.recalled = true;
        const SaveResult r = save(again);
        EXPECT_EQ(r.outcome, e.outcome) << r.detail.toStdString();
        if (e.outcome == SaveOutcome::PackedBeyond) {
            EXPECT_EQ(r.detail, QStringLiteral("The packing slip 7 packs more of Soap than this bill now holds; nothing was saved."));
            EXPECT_EQ(rows("SELECT ID, ICode, Qnty FROM SLD ORDER BY ID"), stored);
        }
    }
    EXPECT_ROWS(rows("SELECT ICode, Qnty FROM SLD ORDER BY ID"), {"I1|2", "I2|2"});
    // Once the slip is gone, so can the bill be.
    company("DELETE FROM PSLIP");
    EXPECT_EQ(deleteSaleBill(AccLib::gConn, AccLib::gMasterConn, {QStringLiteral("S000000001"), QStringLiteral("S"), {}, 0}, missing),
              DeleteOutcome::Deleted);
    EXPECT_EQ(vt::count("SLD"), 0);
}

// Two counters import one order line: the save checks under the line's key that what is left of
// it covers the bill's lines naming it (the recalled bill's own stored lines left out).
TEST_P(SaveBill, ImportedLinesCannotTakeMoreThanTheirOrderLineHasLeft) {
    company("INSERT INTO SLD (Sr, BillNo, Rec_Type, ICode, IName, Qnty) VALUES ('SO', 'SO00000001', 'O', 'I1', 'Soap', 3)");
    const QString orderLine = vt::one("SELECT ID FROM SLD WHERE Rec_Type = 'O'");
    SaleBill first = mainBill();
    company("UPDATE SLDPARK SET POID = ?, PONO = 'WEB-7' WHERE ICode = 'I1'", {orderLine.toLongLong()});
    park(QStringLiteral("1"), "S", "I1", 2, 50, 1, QStringLiteral("C2"));
    company("UPDATE SLDPARK SET POID = ? WHERE COUNTERID = 'C2'", {orderLine.toLongLong()});
    ASSERT_EQ(save(first).outcome, SaveOutcome::Saved);

    SaleBill second = mainBill();
    company("DELETE FROM SLDPARK WHERE COUNTERID = 'C1'");
    second.counterId = QStringLiteral("C2");
    second.sAmt = second.bAmt = QStringLiteral("100");
    second.cashAmt = QStringLiteral("100");
    second.cardAmt.clear();
    const Counts before = counts();
    const SaveResult refused = save(second);
    EXPECT_EQ(refused.outcome, SaveOutcome::OrderLineShort);
    EXPECT_EQ(refused.detail, QStringLiteral("Soap"));
    EXPECT_EQ(counts(), before);

    // The first bill recalled and raised to the whole order line: its own 2 are not counted twice.
    const parking::Slot copy{QStringLiteral("C1"), QStringLiteral("B")};
    parking::copyIntoSlot(AccLib::gConn, copy, QStringLiteral("SLD"), {{"BillNo", "S000000001"}, {"Sr", "S"}}, {"S", "L"});
    company("UPDATE SLDPARK SET Qnty = 3, Total = 150 WHERE COUNTERID = 'C1' AND ICode = 'I1'");
    SaleBill again = mainBill();
    company("DELETE FROM SLDPARK WHERE COUNTERID = 'C1' AND SLOT = '1'");
    again.slot = QStringLiteral("B");
    again.recalled = true;
    again.sAmt = again.bAmt = again.cashAmt = QStringLiteral("250");
    again.cardAmt.clear();
    const SaveResult raised = save(again);
    EXPECT_EQ(raised.outcome, SaveOutcome::Saved) << raised.detail.toStdString();
    EXPECT_EQ(vt::one("SELECT SUM(Qnty) FROM SLD WHERE POID = ?", {orderLine.toLongLong()}).toDouble(), 3.0);
}

// Every refusal leaves the database as it was and the bill as the form holds it.
TEST_P(SaveBill, RefusalsWriteNothing) {
    master("UPDATE PMETER SET ALLOWMODIFY = '0'");
    const struct {
        const char* what;
        std::function<void(SaleBill&)> change;
        SaveOutcome outcome;
    } cases[] = {
        {"tender short by a cent", [](SaleBill& b) { b.cardAmt = "49.99"; }, SaveOutcome::TenderMismatch},
        {"account missing", [](SaleBill& b) { b.acNo = "NOPE"; }, SaveOutcome::NoAccount},
        {"no lines in the slot", [](SaleBill& b) { b.slot = "3"; }, SaveOutcome::NoLines},
        {"short mobile", [](SaleBill& b) { b.customer.keep = true, b.customer.mobile = "98765"; }, SaveOutcome::BadMobile},
        {"date not a date", [](SaleBill& b) { b.dateText = "31/02/20x6"; }, SaveOutcome::BadDate},
    };
    SaleBill base = mainBill();
    const Counts before = counts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaleBill b = base;
        c.change(b);
        EXPECT_EQ(save(b).outcome, c.outcome);
        EXPECT_EQ(counts(), before);
    }
    // The credit limit: 5000, with 4800 of this account's bills in the month.
    company("INSERT INTO HEAD (AcNo, AcName) VALUES ('C9', 'Credit Customer')");
    company("INSERT INTO SALE (Sr, BillNo, AcNo, VDate, BAmt) VALUES ('Z', 'Z000000001', 'C9', ?, 4800)", {QDate(2026, 3, 2)});
    SaleBill credit = base;
    credit.acNo = "C9";
    credit.creditLimit = 5000;
    credit.bAmt = credit.sAmt = "300";
    credit.cashAmt = "300";
    credit.cardAmt.clear();
    const SaveResult r = save(credit);
    EXPECT_EQ(r.outcome, SaveOutcome::CreditExceeded);
    EXPECT_TRUE(r.detail.startsWith(QStringLiteral("Balance  : "))) << r.detail.toStdString();
    EXPECT_EQ(vt::count("SALE"), 1);
}

// A statement that fails halfway (on a line, on the header) leaves nothing; the retry saves the
// bill once.
TEST_P(SaveBill, FailureHalfwayLeavesNothingAndRetrySavesOnce) {
    const struct {
        const char* what;
        const char* table;
        const char* column;
        const char* value;
    } cases[] = {{"second line", "SLD", "ICode", "I2"}, {"header", "SALE", "AcNo", "CSALE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        company("DELETE FROM SALE");
        company("DELETE FROM SLD");
        company("DELETE FROM LEDTBL");
        company("DELETE FROM SLDPARK");
        company("UPDATE BATCH SET CurQty = 10");
        company("UPDATE PRODUCT SET CurQty = 10");
        SaleBill b = mainBill();
        const Counts before = counts();
        failInserts(c.table, c.column, c.value);
        const SaveResult failed = save(b);
        EXPECT_EQ(failed.outcome, SaveOutcome::Failed);
        EXPECT_EQ(counts(), before);
        EXPECT_ROWS(rows("SELECT ICode, CurQty FROM BATCH ORDER BY ICode"), {"I1|10", "I2|10"});
        stopFailing(c.table);
        const SaveResult r = save(b);
        ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
        EXPECT_EQ(vt::count("SALE"), 1);
        EXPECT_EQ(vt::count("SLD"), 2);
        EXPECT_EQ(vt::count("SLDPARK"), 0);
    }
}

TEST_P(SaveBill, CounterFormWritesItsGridLines) {
    SaleBill b = counterBill();
    GridLine back;
    back.row = 1, back.icode = "I2", back.iname = "Oil", back.bhno = "B1", back.rate = "100", back.qty = "1", back.total = "100";
    b.returnLines = {back};
    b.sAmt = b.bAmt = QStringLiteral("200");
    b.coupon.redemptionData = QStringLiteral("redeemed-OK");
    const SaveResult r = save(b);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_ROWS(rows("SELECT Rec_Type, SRNO, ICode, Qnty, StkIn, StkOut, CounterNo FROM SLD ORDER BY Rec_Type, SRNO"), {"L|1|I2|1|0|1|B", "S|1|I1|2|0|2|B", "S|3|I2|1|0|1|B"});
    EXPECT_ROWS(rows("SELECT Pamt_Type, CHQAMT, QTYPE, CRVNREMARK FROM SALE"), {"Cash|50|Quopn|redeemed-"});
    // 2 soap sold; oil: 1 sold, 1 taken back.
    EXPECT_ROWS(rows("SELECT ICode, CurQty FROM BATCH ORDER BY ICode"), {"I1|8", "I2|10"});
}

TEST_P(SaveBill, NegativeStockRefusedUnderTheLock) {
    master("UPDATE PMETER SET Negative = '1'");
    company("UPDATE BATCH SET OpQty = 1, CurQty = 1 WHERE ICode = 'I1'");
    SaleBill b = mainBill();  // takes 2 soap of 1
    const Counts before = counts();
    const SaveResult r = save(b);
    EXPECT_EQ(r.outcome, SaveOutcome::StockShort);
    EXPECT_EQ(r.detail, QStringLiteral("Soap"));
    EXPECT_EQ(counts(), before);
    // The refusal spent no number, and the bill saved once the stock is there carries its own
    // number on every line.
    company("UPDATE BATCH SET OpQty = 5, CurQty = 5 WHERE ICode = 'I1'");
    const SaveResult again = save(b);
    ASSERT_EQ(again.outcome, SaveOutcome::Saved) << again.detail.toStdString();
    EXPECT_EQ(again.billNo, QStringLiteral("S000000001"));
    EXPECT_ROWS(rows("SELECT BillNo, COUNT(*) FROM SLD GROUP BY BillNo"), {"S000000001|2"});
    EXPECT_ROWS(rows("SELECT ICode, CurQty FROM BATCH ORDER BY ICode"), {"I1|3", "I2|9"});
}

TEST_P(SaveBill, PurchaseBookedFromTheSale) {
    SaleBill b = mainBill();
    company("DELETE FROM BATCH WHERE ICode = 'I2'");  // the oil's batch is made by the booking
    b.autoPurchase = true;
    b.vendorAcNo = QStringLiteral("V1");
    const SaveResult r = save(b);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    EXPECT_EQ(r.purchaseNo, QStringLiteral("P00001"));
    EXPECT_ROWS(rows("SELECT Billno, Sr, PBillNo, SBILLNO, AcNo, AcName, SAmt, BAmt, RECAMT, BALAMT, Pamt_Type FROM PUR"), {"P00001|P|S000000001|S000000001|V1|Vendor One|170|170|170|0|C"});
    EXPECT_ROWS(rows("SELECT BillNo, Rec_Type, ICode, BhNo, Qnty, Rate, Total, StkIn, SRNO, SBILLNO FROM SLD "
                   "WHERE Rec_Type = 'P' ORDER BY SRNO"), {"P00001|P|I1|B1|2|40|80|2|1|S000000001", "P00001|P|I2|B1|1|90|90|1|2|S000000001"});
    // The batch made for the oil takes the line's batch number; sale and purchase cancel out.
    EXPECT_ROWS(rows("SELECT ICode, Bhno, Style, CurQty FROM BATCH ORDER BY ICode"), {"I1|B1|<null>|10", "I2|B1|B1|0"});

    // An unknown vendor refuses only the purchase.
    SaleBill other = mainBill();
    other.autoPurchase = true;
    other.vendorAcNo = QStringLiteral("NOPE");
    const SaveResult r2 = save(other);
    ASSERT_EQ(r2.outcome, SaveOutcome::Saved);
    EXPECT_TRUE(r2.purchaseNo.isEmpty());
    ASSERT_FALSE(r2.notices.empty());
    EXPECT_EQ(r2.notices.front().text, QStringLiteral("Invalid Supplier !!"));
    EXPECT_EQ(vt::count("PUR"), 1);
}

TEST_P(SaveBill, StoredModeFillsThePrintBuffer) {
    SaleBill b = counterBill();
    b.stored = true;
    b.saleBillFormat = QStringLiteral("RPTFormat");
    b.bAmt = QStringLiteral("200.50");
    b.cashAmt = QStringLiteral("150.50");
    AccLib::gCompanyName = QStringLiteral("Fenwarp Stores");
    const SaveResult r = save(b);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();
    QStringList lines;
    for (const QSqlRecord& rec : platform::select(
             AccLib::gTempConn, QStringLiteral("SELECT Icode, Rate, Qnty, srno, PAGENO, CHNO FROM LOCALSLD ORDER BY CASE WHEN srno IS NULL THEN 1 ELSE 0 END, srno")))
        lines << QStringList{rec.value(0).toString(), rec.value(1).toString(), rec.value(2).toString(),
                             rec.value(3).toString(), rec.value(4).toString(), rec.value(5).toString()}
                     .join('|');
    EXPECT_EQ(lines, (QStringList{"I1|50.00|2|1|1|PCS", "I2|100.00|1|2|2|PCS", "|||||"}));
    const auto head = platform::select(AccLib::gTempConn, QStringLiteral("SELECT MCompany, Bamt, InWord FROM LOCALSALE"));
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0].value(0).toString(), QStringLiteral("For  Fenwarp Stores"));
    EXPECT_EQ(head[0].value(1).toString(), QStringLiteral("200.50"));
    EXPECT_EQ(head[0].value(2).toString(), AccLib::AmountInWords(200));  // 200.5 to the even 200
    EXPECT_EQ(vt::count("SLD"), 2);
}

// The booked purchase's totals, worked by hand: line discount and lot discount, the sale's bill
// discount lowering only the tax base, the inclusive part, tax on the batch's MRP.
TEST_P(SaveBill, BookedPurchaseTotals) {
    company("INSERT INTO TAX (TaxCode, TaxRate, STax, OnMrp, OnInclusive) VALUES ('T5', 5, 0, '0', '0'), "
            "('IN7', 5, 7, '0', '1'), ('IN5', 5, 5, '0', '1'), ('M5', 5, 0, '1', '0')");
    company("INSERT INTO BATCH (ICode, Bhno, Mrp, LotNo) VALUES ('M', 'B1', 120, 'LM')");
    const struct {
        const char* what;
        const char* tax;
        double total, disc, lotDisc, qty, billDisc;
        double sAmt, discAmt, taxAmt, bAmt;
    } cases[] = {
        {"discounts", "T5", 1000, 10, 20, 1, 0, 1000, 120, 44, 924},
        {"bill discount lowers the tax base", "T5", 1000, 10, 20, 1, 10, 1000, 120, 39.6, 920},
        {"inclusive 7: 976.5 to the even 976", "IN7", 1000, 0, 0, 1, 0, 1000, 0, 46.5, 976},
        {"inclusive 5: 997.5 to the even 998", "IN5", 1000, 0, 0, 1, 0, 1000, 0, 47.5, 998},
        {"tax on the MRP", "M5", 300, 0, 0, 3, 0, 300, 0, 18, 318},
        {"no tax row", "NONE", 500, 0, 0, 1, 0, 500, 0, 0, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        company("DELETE FROM SLD");
        company("INSERT INTO SLD (Sr, BillNo, Rec_Type, ICode, BhNo, Tax, Total, Disc, LotDisc, Qnty) "
                "VALUES ('P', 'P00001', 'P', 'M', 'B1', ?, ?, ?, ?, ?)",
                {QString::fromLatin1(c.tax), c.total, c.disc, c.lotDisc, c.qty});
        const PurchaseTotals t = purchaseTotals(AccLib::gConn, QStringLiteral("P00001"), c.billDisc);
        EXPECT_DOUBLE_EQ(t.sAmt, c.sAmt);
        EXPECT_DOUBLE_EQ(t.discAmt, c.discAmt);
        EXPECT_NEAR(t.taxAmt, c.taxAmt, 1e-9);
        EXPECT_DOUBLE_EQ(t.bAmt, c.bAmt);
    }
}

// The bill's time of day: a server column made as a date or text by an earlier schema run
// becomes a time, keeping the times it holds; the save writes the time of day in both engines.
TEST_P(SaveBill, TimeOfDayColumnKeepsItsTimes) {
    SaleBill b = mainBill();
    ASSERT_EQ(save(b).outcome, SaveOutcome::Saved);
    EXPECT_TRUE(QTime::fromString(vt::one("SELECT InvTime FROM SALE").left(8), QStringLiteral("HH:mm:ss")).isValid())
        << vt::one("SELECT InvTime FROM SALE").toStdString();
    if (!server()) return;
    company("DELETE FROM SALE");
    company("ALTER TABLE sale ALTER COLUMN invtime TYPE varchar(12) USING NULL");
    company("INSERT INTO SALE (Sr, BillNo, InvTime) VALUES ('S', 'S000000001', '02:56:33 PM'), ('S', 'S000000002', 'noon')");
    schema::Targets targets;
    targets.company = &AccLib::gConn;
    schema::runSchema(targets);
    EXPECT_EQ(vt::one("SELECT data_type FROM information_schema.columns WHERE table_schema = current_schema() "
                      "AND table_name = 'sale' AND column_name = 'invtime'"),
              QStringLiteral("time without time zone"));
    EXPECT_ROWS(rows("SELECT BillNo, InvTime FROM SALE ORDER BY BillNo"), {"S000000001|14:56:33", "S000000002|<null>"});
}

VT_BOTH_ENGINES(SaveBill);

}  // namespace
