#include "platform/workbook.h"

#include <freexl.h>
#include <orcus/format_detection.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>

#include <QDateTime>
#include <QFile>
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
        if (result_.isValid()) sheet_.cells[{row_ + 1, col_ + 1}] = result_;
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
    void set_format(ss::row_t, ss::col_t, size_t) override {}
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, size_t) override {}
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
        for (auto& s : importers_) out.push_back(std::move(*s));
        return out;
    }

private:
    Strings strings_;
    References references_;
    std::vector<std::unique_ptr<WorkbookSheet>> importers_;
    std::vector<std::unique_ptr<Sheet>> views_;
};

std::vector<WorkbookSheet> readZipped(const QByteArray& data, const QString& path) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const orcus::format_t kind = orcus::detect(bytes, size_t(data.size()));
    Factory factory;
    try {
        const std::string_view stream(data.constData(), size_t(data.size()));
        if (kind == orcus::format_t::xlsx) {
            orcus::orcus_xlsx reader(&factory);
            reader.read_stream(stream);
        } else if (kind == orcus::format_t::ods) {
            orcus::orcus_ods reader(&factory);
            reader.read_stream(stream);
        } else {
            throw WorkbookError(QStringLiteral("%1 is no workbook (.xlsx, .ods or .xls)").arg(path).toStdString());
        }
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
