// The staging writers against rows worked out by hand: every staged row of LOCALSALE and
// LOCALSLD, every non-Null column, for fixture documents read from the company data in both
// engines; and a failure halfway leaves the previous staging whole.
#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <functional>
#include <map>

#include "core/globals.h"
#include "platform/rows.h"
#include "printing/staging/staging.h"
#include "schema/builder.h"
#include "support/fixture.h"

using platform::Row;

namespace {

// The date of every fixture document except the purchase order, and of every stored line. Staged
// rows show it as 05/03/2026, and the expected columns spell that text out, so a change here has
// to be carried over to them.
const QDate kStagingDate(2026, 3, 5);

// A staged row: its non-Null columns as "COLUMN=value", sorted by column. The trailing row's
// moment of staging reads "<now>" when it is today's date and a time in the program's date form,
// "<today>" when it is the date alone.
std::string rowText(std::map<QString, QString> cols) {
    // A std::map is walked in key order, so the text does not depend on the order in which the
    // table or a test lists its columns: QNTY 2 and BHNO B1 always give "BHNO=B1 | QNTY=2".
    QStringList parts;
    for (const auto& [c, v] : cols) parts << c + QLatin1Char('=') + v;
    return parts.join(QStringLiteral(" | ")).toStdString();
}

// Reads a staging table back in rowid order, which follows the order of insertion, so the expected
// lists check the sequence of the rows as well as their content.
std::vector<std::string> staged(const QString& table) {
    std::vector<std::string> out;
    static const QRegularExpression now(QStringLiteral(R"(^(\d\d/\d\d/\d{4})( \d\d:\d\d:\d\d)?$)"));
    for (const QSqlRecord& r : platform::select(AccLib::gTempConn, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
        std::map<QString, QString> cols;
        for (int i = 0; i < r.count(); ++i) {
            // Null columns are dropped but empty text is kept as "COLUMN=". An expected {"LOTNO",
            // ""} therefore means that empty text was staged, while a column missing from the
            // expected row means Null.
            if (r.isNull(i)) continue;
            QString v = r.value(i).toString();
            const auto m = now.match(v);
            // Only a VDATE holding today's date is masked. Group 1 is the date and group 2 the
            // optional time, so a date with a time becomes "<now>" and a bare date "<today>"; a
            // document's 05/03/2026 stays readable, because the mask is off when today is the
            // staging date.
            if (r.fieldName(i).toUpper() == QLatin1String("VDATE") && m.hasMatch() &&
                m.captured(1) == QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) && kStagingDate != QDate::currentDate())
                v = m.captured(2).isEmpty() ? QStringLiteral("<today>") : QStringLiteral("<now>");
            // Column names are put in upper case so that they match the keys of the expected maps
            // however the table spells them.
            cols[r.fieldName(i).toUpper()] = v;
        }
        out.push_back(rowText(cols));
    }
    return out;
}

using Cols = std::map<QString, QString>;

// Values in more win over those in base, and columns that only one side has are kept. The base is
// taken by value, so shared constants such as kCompany stay unchanged: with(bill, {{"SAMT",
// "800.00"}}) replaces 1000.00 in the copy alone.
Cols with(Cols base, const Cols& more) {
    for (const auto& [k, v] : more) base[k] = v;
    return base;
}

// What the MCOMP row becomes in a staged header. CITY takes the record's STATE, PHONE2 is empty
// text because the record has none, and MCOMPANY is the name after "For" and two spaces, which the
// comparison counts exactly.
const Cols kCompany = {{"COMPANY", "Sree Traders"}, {"ADD1", "12 Main Road"}, {"ADD2", "Ernakulam"}, {"CITY", "Kerala"},
                       {"PHONE1", "0484 222"}, {"PHONE2", ""}, {"FAX", "0484 333"}, {"VATNO", "V-1"},
                       {"CSTNO", "C-1"}, {"TINNO", "T-1"}, {"MCOMPANY", "For  Sree Traders"}};
// The address columns come from the HEAD row whose AcNo is on the document, here C001; kMetro is
// the same for SUP1.
const Cols kRavi = {{"SADD1", "Market Lane"}, {"SADD2", "Aluva"}, {"SPHONE", "98470 11111"}};
const Cols kMetro = {{"SADD1", "Depot Road"}, {"SADD2", "Kalamassery"}, {"SPHONE", "0484 555"}};
// When the document's account has no HEAD row, the three columns are staged as empty text and not
// as Null.
const Cols kNoAccount = {{"SADD1", ""}, {"SADD2", ""}, {"SPHONE", ""}};

// The row that closes every staged document. Sale bills and sale orders number it in PAGENO, one
// past the last line; the other documents leave PAGENO Null, which is what a null pageNo stands
// for here. Only the sale order passes "<today>", since its closing row carries the date without a
// time.
std::string trailing(const char* number, const char* pageNo = nullptr, const char* when = "<now>") {
    Cols c = {{"BILLNO", number}, {"VDATE", when}, {"INAME", ""}, {"ICODE", ""}, {"BHNO", ""}};
    if (pageNo) c["PAGENO"] = pageNo;
    return rowText(c);
}

// One staging call with the full content expected in both tables afterwards. The optional before
// step changes the source data first, and its effect lasts into the later cases of the same test,
// since seed runs once per test.
struct Case {
    const char* name;
    std::function<void()> stage;
    std::vector<std::string> header;
    std::vector<std::string> lines;
    std::function<void()> before = [] {};
};

// Fixture for all the staging tests: each test starts from the documents in seed, stages one or
// more of them through conns and compares the two staging tables as text. The tests are
// parameterised, and the instantiation at the end supplies the engines.
class Staging : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or a skip inside the base SetUp only returns from that function, so it
        // has to be checked here before anything touches the connections.
        if (HasFatalFailure() || IsSkipped()) return;
        schema::installColumnCatalog();
        seed();
    }

    // The order matters: company data, then the master data that holds MCOMP, then the staging
    // tables.
    printing::StagingConnections conns() { return {AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn}; }

    void add(const char* table, const Row& r) { platform::insertRow(AccLib::gConn, QLatin1String(table), r); }

    // Adds one stored document line under a number and a record type. Each line gets the staging
    // date unless more overrides it, so the purchase order, itself dated 2 March, has lines dated
    // 5 March, and the staged rows show both dates.
    void line(const char* table, const char* bill, const char* kind, double srno, const Row& more) {
        Row r{{"BillNo", QLatin1String(bill)}, {"Rec_Type", QLatin1String(kind)}, {"VDate", kStagingDate}};
        for (const auto& [c, v] : more.values()) r.set(c, v);
        // The line number is set last, so more cannot change it. RSLD keeps it as text under the
        // name SrNo, so 1.0 goes in as "1", while SLD takes the number itself.
        r.set(QLatin1String(table) == QLatin1String("RSLD") ? QStringLiteral("SrNo") : QStringLiteral("SRNO"),
              QLatin1String(table) == QLatin1String("RSLD") ? QVariant(QString::number(srno)) : QVariant(srno));
        add(table, r);
    }

    // The gaps in this data are deliberate, and the expected rows depend on them: item I3 has no
    // batch or product, I4 and I9 have neither as well, account GONE and salesman SM9 do not
    // exist, and tax code TX has no rate. Adding any of these records changes what is staged.
    void seed() {
        platform::insertRow(AccLib::gMasterConn, QStringLiteral("MCOMP"),
                            Row{{"COMPANY", "Sree Traders"}, {"ADD1", "12 Main Road"}, {"ADD2", "Ernakulam"}, {"STATE", "Kerala"},
                                {"PHONE1", "0484 222"}, {"FAX", "0484 333"}, {"VATNO", "V-1"}, {"CSTNO", "C-1"}, {"TINNO", "T-1"}});
        add("HEAD", Row{{"AcNo", "C001"}, {"AcName", "Ravi Stores"}, {"Add1", "Market Lane"}, {"Add2", "Aluva"}, {"PhNo", "98470 11111"}});
        add("HEAD", Row{{"AcNo", "SUP1"}, {"AcName", "Metro Supplies"}, {"Add1", "Depot Road"}, {"Add2", "Kalamassery"},
                        {"PhNo", "0484 555"}});
        // Found through the mobile number on a bill. It supplies the third address line, area,
        // city and e-mail, while the customer's name and first two address lines come from the
        // bill itself.
        add("CUSTOMER", Row{{"Mobile", "9847000001"}, {"Add3", "Near Temple"}, {"Area", "Kaloor"}, {"City", "Kochi"},
                            {"Email", "anu@example.com"}});
        // A walk-in customer saved without a number: no bill without a number is theirs.
        add("CUSTOMER", Row{{"Mobile", ""}, {"Add3", "Nobody's Lane"}, {"Area", "Nowhere"}, {"City", "Void"}, {"Email", "x@y"}});
        add("SMAN", Row{{"SCode", "SM1"}, {"SName", "Joseph"}});
        // The batch prices differ from one another and mostly from the line rates, so a staged
        // price shows which field it was read from.
        add("BATCH", Row{{"ICode", "I1"}, {"BhNo", "B1"}, {"Mrp", 250.0}, {"LotNo", "90000001"}, {"SRate", 200.0},
                         {"NRate", 190.0}, {"PRate", 150.0}});
        // This batch has no lot number and its product no packing, so LOTNO and CHNO of a soap
        // line come out as empty text.
        add("BATCH", Row{{"ICode", "I2"}, {"BhNo", "B2"}, {"Mrp", 99.5}, {"SRate", 95.0}, {"NRate", 90.0}, {"PRate", 80.25}});
        add("PRODUCT", Row{{"Icode", "I1"}, {"IName", "Shirt"}, {"Packing", "10 PCS"}});
        add("PRODUCT", Row{{"Icode", "I2"}, {"IName", "Soap"}});
        add("TAX", Row{{"TaxCode", "T5"}, {"TaxRate", 5.0}});
        add("TAX", Row{{"TaxCode", "T12"}, {"TaxRate", 12.5}});

        // Sale bills.
        add("SALE", Row{{"BillNo", "S0000001"}, {"Sr", "S"}, {"VDate", kStagingDate}, {"AcNo", "C001"}, {"AcName", "Ravi Stores"},
                        {"SAmt", 1500.0}, {"Discount", 25.5}, {"TaxAmt", 60.25}, {"BAmt", 1234.5}, {"DrCr", 0.0},
                        {"InvTime", "14:30:05"}, {"InvUser", "admin"}, {"Mobile", "9847000001"}, {"CustName", "Anu O'Brien"},
                        {"Add1", "Flat 4"}, {"Add2", "MG Road"}, {"SMan", "SM1"}, {"Remark", "Deliver by 5"}, {"AddAmt", 10.0},
                        {"RecAmt", 1250.0}, {"RoundOff", "0.5"}, {"CashAmt", 1000.0}, {"CardAmt", 234.5}, {"CredtAmt", 0.0}});
        // Stored out of their order: they are staged by line number.
        line("SLD", "S0000001", "S", 2, Row{{"ICode", "I2"}, {"IName", "Soap"}, {"BhNo", "B2"}, {"Qnty", 1.5}, {"Rate", 99.5},
                                             {"Total", 149.25}, {"Disc", 2.5}, {"Tax", "T12"}});
        line("SLD", "S0000001", "S", 1, Row{{"ICode", "I1"}, {"IName", "Shirt"}, {"BhNo", "B1"}, {"Qnty", 2.0}, {"Rate", 250.0},
                                             {"Total", 500.0}, {"Disc", 0.0}, {"Tax", "T5"}, {"Colour", "Red"}, {"SSize", "L"}});
        // No batch or product row matches this line, yet it must still be staged, with its name
        // taken from the line itself.
        line("SLD", "S0000001", "S", 3, Row{{"ICode", "I3"}, {"IName", "Loose Item"}, {"BhNo", "B9"}, {"Qnty", 3.0},
                                             {"Rate", 40.0}, {"Total", 120.0}, {"Disc", 0.0}, {"Tax", "T5"}, {"Colour", "Blue"}});
        // Record type L marks goods taken back within the sale. Its numbering starts again at 1
        // here, but the staged row continues after the sold lines and gets number 4.
        line("SLD", "S0000001", "L", 1, Row{{"ICode", "I1"}, {"IName", "Shirt"}, {"BhNo", "B1"}, {"Qnty", 1.0}, {"Rate", 250.0},
                                             {"Total", 250.0}, {"Disc", 0.0}, {"Tax", "T5"}});
        // No mobile number, an account and a salesman that are not there, no lines.
        add("SALE", Row{{"BillNo", "S0000002"}, {"Sr", "S"}, {"VDate", kStagingDate}, {"AcNo", "GONE"}, {"AcName", "Cash"},
                        {"SAmt", 1235.5}, {"Discount", 0.0}, {"TaxAmt", 0.0}, {"BAmt", 1235.5}, {"DrCr", 0.0},
                        {"InvTime", "14:30:05"}, {"InvUser", "admin"}, {"SMan", "SM9"}, {"RecAmt", 1235.5}});
        // Only lines taken back.
        add("SALE", Row{{"BillNo", "S0000003"}, {"Sr", "S"}, {"VDate", kStagingDate}, {"AcNo", "C001"}, {"AcName", "Ravi Stores"},
                        {"SAmt", 0.4}, {"BAmt", 0.4}, {"Mobile", "9999999999"}});
        line("SLD", "S0000003", "L", 1, Row{{"ICode", "I2"}, {"IName", "Soap"}, {"BhNo", "B2"}, {"Qnty", 1.0}, {"Rate", 99.5},
                                             {"Total", 99.5}});
        // Lines under a number that has no bill.
        line("SLD", "S0000009", "S", 1, Row{{"ICode", "I2"}, {"IName", "Soap"}, {"BhNo", "B2"}, {"Qnty", 1.0}, {"Rate", 99.5},
                                             {"Total", 99.5}});

        // A sale return.
        add("SALR", Row{{"BillNo", "R0000001"}, {"Sr", "R"}, {"VDate", kStagingDate}, {"AcNo", "C001"}, {"AcName", "Ravi Stores"},
                        {"SAmt", 300.0}, {"TaxAmt", 15.0}, {"BAmt", 315.0}, {"DrCr", 7.0}, {"INVTIME", "14:30:05"},
                        {"InvUser", "admin"}, {"Mobile", "9847000001"}, {"CustName", "Anu"}, {"Add1", "Flat 4"},
                        {"Add2", "MG Road"}});
        // Lines of a sale return carry the same type L as goods taken back within a sale bill, so
        // it is the document number that keeps the two apart.
        line("SLD", "R0000001", "L", 1, Row{{"ICode", "I1"}, {"IName", "Shirt"}, {"BhNo", "B1"}, {"Qnty", 1.0}, {"Rate", 250.0},
                                             {"Total", 250.0}, {"Disc", 0.0}, {"Tax", "T5"}, {"SSize", "XL"}});
        line("SLD", "R0000001", "L", 2, Row{{"ICode", "I2"}, {"IName", "Soap"}, {"BhNo", "B2"}, {"Qnty", 0.5}, {"Rate", 100.0},
                                             {"Total", 50.0}, {"Disc", 0.0}, {"Tax", "T12"}});

        // A proforma invoice and a proforma purchase under one number.
        add("PERFORMA", Row{{"BillNo", "Q0000001"}, {"Sr", "S"}, {"VDate", kStagingDate}, {"AcNo", "C001"}, {"AcName", "Ravi Stores"},
                            {"SAmt", 640.0}, {"Discount", 0.0}, {"TaxAmt", 32.0}, {"BAmt", 672.0}, {"DrCr", 0.0},
                            {"InvTime", "14:30:05"}, {"InvUser", "admin"}, {"SMan", "SM9"}, {"Remark", "Valid 7 days"}});
        // Same table and number as the invoice above, told apart by Sr: S for the invoice, P for
        // the purchase. The remark and salesman must not reach the staged purchase header.
        add("PERFORMA", Row{{"BillNo", "Q0000001"}, {"Sr", "P"}, {"VDate", kStagingDate}, {"AcNo", "SUP1"}, {"AcName", "Metro Supplies"},
                            {"SAmt", 150.0}, {"Discount", 5.0}, {"TaxAmt", 7.5}, {"BAmt", 152.5}, {"DrCr", 1.0},
                            {"InvTime", "14:30:05"}, {"InvUser", "store"}, {"SMan", "SM1"}, {"Remark", "Not staged"}});
        // Type M belongs to the proforma invoice and type K to the proforma purchase, which keeps
        // their lines apart in SLD although both are numbered Q0000001.
        line("SLD", "Q0000001", "M", 1, Row{{"ICode", "I1"}, {"IName", "Shirt"}, {"BhNo", "B1"}, {"Qnty", 2.0}, {"Rate", 250.0},
                                             {"Total", 500.0}, {"Disc", 0.0}, {"Tax", "T5"}, {"Colour", "Red"}});
        line("SLD", "Q0000001", "M", 2, Row{{"ICode", "I3"}, {"IName", "Loose Item"}, {"BhNo", "B9"}, {"Qnty", 3.5},
                                             {"Rate", 40.0}, {"Total", 140.0}, {"Disc", 0.0}, {"Tax", "T5"}});
        line("SLD", "Q0000001", "K", 1, Row{{"ICode", "I2"}, {"IName", "Soap"}, {"BhNo", "B2"}, {"Qnty", 2.0}, {"Rate", 75.0},
                                             {"Total", 150.0}, {"Disc", 0.0}, {"Tax", "T12"}, {"SSize", "S"}});
        line("SLD", "Q0000001", "K", 2, Row{{"ICode", "I1"}, {"IName", "Shirt"}, {"BhNo", "B1"}, {"Qnty", 1.0}, {"Rate", 0.0},
                                             {"Total", 0.0}, {"Disc", 0.0}, {"Tax", "T5"}});

        // A purchase-return voucher, and return lines inside a purchase bill (not its own).
        add("PURR", Row{{"BillNo", "V0000001"}, {"Sr", "V"}, {"VDate", kStagingDate}, {"AcNo", "SUP1"}, {"AcName", "Metro Supplies"},
                        {"SAmt", 160.0}, {"TaxAmt", 8.0}, {"BAmt", 168.0}, {"InvTime", "11:05"}, {"InvUser", "store"},
                        {"RefNo", "INV-77"}, {"RefDate", QDate(2026, 3, 1)}});
        line("SLD", "V0000001", "R", 1, Row{{"ICode", "I2"}, {"IName", "Soap"}, {"BhNo", "B2"}, {"Qnty", 2.0}, {"Rate", 80.0},
                                             {"Total", 160.0}, {"Disc", 0.0}, {"Tax", "T12"}, {"Colour", "Green"}});
        line("SLD", "V0000001", "R", 2, Row{{"ICode", "I1"}, {"IName", "Shirt"}, {"BhNo", "B1"}, {"Qnty", 0.0}, {"Rate", 0.0},
                                             {"Total", 0.0}, {"Disc", 0.0}, {"Tax", "T5"}});

        // A purchase bill, and a purchase order under the same number; the supplier's bill dates
        // as the purchase save keeps them, ISO text.
        add("PUR", Row{{"Billno", "P0000001"}, {"Sr", "P"}, {"VDate", kStagingDate}, {"AcNo", "SUP1"}, {"AcName", "Metro Supplies"},
                       {"SAmt", 1000.0}, {"DiscAmt", 12.0}, {"TaxAmt", 50.0}, {"BAmt", 1038.0}, {"InvTime", "10:15 AM"},
                       {"InvUser", "store"}, {"PBillNo", "SB-9"}, {"PDate", "2026-02-28"}, {"DRCR", 5.0}});
        // The line's Mrp of 260 differs from the 250 of its batch, so the staged MRP shows that a
        // purchase uses the line's own price.
        line("SLD", "P0000001", "P", 1, Row{{"ICode", "I1"}, {"IName", "Shirt"}, {"BhNo", "B1"}, {"Qnty", 4.0}, {"Rate", 150.0},
                                             {"Total", 600.0}, {"Disc", 0.0}, {"Tax", "T5"}, {"Mrp", 260.0}, {"LotDisc", 1.5},
                                             {"Colour", "Red"}});
        // Code TX is not in TAX, so the staged rate is 0. The line has no Mrp either, and the
        // batch's 99.5 must not be put in its place.
        line("SLD", "P0000001", "P", 2, Row{{"ICode", "I2"}, {"IName", "Soap"}, {"BhNo", "B2"}, {"Qnty", 5.0}, {"Rate", 80.0},
                                             {"Total", 400.0}, {"Disc", 0.0}, {"Tax", "TX"}, {"LotDisc", 0.0}});
        line("SLD", "P0000001", "P", 3, Row{{"ICode", "I3"}, {"IName", "Loose Item"}, {"BhNo", "B9"}, {"Qnty", 1.0},
                                             {"Rate", 0.0}, {"Total", 0.0}, {"Disc", 0.0}, {"Tax", "T12"}, {"LotDisc", 0.0}});
        // A return line inside the bill, with the same type R as the lines of a purchase-return
        // voucher. It must show up neither among the staged lines of this purchase nor in the
        // voucher's.
        line("SLD", "P0000001", "R", 1, Row{{"ICode", "I2"}, {"IName", "Soap"}, {"BhNo", "B2"}, {"Qnty", 1.0}, {"Rate", 80.0},
                                             {"Total", 80.0}});
        add("PORD", Row{{"Billno", "P0000001"}, {"Sr", "P"}, {"VDate", QDate(2026, 3, 2)}, {"AcNo", "SUP1"},
                        {"AcName", "Metro Supplies"}, {"SAmt", 800.0}, {"DiscAmt", 0.0}, {"TaxAmt", 40.0}, {"BAmt", 840.0},
                        {"InvTime", "09:00 AM"}, {"InvUser", "store"}, {"PBillNo", "ORD-3"}, {"PDate", "2026-03-01"}});
        // Order lines live in RSLD while purchase lines live in SLD, so the number and type P can
        // be the same in both without mixing.
        line("RSLD", "P0000001", "P", 1, Row{{"ICode", "I2"}, {"IName", "Soap"}, {"BhNo", "B2"}, {"Qnty", 10.0}, {"Rate", 80.0},
                                              {"Total", 800.0}, {"Disc", 0.0}, {"Tax", "T12"}, {"LotDisc", 0.0}});
        line("RSLD", "P0000001", "P", 2, Row{{"ICode", "I4"}, {"IName", "New Item"}, {"BhNo", "NEW"}, {"Qnty", 1.0}, {"Rate", 0.0},
                                              {"Total", 0.0}, {"Disc", 0.0}, {"Tax", "T5"}, {"LotDisc", 0.0}});

        // A sale order.
        add("SORD", Row{{"BillNo", "SO000001"}, {"Sr", "SO"}, {"VDate", kStagingDate}, {"AcNo", "C001"}, {"AcName", "Ravi Stores"},
                        {"SAmt", 500.0}, {"Discount", 0.0}, {"TaxAmt", 25.0}, {"BAmt", 525.0}, {"DrCr", 0.0},
                        {"InvTime", "14:30:05"}, {"InvUser", "admin"}, {"SMan", "SM1"}, {"RecAmt", 0.0}, {"CashAmt", 0.0}});
        // Stored with type O but staged with REC_TYPE S, as a sold line would be.
        line("SLD", "SO000001", "O", 1, Row{{"ICode", "I1"}, {"IName", "Shirt"}, {"BhNo", "B1"}, {"Qnty", 2.0}, {"Rate", 250.0},
                                             {"Total", 500.0}, {"Disc", 0.0}, {"Tax", "T5"}, {"Remark", "Gift wrap"}, {"Colour", "Red"}});
        // Neither a batch nor a product exists for I9, so the joined columns fall back to 0 or
        // empty text and the line itself is kept.
        line("SLD", "SO000001", "O", 2, Row{{"ICode", "I9"}, {"IName", "Gone Item"}, {"BhNo", "B0"}, {"Qnty", 1.0}, {"Rate", 0.0},
                                             {"Total", 0.0}, {"Disc", 0.0}, {"Tax", "T5"}});
    }

    // Runs the cases one after the other on the same staging tables and does not clear them in
    // between. Each staging must therefore replace all the rows of the one before it, or the
    // leftovers show up in the next comparison. The trace adds the case name to a failure message.
    void run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            c.before();
            c.stage();
            EXPECT_EQ(staged(QStringLiteral("LOCALSALE")), c.header);
            EXPECT_EQ(staged(QStringLiteral("LOCALSLD")), c.lines);
        }
    }
};

