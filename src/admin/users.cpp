/*
 * Keeps the user accounts, from stored password hash to rights rows. Lookups by id go through one
 * case-blind condition; findUser feeds the login, the password change and the form's record, and
 * verifyLogin may write as well as read. Saving is split in three: checkUser judges the input,
 * chosenPassword picks what to store, and saveUser writes without repeating those checks. Writes
 * run in a transaction of their own.
 */
#include "admin/users.h"

#include <QSqlRecord>
#include <stdexcept>

#include "admin/mainmenu.h"
#include "core/accvalues.h"
#include "platform/crypto.h"

namespace admin {

using platform::Connection;
using platform::Row;

namespace {

// Salt and hash together are 32 bytes, which base64 without padding turns into 43 characters.
// Changing either size makes parseHash reject the rows already stored.
constexpr int kSaltBytes = 12;
constexpr int kHashBytes = 20;
const QString kMarker = QStringLiteral("$p");
const auto kB64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

struct ParsedHash {
    int cost = 0;
    QByteArray salt, hash;
};

// Splits a stored value by fixed positions and gives nothing on any deviation. In "$p18$..." the
// characters at 2 and 3 give cost 18, the "$" at 4 is checked, and the 43 characters from 5 on
// decode to 12 salt and 20 hash bytes.
std::optional<ParsedHash> parseHash(const QString& stored) {
    // "$pNN$" + 43 characters
    if (stored.size() != 5 + 43 || !stored.startsWith(kMarker) || stored.at(4) != QLatin1Char('$')) return std::nullopt;
    bool ok = false;
    const int cost = stored.mid(2, 2).toInt(&ok);
    // The upper bound keeps 1 << cost inside a 32-bit int: 1 << 30 is 1,073,741,824, and one step
    // more would overflow.
    if (!ok || cost < 1 || cost > 30) return std::nullopt;
    // The abort flag turns a foreign character into a failure; by default Qt would skip it and
    // decode the rest.
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(5).toLatin1(), kB64 | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != kSaltBytes + kHashBytes) return std::nullopt;
    return ParsedHash{cost, decoded.decoded.left(kSaltBytes), decoded.decoded.mid(kSaltBytes)};
}

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

UserRow toUser(const QSqlRecord& r) {
    UserRow u;
    u.userName = text(r.value(QStringLiteral("UserName1")));
    u.password = r.value(QStringLiteral("Password1"));
    u.userType = r.value(QStringLiteral("UserType"));
    u.hintQuestion = r.value(QStringLiteral("HintQuestion"));
    u.hintAnswer = r.value(QStringLiteral("HintAnswer"));
    u.comboList = r.value(QStringLiteral("ComboList"));
    return u;
}

}  // namespace

QString MakePasswordHash(const QString& password, int cost) {
    // The same range as in parseHash, so a hash made here can be read back.
    if (cost < 1 || cost > 30) throw std::invalid_argument("password cost out of range");
    // A fresh salt makes two hashes of one password differ, so a check must derive again with the
    // stored salt and cannot compare two results of this function.
    const QByteArray salt = platform::secureRandomBytes(kSaltBytes);
    const QByteArray hash = platform::pbkdf2Sha256(password, salt, 1 << cost, kHashBytes);
    // The cost is padded to two digits, 5 becoming "05", which keeps the second "$" at position 4
    // where parseHash expects it.
    return kMarker + QStringLiteral("%1").arg(cost, 2, 10, QLatin1Char('0')) + QLatin1Char('$') +
           QString::fromLatin1((salt + hash).toBase64(kB64));
}

bool isPasswordHash(const QString& stored) { return stored.startsWith(kMarker) && parseHash(stored).has_value(); }

PasswordCheck CheckPassword(const QString& typed, const QVariant& stored) {
    if (stored.isNull() || !stored.isValid()) return {};
    const QString s = stored.toString();
    // The marker alone decides the path: a value that starts with it but does not parse is a
    // mismatch and is never compared as clear text.
    if (s.startsWith(kMarker)) {
        const auto p = parseHash(s);
        if (!p) return {};
        // Cost and salt come from the stored value, so hashes made with another cost still match
        // after kPasswordCost changes.
        const QByteArray again = platform::pbkdf2Sha256(typed, p->salt, 1 << p->cost, kHashBytes);
        return {platform::constantTimeEqual(again, p->hash), false};
    }
    // A clear value of older data: accepted once, then replaced by its hash.
    const bool match = platform::constantTimeEqual(typed.toUtf8(), s.toUtf8());
    return {match, match};
}

std::optional<UserRow> findUser(Connection& c, const QString& userName) {
    const platform::Condition same = c.dialect().sameText(QStringLiteral("UserName1"), userName);
    const auto rows = platform::select(c, QStringLiteral("SELECT * FROM USERMASTER WHERE ") + same.sql, same.params);
    if (rows.empty()) return std::nullopt;
    return toUser(rows.front());
}

