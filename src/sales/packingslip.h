#pragma once
// Packing slips: the lines of saved sale invoices packed into one consignment (a box size, a
// weight, a courier's airway bill, a payment type), numbered 1, 2, 3... A slip is the PSLIP rows
// of one SLIPNO with its header fields on each row. The lines of the slip being entered wait in
// the counter's slot of PSLIPPARK; the save draws the number, checks under its lock that every
// invoice line still has the quantity it packs, and writes the rows with the header. The slip
// list, the courier manifest of one packing date and the print (a template into "DEV.txt" or the
// page report over the staging tables) read the stored rows. Moves no stock, posts nothing.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/parking.h"
#include "platform/db.h"

namespace printing {
struct StagingConnections;
}

namespace sales {

// The header boxes of the slip screen, as typed.
struct SlipHeader {
    QString slipDate;  // the packing date box
    QString acNo, acName, mobile, email, customerName, add1, add2, add3;
    QString x, y, z, weight, airway, cod, boxes;
};

// The number a new slip would get now: one above the highest stored (1 for none). Provisional:
// the save draws its own.
QString nextSlipNumber(platform::Connection& c);

// The counter's slot of a new slip, or of the working copy of a stored slip.
parking::Slot slipSlot(const QString& counter, bool recalled);

// ---- Invoice lines to pack -------------------------------------------------------------------

// An invoice line still to pack: its ID and the 13 cells of the list (ID, BILLNO, DATE, CODE,
// NAME, BHNO, QTY, FREE, RATE, DISC%, TAX, TOTAL, MOBILE), QTY its whole quantity.
struct InvoiceLine {
    qint64 id = 0;
    QStringList cells;
};
// The sale lines ("S") of the account's bills (by number and series) whose balance to pack is
// above 0: the line's quantity less what other stored slips pack of it (`recalledSlip`'s stored
// rows left out, its copy in the slot counting instead) and less what the slot holds of it.
std::vector<InvoiceLine> linesToPack(platform::Connection& c, const parking::Slot& slot, const QString& acNo,
                                     const QString& recalledSlip = {});

enum class SlipRefusal {
    None, Length, Width, Height, Weight, Airway, BadDate,
    // The save: an invoice line packed beyond its quantity meanwhile, or gone.
    Packed, LineGone, SlipGone, NumbersExhausted, Failed,
};
// The message of a refusal ("Invalid lenth !!" ...); `detail` names the line where it needs one.
QString slipRefusalMessage(SlipRefusal r, const QString& detail = {});

// The checks of an add, in order (the length, width, height, weight, airway bill, then the date).
SlipRefusal checkSlipLine(const SlipHeader& h);
// Parks the invoice line into the slot with the header's values, packing its balance now (a line
// whose quantity was raised after it was packed packs only what was added). Nothing when the line
// is no sale line or has nothing left to pack. Returns whether a line was parked.
bool addSlipLine(platform::Connection& c, const parking::Slot& slot, const SlipHeader& h, qint64 invoiceLineId,
                 const QString& recalledSlip = {});
// Removes the slot's line with that row key (the grid's first column); false when none.
bool removeSlipLine(platform::Connection& c, const parking::Slot& slot, qint64 id);

// The open slip: its lines (24 cells each: ID, SLIPNO, SLIPDATE, PONO, VDATE, ICODE, INAME, BHNO,
// QNTY, CUSTNAME, ADD1..3, X, Y, Z, WT, IID, ACNO, ACNAME, AIRWAY, REFNO, COD and an empty one) and
// its totals as the two boxes under the grid show them (the quantity empty for no lines).
struct OpenSlip {
    std::vector<QStringList> rows;
    QString totalQty;
    int lineCount = 0;
};
OpenSlip readOpenSlip(platform::Connection& c, const parking::Slot& slot);

// A stored slip's rows copied into the recalled slot; returns how many.
int openStoredSlip(platform::Connection& c, const parking::Slot& recalledSlot, const QString& slipNo);

// ---- Save and delete -------------------------------------------------------------------------

struct SlipSave {
    SlipHeader header;
    parking::Slot slot;
    QString recalledSlip;  // the stored slip the slot holds a copy of; empty: a new slip
    QString saveToken;
};
struct SlipSaveOutcome {
    SlipRefusal refusal = SlipRefusal::None;
    QString text;    // the refusal's or the failure's
    QString number;  // the slip stored; empty when nothing was (a new slip without lines)
};
// One transaction: the number drawn (a stored slip keeps its own), every invoice line checked
// under the numbers' lock, the slot's lines written with the header values and the slip's totals
// on every row (the total quantity rounded half to even), the stored slip's rows replaced. A
// stored slip saved with no line left is removed.
SlipSaveOutcome saveSlip(platform::Connection& c, platform::Connection& master, SlipSave& s);
// Removes every row of the stored slip and its number; false when it was not there.
SlipSaveOutcome deleteSlip(platform::Connection& c, platform::Connection& master, const QString& slipNo);

// ---- The invoice lines the slips pack -------------------------------------------------------

// The sale lines (their row keys) of a stored bill, as a delete or an edit of it finds them under
// its header lock.
std::vector<qint64> invoiceLineIds(platform::Connection& c, const QString& series, const QString& billNo);
// A slip that packs more of an invoice line than the line holds (a line gone holds nothing): the
// slip's number and the line's item.
struct PackedBeyond {
    QString slipNo, item;
};
// Inside a bill's delete or edit, after its lines are written or removed: takes the lock every
// slip's save checks its invoice lines under (the slips' number lock), so that the slip and the
// bill come one after the other, and answers the first of `lineIds` that a slip packs more of
// than the line now holds.
std::optional<PackedBeyond> packedBeyondLines(platform::Connection& c, const std::vector<qint64>& lineIds);

// ---- Pick lists ------------------------------------------------------------------------------

// The accounts (HEAD) whose name, mobile or e-mail begins with `text` (all for an empty text), by
// name: 8 cells (ACNO, ACNAME, CNAME, PHNO & " " & MNO, EMAIL, ADD1, ADD2, ADD3).
std::vector<QStringList> slipAccounts(platform::Connection& c, const QString& text);
// The box sizes used so far, "30X20X05", one per stored length, width and height (all three
// non-empty).
QStringList boxSizes(platform::Connection& c);
// A size's three dimensions as plain numbers ("30X20X05": 30, 20, 5), read between its "X"s;
// nullopt for a part that does not read as a number.
std::vector<std::optional<QString>> boxDimensions(const QString& size);

// ---- Slip list and courier manifest ----------------------------------------------------------

QStringList slipListHeaders();
// Every stored row, newest first, 25 cells.
std::vector<QStringList> slipList(platform::Connection& c);

// The nine settings of the courier's consignment list (PMETER).
struct ManifestSettings {
    QString senderStore, contents, vendorCode, shipperName, returnAddress1, returnAddress2, returnAddress3, returnPin,
        customerCode;
};
ManifestSettings readManifestSettings(platform::Connection& master);
QStringList manifestHeaders();
// The rows of the slips packed on that date, 29 cells; none for a text that is no date.
std::vector<QStringList> courierManifest(platform::Connection& c, const QString& packingDate, const ManifestSettings& s);

// ---- Print -----------------------------------------------------------------------------------

// The ten values of the template, from the slip's first row and its account.
struct SlipPrintValues {
    QString acName, add1, add2, add3, mobile, boxes, weight, orderNo, size, airway;
};
// The stored slip copied into LOCALSALE (one row) and LOCALSLD (a row per packed line), in one
// transaction on the staging connection; the values of its template, nullopt for a slip without
// rows (the staging tables then end empty).
std::optional<SlipPrintValues> stageSlip(const printing::StagingConnections& c, const QString& slipNo);
// The template's placeholders replaced in one pass ("<ACNAME>" ... "<QTY>", exact), control
// characters of the values printed as blanks.
QString fillSlipTemplate(const QString& text, const SlipPrintValues& v);
// "PSLIP.txt" of the program folder filled into "DEV.txt" with one line end (only the line end
// when there is no template).
void writeSlipText(const SlipPrintValues& v);

}  // namespace sales
