/*
 * Reads zip archives held in memory and writes uncompressed ones. open() searches backwards for
 * the end record, follows it to the directory and keeps one entry for each file; has() and read()
 * then look names up in that map. Unpacking waits until read(), which takes sizes and check sum
 * from the directory entry and goes to the local header only to find where the data starts. Fields
 * checks its reads against the end of the bytes and throws ZipError, which open() turns into
 * nullopt and read() passes on. stored() is the reverse, writing the same layout with method 0.
 */
#include "platform/ziparchive.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

constexpr quint32 kEndOfDirectory = 0x06054b50, kZip64End = 0x06064b50, kZip64Locator = 0x07064b50;
constexpr quint32 kDirectoryEntry = 0x02014b50, kLocalHeader = 0x04034b50;

// Little-endian fields at an offset of the bytes, checked against their end.
class Fields {
public:
    explicit Fields(const QByteArray& d) : d_(d) {}
    // Subtracts instead of adding at and n, because a Zip64 offset can be large enough for the sum
    // to wrap round. With 100 bytes, 10 at offset 90 fit and 11 do not.
    bool has(quint64 at, quint64 n) const { return at <= quint64(d_.size()) && n <= quint64(d_.size()) - at; }
    quint64 get(quint64 at, int bytes) const {
        if (!has(at, quint64(bytes))) throw ZipError("the archive ends early");
        quint64 v = 0;
        // Goes from the highest byte down, so the bytes 50 4b 03 04 give 0x04034b50.
        for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | quint8(d_[qsizetype(at) + i]);
        return v;
    }
    quint16 u16(quint64 at) const { return quint16(get(at, 2)); }
    quint32 u32(quint64 at) const { return quint32(get(at, 4)); }
    quint64 u64(quint64 at) const { return get(at, 8); }

private:
    // A reference, not a copy: the bytes must outlive this object, as they do for the local ones
    // in open() and read().
    const QByteArray& d_;
};

}  // namespace

std::optional<ZipArchive> ZipArchive::open(const QByteArray& data) {
    const Fields f(data);
    const qsizetype size = data.size();
    if (size < 22) return std::nullopt;
    // The directory's end record lies within the last 64 KiB (its comment) of the archive.
    qsizetype end = -1;
    for (qsizetype at = size - 22; at >= 0 && at >= size - 22 - 0xFFFF; --at)
        if (f.u32(quint64(at)) == kEndOfDirectory) {
            end = at;
            break;
        }
    if (end < 0) return std::nullopt;
    // A repeated name is noted here and thrown after the try block, since the catch below would
    // turn the ZipError into nullopt.
    std::optional<QString> twice;
    try {
        quint64 count = f.u16(quint64(end) + 10);
        quint64 dirOffset = f.u32(quint64(end) + 16);
        // A Zip64 archive keeps the directory's place in a record of its own before the end record.
        if (end >= 20 && f.u32(quint64(end) - 20) == kZip64Locator) {
            // The locator takes the 20 bytes before the end record and holds the Zip64 record's
            // position 8 bytes in, hence end - 12.
            const quint64 at = f.u64(quint64(end) - 12);
            if (f.has(at, 56) && f.u32(at) == kZip64End) {
                count = f.u64(at + 32);
                dirOffset = f.u64(at + 48);
            }
        }
        ZipArchive archive(data);
        quint64 at = dirOffset;
        // The count is the archive's own claim. Each round moves at least 46 bytes on and checks a
        // signature, so a count set too high ends in nullopt.
        for (quint64 i = 0; i < count; ++i) {
            if (f.u32(at) != kDirectoryEntry) return std::nullopt;
            Entry e;
            e.flags = f.u16(at + 8);
            e.method = f.u16(at + 10);
            e.crc = f.u32(at + 16);
            e.compressed = f.u32(at + 20);
            e.size = f.u32(at + 24);
            const quint16 nameLength = f.u16(at + 28), extraLength = f.u16(at + 30), commentLength = f.u16(at + 32);
            e.localHeader = f.u32(at + 42);
            // Covers the three variable parts at once, so the name taken below is whole.
            if (!f.has(at + 46, quint64(nameLength) + extraLength + commentLength)) return std::nullopt;
            const QByteArray name = data.mid(qsizetype(at + 46), nameLength);
            // Bit 0x800 marks a UTF-8 name; otherwise each byte becomes one Latin-1 character.
            e.name = (e.flags & 0x800) ? QString::fromUtf8(name) : QString::fromLatin1(name);
            // Zip64 sizes and offset, in this order, for each field that holds all ones.
            for (quint64 x = at + 46 + nameLength, xEnd = x + extraLength; x + 4 <= xEnd;) {
                const quint16 id = f.u16(x), length = f.u16(x + 2);
                if (id == 0x0001) {
                    quint64 v = x + 4;
                    // A field that fits its 32 bits takes no room here. If size and localHeader
                    // are all ones but compressed is 500, size comes from x + 4 and localHeader
                    // from x + 12.
                    for (quint64* field : {&e.size, &e.compressed, &e.localHeader})
                        if (*field == 0xFFFFFFFFu && v + 8 <= x + 4 + length) {
                            *field = f.u64(v);
                            v += 8;
                        }
                }
                // Moves on by at least 4 even for a zero length, so the loop ends.
                x += 4 + quint64(length);
            }
            // Two files of one name (or of names that differ in case only) leave it open which
            // one is meant: the archive is damaged or made to mislead.
            if (!archive.entries_.emplace(e.name.toCaseFolded(), e).second) {
                twice = e.name;
                break;
            }
            // Keeps the spelling of the archive, while the map's key is case-folded.
            archive.order_.push_back(e.name);
            at += 46 + quint64(nameLength) + extraLength + commentLength;
        }
        if (!twice) return archive;
    } catch (const ZipError&) {
        return std::nullopt;
    }
    throw ZipError("the archive holds two files named " + twice->toStdString());
}