bool IsValidUserID(Connection& c, const QString& userName) {
    const platform::Condition same = c.dialect().sameText(QStringLiteral("UserName1"), userName);
    // Selects the constant 1, so a valid result means that a row exists whatever its columns hold.
    return platform::scalar(c, QStringLiteral("SELECT 1 FROM USERMASTER WHERE ") + same.sql, same.params).isValid();
}

QStringList userNames(Connection& c) {
    QStringList out;
    for (const QSqlRecord& r : platform::select(c, QStringLiteral("SELECT UserName1 FROM USERMASTER")))
        out << text(r.value(0));
    return out;
}

int userCount(Connection& c) {
    return platform::scalar(c, QStringLiteral("SELECT COUNT(*) FROM USERMASTER")).toInt();
}

std::optional<QString> userWithoutLogin(Connection& c) {
    // Two rows are enough to tell a single user from several. No users, two users, or one with a
    // non-blank password all give nothing; a Null password reads as empty.
    const auto rows = platform::select(c, QStringLiteral("SELECT UserName1, Password1 FROM USERMASTER") + c.dialect().limit(2));
    if (rows.size() != 1 || !text(rows.front().value(QStringLiteral("Password1"))).trimmed().isEmpty()) return std::nullopt;
    return text(rows.front().value(QStringLiteral("UserName1")));
}

bool isSuperUser(Connection& c, const QString& userName) {
    const auto u = findUser(c, userName);
    return u && isSuperUserType(u->userType);
}

bool isSuperUserLogin(Connection& c, const QString& userName, const QString& password) {
    // The login check comes first, so a matching clear password is replaced by its hash even when
    // the user then proves not to be a super user.
    return verifyLogin(c, userName, password) == LoginResult::Ok && isSuperUser(c, userName);
}

UserLookup lookUpUser(Connection& c, const QString& userName) {
    return IsValidUserID(c, userName) ? UserLookup::Known : UserLookup::Unknown;
}

std::optional<Row> loadUser(Connection& c, const QString& userName) {
    const auto u = findUser(c, userName);
    if (!u) return std::nullopt;
    // A flag shows ticked only for the number 1; Null, 0 and anything else leave it unticked.
    auto flag = [](const QVariant& v) { return !v.isNull() && AccLib::ReadNumber(v.toString()) == 1 ? 1 : 0; };
    Row r{{"UserName1", u->userName}, {"UserType", flag(u->userType)}, {"ComboList", flag(u->comboList)}};
    if (!u->hintQuestion.isNull()) r.set(QStringLiteral("HintQuestion"), u->hintQuestion.toString());
    if (!u->hintAnswer.isNull()) r.set(QStringLiteral("HintAnswer"), u->hintAnswer.toString());
    return r;
}

UserCheck checkUser(const Row& user, const QString& password1, const QString& password2, bool exists, bool addOnly) {
    if (user.text(QStringLiteral("UserName1")).trimmed().isEmpty()) return UserCheck::NoUserId;
    if (exists && addOnly) return UserCheck::IdExists;
    // Tests the boxes untrimmed: a single blank typed into one counts as an attempt to change the
    // password and ends in NoPassword or NotConfirmed. chosenPassword uses the same condition, and
    // the two must stay in step.
    const bool keepPassword = exists && password1.isEmpty() && password2.isEmpty();
    if (!keepPassword) {
        const QString p1 = password1.trimmed(), p2 = password2.trimmed();
        if (p1.isEmpty()) return UserCheck::NoPassword;
        if (p2 != p1) return UserCheck::NotConfirmed;
        // Counts the trimmed text, which is what chosenPassword hands on: " abc12 " has 5
        // characters left and is too short.
        if (p1.size() < kMinPasswordLength) return UserCheck::TooShort;
    }
    if (user.text(QStringLiteral("HintQuestion")).trimmed().isEmpty()) return UserCheck::NoQuestion;
    if (user.text(QStringLiteral("HintAnswer")).trimmed().isEmpty()) return UserCheck::NoAnswer;
    return UserCheck::Ok;
}

QString chosenPassword(const QString& password1, const QString& password2, bool exists) {
    if (exists && password1.isEmpty() && password2.isEmpty()) return {};
    return password1.trimmed();
}

void saveUser(Connection& c, const Row& user, const QString& password, bool exists) {
    const QString id = user.text(QStringLiteral("UserName1")).trimmed();
    auto flagText = [&](const char* column) {
        return user.number(QString::fromLatin1(column)) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    };
    Row row{{"UserType", flagText("UserType")},
            {"HintQuestion", user.text(QStringLiteral("HintQuestion")).trimmed()},
            {"HintAnswer", user.text(QStringLiteral("HintAnswer")).trimmed()},
            {"ComboList", flagText("ComboList")}};
    // Leaving the column out of the row is what keeps an existing password through the update. A
    // new user gets a hash in every case. It is derived before the transaction opens.
    if (!password.isEmpty() || !exists) row.set(QStringLiteral("Password1"), MakePasswordHash(password));
    platform::checkRow(QStringLiteral("USERMASTER"), row);
    platform::Transaction tx(c);
    if (exists) {
        platform::updateRows(c, QStringLiteral("USERMASTER"), row, Row{{"UserName1", id}});
    } else {
        // A new user's id fills both columns; a later update touches neither, so saving cannot
        // rename a user.
        row.set(QStringLiteral("UserCode"), id).set(QStringLiteral("UserName1"), id);
        platform::insertRow(c, QStringLiteral("USERMASTER"), row);
    }
    tx.commit();
}

