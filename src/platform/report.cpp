/*
 * Turns a JSON report layout into pages of drawing operations measured in millimetres. Parser
 * checks the JSON strictly and builds the layout, readRows loads and sorts the header and detail
 * tables, and Composer walks the rows and appends operations to the current page. The order
 * matters: column names are checked against the data before anything is drawn, the printed rows
 * are collected before the first page header can ask for totals, and page numbers are filled in
 * once the last page exists. A refused layout or a missing table or column ends in a ReportError
 * that names the report.
 */
#include "platform/report.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QPageSize>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

#include "platform/barcode.h"
#include "platform/db.h"
#include "platform/reportmodel.h"

namespace platform {

ReportError::ReportError(const QString& what) : std::runtime_error(what.toStdString()) {}

namespace {

// ---------------------------------------------------------------------------------------------
// Reading a layout

class Parser {
public:
    explicit Parser(QString name) : name_(std::move(name)) {}

    // Being noreturn, it may stand as the last statement of a method that returns a value, as it
    // does in align and namedSize.
    [[noreturn]] void fail(const QString& what) const {
        throw ReportError(QStringLiteral("Report \"%1\": %2").arg(name_, what));
    }

    // A misspelt key is refused here instead of being ignored, so a new layout entry must also be
    // added to the key list of the method that reads it.
    void allowOnly(const QJsonObject& o, const QStringList& keys, const QString& where) const {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!keys.contains(it.key())) fail(QStringLiteral("unknown entry \"%1\" in %2").arg(it.key(), where));
    }

    QJsonObject object(const QJsonValue& v, const QString& where) const {
        if (!v.isObject()) fail(QStringLiteral("%1 must be an object").arg(where));
        return v.toObject();
    }

    // The fallback applies only when the key is absent. An explicit null is not undefined, so it
    // is refused like any other value that is not a number.
    double number(const QJsonObject& o, const QString& key, double fallback, const QString& where) const {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) return fallback;
        if (!v.isDouble()) fail(QStringLiteral("%1.%2 must be a number").arg(where, key));
        return v.toDouble();
    }

