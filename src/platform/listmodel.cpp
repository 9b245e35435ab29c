/*
 * Serves a flat table to Qt's views with the stored rows kept apart from their order on screen. A
 * row's id is its position in rows_ and stays the same while rows move; order_ lists the ids from
 * top to bottom, and where_ is the reverse lookup that rowOf rebuilds on demand. Ticks, keys and
 * looks hang on the id, so sorting or moving touches order_ alone. Code that changes order_ must
 * clear whereKnown_ or update where_, and must do so between the matching begin and end calls.
 */
#include "platform/listmodel.h"

#include <algorithm>
#include <numeric>

namespace platform {

namespace {
// Packs the id into the upper 32 bits and the column into the lower: id 2, column 3 gives 2 *
// 4294967296 + 3 = 8589934595. The casts to quint32 keep a negative number from spreading over the
// other half.
quint64 cellKey(int id, int column) { return (quint64(quint32(id)) << 32) | quint32(column); }
}  // namespace

QModelIndex ListModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || row >= count() || column < 0 || column >= int(headers_.size())) return {};
    return createIndex(row, column);
}

// Texts, ticks and keys come from their own stores; other roles are looked up in looks_. The
// column's alignment is tried last, so one set on a single cell wins over it.
QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const int id = order_[size_t(index.row())], column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return rows_.text(id, column);
    case Qt::CheckStateRole:
        if (column == 0 && checkable_) return int(isChecked(id) ? Qt::Checked : Qt::Unchecked);
        break;
    case Qt::UserRole:
        if (column == 0) return rows_.key(id);
        break;
    default: break;
    }
    if (!looks_.isEmpty()) {
        const auto it = looks_.constFind(cellKey(id, column));
        if (it != looks_.cend()) {
            const auto v = it->constFind(role);
            if (v != it->cend()) return *v;
        }
    }
    if (role == Qt::TextAlignmentRole) {
        const auto a = columnAlign_.find(column);
        if (a != columnAlign_.end()) return int(a->second);
    }
    return {};
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= count()) return false;
    const int id = order_[size_t(index.row())];
    if (role == Qt::CheckStateRole && index.column() == 0 && checkable_) {
        setChecked(id, Qt::CheckState(value.toInt()) == Qt::Checked);
        return true;
    }
    if (role == Qt::EditRole || role == Qt::DisplayRole) {
        setText(id, index.column(), value.toString());
        return true;
    }
    setCellData(id, index.column(), role, value);
    return true;
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (checkable_ && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= int(headers_.size())) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return headers_[section];
    if (role == Qt::TextAlignmentRole) {
        const auto a = headerAlign_.find(section);
        if (a != headerAlign_.end()) return int(a->second);
    }
    return {};
}

// ---- Columns ----

void ListModel::setHeaders(const QStringList& headers) {
    const int before = int(headers_.size()), after = int(headers.size());
    if (after > before) {
        beginInsertColumns({}, before, after - 1);
        headers_ = headers;
        endInsertColumns();
    } else if (after < before) {
        beginRemoveColumns({}, after, before - 1);
        headers_ = headers;
        endRemoveColumns();
    } else {
        headers_ = headers;
    }
    if (after > 0) emit headerDataChanged(Qt::Horizontal, 0, after - 1);
}

void ListModel::setHeader(int column, const QString& text) {
    if (column < 0) return;
    QStringList h = headers_;
    while (int(h.size()) <= column) h << QString();
    h[column] = text;
    setHeaders(h);
}

int ListModel::headerAlignment(int column) const {
    const auto a = headerAlign_.find(column);
    return a == headerAlign_.end() ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(a->second);
}

void ListModel::setHeaderAlignment(int column, Qt::Alignment alignment) {
    headerAlign_[column] = alignment;
    if (column < int(headers_.size())) emit headerDataChanged(Qt::Horizontal, column, column);
}

// An empty alignment removes the column's entry, so data() gives none again. A column beyond the
// headings may be set in advance; it takes effect once it has a heading.
void ListModel::setColumnAlignment(int column, Qt::Alignment alignment) {
    if (alignment) columnAlign_[column] = alignment;
    else columnAlign_.erase(column);
    if (count() > 0 && column < int(headers_.size()))
        emit dataChanged(index(0, column), index(count() - 1, column), {Qt::TextAlignmentRole});
}

// ---- Rows ----

int ListModel::rowOf(int id) const {
    if (!whereKnown_) {
        where_.assign(size_t(rows_.rowCount()), -1);
        for (size_t r = 0; r < order_.size(); ++r) where_[size_t(order_[r])] = int(r);
        whereKnown_ = true;
    }
    return id >= 0 && size_t(id) < where_.size() ? where_[size_t(id)] : -1;
}

void ListModel::setRows(ListRows rows) {
    beginResetModel();
    rows_ = std::move(rows);
    order_.resize(size_t(rows_.rowCount()));
    std::iota(order_.begin(), order_.end(), 0);
    // Ids start again at 0, so old ticks and looks would otherwise land on the new rows.
    checks_.clear();
    looks_.clear();
    whereKnown_ = false;
    endResetModel();
}