bool ZipArchive::has(const QString& name) const { return entries_.count(name.toCaseFolded()) > 0; }

std::optional<QByteArray> ZipArchive::read(const QString& name, quint64 most) const {
    const auto found = entries_.find(name.toCaseFolded());
    if (found == entries_.end()) return std::nullopt;
    const Entry& e = found->second;
    const std::string what = e.name.toStdString();
    if (e.flags & 0x1) throw ZipError(what + " is encrypted");
    // Checked before any memory is taken for the output. zlib counts in uInt, and staying below
    // its maximum leaves room for the extra byte that inflating adds to the size.
    if (e.size > most || e.size >= std::numeric_limits<uInt>::max() || e.compressed >= std::numeric_limits<uInt>::max())
        throw ZipError(what + " is too large");
    const Fields f(data_);
    if (!f.has(e.localHeader, 30) || f.u32(e.localHeader) != kLocalHeader) throw ZipError(what + " is damaged");
    // The name and extra lengths are read from the local header itself, since its extra field may
    // differ in length from the directory's.
    const quint64 start = e.localHeader + 30 + f.u16(e.localHeader + 26) + f.u16(e.localHeader + 28);
    if (!f.has(start, e.compressed)) throw ZipError(what + " is cut short");
    const char* in = data_.constData() + start;
    QByteArray out;
    if (e.method == 0) {
        if (e.compressed != e.size) throw ZipError(what + " is damaged (its sizes differ)");
        out = QByteArray(in, qsizetype(e.compressed));
    } else if (e.method == 8) {
        // The stated size is all that is taken: one byte of room more tells a longer stream.
        out.resize(qsizetype(e.size) + 1);
        z_stream z{};
        // Negative window bits select raw deflate data, without the zlib header and trailer, which
        // is how a zip entry holds it.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw ZipError("the decompressor cannot start");
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
        z.avail_in = uInt(e.compressed);
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        // All the input and all the room are given at once, so a single call must reach
        // Z_STREAM_END; any other result is an error.
        const int rc = inflate(&z, Z_FINISH);
        const quint64 written = z.total_out;
        const bool full = z.avail_out == 0;
        // Comes before the checks that throw, so zlib's state is released on failure too.
        inflateEnd(&z);
        // Short of its end: out of room (a longer stream than stated), or out of input.
        if ((rc == Z_OK || rc == Z_BUF_ERROR) && full) throw ZipError(what + " is damaged (longer than its stated size)");
        if (rc == Z_OK || rc == Z_BUF_ERROR) throw ZipError(what + " is cut short");
        if (rc != Z_STREAM_END) throw ZipError(what + " is damaged");
        if (written != e.size) throw ZipError(what + " is damaged (shorter than its stated size)");
        // Drops the spare byte, so that the check sum covers the file's bytes alone.
        out.resize(qsizetype(written));
    } else {
        throw ZipError(what + " is compressed in a way this reader does not know");
    }
    if (crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(out.constData()), uInt(out.size())) != e.crc)
        throw ZipError(what + " is damaged (its check sum does not match)");
    return out;
}

QByteArray ZipArchive::stored(const std::vector<std::pair<QString, QByteArray>>& files) {
    QByteArray out, directory;
    auto put = [](QByteArray& to, quint64 v, int bytes) {
        // Lowest byte first, the inverse of Fields::get().
        for (int i = 0; i < bytes; ++i) to.append(char((v >> (8 * i)) & 0xFF));
    };
    for (const auto& [name, bytes] : files) {
        const QByteArray n = name.toUtf8();
        const quint32 crc = quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
        // Taken before the header is appended, as the directory must point at the header's first
        // byte. After one file with a 5-byte name and 10 bytes of data, the next offset is 30 + 5
        // + 10 = 45.
        const quint64 offset = quint64(out.size());
        // Local header: version 2.0, UTF-8 names, stored, no time.
        put(out, kLocalHeader, 4), put(out, 20, 2), put(out, 0x800, 2), put(out, 0, 2), put(out, 0, 4);
        // The compressed and the plain size are the same number because the data is stored as it
        // is; read() refuses a stored entry whose sizes differ.
        put(out, crc, 4), put(out, quint64(bytes.size()), 4), put(out, quint64(bytes.size()), 4);
        put(out, quint64(n.size()), 2), put(out, 0, 2);
        out += n;
        out += bytes;
        put(directory, kDirectoryEntry, 4), put(directory, 20, 2), put(directory, 20, 2), put(directory, 0x800, 2);
        put(directory, 0, 2), put(directory, 0, 4), put(directory, crc, 4), put(directory, quint64(bytes.size()), 4);
        put(directory, quint64(bytes.size()), 4), put(directory, quint64(n.size()), 2), put(directory, 0, 2);
        // The offset is the last fixed field, 42 bytes into the entry, where open() reads it.
        put(directory, 0, 2), put(directory, 0, 2), put(directory, 0, 2), put(directory, 0, 4), put(directory, offset, 4);
        directory += n;
    }
    // Must be taken before the directory is appended: this is where the directory starts.
    const quint64 at = quint64(out.size());
    out += directory;
    // The end record comes to 22 bytes, the least that open() accepts. With no files it is the
    // whole archive, and open() reads it as one with no entries.
    put(out, kEndOfDirectory, 4), put(out, 0, 4), put(out, files.size(), 2), put(out, files.size(), 2);
    put(out, quint64(directory.size()), 4), put(out, at, 4), put(out, 0, 2);
    return out;
}

}  // namespace platform
