#include "platform/workbook.h"

#include "platform/ziparchive.h"

#include <freexl.h>
#include <orcus/format_detection.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/spreadsheet/import_interface.hpp>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

namespace {

namespace ss = orcus::spreadsheet;

QString fromView(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The texts a workbook keeps once and names by number.
class Strings final : public ss::iface::import_shared_strings {
public:
    std::vector<QString> texts;

    size_t append(std::string_view s) override {
        texts.push_back(fromView(s));
        return texts.size() - 1;
    }
    size_t add(std::string_view s) override {
        const auto [at, made] = index_.try_emplace(std::string(s), texts.size());
        if (made) texts.push_back(fromView(s));
        return at->second;
    }
    // A text of several formatted runs is kept as its characters alone.
    void append_segment(std::string_view s) override { segments_ += fromView(s); }
    size_t commit_segments() override {
        texts.push_back(segments_);
        segments_.clear();
        return texts.size() - 1;
    }
    void set_segment_font(size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}

private:
    std::unordered_map<std::string, size_t> index_;
    QString segments_;
};

// A formula cell: the result the file keeps for it.
class Formula final : public ss::iface::import_formula {
public:
    explicit Formula(WorkbookSheet& sheet) : sheet_(sheet) {}
    void set_position(ss::row_t row, ss::col_t col) override {
        row_ = row;
        col_ = col;
        result_ = QVariant();
    }
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(size_t) override {}
    void set_result_string(std::string_view value) override { result_ = fromView(value); }
    void set_result_value(double value) override { result_ = value; }
    void set_result_bool(bool value) override { result_ = value; }
    void set_result_empty() override { result_ = QVariant(); }
    void commit() override {
        if (!result_.isValid()) return;
        if (result_.typeId() == QMetaType::QString && isErrorCode(result_.toString()))
            result_ = QVariant::fromValue(CellError{result_.toString()});
        sheet_.cells[{row_ + 1, col_ + 1}] = result_;
    }

private:
    WorkbookSheet& sheet_;
    ss::row_t row_ = 0;
    ss::col_t col_ = 0;
    QVariant result_;
};

// Cell names as .xlsx writes them ("B2", "$B$2", "Items!B2", "A1:C3"), counted from 0.
class References final : public ss::iface::import_reference_resolver {
public:
    ss::src_address_t resolve_address(std::string_view name) override {
        std::string_view s = name.substr(name.find('!') == std::string_view::npos ? 0 : name.find('!') + 1);
        ss::src_address_t at{0, 0, 0};
        size_t i = 0;
        int column = 0, row = 0;
        for (; i < s.size() && (s[i] == '$' || (s[i] >= 'A' && s[i] <= 'Z') || (s[i] >= 'a' && s[i] <= 'z')); ++i)
            if (s[i] != '$') column = column * 26 + ((s[i] & ~0x20) - 'A' + 1);
        const size_t lettersEnd = i;
        for (; i < s.size() && (s[i] == '$' || (s[i] >= '0' && s[i] <= '9')); ++i)
            if (s[i] != '$') row = row * 10 + (s[i] - '0');
        if (column == 0 || row == 0 || i != s.size() || lettersEnd == s.size())
            throw std::invalid_argument("not a cell name: " + std::string(name));
        at.row = row - 1;
        at.column = column - 1;
        return at;
    }
    ss::src_range_t resolve_range(std::string_view range) override {
        const size_t colon = range.find(':');
        if (colon == std::string_view::npos) {
            const ss::src_address_t one = resolve_address(range);
            return {one, one};
        }
        return {resolve_address(range.substr(0, colon)), resolve_address(range.substr(colon + 1))};
    }
};


// The built-in number formats of dates and times (and those of the East Asian editions).
bool builtInFormatShowsDate(size_t id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// A format code shows a date or time when, outside its quoted texts, escaped characters and
// bracketed colours or conditions, it holds a day, month, year, hour or second part.
bool formatCodeShowsDate(const std::string& code) {
    bool quoted = false, bracket = false;
    for (size_t i = 0; i < code.size(); ++i) {
        const char ch = code[i];
        if (quoted) { quoted = ch != '"'; continue; }
        if (bracket) {
            // [h], [mm] and [ss] are elapsed times; the rest are colours, conditions, locales.
            if (ch == ']') bracket = false;
            else if ((ch == 'h' || ch == 'H' || ch == 's' || ch == 'S') && code[i - 1] == '[') return true;
            continue;
        }
        if (ch == '"') quoted = true;
        else if (ch == '[') bracket = true;
        else if (ch == '\\' || ch == '_' || ch == '*') ++i;
        else if (std::strchr("dDmMyYhHsS", ch)) return true;
    }
    return false;
}

// The date, time, or date and time a serial number shows, counted from `origin` (1899-12-30, or
// 1904-01-01 in a workbook that says so); a number no spreadsheet shows as a date stays one.
QVariant serialDate(double serial, const QDate& origin) {
    const qint64 ms = qint64(std::llround(serial * 86400000.0));
    const qint64 days = ms / 86400000, inDay = ms % 86400000;
    if (serial < 0 || days > 2958465) return serial;
    QDate date = origin.addDays(days);
    // The 1900 system counts a 29 February 1900 that never was: serials below 61 lie a day later.
    if (origin == QDate(1899, 12, 30) && days < 61) date = date.addDays(1);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(inDay));
    if (days == 0 && inDay > 0) return time;
    return inDay == 0 ? QVariant(date) : QVariant(QDateTime(date, time));
}

// Which cell formats show a number as a date or a time: an .xlsx keeps a date as its serial
// number, and only the number format of the cell's format row says that it is one.
class Styles final : public ss::iface::import_styles {
public:
    // Whether cell format `xf` (its index among the cell formats) shows a date or time.
    bool showsDate(size_t xf) const { return xf < xfDates_.size() && xfDates_[xf]; }

    void set_number_format_identifier(size_t id) override { formatId_ = id; }
    void set_number_format_code(std::string_view s) override { formatCode_ = std::string(s); }
    size_t commit_number_format() override {
        codeDates_[formatId_] = formatCodeShowsDate(formatCode_);
        formatCode_.clear();
        return formatCount_++;
    }
    void set_xf_number_format(size_t id) override { xfFormat_ = id; }
    size_t commit_cell_xf() override {
        xfDates_.push_back(formatShowsDate(xfFormat_));
        xfFormat_ = 0;
        return xfDates_.size() - 1;
    }
    size_t commit_cell_style_xf() override { xfFormat_ = 0; return styleXfs_++; }
    size_t commit_dxf() override { xfFormat_ = 0; return dxfs_++; }

    // Nothing else of the styles matters to the values.
    void set_font_count(size_t) override {}
    void set_font_bold(bool) override {}
    void set_font_italic(bool) override {}
    void set_font_name(std::string_view) override {}
    void set_font_size(double) override {}
    void set_font_underline(ss::underline_t) override {}
    void set_font_underline_width(ss::underline_width_t) override {}
    void set_font_underline_mode(ss::underline_mode_t) override {}
    void set_font_underline_type(ss::underline_type_t) override {}
    void set_font_underline_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    void set_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    void set_strikethrough_style(ss::strikethrough_style_t) override {}
    void set_strikethrough_type(ss::strikethrough_type_t) override {}
    void set_strikethrough_width(ss::strikethrough_width_t) override {}
    void set_strikethrough_text(ss::strikethrough_text_t) override {}
    size_t commit_font() override { return fonts_++; }
    void set_fill_count(size_t) override {}
    void set_fill_pattern_type(ss::fill_pattern_t) override {}
    void set_fill_fg_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    void set_fill_bg_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    size_t commit_fill() override { return fills_++; }
    void set_border_count(size_t) override {}
    void set_border_style(ss::border_direction_t, ss::border_style_t) override {}
    void set_border_color(ss::border_direction_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    void set_border_width(ss::border_direction_t, double, orcus::length_unit_t) override {}
    size_t commit_border() override { return borders_++; }
    void set_cell_hidden(bool) override {}
    void set_cell_locked(bool) override {}
    void set_cell_print_content(bool) override {}
    void set_cell_formula_hidden(bool) override {}
    size_t commit_cell_protection() override { return protections_++; }
    void set_number_format_count(size_t) override {}
    void set_cell_xf_count(size_t) override {}
    void set_cell_style_xf_count(size_t) override {}
    void set_dxf_count(size_t) override {}
    void set_xf_font(size_t) override {}
    void set_xf_fill(size_t) override {}
    void set_xf_border(size_t) override {}
    void set_xf_protection(size_t) override {}
    void set_xf_style_xf(size_t) override {}
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(ss::hor_alignment_t) override {}
    void set_xf_vertical_alignment(ss::ver_alignment_t) override {}
    void set_cell_style_count(size_t) override {}
    void set_cell_style_name(std::string_view) override {}
    void set_cell_style_xf(size_t) override {}
    void set_cell_style_builtin(size_t) override {}
    void set_cell_style_parent_name(std::string_view) override {}
    size_t commit_cell_style() override { return cellStyles_++; }

private:
    bool formatShowsDate(size_t id) const {
        const auto own = codeDates_.find(id);
        return own != codeDates_.end() ? own->second : builtInFormatShowsDate(id);
    }
    std::unordered_map<size_t, bool> codeDates_;
    std::vector<bool> xfDates_;
    std::string formatCode_;
    size_t formatId_ = 0, xfFormat_ = 0, formatCount_ = 0, styleXfs_ = 0, dxfs_ = 0;
    size_t fonts_ = 0, fills_ = 0, borders_ = 0, protections_ = 0, cellStyles_ = 0;
};

// The day a serial number counts from (1899-12-30, or 1904-01-01 in a workbook that says so).
class Settings final : public ss::iface::import_global_settings {
public:
    QDate origin{1899, 12, 30};
    void set_origin_date(int year, int month, int day) override { origin = QDate(year, month, day); }
    void set_default_formula_grammar(ss::formula_grammar_t g) override { grammar_ = g; }
    ss::formula_grammar_t get_default_formula_grammar() const override { return grammar_; }
    void set_character_set(orcus::character_set_t) override {}
private:
    ss::formula_grammar_t grammar_ = ss::formula_grammar_t::unknown;
};

class Sheet final : public ss::iface::import_sheet {
public:
    Sheet(WorkbookSheet& sheet, const Strings& strings) : sheet_(sheet), strings_(strings), formula_(sheet) {}

    ss::iface::import_formula* get_formula() override { return &formula_; }
    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override {
        bool number = false;
        const QString text = fromView(s);
        const double value = text.toDouble(&number);
        put(row, col, number ? QVariant(value) : QVariant(text));
    }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t id) override {
        if (id < strings_.texts.size()) put(row, col, strings_.texts[id]);
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override { put(row, col, value); }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override { put(row, col, value); }
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                       double second) override {
        const QDate date(year, month, day);
        if (hour == 0 && minute == 0 && second == 0) {
            put(row, col, date);
            return;
        }
        const int ms = int(second * 1000 + 0.5);
        put(row, col, QDateTime(date, QTime(hour, minute, ms / 1000, ms % 1000)));
    }
    // The format row of each cell, for reading a number shown as a date once every value is in.
    void set_format(ss::row_t row, ss::col_t col, size_t xf) override { formats[{row + 1, col + 1}] = xf; }
    void set_format(ss::row_t rowStart, ss::col_t colStart, ss::row_t rowEnd, ss::col_t colEnd, size_t xf) override {
        ranges.push_back({rowStart + 1, colStart + 1, rowEnd + 1, colEnd + 1, xf});
    }
    struct Range {
        int top, left, bottom, right;
        size_t xf;
    };
    std::map<std::pair<int, int>, size_t> formats;
    std::vector<Range> ranges;
    void fill_down_cells(ss::row_t row, ss::col_t col, ss::row_t count) override {
        const QVariant v = sheet_.cell(row + 1, col + 1);
        if (!v.isValid()) return;
        for (ss::row_t r = 1; r <= count; ++r) put(row + r, col, v);
    }
    ss::range_size_t get_sheet_size() const override { return {1048576, 16384}; }

private:
    void put(ss::row_t row, ss::col_t col, QVariant v) { sheet_.cells[{row + 1, col + 1}] = std::move(v); }
    WorkbookSheet& sheet_;
    const Strings& strings_;
    Formula formula_;
};

class Factory final : public ss::iface::import_factory {
public:
    ss::iface::import_shared_strings* get_shared_strings() override { return &strings_; }
    ss::iface::import_styles* get_styles() override { return &styles_; }
    ss::iface::import_global_settings* get_global_settings() override { return &settings_; }
    ss::iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override { return &references_; }
    ss::iface::import_sheet* append_sheet(ss::sheet_t, std::string_view name) override {
        // Each sheet is held apart until the end, so that the importers' references stay put.
        importers_.push_back(std::make_unique<WorkbookSheet>());
        importers_.back()->name = fromView(name);
        views_.push_back(std::make_unique<Sheet>(*importers_.back(), strings_));
        return views_.back().get();
    }
    ss::iface::import_sheet* get_sheet(std::string_view name) override {
        const QString n = fromView(name);
        for (size_t i = 0; i < importers_.size(); ++i)
            if (importers_[i]->name == n) return views_[i].get();
        return nullptr;
    }
    ss::iface::import_sheet* get_sheet(ss::sheet_t index) override {
        return index >= 0 && size_t(index) < views_.size() ? views_[size_t(index)].get() : nullptr;
    }
    void finalize() override {}

    std::vector<WorkbookSheet> take() {
        std::vector<WorkbookSheet> out;
        for (size_t i = 0; i < importers_.size(); ++i) {
            showDates(*importers_[i], *views_[i]);
            out.push_back(std::move(*importers_[i]));
        }
        return out;
    }

private:
    // Numbers in a date or time format become the date, time, or date and time they show.
    void showDates(WorkbookSheet& sheet, const Sheet& view) const {
        auto dated = [&](const std::pair<int, int>& at) {
            const auto own = view.formats.find(at);
            if (own != view.formats.end()) return styles_.showsDate(own->second);
            for (auto r = view.ranges.rbegin(); r != view.ranges.rend(); ++r)
                if (at.first >= r->top && at.first <= r->bottom && at.second >= r->left && at.second <= r->right)
                    return styles_.showsDate(r->xf);
            return false;
        };
        for (auto& [at, value] : sheet.cells)
            if (value.typeId() == QMetaType::Double && dated(at)) value = serialDate(value.toDouble(), settings_.origin);
    }
    Strings strings_;
    Styles styles_;
    Settings settings_;
    References references_;
    std::vector<std::unique_ptr<WorkbookSheet>> importers_;
    std::vector<std::unique_ptr<Sheet>> views_;
};

// ---- .xlsx: the parts of the package, found as its relationships name them -------------------
//
// Read here rather than by orcus, which follows only relative part names and passes no inline
// text on: other writers (openpyxl, streaming writers, the spreadsheet programs' "strict" form)
// name their parts from the package's root and keep texts in the cells themselves.

class XlsxPackage {
public:
    XlsxPackage(const ZipArchive& zip, const QString& path) : zip_(zip), path_(path) {}

    std::vector<WorkbookSheet> read() {
        const QString book = officeDocument();
        if (book.isEmpty() || !zip_.has(book)) throw noWorkbook();
        const std::map<QString, Relationship> links = relationships(book);
        QString stringsPart, stylesPart;
        for (const auto& [id, r] : links) {
            if (r.is("sharedStrings")) stringsPart = r.target;
            else if (r.is("styles")) stylesPart = r.target;
        }
        // The usual places, for a package whose workbook does not name them.
        const QString folder = folderOf(book);
        if (stringsPart.isEmpty()) stringsPart = joined(folder, QStringLiteral("sharedStrings.xml"));
        if (stylesPart.isEmpty()) stylesPart = joined(folder, QStringLiteral("styles.xml"));
        if (zip_.has(stringsPart)) readStrings(stringsPart);
        if (zip_.has(stylesPart)) readStyles(stylesPart);

        struct Listed {
            QString name, part;
            bool worksheet;
        };
        std::vector<Listed> listed;
        {
            QXmlStreamReader x(part(book));
            bool root = true;
            while (x.readNextStartElement()) {
                if (root && x.name() != QLatin1String("workbook")) throw noWorkbook();
                root = false;
                if (x.name() == QLatin1String("workbook") || x.name() == QLatin1String("sheets")) continue;
                if (x.name() == QLatin1String("workbookPr")) {
                    const QString d = x.attributes().value(QLatin1String("date1904")).toString();
                    if (d == QLatin1String("1") || d.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                        origin_ = QDate(1904, 1, 1);
                } else if (x.name() == QLatin1String("sheet")) {
                    const auto r = links.find(relationshipId(x.attributes()));
                    if (r == links.end()) throw damaged(book, QStringLiteral("a sheet names no part"));
                    listed.push_back({x.attributes().value(QLatin1String("name")).toString(), r->second.target,
                                      r->second.is("worksheet")});
                }
                x.skipCurrentElement();
            }
            check(x, book);
        }
        std::vector<WorkbookSheet> sheets;
        for (const Listed& l : listed) {
            WorkbookSheet sheet;
            sheet.name = l.name;
            // A chart sheet keeps its place among the sheets and holds no cells.
            if (l.worksheet) {
                if (!zip_.has(l.part))
                    throw WorkbookError(QStringLiteral("Cannot read the workbook %1: its sheet \"%2\" (%3) is not in the file")
                                            .arg(path_, l.name, l.part)
                                            .toStdString());
                readSheet(l.part, sheet);
            }
            sheets.push_back(std::move(sheet));
        }
        return sheets;
    }

private:
    struct Relationship {
        QString type, target;
        bool is(const char* kind) const { return type.endsWith(QLatin1Char('/') + QLatin1String(kind)); }
    };

    WorkbookError noWorkbook() const {
        return WorkbookError(QStringLiteral("%1 is no workbook (.xlsx, .ods or .xls)").arg(path_).toStdString());
    }
    WorkbookError damaged(const QString& part, const QString& why) const {
        return WorkbookError(QStringLiteral("Cannot read the workbook %1: %2 is damaged (%3)").arg(path_, part, why).toStdString());
    }
    void check(const QXmlStreamReader& x, const QString& part) const {
        if (x.hasError()) throw damaged(part, x.errorString());
    }
    QByteArray part(const QString& name) const {
        try {
            return zip_.read(name).value_or(QByteArray());
        } catch (const ZipError& e) {
            throw WorkbookError(QStringLiteral("Cannot read the workbook %1: %2").arg(path_, QString::fromUtf8(e.what())).toStdString());
        }
    }

    static QString folderOf(const QString& part) {
        const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
        return slash < 0 ? QString() : part.left(slash);
    }
    static QString joined(const QString& folder, const QString& name) {
        return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
    }
    // A relationship's target as a part name: from the package's root when it begins with "/",
    // else from the folder of the part that names it; "%20" and the like decoded, "." and ".."
    // taken away. Empty for a target outside the package.
    static QString resolved(const QString& source, const QString& target) {
        QString t = QUrl::fromPercentEncoding(target.toUtf8());
        t.replace(QLatin1Char('\\'), QLatin1Char('/'));
        QStringList parts;
        if (!t.startsWith(QLatin1Char('/'))) parts = folderOf(source).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString& p : t.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (p == QLatin1String(".")) continue;
            if (p == QLatin1String("..")) {
                if (parts.isEmpty()) return {};
                parts.removeLast();
            } else {
                parts << p;
            }
        }
        return parts.join(QLatin1Char('/'));
    }
    static QString relationshipId(const QXmlStreamAttributes& attributes) {
        for (const QXmlStreamAttribute& a : attributes)
            if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty()) return a.value().toString();
        return {};
    }
    // The relationships of a part, by id; none when it has no relationships part.
    std::map<QString, Relationship> relationships(const QString& of) {
        const QString rels = of.isEmpty() ? QStringLiteral("_rels/.rels")
                                          : joined(folderOf(of), QStringLiteral("_rels/") + of.mid(of.lastIndexOf(QLatin1Char('/')) + 1) +
                                                                     QStringLiteral(".rels"));
        std::map<QString, Relationship> out;
        if (!zip_.has(rels)) return out;
        QXmlStreamReader x(part(rels));
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement || x.name() != QLatin1String("Relationship")) continue;
            const QXmlStreamAttributes a = x.attributes();
            if (a.value(QLatin1String("TargetMode")).compare(QLatin1String("External"), Qt::CaseInsensitive) == 0) continue;
            out[a.value(QLatin1String("Id")).toString()] = {a.value(QLatin1String("Type")).toString(),
                                                             resolved(of, a.value(QLatin1String("Target")).toString())};
        }
        check(x, rels);
        return out;
    }
    QString officeDocument() {
        for (const auto& [id, r] : relationships(QString()))
            if (r.is("officeDocument")) return r.target;
        // A package without its root relationships, as some writers leave it.
        return zip_.has(QStringLiteral("xl/workbook.xml")) ? QStringLiteral("xl/workbook.xml") : QString();
    }

    // "_x000D_" and the like stand for characters an XML text cannot hold, "_x005F_" for "_".
    static QString unescaped(const QString& text) {
        if (!text.contains(QLatin1String("_x"))) return text;
        QString out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('_') && i + 6 < text.size() && text[i + 1] == QLatin1Char('x') && text[i + 6] == QLatin1Char('_')) {
                bool ok = false;
                const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
                if (ok) {
                    out += QChar(code);
                    i += 6;
                    continue;
                }
            }
            out += text[i];
        }
        return out;
    }
    // The characters of a text item (<si>, <is>): its runs' texts, without the phonetic guides.
    static QString itemText(QXmlStreamReader& x) {
        QString out;
        int depth = 1, phonetic = 0;
        while (depth > 0 && !x.atEnd()) {
            switch (x.readNext()) {
            case QXmlStreamReader::StartElement:
                ++depth;
                if (x.name() == QLatin1String("rPh")) ++phonetic;
                else if (x.name() == QLatin1String("t")) {
                    const QString t = x.readElementText();
                    --depth;
                    if (!phonetic) out += t;
                }
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                if (x.name() == QLatin1String("rPh")) --phonetic;
                break;
            default: break;
            }
        }
        return unescaped(out);
    }

    void readStrings(const QString& name) {
        QXmlStreamReader x(part(name));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("si")) strings_.push_back(itemText(x));
        check(x, name);
    }

    void readStyles(const QString& name) {
        QXmlStreamReader x(part(name));
        std::unordered_map<size_t, bool> ownFormats;
        bool cellFormats = false;
        while (!x.atEnd()) {
            const auto token = x.readNext();
            if (token == QXmlStreamReader::EndElement && x.name() == QLatin1String("cellXfs")) cellFormats = false;
            if (token != QXmlStreamReader::StartElement) continue;
            const QXmlStreamAttributes a = x.attributes();
            if (x.name() == QLatin1String("numFmt")) {
                ownFormats[a.value(QLatin1String("numFmtId")).toULong()] =
                    formatCodeShowsDate(a.value(QLatin1String("formatCode")).toString().toStdString());
            } else if (x.name() == QLatin1String("cellXfs")) {
                cellFormats = true;
            } else if (cellFormats && x.name() == QLatin1String("xf")) {
                const size_t id = a.value(QLatin1String("numFmtId")).toULong();
                const auto own = ownFormats.find(id);
                dated_.push_back(own != ownFormats.end() ? own->second : builtInFormatShowsDate(id));
            }
        }
        check(x, name);
    }

    // "B12" as (12, 2); (0, 0) for a name that is none.
    static std::pair<int, int> cellAt(QStringView ref) {
        int column = 0, row = 0;
        qsizetype i = 0;
        for (; i < ref.size() && ref[i].isLetter(); ++i) column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        for (; i < ref.size() && ref[i].isDigit(); ++i) row = row * 10 + (ref[i].unicode() - '0');
        if (i != ref.size() || column <= 0 || row <= 0 || column > 16384 || row > 1048576) return {0, 0};
        return {row, column};
    }

    void readSheet(const QString& name, WorkbookSheet& sheet) {
        QXmlStreamReader x(part(name));
        int row = 0, column = 0;
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement) continue;
            if (x.name() == QLatin1String("row")) {
                // A row or cell without its number follows the one before.
                const int r = x.attributes().value(QLatin1String("r")).toInt();
                row = r > 0 ? r : row + 1;
                column = 0;
            } else if (x.name() == QLatin1String("c")) {
                const QXmlStreamAttributes a = x.attributes();
                const auto at = cellAt(a.value(QLatin1String("r")));
                if (at.first > 0) row = at.first, column = at.second;
                else column += 1;
                if (row == 0) row = 1;
                const QString type = a.value(QLatin1String("t")).toString();
                const size_t style = a.value(QLatin1String("s")).toULong();
                QVariant value = cellValue(x, type, style);
                if (value.isValid()) sheet.cells[{row, column}] = std::move(value);
            }
        }
        check(x, name);
    }

    // The value of the cell the reader stands on (at its <c>); reads to the cell's end.
    QVariant cellValue(QXmlStreamReader& x, const QString& type, size_t style) {
        QString v;
        std::optional<QString> inlineText;
        bool hasValue = false, formula = false;
        while (x.readNextStartElement()) {
            if (x.name() == QLatin1String("v")) {
                v = x.readElementText();
                hasValue = true;
            } else if (x.name() == QLatin1String("is")) {
                inlineText = itemText(x);
            } else {
                formula = formula || x.name() == QLatin1String("f");
                x.skipCurrentElement();
            }
        }
        if (type == QLatin1String("inlineStr")) {
            if (inlineText) return *inlineText;
            return hasValue ? QVariant(unescaped(v)) : QVariant();
        }
        if (!hasValue) return {};
        if (type == QLatin1String("s")) {
            bool ok = false;
            const qulonglong i = v.trimmed().toULongLong(&ok);
            return ok && i < strings_.size() ? QVariant(strings_[i]) : QVariant();
        }
        if (type == QLatin1String("str")) {
            const QString text = unescaped(v);
            if (formula && isErrorCode(text)) return QVariant::fromValue(CellError{text});
            return text;
        }
        if (type == QLatin1String("e")) return QVariant::fromValue(CellError{v.trimmed()});
        if (type == QLatin1String("b")) return v.trimmed() == QLatin1String("1") || v.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        if (type == QLatin1String("d")) {
            const QString t = v.trimmed();
            if (const QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs); dt.isValid())
                return dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
            if (const QDate d = QDate::fromString(t, Qt::ISODate); d.isValid()) return d;
            if (const QTime tm = QTime::fromString(t, Qt::ISODateWithMs); tm.isValid()) return tm;
            return t;
        }
        bool ok = false;
        const double number = v.trimmed().toDouble(&ok);
        if (!ok) return v.isEmpty() ? QVariant() : QVariant(v);
        if (style < dated_.size() && dated_[style]) return serialDate(number, origin_);
        return number;
    }

    const ZipArchive& zip_;
    QString path_;
    std::vector<QString> strings_;
    std::vector<bool> dated_;  // by cell format: shows its number as a date or time
    QDate origin_{1899, 12, 30};
};

