// The stored form of master passwords: salted PBKDF2 text within the 50 characters of
// Password1, constant-time checks, and clear values of older data accepted once.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "admin/users.h"

using namespace admin;

TEST(UsersPassword, HashFitsColumnAndIsSaltedFreshEachTime) {
    const QString a = MakePasswordHash(QStringLiteral("secret1"));
    const QString b = MakePasswordHash(QStringLiteral("secret1"));
    EXPECT_LE(a.size(), 50);
    EXPECT_TRUE(a.startsWith(QStringLiteral("$p")));
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.contains(QStringLiteral("secret1")));
    for (const QString& h : {a, b}) {
        const PasswordCheck ok = CheckPassword(QStringLiteral("secret1"), h);
        EXPECT_TRUE(ok.match);
        EXPECT_FALSE(ok.renew);
    }
}

TEST(UsersPassword, CheckCases) {
    const QString hash = MakePasswordHash(QStringLiteral("Abc 123"), 4);
    struct Case {
        const char* typed;
        QVariant stored;
        bool match, renew;
    } cases[] = {
        {"Abc 123", hash, true, false},
        {"abc 123", hash, false, false},          // case sensitive
        {"Abc 123 ", hash, false, false},         // a trailing blank counts
        {"", hash, false, false},
        {"plain!", QStringLiteral("plain!"), true, true},  // older clear value: accepted, renew
        {"plain", QStringLiteral("plain!"), false, false},
        {"PLAIN!", QStringLiteral("plain!"), false, false},
        {"", QVariant(), false, false},           // Null never matches
        {"", QStringLiteral(""), true, true},     // an empty clear value matches only the empty text
    };
    for (const Case& c : cases) {
        const PasswordCheck r = CheckPassword(QString::fromLatin1(c.typed), c.stored);
        EXPECT_EQ(r.match, c.match) << c.typed << " vs " << c.stored.toString().toStdString();
        EXPECT_EQ(r.renew, c.renew) << c.typed;
    }
}

TEST(UsersPassword, DamagedHashNeverMatches) {
    QString hash = MakePasswordHash(QStringLiteral("secret1"), 4);
    QString flipped = hash;
    flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_FALSE(CheckPassword(QStringLiteral("secret1"), flipped).match);
    EXPECT_FALSE(CheckPassword(QStringLiteral("secret1"), hash.left(30)).match);
    // A marked value is never taken for a clear one.
    EXPECT_FALSE(CheckPassword(hash.left(30), hash.left(30)).match);
}

TEST(UsersPassword, DefaultWorkFactorIsReal) {
    QElapsedTimer t;
    t.start();
    const QString h = MakePasswordHash(QStringLiteral("x"));
    EXPECT_GE(h.mid(2, 2).toInt(), kPasswordCost);
    std::printf("hash time %lld ms\n", static_cast<long long>(t.elapsed()));
}
