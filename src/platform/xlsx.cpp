#include "platform/xlsx.h"

#include <xlsxwriter.h>

#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace platform {

namespace {

std::function<bool(const QString&)>& openHook() {
    static std::function<bool(const QString&)> hook;
    return hook;
}

QString lxwText(lxw_error e) { return QString::fromUtf8(lxw_strerror(e)); }

// Plain decimal numbers that the sheet shows back digit for digit. Codes with leading zeros
// (mobile numbers, barcodes, bill numbers), a leading "+", and digit strings longer than the
// sheet shows whole (more than 11 digits before the point) or stores exactly (more than 15
// significant digits) stay text.
bool plainNumber(const QString& text, double& value) {
    static const QRegularExpression re(QStringLiteral("^-?(0|[1-9][0-9]{0,10})(\\.[0-9]{1,15})?$"));
    if (!re.match(text).hasMatch()) return false;
    QString digits = text;
    digits.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
    if (digits.size() > 15) return false;
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

}  // namespace

struct XlsxWorkbook::Impl {
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    QByteArray file;
};

void setSpreadsheetOpenHook(std::function<bool(const QString&)> hook) { openHook() = std::move(hook); }

XlsxWorkbook::XlsxWorkbook(const QString& path) : d_(std::make_unique<Impl>()), path_(path) {
    d_->file = QFile::encodeName(path_);
    d_->book = workbook_new(d_->file.constData());
    if (d_->book) d_->sheet = workbook_add_worksheet(d_->book, nullptr);
    if (!d_->sheet) {
        if (d_->book) workbook_close(d_->book);
        d_->book = nullptr;
        throw XlsxError("Cannot create a workbook");
    }
}

XlsxWorkbook::~XlsxWorkbook() {
    if (d_->book) workbook_close(d_->book);
}

void XlsxWorkbook::setCell(int row, int column, const QString& text) {
    if (!d_->book) throw XlsxError("The workbook is closed");
    if (row < 1 || column < 1 || row > LXW_ROW_MAX || column > LXW_COL_MAX)
        throw XlsxError(QStringLiteral("Cell (%1, %2) is outside the sheet").arg(row).arg(column).toStdString());
    const auto r = static_cast<lxw_row_t>(row - 1);
    const auto c = static_cast<lxw_col_t>(column - 1);
    if (text.isEmpty()) return;  // an empty cell stays empty, as typing nothing leaves it
    double number = 0;
    lxw_error e;
    if (plainNumber(text, number))
        e = worksheet_write_number(d_->sheet, r, c, number, nullptr);
    else
        e = worksheet_write_string(d_->sheet, r, c, text.toUtf8().constData(), nullptr);
    if (e != LXW_NO_ERROR) throw XlsxError(lxwText(e).toStdString());
}

void XlsxWorkbook::close() {
    if (!d_->book) return;
    const lxw_error e = workbook_close(d_->book);
    d_->book = nullptr;
    if (e != LXW_NO_ERROR) throw XlsxError(QStringLiteral("Cannot write the workbook: %1").arg(lxwText(e)).toStdString());
}

bool XlsxWorkbook::show() {
    close();
    if (openHook()) return openHook()(path_);
    // No desktop to open it on (headless runs).
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")) return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path_));
}

}  // namespace platform
