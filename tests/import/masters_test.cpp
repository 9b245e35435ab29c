// Masters taken over whole: account heads and products (with their categories, makers and tax
// codes) from another company, items, opening stock and customers from a sheet's rows; every
// check before anything is written, one transaction, and a second run that finds everything there.
#include "import/masterimport.h"
#include "import_fixture.h"
#include "support/texts.h"

using dataimport::ImportRefusal;
using dataimport::ImportResult;
using dataimport::Kind;
using dataimport::ListRow;
using platform::Row;
namespace {

// The imports from a company take the key from the list row and read the rest from the source, so
// a row with nothing but its key is enough.
ListRow keyRow(const char* key) {
    ListRow r;
    r.key = s(key);
    return r;
}

// A sheet row as the list holds it: the first cell its text, the others its cells.
ListRow sheetRow(int row, std::initializer_list<const char*> cells) {
    ListRow r;
    r.sheetRow = row;
    bool first = true;
    for (const char* c : cells) {
        // The key is column A, so cells[0] is column B and cells[6] column H. A row given fewer
        // texts simply has fewer cells, like a customer with only a code and a name.
        if (first) r.key = s(c);
        else r.cells << s(c);
        first = false;
    }
    return r;
}

struct Bar {
    // A maximum of -1 stands for one that was not set; the tests check for it where an import sets
    // none.
    int maximum = -1, steps = 0;
    dataimport::Progress progress() {
        dataimport::Progress p;
        // Both functions hold a pointer to this Bar, so it must outlive the import that calls them
        // and stay where it is meanwhile.
        p.setMaximum = [this](int m) { maximum = m; };
        p.step = [this] { ++steps; };
        return p;
    }
};

class ImportMasters : public vt::ImportTest {
protected:
    ImportResult accounts(const vt::Ticks& t, Bar* bar = nullptr) {
        Bar own;
        return dataimport::importAccounts(AccLib::gConn, AccLib::gImportConn, {t.rows, t.ticked}, (bar ? bar : &own)->progress());
    }
    ImportResult products(const vt::Ticks& t) {
        Bar bar;
        const ImportResult r = dataimport::importProducts(AccLib::gConn, AccLib::gImportConn, {t.rows, t.ticked}, bar.progress());
        // Checked on each call of this helper: taking over products sets no maximum and makes no
        // step, unlike taking over heads, which does both.
        EXPECT_EQ(bar.maximum, -1);
        EXPECT_EQ(bar.steps, 0);
        return r;
    }
    ImportResult sheet(Kind kind, const vt::Ticks& t, Bar* bar = nullptr) {
        Bar own;
        // No source connection is passed, because the sheet's rows carry their values themselves;
        // tests that use only this helper do not open the source.
        return dataimport::importSheet(AccLib::gConn, kind, {t.rows, t.ticked}, (bar ? bar : &own)->progress());
    }
    // Every row of a table the imports write, whole, in key order.
    std::vector<QStringList> table(const char* sql) { return rows(s(sql)); }
};

const char* kHeads =
    "SELECT ACNAME, ACNo, ADD1, ADD2, PHNo, Mno, EMAIL, FAX, STATUS, DISC, VatNo, CSTNo, DR, CR, REMARK, ACTYPE, GName, "
    "DOB, DOA, CURBAL, PANNO FROM HEAD ORDER BY AcNo";

TEST_P(ImportMasters, AccountHeadsTakeTheirOwnBalanceAndTheirPanAsText) {
    // The source's stored balance of 9999 is not taken. The new head's CurBal is Dr less Cr: 500 -
    // 0 = 500 for A1 and 0 - 200 = -200 for A2.
    put(s("HEAD"), Row{{"AcNo", s("A1")}, {"AcName", s("Ravi's Store")}, {"Add1", s("Main Rd")}, {"PhNo", s("0484")},
                       {"MNo", s("98470")}, {"EMail", s("r@x.in")}, {"VATNo", s("V1")}, {"CSTNo", s("C1")}, {"Dr", 500},
                       {"Cr", 0}, {"REMARK", s("good")}, {"ACTYPE", s("C")}, {"DOB", s("01/01/1990")},
                       {"CurBal", s("9999")}, {"PANNo", s("AB12")}});
    // A PAN that starts with digits must not be cut down to its leading number 12. The Dr left out
    // counts as 0.
    put(s("HEAD"), Row{{"AcNo", s("A2")}, {"AcName", s("Beta")}, {"Cr", 200}, {"PANNo", s("12AB")}});
    put(s("HEAD"), Row{{"AcNo", s("A3")}, {"AcName", s("Source's own")}});
    put(s("HEAD"), Row{{"AcNo", s("A4")}, {"AcName", s("Not ticked")}});
    // Codes are compared without regard to case: "a3" here stands for the source's A3, so that
    // head counts as present and keeps its name and balance.
    here(s("HEAD"), Row{{"AcNo", s("a3")}, {"AcName", s("Here")}, {"Dr", 7}, {"CurBal", s("7")}});
    openImportSource();
    vt::Ticks t;
    for (const char* k : {"A1", "A2", "A3"}) t.add(keyRow(k));
    t.add(keyRow("A4"), false);
    t.add(keyRow("A9"));  // gone from the source since it was listed
    Bar bar;
    const ImportResult first = accounts(t, &bar);
    ASSERT_FALSE(first.refusal);
    EXPECT_EQ(first.written, 2);
    EXPECT_EQ(first.present, 1);
    // The maximum is two more than the five rows handed over, and a step is made for each of them,
    // also for the unticked A4. A9 makes a step but is in neither count, hence 2 written and 1
    // present for 4 ticked.
    EXPECT_EQ(bar.maximum, 7);
    EXPECT_EQ(bar.steps, 5);
    // In the heads written, a text that is Null in the source becomes empty and a Null figure
    // becomes 0; the head that was here before keeps its Nulls.
    const std::vector<QStringList> expected = {
        l({"Ravi's Store", "A1", "Main Rd", "", "0484", "98470", "r@x.in", "", "", "0", "V1", "C1", "500", "0", "good", "C", "",
           "01/01/1990", "", "500", "AB12"}),
        l({"Beta", "A2", "", "", "", "", "", "", "", "0", "", "", "0", "200", "", "", "", "", "", "-200", "12AB"}),
        l({"Here", "a3", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>",
           "7", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "7", "<null>"}),
    };
    EXPECT_EQ(table(kHeads), expected);
    const ImportResult again = accounts(t);
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.present, 3);
    EXPECT_EQ(table(kHeads), expected);
}

