// The label job as the purchase form and the batch browser run it: each member key's writer and
// where its file goes (the CUPS test queue, the "Print with USB" command, the viewer), the counts,
// "Print All" line by line, a failing print command, the report and label-design jobs; and the
// label staging's rows worked out by hand. Both engines.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <cmath>
#include <functional>
#include <tuple>

#include "admin/frmRpt.h"
#include "admin/register.h"
#include "core/globals.h"
#include "platform/report.h"
#include "platform/rows.h"
#include "printing/labels/dispatch.h"
#include "printing/labels/labelstaging.h"
#include "printing/labels/writers.h"
#include "printing/settings.h"
#include "support/commands.h"
#include "support/cups.h"
#include "support/fixture.h"
#include "support/pdf.h"

using platform::Row;
using namespace printing::labels;

namespace {

// A blank row of the columns staged() reads: Billno and SRno only.
std::string blank(const char* bill, int n) { return std::string(bill) + "|" + std::to_string(n) + std::string(13, '|'); }

class LabelJobs : public vt::CompanyTest {
protected:
    void SetUp() override {
        vt::CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        vt::ensureApp();
        admin::registerPrintForms();
        AccLib::gComputerName = QStringLiteral("COUNTER1");
        setSettings([](printing::PrintSettings& s) { s.labelQueue = vt::cupsQueue(); });
        add("BATCH", {{"ICode", "I1"}, {"Bhno", "B1"}, {"IName", "Shirt"}, {"LotNo", "90000001"}, {"Mrp", 499.5},
                      {"SRate", 450}, {"PRate", 300}, {"NRate", 320}, {"PCode", "S01"}, {"STYLE", "Slim"}});
        add("BATCH", {{"ICode", "I2"}, {"Bhno", "B2"}, {"IName", "Soap"}, {"LotNo", "90000002"}, {"Mrp", 20},
                      {"SRate", 18}, {"PRate", 12}, {"NRate", 13}, {"PCode", "S01"}});
        add("BATCH", {{"ICode", "I3"}, {"Bhno", "B3"}, {"IName", "Bag"}, {"LotNo", "90000003"}, {"Mrp", 70},
                      {"SRate", 65}, {"PCode", "S01"}});
        add("PRODUCT", {{"Icode", "I1"}, {"IName", "Shirt"}, {"Company", "Acme"}, {"IGroup", "Wear"}, {"EXTRA1", "Cotton"}});
        add("PRODUCT", {{"Icode", "I2"}, {"IName", "Soap"}});
        platform::insertRow(AccLib::gMasterConn, QStringLiteral("PMETER"), {{"A0", "Z"}, {"A1", "A"}, {"A2", "B"}, {"A3", "C"}});
    }
    void TearDown() override {
        vt::deleteWindows();
        vt::CompanyTest::TearDown();
    }
    void add(const char* table, const Row& r) { platform::insertRow(AccLib::gConn, QLatin1String(table), r); }
    void setSettings(const std::function<void(printing::PrintSettings&)>& change) {
        auto s = printing::readPrintSettings(AccLib::gProgramFolder, AccLib::gComputerName);
        change(s);
        printing::writePrintSettings(AccLib::gProgramFolder, AccLib::gComputerName, s);
    }
    // The purchase form's three lines, newest first.
    LabelRequest purchase(const char* format, const char* count, bool all = false) {
        LabelRequest r;
        r.lines = {{"I1", "2.50", "B1", "90000001", "499.5"}, {"I2", "1.00", "B2", "90000002", "20"},
                   {"I3", "3.00", "B3", "90000003", "70"}};
        r.countText = QString::fromLatin1(count);
        r.printAll = all;
        r.billNo = QStringLiteral("P00001");
        r.supplierCode = QStringLiteral("S01");
        r.caption = QStringLiteral("SHOP");
        r.format = QString::fromLatin1(format);
        return r;
    }
    QString dev() const { return AccLib::programFile(QStringLiteral("DEV.txt")); }
    std::vector<std::string> staged() {
        std::vector<std::string> out;
        for (const QSqlRecord& r : platform::select(
                 AccLib::gTempConn, QStringLiteral("SELECT Billno, SRno, ICode, BhNo, MRP, SRate, PRate, LoTNo, Company, "
                                                   "PRateinCode, NRateinCode, IEXTRA1, STYLE, Qnty, Rate FROM LOCALSLD ORDER BY rowid"))) {
            QStringList v;
            for (int i = 0; i < r.count(); ++i) v << r.value(i).toString();
            out.push_back(v.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
};

// One writer key of the purchase member: the writer's file goes to the label queue byte for byte.
TEST_P(LabelJobs, PurchaseKeysWriteAndSendTheirFile) {
    VT_REQUIRE_CUPS();
    vt::writeFile(AccLib::programFile(QStringLiteral("BRCD.txt")), "Q<QTY> <LOTNO>");
    const struct { const char* key; const char* count; const char* firstLine; const char* has; } cases[] = {
        {"Intermac", "2.9", "FMT(1,284d,120d,0,0,1)", "PRT(2,0,1)"},
        {"Intermac_Tamsel", "1", "", "P1\r\n"},
        {"TSC1", "3", "SIZE 99.1 mm, 25.4 mm", "PRINT 1,3"},
        {"Argox5", "2", "I8,1,001", "P02"},
        {"Argox4", "1", "\x02" "c0000", "Q1\r\n"},
        {"Argox1", "2.9", "Q2.9 90000001", "Q2.9 90000001\r\n"},  // the template's count as typed
    };
    for (const auto& c : cases) {
        dialogs.clear();
        vt::clearCupsDevice();
        const LabelJobOutcome out = PrintBarcodeLabels(members::kPurchase, purchase(c.key, c.count));
        EXPECT_EQ(out.status, LabelJobStatus::Printed) << c.key;
        const QByteArray file = vt::readFile(dev());
        EXPECT_TRUE(file.startsWith(QByteArray(c.firstLine) + "\r\n")) << c.key << "\n" << file.constData();
        EXPECT_TRUE(file.contains(c.has)) << c.key << "\n" << file.constData();
        EXPECT_EQ(vt::waitForCupsJob(), file) << c.key;
        EXPECT_TRUE(dialogs.prompts().isEmpty()) << c.key;
    }
    // Counts below 1 and unknown keys: nothing; the Zebra family and an empty key say so once.
    EXPECT_EQ(PrintBarcodeLabels(members::kPurchase, purchase("Intermac", "0.9")).status, LabelJobStatus::Nothing);
    EXPECT_EQ(PrintBarcodeLabels(members::kPurchase, purchase("intermac", "2")).status, LabelJobStatus::Nothing);
    dialogs.clear();
    EXPECT_EQ(PrintBarcodeLabels(members::kPurchase, purchase("Zebra1", "2")).status, LabelJobStatus::NotServed);
    EXPECT_EQ(dialogs.prompts(), QStringList{notServedMessage("Zebra1")});
    // No batch: nothing is sent, and the item and batch are named.
    LabelRequest r = purchase("Intermac", "2");
    r.lines[0].bhno = QStringLiteral("NONE");
    dialogs.clear();
    EXPECT_EQ(PrintBarcodeLabels(members::kPurchase, r).status, LabelJobStatus::NoBatch);
    EXPECT_EQ(dialogs.prompts(), QStringList{noBatchMessage("I1", "NONE")});
}

TEST_P(LabelJobs, ScreenShowsTheFileInTheViewer) {
    LabelRequest r = purchase("TSC1", "2");
    r.toScreen = true;
    EXPECT_EQ(PrintBarcodeLabels(members::kPurchase, r).status, LabelJobStatus::Shown);
    auto& viewer = platform::formInstance<frmRpt>();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_TRUE(viewer.text().contains("PRINT 1,2"));
}

// "Print All" of TSC2: every line in list order, each sent (and its command ended) before the next
// file is written; a failing command stops the run and names the line.
TEST_P(LabelJobs, PrintAllSendsEveryLineInOrder) {
    const QString rec = AccLib::programFile(QStringLiteral("rec.bin"));
    setSettings([&](printing::PrintSettings& s) {
        s.usbCommand = {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("cat \"$1\" >> \"$2\""),
                        QStringLiteral("sh"), QStringLiteral("{file}"), rec};
    });
    QByteArray expected;
    for (const auto& [icode, lot, n] : {std::tuple{"I1", "90000001", 2.0}, {"I2", "90000002", 1.0}, {"I3", "90000003", 3.0}}) {
        LabelArgs a;
        a.icode = QString::fromLatin1(icode);
        a.batch = QString::fromLatin1(lot);
        a.count = n;
        expected += layoutBytes(QStringLiteral("TSC2"), a);
    }
    const LabelJobOutcome out = PrintBarcodeLabels(members::kPurchase, purchase("TSC2", "", true));
    EXPECT_EQ(out.jobs, 3);
    EXPECT_EQ(vt::readFile(rec), expected);

    // The template: "NEXT" after each line, and the focus back to the list.
    vt::writeFile(AccLib::programFile(QStringLiteral("BRCD.txt")), "<LOTNO>");
    QFile::remove(rec);
    dialogs.clear();
    const LabelJobOutcome t = PrintBarcodeLabels(members::kPurchase, purchase("Argox1", "", true));
    EXPECT_EQ(vt::readFile(rec), QByteArray("90000001\r\n90000002\r\n90000003\r\n"));
    EXPECT_EQ(dialogs.prompts(), (QStringList{"NEXT", "NEXT", "NEXT"}));
    EXPECT_TRUE(t.focusList);

    setSettings([](printing::PrintSettings& s) { s.usbCommand = {QStringLiteral("false")}; });
    try {
        PrintBarcodeLabels(members::kPurchase, purchase("TSC2", "", true));
        ADD_FAILURE() << "a failing print command must stop the run";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Line 1 (item I1, lot 90000001)")) << e.what();
    }
}

TEST_P(LabelJobs, StagingRowsWorkedOutByHand) {
    add("SLD", {{"Billno", "P00001"}, {"Rec_Type", "P"}, {"ICode", "I1"}, {"BHNO", "B1"}, {"MRP", 499.5}, {"Qnty", 2},
                {"Free", 1}, {"Rate", 300}, {"SRNO", 1}});
    add("SLD", {{"Billno", "P00001"}, {"Rec_Type", "P"}, {"ICode", "I2"}, {"BHNO", "XX"}, {"MRP", 20}, {"Qnty", 1.5},
                {"Rate", 12}, {"SRNO", 2}});
    add("SLD", {{"Billno", "P00001"}, {"Rec_Type", "S"}, {"ICode", "I2"}, {"BHNO", "B2"}, {"Qnty", 9}, {"SRNO", 3}});
    EXPECT_EQ(QelLib::StagePurchaseLabels("P00001", runFromStart("3")), 4);
    const std::vector<std::string> bill = {
        blank("P00001", 1), blank("P00001", 2),
        "P00001|3|I1|B1|499.5|450|300|90000001|Acme|CZZ|CBZ|Cotton|Slim|2|300",
        "P00001|4|I1|B1|499.5|450|300|90000001|Acme|CZZ|CBZ|Cotton|Slim|2|300",
        "P00001|5|I1|B1|499.5|450|300|90000001|Acme|CZZ|CBZ|Cotton|Slim|2|300",
        // a missing batch: MRP and SRate 0, the cost code of 0; nothing of the line before
        "P00001|3|I2|XX|0|0|12|||AB|Z|||1.5|12",
    };
    EXPECT_EQ(staged(), bill);
    for (const char* start : {"", "0", "1", "abc"}) {
        QelLib::StageItemLabels("I2", "B2", 20, 2.5, runFromStart(QString::fromLatin1(start)));
        EXPECT_EQ(staged(), (std::vector<std::string>{"|1|I2|B2|20|18|12|90000002||AB|AC||||12", "|2|I2|B2|20|18|12|90000002||AB|AC||||12"}))
            << start;
    }
    EXPECT_EQ(QelLib::StageItemLabels("I2", "B2", 21, 2, runFromStart("2")), 0);  // no batch of that MRP
    EXPECT_EQ(staged(), std::vector<std::string>{blank("", 1)});

    // The label-design document's rows: start "1", the count plus one, then the bill's own row.
    // Each job starts the design command, which goes on by itself: each records into a file of
    // its own.
    const QString designFile = AccLib::programFile(QStringLiteral("DATABASE.BTW"));
    const auto designRecord = [&](const char* name) {
        const QString rec = AccLib::programFile(QString::fromLatin1(name));
        setSettings([&](printing::PrintSettings& s) { s.labelDesignCommand = vt::recordingCommand(rec); });
        return rec;
    };
    const QString firstRecord = designRecord("design1.txt");
    LabelRequest r = purchase("DATABASE", "2");
    r.lines[0] = {"I2", "1.00", "B2", "90000002", "20"};
    EXPECT_EQ(PrintBarcodeLabels(members::kPurchase, r).status, LabelJobStatus::Printed);
    EXPECT_EQ(staged().size(), 3u);
    EXPECT_EQ(staged()[0].rfind("|2|I2|B2|", 0), 0u);
    EXPECT_EQ(vt::waitForFile(firstRecord).trimmed(), designFile.toUtf8());
    const QString secondRecord = designRecord("design2.txt");
    r.printAll = true;
    PrintBarcodeLabels(members::kPurchase, r);
    const auto rows = staged();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].rfind("P00001|2|I1|", 0), 0u) << rows[0];
    EXPECT_EQ(rows[3].rfind("P00001|2|I2|XX|", 0), 0u) << rows[3];
    EXPECT_EQ(rows[4], blank("P00001", 1));
    EXPECT_EQ(vt::waitForFile(secondRecord).trimmed(), designFile.toUtf8());

    setSettings([](printing::PrintSettings& s) { s.labelDesignCommand.clear(); });
    dialogs.clear();
    EXPECT_EQ(PrintBarcodeLabels(members::kPurchase, r).status, LabelJobStatus::NoDesignCommand);
    EXPECT_EQ(dialogs.prompts(), QStringList{noDesignCommandMessage()});

    // A staging that fails halfway (after the emptying) leaves the previous run whole.
    const auto before = staged();
    platform::execute(AccLib::gTempConn, QStringLiteral("ALTER TABLE LOCALSLD DROP COLUMN REMARK"));
    EXPECT_ANY_THROW(QelLib::StagePurchaseLabels("P00001", runFromStart("2")));
    EXPECT_EQ(staged(), before);
    platform::execute(AccLib::gTempConn, QStringLiteral("ALTER TABLE LOCALSLD ADD COLUMN REMARK TEXT"));

    // The label report with a blank report name: the start prompt, then the message.
    dialogs.clear();
    dialogs.answerText(QStringLiteral("1"));
    r = purchase("RPTBarCode", "2");
    r.reportName = QStringLiteral("  ");
    EXPECT_EQ(PrintBarcodeLabels(members::kPurchase, r).status, LabelJobStatus::NoReportName);
    EXPECT_TRUE(dialogs.prompts().contains("Invalid File Name!!\r Please Define File !! System Parameter"))
        << dialogs.prompts().join("/").toStdString();
}

// The columns a label leaves empty hold empty text, not Null: the item labels' bill, party and
// quantities, the blank rows' bill number, and the lot number and style of a line whose batch is
// missing. Only the columns a blank row does not set stay Null.
TEST_P(LabelJobs, EmptyLabelColumnsAreEmptyText) {
    auto cells = [] {
        std::vector<std::string> out;
        for (const QSqlRecord& r : platform::select(AccLib::gTempConn, QStringLiteral("SELECT Billno, SRno, AcName, Qnty, Free, Total, "
                                                                                      "LoTNo, STYLE FROM LOCALSLD ORDER BY rowid"))) {
            QStringList v;
            for (int i = 0; i < r.count(); ++i) v << (r.isNull(i) ? QStringLiteral("<null>") : r.value(i).toString());
            out.push_back(v.join(QLatin1Char('|')).toStdString());
        }
        return out;
    };
    EXPECT_EQ(QelLib::StageItemLabels("I2", "B2", 20, 1, runFromStart("2")), 1);
    EXPECT_EQ(cells(), (std::vector<std::string>{"|1|<null>|<null>|<null>|<null>|<null>|<null>", "|2|||||90000002|"}));
    add("SLD", {{"Billno", "P00001"}, {"Rec_Type", "P"}, {"ICode", "I2"}, {"BHNO", "XX"}, {"MRP", 20}, {"Qnty", 1},
                {"Rate", 12}, {"SRNO", 1}});
    EXPECT_EQ(QelLib::StagePurchaseLabels("P00001", runFromStart("")), 1);
    EXPECT_EQ(cells(), std::vector<std::string>{"P00001|1||1||||"});
}

// The bundled label report on the page printer: a PDF job whose labels carry the item's values and
// the lot number as a Code 128 barcode that reads back; the start position's blank places first.
TEST_P(LabelJobs, LabelReportPrintsTheBundledSheet) {
    VT_REQUIRE_CUPS();
    VT_REQUIRE_PROGRAM("pdftotext");
    VT_REQUIRE_PROGRAM("zbarimg");
    setSettings([](printing::PrintSettings& s) { s.pagePrinter = vt::cupsQueue(); });
    LabelRequest r = purchase("RPTBarCode", "2");
    r.reportName = QStringLiteral("BARCODE.RPT");
    dialogs.answerText(QStringLiteral("3"));
    vt::clearCupsDevice();
    EXPECT_EQ(PrintBarcodeLabels(members::kPurchase, r).status, LabelJobStatus::Printed);
    EXPECT_EQ(staged().size(), 4u);
    EXPECT_EQ(staged()[0], blank("", 1));
    const QByteArray job = vt::waitForCupsJob();
    ASSERT_TRUE(job.startsWith("%PDF")) << job.left(20).toStdString();
    const QString pdf = QDir(folder()).filePath(QStringLiteral("labels.pdf"));
    vt::writeFile(pdf, job);
    const QString text = vt::pdfPages(pdf).join(QLatin1Char('\n'));
    EXPECT_EQ(text.count(QStringLiteral("MRP 499.50")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Shirt"))) << text.toStdString();
    const QStringList codes = vt::pdfBarcodes(pdf);  // the reader names a repeated symbol once
    EXPECT_FALSE(codes.isEmpty());
    EXPECT_EQ(codes.count(QStringLiteral("90000001")), codes.size()) << codes.join(',').toStdString();
}

// The label report's sheet has as many labels side by side as PMETER.BARC says (empty, 0 or
// below: one; a fraction: the nearest whole number), the start position's blank places counted
// along those rows; the lot number's barcode still reads back.
TEST_P(LabelJobs, LabelReportTakesTheLabelsAcrossFromTheParameter) {
    VT_REQUIRE_CUPS();
    VT_REQUIRE_PROGRAM("pdftotext");
    VT_REQUIRE_PROGRAM("zbarimg");
    setSettings([](printing::PrintSettings& s) { s.pagePrinter = vt::cupsQueue(); });
    const struct { const char* barc; const char* start; const char* count; std::vector<int> perRow; } cases[] = {
        {"2", "2", "5", {1, 2, 2}},   // one blank place, then two labels a row
        {"2.5", "1", "3", {2, 1}},
        {"3", "2", "4", {2, 2}},
        {"0", "1", "2", {1, 1}},
        {"", "2", "2", {1, 1}},
    };
    for (const auto& c : cases) {
        platform::execute(AccLib::gMasterConn, QStringLiteral("UPDATE PMETER SET BARC = ?"),
                          {*c.barc ? QVariant(QString::fromLatin1(c.barc)) : QVariant()});
        LabelRequest r = purchase("RPTBarCode", c.count);
        r.reportName = QStringLiteral("BARCODE.RPT");
        dialogs.clear();
        dialogs.answerText(QString::fromLatin1(c.start));
        vt::clearCupsDevice();
        ASSERT_EQ(PrintBarcodeLabels(members::kPurchase, r).status, LabelJobStatus::Printed) << c.barc;
        const QByteArray job = vt::waitForCupsJob();
        ASSERT_TRUE(job.startsWith("%PDF")) << c.barc;
        const QString pdf = QDir(folder()).filePath(QStringLiteral("across.pdf"));
        vt::writeFile(pdf, job);
        std::vector<int> perRow;
        for (const QString& line : vt::pdfPages(pdf).join(QLatin1Char('\n')).split(QLatin1Char('\n')))
            if (const int n = int(line.count(QStringLiteral("MRP 499.50"))); n > 0) perRow.push_back(n);
        EXPECT_EQ(perRow, c.perRow) << "BARC " << c.barc << "\n" << vt::pdfPages(pdf).join('\n').toStdString();
        if (QLatin1String(c.barc) == QLatin1String("2")) {
            const QStringList codes = vt::pdfBarcodes(pdf);
            EXPECT_FALSE(codes.isEmpty());
            EXPECT_EQ(codes.count(QStringLiteral("90000001")), codes.size()) << codes.join(',').toStdString();
        }
    }
}

// More labels across than the layout's page holds (the bundled sheet has room for three labels of
// 63 mm) is refused with the setting to change, and nothing is printed: the labels past the
// right margin would otherwise be lost off the stock. Three, the most that fit, still prints.
TEST_P(LabelJobs, LabelsAcrossWiderThanThePageAreRefused) {
    VT_REQUIRE_CUPS();
    setSettings([](printing::PrintSettings& s) { s.pagePrinter = vt::cupsQueue(); });
    for (const char* barc : {"4", "40", "3.6"}) {
        platform::execute(AccLib::gMasterConn, QStringLiteral("UPDATE PMETER SET BARC = ?"), {QString::fromLatin1(barc)});
        LabelRequest r = purchase("RPTBarCode", "2");
        r.reportName = QStringLiteral("BARCODE.RPT");
        dialogs.clear();
        dialogs.answerText(QStringLiteral("1"));
        vt::clearCupsDevice();
        try {
            PrintBarcodeLabels(members::kPurchase, r);
            ADD_FAILURE() << "BARC " << barc << " was printed";
        } catch (const platform::ReportError& e) {
            const QString text = QString::fromUtf8(e.what());
            const QString across = QString::number(std::nearbyint(QString::fromLatin1(barc).toDouble()));
            EXPECT_TRUE(text.contains(across + QStringLiteral(" labels side by side do not fit"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("room for 3 labels of 63 mm"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("\"Column in Label\""))) << text.toStdString();
        }
        EXPECT_EQ(vt::readFile(vt::cupsDevice()), QByteArray()) << barc;
    }
    platform::execute(AccLib::gMasterConn, QStringLiteral("UPDATE PMETER SET BARC = 3"));
    LabelRequest r = purchase("RPTBarCode", "2");
    r.reportName = QStringLiteral("BARCODE.RPT");
    dialogs.clear();
    dialogs.answerText(QStringLiteral("1"));
    vt::clearCupsDevice();
    EXPECT_EQ(PrintBarcodeLabels(members::kPurchase, r).status, LabelJobStatus::Printed);
    EXPECT_TRUE(vt::waitForCupsJob().startsWith("%PDF"));
}

}  // namespace

VT_BOTH_ENGINES(LabelJobs);