    QString text(const QJsonObject& o, const QString& key, const QString& where) const {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) return {};
        if (!v.isString()) fail(QStringLiteral("%1.%2 must be a text").arg(where, key));
        return v.toString();
    }

    // A single string is taken as a list of one, so "empty": "Qty" and "empty": ["Qty"] mean the
    // same. An absent entry gives an empty list.
    QStringList texts(const QJsonValue& v, const QString& where) const {
        QStringList out;
        if (v.isUndefined()) return out;
        if (v.isString()) return {v.toString()};
        if (!v.isArray()) fail(QStringLiteral("%1 must be a list of names").arg(where));
        for (const QJsonValue& e : v.toArray()) {
            if (!e.isString()) fail(QStringLiteral("%1 must be a list of names").arg(where));
            out << e.toString();
        }
        return out;
    }

    // Splits a text into literal parts and placeholders. "Total {sum:Amount:0.00}" becomes the
    // literal "Total " and a sum part. Doubled braces stand for single ones: in "{A}}}" the first
    // closing brace ends the placeholder and the next two give one literal brace.
    Template parseTemplate(const QString& s, const QString& where) const {
        Template out;
        QString literal;
        auto flush = [&] {
            if (!literal.isEmpty()) out.push_back({TemplatePart::Kind::Literal, literal, {}});
            literal.clear();
        };
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s[i];
            // Doubled braces are tested before single ones; otherwise "{{" would be taken for the
            // start of a placeholder.
            if (c == QLatin1Char('{') && i + 1 < s.size() && s[i + 1] == QLatin1Char('{')) {
                literal += c;
                ++i;
            } else if (c == QLatin1Char('}') && i + 1 < s.size() && s[i + 1] == QLatin1Char('}')) {
                literal += c;
                ++i;
            } else if (c == QLatin1Char('{')) {
                const qsizetype end = s.indexOf(QLatin1Char('}'), i);
                if (end < 0) fail(QStringLiteral("%1: a \"{\" without its \"}\"").arg(where));
                // The literal collected so far must go out before the placeholder, or the parts
                // would change places.
                flush();
                out.push_back(placeholder(s.mid(i + 1, end - i - 1).trimmed(), where));
                i = end;
            } else if (c == QLatin1Char('}')) {
                fail(QStringLiteral("%1: a \"}\" without its \"{\"").arg(where));
            } else {
                literal += c;
            }
        }
        flush();
        return out;
    }

    // Takes the inside of the braces. "sum:Amount:#,##0.00" loses its "sum:" and is then cut at
    // the first colon into the column Amount and the pattern "#,##0.00"; later colons stay in the
    // pattern. The words page, pages and count are taken first, so a column with such a name can
    // be reached only through a "column" entry.
    TemplatePart placeholder(const QString& inner, const QString& where) const {
        using K = TemplatePart::Kind;
        if (inner.compare(QLatin1String("page"), Qt::CaseInsensitive) == 0) return {K::Page, {}, {}};
        if (inner.compare(QLatin1String("pages"), Qt::CaseInsensitive) == 0) return {K::Pages, {}, {}};
        if (inner.compare(QLatin1String("count"), Qt::CaseInsensitive) == 0) return {K::Count, {}, {}};
        QString rest = inner;
        K kind = K::Field;
        if (rest.startsWith(QLatin1String("sum:"), Qt::CaseInsensitive)) {
            kind = K::Sum;
            rest = rest.mid(4);
        }
        const qsizetype colon = rest.indexOf(QLatin1Char(':'));
        const QString column = (colon < 0 ? rest : rest.left(colon)).trimmed();
        const QString pattern = colon < 0 ? QString() : rest.mid(colon + 1).trimmed();
        checkName(column, where);
        return {kind, column, pattern};
    }

    void checkName(const QString& name, const QString& where) const {
        static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!identifier.match(name).hasMatch()) fail(QStringLiteral("%1: \"%2\" is not a column or table name").arg(where, name));
    }

    // Starts from a copy of the base and overrides only the entries present, which is how fonts
    // are inherited from the layout to the table, its titles and the single items.
    FontSpec font(const QJsonValue& v, const FontSpec& base, const QString& where) const {
        FontSpec f = base;
        if (v.isUndefined()) return f;
        const QJsonObject o = object(v, where);
        allowOnly(o, {"family", "size", "bold", "italic"}, where);
        if (o.contains("family")) f.family = text(o, "family", where);
        f.size = number(o, "size", f.size, where);
        if (f.size <= 0) fail(QStringLiteral("%1.size must be above 0").arg(where));
        if (o.contains("bold")) f.bold = o.value("bold").toBool();
        if (o.contains("italic")) f.italic = o.value("italic").toBool();
        return f;
    }

    Qt::Alignment align(const QJsonObject& o, const QString& where) const {
        const QString a = text(o, "align", where).toLower();
        if (a.isEmpty() || a == QLatin1String("left")) return Qt::AlignLeft;
        if (a == QLatin1String("right")) return Qt::AlignRight;
        if (a == QLatin1String("center") || a == QLatin1String("centre")) return Qt::AlignHCenter;
        fail(QStringLiteral("%1.align must be left, center or right").arg(where));
    }

    // Reads a condition whose parts must all be met (see Composer::holds). Passing an undefined
    // value fails in object(), so callers with an optional "when" test for it first, while rules()
    // relies on this to make "when" compulsory.
    RowCondition condition(const QJsonValue& v, const QString& where) const {
        const QJsonObject o = object(v, where);
        allowOnly(o, {"empty", "notEmpty", "equals", "notEquals", "whole", "fraction"}, where);
        RowCondition c;
        c.empty = texts(o.value("empty"), where + QStringLiteral(".empty"));
        c.notEmpty = texts(o.value("notEmpty"), where + QStringLiteral(".notEmpty"));
        c.whole = texts(o.value("whole"), where + QStringLiteral(".whole"));
        c.fraction = texts(o.value("fraction"), where + QStringLiteral(".fraction"));
        // "equals" and "notEquals" have the same form, an object of column names and values such
        // as {"Kind": "T"}, so one loop fills both lists through a pointer.
        for (auto [key, into] : {std::pair{"equals", &c.equals}, std::pair{"notEquals", &c.notEquals}}) {
            if (!o.contains(QLatin1String(key))) continue;
            const QJsonObject e = object(o.value(QLatin1String(key)), where + QLatin1Char('.') + QLatin1String(key));
            for (auto it = e.begin(); it != e.end(); ++it) into->emplace_back(it.key(), it.value().toString());
        }
        for (const QString& n : c.empty + c.notEmpty + c.whole + c.fraction) checkName(n, where);
        for (const auto& [n, value] : c.equals) checkName(n, where);
        for (const auto& [n, value] : c.notEquals) checkName(n, where);
        return c;
    }

    // Reads one drawn item. Its kind is the first of text, line, box and barcode that is present.
    // A width or height of -1 means "not given", and Composer::drawItems then works out the size.
    Item item(const QJsonValue& v, const FontSpec& base, const QString& where) const {
        const QJsonObject o = object(v, where);
        allowOnly(o, {"text", "line", "box", "barcode", "data", "column", "x", "y", "w", "h", "align", "font", "width", "when"},
                  where);
        Item it;
        it.x = number(o, "x", 0, where);
        it.y = number(o, "y", 0, where);
        it.w = number(o, "w", -1, where);
        it.h = number(o, "h", -1, where);
        it.align = align(o, where);
        it.font = font(o.value("font"), base, where + QStringLiteral(".font"));
        it.pen = number(o, "width", 0.3, where);
        if (o.contains("when")) it.when = condition(o.value("when"), where + QStringLiteral(".when"));
        if (o.contains("text")) {
            it.kind = Item::Kind::Text;
            it.text = parseTemplate(text(o, "text", where), where);
        } else if (o.contains("line")) {
            it.kind = Item::Kind::Line;
            const QString dir = text(o, "line", where).toLower();
            // The zero height or width is what makes the line horizontal or vertical. It
            // overwrites a given value, while the other dimension keeps its own or stays open.
            if (dir == QLatin1String("horizontal")) it.h = 0;
            else if (dir == QLatin1String("vertical")) it.w = 0;
            else fail(QStringLiteral("%1.line must be horizontal or vertical").arg(where));
        } else if (o.contains("box")) {
            it.kind = Item::Kind::Box;
        } else if (o.contains("barcode")) {
            it.kind = Item::Kind::Barcode;
            const QString name = text(o, "barcode", where);
            it.symbology = barcodeSymbology(name);
            if (it.symbology == 0) fail(QStringLiteral("%1: no barcode symbology \"%2\"").arg(where, name));
            // A column is stored as one field part without parsing, so a column called "page"
            // still means the column here. Without it, "data" is read as a template.
            if (o.contains("column")) {
                const QString column = text(o, "column", where);
                checkName(column, where);
                it.text = {{TemplatePart::Kind::Field, column, {}}};
            } else {
                it.text = parseTemplate(text(o, "data", where), where);
            }
            // An omitted dimension is still -1 here, so this one test catches both missing and
            // zero sizes.
            if (it.w <= 0 || it.h <= 0) fail(QStringLiteral("%1: a barcode needs its w and h").arg(where));
        } else {
            fail(QStringLiteral("%1 must be a text, line, box or barcode").arg(where));
        }
        return it;
    }

    std::vector<Item> items(const QJsonValue& v, const FontSpec& base, const QString& where) const {
        std::vector<Item> out;
        if (v.isUndefined()) return out;
        if (!v.isArray()) fail(QStringLiteral("%1 must be a list").arg(where));
        int n = 0;
        // The index in the message counts from 0, so an error in the third item of the title is
        // reported for "title.items[2]".
        for (const QJsonValue& e : v.toArray()) out.push_back(item(e, base, QStringLiteral("%1[%2]").arg(where).arg(n++)));
        return out;
    }

    // Without a height the band is as tall as its lowest item reaches, which is why the items are
    // read first. A 10 point text at y 2 with no height of its own gives 2 + 4.7625 = 6.7625 mm.
    // An absent band has no items.
    Band band(const QJsonValue& v, const FontSpec& base, const QString& where) const {
        Band b;
        if (v.isUndefined()) return b;
        const QJsonObject o = object(v, where);
        allowOnly(o, {"height", "items"}, where);
        b.items = items(o.value("items"), base, where + QStringLiteral(".items"));
        double fallback = 0;
        for (const Item& it : b.items)
            fallback = std::max(fallback, it.y + (it.h >= 0 ? it.h : lineHeight(it.font)));
        b.height = number(o, "height", fallback, where);
        return b;
    }

    // Converts points to millimetres and adds 35 percent for spacing: 10 points are 3.53 mm, so a
    // line takes 4.76 mm. Composer has the same formula for drawing; the two must stay equal, or
    // default band heights would no longer match the items in them.
    static double lineHeight(const FontSpec& f) { return f.size * 25.4 / 72.0 * 1.35; }

    // An absent source comes back without a table name. That is accepted for the header, while
    // layout() refuses it for the detail.
    Source source(const QJsonValue& v, const QString& where) const {
        Source s;
        if (v.isUndefined()) return s;
        const QJsonObject o = object(v, where);
        allowOnly(o, {"table", "key", "order"}, where);
        s.table = text(o, "table", where);
        s.key = text(o, "key", where);
        checkName(s.table, where);
        if (!s.key.isEmpty()) checkName(s.key, where);
        const QJsonValue order = o.value("order");
        if (!order.isUndefined()) {
            if (!order.isArray()) fail(QStringLiteral("%1.order must be a list").arg(where));
            for (const QJsonValue& e : order.toArray()) {
                SortKey k;
                if (e.isString()) {
                    k.column = e.toString();
                } else {
                    const QJsonObject ko = object(e, where + QStringLiteral(".order"));
                    allowOnly(ko, {"column", "numeric", "blanks"}, where + QStringLiteral(".order"));
                    k.column = text(ko, "column", where);
                    k.numeric = ko.value("numeric").toBool();
                    // Unless "blanks" says otherwise, blanks come first in a text order and last
                    // in a numeric one. The default must be set before "blanks" is read, which may
                    // override it.
                    k.blanksFirst = !k.numeric;
                    const QString blanks = text(ko, "blanks", where).toLower();
                    if (blanks == QLatin1String("first")) k.blanksFirst = true;
                    else if (blanks == QLatin1String("last")) k.blanksFirst = false;
                    else if (!blanks.isEmpty()) fail(QStringLiteral("%1.order blanks must be first or last").arg(where));
                }
                checkName(k.column, where);
                s.order.push_back(k);
            }
        }
        return s;
    }

    // Without a "page" entry the result is A4 portrait with margins of 10 mm. A single number sets
    // all four margins; a list gives left, top, right and bottom in that order.
    QPageLayout page(const QJsonValue& v) const {
        QPageSize size(QPageSize::A4);
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        QMarginsF margins(10, 10, 10, 10);
        if (!v.isUndefined()) {
            const QJsonObject o = object(v, QStringLiteral("page"));
            allowOnly(o, {"size", "orientation", "margins"}, QStringLiteral("page"));
            const QJsonValue s = o.value("size");
            if (s.isString()) {
                size = namedSize(s.toString());
            } else if (s.isArray() && s.toArray().size() == 2) {
                const QSizeF mm(s.toArray()[0].toDouble(), s.toArray()[1].toDouble());
                if (mm.width() <= 0 || mm.height() <= 0) fail(QStringLiteral("page.size must be above 0"));
                size = QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
            } else if (!s.isUndefined()) {
                fail(QStringLiteral("page.size must be a name (\"A4\") or [width, height] in millimetres"));
            }
            const QString orient = text(o, "orientation", QStringLiteral("page")).toLower();
            if (orient == QLatin1String("landscape")) orientation = QPageLayout::Landscape;
            else if (!orient.isEmpty() && orient != QLatin1String("portrait"))
                fail(QStringLiteral("page.orientation must be portrait or landscape"));
            const QJsonValue m = o.value("margins");
            if (m.isDouble()) {
                margins = QMarginsF(m.toDouble(), m.toDouble(), m.toDouble(), m.toDouble());
            } else if (m.isArray() && m.toArray().size() == 4) {
                const QJsonArray a = m.toArray();
                margins = QMarginsF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
            } else if (!m.isUndefined()) {
                fail(QStringLiteral("page.margins must be a number or [left, top, right, bottom]"));
            }
        }
        QPageLayout layout(size, orientation, margins, QPageLayout::Millimeter);
        layout.setMode(QPageLayout::FullPageMode);  // the margins are the layout's, whatever the printer
        // Must follow setMode: in full-page mode QPageLayout takes the margins as given, while
        // standard mode holds them to its minimum margins.
        layout.setMargins(margins);
        return layout;
    }

    // Tries Qt's page size ids in turn and compares both the key and the display name without
    // regard to case, so "a4" finds A4. The validity test passes over ids that have no size of
    // their own.
    QPageSize namedSize(const QString& name) const {
        for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
            const QPageSize s(static_cast<QPageSize::PageSizeId>(id));
            if (s.isValid() && (s.key().compare(name, Qt::CaseInsensitive) == 0 || s.name().compare(name, Qt::CaseInsensitive) == 0))
                return s;
        }
        fail(QStringLiteral("no page size \"%1\"").arg(name));
    }

    // The order of the list is kept and has meaning, because Composer::ruleFor takes the first
    // rule that holds. Narrow rules must therefore stand before wide ones.
    std::vector<RowRule> rules(const QJsonValue& v, const QString& where) const {
        std::vector<RowRule> out;
        if (v.isUndefined()) return out;
        if (!v.isArray()) fail(QStringLiteral("%1 must be a list").arg(where));
        for (const QJsonValue& e : v.toArray()) {
            const QJsonObject o = object(e, where);
            allowOnly(o, {"when", "as", "text"}, where);
            RowRule r;
            r.when = condition(o.value("when"), where + QStringLiteral(".when"));
            const QString as = text(o, "as", where).toLower();
            if (as == QLatin1String("skip")) r.as = RowRule::As::Skip;
            else if (as == QLatin1String("heading")) r.as = RowRule::As::Heading;
            else if (as == QLatin1String("blank")) r.as = RowRule::As::Blank;
            else fail(QStringLiteral("%1.as must be skip, heading or blank").arg(where));
            r.text = parseTemplate(text(o, "text", where), where);
            out.push_back(std::move(r));
        }
        return out;
    }

    // Builds the whole layout from the root object. The layout's font is read before the bands,
    // the table and the labels, since it is the base they inherit from. "data" is compulsory: when
    // it is absent, object() refuses the undefined value.
    ReportLayout layout(const QJsonObject& o) const {
        allowOnly(o, {"report", "page", "font", "data", "pageHeader", "title", "table", "labels", "rows", "groups", "summary",
                      "pageFooter"},
                  QStringLiteral("the layout"));
        ReportLayout l;
        l.name = name_;
        l.page = page(o.value("page"));
        l.font = font(o.value("font"), FontSpec{}, QStringLiteral("font"));
        const QJsonObject data = object(o.value("data"), QStringLiteral("data"));
        allowOnly(data, {"header", "detail"}, QStringLiteral("data"));
        l.header = source(data.value("header"), QStringLiteral("data.header"));
        l.detail = source(data.value("detail"), QStringLiteral("data.detail"));
        if (l.detail.table.isEmpty()) fail(QStringLiteral("data.detail names no table"));
        l.pageHeader = band(o.value("pageHeader"), l.font, QStringLiteral("pageHeader"));
        l.title = band(o.value("title"), l.font, QStringLiteral("title"));
        l.summary = band(o.value("summary"), l.font, QStringLiteral("summary"));
        l.pageFooter = band(o.value("pageFooter"), l.font, QStringLiteral("pageFooter"));
        l.rows = rules(o.value("rows"), QStringLiteral("rows"));
        // Equality covers both wrong cases, neither present and both present. The rest of the code
        // can then rely on exactly one of l.table and l.labels being set.
        if (o.contains("table") == o.contains("labels")) fail(QStringLiteral("the layout needs either a table or labels"));
        if (o.contains("table")) l.table = table(o.value("table"), l.font);
        else l.labels = labels(o.value("labels"), l.font);
        const QJsonValue groups = o.value("groups");
        if (!groups.isUndefined()) {
            if (!groups.isArray()) fail(QStringLiteral("groups must be a list"));
            for (const QJsonValue& g : groups.toArray()) {
                const QJsonObject go = object(g, QStringLiteral("groups"));
                allowOnly(go, {"column", "header", "footer"}, QStringLiteral("groups"));
                Group grp;
                grp.column = text(go, "column", QStringLiteral("groups"));
                checkName(grp.column, QStringLiteral("groups"));
                grp.header = band(go.value("header"), l.font, QStringLiteral("groups.header"));
                grp.footer = band(go.value("footer"), l.font, QStringLiteral("groups.footer"));
                l.groups.push_back(std::move(grp));
            }
        }
        return l;
    }

    // Fonts come down in steps: the layout's font, then the table's, then the same in bold for the
    // titles unless headerFont says otherwise. The default heights are computed from these fonts,
    // so the fonts must be read first.
    DetailTable table(const QJsonValue& v, const FontSpec& base) const {
        const QJsonObject o = object(v, QStringLiteral("table"));
        allowOnly(o, {"font", "headerFont", "rowHeight", "headerHeight", "rules", "columns"}, QStringLiteral("table"));
        DetailTable t;
        t.font = font(o.value("font"), base, QStringLiteral("table.font"));
        FontSpec boldBase = t.font;
        boldBase.bold = true;
        t.headerFont = font(o.value("headerFont"), boldBase, QStringLiteral("table.headerFont"));
        t.rowHeight = number(o, "rowHeight", lineHeight(t.font), QStringLiteral("table"));
        t.headerHeight = number(o, "headerHeight", lineHeight(t.headerFont) + 1, QStringLiteral("table"));
        if (t.rowHeight <= 0) fail(QStringLiteral("table.rowHeight must be above 0"));
        if (o.contains("rules")) t.rules = o.value("rules").toBool();
        const QJsonValue cols = o.value("columns");
        if (!cols.isArray() || cols.toArray().isEmpty()) fail(QStringLiteral("table.columns must list the columns"));
        for (const QJsonValue& c : cols.toArray()) {
            const QString where = QStringLiteral("table.columns");
            const QJsonObject co = object(c, where);
            allowOnly(co, {"title", "column", "text", "format", "width", "align", "when"}, where);
            Column col;
            if (co.contains("when")) col.when = condition(co.value("when"), where + QStringLiteral(".when"));
            col.title = text(co, "title", where);
            col.width = number(co, "width", 20, where);
            col.align = align(co, where);
            // "column" wins over "text" when both are given, and "format" is used only together
            // with "column"; a text carries its patterns inside its placeholders.
            if (co.contains("column")) {
                const QString column = text(co, "column", where);
                checkName(column, where);
                col.text = {{TemplatePart::Kind::Field, column, text(co, "format", where)}};
            } else if (co.contains("text")) {
                col.text = parseTemplate(text(co, "text", where), where);
            } else {
                fail(QStringLiteral("%1: \"%2\" needs a column or a text").arg(where, col.title));
            }
            t.columns.push_back(std::move(col));
        }
        return t;
    }

    // Reads a sheet of labels; without sizes it is a single label of 50 by 25 mm. Whether the
    // labels fit the paper's width is not tested here but in Composer::labelSheets, by way of
    // labelsAcrossThatFit.
    LabelSheet labels(const QJsonValue& v, const FontSpec& base) const {
        const QString where = QStringLiteral("labels");
        const QJsonObject o = object(v, where);
        allowOnly(o, {"across", "down", "width", "height", "gapX", "gapY", "items"}, where);
        LabelSheet s;
        // The conversion to int cuts off decimals, so 0.9 becomes 0 and is refused by the test
        // below.
        s.across = int(number(o, "across", 1, where));
        s.down = int(number(o, "down", 1, where));
        s.width = number(o, "width", 50, where);
        s.height = number(o, "height", 25, where);
        s.gapX = number(o, "gapX", 0, where);
        s.gapY = number(o, "gapY", 0, where);
        if (s.across < 1 || s.down < 1 || s.width <= 0 || s.height <= 0)
            fail(QStringLiteral("labels: across, down, width and height must be above 0"));
        s.items = items(o.value("items"), base, where + QStringLiteral(".items"));
        return s;
    }

