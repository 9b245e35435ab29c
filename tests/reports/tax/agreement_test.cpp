// Proof of agreement: bills saved through the sale and purchase saves and posted by their
// posters, over every kind of tax code, agree to half a paisa line by line, bill by bill and with
// the ledger's tax rows; the VAT return, the monthly summary and the month by head sum to the
// same figures; and nothing is left for the fill to write.
#include <gtest/gtest.h>

#include <cmath>

#include "documents/linetax.h"
#include "documents/purchasetotals.h"
#include "documents/totals.h"
#include "masters/taxes.h"
#include "purchases/purchase_support.h"
#include "reports/kit/periods.h"
#include "reports/tax/vatmonthly.h"
#include "reports/tax/vatreturn.h"
#include "posting/posting.h"
#include "purchases/purreturn.h"
#include "sales/salereturn.h"
#include "sales/save.h"
#include "sales/slotkey.h"

using namespace reports::tax;

namespace {

// Each bill's tax is taken from three places and compared: the sum of its SLD lines, the amount in
// its header row and the TAX account in LEDTBL. Sales and purchases go through their save
// functions, which also post them, while returns are inserted as rows and handed to their posters
// directly. The fill must run before the comparison, because return lines start without tax
// figures. The ledger tax of the bills inside the financial year then becomes the expected figure
// for the reports, so a report is measured against postings and not against another report.
constexpr double kHalfPaisa = 0.005;

// The helpers that save or insert a bill return its number, the key by which the test later finds
// its lines, header and ledger rows. A database failure inside them shows up as a failed
// expectation or a wrong figure, not as an exception they handle.
class Agreement : public ptest::PurchaseTest {
protected:
    // The base set-up comes first because the statements below need its connections and purchase
    // heads. A fatal failure or a skip there does not stop this method by itself, so it has to be
    // tested before the tables are touched.
    void SetUp() override {
        ptest::PurchaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE'), ('SALE', 'Sales A/c')");
        master("UPDATE PMETER SET SDiscAcno = 'PDISC', SDiscAcname = 'Purchase Discount', SRoffAcNo = 'PROFF', "
               "SRoffAcName = 'P Round Off', SOtherAcNo = 'POTH', SOtherAcName = 'Purchase Other'");
        // A purchase head stored in small letters; the purchase support's heads are "Purchase".
        company("UPDATE TAX SET TaxType = 'purchase', TaxName = TaxCode WHERE TaxCode = 'I10'");
        company("UPDATE TAX SET TaxName = TaxCode");
        // The four sale codes differ in one respect each: S5 adds its tax, S12 holds it inside the
        // rate, SM charges it on MRP and S0 has a zero rate. S12's type is in capitals, so a
        // report that compared types by exact letters would lose its lines and miss the ledger
        // figure.
        saleTax("S5", 5, false, false, "Sale");
        saleTax("S12", 12, true, false, "SALE");
        saleTax("SM", 5, false, true, "Sale");
        saleTax("S0", 0, false, false, "Sale");
        company("INSERT INTO BATCH (ICode, Bhno, IName, Mrp, OpQty, CurQty) VALUES ('A1', 'SB', 'Shirt', 250, 90, 90)");
    }
    // STax is filled only for an inclusive code and is zero otherwise. Both sale helpers read it
    // back from TAX as the line's IDisc, so the parked line and the tax master cannot disagree
    // about the share.
    void saleTax(const char* code, double rate, bool inclusive, bool onMrp, const char* type) {
        taxes::insertTax(AccLib::gConn,
                         {{"TaxCode", QString::fromLatin1(code)}, {"TaxName", QString::fromLatin1(code)},
                          {"TaxType", QString::fromLatin1(type)}, {"TaxRate", taxes::fullDecimal(rate)},
                          {"STax", inclusive ? taxes::fullDecimal(taxes::proposedSTax(rate)) : QStringLiteral("0")},
                          {"Cst", QStringLiteral("0")}, {"OnMrp", onMrp ? QStringLiteral("1") : QStringLiteral("0")},
                          {"OnDiscount", QStringLiteral("0")}, {"OnInclusive", inclusive ? QStringLiteral("1") : QStringLiteral("0")}});
    }

