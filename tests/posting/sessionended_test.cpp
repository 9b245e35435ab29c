// Every kind of document save with its server session ended while it waits for a row lock that
// a second session holds, after the rows it had locked before were sent (the cluster's superuser
// ends it from a third session): nothing of the save is stored, not a line, header, posting or
// stock figure, and the lines wait in their slot; the operator is told that it was not stored;
// the same save tried again stores the document once.
#include <gtest/gtest.h>

#include <QSqlRecord>
#include <functional>

#include "accounts/vouchers.h"
#include "core/globals.h"
#include "core/parking.h"
#include "documents/batchrule.h"
#include "documents/purchasetotals.h"
#include "platform/db.h"
#include "platform/guard.h"
#include "platform/rows.h"
#include "posting/documentsave.h"
#include "posting/stock.h"
#include "purchases/lines.h"
#include "purchases/save.h"
#include "purchases/totals.h"
#include "sales/salereturn.h"
#include "sales/save.h"
#include "stock/adjustment.h"
#include "stock/conversion.h"
#include "support/fixture.h"
#include "support/sessions.h"

namespace {

// Takes six kinds of document through one pattern. A function per kind enters a document with two
// lines or postings and returns the row to be held together with a callable that saves it; the
// test compares a snapshot of the tables from before the interrupted save with one from after it,
// then calls the same callable again. The functions share the global connections, counter K1 and
// the items and accounts that SetUp stores. After each kind its documents are deleted and the
// stock is recomputed, because the kinds run one after the other in the same company.
const QString kEndedCounter = QStringLiteral("K1");
// Day first, as gShortDateFormat is set in SetUp: 5 March 2026, the date the voucher gives as a
// QDate.
const QString kEndedDate = QStringLiteral("05/03/2026");
// The placeholders take the item code, then the batch. FOR UPDATE conflicts with the save's own
// lock on the row, which is what makes the save wait.
const QString kBatchLock = QStringLiteral("SELECT 1 FROM BATCH WHERE ICode = ? AND Bhno = ? FOR UPDATE");

// What the operator reads of a save that threw.
QString toldOf(const std::exception& e) { return platform::describe(e); }

// A document entered and ready to save.
struct Entered {
    // The row the second session holds: the last that the save locks of its kind, so that the
    // rows before it were locked and sent when the session is ended.
    QString lock;
    // The values for the placeholders of lock, in their order.
    platform::Params key;
    // Saves the document (the same one, with its token, each time): empty when it was stored,
    // else what the operator is told.
    std::function<QString()> save;
};

// enter is a function and not a finished document, so that a document is entered only when its
// turn comes, after the kind before it was cleared away.
struct EndedKind {
    const char* name;
    std::function<Entered()> enter;
    // What one stored document of the kind is: its headers, then its lines.
    const char* stored;
};

// Gives every kind the accounts, tax code, items and batches it needs. Both items are stocked
// alike, so that each document has a first row to lock and a later one to wait for.
class SessionEndedSave : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or a skip in the base class only returns from its own SetUp, so it has
        // to be asked for here; going on would run SQL without a company.
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ANIL");
        for (auto [no, name, type] :
             {std::tuple{"CSALE", "COUNTER SALE", ""}, std::tuple{"SALE", "Sales A/c", ""}, std::tuple{"CASH", "Cash A/c", ""},
              std::tuple{"C001", "Ravi", ""}, std::tuple{"RAM001", "RAM TRADERS", ""}, std::tuple{"PUR", "Purchase A/c", ""},
              std::tuple{"S001", "Mehta Traders", "S"}, std::tuple{"PDISC", "Purchase Discount", ""},
              std::tuple{"PROFF", "P Round Off", ""}, std::tuple{"POTH", "Purchase Other", ""},
              std::tuple{"TAX", "Input Tax", ""}, std::tuple{"PRET", "Pur Ret Adj", ""}})
            company("INSERT INTO HEAD (AcNo, AcName, AcType, Dr, Cr) VALUES (?, ?, ?, 0, 0)",
                    {QString::fromLatin1(no), QString::fromLatin1(name), QString::fromLatin1(type)});
        // Leaves exactly one settings row, whose account codes are those of the HEAD rows stored
        // above.
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (ALLOWMODIFY, Negative, PDiscAcno, PDiscAcname, PRoffAcNo, PRoffAcName, POtherAcNo, "
               "POtherAcName, TaxAcNo, TaxAcName, PRetAcno, PRetAcName) VALUES ('0', '0', 'PDISC', 'Purchase Discount', "
               "'PROFF', 'P Round Off', 'POTH', 'Purchase Other', 'TAX', 'Input Tax', 'PRET', 'Pur Ret Adj')");
        // The purchase lines name this code, V5, as their tax.
        company("INSERT INTO TAX (TaxCode, TaxType, TaxRate, STax, OnMrp, OnDiscount, OnInclusive) "
                "VALUES ('V5', 'Purchase', 5, 0, '0', '1', '0')");
        // The item that the conversion packs; it starts with no stock and no batch.
        company("INSERT INTO PRODUCT (Icode, IName, IGroup, CurQty, Weighingscale) VALUES ('G1', 'Gift Pack', 'Grocery', 0, 0)");
        // Each item has two batches of 1000, and its CurQty of 2000 is their sum, so the figures
        // agree before the first document.
        for (const char* code : {"I1", "I2"}) {
            const QString c = QString::fromLatin1(code);
            company("INSERT INTO PRODUCT (Icode, IName, IGroup, CurQty, Weighingscale) VALUES (?, ?, 'Grocery', 2000, 0)", {c, c});
            company("INSERT INTO BATCH (ICode, Bhno, IName, Mrp, SRate, PRate, OpQty, CurQty, LotNo) "
                    "VALUES (?, 'B1', ?, 15, 12, 2, 1000, 1000, ?)",
                    {c, c, QStringLiteral("9000000") + c.right(1)});
            // The batch is named by the item code and the price, I115.00 and I215.00. The purchase
            // makes its batches by the rule ICODE+MRP with a price of 15 and so meets a row that
            // already exists, which the second session can hold.
            company("INSERT INTO BATCH (ICode, Bhno, IName, Mrp, SRate, PRate, OpQty, CurQty, LotNo) "
                    "VALUES (?, ?, ?, 15, 12, 2, 1000, 1000, ?)",
                    {c, c + QStringLiteral("15.00"), c, QStringLiteral("9100000") + c.right(1)});
        }
    }

    // Everything a save of any kind writes, row by row.
    static std::vector<std::string> snapshot() {
        // The text of each query goes in before its rows, so a row cannot be taken for one of the
        // next table and a failed comparison shows which table differs. The row queries are
        // ordered, because a database promises no order without it and two equal tables could
        // compare as different.
        std::vector<std::string> all;
        for (const char* sql :
             {"SELECT COUNT(*) FROM SALE", "SELECT COUNT(*) FROM SALR", "SELECT COUNT(*) FROM PUR",
              "SELECT COUNT(*) FROM LEDTBL", "SELECT COUNT(*) FROM SAVETOKEN",
              "SELECT BillNo, Rec_Type, ICode, BhNo, Qnty FROM SLD ORDER BY BillNo, Rec_Type, ICode, BhNo",
              "SELECT COUNTERID, SLOT, Rec_Type, ICode, BhNo, Qnty FROM SLDPARK ORDER BY COUNTERID, SLOT, SRNO",
              "SELECT ICode, Bhno, CurQty FROM BATCH ORDER BY ICode, Bhno", "SELECT Icode, CurQty FROM PRODUCT ORDER BY Icode",
              "SELECT AcNo, Dr, Cr FROM HEAD ORDER BY AcNo"}) {
            all.push_back(sql);
            for (const QSqlRecord& r : platform::select(AccLib::gConn, QString::fromLatin1(sql))) {
                QStringList cells;
                // An empty value and an empty text both become an empty cell here.
                for (int i = 0; i < r.count(); ++i) cells << r.value(i).toString();
                all.push_back(cells.join(QLatin1Char('|')).toStdString());
            }
        }
        return all;
    }
};

