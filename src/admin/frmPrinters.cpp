/*
 * Lets the user set this counter's printers, two print commands and jurisdiction city. Form_Load
 * fills the combo boxes and shows the stored settings; cmdSave_Click builds a new PrintSettings
 * from the controls, writes it and closes the form. Combo entries carry the stored value as item
 * data, so the visible text may differ from what is saved. The commands are argument lists in the
 * settings but one line on screen: joined() makes the line and QProcess::splitCommand takes it
 * apart again.
 */
#include "admin/frmPrinters.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>

#include "core/counter.h"
#include "core/globals.h"
#include "platform/guard.h"
#include "printing/settings.h"

namespace {
// The command as one line, in the quoting QProcess::splitCommand reads back.
QString joined(const QStringList& args) {
    // An argument with a space or a quote goes into quotes, and a quote inside it becomes three,
    // which splitCommand reads as one literal quote. So the arguments lp, -d and front desk become
    // lp -d "front desk".
    QStringList out;
    for (QString a : args) {
        if (a.contains(QLatin1Char(' ')) || a.contains(QLatin1Char('"')) || a.isEmpty())
            a = QLatin1Char('"') + a.replace(QLatin1Char('"'), QStringLiteral("\"\"\"")) + QLatin1Char('"');
        out << a;
    }
    return out.join(QLatin1Char(' '));
}
}  // namespace

namespace msg {
const QString kDefault = QStringLiteral("(CUPS default)");
}  // namespace msg

frmPrinters::frmPrinters() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Printers"));
    cboTextQueue = new QComboBox(this);
    cboPagePrinter = new QComboBox(this);
    txtUsbCommand = new QLineEdit(this);
    txtUsbCommand->setToolTip(QStringLiteral("Program and arguments; {file} stands for the print file"));
    txtJurisdiction = new QLineEdit(this);
    cboLabelQueue = new QComboBox(this);
    txtLabelDesign = new QLineEdit(this);
    txtLabelDesign->setToolTip(QStringLiteral("Program and arguments; {file} stands for DATABASE.BTW"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    // Rows are 400 twips apart, with labels 30 lower than their fields. The fields and the Close
    // button share a right edge at 5700.
    platform::applyPlaces({
        {new QLabel(QStringLiteral("Text Bill Printer"), this), 120, 150, 1900, 300}, {cboTextQueue, 2100, 120, 3600, 330},
        {new QLabel(QStringLiteral("Page Printer"), this), 120, 550, 1900, 300},      {cboPagePrinter, 2100, 520, 3600, 330},
        {new QLabel(QStringLiteral("Print with USB"), this), 120, 950, 1900, 300},    {txtUsbCommand, 2100, 920, 3600, 330},
        {new QLabel(QStringLiteral("Jurisdiction City"), this), 120, 1350, 1900, 300}, {txtJurisdiction, 2100, 1320, 3600, 330},
        {new QLabel(QStringLiteral("Label Printer"), this), 120, 1750, 1900, 300},    {cboLabelQueue, 2100, 1720, 3600, 330},
        {new QLabel(QStringLiteral("Label Design Print"), this), 120, 2150, 1900, 300}, {txtLabelDesign, 2100, 2120, 3600, 330},
        {cmdSave, 2900, 2600, 1300, 400},                                             {cmdClose, 4400, 2600, 1300, 400},
    });
    setTwipsSize(6000, 3300);
    platform::onClick(cmdSave, [this] { cmdSave_Click(); });
    platform::onClick(cmdClose, [this] { Unload(); });
}

void frmPrinters::Form_Load() {
    const printing::PrintSettings s = printing::counterPrintSettings();
    // The default entry has an empty string as its data, so choosing it saves an empty queue name
    // and not the label.
    cboTextQueue->addItem(msg::kDefault, QString());
    for (const QString& q : printing::cupsQueues()) cboTextQueue->addItem(q, q);
    cboLabelQueue->addItem(QStringLiteral("(Text bill printer)"), QString());
    for (const QString& q : printing::cupsQueues()) cboLabelQueue->addItem(q, q);
    cboPagePrinter->addItem(msg::kDefault, QString());
    for (const QString& p : QPrinterInfo::availablePrinterNames()) cboPagePrinter->addItem(p, p);
    for (auto [box, value] : {std::pair{cboTextQueue, s.textQueue}, std::pair{cboPagePrinter, s.pagePrinter},
                              std::pair{cboLabelQueue, s.labelQueue}}) {
        // The lookup goes by item data, not by visible text, so an empty setting lands on the
        // first entry.
        int i = box->findData(value);
        if (i < 0) {  // a printer that is not there just now stays chosen
            box->addItem(value, value);
            i = box->count() - 1;
        }
        box->setCurrentIndex(i);
    }
    txtUsbCommand->setText(joined(s.usbCommand));
    txtLabelDesign->setText(joined(s.labelDesignCommand));
    txtJurisdiction->setText(s.jurisdictionCity);
}

void frmPrinters::cmdSave_Click() {
    printing::PrintSettings s;
    // currentData gives the stored name; currentText would put a label such as (CUPS default) into
    // the settings.
    s.textQueue = cboTextQueue->currentData().toString();
    s.pagePrinter = cboPagePrinter->currentData().toString();
    s.usbCommand = QProcess::splitCommand(txtUsbCommand->text());
    s.labelQueue = cboLabelQueue->currentData().toString();
    s.labelDesignCommand = QProcess::splitCommand(txtLabelDesign->text());
    s.jurisdictionCity = txtJurisdiction->text().trimmed();
    // Unload comes after the write: if the write throws, the form stays open with the entries
    // still in it.
    printing::writePrintSettings(AccLib::gProgramFolder, AccLib::counterName(), s);
    Unload();
}
