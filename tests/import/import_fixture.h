#pragma once
// A company and, in another program folder, a second company of the same engine to import from,
// with helpers that fill the source and read rows back whole.
#include <QDir>
#include <QStringList>
#include <vector>

#include "core/globals.h"
#include "import/importsource.h"
#include "platform/db.h"
#include "platform/rows.h"
#include "support/fixture.h"

namespace vt {

class ImportTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        sourcePath = otherCompany(QDir(folder()).filePath(QStringLiteral("other")), sourceSettings);
        src.setSettings(sourceSettings);
        src.open();
    }
    void TearDown() override {
        src.close();
        CompanyTest::TearDown();
    }
    // A row of the source company.
    void put(const QString& table, const platform::Row& row) { platform::insertRow(src, table, row); }
    // A row of this company.
    void here(const QString& table, const platform::Row& row) { platform::insertRow(AccLib::gConn, table, row); }
    // The source opened as the import source window opens it.
    void openImportSource() {
        const auto refused = dataimport::openSource(AccLib::gImportConn, sourcePath, AccLib::gConn);
        ASSERT_FALSE(refused) << refused->text.toStdString();
    }
    // The rows a statement gives, each as the texts of its columns (NullToStr; "<null>" for Null).
    static std::vector<QStringList> rows(platform::Connection& c, const QString& sql, const platform::Params& p = {});
    std::vector<QStringList> rows(const QString& sql, const platform::Params& p = {}) { return rows(AccLib::gConn, sql, p); }

    platform::Connection src;
    platform::ConnectionSettings sourceSettings;
    QString sourcePath;
};

// The ticked rows' list as the list window hands it to an import: every row, each ticked as told.
struct Ticks {
    std::vector<dataimport::ListRow> rows;
    std::vector<bool> ticked;
    void add(dataimport::ListRow r, bool tick = true) {
        rows.push_back(std::move(r));
        ticked.push_back(tick);
    }
};

}  // namespace vt
