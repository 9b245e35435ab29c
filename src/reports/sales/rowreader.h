#pragma once
// A report statement's rows read cell by cell by position, without a variant where the engine
// gives the cell so: a list of thousands of rows repeats its dates and names row after row, so
// a date keeps the text it was last written in and texts share their copies.
#include <QDate>
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"
#include "reports/kit/definition.h"

namespace reports::sales {

class RowReader {
public:
    RowReader(platform::Connection& c, const QString& sql, platform::Params params, int columns);
    bool next() { return q_.next(); }
    // Where the columns named stand in the statement's rows, found once before a pass that then
    // reads each row by those positions (a name the result lacks throws, naming it).
    template <typename... Names>
    std::array<int, sizeof...(Names)> positions(const Names&... names) const {
        return platform::columnPositions(q_, names...);
    }
    // The cell's text ("" for Null).
    QString text(int i);
    // The cell's number; none for Null.
    std::optional<double> number(int i) const;
    double numberOr0(int i) const { return number(i).value_or(0.0); }
    // A stored date as "DD-MMM-YYYY" in English; empty for Null or a text that is no date.
    QString longDate(int i);
    // A number in a format of the kit ("#0.00", plain); empty for Null.
    QString fixed2(int i) { return shownNumber(i, Format::Fixed2); }
    QString plain(int i) { return shownNumber(i, Format::Plain); }
    const platform::Query& query() const { return q_; }

private:
    platform::Query q_;
    std::vector<platform::TextPool> pools_, datePools_;
    // Per column, the dates written so far by their stored text (a list in date order repeats
    // its last date; one in another order comes back to the days of its period).
    std::vector<QHash<QString, QString>> dates_;
    // Per column, the server's dates written so far by their day.
    std::vector<QHash<qint64, QString>> days_;
    // Per column, the stored text (or the server's date) last read and what it was written as.
    struct LastDate {
        QString stored, shown;
        QDate day;
    };
    std::vector<LastDate> lastDates_;
    // Per column, the number last written and its text: a list repeats its amounts and rates row
    // after row, whose cells then share one text.
    struct LastNumber {
        double value = 0.0;
        Format format = Format::Text;
        QString shown;
    };
    std::vector<LastNumber> lastNumbers_;
    QString shownNumber(int i, Format format);
};

// The fill of lines worked out already, handed to the grid a page at a time, so that a long
// list shows its first rows at once and the rest between events.
std::shared_ptr<Fill> pagedFill(Definition d, std::vector<Line> lines);
// The same for `count` lines made as the grid asks for them, line i by `line(i)` (each once, in
// turn): a long list then holds its rows' few texts until their page, not a line of every cell.
std::shared_ptr<Fill> pagedFill(Definition d, size_t count, std::function<Line(size_t)> line);

// The fill of a statement's rows read front to back as the grid asks for them, each row made a
// line by `line`: only a page of lines is held at a time, so that a long list shows its first
// rows at once and costs no more than its statement and a page. The statement has run already
// (a failure to run it reaches the load); its last row read ends it.
using ReaderLine = std::function<Line(RowReader& row)>;
std::shared_ptr<Fill> readerFill(Definition d, std::unique_ptr<RowReader> reader, ReaderLine line);

// "DD-MMM-YYYY" in English, as the report grids show dates.
QString longDate(const QDate& d);

}  // namespace reports::sales
