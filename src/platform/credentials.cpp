/*
 * Keeps named values as one JSON object in a single file. Nothing is cached: a read loads the
 * whole object, and a change loads it, alters one entry and saves it all. The path override is the
 * only shared state, so a new path holds from the next call on.
 */
#include "platform/credentials.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <stdexcept>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString& overridePath() {
    static QString p;
    return p;
}

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

QJsonObject load() {
    const QString path = credentialStorePath();
    QFile f(path);
    // A missing file, like a blank one, is an empty store: the first storeCredential needs no
    // setup.
    if (!f.exists()) return {};
    if (!f.open(QIODevice::ReadOnly)) fail(QStringLiteral("Cannot read the credential store %1").arg(path));
    const QByteArray bytes = f.readAll();
    if (bytes.trimmed().isEmpty()) return {};
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    // Throwing here stops storeCredential before save(), which would otherwise replace the damaged
    // file with a store of one name.
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        fail(QStringLiteral("The credential store %1 is damaged").arg(path));
    return doc.object();
}

// Writes the whole store into a new owner-only file and moves it over the old one, so that a
// failure never leaves half a store.
void save(const QJsonObject& o) {
    const QString path = credentialStorePath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) fail(QStringLiteral("Cannot create the folder %1").arg(folder));
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    const QByteArray tmp = QFile::encodeName(path + QStringLiteral(".new"));
    ::unlink(tmp.constData());
    // O_EXCL fails on an existing name, hence the unlink of any leftover before it.
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) fail(QStringLiteral("Cannot write the credential store %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    const QByteArray bytes = QJsonDocument(o).toJson(QJsonDocument::Compact);
    qsizetype done = 0;
    bool ok = true;
    // write may take part of the data: if 60 of 100 bytes go, done is 60 and the next call offers
    // 40.
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += n;
    }
    // Flushed before the rename, lest a crash leave the final name on unwritten data.
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the expression so that the descriptor is released after a failed write
    // too.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tmp.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok) {
        ::unlink(tmp.constData());
        fail(QStringLiteral("Cannot write the credential store %1").arg(path));
    }
}

}  // namespace

QString credentialStorePath() {
    if (!overridePath().isEmpty()) return overridePath();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Vantrel/credentials.json"));
}

void setCredentialStorePath(const QString& path) { overridePath() = path; }

std::optional<QString> readCredential(const QString& name) {
    const QJsonObject o = load();
    const auto it = o.find(name);
    if (it == o.end() || !it->isString()) return std::nullopt;
    return QString::fromUtf8(QByteArray::fromBase64(it->toString().toLatin1()));
}

void storeCredential(const QString& name, const QString& value) {
    QJsonObject o = load();
    // Base64 over UTF-8 keeps the JSON string plain ASCII: "key" is stored as "a2V5".
    o.insert(name, QString::fromLatin1(value.toUtf8().toBase64()));
    save(o);
}

void removeCredential(const QString& name) {
    QJsonObject o = load();
    // An unknown name leaves the file untouched.
    if (!o.contains(name)) return;
    o.remove(name);
    save(o);
}

}  // namespace platform
