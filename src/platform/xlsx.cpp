#include "platform/xlsx.h"

#include <dlfcn.h>
#include <xlsxwriter.h>

#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>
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

std::function<void(const QString&)>& openHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

QString lxwText(lxw_error e) { return QString::fromUtf8(writer().lxw_strerror(e)); }

// Plain decimal numbers only; codes with leading zeros (barcodes, bill numbers) stay text.
bool plainNumber(const QString& text, double& value) {
    static const QRegularExpression re(QStringLiteral("^-?(0|[1-9][0-9]{0,14})(\\.[0-9]{1,15})?$"));
    if (!re.match(text).hasMatch()) return false;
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

void setSpreadsheetOpenHook(std::function<void(const QString&)> hook) { openHook() = std::move(hook); }

XlsxWorkbook::XlsxWorkbook() : d_(std::make_unique<Impl>()) {
    if (!writer().loaded) throw XlsxError("The spreadsheet writer library is not installed");
    QTemporaryFile name(QDir(QDir::tempPath()).filePath(QStringLiteral("Vantrel export XXXXXX.xlsx")));
    name.setAutoRemove(false);
    if (!name.open()) throw XlsxError(QStringLiteral("Cannot create a workbook file: %1").arg(name.errorString()).toStdString());
    path_ = name.fileName();
    name.close();
    d_->file = QFile::encodeName(path_);
    d_->book = writer().workbook_new(d_->file.constData());
    if (d_->book) d_->sheet = writer().workbook_add_worksheet(d_->book, nullptr);
    if (!d_->sheet) {
        if (d_->book) writer().workbook_close(d_->book);
        d_->book = nullptr;
        QFile::remove(path_);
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

void XlsxWorkbook::show() {
    if (d_->book) {
        const lxw_error e = writer().workbook_close(d_->book);
        d_->book = nullptr;
        if (e != LXW_NO_ERROR) throw XlsxError(QStringLiteral("Cannot write the workbook: %1").arg(lxwText(e)).toStdString());
    }
    if (openHook()) {
        openHook()(path_);
        return;
    }
    // No desktop to open it on (headless runs).
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")) return;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path_)))
        throw XlsxError("No spreadsheet program could open the workbook");
}

}  // namespace platform
