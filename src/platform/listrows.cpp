/*
 * Keeps a list's rows as one flat run of cells, row after row, where a text or other larger value
 * is a position in a side store of bytes, texts or variants. Adding a value appends to its store
 * and pushes a cell; changing rows moves or replaces cells and leaves the stores in place, so
 * positions stay good until clear(). Reading goes through value() to text(), which picks the given
 * text, the column's writer or a plain form. The last row may be half filled, so endRows()
 * completes it before whole rows are added or moved.
 */
#include "platform/listrows.h"

#include <algorithm>
#include <stdexcept>

#include "platform/db.h"
#include "platform/fieldmap.h"

namespace platform {

namespace {
// One function for the whole program, looked up when a text is made: installing it later does not
// alter texts already handed out.
ListRows::PlainText gPlainText = nullptr;
}  // namespace

void ListRows::setPlainText(PlainText text) { gPlainText = text; }

// ---- Value -----------------------------------------------------------------------------------

std::string_view ListRows::Value::utf8() const {
    if (cell_.kind != Kind::Bytes) return {};
    // The view points into the list's byte store, which may move when more text is added, so use
    // it before the list changes.
    return std::string_view(rows_->bytes_).substr(cell_.bytes.at, cell_.bytes.size);
}

QVariant ListRows::Value::variant() const {
    switch (cell_.kind) {
    // A valid variant holding a null QString, so isNull() is true while the type is still known.
    case Kind::Null: return QVariant(QMetaType::fromType<QString>());
    case Kind::Integer: return QVariant(cell_.integer);
    case Kind::Real: return QVariant(cell_.real);
    case Kind::Bytes: return QVariant(text());
    case Kind::Text: return QVariant(rows_->texts_[cell_.index]);
    case Kind::Variant: return rows_->variants_[cell_.index];
    }
    return {};
}

QString ListRows::Value::text() const {
    switch (cell_.kind) {
    case Kind::Null: return {};
    case Kind::Bytes: {
        // An empty text is empty, not Null, as a statement gives it.
        static const QString empty = QStringLiteral("");
        const std::string_view b = utf8();
        return b.empty() ? empty : QString::fromUtf8(b.data(), qsizetype(b.size()));
    }
    case Kind::Text: return rows_->texts_[cell_.index];
    case Kind::Integer: return QString::number(cell_.integer);
    // Reals and variants end here; until a function is installed, Qt's own conversion writes them.
    default: {
        const QVariant v = variant();
        return gPlainText ? gPlainText(v) : v.toString();
    }
    }
}

double ListRows::Value::number() const {
    switch (cell_.kind) {
    case Kind::Integer: return double(cell_.integer);
    case Kind::Real: return cell_.real;
    case Kind::Bytes:
    case Kind::Text: return FieldMap::readNumber(text());
    case Kind::Variant: return rows_->variants_[cell_.index].toDouble();
    default: return 0;
    }
}

// ---- Writing rows ----------------------------------------------------------------------------

void ListRows::push(const Cell& c) {
    // Rows are counted by dividing the cells by the width, so at width 0 the cells would count as
    // no rows.
    if (columns_ == 0) columns_ = 1;
    // Room for a screen of rows at once: a short list grows no further.
    if (cells_.capacity() == 0) cells_.reserve(size_t(columns_) * 32);
    cells_.push_back(c);
}

void ListRows::addBytes(std::string_view utf8) {
    Cell c;
    c.kind = Kind::Bytes;
    // Taken before the append, so it marks where the new bytes begin: with 10 bytes stored, a text
    // of 4 gets at 10, size 4.
    c.bytes.at = unsigned(bytes_.size());
    c.bytes.size = unsigned(utf8.size());
    bytes_.append(utf8);
    push(c);
}

void ListRows::addText(const QString& text) {
    Cell c;
    c.kind = Kind::Text;
    c.index = unsigned(texts_.size());
    texts_.push_back(text);
    push(c);
}

void ListRows::addNumber(double value) {
    Cell c;
    c.kind = Kind::Real;
    c.real = value;
    push(c);
}

void ListRows::addInteger(qlonglong value) {
    Cell c;
    c.kind = Kind::Integer;
    c.integer = value;
    push(c);
}

void ListRows::addNull() { push(Cell()); }

void ListRows::addVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return addNull();
    switch (value.typeId()) {
    // This becomes a given text, so text() shows it as it stands and does not ask the column's
    // writer.
    case QMetaType::QString: return addText(*static_cast<const QString*>(value.constData()));
    case QMetaType::Double: return addNumber(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong: return addInteger(value.toLongLong());
    default: {
        Cell c;
        c.kind = Kind::Variant;
        c.index = unsigned(variants_.size());
        variants_.push_back(value);
        push(c);
    }
    }
}

void ListRows::add(const Query& q, int i) { q.addTo(*this, i); }

void ListRows::addRow(const Query& q) {
    endRows();
    if (columns_ == 0) columns_ = std::max(q.columnCount(), 1);
    q.addRowTo(*this, columns_);
}

void ListRows::addRow(const QStringList& texts) {
    endRows();
    // Widening first gives the earlier rows their new cells: three texts added to a list of two
    // columns leave a Null third cell in each row before.
    if (int(texts.size()) > columns_) setColumnCount(int(texts.size()));
    if (columns_ == 0) columns_ = 1;
    for (int i = 0; i < columns_; ++i) {
        if (i < texts.size()) addText(texts[i]);
        else addNull();
    }
}

void ListRows::replaceRow(int row, const Query& q) {
    if (row < 0 || row >= rowCount()) return;
    endRows();
    // The new cells are added at the end, copied over the row and cut off again: with 3 columns
    // and 4 rows, cells 12 to 14 go onto row 1 at 3 to 5. If the row is itself the half-filled
    // last one, endRows() must have given it its full width before the copy.
    const size_t at = cells_.size();
    for (int i = 0; i < columns_; ++i) q.addTo(*this, i);
    std::copy(cells_.begin() + ptrdiff_t(at), cells_.end(), cells_.begin() + ptrdiff_t(row) * columns_);
    cells_.resize(at);
    if (size_t(row) < keys_.size()) keys_[size_t(row)] = QVariant();
}

// With 3 columns and 7 cells the last row gets two Nulls, making 9. A full last row is left alone,
// so calling this twice does no harm.
void ListRows::endRows() {
    if (columns_ == 0) return;
    while (cells_.size() % size_t(columns_)) cells_.emplace_back();
}

void ListRows::append(ListRows&& more) {
    if (more.empty()) return;
    endRows();
    more.endRows();
    if (empty()) {
        *this = std::move(more);
        return;
    }
    if (more.columns_ > columns_) setColumnCount(more.columns_);
    // These sizes are how far the positions in `more` must shift, so they are read before the
    // stores are joined: with 100 bytes here, a text at 20 there is found at 120. Numbers and
    // Nulls sit in the cell itself and need no shift.
    const unsigned bytesAt = unsigned(bytes_.size()), textsAt = unsigned(texts_.size()), variantsAt = unsigned(variants_.size());
    bytes_.append(more.bytes_);
    texts_.insert(texts_.end(), std::make_move_iterator(more.texts_.begin()), std::make_move_iterator(more.texts_.end()));
    variants_.insert(variants_.end(), std::make_move_iterator(more.variants_.begin()), std::make_move_iterator(more.variants_.end()));
    const int first = rowCount(), rows = more.rowCount();
    cells_.reserve(cells_.size() + size_t(rows) * size_t(columns_));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns_; ++c) {
            Cell cell = c < more.columns_ ? more.cells_[size_t(r) * size_t(more.columns_) + size_t(c)] : Cell();
            switch (cell.kind) {
            case Kind::Bytes: cell.bytes.at += bytesAt; break;
            case Kind::Text: cell.index += textsAt; break;
            case Kind::Variant: cell.index += variantsAt; break;
            default: break;
            }
            cells_.push_back(cell);
        }
    if (!more.keys_.empty()) {
        // Keys may be fewer than rows. With 5 rows and 2 keys here, the first key of `more` must
        // land at index 5, not 2.
        keys_.resize(size_t(first));
        keys_.insert(keys_.end(), more.keys_.begin(), more.keys_.end());
    }
}

