// The pending-order list and its import, in both engines: the balances (free quantities and
// over-imports), the account and the filter, lines without an order header, and the import into
// a sale screen's slot (the balance taken, numbering after the slot's lines, the last ticked
// row's contact, a line gone meanwhile, nothing ticked).
#include <gtest/gtest.h>

#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/numberformat.h"
#include "core/globals.h"
#include "core/parking.h"
#include "documents/lines.h"
#include "platform/rows.h"
#include "sales/orderlist.h"
#include "support/fixture.h"

using namespace sales::orderlist;
using AccLib::gConn;

namespace {

class OrderList : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        company("INSERT INTO SORD (Sr, BillNo, AcNo, PONO, PODATE, CustName, Mobile, EMAIL, Add1, ADD2, DDATE) VALUES "
                "('SO', 'SO00000001', 'C1', 'WEB-7', '09/03/2026', 'Ravi', '9876543210', 'r@x.in', 'MG Road', 'Pune', "
                "'12/03/2026'), "
                "('SO', 'SO00000002', 'C2', 'PH-2', '10/03/2026', 'Meena', '7700000000', 'RAVI@y.in', '', '', '')");
        one = orderLine("SO00000001", "C1", "I1", "Soap", 5, 1, 10);
        two = orderLine("SO00000001", "C1", "I2", "Oil", 3, 0, 100);
        three = orderLine("SO00000001", "C1", "I3", "Salt", 2, 0, 20);
        headless = orderLine("SO00000009", "C1", "I4", "Tea", 4, 0, 50);
        other = orderLine("SO00000002", "C2", "I5", "Rice", 1, 0, 60);
        // Imported: 2 of soap (its free does not count), all of the oil, more than the salt; a
        // line of any kind and bill naming an order line counts.
        imported("S1", "S", one, 2, 7);
        imported("S1", "S", two, 3, 0);
        imported("S2", "L", three, 3, 0);
    }
    qint64 orderLine(const char* bill, const char* acNo, const char* icode, const char* iname, double qty, double free,
                     double rate) {
        company("INSERT INTO SLD (Sr, BillNo, VDate, AcNo, AcName, Rec_Type, ICode, IName, BhNo, Qnty, Free, Rate, Total, "
                "Tax, SMan, NetSRate, LotNo) VALUES ('SO', ?, '2026-03-10', ?, 'Acct', 'O', ?, ?, '*', ?, ?, ?, ?, 'V5', "
                "'S1', ?, ?)",
                {QString::fromLatin1(bill), QString::fromLatin1(acNo), QString::fromLatin1(icode), QString::fromLatin1(iname),
                 qty, free, rate, qty * rate, rate, QStringLiteral("L") + QString::fromLatin1(icode)});
        return vt::one("SELECT MAX(ID) FROM SLD").toLongLong();
    }
    void imported(const char* bill, const char* kind, qint64 poid, double qty, double free) {
        company("INSERT INTO SLD (Sr, BillNo, Rec_Type, ICode, Qnty, Free, POID) VALUES ('S', ?, ?, 'X', ?, ?, ?)",
                {QString::fromLatin1(bill), QString::fromLatin1(kind), qty, free, poid});
    }
    static QString shown(const std::vector<PendingLine>& lines) {
        QStringList out;
        for (const PendingLine& l : lines) out << l.icode + QLatin1Char('=') + AccLib::PlainNumber(l.balance);
        return out.join(QLatin1Char(' '));
    }
    qint64 one = 0, two = 0, three = 0, headless = 0, other = 0;
};

