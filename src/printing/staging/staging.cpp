#include "printing/staging/staging.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>
#include <algorithm>
#include <cmath>
#include <limits>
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

// The rows a staged row takes its values from; a missing look-up row is nullopt.
struct Sources {
    std::optional<Row> company, document, account, customer, salesman;
    const Row* line = nullptr;
    std::optional<Row> batch, product, tax;
    int lineNo = 0;
    QString lineKind;
};

QVariant sourceValue(const Staged& s, const Sources& src) {
    auto of = [&](const std::optional<Row>& r) { return r ? r->value(QLatin1String(s.field)) : QVariant(); };
    switch (s.from) {
    case From::Company: return of(src.company);
    case From::Document: return of(src.document);
    case From::Account: return of(src.account);
    case From::Customer: return of(src.customer);
    case From::Salesman: return of(src.salesman);
    case From::Line: return src.line ? src.line->value(QLatin1String(s.field)) : QVariant();
    case From::Batch: return of(src.batch);
    case From::Product: return of(src.product);
    case From::TaxCode: return of(src.tax);
    default: return {};
    }
}

QString stagedText(const Staged& s, const Sources& src) {
    switch (s.from) {
    case From::Fixed: return QString::fromLatin1(s.field);
    case From::Words: return inWords(src.document ? src.document->value(QLatin1String(s.field)) : QVariant());
    case From::ForCompany:
        return QStringLiteral("For  ") + plainText(src.company ? src.company->value(QStringLiteral("Company")) : QVariant());
    case From::LineNo: return QString::number(src.lineNo);
    case From::LineKind: return src.lineKind;
    default: break;
    }
    const QVariant v = sourceValue(s, src);
    switch (s.as) {
    case As::Text: return plainText(v);
    case As::TwoDecimals: return isNull(v) ? QStringLiteral("") : AccLib::FormatNumber(AccLib::NullToNum(v), QStringLiteral("#0.00"));
    case As::Date: return dateText(v);
    case As::Number: return AccLib::PlainNumber(AccLib::NullToNum(v));
    }
    return {};
}

Row stagedRow(const std::vector<Staged>& columns, const Sources& src) {
    Row r;
    for (const Staged& s : columns) r.set(QLatin1String(s.column), stagedText(s, src));
    return r;
}

bool uses(const std::vector<Staged>& columns, From from) {
    return std::any_of(columns.begin(), columns.end(), [from](const Staged& s) { return s.from == from; });
}

// A key value for a look-up: Null is looked up as empty text.
QVariant keyOf(const Row& r, const char* column) { return r.text(QLatin1String(column)); }

// The fields a kind reads from one source, and the extra ones it needs besides.
QStringList fieldsFrom(const std::vector<Staged>& columns, From from, const QStringList& extra = {}) {
    QStringList out = extra;
    for (const Staged& s : columns)
        if (s.from == from && !out.contains(QLatin1String(s.field), Qt::CaseInsensitive)) out << QLatin1String(s.field);
    return out;
}

// The statements of one staging, each prepared once and run for every line: a 200-line bill
// makes some 600 look-ups and inserts.
class Statements {
public:
    explicit Statements(platform::Connection& c) : c_(c) {}

    // The rows of `table` whose key columns equal their values, with the named fields only (a
    // wide table such as PRODUCT is not read whole for one column).
    std::vector<Row> rows(const char* table, const QStringList& fields, const Row& key, const QString& orderBy = {}) {
        QStringList cols, where;
        platform::Params params;
        for (const QString& f : fields) cols << c_.dialect().ident(f);
        for (const auto& [column, value] : key.values()) {
            where << c_.dialect().ident(column) + QStringLiteral(" = ?");
            params.push_back(value);
        }
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), QLatin1String(table));
        if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
        QSqlQuery& q = run(sql, params);
        std::vector<Row> out;
        while (q.next()) {
            Row r;
            for (int i = 0; i < fields.size(); ++i) r.set(fields[i], q.value(i));
            out.push_back(std::move(r));
        }
        q.finish();
        return out;
    }

    std::optional<Row> first(const char* table, const QStringList& fields, const Row& key) {
        std::vector<Row> found = rows(table, fields, key);
        if (found.empty()) return std::nullopt;
        return std::move(found.front());
    }

    // Inserts by name, each column checked against the table's declaration first.
    void insert(const QString& table, const Row& row) {
        platform::checkRow(table, row);
        QStringList cols, marks;
        platform::Params params;
        for (const auto& [column, value] : row.values()) {
            cols << c_.dialect().ident(column);
            marks << QStringLiteral("?");
            params.push_back(value);
        }
        run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            params);
    }

