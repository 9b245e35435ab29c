// A sale counter without a screen: parks bills in two slotNames of its counter and saves them
// through the domain save, one after another, on the company named by the environment. Used by
// the several-counter and crash tests. Prints "SAVED <tag> <bill number>" after each save.
//   sales_counter <counter> <bills> <series>
//   VT_ENGINE=sqlite: VT_COMPANY, VT_MASTER, VT_STAGING (files)
//   VT_ENGINE=pg:     VT_PGHOST, VT_PGPORT, VT_PGUSER, VT_PGPASSWORD, VT_PGCOMPANY, VT_PGMASTER, VT_STAGING
#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>

#include "core/globals.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "sales/save.h"
#include "schema/builder.h"

namespace {

QString env(const char* name) { return qEnvironmentVariable(name); }

platform::ConnectionSettings settingsFor(const char* fileVar, const char* pgDbVar) {
    platform::ConnectionSettings s;
    if (env("VT_ENGINE") == QLatin1String("pg") && pgDbVar) {
        s.engine = platform::Engine::PostgreSQL;
        s.host = env("VT_PGHOST");
        s.port = env("VT_PGPORT").toInt();
        s.user = env("VT_PGUSER");
        s.password = env("VT_PGPASSWORD");
        s.database = env(pgDbVar);
    } else {
        s.file = env(fileVar);
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: sales_counter <counter> <bills> <series>\n");
        return 2;
    }
    const QString counter = QString::fromLocal8Bit(argv[1]);
    const int bills = QString::fromLocal8Bit(argv[2]).toInt();
    const QString series = QString::fromLocal8Bit(argv[3]);
    AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
    AccLib::gUserName = counter;
    schema::installColumnCatalog();
    AccLib::gConn.setSettings(settingsFor("VT_COMPANY", "VT_PGCOMPANY"));
    AccLib::gMasterConn.setSettings(settingsFor("VT_MASTER", "VT_PGMASTER"));
    AccLib::gTempConn.setSettings(settingsFor("VT_STAGING", nullptr));
    int failures = 0;
    try {
        AccLib::gConn.open();
        AccLib::gMasterConn.open();
        AccLib::gTempConn.open();
        QRandomGenerator rnd(uint(qHash(counter)));
        // Two bills at a time: slot "1" and slot "2" are filled, then saved in turn.
        for (int n = 0; n < bills; n += 2) {
            QStringList slotNames{QStringLiteral("1")};
            if (n + 1 < bills) slotNames << QStringLiteral("2");
            std::vector<std::pair<QString, double>> amounts;
            for (const QString& slot : slotNames) {
                const QString tag = QStringLiteral("%1-%2").arg(counter).arg(n + slotNames.indexOf(slot));
                double amount = 0;
                for (int line = 1; line <= 2; ++line) {
                    const QString item = QStringLiteral("I%1").arg(rnd.bounded(1, 6));
                    const double qty = rnd.bounded(1, 4);
                    platform::insertRow(AccLib::gConn, QStringLiteral("SLDPARK"),
                                        {{"COUNTERID", counter}, {"SLOT", slot}, {"Rec_Type", QStringLiteral("S")},
                                         {"ICode", item}, {"IName", item}, {"BhNo", QStringLiteral("B1")},
                                         {"Qnty", qty}, {"Free", 0.0}, {"Rate", 10.0}, {"Total", qty * 10},
                                         {"SRNO", double(line)}, {"REMARK", tag}});
                    amount += qty * 10;
                }
                amounts.emplace_back(tag, amount);
            }
            for (int i = 0; i < int(slotNames.size()); ++i) {
                sales::SaleBill b;
                b.form = sales::SaleForm::Sale2;
                b.counterId = counter;
                b.slot = slotNames[i];
                b.series = series;
                b.dateText = QStringLiteral("05/03/2026");
                b.acNo = QStringLiteral("CSALE");
                b.userName = counter;
                b.payType = QStringLiteral("Cash");
                b.sAmt = b.bAmt = b.cashAmt = QString::number(amounts[i].second);
                sales::SaveResult r;
                for (int attempt = 0; attempt < 5; ++attempt) {
                    r = sales::saveSaleBill(b, AccLib::gConn, AccLib::gMasterConn, AccLib::gTempConn);
                    if (r.outcome != sales::SaveOutcome::Failed) break;
                }
                if (r.outcome == sales::SaveOutcome::Saved) {
                    std::printf("SAVED %s %s\n", qPrintable(amounts[i].first), qPrintable(r.billNo));
                } else {
                    ++failures;
                    std::printf("REFUSED %s %d %s\n", qPrintable(amounts[i].first), int(r.outcome), qPrintable(r.detail));
                }
                std::fflush(stdout);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sales_counter: %s\n", e.what());
        return 1;
    }
    AccLib::gConn.close();
    AccLib::gMasterConn.close();
    AccLib::gTempConn.close();
    platform::shutdownDatabases();
    return failures == 0 ? 0 : 3;
}