void ListRows::setColumnCount(int columns) {
    columns = std::max(columns, 0);
    if (columns == columns_) return;
    endRows();
    // Counted at the old width, and columns_ changes only after the copy, because a cell's place
    // depends on the width: row 1 begins at cell 2 in a list of two columns, at cell 3 in one of
    // three.
    const int rows = rowCount();
    std::vector<Cell> cells;
    cells.reserve(size_t(rows) * size_t(columns));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cells.push_back(c < columns_ ? cells_[size_t(r) * size_t(columns_) + size_t(c)] : Cell());
    cells_ = std::move(cells);
    columns_ = columns;
    shown_.clear();
    if (columns == 0) keys_.clear();
}

void ListRows::setKey(int row, const QVariant& key) {
    if (row < 0) return;
    // A key may be set before its row is written; skipped rows get invalid keys.
    if (keys_.size() <= size_t(row)) keys_.resize(size_t(row) + 1);
    keys_[size_t(row)] = key;
}

QVariant ListRows::key(int row) const { return row >= 0 && size_t(row) < keys_.size() ? keys_[size_t(row)] : QVariant(); }

void ListRows::setWriter(int column, Writer writer) {
    if (column < 0) return;
    // The writers may be shared with other lists: this list takes a copy of its own.
    auto mine = writers_ ? std::make_shared<Writers>(*writers_) : std::make_shared<Writers>();
    if (mine->size() <= size_t(column)) mine->resize(size_t(column) + 1);
    (*mine)[size_t(column)] = std::move(writer);
    writers_ = std::move(mine);
}

