// The unique keys over names that people type refuse, in the database itself, a second name that
// is the same name to the server in any letters (not only A to Z), in both engines; and the
// embedded file stays readable and writable to the standard sqlite3 shell.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "core/globals.h"
#include "platform/lettercase.h"
#include "schema/builder.h"
#include "schema/schemarun.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace platform;

namespace {
schema::Targets allTargets() { return {&AccLib::gConn, &AccLib::gMasterConn, &AccLib::gTempConn}; }

struct KeyColumn {
    const char* table;
    const char* column;
    bool master;
};
// The keys over typed names.
const KeyColumn kKeys[] = {{"PRODUCT", "Icode", false}, {"IGROUP", "GCode", false}, {"HEAD", "AcNo", false},
                           {"PRODUCT_BR", "LOTNO", false}, {"USERMASTER", "USERNAME1", true}};

class LetterKeys : public vt::CompanyTest {
protected:
    Connection& conn(const KeyColumn& k) { return k.master ? AccLib::gMasterConn : AccLib::gConn; }
    void insert(const KeyColumn& k, const QString& v) {
        execute(conn(k), QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(s(k.table), s(k.column)), {v});
    }
    bool inserts(const KeyColumn& k, const QString& v) {
        try {
            insert(k, v);
            return true;
        } catch (const DbError&) {
            return false;
        }
    }
    bool updates(const KeyColumn& k, const QString& from, const QString& to) {
        try {
            execute(conn(k), QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(s(k.table), s(k.column)), {to, from});
            return true;
        } catch (const DbError&) {
            return false;
        }
    }
    int rows(const KeyColumn& k) { return scalar(conn(k), QStringLiteral("SELECT COUNT(*) FROM %1").arg(s(k.table))).toInt(); }
    void clear(const KeyColumn& k) { execute(conn(k), QStringLiteral("DELETE FROM %1").arg(s(k.table))); }
    // An older embedded file: no letter keys (and no letter table) yet.
    void dropLetterKeys() {
        for (Connection* c : {&AccLib::gConn, &AccLib::gMasterConn}) {
            for (const QSqlRecord& r : select(*c, s("SELECT name FROM sqlite_master WHERE type='trigger'"))) {
                const QString t = r.value(0).toString();
                if (t.startsWith(s("UX_")) && (t.endsWith(s("_LI")) || t.endsWith(s("_LA")) || t.endsWith(s("_LU")) || t.endsWith(s("_LD"))))
                    execute(*c, s("DROP TRIGGER ") + t);
            }
            execute(*c, s("DROP TABLE IF EXISTS LETTERKEYS"));
            execute(*c, s("DROP TABLE IF EXISTS LETTERCASE"));
        }
    }
};

// The embedded file's own tools: a file from before the keys, its letter table, the stock shell.
class LetterKeysEmbedded : public LetterKeys {};

// Second names through plain statements, so that only the database stands in the way, in each
// key: the first stored, then the second, in both orders of each pair.
TEST_P(LetterKeys, SecondNameInOtherLettersIsRefusedByTheKey) {
    const struct {
        const char* a;
        const char* b;
        bool sameName;
    } cases[] = {
        {"café", "CAFÉ", true},
        {"Café", "cAFé", true},
        {"ÄRGER", "ärger", true},
        {"İZMİR", "izmir", true},    // beyond ASCII, folding to ASCII
        {"İZMİR", "IZMIR", true},
        {"Kelvin\u212A", "KELVINk", true},  // the Kelvin sign is a "k"
        {"ẞ", "ß", true},
        {"STRAẞE", "straße", true},
        {"ÖL-1", "öl-1", true},
        {"straße", "STRASSE", false},  // one character is not two
        {"cafe", "café", false},       // an accent makes another letter
        {"Σ", "σ", true},
        {"ς", "σ", false},             // final sigma stays final, as lower() leaves it
        {"ı", "I", false},             // dotless i is its own letter in both cases
    };
    for (const KeyColumn& k : kKeys) {
        for (const auto& c : cases) {
            for (const auto& [first, second] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
                ASSERT_TRUE(inserts(k, s(first))) << k.table << " " << first;
                EXPECT_EQ(inserts(k, s(second)), !c.sameName) << k.table << ": " << first << " then " << second;
                EXPECT_EQ(rows(k), c.sameName ? 1 : 2) << k.table;
                clear(k);  // and the name is free again
            }
        }
    }
}

// A change of a stored name is checked as a new one; a name deleted may be stored again in any
// letters; a row may take its own name in other letters.
TEST_P(LetterKeys, UpdatesAndDeletesKeepTheKeyTrue) {
    for (const KeyColumn& k : kKeys) {
        insert(k, s("CAFÉ"));
        insert(k, s("tea"));
        insert(k, s("İZMİR"));
        EXPECT_FALSE(updates(k, s("tea"), s("café"))) << k.table;
        EXPECT_FALSE(updates(k, s("tea"), s("IZMIR"))) << k.table;   // to ASCII, held beyond it
        EXPECT_FALSE(updates(k, s("tea"), s("İzmİr"))) << k.table;
        EXPECT_TRUE(updates(k, s("CAFÉ"), s("Café"))) << k.table;    // its own name
        EXPECT_TRUE(updates(k, s("İZMİR"), s("izmir"))) << k.table;  // its own name, now in ASCII
        EXPECT_FALSE(updates(k, s("tea"), s("İZMİR"))) << k.table;   // beyond ASCII, held in it
        EXPECT_TRUE(updates(k, s("tea"), s("thé"))) << k.table;
        EXPECT_FALSE(inserts(k, s("THÉ"))) << k.table;
        // The old name of a changed row is free.
        EXPECT_TRUE(inserts(k, s("TEA"))) << k.table;
        // Deleted, then stored again in other letters.
        execute(conn(k), QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(s(k.table), s(k.column)), {s("café")});
        EXPECT_TRUE(inserts(k, s("CAFÉ"))) << k.table;
        EXPECT_FALSE(inserts(k, s("café"))) << k.table;
        execute(conn(k), QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(s(k.table), s(k.column)), {s("izmir")});
        EXPECT_TRUE(inserts(k, s("İZMİR"))) << k.table;
        EXPECT_EQ(rows(k), 4) << k.table;
        // A name changed to Null and back.
        EXPECT_TRUE(updates(k, s("İZMİR"), QString())) << k.table;
        EXPECT_TRUE(inserts(k, s("izmir"))) << k.table;
        clear(k);
    }
}

// A file from before the letter keys holding two such names: the run reports them as it reports
// any key the stored rows break, builds every other key, and completes; once the names are
// mended the next run makes the key.
TEST_P(LetterKeysEmbedded, StoredDuplicateIsReportedAndTheRunCompletes) {
    dropLetterKeys();
    company("INSERT INTO PRODUCT (Icode) VALUES (?)", {s("CAFÉ1")});
    company("INSERT INTO PRODUCT (Icode) VALUES (?)", {s("café1")});
    company("INSERT INTO HEAD (AcNo) VALUES (?)", {s("İZMİR")});
    company("INSERT INTO HEAD (AcNo) VALUES (?)", {s("izmir")});
    company("INSERT INTO IGROUP (GCode) VALUES (?)", {s("ÖL")});
    const platform::Notices said = schema::runAndReport(allTargets());
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].text, s("These values are stored more than once, so they are not made unique:\nPRODUCT (Icode)\nHEAD (AcNo)"));
    EXPECT_EQ(said[1].text, s("Process Complete "));
    // The other keys hold, the ones left out do not.
    EXPECT_THROW(company("INSERT INTO IGROUP (GCode) VALUES (?)", {s("öl")}), DbError);
    master("INSERT INTO USERMASTER (USERNAME1) VALUES (?)", {s("JÖRG")});
    EXPECT_THROW(master("INSERT INTO USERMASTER (USERNAME1) VALUES (?)", {s("jörg")}), DbError);
    company("INSERT INTO PRODUCT (Icode) VALUES (?)", {s("ÇA")});
    EXPECT_NO_THROW(company("INSERT INTO PRODUCT (Icode) VALUES (?)", {s("ça")}));
    // Mended, and run again.
    company("DELETE FROM PRODUCT WHERE Icode IN (?, ?)", {s("café1"), s("ça")});
    company("UPDATE HEAD SET AcNo = ? WHERE AcNo = ?", {s("izmir2"), s("izmir")});
    const schema::RunReport r = schema::runSchema(allTargets());
    EXPECT_TRUE(r.skippedKeys.isEmpty()) << r.skippedKeys.join(',').toStdString();
    EXPECT_THROW(company("INSERT INTO PRODUCT (Icode) VALUES (?)", {s("café1")}), DbError);
    EXPECT_THROW(company("INSERT INTO HEAD (AcNo) VALUES (?)", {s("IZMIR")}), DbError);
    EXPECT_EQ(schema::runSchema(allTargets()).statements, 0);
}

