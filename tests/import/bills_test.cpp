// Sale and purchase bills taken over by series and number: the header and lines written whole,
// the account and items they name copied when missing, a purchase's missing batches made with no
// stock of their own, the stock of every batch the old and new lines touch, the posting, the
// audit rows; Replace asked before anything is written, and the other series left alone.
#include "import/billimport.h"
#include "import_fixture.h"
#include "posting/stock.h"
#include "core/companydefaults.h"

using dataimport::ImportRefusal;
using dataimport::ImportResult;
using dataimport::Kind;
using dataimport::ListRow;
using platform::Row;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
QStringList l(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts) out << s(t);
    return out;
}

ListRow bill(const char* no, const char* sr) {
    ListRow r;
    r.key = s(no);
    r.series = s(sr);
    return r;
}

const QDate kMarch10(2024, 3, 10);

class ImportBills : public vt::ImportTest {
protected:
    void SetUp() override {
        vt::ImportTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gUserName = s("Boss");
        // The company's fixed heads, which its bills post to.
        AccLib::layDownCompanyDefaults(AccLib::gConn);
        put(s("HEAD"), Row{{"AcNo", s("C1")}, {"AcName", s("Ravi")}, {"Dr", 40}, {"PANNo", s("AB12")}, {"CurBal", s("999")}});
        put(s("HEAD"), Row{{"AcNo", s("V1")}, {"AcName", s("Vendor")}, {"Cr", 10}});
        put(s("PRODUCT"), Row{{"ICode", s("P1")}, {"IName", s("Milk")}, {"IGroup", s("DAIRY")}, {"OpQty", 5}, {"CurQty", 5}});
        put(s("PRODUCT"), Row{{"ICode", s("P2")}, {"IName", s("Curd")}});
        here(s("PRODUCT"), Row{{"ICode", s("P2")}, {"IName", s("Curd here")}, {"CurQty", 10}});
        here(s("BATCH"), Row{{"ICode", s("P2")}, {"Bhno", s("B9")}, {"OpQty", 10}, {"CurQty", 10}});
    }
    void saleHeader(const char* no, const char* sr, double bamt) {
        put(s("SALE"), Row{{"BillNo", s(no)}, {"Sr", s(sr)}, {"VDate", kMarch10}, {"AcNo", s("C1")}, {"AcName", s("Ravi")},
                           {"SAmt", bamt}, {"Discount", 0}, {"TaxAmt", 0}, {"BAmt", bamt}, {"InvTime", s("10:15:00")},
                           {"InvUser", s("anu")}, {"RecAmt", bamt}, {"BalAmt", 0}, {"DiscRate", 0}, {"Pamt_Type", s("Cash")},
                           {"CounterNo", s("2")}, {"Mobile", s("98470")}, {"RoundOff", s("0")}});
    }
    void saleLine(const char* no, const char* sr, const char* item, const char* batch, double qty, double rate) {
        put(s("SLD"), Row{{"BillNo", s(no)}, {"Sr", s(sr)}, {"VDate", kMarch10}, {"AcNo", s("C1")}, {"AcName", s("Ravi")},
                          {"ICode", s(item)}, {"IName", s(item)}, {"BhNo", s(batch)}, {"Qnty", qty}, {"Free", 0},
                          {"Rate", rate}, {"Total", qty * rate}, {"Rec_Type", s("S")}, {"SRNO", 1}, {"StkOut", qty},
                          {"CounterNo", s("3")}, {"Tax", s("S0%")}});
    }
    ImportResult run(Kind kind, const vt::Ticks& t, std::vector<bool> answers = {}, int* asked = nullptr) {
        std::size_t at = 0;
        const dataimport::ReplaceQuestion replace = [&](const ListRow&) {
            if (asked) ++*asked;
            return at < answers.size() ? bool(answers[at++]) : false;
        };
        return dataimport::importBills(kind, {AccLib::gConn, AccLib::gImportConn, AccLib::gMasterConn}, {t.rows, t.ticked}, {}, replace);
    }
    // The ledger of a bill, as debit and credit totals; both sides always equal.
    QStringList books(const char* no) {
        return rows(s("SELECT COUNT(*), SUM(DrAmt), SUM(CrAmt) FROM LEDTBL WHERE BillNo = ?"), {s(no)}).front();
    }
};

