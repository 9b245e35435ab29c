// The product synchronisation from the map's master database into the ticked ones: products by
// code and batches by code and batch number, missing rows inserted and present ones written over,
// the targets' own opening stock kept and their touched stock computed from their own lines; a
// target that fails is rolled back whole and named while the others are written.
#include <QCheckBox>
#include <algorithm>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "branch/frmmulticompanymargeforHO.h"
#include "core/headoffice.h"
#include "headoffice_support.h"
#include "platform/credentials.h"
#include "platform/widgets.h"
#include "support/texts.h"

namespace {

using hotest::rowsOf;

class SyncTest : public hotest::HeadOfficeTest {
protected:
    void SetUp() override {
        hotest::HeadOfficeTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        platform::setCredentialStorePath(folder() + QStringLiteral("/credentials.json"));
        master("DELETE FROM MAPDATABASE");
        for (auto* t : {&one, &two}) {
            t->db = vt::createPgDatabase(hotest::headOfficeTemplate());
            t->conn.setSettings(vt::pgSettings(t->db));
            t->conn.open();
        }
        // The head office's database (the test's `ho`) is the map's master.
        mapRow(QStringLiteral("Head office"), hoDb, QStringLiteral("HO"), 1);
        mapRow(QStringLiteral("Branch one"), one.db, QStringLiteral("B1"), 0);
        mapRow(QStringLiteral("Branch two"), two.db, QStringLiteral("B2"), QVariant(QMetaType(QMetaType::Int)));

        // The master: a product both targets have, a new one, one of Nulls; their batches.
        product(ho, "I1", "Soap", 5, 50);
        product(ho, "I2", "Baker's Rice", 3, 40);
        platform::execute(ho, "INSERT INTO PRODUCT (Icode, IName, SRate) VALUES ('I3', 'Tea', 9)");
        batch(ho, "I1", "B1", "90000001", 10, 50);
        batch(ho, "I2", "B2", "90000002", 6, 40);
        // Target one: the soap with its own stock, an old batch with a line, and its own item.
        product(one.conn, "I1", "Old soap", 7, 9);
        batch(one.conn, "I1", "B1", "90000001", 4, 99);
        platform::execute(one.conn, "INSERT INTO SLD (BillNo, Rec_Type, ICode, BhNo, Qnty, Free) VALUES ('S1', 'S', 'I1', 'B1', 1, 0)");
        product(one.conn, "I9", "Local only", 2, 2);
        batch(one.conn, "I9", "B9", "L9", 2, 2);
        // Target two holds the master's lot 90000002 on another item: its batches cannot take it.
        product(two.conn, "I7", "Other", 1, 1);
        batch(two.conn, "I7", "B7", "90000002", 1, 1);
    }
    void TearDown() override {
        one.conn.close();
        two.conn.close();
        multicompanyclass::gHoConn.close();
        platform::setCredentialStorePath(QString());
        hotest::HeadOfficeTest::TearDown();
    }
    void mapRow(const QString& company, const QString& db, const QString& alias, const QVariant& masterFlag) {
        const platform::ConnectionSettings s = vt::pgSettings(db);
        master("INSERT INTO MAPDATABASE (COMPANYNAME, DATABASENAME, SERVERNAME, USERID, PASSWORD, SERVERTYPE, FY, SNAME, MASTERSERVER) "
               "VALUES (?, ?, ?, ?, '', 'Server', '2025-2026', ?, ?)",
               {company, db, QStringLiteral("%1:%2").arg(s.host).arg(s.port), s.user, alias, masterFlag});
    }
    static void product(platform::Connection& c, const char* code, const char* name, double op, double cur) {
        platform::execute(c,
                          "INSERT INTO PRODUCT (Icode, IName, IGroup, Company, Packing, STax, PTax, MinQty, MaxQty, SRate, PRate, BoxSize, "
                          "LotNo, OpQty, CurQty, IType, ItemDisc, IMAGEPATH, IMAGES, EXTRA1) "
                          "VALUES (?, ?, 'SOAPS', 'Lux', 'NOS', 'S5', 'P5', 1, 9, 20, 11, 6, ?, ?, ?, 'G', 'D', 'p.jpg', 'i', 'mine')",
                          {QString::fromLatin1(code), QString::fromUtf8(name), QStringLiteral("LOT-") + QString::fromLatin1(code), op, cur});
    }
    static void batch(platform::Connection& c, const char* code, const char* bhno, const char* lot, double op, double cur) {
        platform::execute(c,
                          "INSERT INTO BATCH (SR, Bhno, ICode, IName, STax, Mrp, SRate, PRate, NRate, OpQty, CurQty, LotNo, Colour, SSize, "
                          "PCode, AvgRate, OpRate, BillNo, EXP, MFG, SQTY, ONQTY, ONQTY1, DISC, SCHM, STYLE, COMPANY, FIT, BRAND) "
                          "VALUES ('P', ?, ?, 'Soap', 'S5', 25, 20, 12, 15, ?, ?, ?, 'Red', 'M', 'PC1', 12, 12, 'P00001', '12/2027', "
                          "'01/2026', 0, 0, 0, 5, 1, 'S1', 'Lux', 'Slim', 'mine')",
                          {QString::fromLatin1(bhno), QString::fromLatin1(code), op, cur, QString::fromLatin1(lot)});
    }
    // Opens the form and its frame, ticks the listed rows as the operator does (the first with the
    // mouse, the others by Space), runs; the boxes shown.
    QStringList run(bool withBatches, std::initializer_list<int> ticks = {0, 1}) {
        auto* f = platform::showForm<frmmulticompanymargeforHO>();
        vt::waitActive(f);
        vt::click(f->cmdSync);
        EXPECT_TRUE(f->Frame1->isVisible());
        EXPECT_EQ(f->Frame1->y() + f->Frame1->height(), f->cmdSync->y() + f->cmdSync->height());
        for (int r = 0; r < f->lv1->count(); ++r) EXPECT_FALSE(f->lv1->isChecked(r));
        for (int r : ticks) {
            if (r == *ticks.begin()) vt::clickCheckBox(f->lv1, r);
            else vt::pressSpaceOnRow(f->lv1, r);
        }
        for (int r = 0; r < f->lv1->count(); ++r)
            EXPECT_EQ(f->lv1->isChecked(r), std::find(ticks.begin(), ticks.end(), r) != ticks.end()) << r;
        f->CHKSYNCBATCH->setChecked(withBatches);
        const auto before = dialogs.shown().size();
        vt::click(f->Command5);
        maximum = f->pb1->maximum();
        QStringList boxes;
        for (auto i = before; i < dialogs.shown().size(); ++i) boxes << dialogs.shown()[i].prompt;
        f->Unload();
        return boxes;
    }
    static std::string products(platform::Connection& c) {
        return rowsOf(c, "SELECT Icode, IName, IGroup, Company, Packing, STax, PTax, MinQty, MaxQty, SRate, PRate, BoxSize, LotNo, "
                         "OpQty, CurQty, IType, ItemDisc, IMAGEPATH, IMAGES, EXTRA1 FROM PRODUCT ORDER BY Icode");
    }
    static std::string batches(platform::Connection& c) {
        return rowsOf(c, "SELECT ICode, Bhno, LotNo, Mrp, OpQty, CurQty, SR, PCode, BRAND FROM BATCH ORDER BY ICode, Bhno");
    }
    struct Target {
        QString db;
        platform::Connection conn;
    };
    Target one{{}, platform::Connection(QStringLiteral("sync-test-one"))};
    Target two{{}, platform::Connection(QStringLiteral("sync-test-two"))};
    int maximum = 0;
};

TEST_P(SyncTest, BatchesOnOneTargetWrittenTheOtherRolledBackAndNamed) {
    const std::string twoBefore = products(two.conn) + "\n" + batches(two.conn);
    dialogs.expectError();
    const QStringList boxes = run(true);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Error :B2 : "))) << boxes[0].toStdString();
    EXPECT_EQ(boxes[1], QStringLiteral("Process Done !!"));
    EXPECT_EQ(dialogs.shown().back().style, platform::vbInformation);
    EXPECT_EQ(maximum, 8);  // three master products

    // The soap keeps its own opening stock; its current stock is its batches' sum, the batch's
    // from its opening stock and its line; the new item and batch take the master's figures and
    // its Nulls arrive as empty text and 0; the target's own item and columns stay.
    EXPECT_EQ(products(one.conn),
              "I1|Soap|SOAPS|Lux|NOS|S5|P5|1|9|20|11|6|LOT-I1|7|3|G|D|p.jpg|i|mine\n"
              "I2|Baker's Rice|SOAPS|Lux|NOS|S5|P5|1|9|20|11|6|LOT-I2|3|6|G|D|p.jpg|i|~\n"
              "I3|Tea||||||0|0|9|0|0||0|0|||||~\n"
              "I9|Local only|SOAPS|Lux|NOS|S5|P5|1|9|20|11|6|LOT-I9|2|2|G|D|p.jpg|i|mine");
    EXPECT_EQ(batches(one.conn),
              "I1|B1|90000001|25|4|3|P|PC1|mine\n"
              "I2|B2|90000002|25|6|6|P|PC1|~\n"
              "I9|B9|L9|25|2|2|P|PC1|mine");
    // Rolled back whole: not even its products were written.
    EXPECT_EQ(products(two.conn) + "\n" + batches(two.conn), twoBefore);

    // A second run changes nothing more.
    const std::string oneAfter = products(one.conn) + "\n" + batches(one.conn);
    dialogs.expectError();
    EXPECT_EQ(run(true).size(), 2);
    EXPECT_EQ(products(one.conn) + "\n" + batches(one.conn), oneAfter);
}

TEST_P(SyncTest, ProductsOnlyWriteNoBatchAndKeepEachTargetsStock) {
    EXPECT_EQ(run(false), QStringList({"Process Done !!"}));
    const std::string oneBatches = "I1|B1|90000001|25|4|99|P|PC1|mine\nI9|B9|L9|25|2|2|P|PC1|mine";
    EXPECT_EQ(batches(one.conn), oneBatches);
    EXPECT_EQ(batches(two.conn), "I7|B7|90000002|25|1|1|P|PC1|mine");
    // The product the target had keeps its figures; a new one takes the master's.
    EXPECT_EQ(rowsOf(one.conn, "SELECT Icode, IName, OpQty, CurQty FROM PRODUCT ORDER BY Icode"),
              "I1|Soap|7|9\nI2|Baker's Rice|3|40\nI3|Tea|0|0\nI9|Local only|2|2");
    EXPECT_EQ(rowsOf(two.conn, "SELECT Icode, OpQty, CurQty FROM PRODUCT ORDER BY Icode"), "I1|5|50\nI2|3|40\nI3|0|0\nI7|1|1");
    // Nothing ticked: nothing written, and the operator is told there was nothing to do.
    platform::execute(ho, "UPDATE PRODUCT SET IName = 'Changed' WHERE Icode = 'I3'");
    EXPECT_EQ(run(false, {}), QStringList({"No database is ticked !!"}));
    EXPECT_EQ(dialogs.shown().back().style, platform::vbExclamation);
    EXPECT_EQ(rowsOf(one.conn, "SELECT IName FROM PRODUCT WHERE Icode = 'I3'"), "Tea");
    EXPECT_EQ(rowsOf(two.conn, "SELECT IName FROM PRODUCT WHERE Icode = 'I3'"), "Tea");
}

// The tax codes, categories and makers the master's products name come to a target that lacks
// them, whole; one the target holds stays its own, one no product names stays behind, and a
// second run adds none twice.
TEST_P(SyncTest, TheTaxCodesCategoriesAndMakersTheProductsNameComeWhereMissing) {
    platform::execute(ho, "INSERT INTO TAX (TaxCode, TaxName, TaxType, TaxRate, STax, AcNo, OnMrp, OnInclusive) "
                          "VALUES ('S5', 'GST 5', 'Sale', 5, 4.7619, 'TAX', '0', '1'), ('P5', 'GST 5 in', 'Purchase', 5, 0, 'TAX', '0', '0'), "
                          "('S12', 'GST 12', 'Sale', 12, 0, 'TAX', '0', '0')");
    platform::execute(ho, "INSERT INTO IGROUP (GCode, GName) VALUES ('SP', 'SOAPS'), ('OT', 'OTHER')");
    platform::execute(ho, "INSERT INTO COMPANY (CompName, CompCode, Add1, Margen) VALUES ('Lux', 'LX', 'Mumbai', '12.5')");
    platform::execute(one.conn, "INSERT INTO TAX (TaxCode, TaxName, TaxType, TaxRate) VALUES ('P5', 'Here', 'Purchase', 5)");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(run(false), QStringList({"Process Done !!"}));
        EXPECT_EQ(rowsOf(one.conn, "SELECT TaxCode, TaxName, TaxType, TaxRate, STax, AcNo, OnInclusive FROM TAX ORDER BY TaxCode"),
                  "P5|Here|Purchase|5|~|~|~\nS5|GST 5|Sale|5|4.7619|TAX|1");
        EXPECT_EQ(rowsOf(two.conn, "SELECT TaxCode, TaxName FROM TAX ORDER BY TaxCode"), "P5|GST 5 in\nS5|GST 5");
        for (platform::Connection* c : {&one.conn, &two.conn}) {
            EXPECT_EQ(rowsOf(*c, "SELECT GCode, GName FROM IGROUP ORDER BY GName"), "SP|SOAPS");
            EXPECT_EQ(rowsOf(*c, "SELECT CompName, CompCode, Add1, Margen FROM COMPANY ORDER BY CompName"), "Lux|LX|Mumbai|12.5");
        }
    }
}