TEST_P(ImportMasters, ProductsBringTheirMissingCategoriesMakersAndTaxCodes) {
    put(s("PRODUCT"), Row{{"ICode", s("P1")}, {"IName", s("Milk")}, {"IGroup", s("DAIRY")}, {"Company", s("acme")},
                          {"Packing", s("LTR")}, {"STax", s("S5%")}, {"PTax", s("P5%")}, {"MaxQty", 9}, {"SRate", 30},
                          {"PRate", 25}, {"BoxSize", 1}, {"OpQty", 7}, {"CurQty", 7}, {"IType", s("0")}});
    put(s("PRODUCT"), Row{{"ICode", s("P2")}, {"IName", s("Curd")}, {"IGroup", s("DAIRY")}, {"Company", s("acme")}});
    // The maker "nobody" has no COMPANY row in the source: the product still comes over with that
    // name, and no maker row is made for it.
    put(s("PRODUCT"), Row{{"ICode", s("P3")}, {"IName", s("Bread")}, {"IGroup", s("BAKERY")}, {"Company", s("nobody")}});
    // P4 is here already, so its category and maker are not brought along: neither OLD nor oldco
    // appears in the tables below.
    put(s("PRODUCT"), Row{{"ICode", s("P4")}, {"IName", s("Held")}, {"IGroup", s("OLD")}, {"Company", s("oldco")}});
    put(s("IGROUP"), Row{{"GName", s("DAIRY")}, {"GCode", s("D01")}});
    put(s("IGROUP"), Row{{"GName", s("BAKERY")}, {"GCode", s("B01")}});
    put(s("IGROUP"), Row{{"GName", s("OLD")}, {"GCode", s("O01")}});
    put(s("COMPANY"), Row{{"CompName", s("acme")}, {"COMPCODE", s("AC")}, {"Add1", s("Kochi")}, {"Phone", s("1")},
                          {"Margen", s("12.5")}, {"AcNo", s("S9")}, {"AcName", s("Acme Ltd")}, {"SName", s("AC")}});
    put(s("COMPANY"), Row{{"CompName", s("oldco")}, {"COMPCODE", s("OC")}});
    // The tax codes the items name: the sale code copied with its rates and flags, the purchase
    // code this company has kept as it is, a code no ticked item names left behind.
    put(s("TAX"), Row{{"TaxCode", s("S5%")}, {"TaxName", s("GST 5")}, {"TaxType", s("Sale")}, {"TaxRate", 5},
                      {"STax", 4.7619}, {"AcNo", s("TAX")}, {"OnMrp", s("0")}, {"OnInclusive", s("1")}});
    put(s("TAX"), Row{{"TaxCode", s("P5%")}, {"TaxName", s("GST 5 in")}, {"TaxType", s("Purchase")}, {"TaxRate", 5}});
    put(s("TAX"), Row{{"TaxCode", s("S12%")}, {"TaxName", s("GST 12")}, {"TaxType", s("Sale")}, {"TaxRate", 12}});
    here(s("TAX"), Row{{"TaxCode", s("P5%")}, {"TaxName", s("Here")}, {"TaxType", s("Purchase")}, {"TaxRate", 5}});
    here(s("IGROUP"), Row{{"GName", s("BAKERY")}, {"GCode", s("B09")}});
    here(s("PRODUCT"), Row{{"ICode", s("P4")}, {"IName", s("Here")}});
    // A batch can be there before its product. P1 is written with this batch's 3 as its current
    // stock, while its opening quantity stays the source's 7.
    here(s("BATCH"), Row{{"ICode", s("P1")}, {"Bhno", s("B1")}, {"OpQty", 3}, {"CurQty", 3}});
    openImportSource();
    vt::Ticks t;
    for (const char* k : {"P1", "P2", "P3", "P4"}) t.add(keyRow(k));
    const ImportResult r = products(t);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.written, 3);
    EXPECT_EQ(r.present, 1);
    const char* productRows =
        "SELECT ICode, IName, IGroup, Packing, Company, Stax, Ptax, MinQty, MaxQty, BoxSize, Opqty, PRate, SRate, Curqty, "
        "IType, IMAGEPATH, ItemDisc FROM PRODUCT ORDER BY ICode";
    const std::vector<QStringList> expected = {
        // The item's stock is that of its batch here, not the source's figure.
        l({"P1", "Milk", "DAIRY", "LTR", "acme", "S5%", "P5%", "0", "9", "1", "7", "25", "30", "3", "0", "", ""}),
        l({"P2", "Curd", "DAIRY", "", "acme", "", "", "0", "0", "0", "0", "0", "0", "0", "", "", ""}),
        l({"P3", "Bread", "BAKERY", "", "nobody", "", "", "0", "0", "0", "0", "0", "0", "0", "", "", ""}),
        l({"P4", "Here", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>",
           "<null>", "<null>", "<null>", "<null>", "<null>"}),
    };
    EXPECT_EQ(table(productRows), expected);
    // DAIRY comes over once, with the source's code, although P1 and P2 both name it; BAKERY keeps
    // the code it has here, B09, and does not take B01.
    EXPECT_EQ(table("SELECT GName, GCode FROM IGROUP ORDER BY GName"), (std::vector<QStringList>{l({"BAKERY", "B09"}), l({"DAIRY", "D01"})}));
    EXPECT_EQ(table("SELECT CompName, CompCode, Add1, Add2, Phone, Fax, EMail, Margen, Acno, AcName, SName FROM COMPANY"),
              (std::vector<QStringList>{l({"acme", "AC", "Kochi", "", "1", "", "", "12.5", "S9", "Acme Ltd", "AC"})}));
    const char* taxRows = "SELECT TaxCode, TaxName, TaxType, TaxRate, STax, AcNo, OnMrp, OnInclusive FROM TAX ORDER BY TaxCode";
    const std::vector<QStringList> taxes = {l({"P5%", "Here", "Purchase", "5", "<null>", "<null>", "<null>", "<null>"}),
                                            l({"S5%", "GST 5", "Sale", "5", "4.7619", "TAX", "0", "1"})};
    EXPECT_EQ(table(taxRows), taxes);
    const ImportResult again = products(t);
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.present, 4);
    EXPECT_EQ(table(productRows), expected);
    EXPECT_EQ(table(taxRows), taxes);
}

