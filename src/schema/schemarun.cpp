#include "schema/schemarun.h"

#include "core/companydefaults.h"
#include "posting/stock.h"

namespace schema {

namespace msg {
const QString skippedKeys = QStringLiteral("These values are stored more than once, so they are not made unique:\n");
const QString complete = QStringLiteral("Process Complete ");
const QString failed = QStringLiteral("The database could not be brought up to date.\nTable: %1\nColumn: %2\n%3");
}  // namespace msg

platform::Notices runAndReport(const Targets& targets, const Progress& progress) {
    platform::Notices out;
    try {
        // A company from before the balances' waiting nets: its stored balances figured once
        // from the ledger, as the nets start from them.
        const bool nets = targets.company && platform::tableExists(*targets.company, QStringLiteral("BALMOVE"));
        const RunReport report = runSchema(targets, progress);
        if (targets.company && !nets) modTime::RecalcAllAccountBalances(*targets.company);
        // A company that lacks them gets the default groups and heads its forms and postings need.
        if (targets.company) AccLib::layDownCompanyDefaults(*targets.company);
        if (!report.skippedKeys.isEmpty())
            out.push_back({msg::skippedKeys + report.skippedKeys.join(QLatin1Char('\n')), platform::vbExclamation});
        out.push_back({msg::complete, platform::vbInformation});
    } catch (const SchemaError& e) {
        out.push_back({msg::failed.arg(e.table, e.column.isEmpty() ? QStringLiteral("-") : e.column, e.engineText),
                       platform::vbCritical});
    } catch (const std::exception& e) {
        out.push_back(platform::errorNotice(e));
    }
    return out;
}

}  // namespace schema
