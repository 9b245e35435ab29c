// Every caption of every registered window fits its control in the program's font: a label, a
// button, a check box, an option button or a frame title that is cut off hides what it says.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "platform/forms.h"
#include "support/fixture.h"

namespace {

// The caption as drawn: the mnemonic '&' is not shown ("&&" shows one '&').
QString shown(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The widest line of the caption.
int textWidth(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& line : shown(text).split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

// What is cut off on one window: "control: caption (needs n px, has m px)".
QStringList cutCaptions(QWidget* window) {
    QStringList cut;
    auto report = [&](QWidget* w, const QString& text, int need, int have) {
        if (need > have)
            cut << QStringLiteral("%1 %2: \"%3\" needs %4 px, has %5").arg(window->objectName(), w->metaObject()->className(),
                                                                           text).arg(need).arg(have);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->width() <= 0 || w->height() <= 0) continue;  // carried values, never shown
        const QFontMetrics fm(w->font());
        QStyle* st = w->style();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty() || l->textFormat() == Qt::RichText || !l->pixmap().isNull()) continue;
            const int frame = 2 * (l->margin() + l->frameWidth()) + l->contentsMargins().left() + l->contentsMargins().right();
            if (l->wordWrap()) {
                const QRect r = fm.boundingRect(QRect(0, 0, l->width() - frame, 10000), Qt::TextWordWrap, shown(l->text()));
                report(l, l->text(), r.height(), l->height());
            } else {
                report(l, l->text(), textWidth(fm, l->text()) + frame, l->width());
            }
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            if (c->text().isEmpty()) continue;
            const int box = st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, c) +
                            st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, c);
            report(c, c->text(), box + textWidth(fm, c->text()), c->width());
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            if (r->text().isEmpty()) continue;
            const int box = st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, r) +
                            st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, r);
            report(r, r->text(), box + textWidth(fm, r->text()), r->width());
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (b->text().isEmpty()) continue;
            const int pad = 2 * (st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2 +
                                 st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
            const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            report(b, b->text(), textWidth(fm, b->text()) + pad + icon, b->width());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->title().isEmpty()) continue;
            const QFontMetrics tf(g->font());
            report(g, g->title(), textWidth(tf, g->title()) + 16, g->width());
        }
    }
    return cut;
}

class Captions : public vt::CompanyTest {};

TEST_P(Captions, EveryCaptionFitsItsControl) {
    QStringList cut;
    auto& forms = platform::FormRegistry::instance();
    for (const QString& name : forms.names()) {
        std::unique_ptr<platform::Form> f(forms.create(name));
        ASSERT_NE(f, nullptr) << name.toStdString();
        cut << cutCaptions(f.get());
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

// The layout does not depend on the engine; one run is enough.
INSTANTIATE_TEST_SUITE_P(Embedded, Captions, ::testing::Values(platform::Engine::SQLite),
                         [](const auto&) { return std::string("SQLite"); });

}  // namespace