// Parks two lines of 2 x 10 and 1 x 10, which make the 30 of the bill. SRNO takes the quantity, so
// I2 (1) stands before I1 (2) in the slot; the row held is still that of I2, as the later one in
// order of item code.
Entered sale() {
    for (auto [item, qty] : {std::pair{"I1", 2.0}, std::pair{"I2", 1.0}})
        platform::insertRow(AccLib::gConn, QStringLiteral("SLDPARK"),
                            {{"COUNTERID", kEndedCounter}, {"SLOT", QStringLiteral("1")}, {"Rec_Type", QStringLiteral("S")},
                             {"ICode", QString::fromLatin1(item)}, {"IName", QString::fromLatin1(item)},
                             {"BhNo", QStringLiteral("B1")}, {"Qnty", qty}, {"Free", 0.0}, {"Rate", 10.0},
                             {"Total", qty * 10}, {"SRNO", qty}});
    sales::SaleBill b;
    b.form = documents::SaleForm::Sale2;
    b.counterId = kEndedCounter;
    b.slot = QStringLiteral("1");
    b.series = QStringLiteral("S");
    b.dateText = kEndedDate;
    b.acNo = QStringLiteral("CSALE");
    b.userName = AccLib::gUserName;
    b.payType = QStringLiteral("Cash");
    b.sAmt = b.bAmt = b.cashAmt = QStringLiteral("30");
    // The bill is captured by value, since the callable outlives this function. With mutable,
    // whatever a save changes in the bill is still there at the retry.
    return {kBatchLock, {QStringLiteral("I2"), QStringLiteral("B1")}, [b]() mutable {
                const sales::SaveResult r = sales::saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
                // This save reports a lost session in its result and not by an exception, so no
                // catch is needed.
                return r.outcome == sales::SaveOutcome::Saved ? QString() : r.detail;
            }};
}

