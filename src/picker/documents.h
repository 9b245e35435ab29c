#pragma once
// The document picker's lists: which table a mode word lists, under which caption and with which
// filler; how each filler heads its columns and turns a stored row into list cells; what the
// search matches per mode and option; and what a chosen row hands back. Every mode is a row of
// data in documents.cpp (a new mode is a row, not a copy), and a document's list is the header
// table its row of the documents' table (documents/kinds.h) names.
//
// Rows are read a page at a time in bill-number order, so that a list of 100,000 bills shows at
// once and fills between events. Typed text reaches the statements only as bound values, and
// LIKE wildcards typed into it match literally.
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db.h"

namespace picker {

// The list fillers, one per kind of list.
enum class Filler {
    Product, Purchase, PurchaseOrder, PurchaseReturn, PurchaseApproval, SaleApproval, Sale, SaleReturn, Performa, Job,
};

// The search options of the picker, left to right.
enum class SearchOption { BillNo, Date, Name, BillAmt, Mobile };

// What a choice in a mode hands back to the form that opened the picker.
enum class HandBackKind {
    None,         // the choice only closes the picker
    SeriesLetter, // series = first character of the row's number; number = the row's number
    Series,       // series = the row's first column (SR), number = its second column
    NumberOnly,   // number = the row's first column; the form keeps its own series
};

struct ColumnState {
    QString heading;
    int width = 1440;
    enum class Align { Left, Right, Centre } align = Align::Left;
};
constexpr int kListColumns = 15;
// The fifteen columns as the form creates them (the product list's headings).
const std::vector<ColumnState>& initialColumns();
// `state` after the filler has set its headings, widths and alignments.
void applyHeadings(Filler filler, std::vector<ColumnState>& state);

// One mode word's list build (the Edit buttons' modes and those that no form sets).
struct ModeBuild {
    std::optional<QString> caption;  // nullopt: the caption stays as it is
    QString table;                   // empty for the product list
    Filler filler;
    bool bySeries = false;           // the series box narrows the list
    HandBackKind handBack = HandBackKind::None;
    // The document's own rows of a table it shares (the proforma purchases among the proformas).
    platform::Condition only{};
};
// nullopt for a word the picker does not know (compared exactly, letter case included).
std::optional<ModeBuild> modeBuild(const QString& mode);

// The search of one mode word.
struct ModeSearch {
    struct Typed {
        std::optional<QString> caption;
        QString table;
        Filler filler;
        // The columns each option matches (joined with OR); an empty list: no statement.
        std::vector<QStringList> columns;  // indexed by SearchOption
        platform::Condition only{};
    };
    struct Emptied {
        std::optional<QString> caption;
        QString table;   // every row of the table; empty for the product list
        Filler filler;
        platform::Condition only{};
    };
    std::optional<Typed> typed;      // nullopt: typing does nothing
    std::optional<Emptied> emptied;  // nullopt: emptying the box does nothing
};
ModeSearch modeSearch(const QString& mode);
// Every mode word the picker knows (its build, its search, or both), in the order of its table.
QStringList modeWords();

// One page source of a list. `next(n)` gives about n more rows (each the 15 cells of a list row),
// none once the list is complete; a failing statement throws platform::DbError.
class ListPages {
public:
    virtual ~ListPages() = default;
    virtual std::vector<QStringList> next(int n) = 0;
};

// Every row of `table` (in the sale modes with a series: the rows whose SR equals `series` as
// typed; a series blank after trimming gives every series), in bill-number order, through the
// filler's cells.
std::shared_ptr<ListPages> listPages(platform::Connection& c, Filler filler, const QString& table,
                                     const QString& series = {}, bool bySeries = false,
                                     const platform::Condition& only = {});
// The rows of `table` whose columns (any of them) begin with `text`: text columns by LIKE on the
// text; dates by their text in the program's short-date format, amounts by their plain number
// text, both found through ranges of the stored values. A text blank after trimming matches
// every row in which one of the columns holds a value.
std::shared_ptr<ListPages> searchPages(platform::Connection& c, Filler filler, const QString& table,
                                       const QStringList& columns, const QString& text,
                                       const platform::Condition& only = {});
// The job list: the JOBS rows whose column chosen by the option begins with the trimmed search
// text; nullptr for an option without a column (no statement runs).
std::shared_ptr<ListPages> jobPages(platform::Connection& c, SearchOption option, const QString& searchText);

// The cells of one stored row as the filler shows it (15 cells).
QStringList listCells(Filler filler, const QSqlRecord& r);

// The rows whose date text (program's short-date format) or plain amount text begins with the
// typed text: the condition over the stored values that finds them through an index, and the
// exact test each found row passes. Used by the search; exposed for its tests.
struct ValueMatch {
    platform::Condition where;
    std::function<bool(const QVariant& stored)> keep;  // unset: every found row
};
enum class StoredDate { Date, Text, Serial };
ValueMatch datePrefix(platform::Connection& c, const QString& table, const QString& column, StoredDate kind,
                      const QString& typed);
ValueMatch amountPrefix(platform::Connection& c, const QString& table, const QString& column, const QString& typed);
// How a table keeps its document date.
StoredDate storedDate(const QString& table);

// Text forms of stored values.
QString amountText(const QVariant& v);           // "##,#0.00"; "" for NULL
QString plainText(const QVariant& v);            // as stored: numbers in plain form, dates as short dates
std::optional<QDate> readDate(const QVariant& v, StoredDate kind = StoredDate::Date);

}  // namespace picker
