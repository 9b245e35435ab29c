#include "platform/xlsx.h"

#include <dlfcn.h>
#include <xlsxwriter.h>

#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace platform {

namespace {

// libxlsxwriter is loaded at run time with its own dependencies bound first: QuaZip carries a
// modified copy of minizip under the same symbol names, and in a program that also links
// QuaZip the writer's zip calls would otherwise land in QuaZip's copy and crash.
struct Writer {
    lxw_workbook* (*workbook_new)(const char*) = nullptr;
    lxw_worksheet* (*workbook_add_worksheet)(lxw_workbook*, const char*) = nullptr;
    lxw_error (*worksheet_write_string)(lxw_worksheet*, lxw_row_t, lxw_col_t, const char*, lxw_format*) = nullptr;
    lxw_error (*worksheet_write_number)(lxw_worksheet*, lxw_row_t, lxw_col_t, double, lxw_format*) = nullptr;
    lxw_error (*workbook_close)(lxw_workbook*) = nullptr;
    char* (*lxw_strerror)(lxw_error) = nullptr;
    bool loaded = false;
};

template <typename F>
bool bind(void* lib, const char* name, F& fn) {
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

const Writer& writer() {
    static const Writer w = [] {
        Writer x;
        void* lib = nullptr;
        for (const char* name : {"libxlsxwriter.so.4", "libxlsxwriter.so"}) {
            lib = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
            if (lib) break;
        }
        if (!lib) return x;
        x.loaded = bind(lib, "workbook_new", x.workbook_new) && bind(lib, "workbook_add_worksheet", x.workbook_add_worksheet) &&
                   bind(lib, "worksheet_write_string", x.worksheet_write_string) &&
                   bind(lib, "worksheet_write_number", x.worksheet_write_number) &&
                   bind(lib, "workbook_close", x.workbook_close) && bind(lib, "lxw_strerror", x.lxw_strerror);
        return x;
    }();
    return w;
}

std::function<bool(const QString&)>& openHook() {
    static std::function<bool(const QString&)> hook;
    return hook;
}

QString lxwText(lxw_error e) { return QString::fromUtf8(writer().lxw_strerror(e)); }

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
    if (!writer().loaded) throw XlsxError("The spreadsheet writer library is not installed");
    d_->file = QFile::encodeName(path_);
    d_->book = writer().workbook_new(d_->file.constData());
    if (d_->book) d_->sheet = writer().workbook_add_worksheet(d_->book, nullptr);
    if (!d_->sheet) {
        if (d_->book) writer().workbook_close(d_->book);
        d_->book = nullptr;
        throw XlsxError("Cannot create a workbook");
    }
}

XlsxWorkbook::~XlsxWorkbook() {
    if (d_->book) writer().workbook_close(d_->book);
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
        e = writer().worksheet_write_number(d_->sheet, r, c, number, nullptr);
    else
        e = writer().worksheet_write_string(d_->sheet, r, c, text.toUtf8().constData(), nullptr);
    if (e != LXW_NO_ERROR) throw XlsxError(lxwText(e).toStdString());
}

void XlsxWorkbook::close() {
    if (!d_->book) return;
    const lxw_error e = writer().workbook_close(d_->book);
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