// Line columns shared by sale bills and sale orders. PAGENO repeats the line number, and kind is
// the staged record type, which for an order differs from the stored one.
Cols saleLineCols(const char* bill, const char* srno, const char* kind, Cols more) {
    return with({{"BILLNO", bill}, {"VDATE", "05/03/2026"}, {"SRNO", srno}, {"PAGENO", srno}, {"REC_TYPE", kind}}, more);
}

// Columns joined to a sale line: MRP and LOTNO come from the batch, and CHNO holds the product's
// Packing.
const Cols kShirtB1 = {{"ICODE", "I1"}, {"INAME", "Shirt"}, {"BHNO", "B1"}, {"MRP", "250"}, {"LOTNO", "90000001"}, {"CHNO", "10 PCS"}};
// Empty LOTNO and CHNO stand for fields that are Null in the batch and product rows; the staging
// turns them into empty text.
const Cols kSoapB2 = {{"ICODE", "I2"}, {"INAME", "Soap"}, {"BHNO", "B2"}, {"MRP", "99.5"}, {"LOTNO", ""}, {"CHNO", ""}};

// Covers a full bill, one with its lookups missing, one with returned lines only, a number with no
// bill, and a missing company record. Header and lines are independent of each other: either can
// be absent while the other is still staged.
TEST_P(Staging, SaleBill) {
    // Builds the stage step for a bill number. The inner lambda keeps the pointer and not a copy
    // of the text, so the number must outlive the case, as a string literal does.
    const auto sale = [this](const char* no) { return [this, no] { modTime::StageSaleBill(conns(), QLatin1String(no), 22); }; };
    // Main amounts are staged as text with two decimals, such as 1500.00, while tender amounts
    // keep their short form, such as 234.5. QPARA1 is the salesman's code, QPARA3 the name found
    // for it and QPARA2 the remark. CHQAMT is empty because the bill has no such value, whereas a
    // stored zero credit gives "0". The amount in words goes by the whole number, and 1234.5
    // becomes 1234.
    const Cols bill1 = with(with(kCompany, kRavi),
                            {{"BILLNO", "S0000001"}, {"VDATE", "05/03/2026"}, {"ACNAME", "Ravi Stores"}, {"SAMT", "1500.00"},
                             {"DISCOUNT", "25.50"}, {"TAXAMT", "60.25"}, {"BAMT", "1234.50"},
                             {"INWORD", "One  Thousand Two  Hundred Thirty Four  Only"}, {"DRCR", "0"},
                             {"INVTIME", "14:30:05"}, {"INVUSER", "admin"}, {"MOBILE", "9847000001"},
                             {"CUSTNAME", "Anu O'Brien"}, {"CUSTADD1", "Flat 4"}, {"CUSTADD2", "MG Road"},
                             {"CUSTADD3", "Near Temple"}, {"CUSTAREA", "Kaloor"}, {"CUSTCITY", "Kochi"},
                             {"CUSTEMAIL", "anu@example.com"}, {"ROUNDOFF", "0.5"}, {"QPARA1", "SM1"}, {"OTHER", "10.00"},
                             {"RECAMT", "1250"}, {"QPARA2", "Deliver by 5"}, {"QPARA3", "Joseph"}, {"CASHAMT", "1000"},
                             {"CARDAMT", "234.5"}, {"CHQAMT", ""}, {"CREDITAMT", "0"}});
    // The three sold lines are numbered 1 to 3. The heading has no SRNO and repeats the last
    // number, 3, in PAGENO; the returned shirt then takes 4 and the closing row 5. Its position in
    // the list matters as much as its text.
    const std::vector<std::string> bill1Lines = {
        rowText(saleLineCols("S0000001", "1", "S",
                             with(kShirtB1, {{"RATE", "250.00"}, {"QNTY", "2"}, {"TOTAL", "500.00"}, {"DISC", "0"}, {"TAX", "T5"},
                                             {"COLOUR", "Red"}, {"SSIZE", "L"}}))),
        rowText(saleLineCols("S0000001", "2", "S",
                             with(kSoapB2, {{"RATE", "99.50"}, {"QNTY", "1.5"}, {"TOTAL", "149.25"}, {"DISC", "2.5"},
                                            {"TAX", "T12"}, {"COLOUR", ""}, {"SSIZE", ""}}))),
        rowText(saleLineCols("S0000001", "3", "S",
                             {{"ICODE", "I3"}, {"INAME", "Loose Item"}, {"BHNO", "B9"}, {"MRP", "0"}, {"LOTNO", ""}, {"CHNO", ""},
                              {"RATE", "40.00"}, {"QNTY", "3"}, {"TOTAL", "120.00"}, {"DISC", "0"}, {"TAX", "T5"},
                              {"COLOUR", "Blue"}, {"SSIZE", ""}})),
        rowText({{"BILLNO", "S0000001"}, {"INAME", "RETURN / REPLACEMENT NOTE"}, {"PAGENO", "3"}}),
        rowText(saleLineCols("S0000001", "4", "L",
                             with(kShirtB1, {{"RATE", "250.00"}, {"QNTY", "1"}, {"TOTAL", "250.00"}, {"DISC", "0"}, {"TAX", "T5"},
                                             {"COLOUR", ""}, {"SSIZE", ""}}))),
        trailing("S0000001", "5"),
    };
    // A missing lookup gives empty text: no address for GONE and no name for SM9, though the code
    // itself is still staged. The empty mobile number must not match the customer saved without
    // one. In words, 1235.5 becomes 1236 where 1234.5 became 1234, so a half goes to the even
    // number.
    const Cols bill2 = with(with(kCompany, kNoAccount),
                            {{"BILLNO", "S0000002"}, {"VDATE", "05/03/2026"}, {"ACNAME", "Cash"}, {"SAMT", "1235.50"},
                             {"DISCOUNT", "0.00"}, {"TAXAMT", "0.00"}, {"BAMT", "1235.50"},
                             {"INWORD", "One  Thousand Two  Hundred Thirty Six  Only"}, {"DRCR", "0"},
                             {"INVTIME", "14:30:05"}, {"INVUSER", "admin"}, {"MOBILE", ""}, {"CUSTNAME", ""},
                             {"CUSTADD1", ""}, {"CUSTADD2", ""}, {"CUSTADD3", ""}, {"CUSTAREA", ""}, {"CUSTCITY", ""},
                             {"CUSTEMAIL", ""}, {"ROUNDOFF", ""}, {"QPARA1", "SM9"}, {"OTHER", ""}, {"RECAMT", "1235.5"},
                             {"QPARA2", ""}, {"QPARA3", ""}, {"CASHAMT", ""}, {"CARDAMT", ""}, {"CHQAMT", ""},
                             {"CREDITAMT", ""}});
    // Fields left Null on the bill come out as empty text, unlike the stored zero discount of the
    // previous bill, which gives 0.00. The mobile number is kept even though no customer has it.
    // An amount of 0.4 rounds to nothing, so the words are just " Only" with its leading space.
    const Cols bill3 = with(with(kCompany, kRavi),
                            {{"BILLNO", "S0000003"}, {"VDATE", "05/03/2026"}, {"ACNAME", "Ravi Stores"}, {"SAMT", "0.40"},
                             {"DISCOUNT", ""}, {"TAXAMT", ""}, {"BAMT", "0.40"}, {"INWORD", " Only"}, {"DRCR", ""},
                             {"INVTIME", ""}, {"INVUSER", ""}, {"MOBILE", "9999999999"}, {"CUSTNAME", ""}, {"CUSTADD1", ""},
                             {"CUSTADD2", ""}, {"CUSTADD3", ""}, {"CUSTAREA", ""}, {"CUSTCITY", ""}, {"CUSTEMAIL", ""},
                             {"ROUNDOFF", ""}, {"QPARA1", ""}, {"OTHER", ""}, {"RECAMT", ""}, {"QPARA2", ""}, {"QPARA3", ""},
                             {"CASHAMT", ""}, {"CARDAMT", ""}, {"CHQAMT", ""}, {"CREDITAMT", ""}});
    // The stored line has no Disc or Tax; both are staged as empty text and not as zero.
    const std::string soapLine9 = rowText(saleLineCols(
        "S0000009", "1", "S",
        with(kSoapB2, {{"RATE", "99.50"}, {"QNTY", "1"}, {"TOTAL", "99.50"}, {"DISC", ""}, {"TAX", ""}, {"COLOUR", ""}, {"SSIZE", ""}})));
    // With nothing sold, the heading comes first with PAGENO 0 and the returned line starts at 1.
    // The case that deletes the company record must stay last, because the record is not put back
    // and every later header would be missing.
    run({
        {"sold lines, a heading and the lines taken back", sale("S0000001"), {rowText(bill1)}, bill1Lines},
        {"no mobile number, account or salesman; no lines", sale("S0000002"), {rowText(bill2)}, {trailing("S0000002", "1")}},
        {"only lines taken back",
         sale("S0000003"),
         {rowText(bill3)},
         {rowText({{"BILLNO", "S0000003"}, {"INAME", "RETURN / REPLACEMENT NOTE"}, {"PAGENO", "0"}}),
          rowText(saleLineCols("S0000003", "1", "L",
                               with(kSoapB2, {{"RATE", "99.50"}, {"QNTY", "1"}, {"TOTAL", "99.50"}, {"DISC", ""}, {"TAX", ""},
                                              {"COLOUR", ""}, {"SSIZE", ""}}))),
          trailing("S0000003", "2")}},
        {"lines of a number that has no bill", sale("S0000009"), {}, {soapLine9, trailing("S0000009", "2")}},
        {"no company record", sale("S0000001"), {}, bill1Lines,
         [] { platform::execute(AccLib::gMasterConn, QStringLiteral("DELETE FROM MCOMP")); }},
    });
    // Staged once more because run reads the tables through this same connection; the check has to
    // follow the staging with no read in between.
    modTime::StageSaleBill(conns(), QStringLiteral("S0000002"), 22);
    EXPECT_FALSE(AccLib::gTempConn.isOpen()) << "the sale bill leaves the staging connection closed";
}