// Items: code trimmed and in capitals, names, category and maker in capitals, rates by their
// leading number, the barcode registered; the category and maker are added when missing, also
// for an item there already or a row without a code, the maker as typed but trimmed.
TEST_P(ImportMasters, SheetItemsWithTheirCategoriesMakersAndBarcodes) {
    here(s("PRODUCT"), Row{{"ICode", s("P9")}, {"IName", s("Held")}});
    vt::Ticks t;
    // The barcode "8901" goes to two places: LotNo of the product and a PRODUCT_BR row that ties
    // it to P1.
    t.add(sheetRow(2, {" p1 ", "milk", "dairy", "acme", "PCS", "S5%", "P5%", "12.5", "10", "8901", "1"}));
    // Texts without a leading number give a rate of 0. "Dairy" and "Acme " match the category and
    // maker of the row before despite the capitals and the blank, so no second row is made for
    // either.
    t.add(sheetRow(3, {"P2", "curd", "Dairy", "Acme ", "PCS", "S5%", "P5%", "abc", "x"}));
    t.add(sheetRow(4, {"p9", "held", "newcat", " zeta "}));
    t.add(sheetRow(5, {"", "nameless", "emptycat"}));
    t.add(sheetRow(6, {"P6", "not ticked", "skipcat", "skipco"}), false);
    Bar bar;
    const ImportResult r = sheet(Kind::SheetProducts, t, &bar);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.written, 2);
    EXPECT_EQ(r.present, 1);
    // No maximum is set here, and only ticked rows make a step: four of the five, the row without
    // a code among them. That row is in neither count, hence 2 written and 1 present.
    EXPECT_EQ(bar.maximum, -1);
    EXPECT_EQ(bar.steps, 4);
    EXPECT_EQ(table("SELECT ICode, IName, IGroup, Company, Packing, Stax, Ptax, MinQty, MaxQty, BoxSize, Opqty, PRate, SRate, "
                    "LotNo, CurQty FROM PRODUCT ORDER BY ICode"),
              (std::vector<QStringList>{
                  l({"P1", "MILK", "DAIRY", "ACME", "PCS", "S5%", "P5%", "0", "0", "0", "0", "10", "12.5", "8901", "<null>"}),
                  l({"P2", "CURD", "DAIRY", "ACME", "PCS", "S5%", "P5%", "0", "0", "0", "0", "0", "0", "", "<null>"}),
                  l({"P9", "Held", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>",
                     "<null>", "<null>", "<null>", "<null>"})}));
    EXPECT_EQ(table("SELECT ICODE, LOTNO FROM PRODUCT_BR"), (std::vector<QStringList>{l({"P1", "8901"})}));
    EXPECT_EQ(table("SELECT GName, GCode FROM IGROUP ORDER BY GCode"),
              (std::vector<QStringList>{l({"DAIRY", "DAIRY"}), l({"EMPTYCAT", "EMPTYCAT"}), l({"NEWCAT", "NEWCAT"})}));
    // The maker's row keeps the spelling of the first sheet row that named it, "acme", while the
    // products hold ACME. The name also serves as its code.
    EXPECT_EQ(table("SELECT CompName, CompCode, Add1, Margen, SName FROM COMPANY ORDER BY CompCode"),
              (std::vector<QStringList>{l({"acme", "acme", "", "0", ""}), l({"zeta", "zeta", "", "0", ""})}));
    const ImportResult again = sheet(Kind::SheetProducts, t);
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.present, 3);
    // On the second run the barcode is found registered to P1 itself, which must neither refuse
    // the row nor register it twice.
    EXPECT_EQ(vt::count(s("PRODUCT_BR")), 1);
}

