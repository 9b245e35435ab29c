// Names that differ only in the case of letters beyond A to Z are one name in both engines, as on
// the server: a second product code, account name or category code so written is refused, a
// look-up by name finds the stored one; and the embedded file stays sound to the standard shell.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "admin/users.h"
#include "core/globals.h"
#include "masters/accounts.h"
#include "masters/codegen.h"
#include "masters/makers.h"
#include "masters/products.h"
#include "support/fixture.h"
#include "support/texts.h"

using namespace masters;

namespace {
class LetterCaseMasters : public vt::CompanyTest {
protected:
    platform::Connection& c() { return AccLib::gConn; }
    platform::Row item(const QString& code, const QString& name) {
        return {{"ICode", code}, {"IName", name}, {"IGroup", s("Café")}, {"Packing", s("PCS")}, {"STax", s("S0%")},
                {"PTax", s("P0%")}, {"LotNo", s("")}, {"OpQty", 0.0}, {"Company", s("Ölmühle")}, {"Weighingscale", 0}};
    }
    int count(const QString& sql) { return platform::scalar(c(), sql).toInt(); }
};

TEST_P(LetterCaseMasters, SecondNameDifferingOnlyInCaseIsRefused) {
    // Products: the code is the key.
    ASSERT_EQ(saveProduct(c(), item(s("CAFÉ1"), s("Café au lait")), true).result, ProductSave::Inserted);
    EXPECT_EQ(saveProduct(c(), item(s("café1"), s("other")), true).result, ProductSave::CodeExists);
    EXPECT_TRUE(productExists(c(), s("Café1")));
    EXPECT_FALSE(productExists(c(), s("CAFE1")));  // an unaccented letter is another letter
    // Saving in edit mode with the code in other letters updates the one stored row.
    EXPECT_EQ(saveProduct(c(), item(s("café1"), s("Café crème")), false).result, ProductSave::Updated);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM PRODUCT")), 1);
    EXPECT_EQ(platform::scalar(c(), s("SELECT IName FROM PRODUCT")).toString(), s("Café crème"));
    // Its category, looked up by name, and the products in it.
    ASSERT_EQ(addCategory(c(), s("CF"), s("Café")), CategoryAdd::Added);
    EXPECT_EQ(storedCategoryName(c(), s("café")).value_or(QString()), s("CAFÉ"));
    EXPECT_EQ(productsInCategory(c(), s("café")), 1);
    // Renaming the category carries the new name into its products, found in any letter case.
    updateCategory(c(), s("CF"), s("Cafés"), s("café"));
    EXPECT_EQ(productsInCategory(c(), s("CAFÉS")), 1);

    // Accounts: the name must be new, and the code is the key.
    ASSERT_EQ(saveAccount(c(), {{"AcNo", s("ÄR001")}, {"AcName", s("Ärger Bäckerei")}, {"GName", s("SUNDRY DEBTORS")}}, true),
              SaveOutcome::Inserted);
    EXPECT_TRUE(accountNameExists(c(), s("ärger bäckerei")));
    EXPECT_TRUE(accountNameExists(c(), s("ÄRGER BÄCKEREI")));
    EXPECT_FALSE(accountNameExists(c(), s("Arger Backerei")));
    EXPECT_EQ(saveAccount(c(), {{"AcNo", s("är001")}, {"AcName", s("x")}, {"GName", s("SUNDRY DEBTORS")}}, true),
              SaveOutcome::CodeTaken);
    EXPECT_EQ(makers::accountNoByName(c(), s("ärger bäckerei")).value_or(QString()), s("ÄR001"));

    // Categories: the code is the key.
    ASSERT_EQ(addCategory(c(), s("ÖL"), s("Öle")), CategoryAdd::Added);
    EXPECT_EQ(addCategory(c(), s("öl"), s("other")), CategoryAdd::CodeTaken);
    EXPECT_TRUE(codeTaken(c(), kCategoryCodes, s("Öl")));
    ASSERT_TRUE(readCategory(c(), s("öl")).has_value());
    EXPECT_EQ(readCategory(c(), s("öl"))->name, s("ÖLE"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM IGROUP WHERE GName = 'ÖLE'")), 1);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM IGROUP WHERE GName = 'OTHER'")), 0);

    // "STRASSE" and "straße" stay two names, as on the server.
    ASSERT_EQ(addCategory(c(), s("STRASSE"), s("a")), CategoryAdd::Added);
    EXPECT_EQ(addCategory(c(), s("straße"), s("b")), CategoryAdd::Added);
}

TEST_P(LetterCaseMasters, UserIdsAreOneNameInAnyCase) {
    platform::insertRow(AccLib::gMasterConn, s("USERMASTER"), {{"USERNAME1", s("JÖRG")}, {"USERTYPE", s("User")}});
    EXPECT_TRUE(admin::IsValidUserID(AccLib::gMasterConn, s("jörg")));
    ASSERT_TRUE(admin::findUser(AccLib::gMasterConn, s("Jörg")).has_value());
    EXPECT_FALSE(admin::IsValidUserID(AccLib::gMasterConn, s("jorg")));
}

// The standard sqlite3 shell reads a company file holding such names: its integrity check
// (index order and look-ups under its own built-in collations) passes.
class LetterCaseMastersEmbedded : public LetterCaseMasters {};

TEST_P(LetterCaseMastersEmbedded, StandardShellFindsTheFileSound) {
    const QString shell = QStandardPaths::findExecutable(s("sqlite3"));
    ASSERT_FALSE(shell.isEmpty()) << "the sqlite3 shell (package sqlite3) is not installed";
    const char* names[] = {"CAFÉ", "café", "Café", "ÄRGER", "ärger", "ÖLMÜHLE", "ölmühle", "straße", "STRASSE", "İZMİR", "izmir"};
    int n = 0;
    for (const char* name : names) {
        ++n;
        saveProduct(c(), item(QStringLiteral("P%1").arg(n), s(name)), true);
        saveAccount(c(), {{"AcNo", QStringLiteral("A%1").arg(n)}, {"AcName", s(name) + QString::number(n)},
                          {"GName", s("SUNDRY DEBTORS")}},
                    true);
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM PRODUCT")), n);
    const QString file = c().settings().file;
    c().close();
    QProcess p;
    p.start(shell, {file, s("PRAGMA integrity_check;")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), s("ok")) << p.readAllStandardError().toStdString();
    // And it reads the names through the indexes it keeps.
    p.start(shell, {file, s("SELECT COUNT(*) FROM PRODUCT WHERE IName >= 'C' AND IName < 'D';")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), s("3"));
}

VT_BOTH_ENGINES(LetterCaseMasters);
VT_EMBEDDED_ONLY(LetterCaseMastersEmbedded);

}  // namespace