private:
    // Goes into the text of each failure. composeReport makes a second Parser with the same name
    // just to report data errors in the same form.
    QString name_;
};

// ---------------------------------------------------------------------------------------------
// The rows

struct TableRows {
    // The name stays empty when the layout has no header source, and checkColumns uses that to
    // tell whether header columns count at all.
    QString table;
    QHash<QString, int> index;  // upper-case column name -> position
    // Each row holds its cells in the order of the query's columns, so a position from index is
    // valid in every row.
    std::vector<QStringList> rows;
    bool has(const QString& column) const { return index.contains(column.toUpper()); }
};

// A reference to one row, not a copy: the TableRows must outlive it. Without a table or with row
// -1 it stands for "no row", and value() then gives an empty text, as it also does for an unknown
// column.
struct Record {
    const TableRows* table = nullptr;
    int row = -1;
    QString value(const QString& column) const {
        if (!table || row < 0) return {};
        const int i = table->index.value(column.toUpper(), -1);
        return i < 0 ? QString() : table->rows[std::size_t(row)][i];
    }
    bool has(const QString& column) const { return table && table->has(column); }
};

// A database null becomes an empty text, so conditions, sorting and printing treat null and empty
// alike.
QString cellText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

double sortNumber(const QString& s, bool* ok) {
    const QString t = s.trimmed();
    if (t.isEmpty()) {
        *ok = false;
        return 0;
    }
    return t.toDouble(ok);
}

