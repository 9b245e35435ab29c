// One bill, one set of figures on both engines: the totals of frmSale2's slot and the save of the
// bill, over tax codes of every kind, against figures worked out by hand. A share or a percentage
// kept to four decimals on the server would move them (112 inclusive of 12 % came to 111.99998208).
#include <gtest/gtest.h>

#include <QLocale>
#include <QSqlRecord>

#include "core/globals.h"
#include "documents/totals.h"
#include "masters/taxes.h"
#include "platform/rows.h"
#include "sales/save.h"
#include "sales/slotkey.h"
#include "support/fixture.h"

using namespace sales;

namespace {

// A stored value by its exact double (or as text when it is none).
QString exact(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QStringLiteral("<null>");
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    return ok ? QString::number(d, 'g', QLocale::FloatingPointShortest) : v.toString();
}

class SameFigures : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        AccLib::gUserName = QStringLiteral("ADMIN");
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (ALLOWMODIFY, Negative) VALUES ('0', '0')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('CSALE', 'COUNTER SALE')");
        company("INSERT INTO HEAD (AcNo, AcName) VALUES ('SALE', 'Sales A/c'), ('CASH', 'Cash')");  // the posting's books
        for (auto [code, mrp] : {std::pair{"I1", 250.0}, std::pair{"I2", 300.0}, std::pair{"I3", 128.0}}) {
            company("INSERT INTO PRODUCT (Icode, IName, PTax) VALUES (?, ?, '')", {QString::fromLatin1(code), QString::fromLatin1(code)});
            company("INSERT INTO BATCH (ICode, Bhno, IName, Mrp, OpQty, CurQty) VALUES (?, 'B1', ?, ?, 50, 50)",
                    {QString::fromLatin1(code), QString::fromLatin1(code), mrp});
        }
        // The tax master's rows, each inclusive share the one it proposes for the rate.
        tax("I12", 12, true, false);
        tax("I5", 5, true, false);
        tax("E18", 18, false, false);
        tax("M28", 28, true, true);
    }
    void tax(const char* code, double rate, bool inclusive, bool onMrp) {
        taxes::insertTax(AccLib::gConn,
                         {{"TaxCode", QString::fromLatin1(code)}, {"TaxName", QString::fromLatin1(code)},
                          {"TaxType", QStringLiteral("Sale")}, {"TaxRate", taxes::fullDecimal(rate)},
                          {"STax", inclusive ? taxes::fullDecimal(taxes::proposedSTax(rate)) : QStringLiteral("0")},
                          {"Cst", QStringLiteral("0")}, {"OnMrp", onMrp ? QStringLiteral("1") : QStringLiteral("0")}, {"OnDiscount", QStringLiteral("0")},
                          {"OnInclusive", inclusive ? QStringLiteral("1") : QStringLiteral("0")}});
    }
    // A line of the slot as the entry row parks it: an inclusive code's share as its IDisc.
    void park(const char* icode, const char* taxCode, double qty, double rate, double disc, int srno) {
        const bool inclusive = vt::one("SELECT OnInclusive FROM TAX WHERE TaxCode = ?", {QString::fromLatin1(taxCode)}) == "1";
        const QVariant share = platform::scalar(AccLib::gConn, QStringLiteral("SELECT STax FROM TAX WHERE TaxCode = ?"),
                                                {QString::fromLatin1(taxCode)});
        company("INSERT INTO SLDPARK (COUNTERID, SLOT, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, Disc, IDisc, "
                "Tax, SRNO) VALUES ('C1', '1', 'S', ?, ?, 'B1', ?, 0, ?, ?, ?, ?, ?, ?)",
                {QString::fromLatin1(icode), QString::fromLatin1(icode), qty, rate, qty * rate, disc,
                 inclusive ? share : QVariant(0.0), QString::fromLatin1(taxCode), double(srno)});
    }
    // The rows of a query, one a line, as one text (so that a failure shows them).
    std::string rows(const QString& sql, const platform::Params& p) {
        QStringList out;
        for (const QSqlRecord& r : platform::select(AccLib::gConn, sql, p)) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i) cells << exact(r.value(i));
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }
};

struct Line {
    const char* icode;
    const char* tax;
    double qty, rate, disc;
};

struct Case {
    const char* what;
    std::vector<Line> lines;
    const char* discRs;  // the bill discount typed in money; empty for none
    // The boxes: SAmt|DiscRate|DiscAmt|TaxAmt|IncDiscount|BAmt.
    const char* boxes;
    // SALE: SAmt|DiscRate|Discount|TaxAmt|BAmt|IDiscAmt|BalAmt (nothing received: the bill amount).
    const char* header;
    // SLD in line order: ICode|Qnty|Rate|Total|Disc|IDisc|NetSRate|NetSAmt|TaxValue|TaxAmt.
    std::vector<const char*> lineRows;
};

