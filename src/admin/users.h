#pragma once
// Users of the system (USERMASTER), their stored master passwords, the login check, the
// password change and the per-user rights rows (USERRIGHT). Everything runs on the master
// connection handed in; rows are written by column name and every value reaches the statements
// as a parameter. User ids compare without regard to letter case, as the columns do.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "platform/rows.h"

namespace admin {

// ---- Stored password form ----------------------------------------------------------------
// "$p" + two-digit cost + "$" + base64url(12-byte salt, 20-byte PBKDF2-HMAC-SHA-256 hash), no
// padding: 48 characters, inside the 50 of Password1. The iterations are 2^cost.
inline constexpr int kPasswordCost = 18;
QString MakePasswordHash(const QString& password, int cost = kPasswordCost);

struct PasswordCheck {
    bool match = false;
    bool renew = false;  // a clear value from older data matched: store its hash instead
};
// `stored` is the Password1 value as read; Null never matches.
PasswordCheck CheckPassword(const QString& typed, const QVariant& stored);
bool isPasswordHash(const QString& stored);

// ---- Users -------------------------------------------------------------------------------
struct UserRow {
    QString userName;
    QVariant password;  // as stored
    QVariant userType;
    QVariant hintQuestion;
    QVariant hintAnswer;
    QVariant comboList;
};

std::optional<UserRow> findUser(platform::Connection& c, const QString& userName);
bool IsValidUserID(platform::Connection& c, const QString& userName);
// A user the rights form names: known or not.
enum class UserLookup { Known, Unknown };
UserLookup lookUpUser(platform::Connection& c, const QString& userName);
QStringList userNames(platform::Connection& c);
int userCount(platform::Connection& c);
// The user whose session opens without the login window: the only stored user, when he has no
// password (there is nothing to check). None while two or more users are stored or the only one
// has a password: a login left unchecked would let anyone in.
std::optional<QString> userWithoutLogin(platform::Connection& c);

// A super user by the main menu's reading of USERTYPE (admin::isSuperUserType).
bool isSuperUser(platform::Connection& c, const QString& userName);
// Whether the id and password are those of a super user (a clear password is renewed as at login).
bool isSuperUserLogin(platform::Connection& c, const QString& userName, const QString& password);

// ---- The user form's record ----------------------------------------------------------------
// The user as the form shows him, by USERMASTER column: UserName1, HintQuestion and HintAnswer
// (absent when Null), UserType and ComboList as 1 when their number is 1, else 0.
std::optional<platform::Row> loadUser(platform::Connection& c, const QString& userName);

// What a save needs before it writes, checked in this order. `user` holds the trimmed
// UserName1, HintQuestion and HintAnswer; the passwords are the boxes' texts as typed.
enum class UserCheck { Ok, NoUserId, IdExists, NoPassword, NotConfirmed, TooShort, NoQuestion, NoAnswer };
inline constexpr int kMinPasswordLength = 6;
// `addOnly`: the form opened from the login window, which never changes a stored user.
UserCheck checkUser(const platform::Row& user, const QString& password1, const QString& password2, bool exists,
                    bool addOnly);
// The password a save stores: the first box without blanks at either end; empty (the stored
// one stays) for an existing user whose two boxes are both empty.
QString chosenPassword(const QString& password1, const QString& password2, bool exists);
// Inserts a new user or updates the existing one (one transaction). `user` as checkUser takes
// it, with UserType and ComboList 1 or 0; `password` empty keeps the stored one of an existing
// user.
void saveUser(platform::Connection& c, const platform::Row& user, const QString& password, bool exists);
// Removes the user and his rights rows together, so that the id created again starts clean.
void deleteUser(platform::Connection& c, const QString& userName);
// Stores the hash of `newPassword` as the user's Password1.
void setPassword(platform::Connection& c, const QString& userName, const QString& newPassword);

enum class LoginResult { Ok, UnknownUser, WrongPassword };
// Looks the user up, checks the typed password as typed and replaces a matching clear value by
// its hash.
LoginResult verifyLogin(platform::Connection& c, const QString& userName, const QString& typed);

// ---- Password change ------------------------------------------------------------------------
enum class PasswordChange { Ok, InvalidUser, WrongOldPassword, NotConfirmed, TooShort };
// Whether `loggedIn` may change the password of `userName`: a super user (or anyone while no
// user exists) any, an ordinary user only his own.
bool mayChangePasswordOf(platform::Connection& c, const QString& loggedIn, const QString& userName);
// The checks of a change, in order (the old password as typed, the confirmation exactly, the
// user form's minimum length, so that a change cannot weaken a password below it), then the
// new password stored as typed when all pass.
PasswordChange changePassword(platform::Connection& c, const QString& loggedIn, const QString& userName,
                              const QString& oldPassword, const QString& newPassword, const QString& confirmation);

// ---- Rights -------------------------------------------------------------------------------
struct RightGroup {
    const char* name;  // MENUNAME
    int count;         // check boxes 0 .. count-1
};
inline constexpr std::array<RightGroup, 5> kRightGroups{{
    {"MASTER", 15}, {"INVERNTORY", 16}, {"REPORT", 12}, {"SUBREPORT", 12}, {"ACCOUNT", 7}}};

struct UserRightRow {
    QString group;
    int index = 0;
    int status = 0;  // 1 denies the button
};
// The user's rows, group by group in kRightGroups order, ascending index.
std::vector<UserRightRow> readRights(platform::Connection& c, const QString& userName);
// Replaces the user's rows by `rows` (one transaction).
void writeRights(platform::Connection& c, const QString& userName, const std::vector<UserRightRow>& rows);

}  // namespace admin
