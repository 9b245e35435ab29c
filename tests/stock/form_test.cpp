// The Stock Entry screen driven as an operator would: opening, the product by name and by
// barcode, the Enter and Esc chain with the cancel question, the save and its refusals, Edit of
// a changed opening quantity, the Delete guard and question, Bar Code, the net rate, the frame's
// place, and the main menu's button. Both engines.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTreeWidget>

#include "admin/menuforms.h"
#include "masters/frmProduct.h"
#include "platform/behaviours.h"
#include "platform/widgets.h"
#include "stock/frmStockEntry.h"
#include "stock_support.h"

using namespace platform;

namespace {

class StockEntryForm : public stest::StockTest {
protected:
    void SetUp() override {
        stest::StockTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        master("DELETE FROM PMETER");
        master("INSERT INTO PMETER (BARGEN, CAP_COLOUR, CAP_SSIZE) VALUES ('ICODE+MRP', 'Shade', 'Fit')");
    }
    frmStockEntry* open() {
        f = showForm<frmStockEntry>();
        vt::waitActive(f);
        return f;
    }
    // The product by name, through the pick list.
    void pickShirt() {
        vt::type(f->txtIName, QStringLiteral("sh"));
        vt::enter(f->txtIName);
    }
    QString lastPrompt() const { return dialogs.prompts().isEmpty() ? QString() : dialogs.prompts().back(); }
    QStringList headers() const {
        QStringList h;
        for (int i = 0; i < f->LV1->columnCount(); ++i) h << f->LV1->columnHeader(i);
        return h;
    }
    frmStockEntry* f = nullptr;
};

TEST_P(StockEntryForm, OpensWithItsListsSettingsAndHeaders) {
    // The headers before the first load.
    frmStockEntry fresh;
    QStringList before;
    for (int i = 0; i < fresh.LV1->columnCount(); ++i) before << fresh.LV1->columnHeader(i);
    EXPECT_EQ(before, (QStringList{"Batch", "Op Qty", "Cur Qty", "Mrp", "Sale Rate", "Pur Rate", "Net Rate", "Tax", "LotNo",
                                   "PCode", "SSIZE", "", "MFG", "EXP", "Style", "ID", "", ""}));
    open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Stock Entry"));
    EXPECT_EQ(f->lblBanner->text(), QStringLiteral("STOCK ENTRY"));
    EXPECT_EQ(f->names()->stringList(), (QStringList{"Dal", "Rice", "Shirt", "Soap"}));
    EXPECT_EQ(f->txtTax->count(), 2);  // the sale codes only
    EXPECT_EQ(f->txtTax->itemText(0), QStringLiteral("M10"));
    EXPECT_EQ(f->txtBrand->count(), 2);
    EXPECT_TRUE(f->OpScreen->isChecked());
    EXPECT_EQ(f->mBarGen, QStringLiteral("ICODE+MRP"));
    EXPECT_EQ(f->txtColourcap1->text(), QStringLiteral("Shade"));
    EXPECT_TRUE(vt::focusIsOn(f->txtIName));
    EXPECT_EQ(f->ListofItem->y(), f->txtIName->y() + f->txtIName->height() + twips(50));
    EXPECT_EQ(f->ListofItem->x(), f->txtIName->x());
    EXPECT_FALSE(isShown(f->PtBarcode));
    pickShirt();
    EXPECT_EQ(headers().mid(10), (QStringList{"Shade", "Fit", "MFG", "EXP", "STYLE", "Company/Brand", "Fit Tyle", "ID"}));
    EXPECT_EQ(f->LV1->headerItem()->textAlignment(1) & Qt::AlignRight, Qt::AlignRight);
    // The frame: centred across, 500 twips above the middle.
    f->resize(900, 600);
    EXPECT_EQ(f->Frame1->x(), (900 - f->Frame1->width()) / 2);
    EXPECT_EQ(f->Frame1->y(), (600 - f->Frame1->height()) / 2 - twips(500));
    // The main menu's "Stock Entry" opens this screen.
    const admin::MenuForm* m = admin::menuForm(QStringLiteral("cmdStockEntry"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->form, QString::fromLatin1(frmStockEntry::kName));
}

TEST_P(StockEntryForm, CaptionsWithoutAParameterRow) {
    master("DELETE FROM PMETER");
    open();
    pickShirt();
    EXPECT_EQ(headers().mid(10, 2), (QStringList{"Colour", "Size"}));
    EXPECT_TRUE(f->mBarGen.isEmpty());
}

TEST_P(StockEntryForm, ProductByNameAndByBarcode) {
    batch({{"ICode", "A1"}, {"Bhno", "B2"}, {"OpQty", 1}, {"CurQty", 1}});
    // Every column of the list shown: numbers in "#0.00", texts as stored, Null empty (in a
    // number column too), the row key as its number.
    batch({{"ICode", "A1"}, {"Bhno", "B1"}, {"OpQty", 2}, {"CurQty", 2}, {"Mrp", 1234.565}, {"SRate", 120},
           {"PRate", QVariant()}, {"NRate", 0.005}, {"STax", "S5"}, {"LotNo", "90000001"}, {"PCode", QVariant()},
           {"Colour", "RED"}, {"SSize", ""}, {"MFG", "01/2026"}, {"EXP", QVariant()}, {"Style", "S1"},
           {"Company", "Acme"}, {"FIT", "Slim"}});
    const QString b1 = platform::scalar(AccLib::gConn, QStringLiteral("SELECT ID FROM BATCH WHERE Bhno = 'B1'")).toString();
    open();
    // Type-ahead: the first name beginning with the text, whatever its case.
    vt::type(f->txtIName, QStringLiteral("s"));
    EXPECT_TRUE(isShown(f->ListofItem));
    EXPECT_EQ(listText(f->ListofItem), QStringLiteral("Shirt"));
    vt::type(f->txtIName, QStringLiteral("o"));
    EXPECT_EQ(listText(f->ListofItem), QStringLiteral("Soap"));
    vt::key(f->txtIName, Qt::Key_Escape);
    EXPECT_FALSE(isShown(f->ListofItem));
    vt::retype(f->txtIName, QStringLiteral("shi"));
    vt::enter(f->txtIName);
    EXPECT_EQ(f->txtIName->currentText(), QStringLiteral("Shirt"));
    EXPECT_TRUE(vt::focusIsOn(f->txtBatchStyle));
    EXPECT_EQ(f->txtICode->currentText(), QStringLiteral("A1"));
    EXPECT_EQ(f->txtTax->currentText(), QStringLiteral("S5"));
    EXPECT_EQ(f->txtBrand->currentText(), QStringLiteral("Acme"));
    ASSERT_EQ(f->LV1->count(), 2);
    QStringList shown;
    for (int i = 0; i < f->LV1->columnCount(); ++i) shown << f->LV1->itemText(0, i);
    // In batch-number order.
    EXPECT_EQ(shown, (QStringList{"B1", "2.00", "2.00", "1234.57", "120.00", "", "0.01", "S5", "90000001", "", "RED", "",
                                  "01/2026", "", "S1", "Acme", "Slim", b1}));

    // The box's own drop-down opens the pick list.
    f->txtIName->showPopup();
    EXPECT_TRUE(isShown(f->ListofItem));
    vt::key(f->txtIName, Qt::Key_Escape);
    // Enter in an empty name box opens the pick list.
    vt::retype(f->txtIName, QString());
    vt::enter(f->txtIName);
    EXPECT_TRUE(isShown(f->ListofItem));
    vt::key(f->txtIName, Qt::Key_Escape);

    // The barcode: code, name and tax; the brand is left alone.
    setFieldText(f->txtBrand, QStringLiteral("Lux"));
    vt::type(f->aBarCode, QStringLiteral("90000005"));
    vt::enter(f->aBarCode);
    EXPECT_EQ(f->txtICode->currentText(), QStringLiteral("D4"));
    EXPECT_EQ(f->txtIName->currentText(), QStringLiteral("Dal"));
    EXPECT_EQ(f->txtBrand->currentText(), QStringLiteral("Lux"));
    EXPECT_TRUE(vt::focusIsOn(f->txtBatchStyle));
    EXPECT_EQ(f->LV1->count(), 0);
    // A barcode of no product leaves the boxes; an empty box does nothing at all.
    batch({{"ICode", "D4"}, {"Bhno", "X"}});
    vt::retype(f->aBarCode, QStringLiteral("nothing"));
    vt::leave(f->aBarCode, f->txtColour);
    EXPECT_EQ(f->txtICode->currentText(), QStringLiteral("D4"));
    EXPECT_EQ(f->LV1->count(), 1);
    company("DELETE FROM BATCH WHERE ICode = 'D4'");
    vt::retype(f->aBarCode, QString());
    vt::leave(f->aBarCode, f->txtColour);
    EXPECT_EQ(f->LV1->count(), 1);
    EXPECT_TRUE(dialogs.prompts().isEmpty());

    // F10 opens the product master; a product saved meanwhile reaches the list through Refresh.
    item("E5", "Eggs", "", 0, "S5", "");
    EXPECT_FALSE(f->names()->stringList().contains(QStringLiteral("Eggs")));
    vt::click(f->Command1);
    EXPECT_EQ(f->names()->stringList(), (QStringList{"Dal", "Eggs", "Rice", "Shirt", "Soap"}));
    f->txtIName->setFocus();
    vt::key(f->txtIName, Qt::Key_F10);
    ASSERT_NE(findForm<frmProduct>(), nullptr);
    EXPECT_TRUE(findForm<frmProduct>()->isVisible());
}

TEST_P(StockEntryForm, TypeAheadSelectsTheFirstShownNameOfTheText) {
    // Names sharing a beginning, in other letter cases, one twice, and letters beyond A to Z that
    // an engine may order apart from their small letters (the list then is not in the order of
    // the names without regard to case).
    const QString ecru = QStringLiteral("\u00C9cru"), eclat = QStringLiteral("\u00E9clat"), ete = QStringLiteral("\u00C9t\u00E9");
    for (const auto& [code, name] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("S2"), QStringLiteral("SOAP")}, {QStringLiteral("S3"), QStringLiteral("Soap")},
             {QStringLiteral("S4"), QStringLiteral("soap powder")}, {QStringLiteral("S5"), QStringLiteral("Soapnut")},
             {QStringLiteral("E1"), ecru}, {QStringLiteral("E2"), eclat}, {QStringLiteral("E3"), ete}})
        company("INSERT INTO PRODUCT (Icode, IName, LotNo, Weighingscale, STax, CurQty) VALUES (?, ?, '', 0, 'S5', 0)",
                {code, name});
    open();
    const QStringList names = f->names()->stringList();
    ASSERT_EQ(names.size(), 11);
    // The selection: of the names that begin with the text, the one the list shows first.
    const auto firstShownOf = [&](const QStringList& beginning) {
        int row = -1;
        for (const QString& n : beginning)
            if (const int r = int(names.indexOf(n)); r >= 0 && (row < 0 || r < row)) row = r;
        return row;
    };
    const QStringList soaps = {"Soap", "SOAP", "soap powder", "Soapnut"};
    const struct {
        QString typed;
        QStringList beginning;  // the names that begin with it
    } cases[] = {
        {QStringLiteral("s"), QStringList{"Shirt"} + soaps},
        {QStringLiteral("SO"), soaps},
        {QStringLiteral("sOaP "), {"soap powder"}},
        {QStringLiteral("soapn"), {"Soapnut"}},
        {QStringLiteral("\u00E9"), {ecru, eclat, ete}},
        {QStringLiteral("\u00E9C"), {ecru, eclat}},
        {QStringLiteral("\u00C9CL"), {eclat}},
        {QStringLiteral("\u00E9T"), {ete}},
        {QStringLiteral("\u00E9clat "), {}},
        {QStringLiteral("d"), {"Dal"}},
        {QStringLiteral("x"), {}},
        {QStringLiteral("soap powder 2"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        f->txtIName->setEditText(c.typed);  // as a text pasted in (the test's keys are A to Z only)
        EXPECT_TRUE(isShown(f->ListofItem));
        EXPECT_EQ(listIndex(f->ListofItem), firstShownOf(c.beginning));
    }
    // A product saved meanwhile: after Refresh the list's search finds it.
    item("A0", "Aaron", "", 0, "S5", "");
    vt::click(f->Command1);
    vt::retype(f->txtIName, QStringLiteral("aa"));
    EXPECT_EQ(listText(f->ListofItem), QStringLiteral("Aaron"));
    vt::retype(f->txtIName, QStringLiteral("RI"));
    EXPECT_EQ(listText(f->ListofItem), QStringLiteral("Rice"));
}

TEST_P(StockEntryForm, EnterChainAndTheCancelQuestion) {
    open();
    pickShirt();
    const std::vector<std::pair<QWidget*, QWidget*>> chain = {
        {f->txtBatchStyle, f->txtColour}, {f->txtColour, f->txtSize},   {f->txtSize, f->txtOpQty},
        {f->txtOpQty, f->txtMRP},         {f->txtMRP, f->txtSRate},     {f->txtSRate, f->txtPRate},
        {f->txtPRate, f->txtTax},         {f->txtTax, f->txtNRate},     {f->txtNRate, f->txtMfgDate},
        {f->txtMfgDate, f->txtExPdate},   {f->txtExPdate, f->txtPCode}, {f->txtPCode, f->cmdAddSave},
    };
    for (const auto& [from, to] : chain) {
        from->setFocus();
        vt::enter(from);
        EXPECT_TRUE(vt::focusIsOn(to)) << from->objectName().toStdString() << " " << chain.size();
    }
    // Esc: Batch/Style to the barcode box, colour and size do nothing, the rest ask.
    vt::key(f->txtBatchStyle, Qt::Key_Escape);
    EXPECT_TRUE(vt::focusIsOn(f->aBarCode));
    vt::key(f->txtColour, Qt::Key_Escape);
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    vt::retype(f->txtMRP, QStringLiteral("99"));
    vt::retype(f->txtOpQty, QStringLiteral("5"));
    dialogs.answer(vbNo);
    vt::key(f->txtMRP, Qt::Key_Escape);
    EXPECT_EQ(lastPrompt(), QStringLiteral("Do you want Cancel ?"));
    EXPECT_EQ(dialogs.shown().back().style, vbYesNo | vbInformation);
    EXPECT_EQ(f->txtMRP->Text(), QStringLiteral("99"));
    dialogs.answer(vbYes);
    vt::key(f->txtMRP, Qt::Key_Escape);
    EXPECT_TRUE(f->txtMRP->Text().isEmpty());
    EXPECT_TRUE(f->txtOpQty->Text().isEmpty());
    EXPECT_TRUE(vt::focusIsOn(f->txtBatchStyle));  // the batch-number box is not shown
    EXPECT_EQ(f->txtIName->currentText(), QStringLiteral("Shirt"));
}

TEST_P(StockEntryForm, SaveAndItsRefusals) {
    open();
    pickShirt();
    vt::retype(f->txtMRP, QStringLiteral("125.5"));
    vt::retype(f->txtOpQty, QStringLiteral("10"));
    // The refusals in their order, each with its focus; nothing written.
    const struct {
        std::function<void()> set;
        const char* text;
        QWidget* focus;
    } refusals[] = {
        {[&] { setFieldText(f->txtIName, QStringLiteral("Shirts")); }, "Invalid Product !!", f->txtIName},
        {[&] { setFieldText(f->txtIName, QStringLiteral("Shirt")); }, "Invalid Batch/Style !!", f->txtBatchStyle},
        {[&] { f->txtBatchStyle->setText(QStringLiteral("S")); }, "Invalid Entry !!", f->txtPCode},
        {[&] {
             f->txtPCode->setText(QStringLiteral("PC1"));
             setFieldText(f->txtTax, QStringLiteral("ZZ"));
         },
         "Invalid Tax Code !!", f->txtTax},
    };
    for (const auto& r : refusals) {
        r.set();
        dialogs.clear();
        vt::click(f->cmdAddSave);
        EXPECT_EQ(dialogs.prompts(), QStringList{QString::fromLatin1(r.text)});
        EXPECT_EQ(dialogs.shown().back().style, vbCritical);
        EXPECT_TRUE(vt::focusIsOn(r.focus)) << r.text;
    }
    EXPECT_EQ(f->txtSize->Text(), QStringLiteral("NILL"));
    EXPECT_EQ(f->txtColour->text(), QStringLiteral("NILL"));
    EXPECT_EQ(vt::count("BATCH"), 0);

    // An unknown rule refuses, naming the setting, and keeps the entry.
    setFieldText(f->txtTax, QStringLiteral("S5"));
    f->mBarGen = QStringLiteral("NONSENSE");
    dialogs.clear();
    vt::click(f->cmdAddSave);
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().front().contains(QStringLiteral("Auto Barcode:")));
    EXPECT_EQ(f->txtMRP->Text(), QStringLiteral("125.5"));
    EXPECT_EQ(vt::count("BATCH"), 0);

    f->mBarGen = QStringLiteral("ICODE+MRP");
    dialogs.clear();
    vt::click(f->cmdAddSave);
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << lastPrompt().toStdString();
    EXPECT_EQ(vt::one("SELECT Bhno || '/' || LotNo FROM BATCH WHERE ICode = 'A1'"), "A1125.50/90000001");
    EXPECT_DOUBLE_EQ(productStock("A1"), 10);
    ASSERT_EQ(f->LV1->count(), 1);
    EXPECT_EQ(f->LV1->itemText(0, 8), QStringLiteral("90000001"));
    EXPECT_TRUE(f->txtMRP->Text().isEmpty());
    EXPECT_TRUE(f->txtOpQty->Text().isEmpty());
    EXPECT_TRUE(f->txtBHNo->text().isEmpty());
    EXPECT_EQ(f->txtBatchStyle->text(), QStringLiteral("S"));
    EXPECT_EQ(f->txtPCode->text(), QStringLiteral("PC1"));
    EXPECT_TRUE(vt::focusIsOn(f->txtBatchStyle));
}

TEST_P(StockEntryForm, EditOfAChangedOpeningQuantityAndTheNewBarcodeMessage) {
    batch({{"ICode", "A1"}, {"Bhno", "A1125.50"}, {"Mrp", 125.5}, {"OpQty", 10}, {"CurQty", 7}, {"PCode", "PC1"},
           {"STYLE", "T"}, {"COMPANY", "Lux"}, {"LotNo", ""}, {"MFG", "01-02-2026"}, {"EXP", "__-__-____"}});
    batch({{"ICode", "A1"}, {"Bhno", "EMPTY"}});  // no rate, no quantity
    saleLine("A1", "A1125.50", 3);
    open();
    pickShirt();
    ASSERT_EQ(f->LV1->count(), 2);
    f->LV1->setSelectedRow(1);
    vt::click(f->cmdEdit);
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    EXPECT_EQ(f->txtBHNo->text(), QStringLiteral("EMPTY"));
    EXPECT_TRUE(f->txtMRP->Text().isEmpty());
    EXPECT_TRUE(f->txtBatchStyle->text().isEmpty());  // no style stored: the box stays

    f->LV1->setSelectedRow(0);
    vt::click(f->cmdEdit);
    EXPECT_EQ(f->txtBHNo->text(), QStringLiteral("A1125.50"));
    EXPECT_EQ(f->txtOpQty->Text(), QStringLiteral("10"));
    EXPECT_EQ(f->txtBatchStyle->text(), QStringLiteral("T"));
    EXPECT_EQ(f->txtBrand->currentText(), QStringLiteral("Lux"));
    EXPECT_EQ(f->txtMfgDate->Text(), QStringLiteral("01-02-2026"));
    EXPECT_TRUE(vt::focusIsOn(f->txtBatchStyle));
    vt::retype(f->txtOpQty, QStringLiteral("12"));
    f->txtPCode->setText(QStringLiteral("PC1"));
    setFieldText(f->txtTax, QStringLiteral("S5"));
    vt::click(f->cmdAddSave);
    // The batch had no lot number: it is given one, said after the save.
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("New Barcode Generated this product !! Please Re-Print Barcode ,  ")});
    EXPECT_EQ(dialogs.shown().back().style, vbInformation);
    const auto b = stock::batchOf(AccLib::gConn, QStringLiteral("A1"), QStringLiteral("A1125.50"));
    ASSERT_TRUE(b);
    EXPECT_DOUBLE_EQ(b->number("OpQty"), 12);
    EXPECT_DOUBLE_EQ(b->number("CurQty"), 9);
    EXPECT_EQ(b->text("LotNo"), QStringLiteral("90000001"));
    EXPECT_EQ(vt::count("BATCH", "ICode = 'A1'"), 2);
}