std::vector<WorkbookSheet> readZipped(const QByteArray& data, const QString& path) {
    const std::optional<ZipArchive> zip = ZipArchive::open(data);
    const WorkbookError none(QStringLiteral("%1 is no workbook (.xlsx, .ods or .xls)").arg(path).toStdString());
    if (!zip) throw none;
    // A package of the Office Open XML kind: .xlsx, .xlsm (or another kind, which it says).
    if (zip->has(QStringLiteral("[Content_Types].xml")) || zip->has(QStringLiteral("_rels/.rels")))
        return XlsxPackage(*zip, path).read();
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    if (orcus::detect(bytes, size_t(data.size())) != orcus::format_t::ods) throw none;
    Factory factory;
    try {
        orcus::orcus_ods reader(&factory);
        reader.read_stream(std::string_view(data.constData(), size_t(data.size())));
    } catch (const WorkbookError&) {
        throw;
    } catch (const std::exception& e) {
        throw WorkbookError(QStringLiteral("Cannot read the workbook %1: %2").arg(path, QString::fromUtf8(e.what())).toStdString());
    }
    return factory.take();
}

QVariant xlsValue(const FreeXL_CellValue& v) {
    switch (v.type) {
    case FREEXL_CELL_INT: return double(v.value.int_value);
    case FREEXL_CELL_DOUBLE: return v.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return QString::fromUtf8(v.value.text_value);
    case FREEXL_CELL_DATE: return QDate::fromString(QString::fromLatin1(v.value.text_value), Qt::ISODate);
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FREEXL_CELL_TIME: return QTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("HH:mm:ss"));
    default: return {};
    }
}