// Enters two lines of 4 x 10 = 40 the way the program does: make the batch, park the line, then
// total the slot. The row held is batch I215.00, the second of the two made.
Entered purchase() {
    const purchases::Slot slot{kEndedCounter, purchases::kNewBillSlot};
    for (const char* item : {"I1", "I2"}) {
        purchases::LineEntry l;
        l.icode = l.iname = QString::fromLatin1(item);
        l.qty = 4;
        l.rate = l.nrate = 10;
        l.total = 40;
        l.mrp = l.srate = 15;
        l.tax = QStringLiteral("V5");
        l.size = l.colour = QStringLiteral("NILL");
        // The batch comes first, because its name and lot number go into the parked row.
        const documents::BatchResult made = documents::makeBatch(AccLib::gConn, QStringLiteral("ICODE+MRP"), l,
                                                                 {QStringLiteral("P"), {}, QStringLiteral("S001"), {}});
        l.bhno = made.bhno;
        // The serial number is asked for at each turn, after the line before it was parked, so the
        // second line follows the first.
        parking::addLine(AccLib::gConn, slot,
                         purchases::purchaseLineRow(l, QStringLiteral("P"), made.lotNo,
                                                    parking::nextSrNo(AccLib::gConn, slot, purchases::kPurchaseLine), 0));
    }
    purchases::PurchaseBill b;
    b.slot = slot;
    b.series = QStringLiteral("P");
    b.vdate = b.pdate = kEndedDate;
    b.acNo = QStringLiteral("S001");
    b.acName = QStringLiteral("Mehta Traders");
    b.pBillNo = QStringLiteral("INV-9");
    // The amounts are computed from the parked lines, so the bill agrees with its slot.
    const documents::PurchaseTotals t =
        documents::computePurchaseTotals(documents::purchaseSlotLines(AccLib::gConn, slot), {});
    b.sAmt = t.sAmt;
    b.taxAmt = t.taxAmt;
    b.discAmt = t.discAmt;
    b.bamt = t.bamt;
    // Made once, outside the callable, so that the first try and the retry carry the same token. A
    // token made inside it would turn the retry into another document.
    b.saveToken = posting::newSaveToken();
    return {kBatchLock, {QStringLiteral("I2"), QStringLiteral("I215.00")}, [b]() mutable {
                try {
                    const purchases::SaveOutcome out = purchases::savePurchase(AccLib::gConn, AccLib::gMasterConn, b);
                    // A refusal gives its own message, which differs from the lost-connection text
                    // the test expects, so a save refused for another reason does not pass as an
                    // interrupted one.
                    return out.refusal == purchases::SaveRefusal::None ? QString() : purchases::refusalMessage(out.refusal);
                } catch (const std::exception& e) {
                    return toldOf(e);
                }
            }};
}

// Enters a cash payment of 25 from the cash book to RAM TRADERS. Nothing is parked: the whole
// document is in the one VoucherLine, whose last value is the token that both tries share.
Entered voucher() {
    accounts::VoucherLine line{{}, QDate(2026, 3, 5), QStringLiteral("CASH"), QStringLiteral("Cash A/c"),
                                     QStringLiteral("RAM001"), QStringLiteral("RAM TRADERS"), QStringLiteral("25"),
                                     QStringLiteral("rent"), {}, {}, posting::newSaveToken()};
    // Its accounts are locked in their order: the party after the cash book.
    return {QStringLiteral("SELECT 1 FROM HEAD WHERE AcNo = ? FOR UPDATE"), {QStringLiteral("RAM001")}, [line]() mutable {
                try {
                    const accounts::VoucherSave r = accounts::saveVoucher(AccLib::gConn, accounts::cashPayment(), line);
                    // The word only has to differ from the empty text and from the lost-connection
                    // text, so that a refusal fails the test in either try.
                    return r.outcome == accounts::VoucherOutcome::Saved ? QString() : QStringLiteral("refused");
                } catch (const std::exception& e) {
                    return toldOf(e);
                }
            }};
}

