// Drawing laid-out report pages, and the three destinations: preview window, printer, PDF file.
#include <QAction>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>
#include <algorithm>

#include "platform/barcode.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/reportmodel.h"

namespace platform {

namespace {

// The size is in points, so the device's resolution scales the glyphs; only positions, boxes and
// pens go through the millimetre factors. The style hint steers Qt to another sans serif face when
// the layout's family is not installed.
QFont qtFont(const FontSpec& f) {
    QFont font(f.family);
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// The operations are painted in list order, so a later one lies over an earlier one. sx and sy are
// device dots per millimetre: at 1200 dpi that is 1200 / 25.4, about 47.24, and a box starting at
// x = 10 mm starts at dot 472.
void paintPage(QPainter& p, const std::vector<PageOp>& ops, double sx, double sy) {
    auto device = [&](const QRectF& mm) { return QRectF(mm.x() * sx, mm.y() * sy, mm.width() * sx, mm.height() * sy); };
    for (const PageOp& op : ops) {
        const QRectF box = device(op.box);
        switch (op.kind) {
        case PageOp::Kind::Text: {
            const QFont font = qtFont(op.font);
            p.setFont(font);
            p.setPen(Qt::black);
            QString text = op.text;
            // The font is measured for the painter's own device, because box.width() is in that
            // device's dots; metrics for the screen would cut the text at the wrong place on a
            // printer.
            if (op.elide) text = QFontMetricsF(font, p.device()).elidedText(text, Qt::ElideRight, box.width());
            // Texts that do not fit their box are drawn whole (numbers must never lose digits).
            p.drawText(box, int(op.align | Qt::AlignVCenter | Qt::TextDontClip | Qt::TextSingleLine), text);
            break;
        }
        case PageOp::Kind::Line:
            // A pen is never thinner than one dot: 0.3 mm is about 14 dots at 1200 dpi, but only
            // 0.85 at 72 dpi, which becomes 1.
            p.setPen(QPen(Qt::black, std::max(1.0, op.pen * sx)));
            p.drawLine(box.topLeft(), box.bottomRight());
            break;
        case PageOp::Kind::Box:
            p.setPen(QPen(Qt::black, std::max(1.0, op.pen * sx)));
            // Only the outline is drawn, so texts painted earlier inside the box stay visible.
            p.setBrush(Qt::NoBrush);
            p.drawRect(box);
            break;
        case PageOp::Kind::Barcode: drawBarcode(p, box, op.symbology, op.text); break;
        }
    }
}

// Copies come out collated: two pages with copies = 3 print as 1 2 1 2 1 2. A count below 1 gives
// one copy.
void paintDocument(const ReportDocument::Data& d, QPagedPaintDevice& device, int copies) {
    QPainter p;
    if (!p.begin(&device)) throw ReportError(QStringLiteral("The report cannot be started on this printer or file"));
    // The painter starts at the page's top left corner; the layout measures from inside the margins.
    const double sx = device.logicalDpiX() / 25.4;
    const double sy = device.logicalDpiY() / 25.4;
    const QMarginsF m = d.page.margins(QPageLayout::Millimeter);
    p.translate(m.left() * sx, m.top() * sy);
    // begin() has already opened the first sheet, so newPage() is due only before the later ones;
    // asking for it every time would put a blank page in front. Three pages in two copies need
    // five calls.
    bool first = true;
    for (int c = 0; c < std::max(1, copies); ++c) {
        for (const auto& page : d.pages) {
            if (!first && !device.newPage()) throw ReportError(QStringLiteral("The report cannot go on to a new page"));
            first = false;
            paintPage(p, page, sx, sy);
        }
    }
    p.end();
}

// Both ReportErrors of paintDocument, a failed start and a failed new page, are replaced by one
// that names the file. Other exceptions pass through unchanged.
void writePdf(const ReportDocument& doc, const QString& file, const QString& title) {
    QPdfWriter writer(file);
    writer.setPageLayout(doc.pageLayout());
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Vantrel"));
    try {
        doc.paint(writer);
    } catch (const ReportError&) {
        throw ReportError(QStringLiteral("The file \"%1\" cannot be written").arg(file));
    }
}

// The dialog has no parent and deletes itself when closed, so the returned pointer is valid only
// until then and the caller must not delete it.
QWidget* preview(const ReportDocument& doc, const ReportDestination& to) {
    auto* dialog = new QPrintPreviewDialog();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(to.title);
    QPrinter* printer = dialog->printer();
    // A queue that is not installed is passed over silently and the dialog keeps its own printer,
    // whereas print() throws for it.
    if (!to.printer.isEmpty() && QPrinterInfo::availablePrinterNames().contains(to.printer)) printer->setPrinterName(to.printer);
    printer->setPageLayout(doc.pageLayout());
    printer->setDocName(to.title);
    // The window keeps its own copy of the pages: the next report changes nothing here.
    const ReportDocument pages = doc;
    // Qt emits this each time the preview is built and again for printing, so painting must be
    // repeatable. The captured document shares the constant page data, which keeps the pages alive
    // as long as the connection.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [pages](QPrinter* p) { guarded([&] { pages.paint(*p); }); });
    // The dialog offers no accessor for its toolbar, so it is searched for among the children; if
    // none is found, the preview opens without the export.
    if (auto* bar = dialog->findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* pdf = bar->addAction(QStringLiteral("Export PDF"));
        pdf->setObjectName(QStringLiteral("actExportPdf"));
        // `to` is a reference that may be gone by the time the action is triggered, so the title
        // is copied for the lambda.
        const QString title = to.title;
        onTriggered(pdf, [pages, title] {
            const QString file = GetSaveFileName(QStringLiteral("Export PDF"), QStringLiteral("PDF Files (*.pdf)|*.pdf"));
            if (file.isEmpty()) return;
            writePdf(pages, file, title);
        });
    }
    dialog->showMaximized();
    return dialog;
}

// The queue is settled before a QPrinter exists, so a missing printer raises its error without a
// job being started.
void print(const ReportDocument& doc, const ReportDestination& to) {
    QString name = to.printer;
    if (name.isEmpty()) name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty()) throw ReportError(QStringLiteral("No printer is set up for the report \"%1\"").arg(to.title));
    if (!QPrinterInfo::availablePrinterNames().contains(name))
        throw ReportError(QStringLiteral("The printer \"%1\" is not available").arg(name));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    printer.setDocName(to.title);
    printer.setPageLayout(doc.pageLayout());
    printer.setCopyCount(1);  // the copies are in the job itself, so that every queue prints them
    doc.paint(printer, std::max(1, to.copies));
}

}  // namespace

// A default-constructed document has no data: nothing is painted and the device is not even begun.
void ReportDocument::paint(QPagedPaintDevice& device, int copies) const {
    if (!d) return;
    paintDocument(*d, device, copies);
}

QWidget* sendReport(const ReportDocument& document, const ReportDestination& to) {
    switch (to.output) {
    case ReportOutput::Preview: return preview(document, to);
    case ReportOutput::Printer: print(document, to); return nullptr;
    case ReportOutput::Pdf: writePdf(document, to.pdfFile, to.title); return nullptr;
    }
    // Reached only by a value outside the enumeration, as each case above returns.
    return nullptr;
}

}  // namespace platform
