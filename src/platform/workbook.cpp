#include "platform/workbook.h"

#include "platform/ziparchive.h"

#include <orcus/format_detection.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/spreadsheet/import_interface.hpp>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

namespace {

namespace ss = orcus::spreadsheet;

QString fromView(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// A workbook is outside input: what one may be, unpack to and hold is bounded far beyond any
// shop's sheet, and a sheet is the format's own 1,048,576 rows by 16,384 columns.
constexpr int kWorkbookRows = 1048576, kWorkbookColumns = 16384;
constexpr qint64 kWorkbookFileBytes = qint64(128) << 20;
constexpr quint64 kWorkbookUnpackedBytes = quint64(256) << 20;
constexpr quint64 kWorkbookHeldBytes = quint64(256) << 20;
// What a cell and a text cost to hold, near enough: a node of the cell map, a text's head and
// its characters.
constexpr quint64 kWorkbookCellCost = 96, kWorkbookTextCost = 48;

WorkbookError workbookRefusal(const QString& path, const QString& why) {
    return WorkbookError(QStringLiteral("Cannot read the workbook %1: %2").arg(path, why).toStdString());
}

// What one workbook has unpacked and holds so far; a refusal naming the file past the bounds.
class WorkbookBudget {
public:
    explicit WorkbookBudget(const QString& path) : path_(path) {}
    const QString& path() const { return path_; }
    // The bytes the next part may unpack to.
    quint64 unpackable() const { return kWorkbookUnpackedBytes - unpacked_; }
    void unpacked(quint64 bytes) { unpacked_ += bytes; }
    // Throws when holding that much more would pass the bound.
    void wouldHold(quint64 bytes) const {
        if (bytes > kWorkbookHeldBytes - held_)
            throw workbookRefusal(path_, QStringLiteral("it holds more cells and texts than this program reads (%1 MB)")
                                             .arg(kWorkbookHeldBytes >> 20));
    }
    void hold(quint64 bytes) {
        wouldHold(bytes);
        held_ += bytes;
    }
    void holdCell() { hold(kWorkbookCellCost); }
    void holdText(qsizetype characters) { hold(kWorkbookTextCost + 2 * quint64(characters)); }

private:
    QString path_;
    quint64 unpacked_ = 0, held_ = 0;
};

// A part of the archive, unpacked within what the workbook may still unpack to.
QByteArray workbookPart(const ZipArchive& zip, const QString& name, WorkbookBudget& budget) {
    try {
        QByteArray bytes = zip.read(name, budget.unpackable()).value_or(QByteArray());
        budget.unpacked(quint64(bytes.size()));
        return bytes;
    } catch (const ZipError& e) {
        throw workbookRefusal(budget.path(), QString::fromUtf8(e.what()));
    }
}

// An XML part read in pieces: a reader set on the whole bytes decodes them all at once, into
// twice their size.
class XmlPart {
public:
    explicit XmlPart(const QByteArray& bytes) : bytes_(bytes), buffer_(&bytes_) {
        buffer_.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer_);
    }

private:
    QByteArray bytes_;
    QBuffer buffer_;

public:
    QXmlStreamReader reader;
};

inline char16_t workbookUnit(QChar c) { return c.unicode(); }
inline char16_t workbookUnit(char c) { return char16_t(static_cast<unsigned char>(c)); }

// "B12" (or "$B$12" where dollars may stand) as (12, 2), within the sheet; nullopt for a name that
// is none or lies outside the sheet ("XFE1", "A0", "A1048577").
template <class Text>
std::optional<std::pair<int, int>> workbookCellAt(const Text& name, bool dollars) {
    const qsizetype size = qsizetype(name.size());
    qsizetype i = 0;
    auto skipDollar = [&] {
        if (dollars && i < size && workbookUnit(name[i]) == u'$') ++i;
    };
    skipDollar();
    int column = 0, row = 0, letters = 0, digits = 0;
    for (; i < size; ++i, ++letters) {
        const char16_t ch = workbookUnit(name[i]) & ~char16_t(0x20);
        if (ch < u'A' || ch > u'Z' || letters == 3) break;
        column = column * 26 + (ch - u'A' + 1);
    }
    skipDollar();
    for (; i < size; ++i, ++digits) {
        const char16_t ch = workbookUnit(name[i]);
        if (ch < u'0' || ch > u'9' || digits == 7) break;
        row = row * 10 + (ch - u'0');
    }
    if (i != size || letters == 0 || digits == 0 || column > kWorkbookColumns || row < 1 || row > kWorkbookRows)
        return std::nullopt;
    return std::pair{row, column};
}

// The texts a workbook keeps once and names by number.
class Strings final : public ss::iface::import_shared_strings {
public:
    explicit Strings(WorkbookBudget& budget) : budget_(budget) {}
    std::vector<QString> texts;

