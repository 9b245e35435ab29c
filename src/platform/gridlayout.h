#pragma once
// How a report grid is laid out and filled, told as data (no widget here): the columns'
// headings, widths and alignments, the look of a row of cells, and the pages of rows with the
// totals row that follows the last page. FlexGrid::showReport carries it out.
#include <QColor>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace platform {

// The alignment codes of the flex grid's columns, as the forms give them.
namespace flex {
enum : int {
    LeftTop = 0,
    LeftCenter = 1,
    LeftBottom = 2,
    CenterTop = 3,
    CenterCenter = 4,
    CenterBottom = 5,
    RightTop = 6,
    RightCenter = 7,
    RightBottom = 8,
    General = 9,
};
}  // namespace flex
// The Qt alignment of a code; General (and any unknown code) is the grid's default.
Qt::Alignment flexAlignment(int code);

// A colour from components as the forms write them: each one clamped to 0..255, so that
// (100, 600, 300) is (100, 255, 255).
QColor rgb(int red, int green, int blue);

// The look of a cell; what is not given stays as it was.
struct CellStyle {
    std::optional<QColor> back;
    std::optional<bool> bold, italic;
    double size = 0;  // points; 0 keeps the size
};

// A column of a grid or a list as the program describes it everywhere (the report kit's columns,
// the document windows' lists and grids, the stock windows' pick lists): its heading, its width
// in twips and its alignment code. A width below 0 and an alignment below 0 keep what the grid or
// list holds; where a table gives more per column (the field it shows, how its cells read), it
// holds one of these beside it.
struct GridColumn {
    QString heading;
    int width = -1;      // twips
    int alignment = -1;  // a flex code
};

// A load's layout: the grid is cleared, given `cols` columns and two rows, column 0 made
// `hiddenWidth` twips wide, and the named columns set; the others keep their widths and
// alignments and get no heading.
struct GridLayout {
    int cols = 12;
    int hiddenWidth = 1;
    std::map<int, GridColumn> columns;
};

// The pages of rows of one load: each call gives about n more rows (cells from column 0), none
// once every row is given.
using RowPages = std::function<std::vector<QStringList>(int n)>;

struct GridReport {
    GridLayout layout;
    RowPages rows;
    // The totals row (cells from column 0), asked for once the last page is in; empty function:
    // the grid ends with its spare row.
    std::function<QStringList()> totals;
    CellStyle totalsStyle;
    int styleFrom = 1, styleTo = -1;  // the totals row's styled columns (-1: the last)
    int spacer = 0;                   // empty rows between the last row and the totals row
    bool whole = false;               // a bounded list: every page now, before the call returns
    int firstPage = 400, page = 2000;
};

}  // namespace platform