// A master of thousands of products and batches, more rows than one statement takes: every row
// arrives whole in the target through the window, as the master holds it.
TEST_P(SyncTest, AMasterOfThousandsArrivesWhole) {
    platform::execute(ho, "INSERT INTO PRODUCT (Icode, IName, IGroup, Company, MinQty, MaxQty, STax, PTax, Packing, BoxSize, SRate, "
                          "PRate, OpQty, CurQty, LotNo, IType, ItemDisc, IMAGEPATH, IMAGES) "
                          "SELECT 'M' || lpad(i::text, 5, '0'), 'Item ''' || i, 'G' || i % 7, 'Maker', i % 3, 90, 'S5', 'P5', 'NOS', 6, "
                          "20 + i / 8.0, 11, 2, 2, 'L' || i, 'G', 'D', '', '' FROM generate_series(1, 3000) i");
    platform::execute(ho, "INSERT INTO BATCH (SR, Bhno, ICode, IName, STax, Mrp, SRate, PRate, NRate, OpQty, CurQty, LotNo, Colour, "
                          "SSize, PCode, AvgRate, OpRate, BillNo, EXP, MFG, SFROM, SUPTO, SQTY, ONQTY, ONQTY1, DISC, SCHM, STYLE, "
                          "COMPANY, FIT) "
                          "SELECT 'P', 'B' || (i % 2), 'M' || lpad((i / 2 + 1)::text, 5, '0'), 'Item', 'S5', 25, 20, 12, 15, 1, 1, "
                          "'M' || lpad(i::text, 7, '0'), 'Red', 'M', 'PC1', 12, 12.5, 'P00001', '12/2027', '01/2026', "
                          "DATE '2026-01-01' + i % 90, NULL, 0, 0, 0, 5, 1, 'S1', 'Lux', 'Slim' FROM generate_series(0, 5999) i");
    EXPECT_EQ(run(true, {0}), QStringList({"Process Done !!"}));
    const char* productRows = "SELECT Icode, IName, IGroup, Company, MinQty, MaxQty, STax, PTax, Packing, BoxSize, SRate, PRate, OpQty, "
                              "CurQty, LotNo, IType, ItemDisc, IMAGEPATH, IMAGES FROM PRODUCT WHERE Icode LIKE 'M%' ORDER BY Icode";
    // (The average rate is the target's own, figured from its purchase lines with its stock.)
    const char* batchRows = "SELECT SR, Bhno, ICode, IName, STax, Mrp, SRate, PRate, NRate, OpQty, CurQty, LotNo, Colour, SSize, PCode, "
                            "OpRate, BillNo, EXP, MFG, SFROM, SUPTO, SQTY, ONQTY, ONQTY1, DISC, SCHM, STYLE, COMPANY, FIT "
                            "FROM BATCH WHERE ICode LIKE 'M%' ORDER BY ICode, Bhno";
    const std::string products = rowsOf(one.conn, productRows), batches = rowsOf(one.conn, batchRows);
    EXPECT_EQ(std::count(products.begin(), products.end(), '\n'), 2999);
    EXPECT_EQ(std::count(batches.begin(), batches.end(), '\n'), 5999);
    // The first row that differs, where one does.
    auto differing = [](const std::string& target, const std::string& master) {
        const QStringList t = QString::fromStdString(target).split(QLatin1Char('\n')), m = QString::fromStdString(master).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < std::max(t.size(), m.size()); ++i)
            if (t.value(i) != m.value(i)) return (t.value(i) + QStringLiteral(" in the target, ") + m.value(i) + QStringLiteral(" at the master")).toStdString();
        return std::string();
    };
    EXPECT_EQ(differing(products, rowsOf(ho, productRows)), "");
    EXPECT_EQ(differing(batches, rowsOf(ho, batchRows)), "");
    EXPECT_EQ(maximum, 3008);
}

TEST_P(SyncTest, AMapWithoutMasterReadsNothing) {
    master("UPDATE MAPDATABASE SET MASTERSERVER = 0");
    const QStringList boxes = run(true, {0});
    EXPECT_EQ(boxes, QStringList({"MASTER COMPANY NOT MAPPED !!"}));
    EXPECT_EQ(dialogs.shown().back().style, platform::vbCritical);
    EXPECT_EQ(rowsOf(one.conn, "SELECT COUNT(*) FROM PRODUCT"), "2");
}

VT_BOTH_ENGINES(SyncTest);

}  // namespace