// A sale order fills the same header columns as a sale bill. Tenders stored as zero give "0",
// those left Null give empty text, and the account's address comes from the order's AcNo.
TEST_P(Staging, SaleOrder) {
    const Cols order = with(with(kCompany, kRavi),
                            {{"BILLNO", "SO000001"}, {"VDATE", "05/03/2026"}, {"ACNAME", "Ravi Stores"}, {"SAMT", "500.00"},
                             {"DISCOUNT", "0.00"}, {"TAXAMT", "25.00"}, {"BAMT", "525.00"},
                             {"INWORD", "Five  Hundred Twenty Five  Only"}, {"DRCR", "0"}, {"INVTIME", "14:30:05"},
                             {"INVUSER", "admin"}, {"MOBILE", ""}, {"CUSTNAME", ""}, {"CUSTADD1", ""}, {"CUSTADD2", ""},
                             {"CUSTADD3", ""}, {"CUSTAREA", ""}, {"CUSTCITY", ""}, {"CUSTEMAIL", ""}, {"ROUNDOFF", ""},
                             {"QPARA1", "SM1"}, {"OTHER", ""}, {"RECAMT", "0"}, {"QPARA2", ""}, {"QPARA3", "Joseph"},
                             {"CASHAMT", "0"}, {"CARDAMT", ""}, {"CHQAMT", ""}, {"CREDITAMT", ""}});
    // Order lines add REMARK, which sale bill rows leave Null: "Gift wrap" on the first and empty
    // text on the second, which has none. The second line also has no batch, so its MRP is 0 and
    // its LOTNO empty. The closing row is numbered 3, after two lines.
    run({{"an order with a line whose batch and item are gone",
          [this] { QelLib::StageSaleOrder(conns(), QStringLiteral("SO000001")); },
          {rowText(order)},
          {rowText(saleLineCols("SO000001", "1", "S",
                                with(kShirtB1, {{"RATE", "250.00"}, {"QNTY", "2"}, {"TOTAL", "500.00"}, {"DISC", "0"},
                                                {"TAX", "T5"}, {"COLOUR", "Red"}, {"SSIZE", ""}, {"REMARK", "Gift wrap"}}))),
           rowText(saleLineCols("SO000001", "2", "S",
                                {{"ICODE", "I9"}, {"INAME", "Gone Item"}, {"BHNO", "B0"}, {"MRP", "0"}, {"LOTNO", ""},
                                 {"CHNO", ""}, {"RATE", "0.00"}, {"QNTY", "1"}, {"TOTAL", "0.00"}, {"DISC", "0"}, {"TAX", "T5"},
                                 {"COLOUR", ""}, {"SSIZE", ""}, {"REMARK", ""}})),
           trailing("SO000001", "3", "<today>")}}});
    // A fresh staging, since the comparison above has used the connection.
    QelLib::StageSaleOrder(conns(), QStringLiteral("SO000001"));
    EXPECT_FALSE(AccLib::gTempConn.isOpen());
}

