// A packing-slip counter without a screen: for each slip it takes two of the account's invoice
// lines still to pack (chosen at random among those offered), parks them in its own slot and
// saves the slip through the domain save, its counter's tag as the slip's airway bill. Prints
// "SLIP <tag> <number>" after each save, "PACKED <tag>" when another counter packed a line first
// (the slot is emptied and the next slip begins), "RETRY <tag> <why>" before a failed save is
// tried again.
//   slip_counter <counter> <slips>
//   VT_ENGINE=sqlite: VT_COMPANY, VT_MASTER (files)
//   VT_ENGINE=pg:     VT_PGHOST, VT_PGPORT, VT_PGUSER, VT_PGPASSWORD, VT_PGCOMPANY, VT_PGMASTER
#include <QRandomGenerator>
#include <cstdio>

#include "core/globals.h"
#include "core/parking.h"
#include "counterenv.h"
#include "platform/db.h"
#include "posting/documentsave.h"
#include "sales/packingslip.h"

int counterMain(const QStringList& args) {
    const QString counter = args[0];
    const int slips = args[1].toInt();
    platform::Connection& c = AccLib::gConn;
    QRandomGenerator rnd(uint(qHash(counter)));
    const parking::Slot slot = sales::slipSlot(counter, false);
    parking::emptySlot(c, slot);
    int failures = 0;
    for (int n = 0; n < slips; ++n) {
        const QString tag = QStringLiteral("%1-%2").arg(counter).arg(n);
        sales::SlipHeader h;
        h.slipDate = QStringLiteral("2026-03-05");
        h.acNo = QStringLiteral("C1");
        h.acName = QStringLiteral("Asha Stores");
        h.x = h.y = h.z = h.weight = h.boxes = QStringLiteral("1");
        h.airway = tag;
        h.cod = QStringLiteral("COD");
        for (int k = 0; k < 2; ++k) {
            const std::vector<sales::InvoiceLine> offered = sales::linesToPack(c, slot, h.acNo);
            if (offered.empty()) break;
            sales::addSlipLine(c, slot, h, offered[size_t(rnd.bounded(int(std::min<std::size_t>(offered.size(), 6))))].id);
        }
        sales::SlipSave s{h, slot, {}, posting::newSaveToken()};
        sales::SlipSaveOutcome out;
        int attempt = 0;
        for (; attempt < 5; ++attempt) {
            out = sales::saveSlip(c, AccLib::gMasterConn, s);
            if (out.refusal != sales::SlipRefusal::Failed) break;
            std::printf("RETRY %s %s\n", qPrintable(tag), qPrintable(out.text.simplified()));
        }
        if (out.refusal == sales::SlipRefusal::None && !out.number.isEmpty()) {
            std::printf("SLIP %s %s\n", qPrintable(tag), qPrintable(out.number));
        } else if (out.refusal == sales::SlipRefusal::Packed) {
            std::printf("PACKED %s\n", qPrintable(tag));
            parking::emptySlot(c, slot);
        } else if (out.refusal != sales::SlipRefusal::None) {
            ++failures;
            std::printf("REFUSED %s %d\n", qPrintable(tag), int(out.refusal));
            parking::emptySlot(c, slot);
        }
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 3;
}

const helpers::Program kProgram{.name = "slip_counter", .usage = "<counter> <slips>", .arguments = 2};

int main(int argc, char** argv) { return helpers::runCounter(argc, argv, kProgram, counterMain); }
