/*
 * Wraps libcrypto's random source, PBKDF2 and comparison for Qt types; the first two throw
 * std::runtime_error unless OpenSSL answers 1.
 */
#include "platform/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace platform {

QByteArray secureRandomBytes(int count) {
    QByteArray out(count, '\0');
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), count) != 1)
        throw std::runtime_error("The secure random source failed");
    return out;
}

QByteArray pbkdf2Sha256(const QString& password, const QByteArray& salt, int iterations, int length) {
    const QByteArray pw = password.toUtf8();
    // Each started 32 bytes of `length` cost the full iteration count: 64 bytes take twice the
    // work of 32.
    QByteArray out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(pw.constData(), static_cast<int>(pw.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), length, reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw std::runtime_error("Password hashing failed");
    return out;
}

bool constantTimeEqual(const QByteArray& a, const QByteArray& b) {
    // CRYPTO_memcmp takes one length for both sides, so unequal sizes are settled first; two empty
    // arrays compare equal.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

}  // namespace platform
