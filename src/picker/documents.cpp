/*
 * Turns stored documents into the rows and headings of the picker's list. A mode word is looked up
 * in one table, which gives the database table to read, the filler that lays out its columns and
 * the columns each search option matches. Typed text becomes SQL conditions, with an exact test in
 * code where SQL can only come close, and a page source then reads the rows in key order and
 * formats them cell by cell. Headings and cells are kept apart but joined by position, so both
 * have to change together. Dates are shown and matched through the program's short-date setting,
 * read at each use.
 */
#include "picker/documents.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>

#include "core/globals.h"
#include "core/numberformat.h"
#include "documents/kinds.h"
#include "picker/pages.h"
#include "platform/gridlayout.h"
#include "platform/literals.h"
#include "platform/widgets.h"

using platform::Condition;
using platform::Connection;
using platform::Params;

namespace picker {

namespace {

using platform::literals::s;

// ---- Headings -------------------------------------------------------------------------------

// A list column (0 is the item's own text) as a filler sets it, as a grid load sets its columns:
// its heading, its width unless below 0, right alignment where given (never set back to left).
using Heading = std::pair<int, platform::GridColumn>;

// An alignment of -1 means "leave as it is": applyHeadings acts on RightCenter alone.
Heading head(int col, const char* text, int width, bool right = false) {
    return {col, {s(text), width, right ? platform::flex::RightCenter : -1}};
}
// With a width of -1 the column takes the new heading but keeps whatever width it had.
Heading headOnly(int col, const char* text) { return {col, {s(text), -1, -1}}; }

// Shared by the purchase lists, which differ in the headings of columns 0, 1, 2 and 8. Column 9
// gets an empty heading so that "Entry Date" from the initial columns does not stay above a column
// these lists leave blank.
std::vector<Heading> purchaseSide(const char* c0, const char* c1, const char* c2, const char* c8) {
    return {head(0, c0, 1300), head(1, c1, 1400), head(2, c2, 1400), head(3, "Party", 3500),
            head(4, "Total", 1300, true), head(5, "Bill Amt", 1300, true), head(6, "Tax Amt", 1300, true),
            head(7, "Discount", 1300, true), headOnly(8, c8), headOnly(9, "")};
}

// Sets columns 0 to 6 and nothing beyond, so later columns keep the headings they had before.
std::vector<Heading> sevenColumns(const char* c0, const char* c1, const char* c2, const char* c6) {
    return {head(0, c0, 1300), head(1, c1, 1400), head(2, c2, 3500), head(3, "Total", 1300, true),
            head(4, "Bill Amt", 1300, true), head(5, "Tax Amt", 1300, true), head(6, c6, 1300, true)};
}

// Every filler needs an entry here, since at() throws for a missing one. The empty entry of
// Product is deliberate in effect: it leaves the column state untouched.
const std::vector<Heading>& headings(Filler f) {
    static const std::map<Filler, std::vector<Heading>> table = {
        {Filler::Product, {}},
        {Filler::Purchase, purchaseSide("Srno", "Bill Date", "BillNo", "Bal Amt")},
        {Filler::PurchaseOrder, purchaseSide("Ord no", "Date", "Ref. No.", "Bal Amt")},
        {Filler::PurchaseReturn, purchaseSide("Srno", "Bill Date", "Ref No", "")},
        {Filler::PurchaseApproval, sevenColumns("Billno", "Bill Date", "Party", "Discount")},
        {Filler::SaleApproval, sevenColumns("Billno", "Bill Date", "Customer", "Discount")},
        {Filler::SaleReturn, sevenColumns("Ret No", "Date", "Customer", "Discount")},
        {Filler::Performa, sevenColumns("Billno", "Bill Date", "Customer", "Discount")},
        {Filler::Job, sevenColumns("Billno", "Bill Date", "Customer", "Labour")},
        {Filler::Sale,
         {head(0, "SR", 500), head(1, "Billno", 1500), head(2, "Bill Date", 1300), head(3, "Account", 3500),
          head(4, "Total", 1300, true), head(5, "Bill Amt", 1300, true), head(6, "Tax Amt", 1300, true),
          head(7, "Discount", 1300, true), head(8, "Customer", 1800), head(9, "Mobile", 1500), head(10, "Email", 1800),
          head(11, "Address", 1800), head(12, "INV TIME", 1800)}},
    };
    return table.at(f);
}

// ---- Cells ----------------------------------------------------------------------------------

enum class Form { Stored, Amount, AmountOrZero, DateSlash, DateDash, DateShort, Plain };
// How one list cell is read from a record: the column's name, the form its value is shown in and,
// optionally, a second column that takes precedence.
struct Cell {
    const char* column;
    Form form;
    const char* overrideColumn = nullptr;  // a value here replaces the first column's
};

// The position in each list is the list column the value lands in, so the order must follow
// headings(): for Sale, SR is column 0 and INVTIME column 12, under "SR" and "INV TIME". A cell
// added or moved here needs the same change there.
const std::vector<Cell>& cells(Filler f) {
    static const std::map<Filler, std::vector<Cell>> table = {
        {Filler::Product,
         {{"ICODE", Form::Stored}, {"IName", Form::Stored}, {"IGROUP", Form::Stored}, {"PACKING", Form::Stored},
          {"CurQty", Form::Plain}, {"Stax", Form::Stored}, {"PTAX", Form::Stored}, {"PRate", Form::Amount},
          {"SRate", Form::Amount}}},
        {Filler::Purchase,
         {{"Billno", Form::Stored}, {"Vdate", Form::DateSlash}, {"PBillno", Form::Stored}, {"ACNAME", Form::Stored},
          {"Samt", Form::Amount}, {"BAMT", Form::Amount}, {"TaxAmt", Form::Amount}, {"DiscAmt", Form::Amount},
          {"BalAmt", Form::Amount}}},
        {Filler::PurchaseReturn,
         {{"Billno", Form::Stored}, {"Vdate", Form::DateSlash}, {"Refno", Form::Stored}, {"ACNAME", Form::Stored},
          {"Samt", Form::Amount}, {"BAMT", Form::Amount}, {"TaxAmt", Form::Amount}, {"DiscAmt", Form::Amount}}},
        {Filler::PurchaseApproval,
         {{"Billno", Form::Stored}, {"Vdate", Form::DateSlash}, {"ACNAME", Form::Stored}, {"Samt", Form::Amount},
          {"BAMT", Form::Amount}, {"TaxAmt", Form::Amount}, {"DiscAmt", Form::Amount}}},
        {Filler::SaleApproval,
         {{"Billno", Form::Stored}, {"Vdate", Form::DateShort}, {"ACNAME", Form::Stored}, {"Samt", Form::AmountOrZero},
          {"BAMT", Form::Amount}, {"TaxAmt", Form::Amount}, {"Discount", Form::Amount}}},
        {Filler::SaleReturn,
         {{"Billno", Form::Stored}, {"Vdate", Form::DateSlash}, {"ACNAME", Form::Stored}, {"Samt", Form::Amount},
          {"BAMT", Form::Amount}, {"TaxAmt", Form::Amount}, {"Discount", Form::Amount}}},
        {Filler::Performa,
         {{"Billno", Form::Stored}, {"Vdate", Form::DateShort}, {"ACNAME", Form::Stored}, {"Samt", Form::Amount},
          {"BAMT", Form::Amount}, {"TaxAmt", Form::Amount}, {"Discount", Form::Amount}}},
        {Filler::Job,
         {{"JobNo", Form::Stored}, {"Vdate", Form::DateShort}, {"ACNAME", Form::Stored}, {"sTOTAL", Form::Amount},
          {"BAMT", Form::Amount}, {"TaxAmt", Form::Amount}, {"Ltotal", Form::Amount, "Ototal"}}},
        {Filler::Sale,
         {{"SR", Form::Stored}, {"Billno", Form::Stored}, {"Vdate", Form::DateDash}, {"ACNAME", Form::Stored},
          {"Samt", Form::Amount}, {"BAMT", Form::Amount}, {"TaxAmt", Form::Amount}, {"Discount", Form::Amount},
          {"CUSTNAME", Form::Stored}, {"MOBILE", Form::Stored}, {"Email", Form::Stored}, {"add1", Form::Stored},
          {"INVTIME", Form::Stored}}},
    };
    auto it = table.find(f);
    if (it != table.end()) return it->second;
    return table.at(Filler::Purchase);  // the purchase-order list shows the purchase columns
}

// The setting in Qt's notation, with day, month and year as the fallback when it is empty. It is
// not cached, so a changed setting shows in the next row formatted.
QString shortDateFormat() {
    return platform::DateBox::qtFormat(AccLib::gShortDateFormat.isEmpty() ? s("dd/MM/yyyy") : AccLib::gShortDateFormat);
}

// The separator of the program's short-date format ("/" in "dd/MM/yyyy").
QString dateSeparator() {
    // The first character that is not a letter is taken as the separator: "dd-MM-yyyy" gives "-".
    for (QChar ch : AccLib::gShortDateFormat)
        if (!ch.isLetter()) return QString(ch);
    // Reached when the format is empty or consists of letters alone.
    return s("/");
}

// A column the record lacks gives an invalid value, which the cell forms treat like NULL. A filler
// may therefore name a column that one of its tables does not have.
QVariant field(const QSqlRecord& r, const char* column) {
    const int i = r.indexOf(QString::fromLatin1(column));  // QSqlRecord compares names without case
    return i < 0 ? QVariant() : r.value(i);
}

// The C locale keeps month names in English ("Mar") whatever language the system runs in.
QString dateText(const QVariant& v, StoredDate kind, const QString& qtFormat) {
    if (v.isNull()) return {};
    if (auto d = readDate(v, kind)) return QLocale::c().toString(*d, qtFormat);
    return v.toString();  // a text that does not read as a date is shown as it is
}

// NULL becomes an empty cell in every form but AmountOrZero. The date kind matters to the three
// date forms and is ignored by the others.
QString cellText(const QVariant& v, Form form, StoredDate kind) {
    switch (form) {
    case Form::Stored: return plainText(v);
    case Form::Plain: return v.isNull() ? QString() : AccLib::PlainNumber(v.toDouble());
    case Form::Amount: return amountText(v);
    // Here a missing amount reads as zero, where Form::Amount would leave the cell blank.
    case Form::AmountOrZero: return AccLib::FormatNumber(v.isNull() ? 0.0 : v.toDouble(), s("##,#0.00"));
    case Form::DateSlash: {
        // The month is spelled out but the separator follows the setting: 5 March 2024 is
        // "05/Mar/2024" with "/" and "05-Mar-2024" with "-".
        const QString sep = dateSeparator();
        return dateText(v, kind, s("dd") + sep + s("MMM") + sep + s("yyyy"));
    }
    case Form::DateDash: return dateText(v, kind, s("dd-MMM-yyyy"));
    case Form::DateShort: return dateText(v, kind, shortDateFormat());
    }
    return {};
}

// The display counterpart of storedDate(), chosen by filler instead of table; the two must agree
// that purchase approvals hold day numbers. Sale orders hold their dates as text and are listed by
// the Sale filler as Date, which works because readDate goes by the type of the value it is given.
StoredDate dateKindOf(Filler f) {
    switch (f) {
    case Filler::PurchaseApproval: return StoredDate::Serial;
    default: return StoredDate::Date;
    }
}

// ---- Paging ---------------------------------------------------------------------------------

// The rows of one table under the OR-ed parts of a condition, in bill-number order, through the
// filler's cells; `keep` drops the found rows that fail an exact test.
class TablePages : public ListPages {
public:
    // The number column is the key the pages are read by. The parts are alternatives, so
    // conditions that must all hold have to arrive joined as one part.
    TablePages(Connection& c, Filler filler, const QString& table, std::vector<Condition> parts,
               std::function<bool(const QSqlRecord&)> keep, const QString& numberColumn = s("Billno"))
        : pages_(c, QStringLiteral("SELECT * FROM %1").arg(table), {numberColumn}, std::move(parts)), filler_(filler),
          keep_(std::move(keep)) {}