// The letter table in a file is the program's: one that differs (another C library's letters,
// a row lost) is laid down again with every letter key, which then holds.
TEST_P(LetterKeysEmbedded, ChangedLetterTableIsLaidDownAgain) {
    company("INSERT INTO HEAD (AcNo) VALUES (?)", {s("ÉTÉ")});
    company("DELETE FROM LETTERCASE WHERE Letter = ?", {s("É")});
    EXPECT_GT(schema::runSchema(allTargets()).statements, 0);
    EXPECT_THROW(company("INSERT INTO HEAD (AcNo) VALUES (?)", {s("été")}), DbError);
    EXPECT_EQ(scalar(AccLib::gConn, s("SELECT COUNT(*) FROM LETTERCASE")).toInt(), int(platform::lowerCasePairs().size()));
}

// The stock shell, which knows none of the program's functions: the file holding such names is
// sound to its integrity check, and the keys refuse its writes too.
TEST_P(LetterKeysEmbedded, StandardShellFindsTheFileSoundAndMeetsTheKeys) {
    const QString shell = QStandardPaths::findExecutable(s("sqlite3"));
    ASSERT_FALSE(shell.isEmpty()) << "the sqlite3 shell (package sqlite3) is not installed";
    for (const KeyColumn& k : kKeys)
        for (const char* name : {"CAFÉ", "ÄRGER", "İZMİR", "Kelvin\u212A", "ẞ", "straße", "STRASSE", "cafe"}) insert(k, s(name));
    const QString file = AccLib::gConn.settings().file, masterFile = AccLib::gMasterConn.settings().file;
    AccLib::gConn.close();
    AccLib::gMasterConn.close();
    const auto run = [&](const QString& f, const QString& sql) {
        QProcess p;
        p.start(shell, {f, sql});
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed()};
    };
    for (const QString& f : {file, masterFile}) EXPECT_EQ(run(f, s("PRAGMA integrity_check;")).second, s("ok")) << f.toStdString();
    const auto refused = run(file, s("INSERT INTO HEAD (AcNo) VALUES ('izmir');"));
    EXPECT_NE(refused.first, 0);
    EXPECT_TRUE(refused.second.contains(s("UNIQUE constraint failed"))) << refused.second.toStdString();
    EXPECT_NE(run(file, s("INSERT INTO IGROUP (GCode) VALUES ('ärger');")).first, 0);
    EXPECT_NE(run(masterFile, s("UPDATE USERMASTER SET USERNAME1 = 'café' WHERE USERNAME1 = 'cafe';")).first, 0);
    EXPECT_EQ(run(file, s("INSERT INTO HEAD (AcNo) VALUES ('új'); DELETE FROM HEAD WHERE AcNo = 'CAFÉ'; "
                          "INSERT INTO HEAD (AcNo) VALUES ('café');")).first, 0);
    EXPECT_EQ(run(file, s("SELECT COUNT(*) FROM HEAD;")).second, s("9"));
    EXPECT_EQ(run(file, s("PRAGMA integrity_check;")).second, s("ok"));
}

VT_BOTH_ENGINES(LetterKeys);
VT_EMBEDDED_ONLY(LetterKeysEmbedded);

}  // namespace
