// Letter case: both engines take the same pairs of names as the same name, as PostgreSQL's
// citext does (lower() of each side, one character for one), in comparisons, the row writer's
// keys, LIKE and the text searches; the embedded engine's searches keep their indexes.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/db.h"
#include "platform/lettercase.h"
#include "platform/rows.h"
#include "support/fixture.h"
#include "support/texts.h"

using platform::Connection;
using platform::Engine;

namespace {
// What PostgreSQL answers for 'a'::citext = 'b' (server with a UTF-8 character type).
struct Pair {
    const char* stored;
    const char* typed;
    bool same;
};
const Pair kPairs[] = {
    {"café", "CAFÉ", true},
    {"ÄRGER", "ärger", true},
    {"Ölmühle", "ÖLMÜHLE", true},
    {"ǅemal", "ǆEMAL", true},       // title-case digraph
    {"İZMİR", "izmir", true},       // dotted capital I lowers to i
    {"\u212Aelvin", "kelvin", true},  // Kelvin sign lowers to k
    {"ẞ", "ß", true},
    {"APPLE", "apple", true},
    {"straße", "STRASSE", false},   // one letter for one: ß stays ß
    {"ΟΔΟΣ", "οδος", false},        // Σ lowers to σ, not to the final ς
    {"cafe", "café", false},
    {"ärger", "arger", false},
};

TEST(LetterCase, FoldsOneCharacterForOneAsTheServerDoes) {
    for (const Pair& p : kPairs)
        EXPECT_EQ(platform::sameLetters(s(p.stored), s(p.typed)), p.same) << p.stored << " / " << p.typed;
    EXPECT_EQ(platform::foldCase(s("ÉCOLE İ \u212A")), s("école i k"));
    // LIKE's wildcards and escape, over all letters.
    EXPECT_TRUE(platform::likeMatches(s("%é_É%"), s("CAFÉ ÉTÉ")));
    EXPECT_FALSE(platform::likeMatches(s("%é_e%"), s("CAFÉ ÉTÉ")));
    EXPECT_TRUE(platform::likeMatches(s("100\\%"), s("100%"), QLatin1Char('\\')));
    EXPECT_FALSE(platform::likeMatches(s("100\\%"), s("1000"), QLatin1Char('\\')));
    EXPECT_FALSE(platform::likeMatches(s("ärger_"), s("ÄRGER")));
}

class LetterCaseEngines : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        vt::ensureApp();
        if (GetParam() == Engine::PostgreSQL) VT_REQUIRE_PG();
        c.setSettings(vt::scratchSettings(GetParam(), dir.path()));
        c.open();
        c.dialect().prepareDatabase(c);
        platform::execute(c, QStringLiteral("CREATE TABLE T (ID INTEGER, NAME %1)").arg(c.dialect().textType(50)));
        platform::execute(c, QStringLiteral("CREATE INDEX IX_T_NAME ON T (NAME)"));
    }
    int id(const QString& sql, const platform::Params& p) { return platform::scalar(c, sql, p).toInt(); }
    QTemporaryDir dir;
    Connection c;
};

TEST_P(LetterCaseEngines, NamesCompareAsOnTheServer) {
    const platform::Dialect& d = c.dialect();
    int n = 0;
    for (const Pair& p : kPairs) {
        ++n;
        platform::execute(c, QStringLiteral("DELETE FROM T"));
        platform::insertRow(c, QStringLiteral("T"), {{"ID", n}, {"NAME", s(p.stored)}});
        const QString typed = s(p.typed);
        const int want = p.same ? n : 0;
        const QString why = QStringLiteral("%1 / %2").arg(s(p.stored), typed);
        // Equality, through the dialect and through the row writer's keys.
        const platform::Condition same = d.sameText(QStringLiteral("NAME"), typed);
        EXPECT_EQ(id(QStringLiteral("SELECT ID FROM T WHERE ") + same.sql, same.params), want) << qPrintable(why);
        EXPECT_EQ(platform::selectRows(c, QStringLiteral("T"), {{"NAME", typed}}).size(), p.same ? 1u : 0u)
            << qPrintable(why);
        // LIKE, "starts with" on the name's first letters, and the same with the whole name.
        EXPECT_EQ(id(QStringLiteral("SELECT ID FROM T WHERE ") + d.likeEscaped(QStringLiteral("NAME")),
                     {platform::likeLiteral(typed)}),
                  want)
            << qPrintable(why);
        const platform::Condition begins = d.startsWithText(QStringLiteral("NAME"), typed);
        EXPECT_EQ(id(QStringLiteral("SELECT ID FROM T WHERE ") + begins.sql, begins.params), want) << qPrintable(why);
    }
}