std::vector<WorkbookSheet> readXls(const QString& path) {
    const void* book = nullptr;
    auto fail = [&](const char* what, int rc) {
        if (book) freexl_close(book);
        return WorkbookError(QStringLiteral("Cannot read the workbook %1: %2 (%3)").arg(path, QString::fromLatin1(what)).arg(rc).toStdString());
    };
    int rc = freexl_open(QFile::encodeName(path).constData(), &book);
    if (rc != FREEXL_OK) throw fail("not a readable .xls file", rc);
    unsigned int count = 0;
    if ((rc = freexl_get_info(book, FREEXL_BIFF_SHEET_COUNT, &count)) != FREEXL_OK) throw fail("no sheets", rc);
    std::vector<WorkbookSheet> sheets;
    for (unsigned short s = 0; s < count; ++s) {
        WorkbookSheet sheet;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(book, s, &name) == FREEXL_OK && name) sheet.name = QString::fromUtf8(name);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if ((rc = freexl_select_active_worksheet(book, s)) != FREEXL_OK ||
            (rc = freexl_worksheet_dimensions(book, &rows, &columns)) != FREEXL_OK)
            throw fail("a sheet cannot be read", rc);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                if ((rc = freexl_get_cell_value(book, r, c, &v)) != FREEXL_OK) throw fail("a cell cannot be read", rc);
                QVariant value = xlsValue(v);
                if (value.isValid()) sheet.cells[{int(r) + 1, int(c) + 1}] = std::move(value);
            }
        }
        sheets.push_back(std::move(sheet));
    }
    freexl_close(book);
    return sheets;
}

}  // namespace

