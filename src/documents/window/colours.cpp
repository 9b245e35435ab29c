/*
 * Turns a stored row of screen colours into palette changes on a window's widgets. applyColours
 * fetches the row through readScreenColours, which unpacks each number with colourFromStored, and
 * then paints the parts group by group. A failed read, an absent row or an unusable column is
 * passed over in silence, and the widgets concerned keep their look.
 */
#include "documents/window/colours.h"

#include <QPalette>
#include <QSqlRecord>
#include <QWidget>

#include "core/globals.h"
#include "platform/guard.h"

namespace docwindow {

QColor colourFromStored(qint64 bgr) {
    // 16711680 (0xFF0000) gives red 0, green 0, blue 255. Bits above the low 24 are masked off, so
    // each component stays within 0 to 255.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

std::optional<ScreenColours> readScreenColours(platform::Connection& master, const QString& formName) {
    std::vector<QSqlRecord> rows;
    if (!platform::quietly([&] {
            rows = platform::select(master, QStringLiteral("SELECT * FROM TblColour WHERE FormName = ?"),
                                    {formName});
        }) ||
        rows.empty())
        return std::nullopt;
    const QSqlRecord& r = rows.front();
    auto colour = [&r](const char* name) -> std::optional<QColor> {
        const int i = r.indexOf(QString::fromLatin1(name));
        // A column absent from the table counts the same as a Null one.
        if (i < 0 || r.value(i).isNull()) return std::nullopt;
        bool ok = false;
        // Read through its text, so a number kept in a text column works too; "12.5" or an empty
        // text fails and gives no colour.
        const qint64 n = r.value(i).toString().trimmed().toLongLong(&ok);
        if (!ok) return std::nullopt;
        return colourFromStored(n);
    };
    ScreenColours c;
    c.pict = colour("PictColor");
    c.form = colour("FormColor");
    c.frame = colour("FrameColor");
    c.button = colour("ButtonColor");
    c.helpList = colour("HelpListcolor");
    c.report = colour("ReportColor");
    return c;
}

void applyColours(const Colouring& colouring, const QString& formName) {
    const auto c = readScreenColours(AccLib::gMasterConn, formName);
    if (!c) return;
    auto paint = [](QWidget* w, const std::optional<QColor>& colour) {
        if (!colour || !w) return;
        // Without this Qt does not fill a child widget's background from its palette, and the
        // colour would not show.
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(w->backgroundRole(), *colour);
        p.setColor(QPalette::Button, *colour);
        w->setPalette(p);
    };
    for (QWidget* w : colouring.pictures) paint(w, c->pict);
    paint(colouring.form, c->form);
    for (QWidget* w : colouring.frames) paint(w, c->frame);
    for (QWidget* w : colouring.buttons) paint(w, c->button);
    for (QWidget* w : colouring.helpLists) paint(w, c->helpList);
    if (colouring.report) paint(colouring.report, c->report);
}

}  // namespace docwindow
