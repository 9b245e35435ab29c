#pragma once
// A company for the transfers: two stores (the schema lays GND down; no window enters stores),
// items with batches of known rates and stock, a weighing-scale item, and helpers that scan a
// barcode into a slot as the entry form does and read rows whole.
#include <gtest/gtest.h>

#include <QSqlRecord>
#include <QStringList>
#include <string>

#include "branch/transfers.h"
#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/parking.h"
#include "platform/db.h"
#include "support/fixture.h"

namespace btest {

inline const QString kCounter = QStringLiteral("K1");
inline const QString kDate = QStringLiteral("05/03/2026");

class BranchTest : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        for (const char* store : {"BR1", "BR2"}) company("INSERT INTO GND (CODE) VALUES (?)", {QString::fromLatin1(store)});
        company("INSERT INTO TAX (TaxCode, TaxType, TaxRate) VALUES ('S5', 'Sale', 5), ('P5', 'Purchase', 5)");
        product("I1", "Soap", "NOS", 20, 11);
        product("I2", "Rice", "KGS", 50, 40);
        product("I3", "Tea", "PCS", 30, 0);
        company("UPDATE PRODUCT SET PRate = NULL WHERE Icode = 'I3'");
        // Lot 90000001: rate 12, net rate 15, sale rate 20; its dates are dates.
        batch("I1", "B1", "90000001", 12, 15, 20, 100);
        company("UPDATE BATCH SET PCode = 'PC1', SSize = 'M', Colour = 'Red', FIT = 'Slim', STYLE = 'S1', COMPANY = 'Lux', "
                "MFG = '01/01/2026', EXP = '31/12/2027' WHERE LotNo = '90000001'");
        batch("I2", "B2", "90000002", 38, 39, 50, 40);
        batch("I3", "B3", "90000003", 0, 0, 30, 10);
    }
    void product(const char* code, const char* name, const char* unit, double srate, double prate) {
        company("INSERT INTO PRODUCT (Icode, IName, Packing, SRate, PRate, STax, CurQty) VALUES (?, ?, ?, ?, ?, 'S5', 0)",
                {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(unit), srate, prate});
    }
    // A batch with its opening stock, its item's stock the sum of its batches.
    void batch(const char* code, const char* bhno, const char* lot, double prate, double nrate, double srate, double opening) {
        company("INSERT INTO BATCH (ICode, Bhno, IName, Mrp, SRate, PRate, NRate, OpQty, CurQty, LotNo, STax) "
                "SELECT Icode, ?, IName, 25, ?, ?, ?, ?, ?, ?, 'S5' FROM PRODUCT WHERE Icode = ?",
                {QString::fromLatin1(bhno), srate, prate, nrate, opening, opening, QString::fromLatin1(lot),
                 QString::fromLatin1(code)});
        company("UPDATE PRODUCT SET CurQty = (SELECT SUM(CurQty) FROM BATCH WHERE ICode = ?) WHERE Icode = ?",
                {QString::fromLatin1(code), QString::fromLatin1(code)});
    }

    static parking::Slot slot(const branch::TransferTwin& t, bool recalled = false) { return t.slot(kCounter, recalled); }

    // A barcode scanned into the twin's entry: captured, then added as the capture's Add does.
    static branch::AddOutcome scan(const branch::TransferTwin& t, const QString& barcode, const QString& store = QStringLiteral("BR1"),
                                   const parking::Slot* into = nullptr, const documents::ScaleSettings& scale = {}) {
        const branch::Captured cap = branch::captureBarcode(AccLib::gConn, barcode, scale);
        EXPECT_EQ(cap.result, branch::Captured::Result::Filled) << barcode.toStdString();
        return branch::addTransferLine(AccLib::gConn, t, into ? *into : slot(t), store, kDate, cap.row);
    }

    // Columns of the rows a query returns, each row as "a|b|c", numbers in plain form, Null "~".
    static std::string rows(const QString& sql, const platform::Params& p = {}) {
        QStringList out;
        for (const QSqlRecord& r : platform::select(AccLib::gConn, sql, p)) {
            QStringList f;
            for (int i = 0; i < r.count(); ++i) {
                const QVariant v = r.value(i);
                if (v.typeId() == QMetaType::QDate) {  // the server's dates as the embedded engine's text
                    f << v.toDate().toString(Qt::ISODate);
                    continue;
                }
                bool number = false;
                const double d = v.toString().toDouble(&number);
                f << (v.isNull() ? QStringLiteral("~") : number ? AccLib::PlainNumber(d) : AccLib::NullToStr(v));
            }
            out << f.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }
    static double stockOf(const char* table, const char* where) {
        return AccLib::NullToNum(platform::scalar(
            AccLib::gConn, QStringLiteral("SELECT CurQty FROM %1 WHERE %2").arg(QLatin1String(table), QLatin1String(where))));
    }
};

}  // namespace btest