const char* kSaleHeaders =
    "SELECT Billno, Vdate, Acno, Acname, Samt, Discount, TaxAmt, Bamt, InvTime, InvUser, RecAmt, BalAmt, DiscRate, Pamt_Type, "
    "CardNo, CardExpiry, Sr, CounterNo, Mobile, CustName, Add1, Add2, Roundoff, SMAN, IDiscamt, AddAmt FROM SALE ORDER BY Billno, Sr";
const char* kSaleLines =
    "SELECT Billno, Vdate, Acno, ICode, Bhno, Qnty, Free, Rate, Total, Tax, Rec_type, Srno, Extra1, STKIn, STKOut, Sr, "
    "CounterNo, NetSRate, IRate, ITotal, LotNo FROM SLD ORDER BY Billno, Sr, ICode";

TEST_P(ImportBills, SaleBillsComeWholeByTheirSeriesPostedAndWithTheirStock) {
    saleHeader("S000000001", "S", 100);
    saleHeader("S000000001", "T", 50);
    saleLine("S000000001", "S", "P1", "B1", 2, 50);
    saleLine("S000000001", "T", "P2", "B9", 1, 50);
    saleLine("S000000009", "S", "P2", "B9", 4, 5);  // lines without a header
    openImportSource();
    vt::Ticks t;
    t.add(bill("S000000001", "S"));
    t.add(bill("S000000001", "T"));
    t.add(bill("S000000009", "S"));
    const ImportResult r = run(Kind::SaleBills, t);
    ASSERT_FALSE(r.refusal) << r.refusal->value.toStdString();
    EXPECT_EQ(r.written, 2);
    EXPECT_EQ(r.skipped, QStringList{s("Bill No. S000000009 (series S): the source has no header of it.")});
    EXPECT_EQ(rows(s(kSaleHeaders)),
              (std::vector<QStringList>{
                  l({"S000000001", "2024-03-10", "C1", "Ravi", "100", "0", "0", "100", "10:15:00", "anu", "100", "0", "0", "Cash",
                     "", "", "S", "B", "98470", "", "", "", "0", "", "0", "0"}),
                  l({"S000000001", "2024-03-10", "C1", "Ravi", "50", "0", "0", "50", "10:15:00", "anu", "50", "0", "0", "Cash",
                     "", "", "T", "B", "98470", "", "", "", "0", "", "0", "0"})}));
    EXPECT_EQ(rows(s(kSaleLines)),
              (std::vector<QStringList>{
                  l({"S000000001", "2024-03-10", "C1", "P1", "B1", "2", "0", "50", "100", "S0%", "S", "1", "0", "0", "2", "S",
                     "3", "0", "0", "0", ""}),
                  l({"S000000001", "2024-03-10", "C1", "P2", "B9", "1", "0", "50", "50", "S0%", "S", "1", "0", "0", "1", "T",
                     "3", "0", "0", "0", ""})}));
    // The customer and the missing item copied; a batch this company lacks moves nothing.
    EXPECT_EQ(rows(s("SELECT AcNo, AcName, Dr, CurBal, PANNo FROM HEAD WHERE AcNo = 'C1'")), (std::vector<QStringList>{l({"C1", "Ravi", "40", "40", "AB12"})}));
    EXPECT_EQ(rows(s("SELECT ICode, IName, CurQty FROM PRODUCT ORDER BY ICode")),
              (std::vector<QStringList>{l({"P1", "Milk", "0"}), l({"P2", "Curd here", "9"})}));
    EXPECT_EQ(rows(s("SELECT ICode, Bhno, OpQty, CurQty FROM BATCH")), (std::vector<QStringList>{l({"P2", "B9", "10", "9"})}));
    const QStringList posted = books("S000000001");
    EXPECT_NE(posted.value(0), s("0"));
    EXPECT_EQ(posted.value(1), posted.value(2));
    EXPECT_EQ(rows(AccLib::gMasterConn, s("SELECT BillNo, BillAmt, Disc, Type, UserName FROM VIEWLOG ORDER BY BillAmt")),
              (std::vector<QStringList>{l({"S000000001", "100", "Create", "Sale", "Boss"}), l({"S000000001", "50", "Create", "Sale", "Boss"})}));
}