private:
    QSqlQuery& run(const QString& sql, const platform::Params& params) {
        c_.ensureOpen();
        auto it = prepared_.find(sql);
        if (it == prepared_.end()) {
            QSqlQuery q(c_.db());
            q.setForwardOnly(true);
            if (!q.prepare(sql)) fail(q, sql);
            it = prepared_.emplace(sql, std::move(q)).first;
        }
        QSqlQuery& q = it->second;
        for (int i = 0; i < int(params.size()); ++i) q.bindValue(i, params[std::size_t(i)]);
        if (!q.exec()) fail(q, sql);
        return q;
    }

    [[noreturn]] void fail(const QSqlQuery& q, const QString& sql) const {
        const QString err = q.lastError().text();
        throw platform::DbError(QStringLiteral("%1 error: %2 [%3]").arg(c_.dialect().name(), err, sql), sql, err);
    }

    platform::Connection& c_;
    std::map<QString, QSqlQuery> prepared_;
};

// The lines of one run in line-number order, then in the order they were stored; lines without
// a number follow the numbered ones.
// A series given finds the lines of that series only.
std::vector<Row> linesOf(Statements& company, const DocumentKind& k, const QString& number, const char* recType,
                         const QString& series) {
    const QStringList fields = fieldsFrom(k.line, From::Line, {QStringLiteral("Billno"), QStringLiteral("SrNo"), QStringLiteral("ICode"),
                                                               QStringLiteral("BhNo"), QStringLiteral("Tax")});
    const QByteArray lineTable = documentOf(k).lines.table.toLatin1();
    Row key{{QStringLiteral("BillNo"), number}, {QStringLiteral("Rec_Type"), QLatin1String(recType)}};
    if (!series.isEmpty()) key.set(QStringLiteral("Sr"), series);
    std::vector<Row> lines = company.rows(lineTable.constData(), fields, key, QStringLiteral("ID"));
    std::vector<std::pair<double, std::size_t>> order;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QVariant v = lines[i].value(QStringLiteral("SrNo"));
        order.emplace_back(isNull(v) || v.toString().trimmed().isEmpty() ? std::numeric_limits<double>::infinity()
                                                                          : AccLib::NullToNum(v),
                           i);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Row> sorted;
    sorted.reserve(lines.size());
    for (const auto& [position, i] : order) sorted.push_back(std::move(lines[i]));
    return sorted;
}

