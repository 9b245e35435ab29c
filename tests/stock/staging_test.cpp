// The report table's staging: each counter replaces only its own rows, in one transaction, and
// the print reads only that counter's rows; two counters staging at once never mix.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include "core/globals.h"
#include "platform/report.h"
#include "platform/rows.h"
#include "printing/reports.h"
#include "reports/kit/staging.h"
#include "support/fixture.h"

namespace {

using platform::Row;

const QDate kToday(2026, 3, 5);
std::string lines(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

const reports::CompanyLines kCompany{QStringLiteral("Sree Traders"), QStringLiteral("12 Market Road"), QStringLiteral("Kochi")};

// Two lines of an adjustment's list as the screen shows them.
reports::TempRepInput adjustment(const QString& remark = QStringLiteral("Damaged")) {
    reports::TempRepInput in;
    in.grid = {{"Soap", "C3", "B1", "10", "-2", "12.5", "-25", "1", remark},
               {"Rice", "W1", "B2", "4", "1.5", "40", "60", "2", ""}};
    in.extra = {QStringLiteral("05/03/2026"), QStringLiteral("A00007")};
    return in;
}

class TempRepStaging : public vt::CompanyTest {
protected:
    // The counter's rows of a table in staging order, each as "SRNO|Company|Add1|Add2|DatePeriod|Col1..Col12|Account".
    std::string rows(const QString& counter, const QString& table = QStringLiteral("TempRep"),
                     platform::Connection& c = AccLib::gConn) {
        QStringList out;
        for (const Row& r : platform::selectRows(c, table, {{"COUNTERID", counter}}, QStringLiteral("SRNO"))) {
            QStringList f{r.text("SRNO"), r.text("Company"), r.text("Add1"), r.text("Add2"), r.text("DatePeriod")};
            for (int i = 1; i <= 12; ++i) f << r.text(QStringLiteral("Col%1").arg(i));
            f << r.text("Account");
            out << f.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }
    int stage(const QString& counter, const reports::TempRepInput& in) {
        return reports::FillTempRep(AccLib::gConn, counter, reports::tempRepMember("frmAdjment"), in, kCompany, kToday);
    }
    QString reportText(const QString& counter) {
        const platform::ReportDocument doc =
            printing::composeReportJob(reports::tempRepJob(reports::tempRepMember("frmAdjment"), AccLib::gConn, counter));
        QStringList t;
        for (int p = 0; p < doc.pageCount(); ++p) t << doc.pageTexts(p);
        return t.join(QLatin1Char('\n'));
    }
};

TEST_P(TempRepStaging, TheAdjustmentsRowsThenTheCompanyRowUnderItsCounter) {
    company("INSERT INTO TempRep (COUNTERID, SRNO, Col1) VALUES ('K2', 1, 'theirs')");
    EXPECT_EQ(stage(QStringLiteral("K1"), adjustment()), 2);
    const QString head = QStringLiteral("Sree Traders|12 Market Road|Kochi|");
    EXPECT_EQ(rows(QStringLiteral("K1")),
              lines({"1|" + head + "As On Date : 05/03/2026|Soap|C3|B1|10|-2|12.5|-25|1|Damaged|05/03/2026|A00007||",
                           "2|" + head + "As On Date : 05/03/2026|Rice|W1|B2|4|1.5|40|60|2||05/03/2026|A00007||",
                           "3|" + head + "|||||||||||||"}));
    // A second print replaces this counter's rows only; an empty list stages the company row alone.
    EXPECT_EQ(stage(QStringLiteral("K1"), {{}, {"05/03/2026", "A00008"}, {}, {}, {}}), 0);
    EXPECT_EQ(rows(QStringLiteral("K1")), lines({"1|" + head + "|||||||||||||"}));
    EXPECT_EQ(rows(QStringLiteral("K2")), lines({"1|||||theirs||||||||||||"}));
}

// A row that cannot be written leaves the counter's previous staging whole.
TEST_P(TempRepStaging, AFailedStagingKeepsThePreviousOne) {
    stage(QStringLiteral("K1"), adjustment());
    const std::string before = rows(QStringLiteral("K1"));
    EXPECT_THROW(stage(QStringLiteral("K1"), adjustment(QString(300, QLatin1Char('x')))), platform::TextTooLong);
    EXPECT_EQ(rows(QStringLiteral("K1")), before);
}

// The general shape for the report screens: grid rows 1 to Rows - 2, cells from column 1, a title
// text after them, a period from two boxes and an Account caption, in the print-staging database.
TEST_P(TempRepStaging, AGridMemberOfThePrintStagingDatabase) {
    const reports::TempRepMember m{.screen = "frmTest", .routine = "FillTempRepItemWise", .firstRow = 1, .rowsLeftOff = 1,
                                   .firstColumn = 1, .columns = 2, .extraTexts = 1, .period = reports::PeriodText::FromUpto,
                                   .writesAccount = true, .accountCaption = "Product :",
                                   .reportFile = "", .reportTitle = "", .place = reports::StagingPlace::PrintStaging};
    reports::TempRepInput in;
    in.grid = {{"", "Item", "Qty"}, {"1", "Soap", "4"}, {"2", "Rice"}, {"", "Total", "4"}};
    in.extra = {QStringLiteral("Item wise Sale")};
    in.from = QStringLiteral("01/03/2026");
    in.upto = QStringLiteral("05/03/2026");
    in.account = QStringLiteral("Soap");
    EXPECT_EQ(reports::FillTempRep(AccLib::gTempConn, QStringLiteral("K1"), m, in, kCompany, kToday), 2);
    const QString head = QStringLiteral("Sree Traders|12 Market Road|Kochi|");
    EXPECT_EQ(rows(QStringLiteral("K1"), QStringLiteral("TEMPREP"), AccLib::gTempConn),
              lines({"1|" + head + "( 01/03/2026 To 05/03/2026 )|Soap|4|Item wise Sale||||||||||Product :Soap",
                           "2|" + head + "( 01/03/2026 To 05/03/2026 )|Rice||Item wise Sale||||||||||Product :Soap",
                           "3|" + head + "|||||||||||||"}));
    EXPECT_EQ(vt::count("TempRep"), 0);
}

// The print shows this counter's rows only, in staging order, even through an installation's own
// layout that names no key.
TEST_P(TempRepStaging, ThePrintReadsItsCountersRows) {
    stage(QStringLiteral("K1"), adjustment());
    reports::TempRepInput other = adjustment();
    other.grid[0][0] = QStringLiteral("Biscuit");
    other.grid[1][0] = QStringLiteral("Tea");
    stage(QStringLiteral("K2"), other);
    const QString bundled = reportText(QStringLiteral("K1"));
    EXPECT_TRUE(bundled.contains(QStringLiteral("Soap")) && bundled.contains(QStringLiteral("Rice")));
    EXPECT_LT(bundled.indexOf(QStringLiteral("Soap")), bundled.indexOf(QStringLiteral("Rice")));
    EXPECT_FALSE(bundled.contains(QStringLiteral("Biscuit")) || bundled.contains(QStringLiteral("Tea")));
    EXPECT_TRUE(bundled.contains(QStringLiteral("A00007")) && bundled.contains(QStringLiteral("Total  35.00")));

    QDir(folder()).mkdir(QStringLiteral("Report"));
    vt::writeFile(QDir(folder()).filePath(QStringLiteral("Report/STOCKADJ.RPT")), R"({
      "data": {"header": {"table": "TempRep"}, "detail": {"table": "TempRep"}},
      "table": {"columns": [{"title": "Item", "column": "COL1", "width": 50}]},
      "rows": [{"when": {"empty": ["COL1"]}, "as": "skip"}]
    })");
    const QString own = reportText(QStringLiteral("K2"));
    EXPECT_TRUE(own.contains(QStringLiteral("Biscuit")) && own.contains(QStringLiteral("Tea")));
    EXPECT_FALSE(own.contains(QStringLiteral("Soap")) || own.contains(QStringLiteral("Rice")));
}

// Two counters, each a process of its own, staging and printing at once.
TEST_P(TempRepStaging, TwoCountersStagingAtOnceNeverMix) {
    QProcessEnvironment e = counterEnvironment();
    e.insert("VT_FOLDER", folder());
    std::vector<std::unique_ptr<QProcess>> counters;
    for (const char* name : {"K1", "K2"}) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(e);
        p->start(QStringLiteral(VT_STOCK_COUNTER), {QStringLiteral("stage"), QString::fromLatin1(name), QStringLiteral("40")});
        ASSERT_TRUE(p->waitForStarted(10000));
        counters.push_back(std::move(p));
    }
    for (auto& p : counters) {
        ASSERT_TRUE(p->waitForFinished(240000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_FALSE(out.contains(QStringLiteral("MIXED"))) << out.toStdString();
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    // Each counter's last staging is whole: its rows numbered 1..n without gaps.
    for (const char* name : {"K1", "K2"})
        EXPECT_EQ(vt::one("SELECT COUNT(*) - MAX(SRNO) FROM TempRep WHERE COUNTERID = ?", {QString::fromLatin1(name)}), "0");
}

VT_BOTH_ENGINES(TempRepStaging);

}  // namespace
