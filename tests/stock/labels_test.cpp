// The Stock Entry screen's label frame: for each label format the writer that ran with this
// screen's arguments (the chosen row's batch, lot number, purchase code and MRP, the count's
// whole part) and the bytes that reached the CUPS test queue named by the printer-port setting;
// the label report with a start label and with no report name; the label-design staging; the
// formats that print nothing here. Both engines.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>

#include "admin/register.h"
#include "platform/widgets.h"
#include "printing/labels/dispatch.h"
#include "printing/labels/labelstaging.h"
#include "printing/labels/writers.h"
#include "printing/settings.h"
#include "stock/frmStockEntry.h"
#include "stock_support.h"
#include "support/commands.h"
#include "support/cups.h"
#include "support/pdf.h"

using namespace platform;
using namespace printing::labels;

namespace {

class StockLabels : public stest::StockTest {
protected:
    void SetUp() override {
        stest::StockTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        admin::registerPrintForms();
        batch({{"ICode", "A1"}, {"Bhno", "B0"}, {"IName", "Shirt"}, {"LotNo", "90000009"}, {"Mrp", 10}, {"PCode", "PX"},
               {"OpQty", 1}, {"CurQty", 1}});
        batch({{"ICode", "A1"}, {"Bhno", "B1"}, {"IName", "Shirt"}, {"LotNo", "90000001"}, {"Mrp", 499.5},
               {"SRate", 450}, {"PRate", 300}, {"NRate", 320}, {"PCode", "PC1"}, {"STYLE", "Slim"}, {"OpQty", 3},
               {"CurQty", 2.7}});
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (BARGEN, BarCodeformat, BarLebal, PrinterPort, RPTBARCODE) VALUES "
               "('ICODE+MRP', 'Intermac', 'SHOP', ?, '')",
               {vt::cupsAvailable() ? vt::cupsQueue() : QStringLiteral("none")});
        AccLib::gComputerName = QStringLiteral("TILL1");
        // The counter's own label queue is not the one the setting names.
        setSettings([](printing::PrintSettings& s) { s.labelQueue = QStringLiteral("no-such-queue"); });
        f = showForm<frmStockEntry>();
        vt::waitActive(f);
        vt::type(f->txtIName, QStringLiteral("shirt"));
        vt::enter(f->txtIName);
        ASSERT_EQ(f->LV1->count(), 2);
        f->LV1->setSelectedRow(1);
    }
    void setSettings(const std::function<void(printing::PrintSettings&)>& change) {
        auto s = printing::readPrintSettings(AccLib::gProgramFolder, AccLib::gComputerName);
        change(s);
        printing::writePrintSettings(AccLib::gProgramFolder, AccLib::gComputerName, s);
    }
    // Bar Code, the count, then Print.
    void print(const char* format, const char* count) {
        f->mBarCodeFormat = QString::fromLatin1(format);
        vt::click(f->cmdBarCode);
        ASSERT_TRUE(isShown(f->PtBarcode));
        f->txtQty->setText(QString::fromLatin1(count));
        vt::click(f->cmdPrint);
    }
    std::vector<std::string> staged() {
        std::vector<std::string> out;
        for (const QSqlRecord& r : select(AccLib::gTempConn, QStringLiteral("SELECT SRno, ICode, BhNo, LoTNo FROM LOCALSLD ORDER BY rowid"))) {
            QStringList v;
            for (int i = 0; i < r.count(); ++i) v << r.value(i).toString();
            out.push_back(v.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
    QString dev() const { return AccLib::programFile(QStringLiteral("DEV.txt")); }
    frmStockEntry* f = nullptr;
};

TEST_P(StockLabels, ReadsItsSettingsAtLoad) {
    EXPECT_EQ(f->mBarCodeFormat, QStringLiteral("Intermac"));
    EXPECT_EQ(f->mBarLebal, QStringLiteral("SHOP"));
    EXPECT_FALSE(f->mPrinterPort.isEmpty());
    EXPECT_TRUE(f->mRptBarcode.isEmpty());
    EXPECT_EQ(f->txtQty->text(), QString());
    vt::click(f->cmdBarCode);
    EXPECT_EQ(f->txtQty->text(), QStringLiteral("2.70"));
}

TEST_P(StockLabels, EveryWriterKeyPrintsTheChosenBatchToTheSettingsQueue) {
    VT_REQUIRE_CUPS();
    vt::writeFile(AccLib::programFile(QStringLiteral("BRCD.txt")), "Q<QTY> <LOTNO> <BHNO>");
    EXPECT_TRUE(f->OpScreen->isChecked());  // as the screen opens
    f->OpPrinter->setChecked(true);
    // The writers with this screen's arguments: the row's batch (its lot number for the template),
    // the count's whole part (2.7 gives 2), the caption, and for Argox5 the row's purchase code and MRP.
    for (const char* key : {"Intermac", "Intermac_Tamsel", "Intermac_Tamsel2", "Argox2", "Argox3", "Argox4", "Argox5",
                            "Argox6", "TSC1", "Argox1"}) {
        SCOPED_TRACE(key);
        QByteArray expected;
        if (QByteArray(key) == "Argox1") {
            expected = "Q2 90000001 B1\r\n";
        } else {
            LabelArgs a;
            a.icode = QStringLiteral("A1");
            a.batch = QStringLiteral("B1");
            a.count = 2;
            a.heading = QStringLiteral("SHOP");
            a.partyCode = QStringLiteral("PC1");
            a.mrp = 499.5;
            LabelWrite found = LabelWrite::NoBatch;
            expected = layoutBytes(QString::fromLatin1(key), a, &found);
            EXPECT_EQ(found, LabelWrite::Written);
        }
        dialogs.clear();
        vt::clearCupsDevice();
        print(key, "2.7");
        EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('/').toStdString();
        EXPECT_EQ(vt::readFile(dev()), expected);
        EXPECT_EQ(vt::waitForCupsJob(), expected);
        EXPECT_FALSE(isShown(f->PtBarcode));
    }

    // "Screen": the file in the viewer, nothing printed.
    const int jobs = vt::completedCupsJobs();
    f->OpScreen->setChecked(true);
    print("TSC1", "1");
    EXPECT_FALSE(isShown(f->PtBarcode));
    EXPECT_EQ(vt::completedCupsJobs(), jobs);
    f->OpPrinter->setChecked(true);

    // A count that is no number: "Error :", nothing written, the frame stays open.
    QFile::remove(dev());
    dialogs.expectError();
    print("Intermac", "");
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().front().startsWith(QStringLiteral("Error :")));
    EXPECT_FALSE(QFile::exists(dev()));
    EXPECT_TRUE(isShown(f->PtBarcode));

    // A port setting that is no plain queue name is refused, never handed on.
    f->mPrinterPort = QStringLiteral("-d x; rm");
    dialogs.clear();
    dialogs.expectError();
    print("Intermac", "1");
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().front().contains(badQueueMessage(QStringLiteral("-d x; rm"))))
        << dialogs.prompts().front().toStdString();
    // With no port setting the counter's label queue takes the job.
    f->mPrinterPort.clear();
    setSettings([](printing::PrintSettings& s) { s.labelQueue = vt::cupsQueue(); });
    dialogs.clear();
    vt::clearCupsDevice();
    print("Intermac", "1");
    EXPECT_FALSE(vt::waitForCupsJob().isEmpty());
}

TEST_P(StockLabels, FormatsThatPrintNothingHideTheFrame) {
    for (const char* key : {"TSC2", "Zebra1", "", "intermac"}) {
        SCOPED_TRACE(key);
        QFile::remove(dev());
        dialogs.clear();
        print(key, "2");
        EXPECT_TRUE(dialogs.prompts().isEmpty());
        EXPECT_FALSE(QFile::exists(dev()));
        EXPECT_FALSE(isShown(f->PtBarcode));
    }
}

TEST_P(StockLabels, LabelReportAndLabelDesign) {
    // No report name: the start prompt first, then the message; the frame stays open.
    dialogs.answerText(QStringLiteral("1"));
    print("RPTBarCode", "0");
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].prompt, QStringLiteral("START LABEL FROM : "));
    const QString org = QCoreApplication::organizationName();
    EXPECT_EQ(dialogs.shown()[0].title, org.isEmpty() ? kAppTitle : org);
    EXPECT_EQ(dialogs.shown()[1].prompt, QStringLiteral("Invalid File Name!!\r Please Define File !! System Parameter"));
    EXPECT_TRUE(isShown(f->PtBarcode));
    // A report name and a count below 1: the prompt, then nothing.
    f->mRptBarcode = QStringLiteral("BARCODE.RPT");
    dialogs.clear();
    dialogs.answerText(QStringLiteral("1"));
    print("RPTBarCode", "0.5");
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("START LABEL FROM : ")});
    EXPECT_TRUE(isShown(f->PtBarcode));

    // "DATABASE": exactly the count's labels, no blank place, then the label-design command.
    const QString rec = AccLib::programFile(QStringLiteral("design.txt"));
    setSettings([&](printing::PrintSettings& s) { s.labelDesignCommand = vt::recordingCommand(rec); });
    dialogs.clear();
    f->OpScreen->setChecked(true);  // not read: the design prints
    print("DATABASE", "2.7");
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join('/').toStdString();
    EXPECT_EQ(staged(), (std::vector<std::string>{"1|A1|B1|90000001", "2|A1|B1|90000001"}));
    EXPECT_EQ(vt::waitForFile(rec).trimmed(), AccLib::programFile(QStringLiteral("DATABASE.BTW")).toUtf8());
    EXPECT_FALSE(isShown(f->PtBarcode));
    // With no label-design command the staged labels stay, and the screen says so.
    setSettings([](printing::PrintSettings& s) { s.labelDesignCommand.clear(); });
    dialogs.clear();
    print("DATABASE", "1");
    EXPECT_EQ(staged().size(), 1u);
    EXPECT_EQ(dialogs.prompts(), QStringList{noDesignCommandMessage()});
}

