/*
 * Builds a window with a product grid, a filter box and an export button. Opening the form and
 * typing in the box both run LoadProductList, which reads a first page and then hands the pager to
 * the grid, so that later rows arrive in batches. The export therefore completes the filling
 * before it copies the cells.
 */
#include "picker/frmProductList.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "core/export.h"
#include "core/globals.h"
#include "picker/productlist.h"
#include "platform/behaviours.h"
#include "platform/guard.h"
#include "platform/widgets.h"

using namespace platform;

namespace picker {

namespace {
namespace msg {
const QString caption = QStringLiteral("Product List");
}
constexpr int kFirstPage = 200;
constexpr int kPage = 2000;
}  // namespace

frmProductList::frmProductList() : Form(QString::fromLatin1(kName)) {
    setCaption(msg::caption);
    setTwipsSize(14865, 9045);
    Frame1 = new QFrame(this);
    txtFilter = new QLineEdit(Frame1);
    cmdExport = new QPushButton(QStringLiteral("Export"), Frame1);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), Frame1);
    cmdPrint->setEnabled(false);  // no operation is bound to it
    CMDexit = new QPushButton(QStringLiteral("E&xit"), Frame1);
    MSGRID = new FlexGrid(this);
    applyPlaces({
        {Frame1, 120, 0, 14595, 975},
        {txtFilter, 120, 240, 7695, 495},
        {cmdExport, 7920, 240, 1095, 495},
        {cmdPrint, 9120, 240, 1095, 495},
        {CMDexit, 10320, 240, 1095, 495},
        {MSGRID, 120, 1080, 14595, 7815},
    });
    setTabOrder(MSGRID, txtFilter);
    setTabOrder(txtFilter, cmdExport);
    setTabOrder(cmdExport, cmdPrint);
    setTabOrder(cmdPrint, CMDexit);
    onChange(txtFilter, [this] { LoadProductList(); });
    CloseForm(CMDexit, this);
    // The grid's own export tells nothing of a failure.
    ExportButton(
        cmdExport,
        [this] {
            // Rows still waiting in the pager would be missing from the copy, so the filling ends
            // before Rows() is read. The copy starts at row 0, which holds the headings.
            MSGRID->finishFilling();
            AccLib::GridTexts grid;
            for (int r = 0; r < MSGRID->Rows(); ++r) {
                QStringList row;
                for (int c = 0; c < MSGRID->Cols(); ++c) row << MSGRID->TextMatrix(r, c);
                grid.push_back(row);
            }
            AccLib::ExportGridToExcelDirect(grid, msg::caption);
        },
        ExportErrors::Ignore);
}

void frmProductList::Form_Load() {
    guarded([this] { LoadProductList(); });
    MSGRID->setFocus();
}

void frmProductList::LoadProductList() {
    Connection& c = AccLib::gConn;
    c.ensureOpen();
    // Pager and first page are held by shared_ptr because the batch function is used after this
    // method has returned; copies of that function share one reading position.
    auto pager = std::make_shared<ProductListPager>(c, txtFilter->text());
    // The first page is read before the grid changes: a failing statement leaves it as it was.
    auto first = std::make_shared<std::vector<QStringList>>(pager->next(kFirstPage));
    MSGRID->Clear();
    MSGRID->setRows(2);
    MSGRID->setCols(kProductListColumns);
    const auto& cols = productListColumns();
    for (int col = 0; col < kProductListColumns; ++col) {
        MSGRID->setColWidth(col, cols[size_t(col)].width);
        MSGRID->setTextMatrix(0, col, cols[size_t(col)].heading);
    }
    MSGRID->fillInBatches(
        [pager, first](int n) {
            // The page already read goes out first, whatever n is. A moved-from vector has no
            // guaranteed content, so clear() makes sure that the next call goes on to the pager.
            if (!first->empty()) {
                auto rows = std::move(*first);
                first->clear();
                return rows;
            }
            return pager->next(n);
        },
        1, 1, kFirstPage, kPage);
}

void frmProductList::Form_Resize() {
    // Sizes are worked out in twips with a margin of 150 at the right and bottom. At the
    // constructor's size this gives back its own places: 14865 - 120 - 150 = 14595 wide and 9045 -
    // 1080 - 150 = 7815 high.
    const int w = width() * kTwipsPerPixel, h = height() * kTwipsPerPixel;
    const int left = Frame1->x() * kTwipsPerPixel;
    const int frameWidth = w - left - 150;
    const int gridHeight = h - MSGRID->y() * kTwipsPerPixel - 150;
    // A window too small for the margins would give negative sizes; frame and grid then both keep
    // their former size.
    if (frameWidth < 0 || gridHeight < 0) return;
    Frame1->resize(twips(frameWidth), Frame1->height());
    MSGRID->resize(twips(frameWidth), twips(gridHeight));
}

}  // namespace picker
