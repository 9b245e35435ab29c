#pragma once
// A stock transfer the head office sent to this branch (its lines of kind "Y" on the head
// office's server, the branch's code in GODOWN), as the branch lists it, counts it by scanning
// and takes it over. The head office is read on its own connection, the branch written on its
// company connection; the head office is never written.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "platform/db.h"
#include "platform/listrows.h"
#include "platform/notice.h"

namespace branch {

// One head-office line of the listed document, as read.
struct HoLine {
    qint64 id = 0;          // its identity on the head office (ID)
    QString recType;        // Rec_Type
    QString lotNo, icode, iname, bhno;
    double qnty = 0;        // Null as 0
};

// The document as "Get details" listed it: the number it was loaded for, the branch it was
// loaded for, and its lines in the head office's entry order, each marked when the branch took
// it over already.
struct HoDocument {
    QString billNo, branchId;
    std::vector<HoLine> lines;
    // The list's rows, one a line: its 19 columns ("LOTNO" to "ID") as fetched, and the list's
    // untitled last column.
    static constexpr int kListColumns = 20;
    platform::ListRows rows;
    QStringList cellsOf(int line) const;  // the 19 columns' texts
    std::vector<bool> marked;
    int markedCount() const;
    // The first line whose barcode is `text` as the engines compare it (letter case ignored,
    // blanks kept); -1 for none.
    int firstLineOf(const QString& text) const;
    // Internal: barcode (case-folded) to its first line.
    QHash<QString, int> firstByLot;
};

// The headings of the list's 19 columns and the widths of its first three (twips).
const QStringList& documentHeadings();
inline constexpr int kDocumentWidths[] = {1400, 1200, 5000};

// The branch's own code on the head office: MCOMP's BranchID on `master` (empty when missing).
QString readBranchId(platform::Connection& master);

// "Get details": the head office's lines of `billNo` for `branchId` in one statement (one
// consistent read), then the branch's marks in one statement: a line is taken over when the
// branch holds its HOIMPORT row, or, for older imports, an "X" line of the document with "MAIN"
// in GODOWN and the line's barcode.
HoDocument loadHoDocument(platform::Connection& ho, platform::Connection& branch, const QString& billNo,
                          const QString& branchId);

// What the listing says, and whether it leaves the document to be imported.
enum class Listing {
    Offered,         // no line marked
    Unknown,         // no line: "Invalid Document No !!"
    AllImported,     // "This transaction already imported "
    SomeImported,    // "Some transaction already imported: " n, "already imported Items: " m
};
Listing listingOf(const HoDocument& doc);

// ---- The scan count ----------------------------------------------------------------------------

// The back colour of a counted row's Qty cell: left as it was, the count equals the document's
// quantity of its barcode, or it is above it. Set only, never reset while counting.
enum class CountColour { Unchanged, Equal, More };

struct CountedRow {
    QStringList cells;  // columns 1 to 19 of the grid (column 0 is the row number)
    QString key;        // its barcode, trimmed
    double counted = 0;
    CountColour colour = CountColour::Unchanged;
};

// The count of the listed document: one row per scanned barcode, in the order first scanned.
struct Verification {
    std::vector<CountedRow> rows;
    bool cancel = false;        // one more piece would take the count above the document's total
    bool recordsGreen = false;  // every line's barcode counted once (stays green)
    bool qtyGreen = false;      // the counted total reached the document's (stays bold green)
    double countedTotal = 0;
    // Internal: trimmed barcode to its rows, first scanned first.
    QHash<QString, std::vector<int>> rowOf;
};

// What a scan did.
struct ScanChange {
    enum class Kind {
        Nothing,   // an empty box
        Added,     // a new row (`row`) from the document's first line of that barcode
        Counted,   // one more piece on `row`
        Refused,   // "access stock not acceptable ": nothing changed, the box keeps its text
        NotListed, // a barcode the document does not hold: nothing changed
    } kind = Kind::Nothing;
    int row = -1;                 // 0-based among the counted rows
    std::vector<int> recoloured;  // rows whose Qty colour changed
};

// A scan of `text` (the scan box's text when it is left), against the document as listed: no
// head-office statement. A barcode already counted (trimmed, letter case kept) counts one more,
// unless the count would then exceed the document's total; any other text adds the row of the
// document's first line of that barcode, always.
ScanChange scanBarcode(Verification& v, const HoDocument& doc, const QString& text);

// The two count labels: "Varify Records :" lines " = " counted rows, "Varify Qty :" the
// document's total " = " the counted total.
QString recordsLabel(const Verification& v, const HoDocument& doc);
QString qtyLabel(const Verification& v, const HoDocument& doc);
double documentTotal(const HoDocument& doc);

// The verification grid's headings, columns 0 to 19.
const QStringList& verificationHeadings();

// ---- The import ----------------------------------------------------------------------------------

// What an import did. The head office is read first, in one snapshot (nothing is written when
// that fails); then the checks; then one transaction at the branch on the documents' envelope:
// the inward number drawn, the batches the branch lacks made from the head office's, one "X"
// line per listed "Y" line (by its identity, so a barcode listed twice is taken twice) on the
// batch its lot names here, one HOIMPORT row per line, the stock moved by exactly those lines.
// A retry after a lost reply finds the document by its save token; the key of HOIMPORT refuses a
// second take.
struct ImportOutcome {
    enum class Result {
        Imported,           // "Import process done"
        NothingToImport,    // no listed line is of kind "Y": nothing drawn, "Import process done"
        LotOfOtherProduct,  // a lot held here by a batch of another item: the four lines (`text`)
        AlreadyImported,    // "This transaction already imported " (taken meanwhile, or before)
        Exhausted,          // the inward numbers are exhausted (`text`)
    } result = Result::NothingToImport;
    QString number;             // the inward entry's number
    QString text;
    int lines = 0;              // the lines written
    platform::Notices notices;  // after the commit: a reply lost and found, a save stored before
};
// `token` is the import's save token, kept by the form through the retries of one document and
// emptied once the import is answered. A failing statement is thrown on; nothing is written then.
ImportOutcome importTransfer(platform::Connection& ho, platform::Connection& branch, platform::Connection& master,
                             const HoDocument& listed, QString& token);

}  // namespace branch
