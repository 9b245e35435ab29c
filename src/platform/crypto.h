#pragma once
// Password hashing and secure randomness through OpenSSL's libcrypto.
#include <QByteArray>
#include <QString>

namespace platform {

// `count` bytes from the operating system's secure random source; throws when it fails.
QByteArray secureRandomBytes(int count);

// PBKDF2 with HMAC-SHA-256 over the UTF-8 bytes of `password`.
QByteArray pbkdf2Sha256(const QString& password, const QByteArray& salt, int iterations, int length);

// Compares two byte strings in time that depends only on their length.
bool constantTimeEqual(const QByteArray& a, const QByteArray& b);

}  // namespace platform
