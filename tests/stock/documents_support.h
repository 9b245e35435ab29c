#pragma once
// A company for the stock documents: a packed item and two consumed items with batches of known
// stock, and helpers that read rows whole and make a statement fail on a chosen row.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlRecord>
#include <memory>
#include <QStringList>
#include <string>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/db.h"
#include "core/numberformat.h"
#include "core/parking.h"
#include "platform/rows.h"
#include "support/fixture.h"

namespace dtest {

inline const parking::Slot kSlot{QStringLiteral("K1"), QStringLiteral("KV")};

class DocumentsTest : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        item("G1", "Gift Pack", "");
        item("C3", "Soap", "");
        item("W1", "Rice", "");
        item("T7", "Tea", "8901234000017");
        batch("C3", "B1", 30, "90000011", 5);
        batch("W1", "B2", 40, "90000012", 1.5);
    }
    void item(const char* code, const char* name, const char* lot) {
        company("INSERT INTO PRODUCT (Icode, IName, LotNo, STax, IGroup, CurQty) VALUES (?, ?, ?, 'S5', 'Grocery', 0)",
                {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(lot)});
    }
    void batch(const char* code, const char* bhno, double opening, const char* lot, double prate) {
        company("INSERT INTO BATCH (ICode, Bhno, IName, Mrp, SRate, PRate, OpQty, CurQty, LotNo, SSize, Colour) "
                "VALUES (?, ?, ?, 10, 8, ?, ?, ?, ?, 'M', 'Red')",
                {QString::fromLatin1(code), QString::fromLatin1(bhno), QString::fromLatin1(code), prate, opening, opening,
                 QString::fromLatin1(lot)});
    }
    // Columns of the rows a query returns, each row as "a|b|c", numbers in plain form, "~" for Null.
    static std::string rows(const QString& sql, const platform::Params& p = {}) {
        QStringList out;
        for (const QSqlRecord& r : platform::select(AccLib::gConn, sql, p)) {
            QStringList f;
            for (int i = 0; i < r.count(); ++i) {
                const QVariant v = r.value(i);
                // The server hands money columns over as decimal text ("14.5000").
                bool number = false;
                const double d = v.toString().toDouble(&number);
                f << (v.isNull() ? QStringLiteral("~") : number ? AccLib::PlainNumber(d) : AccLib::NullToStr(v));
            }
            out << f.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }
    static double stockOf(const char* code, const char* bhno) {
        return AccLib::NullToNum(platform::scalar(AccLib::gConn, QStringLiteral("SELECT CurQty FROM BATCH WHERE ICode = ? AND Bhno = ?"),
                                                  {QString::fromLatin1(code), QString::fromLatin1(bhno)}));
    }
    // The helper program stock_counter on this company, as a process of its own.
    std::unique_ptr<QProcess> startCounter(const QStringList& args) {
        QProcessEnvironment e = counterEnvironment();
        e.insert("VT_FOLDER", folder());
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(e);
        p->start(QStringLiteral(VT_STOCK_COUNTER), args);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }
};

}  // namespace dtest