TEST_P(OrderList, BalancesByAccountAndFilter) {
    const std::vector<PendingLine> mine = pendingLines(gConn, "c1");  // account numbers compare without case
    EXPECT_EQ(shown(mine), "I1=3 I4=4");
    ASSERT_EQ(mine.size(), 2u);
    const PendingLine& soap = mine.front();
    EXPECT_EQ(soap.id, one);
    EXPECT_EQ(QStringList({soap.vdate, soap.poNo, soap.poDate, soap.customer, soap.mobile, soap.email, soap.iname,
                           AccLib::PlainNumber(soap.rate), AccLib::PlainNumber(soap.total), soap.add1, soap.add2, soap.shipDate})
                  .join(QLatin1Char('|')),
              "10/03/2026|WEB-7|09/03/2026|Ravi|9876543210|r@x.in|Soap|10|50|MG Road|Pune|12/03/2026");
    // A line without its order's header shows empty header columns.
    EXPECT_EQ(QStringList({mine[1].poNo, mine[1].customer, mine[1].mobile, mine[1].shipDate}).join(QLatin1Char('|')), "|||");

    const struct {
        const char* acNo;
        const char* filter;
        const char* listed;
    } cases[] = {
        {"", "", "I1=3 I4=4 I5=1"},
        {"", "98", "I1=3"},          // the mobile begins with it
        {"", "rav", "I1=3 I5=1"},    // a name, an e-mail, without case; never a headless line
        {"", "765", ""},             // the beginning only
        {"C2", "", "I5=1"},
        {"C9", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(pendingLines(gConn, QString::fromLatin1(c.acNo), QString::fromLatin1(c.filter))), c.listed)
            << c.acNo << " / " << c.filter;

    // A bill taking its imported line back (deleted) gives the order line its balance again.
    company("DELETE FROM SLD WHERE BillNo = 'S1' AND POID = ?", {two});
    EXPECT_EQ(shown(pendingLines(gConn, "C1")), "I1=3 I2=3 I4=4");
}

TEST_P(OrderList, ImportBringsTheBalancesIntoTheRequestsSlot) {
    const parking::Slot slot{QStringLiteral("TILL1"), QStringLiteral("2")};
    for (int i = 1; i <= 4; ++i)
        parking::addLine(gConn, slot, {{"Rec_Type", QStringLiteral("S")}, {"ICode", QStringLiteral("Z")}, {"SRNO", i}});
    int reloads = 0;
    sales::OrderImportRequest r;
    r.slot = slot;
    r.acNo = QStringLiteral("C1");
    r.series = QStringLiteral("S");
    r.billNo = QStringLiteral("S000000007");
    r.vdate = QStringLiteral("11/03/2026");
    r.reload = [&reloads] { ++reloads; };

    // Nothing ticked changes nothing.
    EXPECT_FALSE(importTicked(gConn, r, {}).contact.has_value());
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(parking::lineCount(gConn, slot), 4);

    std::vector<PendingLine> ticked = pendingLines(gConn, "C1");
    ASSERT_EQ(ticked.size(), 2u);
    // The order line of the second row goes meanwhile; a row of another customer is ticked last.
    company("DELETE FROM SLD WHERE ID = ?", {headless});
    PendingLine gone = ticked[1];
    ticked.push_back(gone);
    ticked[2].customer = QStringLiteral("Last");
    ticked[2].mobile = QStringLiteral("9000000000");
    company("DELETE FROM SLD WHERE Rec_Type = 'L'");  // the salt's over-import taken back: 2 open, untouched
    PendingLine salt;
    salt.id = three;
    salt.poNo = QStringLiteral("WEB-7");
    ticked.insert(ticked.begin() + 1, salt);

    const ImportResult done = importTicked(gConn, r, ticked);
    EXPECT_EQ(done.lines, 2);
    ASSERT_TRUE(done.contact.has_value());
    EXPECT_EQ(done.contact->customer, "Last");
    EXPECT_EQ(done.contact->mobile, "9000000000");
    EXPECT_EQ(reloads, 1);
    QStringList lines;
    parking::eachLine(gConn, slot, {QStringLiteral("S")},
                      {"SRNO", "ICode", "IName", "Qnty", "Free", "Rate", "Total", "StkOut", "Tax", "POID", "PONO"},
                      parking::Order::BySrNo, [&lines](const platform::Query& q) {
                          QStringList cells;
                          for (int i = 0; i < 11; ++i) {
                              const QVariant v = q.value(i);
                              bool isNumber = false;
                              const double n = v.toString().toDouble(&isNumber);
                              cells << (isNumber ? AccLib::PlainNumber(n) : v.toString());
                          }
                          lines << cells.join(QLatin1Char('/'));
                      });
    // Soap: its balance of 3, and no free after a part was imported; salt: untouched, whole.
    EXPECT_EQ(lines.mid(4).join(QLatin1Char(' ')).toStdString(),
              QStringLiteral("5/I1/Soap/3/0/10/30/3/V5/%1/WEB-7 6/I3/Salt/2/0/20/40/2/V5/%2/WEB-7").arg(one).arg(three).toStdString());
}

}  // namespace

VT_BOTH_ENGINES(OrderList);