// Replace: asked for each bill this company holds (by its series and number, as a header or as
// lines), before anything is written; Yes removes that one bill (lines, header, posting) and
// writes the source's, No leaves it; another series of the same number is never touched.
TEST_P(ImportBills, ReplaceTakesThatOneBillAndNoLeavesIt) {
    saleHeader("S000000001", "S", 100);
    saleLine("S000000001", "S", "P2", "B9", 2, 50);
    saleLine("S000000001", "S", "P1", "B1", 1, 10);  // an item this company lacks, copied on Replace too
    saleHeader("S000000002", "S", 20);
    saleLine("S000000002", "S", "P2", "B9", 1, 20);
    openImportSource();
    // This company's own bill S000000001 of series S (4 of B9), the same number in series X, and
    // lines alone of S000000002.
    auto ownLine = [&](const char* no, const char* sr, double qty) {
        here(s("SLD"), Row{{"BillNo", s(no)}, {"Sr", s(sr)}, {"VDate", kMarch10}, {"ICode", s("P2")}, {"BhNo", s("B9")},
                           {"Qnty", qty}, {"Rec_Type", s("S")}, {"AcNo", s("C1")}});
    };
    here(s("SALE"), Row{{"BillNo", s("S000000001")}, {"Sr", s("S")}, {"VDate", kMarch10}, {"AcNo", s("C1")}, {"BAmt", 7}});
    ownLine("S000000001", "S", 4);
    here(s("SALE"), Row{{"BillNo", s("S000000001")}, {"Sr", s("X")}, {"VDate", kMarch10}, {"AcNo", s("C1")}, {"BAmt", 8}});
    ownLine("S000000001", "X", 3);
    ownLine("S000000002", "S", 1);
    here(s("HEAD"), Row{{"AcNo", s("C1")}, {"AcName", s("Ravi here")}});
    modTime::RecalcAllBatchStock(AccLib::gConn);
    ASSERT_EQ(vt::one(s("SELECT CurQty FROM BATCH WHERE Bhno = 'B9'")), s("2"));
    vt::Ticks t;
    t.add(bill("S000000001", "S"));
    t.add(bill("S000000002", "S"));
    int asked = 0;
    const ImportResult r = run(Kind::SaleBills, t, {true, false}, &asked);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(r.written, 1);
    EXPECT_EQ(r.present, 1);
    EXPECT_EQ(rows(s("SELECT Billno, Sr, Bamt, CounterNo FROM SALE ORDER BY Sr")),
              (std::vector<QStringList>{l({"S000000001", "S", "100", "B"}), l({"S000000001", "X", "8", "<null>"})}));
    EXPECT_EQ(rows(s("SELECT Billno, Sr, ICode, Qnty FROM SLD ORDER BY Billno, Sr, ICode")),
              (std::vector<QStringList>{l({"S000000001", "S", "P1", "1"}), l({"S000000001", "S", "P2", "2"}),
                                        l({"S000000001", "X", "P2", "3"}), l({"S000000002", "S", "P2", "1"})}));
    EXPECT_EQ(rows(s("SELECT ICode, IName FROM PRODUCT ORDER BY ICode")),
              (std::vector<QStringList>{l({"P1", "Milk"}), l({"P2", "Curd here"})}));
    // 10 opening, less 2 + 3 + 1 sold.
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM BATCH WHERE Bhno = 'B9'")), s("4"));
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM PRODUCT WHERE ICode = 'P2'")), s("4"));
    EXPECT_EQ(rows(s("SELECT AcName FROM HEAD WHERE AcNo = 'C1'")), (std::vector<QStringList>{l({"Ravi here"})}));
    EXPECT_EQ(rows(AccLib::gMasterConn, s("SELECT BillNo, Disc, Type FROM VIEWLOG")),
              (std::vector<QStringList>{l({"S000000001", "Modify", "Sale"})}));
    // A second run finds both and, told No, writes nothing.
    asked = 0;
    const ImportResult again = run(Kind::SaleBills, t, {false, false}, &asked);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.present, 2);
    EXPECT_EQ(vt::count(s("SLD")), 4);
}