// Line columns for returns, proformas and purchases. PAGENO and REC_TYPE are left out, which
// asserts that they are Null in these documents.
Cols shortLine(const char* bill, const char* srno, Cols more) {
    return with({{"BILLNO", bill}, {"VDATE", "05/03/2026"}, {"SRNO", srno}}, more);
}

// Checks that a return can follow a sale bill, with the other connections closed, and leaves
// nothing of that bill behind.
TEST_P(Staging, SaleReturn) {
    // DRCR is "0" although the return is stored with 7, so the stored value is not passed on. The
    // columns for the original bill's number and date are empty text. CUSTADD3, the area, the city
    // and the tenders are absent here, so they must be Null.
    const Cols ret = with(with(kCompany, kRavi),
                          {{"BILLNO", "R0000001"}, {"VDATE", "05/03/2026"}, {"ACNAME", "Ravi Stores"}, {"SAMT", "300.00"},
                           {"DISCOUNT", ""}, {"TAXAMT", "15.00"}, {"BAMT", "315.00"},
                           {"INWORD", "Three  Hundred Fifteen  Only"}, {"DRCR", "0"}, {"INVTIME", "14:30:05"},
                           {"INVUSER", "admin"}, {"PBILLNO", ""}, {"PBILLDATE", ""}, {"MOBILE", "9847000001"},
                           {"CUSTNAME", "Anu"}, {"CUSTADD1", "Flat 4"}, {"CUSTADD2", "MG Road"}});
    // Staged after a sale bill: the bill's tender and customer columns go with its row.
    run({{"two lines, the second without a size",
          [this] {
              // This leaves rows with more columns filled than a return uses, and it also closes
              // the staging connection. With the other two closed below, the return has to open
              // what it needs by itself.
              modTime::StageSaleBill(conns(), QStringLiteral("S0000001"), 22);
              AccLib::gMasterConn.close();
              AccLib::gConn.close();
              modTime::StageSaleReturn(conns(), QStringLiteral("R0000001"));
          },
          {rowText(ret)},
          {rowText(shortLine("R0000001", "1",
                             {{"ICODE", "I1"}, {"INAME", "Shirt"}, {"BHNO", "B1"}, {"RATE", "250.00"}, {"QNTY", "1"},
                              {"TOTAL", "250.00"}, {"DISC", "0"}, {"TAX", "T5"}, {"COLOUR", ""}, {"SSIZE", "XL"}})),
           rowText(shortLine("R0000001", "2",
                             {{"ICODE", "I2"}, {"INAME", "Soap"}, {"BHNO", "B2"}, {"RATE", "100.00"}, {"QNTY", "0.5"},
                              {"TOTAL", "50.00"}, {"DISC", "0"}, {"TAX", "T12"}, {"COLOUR", ""}, {"SSIZE", ""}})),
           trailing("R0000001")}}});
    // Unlike the sale bill, a return leaves the connections open. Nothing in run reads the company
    // or master data, so those two can only have been opened by the staging.
    EXPECT_TRUE(AccLib::gTempConn.isOpen() && AccLib::gMasterConn.isOpen() && AccLib::gConn.isOpen());
}

