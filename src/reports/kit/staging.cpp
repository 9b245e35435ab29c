#include "reports/kit/staging.h"

#include <algorithm>
#include <stdexcept>

#include "core/counter.h"
#include "core/globals.h"
#include "platform/rows.h"

namespace reports {

namespace {

QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The Stock Report's columns after its first seven, into Col8 to Col19 (the most its layout may
// name in either report table): the proforma purchase, the godown in, the inward rate, the sale,
// its rate and value, the purchase return, the proforma sale, the godown out, the adjustment, the
// closing stock and its value. Left out are the figures worked out from those printed beside
// them: the total inward quantity, its value, and the inward rate shown again.
constexpr int kStockReportFurther[] = {8, 9, 11, 13, 14, 15, 16, 17, 18, 19, 20, 22};

QString tableOf(const TempRepMember& m) {
    return m.place == StagingPlace::Company ? QStringLiteral("TempRep") : QStringLiteral("TEMPREP");
}

QString periodText(const TempRepMember& m, const TempRepInput& in, const QDate& today) {
    if (m.period == PeriodText::AsOnToday) return QStringLiteral("As On Date : ") + today.toString(AccLib::gShortDateFormat);
    return QStringLiteral("( ") + in.from + QStringLiteral(" To ") + in.upto + QStringLiteral(" )");
}

// Rows that share the values of `shared` and differ in those of `own` (each row a run of values
// in that order), checked against the table's declaration and written by as few statements as
// the engines' limit of bound values per statement allows, each value that every row shares bound
// once a statement: a thousand rows cost a handful of exchanges with a server, not a thousand.
// The first column of `own` is a whole number.
void insertAll(platform::Connection& c, const QString& table, const platform::Row& shared, const QStringList& own,
               const platform::Params& values) {
    const qsizetype width = own.size();
    if (values.empty() || width == 0) return;
    constexpr qsizetype kValuesPerStatement = 4000;
    platform::Row names = shared;
    for (const QString& column : own) names.set(column, QVariant());
    platform::checkRow(table, names);  // every column is the table's, the shared texts fit
    QStringList cols, picks;
    platform::Params head;
    for (const auto& [column, value] : shared.values()) {
        cols << c.dialect().ident(column);
        picks << QStringLiteral("?");
        head.push_back(value);
    }
    std::vector<int> limits;
    for (qsizetype i = 0; i < width; ++i) {
        cols << c.dialect().ident(own[i]);
        picks << (i == 0 ? QStringLiteral("CAST(column1 AS INTEGER)") : QStringLiteral("column%1").arg(i + 1));
        limits.push_back(platform::columnWidth(table, own[i]));
    }
    const QString marks = QLatin1Char('(') + QStringList(width, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM (VALUES ")
                               .arg(table, cols.join(QStringLiteral(", ")), picks.join(QStringLiteral(", ")));
    const qsizetype rows = qsizetype(values.size()) / width, perStatement = std::max<qsizetype>(1, kValuesPerStatement / width);
    for (qsizetype from = 0; from < rows; from += perStatement) {
        const qsizetype to = std::min(rows, from + perStatement);
        platform::Params p = head;
        p.insert(p.end(), values.begin() + from * width, values.begin() + to * width);
        for (size_t i = head.size(); i < p.size(); ++i) {
            const size_t col = (i - head.size()) % size_t(width);
            if (limits[col] > 0 && p[i].typeId() == QMetaType::QString &&
                static_cast<const QString*>(p[i].constData())->size() > limits[col])
                throw platform::TextTooLong(table, own[qsizetype(col)], limits[col]);
        }
        platform::execute(c, insert + QStringList(to - from, marks).join(QLatin1Char(',')) + QStringLiteral(") v"), std::move(p));
    }
}

}  // namespace

const std::vector<TempRepMember>& tempRepMembers() {
    // The grid screens stage rows 1 to Rows - 2 (row 0 holds the captions, the last the totals)
    // from grid column 1; the batch and style screens also the title of the view shown after the
    // cells, and the filter after the "Product :" caption.
    static const std::vector<TempRepMember> members = {
        // The adjustment's list, every row: its nine cells, then the date box and the number.
        {.screen = "frmAdjment", .routine = "FillTempRep", .firstRow = 0, .rowsLeftOff = 0, .firstColumn = 0,
         .columns = 9, .extraTexts = 2, .period = PeriodText::AsOnToday, .writesAccount = false, .accountCaption = "",
         .reportFile = "StockAdj.rpt", .reportTitle = "Stock Adjestment", .place = StagingPlace::Company},
        // Batch, code, name, stock and the two values, as on the date the grid stands on.
        {.screen = "frmStockInHand", .routine = "FillTempRep", .firstRow = 1, .rowsLeftOff = 1, .firstColumn = 1,
         .columns = 6, .extraTexts = 0, .period = PeriodText::AsOnToday, .writesAccount = false, .accountCaption = "",
         .reportFile = "StockInHand.rpt", .reportTitle = "Sale Invoice", .place = StagingPlace::Company},
        // Code, name, category, maker, opening, sale return and purchase, then the rest of the
        // movement to the closing stock and its value (see kStockReportFurther).
        {.screen = "frmStoctReportDetail", .routine = "FillTempRep", .firstRow = 1, .rowsLeftOff = 1, .firstColumn = 1,
         .columns = 7, .further = kStockReportFurther, .extraTexts = 0, .period = PeriodText::FromUpto, .writesAccount = false, .accountCaption = "",
         .reportFile = "StkRepDetai.rpt", .reportTitle = "Sale Invoice", .place = StagingPlace::Company},
        {.screen = "frmGroupCateegorywiseSaleCompany", .routine = "FillTempRep", .firstRow = 1, .rowsLeftOff = 1,
         .firstColumn = 1, .columns = 7, .extraTexts = 0, .period = PeriodText::FromUpto, .writesAccount = false,
         .accountCaption = "", .reportFile = "StkRepDetai.rpt", .reportTitle = "Sale Invoice", .place = StagingPlace::Company},
        // The item layout of the batch and style screens: grid columns 1 to 10, the view's title.
        {.screen = "frmExpiryReports", .routine = "FillTempRepItemWise", .firstRow = 1, .rowsLeftOff = 1, .firstColumn = 1,
         .columns = 10, .extraTexts = 1, .period = PeriodText::FromUpto, .writesAccount = true, .accountCaption = "Product :",
         .reportFile = "ItemWiseExp.rpt", .reportTitle = "Sale Invoice", .place = StagingPlace::Company},
        {.screen = "frmExpiryReports", .routine = "FillTempRepItemWise", .firstRow = 1, .rowsLeftOff = 1, .firstColumn = 1,
         .columns = 10, .extraTexts = 1, .period = PeriodText::FromUpto, .writesAccount = true, .accountCaption = "Product :",
         .reportFile = "ItemWiseSalepurBhno.rpt", .reportTitle = "Sale Invoice", .place = StagingPlace::Company},
        {.screen = "frmStyleSizeStockReports", .routine = "FillTempRepItemWise", .firstRow = 1, .rowsLeftOff = 1,
         .firstColumn = 1, .columns = 10, .extraTexts = 1, .period = PeriodText::FromUpto, .writesAccount = true,
         .accountCaption = "Product :", .reportFile = "ItemWiseSalepurBhno.rpt", .reportTitle = "Sale Invoice",
         .place = StagingPlace::Company},
        // The period sale reports: the bill layout (the grid's cells, a title after some) and
        // the item layout (six cells and the view's title), each the selection after its caption.
        {.screen = "frmItemsmanwiseSale", .routine = "FillTempRepBillWise", .firstRow = 1, .rowsLeftOff = 1, .firstColumn = 1,
         .columns = 7, .extraTexts = 0, .period = PeriodText::FromUpto, .writesAccount = true, .accountCaption = "SMan :",
         .reportFile = "BillWiseSale.rpt", .reportTitle = "Sale Invoice", .place = StagingPlace::Company},
        {.screen = "frmItemsmanwiseSale", .routine = "FillTempRepItemWise", .firstRow = 1, .rowsLeftOff = 1, .firstColumn = 1,
         .columns = 6, .extraTexts = 1, .period = PeriodText::FromUpto, .writesAccount = true, .accountCaption = "Sman :",
         .reportFile = "ITemBillwiseSale.rpt", .reportTitle = "Sale Invoice", .place = StagingPlace::Company},
        {.screen = "frmCompanyWiseSale", .routine = "FillTempRepBillWise", .firstRow = 1, .rowsLeftOff = 1, .firstColumn = 1,
         .columns = 6, .extraTexts = 1, .period = PeriodText::FromUpto, .writesAccount = true,
         .accountCaption = "Company/Category  :  ", .reportFile = "ItemBillWiseSale.rpt", .reportTitle = "Sale Invoice",
         .place = StagingPlace::Company},
        {.screen = "frmCompanyWiseSale", .routine = "FillTempRepItemWise", .firstRow = 1, .rowsLeftOff = 1, .firstColumn = 1,
         .columns = 6, .extraTexts = 1, .period = PeriodText::FromUpto, .writesAccount = true, .accountCaption = "Product :",
         .reportFile = "ItemWiseSale.rpt", .reportTitle = "Sale Invoice", .place = StagingPlace::Company},
        {.screen = "frmItemBillwiseSale", .routine = "FillTempRepBillWise", .firstRow = 1, .rowsLeftOff = 1, .firstColumn = 1,
         .columns = 14, .extraTexts = 1, .period = PeriodText::FromUpto, .writesAccount = true, .accountCaption = "Product :",
         .reportFile = "ItemBillWiseSale.rpt", .reportTitle = "Sale Invoice", .place = StagingPlace::PrintStaging},
        {.screen = "frmItemBillwiseSale", .routine = "FillTempRepItemWise", .firstRow = 1, .rowsLeftOff = 1, .firstColumn = 1,
         .columns = 6, .extraTexts = 1, .period = PeriodText::FromUpto, .writesAccount = true, .accountCaption = "Product :",
         .reportFile = "ItemWiseSale.rpt", .reportTitle = "Sale Invoice", .place = StagingPlace::PrintStaging},
        {.screen = "frmCustomerWiseSale", .routine = "FillTempRepBillWise", .firstRow = 1, .rowsLeftOff = 1, .firstColumn = 1,
         .columns = 7, .extraTexts = 0, .period = PeriodText::FromUpto, .writesAccount = true, .accountCaption = "Customer :",
         .reportFile = "CustBillwiseSale.rpt", .reportTitle = "Sale Invoice", .place = StagingPlace::Company},
        {.screen = "frmCustomerWiseSale", .routine = "FillTempRepItemWise", .firstRow = 1, .rowsLeftOff = 1, .firstColumn = 1,
         .columns = 6, .extraTexts = 1, .period = PeriodText::FromUpto, .writesAccount = true, .accountCaption = "Customer :",
         .reportFile = "ITemwiseSale.rpt", .reportTitle = "Sale Invoice", .place = StagingPlace::Company},
        // The days and their amounts, for the period shown.
        {.screen = "frmDateWiseSale", .routine = "FillTempRep", .firstRow = 1, .rowsLeftOff = 1, .firstColumn = 1,
         .columns = 3, .extraTexts = 0, .period = PeriodText::FromUpto, .writesAccount = false, .accountCaption = "",
         .reportFile = "DateWiseSale.rpt", .reportTitle = "Sale Invoice", .place = StagingPlace::Company},
        // The trading account's rows 1 to 6 (its "Total" row too), the report's name in Col6, an
        // empty Account.
        {.screen = "frmPurchaseSaleReport", .routine = "FillTempRep", .firstRow = 1, .rowsLeftOff = 0, .firstColumn = 1,
         .columns = 5, .extraTexts = 1, .period = PeriodText::FromUpto, .writesAccount = true, .accountCaption = "",
         .reportFile = "Sale&Purchase.rpt", .reportTitle = "Sale Invoice", .place = StagingPlace::Company},
        // The daily register's grid columns 1 to 10: every row of the summary views, the bill
        // views' rows without their totals row; each view through its own layout.
        {.screen = "frmDailySalePurchaseReport", .routine = "FillTempRep", .firstRow = 1, .rowsLeftOff = 0, .firstColumn = 1,
         .columns = 10, .extraTexts = 0, .period = PeriodText::FromUpto, .writesAccount = true,
         .accountCaption = "Date wise Computer Sale", .reportFile = "DailyCompRep.rpt", .reportTitle = "Sale Invoice",
         .place = StagingPlace::Company},
        {.screen = "frmDailySalePurchaseReport", .routine = "FillTempRep", .firstRow = 1, .rowsLeftOff = 0, .firstColumn = 1,
         .columns = 10, .extraTexts = 0, .period = PeriodText::FromUpto, .writesAccount = true,
         .accountCaption = "Date wise Computer Sale", .reportFile = "BothDailyCompRep.rpt", .reportTitle = "Sale Invoice",
         .place = StagingPlace::Company},
        {.screen = "frmDailySalePurchaseReport", .routine = "FillTempRep", .firstRow = 1, .rowsLeftOff = 0, .firstColumn = 1,
         .columns = 10, .extraTexts = 0, .period = PeriodText::FromUpto, .writesAccount = true,
         .accountCaption = "Date wise Computer Sale", .reportFile = "BothDailyCompSerios.rpt", .reportTitle = "Sale Invoice",
         .place = StagingPlace::Company},
        {.screen = "frmDailySalePurchaseReport", .routine = "FillTempRepBillWise", .firstRow = 1, .rowsLeftOff = 1,
         .firstColumn = 1, .columns = 10, .extraTexts = 0, .period = PeriodText::FromUpto, .writesAccount = true,
         .accountCaption = "Date wise Computer Sale", .reportFile = "Billwisesale_II.rpt", .reportTitle = "Sale Invoice",
         .place = StagingPlace::Company},
    };
    return members;
}

const TempRepMember& tempRepMember(std::string_view screen, std::string_view routine, std::string_view reportFile) {
    const TempRepMember* found = nullptr;
    int matches = 0;
    for (const TempRepMember& m : tempRepMembers())
        if (m.screen == screen && m.routine == routine && (reportFile.empty() || m.reportFile == reportFile)) {
            found = &m;
            ++matches;
        }
    if (matches == 1) return *found;
    throw std::logic_error((matches == 0 ? "no staging member " : "several staging members ") + std::string(screen) + "." +
                           std::string(routine) + (reportFile.empty() ? std::string() : " (" + std::string(reportFile) + ")"));
}

CompanyLines companyLines() { return {AccLib::gCompanyName, AccLib::gAdd1, AccLib::gAdd2}; }

int FillTempRep(platform::Connection& c, const QString& counter, const TempRepMember& m, const TempRepInput& in,
                const CompanyLines& company, const QDate& today) {
    if (in.extra.size() != m.extraTexts)
        throw std::logic_error("staging member " + std::string(m.screen) + " takes " + std::to_string(m.extraTexts) +
                               " texts after its cells");
    const QString table = tableOf(m);
    const QString period = periodText(m, in, today);
    const QString account = text(m.accountCaption) + in.account;
    // A staged text is its text: an empty or missing cell (or company line) is the empty text,
    // never Null, as the screens hand every cell and line over as text.
    const auto cell = [](const QString& t) { return t.isNull() ? QStringLiteral("") : t; };
    const int last = int(in.grid.size()) - 1 - m.rowsLeftOff;

    c.ensureOpen();
    platform::Transaction tx(c);
    platform::deleteRows(c, table, {{QStringLiteral("COUNTERID"), counter}});
    int srNo = 0;
    const auto head = [&](platform::Row& r) {
        r.set(QStringLiteral("COUNTERID"), counter).set(QStringLiteral("SRNO"), ++srNo);
        r.set(QStringLiteral("Company"), cell(company.name)).set(QStringLiteral("Add1"), cell(company.add1));
        r.set(QStringLiteral("Add2"), cell(company.add2));
    };
    // What every line row shares, then what each holds: its number and its cells.
    platform::Row shared;
    shared.set(QStringLiteral("COUNTERID"), counter).set(QStringLiteral("Company"), cell(company.name));
    shared.set(QStringLiteral("Add1"), cell(company.add1)).set(QStringLiteral("Add2"), cell(company.add2));
    shared.set(QStringLiteral("DatePeriod"), period);
    if (m.writesAccount) shared.set(QStringLiteral("Account"), cell(account));
    QStringList own{QStringLiteral("SRNO")};
    const int cells = m.columns + int(m.further.size());
    for (int col = 1; col <= cells + m.extraTexts; ++col) own << QStringLiteral("Col%1").arg(col);
    platform::Params values;
    values.reserve(size_t(std::max(0, last - m.firstRow + 1)) * size_t(own.size()));
    for (int r = m.firstRow; r <= last; ++r) {
        const QStringList& row = in.grid[size_t(r)];
        values.emplace_back(++srNo);
        for (int i = 0; i < m.columns; ++i) values.emplace_back(cell(row.value(m.firstColumn + i)));
        for (int column : m.further) values.emplace_back(cell(row.value(column)));
        for (const QString& e : in.extra) values.emplace_back(cell(e));
    }
    insertAll(c, table, shared, own, values);
    platform::Row companyRow;
    head(companyRow);
    platform::insertRow(c, table, companyRow);
    tx.commit();
    return srNo - 1;
}

void printStaged(const TempRepMember& member, const TempRepInput& input, const QDate& asOn) {
    const QString counter = AccLib::counterName();
    platform::Connection& c = member.place == StagingPlace::PrintStaging ? AccLib::gTempConn : AccLib::gConn;
    FillTempRep(c, counter, member, input, companyLines(), asOn);
    printing::PrintReport(tempRepJob(member, c, counter));
}

printing::ReportJob tempRepJob(const TempRepMember& m, platform::Connection& c, const QString& counter) {
    printing::ReportJob job;
    job.report = text(m.reportFile);
    job.place = printing::ReportPlace::ReportFolder;
    job.data = &c;
    job.title = text(m.reportTitle);
    job.counter = counter;
    return job;
}

}  // namespace reports
