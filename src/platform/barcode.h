#pragma once
// Barcodes on a page, encoded and laid out by libzint and drawn from its bars: the program never
// encodes a symbology itself.
#include <QRectF>
#include <QString>

class QPainter;

namespace platform {

// The libzint symbology of a name, compared without regard to letter case and with or without
// its "BARCODE_" prefix ("CODE128", "ean13", "BARCODE_QRCODE"); 0 when libzint knows no such name.
int barcodeSymbology(const QString& name);

// Draws `data` as a barcode of `symbology` filling `box` (device units of the painter): linear
// codes are stretched to the box, two-dimensional ones keep their proportions and are centred.
// The bars include libzint's quiet zones. Empty data draws nothing. Throws std::runtime_error
// with libzint's own text when the data cannot be encoded in that symbology.
// Why `data` cannot be encoded in `symbology` (libzint's text); empty when it can.
QString barcodeError(int symbology, const QString& data);

void drawBarcode(QPainter& painter, const QRectF& box, int symbology, const QString& data);

}  // namespace platform
