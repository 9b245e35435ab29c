/*
 * Looks up barcode symbologies by name, checks whether data can be encoded, and paints a barcode
 * into a box. libzint does the encoding; the drawing function takes its vector output, scales it
 * to the box and paints the rectangles, hexagons and circles in turn. The check and the drawing
 * each create their own symbol and share no state, so neither has to be called before the other.
 * The name table is built once, on first use.
 */
#include "platform/barcode.h"

#include <QHash>
#include <QPainter>
#include <QPolygonF>
#include <QtMath>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <zint.h>

namespace platform {

namespace {

// libzint's own names ("BARCODE_CODE128") of every symbology it knows, upper case, to its id.
const QHash<QString, int>& symbologies() {
    static const QHash<QString, int> names = [] {
        QHash<QString, int> out;
        for (int id = 1; id < 512; ++id) {
            if (!ZBarcode_ValidID(id)) continue;
            char name[32] = {};
            if (ZBarcode_BarcodeName(id, name) != 0) continue;
            QString n = QString::fromLatin1(name).toUpper();
            out.insert(n, id);
            // Each name is entered twice, so that "BARCODE_CODE128" and "CODE128" lead to the same
            // id; 8 is the length of the prefix.
            if (n.startsWith(QLatin1String("BARCODE_"))) out.insert(n.mid(8), id);
        }
        return out;
    }();
    return names;
}

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

}  // namespace

int barcodeSymbology(const QString& name) { return symbologies().value(name.trimmed().toUpper(), 0); }

QString barcodeError(int symbology, const QString& data) {
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) return QStringLiteral("Out of memory");
    symbol->symbology = symbology;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray bytes = data.toUtf8();
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // Codes below ZINT_ERROR are warnings: the symbol was still encoded, so they count as success.
    // The text is copied into a QString before the symbol that holds it is deleted.
    return rc >= ZINT_ERROR ? QString::fromLatin1(symbol->errtxt) : QString();
}

void drawBarcode(QPainter& painter, const QRectF& box, int symbology, const QString& data) {
    if (data.isEmpty() || box.width() <= 0 || box.height() <= 0) return;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) throw std::runtime_error("Out of memory");
    symbol->symbology = symbology;
    symbol->show_hrt = 0;  // the layout prints the text itself where it wants it
    symbol->input_mode = UNICODE_MODE;
    // A symbology without quiet zones of its own gets blank space of ten modules on either side,
    // so that a bar does not touch the edge of the box.
    if (!(ZBarcode_Cap(symbology, ZINT_CAP_QUIET_ZONES) & ZINT_CAP_QUIET_ZONES)) symbol->whitespace_width = 10;
    const QByteArray bytes = data.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                     int(bytes.size()), 0);
    if (rc >= ZINT_ERROR) throw std::runtime_error(std::string("Barcode: ") + symbol->errtxt);
    const zint_vector* v = symbol->vector;
    if (!v || v->width <= 0 || v->height <= 0) return;

    // A linear code takes a scale for each axis: a 150 x 100 vector in a 300 x 60 box gets sx = 2
    // and sy = 0.6.
    double sx = box.width() / v->width;
    double sy = box.height() / v->height;
    QPointF origin = box.topLeft();
    if (symbol->rows > 1 || (ZBarcode_Cap(symbology, ZINT_CAP_FIXED_RATIO) & ZINT_CAP_FIXED_RATIO)) {
        // Stacked and fixed-ratio codes use the smaller scale on both axes. A 50 x 50 vector in a
        // 200 x 100 box gets 2, becomes 100 x 100 and starts 50 from the left edge.
        const double s = std::min(sx, sy);
        sx = sy = s;
        origin += QPointF((box.width() - v->width * s) / 2, (box.height() - v->height * s) / 2);
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next) {
        if (r->colour == 8) continue;  // white
        painter.fillRect(QRectF(origin.x() + r->x * sx, origin.y() + r->y * sy, r->width * sx, r->height * sy), Qt::black);
    }
    painter.setBrush(Qt::black);
    for (const zint_vector_hexagon* h = v->hexagons; h; h = h->next) {
        const double radius = h->diameter * std::min(sx, sy) / 2;
        const QPointF centre(origin.x() + h->x * sx, origin.y() + h->y * sy);
        QPolygonF hexagon;
        for (int k = 0; k < 6; ++k) {
            const double a = qDegreesToRadians(90.0 + h->rotation + 60.0 * k);
            // The corners lie 60 degrees apart, the first at the top when the rotation is 0. The
            // sine is negated because the painter's y grows downwards.
            hexagon << centre + QPointF(radius * std::cos(a), -radius * std::sin(a));
        }
        painter.drawPolygon(hexagon);
    }
    for (const zint_vector_circle* c = v->circles; c; c = c->next) {
        const double d = c->diameter * std::min(sx, sy);
        // Circles are painted in libzint's order, so a white one laid over a larger black one
        // leaves a ring.
        painter.setBrush(c->colour ? Qt::white : Qt::black);
        painter.drawEllipse(QPointF(origin.x() + c->x * sx, origin.y() + c->y * sy), d / 2, d / 2);
    }
    painter.restore();
}

}  // namespace platform
