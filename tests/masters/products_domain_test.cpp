#include <gtest/gtest.h>

#include "core/globals.h"
#include "masters/products.h"
#include "schema/builder.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace masters;
using platform::select;

namespace {
class ProductDomain : public vt::CompanyTest {
protected:
    platform::Connection& c() { return AccLib::gConn; }
    // A product as the form reads it.
    platform::Row item(const char* code, const char* name, const char* barcode = "") {
        return {{"ICode", s(code)}, {"IName", s(name)}, {"IGroup", s("Shoes")}, {"Packing", s("PCS")},
                {"STax", s("S0%")}, {"PTax", s("P0%")}, {"MinQty", 0.0}, {"MaxQty", 0.0}, {"SRate", 0.0},
                {"PRate", 0.0}, {"BoxSize", 1.0}, {"LotNo", s(barcode)}, {"OpQty", 0.0}, {"Company", s("")},
                {"ItemDisc", s("")}, {"IMAGEPATH", s("")}, {"Weighingscale", 0},
                {"EXTRA1", s("")}, {"EXTRA2", s("")}, {"EXTRA3", s("")}, {"EXTRA4", s("")}, {"EXTRA5", s("")},
                {"EXTRA6", s("")}};
    }
    QString one(const QString& sql, const platform::Params& p = {}) {
        return platform::scalar(c(), sql, p).toString();
    }
};

// A new item stores its main barcode with it; a second item with that barcode is refused and
// names the holder; nothing of the refused item is written.
TEST_P(ProductDomain, NewItemRegistersItsBarcodeAndABarcodeBelongsToOneItem) {
    EXPECT_EQ(saveProduct(c(), item("A1", "APPLE", "111"), true).result, ProductSave::Inserted);
    EXPECT_EQ(one(s("SELECT ICODE FROM PRODUCT_BR WHERE LOTNO = ?"), {s("111")}), s("A1"));
    EXPECT_EQ(one(s("SELECT IType FROM PRODUCT WHERE ICode = ?"), {s("A1")}), s("0"));
    EXPECT_EQ(one(s("SELECT IGroup FROM PRODUCT WHERE ICode = ?"), {s("A1")}), s("SHOES"));

    const ProductSave refused = saveProduct(c(), item("B1", "BANANA", "111"), true);
    EXPECT_EQ(refused.result, ProductSave::BarcodeTaken);
    EXPECT_EQ(refused.ownerCode, s("A1"));
    EXPECT_EQ(refused.ownerName, s("APPLE"));
    EXPECT_FALSE(productExists(c(), s("B1")));
    EXPECT_EQ(one(s("SELECT COUNT(*) FROM PRODUCT_BR")).toInt(), 1);

    // A blank barcode is not registered.
    EXPECT_EQ(saveProduct(c(), item("C1", "CHERRY", "  "), true).result, ProductSave::Inserted);
    EXPECT_EQ(one(s("SELECT COUNT(*) FROM PRODUCT_BR")).toInt(), 1);
}

// Another counter stored the same code between the check and the save: ours is refused instead
// of overwriting that item.
TEST_P(ProductDomain, NewModeSaveNeverOverwritesAnItemStoredMeanwhile) {
    company("INSERT INTO PRODUCT (ICode, IName, CurQty) VALUES (?, ?, ?)", {s("A1"), s("OTHER COUNTER"), 7.0});
    EXPECT_EQ(saveProduct(c(), item("A1", "MINE", "222"), true).result, ProductSave::CodeExists);
    EXPECT_EQ(one(s("SELECT IName FROM PRODUCT WHERE ICode = ?"), {s("A1")}), s("OTHER COUNTER"));
    EXPECT_EQ(one(s("SELECT COUNT(*) FROM PRODUCT_BR")).toInt(), 0);
    // The database itself refuses a second row with the code, in any letter case.
    EXPECT_THROW(company("INSERT INTO PRODUCT (ICode) VALUES (?)", {s("a1")}), platform::DbError);
}

// The barcode row and the item row are one unit: a failing item write leaves no barcode behind.
TEST_P(ProductDomain, FailedItemWriteLeavesNoBarcodeRow) {
    platform::Row p = item("A1", "APPLE", "333");
    p.set(s("Weighingscale"), 0);
    company("DROP TABLE PRODUCT");
    company("CREATE TABLE PRODUCT (ICode VARCHAR(50))");  // the insert names columns it lacks
    EXPECT_THROW(saveProduct(c(), p, true), platform::DbError);
    EXPECT_EQ(one(s("SELECT COUNT(*) FROM PRODUCT_BR")).toInt(), 0);
}

// Updating keeps IType and the current quantity and carries the name into every copy of it.
TEST_P(ProductDomain, UpdateRenamesEveryCopyOfTheNameAndKeepsStock) {
    company("INSERT INTO PRODUCT (ICode, IName, IType, OpQty, CurQty) VALUES (?, ?, ?, ?, ?)",
            {s("A1"), s("OLD"), s("5"), 2.0, 12.0});
    for (const char* t : {"SLD", "BATCH", "SCHEME", "ORD", "SBATCH", "LOCALSLD"}) {
        company(QStringLiteral("INSERT INTO %1 (ICode, IName) VALUES (?, ?)").arg(s(t)), {s("A1"), s("OLD")});
        company(QStringLiteral("INSERT INTO %1 (ICode, IName) VALUES (?, ?)").arg(s(t)), {s("B2"), s("OLD")});
    }
    platform::Row p = item("A1", "NEW NAME");
    p.set(s("OpQty"), 2.0);
    EXPECT_EQ(saveProduct(c(), p, false).result, ProductSave::Updated);
    EXPECT_EQ(one(s("SELECT IType FROM PRODUCT WHERE ICode = ?"), {s("A1")}), s("5"));
    EXPECT_DOUBLE_EQ(platform::scalar(c(), s("SELECT CurQty FROM PRODUCT WHERE ICode = ?"), {s("A1")}).toDouble(), 12.0);
    for (const char* t : {"SLD", "BATCH", "SCHEME", "ORD", "SBATCH", "LOCALSLD"}) {
        EXPECT_EQ(one(QStringLiteral("SELECT IName FROM %1 WHERE ICode = ?").arg(s(t)), {s("A1")}), s("NEW NAME")) << t;
        EXPECT_EQ(one(QStringLiteral("SELECT IName FROM %1 WHERE ICode = ?").arg(s(t)), {s("B2")}), s("OLD")) << t;
    }
}

// When one copy cannot be written, the item and the other copies keep the old name.
TEST_P(ProductDomain, FailedRenameUndoesTheWholeSave) {
    company("INSERT INTO PRODUCT (ICode, IName) VALUES (?, ?)", {s("A1"), s("OLD")});
    company("INSERT INTO SLD (ICode, IName) VALUES (?, ?)", {s("A1"), s("OLD")});
    company("DROP TABLE SCHEME");
    company("CREATE TABLE SCHEME (ICode VARCHAR(50))");
    EXPECT_THROW(saveProduct(c(), item("A1", "NEW"), false), platform::DbError);
    EXPECT_EQ(one(s("SELECT IName FROM PRODUCT WHERE ICode = ?"), {s("A1")}), s("OLD"));
    EXPECT_EQ(one(s("SELECT IName FROM SLD WHERE ICode = ?"), {s("A1")}), s("OLD"));
}

TEST_P(ProductDomain, DeleteIsRefusedWhileLinesCarryTheCodeAndTakesTheBarcodes) {
    saveProduct(c(), item("A1", "APPLE", "111"), true);
    saveProduct(c(), item("B1", "BANANA", "222"), true);
    addBarcode(c(), s("B1"), s("223"));
    company("INSERT INTO SLD (ICode, Rec_Type) VALUES (?, ?)", {s("A1"), s("P")});
    EXPECT_EQ(deleteProduct(c(), s("A1")), ProductDelete::HasTransactions);
    EXPECT_TRUE(productExists(c(), s("A1")));
    EXPECT_EQ(deleteProduct(c(), s("B1")), ProductDelete::Deleted);
    EXPECT_FALSE(productExists(c(), s("B1")));
    EXPECT_EQ(productBarcodes(c(), s("B1")), QStringList());
    EXPECT_EQ(addBarcode(c(), s("A1"), s("223")).result, BarcodeAdd::Added);  // free again
}

TEST_P(ProductDomain, AlternateBarcodes) {
    EXPECT_EQ(addBarcode(c(), s("A1"), s("X")).result, BarcodeAdd::NoProduct);
    saveProduct(c(), item("A1", "APPLE", "111"), true);
    saveProduct(c(), item("B1", "BANANA", "222"), true);
    EXPECT_EQ(addBarcode(c(), s("A1"), s("112")).result, BarcodeAdd::Added);
    EXPECT_EQ(addBarcode(c(), s("A1"), s("112")).result, BarcodeAdd::AlreadyHeld);
    const BarcodeAddResult other = addBarcode(c(), s("A1"), s("222"));
    EXPECT_EQ(other.result, BarcodeAdd::TakenByOther);
    EXPECT_EQ(other.owner.code, s("B1"));
    EXPECT_EQ(addBarcode(c(), s("A1"), s("")).result, BarcodeAdd::Blank);
    EXPECT_EQ(productBarcodes(c(), s("A1")), (QStringList{s("111"), s("112")}));
    EXPECT_EQ(itemCodeForBarcode(c(), s("112")), std::optional<QString>(s("A1")));
    removeBarcode(c(), s("A1"), s("111"));
    EXPECT_EQ(productBarcodes(c(), s("A1")), QStringList{s("112")});
}

// A lot number that a batch of another item carries names that item's goods: the item's own lot
// box (new item, or a changed lot on an existing one) and its barcode register refuse it, naming
// that item; a batch of the same item, or an unchanged lot, is no clash.
TEST_P(ProductDomain, LotNumberOfAnotherItemsBatchIsRefused) {
    saveProduct(c(), item("A1", "APPLE", "111"), true);
    saveProduct(c(), item("B1", "BANANA", "222"), true);
    company("INSERT INTO BATCH (ICode, Bhno, LotNo, OpQty, CurQty) VALUES ('A1', 'A1-1', '90000001', 0, 0), "
            "('B1', 'B1-1', '90000002', 0, 0), ('A1', 'A1-2', '8901', 0, 0)");
    struct Case {
        const char* code;
        const char* name;
        const char* lot;
        bool newMode;
        ProductSave::Result result;
        const char* owner;
    } cases[] = {
        {"C1", "CHERRY", "90000001", true, ProductSave::BarcodeTaken, "A1"},  // a new item
        {"B1", "BANANA", "90000001", false, ProductSave::BarcodeTaken, "A1"},  // a changed lot
        {"B1", "BANANA", "90000002", false, ProductSave::Updated, ""},         // its own batch's
        {"A1", "APPLE", "8901", false, ProductSave::Updated, ""},
    };
    for (const Case& k : cases) {
        const ProductSave out = saveProduct(c(), item(k.code, k.name, k.lot), k.newMode);
        EXPECT_EQ(out.result, k.result) << k.code << " " << k.lot;
        EXPECT_EQ(out.ownerCode, s(k.owner)) << k.code << " " << k.lot;
        if (out.result == ProductSave::BarcodeTaken) { EXPECT_EQ(out.ownerName, s("APPLE")); }
    }
    EXPECT_FALSE(productExists(c(), s("C1")));
    EXPECT_EQ(one(s("SELECT LotNo FROM PRODUCT WHERE ICode = 'A1'")), s("8901"));
    // A lot that another item's batch carried before the save is kept when the lot is unchanged.
    company("INSERT INTO BATCH (ICode, Bhno, LotNo, OpQty, CurQty) VALUES ('C9', 'X', '8901', 0, 0)");
    EXPECT_EQ(saveProduct(c(), item("A1", "APPLE RED", "8901"), false).result, ProductSave::Updated);
    // The register.
    const BarcodeAddResult other = addBarcode(c(), s("B1"), s("90000001"));
    EXPECT_EQ(other.result, BarcodeAdd::TakenByOther);
    EXPECT_EQ(other.owner.code, s("A1"));
    EXPECT_EQ(addBarcode(c(), s("B1"), s("90000002")).result, BarcodeAdd::Added);
}

// Search by name: contains the trimmed text, or company/category begin with it; by code: code
// prefix or the item's own barcode. Wildcards typed into the box match literally.
TEST_P(ProductDomain, SearchMatchesAsTheBoxSaysAndWildcardsLiterally) {
    auto add = [&](const char* code, const char* name, const char* grp, const char* comp, const char* lot) {
        company("INSERT INTO PRODUCT (ICode, IName, IGroup, Company, LotNo) VALUES (?, ?, ?, ?, ?)",
                {s(code), s(name), s(grp), s(comp), s(lot)});
    };
    add("P1", "RED ABC SHOE", "FOOT", "NIKE", "900");
    add("P2", "ZED", "ABCWEAR", "PUMA", "901");
    add("P3", "YAK", "FOOT", "ABCLTD", "902");
    add("P4", "XYZ", "FOOT", "XABC", "903");
    add("Q1", "100% COTTON", "WEAR", "MILL", "904");
    add("Q2", "1000 COTTON", "WEAR", "MILL", "P1");
    auto codes = [&](const QString& t, SearchBy by) {
        QStringList out;
        for (const QStringList& r : searchProducts(c(), t, by)) out << r[0];
        return out;
    };
    EXPECT_EQ(codes(s("abc"), SearchBy::Name), (QStringList{s("P1"), s("P3"), s("P2")}));  // by name
    EXPECT_EQ(codes(s("abc "), SearchBy::Name), QStringList{s("P1")});
    EXPECT_EQ(codes(s("0%"), SearchBy::Name), QStringList{s("Q1")});
    EXPECT_EQ(codes(s("_"), SearchBy::Name), QStringList());
    EXPECT_EQ(codes(s("p"), SearchBy::CodeOrBarcode), (QStringList{s("P1"), s("P4"), s("P3"), s("P2")}));
    EXPECT_EQ(codes(s("P1"), SearchBy::CodeOrBarcode), (QStringList{s("Q2"), s("P1")}));
    EXPECT_EQ(codes(s("902"), SearchBy::CodeOrBarcode), QStringList{s("P3")});
    EXPECT_EQ(codes(s("_1"), SearchBy::CodeOrBarcode), QStringList());
}

// A search shown page by page gives the rows the whole search gives, in the same order: items
// without a name first, then by name and code, every row once, whatever the page size.
TEST_P(ProductDomain, PagedSearchGivesTheWholeSearchInOrder) {
    company("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
            "INSERT INTO PRODUCT (ICode, IName, Company) SELECT 'K' || CAST(i % 7 AS VARCHAR(5)) || '-' || CAST(i AS VARCHAR(5)), "
            "'TAB ' || CAST(i % 9 AS VARCHAR(5)), 'MAKER' FROM n");
    company("INSERT INTO PRODUCT (ICode, Company) VALUES ('K-NONAME', 'TABCO')");
    company("INSERT INTO PRODUCT (ICode, IName) VALUES ('OTHER', 'PLATE')");
    for (auto [text, by] : {std::pair{"ta", SearchBy::Name}, std::pair{"tab 3", SearchBy::Name},
                            std::pair{"k", SearchBy::CodeOrBarcode}, std::pair{"zz", SearchBy::Name}}) {
        QStringList whole;
        for (const QStringList& r : searchProducts(c(), s(text), by)) whole << r[0];
        for (int page : {1, 4, 400}) {
            ProductListPages pages = searchProductPages(c(), s(text), by);
            QStringList paged;
            for (auto rows = pages.next(page); !rows.empty(); rows = pages.next(page))
                for (const QStringList& r : rows) paged << r[0];
            EXPECT_EQ(paged, whole) << text << " in pages of " << page;
        }
    }
    EXPECT_EQ(searchProducts(c(), s("ta"), SearchBy::Name).size(), 41u);
}

// One or two characters are answered from the short index as three are from the trigram
// index: anywhere in the name, without regard to letter case, following every change of the
// items; a pair found nowhere finds nothing.
TEST_P(ProductDomain, ShortTextsFindNamesContainingThem) {
    auto codes = [&](const char* t) {
        QStringList out;
        for (const QStringList& r : searchProducts(c(), s(t), SearchBy::Name)) out << r[0];
        return out;
    };
    ASSERT_EQ(saveProduct(c(), item("P1", "RED QUARTZ", "8901"), true).result, ProductSave::Inserted);
    ASSERT_EQ(saveProduct(c(), item("P2", "12\" PIPE_X%", "8902"), true).result, ProductSave::Inserted);
    ASSERT_EQ(saveProduct(c(), item("P3", "Z", "8903"), true).result, ProductSave::Inserted);
    company("INSERT INTO PRODUCT (ICode, IName) VALUES (?, ?)", {s("P4"), s("café crème")});
    EXPECT_EQ(codes("tz"), QStringList{s("P1")});
    EXPECT_EQ(codes("Z"), (QStringList{s("P1"), s("P3")}));
    EXPECT_EQ(codes("d "), QStringList{s("P1")});
    EXPECT_EQ(codes("2\""), QStringList{s("P2")});
    EXPECT_EQ(codes("_X"), QStringList{s("P2")});
    EXPECT_EQ(codes("X%"), QStringList{s("P2")});
    EXPECT_EQ(codes("%"), QStringList{s("P2")});
    EXPECT_EQ(codes("fé"), QStringList{s("P4")});
    EXPECT_EQ(codes("è"), QStringList{s("P4")});
    EXPECT_EQ(codes("qz"), QStringList());
    EXPECT_EQ(codes("\""), QStringList{s("P2")});
    ASSERT_EQ(saveProduct(c(), item("P1", "BLUE QUILT", "8901"), false).result, ProductSave::Updated);
    EXPECT_EQ(codes("tz"), QStringList());
    EXPECT_EQ(codes("lt"), QStringList{s("P1")});
    company("DELETE FROM PRODUCT WHERE ICode = ?", {s("P3")});
    EXPECT_EQ(codes("z"), QStringList());
    company("UPDATE PRODUCT SET IName = NULL WHERE ICode = ?", {s("P1")});
    EXPECT_EQ(codes("lt"), QStringList());
    company("UPDATE PRODUCT SET IName = ? WHERE ICode = ?", {s("QZ"), s("P1")});
    EXPECT_EQ(codes("qz"), QStringList{s("P1")});
}

// A search that finds many rows walks the name order a stretch at a time: page by page it gives
// the rows the whole search gives, in the same order, as one that finds few does.
TEST_P(ProductDomain, ASearchFindingManyRowsPagesThroughThemAll) {
    company("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2600) "
            "INSERT INTO PRODUCT (ICode, IName, Company) SELECT 'K' || CAST(i AS VARCHAR(5)), "
            "CASE WHEN i % 3 = 0 THEN 'CUP PLATE ' ELSE 'CUP ' END || CAST(i % 997 AS VARCHAR(5)), 'MAKER' FROM n");
    company("INSERT INTO PRODUCT (ICode, Company) VALUES ('K-NONAME', 'PAN')");
    for (const char* text : {"p", "cu", "cup "}) {
        QStringList whole;
        for (const QStringList& r : searchProducts(c(), s(text), SearchBy::Name)) whole << r[0];
        ASSERT_GT(whole.size(), 2000) << text;
        for (int page : {7, 400}) {
            ProductListPages pages = searchProductPages(c(), s(text), SearchBy::Name);
            QStringList paged;
            for (int guard = 0; !pages.done() && guard < 2000; ++guard)
                for (const QStringList& r : pages.next(page)) paged << r[0];
            EXPECT_EQ(paged, whole) << text << " in pages of " << page;
        }
    }
    QStringList paged;
    ProductListPages pages = searchProductPages(c(), s("k"), SearchBy::CodeOrBarcode);
    while (!pages.done())
        for (const QStringList& r : pages.next(50)) paged << r[0];
    QStringList whole;
    for (const QStringList& r : searchProducts(c(), s("k"), SearchBy::CodeOrBarcode)) whole << r[0];
    EXPECT_EQ(paged, whole);
    EXPECT_EQ(whole.size(), 2601);
}

// The name search answers from its index: the index follows new items, renames and deletions,
// and a company whose index is missing gets it built over the items it has.
TEST_P(ProductDomain, NameSearchFollowsEveryChangeOfTheItems) {
    auto codes = [&](const char* t) {
        QStringList out;
        for (const QStringList& r : searchProducts(c(), s(t), SearchBy::Name)) out << r[0];
        return out;
    };
    ASSERT_EQ(saveProduct(c(), item("P1", "RED CANVAS SHOE", "8901"), true).result, ProductSave::Inserted);
    ASSERT_EQ(saveProduct(c(), item("P2", "12\" STEEL PIPE", "8902"), true).result, ProductSave::Inserted);
    EXPECT_EQ(codes("canvas"), QStringList{s("P1")});
    EXPECT_EQ(codes("12\" st"), QStringList{s("P2")});
    EXPECT_EQ(codes("\"\""), QStringList());
    ASSERT_EQ(saveProduct(c(), item("P1", "BLUE LEATHER SHOE", "8901"), false).result, ProductSave::Updated);
    EXPECT_EQ(codes("canvas"), QStringList());
    EXPECT_EQ(codes("leather"), QStringList{s("P1")});
    company("DELETE FROM PRODUCT WHERE ICode = ?", {s("P1")});
    EXPECT_EQ(codes("leather"), QStringList());

    if (server()) {
        company("DROP INDEX IX_PRODUCT_NAME_TEXT");
    } else {
        for (const char* t : {"AI", "AD", "AU"}) company(QStringLiteral("DROP TRIGGER IX_PRODUCT_NAME_TEXT_%1").arg(s(t)));
        company("DROP TABLE IX_PRODUCT_NAME_TEXT");
    }
    company("INSERT INTO PRODUCT (ICode, IName) VALUES (?, ?)", {s("P3"), s("GREEN SUEDE BOOT")});
    EXPECT_GT(schema::runSchema({&AccLib::gConn, &AccLib::gMasterConn, &AccLib::gTempConn}).statements, 0);
    EXPECT_EQ(codes("suede"), QStringList{s("P3")});
    EXPECT_EQ(codes("steel"), QStringList{s("P2")});
}

// The product list read page by page holds every row once, in name and code order, the rows
// without a name or code first; rows sharing one name and code are not split by a page.
TEST_P(ProductDomain, ListPagesHoldEveryRowOnceInOrder) {
    company("DROP INDEX UX_PRODUCT_CODE");  // an old company may hold a code twice
    const std::vector<std::pair<QVariant, QVariant>> rows = {
        {s("B2"), s("BOLT")}, {s("A1"), s("apple")}, {s("C3"), s("CLIP")}, {s("D4"), s("DISC")},
        {s("D4"), s("DISC")}, {s("D4"), s("DISC")}, {s("E5"), s("Apple")}, {QVariant(), s("NUT")},
        {s("F6"), QVariant()}, {s("G7"), s("WASHER")}, {s("H8"), s("BOLT")}};
    for (const auto& [code, name] : rows) company("INSERT INTO PRODUCT (ICode, IName) VALUES (?, ?)", {code, name});
    for (int n : {1, 2, 3, 100}) {
        ProductListPages pages(c());
        QStringList got;
        for (int guard = 0; !pages.done() && guard < 50; ++guard)
            for (const QStringList& r : pages.next(n)) got << r[0] + QLatin1Char('/') + r[1];
        EXPECT_TRUE(pages.done());
        EXPECT_TRUE(pages.next(n).empty());
        const QStringList unnamed = got.mid(0, 2);
        EXPECT_TRUE(unnamed.contains(s("/NUT")) && unnamed.contains(s("F6/"))) << n;
        EXPECT_EQ(got.mid(2), (QStringList{s("A1/apple"), s("E5/Apple"), s("B2/BOLT"), s("H8/BOLT"), s("C3/CLIP"),
                                           s("D4/DISC"), s("D4/DISC"), s("D4/DISC"), s("G7/WASHER")}))
            << "page size " << n;
    }
}

TEST_P(ProductDomain, ListCellsFormatAsTheListShowsThem) {
    company("INSERT INTO PRODUCT (ICode, IName, SRate, PRate, MinQty, IType, BoxSize) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {s("A1"), s("APPLE"), 1234.5, 3.0, QVariant(), s("0"), 12.0});
    const auto rows = allProducts(c());
    ASSERT_EQ(rows.size(), 1u);
    const QStringList& cells = rows[0];
    ASSERT_EQ(cells.size(), 16);
    EXPECT_EQ(cells[0], s("A1"));
    EXPECT_EQ(cells[6], QString());  // Null minimum
    EXPECT_EQ(cells[8], s("1,234.50"));
    EXPECT_EQ(cells[9], s("3.00"));
    EXPECT_EQ(cells[10], s("12"));
    EXPECT_EQ(cells[13], s("0"));
    EXPECT_EQ(formatRate(1234.5), s("1234.50"));
    for (auto [v, want] : {std::pair{0.0, "0.00"}, std::pair{999.999, "1,000.00"}, std::pair{1234567.891, "1,234,567.89"},
                           std::pair{-1234.5, "-1,234.50"}, std::pair{-12.0, "-12.00"}, std::pair{100000.0, "100,000.00"}})
        EXPECT_EQ(formatListRate(v), s(want)) << want;
}

// Categories are stored in capitals, renamed in the products in the same unit, and a category
// that products use cannot be deleted.
TEST_P(ProductDomain, CategoriesKeepCapitalsAndRefuseDeletingAUsedOne) {
    EXPECT_EQ(addCategory(c(), s("Sho001"), s("Shoes")), CategoryAdd::Added);
    EXPECT_EQ(addCategory(c(), s("SHO001"), s("Other")), CategoryAdd::CodeTaken);
    EXPECT_EQ(readCategory(c(), s("Sho001"))->name, s("SHOES"));
    company("INSERT INTO PRODUCT (ICode, IGroup) VALUES (?, ?)", {s("A1"), s("SHOES")});
    company("INSERT INTO PRODUCT (ICode, IGroup) VALUES (?, ?)", {s("A2"), s("BAGS")});
    updateCategory(c(), s("Sho001"), s("Footwear"), s("SHOES"));
    EXPECT_EQ(readCategory(c(), s("Sho001"))->name, s("FOOTWEAR"));
    EXPECT_EQ(one(s("SELECT IGroup FROM PRODUCT WHERE ICode = ?"), {s("A1")}), s("FOOTWEAR"));
    EXPECT_EQ(one(s("SELECT IGroup FROM PRODUCT WHERE ICode = ?"), {s("A2")}), s("BAGS"));
    EXPECT_EQ(deleteCategory(c(), s("Sho001")), CategoryDelete::InUse);
    EXPECT_TRUE(readCategory(c(), s("Sho001")).has_value());
    company("DELETE FROM PRODUCT");
    EXPECT_EQ(deleteCategory(c(), s("Sho001")), CategoryDelete::Deleted);
    EXPECT_FALSE(readCategory(c(), s("Sho001")).has_value());
}

// A text longer than its column is refused before anything is written, in both engines (the
// server's text type carries no width of its own): no item, no barcode, no category.
TEST_P(ProductDomain, OverLongTextsAreRefusedAndNothingIsWritten) {
    const QString longName(300, QLatin1Char('N'));
    platform::Row p = item("A1", "APPLE", "444");
    p.set(s("IName"), longName);
    EXPECT_THROW(saveProduct(c(), p, true), platform::TextTooLong);
    EXPECT_FALSE(productExists(c(), s("A1")));
    EXPECT_EQ(one(s("SELECT COUNT(*) FROM PRODUCT_BR")).toInt(), 0);

    company("INSERT INTO PRODUCT (ICode, IName) VALUES (?, ?)", {s("B1"), s("BANANA")});
    company("INSERT INTO SLD (ICode, IName) VALUES (?, ?)", {s("B1"), s("BANANA")});
    platform::Row changed = item("B1", "BANANA");
    changed.set(s("ItemDisc"), QString(51, QLatin1Char('d')));
    try {
        saveProduct(c(), changed, false);
        ADD_FAILURE() << "an over-long description was written";
    } catch (const platform::TextTooLong& e) {
        EXPECT_EQ(e.column, s("ItemDisc"));
        EXPECT_EQ(e.width, 50);
    }
    EXPECT_EQ(one(s("SELECT ItemDisc FROM PRODUCT WHERE ICode = ?"), {s("B1")}), QString());

    EXPECT_THROW(addCategory(c(), s("Lon001"), longName), platform::TextTooLong);
    EXPECT_THROW(updateCategory(c(), s("Lon001"), longName, s("SHOES")), platform::TextTooLong);
    EXPECT_EQ(one(s("SELECT COUNT(*) FROM IGROUP")).toInt(), 0);
    // Fifty characters fit.
    EXPECT_EQ(addCategory(c(), s("Lon001"), QString(50, QLatin1Char('n'))), CategoryAdd::Added);
}

TEST(ProductEntry, NumericCheckAndValue) {
    for (const char* ok : {"", "12.5", "1,000", " 7 ", "-3", "1e3", "12."}) EXPECT_TRUE(isNumericEntry(s(ok))) << ok;
    for (const char* bad : {"-", ".", "1.2.3", "abc", "1a", "+"}) EXPECT_FALSE(isNumericEntry(s(bad))) << bad;
    EXPECT_DOUBLE_EQ(boxNumber(s("1,000")), 1000.0);
    EXPECT_DOUBLE_EQ(boxNumber(s("")), 0.0);
    EXPECT_DOUBLE_EQ(boxNumber(s("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(boxNumber(s("7x")), 7.0);
}

VT_BOTH_ENGINES(ProductDomain);

}  // namespace
