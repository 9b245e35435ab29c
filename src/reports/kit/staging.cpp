#include "reports/kit/staging.h"

#include <stdexcept>

#include "core/globals.h"
#include "platform/rows.h"

namespace reports {

namespace {

QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QString tableOf(const TempRepMember& m) {
    return m.place == StagingPlace::Company ? QStringLiteral("TempRep") : QStringLiteral("TEMPREP");
}

QString periodText(const TempRepMember& m, const TempRepInput& in, const QDate& today) {
    if (m.period == PeriodText::AsOnToday) return QStringLiteral("As On Date : ") + today.toString(AccLib::gShortDateFormat);
    return QStringLiteral("( ") + in.from + QStringLiteral(" To ") + in.upto + QStringLiteral(" )");
}

}  // namespace

const std::vector<TempRepMember>& tempRepMembers() {
    static const std::vector<TempRepMember> members = {
        // The adjustment's list, every row: its nine cells, then the date box and the number.
        {.screen = "frmAdjment", .routine = "FillTempRep", .firstRow = 0, .rowsLeftOff = 0, .firstColumn = 0,
         .columns = 9, .extraTexts = 2, .period = PeriodText::AsOnToday, .writesAccount = false, .accountCaption = "",
         .reportFile = "StockAdj.rpt", .reportTitle = "Stock Adjestment", .place = StagingPlace::Company},
    };
    return members;
}

const TempRepMember& tempRepMember(std::string_view screen, std::string_view routine) {
    for (const TempRepMember& m : tempRepMembers())
        if (m.screen == screen && m.routine == routine) return m;
    throw std::logic_error("no staging member " + std::string(screen) + "." + std::string(routine));
}

CompanyLines companyLines() { return {AccLib::gCompanyName, AccLib::gAdd1, AccLib::gAdd2}; }

int FillTempRep(platform::Connection& c, const QString& counter, const TempRepMember& m, const TempRepInput& in,
                const CompanyLines& company, const QDate& today) {
    if (in.extra.size() != m.extraTexts)
        throw std::logic_error("staging member " + std::string(m.screen) + " takes " + std::to_string(m.extraTexts) +
                               " texts after its cells");
    const QString table = tableOf(m);
    const QString period = periodText(m, in, today);
    const QString account = text(m.accountCaption) + in.account;
    const int last = int(in.grid.size()) - 1 - m.rowsLeftOff;

    c.ensureOpen();
    platform::Transaction tx(c);
    platform::deleteRows(c, table, {{QStringLiteral("COUNTERID"), counter}});
    int srNo = 0;
    const auto head = [&](platform::Row& r) {
        r.set(QStringLiteral("COUNTERID"), counter).set(QStringLiteral("SRNO"), ++srNo);
        r.set(QStringLiteral("Company"), company.name).set(QStringLiteral("Add1"), company.add1).set(QStringLiteral("Add2"), company.add2);
    };
    for (int r = m.firstRow; r <= last; ++r) {
        const QStringList& cells = in.grid[size_t(r)];
        platform::Row row;
        head(row);
        row.set(QStringLiteral("DatePeriod"), period);
        int col = 1;
        for (int i = 0; i < m.columns; ++i, ++col)
            row.set(QStringLiteral("Col%1").arg(col), cells.value(m.firstColumn + i));
        for (const QString& e : in.extra) row.set(QStringLiteral("Col%1").arg(col++), e);
        if (m.writesAccount) row.set(QStringLiteral("Account"), account);
        platform::insertRow(c, table, row);
    }
    platform::Row companyRow;
    head(companyRow);
    platform::insertRow(c, table, companyRow);
    tx.commit();
    return srNo - 1;
}

printing::ReportJob tempRepJob(const TempRepMember& m, platform::Connection& c, const QString& counter) {
    printing::ReportJob job;
    job.report = text(m.reportFile);
    job.place = printing::ReportPlace::ReportFolder;
    job.data = &c;
    job.title = text(m.reportTitle);
    job.counter = counter;
    return job;
}

}  // namespace reports