    size_t append(std::string_view s) override {
        budget_.holdText(qsizetype(s.size()));
        texts.push_back(fromView(s));
        return texts.size() - 1;
    }
    size_t add(std::string_view s) override {
        const auto found = index_.find(std::string(s));
        if (found != index_.end()) return found->second;
        // Kept twice: as the text and as the key that finds it.
        budget_.holdText(qsizetype(2 * s.size()));
        index_.emplace(std::string(s), texts.size());
        texts.push_back(fromView(s));
        return texts.size() - 1;
    }
    // A text of several formatted runs is kept as its characters alone.
    void append_segment(std::string_view s) override { segments_ += fromView(s); }
    size_t commit_segments() override {
        budget_.holdText(segments_.size());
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
    WorkbookBudget& budget_;
    std::unordered_map<std::string, size_t> index_;
    QString segments_;
};

// Where the library's reader puts a sheet's values: within the sheet and the workbook's budget.
class SheetCells {
public:
    SheetCells(WorkbookSheet& sheet, WorkbookBudget& budget) : sheet(sheet), budget(budget) {}
    // Row and column counted from 0, as the library counts them.
    void put(ss::row_t row, ss::col_t col, QVariant v) {
        if (row < 0 || col < 0 || row >= kWorkbookRows || col >= kWorkbookColumns)
            throw workbookRefusal(budget.path(), QStringLiteral("a cell of the sheet \"%1\" lies outside the sheet").arg(sheet.name));
        const std::pair<int, int> at{row + 1, col + 1};
        const auto found = sheet.cells.find(at);
        if (found != sheet.cells.end()) {
            found->second = std::move(v);
            return;
        }
        budget.holdCell();
        sheet.cells.emplace(at, std::move(v));
    }
    WorkbookSheet& sheet;
    WorkbookBudget& budget;
};

// A formula cell: the result the file keeps for it.
class Formula final : public ss::iface::import_formula {
public:
    explicit Formula(SheetCells& cells) : cells_(cells) {}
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
        cells_.put(row_, col_, result_);
    }

private:
    SheetCells& cells_;
    ss::row_t row_ = 0;
    ss::col_t col_ = 0;
    QVariant result_;
};

// Cell names as .xlsx writes them ("B2", "$B$2", "Items!B2", "A1:C3"), counted from 0.
class References final : public ss::iface::import_reference_resolver {
public:
    ss::src_address_t resolve_address(std::string_view name) override {
        const std::string_view s = name.substr(name.find('!') == std::string_view::npos ? 0 : name.find('!') + 1);
        const auto at = workbookCellAt(s, true);
        if (!at) throw std::invalid_argument("not a cell name: " + std::string(name));
        return ss::src_address_t{0, at->first - 1, at->second - 1};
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
    explicit Styles(WorkbookBudget& budget) : budget_(budget) {}
    // Whether cell format `xf` (its index among the cell formats) shows a date or time.
    bool showsDate(size_t xf) const { return xf < xfDates_.size() && xfDates_[xf]; }

    void set_number_format_identifier(size_t id) override { formatId_ = id; }
    void set_number_format_code(std::string_view s) override { formatCode_ = std::string(s); }
    size_t commit_number_format() override {
        budget_.holdCell();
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
    WorkbookBudget& budget_;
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
    Sheet(WorkbookSheet& sheet, WorkbookBudget& budget, const Strings& strings)
        : cells_(sheet, budget), strings_(strings), formula_(cells_) {}

    ss::iface::import_formula* get_formula() override { return &formula_; }
    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override {
        bool number = false;
        const QString text = fromView(s);
        const double value = text.toDouble(&number);
        if (!number) cells_.budget.holdText(text.size());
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
    void set_format(ss::row_t row, ss::col_t col, size_t xf) override {
        cells_.budget.holdCell();
        formats[{row + 1, col + 1}] = xf;
    }
    void set_format(ss::row_t rowStart, ss::col_t colStart, ss::row_t rowEnd, ss::col_t colEnd, size_t xf) override {
        cells_.budget.hold(sizeof(Range));
        ranges.push_back({rowStart + 1, colStart + 1, rowEnd + 1, colEnd + 1, xf});
    }
    struct Range {
        int top, left, bottom, right;
        size_t xf;
    };
    std::map<std::pair<int, int>, size_t> formats;
    std::vector<Range> ranges;
    void fill_down_cells(ss::row_t row, ss::col_t col, ss::row_t count) override {
        const QVariant v = cells_.sheet.cell(row + 1, col + 1);
        if (!v.isValid()) return;
        if (count < 0 || count >= kWorkbookRows - row)
            throw workbookRefusal(cells_.budget.path(), QStringLiteral("cells of the sheet \"%1\" run past its end").arg(cells_.sheet.name));
        for (ss::row_t r = 1; r <= count; ++r) put(row + r, col, v);
    }
    ss::range_size_t get_sheet_size() const override { return {1048576, 16384}; }

private:
    void put(ss::row_t row, ss::col_t col, QVariant v) { cells_.put(row, col, std::move(v)); }
    SheetCells cells_;
    const Strings& strings_;
    Formula formula_;
};

// The rows of an .ods that the file keeps once for several alike ones: the library reads the
// first and passes the copies over. Per sheet, (row, count) with rows from 1.
using RepeatedRows = std::vector<std::vector<std::pair<int, int>>>;

class Factory final : public ss::iface::import_factory {
public:
    explicit Factory(WorkbookBudget& budget) : budget_(budget), strings_(budget), styles_(budget) {}
    ss::iface::import_shared_strings* get_shared_strings() override { return &strings_; }
    ss::iface::import_styles* get_styles() override { return &styles_; }
    ss::iface::import_global_settings* get_global_settings() override { return &settings_; }
    ss::iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override { return &references_; }
    ss::iface::import_sheet* append_sheet(ss::sheet_t, std::string_view name) override {
        // Each sheet is held apart until the end, so that the importers' references stay put.
        importers_.push_back(std::make_unique<WorkbookSheet>());
        importers_.back()->name = fromView(name);
        views_.push_back(std::make_unique<Sheet>(*importers_.back(), budget_, strings_));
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

    std::vector<WorkbookSheet> take(const RepeatedRows& repeated) {
        std::vector<WorkbookSheet> out;
        for (size_t i = 0; i < importers_.size(); ++i) {
            showDates(*importers_[i], *views_[i]);
            if (i < repeated.size()) copyRows(*importers_[i], repeated[i]);
            out.push_back(std::move(*importers_[i]));
        }
        return out;
    }

private:
    // Each repeated row's cells, copied to the rows it stands for.
    void copyRows(WorkbookSheet& sheet, const std::vector<std::pair<int, int>>& repeated) {
        for (const auto& [row, count] : repeated) {
            std::vector<std::pair<int, QVariant>> first;
            for (auto at = sheet.cells.lower_bound({row, 0}); at != sheet.cells.end() && at->first.first == row; ++at)
                first.emplace_back(at->first.second, at->second);
            for (int r = row + 1; r < row + count; ++r)
                for (const auto& [column, value] : first) {
                    budget_.holdCell();
                    sheet.cells[{r, column}] = value;
                }
        }
    }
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
    WorkbookBudget& budget_;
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
    XlsxPackage(const ZipArchive& zip, WorkbookBudget& budget) : zip_(zip), budget_(budget), path_(budget.path()) {}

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
            XmlPart xml(part(book));
        QXmlStreamReader& x = xml.reader;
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
                    budget_.holdCell();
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
    QByteArray part(const QString& name) const { return workbookPart(zip_, name, budget_); }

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
        XmlPart xml(part(rels));
        QXmlStreamReader& x = xml.reader;
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement || x.name() != QLatin1String("Relationship")) continue;
            const QXmlStreamAttributes a = x.attributes();
            if (a.value(QLatin1String("TargetMode")).compare(QLatin1String("External"), Qt::CaseInsensitive) == 0) continue;
            budget_.holdText(a.value(QLatin1String("Type")).size() + a.value(QLatin1String("Target")).size());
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
        XmlPart xml(part(name));
        QXmlStreamReader& x = xml.reader;
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("si")) {
                strings_.push_back(itemText(x));
                budget_.holdText(strings_.back().size());
            }
        check(x, name);
    }

    void readStyles(const QString& name) {
        XmlPart xml(part(name));
        QXmlStreamReader& x = xml.reader;
        std::unordered_map<size_t, bool> ownFormats;
        bool cellFormats = false;
        while (!x.atEnd()) {
            const auto token = x.readNext();
            if (token == QXmlStreamReader::EndElement && x.name() == QLatin1String("cellXfs")) cellFormats = false;
            if (token != QXmlStreamReader::StartElement) continue;
            const QXmlStreamAttributes a = x.attributes();
            if (x.name() == QLatin1String("numFmt")) {
                budget_.holdCell();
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

    void readSheet(const QString& name, WorkbookSheet& sheet) {
        XmlPart xml(part(name));
        QXmlStreamReader& x = xml.reader;
        int row = 0, column = 0;
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement) continue;
            if (x.name() == QLatin1String("row")) {
                // A row or cell without its number follows the one before.
                const QStringView r = x.attributes().value(QLatin1String("r"));
                bool ok = true;
                const qint64 number = r.isEmpty() ? qint64(row) + 1 : r.toLongLong(&ok);
                if (!ok || number < 1 || number > kWorkbookRows)
                    throw damaged(name, r.isEmpty() ? QStringLiteral("a row past row %1").arg(kWorkbookRows)
                                                    : QStringLiteral("\"%1\" names no row of the sheet").arg(r));
                row = int(number);
                column = 0;
            } else if (x.name() == QLatin1String("c")) {
                const QXmlStreamAttributes a = x.attributes();
                const QStringView r = a.value(QLatin1String("r"));
                if (!r.isEmpty()) {
                    const auto at = workbookCellAt(r, false);
                    if (!at) throw damaged(name, QStringLiteral("\"%1\" names no cell of the sheet").arg(r));
                    std::tie(row, column) = *at;
                } else if (++column > kWorkbookColumns) {
                    throw damaged(name, QStringLiteral("a cell past column %1").arg(cellName(std::max(row, 1), kWorkbookColumns)));
                }
                if (row == 0) row = 1;
                const QString type = a.value(QLatin1String("t")).toString();
                const size_t style = a.value(QLatin1String("s")).toULong();
                QVariant value = cellValue(x, type, style, name, {row, column});
                if (!value.isValid()) continue;
                auto [at, made] = sheet.cells.try_emplace({row, column});
                if (made) budget_.holdCell();
                // A text of the cell's own (a text kept once for the workbook is held already).
                if (type != QLatin1String("s") && value.typeId() == QMetaType::QString) budget_.holdText(value.toString().size());
                at->second = std::move(value);
            }
        }
        check(x, name);
    }

    // The value of the cell the reader stands on (at its <c>); reads to the cell's end.
    QVariant cellValue(QXmlStreamReader& x, const QString& type, size_t style, const QString& part,
                       const std::pair<int, int>& at) {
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
            if (!ok || i >= strings_.size())
                throw damaged(part, QStringLiteral("cell %1 names text %2 of the %3 the workbook keeps")
                                        .arg(cellName(at.first, at.second), v.trimmed())
                                        .arg(strings_.size()));
            return strings_[i];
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
    WorkbookBudget& budget_;
    QString path_;
    std::vector<QString> strings_;
    std::vector<bool> dated_;  // by cell format: shows its number as a date or time
    QDate origin_{1899, 12, 30};
};

// The rows of an .ods sheet (content.xml), read ahead of the library: the cells that carry a
// value, repeats counted, must lie within the sheet and the workbook's bound before any is held;
// the rows kept once for several are noted, to be copied. The empty rows and cells a writer pads a
// sheet with, however many, count for nothing.
RepeatedRows odsRowsAhead(const QByteArray& content, WorkbookBudget& budget) {
    static const QString table = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    static const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    const QString part = QStringLiteral("content.xml");
    auto damaged = [&](const QString& why) { return workbookRefusal(budget.path(), QStringLiteral("%1 is damaged (%2)").arg(part, why)); };
    // A repeat count: a whole number from 1.
    auto repeats = [&](const QXmlStreamAttributes& a, const char* name) {
        const QStringView text = a.value(table, QLatin1String(name));
        if (text.isEmpty()) return qint64(1);
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        if (!ok || n < 1 || n > std::numeric_limits<int>::max()) throw damaged(QStringLiteral("a repeat of \"%1\"").arg(text));
        return n;
    };
    RepeatedRows out;
    quint64 cells = 0;
    XmlPart xml(content);
    QXmlStreamReader& x = xml.reader;
    qint64 row = 0;  // rows passed in the sheet being read
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.namespaceUri() != table) continue;
        if (x.name() == QLatin1String("table")) {
            out.emplace_back();
            row = 0;
        } else if (x.name() == QLatin1String("table-row") && !out.empty()) {
            const qint64 rowRepeats = repeats(x.attributes(), "number-rows-repeated");
            qint64 column = 0, valued = 0;
            while (x.readNextStartElement()) {
                const qint64 columnRepeats = repeats(x.attributes(), "number-columns-repeated");
                bool value = x.attributes().hasAttribute(office, QLatin1String("value-type"));
                while (x.readNextStartElement()) {
                    value = true;
                    x.skipCurrentElement();
                }
                column += columnRepeats;
                if (value) {
                    if (column > kWorkbookColumns) throw damaged(QStringLiteral("a cell past column %1").arg(cellName(1, kWorkbookColumns)));
                    valued += columnRepeats;
                }
                if (column > std::numeric_limits<int>::max()) throw damaged(QStringLiteral("a row longer than a sheet is wide"));
            }
            if (valued > 0) {
                if (row + rowRepeats > kWorkbookRows) throw damaged(QStringLiteral("a row past row %1").arg(kWorkbookRows));
                cells += quint64(valued) * quint64(rowRepeats);
                budget.wouldHold(cells * kWorkbookCellCost);
                if (rowRepeats > 1) out.back().emplace_back(int(row) + 1, int(rowRepeats));
            }
            row += rowRepeats;
            if (row > std::numeric_limits<int>::max()) throw damaged(QStringLiteral("more rows than a sheet holds"));
        }
    }
    if (x.hasError()) throw damaged(x.errorString());
    return out;
}

// An .ods: its parts unpacked and checked here, then handed to the library as an archive of
// these parts alone, so that it reads no more than was checked.
std::vector<WorkbookSheet> readOds(const ZipArchive& zip, WorkbookBudget& budget, const WorkbookError& none) {
    std::vector<std::pair<QString, QByteArray>> parts;
    std::optional<size_t> content;
    for (const QString& name : zip.names()) {
        if (name != QLatin1String("mimetype") && !name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)) continue;
        if (name == QLatin1String("content.xml")) content = parts.size();
        parts.emplace_back(name, workbookPart(zip, name, budget));
    }
    if (!content) throw none;
    const RepeatedRows repeated = odsRowsAhead(parts[*content].second, budget);
    const QByteArray checked = ZipArchive::stored(parts);
    parts.clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(checked.constData());
    if (orcus::detect(bytes, size_t(checked.size())) != orcus::format_t::ods) throw none;
    Factory factory(budget);
    orcus::orcus_ods reader(&factory);
    reader.read_stream(std::string_view(checked.constData(), size_t(checked.size())));
    return factory.take(repeated);
}

std::vector<WorkbookSheet> readZipped(const QByteArray& data, WorkbookBudget& budget) {
    const WorkbookError none(QStringLiteral("%1 is no workbook (.xlsx, .ods or .xls)").arg(budget.path()).toStdString());
    std::optional<ZipArchive> zip;
    try {
        zip = ZipArchive::open(data);
    } catch (const ZipError& e) {
        throw workbookRefusal(budget.path(), QString::fromUtf8(e.what()));
    }
    if (!zip) throw none;
    // A package of the Office Open XML kind: .xlsx, .xlsm (or another kind, which it says).
    if (zip->has(QStringLiteral("[Content_Types].xml")) || zip->has(QStringLiteral("_rels/.rels")))
        return XlsxPackage(*zip, budget).read();
    return readOds(*zip, budget, none);
}

// ---- .xls: read by libfreexl in a process of its own -------------------------------------------
//
// Debian's libfreexl reads far past its buffers on some damaged files before it refuses them, and
// no check of the compound file ahead of it can tell all those files: so the library runs in a
// helper program (platform/xlsread/main.cpp) that holds nothing but the file, bounded in memory
// and time, and its crash, hang or excess is a refusal here.

constexpr int kXlsReadMilliseconds = 60000;

QString xlsReaderProgram() {
    const QString beside = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).dir().filePath(QStringLiteral("vantrel-xlsread"));
    return QFileInfo(beside).isExecutable() ? beside : QStringLiteral(VT_XLS_READER);
}

