#pragma once
// The files of a zip archive held in memory, read back by name: the container of .xlsx workbooks
// (and of the other Office Open XML packages). Stored and deflated entries, Zip64 directories.
#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <stdexcept>

namespace platform {

class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ZipArchive {
public:
    // Reads the archive's directory; nullopt when the bytes are no zip archive.
    static std::optional<ZipArchive> open(const QByteArray& data);

    // Whether the archive holds a file of that name; names are compared without regard to case,
    // as the packages' own rules compare their part names.
    bool has(const QString& name) const;
    // The file's bytes, uncompressed; nullopt when there is no such file. Throws ZipError when it
    // is there but cannot be read (damaged, encrypted, an unknown compression).
    std::optional<QByteArray> read(const QString& name) const;

private:
    struct Entry {
        QString name;
        quint16 flags = 0, method = 0;
        quint64 compressed = 0, size = 0, localHeader = 0;
    };
    explicit ZipArchive(const QByteArray& data) : data_(data) {}
    QByteArray data_;
    std::map<QString, Entry> entries_;  // by case-folded name
};

}  // namespace platform
