// The masters' pick lists that windows of every folder fill: each its column's texts, with its
// filter and its order, NULL as empty text.
#include <gtest/gtest.h>

#include <functional>

#include "core/globals.h"
#include "masters/lists.h"
#include "support/fixture.h"
#include "support/texts.h"

namespace {

// Fills each master table with a few rows, stored out of order and some lacking a name or code, so
// that sorting and filtering both show in the lists read back.
class MasterLists : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // The base SetUp may have failed or skipped; its return alone does not stop this function,
        // and the statements below need the company database.
        if (HasFatalFailure() || IsSkipped()) return;
        // Emptied first, so the exact lists expected below do not depend on rows the company
        // starts with. A table name cannot be a bound parameter, so it is joined into the
        // statement.
        for (const char* t : {"TAX", "HEAD", "IGROUP", "UNIT", "COMPANY", "GND", "PRODUCT", "SMAN"}) company(QStringLiteral("DELETE FROM ") + s(t));
        // Sale and purchase codes are mixed and S5% comes before S0%, so neither a missing filter
        // nor plain insertion order would pass.
        for (const auto& [code, type] : {std::pair{"S5%", "Sale"}, {"P5%", "Purchase"}, {"S0%", "Sale"}, {"P12%", "Purchase"}})
            company("INSERT INTO TAX (TaxCode, TaxType) VALUES (?, ?)", {s(code), s(type)});
        // A3 has an empty name, not NULL: it belongs in the list of all accounts and in that of
        // the customers, but not among the named ones.
        for (const auto& [no, name, type] : {std::tuple{"A1", "ZED TRADERS", "S"}, {"A2", "ALPHA", "C"}, {"A3", "", "C"},
                                             {"A4", "MILLS", "S"}})
            company("INSERT INTO HEAD (AcNo, AcName, AcType) VALUES (?, ?, ?)", {s(no), s(name), s(type)});
        for (const char* g : {"SNACKS", "DAIRY"}) company("INSERT INTO IGROUP (GCode, GName) VALUES (?, ?)", {s(g), s(g)});
        company("INSERT INTO UNIT (UCode, UName) VALUES ('PCS', 'PIECES')");
        company("INSERT INTO UNIT (UCode, UName) VALUES ('BOX', 'BOXES')");
        // A unit without a code is listed by name but left out of the unit codes.
        company("INSERT INTO UNIT (UName) VALUES ('LOOSE')");
        for (const char* m : {"NESTLE", "AMUL"}) company("INSERT INTO COMPANY (CompName) VALUES (?)", {s(m)});
        for (const char* g : {"STORE2", "STORE1"}) company("INSERT INTO GND (CODE) VALUES (?)", {s(g)});
        // CODE stays NULL here; the flag passed to storeCodes decides whether this store is
        // listed.
        company("INSERT INTO GND (NAME) VALUES ('NO CODE')");
        for (const auto& [code, name] : {std::pair{"I1", "TEA"}, {"I2", "BREAD"}})
            company("INSERT INTO PRODUCT (Icode, IName) VALUES (?, ?)", {s(code), s(name)});
        for (const char* sm : {"S2", "S1"}) company("INSERT INTO SMAN (SCode) VALUES (?)", {s(sm)});
    }
};

TEST_P(MasterLists, EachListHasItsColumnFilterAndOrder) {
    platform::Connection& c = AccLib::gConn;
    // Each case holds its query as a function, so it runs only in the loop below, where a mismatch
    // is reported with the case's label. Codes sort as text, so P12% comes before P5%.
    const struct {
        const char* label;
        std::function<QStringList()> read;
        QStringList expected;
    } cases[] = {
        {"sale tax codes", [&] { return lists::taxCodes(c, lists::kSaleTax); }, {s("S0%"), s("S5%")}},
        {"purchase tax codes", [&] { return lists::taxCodes(c, lists::kPurchaseTax); }, {s("P12%"), s("P5%")}},
        {"every account", [&] { return lists::accountNames(c); }, {QString(), s("ALPHA"), s("MILLS"), s("ZED TRADERS")}},
        {"named accounts", [&] { return lists::namedAccounts(c); }, {s("ALPHA"), s("MILLS"), s("ZED TRADERS")}},
        {"suppliers", [&] { return lists::accountNamesOfType(c, lists::kSuppliers); }, {s("MILLS"), s("ZED TRADERS")}},
        {"customers", [&] { return lists::accountNamesOfType(c, lists::kCustomers); }, {QString(), s("ALPHA")}},
        {"categories", [&] { return lists::categoryNames(c); }, {s("DAIRY"), s("SNACKS")}},
        {"unit names", [&] { return lists::unitNames(c); }, {s("BOXES"), s("LOOSE"), s("PIECES")}},
        {"unit codes", [&] { return lists::unitCodes(c); }, {s("BOX"), s("PCS")}},
        {"makers", [&] { return lists::companyNames(c); }, {s("AMUL"), s("NESTLE")}},
        {"store codes", [&] { return lists::storeCodes(c, false); }, {s("STORE1"), s("STORE2")}},
        {"products", [&] { return lists::productNames(c); }, {s("BREAD"), s("TEA")}},
        {"salesmen", [&] { return lists::salesmanCodes(c); }, {s("S1"), s("S2")}},
    };
    for (const auto& k : cases) EXPECT_EQ(k.read(), k.expected) << k.label;
    // The codeless store listed as an empty entry, first or last as the engine sorts a NULL.
    QStringList withNull = lists::storeCodes(c, true);
    // Three entries are the two coded stores and the one without a code.
    ASSERT_EQ(withNull.size(), 3);
    // Takes out one empty entry wherever it stands, so what remains can be compared in order on
    // either engine.
    EXPECT_TRUE(withNull.removeOne(QString()));
    EXPECT_EQ(withNull, (QStringList{s("STORE1"), s("STORE2")}));
    // Stored order: the same codes under the same filter, whatever their order.
    QStringList stored = lists::taxCodes(c, lists::kSaleTax, lists::Order::AsStored);
    // Sorted here because no order is promised for this list; the comparison then tests the filter
    // alone.
    stored.sort();
    EXPECT_EQ(stored, (QStringList{s("S0%"), s("S5%")}));
    QStringList suppliers = lists::accountNamesOfType(c, lists::kSuppliers, lists::Order::AsStored);
    suppliers.sort();
    EXPECT_EQ(suppliers, (QStringList{s("MILLS"), s("ZED TRADERS")}));
    // A head without a name: an empty entry of every account's list, none of the named ones'.
    company("INSERT INTO HEAD (AcNo, AcType) VALUES ('A5', 'S')");
    // The two empty entries are A3 with its empty name and A5 with NULL: both read as an empty
    // text.
    EXPECT_EQ(lists::accountNames(c).count(QString()), 2);
    EXPECT_EQ(lists::namedAccounts(c), (QStringList{s("ALPHA"), s("MILLS"), s("ZED TRADERS")}));
}

// Gives the parameterised test above its engines; the NULL position it allows for is where they
// may differ.
VT_BOTH_ENGINES(MasterLists);

}  // namespace
