// The daily registers' rows: the period compared as dates, both ends whole; the prefix filter on
// the item name or the store taken literally; date then entry order; each kind apart; the 22
// cells of a line, Null cells empty and a Null quantity 0.
#include "branch_support.h"

#include "branch/registers.h"
#include "platform/rows.h"

using namespace branch;

namespace {

class Registers : public btest::BranchTest {
protected:
    // The number and the kind are stored as given, with no check that they agree. Item code, lot
    // and rate are the same on each line, so tests tell lines apart by number, date, name and
    // store. The quantity is a QVariant so that a Null can be passed.
    void line(const char* kind, const char* number, const QDate& date, const char* iname, const char* store, const QVariant& qty = 1.0) {
        platform::insertRow(AccLib::gConn, QStringLiteral("SLD"),
                            {{"BillNo", QLatin1String(number)}, {"Rec_Type", QLatin1String(kind)}, {"VDate", date},
                             {"IName", QLatin1String(iname)}, {"Godown", QLatin1String(store)}, {"Qnty", qty}, {"Rate", 12.5},
                             {"Total", 0.0}, {"ICode", "I1"}, {"LotNo", "90000001"}});
    }
    // The entry numbers (and names) a register lists.
    static QStringList listed(const TransferTwin& t, const QDate& from, const QDate& upto, const QString& filter = {}) {
        QStringList out;
        // Cells 0 and 4 are the entry number and the item name. The order of registerLines is
        // kept, so comparing the lists checks the sorting too.
        for (const QStringList& r : registerLines(AccLib::gConn, t, from, upto, filter)) out << r[0] + QLatin1Char(' ') + r[4];
        return out;
    }
};

const QDate kMar4(2026, 3, 4), kMar5(2026, 3, 5), kMar6(2026, 3, 6);

TEST_P(Registers, ThePeriodTheFilterAndTheOrder) {
    // Number 2 is inserted before number 1 on the same date, so insertion order cannot pass for
    // entry order.
    line("X", "X0000002", kMar5, "ABC Soap", "BR1");
    line("X", "X0000001", kMar5, "xAB Rice", "BR2");
    line("X", "X0000003", kMar4, "Tea", "AB1");
    line("X", "X0000004", kMar6, "ABx", "BR1");
    // This line shares the date and the AB prefix with inward lines; it would turn up in their
    // lists if the kinds were mixed.
    line("Y", "Y0000001", kMar5, "AB Dal", "BR1");
    // The apostrophe would end a quoted SQL string early if the filter were pasted into the
    // statement.
    line("X", "X0000005", kMar5, "O'Brien", "BR1");
    EXPECT_EQ(listed(inward(), kMar4, kMar5),
              QStringList({"X0000003 Tea", "X0000001 xAB Rice", "X0000002 ABC Soap", "X0000005 O'Brien"}));
    EXPECT_EQ(listed(inward(), kMar5, kMar5), QStringList({"X0000001 xAB Rice", "X0000002 ABC Soap", "X0000005 O'Brien"}));
    // A period whose start is after its end lists nothing; the ends are not swapped.
    EXPECT_EQ(listed(inward(), kMar6, kMar4), QStringList());
    EXPECT_EQ(listed(outward(), kMar4, kMar6), QStringList({"Y0000001 AB Dal"}));
    struct Case {
        const char* filter;
        QStringList listed;
    };
    // Tea matches through its store AB1, while xAB Rice has AB only inside its name and stays out.
    // As LIKE wildcards, % would match each line and _B would match ABC Soap, ABx and AB1; taken
    // literally they match none.
    const Case cases[] = {
        {"AB", {"X0000003 Tea", "X0000002 ABC Soap", "X0000004 ABx"}},  // the name or the store begins with it
        {"ab", {"X0000003 Tea", "X0000002 ABC Soap", "X0000004 ABx"}},
        {"O'B", {"X0000005 O'Brien"}},
        {"%", {}},
        {"_B", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(listed(inward(), kMar4, kMar6, QString::fromLatin1(c.filter)), c.listed);
    }
}

TEST_P(Registers, EachLineIsItsTwentyTwoCells) {
    // Each column gets a different value, so two cells swapped in the row would show.
    company("INSERT INTO SLD (BillNo, Rec_Type, VDate, LotNo, ICode, IName, BhNo, STYLE, Colour, SSize, Company, FIT, Mrp, Qnty, "
            "Rate, Total, UNIT, Tax, Exp, Mfg, SRNO, GODOWN) VALUES ('Y0000009', 'Y', ?, '90000001', 'I1', 'Soap', 'B1', 'S1', "
            "'Red', 'M', 'Lux', 'Slim', 25.5, 2, 12.5, 25, 'NOS', 'S5', '12/2027', '01/2026', 1, 'BR2')",
            {kMar5});
    line("Y", "Y0000010", kMar5, "Bare", "", QVariant(QMetaType::fromType<double>()));
    // The helper has already written a rate, total, lot, item code and store, so they are turned
    // Null afterwards.
    company("UPDATE SLD SET Rate = NULL, Total = NULL, LotNo = NULL, ICode = NULL, Godown = NULL WHERE BillNo = 'Y0000010'");
    const std::vector<QStringList> rows = registerLines(AccLib::gConn, outward(), kMar5, kMar5, {});
    ASSERT_EQ(rows.size(), 2u);
    // The database assigns the ID, so the expected cell is read back instead of written as a
    // constant.
    const QString id = vt::one("SELECT ID FROM SLD WHERE BillNo = 'Y0000009'");
    // Rate and total carry two decimals, 12.50 and 25.00, while the MRP 25.5 and the quantity 2
    // stay plain.
    EXPECT_EQ(rows[0], QStringList({"Y0000009", "05/03/2026", "90000001", "I1", "Soap", "B1", "S1", "Red", "M", "Lux", "Slim",
                                    "25.5", "2", "12.50", "25.00", "NOS", "S5", "12/2027", "01/2026", "1", id, "BR2"}));
    // Starts as 22 empty strings; just the cells expected to hold text are filled. The Null rate
    // and total, cells 13 and 14, stay empty, unlike the quantity in cell 12.
    QStringList bare(22);
    bare[0] = QStringLiteral("Y0000010");
    bare[1] = QStringLiteral("05/03/2026");
    bare[4] = QStringLiteral("Bare");
    bare[12] = QStringLiteral("0");
    bare[20] = vt::one("SELECT ID FROM SLD WHERE BillNo = 'Y0000010'");
    EXPECT_EQ(rows[1], bare);
    EXPECT_EQ(registerCaptions().size(), 22);
}

VT_BOTH_ENGINES(Registers);

}  // namespace
