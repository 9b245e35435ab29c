// An import without a screen: takes bills of another company over into the company named by the
// environment, as the import list window does, answering No to every Replace question. Prints
// "START" once connected, then "IMPORTED <written> <there already>", or "REFUSED <why>".
//   import_counter <sale|purchase> <series> <first> <last>
// The bills are <series> and nine (sale) or five (purchase) digits, numbers first to last.
//   import_counter stock <tag> <runs>
// The opening-stock workbook's rows, <runs> imports one after another: each a new batch
// "<tag>-<run>" of 7 of every item I1 to I5, its lot "<tag><run>I<n>"; "IMPORTED <written> <there
// already>" after each.
//   import_counter proforma <tag> <runs>
// A proforma purchase's workbook rows entered into this counter's slot <runs> times: each run a
// row of every item I1 to I5 on a new lot, and so a new batch; "ADDED <rows>" after each.
//   VT_ENGINE=sqlite: VT_COMPANY, VT_MASTER, VT_SOURCE (files)
//   VT_ENGINE=pg:     VT_PGHOST, VT_PGPORT, VT_PGUSER, VT_PGPASSWORD, VT_PGCOMPANY, VT_PGMASTER, VT_PGSOURCE
#include <cstdio>

#include "core/globals.h"
#include "counterenv.h"
#include "import/billimport.h"
#include "import/masterimport.h"
#include "purchases/proformaimport.h"

namespace {

// The opening stock's runs; answers the exit code.
int importStock(const QString& tag, int runs) {
    for (int run = 1; run <= runs; ++run) {
        std::vector<dataimport::ListRow> rows;
        for (int i = 1; i <= 5; ++i) {
            dataimport::ListRow r;
            r.key = QStringLiteral("I%1").arg(i);
            // IName, BHNO, OP QTY, MRP, SRATE, PRATE, NRATE, MFG, EXP, LOTNO
            r.cells = QStringList{r.key, QStringLiteral("%1-%2").arg(tag).arg(run), QStringLiteral("7"), QStringLiteral("15"),
                                  QStringLiteral("12"), QStringLiteral("10"), QStringLiteral("10"), QString(), QString(),
                                  QStringLiteral("%1%2I%3").arg(tag).arg(run).arg(i)};
            r.sheetRow = i + 1;
            rows.push_back(r);
        }
        const std::vector<bool> ticked(rows.size(), true);
        const dataimport::ImportResult r = dataimport::importSheet(AccLib::gConn, dataimport::Kind::SheetStock, {rows, ticked}, {});
        if (r.refusal) {
            std::printf("REFUSED %s\n", qPrintable(r.refusal->value));
            return 3;
        }
        std::printf("IMPORTED %d %d\n", r.written, r.present);
        std::fflush(stdout);
    }
    return 0;
}

// The proforma purchase's workbook rows, run after run into this counter's slot; answers the exit
// code.
int importProforma(const QString& tag, int runs) {
    namespace pf = purchases::proforma;
    const pf::ImportTarget target{parking::Slot{tag, QStringLiteral("1")}, QStringLiteral("K00001"), QStringLiteral("10/03/2026"),
                                  QStringLiteral("S001"), QStringLiteral("Mehta Traders"), 0};
    for (int run = 1; run <= runs; ++run) {
        std::vector<pf::SheetRow> rows;
        for (int i = 1; i <= 5; ++i) {
            pf::SheetRow r;
            r.row = i + 1;
            r.cells.assign(pf::kSheetColumns, QVariant());
            r.cells[1] = QStringLiteral("I%1").arg(i);               // B: the item
            r.cells[3] = 2.0;                                        // D: quantity
            r.cells[4] = 10.0;                                       // E: rate
            r.cells[5] = 20.0;                                       // F: total
            r.cells[9] = QStringLiteral("%1%2P%3").arg(tag).arg(run).arg(i);  // J: a new lot
            r.cells[10] = QStringLiteral("%1-%2").arg(tag).arg(run);           // K: its batch
            r.cells[11] = 15.0;                                      // L: MRP
            r.cells[12] = 12.0;                                      // M: sale rate
            r.cells[13] = 10.0;                                      // N: net rate
            rows.push_back(r);
        }
        const pf::ImportResult r = pf::importRows(AccLib::gConn, target, rows, [](const QString&) { return true; });
        if (!r.refusal.isEmpty() || r.added != 5) {
            std::printf("REFUSED %s %s\n", qPrintable(r.refusal), qPrintable(r.messages.join(QLatin1Char(';'))));
            return 3;
        }
        std::printf("ADDED %d\n", r.added);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const helpers::Program program{"import_counter", "<sale|purchase> <series> <first> <last> | <stock|proforma> <tag> <runs>", 3,
                                   true, false, -1};
    return helpers::runCounter(argc, argv, program, [](const QStringList& args) {
        AccLib::gUserName = QStringLiteral("importer");
        if (args[0] == QLatin1String("stock")) return importStock(args[1], args[2].toInt());
        if (args[0] == QLatin1String("proforma")) return importProforma(args[1], args[2].toInt());
        if (args.size() < 4) return 2;
        const bool sale = args[0] == QLatin1String("sale");
        const QString series = args[1];
        const int first = args[2].toInt(), last = args[3].toInt();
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
