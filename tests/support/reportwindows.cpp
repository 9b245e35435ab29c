/*
 * Reads back what report windows show, stage and export, as plain strings a test can compare. The
 * grid helpers read cell texts, stagedRows() queries TempRep for the current counter, and
 * exportedCells() catches the path handed to the spreadsheet opener and reads that file.
 */
#include "support/reportwindows.h"

#include <QApplication>
#include <QScrollBar>
#include <QSqlRecord>
#include <QWidget>

#include "core/counter.h"
#include "core/globals.h"
#include "platform/db.h"
#include "platform/widgets.h"
#include "platform/xlsx.h"
#include "support/workbook.h"

namespace vt {

QStringList gridRow(const platform::FlexGrid* g, int r) {
    QStringList out;
    for (int c = 0; c < g->Cols(); ++c) out << g->TextMatrix(r, c);
    return out;
}

bool opensAtTopLeft(platform::FlexGrid* g) {
    // Pending show, layout and scroll events run first, so that the scroll bars are read as they
    // settle.
    QApplication::processEvents();
    return g->isVisible() && g->horizontalScrollBar()->value() == 0 && g->verticalScrollBar()->value() == 0;
}

std::vector<QStringList> gridRows(platform::FlexGrid* g) {
    // Must come before Rows() is read, or rows still to be filled in could be missed.
    g->finishFilling();
    std::vector<QStringList> out;
    for (int r = 0; r < g->Rows(); ++r) out.push_back(gridRow(g, r));
    return out;
}

std::vector<QStringList> stagedRows(const QStringList& columns, bool printStaging, const QString& nullAs) {
    std::vector<QStringList> out;
    // The column names become part of the SQL text; only the counter's name is bound.
    const QString sql = QStringLiteral("SELECT %1 FROM TempRep WHERE COUNTERID = ? ORDER BY SRNO").arg(columns.join(QStringLiteral(", ")));
    for (const QSqlRecord& r : platform::select(printStaging ? AccLib::gTempConn : AccLib::gConn, sql, {AccLib::counterName()})) {
        QStringList row;
        for (int i = 0; i < r.count(); ++i) row << (r.isNull(i) ? nullAs : r.value(i).toString());
        out.push_back(row);
    }
    return out;
}

void closeReportPreviews() { closeShownWindow(QStringLiteral("Sale Invoice")); }

bool closeShownWindow(const QString& title) {
    bool shown = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title) {
            shown = true;
            w->close();
        }
    QApplication::processEvents();
    return shown;
}

std::map<QString, QString> exportedCells(const std::function<void()>& press) {
    QStringList opened;
    // The hook refers to the local `opened`, so it is taken out again before this function
    // returns.
    platform::setSpreadsheetOpenHook([&opened](const QString& p) {
        opened << p;
        return true;
    });
    press();
    platform::setSpreadsheetOpenHook(nullptr);
    return opened.size() == 1 ? sheetCells(opened.front()) : std::map<QString, QString>{};
}

}  // namespace vt
