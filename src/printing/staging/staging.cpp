#include "printing/staging/staging.h"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/accvalues.h"
#include "core/amountwords.h"
#include "core/numberformat.h"
#include "documents/kinds.h"
#include "platform/rows.h"
#include "printing/values.h"

namespace printing {

namespace {

using platform::Row;

// Where a staged value comes from.
enum class From {
    Company,     // the company record (MCOMP)
    Document,    // the document's header row
    Account,     // HEAD of the document's account
    Customer,    // CUSTOMER of the document's mobile number
    Salesman,    // SMAN of the document's salesman
    Line,        // the document line
    Batch,       // BATCH of the line's item and batch
    Product,     // PRODUCT of the line's item
    TaxCode,     // TAX of the line's tax code
    Fixed,       // the text in `field`
    Words,       // the amount in words of the document's `field`
    ForCompany,  // "For  " and the company name
    LineNo,      // the running line number
    LineKind,    // the kind of the staged line ("S", "L")
};

// How it is written.
enum class As {
    Text,         // as stored: numbers as plain number text, dates by the date rule
    TwoDecimals,  // "#0.00"; Null stays empty
    Date,         // the program's short date, with the time where the value holds one
    Number,       // its number as plain text, 0 for Null or a missing row
};

struct Staged {
    const char* column;
    From from;
    const char* field = "";
    As as = As::Text;
};

// One run of lines of a document: its Rec_Type, the kind written to REC_TYPE, and whether a
// heading row goes before the run when it has lines.
struct LineRun {
    const char* recType;
    const char* stagedKind;
    bool heading;
};

// One member of the staging family: everything in which the documents' stagings differ. The
// header table, its series and the line table are the document's, read from its row of the
// documents' table.
struct DocumentKind {
    documents::PrintKind print;
    std::vector<Staged> header;
    std::vector<LineRun> runs;
    std::vector<Staged> line;
    bool trailingPageNo = false;    // the trailing row carries PAGENO
    bool opensSources = false;      // opens the master and company connections when they are closed
    bool closesStaging = false;     // leaves the staging connection closed
    bool trailingDateOnly = false;  // the trailing row's Vdate is today's date without the time of day
};

const char* const kReturnHeading = "RETURN / REPLACEMENT NOTE";

std::vector<Staged> join(std::initializer_list<std::vector<Staged>> parts) {
    std::vector<Staged> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<Staged>& companyBlock() {
    static const std::vector<Staged> v = {
        {"Company", From::Company, "Company"}, {"Add1", From::Company, "add1"},     {"Add2", From::Company, "add2"},
        {"City", From::Company, "State"},      {"Phone1", From::Company, "Phone1"}, {"Phone2", From::Company, "Phone2"},
        {"Fax", From::Company, "Fax"},         {"VatNo", From::Company, "VatNo"},   {"CstNo", From::Company, "CstNo"},
        {"TinNo", From::Company, "TinNo"},
    };
    return v;
}

// Number, date, party and amounts of a header: the columns every document stages alike, with
// the name of its discount column.
std::vector<Staged> documentBlock(const char* discount) {
    return {
        {"Billno", From::Document, "Billno"},
        {"VDate", From::Document, "Vdate", As::Date},
        {"AcName", From::Document, "ACNAME"},
        {"SAmt", From::Document, "Samt", As::TwoDecimals},
        {"Discount", From::Document, discount, As::TwoDecimals},
        {"TaxAmt", From::Document, "TaxAmt", As::TwoDecimals},
        {"Bamt", From::Document, "BAMT", As::TwoDecimals},
        {"InWord", From::Words, "BAMT"},
        {"SAdd1", From::Account, "add1"},
        {"SAdd2", From::Account, "add2"},
        {"SPhone", From::Account, "Phno"},
    };
}

// The sale bill's and the sale order's header (43 columns).
const std::vector<Staged>& saleHeader() {
    static const std::vector<Staged> v = join({companyBlock(), documentBlock("Discount"),
                                               {
                                                   {"DrCr", From::Document, "DrCr"},
                                                   {"InvTime", From::Document, "INVTIME", As::Date},
                                                   {"InvUser", From::Document, "InvUser"},
                                                   {"Mobile", From::Document, "MOBILE"},
                                                   {"CustName", From::Document, "CUSTNAME"},
                                                   {"CustAdd1", From::Document, "add1"},
                                                   {"CustAdd2", From::Document, "add2"},
                                                   {"CustAdd3", From::Customer, "ADD3"},
                                                   {"CustArea", From::Customer, "Area"},
                                                   {"CustCity", From::Customer, "City"},
                                                   {"CustEmail", From::Customer, "Email"},
                                                   {"MCompany", From::ForCompany},
                                                   {"Roundoff", From::Document, "RoundOff"},
                                                   {"QPara1", From::Document, "SMan"},
                                                   {"Other", From::Document, "Addamt", As::TwoDecimals},
                                                   {"RecAmt", From::Document, "Recamt"},
                                                   {"QPara2", From::Document, "Remark"},
                                                   {"QPARA3", From::Salesman, "SName"},
                                                   {"CASHAMT", From::Document, "cashamt"},
                                                   {"CARDAMT", From::Document, "CardAmt"},
                                                   {"CHQAMT", From::Document, "ChqAmt"},
                                                   {"CREDITAMT", From::Document, "CredtAmt"},
                                               }});
    return v;
}

const std::vector<Staged>& saleReturnHeader() {
    static const std::vector<Staged> v = join({companyBlock(), documentBlock("Discount"),
                                               {
                                                   {"DrCr", From::Fixed, "0"},
                                                   {"InvTime", From::Document, "INVTIME", As::Date},
                                                   {"InvUser", From::Document, "InvUser"},
                                                   {"MCompany", From::ForCompany},
                                                   {"PBILLNO", From::Fixed, ""},
                                                   {"PBILLDATE", From::Fixed, ""},
                                                   {"Mobile", From::Document, "MOBILE"},
                                                   {"CustName", From::Document, "CUSTNAME"},
                                                   {"CustAdd1", From::Document, "add1"},
                                                   {"CustAdd2", From::Document, "add2"},
                                               }});
    return v;
}

// The proforma invoice's 33 columns; the proforma purchase stages the first 30.
const std::vector<Staged>& proformaHeader() {
    static const std::vector<Staged> v = join({companyBlock(), documentBlock("Discount"),
                                               {
                                                   {"DrCr", From::Document, "DrCr"},
                                                   {"InvTime", From::Document, "INVTIME", As::Date},
                                                   {"InvUser", From::Document, "InvUser"},
                                                   {"Mobile", From::Fixed, ""},
                                                   {"CustName", From::Fixed, ""},
                                                   {"CustAdd1", From::Fixed, ""},
                                                   {"CustAdd2", From::Fixed, ""},
                                                   {"MCompany", From::ForCompany},
                                                   {"Roundoff", From::Fixed, ""},
                                                   {"QPaRA1", From::Document, "SMan"},
                                                   {"QPaRA2", From::Document, "Remark"},
                                                   {"QPara3", From::Salesman, "SName"},
                                               }});
    return v;
}

const std::vector<Staged>& proformaPurchaseHeader() {
    static const std::vector<Staged> v(proformaHeader().begin(), proformaHeader().begin() + 30);
    return v;
}

const std::vector<Staged>& purchaseReturnHeader() {
    static const std::vector<Staged> v = join({companyBlock(), documentBlock("DiscAmt"),
                                               {
                                                   {"DrCr", From::Fixed, "0"},
                                                   {"InvTime", From::Document, "INVTIME", As::Date},
                                                   {"InvUser", From::Document, "InvUser"},
                                                   {"MCompany", From::ForCompany},
                                                   {"PBILLNO", From::Document, "Refno"},
                                                   {"PBILLDATE", From::Document, "REFDATE", As::Date},
                                               }});
    return v;
}

// The purchase bill's and the purchase order's header (27 columns). The supplier's bill date is
// kept as text; staged, it takes the short-date form as every other staged date does.
const std::vector<Staged>& purchaseHeader() {
    static const std::vector<Staged> v = join({companyBlock(), documentBlock("DiscAmt"),
                                               {
                                                   {"DrCr", From::Fixed, "0"},
                                                   {"InvTime", From::Document, "INVTIME", As::Date},
                                                   {"InvUser", From::Document, "InvUser"},
                                                   {"MCompany", From::ForCompany},
                                                   {"PBILLNO", From::Document, "PBillno"},
                                                   {"PBILLDATE", From::Document, "PDATE", As::Date},
                                               }});
    return v;
}

// The first thirteen columns of every item row.
const std::vector<Staged>& lineBlock() {
    static const std::vector<Staged> v = {
        {"Billno", From::Line, "Billno"},
        {"Vdate", From::Line, "Vdate", As::Date},
        {"Iname", From::Line, "IName"},
        {"Icode", From::Line, "ICODE"},
        {"Rate", From::Line, "Rate", As::TwoDecimals},
        {"Qnty", From::Line, "Qnty"},
        {"Total", From::Line, "Total", As::TwoDecimals},
        {"Disc", From::Line, "Disc"},
        {"Tax", From::Line, "Tax"},
        {"BHNO", From::Line, "BHNO"},
        {"Colour", From::Line, "Colour"},
        {"SSize", From::Line, "SSize"},
        {"srno", From::LineNo},
    };
    return v;
}

const std::vector<Staged>& saleLine() {
    static const std::vector<Staged> v = join({lineBlock(),
                                               {
                                                   {"MRP", From::Batch, "MRP", As::Number},
                                                   {"PAGENO", From::LineNo},
                                                   {"REC_TYPE", From::LineKind},
                                                   {"Lotno", From::Batch, "Lotno"},
                                                   {"CHNO", From::Product, "PACKING"},
                                               }});
    return v;
}

const std::vector<Staged>& saleOrderLine() {
    static const std::vector<Staged> v = join({saleLine(), {{"REMARK", From::Line, "Remark"}}});
    return v;
}

const std::vector<Staged>& proformaLine() {
    static const std::vector<Staged> v = join({lineBlock(),
                                               {
                                                   {"PRATE", From::Batch, "PRATE"},
                                                   {"SRATE", From::Batch, "SRATE"},
                                                   {"NRATE", From::Batch, "NRATE"},
                                                   {"MRP", From::Batch, "MRP"},
                                                   {"LOTNO", From::Batch, "LOTNO"},
                                               }});
    return v;
}

// The purchase bill's and the purchase order's item row: the tax rate of the line's code (not
// the code), the line's own MRP and lot discount and the batch's sale rate.
const std::vector<Staged>& purchaseLine() {
    static const std::vector<Staged> v = [] {
        std::vector<Staged> l = lineBlock();
        for (Staged& s : l)
            if (QLatin1String(s.column) == QLatin1String("Tax")) s = {"Tax", From::TaxCode, "TaxRate", As::Number};
        l.push_back({"MRP", From::Line, "MRP"});
        l.push_back({"lotdisc", From::Line, "LOTDISC"});
        l.push_back({"SRATE", From::Batch, "SRate"});
        return l;
    }();
    return v;
}

// A transfer note: the number, date and other store of the entry's first line, and what the
// note calls that store.
std::vector<Staged> transferHeader(const char* storeCaption) {
    return join({companyBlock(),
                 {
                     {"Billno", From::Document, "Billno"},
                     {"VDate", From::Document, "Vdate", As::Date},
                     {"AcName", From::Document, "GODOWN"},
                     {"QPara1", From::Fixed, storeCaption},
                     {"MCompany", From::ForCompany},
                 }});
}

const std::vector<Staged>& transferLine() {
    static const std::vector<Staged> v = join({lineBlock(),
                                               {
                                                   {"LOTNO", From::Line, "LotNo"},
                                                   {"MRP", From::Line, "MRP"},
                                                   {"UNIT", From::Line, "Unit"},
                                                   {"STYLE", From::Line, "STYLE"},
                                                   {"COMPANY", From::Line, "Company"},
                                                   {"EXP", From::Line, "Exp"},
                                                   {"MFG", From::Line, "Mfg"},
                                               }});
    return v;
}

using Kind = documents::PrintKind;

const DocumentKind& kind(Kind k) {
    static const std::vector<DocumentKind> members = {
        {.print = Kind::SaleBill, .header = saleHeader(), .runs = {{"S", "S", false}, {"L", "L", true}}, .line = saleLine(),
         .trailingPageNo = true, .closesStaging = true},
        {.print = Kind::SaleOrder, .header = saleHeader(), .runs = {{"O", "S", false}}, .line = saleOrderLine(),
         .trailingPageNo = true, .closesStaging = true, .trailingDateOnly = true},
        {.print = Kind::SaleReturn, .header = saleReturnHeader(), .runs = {{"L", "", false}}, .line = lineBlock(), .opensSources = true},
        {.print = Kind::Proforma, .header = proformaHeader(), .runs = {{"M", "", false}}, .line = proformaLine()},
        {.print = Kind::ProformaPurchase, .header = proformaPurchaseHeader(), .runs = {{"K", "", false}}, .line = proformaLine()},
        {.print = Kind::PurchaseReturn, .header = purchaseReturnHeader(), .runs = {{"R", "", false}}, .line = lineBlock()},
        {.print = Kind::Purchase, .header = purchaseHeader(), .runs = {{"P", "", false}}, .line = purchaseLine()},
        {.print = Kind::PurchaseOrder, .header = purchaseHeader(), .runs = {{"P", "", false}}, .line = purchaseLine()},
        {.print = Kind::TransferIn, .header = transferHeader("Stock Inword from"), .runs = {{"X", "", false}}, .line = transferLine()},
        {.print = Kind::TransferOut, .header = transferHeader("Stock outword to"), .runs = {{"Y", "", false}}, .line = transferLine()},
    };
    for (const DocumentKind& m : members)
        if (m.print == k) return m;
    throw std::logic_error("A document without a print staging member");
}

// The document a member stages: its row of the documents' table.
const documents::Kind& documentOf(const DocumentKind& k) {
    const documents::Kind* d = documents::byPrintKind(k.print);
    if (!d) throw std::logic_error("A print staging member of no document");
    return *d;
}

// ---------------------------------------------------------------------------------------------

using printing::isNull;
using printing::isNumber;

QString dateText(const QVariant& v) { return printing::DateText(v); }
QString plainText(const QVariant& v) { return printing::PlainText(v); }

QString inWords(const QVariant& amount) {
    const double whole = AccLib::WholeAmount(AccLib::NullToNum(amount));
    if (whole > double(std::numeric_limits<int>::max()) || whole < double(std::numeric_limits<int>::min()))
        throw std::overflow_error("Overflow");
    const int n = int(whole);
    return AccLib::AmountInWords(n) + QStringLiteral(" Only");
}

bool uses(const std::vector<Staged>& columns, From from) {
    return std::any_of(columns.begin(), columns.end(), [from](const Staged& s) { return s.from == from; });
}

// The fields a kind reads from one source, and the extra ones it needs besides.
QStringList fieldsFrom(const std::vector<Staged>& columns, From from, const QStringList& extra = {}) {
    QStringList out = extra;
    for (const Staged& s : columns)
        if (s.from == from && !out.contains(QLatin1String(s.field), Qt::CaseInsensitive)) out << QLatin1String(s.field);
    return out;
}

// The look-up sources of a staged value, From::Company to From::TaxCode, as positions.
constexpr int kSources = int(From::TaxCode) + 1;
int sourceOf(From f) { return int(f) < kSources ? int(f) : -1; }

// One look-up of a staging: the named fields of a table's rows (a wide table such as PRODUCT is
// not read whole for one column) by its key columns, the statement made once for each engine.
struct Lookup {
    QStringList fields;
    QString sql[platform::kEngineCount];  // by the dialect's place
    bool used() const { return !fields.isEmpty(); }
    int indexOf(const QString& field) const {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].compare(field, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    void build(const char* table, const QStringList& keys, const QString& orderBy = {}) {
        for (int e = 0; e < platform::kEngineCount; ++e) {
            const platform::Dialect& d = platform::dialectAt(e);
            QStringList cols, where;
            for (const QString& f : fields) cols << d.ident(f);
            for (const QString& k : keys) where << d.ident(k) + QStringLiteral(" = ?");
            QString sql = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), QLatin1String(table));
            if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
            if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
            this->sql[e] = sql;
        }
    }
    const QString& statement(const platform::Connection& c) const { return sql[platform::placeOf(c.dialect())]; }
};

// A staged column with the position of its value among its source's fields (the document's for
// the amount in words, the company record's for its name).
struct Column {
    Staged staged;
    int field = -1;
};

// The insert of one staged row shape, made once for each engine.
struct Insert {
    const char* table;
    std::vector<Column> columns;
    QString sql[platform::kEngineCount];
    void build() {
        for (int e = 0; e < platform::kEngineCount; ++e) {
            const platform::Dialect& d = platform::dialectAt(e);
            QStringList cols, marks;
            for (const Column& c : columns) {
                cols << d.ident(QLatin1String(c.staged.column));
                marks << QStringLiteral("?");
            }
            sql[e] = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(QLatin1String(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
    }
    const QString& statement(const platform::Connection& c) const { return sql[platform::placeOf(c.dialect())]; }
};

// Everything a kind's staging reads and writes, worked out once: the statements, and where each
// staged value and each look-up key sits among the fields read.
struct Plan {
    Lookup sources[kSources];
    // The document and its lines of one series, where a series is given.
    Lookup documentInSeries, linesInSeries;
    bool fixedSeriesKept = false;  // the fixed series' own column stays in the key beside the series
    Insert header{"LOCALSALE", {}, {}}, line{"LOCALSLD", {}, {}};
    int docAcNo = -1, docMobile = -1, docSMan = -1;
    int lineBillNo = -1, lineSrNo = -1, lineICode = -1, lineBhNo = -1, lineTax = -1;
    const Lookup& of(From f) const { return sources[sourceOf(f)]; }
};

// The staged columns in order, resolved against the sources; a column named twice keeps its
// first place and takes its last value, as a row set by name does.
std::vector<Column> resolve(const std::vector<Staged>& staged, const Plan& p) {
    std::vector<Column> out;
    for (const Staged& s : staged) {
        Column c{s};
        if (sourceOf(s.from) >= 0) c.field = p.of(s.from).indexOf(QLatin1String(s.field));
        else if (s.from == From::Words) c.field = p.of(From::Document).indexOf(QLatin1String(s.field));
        else if (s.from == From::ForCompany) c.field = p.of(From::Company).indexOf(QStringLiteral("Company"));
        const auto same = std::find_if(out.begin(), out.end(), [&](const Column& o) {
            return QLatin1String(o.staged.column).compare(QLatin1String(s.column), Qt::CaseInsensitive) == 0;
        });
        if (same != out.end()) *same = c;
        else out.push_back(c);
    }
    return out;
}

Plan makePlan(const DocumentKind& k) {
    Plan p;
    auto fields = [&](From f) -> QStringList& { return p.sources[sourceOf(f)].fields; };
    fields(From::Company) = fieldsFrom(k.header, From::Company);
    if (uses(k.header, From::ForCompany) && !fields(From::Company).contains(QStringLiteral("Company"), Qt::CaseInsensitive))
        fields(From::Company) << QStringLiteral("Company");
    // The header's own fields and the keys of its look-ups.
    QStringList keys{QStringLiteral("AcNo")};
    if (uses(k.header, From::Customer)) keys << QStringLiteral("Mobile");
    if (uses(k.header, From::Salesman)) keys << QStringLiteral("SMan");
    fields(From::Document) = fieldsFrom(k.header, From::Words, fieldsFrom(k.header, From::Document, keys));
    for (From f : {From::Account, From::Customer, From::Salesman}) fields(f) = fieldsFrom(k.header, f);
    fields(From::Line) = fieldsFrom(k.line, From::Line, {QStringLiteral("Billno"), QStringLiteral("SrNo"), QStringLiteral("ICode"),
                                                         QStringLiteral("BhNo"), QStringLiteral("Tax")});
    for (From f : {From::Batch, From::Product, From::TaxCode}) fields(f) = fieldsFrom(k.line, f);

    p.sources[sourceOf(From::Company)].build("MCOMP", {});
    // A document without a header row is found by its first line of its kind; a series given
    // finds the document of that series only.
    QStringList docKey{QStringLiteral("BillNo")}, docKeyInSeries{QStringLiteral("BillNo")};
    const documents::Kind& document = documentOf(k);
    const QString fixedColumn = document.header.seriesColumn.isEmpty() ? QStringLiteral("Sr") : document.header.seriesColumn;
    if (!document.fixedSeries.isEmpty()) docKey << fixedColumn;
    p.fixedSeriesKept = !document.fixedSeries.isEmpty() && fixedColumn.compare(QStringLiteral("Sr"), Qt::CaseInsensitive) != 0;
    if (p.fixedSeriesKept) docKeyInSeries << fixedColumn;
    docKeyInSeries << QStringLiteral("Sr");
    const QByteArray headerTable = document.header.table.toLatin1(), lineTable = document.lines.table.toLatin1();
    p.sources[sourceOf(From::Document)].build(headerTable.constData(), docKey);
    p.documentInSeries.fields = p.of(From::Document).fields;
    p.documentInSeries.build(headerTable.constData(), docKeyInSeries);
    p.sources[sourceOf(From::Account)].build("HEAD", {QStringLiteral("AcNo")});
    p.sources[sourceOf(From::Customer)].build("CUSTOMER", {QStringLiteral("Mobile")});
    p.sources[sourceOf(From::Salesman)].build("SMAN", {QStringLiteral("SCode")});
    p.sources[sourceOf(From::Line)].build(lineTable.constData(), {QStringLiteral("BillNo"), QStringLiteral("Rec_Type")}, QStringLiteral("ID"));
    p.linesInSeries.fields = p.of(From::Line).fields;
    p.linesInSeries.build(lineTable.constData(), {QStringLiteral("BillNo"), QStringLiteral("Rec_Type"), QStringLiteral("Sr")},
                          QStringLiteral("ID"));
    p.sources[sourceOf(From::Batch)].build("BATCH", {QStringLiteral("ICode"), QStringLiteral("BhNo")});
    p.sources[sourceOf(From::Product)].build("PRODUCT", {QStringLiteral("Icode")});
    p.sources[sourceOf(From::TaxCode)].build("TAX", {QStringLiteral("TaxCode")});

    const Lookup& doc = p.of(From::Document);
    p.docAcNo = doc.indexOf(QStringLiteral("AcNo"));
    p.docMobile = doc.indexOf(QStringLiteral("Mobile"));
    p.docSMan = doc.indexOf(QStringLiteral("SMan"));
    const Lookup& line = p.of(From::Line);
    p.lineBillNo = line.indexOf(QStringLiteral("Billno"));
    p.lineSrNo = line.indexOf(QStringLiteral("SrNo"));
    p.lineICode = line.indexOf(QStringLiteral("ICode"));
    p.lineBhNo = line.indexOf(QStringLiteral("BhNo"));
    p.lineTax = line.indexOf(QStringLiteral("Tax"));

    p.header.columns = resolve(k.header, p);
    p.line.columns = resolve(k.line, p);
    p.header.build();
    p.line.build();
    return p;
}

// Each member's plan, made once.
const Plan& plan(Kind which) {
    static const std::map<Kind, Plan> plans = [] {
        std::map<Kind, Plan> out;
        for (Kind k : {Kind::SaleBill, Kind::SaleOrder, Kind::SaleReturn, Kind::Proforma, Kind::ProformaPurchase,
                       Kind::PurchaseReturn, Kind::Purchase, Kind::PurchaseOrder, Kind::TransferIn, Kind::TransferOut})
            out.emplace(k, makePlan(kind(k)));
        return out;
    }();
    return plans.at(which);
}

using Values = std::vector<QVariant>;

// The rows a staged row takes its values from, as read in their look-up's field order; a
// missing look-up row is nullopt.
struct Sources {
    std::optional<Values> rows[kSources];
    int lineNo = 0;
    QString lineKind;
};

const QVariant& valueOf(const std::optional<Values>& row, int field) {
    static const QVariant none;
    return row && field >= 0 ? (*row)[size_t(field)] : none;
}

QString stagedText(const Column& c, const Sources& src) {
    const Staged& s = c.staged;
    switch (s.from) {
    case From::Fixed: return QString::fromLatin1(s.field);
    case From::Words: return inWords(valueOf(src.rows[sourceOf(From::Document)], c.field));
    case From::ForCompany: return QStringLiteral("For  ") + plainText(valueOf(src.rows[sourceOf(From::Company)], c.field));
    case From::LineNo: return QString::number(src.lineNo);
    case From::LineKind: return src.lineKind;
    default: break;
    }
    const QVariant& v = valueOf(src.rows[sourceOf(s.from)], c.field);
    switch (s.as) {
    case As::Text: return plainText(v);
    case As::TwoDecimals: return isNull(v) ? QStringLiteral("") : AccLib::FormatNumber(AccLib::NullToNum(v), QStringLiteral("#0.00"));
    case As::Date: return dateText(v);
    case As::Number: return AccLib::PlainNumber(AccLib::NullToNum(v));
    }
    return {};
}

platform::Params stagedValues(const Insert& shape, const Sources& src) {
    platform::Params out;
    out.reserve(shape.columns.size());
    for (const Column& c : shape.columns) out.emplace_back(stagedText(c, src));
    return out;
}

// A key value for a look-up, as a row's text gives it: Null is looked up as a null text.
QVariant keyOf(const Values& r, int field) {
    const QVariant& v = r[size_t(field)];
    return v.isNull() ? QString() : v.toString();
}

// The rows a look-up finds, every field read; at most `limit` of them (0: all).
std::vector<Values> read(platform::Connection& c, const Lookup& l, platform::Params key, std::size_t limit = 0) {
    platform::Query q(c, l.statement(c), std::move(key));
    q.exec();
    std::vector<Values> out;
    const int n = int(l.fields.size());
    while ((limit == 0 || out.size() < limit) && q.next()) {
        Values row;
        row.reserve(size_t(n));
        for (int i = 0; i < n; ++i) row.push_back(q.value(i));
        out.push_back(std::move(row));
    }
    q.finish();
    return out;
}

std::optional<Values> first(platform::Connection& c, const Lookup& l, platform::Params key) {
    std::vector<Values> found = read(c, l, std::move(key), 1);
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

// The lines of one run in line-number order, then in the order they were stored; lines without
// a number follow the numbered ones.
// A series given finds the lines of that series only.
std::vector<Values> linesOf(platform::Connection& c, const Plan& p, const QString& number, const char* recType,
                            const QString& series) {
    platform::Params key{number, QString::fromLatin1(recType)};
    if (!series.isEmpty()) key.emplace_back(series);
    std::vector<Values> lines = read(c, series.isEmpty() ? p.of(From::Line) : p.linesInSeries, std::move(key));
    std::vector<std::pair<double, std::size_t>> order;
    order.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QVariant& v = lines[i][size_t(p.lineSrNo)];
        order.emplace_back(isNull(v) || v.toString().trimmed().isEmpty() ? std::numeric_limits<double>::infinity()
                                                                          : AccLib::NullToNum(v),
                           i);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Values> sorted;
    sorted.reserve(lines.size());
    for (const auto& [position, i] : order) sorted.push_back(std::move(lines[i]));
    return sorted;
}

// A staged row: the values of a shape's columns, or a line row by name (a heading, the trailing
// row).
struct StagedRow {
    const Insert* shape = nullptr;
    platform::Params values;
    Row named;
};

// Writes the rows of one shape, each text checked against its column's width first.
class Writer {
public:
    explicit Writer(platform::Connection& c) : c_(c) {}
    void write(const StagedRow& r) {
        if (!r.shape) {
            platform::insertRow(c_, QStringLiteral("LOCALSLD"), r.named);
            return;
        }
        const std::vector<int>& widths = widthsOf(*r.shape);
        for (std::size_t i = 0; i < r.values.size(); ++i) {
            const int w = widths[i];
            if (w > 0 && static_cast<const QString*>(r.values[i].constData())->size() > w)
                throw platform::TextTooLong(QLatin1String(r.shape->table), QLatin1String(r.shape->columns[i].staged.column), w);
        }
        platform::execute(c_, r.shape->statement(c_), r.values);
    }
private:
    // The widths of a shape's columns, and its column names checked, once per staging.
    const std::vector<int>& widthsOf(const Insert& shape) {
        auto it = std::find_if(widths_.begin(), widths_.end(), [&](const auto& w) { return w.first == &shape; });
        if (it != widths_.end()) return it->second;
        const QString table = QLatin1String(shape.table);
        Row names;
        std::vector<int> widths;
        for (const Column& c : shape.columns) {
            names.set(QLatin1String(c.staged.column), QVariant());
            widths.push_back(platform::columnWidth(table, QLatin1String(c.staged.column)));
        }
        platform::checkRow(table, names);
        widths_.emplace_back(&shape, std::move(widths));
        return widths_.back().second;
    }
    platform::Connection& c_;
    std::vector<std::pair<const Insert*, std::vector<int>>> widths_;
};

// `series`: the document's series where one number may stand in several (a sale order), so
// that the header and the lines of that series only are staged; empty: the number alone.
void stage(Kind which, const StagingConnections& c, const QString& number, const QString& series = {}) {
    const DocumentKind& k = kind(which);
    const Plan& p = plan(which);
    c.staging.ensureOpen();
    if (k.opensSources) {
        c.master.ensureOpen();
        c.company.ensureOpen();
    }

    // Everything is read first and written after, in one transaction.
    std::vector<StagedRow> header, lines;
    Sources src;
    auto row = [&](From f) -> std::optional<Values>& { return src.rows[sourceOf(f)]; };
    row(From::Company) = first(c.master, p.of(From::Company), {});
    if (row(From::Company)) {
        // A document without a header row is found by its first line of its kind.
        platform::Params key{number};
        const QString& fixed = documentOf(k).fixedSeries;
        if (!fixed.isEmpty() && (series.isEmpty() || p.fixedSeriesKept)) key.emplace_back(fixed);
        if (!series.isEmpty()) key.emplace_back(series);
        row(From::Document) = first(c.company, series.isEmpty() ? p.of(From::Document) : p.documentInSeries, std::move(key));
        if (row(From::Document)) {
            const Values& doc = *row(From::Document);
            if (uses(k.header, From::Account)) row(From::Account) = first(c.company, p.of(From::Account), {keyOf(doc, p.docAcNo)});
            // A bill without a mobile number belongs to no listed customer.
            if (uses(k.header, From::Customer) && !keyOf(doc, p.docMobile).toString().trimmed().isEmpty())
                row(From::Customer) = first(c.company, p.of(From::Customer), {keyOf(doc, p.docMobile)});
            if (uses(k.header, From::Salesman)) row(From::Salesman) = first(c.company, p.of(From::Salesman), {keyOf(doc, p.docSMan)});
            header.push_back({&p.header, stagedValues(p.header, src), {}});
        }
    }

    const bool batch = p.of(From::Batch).used(), product = p.of(From::Product).used(), tax = p.of(From::TaxCode).used();
    for (const LineRun& run : k.runs) {
        std::vector<Values> rows = linesOf(c.company, p, number, run.recType, series);
        if (run.heading && !rows.empty()) {
            Row heading;
            heading.set(QStringLiteral("Billno"), plainText(rows.front()[size_t(p.lineBillNo)]));
            heading.set(QStringLiteral("Iname"), QLatin1String(kReturnHeading));
            heading.set(QStringLiteral("PAGENO"), QString::number(src.lineNo));
            lines.push_back({nullptr, {}, std::move(heading)});
        }
        src.lineKind = QLatin1String(run.stagedKind);
        for (Values& line : rows) {
            // Nothing of one line is carried to the next.
            row(From::Batch) = batch ? first(c.company, p.of(From::Batch), {keyOf(line, p.lineICode), keyOf(line, p.lineBhNo)})
                                     : std::nullopt;
            row(From::Product) = product ? first(c.company, p.of(From::Product), {keyOf(line, p.lineICode)}) : std::nullopt;
            row(From::TaxCode) = tax ? first(c.company, p.of(From::TaxCode), {keyOf(line, p.lineTax)}) : std::nullopt;
            ++src.lineNo;
            row(From::Line) = std::move(line);
            lines.push_back({&p.line, stagedValues(p.line, src), {}});
        }
        row(From::Line).reset();
    }
    Row trailing;
    trailing.set(QStringLiteral("Billno"), number);
    trailing.set(QStringLiteral("Vdate"), k.trailingDateOnly ? dateText(QDate::currentDate()) : dateText(QDateTime::currentDateTime()));
    trailing.set(QStringLiteral("Iname"), QStringLiteral(""));
    trailing.set(QStringLiteral("Icode"), QStringLiteral(""));
    trailing.set(QStringLiteral("BHNO"), QStringLiteral(""));
    if (k.trailingPageNo) trailing.set(QStringLiteral("PAGENO"), QString::number(src.lineNo + 1));
    lines.push_back({nullptr, {}, std::move(trailing)});

    {
        platform::Transaction tx(c.staging);
        platform::execute(c.staging, QStringLiteral("Delete From LocalSale"));
        platform::execute(c.staging, QStringLiteral("Delete From LocalSld"));
        Writer staging(c.staging);
        for (const StagedRow& r : header) staging.write(r);
        for (const StagedRow& r : lines) staging.write(r);
        tx.commit();
    }
    if (k.closesStaging) c.staging.close();
}

}  // namespace

}  // namespace printing

namespace modTime {

using printing::Kind;
using printing::StagingConnections;

void StageSaleBill(const StagingConnections& c, const QString& billNo, int) { printing::stage(Kind::SaleBill, c, billNo); }
void StageSaleReturn(const StagingConnections& c, const QString& returnNo) { printing::stage(Kind::SaleReturn, c, returnNo); }
void StageProforma(const StagingConnections& c, const QString& proformaNo) { printing::stage(Kind::Proforma, c, proformaNo); }
void StageProformaPurchase(const StagingConnections& c, const QString& proformaNo) {
    printing::stage(Kind::ProformaPurchase, c, proformaNo);
}
void StagePurchaseReturn(const StagingConnections& c, const QString& voucherNo) {
    printing::stage(Kind::PurchaseReturn, c, voucherNo);
}
void StagePurchase(const StagingConnections& c, const QString& billNo) { printing::stage(Kind::Purchase, c, billNo); }
void StagePurchaseOrder(const StagingConnections& c, const QString& orderNo) { printing::stage(Kind::PurchaseOrder, c, orderNo); }
void StageTransfer(const StagingConnections& c, const documents::Kind& transfer, const QString& entryNo) {
    printing::stage(transfer.print, c, entryNo);
}

}  // namespace modTime

namespace QelLib {

void StageSaleOrder(const printing::StagingConnections& c, const QString& billNo, const QString& series) {
    printing::stage(printing::Kind::SaleOrder, c, billNo, series);
}

}  // namespace QelLib