// Opening stock: batches of items there already, "MFG" and "EXP" where the frame heads them, the
// fixed values, and the stock by the stock rule; a batch there already is counted, not doubled.
TEST_P(ImportMasters, SheetStockOpensBatchesOnce) {
    here(s("PRODUCT"), Row{{"ICode", s("P1")}, {"IName", s("Milk")}, {"CurQty", 0}});
    here(s("BATCH"), Row{{"ICode", s("P1")}, {"Bhno", s("OLD")}, {"OpQty", 6}, {"CurQty", 6}});
    // A sale of a batch this company had no row for yet: the new batch's stock counts it.
    here(s("SLD"), Row{{"BillNo", s("S1")}, {"ICode", s("P1")}, {"BhNo", s("B2")}, {"Rec_Type", s("S")}, {"Qnty", 4}});
    vt::Ticks t;
    // The last three cells are MFG, EXP and the lot. The query below names Exp before MFG, so the
    // two dates stand the other way round in the expected row.
    t.add(sheetRow(2, {" p1", "milk", "b1", "24", "30", "12", "8", "8.5", "01/2024", "12/2025", "L100"}));
    t.add(sheetRow(4, {"P1", "milk", "B2", "10", "30", "12", "8", "8.5"}));
    // An unknown item is no reason to refuse the run: the row is passed over and is in neither
    // count, yet it makes a step. The rows also need not come in sheet order.
    t.add(sheetRow(3, {"ZZ", "unknown", "b1", "5"}));
    Bar bar;
    const ImportResult r = sheet(Kind::SheetStock, t, &bar);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.written, 2);
    EXPECT_EQ(bar.steps, 3);
    const char* batchRows =
        "SELECT ICODE, IName, Bhno, OpQty, CurQty, Stax, Mrp, SRate, PRate, NRate, Exp, MFG, LotNo, Colour, SSize, PCode, "
        "AVGRate, OPRATE, Billno, SR FROM BATCH ORDER BY Bhno";
    // What the sheet does not give is fixed: S0% for the tax, NILL for Colour, SSize and Billno, P
    // for SR. PCode repeats the item's code, and OPRATE takes the same 8.5 as NRate.
    const std::vector<QStringList> expected = {
        l({"P1", "MILK", "B1", "24", "24", "S0%", "30", "12", "8", "8.5", "12/2025", "01/2024", "L100", "NILL", "NILL", "P1",
           "8.5", "8.5", "NILL", "P"}),
        // Its average purchase rate as the stock rule gives it without purchases.
        l({"P1", "MILK", "B2", "10", "6", "S0%", "30", "12", "8", "8.5", "", "", "", "NILL", "NILL", "P1", "0", "8.5", "NILL", "P"}),
        l({"P1", "<null>", "OLD", "6", "6", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>",
           "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>"}),
    };
    EXPECT_EQ(table(batchRows), expected);
    // The product's stock rises from 0 to the sum of its batches: 24 of B1, 6 of B2 and 6 of OLD
    // make 36.
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM PRODUCT WHERE ICode = 'P1'")), s("36"));
    const ImportResult again = sheet(Kind::SheetStock, t);
    EXPECT_EQ(again.written, 0);
    // ZZ is again in neither count. The stock must stay 36, not grow by another 24 and 10.
    EXPECT_EQ(again.present, 2);
    EXPECT_EQ(table(batchRows), expected);
    EXPECT_EQ(vt::one(s("SELECT CurQty FROM PRODUCT WHERE ICode = 'P1'")), s("36"));
}

