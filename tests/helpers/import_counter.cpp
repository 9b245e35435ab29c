// An import without a screen: takes bills of another company over into the company named by the
// environment, as the import list window does, answering No to every Replace question. Prints
// "START" once connected, then "IMPORTED <written> <there already>", or "REFUSED <why>".
//   import_counter <sale|purchase> <series> <first> <last>
// The bills are <series> and nine (sale) or five (purchase) digits, numbers first to last.
//   VT_ENGINE=sqlite: VT_COMPANY, VT_MASTER, VT_SOURCE (files)
//   VT_ENGINE=pg:     VT_PGHOST, VT_PGPORT, VT_PGUSER, VT_PGPASSWORD, VT_PGCOMPANY, VT_PGMASTER, VT_PGSOURCE
#include <cstdio>

#include "core/globals.h"
#include "counterenv.h"
#include "import/billimport.h"

int main(int argc, char** argv) {
    const helpers::Program program{"import_counter", "<sale|purchase> <series> <first> <last>", 4, true, false, -1};
    return helpers::runCounter(argc, argv, program, [](const QStringList& args) {
        const bool sale = args[0] == QLatin1String("sale");
        const QString series = args[1];
        const int first = args[2].toInt(), last = args[3].toInt();
        AccLib::gUserName = QStringLiteral("importer");
        platform::ConnectionSettings source = helpers::settingsFor("VT_SOURCE", "VT_PGSOURCE");
        source.readOnly = true;
        AccLib::gImportConn.setSettings(source);
        AccLib::gImportConn.open();
        std::printf("START\n");
        std::fflush(stdout);
        std::vector<dataimport::ListRow> rows;
        for (int n = first; n <= last; ++n) {
            dataimport::ListRow r;
            r.key = series + QStringLiteral("%1").arg(n, sale ? 9 : 5, 10, QLatin1Char('0'));
            r.series = series;
            rows.push_back(r);
        }
        const std::vector<bool> ticked(rows.size(), true);
        const dataimport::ImportResult r = dataimport::importBills(
            sale ? dataimport::Kind::SaleBills : dataimport::Kind::PurchaseBills,
            {AccLib::gConn, AccLib::gImportConn, AccLib::gMasterConn}, {rows, ticked}, {},
            [](const dataimport::ListRow&) { return false; });
        AccLib::gImportConn.close();
        if (r.refusal) {
            std::printf("REFUSED %s\n", qPrintable(r.refusal->value));
            return 3;
        }
        std::printf("IMPORTED %d %d\n", r.written, r.present);
        return 0;
    });
}
