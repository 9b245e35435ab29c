/*
 * Writes spreadsheets and zip archives for tests and reads sheets back as named cells. Sheets are
 * written by libxlsxwriter in this process, or by Python libraries that get the table as JSON; the
 * writers return an empty string for success and an error text otherwise. Archives come either
 * from Python's zipfile or from zipOf(), which lays out the records byte by byte from parts that
 * zipPart() or repeatedZipPart() prepared, so that a part can state a size other than its own.
 */
#include "support/workbook.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QFile>
#include <QProcess>

#include <xlsxwriter.h>
#include <zlib.h>

#include "platform/workbook.h"

namespace vt {

// A file that cannot be read and a sheet number out of range both give no cells, just as an empty
// sheet does.
std::map<QString, QString> sheetCells(const QString& path, int sheet) {
    std::map<QString, QString> cells;
    std::vector<platform::WorkbookSheet> sheets;
    try {
        sheets = platform::readWorkbook(path);
    } catch (const platform::WorkbookError&) {
        return cells;
    }
    if (sheet < 0 || size_t(sheet) >= sheets.size()) return cells;
    for (const auto& [at, value] : sheets[size_t(sheet)].cells) {
        const QString name = platform::cellName(at.first, at.second);
        // The "#" tells a number from a text: the number 12 gives "#12", the text "12" gives "12".
        // The shortest form that reads back to the same double is used, so 0.1 gives "#0.1".
        cells[name] = value.typeId() == QMetaType::Double
                          ? QLatin1Char('#') + QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest)
                          : value.toString();
    }
    return cells;
}

namespace {

// Runs a Python program of Debian's python3 (whose packages the set-up installs), the JSON
// document on its standard input.
QString runPython(const QString& program, const QStringList& args, const QJsonDocument& input) {
    QProcess py;
    // With -c the program's own arguments start at sys.argv[1].
    py.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), program} + args);
    if (!py.waitForStarted()) return QStringLiteral("python3 did not start");
    py.write(input.toJson());
    // json.load() reads to the end of its input, so without this the program would wait for more.
    py.closeWriteChannel();
    // Waits for Qt's default of 30 s at most.
    if (!py.waitForFinished()) return QStringLiteral("python3 did not finish");
    // The error text is what Python wrote to its standard error, such as a traceback.
    if (py.exitStatus() != QProcess::NormalExit || py.exitCode() != 0) return QString::fromUtf8(py.readAllStandardError());
    return {};
}

QJsonDocument tableOf(const SheetRows& rows) {
    QJsonArray table;
    for (const auto& r : rows) {
        QJsonArray cells;
        // An invalid value becomes null, which the Python programs skip, so the cell stays
        // unwritten while later ones keep their columns. An empty text is not null and is written.
        for (const QVariant& v : r) cells.append(v.isValid() ? QJsonValue::fromVariant(v) : QJsonValue());
        table.append(cells);
    }
    return QJsonDocument(table);
}

QString writeXlsxwriter(const QString& path, const QString& sheetName, const SheetRows& rows) {
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book) return QStringLiteral("libxlsxwriter cannot make ") + path;
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.toUtf8().constData());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const QVariant& v = rows[r][c];
            if (!v.isValid()) continue;
            if (v.typeId() == QMetaType::QString)
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), v.toString().toUtf8().constData(), nullptr);
            else
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), v.toDouble(), nullptr);
        }
    // libxlsxwriter writes the file only on closing, which also frees the book, so this result
    // decides whether the file was made.
    const lxw_error rc = workbook_close(book);
    return rc == LXW_NO_ERROR ? QString() : QString::fromLatin1(lxw_strerror(rc));
}

}  // namespace

// Makes the older binary .xls format; xlwt counts rows and columns from 0, as enumerate() does.
QString writeXls(const QString& path, const QString& sheetName, const SheetRows& rows) {
    return runPython(QStringLiteral("import sys, json, xlwt\n"
                                    "book = xlwt.Workbook(); sheet = book.add_sheet(sys.argv[2])\n"
                                    "for r, row in enumerate(json.load(sys.stdin)):\n"
                                    "    for c, v in enumerate(row):\n"
                                    "        if v is not None: sheet.write(r, c, v)\n"
                                    "book.save(sys.argv[1])\n"),
                     {path, sheetName}, tableOf(rows));
}

const char* writerName(SheetWriter w) {
    switch (w) {
    case SheetWriter::Xlsxwriter: return "libxlsxwriter";
    case SheetWriter::Openpyxl: return "openpyxl";
    case SheetWriter::Xlwt: return "xlwt";
    }
    return "";
}

const char* writerSuffix(SheetWriter w) { return w == SheetWriter::Xlwt ? ".xls" : ".xlsx"; }

QString writeSheet(SheetWriter w, const QString& path, const QString& sheetName, const SheetRows& rows) {
    switch (w) {
    case SheetWriter::Xlsxwriter: return writeXlsxwriter(path, sheetName, rows);
    case SheetWriter::Xlwt: return writeXls(path, sheetName, rows);
    case SheetWriter::Openpyxl:
        // openpyxl counts rows and columns from 1, so the table's entry (0, 0) goes to cell A1.
        return runPython(QStringLiteral("import sys, json, openpyxl\n"
                                        "book = openpyxl.Workbook(); sheet = book.active; sheet.title = sys.argv[2]\n"
                                        "for r, row in enumerate(json.load(sys.stdin)):\n"
                                        "    for c, v in enumerate(row):\n"
                                        "        if v is not None: sheet.cell(row=r + 1, column=c + 1, value=v)\n"
                                        "book.save(sys.argv[1])\n"),
                         {path, sheetName}, tableOf(rows));
    }
    return QStringLiteral("no such writer");
}

