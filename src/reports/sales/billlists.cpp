#include "reports/sales/billlists.h"

#include <algorithm>
#include <stdexcept>

#include "core/accvalues.h"
#include "platform/rows.h"
#include "reports/sales/books.h"
#include "reports/sales/rowreader.h"

namespace reports::sales {

const std::vector<BillListMember>& billListMembers() {
    static const std::vector<BillListMember> members = {
        {"frmBillWiseSale", QStringLiteral("SALE"), QStringLiteral("VDate"), QStringLiteral("VDate"), false,
         {{QStringLiteral("BillNo"), QStringLiteral("BillNo"), 1500}}, 6500},
        // The purchases by the supplier's bill date (a text: as the purchase save writes it, or in
        // the short-date form of a purchase booked from a sale), showing the entry date.
        {"frmBillWisePurchase", QStringLiteral("PUR"), QStringLiteral("PDate"), QStringLiteral("VDate"), true,
         {{QStringLiteral("Billno"), QStringLiteral("SrNo"), 1500}, {QStringLiteral("PBillNo"), QStringLiteral("BillNo"), 1500}}, 5000},
    };
    return members;
}

const BillListMember& billListMember(std::string_view screen) {
    for (const BillListMember& m : billListMembers())
        if (m.screen == screen) return m;
    throw std::logic_error("no bill list for " + std::string(screen));
}

QString payMode(const QVariant& paymentType) { return payMode(AccLib::NullToStr(paymentType)); }

QString payMode(const QString& paymentType) {
    const QString t = paymentType.trimmed();
    return t.compare(QLatin1String("Cash"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("Cash")
               : QStringLiteral("Credit");
}

namespace {

Definition billListDefinition(const BillListMember& m) {
    Definition d;
    d.cols = 12;
    int c = 1;
    for (const auto& l : m.leading) d.columns[c++] = {l.heading, l.width, -1};
    d.columns[c++] = {QStringLiteral("Date"), 1500, -1};
    d.columns[c++] = {QStringLiteral("Customer"), m.nameWidth, -1};
    d.columns[c++] = {QStringLiteral("Mode"), 1200, -1};
    d.columns[c] = {QStringLiteral("Amount"), 1500, -1};
    return d;
}

// The conditions that hold the bills of the period: the date's range; for a text date, the stored
// texts (the date's index lists them) that read as days of the period, a few hundred to a
// statement. None: no bill.
std::vector<platform::Condition> periodConditions(platform::Connection& c, const BillListMember& m, const Period& p) {
    if (!m.textDate) return {periodCondition(m.dateColumn, p)};
    platform::Params texts;
    const std::vector<platform::ResultRow> stored =
        platform::selectValues(c, QStringLiteral("SELECT DISTINCT %1 AS BillDate FROM %2").arg(m.dateColumn, m.table));
    const auto [billDate] = platform::columnPositions(stored, "BillDate");
    for (const platform::ResultRow& r : stored) {
        const QDate d = storedTextDate(r.value(billDate));
        if (d.isValid() && d >= p.from && d <= p.upto) texts.push_back(r.value(billDate));
    }
    constexpr size_t kTextsPerStatement = 500;
    std::vector<platform::Condition> out;
    for (size_t at = 0; at < texts.size(); at += kTextsPerStatement) {
        const size_t end = std::min(texts.size(), at + kTextsPerStatement);
        platform::Condition in;
        in.params.assign(texts.begin() + std::ptrdiff_t(at), texts.begin() + std::ptrdiff_t(end));
        const QString marks = QStringList(qsizetype(end - at), QStringLiteral("?")).join(QLatin1Char(','));
        in.sql = QStringLiteral("%1 IN (%2)").arg(m.dateColumn, marks);
        out.push_back(std::move(in));
    }
    return out;
}

// The rows of one stored date text, as a statement gives them (by the text, then the bill number).
struct TextRun {
    size_t from = 0, to = 0;
    QDate day;  // what the text reads as
};

// The order of the rows by the day their texts read as, then by bill number, rows alike keeping
// the statement's order; empty where that is their order already (a company whose dates share one
// form). A run's rows come in the number's order, save where the statement's collation puts
// letter cases otherwise: only such a run is sorted, and the runs of one day (one in each form)
// are merged.
std::vector<size_t> dayOrder(std::vector<TextRun> runs, const std::vector<ListedBill>& bills) {
    const auto byNumber = [&](size_t a, size_t b) { return bills[a].number < bills[b].number; };
    bool ordered = true;
    std::vector<bool> runSorted(runs.size(), true);
    for (size_t k = 0; k < runs.size(); ++k) {
        const TextRun& run = runs[k];
        for (size_t i = run.from + 1; i < run.to && runSorted[k]; ++i) runSorted[k] = !byNumber(i, i - 1);
        ordered = ordered && runSorted[k];
        if (ordered && k > 0) {
            const TextRun& before = runs[k - 1];
            ordered = before.day < run.day || (before.day == run.day && !byNumber(run.from, before.to - 1));
        }
    }
    if (ordered) return {};
    std::vector<size_t> order;
    order.reserve(bills.size());
    std::vector<size_t> runsByDay(runs.size());
    for (size_t k = 0; k < runs.size(); ++k) runsByDay[k] = k;
    std::stable_sort(runsByDay.begin(), runsByDay.end(), [&](size_t a, size_t b) { return runs[a].day < runs[b].day; });
    size_t dayFrom = 0;  // where the current day's rows start in `order`
    for (size_t k = 0; k < runsByDay.size(); ++k) {
        const TextRun& run = runs[runsByDay[k]];
        const bool sameDay = k > 0 && runs[runsByDay[k - 1]].day == run.day;
        if (!sameDay) dayFrom = order.size();
        const size_t mid = order.size();
        for (size_t i = run.from; i < run.to; ++i) order.push_back(i);
        const auto at = [&](size_t n) { return order.begin() + std::ptrdiff_t(n); };
        if (!runSorted[runsByDay[k]]) std::stable_sort(at(mid), order.end(), byNumber);
        if (sameDay) std::inplace_merge(at(dayFrom), at(mid), order.end(), byNumber);
    }
    return order;
}

// The items put in `order` (item k is the one at order[k]), each moved once.
template <typename T>
void inOrder(std::vector<T>& items, const std::vector<size_t>& order) {
    std::vector<bool> placed(items.size(), false);
    for (size_t k = 0; k < items.size(); ++k) {
        if (placed[k]) continue;
        T first = std::move(items[k]);
        for (size_t j = k;;) {
            placed[j] = true;
            const size_t from = order[j];
            if (from == k) {
                items[j] = std::move(first);
                break;
            }
            items[j] = std::move(items[from]);
            j = from;
        }
    }
}

BillList listBills(platform::Connection& c, const BillListMember& m, const Period& p) {
    QStringList select{QStringLiteral("Sr")};
    for (const auto& l : m.leading) select << l.column;
    select << m.shownDate << QStringLiteral("AcName") << QStringLiteral("Pamt_Type") << QStringLiteral("BAmt");
    if (m.textDate) select << m.dateColumn;
    Definition d = billListDefinition(m);
    const int lead = int(m.leading.size());
    BillList out;
    // Row i's cells from column 1, held until its page: a line of the grid's every cell for each
    // row of a month is many times the few texts it shows.
    const size_t shownCells = size_t(lead) + 4;
    auto texts = std::make_shared<std::vector<QString>>();
    // Room for a busy month's bills at once: growing row by row moved every text held so far
    // again and again.
    constexpr size_t kMonthsBills = 4096;
    texts->reserve(kMonthsBills * shownCells);
    out.bills.reserve(kMonthsBills);
    // A text date's runs of rows: the rows come by the date's text, and are then put in the order
    // of the days they read as.
    std::vector<TextRun> runs;
    PayModes modes;
    QString lastText;
    for (const platform::Condition& in : periodConditions(c, m, p)) {
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4, %5")
                                .arg(select.join(QStringLiteral(", ")), m.table, in.sql, m.dateColumn, m.leading.front().column);
        RowReader r(c, sql, in.params, int(select.size()));
        const auto [sr, shown, party, mode, amount] = r.positions("Sr", m.shownDate, "AcName", "Pamt_Type", "BAmt");
        std::vector<int> leadAt;
        for (const auto& l : m.leading) leadAt.push_back(r.positions(l.column)[0]);
        const int textAt = m.textDate ? r.positions(m.dateColumn)[0] : -1;
        while (r.next()) {
            const size_t row = out.bills.size();
            for (int i = 0; i < lead; ++i) texts->push_back(r.text(leadAt[size_t(i)]));
            texts->push_back(r.longDate(shown));
            texts->push_back(r.text(party));
            texts->push_back(modes.of(r.text(mode)));
            texts->push_back(r.fixed2(amount));
            out.bills.push_back({r.text(sr), (*texts)[row * shownCells]});
            if (!m.textDate) continue;  // in the statement's order already
            const QString text = r.text(textAt);
            // The column's pool hands a run of one text the same copy: no comparing then.
            const bool same = !lastText.isNull() && (text.constData() == lastText.constData() ? text.size() == lastText.size()
                                                                                                : text == lastText);
            if (same) continue;
            if (!runs.empty()) runs.back().to = row;
            runs.push_back({row, row + 1, storedTextDate(text)});
            lastText = text;
        }
    }
    if (!runs.empty()) runs.back().to = out.bills.size();
    auto order = std::make_shared<const std::vector<size_t>>(dayOrder(std::move(runs), out.bills));
    if (!order->empty()) inOrder(out.bills, *order);
    const int cols = d.cols;
    out.fill = pagedFill(std::move(d), out.bills.size(), [texts, order, cols, shownCells](size_t i) {
        const size_t row = order->empty() ? i : (*order)[i];
        Line l;
        l.cells = QStringList(cols, QString());
        QString* cells = l.cells.data() + 1;
        QString* shown = texts->data() + row * shownCells;
        for (size_t k = 0; k < shownCells; ++k) cells[k] = std::move(shown[k]);
        return l;
    });
    return out;
}

}  // namespace

BillList LoadDateWiseBill(platform::Connection& c, const BillListMember& m, const QDate& yearStart, int month) {
    return listBills(c, m, monthOfYear(yearStart, month));
}

BillList LoadDateWise(platform::Connection& c, const BillListMember& m, const Period& p) { return listBills(c, m, p); }

TextLayout gridTextLayout(const QString& title, int centreWidth, int ruleWidth, std::vector<TextCell> cells) {
    TextLayout l;
    l.title = title;
    l.centreWidth = centreWidth;
    l.rule.width = ruleWidth;
    l.trim = Trim::None;
    l.line.cells = std::move(cells);
    return l;
}

namespace {

// BillNo 12, date 11, party 26 (cut to 25), then 6, 10 and 12 on the right.
std::vector<TextCell> familyCells() { return {leftCell(1, 12), leftCell(2, 11), leftCell(3, 26, 25), rightCell(4, 6), rightCell(5, 10), rightCell(6, 12)}; }

}  // namespace

const std::vector<BillWiseText>& billWiseTexts() {
    static const std::vector<BillWiseText> members = {
        {"frmBillWiseSale", "PrintBillWiseSale", "Bill Item Wise Sale", 77, 77, familyCells()},
        {"frmBillItemWiseSale", "PrintBillWiseSale", "", 77, 77, familyCells(), true},
        {"frmPerformaReport", "PrintBillWiseSale", "", 77, 77, familyCells(), true},
        {"frmItemsmanwiseSale", "PrintBillWiseSale", "Bill Item Wise Sale", 97, 97,
         {leftCell(1, 12), leftCell(2, 11), leftCell(3, 26, 25), rightCell(4, 11), rightCell(5, 10), rightCell(6, 12), rightCell(7, 12)}},
        {"frmCompanyWiseSale", "PrintBillWiseSale", "Bill Item Wise Sale", 77, 77, familyCells()},
        {"frmItemBillwiseSale", "PrintBillWiseSale", "Bill Item Wise Sale", 77, 77, familyCells()},
        {"frmBillWisePurchase", "PrintBillWisePur", "Bill Item Wise Purchase", 77, 77, familyCells(), true},
    };
    return members;
}

TextLayout billWiseLayout(std::string_view screen, std::string_view routine, const QString& caption) {
    for (const BillWiseText& m : billWiseTexts()) {
        if (m.screen != screen || m.routine != routine) continue;
        TextLayout l = gridTextLayout(m.title.empty() ? caption : QString::fromUtf8(m.title.data(), qsizetype(m.title.size())),
                                      m.centreWidth, m.ruleWidth, m.cells);
        l.bodyEnd = m.lastRowInBody ? 1 : 2;
        if (m.positiveColumn >= 0)
            l.bodyFilter = [c = m.positiveColumn](const QStringList& row) {
                return c < row.size() && AccLib::ReadNumber(row[c]) > 0;
            };
        return l;
    }
    throw std::logic_error("no bill-wise text report " + std::string(screen) + "." + std::string(routine));
}

}  // namespace reports::sales