void deleteUser(Connection& c, const QString& userName) {
    // One transaction covers both tables, so a failure at the second delete does not leave a user
    // stripped of his rights rows.
    platform::Transaction tx(c);
    platform::deleteRows(c, QStringLiteral("USERRIGHT"), {{"USERNAME1", userName}});
    platform::deleteRows(c, QStringLiteral("USERMASTER"), {{"UserName1", userName}});
    tx.commit();
}

void setPassword(Connection& c, const QString& userName, const QString& newPassword) {
    // Deriving the hash takes 2^18 = 262,144 iterations at the default cost, so it is done before
    // the transaction starts.
    const Row row{{"Password1", MakePasswordHash(newPassword)}};
    platform::Transaction tx(c);
    platform::updateRows(c, QStringLiteral("USERMASTER"), row, Row{{"UserName1", userName}});
    tx.commit();
}

LoginResult verifyLogin(Connection& c, const QString& userName, const QString& typed) {
    const auto u = findUser(c, userName);
    if (!u) return LoginResult::UnknownUser;
    const PasswordCheck check = CheckPassword(typed, u->password);
    if (!check.match) return LoginResult::WrongPassword;
    // Renewal is part of the login: if storing the hash throws, the caller gets the exception and
    // not Ok.
    if (check.renew) setPassword(c, userName, typed);
    return LoginResult::Ok;
}

bool mayChangePasswordOf(Connection& c, const QString& loggedIn, const QString& userName) {
    switch (kindOf(readAccess(c, loggedIn))) {
    case UserKind::NoUsers:
    case UserKind::Super: return true;
    case UserKind::Ordinary: return loggedIn.compare(userName, Qt::CaseInsensitive) == 0;
    case UserKind::NotLoggedIn: return false;
    }
    return false;
}

PasswordChange changePassword(Connection& c, const QString& loggedIn, const QString& userName, const QString& oldPassword,
                              const QString& newPassword, const QString& confirmation) {
    const auto user = findUser(c, userName);
    // An unknown user and a missing permission give the same answer. A super user passes this step
    // for anyone but still needs that user's old password in the next.
    if (!user || !mayChangePasswordOf(c, loggedIn, userName)) return PasswordChange::InvalidUser;
    if (!CheckPassword(oldPassword, user->password).match) return PasswordChange::WrongOldPassword;
    if (newPassword != confirmation) return PasswordChange::NotConfirmed;
    if (newPassword.trimmed().size() < kMinPasswordLength) return PasswordChange::TooShort;
    // Writes under the id as stored, not as typed. The renew result of the check above can be
    // ignored because this replaces the value anyway.
    setPassword(c, user->userName, newPassword);
    return PasswordChange::Ok;
}

std::vector<UserRightRow> readRights(Connection& c, const QString& userName) {
    std::vector<UserRightRow> out;
    // Only groups listed in kRightGroups are read; their count is not applied, so a row with a
    // higher index is returned too.
    for (const RightGroup& g : kRightGroups) {
        const auto rows = platform::select(
            c, QStringLiteral("SELECT MENUINDEX, MENUSTATUS FROM USERRIGHT WHERE USERNAME1 = ? AND MENUNAME = ? ORDER BY MENUINDEX"),
            {userName, QString::fromLatin1(g.name)});
        const auto [index, menuStatus] = platform::columnPositions(rows, "MENUINDEX", "MENUSTATUS");
        for (const QSqlRecord& r : rows) {
            const QVariant status = r.value(menuStatus);
            // A Null status becomes 0, which does not deny the button.
            out.push_back({QString::fromLatin1(g.name), r.value(index).toInt(), status.isNull() ? 0 : status.toInt()});
        }
    }
    return out;
}

void writeRights(Connection& c, const QString& userName, const std::vector<UserRightRow>& rows) {
    platform::Transaction tx(c);
    // Clears the user's rows of every group, so the caller must pass the full set and not just the
    // changed ones; an empty list leaves him with none.
    platform::deleteRows(c, QStringLiteral("USERRIGHT"), {{"USERNAME1", userName}});
    for (const UserRightRow& r : rows)
        platform::insertRow(c, QStringLiteral("USERRIGHT"),
                            {{"USERNAME1", userName}, {"MENUNAME", r.group}, {"MENUINDEX", r.index}, {"MENUSTATUS", r.status}});
    tx.commit();
}

}  // namespace admin
