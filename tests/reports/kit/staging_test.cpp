// The staging members as one table: each row is found by its screen and routine (and its layout
// where a screen prints its views through several), names a layout that comes with the program,
// and stages only columns its report table has.
#include <gtest/gtest.h>

#include <QSet>
#include <stdexcept>

#include "printing/reports.h"
#include "reports/kit/staging.h"
#include "schema/tabledefs.h"

namespace {

QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

TEST(StagingMembers, EveryRowIsFoundAndFitsItsTable) {
    QSet<QString> layouts;
    for (const QString& r : printing::bundledReports()) layouts.insert(r.toUpper());
    for (const reports::TempRepMember& m : reports::tempRepMembers()) {
        SCOPED_TRACE(std::string(m.screen) + "." + std::string(m.routine) + " " + std::string(m.reportFile));
        EXPECT_EQ(&reports::tempRepMember(m.screen, m.routine, m.reportFile), &m);
        EXPECT_TRUE(layouts.contains(text(m.reportFile).toUpper()));
        const bool company = m.place == reports::StagingPlace::Company;
        const schema::TableDef* table = schema::findTable(company ? "TempRep" : "TEMPREP",
                                                          company ? schema::Db::Company : schema::Db::Staging);
        ASSERT_NE(table, nullptr);
        QSet<QString> columns;
        for (const schema::ColumnDef& c : table->columns) columns.insert(text(c.name).toUpper());
        for (int col = 1; col <= m.columns + int(m.further.size()) + m.extraTexts; ++col) EXPECT_TRUE(columns.contains(QStringLiteral("COL%1").arg(col))) << col;
    }
    // A screen of one row is found by its name alone; one of several needs its layout, and a
    // name without a row is a slip.
    EXPECT_EQ(reports::tempRepMember("frmStockInHand").reportFile, "StockInHand.rpt");
    EXPECT_EQ(reports::tempRepMember("frmExpiryReports", "FillTempRepItemWise", "ItemWiseExp.rpt").reportFile, "ItemWiseExp.rpt");
    EXPECT_THROW(reports::tempRepMember("frmExpiryReports", "FillTempRepItemWise"), std::logic_error);
    EXPECT_THROW(reports::tempRepMember("frmStockInHand", "FillTempRepItemWise"), std::logic_error);
}

}  // namespace