    // Reads on until a page yields at least one row that passes the test or the table is used up.
    // An empty result therefore means the end, not a page whose rows all failed; a result shorter
    // than n does not mean the end.
    std::vector<QStringList> next(int n) override {
        std::vector<QStringList> out;
        while (out.empty()) {
            const auto rows = pages_.next(n);
            if (rows.empty()) break;
            for (const QSqlRecord& r : rows)
                if (!keep_ || keep_(r)) out.push_back(listCells(filler_, r));
        }
        return out;
    }

private:
    KeysetPages pages_;
    Filler filler_;
    // Empty when the SQL condition is already exact; then every row found is listed.
    std::function<bool(const QSqlRecord&)> keep_;
};

// The product list: every product, read in pages by code.
class ProductPages : public ListPages {
public:
    // PRODUCT is paged by ICode in place of the default Billno. No parts are given, so nothing
    // narrows the list.
    explicit ProductPages(Connection& c) : inner_(c, Filler::Product, s("PRODUCT"), {}, {}, s("ICode")) {}
    std::vector<QStringList> next(int n) override { return inner_.next(n); }
private:
    TablePages inner_;
};

// Joins the conditions with OR, each in its own parentheses so that an AND inside one stays
// together: "a = ?" and "b >= ? AND b < ?" become "(a = ?) OR (b >= ? AND b < ?)". The parameters
// are appended in the same order, since each ? is bound by position.
Condition anyOf(const std::vector<Condition>& parts) {
    // No alternatives means no match. An empty condition would mean the opposite, no restriction.
    if (parts.empty()) return {s("1=0"), {}};
    Condition out;
    QStringList sql;
    for (const Condition& c : parts) {
        sql << QLatin1Char('(') + c.sql + QLatin1Char(')');
        out.params.insert(out.params.end(), c.params.begin(), c.params.end());
    }
    out.sql = sql.join(s(" OR "));
    return out;
}

// This test and the next decide by column name how searchPages matches a column: by date, by
// amount, or else as text.
bool isDateColumn(const QString& column) { return column.compare(s("Vdate"), Qt::CaseInsensitive) == 0; }
// A numeric column not named here, such as Discount, would be searched as text.
bool isAmountColumn(const QString& column) {
    for (const char* a : {"Bamt", "Samt", "TaxAmt", "sTOTAL"})
        if (column.compare(s(a), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

// ---- Columns --------------------------------------------------------------------------------

const std::vector<ColumnState>& initialColumns() {
    using A = ColumnState::Align;
    // Built once, on the first call. The product list's ten columns come first and blank ones fill
    // up to kListColumns, which is the size applyHeadings counts on.
    static const std::vector<ColumnState> cols = [] {
        std::vector<ColumnState> c = {
            {s("Product Code"), 1440, A::Left}, {s("Product Name"), 2900, A::Left}, {s("Category "), 1440, A::Left},
            {s("Packing"), 1440, A::Left},      {s("Quantity"), 1440, A::Centre},   {s("STax"), 1440, A::Left},
            {s("PTax"), 1440, A::Left},         {s("Cost Price"), 1440, A::Right},  {s("Sale Price"), 1440, A::Right},
            {s("Entry Date"), 1440, A::Left},
        };
        while (int(c.size()) < kListColumns) c.push_back({QString(), 1440, A::Left});
        return c;
    }();
    return cols;
}

// Lays the filler's headings over the present state instead of starting afresh. A column the
// filler does not mention keeps its heading, width and alignment, so the outcome depends on what
// was listed before.
void applyHeadings(Filler filler, std::vector<ColumnState>& state) {
    // The columns are indexed below without a range check, so a state that is too short is first
    // replaced by the full initial set.
    if (int(state.size()) < kListColumns) state = initialColumns();
    for (const auto& [column, c] : headings(filler)) {
        ColumnState& col = state[size_t(column)];
        col.heading = c.heading;
        if (c.width >= 0) col.width = c.width;
        if (c.alignment == platform::flex::RightCenter) col.align = ColumnState::Align::Right;
    }
}

// ---- Modes ----------------------------------------------------------------------------------

namespace {

// What a mode lists: a document's stored headers (the table its row of the documents' table
// names) or a table of its own (the approvals, the jobs, the products).
struct Listed {
    // A function, called when a name or condition is asked for, so that creating the constants
    // below does not yet read the documents' table.
    const documents::Kind& (*kind)() = nullptr;
    // Used when there is no kind; with a kind set, the kind's header table wins.
    const char* table = "";
    bool ownRowsOnly = false;  // only the rows of the document's fixed series (a table it shares)
    QString name() const { return kind ? kind().header.table : s(table); }
    // A condition without SQL means every row of the table belongs to the document. Otherwise the
    // series column must equal the fixed series.
    Condition only() const {
        if (!ownRowsOnly || !kind || kind().fixedSeries.isEmpty()) return {};
        return {kind().header.seriesColumn + s(" = ?"), {kind().fixedSeries}};
    }
};

// The columns each search option matches, in the order BillNo, Date, Name, BillAmt, Mobile.
enum class Columns {
    Sale,         // the number, the date, the party or the customer's details, the amount, the customer
    GarmentSale,  // the sale's, the number option matching the party and the customer's details instead
    Purchase,     // the supplier's bill number, the date, the party, the amount
    Number,       // the number, the date, the party, the amount
};

// What typing in the search box lists. A caption of nullopt is passed on as "no caption", which
// differs from an empty one.
struct Typed {
    std::optional<const char*> caption;
    Listed listed;
    Filler filler;
    Columns columns;
};
// What emptying the box lists. It needs no search columns, as there is no text to match.
struct Emptied {
    std::optional<const char*> caption;
    Listed listed;
    Filler filler;
};
struct Built {
    std::optional<const char*> caption;
    Listed listed;
    Filler filler;
    // Asks for the list to be narrowed to one series; listPages does so when the series it
    // receives is not blank.
    bool bySeries;
    HandBackKind handBack;
};

// One mode word: its list build (the Edit buttons' modes and those that no form sets), what typing
// in the search box lists, and what emptying the box lists.
struct Mode {
    const char* word;
    // Each of the three may be absent on its own, and the mode then has no such list: modeBuild
    // returns nothing, or modeSearch leaves that half unset.
    std::optional<Built> build;
    std::optional<Typed> typed;
    std::optional<Emptied> emptied;
};

// The proforma purchases alone set ownRowsOnly, because they share a table with the proforma
// invoices. kProducts has neither kind nor table, so its name is empty; listPages does not look at
// the name for the Product filler.
const Listed kSales{&documents::saleBill}, kSaleOrders{&documents::saleOrder}, kSaleReturns{&documents::saleReturn},
    kPurchases{&documents::purchase}, kPurchaseOrders{&documents::purchaseOrder}, kPurchaseReturns{&documents::purchaseReturn},
    kProformas{&documents::proforma}, kProformaPurchases{&documents::proformaPurchase, "", true}, kPurchaseApprovals{nullptr, "PURA"},
    kSaleApprovals{nullptr, "SALEA"}, kJobs{nullptr, "JOBS"}, kProducts{};

// The one place that ties a mode word to its lists. A new mode is a new row here, and modeBuild,
// modeSearch and modeWords pick it up without a change.
const std::vector<Mode>& modes() {
    using F = Filler;
    using H = HandBackKind;
    using C = Columns;
    // These four values serve several rows and are copied into the table when it is first built.
    const Typed saleBills{"Sale Bill List", kSales, F::Sale, C::Sale};
    const Typed purchaseBills{"Purchase Bill List", kPurchases, F::Purchase, C::Purchase};
    const Emptied allPurchases{std::nullopt, kPurchases, F::Purchase};
    const Built purchaseList{"Purchase List", kPurchases, F::Purchase, false, H::None};
    // Each row reads: word, list build, typed search, emptied search.
    static const std::vector<Mode> table = {
        {"Purchase", Built{"Purchase List", kPurchases, F::Purchase, false, H::SeriesLetter}, purchaseBills, allPurchases},
        {"Purchaseord", Built{"Purchase order List", kPurchaseOrders, F::PurchaseOrder, false, H::SeriesLetter},
         Typed{"Purchase order List", kPurchaseOrders, F::PurchaseOrder, C::Purchase}, std::nullopt},
        {"SaleReturn", Built{"Sale Return ", kSaleReturns, F::SaleReturn, false, H::SeriesLetter}, std::nullopt, std::nullopt},
        {"SORD", Built{"Sale List ", kSaleOrders, F::Sale, true, H::Series}, Typed{"Sale Bill List", kSaleOrders, F::Sale, C::Sale},
         std::nullopt},
        {"Sale2", Built{"Sale List ", kSales, F::Sale, true, H::Series}, saleBills, Emptied{"Sale Sale ", kSales, F::Sale}},
        {"PerForma", Built{"Performa List", kProformas, F::Performa, false, H::NumberOnly},
         Typed{std::nullopt, kProformas, F::Performa, C::Number}, Emptied{std::nullopt, kProformas, F::Performa}},
        // The proforma purchases' mode lists the proforma table as the proforma invoices' does.
        {"PerFormapur", Built{"Performa List", kProformaPurchases, F::Performa, false, H::NumberOnly},
         Typed{std::nullopt, kProformaPurchases, F::Performa, C::Number}, Emptied{std::nullopt, kProformaPurchases, F::Performa}},
        // Modes that no form sets: listed alike, their choice only closes the picker.
        {"Product", Built{std::nullopt, kProducts, F::Product, false, H::None}, std::nullopt,
         Emptied{std::nullopt, kProducts, F::Product}},
        {"PurchaseBatch", purchaseList, purchaseBills, allPurchases},
        {"GarmentPur", purchaseList, purchaseBills, allPurchases},
        {"ShosePur", purchaseList, purchaseBills, std::nullopt},
        {"MobilePur", purchaseList, purchaseBills, std::nullopt},
        {"ShosePurr", Built{"Purchase Return List", kPurchaseReturns, F::PurchaseReturn, false, H::None}, std::nullopt,
         std::nullopt},
        {"PurApproval", Built{"Purchase Approval ", kPurchaseApprovals, F::PurchaseApproval, false, H::None},
         Typed{"Purchase Approval ", kPurchaseApprovals, F::PurchaseApproval, C::Purchase},
         Emptied{"Purchase Approval ", kPurchaseApprovals, F::PurchaseApproval}},
        {"SaleApproval", Built{"Sale Approval ", kSaleApprovals, F::SaleApproval, false, H::None},
         Typed{"Sale Approval ", kSaleApprovals, F::SaleApproval, C::Number},
         Emptied{"Sale Approval ", kSaleApprovals, F::SaleApproval}},
        {"SaleBatch", Built{"Sale List ", kSales, F::Sale, true, H::None}, saleBills, Emptied{"Sale List ", kSales, F::Sale}},
        {"frmJobs", Built{std::nullopt, kJobs, F::Job, false, H::None}, std::nullopt, std::nullopt},
        // Search words that build no list of their own.
        {"GramentSale", std::nullopt, Typed{"Sale Bill List", kSales, F::Sale, C::GarmentSale}, std::nullopt},
        {"GarmentSale", std::nullopt, std::nullopt, Emptied{"Sale Sale ", kSales, F::Sale}},
    };
    return table;
}

// The pointer leads into the static table and stays valid while the program runs; it is null for
// an unknown word.
const Mode* modeOf(const QString& word) {
    for (const Mode& m : modes())
        if (word == QLatin1String(m.word)) return &m;  // exact, letter case included
    return nullptr;
}

std::optional<QString> captionOf(const std::optional<const char*>& c) {
    if (!c) return std::nullopt;
    return s(*c);
}

// The position in the result is the search option: 0 BillNo, 1 Date, 2 Name, 3 BillAmt, 4 Mobile.
// Purchase and Number have an empty list at 4, as they have no customer columns to search.
std::vector<QStringList> searchColumns(Columns c) {
    auto cols = [](std::initializer_list<const char*> names) {
        QStringList l;
        for (const char* n : names) l << s(n);
        return l;
    };
    const QStringList none;
    switch (c) {
    case Columns::Sale:
        return {cols({"Billno"}), cols({"Vdate"}), cols({"ACName", "CustName", "Mobile", "Email"}), cols({"Bamt"}),
                cols({"Mobile", "Email", "CustName"})};
    case Columns::GarmentSale:
        return {cols({"ACName", "CustName", "Mobile", "Email"}), cols({"Vdate"}), cols({"ACName"}), cols({"Bamt"}),
                cols({"Mobile", "Email", "CustName"})};
    case Columns::Purchase: return {cols({"PBillno"}), cols({"Vdate"}), cols({"AcName"}), cols({"Bamt"}), none};
    case Columns::Number: return {cols({"Billno"}), cols({"Vdate"}), cols({"ACName"}), cols({"Bamt"}), none};
    }
    return {};
}

}  // namespace

// Nothing is returned both for an unknown word and for a word that is used in searching alone,
// such as "GarmentSale". Here the function behind a kind is called, turning it into a table name
// and a condition.
std::optional<ModeBuild> modeBuild(const QString& mode) {
    const Mode* m = modeOf(mode);
    if (!m || !m->build) return std::nullopt;
    const Built& b = *m->build;
    return ModeBuild{captionOf(b.caption), b.listed.name(), b.filler, b.bySeries, b.handBack, b.listed.only()};
}

// The two halves are filled independently: "ShosePur" has a typed search and no emptied one,
// "Product" the reverse.
ModeSearch modeSearch(const QString& mode) {
    ModeSearch out;
    const Mode* m = modeOf(mode);
    if (!m) return out;  // an unknown word: the search does nothing
    if (m->typed)
        out.typed = ModeSearch::Typed{captionOf(m->typed->caption), m->typed->listed.name(), m->typed->filler,
                                      searchColumns(m->typed->columns), m->typed->listed.only()};
    if (m->emptied)
        out.emptied = ModeSearch::Emptied{captionOf(m->emptied->caption), m->emptied->listed.name(), m->emptied->filler,
                                          m->emptied->listed.only()};
    return out;
}

QStringList modeWords() {
    QStringList out;
    for (const Mode& m : modes()) out << s(m.word);
    return out;
}

// ---- Values ---------------------------------------------------------------------------------

std::optional<QDate> readDate(const QVariant& v, StoredDate kind) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    // Serial dates are days counted from 30 December 1899, with the time of day as the fraction,
    // which is cut off: 45292.75 gives 1 January 2024.
    if (kind == StoredDate::Serial) {
        bool ok = false;
        const double n = v.toDouble(&ok);
        if (!ok) return std::nullopt;
        return QDate(1899, 12, 30).addDays(qint64(std::floor(n)));
    }
    // From here the type of the value decides, not the kind, so a text from a column expected to
    // hold dates is still read.
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    // Ten characters are enough for an ISO date, so "2024-03-05 14:30:00" reads as 5 March 2024.
    // ISO is tried before the short-date format, which has to fit the whole text.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(t, shortDateFormat());
    if (!d.isValid()) return std::nullopt;
    return d;
}

QString amountText(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    return AccLib::FormatNumber(v.toDouble(), s("##,#0.00"));
}

// Shows a value by its own type: floating-point numbers through PlainNumber, dates in the short
// format, anything else, integers included, as Qt writes it.
QString plainText(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: return AccLib::PlainNumber(v.toDouble());
    case QMetaType::QDate: return QLocale::c().toString(v.toDate(), shortDateFormat());
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        // A time of exactly midnight is taken as "date only" and left out; 14:30 on the same day
        // is added as "14:30:00".
        if (t.time() == QTime(0, 0)) return QLocale::c().toString(t.date(), shortDateFormat());
        return QLocale::c().toString(t.date(), shortDateFormat()) + QLatin1Char(' ') + t.time().toString(s("hh:mm:ss"));
    }
    default: break;
    }
    return v.toString();
}

// Builds one list row, cell by cell in the filler's order, and pads it with empty texts up to
// kListColumns so that rows of different fillers have the same width.
QStringList listCells(Filler filler, const QSqlRecord& r) {
    QStringList out;
    out.reserve(kListColumns);
    const StoredDate kind = dateKindOf(filler);
    for (const Cell& c : cells(filler)) {
        QVariant v = field(r, c.column);
        // Only NULL leaves the first column in force. A job with Ltotal 500 and Ototal 0 shows
        // zero; with Ototal NULL it shows the 500.
        if (c.overrideColumn) {
            const QVariant o = field(r, c.overrideColumn);
            if (!o.isNull() && o.isValid()) v = o;
        }
        out << cellText(v, c.form, kind);
    }
    while (out.size() < kListColumns) out << QString();
    return out;
}

// How a table keeps its Vdate, needed for searching, where the comparison must suit the stored
// form. A table not named here is taken to hold real dates.
StoredDate storedDate(const QString& table) {
    if (table.compare(s("SORD"), Qt::CaseInsensitive) == 0) return StoredDate::Text;
    if (table.compare(s("PURA"), Qt::CaseInsensitive) == 0) return StoredDate::Serial;
    return StoredDate::Date;
}

// The dates between the first and the last stored one whose text in the short-date format
// begins with the typed text, merged into runs of consecutive days.
ValueMatch datePrefix(Connection& c, const QString& table, const QString& column, StoredDate kind, const QString& typed) {
    const QString t = typed.trimmed();
    // Nothing typed matches every row that has a date.
    if (t.isEmpty()) return {{column + s(" IS NOT NULL"), {}}, {}};
    // Dates kept as text are compared as they are stored, so the typed text must follow the stored
    // form, not the short-date format.
    if (kind == StoredDate::Text) return {c.dialect().startsWithText(column, t), {}};
    // The first and last stored dates limit the days tried below.
    const auto bounds = platform::select(c, QStringLiteral("SELECT MIN(%1) AS FirstDate, MAX(%1) AS LastDate FROM %2").arg(column, table));
    if (bounds.empty()) return {{s("1=0"), {}}, {}};
    const auto first = readDate(bounds.front().value(s("FirstDate")), kind), last = readDate(bounds.front().value(s("LastDate")), kind);
    // Without readable bounds, as in a table with no dates, nothing can match.
    if (!first || !last) return {{s("1=0"), {}}, {}};
    const QString format = shortDateFormat();
    std::vector<std::pair<QDate, QDate>> runs;
    // Formats every day in the span and keeps those that begin with the typed text. With
    // "dd/MM/yyyy", "1" keeps the 10th to the 19th of each month, one run per month, while "05/0"
    // keeps the 5th of January to September, nine single days a year.
    for (QDate d = *first; d <= *last; d = d.addDays(1)) {
        if (!QLocale::c().toString(d, format).startsWith(t)) continue;
        // The days come in ascending order, so a day can extend the last run and no earlier one.
        if (!runs.empty() && runs.back().second.addDays(1) == d) runs.back().second = d;
        else runs.push_back({d, d});
    }
    std::vector<Condition> parts;
    // Single days go into one IN list, which an index answers in one pass.
    Condition days{QString(), {}};
    // Serial dates stay out of the IN list: a stored number with a time fraction would not equal
    // the whole day number.
    for (const auto& [from, to] : runs)
        if (from == to && kind != StoredDate::Serial) days.params.push_back(from);
    if (!days.params.empty()) {
        days.sql = QStringLiteral("%1 IN (%2)").arg(column, QStringList(int(days.params.size()), s("?")).join(s(", ")));
        parts.push_back(days);
    }
    for (const auto& [from, to] : runs) {
        if (from == to && kind != StoredDate::Serial) continue;
        if (kind == StoredDate::Serial) {
            // The upper bound is the day after the run and is excluded, so that any time on the
            // last day is still inside: 1 January 2024 alone becomes >= 45292 and < 45293.
            const double base = double(QDate(1899, 12, 30).daysTo(from)), end = double(QDate(1899, 12, 30).daysTo(to)) + 1;
            parts.push_back({QStringLiteral("%1 >= ? AND %1 < ?").arg(column), {base, end}});
        } else {
            parts.push_back({QStringLiteral("%1 >= ? AND %1 <= ?").arg(column), {from, to}});
        }
    }
    // No row test is needed, since the condition is exact. If no day matched, anyOf turns the
    // empty list into a condition that is never true.
    return {anyOf(parts), {}};
}

// The amounts whose plain text begins with the typed text lie in a few ranges: "12" is 12 to
// 13, 120 to 130, 1200 to 1300 and so on; "1.2" is 1.2 to 1.3. The ranges are widened a little
// and every row found is tested on its text, so the result is exactly the text match.
ValueMatch amountPrefix(Connection& c, const QString& table, const QString& column, const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty()) return {{column + s(" IS NOT NULL"), {}}, {}};
    // An optional minus, digits and at most one decimal point. Other input, such as "1,2" or
    // letters, matches nothing.
    static const QRegularExpression shape(s("^-?[0-9]*(\\.[0-9]*)?$"));
    if (!shape.match(t).hasMatch()) return {{s("1=0"), {}}, {}};
    const bool negative = t.startsWith(QLatin1Char('-'));
    const QString body = negative ? t.mid(1) : t;
    std::vector<std::pair<double, double>> ranges;  // [lo, hi) of the magnitude
    // Just a minus sign was typed, which stands for all negative amounts.
    if (body.isEmpty()) {
        ranges.push_back({0.0, HUGE_VAL});
    } else if (body.contains(QLatin1Char('.'))) {
        const QString whole = body.section(QLatin1Char('.'), 0, 0);
        const QString frac = body.section(QLatin1Char('.'), 1);
        // ".5" and "01.5" match nothing: a number must have a whole part, without a leading zero
        // unless that part is 0 itself.
        if (whole.isEmpty() || (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))) return {{s("1=0"), {}}, {}};
        const double lo = body.toDouble();
        // The width is one unit of the last decimal typed: "1.25" covers 1.25 to 1.26, and "12."
        // covers 12 to 13.
        ranges.push_back({lo, lo + std::pow(10.0, -double(frac.size()))});
    } else if (body.size() > 1 && body.startsWith(QLatin1Char('0'))) {
        return {{s("1=0"), {}}, {}};
    } else if (body == s("0")) {
        // Multiplying by ten leads nowhere from 0, so this case stays out of the loop below. One
        // range takes in 0 itself and fractions such as 0.5.
        ranges.push_back({0.0, 1.0});
    } else {
        // The largest amount stored, whatever its sign, tells how many ranges are worth asking
        // for.
        const QVariant top = platform::scalar(c, QStringLiteral("SELECT MAX(ABS(%1)) FROM %2").arg(column, table));
        const double maxAbs = top.isNull() ? 0.0 : top.toDouble();
        const double p = body.toDouble();
        // Each step allows one more digit after the typed ones. With "12" and a largest amount of
        // 1500 the ranges start at 12, 120 and 1200; 12000 is beyond the limit of about 1501 and
        // ends the loop.
        for (double scale = 1; p * scale <= maxAbs * 1.000001 + 1 && scale < 1e16; scale *= 10)
            ranges.push_back({p * scale, (p + 1) * scale});
    }
    std::vector<Condition> parts;
    for (auto [lo, hi] : ranges) {
        // A decimal such as 1.2 has no exact binary form, so a stored value may lie a hair outside
        // its range. The margin grows with the amount and is at least 1e-9.
        const double eps = std::max(1e-9, std::abs(hi) * 1e-12);
        // The ranges hold magnitudes, so for negative amounts they are mirrored and the open end
        // changes sides: "-12" means above -13 and up to -12.
        if (negative) {
            // The open-ended range is handled apart because its margin would be infinite too.
            if (hi == HUGE_VAL) parts.push_back({QStringLiteral("%1 < 0").arg(column), {}});
            else parts.push_back({QStringLiteral("%1 > ? AND %1 <= ?").arg(column), {-hi - eps, -lo + eps}});
        } else {
            parts.push_back({QStringLiteral("%1 >= ? AND %1 < ?").arg(column), {lo - eps, hi + eps}});
        }
    }
    // Drops what the margins let in: 13 can fall inside the widened range of "12", but its text
    // does not begin with it. The typed text is captured by value, as the test is used after this
    // function has returned.
    return {anyOf(parts), [t](const QVariant& v) { return !v.isNull() && AccLib::PlainNumber(v.toDouble()).startsWith(t); }};
}