QString writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& files) {
    QJsonArray list;
    // JSON cannot hold raw bytes, so the contents travel as base64.
    for (const auto& [name, bytes] : files) list.append(QJsonArray{name, QString::fromLatin1(bytes.toBase64())});
    return runPython(QStringLiteral("import sys, json, base64, zipfile\n"
                                    "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                                    "    for name, data in json.load(sys.stdin):\n"
                                    "        z.writestr(name, base64.b64decode(data))\n"),
                     {path}, QJsonDocument(list));
}

namespace {

// Deflates the pieces in turn, raw as zip keeps it.
class ZipDeflater {
public:
    // Negative window bits leave out zlib's own header and trailer, which a zip entry does not
    // have.
    ZipDeflater() { deflateInit2(&z_, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY); }
    ~ZipDeflater() { deflateEnd(&z_); }
    // The checksum and size run over the uncompressed bytes, while `data` gathers the compressed
    // ones. One deflater serves one part, and nothing may be added after the piece marked `last`.
    void add(const QByteArray& bytes, ZipPart& part, bool last) {
        part.crc = quint32(crc32(part.crc, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
        part.size += quint64(bytes.size());
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        z_.avail_in = uInt(bytes.size());
        char out[65536];
        int rc = Z_OK;
        // A full output buffer may mean that more is waiting, so deflate() is called again. The
        // last piece goes on until the stream reports its end; earlier pieces may leave bytes
        // inside zlib for the next call.
        do {
            z_.next_out = reinterpret_cast<Bytef*>(out);
            z_.avail_out = sizeof out;
            rc = deflate(&z_, last ? Z_FINISH : Z_NO_FLUSH);
            part.data.append(out, qsizetype(sizeof out - z_.avail_out));
        } while (z_.avail_out == 0 || (last && rc != Z_STREAM_END));
    }

private:
    z_stream z_{};
};

// Writes the lowest byte first: 0x04034b50 in 4 bytes becomes 50 4B 03 04. Bits beyond `bytes` are
// dropped.
void putLittle(QByteArray& to, quint64 v, int bytes) {
    for (int i = 0; i < bytes; ++i) to.append(char((v >> (8 * i)) & 0xFF));
}

}  // namespace

ZipPart zipPart(const QString& name, const QByteArray& bytes, bool deflated) {
    ZipPart part{name, {}, deflated, 0, 0, std::nullopt};
    if (deflated) {
        // The stream is complete after this one piece, and the temporary deflater is freed at the
        // end of the statement.
        ZipDeflater().add(bytes, part, true);
    } else {
        part.data = bytes;
        part.size = quint64(bytes.size());
        part.crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
    }
    return part;
}

// Keeps only one batch and the compressed result in memory, so a part can unpack to far more than
// the test holds at once.
ZipPart repeatedZipPart(const QString& name, const QByteArray& head, const QByteArray& unit, quint64 times, const QByteArray& tail) {
    ZipPart part{name, {}, true, 0, 0, std::nullopt};
    ZipDeflater d;
    d.add(head, part, false);
    // A megabyte of units at a time.
    const quint64 batch = std::max<quint64>(1, (quint64(1) << 20) / quint64(std::max<qsizetype>(unit.size(), 1)));
    // With fewer repeats than a batch the loop below does not run, and the rest covers them all.
    const QByteArray many = unit.repeated(qsizetype(std::min(batch, times)));
    quint64 left = times;
    for (; left >= batch; left -= batch) d.add(many, part, false);
    d.add(unit.repeated(qsizetype(left)), part, false);
    d.add(tail, part, true);
    return part;
}

QByteArray zipOf(const std::vector<ZipPart>& parts) {
    QByteArray out, directory;
    for (const ZipPart& p : parts) {
        const QByteArray name = p.name.toUtf8();
        // `stated` replaces only the uncompressed size in the headers; the compressed size stays
        // that of the data. The offset must be taken before this part's header is appended, as the
        // directory points to it.
        const quint64 stated = p.stated.value_or(p.size), offset = quint64(out.size());
        // The run of fields that the local header and the directory entry share: flags, method (8
        // for deflate, 0 for stored), time and date, checksum, both sizes, and the lengths of the
        // name and the extra field.
        auto common = [&](QByteArray& to) {
            putLittle(to, 0, 2), putLittle(to, p.deflated ? 8 : 0, 2), putLittle(to, 0, 4), putLittle(to, p.crc, 4);
            putLittle(to, quint64(p.data.size()), 4), putLittle(to, stated, 4), putLittle(to, quint64(name.size()), 2);
            putLittle(to, 0, 2);
        };
        putLittle(out, 0x04034b50, 4), putLittle(out, 20, 2);
        common(out);
        out += name + p.data;
        putLittle(directory, 0x02014b50, 4), putLittle(directory, 20, 2), putLittle(directory, 20, 2);
        common(directory);
        // Comment length, disk number and attributes are all zero; the local header's offset comes
        // next, then the name.
        putLittle(directory, 0, 2), putLittle(directory, 0, 2), putLittle(directory, 0, 2), putLittle(directory, 0, 4);
        putLittle(directory, offset, 4);
        directory += name;
    }
    // The directory starts where the last part ends; the end record gives readers this position.
    const quint64 at = quint64(out.size());
    out += directory;
    // The counts have 16 bits and the sizes and offsets 32, with no ZIP64 records, so an archive
    // must stay within 65,535 parts and 4 GiB.
    putLittle(out, 0x06054b50, 4), putLittle(out, 0, 4), putLittle(out, parts.size(), 2), putLittle(out, parts.size(), 2);
    putLittle(out, quint64(directory.size()), 4), putLittle(out, at, 4), putLittle(out, 0, 2);
    return out;
}

}  // namespace vt
