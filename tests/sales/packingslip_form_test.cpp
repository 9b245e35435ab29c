// The packing-slip window walked as an operator would: the account picked by Enter, the add's
// refusal, a line taken from "Select from Invoice", Save storing the slip and emptying the
// header, the slip list opening a slip that is changed and saved again, the print through the
// template and through the report, the slip deleted from the list's row, the courier manifest
// and its export.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

#include "core/accvalues.h"
#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/rows.h"
#include "platform/widgets.h"
#include "platform/xlsx.h"
#include "sales/frmPackingSlip.h"
#include "printing/settings.h"
#include "support/cups.h"
#include "support/fixture.h"
#include "support/workbook.h"

using namespace platform;

namespace {

class PackingSlipForm : public vt::FormTest<frmPackingSlip> {
protected:
    void SetUp() override {
        vt::FormTest<frmPackingSlip>::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        AccLib::gShortDateFormat = QStringLiteral("dd/MM/yyyy");
        company("INSERT INTO HEAD (AcNo, AcName, CNAME, PhNo, MNo, EMail, Add1, Add2, ADD3, PIN) "
                "VALUES ('C1', 'Asha Stores', 'Asha', '0221', '98200', 'asha@x.in', 'Lane 1', 'Fort', 'Mumbai', '400001')");
        company("INSERT INTO HEAD (AcNo, AcName, MNo) VALUES ('C2', 'Bala Traders', '98300')");
        company("INSERT INTO SALE (Sr, BillNo, VDate, AcNo, Mobile) VALUES ('S', 'S001', ?, 'C1', '98200')", {QDate(2026, 3, 1)});
        for (auto [code, name, q] : {std::tuple{"I1", "Soap", 5.0}, std::tuple{"I2", "Rice", 2.0}})
            company("INSERT INTO SLD (Sr, BillNo, VDate, AcNo, ICode, IName, BhNo, Qnty, Free, Rate, Total, Rec_Type, PONO) "
                    "VALUES ('S', 'S001', ?, 'C1', ?, ?, 'B1', ?, 0, 10, ?, 'S', 'PO9')",
                    {QDate(2026, 3, 1), QString::fromLatin1(code), QString::fromLatin1(name), q, q * 10});
    }
    static std::vector<std::string> rows(const char* sql) {
        std::vector<std::string> out;
        for (const QSqlRecord& r : platform::select(AccLib::gConn, QString::fromLatin1(sql))) {
            QStringList f;
            for (int i = 0; i < r.count(); ++i) f << AccLib::NullToStr(r.value(i));
            out.push_back(f.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
    // The account by Enter on the empty name box, a letter typed into the shown list, Enter.
    void pickAccount() {
        vt::enter(f->txtAcName);
        ASSERT_TRUE(f->LVCustomer->isVisible());
        EXPECT_EQ(f->LVCustomer->count(), 2);
        vt::type(f->txtAcName, QStringLiteral("As"));
        ASSERT_EQ(f->LVCustomer->count(), 1);
        vt::enter(f->txtAcName);
        EXPECT_TRUE(vt::focusIsOn(f->txtBox));
    }
    void box() {
        vt::retype(f->txtX, QStringLiteral("30"));
        vt::retype(f->txtY, QStringLiteral("20"));
        vt::retype(f->txtZ, QStringLiteral("5"));
        vt::retype(f->txtWT, QStringLiteral("1.5"));
        vt::retype(f->txtAirwayBill, QStringLiteral("AWB77"));
        vt::retype(f->txtRefNo, QStringLiteral("2"));
    }
    // "Select from Invoice" (unless a refused add left the list shown), then a double click on
    // the row of that code.
    void takeLine(const QString& code) {
        if (!f->LV2->isVisible()) vt::click(f->Command1);
        ASSERT_TRUE(f->LV2->isVisible());
        for (int r = 0; r < f->LV2->count(); ++r)
            if (f->LV2->itemText(r, 3) == code) {
                vt::doubleClickRow(f->LV2, r);
                return;
            }
        FAIL() << "not offered: " << code.toStdString();
    }
    void listRow(int row) {
        f->MSGrid1->setRow(row);
        f->MSGrid1->setCol(1);
    }
    frmPackingSlip* f = nullptr;
};

TEST_P(PackingSlipForm, ASlipBuiltSavedReopenedPrintedAndDeleted) {
    f = open();
    ASSERT_NE(f, nullptr);
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(f->txtPackingSlip->text(), QStringLiteral("1"));
    EXPECT_EQ(f->txtVdate->Text(), today);
    EXPECT_TRUE(f->Check1->isChecked());
    pickAccount();
    EXPECT_EQ(f->txtAcNo->text(), QStringLiteral("C1"));
    EXPECT_EQ(f->txtAcName->text(), QStringLiteral("Asha Stores"));
    EXPECT_EQ(f->txtMobile->text(), QStringLiteral("0221 98200"));
    EXPECT_EQ(f->txtadd3->text(), QStringLiteral("Mumbai"));

    // No box yet: the add is refused and the focus goes to the length.
    dialogs.answer(vbOK);
    takeLine(QStringLiteral("I1"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, QStringLiteral("Invalid lenth !!"));
    EXPECT_TRUE(vt::focusIsOn(f->txtX));
    box();
    f->txtCOD->setCurrentIndex(1);
    takeLine(QStringLiteral("I1"));
    EXPECT_FALSE(f->LV2->isVisible());
    EXPECT_EQ(f->MSGRID->TextMatrix(1, 6), QStringLiteral("Soap"));
    EXPECT_EQ(f->MSGRID->Rows(), 3);
    takeLine(QStringLiteral("I2"));
    EXPECT_EQ(f->txtTQty->text(), QStringLiteral("7"));
    EXPECT_EQ(f->txtTitem->text(), QStringLiteral("2"));
    // Nothing is stored before the save.
    EXPECT_EQ(vt::count(QStringLiteral("PSLIP")), 0);

    dialogs.clear();
    vt::click(f->Command3);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(rows("SELECT SLIPNO, ICODE, QNTY, ACNO, MOBILE, X, Y, Z, WT, AIRWAY, COD, REFNO, TQTY, TITEM FROM PSLIP ORDER BY ICODE"),
              (std::vector<std::string>{"1|I1|5|C1|0221 98200|30|20|5|1.5|AWB77|NON COD|2|7|2",
                                        "1|I2|2|C1|0221 98200|30|20|5|1.5|AWB77|NON COD|2|7|2"}));
    // The next slip: the header emptied but for the date and the type.
    EXPECT_EQ(f->txtPackingSlip->text(), QStringLiteral("2"));
    EXPECT_EQ(f->mSavedSlipNo, QStringLiteral("1"));
    for (QLineEdit* b : {f->txtAcNo, f->txtAcName, f->txtMobile, f->txtX, f->txtWT, f->txtAirwayBill, f->txtRefNo})
        EXPECT_TRUE(b->text().isEmpty()) << b->objectName().toStdString();
    EXPECT_EQ(f->txtCOD->currentText(), QStringLiteral("NON COD"));
    EXPECT_EQ(f->txtVdate->Text(), today);
    EXPECT_EQ(f->MSGRID->Rows(), 2);

    // The box size stored is offered and fills the three boxes.
    f->txtBox->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(f->txtBox->count(), 1);
    EXPECT_EQ(f->txtBox->itemText(0), QStringLiteral("30X20X05"));
    f->txtBox->setCurrentIndex(0);
    emit f->txtBox->activated(0);
    EXPECT_EQ(f->txtX->text() + f->txtY->text() + f->txtZ->text(), QStringLiteral("30205"));

    // The list, newest first; Edit opens the slip of the chosen row.
    vt::click(f->Command6);
    ASSERT_TRUE(f->Frame1->isVisible());
    EXPECT_EQ(f->MSGrid1->Cols(), 25);
    EXPECT_EQ(f->MSGrid1->Rows(), 4);
    EXPECT_EQ(f->MSGrid1->TextMatrix(1, 5), QStringLiteral("I2"));
    EXPECT_EQ(f->MSGrid1->TextMatrix(1, 23), QStringLiteral("98200"));
    listRow(2);
    vt::click(f->Command8);
    EXPECT_FALSE(f->Frame1->isVisible());
    EXPECT_EQ(f->txtPackingSlip->text(), QStringLiteral("1"));
    EXPECT_EQ(f->txtAirwayBill->text(), QStringLiteral("AWB77"));
    EXPECT_EQ(f->txtTitem->text(), QStringLiteral("2"));
    // Its rice line taken out, the weight changed, saved again under its number.
    for (int r = 1; r < f->MSGRID->Rows(); ++r)
        if (f->MSGRID->TextMatrix(r, 5) == QLatin1String("I2")) f->MSGRID->setRow(r);
    dialogs.answer(vbYes);
    vt::click(f->Command4);
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("DO YOU WANT TO DELETE THIS RECORD ?"));
    EXPECT_EQ(f->txtTitem->text(), QStringLiteral("1"));
    EXPECT_EQ(vt::count(QStringLiteral("PSLIP")), 2) << "the stored slip changes only at the save";
    vt::retype(f->txtWT, QStringLiteral("3"));

    // Print from the template: the save, then "DEV.txt", and No sends nothing.
    vt::writeFile(QDir(folder()).filePath(QStringLiteral("PSLIP.txt")), "<ACNAME> <WT> <SIZE> <AIRWAYNO>");
    dialogs.clear();
    dialogs.answer(vbNo);
    vt::click(f->cmdPrint);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, QStringLiteral("ARE YOU SURE TO PRINT ?"));
    EXPECT_EQ(dialogs.shown()[0].title, platform::versionCompany());
    EXPECT_EQ(rows("SELECT SLIPNO, ICODE, WT, TQTY, TITEM FROM PSLIP"), (std::vector<std::string>{"1|I1|3|5|1"}));
    EXPECT_EQ(vt::readFile(QDir(folder()).filePath(QStringLiteral("DEV.txt"))), QByteArray("Asha Stores 3 30X20X5 AWB77\r\n"));
    EXPECT_EQ(f->txtPackingSlip->text(), QStringLiteral("2"));
    // Print again at once: the new, empty slip prints nothing.
    dialogs.clear();
    QFile::remove(QDir(folder()).filePath(QStringLiteral("DEV.txt")));
    vt::click(f->cmdPrint);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("DEV.txt"))));

