#pragma once
// The protected credential store: secrets the program must use again (the mail password, the SMS
// gateway key), kept out of the shared databases.
//
// Neither libsecret nor QtKeychain is available on the target systems, so the store is a file
// readable and writable by its owner only (mode 0600, in a folder of mode 0700) in the user's
// configuration folder. Values are never logged and never shown unmasked.
#include <QString>
#include <optional>

namespace platform {

// The store file: "<config>/Vantrel/credentials.json" unless a test or installer set another.
QString credentialStorePath();
// An empty path goes back to the default.
void setCredentialStorePath(const QString& path);

// The stored value under `name`, or nothing when the store holds none.
// Throws std::runtime_error when the file exists but cannot be read.
std::optional<QString> readCredential(const QString& name);
// Replaces the value under `name`; throws std::runtime_error when the store cannot be written.
void storeCredential(const QString& name, const QString& value);
void removeCredential(const QString& name);

}  // namespace platform
