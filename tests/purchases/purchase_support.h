/*
 * Builds purchase bills in two steps: add() settles the batch and parks the line in a slot, and
 * bill() reads that slot back to work out the totals. The slot is the only link between them, so
 * lines must be added before bill() is called, and a later add needs fillTotals() again. The
 * fixture fills the accounts, parameters, items and tax codes that these steps and the posting
 * refer to. The query helpers turn stored rows into text for comparison.
 */
#pragma once
// A company with a supplier, items, tax codes and posting accounts, and helpers that build a
// purchase bill through the domain routines as the purchase screen does.
#include <gtest/gtest.h>

#include <QDate>
#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/globals.h"
#include "documents/purchasetotals.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "documents/batchrule.h"
#include "core/parking.h"
#include "purchases/lines.h"
#include "purchases/save.h"
#include "purchases/totals.h"
#include "support/fixture.h"

namespace ptest {

// newSlot() uses this counter unless a test names another, so calls without an argument all lead
// to the same parked lines.
inline const QString kCounter = QStringLiteral("COUNTER-A");

// Rows of a query as "a|b|c" texts, numbers plain.
inline std::vector<std::string> queryRows(platform::Connection& c, const QString& sql, const platform::Params& p = {}) {
    std::vector<std::string> out;
    for (const QSqlRecord& r : platform::select(c, sql, p)) {
        QStringList f;
        for (int i = 0; i < r.count(); ++i) {
            const QVariant v = r.value(i);
            bool num = false;
            const double d = v.toString().toDouble(&num);
            // Null is tested first, so it cannot pass for an empty text. Numeric types are printed
            // plainly, and so is a text with a decimal point, which lets a decimal handed over as
            // "5.00" match the number 5. A text without a point stays as it is, so codes such as
            // "0012" or a long barcode keep all their digits.
            f << (v.isNull() ? QStringLiteral("<null>")
                  : (num && (v.typeId() != QMetaType::QString || v.toString().contains(QLatin1Char('.'))))
                      ? purchases::plainNumber(d)
                      : v.toString());
        }
        out.push_back(f.join(QLatin1Char('|')).toStdString());
    }
    return out;
}

// SetUp inserts no batches and leaves the items at a stock of 0, so in a test batches and stock
// come from its own add() and save calls.
class PurchaseTest : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // The base may have failed or skipped, and that ends only its own SetUp. The inserts must
        // not run then.
        if (HasFatalFailure() || IsSkipped()) return;
        // Every account starts with Dr and Cr at 0, so a balance read after a save is just what
        // was posted.
        for (auto [no, name, type] : {std::tuple{"PUR", "Purchase A/c", ""}, std::tuple{"CASH", "Cash A/c", ""},
                                      std::tuple{"S001", "Mehta Traders", "S"}, std::tuple{"S002", "Rao Agencies", "S"},
                                      // the posting accounts of the parameters below
                                      std::tuple{"PDISC", "Purchase Discount", ""}, std::tuple{"PROFF", "P Round Off", ""},
                                      std::tuple{"POTH", "Purchase Other", ""}, std::tuple{"TAX", "Input Tax", ""},
                                      std::tuple{"PRET", "Pur Ret Adj", ""}})
            company("INSERT INTO HEAD (AcNo, AcName, AcType, Dr, Cr) VALUES (?, ?, ?, 0, 0)",
                    {QString::fromLatin1(no), QString::fromLatin1(name), QString::fromLatin1(type)});
        // Clears the table first so that exactly one parameter row remains. Its account numbers
        // must match the HEAD rows above.
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (PDiscAcno, PDiscAcname, PRoffAcNo, PRoffAcName, POtherAcNo, POtherAcName, TaxAcNo, "
               "TaxAcName, PRetAcno, PRetAcName) VALUES ('PDISC','Purchase Discount','PROFF','P Round Off','POTH',"
               "'Purchase Other','TAX','Input Tax','PRET','Pur Ret Adj')");
        // The items differ in what a batch depends on: only C3 has a lot of its own and only B2
        // has the weighing flag.
        item("A1", "Shirt", "", 0);
        item("B2", "Rice", "", 1);
        item("C3", "Soap", "8901234567890", 0);
        // Each code sets one flag: V5 OnDiscount, M5 OnMrp, I10 OnInclusive. A test picks the way
        // tax is worked out by the code it puts on its line.
        tax("V5", 5, 0, "0", "1", "0");
        tax("M5", 5, 0, "1", "0", "0");
        tax("I10", 10, 10, "0", "0", "1");
        AccLib::gUserName = QStringLiteral("ANIL");
    }
    // Every item gets PTax V5, the same code that line() uses by default.
    void item(const char* code, const char* name, const char* lot, int weighing) {
        company("INSERT INTO PRODUCT (Icode, IName, LotNo, Weighingscale, SRate, PRate, STax, PTax, CurQty) "
                "VALUES (?, ?, ?, ?, 120, 80, 'ST', 'V5', 0)",
                {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(lot), weighing});
    }
    // The three flags have the same type, so swapped arguments still compile. Their order is MRP,
    // discount, inclusive.
    void tax(const char* code, double rate, double stax, const char* onMrp, const char* onDisc, const char* onIncl) {
        company("INSERT INTO TAX (TaxCode, TaxType, TaxRate, STax, OnMrp, OnDiscount, OnInclusive) "
                "VALUES (?, 'Purchase', ?, ?, ?, ?, ?)",
                {QString::fromLatin1(code), rate, stax, QString::fromLatin1(onMrp), QString::fromLatin1(onDisc),
                 QString::fromLatin1(onIncl)});
    }

    purchases::Slot newSlot(const QString& counter = kCounter) { return {counter, purchases::kNewBillSlot}; }

    // The total is quantity times rate, so 3 at 80 gives 240, and the net rate equals the rate, as
    // on a line without discounts. A test that changes the rate, quantity or discount afterwards
    // must set total and nrate itself.
    static purchases::LineEntry line(const char* icode, double qty, double rate, double mrp, const char* tax = "V5") {
        purchases::LineEntry l;
        l.icode = QString::fromLatin1(icode);
        l.iname = QStringLiteral("x");
        l.qty = qty;
        l.rate = rate;
        l.total = qty * rate;
        l.mrp = mrp;
        l.srate = mrp;
        l.nrate = rate;
        l.tax = QString::fromLatin1(tax);
        l.size = QStringLiteral("NILL");
        l.colour = QStringLiteral("NILL");
        return l;
    }

    // An Add: the batch rule, then the parked line. Answers the batch result.
    documents::BatchResult add(purchases::LineEntry l, const QString& rule = QStringLiteral("ICODE+MRP"),
                               const purchases::Slot* slot = nullptr, const QString& shownNo = QStringLiteral("P00001")) {
        // A null slot means the new-bill slot of the default counter.
        const purchases::Slot s = slot ? *slot : newSlot();
        // The batch comes first because the parked row needs the batch number and lot that it
        // answers.
        const documents::BatchResult b =
            documents::makeBatch(AccLib::gConn, rule, l, {QStringLiteral("P"), shownNo, QStringLiteral("S001"), QStringLiteral("ST")});
        // Without a batch nothing is parked, so a test should check the status before it counts on
        // the line.
        if (b.status != documents::BatchStatus::Ok) return b;
        // The entry was passed by value: the caller's copy does not get the batch number, which
        // must be read from the result.
        l.bhno = b.bhno;
        // The serial is taken from the same slot the line goes into, so lines are numbered
        // separately in each slot.
        parking::addLine(AccLib::gConn, s,
                         purchases::purchaseLineRow(l, QStringLiteral("P"), b.lotNo,
                                                    parking::nextSrNo(AccLib::gConn, s, purchases::kPurchaseLine), 0));
        return b;
    }

    // The bill as the screen holds it, with its totals from the slot.
    purchases::PurchaseBill bill(const purchases::Slot& s, bool cash = true) {
        purchases::PurchaseBill b;
        b.slot = s;
        b.series = QStringLiteral("P");
        b.shownNo = QStringLiteral("P00001");
        b.vdate = QStringLiteral("2026-03-05");
        b.pdate = QStringLiteral("2026-03-04");
        b.acNo = QStringLiteral("S001");
        b.acName = QStringLiteral("Mehta Traders");
        b.pBillNo = QStringLiteral("INV-9");
        b.cash = cash;
        // Must come after the slot is set, since the totals are computed from its lines.
        fillTotals(b);
        return b;
    }
    // Reads the slot, the discount rate and the four extra amounts, and overwrites the totals.
    // Call it again after changing any of these, or the bill keeps the old figures.
    static void fillTotals(purchases::PurchaseBill& b) {
        documents::PurchaseTotalsOptions o;
        o.discRate = b.discRate;
        o.other = b.other;
        o.freight = b.freight;
        o.packing = b.packing;
        o.debitNote = b.debitNote;
        const auto t = documents::computePurchaseTotals(documents::purchaseSlotLines(AccLib::gConn, b.slot), o);
        b.sAmt = t.sAmt;
        b.taxAmt = t.taxAmt;
        b.discAmt = t.discAmt;
        b.incDiscount = t.incDiscount;
        b.bamt = t.bamt;
    }

    static QString text(const QString& sql, const platform::Params& p = {}) { return vt::one(sql, p); }
    static double number(const QString& sql, const platform::Params& p = {}) {
        return AccLib::NullToNum(platform::scalar(AccLib::gConn, sql, p));
    }
    // Takes the connection, which master tables such as PMETER need; the shorter form below reads
    // the company database.
    static std::vector<std::string> rows(platform::Connection& c, const QString& sql, const platform::Params& p = {}) {
        return queryRows(c, sql, p);
    }
    static std::vector<std::string> rows(const QString& sql, const platform::Params& p = {}) {
        return rows(AccLib::gConn, sql, p);
    }
};

}  // namespace ptest
