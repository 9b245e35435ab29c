#pragma once
// The files of a zip archive held in memory, read back by name: the container of .xlsx workbooks
// (and of the other Office Open XML packages) and of .ods workbooks. Stored and deflated entries,
// Zip64 directories; each file's check sum and sizes are checked against what it unpacks to.
#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {

class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ZipArchive {
public:
    // Reads the archive's directory; nullopt when the bytes are no zip archive. Throws ZipError
    // when it names two files alike (names that differ in case only): which is meant is open.
    static std::optional<ZipArchive> open(const QByteArray& data);
    // An archive of these files, stored as they are, in this order.
    static QByteArray stored(const std::vector<std::pair<QString, QByteArray>>& files);

    // Whether the archive holds a file of that name; names are compared without regard to case,
    // as the packages' own rules compare their part names.
    bool has(const QString& name) const;
    // The files' names, in the archive's order.
    const std::vector<QString>& names() const { return order_; }
    // The file's bytes, uncompressed; nullopt when there is no such file. Throws ZipError when it
    // is there but cannot be read (damaged: its check sum or a size does not match what it
    // unpacks to; encrypted; an unknown compression) or would unpack to more than `most` bytes.
    std::optional<QByteArray> read(const QString& name, quint64 most) const;

private:
    struct Entry {
        QString name;
        quint16 flags = 0, method = 0;
        quint32 crc = 0;
        quint64 compressed = 0, size = 0, localHeader = 0;
    };
    explicit ZipArchive(const QByteArray& data) : data_(data) {}
    QByteArray data_;
    std::map<QString, Entry> entries_;  // by case-folded name
    std::vector<QString> order_;
};

}  // namespace platform