TEST_P(LetterCaseEngines, SearchesFindEveryCaseOfTheirLetters) {
    const platform::Dialect& d = c.dialect();
    const char* names[] = {"CAFÉ ÉCLAIR", "café noir", "Ärger-Tee", "ÖLMÜHLE ÄPFEL", "kiwi", "\u212Aaki", "İNCİR", "cafe"};
    int n = 0;
    for (const char* name : names) platform::insertRow(c, QStringLiteral("T"), {{"ID", ++n}, {"NAME", s(name)}});
    Connection& conn = c;
    platform::Transaction tx(conn);
    for (const QString& st : d.containsIndexStatements(QStringLiteral("IX_T_TEXT"), QStringLiteral("T"), QStringLiteral("NAME")))
        platform::execute(c, st);
    // Texts of one or two characters are answered by the short index beside it.
    for (const QString& st :
         d.shortContainsIndexStatements(QStringLiteral("IX_T_TEXT"), QStringLiteral("T"), QStringLiteral("NAME")))
        platform::execute(c, st);
    tx.commit();
    auto ids = [&](const platform::Condition& w) {
        QStringList out;
        for (const QSqlRecord& r : platform::select(c, QStringLiteral("SELECT ID FROM T WHERE %1 ORDER BY ID").arg(w.sql), w.params))
            out << r.value(0).toString();
        return out.join(QLatin1Char(','));
    };
    struct Search {
        const char* text;
        const char* begins;
        const char* contains;
    };
    const Search searches[] = {
        {"café", "1,2", "1,2"},
        {"CAFÉ É", "1", "1"},
        {"ä", "3", "3,4"},
        {"äpfel", "", "4"},
        {"Ö", "4", "4"},
        {"k", "5,6", "5,6"},
        {"i", "7", "1,2,5,6,7"},
        {"éc", "", "1"},
        {"caf", "1,2,8", "1,2,8"},
    };
    for (const Search& q : searches) {
        EXPECT_EQ(ids(d.startsWithText(QStringLiteral("NAME"), s(q.text))), s(q.begins)) << "begins " << q.text;
        EXPECT_EQ(ids(d.containsText(QStringLiteral("IX_T_TEXT"), QStringLiteral("NAME"), s(q.text))), s(q.contains))
            << "contains " << q.text;
    }
}