Cols proformaLineCols(const char* srno, Cols more) { return shortLine("Q0000001", srno, more); }

// The invoice and the purchase share one number, so each case would fail if Sr or the line type
// were ignored. Running them in turn also shows that the second removes the first one's rows.
TEST_P(Staging, Proformas) {
    // Salesman code, remark and the name found are staged in the QPARA columns, as for a sale
    // bill; SM9 has no record, so QPARA3 is empty.
    const Cols invoice = with(with(kCompany, kRavi),
                              {{"BILLNO", "Q0000001"}, {"VDATE", "05/03/2026"}, {"ACNAME", "Ravi Stores"}, {"SAMT", "640.00"},
                               {"DISCOUNT", "0.00"}, {"TAXAMT", "32.00"}, {"BAMT", "672.00"},
                               {"INWORD", "Six  Hundred Seventy Two  Only"}, {"DRCR", "0"}, {"INVTIME", "14:30:05"},
                               {"INVUSER", "admin"}, {"MOBILE", ""}, {"CUSTNAME", ""}, {"CUSTADD1", ""}, {"CUSTADD2", ""},
                               {"ROUNDOFF", ""}, {"QPARA1", "SM9"}, {"QPARA2", "Valid 7 days"}, {"QPARA3", ""}});
    // No QPARA columns are expected, so the remark "Not staged" and salesman SM1 must be Null in
    // this row. DRCR keeps the stored 1, where the purchase and return headers show 0. The 152.5
    // total is worded as 152, again the even side of the half.
    Cols purchase = with(with(kCompany, kMetro),
                         {{"BILLNO", "Q0000001"}, {"VDATE", "05/03/2026"}, {"ACNAME", "Metro Supplies"}, {"SAMT", "150.00"},
                          {"DISCOUNT", "5.00"}, {"TAXAMT", "7.50"}, {"BAMT", "152.50"},
                          {"INWORD", "One  Hundred Fifty Two  Only"}, {"DRCR", "1"}, {"INVTIME", "14:30:05"},
                          {"INVUSER", "store"}, {"MOBILE", ""}, {"CUSTNAME", ""}, {"CUSTADD1", ""}, {"CUSTADD2", ""},
                          {"ROUNDOFF", ""}});
    // Proforma lines carry the three batch rates besides MRP and LOTNO. They are staged in short
    // form, 150 and not 150.00, unlike RATE and TOTAL.
    const Cols shirtRates = {{"PRATE", "150"}, {"SRATE", "200"}, {"NRATE", "190"}, {"MRP", "250"}, {"LOTNO", "90000001"}};
    // Item I3 has no batch, and here its MRP is empty text, while a sale bill stages 0 for the
    // same item. The second purchase line has a zero rate and total and is still staged, with its
    // batch rates filled in.
    run({
        {"the proforma invoice of the number: its own header and lines",
         [this] { modTime::StageProforma(conns(), QStringLiteral("Q0000001")); },
         {rowText(invoice)},
         {rowText(proformaLineCols("1", with(shirtRates, {{"ICODE", "I1"}, {"INAME", "Shirt"}, {"BHNO", "B1"}, {"RATE", "250.00"},
                                                          {"QNTY", "2"}, {"TOTAL", "500.00"}, {"DISC", "0"}, {"TAX", "T5"},
                                                          {"COLOUR", "Red"}, {"SSIZE", ""}}))),
          rowText(proformaLineCols("2", {{"ICODE", "I3"}, {"INAME", "Loose Item"}, {"BHNO", "B9"}, {"RATE", "40.00"},
                                         {"QNTY", "3.5"}, {"TOTAL", "140.00"}, {"DISC", "0"}, {"TAX", "T5"}, {"COLOUR", ""},
                                         {"SSIZE", ""}, {"PRATE", ""}, {"SRATE", ""}, {"NRATE", ""}, {"MRP", ""}, {"LOTNO", ""}})),
          trailing("Q0000001")}},
        {"the proforma purchase of the same number",
         [this] { modTime::StageProformaPurchase(conns(), QStringLiteral("Q0000001")); },
         {rowText(purchase)},
         {rowText(proformaLineCols("1", {{"ICODE", "I2"}, {"INAME", "Soap"}, {"BHNO", "B2"}, {"RATE", "75.00"}, {"QNTY", "2"},
                                         {"TOTAL", "150.00"}, {"DISC", "0"}, {"TAX", "T12"}, {"COLOUR", ""}, {"SSIZE", "S"},
                                         {"PRATE", "80.25"}, {"SRATE", "95"}, {"NRATE", "90"}, {"MRP", "99.5"}, {"LOTNO", ""}})),
          rowText(proformaLineCols("2", with(shirtRates, {{"ICODE", "I1"}, {"INAME", "Shirt"}, {"BHNO", "B1"}, {"RATE", "0.00"},
                                                          {"QNTY", "1"}, {"TOTAL", "0.00"}, {"DISC", "0"}, {"TAX", "T5"},
                                                          {"COLOUR", ""}, {"SSIZE", ""}}))),
          trailing("Q0000001")}},
    });
}

