/*
 * Seeds a company in SetUp so that each product and tax code stands for one branch of the
 * opening-stock code, then lets tests add batches and sale lines straight into the tables. Tests
 * start from entry(), change what they need, save it, and compare the text from batches() and the
 * figure from productStock() with what they expect. The seeded values are part of those
 * expectations, so changing one here changes expected rows in the tests.
 */
#pragma once
// A company with products, sale and purchase tax codes and brands for the opening-stock tests,
// and helpers that read BATCH rows whole.
#include <gtest/gtest.h>

#include <QSqlRecord>
#include <QStringList>
#include <string>
#include <vector>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "stock/openingstock.h"
#include "support/fixture.h"

namespace stest {

class StockTest : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so without
        // this check the inserts would run on a company that was not set up.
        if (HasFatalFailure() || IsSkipped()) return;
        item("A1", "Shirt", "", 0, "S5", "Acme");
        item("W1", "Rice", "", 1, "S5", "");
        // The blanks around the barcode are deliberate: a test expects them trimmed off.
        item("C3", "Soap", " 8901234567890 ", 0, "S5", "Lux");
        item("D4", "Dal", "90000005", 0, "S5", "");
        tax("S5", "Sale", 5, "0");
        tax("M10", "Sale", 10, "1");
        tax("P5", "Purchase", 5, "0");
        company("INSERT INTO COMPANY (CompName) VALUES ('Acme')");
        company("INSERT INTO COMPANY (CompName) VALUES ('Lux')");
    }
    void item(const char* code, const char* name, const char* lot, int weighing, const char* stax, const char* brand) {
        company("INSERT INTO PRODUCT (Icode, IName, LotNo, Weighingscale, STax, Company, CurQty) VALUES (?, ?, ?, ?, ?, ?, 0)",
                {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(lot), weighing,
                 QString::fromLatin1(stax), QString::fromLatin1(brand)});
    }
    void tax(const char* code, const char* type, double rate, const char* onMrp) {
        company("INSERT INTO TAX (TaxCode, TaxType, TaxRate, OnMrp) VALUES (?, ?, ?, ?)",
                {QString::fromLatin1(code), QString::fromLatin1(type), rate, QString::fromLatin1(onMrp)});
    }
public:
    // Test data, also for the cases' preparations.
    void batch(const platform::Row& r) { platform::insertRow(AccLib::gConn, QStringLiteral("BATCH"), r); }
    // Writes the line alone and leaves the stock of batch and product as it was, so a test can
    // choose whether they agree with the sale.
    void saleLine(const char* icode, const char* bhno, double qty) {
        company("INSERT INTO SLD (Billno, Rec_Type, ICode, BhNo, Qnty) VALUES ('S000000001', 'S', ?, ?, ?)",
                {QString::fromLatin1(icode), QString::fromLatin1(bhno), qty});
    }

protected:
    // An entry of product A1 as the screen would hand it after its checks.
    static stock::OpeningEntry entry(const char* icode = "A1", const char* iname = "Shirt") {
        // The batch number is left unset, so the rule decides it unless a test types one. The net
        // rate 84 is the purchase rate 80 plus the 5% of S5.
        stock::OpeningEntry e;
        e.icode = QString::fromLatin1(icode);
        e.iname = QString::fromLatin1(iname);
        e.style = QStringLiteral("S");
        e.colour = QStringLiteral("NILL");
        e.size = QStringLiteral("NILL");
        e.tax = QStringLiteral("S5");
        e.mfg = QStringLiteral("01-02-2026");
        e.exp = QStringLiteral("__-__-____");
        e.pcode = QStringLiteral("PC1");
        e.brand = QStringLiteral("Acme");
        e.opQty = 10;
        e.mrp = 125.5;
        e.srate = 120;
        e.prate = 80;
        e.nrate = 84;
        return e;
    }

    // The BATCH rows of an item, every column the save writes, as "a|b|..." ("~" for Null).
    static std::vector<std::string> batches(const QString& icode) {
        std::vector<std::string> out;
        // Ordering by ID lists batches as they were inserted, so prepared rows come before the one
        // a save adds.
        for (const QSqlRecord& r : platform::select(
                 AccLib::gConn,
                 QStringLiteral("SELECT ICode, Bhno, IName, Mrp, SRate, PRate, NRate, OpQty, CurQty, LotNo, STax, PCode, "
                                "SSize, Colour, EXP, MFG, STYLE, COMPANY, SR, BillNo, FIT FROM BATCH WHERE ICode = ? "
                                "ORDER BY ID"),
                 {icode})) {
            QStringList f;
            for (int i = 0; i < r.count(); ++i) {
                const QVariant v = r.value(i);
                // Null is kept apart from empty text, which shows as nothing between the bars.
                // Columns 3 to 8, Mrp to CurQty, go through a double, so 120 reads "120" whichever
                // way the engine returns it.
                if (v.isNull()) f << QStringLiteral("~");
                else if (i >= 3 && i <= 8) f << QString::number(v.toDouble(), 'g', 12);
                else f << v.toString();
            }
            out.push_back(f.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
    static double productStock(const char* icode) {
        return AccLib::NullToNum(platform::scalar(AccLib::gConn, QStringLiteral("SELECT CurQty FROM PRODUCT WHERE Icode = ?"),
                                                  {QString::fromLatin1(icode)}));
    }
};

}  // namespace stest
