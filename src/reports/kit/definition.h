#pragma once
// A report as data: its caption, its grid columns (heading, width, alignment, how a value is
// written), its totals row (what is summed, the label, the look) and a filter on its rows; and the
// fill that turns the rows of its one statement into grid rows a page at a time, summing the
// totals on the way, for FlexGrid::showReport. Nothing here is a widget.
//
// The shape of every report on the kit, one row of data each:
// - its `Definition` (a function of the report's folder returning it, made from what the report
//   lists where its columns depend on the data, as the tax report's columns by head are);
// - its one statement, read by a `Fill`: pages of a keyset list (picker::KeysetPages), a statement
//   read front to back as the grid asks (reports::batch::statementLines), or lines worked out
//   whole; the load returns the fill (std::shared_ptr<Fill>), and the window shows it with
//   `gridReport` (the totals are the kit's: a figure carried by the line or the shown text read
//   back, `TotalOf::ShownTexts`);
// - its rows of the print and export tables: a `TextLayout` for the text report
//   (reports/kit/textreport.h), a row of `tempRepMembers()` for the page report
//   (reports/kit/staging.h, staged and printed by `printStaged`), an `ExportSpec` for the
//   spreadsheet (reports/kit/gridexport.h); the window's Print and Export hand them to
//   `printGrid` and `exportReportGrid` (reports/reportwindow.h).
// A window then holds only its controls, its loads' arguments and its looks beyond the
// definition (a body row's colours); its tests read the fill whole through `gridTexts(Fill&)`.
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gridlayout.h"

namespace reports {

// How a cell writes its value.
enum class Format {
    Text,      // the value's text as it stands
    Plain,     // a number as plain number text (15 significant digits, no grouping)
    Whole,     // "#0"
    Fixed2,    // "#0.00"
    Zero2,     // "0.00"
    LongDate,  // "DD-MMM-YYYY" in English (05-Mar-2024)
    WeekDay,   // "DDDD" in English (Tuesday)
};
// A value in a format; Null (and a text that is no date, for the date formats) is empty.
QString formatValue(const QVariant& value, Format format);
QString formatNumber(double value, Format format);

// The platform's column description (heading, width in twips, flex alignment code; -1 keeps what
// the grid held) with the format of its values.
struct Column : platform::GridColumn {
    Format format = Format::Text;
    Column(QString heading = {}, int width = -1, int alignment = -1, Format format = Format::Text)
        : platform::GridColumn{std::move(heading), width, alignment}, format(format) {}
};

// What a totals column sums: the figures the row carried, or the texts its cells show (read
// back; a line may carry the figure its text reads back as, which is then added instead).
enum class TotalOf { Values, ShownTexts };
struct Total {
    int column;
    TotalOf of = TotalOf::Values;
    Format format = Format::Whole;
};

struct Definition {
    QString caption;
    int cols = 12;
    int hiddenWidth = 1;            // column 0's width in twips (it stays empty)
    std::map<int, Column> columns;  // by grid column; a column not named gets no heading and keeps its width
    // The totals row: the label in its column, each total's sum; none when both are empty.
    int labelColumn = -1;
    QString label;
    std::map<int, QString> moreLabels;  // further texts of the totals row, by column
    std::vector<Total> totals;
    bool spacerBeforeTotals = false;  // one empty row between the last row and the totals
    bool sumsWithoutLines = true;     // false: a load of no line shows the totals row's label and look, no sums
    platform::CellStyle totalsStyle;
    int styleFrom = 1, styleTo = -1;  // the totals row's styled columns (-1: the last)
    int drillColumn = 1;              // the column whose text a drill-down hands on

    bool hasTotals() const { return labelColumn >= 0 || !totals.empty() || !moreLabels.empty(); }
    platform::GridLayout layout() const;
};

// The figures of one row by grid column: a few a row, held in the row itself (a list of a
// million rows would make a node per figure otherwise).
class LineValues {
public:
    LineValues() = default;
    LineValues(std::initializer_list<std::pair<int, double>> values) {
        for (const auto& [column, value] : values) (*this)[column] = value;
    }
    double& operator[](int column);
    const double* find(int column) const;
private:
    static constexpr int kHeld = 4;
    std::array<int, kHeld> columns_{};
    std::array<double, kHeld> values_{};
    int held_ = 0;
    std::vector<std::pair<int, double>> more_;
};

// One row of a report as its mapper makes it: the texts of its cells (from column 0) and the
// figures its totals sum (by grid column).
struct Line {
    QStringList cells;
    LineValues values;
};
// Makes a row's line; nullopt leaves the row out (a report's row filter).
using Mapper = std::function<std::optional<Line>(const QSqlRecord&)>;

// The sums of a definition's totals over the lines added.
class Totals {
public:
    explicit Totals(const Definition& d);
    void add(const Line& line);
    QStringList row() const;
    double sum(int column) const;
private:
    const Definition* d_;
    std::vector<double> sums_;  // by total, as the definition lists them
    // By total, the shown text last read back and its figure: a list repeats its amounts, whose
    // cells then share one text.
    struct ReadBack {
        QString text;
        double value = 0.0;
    };
    std::vector<ReadBack> lastRead_;
    long long lines_ = 0;
};

// The most lines a fill that works out its own lines (from lines held, or from a statement read as
// the grid asks) hands over at a time: a page of a few hundred lines stays in the heap's reused
// blocks, where one of thousands is a block the allocator maps and unmaps afresh for each page.
// The grid asks again until a page comes back empty.
constexpr int kLinesAPage = 256;

// The rows of one load: pages of records (a keyset list, picker::KeysetPages) or all of them at
// once (a bounded list), mapped and filtered, each page at least one line until the records run
// out.
class Fill {
public:
    using Pages = std::function<std::vector<QSqlRecord>(int n)>;
    using Lines = std::function<std::vector<Line>(int n)>;  // none: the end
    Fill(Definition d, Lines lines);
    Fill(Definition d, Pages pages, Mapper map);
    Fill(Definition d, std::vector<QSqlRecord> rows, Mapper map);
    // Lines worked out already, with the totals row they end with (empty: the definition's sums).
    Fill(Definition d, std::vector<Line> lines, QStringList totalsRow = {});
    Fill(const Fill&) = delete;
    Fill& operator=(const Fill&) = delete;
    std::vector<QStringList> next(int n);
    QStringList totalsRow() const;
    const Definition& definition() const { return d_; }
    double sum(int column) const { return totals_.sum(column); }
private:
    Definition d_;
    Lines lines_;
    Totals totals_;
    QStringList fixedTotals_;
    bool done_ = false;
};

// The grid load of a fill: layout, pages, totals row and its look (`whole`: a bounded list,
// filled before the call returns).
platform::GridReport gridReport(std::shared_ptr<Fill> fill, bool whole = false);

// The grid's cells as texts, row by row (heading row first), as the text reports, the exports
// and the staging read them.
using GridTexts = std::vector<QStringList>;

// Every line of a fill, then its totals row (empty where the definition has none).
struct FilledLines {
    std::vector<QStringList> rows;
    QStringList totals;
};
FilledLines drain(Fill& fill);
// The texts of the grid a fill shows whole: the headings, every line, the spacer and the totals
// row (or, without totals, the grid's spare row).
GridTexts gridTexts(Fill& fill);

}  // namespace reports