TEST_P(Staging, PurchaseReturn) {
    // PBILLNO and PBILLDATE come from the voucher's RefNo and RefDate, the date turned into day,
    // month and year. The discount was never stored, so it is empty text and not 0.00.
    const Cols voucher = with(with(kCompany, kMetro),
                              {{"BILLNO", "V0000001"}, {"VDATE", "05/03/2026"}, {"ACNAME", "Metro Supplies"}, {"SAMT", "160.00"},
                               {"DISCOUNT", ""}, {"TAXAMT", "8.00"}, {"BAMT", "168.00"},
                               {"INWORD", "One  Hundred Sixty Eight  Only"}, {"DRCR", "0"}, {"INVTIME", "11:05"},
                               {"INVUSER", "store"}, {"PBILLNO", "INV-77"}, {"PBILLDATE", "01/03/2026"}});
    // Only its own lines: the return lines inside purchase bill P0000001 are not staged.
    run({{"a voucher with a Null discount",
          [this] { modTime::StagePurchaseReturn(conns(), QStringLiteral("V0000001")); },
          {rowText(voucher)},
          {rowText(shortLine("V0000001", "1",
                             {{"ICODE", "I2"}, {"INAME", "Soap"}, {"BHNO", "B2"}, {"RATE", "80.00"}, {"QNTY", "2"},
                              {"TOTAL", "160.00"}, {"DISC", "0"}, {"TAX", "T12"}, {"COLOUR", "Green"}, {"SSIZE", ""}})),
           rowText(shortLine("V0000001", "2",
                             {{"ICODE", "I1"}, {"INAME", "Shirt"}, {"BHNO", "B1"}, {"RATE", "0.00"}, {"QNTY", "0"},
                              {"TOTAL", "0.00"}, {"DISC", "0"}, {"TAX", "T5"}, {"COLOUR", ""}, {"SSIZE", ""}})),
           trailing("V0000001")}}});
}

