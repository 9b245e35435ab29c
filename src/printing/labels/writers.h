#pragma once
// The label writers: each writes the printer commands of one batch's labels into the print file
// "DEV.txt" of the program folder and leaves the sending to the label job (PrintBarcodeLabels).
// Every writer is one member of one frame: a layout is a table of data (the lines written in
// every case, the batch's look-up, its header lines, its field rows with their prefix or record
// head, source column, trim, cut and fill, where the quote stands, its print line), so a layout
// is a row of data, not code.
//
// The file is built whole in memory and replaces "DEV.txt" only when the writer completes (a
// missing file is created): a failure (a database error, a file that cannot be written) is
// thrown as std::runtime_error and leaves the previous file as it was.
//
// Values from the data never reach the printer as commands: a control character in a value
// becomes a blank, and a value between double quotes is escaped in its language (EPL2 \" and \\,
// TSPL \["]) after its cut and fill. A Null text is an empty value (then cut and filled as the
// layout says); a Null amount prints empty, without "0" or the format's "/-".
#include <QString>
#include <QStringList>

namespace printing::labels {

// What a writer found.
enum class LabelWrite {
    Written,     // the batch was found and its labels written
    NoBatch,     // no batch matched: "DEV.txt" holds what the layout writes in every case
    NoTemplate,  // the template writer found no "BRCD.txt" (the file holds one CR LF)
};

// The keys of the layouts built here ("Intermac", "Intermac_Tamsel", "Intermac_Tamsel2",
// "Zebra1", "Argox5", "TSC1", "TSC2", "Argox2", "Argox3", "Argox4", "Argox6").
QStringList layoutKeys();

// The arguments every fixed layout may use; a layout reads those its look-up names.
struct LabelArgs {
    QString icode;       // item code
    QString batch;       // batch number (BHNO) or lot number (LOTNO), as the layout looks up
    double count = 0;    // number of labels
    QString heading;     // PMETER.BarLebal
    QString quote = QStringLiteral("\"");
    QString partyCode;   // Argox5: the supplier's code (BATCH.PCODE)
    double mrp = 0;      // Argox5: the line's MRP
};

// Writes the layout of `key` (one of layoutKeys()) for the arguments. Throws
// std::invalid_argument for an unknown key.
LabelWrite writeLayout(const QString& key, const LabelArgs& args);

// The bytes a layout gives for the arguments, without touching "DEV.txt" (the benchmark and the
// writers share it).
QByteArray layoutBytes(const QString& key, const LabelArgs& args, LabelWrite* found = nullptr);

// "DEV.txt" of the program folder replaced whole by the bytes.
void replaceDevFile(const QByteArray& bytes);

}  // namespace printing::labels

// The writers under the names the label job and the other forms call, with their argument lists.
namespace AccLib {
printing::labels::LabelWrite PrintLabelIntermac(const QString& icode, const QString& bhno, double count,
                                                const QString& heading, const QString& quote);
printing::labels::LabelWrite PrintLabelIntermacTamsel(const QString& icode, const QString& bhno, double count,
                                                      const QString& heading, const QString& quote);
printing::labels::LabelWrite PrintLabelIntermacTamsel2(const QString& icode, const QString& bhno, double count,
                                                       const QString& heading, const QString& quote);
}  // namespace AccLib

namespace modTime {
printing::labels::LabelWrite PrintLabelZebra1(const QString& lotNo, double count, const QString& heading,
                                              const QString& quote);
printing::labels::LabelWrite PrintLabelArgox5(const QString& icode, const QString& bhno, double count,
                                              const QString& heading, const QString& quote,
                                              const QString& partyCode, double mrp);
printing::labels::LabelWrite PrintLabelTSC1(const QString& icode, const QString& bhno, double count,
                                            const QString& heading, const QString& quote);
printing::labels::LabelWrite PrintLabelTSC2(const QString& icode, const QString& lotNo, double count,
                                            const QString& heading, const QString& quote);
printing::labels::LabelWrite PrintLabelArgox2(const QString& icode, const QString& bhno, double count,
                                              const QString& heading, const QString& quote);
printing::labels::LabelWrite PrintLabelArgox3(const QString& icode, const QString& bhno, double count,
                                              const QString& heading, const QString& quote);
printing::labels::LabelWrite PrintLabelArgox4(const QString& icode, const QString& bhno, double count,
                                              const QString& heading, const QString& quote);
printing::labels::LabelWrite PrintLabelArgox6(const QString& icode, const QString& bhno, double count,
                                              const QString& heading, const QString& quote);

// The shop's own template "BRCD.txt" of the program folder, filled from the batch of the item and
// lot number, its purchase bill and its item: 26 placeholders, exact and case-sensitive, filled in
// one pass (a value is never scanned for placeholders); the rest of the file byte for byte; the
// result and one CR LF into "DEV.txt". The count is divided by PMETER.BARC (labels across).
printing::labels::LabelWrite PrintLabelTemplate(const QString& icode, const QString& lotNo, double count,
                                                const QString& heading);
// The filled template for the template bytes (no file involved).
QByteArray fillLabelTemplate(const QByteArray& templ, const QString& icode, const QString& lotNo, double count,
                             bool* found = nullptr);
}  // namespace modTime