TEST_P(ImportBills, PurchaseBillsBringTheirChargesAndBatchesWithoutStockOfTheirOwn) {
    put(s("PUR"), Row{{"Billno", s("P00001")}, {"Sr", s("P")}, {"VDate", kMarch10}, {"PBillNo", s("INV-7")},
                      {"PDate", s("2024-03-08")}, {"AcNo", s("V1")}, {"AcName", s("Vendor")}, {"SAmt", 100},
                      {"DiscAmt", 0}, {"TaxAmt", 0}, {"Other", 5}, {"Fright", 3}, {"Packingcharge", 2}, {"BAmt", 110},
                      {"Pamt_Type", s("Credit")}, {"InvTime", s("09:00:00")}, {"InvUser", s("anu")}, {"RECAMT", 0},
                      {"BALAMT", 110}, {"DiscRate", 0}, {"IDiscAmt", s("0")}});
    auto line = [&](const char* item, const char* batch, double qty) {
        put(s("SLD"), Row{{"BillNo", s("P00001")}, {"Sr", s("P")}, {"VDate", kMarch10}, {"AcNo", s("V1")}, {"ICode", s(item)},
                          {"IName", s(item)}, {"BhNo", s(batch)}, {"Qnty", qty}, {"Rate", 10}, {"Total", qty * 10},
                          {"Rec_Type", s("P")}, {"SRNO", 1}, {"StkIn", qty}, {"CounterNo", s("7")}});
    };
    line("P1", "B1", 6);
    line("P2", "B9", 4);
    put(s("BATCH"), Row{{"ICode", s("P1")}, {"Bhno", s("B1")}, {"IName", s("Milk")}, {"Mrp", 12}, {"SRate", 11}, {"PRate", 10},
                        {"NRate", 10}, {"OpQty", 24}, {"CurQty", 30}, {"LotNo", s("L1")}, {"STax", s("S5%")},
                        {"SR", s("P")}, {"PCode", s("P1")}, {"BillNo", s("P00001")}, {"AvgRate", 10}, {"OpRate", 10}});
    openImportSource();
    vt::Ticks t;
    t.add(bill("P00001", "P"));
    const ImportResult r = run(Kind::PurchaseBills, t);
    ASSERT_FALSE(r.refusal) << r.refusal->value.toStdString();
    EXPECT_EQ(r.written, 1);
    EXPECT_EQ(rows(s("SELECT Billno, Vdate, PBillNo, PDate, Acno, Samt, Bamt, Pamt_Type, InvTime, InvUser, RecAmt, BalAmt, SR, "
                     "OTHER, Fright, PackingCharge FROM PUR")),
              (std::vector<QStringList>{l({"P00001", "2024-03-10", "INV-7", "2024-03-08", "V1", "100", "110", "Credit",
                                           "09:00:00", "anu", "0", "110", "P", "5", "3", "2"})}));
    EXPECT_EQ(rows(s("SELECT ICode, Bhno, Rec_type, STKIn, STKOut, CounterNo, NetSRate FROM SLD ORDER BY ICode")),
              (std::vector<QStringList>{l({"P1", "B1", "P", "6", "0", "1", "0"}), l({"P2", "B9", "P", "4", "0", "1", "0"})}));
    // The missing batch made with the source's rates and no stock of its own: its stock is its line.
    EXPECT_EQ(rows(s("SELECT ICode, Bhno, MRP, SRate, PRate, NRate, OpQty, CurQty, LotNo, STax, SR, PCode, BillNo FROM BATCH "
                     "ORDER BY ICode")),
              (std::vector<QStringList>{l({"P1", "B1", "12", "11", "10", "10", "0", "6", "L1", "S5%", "P", "P1", "P00001"}),
                                        l({"P2", "B9", "<null>", "<null>", "<null>", "<null>", "10", "14", "<null>", "<null>",
                                           "<null>", "<null>", "<null>"})}));
    EXPECT_EQ(rows(s("SELECT ICode, CurQty FROM PRODUCT ORDER BY ICode")), (std::vector<QStringList>{l({"P1", "6"}), l({"P2", "14"})}));
    EXPECT_EQ(rows(s("SELECT AcNo, CurBal FROM HEAD WHERE AcNo = 'V1'")), (std::vector<QStringList>{l({"V1", "-10"})}));
    const QStringList posted = books("P00001");
    EXPECT_NE(posted.value(0), s("0"));
    EXPECT_EQ(posted.value(1), posted.value(2));
}