TEST_P(StockEntryForm, DeleteGuardQuestionAndBarCode) {
    batch({{"ICode", "A1"}, {"Bhno", "B1"}, {"PCode", "PC1"}, {"OpQty", 4}, {"CurQty", 4}});
    batch({{"ICode", "A1"}, {"Bhno", "B2"}, {"OpQty", 7}, {"CurQty", 6.5}});
    saleLine("A1", "B1", 1);
    open();
    // With an empty list neither Delete nor Bar Code does anything.
    vt::click(f->cmdDelete);
    vt::click(f->cmdBarCode);
    EXPECT_FALSE(isShown(f->PtBarcode));
    pickShirt();
    ASSERT_EQ(f->LV1->count(), 2);
    f->LV1->setSelectedRow(0);
    vt::click(f->cmdDelete);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Can't Delete!! Transaction Exist !!")});
    EXPECT_EQ(vt::count("BATCH"), 2);
    f->LV1->setSelectedRow(1);
    dialogs.clear();
    dialogs.answer(vbNo);
    vt::click(f->cmdDelete);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Are you sure to delete this entry ?")});
    EXPECT_EQ(dialogs.shown().back().style, vbYesNo | vbCritical);
    EXPECT_EQ(vt::count("BATCH"), 2);
    EXPECT_EQ(f->LV1->count(), 2);
    // Bar Code takes the row's "Cur Qty" text.
    f->LV1->setSelectedRow(1);
    vt::click(f->cmdBarCode);
    EXPECT_TRUE(isShown(f->PtBarcode));
    EXPECT_EQ(f->txtQty->text(), QStringLiteral("6.50"));
    // Yes deletes the batch without a purchase code and the item's stock follows.
    f->LV1->setSelectedRow(1);
    dialogs.answer(vbYes);
    vt::click(f->cmdDelete);
    EXPECT_EQ(vt::count("BATCH"), 1);
    EXPECT_EQ(f->LV1->count(), 1);
    EXPECT_DOUBLE_EQ(productStock("A1"), 4);
}