// ---- Page sources ---------------------------------------------------------------------------

std::shared_ptr<ListPages> listPages(Connection& c, Filler filler, const QString& table, const QString& series, bool bySeries,
                                     const Condition& only) {
    // Products have a page source of their own; the table, series and condition given are not used
    // for them.
    if (filler == Filler::Product) return std::make_shared<ProductPages>(c);
    // The conditions all hold (the pages OR their parts: one part).
    Condition all = only;
    // Trimming serves to detect a blank series, which means no restriction; the value bound below
    // keeps its spaces.
    if (bySeries && !series.trimmed().isEmpty()) {  // compared as typed
        // The parentheses hold together an OR that the given condition might contain. The series
        // comes last in the SQL, so its parameter is appended last.
        all.sql = all.sql.isEmpty() ? s("SR = ?") : QStringLiteral("(%1) AND SR = ?").arg(all.sql);
        all.params.push_back(series);
    }
    std::vector<Condition> where;
    // With no condition at all the part list stays empty and the whole table is listed.
    if (!all.sql.isEmpty()) where.push_back(all);
    return std::make_shared<TablePages>(c, filler, table, where, nullptr);
}

// Turns each column into one alternative, matched by the kind of value it holds; a row is listed
// when any of them begins with the text.
std::shared_ptr<ListPages> searchPages(Connection& c, Filler filler, const QString& table, const QStringList& columns,
                                       const QString& text, const Condition& only) {
    std::vector<Condition> parts;
    std::vector<std::pair<QString, std::function<bool(const QVariant&)>>> checks;
    bool anyText = false;
    for (const QString& col : columns) {
        if (isDateColumn(col)) {
            parts.push_back(datePrefix(c, table, col, storedDate(table), text).where);
        } else if (isAmountColumn(col)) {
            ValueMatch m = amountPrefix(c, table, col, text);
            parts.push_back(m.where);
            // There is no test when the amount text was blank or unusable; the condition alone
            // decides then.
            if (m.keep) checks.push_back({col, m.keep});
        } else {
            // A text that begins with something is not empty: said, it lets the keys that hold
            // only the rows with a text (a bill's customer, e-mail, mobile) answer it.
            Condition begins = c.dialect().startsWithText(col, text.trimmed());
            if (!text.trimmed().isEmpty()) begins.sql = QStringLiteral("(%1 <> '' AND %2)").arg(col, begins.sql);
            parts.push_back(begins);
            anyText = true;
        }
    }
    std::function<bool(const QSqlRecord&)> keep;
    // The exact amount test applies where only amount columns are searched (an OR with text
    // columns is never asked for).
    if (!checks.empty() && !anyText && qsizetype(checks.size()) == columns.size()) {
        // The tests are copied into the function, which the page source holds after this call has
        // ended.
        keep = [checks](const QSqlRecord& r) {
            for (const auto& [col, test] : checks)
                if (test(r.value(col))) return true;
            return false;
        };
    }
    if (!only.sql.isEmpty()) {
        // Any of the columns, within the document's own rows.
        const Condition any = anyOf(parts);
        // The restriction and the alternatives go in as one part, because the page source joins
        // separate parts with OR and would then list all the document's rows. The restriction's
        // parameters come first, as in the SQL.
        Condition both{QStringLiteral("(%1) AND (%2)").arg(only.sql, any.sql), only.params};
        both.params.insert(both.params.end(), any.params.begin(), any.params.end());
        return std::make_shared<TablePages>(c, filler, table, std::vector<Condition>{both}, keep);
    }
    return std::make_shared<TablePages>(c, filler, table, parts, keep);
}

// Searches the jobs by the one column the option stands for. The result is null for Mobile, which
// has no column here, so a caller has to test it before asking for pages.
std::shared_ptr<ListPages> jobPages(Connection& c, SearchOption option, const QString& searchText) {
    QString column;
    switch (option) {
    case SearchOption::BillNo: column = s("Billno"); break;
    case SearchOption::Name: column = s("ACNAME"); break;
    case SearchOption::Date: column = s("Vdate"); break;
    case SearchOption::BillAmt: column = s("BAMT"); break;
    case SearchOption::Mobile: return nullptr;
    }
    return searchPages(c, Filler::Job, s("JOBS"), {column}, searchText);
}

}  // namespace picker