// Loads a whole table, or only the rows whose key equals the selection when both a selection and a
// key are given. Table and key are looked up first, so that a wrong name gives a message naming it
// and not a database error. The rows are sorted in memory afterwards, since the query itself asks
// for no order.
TableRows readRows(Connection& c, const Source& s, const QString& selection, const Parser& p) {
    TableRows out;
    out.table = s.table;
    c.ensureOpen();
    if (!tableExists(c, s.table)) p.fail(QStringLiteral("the data has no table \"%1\"").arg(s.table));
    QString sql = QStringLiteral("SELECT * FROM ") + c.dialect().ident(s.table);
    Params params;
    if (!selection.isEmpty() && !s.key.isEmpty()) {
        if (!columnExists(c, s.table, s.key)) p.fail(QStringLiteral("the table \"%1\" has no column \"%2\"").arg(s.table, s.key));
        sql += QStringLiteral(" WHERE ") + c.dialect().ident(s.key) + QStringLiteral(" = ?");
        // The selection is bound as a parameter. Only the table and column names go into the
        // statement's text, quoted by the dialect.
        params.push_back(selection);
    }
    Query q(c, sql, params);
    q.exec();
    const QSqlRecord rec = q.record();
    // The index is filled from the result's columns, not from its rows, so column names can be
    // checked even when the table is empty.
    for (int i = 0; i < rec.count(); ++i) out.index.insert(rec.fieldName(i).toUpper(), i);
    while (q.next()) {
        QStringList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i) row << cellText(q.value(i));
        out.rows.push_back(std::move(row));
    }
    for (const SortKey& k : s.order)
        if (!out.has(k.column)) p.fail(QStringLiteral("the table \"%1\" has no column \"%2\"").arg(s.table, k.column));
    if (!s.order.empty()) {
        // Stable: rows that tie keep the order in which they were stored.
        std::stable_sort(out.rows.begin(), out.rows.end(), [&](const QStringList& a, const QStringList& b) {
            // Keys are tried in turn and the first difference decides. With the values "10", "9"
            // and "", a numeric key with blanks last gives 9, 10, blank; a text key with blanks
            // first gives blank, 10, 9.
            for (const SortKey& k : s.order) {
                const int i = out.index.value(k.column.toUpper());
                const QString& x = a[i];
                const QString& y = b[i];
                bool okx = false, oky = false;
                if (k.numeric) {
                    const double nx = sortNumber(x, &okx), ny = sortNumber(y, &oky);
                    // Exactly one side is a number here. For a blank x and y "5" with blanks
                    // first, oky is true, so x goes before y; with blanks last, okx is false and x
                    // goes after.
                    if (okx != oky) return k.blanksFirst ? oky : okx;
                    if (okx && nx != ny) return nx < ny;
                    // Equal numbers go on to the next key even when written differently, such as
                    // "5" and "5.0". Two values that are both not numbers fall through to the text
                    // comparison below.
                    if (okx) continue;
                } else {
                    const bool bx = x.trimmed().isEmpty(), by = y.trimmed().isEmpty();
                    if (bx != by) return k.blanksFirst ? bx : by;
                }
                const int cmp = x.compare(y, Qt::CaseInsensitive);
                if (cmp != 0) return cmp < 0;
            }
            // Rows equal in every key must compare as "not less" in both directions;
            // std::stable_sort requires this and then keeps their order.
            return false;
        });
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Laying out the pages

// Stand-ins for the page numbers until the number of pages is known.
const QChar kPageMark(0xE000);
// Both marks are private-use code points, which ordinary text does not contain. resolvePageNumbers
// replaces them after the last page.
const QChar kPagesMark(0xE001);

class Composer {
public:
    // Keeps references, so the layout, both tables, the number routines and the parser must
    // outlive the Composer. The drawing area is the paper less its margins: A4 portrait with
    // margins of 10 mm leaves 190 by 277 mm. All positions are measured from the top left corner
    // of that area.
    Composer(const ReportLayout& l, const TableRows& header, const TableRows& detail, const ReportNumbers& n, const Parser& p)
        : l_(l), header_(header), detail_(detail), numbers_(n), p_(p) {
        const QRectF paper = l.page.fullRect(QPageLayout::Millimeter);
        const QMarginsF m = l.page.margins(QPageLayout::Millimeter);
        width_ = paper.width() - m.left() - m.right();
        height_ = paper.height() - m.top() - m.bottom();
        // Only the first header row is used. It must be set before the columns are chosen, because
        // their conditions are judged with no detail row and so read the header row alone.
        if (!header.rows.empty()) headerRow_ = Record{&header_, 0};
        if (l.table)
            for (const Column& c : l.table->columns)
                if (holds(c.when, Context{})) columns_.push_back(&c);
    }

    // Good for one call only, since it moves the pages out. The column check comes first so that a
    // wrong name is reported before any drawing.
    std::vector<std::vector<PageOp>> run() {
        checkColumns();
        if (l_.labels) labelSheets();
        else tableReport();
        resolvePageNumbers();
        return std::move(pages_);
    }

private:
    // Every column a layout names must be in its data, so that a misspelt name is reported.
    void checkColumns() {
        auto check = [&](const QString& column) {
            // A name is good if the detail has it, or if the layout has a header source and that
            // table has it. Case does not matter.
            if (!detail_.has(column) && !(!header_.table.isEmpty() && header_.has(column)))
                p_.fail(QStringLiteral("the data has no column \"%1\"").arg(column));
        };
        auto checkTemplate = [&](const Template& t) {
            for (const TemplatePart& part : t)
                if (part.kind == TemplatePart::Kind::Field || part.kind == TemplatePart::Kind::Sum) check(part.text);
        };
        auto checkCondition = [&](const RowCondition& c) {
            for (const QString& n : c.empty + c.notEmpty + c.whole + c.fraction) check(n);
            for (const auto& [n, v] : c.equals) check(n);
            for (const auto& [n, v] : c.notEquals) check(n);
        };
        // Conditions are checked along with texts. Otherwise a misspelt name in a "when" would
        // read as an empty value and quietly hide or show the item.
        auto checkItems = [&](const std::vector<Item>& items) {
            for (const Item& it : items) {
                checkTemplate(it.text);
                if (it.when) checkCondition(*it.when);
            }
        };
        for (const Band* b : {&l_.pageHeader, &l_.title, &l_.summary, &l_.pageFooter}) checkItems(b->items);
        for (const Group& g : l_.groups) {
            check(g.column);
            checkItems(g.header.items);
            checkItems(g.footer.items);
        }
        for (const RowRule& r : l_.rows) {
            checkCondition(r.when);
            checkTemplate(r.text);
        }
        if (l_.table)
            for (const Column& c : l_.table->columns) {
                checkTemplate(c.text);
                checkCondition(c.when);
            }
        if (l_.labels) checkItems(l_.labels->items);
    }

    // What a template or condition is resolved against. Without a detail row the fields come from
    // the header row; without a row list sums are 0 and counts are 0.
    struct Context {
        Record row;
        const std::vector<int>* rows = nullptr;  // the rows that sums and counts run over
    };

    // The detail column hides a header column of the same name, even when its cell is empty,
    // because the test is for the column and not for a value.
    QString value(const Context& ctx, const QString& column) const {
        if (ctx.row.has(column)) return ctx.row.value(column);
        return headerRow_.value(column);
    }

    // Uses the caller's routines where they are set. The fallback without a pattern keeps 15
    // significant digits, which hides binary rounding: a sum of 0.1 and 0.2 prints as 0.3.
    QString formatted(double v, const QString& pattern) const {
        if (pattern.isEmpty()) return numbers_.plain ? numbers_.plain(v) : QString::number(v, 'g', 15);
        return numbers_.format ? numbers_.format(v, pattern) : simpleFormat(v, pattern);
    }

    // Without the program's routine: the pattern's decimals, and groups of three when it has a comma.
    static QString simpleFormat(double v, const QString& pattern) {
        // The decimals are the characters after the point: "#,##0.00" has 8 characters with the
        // point at position 5, so 8 - 5 - 1 = 2.
        const qsizetype point = pattern.indexOf(QLatin1Char('.'));
        const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
        QString text = QString::number(v, 'f', decimals);
        if (pattern.contains(QLatin1Char(','))) {
            qsizetype end = text.indexOf(QLatin1Char('.'));
            if (end < 0) end = text.size();
            const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
            // Inserts commas from the right, so positions further left stay valid. 1234567.5 with
            // two decimals is "1234567.50"; commas go in at 4 and then at 1, giving
            // "1,234,567.50". Starting after a minus sign keeps "-123" from becoming "-,123".
            for (qsizetype i = end - 3; i > start; i -= 3) text.insert(i, QLatin1Char(','));
        }
        return text;
    }

    // Without the caller's routine, text that is not a number reads as 0.
    double read(const QString& s) const { return numbers_.read ? numbers_.read(s) : s.trimmed().toDouble(); }

    // Joins the parts of a template into the text to print. Page numbers go in as marks, because
    // the number of pages is not known while pages are being made.
    QString resolve(const Template& t, const Context& ctx) const {
        QString out;
        for (const TemplatePart& part : t) {
            switch (part.kind) {
            case TemplatePart::Kind::Literal: out += part.text; break;
            case TemplatePart::Kind::Page: out += kPageMark; break;
            case TemplatePart::Kind::Pages: out += kPagesMark; break;
            case TemplatePart::Kind::Field: {
                const QString v = value(ctx, part.text);
                // Without a pattern the cell's text is printed as stored. A blank cell stays blank
                // even with a pattern, so an empty amount does not turn into "0.00".
                out += part.pattern.isEmpty() || v.trimmed().isEmpty() ? v : formatted(read(v), part.pattern);
                break;
            }
            case TemplatePart::Kind::Sum: {
                double sum = 0;
                if (ctx.rows)
                    for (int r : *ctx.rows) sum += read(Record{&detail_, r}.value(part.text));
                out += formatted(sum, part.pattern);
                break;
            }
            case TemplatePart::Kind::Count: out += QString::number(ctx.rows ? ctx.rows->size() : 0); break;
            }
        }
        return out;
    }

    // True when all parts of the condition are met, so a condition with no entries holds for any
    // row; that is how a column without "when" is kept. Values are trimmed, and compared with the
    // given text without regard to case.
    bool holds(const RowCondition& c, const Context& ctx) const {
        for (const QString& n : c.empty)
            if (!value(ctx, n).trimmed().isEmpty()) return false;
        for (const QString& n : c.notEmpty)
            if (value(ctx, n).trimmed().isEmpty()) return false;
        for (const auto& [n, v] : c.equals)
            if (value(ctx, n).trimmed().compare(v, Qt::CaseInsensitive) != 0) return false;
        for (const auto& [n, v] : c.notEquals)
            if (value(ctx, n).trimmed().compare(v, Qt::CaseInsensitive) == 0) return false;
        // A number is whole when it stands on a whole number to the paisa.
        auto whole = [&](const QString& n) -> std::optional<bool> {
            const QString v = value(ctx, n);
            if (v.trimmed().isEmpty()) return std::nullopt;
            const double x = read(v);
            return std::abs(x - std::round(x)) < 0.005;
        };
        for (const QString& n : c.whole)
            if (whole(n) != std::optional<bool>(true)) return false;
        for (const QString& n : c.fraction)
            if (whole(n) != std::optional<bool>(false)) return false;
        return true;
    }

    // The first rule that holds decides; a null result means the row is printed as an ordinary
    // line. The pointer refers to the layout's own list.
    const RowRule* ruleFor(const Context& ctx) const {
        for (const RowRule& r : l_.rows)
            if (holds(r.when, ctx)) return &r;
        return nullptr;
    }

    static double lineHeight(const FontSpec& f) { return f.size * 25.4 / 72.0 * 1.35; }

    // Appends the items of a band or label to the current page, offset by left and top. It neither
    // moves y_ nor starts a page; callers make room beforehand.
    void drawItems(const std::vector<Item>& items, double left, double top, double bandWidth, const Context& ctx) {
        for (const Item& it : items) {
            if (it.when && !holds(*it.when, ctx)) continue;
            PageOp op;
            // An item without a width runs to the right edge of its band: x 150 in a band of 190
            // mm gives 40 mm. An item placed beyond the edge gets a width of 0 and not a negative
            // one.
            const double w = it.w >= 0 ? it.w : std::max(0.0, bandWidth - it.x);
            const double h = it.h >= 0 ? it.h : lineHeight(it.font);
            op.box = QRectF(left + it.x, top + it.y, w, h);
            op.font = it.font;
            op.align = it.align;
            op.pen = it.pen;
            switch (it.kind) {
            case Item::Kind::Text:
                op.kind = PageOp::Kind::Text;
                op.text = resolve(it.text, ctx);
                // This continue leaves the switch and goes on to the next item, so an empty text
                // adds no operation.
                if (op.text.isEmpty()) continue;
                break;
            case Item::Kind::Line: op.kind = PageOp::Kind::Line; break;
            case Item::Kind::Box: op.kind = PageOp::Kind::Box; break;
            case Item::Kind::Barcode: {
                op.kind = PageOp::Kind::Barcode;
                op.symbology = it.symbology;
                op.text = resolve(it.text, ctx);
                if (op.text.isEmpty()) continue;
                // Refused here, once, rather than on every repaint of a preview.
                const QString why = barcodeError(op.symbology, op.text);
                if (!why.isEmpty()) p_.fail(QStringLiteral("the barcode \"%1\" cannot be made: %2").arg(op.text, why));
                break;
            }
            }
            page().push_back(std::move(op));
        }
    }

    // Needs startPage to have run. The reference is good only until the next page is added, since
    // the vector may then move its elements.
    std::vector<PageOp>& page() { return pages_.back(); }

    // --- detail tables

    void tableReport() {
        std::vector<int> printed;  // rows that are printed as lines (sums and counts run over them)
        std::vector<int> all;
        for (int r = 0; r < int(detail_.rows.size()); ++r) all.push_back(r);
        // A first pass finds the rows without a rule. Totals in the title and the page header need
        // the complete list before the first line is drawn.
        for (int r : all) {
            const RowRule* rule = ruleFor(Context{Record{&detail_, r}, nullptr});
            if (!rule) printed.push_back(r);
        }
        // Must be set before startPage, which draws the page header with this list.
        allPrinted_ = printed;
        startPage();
        const Context everything{Record{}, &allPrinted_};
        if (!l_.title.items.empty() || l_.title.height > 0) {
            drawItems(l_.title.items, 0, y_, width_, everything);
            y_ += l_.title.height;
        }
        columnTitles();

        // For each group level, the rows printed since it last opened and the column value it
        // opened with.
        std::vector<std::vector<int>> groupRows(l_.groups.size());
        std::vector<QString> groupValue(l_.groups.size());
        bool first = true;
        int lastRow = -1;
        for (int r : all) {
            const Context ctx{Record{&detail_, r}, nullptr};
            const RowRule* rule = ruleFor(ctx);
            // A skipped row leaves no trace. Heading and blank rows take up space further down but
            // neither open nor close a group, and no sum or count includes them.
            if (rule && rule->as == RowRule::As::Skip) continue;
            if (!rule) {
                // Group changes, outermost first.
                std::size_t changed = l_.groups.size();
                // Finds the outermost level whose value differs. With groups Region and City, a
                // new Region gives changed = 0, so City is closed and opened again too, even if
                // its value is the same. If nothing changed, it stays at the number of groups.
                for (std::size_t g = 0; g < l_.groups.size(); ++g) {
                    const QString v = ctx.row.value(l_.groups[g].column);
                    if (first || v.compare(groupValue[g], Qt::CaseInsensitive) != 0) {
                        changed = g;
                        break;
                    }
                }
                if (changed < l_.groups.size()) {
                    if (!first) closeGroups(changed, groupRows, lastRow);
                    for (std::size_t g = changed; g < l_.groups.size(); ++g) {
                        groupValue[g] = ctx.row.value(l_.groups[g].column);
                        groupRows[g].clear();
                        // The header gets the new row for its fields but no row list, as the rows
                        // of the group are not known yet.
                        band(l_.groups[g].header, Context{ctx.row, nullptr});
                    }
                }
                // Runs after the old groups have closed and the new ones have been cleared, so the
                // row counts only towards the groups it belongs to.
                for (auto& rows : groupRows) rows.push_back(r);
                first = false;
                lastRow = r;
                line(ctx);
            } else {
                heading(*rule, ctx);
            }
        }
        // If no row was printed as a line, no group was ever opened and there is nothing to close.
        if (!first) closeGroups(0, groupRows, lastRow);
        if (l_.table->rules && rowsOnPage_ > 0) rule(y_);
        if (!l_.summary.items.empty() || l_.summary.height > 0) {
            // If the summary moves to a new page it goes there without column titles, since no
            // table lines follow it.
            fit(l_.summary.height, false);
            drawItems(l_.summary.items, 0, y_, width_, everything);
            y_ += l_.summary.height;
        }
        finishPage();
    }

    // Closes from the innermost level outwards to `from`: with three levels and from = 1 it prints
    // the footers of 2 and then 1. Fields in a footer come from the last printed row of the group,
    // not from the row that caused the change.
    void closeGroups(std::size_t from, std::vector<std::vector<int>>& groupRows, int lastRow) {
        for (std::size_t g = l_.groups.size(); g-- > from;) {
            band(l_.groups[g].footer, Context{Record{&detail_, lastRow}, &groupRows[g]});
            groupRows[g].clear();
        }
    }

    // A band with a height but no items still takes its space, so it can serve as a gap. One with
    // neither does nothing and cannot cause a page break.
    void band(const Band& b, const Context& ctx) {
        if (b.items.empty() && b.height <= 0) return;
        fit(b.height, true);
        drawItems(b.items, 0, y_, width_, ctx);
        y_ += b.height;
    }

    // Adds up only the columns that are shown, so rules and headings shrink with the table when a
    // column is left out.
    double tableWidth() const {
        double w = 0;
        for (const Column* c : columns_) w += c->width;
        return w;
    }

    // Draws a line of no height across the table's width. It does not move y_, so a rule takes no
    // room of its own.
    void rule(double y) {
        PageOp op;
        op.kind = PageOp::Kind::Line;
        op.box = QRectF(0, y, tableWidth(), 0);
        op.pen = 0.2;
        page().push_back(op);
    }

    // When no shown column has a title, the whole title row is left out, its rules included.
    // Otherwise the row keeps its full height even where single titles are empty.
    void columnTitles() {
        const DetailTable& t = *l_.table;
        bool any = false;
        for (const Column* c : columns_) any = any || !c->title.isEmpty();
        if (!any) return;
        if (t.rules) rule(y_);
        double x = 0;
        for (const Column* col : columns_) {
            const Column& c = *col;
            PageOp op;
            // Leaves 0.8 mm free on each side, so a column of 20 mm has 18.4 mm for its text.
            // line() uses the same inset, which keeps titles and cells aligned.
            op.box = QRectF(x + 0.8, y_, c.width - 1.6, t.headerHeight);
            op.text = c.title;
            op.font = t.headerFont;
            op.align = c.align;
            op.elide = true;
            if (!c.title.isEmpty()) page().push_back(op);
            x += c.width;
        }
        y_ += t.headerHeight;
        if (t.rules) rule(y_);
    }

    void line(const Context& ctx) {
        const DetailTable& t = *l_.table;
        // Comes before the cells are placed, because a page break changes both y_ and the page
        // they are added to.
        fit(t.rowHeight, true);
        double x = 0;
        for (const Column* col : columns_) {
            const Column& c = *col;
            PageOp op;
            op.box = QRectF(x + 0.8, y_, c.width - 1.6, t.rowHeight);
            op.text = resolve(c.text, ctx);
            op.font = t.font;
            op.align = c.align;
            // Only left-aligned cells ask for eliding, while column titles ask for it whatever
            // their alignment.
            op.elide = c.align == Qt::AlignLeft;
            if (!op.text.isEmpty()) page().push_back(op);
            x += c.width;
        }
        y_ += t.rowHeight;
        ++rowsOnPage_;
    }

    // Serves heading and blank rules alike: the text is centred in bold across the table, and a
    // rule with no text prints nothing but still takes up a row.
    void heading(const RowRule& r, const Context& ctx) {
        const DetailTable& t = *l_.table;
        fit(t.rowHeight, true);
        PageOp op;
        op.box = QRectF(0.8, y_, tableWidth() - 1.6, t.rowHeight);
        op.text = resolve(r.text, ctx);
        op.font = t.font;
        op.font.bold = true;
        op.align = Qt::AlignHCenter;
        if (!op.text.isEmpty()) page().push_back(op);
        y_ += t.rowHeight;
        ++rowsOnPage_;
    }

    // The lowest position open to the body. The footer's height is held back on each page: 277 mm
    // with a footer of 10 mm leaves 267.
    double bottom() const { return height_ - l_.pageFooter.height; }

    // Starts a new page when `h` does not fit below what the page holds (a band taller than a
    // whole page is drawn where it stands).
    void fit(double h, bool withTitles) {
        // With a bottom of 267 and rows of 4.7625 mm, a row at 262 ends at 266.76 and stays; the
        // next would end at 271.53 and starts a new page. The small allowance absorbs rounding
        // from many additions. On a fresh page the first band is always accepted, or one too tall
        // would break pages forever.
        if (fresh_ || y_ + h <= bottom() + 1e-6) {
            fresh_ = false;
            return;
        }
        // The closing rule and the footer belong to the old page, so both are drawn before
        // startPage adds a new one.
        if (l_.table && l_.table->rules && rowsOnPage_ > 0) rule(y_);
        finishPage();
        startPage();
        if (withTitles && l_.table) columnTitles();
        fresh_ = false;
    }

    // Adds a page and draws its header, so allPrinted_ must be filled before if the header shows
    // totals. y_ ends below the header, and fresh_ is set last so that the next fit() accepts its
    // band.
    void startPage() {
        pages_.emplace_back();
        y_ = 0;
        rowsOnPage_ = 0;
        drawItems(l_.pageHeader.items, 0, 0, width_, Context{Record{}, &allPrinted_});
        y_ = l_.pageHeader.height;
        fresh_ = true;
    }

    // Draws the footer at its fixed place, however far down the body reached. It must be called
    // once per page, before the next startPage, because drawItems writes to the last page.
    void finishPage() {
        drawItems(l_.pageFooter.items, 0, bottom(), width_, Context{Record{}, &allPrinted_});
    }

    // --- label sheets

    void labelSheets() {
        const LabelSheet& s = *l_.labels;
        // Labels past the right margin would print off the stock, or not at all: refused.
        if (const int fit = labelsAcrossThatFit(l_); s.across > fit)
            p_.fail(QStringLiteral("labels: %1 side by side of %2 mm do not fit the %3 mm inside the page margins (room for %4)")
                        .arg(s.across)
                        .arg(s.width)
                        .arg(width_)
                        .arg(fit));
        const int perPage = s.across * s.down;
        int slot = 0;
        startPage();
        if (!l_.title.items.empty() || l_.title.height > 0) {
            drawItems(l_.title.items, 0, y_, width_, Context{Record{}, &allPrinted_});
            y_ += l_.title.height;
        }
        double top = y_;
        for (int r = 0; r < int(detail_.rows.size()); ++r) {
            const Context ctx{Record{&detail_, r}, nullptr};
            const RowRule* rule = ruleFor(ctx);
            if (rule && rule->as == RowRule::As::Skip) continue;
            // Tested before a label is placed, not after, so a full last sheet is not followed by
            // an empty one. With 3 across and 8 down, the 25th label starts the second page.
            if (slot == perPage) {
                finishPage();
                startPage();
                // Taken anew, since the title stands only on the first page and labels on later
                // pages begin right below the page header.
                top = y_;
                slot = 0;
            }
            // Slots run along a row and then down. With 3 across, labels of 50 by 25 mm and a gapX
            // of 2, slot 4 is the second label of the second row: 52 mm from the left and 25 mm
            // below the top.
            const double left = (slot % s.across) * (s.width + s.gapX);
            const double labelTop = top + (slot / s.across) * (s.height + s.gapY);
            // A row with a heading or blank rule prints nothing here but still uses up its slot,
            // leaving a label free; only skipped rows take none.
            if (!rule) drawItems(s.items, left, labelTop, s.width, ctx);
            ++slot;
        }
        finishPage();
    }

    // Runs last, when the number of pages is final. Page numbers count from 1.
    void resolvePageNumbers() {
        const QString count = QString::number(pages_.size());
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            const QString no = QString::number(i + 1);
            for (PageOp& op : pages_[i])
                if (op.text.contains(kPageMark) || op.text.contains(kPagesMark))
                    op.text.replace(kPageMark, no).replace(kPagesMark, count);
        }
    }

    const ReportLayout& l_;
    const TableRows& header_;
    const TableRows& detail_;
    const ReportNumbers& numbers_;
    const Parser& p_;
    // Stays at "no row" when there is no header row, and its fields are then empty.
    Record headerRow_;
    std::vector<const Column*> columns_;  // the table's columns that the header row admits
    // The drawing area's width and height, and the position below what is already on the page, all
    // in millimetres.
    double width_ = 0, height_ = 0, y_ = 0;
    bool fresh_ = true;  // nothing below the page header and column titles yet
    // Counts lines and headings, not bands; a closing rule is drawn only when it is above 0.
    int rowsOnPage_ = 0;
    // The detail rows printed as lines, over which the sums and counts of title, summary, page
    // header and page footer run.
    std::vector<int> allPrinted_;
    std::vector<std::vector<PageOp>> pages_;
};

}  // namespace