TEST_P(StockEntryForm, NetRateOnLeavingThePurchaseRateOrTheTax) {
    open();
    pickShirt();
    const struct {
        const char* tax;
        const char* prate;
        const char* mrp;
        const char* net;
    } cases[] = {
        {"S5", "100", "", "105"},
        {"ZZ", "100", "", "100"},
        {"M10", "100", "200", "120"},
        {"S5", "", "", "0"},
    };
    for (const auto& c : cases) {
        vt::retype(f->txtMRP, QString::fromLatin1(c.mrp));
        setFieldText(f->txtTax, QString::fromLatin1(c.tax));
        vt::retype(f->txtPRate, QString::fromLatin1(c.prate));
        vt::retype(f->txtNRate, QStringLiteral("1"));  // a typed net rate is overwritten
        vt::leave(f->txtPRate, f->txtTax);
        EXPECT_EQ(f->txtNRate->Text(), QString::fromLatin1(c.net)) << c.tax << " " << c.prate;
        vt::leave(f->txtTax, f->txtNRate);
        EXPECT_EQ(f->txtNRate->Text(), QString::fromLatin1(c.net)) << c.tax << " " << c.prate;
    }
    EXPECT_EQ(f->txtNRate->displayText(), QStringLiteral("0")) << "shown as typed while it has the focus";
}

VT_BOTH_ENGINES(StockEntryForm);

}  // namespace
