#pragma once
// A new spreadsheet workbook of one sheet, filled cell by cell and handed to the desktop's
// spreadsheet program. The workbook is written to a fresh file in the temporary folder and
// left there unsaved by the user: they name and save it from the spreadsheet program.
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

namespace platform {

class XlsxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XlsxWorkbook {
public:
    XlsxWorkbook();  // throws XlsxError when the file cannot be made
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Cell (row, column), both counted from 1 as the spreadsheet counts them. The text is
    // taken as a person typing it would be: a plain number becomes a number, anything else
    // stays text. Throws XlsxError when the cell cannot be written.
    void setCell(int row, int column, const QString& text);
    // Finishes the file and opens it in the desktop's spreadsheet program (or hands it to the
    // test hook). Throws XlsxError when the file cannot be finished or no program opens it.
    void show();
    const QString& path() const { return path_; }

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    QString path_;
};

// Instead of opening the finished workbook, pass its path here (tests). nullptr removes it.
void setSpreadsheetOpenHook(std::function<void(const QString& path)> hook);

}  // namespace platform
