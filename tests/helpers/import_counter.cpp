// An import without a screen: takes bills of another company over into the company named by the
// environment, as the import list window does, answering No to every Replace question. Prints
// "START" once connected, then "IMPORTED <written> <there already>", or "REFUSED <why>".
//   import_counter <sale|purchase> <series> <first> <last>
// The bills are <series> and nine (sale) or five (purchase) digits, numbers first to last.
//   VT_ENGINE=sqlite: VT_COMPANY, VT_MASTER, VT_SOURCE (files)
//   VT_ENGINE=pg:     VT_PGHOST, VT_PGPORT, VT_PGUSER, VT_PGPASSWORD, VT_PGCOMPANY, VT_PGMASTER, VT_PGSOURCE
#include <QCoreApplication>
#include <cstdio>

#include "core/globals.h"
#include "counterenv.h"
#include "import/billimport.h"
#include "platform/db.h"
#include "schema/builder.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: import_counter <sale|purchase> <series> <first> <last>\n");
        return 2;
    }
    const bool sale = QString::fromLocal8Bit(argv[1]) == QLatin1String("sale");
    const QString series = QString::fromLocal8Bit(argv[2]);
    const int first = QString::fromLocal8Bit(argv[3]).toInt(), last = QString::fromLocal8Bit(argv[4]).toInt();
    AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
    AccLib::gUserName = QStringLiteral("importer");
    schema::installColumnCatalog();
    AccLib::gConn.setSettings(helpers::settingsFor("VT_COMPANY", "VT_PGCOMPANY"));
    AccLib::gMasterConn.setSettings(helpers::settingsFor("VT_MASTER", "VT_PGMASTER"));
    platform::ConnectionSettings source = helpers::settingsFor("VT_SOURCE", "VT_PGSOURCE");
    source.readOnly = true;
    AccLib::gImportConn.setSettings(source);
    int code = 0;
    try {
        AccLib::gConn.open();
        AccLib::gMasterConn.open();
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
            {AccLib::gConn, AccLib::gImportConn, AccLib::gMasterConn}, {rows, ticked}, {}, [](const dataimport::ListRow&) { return false; });
        if (r.refusal) {
            std::printf("REFUSED %s\n", qPrintable(r.refusal->value));
            code = 3;
        } else {
            std::printf("IMPORTED %d %d\n", r.written, r.present);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "import_counter: %s\n", e.what());
        code = 1;
    }
    std::fflush(stdout);
    AccLib::gConn.close();
    AccLib::gMasterConn.close();
    AccLib::gImportConn.close();
    platform::shutdownDatabases();
    return code;
}