// Checks the form of the layout without touching the data; whether its tables and columns exist is
// found out only in composeReport. The result is shared and const, so one parsed layout can serve
// many reports.
std::shared_ptr<const ReportLayout> parseReportLayout(const QByteArray& json, const QString& reportName) {
    const Parser p(reportName);
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError)
        p.fail(QStringLiteral("the layout cannot be read (%1 at character %2)").arg(err.errorString()).arg(err.offset));
    if (!doc.isObject()) p.fail(QStringLiteral("the layout cannot be read (not an object)"));
    return std::make_shared<const ReportLayout>(p.layout(doc.object()));
}

// Uses the same width between the margins as Composer does. With 190 mm of room, labels of 60 mm
// and gaps of 5 mm it computes 195.01 / 65 and gives 3, as 3 x 60 + 2 x 5 is exactly 190. A layout
// without labels gives 0.
int labelsAcrossThatFit(const ReportLayout& l) {
    if (!l.labels) return 0;
    const QRectF paper = l.page.fullRect(QPageLayout::Millimeter);
    const QMarginsF m = l.page.margins(QPageLayout::Millimeter);
    const double room = paper.width() - m.left() - m.right();
    const LabelSheet& s = *l.labels;
    // n labels take n widths and n - 1 gaps; a hundredth of a millimetre is given for rounding.
    return std::max(0, int(std::floor((room + s.gapX + 0.01) / (s.width + s.gapX))));
}

