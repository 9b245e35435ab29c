#pragma once
// A new spreadsheet workbook of one sheet, filled cell by cell, written to the file its caller
// names and handed to the desktop's spreadsheet program.
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

namespace platform {

class XlsxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// The workbook was written, but no spreadsheet program opened it: the message says where it is.
// Every export button shows it, whatever it does with other failures.
class WorkbookNotOpened : public XlsxError {
public:
    WorkbookNotOpened(QString path, const QString& message) : XlsxError(message.toStdString()), path(std::move(path)) {}
    QString path;
};

class XlsxWorkbook {
public:
    // The workbook is written to `path` (an existing file there is replaced). Throws XlsxError
    // when it cannot be made.
    explicit XlsxWorkbook(const QString& path);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Cell (row, column), both counted from 1 as the spreadsheet counts them. A text that is a
    // number as the spreadsheet would show it back (no leading zero or plus sign, at most 11 digits
    // before the point and 15 in all) becomes a number; every other text stays text, so codes,
    // mobile numbers and barcodes keep their digits as the list shows them. Throws XlsxError when
    // the cell cannot be written.
    void setCell(int row, int column, const QString& text);
    // Finishes the file. Throws XlsxError when it cannot be finished.
    void close();
    // Finishes the file and opens it in the desktop's spreadsheet program (or hands it to the
    // test hook). Throws XlsxError when the file cannot be finished; returns false when no
    // program opened it (the file stays where it was written).
    bool show();
    const QString& path() const { return path_; }

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    QString path_;
};

// Instead of opening the finished workbook, pass its path here (tests); the hook answers
// whether a program opened it. nullptr removes it.
void setSpreadsheetOpenHook(std::function<bool(const QString& path)> hook);

}  // namespace platform
