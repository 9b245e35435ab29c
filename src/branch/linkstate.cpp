#include "branch/linkstate.h"

#include <QColor>
#include <QLabel>
#include <QPalette>

namespace branch {

void showLinkState(QLabel* label, bool connected) {
    label->setText(connected ? QStringLiteral("Connected") : QStringLiteral("Disconnected"));
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, connected ? QColor(0, 152, 70) : QColor(255, 0, 0));
    label->setPalette(p);
}

}  // namespace branch