// The checks before anything is written: a date that is no date, a lot another item's batch
// carries; the source's missing table.
TEST_P(ImportBills, RefusalsWriteNothing) {
    saleHeader("S000000001", "S", 100);
    platform::execute(src, s("INSERT INTO SLD (BillNo, Sr, VDate, ICode, BhNo, Qnty, Rec_Type) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {s("S000000001"), s("S"), server() ? QVariant() : QVariant(s("31/02/2024")), s("P1"), s("B1"), 1, s("S")});
    put(s("PUR"), Row{{"Billno", s("P00001")}, {"Sr", s("P")}, {"VDate", kMarch10}, {"AcNo", s("V1")}, {"BAmt", 10}});
    put(s("SLD"), Row{{"BillNo", s("P00001")}, {"Sr", s("P")}, {"VDate", kMarch10}, {"ICode", s("P1")}, {"BhNo", s("B7")},
                      {"Qnty", 1}, {"Rec_Type", s("P")}});
    put(s("BATCH"), Row{{"ICode", s("P1")}, {"Bhno", s("B7")}, {"LotNo", s("L5")}});
    here(s("BATCH"), Row{{"ICode", s("P2")}, {"Bhno", s("X")}, {"LotNo", s("L5")}});
    openImportSource();
    const int before = vt::count(s("SLD")) + vt::count(s("SALE")) + vt::count(s("PUR")) + vt::count(s("PRODUCT")) + vt::count(s("HEAD")) + vt::count(s("LEDTBL"));
    vt::Ticks sale, purchase;
    sale.add(bill("S000000001", "S"));
    purchase.add(bill("P00001", "P"));
    const ImportResult bad = run(Kind::SaleBills, sale);
    ASSERT_TRUE(bad.refusal);
    EXPECT_EQ(bad.refusal->reason, ImportRefusal::Reason::NotADate);
    EXPECT_EQ(bad.refusal->at.row, s("Bill No. S000000001 (series S)"));
    EXPECT_EQ(bad.refusal->at.column, s("Vdate"));
    const ImportResult lot = run(Kind::PurchaseBills, purchase);
    ASSERT_TRUE(lot.refusal);
    EXPECT_EQ(lot.refusal->reason, ImportRefusal::Reason::LotTaken);
    EXPECT_EQ(lot.refusal->owner, s("P2 Curd here"));
    EXPECT_EQ(vt::count(s("SLD")) + vt::count(s("SALE")) + vt::count(s("PUR")) + vt::count(s("PRODUCT")) + vt::count(s("HEAD")) + vt::count(s("LEDTBL")), before);
}

// The posting of the second of three bills refused by the company: none of the run stays (bills,
// lines, the customer and item copied, the stock, the ledger, the audit); once it passes, the same
// run takes every bill once.
TEST_P(ImportBills, AFailureHalfwayWritesNothingAndTheRetryImportsOnce) {
    for (const char* no : {"S000000001", "S000000002", "S000000003"}) {
        saleHeader(no, "S", 20);
        saleLine(no, "S", "P1", "B1", 1, 10);
        saleLine(no, "S", "P2", "B9", 1, 10);
    }
    openImportSource();
    const auto snapshot = [&] {
        return std::vector<std::vector<QStringList>>{
            rows(s("SELECT COUNT(*) FROM SALE")), rows(s("SELECT COUNT(*) FROM SLD")), rows(s("SELECT COUNT(*) FROM LEDTBL")),
            rows(s("SELECT AcNo FROM HEAD WHERE AcNo = 'C1'")), rows(s("SELECT ICode, CurQty FROM PRODUCT ORDER BY ICode")),
            rows(s("SELECT ICode, Bhno, CurQty FROM BATCH ORDER BY ICode, Bhno")),
            rows(AccLib::gMasterConn, s("SELECT COUNT(*) FROM VIEWLOG"))};
    };
    const auto before = snapshot();
    failInserts("LEDTBL", "BillNo", "S000000002");
    vt::Ticks t;
    for (const char* no : {"S000000001", "S000000002", "S000000003"}) t.add(bill(no, "S"));
    EXPECT_THROW(run(Kind::SaleBills, t), platform::DbError);
    EXPECT_EQ(snapshot(), before);
    stopFailing("LEDTBL");
    const ImportResult r = run(Kind::SaleBills, t);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.written, 3);
    EXPECT_EQ(vt::count(s("SALE")), 3);
    EXPECT_EQ(vt::count(s("SLD")), 6);
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM BATCH WHERE Bhno = 'B9'")), s("7"));
    EXPECT_EQ(run(Kind::SaleBills, t).written, 0);
    EXPECT_EQ(vt::count(s("SALE")), 3);
}

VT_BOTH_ENGINES(ImportBills);

}  // namespace