void ListModel::appendRows(ListRows&& rows) {
    const int n = rows.rowCount();
    if (n == 0) return;
    // The next id and the next screen row differ once rows were removed: with 5 stored and 2 of
    // them removed, new rows get ids from 5 but appear from row 3.
    const int first = rows_.rowCount(), at = count();
    beginInsertRows({}, at, at + n - 1);
    rows_.append(std::move(rows));
    order_.reserve(order_.size() + size_t(n));
    for (int i = 0; i < n; ++i) order_.push_back(first + i);
    // Rows added at the end shift no others, so a valid reverse table is extended and need not be
    // rebuilt.
    if (whereKnown_) {
        where_.resize(size_t(first + n), -1);
        for (int i = 0; i < n; ++i) where_[size_t(first + i)] = at + i;
    }
    endInsertRows();
}

// Returns the new row's id, which later calls such as setText and setChecked expect; it is not the
// screen row. A position out of range is moved to the nearest end.
int ListModel::insertRow(int row, const QStringList& texts, const QVariant& key) {
    row = std::clamp(row, 0, count());
    const int id = rows_.rowCount();
    rows_.addRow(texts);
    if (key.isValid()) rows_.setKey(id, key);
    beginInsertRows({}, row, row);
    order_.insert(order_.begin() + row, id);
    whereKnown_ = false;
    endInsertRows();
    return id;
}

// Only the entry in order_ goes. The texts stay in rows_, because taking them out would renumber
// the ids after them.
void ListModel::removeRow(int row) {
    if (row < 0 || row >= count()) return;
    beginRemoveRows({}, row, row);
    order_.erase(order_.begin() + row);
    whereKnown_ = false;
    endRemoveRows();
}

void ListModel::moveRow(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count()) return;
    // Qt names the target as the row to insert before, counted before the move, so a downward move
    // needs one more. Moving row 1 to 3 in a b c d e passes 4; erasing b and inserting it at 3
    // gives a c d b e.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    const int id = order_[size_t(from)];
    order_.erase(order_.begin() + from);
    order_.insert(order_.begin() + to, id);
    whereKnown_ = false;
    endMoveRows();
}

// `order` must hold ids of stored rows, since rowOf uses them as positions in where_. Ids left out
// of it disappear from the view.
void ListModel::setOrder(std::vector<int> order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> ids;
    ids.reserve(size_t(before.size()));
    // The ids behind the persistent indexes (selection, current row) must be read before order_ is
    // replaced; afterwards the old row numbers would lead to other ids. An id absent from the new
    // order gets an invalid index.
    for (const QModelIndex& i : before) ids.push_back(idAt(i.row()));
    order_ = std::move(order);
    whereKnown_ = false;
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype k = 0; k < before.size(); ++k) {
        const int row = rowOf(ids[size_t(k)]);
        after << (row < 0 ? QModelIndex() : index(row, before[k].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListModel::clear() {
    if (count() == 0 && rows_.rowCount() == 0) return;
    beginResetModel();
    rows_ = ListRows();
    order_.clear();
    checks_.clear();
    looks_.clear();
    whereKnown_ = false;
    endResetModel();
}

// ---- A row's parts ----

void ListModel::cellChanged(int id, int column, const QList<int>& roles) {
    const int row = rowOf(id);
    if (row < 0 || column >= int(headers_.size())) return;
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i, roles);
}

void ListModel::setText(int id, int column, const QString& text) {
    if (id < 0 || id >= rows_.rowCount() || column < 0) return;
    rows_.setText(id, column, text);
    cellChanged(id, column, {Qt::DisplayRole, Qt::EditRole});
}

int ListModel::textColumns(int) const { return rows_.columnCount(); }

QVariant ListModel::cellData(int id, int column, int role) const {
    const int row = rowOf(id);
    if (row >= 0 && column < int(headers_.size())) return data(index(row, column), role);
    // A column without a heading: what the row holds there.
    if (role == Qt::DisplayRole || role == Qt::EditRole) return rows_.text(id, column);
    if (role == Qt::UserRole && column == 0) return rows_.key(id);
    const auto it = looks_.constFind(cellKey(id, column));
    return it == looks_.cend() ? QVariant() : it->value(role);
}

// Sends each role to the store that data() reads it from, so a text, tick or key does not end up
// in looks_, where data() would not find it.
void ListModel::setCellData(int id, int column, int role, const QVariant& value) {
    if (id < 0 || id >= rows_.rowCount() || column < 0) return;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return setText(id, column, value.toString());
    case Qt::CheckStateRole:
        if (column == 0 && checkable_) return setChecked(id, Qt::CheckState(value.toInt()) == Qt::Checked);
        break;
    case Qt::UserRole:
        if (column == 0) return rows_.setKey(id, value);
        break;
    default: break;
    }
    looks_[cellKey(id, column)][role] = value;
    cellChanged(id, column, {role});
}

// ---- Ticks ----

void ListModel::setCheckable(bool on) {
    if (on == checkable_) return;
    // The rows' height follows the check box: their layout is made again.
    emit layoutAboutToBeChanged();
    checkable_ = on;
    emit layoutChanged();
}

void ListModel::setChecked(int id, bool on) {
    if (id < 0 || id >= rows_.rowCount()) return;
    // checks_ is sized at the first tick, and ids past its end count as unticked. Clearing such an
    // id has nothing to do, while ticking id 7 of 1000 rows makes room for all 1000.
    if (checks_.size() <= size_t(id)) {
        if (!on) return;
        checks_.resize(size_t(rows_.rowCount()), 0);
    }
    if (bool(checks_[size_t(id)]) == on) return;
    checks_[size_t(id)] = on;
    cellChanged(id, 0, {Qt::CheckStateRole});
}

}  // namespace platform