// "Begins with" on a named table lists the same rows in the same order as the plain one, whether
// or not the table holds names whose letters beyond ASCII are spellings of the typed ones.
TEST_P(LetterCaseEngines, BeginsWithOnATableFindsWhatThePlainOneFinds) {
    const platform::Dialect& d = c.dialect();
    const char* names[] = {"kiwi", "KIWI JAM", "Kiwano", "kite", "ink", "INK POT", "item 5", "ITEM 50", "item 6",
                           "100% juice", "100 g", "a_b", "axb", "ÉCLAIR", "éclair", "zeta", "j"};
    const char* variants[] = {"Kiwi", "İNK", "İtem 55", "iTEM 5K"};
    const char* typed[] = {"kiwi", "KI", "k", "ink", "I", "item 5", "ITEM 5", "100%", "100", "a_", "éc", "É", "z", "q", ""};
    int n = 0;
    auto rows = [&](const platform::Condition& w) {
        QStringList out;
        for (const QSqlRecord& r : platform::select(c, QStringLiteral("SELECT ID FROM T WHERE %1 ORDER BY NAME, ID LIMIT 200").arg(w.sql), w.params))
            out << r.value(0).toString();
        return out.join(QLatin1Char(','));
    };
    for (bool withVariants : {false, true}) {
        for (const char* name : names) platform::insertRow(c, QStringLiteral("T"), {{"ID", ++n}, {"NAME", s(name)}});
        if (withVariants)
            for (const char* name : variants) platform::insertRow(c, QStringLiteral("T"), {{"ID", ++n}, {"NAME", s(name)}});
        for (const char* t : typed) {
            if (!*t) continue;
            const QString plain = rows(d.startsWithText(QStringLiteral("NAME"), s(t)));
            EXPECT_EQ(rows(d.startsWithTextIn(QStringLiteral("T"), QStringLiteral("NAME"), s(t))), plain) << t << " " << withVariants;
            EXPECT_EQ(rows(d.startsWithTextIn(QStringLiteral("T"), QStringLiteral("t.NAME"), s(t))), plain) << t;
            EXPECT_FALSE(plain.isEmpty() && QByteArray(t) == "kiwi") << "the table is filled";
        }
    }
    // What the variants add, worked out by hand: "İNK" begins with "ink", "İtem 55" with "item 5".
    EXPECT_EQ(platform::select(c, QStringLiteral("SELECT NAME FROM T WHERE %1 ORDER BY NAME, ID")
                                      .arg(d.startsWithTextIn(QStringLiteral("T"), QStringLiteral("NAME"), s("ink")).sql),
                               d.startsWithTextIn(QStringLiteral("T"), QStringLiteral("NAME"), s("ink")).params)
                  .size(),
              5u);  // "ink" and "INK POT" of both fills, and "İNK"
}

// The embedded engine answers the comparisons and searches from the column's index, whether the
// text is plain ASCII or not.
TEST(LetterCaseSqlite, ComparisonsAndPrefixSearchesUseTheIndex) {
    vt::ensureApp();
    QTemporaryDir dir;
    Connection c;
    platform::ConnectionSettings st;
    st.file = QDir(dir.path()).filePath(QStringLiteral("t.db"));
    st.createIfMissing = true;
    c.setSettings(st);
    c.open();
    const platform::Dialect& d = c.dialect();
    platform::execute(c, QStringLiteral("CREATE TABLE T (ID INTEGER, NAME %1)").arg(d.textType(50)));
    platform::execute(c, QStringLiteral("CREATE INDEX IX_T_NAME ON T (NAME)"));
    for (const char* text : {"apple", "café", "Ärger", "kiwi", "i"}) {
        for (const platform::Condition& w : {d.sameText(QStringLiteral("NAME"), s(text)), d.startsWithText(QStringLiteral("NAME"), s(text))}) {
            QStringList plan;
            for (const QSqlRecord& r : platform::select(c, QStringLiteral("EXPLAIN QUERY PLAN SELECT ID FROM T WHERE ") + w.sql, w.params))
                plan << r.value(QStringLiteral("detail")).toString();
            EXPECT_TRUE(plan.join(QLatin1Char(' ')).contains(QStringLiteral("INDEX IX_T_NAME"))) << text << ": " << qPrintable(plan.join(QLatin1Char(';')));
        }
    }
    // On a named table, the first rows of a text in ASCII come from one range walked in the
    // index's order: nothing collected and sorted first.
    for (const char* text : {"kiwi", "item 5", "apple", "x_%"}) {
        const platform::Condition w = d.startsWithTextIn(QStringLiteral("T"), QStringLiteral("NAME"), s(text));
        QStringList plan;
        for (const QSqlRecord& r : platform::select(c, QStringLiteral("EXPLAIN QUERY PLAN SELECT ID FROM T WHERE %1 ORDER BY NAME LIMIT 20").arg(w.sql), w.params))
            plan << r.value(QStringLiteral("detail")).toString();
        const QString p = plan.join(QLatin1Char(';'));
        ASSERT_FALSE(plan.isEmpty());
        EXPECT_TRUE(plan.front().startsWith(QStringLiteral("SEARCH T USING INDEX IX_T_NAME (NAME>? AND NAME<?)"))) << text << ": " << p.toStdString();
        EXPECT_FALSE(p.contains(QStringLiteral("TEMP B-TREE"))) << text << ": " << p.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, LetterCaseEngines, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return std::string(vt::engineName(info.param)); });

}  // namespace
