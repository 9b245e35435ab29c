#pragma once
// The item model behind ListView: its rows (ListRows, each row found by the number it was stored
// under, its id), the order they are listed in, each row's tick and the few looks a caller gives
// a cell (a font, a colour, an alignment). A cell's text is made when the view asks for it.
#include <QAbstractItemModel>
#include <QHash>
#include <QMap>
#include <QStringList>
#include <map>
#include <vector>

#include "platform/listrows.h"

namespace platform {

class ListModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit ListModel(QObject* parent = nullptr) : QAbstractItemModel(parent) {}

    // ---- The item model ----
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(order_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(headers_.size()); }
    bool hasChildren(const QModelIndex& parent = {}) const override { return !parent.isValid(); }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // ---- Columns ----
    void setHeaders(const QStringList& headers);
    const QStringList& headers() const { return headers_; }
    void setHeader(int column, const QString& text);  // past the last column: columns added
    int headerAlignment(int column) const;
    void setHeaderAlignment(int column, Qt::Alignment alignment);
    void setColumnAlignment(int column, Qt::Alignment alignment);

    // ---- Rows, by where they stand ----
    int count() const { return int(order_.size()); }
    int idAt(int row) const { return row >= 0 && row < count() ? order_[size_t(row)] : -1; }
    int rowOf(int id) const;  // -1 when the row is not listed
    void setRows(ListRows rows);  // every row replaced
    void appendRows(ListRows&& rows);
    int insertRow(int row, const QStringList& texts, const QVariant& key = {});  // its id
    void removeRow(int row);
    void moveRow(int from, int to);
    // The rows in a new order: `order` holds the ids as they are to stand.
    void setOrder(std::vector<int> order);
    void clear();

    // ---- A row's parts, by id ----
    QString text(int id, int column) const { return rows_.text(id, column); }
    ListRows::Value value(int id, int column) const { return rows_.value(id, column); }
    void setText(int id, int column, const QString& text);
    int textColumns(int id) const;  // the columns the row holds a value in
    QVariant key(int id) const { return rows_.key(id); }
    void setKey(int id, const QVariant& key) { rows_.setKey(id, key); }
    QVariant cellData(int id, int column, int role) const;
    void setCellData(int id, int column, int role, const QVariant& value);

    // ---- Ticks ----
    void setCheckable(bool on);
    bool checkable() const { return checkable_; }
    bool isChecked(int id) const { return id >= 0 && size_t(id) < checks_.size() && checks_[size_t(id)]; }
    void setChecked(int id, bool on);

private:
    void cellChanged(int id, int column, const QList<int>& roles);
    ListRows rows_;
    std::vector<int> order_;  // the ids, as listed
    mutable std::vector<int> where_;  // id -> row, made again after the order changed
    mutable bool whereKnown_ = false;
    std::vector<unsigned char> checks_;  // by id
    QHash<quint64, QMap<int, QVariant>> looks_;  // (id, column) -> role -> value
    QStringList headers_;
    std::map<int, Qt::Alignment> headerAlign_, columnAlign_;
    bool checkable_ = false;
};

}  // namespace platform