// The set reaches to the highest column named: a writer for column 3 alone gives four entries, the
// first three empty. A column named twice keeps the later writer.
std::shared_ptr<const ListRows::Writers> ListRows::writers(std::initializer_list<std::pair<int, Writer>> columns) {
    auto all = std::make_shared<Writers>();
    for (const auto& [column, writer] : columns) {
        if (column < 0) continue;
        if (all->size() <= size_t(column)) all->resize(size_t(column) + 1);
        (*all)[size_t(column)] = writer;
    }
    return all;
}

const ListRows::Writer* ListRows::writer(int column) const {
    if (!writers_ || column < 0 || size_t(column) >= writers_->size()) return nullptr;
    const Writer& w = (*writers_)[size_t(column)];
    return w ? &w : nullptr;
}

// ---- Reading rows ----------------------------------------------------------------------------

ListRows::Value ListRows::value(int row, int column) const {
    if (row < 0 || column < 0 || column >= columns_) return Value(this, Cell());
    const size_t at = size_t(row) * size_t(columns_) + size_t(column);
    // Row 2, column 1 at width 4 is cell 9. The size check gives Null both for a row past the end
    // and for the unwritten part of a half-filled last row.
    return Value(this, at < cells_.size() ? cells_[at] : Cell());
}

QString ListRows::text(int row, int column) const {
    const Value v = value(row, column);
    if (v.cell_.kind == Kind::Text) return texts_[v.cell_.index];  // a text given is shown as given
    // Null values reach the writer too, so it must cope with them. Its result is not kept: it runs
    // again at the next read.
    if (const Writer* w = writer(column)) return (*w)(v);
    if (v.cell_.kind != Kind::Bytes) return v.text();
    // The rows of a list repeat their codes, names and sizes from row to row: a text equal to
    // the last one made in its column shares its copy.
    if (shown_.size() < size_t(columns_)) shown_.resize(size_t(columns_));
    Shown& last = shown_[size_t(column)];
    const std::string_view bytes = v.utf8();
    // Comparing bytes rather than positions finds a repeat stored by another row and spares
    // decoding it. The cache changes inside a const method, so two threads must not read the same
    // list at once.
    if (last.made && bytes == std::string_view(bytes_).substr(last.at, last.size)) return last.text;
    last = {v.cell_.bytes.at, v.cell_.bytes.size, v.text(), true};
    return last.text;
}

QStringList ListRows::texts(int row) const {
    QStringList out;
    out.reserve(columns_);
    for (int c = 0; c < columns_; ++c) out << text(row, c);
    return out;
}

std::vector<QStringList> ListRows::toStrings() const {
    std::vector<QStringList> out;
    out.reserve(size_t(rowCount()));
    for (int r = 0; r < rowCount(); ++r) out.push_back(texts(r));
    return out;
}

void ListRows::setText(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0) return;
    if (column >= columns_) setColumnCount(column + 1);
    // The cell may lie in the unwritten part of the last row, so that row is completed before the
    // cell is written over.
    endRows();
    Cell c;
    c.kind = Kind::Text;
    c.index = unsigned(texts_.size());
    texts_.push_back(text);
    cells_[size_t(row) * size_t(columns_) + size_t(column)] = c;
}

void ListRows::reorder(const std::vector<int>& order) {
    endRows();
    const int rows = rowCount();
    // Entry n names the old row that moves to place n: {2, 0, 1} puts the old third row first. The
    // count is checked here; the indexes are used as given.
    if (int(order.size()) != rows) throw std::invalid_argument("ListRows::reorder: not one index a row");
    std::vector<Cell> cells;
    cells.reserve(cells_.size());
    for (int r : order)
        cells.insert(cells.end(), cells_.begin() + ptrdiff_t(r) * columns_, cells_.begin() + ptrdiff_t(r + 1) * columns_);
    cells_ = std::move(cells);
    if (!keys_.empty()) {
        keys_.resize(size_t(rows));
        std::vector<QVariant> keys;
        keys.reserve(size_t(rows));
        for (int r : order) keys.push_back(keys_[size_t(r)]);
        keys_ = std::move(keys);
    }
}

void ListRows::truncate(int rows) {
    // A count at or above the present one changes nothing, so this never lengthens the list.
    if (rows < 0 || rows >= rowCount()) return;
    cells_.resize(size_t(rows) * size_t(columns_));
    if (keys_.size() > size_t(rows)) keys_.resize(size_t(rows));
}

void ListRows::clear() {
    // Goes together with bytes_: a remembered position past the end of the emptied store would
    // make substr throw. The width and the writers stay, ready for new rows.
    shown_.clear();
    cells_.clear();
    bytes_.clear();
    texts_.clear();
    variants_.clear();
    keys_.clear();
}

}  // namespace platform