QString xlsUnescaped(QByteArrayView field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const char e = field[++i];
        out += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
    }
    return QString::fromUtf8(out);
}

QVariant xlsValue(char kind, const QString& text) {
    switch (kind) {
    case 'n': return text.toDouble();
    case 't': return text;
    case 'd': return QDate::fromString(text, Qt::ISODate);
    case 'm': return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case 'h': return QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    default: return {};
    }
}

std::vector<WorkbookSheet> readXls(WorkbookBudget& budget) {
    const QString& path = budget.path();
    QProcess reader;
    reader.start(xlsReaderProgram(), {path});
    if (!reader.waitForStarted()) throw workbookRefusal(path, QStringLiteral("the .xls reader does not start (%1)").arg(reader.errorString()));
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    // What the cells may come to as text; more is refused before it is held.
    const qint64 most = qint64(kWorkbookHeldBytes);
    while (reader.state() != QProcess::NotRunning) {
        const qint64 left = kXlsReadMilliseconds - clock.elapsed();
        if (left <= 0 || out.size() > most) {
            reader.kill();
            reader.waitForFinished();
            throw workbookRefusal(path, left <= 0 ? QStringLiteral("reading it takes too long")
                                                  : QStringLiteral("it holds more cells and texts than this program reads (%1 MB)")
                                                        .arg(kWorkbookHeldBytes >> 20));
        }
        reader.waitForReadyRead(int(std::min<qint64>(left, 1000)));
        out += reader.readAllStandardOutput();
    }
    out += reader.readAllStandardOutput();
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        const QString why = QString::fromUtf8(reader.readAllStandardError().left(200)).trimmed();
        throw workbookRefusal(path, reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 2 && !why.isEmpty()
                                        ? why
                                        : QStringLiteral("it is damaged (the .xls reader failed on it)"));
    }
    std::vector<WorkbookSheet> sheets;
    for (QByteArrayView rest(out); !rest.isEmpty();) {
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        const QList<QByteArrayView> fields = [&] {
            QList<QByteArrayView> f;
            for (qsizetype from = 0;;) {
                const qsizetype tab = line.indexOf('\t', from);
                f << line.sliced(from, (tab < 0 ? line.size() : tab) - from);
                if (tab < 0) return f;
                from = tab + 1;
            }
        }();
        if (fields.size() == 2 && fields[0] == "S") {
            sheets.emplace_back();
            sheets.back().name = xlsUnescaped(fields[1]);
            continue;
        }
        bool rowOk = false, columnOk = false;
        const int row = fields.size() == 4 ? QByteArray(fields[0].data(), fields[0].size()).toInt(&rowOk) : 0;
        const int column = fields.size() == 4 ? QByteArray(fields[1].data(), fields[1].size()).toInt(&columnOk) : 0;
        if (sheets.empty() || !rowOk || !columnOk || row < 1 || row > kWorkbookRows || column < 1 || column > kWorkbookColumns ||
            fields[2].size() != 1)
            throw workbookRefusal(path, QStringLiteral("it is damaged (the .xls reader gave no cells of it)"));
        QVariant value = xlsValue(fields[2][0], xlsUnescaped(fields[3]));
        if (!value.isValid()) continue;
        budget.holdCell();
        if (value.typeId() == QMetaType::QString) budget.holdText(value.toString().size());
        sheets.back().cells[{row, column}] = std::move(value);
    }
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
    if (!f.open(QIODevice::ReadOnly)) throw workbookRefusal(path, f.errorString());
    if (f.size() > kWorkbookFileBytes)
        throw workbookRefusal(path, QStringLiteral("it is larger than this program reads (%1 MB)").arg(kWorkbookFileBytes >> 20));
    WorkbookBudget budget(path);
    // Whatever the libraries beneath throw is a refusal naming the file, nothing read.
    try {
        const QByteArray data = f.read(kWorkbookFileBytes);
        f.close();
        // The older .xls is a compound document; the others are zip archives.
        static const QByteArray compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        if (data.startsWith(compound)) return readXls(budget);
        return readZipped(data, budget);
    } catch (const WorkbookError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw workbookRefusal(path, QStringLiteral("there is not enough memory to read it"));
    } catch (const std::exception& e) {
        throw workbookRefusal(path, QString::fromUtf8(e.what()));
    } catch (...) {
        throw workbookRefusal(path, QStringLiteral("it cannot be read"));
    }
}

QString cellName(int row, int column) {
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

}  // namespace platform
