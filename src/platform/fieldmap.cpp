/*
 * Moves values between a form's controls and a database row, using one list of fields that ties
 * each control to a column. The constructor prepares the controls, fill shows a row in them, and
 * read builds a row from what they hold. Checkable buttons are handled by their state before the
 * field's kind is looked at. The number reader is shared by all maps.
 */
#include "platform/fieldmap.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "platform/behaviours.h"
#include "platform/widgets.h"

namespace platform {

namespace {
FieldMap::NumberReader gReader = nullptr;

// Only ever narrows: a control already limited to fewer characters keeps its limit, and a width of
// 0 sets none.
void limitWidth(QWidget* w, int width) {
    if (width <= 0) return;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->maxLength() > width) e->setMaxLength(width);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->lineEdit() && c->lineEdit()->maxLength() > width) c->lineEdit()->setMaxLength(width);
    }
}
}  // namespace

void FieldMap::setNumberReader(NumberReader reader) { gReader = reader; }

double FieldMap::readNumber(const QString& text) {
    if (gReader) return gReader(text);
    // Without a reader installed, "1,250.50" reads as 1250.5, and text that is no number, or
    // empty, as 0.
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    return t.toDouble();
}

QString numberText(double value, const QString& format) {
    const QString plain = QString::number(value, 'g', 15);
    return format.isEmpty() ? plain : MaskedBox::applyFormat(format, plain);
}

FieldMap::FieldMap(QString table, std::initializer_list<Field> fields) : table_(std::move(table)), fields_(fields) {
    for (Field& f : fields_) {
        const bool number = f.kind == FieldKind::Number || f.kind == FieldKind::Formatted || f.kind == FieldKind::Check;
        // A negative width asks for the column's own; number kinds get 0, no limit, since
        // separators and formatting can make the text longer than the value.
        if (f.width < 0) f.width = number ? 0 : columnWidth(table_, f.column);
        limitWidth(f.control, f.width);
        if (auto* m = qobject_cast<MaskedBox*>(f.control); m && !f.format.isEmpty()) m->setFormat(f.format);
    }
}

void FieldMap::fill(const Row& row) const {
    for (const Field& f : fields_) {
        const QVariant v = row.value(f.column);
        if (auto* b = qobject_cast<QAbstractButton*>(f.control); b && b->isCheckable()) {
            // Any non-zero value checks the button, but read writes back 1: a stored -1 becomes 1
            // after a fill and a read.
            b->setChecked(!v.isNull() && v.toDouble() != 0);
            continue;
        }
        QString text;
        // NULL shows as an empty text, not as a formatted zero.
        if (!v.isNull()) {
            if (f.kind == FieldKind::Number) {
                const double d = v.toDouble();
                // A masked box applies its own display format; other boxes show the formatted text.
                text = qobject_cast<MaskedBox*>(f.control) ? QString::number(d, 'g', 15) : numberText(d, f.format);
            } else if (f.kind == FieldKind::Formatted) {
                text = numberText(v.toDouble(), f.format);
            } else {
                text = v.toString();
            }
        }
        setFieldText(f.control, text);
    }
}

Row FieldMap::read() const {
    Row row;
    for (const Field& f : fields_) {
        if (auto* b = qobject_cast<QAbstractButton*>(f.control); b && b->isCheckable()) {
            row.set(f.column, b->isChecked() ? 1 : 0);
            continue;
        }
        const QString t = fieldText(f.control);
        switch (f.kind) {
        case FieldKind::Text: row.set(f.column, t); break;
        case FieldKind::Upper: row.set(f.column, t.toUpper()); break;
        case FieldKind::Trimmed: row.set(f.column, t.trimmed()); break;
        case FieldKind::Number:
        case FieldKind::Formatted: row.set(f.column, readNumber(t)); break;
        case FieldKind::Check: row.set(f.column, t.isEmpty() ? 0 : 1); break;
        }
    }
    return row;
}

void FieldMap::clear() const {
    std::vector<QWidget*> ws;
    for (const Field& f : fields_)
        if (!f.keep) ws.push_back(f.control);
    ClearEntryFields(ws);
}

bool FieldMap::blank() const {
    for (const Field& f : fields_) {
        if (f.keep) continue;
        // A button that is not checkable never counts as filled in, whatever its caption.
        if (auto* b = qobject_cast<const QAbstractButton*>(f.control)) {
            if (b->isCheckable() && b->isChecked()) return false;
        } else if (!fieldText(f.control).trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

std::vector<QWidget*> FieldMap::controls() const {
    std::vector<QWidget*> out;
    for (const Field& f : fields_) out.push_back(f.control);
    return out;
}

// Column names match without regard to case, and the first match wins; the result is null for a
// column not in the map.
QWidget* FieldMap::control(const QString& column) const {
    for (const Field& f : fields_)
        if (f.column.compare(column, Qt::CaseInsensitive) == 0) return f.control;
    return nullptr;
}

}  // namespace platform