// The bundled label report on the page printer from a start label of 3: two blank places, then
// the batch's labels with its lot number as a barcode that reads back.
TEST_P(StockLabels, LabelReportPrintsFromTheStartLabel) {
    VT_REQUIRE_CUPS();
    VT_REQUIRE_PROGRAM("pdftotext");
    VT_REQUIRE_PROGRAM("zbarimg");
    setSettings([](printing::PrintSettings& s) { s.pagePrinter = vt::cupsQueue(); });
    f->mRptBarcode = QStringLiteral("BARCODE.RPT");
    f->OpPrinter->setChecked(true);
    dialogs.answerText(QStringLiteral("3"));
    vt::clearCupsDevice();
    print("RPTBarCode", "2.7");
    EXPECT_EQ(staged(), (std::vector<std::string>{"1|||", "2|||", "3|A1|B1|90000001", "4|A1|B1|90000001"}));
    EXPECT_FALSE(isShown(f->PtBarcode));
    const QByteArray job = vt::waitForCupsJob();
    ASSERT_TRUE(job.startsWith("%PDF")) << job.left(20).toStdString();
    const QString pdf = QDir(folder()).filePath(QStringLiteral("labels.pdf"));
    vt::writeFile(pdf, job);
    const QString text = vt::pdfPages(pdf).join(QLatin1Char('\n'));
    EXPECT_EQ(text.count(QStringLiteral("MRP 499.50")), 2) << text.toStdString();
    const QStringList codes = vt::pdfBarcodes(pdf);
    ASSERT_FALSE(codes.isEmpty());
    EXPECT_EQ(codes.count(QStringLiteral("90000001")), codes.size());
}

VT_BOTH_ENGINES(StockLabels);

}  // namespace