bool isErrorCode(const QString& text) {
    static const QStringList codes = {QStringLiteral("#NULL!"), QStringLiteral("#DIV/0!"), QStringLiteral("#VALUE!"),
                                      QStringLiteral("#REF!"),  QStringLiteral("#NAME?"),  QStringLiteral("#NUM!"),
                                      QStringLiteral("#N/A"),   QStringLiteral("#GETTING_DATA")};
    if (codes.contains(text)) return true;
    // LibreOffice's own codes.
    static const QRegularExpression own(QStringLiteral("^Err:\\d{3}$"));
    return own.match(text).hasMatch();
}

QVariant WorkbookSheet::cell(int row, int column) const {
    const auto at = cells.find({row, column});
    return at == cells.end() ? QVariant() : at->second;
}

int WorkbookSheet::lastRow() const { return cells.empty() ? 0 : cells.rbegin()->first.first; }

int WorkbookSheet::lastColumn() const {
    int last = 0;
    for (const auto& [at, value] : cells) last = std::max(last, at.second);
    return last;
}

std::vector<WorkbookSheet> readWorkbook(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw WorkbookError(QStringLiteral("Cannot read the workbook %1: %2").arg(path, f.errorString()).toStdString());
    const QByteArray data = f.readAll();
    f.close();
    // The older .xls is a compound document; the others are zip archives.
    static const QByteArray compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (data.startsWith(compound)) return readXls(path);
    return readZipped(data, path);
}

QString cellName(int row, int column) {
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

}  // namespace platform