    struct SaleLine {
        const char* tax;
        double qty, rate, disc;
    };
    // A bill of frmSale2: its lines parked, totalled by the screen's totals, saved.
    QString saveSale(const QString& date, const std::vector<SaleLine>& lines, const QString& discRate) {
        // Line numbers restart at 1 for each bill, and the counter and slot are the same for every
        // sale in the test.
        int srno = 0;
        for (const SaleLine& l : lines) {
            const bool inclusive = vt::one("SELECT OnInclusive FROM TAX WHERE TaxCode = ?", {QString::fromLatin1(l.tax)}) == "1";
            const QVariant share =
                platform::scalar(AccLib::gConn, QStringLiteral("SELECT STax FROM TAX WHERE TaxCode = ?"), {QString::fromLatin1(l.tax)});
            // Total is quantity times rate before any discount: 3 at 99.99 with 2.5 % is parked as
            // 299.97, with the 2.5 kept apart in Disc. The free piece is stored in its own column
            // and does not enter Total.
            company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, Disc, IDisc, "
                    "Tax, SRNO) VALUES ('C1', '1', 'S', 'A1', 'Shirt', 'SB', ?, 1, ?, ?, ?, ?, ?, ?)",
                    {l.qty, l.rate, l.qty * l.rate, l.disc, inclusive ? share : QVariant(0.0), QString::fromLatin1(l.tax),
                     double(++srno)});
        }
        const sales::SlotKey slot{QStringLiteral("C1"), QStringLiteral("1")};
        documents::BillInputs in;
        in.billMode = QStringLiteral("NEW");
        in.discRate = discRate;
        // The totals are computed from the parked rows, so this call must follow the inserts. Its
        // results are copied unchanged into the bill, which makes the header figure the one the
        // screen's totals give and not one worked out here.
        const documents::BillTotals t = documents::CalcBillTotal(AccLib::gConn, slot, in);
        sales::SaleBill b;
        b.form = documents::SaleForm::Sale2;
        b.counterId = slot.counter;
        b.slot = slot.slot;
        b.series = QStringLiteral("S");
        b.shownBillNo = QStringLiteral("S000000001");
        b.dateText = date;
        b.acNo = QStringLiteral("CSALE");
        b.userName = QStringLiteral("ADMIN");
        b.payType = QStringLiteral("Cash");
        b.sAmt = t.sAmt, b.discRate = discRate, b.discAmt = t.discAmt, b.taxAmt = t.taxAmt;
        b.incDiscount = t.incDiscount, b.bAmt = t.bAmt, b.cashAmt = t.bAmt, b.roundOff = t.roundOff;
        const sales::SaveResult r = sales::saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
        // A non-fatal expectation is used because the fatal kind cannot be used in a function that
        // returns a value. After a refused save the test goes on with whatever number came back,
        // and the detail text is printed with the failure.
        EXPECT_EQ(r.outcome, sales::SaveOutcome::Saved) << r.detail.toStdString();
        return r.billNo;
    }
    // The lines are taken by value because add receives each one as a modifiable entry of this
    // bill's own copy. Purchase dates are passed as yyyy-MM-dd, unlike the dd/MM/yyyy text given
    // to the sale save.
    QString savePurchase(const QString& date, std::vector<purchases::LineEntry> lines, double discRate) {
        for (purchases::LineEntry& l : lines) EXPECT_EQ(add(l).status, documents::BatchStatus::Ok);
        purchases::PurchaseBill b;
        b.slot = newSlot();
        b.series = QStringLiteral("P");
        b.shownNo = QStringLiteral("P00001");
        b.vdate = date;
        b.pdate = date;
        b.acNo = QStringLiteral("S001");
        b.acName = QStringLiteral("Mehta Traders");
        // The supplier's bill number is built from the date, so the three purchases from the same
        // supplier carry different numbers.
        b.pBillNo = QStringLiteral("INV-") + date;
        b.cash = true;
        b.discRate = discRate;
        // The discount rate has to be in the bill by now, since the bill itself is the only thing
        // handed over for totalling.
        fillTotals(b);
        const purchases::SaveOutcome out = purchases::savePurchase(AccLib::gConn, AccLib::gMasterConn, b);
        EXPECT_EQ(out.refusal, purchases::SaveRefusal::None);
        return out.billNo;
    }
    static purchases::LineEntry pline(const char* tax, double qty, double rate, double mrp, double disc = 0, double lotDisc = 0) {
        purchases::LineEntry l = line("A1", qty, rate, mrp, tax);
        l.disc = disc;
        l.lotDisc = lotDisc;
        // Total stays gross; the line and lot discounts travel beside it. For 10 at 100 with 10
        // and 20 the entry holds 1000, 10 and 20.
        l.total = qty * rate;
        l.free = 1;
        return l;
    }
    // A sale return of lines taken back (their figures left to the fill), totalled by the sale
    // return's totals and posted by its poster.
    QString saleReturn(const char* no, const QDate& d, const std::vector<SaleLine>& lines) {
        std::vector<documents::TotalsLine> t;
        int srno = 0;
        for (const SaleLine& l : lines) {
            const bool inclusive = vt::one("SELECT OnInclusive FROM TAX WHERE TaxCode = ?", {QString::fromLatin1(l.tax)}) == "1";
            const double share = number(QStringLiteral("SELECT STax FROM TAX WHERE TaxCode = ?"), {QString::fromLatin1(l.tax)});
            documents::TotalsLine x;
            x.taxCode = QString::fromLatin1(l.tax);
            x.qnty = l.qty, x.rate = l.rate, x.total = l.qty * l.rate, x.disc = l.disc, x.idisc = inclusive ? share : 0;
            // This matches the MRP of batch SB created in the set-up, which is also the batch
            // written on the SLD row.
            x.mrp = 250;
            t.push_back(x);
            company("INSERT INTO SLD (Rec_Type, BillNo, Sr, VDate, ICode, BhNo, Tax, Qnty, Free, Rate, Total, Disc, IDisc, SRNO) "
                    "VALUES ('L', ?, 'L', ?, 'A1', 'SB', ?, ?, 0, ?, ?, ?, ?, ?)",
                    {QString::fromLatin1(no), d, x.taxCode, x.qnty, x.rate, x.total, x.disc, x.idisc, double(++srno)});
        }
        const documents::SaleReturnTotals tot =
            documents::computeSaleReturnTotals(t, documents::readTaxRules(AccLib::gConn), QStringLiteral("0"), 0);
        const double tax = AccLib::ReadNumber(tot.boxes.taxAmt), sub = AccLib::ReadNumber(tot.boxes.sAmt);
        company("INSERT INTO SALR (BillNo, Sr, VDate, AcNo, AcName, SAmt, TaxAmt, BAmt, DiscRate, Pamt_Type) "
                "VALUES (?, 'L', ?, 'CSALE', 'COUNTER SALE', ?, ?, ?, 0, 'Cash')",
                {QString::fromLatin1(no), d, sub, tax, sub + tax});
        posting::MissingAccounts missing;
        // The poster gets only the number and date besides its connections, so both the lines and
        // the SALR header must be in the database first.
        QelLib::PostSaleReturn(QString::fromLatin1(no), d, AccLib::gConn, AccLib::gMasterConn, missing);
        return QString::fromLatin1(no);
    }
    // One line is enough here: 3 at 33.33 is 99.99, and 5 % of that is 4.9995, which is not a
    // whole number of paise. Lines, header and ledger therefore have to stay within tolerance on
    // an awkward amount.
    QString purchaseReturn(const char* no, const QDate& d, const char* tax, double qty, double rate) {
        company("INSERT INTO SLD (Rec_Type, BillNo, Sr, VDate, ICode, BhNo, Tax, Qnty, Free, Rate, Total, Disc, SRNO) "
                "VALUES ('R', ?, 'R', ?, 'A1', 'SB', ?, ?, 0, ?, ?, 0, 1)",
                {QString::fromLatin1(no), d, QString::fromLatin1(tax), qty, rate, qty * rate});
        documents::PurchaseReturnLine l;
        l.qty = qty, l.rate = rate, l.total = qty * rate, l.hasTax = true;
        l.taxRate = number(QStringLiteral("SELECT TaxRate FROM TAX WHERE TaxCode = ?"), {QString::fromLatin1(tax)});
        const documents::PurchaseReturnTotals t = documents::computePurchaseReturnTotals({l}, 0);
        // A total without a tax amount is stored as 0, so the header never holds NULL and BAmt can
        // always be added up.
        company("INSERT INTO PURR (BillNo, Sr, VDate, AcNo, AcName, SAmt, TaxAmt, BAmt, Pamt_Type) "
                "VALUES (?, 'R', ?, 'S001', 'Mehta Traders', ?, ?, ?, 'Cash')",
                {QString::fromLatin1(no), d, t.sAmt, t.taxAmt.value_or(0), t.sAmt + t.taxAmt.value_or(0)});
        posting::MissingAccounts missing;
        QelLib::PostPurchaseReturn(QString::fromLatin1(no), d, AccLib::gConn, AccLib::gMasterConn, missing);
        return QString::fromLatin1(no);
    }
    // The tax the ledger booked for a bill on the tax account, on the side of its book.
    double ledgerTax(const QString& bill, const char* sts) {
        // The two sides are netted before the sign is dropped, so a reversing entry reduces the
        // result instead of adding to it. Sts keeps the search within one book.
        return std::abs(number("SELECT SUM(COALESCE(DRAMT, 0) - COALESCE(CRAMT, 0)) FROM LEDTBL WHERE BillNo = ? AND AcNo = 'TAX' "
                               "AND Sts = ?",
                               {bill, QString::fromLatin1(sts)}));
    }
};

