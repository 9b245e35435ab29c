#include "purchases/purchasescreen.h"


#include "platform/forms.h"
#include "platform/rows.h"

namespace purchases::screen {

PurchaseParameters readPurchaseParameters(platform::Connection& master) {
    PurchaseParameters out;
    const auto rows = platform::select(master, QStringLiteral("Select * From Pmeter"));
    if (rows.empty()) return out;
    out.found = true;
    const platform::Row p = platform::Row::from(rows.front());
    auto text = [&p](const char* k) { return p.text(QString::fromLatin1(k)); };
    auto number = [&p](const char* k) { return AccLib::ReadNumber(p.text(QString::fromLatin1(k))); };
    out.barcode = number("Barcode");
    out.changePurRate = number("ChangePurRate");
    out.allowModify = int(number("AllowModify"));
    out.barCodeFormat = text("BarCodeformat");
    out.printerPort = text("PrinterPort");
    out.barLebal = text("BarLebal");
    out.rptBarcode = text("RPTBARCODE");
    out.purBillFormat = text("PurBillFormat");
    out.rptPur = text("RPTPur");
    out.sRate = number("SRate");
    out.capColour = text("CAP_COLOUR");
    out.capSSize = text("CAP_SSIZE");
    out.barGen = text("BARGEN");
    if (!p.value(QStringLiteral("Negative")).isNull()) out.negative = number("Negative");
    return out;
}

namespace {
QString fmt2(const QVariant& v) { return v.isNull() ? QString() : QString::number(AccLib::NullToNum(v), 'f', 2); }
}  // namespace

void fillLineList(platform::Connection& c, platform::ListView* lv1, QLabel* totalQty, const parking::Slot& slot,
                  const QString& kind, bool hasNumber, const QString& capSSize, const QString& capColour) {
    totalQty->clear();
    lv1->clear();
    lv1->setColumns({QStringLiteral("CODE"), QStringLiteral("NAME"), QStringLiteral("QTY"), QStringLiteral("RATE"),
                     QStringLiteral("TOTAL"), QStringLiteral("DISC%"), QStringLiteral("NTOTAL"), QStringLiteral("TAX"),
                     QStringLiteral("FREE"), QStringLiteral("SRNO"), QStringLiteral("BHNO"), QStringLiteral("LOTNO"),
                     capSSize, capColour, QStringLiteral("MRP"), QStringLiteral("EXP"), QStringLiteral("MFG"),
                     QStringLiteral("DISC RS"), QStringLiteral("Style"), QStringLiteral("Brand/Company"),
                     QStringLiteral("Fit Type")});
    const int widths[] = {1000, 3000, 1000, 1000, 1000, 1000, 1200, 800, 800};
    for (int i = 0; i < 9; ++i) lv1->setColumnWidth(i, platform::twips(widths[i]));
    double qty = 0;
    if (hasNumber) {
        // Read by position, in the order of kListColumns; the rows go into the list in one step.
        platform::ListRows items(lv1->columnCount());
        for (const std::vector<QVariant>& r : parking::lines(c, slot, {kind}, kListColumns, parking::Order::NewestFirst)) {
            auto t = [&r](int i) { return AccLib::NullToStr(r[size_t(i)]); };
            auto f2 = [&r](int i) { return fmt2(r[size_t(i)]); };
            auto n = [&r](int i) { return AccLib::NullToNum(r[size_t(i)]); };
            items.addRow(QStringList{t(0), t(1), f2(2), f2(3), f2(4), f2(5), f2(6), t(7), plainNumber(n(8)), plainNumber(n(9)),
                                     t(10), t(11), t(12), t(13), f2(14), t(15), t(16), plainNumber(n(17)), t(18), t(19), t(20)});
            qty += n(2) + n(8);
        }
        lv1->setRows(std::move(items));  // the first row current, as the lists show it
    }
    totalQty->setText(QStringLiteral("Total Qty: ") + (lv1->count() ? plainNumber(qty) : QString()));
}

void fillBatchList(platform::Connection& c, platform::ListView* lVBatch, const QString& iCode) {
    lVBatch->clear();
    lVBatch->setColumns({QStringLiteral("BHNO"), QStringLiteral("MRP"), QStringLiteral("PRATE"), QStringLiteral("NRATE"),
                         QStringLiteral("SRATE"), QStringLiteral("SSZIE"), QStringLiteral("COLOUR"), QStringLiteral("EXP"),
                         QStringLiteral("MFG"), QStringLiteral("LOTNO"), QStringLiteral("Style"),
                         QStringLiteral("Brand/Company"), QStringLiteral("Fit Type")});
    lVBatch->setColumnWidth(0, platform::twips(3000));
    for (int col = 1; col < 13; ++col) lVBatch->setColumnWidth(col, platform::twips(1200));
    for (const QSqlRecord& r :
         platform::select(c,
                          QStringLiteral("SELECT Bhno, Mrp, PRate, NRate, SRate, SSize, Colour, EXP, MFG, LotNo, STYLE, COMPANY, FIT "
                                         "FROM BATCH WHERE ICode = ? AND CurQty > 0 ORDER BY BillNo, Bhno"),
                          {iCode})) {
        QStringList cells;
        for (int i = 1; i < 13; ++i) cells << AccLib::NullToStr(r.value(i));
        lVBatch->addItem(AccLib::NullToStr(r.value(0)), cells);
    }
}

void buildSizeGrid(platform::Connection& c, platform::FlexGrid* grid) {
    grid->Clear();
    grid->setCols(7);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setColWidth(0, 0);
    grid->setColumnHidden(0, true);
    for (int col = 1; col <= 6; ++col) grid->setColWidth(col, 1100);
    const QStringList sizes = gridSizes(c);
    grid->setRows(1 + int(sizes.size()));
    const char* captions[] = {"Size", "Qty", "MRP", "Pur Rate", "Sale Rate", "Total"};
    for (int col = 1; col <= 6; ++col) grid->setTextMatrix(0, col, QString::fromLatin1(captions[col - 1]));
    for (int r = 1; r <= int(sizes.size()); ++r) {
        grid->setTextMatrix(r, 0, QString::number(r));
        grid->setTextMatrix(r, 1, sizes[r - 1]);
        if (QTableWidgetItem* it = grid->item(r, 1)) it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (grid->Rows() > 1) {
        grid->setRow(1);
        grid->setCol(2);
    }
}

std::vector<SizeRow> sizeRows(const platform::FlexGrid* g) {
    std::vector<SizeRow> rows;
    for (int r = 1; r < g->Rows(); ++r)
        rows.push_back({g->TextMatrix(r, 1), g->TextMatrix(r, 2), g->TextMatrix(r, 3), g->TextMatrix(r, 4),
                        g->TextMatrix(r, 5), g->TextMatrix(r, 6)});
    return rows;
}

}  // namespace purchases::screen
