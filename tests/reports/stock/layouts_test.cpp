// The page layouts of the stock reports over staged rows: each counter's rows alone, in staging
// order, without the company row, headed by the company and the period.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "platform/report.h"
#include "printing/reports.h"
#include "support/fixture.h"
#include "support/texts.h"

namespace {
class StockLayouts : public vt::CompanyTest {
protected:
    // A staged line (or, with an empty period, the company row) of a counter.
    void stage(const char* counter, int srno, const char* period, QStringList cols) {
        QStringList names{s("COUNTERID"), s("SRNO"), s("Company"), s("Add1"), s("Add2"), s("DatePeriod")};
        platform::Params p{s(counter), srno, s("ACME STORES"), s("MAIN ROAD"), s("TOWN"),
                           *period ? QVariant(s(period)) : QVariant()};
        for (int i = 0; i < cols.size(); ++i) {
            names << QStringLiteral("Col%1").arg(i + 1);
            p.push_back(cols[i]);
        }
        company(QStringLiteral("INSERT INTO TempRep (%1) VALUES (%2)")
                    .arg(names.join(QLatin1Char(',')), QStringList(names.size(), s("?")).join(QLatin1Char(','))),
                p);
    }
    QStringList pageTexts(const char* report, const char* counter) {
        printing::ReportJob job;
        job.report = s(report);
        job.place = printing::ReportPlace::ReportFolder;
        job.data = &AccLib::gConn;
        job.title = s("Sale Invoice");
        job.counter = s(counter);
        job.programFolder = folder();
        const platform::ReportDocument doc = printing::composeReportJob(job);
        QStringList all;
        for (int page = 0; page < doc.pageCount(); ++page) all << doc.pageTexts(page);
        return all;
    }
};

TEST_P(StockLayouts, StockInHandShowsOneCountersRowsAndTheirTotals) {
    stage("C2", 1, "As On Date : 01/12/2026", {s("B9"), s("X009"), s("OTHER COUNTER"), s("1"), s("9.00"), s("9.00")});
    stage("C1", 2, "As On Date : 05/12/2026", {s("B2"), s("A001"), s("APPLE"), s("-2"), s("-20.00"), s("-24.00")});
    stage("C1", 1, "As On Date : 05/12/2026", {s("B1"), s("A001"), s("APPLE"), s("3"), s("1.00"), s("3.00")});
    stage("C1", 3, "", {});
    const QStringList texts = pageTexts("StockInHand.rpt", "C1");
    for (const char* t : {"ACME STORES", "MAIN ROAD", "TOWN", "STOCK IN HAND", "As On Date : 05/12/2026", "-19.00", "-21.00"})
        EXPECT_TRUE(texts.contains(s(t))) << t;
    EXPECT_FALSE(texts.contains(s("OTHER COUNTER")));
    EXPECT_LT(texts.indexOf(s("B1")), texts.indexOf(s("B2")));  // staging order
}

TEST_P(StockLayouts, StockReportDetailTakesSevenColumns) {
    stage("C1", 1, "( 01/12/2026 To 07/12/2026 )",
          {s("A001"), s("APPLE"), s("FRUIT"), s("NIKE"), s("5"), s("0"), s("12")});
    stage("C1", 2, "", {});
    const QStringList texts = pageTexts("StkRepDetai.rpt", "C1");
    for (const char* t : {"STOCK REPORT", "( 01/12/2026 To 07/12/2026 )", "APPLE", "FRUIT", "NIKE", "12"})
        EXPECT_TRUE(texts.contains(s(t))) << t;
    // Seven staged columns (the category and company values) print without the movement's
    // further headings over empty cells.
    for (const char* t : {"PERF. PUR", "SALE VAL.", "CLOSING", "CL. VALUE"}) EXPECT_FALSE(texts.contains(s(t))) << t;
}

// The Stock Report's further columns print after the seven, to the closing stock and its value.
TEST_P(StockLayouts, StockReportDetailPrintsTheClosingStockAndItsValue) {
    stage("C1", 1, "( 01/12/2026 To 07/12/2026 )",
          {s("A001"), s("APPLE"), s("FRUIT"), s("NIKE"), s("5"), s("0"), s("12"), s("1"), s("2"), s("50.00"), s("4"),
           s("80.00"), s("320.00"), s("3"), s("6"), s("7"), s("-3"), s("10"), s("500.00")});
    stage("C1", 2, "", {});
    const QStringList texts = pageTexts("StkRepDetai.rpt", "C1");
    const qsizetype name = texts.indexOf(s("APPLE"));
    ASSERT_GE(name, 0);
    // The row's figures in their columns' order, the headings of the last two before them.
    EXPECT_EQ(texts.mid(name + 3, 15), (QStringList{s("5"), s("0"), s("12"), s("1"), s("2"), s("50.00"), s("4"), s("80.00"),
                                                    s("320.00"), s("3"), s("6"), s("7"), s("-3"), s("10"), s("500.00")}));
    EXPECT_LT(texts.indexOf(s("CLOSING")), name);
    EXPECT_LT(texts.indexOf(s("CL. VALUE")), name);
}

VT_BOTH_ENGINES(StockLayouts);

}  // namespace