// The selection filters header and detail alike, each through its own key; a source without a key
// is read whole. The tables live only for this call, as the finished pages hold their own texts
// and fonts.
ReportDocument composeReport(const ReportLayout& layout, Connection& data, const QString& selection, const ReportNumbers& numbers) {
    const Parser p(layout.name);
    TableRows header;
    if (!layout.header.table.isEmpty()) header = readRows(data, layout.header, selection, p);
    const TableRows detail = readRows(data, layout.detail, selection, p);
    auto d = std::make_shared<ReportDocument::Data>();
    d->page = layout.page;
    d->pages = Composer(layout, header, detail, numbers, p).run();
    ReportDocument doc;
    doc.d = std::move(d);
    return doc;
}

// A document that was never composed has no data behind it and counts as 0 pages.
int ReportDocument::pageCount() const { return d ? int(d->pages.size()) : 0; }

QPageLayout ReportDocument::pageLayout() const { return d ? d->page : QPageLayout(); }

// Gives the texts and barcode contents of one page in drawing order, the page header first and the
// footer last. Pages count from 0 here, and a number out of range gives an empty list.
QStringList ReportDocument::pageTexts(int page) const {
    QStringList out;
    if (!d || page < 0 || page >= pageCount()) return out;
    for (const PageOp& op : d->pages[std::size_t(page)])
        if (op.kind == PageOp::Kind::Text || op.kind == PageOp::Kind::Barcode) out << op.text;
    return out;
}

}  // namespace platform