// A purchase and an order share number P0000001 but come from different tables, PUR with SLD and
// PORD with RSLD. In both, TAX holds the rate looked up for the code, where the sale documents
// stage the code itself.
TEST_P(Staging, PurchaseAndOrder) {
    // The supplier's date is stored as the text 2026-02-28 and staged as 28/02/2026. DRCR is "0"
    // although 5 is stored on the bill.
    const Cols bill = with(with(kCompany, kMetro),
                           {{"BILLNO", "P0000001"}, {"VDATE", "05/03/2026"}, {"ACNAME", "Metro Supplies"}, {"SAMT", "1000.00"},
                            {"DISCOUNT", "12.00"}, {"TAXAMT", "50.00"}, {"BAMT", "1038.00"},
                            {"INWORD", "One  Thousand Thirty Eight  Only"}, {"DRCR", "0"}, {"INVTIME", "10:15 AM"},
                            {"INVUSER", "store"}, {"PBILLNO", "SB-9"}, {"PBILLDATE", "28/02/2026"}});
    // Built on the purchase header, so anything not listed here, such as the company, the supplier
    // and the user, must be the same for both documents.
    const Cols order = with(bill, {{"VDATE", "02/03/2026"}, {"SAMT", "800.00"}, {"DISCOUNT", "0.00"}, {"TAXAMT", "40.00"},
                                   {"BAMT", "840.00"}, {"INWORD", "Eight  Hundred Fourty  Only"}, {"INVTIME", "09:00 AM"},
                                   {"PBILLNO", "ORD-3"}, {"PBILLDATE", "01/03/2026"}});
    // SRATE comes from the batch and is empty for I3 and I4, which have none, while MRP and
    // LOTDISC come from the line. T5 is staged as 5, T12 as 12.5 and the unknown TX as 0. A number
    // with no purchase clears the earlier rows and leaves just the closing row under that number.
    run({
        {"tax rates of the codes, the lines' own prices and the batches' sale rates",
         [this] { modTime::StagePurchase(conns(), QStringLiteral("P0000001")); },
         {rowText(bill)},
         {rowText(shortLine("P0000001", "1",
                            {{"ICODE", "I1"}, {"INAME", "Shirt"}, {"BHNO", "B1"}, {"RATE", "150.00"}, {"QNTY", "4"},
                             {"TOTAL", "600.00"}, {"DISC", "0"}, {"TAX", "5"}, {"COLOUR", "Red"}, {"SSIZE", ""}, {"MRP", "260"},
                             {"LOTDISC", "1.5"}, {"SRATE", "200"}})),
          rowText(shortLine("P0000001", "2",
                            {{"ICODE", "I2"}, {"INAME", "Soap"}, {"BHNO", "B2"}, {"RATE", "80.00"}, {"QNTY", "5"},
                             {"TOTAL", "400.00"}, {"DISC", "0"}, {"TAX", "0"}, {"COLOUR", ""}, {"SSIZE", ""}, {"MRP", ""},
                             {"LOTDISC", "0"}, {"SRATE", "95"}})),
          rowText(shortLine("P0000001", "3",
                            {{"ICODE", "I3"}, {"INAME", "Loose Item"}, {"BHNO", "B9"}, {"RATE", "0.00"}, {"QNTY", "1"},
                             {"TOTAL", "0.00"}, {"DISC", "0"}, {"TAX", "12.5"}, {"COLOUR", ""}, {"SSIZE", ""}, {"MRP", ""},
                             {"LOTDISC", "0"}, {"SRATE", ""}})),
          trailing("P0000001")}},
        {"the order of the same number: its own header and lines",
         [this] { modTime::StagePurchaseOrder(conns(), QStringLiteral("P0000001")); },
         {rowText(order)},
         {rowText(shortLine("P0000001", "1",
                            {{"VDATE", "05/03/2026"}, {"ICODE", "I2"}, {"INAME", "Soap"}, {"BHNO", "B2"}, {"RATE", "80.00"},
                             {"QNTY", "10"}, {"TOTAL", "800.00"}, {"DISC", "0"}, {"TAX", "12.5"}, {"COLOUR", ""},
                             {"SSIZE", ""}, {"MRP", ""}, {"LOTDISC", "0"}, {"SRATE", "95"}})),
          rowText(shortLine("P0000001", "2",
                            {{"ICODE", "I4"}, {"INAME", "New Item"}, {"BHNO", "NEW"}, {"RATE", "0.00"}, {"QNTY", "1"},
                             {"TOTAL", "0.00"}, {"DISC", "0"}, {"TAX", "5"}, {"COLOUR", ""}, {"SSIZE", ""}, {"MRP", ""},
                             {"LOTDISC", "0"}, {"SRATE", ""}})),
          trailing("P0000001")}},
        {"no purchase of that number",
         [this] { modTime::StagePurchase(conns(), QStringLiteral("P0000404")); },
         {},
         {trailing("P0000404")}},
    });
}