TEST_P(ImportMasters, SheetCustomersTakeTheirContactsAsTheFrameShowsThem) {
    here(s("HEAD"), Row{{"AcNo", s("C2")}, {"AcName", s("Held")}});
    vt::Ticks t;
    t.add(sheetRow(2, {"C1", "Ravi", "Main Rd", "Kochi", "0484", "0485", "98470", "r@x.in", "ignored"}));
    t.add(sheetRow(3, {"C2", "Other"}));
    t.add(sheetRow(4, {"C3", "Not ticked"}), false);
    Bar bar;
    const ImportResult r = sheet(Kind::SheetAccounts, t, &bar);
    EXPECT_EQ(r.written, 1);
    EXPECT_EQ(r.present, 1);
    // As with heads from a company, the maximum is the number of rows plus two, 3 + 2 = 5, and the
    // unticked row makes a step as well.
    EXPECT_EQ(bar.maximum, 5);
    EXPECT_EQ(bar.steps, 3);
    // A new customer is set Active with a discount of 0, while Dr, Cr and GName stay Null, unlike
    // in a head from another company, where Nulls become 0 or empty.
    EXPECT_EQ(table("SELECT Acno, ACName, ADD1, ADD2, PHNO, FAX, MNo, EMAIL, STATUS, DISC, VatNo, CSTNo, DR, CR, GName "
                    "FROM HEAD WHERE AcNo = 'C1'"),
              (std::vector<QStringList>{
                  l({"C1", "Ravi", "Main Rd", "Kochi", "0484", "0485", "98470", "r@x.in", "Active", "0", "", "", "<null>", "<null>", "<null>"})}));
}