// `series`: the document's series where one number may stand in several (a sale order), so
// that the header and the lines of that series only are staged; empty: the number alone.
void stage(Kind which, const StagingConnections& c, const QString& number, const QString& series = {}) {
    const DocumentKind& k = kind(which);
    c.staging.ensureOpen();
    if (k.opensSources) {
        c.master.ensureOpen();
        c.company.ensureOpen();
    }

    // Everything is read first and written after, in one transaction.
    Statements company(c.company);
    std::vector<Row> header, lines;
    Sources src;
    const std::vector<Row> companies = platform::selectRows(c.master, QStringLiteral("MCOMP"), Row{});
    if (!companies.empty()) src.company = companies.front();
    if (src.company) {
        const documents::Kind& doc = documentOf(k);
        Row key{{QStringLiteral("BillNo"), number}};
        // A document without a header row is found by its first line of its kind.
        if (!doc.fixedSeries.isEmpty())
            key.set(doc.header.seriesColumn.isEmpty() ? QStringLiteral("Sr") : doc.header.seriesColumn, doc.fixedSeries);
        if (!series.isEmpty()) key.set(QStringLiteral("Sr"), series);
        // The header's own fields and the keys of its look-ups.
        QStringList keys{QStringLiteral("AcNo")};
        if (uses(k.header, From::Customer)) keys << QStringLiteral("Mobile");
        if (uses(k.header, From::Salesman)) keys << QStringLiteral("SMan");
        const QStringList docFields = fieldsFrom(k.header, From::Words, fieldsFrom(k.header, From::Document, keys));
        const QByteArray headerTable = doc.header.table.toLatin1();
        src.document = company.first(headerTable.constData(), docFields, key);
        if (src.document) {
            const Row& doc = *src.document;
            if (uses(k.header, From::Account))
                src.account = company.first("HEAD", fieldsFrom(k.header, From::Account), Row{{QStringLiteral("AcNo"), keyOf(doc, "AcNo")}});
            // A bill without a mobile number belongs to no listed customer.
            if (uses(k.header, From::Customer) && !doc.text(QStringLiteral("Mobile")).trimmed().isEmpty())
                src.customer = company.first("CUSTOMER", fieldsFrom(k.header, From::Customer),
                                             Row{{QStringLiteral("Mobile"), keyOf(doc, "Mobile")}});
            if (uses(k.header, From::Salesman))
                src.salesman = company.first("SMAN", fieldsFrom(k.header, From::Salesman), Row{{QStringLiteral("SCode"), keyOf(doc, "SMan")}});
            header.push_back(stagedRow(k.header, src));
        }
    }

    const QStringList batchFields = fieldsFrom(k.line, From::Batch), productFields = fieldsFrom(k.line, From::Product),
                      taxFields = fieldsFrom(k.line, From::TaxCode);
    const bool batch = !batchFields.isEmpty(), product = !productFields.isEmpty(), tax = !taxFields.isEmpty();
    for (const LineRun& run : k.runs) {
        const std::vector<Row> rows = linesOf(company, k, number, run.recType, series);
        if (run.heading && !rows.empty()) {
            Row heading;
            heading.set(QStringLiteral("Billno"), plainText(rows.front().value(QStringLiteral("Billno"))));
            heading.set(QStringLiteral("Iname"), QLatin1String(kReturnHeading));
            heading.set(QStringLiteral("PAGENO"), QString::number(src.lineNo));
            lines.push_back(std::move(heading));
        }
        for (const Row& line : rows) {
            // Nothing of one line is carried to the next.
            src.line = &line;
            src.batch = batch ? company.first("BATCH", batchFields,
                                              Row{{QStringLiteral("ICode"), keyOf(line, "ICode")}, {QStringLiteral("BhNo"), keyOf(line, "BhNo")}})
                              : std::nullopt;
            src.product = product ? company.first("PRODUCT", productFields, Row{{QStringLiteral("Icode"), keyOf(line, "ICode")}})
                                  : std::nullopt;
            src.tax = tax ? company.first("TAX", taxFields, Row{{QStringLiteral("TaxCode"), keyOf(line, "Tax")}}) : std::nullopt;
            ++src.lineNo;
            src.lineKind = QLatin1String(run.stagedKind);
            lines.push_back(stagedRow(k.line, src));
        }
        src.line = nullptr;
    }
    Row trailing;
    trailing.set(QStringLiteral("Billno"), number);
    trailing.set(QStringLiteral("Vdate"), k.trailingDateOnly ? dateText(QDate::currentDate()) : dateText(QDateTime::currentDateTime()));
    trailing.set(QStringLiteral("Iname"), QStringLiteral(""));
    trailing.set(QStringLiteral("Icode"), QStringLiteral(""));
    trailing.set(QStringLiteral("BHNO"), QStringLiteral(""));
    if (k.trailingPageNo) trailing.set(QStringLiteral("PAGENO"), QString::number(src.lineNo + 1));
    lines.push_back(std::move(trailing));

    {
        platform::Transaction tx(c.staging);
        platform::execute(c.staging, QStringLiteral("Delete From LocalSale"));
        platform::execute(c.staging, QStringLiteral("Delete From LocalSld"));
        {
            Statements staging(c.staging);
            for (const Row& r : header) staging.insert(QStringLiteral("LOCALSALE"), r);
            for (const Row& r : lines) staging.insert(QStringLiteral("LOCALSLD"), r);
        }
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