// A failing statement halfway through a staging leaves the rows of the previous one whole.
TEST_P(Staging, AFailureKeepsThePreviousStaging) {
    // A different kind of document from the one that fails below, so any mixture of old and new
    // rows would be visible.
    modTime::StagePurchaseReturn(conns(), QStringLiteral("V0000001"));
    const auto header = staged(QStringLiteral("LOCALSALE"));
    const auto lines = staged(QStringLiteral("LOCALSLD"));
    // Two lines and the closing row. Without this check, empty tables before and after the failure
    // would also compare as equal.
    ASSERT_EQ(lines.size(), 3u);
    platform::execute(AccLib::gTempConn,
                      QStringLiteral("CREATE TRIGGER halfway BEFORE INSERT ON LOCALSLD WHEN NEW.SRNO = '2' "
                                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // The error must reach the caller as a DbError and not be swallowed, or a print could go ahead
    // with the wrong document's rows.
    EXPECT_THROW(modTime::StageSaleBill(conns(), QStringLiteral("S0000001"), 22), platform::DbError);
    EXPECT_EQ(staged(QStringLiteral("LOCALSALE")), header);
    EXPECT_EQ(staged(QStringLiteral("LOCALSLD")), lines);
    // The next bill also has a line numbered 2, so the trigger has to go before it can be staged.
    platform::execute(AccLib::gTempConn, QStringLiteral("DROP TRIGGER halfway"));
    // The same bill now succeeds, so the failed attempt has not blocked later ones. The six rows
    // are three sold lines, the heading, the returned line and the closing row, the same as with a
    // page length of 22.
    modTime::StageSaleBill(conns(), QStringLiteral("S0000001"), 0);
    EXPECT_EQ(staged(QStringLiteral("LOCALSLD")).size(), 6u) << "the page length changes nothing";
}

// The TEST_P bodies run only through an instantiation of the fixture, so this line is what makes
// them execute; a new TEST_P on Staging is covered without a change here.
VT_BOTH_ENGINES(Staging);

}  // namespace