    // The slip list's Delete removes the slip of its selected row.
    vt::click(f->Command6);
    ASSERT_EQ(f->MSGrid1->Rows(), 3);
    listRow(1);
    dialogs.clear();
    dialogs.answer(vbYes);
    vt::click(f->Command7);
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral("DO YOU WANT TO DELETE ALL RECORDS FROM THIS PACKING SLIP ?"));
    EXPECT_EQ(vt::count(QStringLiteral("PSLIP")), 0);
    EXPECT_EQ(f->MSGrid1->Rows(), 2);
}

TEST_P(PackingSlipForm, TheReportPrintAndTheManifestWithItsExport) {
    f = open();
    ASSERT_NE(f, nullptr);
    master("DELETE FROM PMETER");
    master("INSERT INTO PMETER (ManifestSenderStore, ManifestCustomerCode) VALUES ('Store 1', 'CC9')");
    pickAccount();
    box();
    takeLine(QStringLiteral("I1"));
    f->Check1->setChecked(false);
    const int windows = QApplication::topLevelWidgets().size();
    dialogs.clear();
    vt::click(f->cmdPrint);
    EXPECT_TRUE(dialogs.shown().empty());
    bool shown = false;
    for (QWidget* w : QApplication::topLevelWidgets()) shown = shown || w->windowTitle() == QLatin1String("Sale Invoice");
    EXPECT_TRUE(shown);
    EXPECT_GT(QApplication::topLevelWidgets().size(), windows);
    EXPECT_EQ(vt::count(QStringLiteral("PSLIP")), 1);

    vt::click(f->Command6);
    vt::retype(f->txtVVDate, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    vt::click(f->Command2);
    EXPECT_EQ(f->MSGrid1->Cols(), 29);
    ASSERT_EQ(f->MSGrid1->Rows(), 3);
    EXPECT_EQ(f->MSGrid1->TextMatrix(1, 1), QStringLiteral("AWB77"));
    EXPECT_EQ(f->MSGrid1->TextMatrix(1, 4), QStringLiteral("Store 1"));
    EXPECT_EQ(f->MSGrid1->TextMatrix(1, 26), QStringLiteral("5"));
    EXPECT_EQ(f->MSGrid1->TextMatrix(1, 27), QStringLiteral("CC9"));
    QStringList opened;
    platform::setSpreadsheetOpenHook([&](const QString& path) {
        opened << path;
        return true;
    });
    vt::click(f->cmdExport);
    platform::setSpreadsheetOpenHook({});
    ASSERT_EQ(opened.size(), 1);
    const std::map<QString, QString> cells = vt::sheetCells(opened[0]);
    EXPECT_EQ(cells.at(QStringLiteral("B1")), QStringLiteral("Airway Bill"));
    EXPECT_EQ(cells.at(QStringLiteral("AB1")), QStringLiteral("Are Customer Code"));
    EXPECT_EQ(cells.at(QStringLiteral("B2")), QStringLiteral("AWB77"));
    EXPECT_EQ(cells.count(QStringLiteral("AC2")), 0u);
    EXPECT_TRUE(dialogs.shown().empty());
}

// Yes to the question sends "DEV.txt" as it was written to this counter's text printer.
TEST_P(PackingSlipForm, YesPrintsTheFilledTemplateOnTheCountersTextPrinter) {
    VT_REQUIRE_CUPS();
    printing::PrintSettings ps;
    ps.textQueue = vt::cupsQueue();
    printing::writePrintSettings(AccLib::gProgramFolder, AccLib::gComputerName, ps);
    vt::writeFile(QDir(folder()).filePath(QStringLiteral("PSLIP.txt")), "TO <ACNAME>\r\nAWB <AIRWAYNO> PO <PONO>");
    f = open();
    ASSERT_NE(f, nullptr);
    pickAccount();
    box();
    takeLine(QStringLiteral("I1"));
    vt::clearCupsDevice();
    dialogs.clear();
    dialogs.answer(vbYes);
    vt::click(f->cmdPrint);
    EXPECT_EQ(vt::waitForCupsJob(), QByteArray("TO Asha Stores\r\nAWB AWB77 PO PO9\r\n"));
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("ARE YOU SURE TO PRINT ?")});
}

VT_BOTH_ENGINES(PackingSlipForm);

}  // namespace
