#pragma once
// A branch company (either engine) and its head office: a second company of the program on the
// test server, reached through a connection of the test's own, which writes the head office's
// outward transfers, batches and orders; "sqlftp.txt" written into the branch's program folder.
#include <gtest/gtest.h>

#include <QSqlRecord>
#include <QStringList>
#include <mutex>
#include <string>

#include "core/accvalues.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "platform/db.h"
#include "platform/log.h"
#include "support/fixture.h"
#include "support/texts.h"

// The branch the head-office tests send for, and the transfer document it sends.
inline const QString kBranch = QStringLiteral("BR7");
inline const QString kDoc = QStringLiteral("Y0000007");

namespace hotest {
// A fully built company database on the test server, made once per test program and copied.
inline QString headOfficeTemplate() {
    static QString name;
    static std::once_flag once;
    std::call_once(once, [] {
        name = vt::createPgDatabase();
        platform::Connection c(QStringLiteral("hotest-template"));
        vt::openAndBuild(c, vt::pgSettings(name), schema::Db::Company);
        c.close();
    });
    return name;
}

// Columns of the rows a query returns, each row as "a|b|c", numbers in plain form, Null "~",
// dates as ISO text.
inline std::string rowsOf(platform::Connection& c, const QString& sql, const platform::Params& p = {}) {
    QStringList out;
    for (const QSqlRecord& r : platform::select(c, sql, p)) {
        QStringList f;
        for (int i = 0; i < r.count(); ++i) {
            const QVariant v = r.value(i);
            if (v.typeId() == QMetaType::QDate) {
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

class HeadOfficeTest : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        VT_REQUIRE_PG();
        hoDb = vt::createPgDatabase(headOfficeTemplate());
        ho.setSettings(vt::pgSettings(hoDb));
        ho.open();
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        platform::setLogFile(folder() + QStringLiteral("/vantrel.log"));
    }
    void TearDown() override {
        ho.close();
        platform::setLogFile(QString());
        vt::CompanyTest::TearDown();
    }

    // The branch's own code in its company record.
    void branchCode(const QString& code) {
        master("DELETE FROM MCOMP");
        master("INSERT INTO MCOMP (COMPANY, BRANCHID) VALUES ('Branch Seven', ?)", {code});
    }
    // "sqlftp.txt" pointing at the head office (the test server's role logs in without a
    // password; the fourth line is what the file says).
    void writeLink(const QString& password = QStringLiteral("ho-secret")) {
        const platform::ConnectionSettings s = vt::pgSettings(hoDb);
        vt::writeFile(AccLib::programFile(QStringLiteral("sqlftp.txt")),
                      QStringLiteral("%1:%2\r\n%3\r\n%4\r\n%5\r\n").arg(s.host).arg(s.port).arg(hoDb, s.user, password).toLatin1());
    }

    // A head-office batch of an item.
    void hoBatch(const QString& icode, const QString& bhno, const QString& lot, double mrp = 25, const QString& name = {}) {
        platform::execute(ho,
                          "INSERT INTO BATCH (ICode, Bhno, IName, MRP, SRate, PRate, NRate, OpQty, CurQty, LotNo, STax, SR, PCode, "
                          "BillNo, SSize, Colour, Style, Company, Fit, Exp, Mfg) "
                          "VALUES (?, ?, ?, ?, 20, 12, 15, 0, 50, ?, 'S5', 'P', 'PC1', 'P00007', 'M', 'Red', 'S1', 'Lux', 'Slim', "
                          "'12/2027', '01/2026')",
                          {icode, bhno, name.isEmpty() ? QStringLiteral("Item ") + icode : name, mrp, lot});
    }
    // A head-office line of a document sent to `godown`, with its own line number and a quantity.
    qint64 hoLine(const QString& billNo, const QString& godown, const QString& lot, const QString& icode, const QString& bhno,
                  double qty, double rate = 10, const QString& recType = QStringLiteral("Y"), int srno = 1) {
        platform::execute(ho,
                          "INSERT INTO SLD (BillNo, VDate, ICode, IName, BhNo, Qnty, Rate, Total, Tax, Rec_Type, LotNo, SRNO, "
                          "GODOWN, MRP, SSize, Colour, STYLE, COMPANY, FIT, UNIT, Exp, Mfg, NetPRate, NetPAmt, NetSRate, NetSAmt, "
                          "StkOut, Free, Disc) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'S5', ?, ?, ?, ?, 25, 'M', 'Red', 'S1', 'Lux', 'Slim', 'NOS', '12/2027', "
                          "'01/2026', 12, ?, 20, ?, ?, 0, 0)",
                          {billNo, QDate(2026, 3, 5), icode, QStringLiteral("Item ") + icode, bhno, qty, rate, qty * rate, recType, lot,
                           srno, godown, qty * 12, qty * 20, qty});
        return platform::scalar(ho, QStringLiteral("SELECT MAX(ID) FROM SLD")).toLongLong();
    }
    std::string branchRows(const QString& sql, const platform::Params& p = {}) { return rowsOf(AccLib::gConn, sql, p); }
    QString logText() const { return QString::fromUtf8(vt::readFile(folder() + QStringLiteral("/vantrel.log"))); }

    platform::Connection ho{QStringLiteral("hotest-ho")};
    QString hoDb;
};

}  // namespace hotest