// Parks a return of 2 pieces at 10 of each item and builds the document around the totals of that
// slot. The totals are taken after both lines are in, or the document would not match them.
Entered saleReturn() {
    const parking::Slot slot = salereturn::slotOf(kEndedCounter, false);
    for (const char* item : {"I1", "I2"}) {
        salereturn::AddRequest a;
        a.row.iCode = a.row.iName = QString::fromLatin1(item);
        a.row.bhNo = QStringLiteral("B1");
        a.row.qty = 2;
        a.row.rate = 10;
        a.dateText = kEndedDate;
        a.acNo = QStringLiteral("C001");
        a.acName = QStringLiteral("Ravi");
        salereturn::addLine(AccLib::gConn, slot, a);
    }
    const documents::SaleReturnTotals t = salereturn::calcTotals(AccLib::gConn, slot, QString(), 0);
    salereturn::ReturnDocument d;
    d.counter = kEndedCounter;
    d.series = QStringLiteral("L");
    // The number is asked for once, when the document is entered, and both tries carry it.
    d.shownNumber = salereturn::nextNumber(AccLib::gConn, d.series);
    d.dateText = kEndedDate;
    d.acNo = QStringLiteral("C001");
    d.acName = QStringLiteral("Ravi");
    d.payType = QStringLiteral("Credit");
    d.sAmt = t.boxes.sAmt;
    d.discAmt = t.boxes.discAmt;
    d.taxAmt = t.boxes.taxAmt;
    d.bAmt = t.boxes.returnAmt;
    d.incDiscount = t.boxes.incDiscount;
    return {kBatchLock, {QStringLiteral("I2"), QStringLiteral("B1")}, [d]() mutable {
                const salereturn::SaveResult r = salereturn::saveReturn(d, AccLib::gConn, AccLib::gMasterConn);
                return r.outcome == salereturn::SaveOutcome::Saved ? QString() : r.detail;
            }};
}

// Enters a count that differs from the 1000 in stock both ways: 990 makes I1 short by 10 and 1004
// makes I2 4 over, so one line lowers the stock and one raises it.
Entered adjustment() {
    const parking::Slot slot{kEndedCounter, stock::kAdjustmentSlot};
    for (auto [item, counted] : {std::pair{"I1", "990"}, std::pair{"I2", "1004"}}) {
        stock::AdjustmentEntry e;
        e.icode = e.iname = QString::fromLatin1(item);
        e.bhno = QStringLiteral("B1");
        // The present stock is read and not written as 1000, so the entry depends on the
        // recomputation that the test runs after each kind.
        e.curQty = QString::number(stock::adjustmentCurrentStock(AccLib::gConn, slot, e.icode, e.bhno, {}));
        e.actQty = QString::fromLatin1(counted);
        e.rate = 2;
        e.vdate = kEndedDate;
        stock::addAdjustmentLine(AccLib::gConn, slot, e);
    }
    // The document is built inside the capture, so the callable owns the one that both tries save.
    return {kBatchLock, {QStringLiteral("I2"), QStringLiteral("B1")}, [d = stock::AdjustmentDocument{slot, {}, {}}]() mutable {
                try {
                    const stock::AdjustmentSave s = stock::saveAdjustment(AccLib::gConn, d);
                    return s.result == stock::AdjustmentSave::Result::Saved ? QString() : QStringLiteral("not saved");
                } catch (const std::exception& e) {
                    return toldOf(e);
                }
            }};
}