TEST_P(SameFigures, BillTotalsAndStoredRowsAreTheHandWorkedFigures) {
    const Case cases[] = {
        // Share 10.7142857142857 of 112 is 12 to 15 digits: the taxable 100 bears 12 % tax.
        {"12 % inclusive, the proposed share", {{"I1", "I12", 1, 112, 0}}, "",
         "112|0|0|12|12|112", "112|0|0|12|112|12|112",
         {"I1|1|112|112|0|10.7142857142857|100|100|100|12"}},
        // Share 4.76190476190476 of 210 is 10: taxable 200, tax 10.
        {"5 % inclusive", {{"I2", "I5", 2, 105, 0}}, "",
         "210|0|0|10|10|210", "210|0|0|10|210|10|210",
         {"I2|2|105|210|0|4.76190476190476|100|200|200|10"}},
        {"18 % exclusive", {{"I1", "E18", 3, 50, 0}}, "",
         "150|0|0|27||177", "150|0|0|27|177|0|177",
         {"I1|3|50|150|0|0|50|150|150|27"}},
        // Tax on the MRP 128 of each of the two: 71.68 on top of the amount; the line keeps the value
        // and tax the total counted, and its net rate is the rate less the share 21.875.
        {"28 % inclusive on the MRP", {{"I3", "M28", 2, 100, 0}}, "",
         "200|0|0|71.68||271.68", "200|0|0|71.68|271.68|0|271.68",
         {"I3|2|100|200|0|21.875|78.125|156.25|256|71.68"}},
        // 7.5 % of 200 off the line: 185 taxable at 18 %.
        {"scheme discount 7.5 %", {{"I1", "E18", 1, 200, 7.5}}, "",
         "200|0|15|33.3||218.3", "200|0|15|33.3|218.3|0|218.3",
         {"I1|1|200|200|7.5|0|185|185|185|33.3"}},
        // 20 off 300 is 6.66666666666667 %: 280 taxable at 18 %, the percentage stored whole.
        {"bill discount typed in money", {{"I2", "E18", 1, 300, 0}}, "20",
         "300|6.66666666666667|20|50.4||330.4", "300|6.66666666666667|20|50.4|330.4|0|330.4",
         {"I2|1|300|300|0|0|280|280|280|50.4"}},
        // Two lines of one bill, in the order of their line numbers.
        {"two codes on one bill", {{"I1", "I12", 1, 112, 0}, {"I2", "E18", 2, 50, 0}}, "",
         "212|0|0|30|12|230", "212|0|0|30|230|12|230",
         {"I1|1|112|112|0|10.7142857142857|100|100|100|12", "I2|2|50|100|0|0|50|100|100|18"}},
    };
    const SlotKey slot{QStringLiteral("C1"), QStringLiteral("1")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int srno = 0;
        for (const Line& l : c.lines) park(l.icode, l.tax, l.qty, l.rate, l.disc, ++srno);
        documents::BillInputs in;
        in.billMode = QStringLiteral("NEW");
        documents::BillTotals t = CalcBillTotal(AccLib::gConn, slot, in);
        if (*c.discRs) {
            // The money typed becomes the percentage, and the totals run again with it.
            in.discRate =
                documents::discountFromMoney(documents::SaleForm::Sale2, t.sAmt, QString::fromLatin1(c.discRs), 0)
                    .value_or(QString());
            t = CalcBillTotal(AccLib::gConn, slot, in);
        }
        const QString discRate = in.discRate.isEmpty() ? QStringLiteral("0") : in.discRate;
        EXPECT_EQ(QStringList({t.sAmt, discRate, t.discAmt, t.taxAmt, t.incDiscount, t.bAmt}).join(QLatin1Char('|')).toStdString(),
                  c.boxes);

        SaleBill b;
        b.form = documents::SaleForm::Sale2;
        b.counterId = slot.counter;
        b.slot = slot.slot;
        b.series = QStringLiteral("S");
        b.shownBillNo = QStringLiteral("S000000001");
        b.dateText = QStringLiteral("05/03/2026");
        b.acNo = QStringLiteral("CSALE");
        b.userName = QStringLiteral("ADMIN");
        b.payType = QStringLiteral("Cash");
        b.sAmt = t.sAmt, b.discRate = in.discRate, b.discAmt = t.discAmt, b.taxAmt = t.taxAmt;
        b.incDiscount = t.incDiscount, b.bAmt = t.bAmt, b.cashAmt = t.bAmt, b.roundOff = t.roundOff;
        const SaveResult r = saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
        ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.detail.toStdString();

        EXPECT_EQ(rows("SELECT SAmt, DiscRate, Discount, TaxAmt, BAmt, IDiscAmt, BalAmt FROM SALE WHERE BillNo = ?",
                       {r.billNo}),
                  c.header);
        std::string want;
        for (const char* l : c.lineRows) want += (want.empty() ? "" : "\n") + std::string(l);
        EXPECT_EQ(rows("SELECT ICode, Qnty, Rate, Total, Disc, IDisc, NetSRate, NetSAmt, TaxValue, TaxAmt FROM SLD "
                       "WHERE BillNo = ? ORDER BY SRNO",
                       {r.billNo}),
                  want);
    }
}

VT_BOTH_ENGINES(SameFigures);

}  // namespace
