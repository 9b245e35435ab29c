// A cash counter without a screen: saves cash payment vouchers through the voucher save, every
// third one an edit of its previous voucher to another amount. Prints "SAVED <tag> <number>" for
// a new voucher, "EDITED <tag> <number>" for an edit, and "RETRY <tag> <why>" before a failed
// save is tried again.
//   voucher_counter <counter> <vouchers>
//   VT_ENGINE=sqlite: VT_COMPANY (file)
//   VT_ENGINE=pg:     VT_PGHOST, VT_PGPORT, VT_PGUSER, VT_PGPASSWORD, VT_PGCOMPANY
#include <QCoreApplication>
#include <cstdio>

#include "accounts/vouchers.h"
#include "core/globals.h"
#include "counterenv.h"
#include "platform/db.h"
#include "posting/documentsave.h"
#include "schema/builder.h"

using helpers::settingsFor;

int counterMain(const QStringList& args) {
    const QString counter = args[0];
    const int vouchers = args[1].toInt();
    platform::Connection& c = AccLib::gConn;
    int failures = 0;
    const auto book = accounts::accountByNo(c, QStringLiteral("CASH"));
    const auto party = accounts::accountByNo(c, QStringLiteral("RAM001"));
    if (!book || !party) throw std::runtime_error("the accounts CASH and RAM001 are wanted");
    QString last;
    for (int n = 0; n < vouchers; ++n) {
        const QString tag = QStringLiteral("%1-%2").arg(counter).arg(n);
        accounts::VoucherLine line{{}, QDate(2026, 3, 5), book->acNo, book->acName, party->acNo, party->acName,
                                   QString::number(10 + n), tag, {}, {}, posting::newSaveToken()};
        const bool edit = n % 3 == 2 && !last.isEmpty();
        if (edit) line.editNo = last;
        accounts::VoucherSave r;
        bool saved = false;
        for (int attempt = 0; attempt < 5 && !saved; ++attempt) {
            try {
                r = accounts::saveVoucher(c, accounts::cashPayment(), line);
                saved = true;
            } catch (const platform::DbError& e) {
                std::printf("RETRY %s %s\n", qPrintable(tag), qPrintable(QString::fromUtf8(e.what()).simplified()));
            }
        }
        if (saved && r.outcome == accounts::VoucherOutcome::Saved) {
            std::printf("%s %s %s\n", edit ? "EDITED" : "SAVED", qPrintable(tag), qPrintable(r.vno));
            last = r.vno;
        } else {
            ++failures;
            std::printf("REFUSED %s %d\n", qPrintable(tag), int(r.outcome));
        }
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 3;
}

const helpers::Program kProgram{.name = "voucher_counter", .usage = "<counter> <vouchers>", .arguments = 2, .master = false,
                                .userArgument = -1};

int main(int argc, char** argv) { return helpers::runCounter(argc, argv, kProgram, counterMain); }