// Parks I1 and I2 as the consumed lines and packs them into 3 of G1. The same 3 is given when the
// lines are parked and as the quantity of the packed entry.
Entered conversion() {
    const parking::Slot slot{kEndedCounter, stock::kConversionSlot};
    for (const char* item : {"I1", "I2"}) {
        const stock::ConsumedLine l{QString::fromLatin1(item), QString::fromLatin1(item), QStringLiteral("B1"), {}, {}, {}, {},
                                    {}, 2, 2, 5};
        stock::parkConsumedLine(AccLib::gConn, slot, l, 3);
    }
    stock::PackedEntry e;
    e.vdate = kEndedDate;
    e.icode = QStringLiteral("G1");
    e.iname = QStringLiteral("Gift Pack");
    // SetUp stores no batch of G1, so a G1B row left over from the interrupted save would show in
    // the snapshot.
    e.bhno = QStringLiteral("G1B");
    e.qty = 3;
    e.mrp = 50;
    e.srate = 40;
    e.prate = 10;
    // The packed batch (G1) sorts before the consumed ones.
    return {kBatchLock, {QStringLiteral("I2"), QStringLiteral("B1")}, [slot, e]() mutable {
                try {
                    const stock::ConversionSave s = stock::saveConversion(AccLib::gConn, slot, e);
                    return s.saved ? QString() : QStringLiteral("not saved");
                } catch (const std::exception& ex) {
                    return toldOf(ex);
                }
            }};
}

TEST_P(SessionEndedSave, NothingIsStoredTheOperatorIsToldAndTheRetryStoresItOnce) {
    // Each query joins the number of documents and the number of their lines with a bar, so one
    // text can be compared for all kinds. A voucher counts one VNo over its two LEDTBL rows; a
    // conversion counts the BillNo of its K line and then the other lines under that number, the
    // two consumed ones.
    const EndedKind kinds[] = {
        {"sale", sale, "SELECT (SELECT COUNT(*) FROM SALE) || '|' || (SELECT COUNT(*) FROM SLD WHERE Rec_Type = 'S')"},
        {"purchase", purchase, "SELECT (SELECT COUNT(*) FROM PUR) || '|' || (SELECT COUNT(*) FROM SLD WHERE Rec_Type = 'P')"},
        {"voucher", voucher, "SELECT COUNT(DISTINCT VNo) || '|' || COUNT(*) FROM LEDTBL"},
        {"sale return", saleReturn, "SELECT (SELECT COUNT(*) FROM SALR) || '|' || (SELECT COUNT(*) FROM SLD WHERE Rec_Type = 'L')"},
        {"stock adjustment", adjustment, "SELECT COUNT(DISTINCT BillNo) || '|' || COUNT(*) FROM SLD WHERE Rec_Type = 'A'"},
        {"conversion", conversion,
         "SELECT (SELECT COUNT(DISTINCT BillNo) FROM SLD WHERE Rec_Type = 'K') || '|' || "
         "(SELECT COUNT(*) FROM SLD WHERE Rec_Type <> 'K' AND BillNo IN (SELECT BillNo FROM SLD WHERE Rec_Type = 'K'))"},
    };
    for (const EndedKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Entered doc = kind.enter();
        // Taken after the document is entered, so the parked lines are part of what has to be left
        // unchanged.
        const std::vector<std::string> before = snapshot();
        QString told;
        {
            // The session to be ended is looked up before the save begins. The block ends the
            // ender's life before the retry, which needs the very row it holds.
            vt::SessionEnder ender(AccLib::gConn.settings(), doc.lock, doc.key, vt::sessionOf(AccLib::gConn));
            told = doc.save();
            ASSERT_TRUE(ender.ended()) << "the save never waited for the held row";
        }
        // snapshot() reads through the connection whose session was just ended, so it also needs
        // that connection to be usable again.
        EXPECT_EQ(snapshot(), before);
        // Some saves return the text with "Error :" before it and others the bare text; the prefix
        // is 7 characters long, so mid(7) leaves the part that both share.
        EXPECT_EQ((told.startsWith(QStringLiteral("Error :")) ? told.mid(7) : told).toStdString(),
                  platform::kConnectionLostText.toStdString());

        // Empty means stored; on a failure the comparison prints what the operator would have
        // read.
        EXPECT_EQ(doc.save().toStdString(), "");
        EXPECT_EQ(vt::one(QString::fromLatin1(kind.stored)).toStdString(), "1|2");
        // The stored document has taken its lines out of the slot. A voucher parks none, so 0
        // holds for it too.
        EXPECT_EQ(vt::count("SLDPARK"), 0);
        // The next kind starts from an empty company again.
        for (const char* table : {"SALE", "SALR", "PUR", "SLD", "LEDTBL", "SAVETOKEN"})
            company(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // With the lines gone, the recomputation brings the stock back to the opening figures:
        // after the sale, I1 B1 goes from 998 to 1000. Account figures are not reset here, which
        // does no harm as each kind compares only with its own snapshot.
        modTime::RecalcAllBatchStock(AccLib::gConn);
    }
}

// A suite written with TEST_P runs only where it is instantiated, which is done here.
VT_SERVER_ONLY(SessionEndedSave);

}  // namespace