// A refusal names the list row and the column of the bad value, and writes nothing.
TEST_P(ImportMasters, RefusalsNameTheRowAndColumnAndWriteNothing) {
    // These are the rows the cases run into: P9 has barcode 8901 and, through its batch X, lot L5;
    // P1 is an item that stock can be opened for.
    here(s("PRODUCT"), Row{{"ICode", s("P9")}, {"IName", s("Holder")}});
    here(s("PRODUCT_BR"), Row{{"ICODE", s("P9")}, {"LOTNO", s("8901")}});
    here(s("PRODUCT"), Row{{"ICode", s("P1")}, {"IName", s("Milk")}});
    here(s("BATCH"), Row{{"ICode", s("P9")}, {"Bhno", s("X")}, {"LotNo", s("L5")}});
    put(s("HEAD"), Row{{"AcNo", s("A1")}, {"AcName", s("Fine")}});
    // The 51 characters of this name are more than ACNAME may take. A1 comes before it and is
    // good, so the case also shows that nothing is written ahead of the refusal.
    platform::execute(src, s("INSERT INTO HEAD (AcNo, AcName) VALUES (?, ?)"), {s("A2"), QString(51, QLatin1Char('n'))});
    openImportSource();
    // Puts the row counts of six tables into one text, so that a single comparison covers them
    // all.
    auto counts = [] {
        QStringList out;
        for (const char* t : {"HEAD", "PRODUCT", "PRODUCT_BR", "IGROUP", "COMPANY", "BATCH"}) out << QString::number(vt::count(s(t)));
        return out.join(QLatin1Char(' '));
    };
    const QString before = counts();
    ListRow errorRow = sheetRow(7, {"P5", "x", "cat", "co", "PCS", "S5%", "P5%", "#DIV/0!"});
    // Set by hand as the list marks such a cell: 8 is column H, counted from 1 with the code as
    // the first.
    errorRow.errorCells << 8;
    struct Case {
        const char* what;
        // A function, so that the import runs inside the loop, under its trace and after the first
        // counts were taken, not while the table of cases is being built.
        std::function<ImportResult()> run;
        ImportRefusal::Reason reason;
        const char* row;
        const char* column;
        const char* owner;
        const char* value = nullptr;  // checked when given
    };
    // A number no column of both engines holds: a sale rate of 1e308 or 21 digits, a stock of
    // 1e309 (no number at all).
    auto item = [&](const char* saleRate, const char* purchaseRate) {
        // All but the two rates is valid and the item is new, so a refusal can only come from a
        // rate. 1e308 still fits in a double, so converting the text alone would not reveal it.
        vt::Ticks t;
        t.add(sheetRow(5, {"P5", "new", "cat", "co", "PCS", "S5%", "P5%", saleRate, purchaseRate}));
        return sheet(Kind::SheetProducts, t);
    };
    const std::vector<Case> cases = {
        {"a text longer than its column",
         [&] {
             vt::Ticks t;
             t.add(keyRow("A1"));
             t.add(keyRow("A2"));
             return accounts(t);
         },
         ImportRefusal::Reason::TooLong, "Code A2", "ACNAME", ""},
        {"an error cell",
         [&] {
             vt::Ticks t;
             // A good row comes first, with a new item and a new category: neither may stay when
             // row 7 is refused.
             t.add(sheetRow(2, {"P4", "fine", "cat"}));
             t.add(errorRow);
             return sheet(Kind::SheetProducts, t);
         },
         ImportRefusal::Reason::ErrorCell, "sheet row 7", "column H \"Sale Rate\"", ""},
        {"a barcode of another item",
         [&] {
             vt::Ticks t;
             t.add(sheetRow(3, {"P5", "new", "cat", "co", "PCS", "S5%", "P5%", "1", "1", "8901"}));
             return sheet(Kind::SheetProducts, t);
         },
         ImportRefusal::Reason::BarcodeTaken, "sheet row 3", "column J \"BARCODE\"", "P9 Holder"},
        {"a lot of another item's batch",
         [&] {
             vt::Ticks t;
             t.add(sheetRow(4, {"P1", "milk", "B2", "5", "1", "1", "1", "1", "", "", "L5"}));
             return sheet(Kind::SheetStock, t);
         },
         ImportRefusal::Reason::LotTaken, "sheet row 4", "column K", "P9 Holder"},
        {"two rows giving one barcode to two items",
         [&] {
             vt::Ticks t;
             // Neither item exists yet, so the clash is between the two rows themselves. The later
             // one is refused, and the owner is the bare code P5, without a name.
             t.add(sheetRow(2, {"P5", "a", "", "", "", "", "", "", "", "777"}));
             t.add(sheetRow(3, {"P6", "b", "", "", "", "", "", "", "", "777"}));
             return sheet(Kind::SheetProducts, t);
         },
         ImportRefusal::Reason::BarcodeTaken, "sheet row 3", "column J \"BARCODE\"", "P5"},
        {"a sale rate of 1e308", [&] { return item("1e308", "1"); }, ImportRefusal::Reason::OutOfRange, "sheet row 5",
         "column H \"Sale Rate\"", "", "1e308"},
        {"a purchase rate of 21 digits", [&] { return item("1", "123456789012345678901"); }, ImportRefusal::Reason::OutOfRange,
         "sheet row 5", "column I \"Pur Rate\"", "", "123456789012345678901"},
        {"a stock of 1e309",
         [&] {
             vt::Ticks t;
             t.add(sheetRow(6, {"P1", "milk", "B2", "1e309", "1", "1", "1", "1"}));
             return sheet(Kind::SheetStock, t);
         },
         ImportRefusal::Reason::OutOfRange, "sheet row 6", "column D \"OP Qty\"", "", "1e309"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImportResult r = c.run();
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->reason, c.reason);
        EXPECT_EQ(r.refusal->at.row, s(c.row));
        EXPECT_EQ(r.refusal->at.column, s(c.column));
        EXPECT_EQ(r.refusal->owner, s(c.owner));
        if (c.value) {
            EXPECT_EQ(r.refusal->value, s(c.value));
        }
        EXPECT_EQ(r.written, 0);
        EXPECT_EQ(counts(), before);
    }
    // A source without a table the import reads.
    platform::execute(src, s("DROP TABLE IGROUP"));
    // This part comes last because the table is then gone from the source for good. No products
    // were put into the source, so the refusal has to come from the missing table and not from a
    // row.
    vt::Ticks t;
    t.add(keyRow("P1"));
    const ImportResult r = products(t);
    ASSERT_TRUE(r.refusal);
    EXPECT_TRUE(r.refusal->value.contains(s("has no table IGROUP"))) << r.refusal->value.toStdString();
    EXPECT_EQ(counts(), before);
}

// A statement that fails on the third head: nothing of the run stays; once it passes, the same
// run writes every head once.
TEST_P(ImportMasters, AFailureHalfwayWritesNothingAndTheRetryImportsOnce) {
    for (const char* k : {"A1", "A2", "A3", "A4"}) put(s("HEAD"), Row{{"AcNo", s(k)}, {"AcName", s(k)}});
    openImportSource();
    failInserts("HEAD", "AcNo", "A3");
    vt::Ticks t;
    for (const char* k : {"A1", "A2", "A3", "A4"}) t.add(keyRow(k));
    // A failing statement comes out as an exception, not as a refusal in the result. A1 and A2
    // stand before A3 in the list, so a count of 0 shows that they are not kept either.
    EXPECT_THROW(accounts(t), platform::DbError);
    EXPECT_EQ(vt::count(s("HEAD")), 0);
    stopFailing("HEAD");
    EXPECT_EQ(accounts(t).written, 4);
    EXPECT_EQ(accounts(t).written, 0);
    EXPECT_EQ(vt::count(s("HEAD")), 4);
}

// A TEST_P suite runs only with the parameters it is instantiated with; without this line none of
// the tests above would run.
VT_BOTH_ENGINES(ImportMasters);

}  // namespace