TEST_P(Agreement, LinesBillsLedgerAndEveryReportAgree) {
    const QDate yearStart(2026, 4, 1);
    std::vector<std::pair<QString, QDate>> purchasesSaved, salesSaved;
    auto pur = [&](const QDate& d, std::vector<purchases::LineEntry> lines, double disc) {
        purchasesSaved.emplace_back(savePurchase(d.toString(QStringLiteral("yyyy-MM-dd")), std::move(lines), disc), d);
    };
    auto sale = [&](const QDate& d, std::vector<SaleLine> lines, const char* disc) {
        salesSaved.emplace_back(saveSale(d.toString(QStringLiteral("dd/MM/yyyy")), lines, QString::fromLatin1(disc)), d);
    };
    // Exclusive 5 % with line and lot discounts, inclusive 10 %, on MRP, a code missing from TAX,
    // a bill discount; the period's end days and a bill of the year before.
    pur(yearStart, {pline("V5", 10, 100, 150, 10, 20), pline("I10", 2, 110, 150), pline("M5", 3, 50, 80), pline("NOPE", 1, 40, 60)}, 5);
    pur(QDate(2027, 3, 31), {pline("V5", 1, 1000, 1200)}, 0);
    // This day is one before the year start. The bill is still checked against its own ledger
    // rows, but any report that let it in would exceed the expected sum by its tax.
    pur(QDate(2026, 3, 31), {pline("V5", 1, 300, 400)}, 0);
    sale(yearStart, {{"S5", 2, 250, 10}, {"S12", 1, 112, 0}, {"SM", 2, 200, 0}, {"S0", 1, 90, 0}}, "5");
    sale(QDate(2026, 5, 20), {{"S12", 3, 99.99, 2.5}, {"S5", 1, 13.37, 0}}, "");
    sale(QDate(2027, 3, 31), {{"S5", 1, 1000, 0}}, "");
    sale(QDate(2026, 3, 31), {{"S5", 1, 500, 0}}, "");

    // Every saved bill line holds its figures: the fill has nothing to write for them.
    EXPECT_EQ(vt::count("SLD", QStringLiteral("Rec_Type IN ('S', 'P') AND (TaxValue IS NULL OR TaxAmt IS NULL)")), 0);
    // The returns' lines are filled by their books' rules.
    std::vector<std::pair<QString, QDate>> saleReturns{{saleReturn("L1", QDate(2026, 6, 1), {{"S5", 1, 250, 10}, {"S12", 2, 112, 0}}),
                                                         QDate(2026, 6, 1)}};
    std::vector<std::pair<QString, QDate>> purchaseReturns{{purchaseReturn("R1", QDate(2026, 7, 1), "V5", 3, 33.33), QDate(2026, 7, 1)}};
    // This has to precede checkBills, because the return lines have no TaxAmt to sum until it has
    // run.
    fillLineTaxes(AccLib::gConn, {Book::Purchase, Book::PurchaseReturn, Book::Sale, Book::SaleReturn});
    EXPECT_EQ(vt::count("SLD", QStringLiteral("TaxValue IS NULL OR TaxAmt IS NULL")), 0);

    auto checkBills = [&](const std::vector<std::pair<QString, QDate>>& bills, const char* header, const char* kind,
                          const char* sts) {
        // Only the bills from the year start onward are added up. No upper limit is needed, as the
        // latest bill falls on the last day of the year.
        double inYear = 0;
        for (const auto& [no, date] : bills) {
            SCOPED_TRACE(no.toStdString());
            const double lines = number(QStringLiteral("SELECT SUM(TaxAmt) FROM SLD WHERE BillNo = ? AND Rec_Type = ?"),
                                        {no, QString::fromLatin1(kind)});
            // The table name is placed into the text because SQL cannot bind an identifier; the
            // bill number is bound.
            const double head = number(QStringLiteral("SELECT TaxAmt FROM %1 WHERE BillNo = ?").arg(QString::fromLatin1(header)), {no});
            EXPECT_NEAR(lines, head, kHalfPaisa);
            EXPECT_NEAR(lines, ledgerTax(no, sts), kHalfPaisa);
            if (date >= yearStart) inYear += ledgerTax(no, sts);
        }
        return inYear;
    };
    const double purchaseTax = checkBills(purchasesSaved, "PUR", "P", "P");
    // Inside this body the variable hides the fixture's saleTax method, so no further code can be
    // added with that call from here on.
    const double saleTax = checkBills(salesSaved, "SALE", "S", "S");
    const double saleReturnTax = checkBills(saleReturns, "SALR", "L", "X");
    const double purchaseReturnTax = checkBills(purchaseReturns, "PURR", "R", "U");
    // Without these four checks, a ledger and reports that were all zero would agree and the test
    // would pass.
    EXPECT_GT(saleReturnTax, 0);
    EXPECT_GT(purchaseReturnTax, 0);
    EXPECT_GT(purchaseTax, 0);
    EXPECT_GT(saleTax, 0);

    const reports::Period year = reports::financialYear(yearStart);
    const VatReturn r = vatReturn(AccLib::gConn, year);
    // The sections come in the order purchase, purchase return, sale, sale return, so the indexes
    // do not follow the order of the variables above.
    EXPECT_NEAR(r.sections[0].total.tax, purchaseTax, kHalfPaisa);
    EXPECT_NEAR(r.sections[2].total.tax, saleTax, kHalfPaisa);
    EXPECT_NEAR(r.sections[1].total.tax, purchaseReturnTax, kHalfPaisa);
    EXPECT_NEAR(r.sections[3].total.tax, saleReturnTax, kHalfPaisa);
    // "Final Total " equals the ledger's net: (S - L) - (P - R).
    EXPECT_NEAR(r.final.tax, (saleTax - saleReturnTax) - (purchaseTax - purchaseReturnTax), kHalfPaisa);

    // Rows without sums are months or heads with no entries and count as nothing. The rows must
    // not include a totals row, or the result would be double the section's total.
    auto sumRows = [](const std::vector<SummaryRow>& rows) {
        Sums s;
        for (const SummaryRow& r : rows)
            if (r.sums) s.value += r.sums->value, s.tax += r.sums->tax;
        return s;
    };
    for (const auto& [kind, section] : {std::pair{Kind::Purchase, 0}, std::pair{Kind::Sale, 2}}) {
        const std::vector<SummaryRow> months = monthlyVat(AccLib::gConn, kind, yearStart);
        EXPECT_NEAR(sumRows(months).tax, r.sections[size_t(section)].total.tax, kHalfPaisa);
        EXPECT_NEAR(sumRows(months).value, r.sections[size_t(section)].total.value, kHalfPaisa);
        Sums byHeads;
        for (const SummaryRow& m : months) {
            const Sums h = sumRows(monthByHead(AccLib::gConn, kind, yearStart, m.month));
            // A month with no sums must also give zero across its heads.
            EXPECT_NEAR(h.tax, m.sums ? m.sums->tax : 0.0, kHalfPaisa) << m.label.toStdString();
            byHeads.tax += h.tax;
        }
        // Twelve months, each off by just under 0.005, could drift by almost 0.06 in all, so the
        // year's sum is held to the same tolerance separately.
        EXPECT_NEAR(byHeads.tax, r.sections[size_t(section)].total.tax, kHalfPaisa);
    }
}

VT_BOTH_ENGINES(Agreement);

}  // namespace
