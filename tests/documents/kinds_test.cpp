// The documents' table: each row names what no other row names (its slots, its save token's
// kind, its numbering member), and what it names stands in the schema and in the routines that
// read their part of the row (the picker's modes, the posting).
#include <gtest/gtest.h>

#include <QSet>

#include "documents/kinds.h"
#include "picker/documents.h"
#include "posting/posting.h"
#include "schema/tabledefs.h"

namespace {

// Looks a table up among the company database's definitions only, ignoring letter case, so a table
// of the same name in another database is not found. The result is null when nothing matches, and
// callers must check it before reading the definition.
const schema::TableDef* companyTable(const QString& name) {
    for (const schema::TableDef* t : schema::allTables())
        if (t->db == schema::Db::Company && name.compare(QLatin1String(t->name.data(), qsizetype(t->name.size())), Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

// A null table counts as having no columns, so a lookup by companyTable can be passed in directly:
// a missing table then fails the expectation instead of crashing the test.
bool hasColumn(const schema::TableDef* t, const QString& column) {
    if (!t) return false;
    for (const schema::ColumnDef& c : t->columns)
        if (column.compare(QLatin1String(c.name.data(), qsizetype(c.name.size())), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Joins the five parts into one string so that a QSet can hold them. Two members clash only when
// all five agree; rows may share a table and column if, say, their prefix or kind differs.
QString numberingOf(const AccLib::NumberingMember& m) {
    return QStringLiteral("%1|%2|%3|%4|%5").arg(QLatin1String(m.table), QLatin1String(m.column), QLatin1String(m.seriesColumn),
                                                QLatin1String(m.fixedPrefix), QLatin1String(m.kind));
}

TEST(DocumentKinds, EachRowNamesWhatNoOtherRowNames) {
    // These sets live across all the rows, so a repeat is reported under the later row that brings
    // it. They compare letter case exactly.
    QSet<QString> slotNames, docTypes, numberings, names;
    for (const documents::Kind* k : documents::kinds()) {
        SCOPED_TRACE(k->name);
        EXPECT_FALSE(names.contains(QLatin1String(k->name)));
        names.insert(QLatin1String(k->name));
        // Slots go into the shared set one by one, so a slot listed twice within one row fails
        // just as one shared by two rows does.
        for (const QString& s : k->allSlots()) {
            EXPECT_FALSE(s.isEmpty());
            EXPECT_FALSE(slotNames.contains(s)) << "slot " << s.toStdString();
            slotNames.insert(s);
        }
        if (!k->docType.isEmpty()) {
            EXPECT_FALSE(docTypes.contains(k->docType)) << "DOCTYPE " << k->docType.toStdString();
            docTypes.insert(k->docType);
            // A document saved on its own draws its number (or keeps the ledger's).
            EXPECT_TRUE(k->numbering || k->voucherNumbers);
        }
        if (k->numbering) {
            EXPECT_FALSE(numberings.contains(numberingOf(*k->numbering))) << numberingOf(*k->numbering).toStdString();
            numberings.insert(numberingOf(*k->numbering));
        }
    }
}

TEST(DocumentKinds, WhatEachRowNamesStandsInTheSchema) {
    for (const documents::Kind* k : documents::kinds()) {
        SCOPED_TRACE(k->name);
        const schema::TableDef* header = companyTable(k->header.table);
        // A fatal check, because the header's keys are read through this pointer further down. It
        // ends the whole test, so the rows after a failing one are not examined.
        ASSERT_NE(header, nullptr) << k->header.table.toStdString();
        EXPECT_TRUE(hasColumn(header, k->header.numberColumn));
        EXPECT_TRUE(hasColumn(header, k->header.seriesColumn));
        if (!k->header.rowOrder.isEmpty()) {
            EXPECT_TRUE(hasColumn(header, k->header.rowOrder));
        }
        if (!k->lines.table.isEmpty()) {
            const schema::TableDef* lines = companyTable(k->lines.table);
            ASSERT_NE(lines, nullptr) << k->lines.table.toStdString();
            EXPECT_TRUE(hasColumn(lines, k->lines.numberColumn));
            if (!k->lines.seriesColumn.isEmpty()) {
                EXPECT_TRUE(hasColumn(lines, k->lines.seriesColumn));
            }
            // A table of one document's rows alone (the reorder list's) has no kind column.
            if (k->lines.kinds.isEmpty() && !k->movesStock) {
                EXPECT_FALSE(hasColumn(lines, QStringLiteral("Rec_Type")));
            } else {
                // Reached when a row has line kinds or moves stock. A row that moves stock but
                // lists no kinds therefore fails on the next check.
                EXPECT_TRUE(hasColumn(lines, QStringLiteral("Rec_Type")));
                EXPECT_FALSE(k->lines.kinds.isEmpty());
            }
            for (const QString& kind : k->lines.kinds) EXPECT_EQ(kind.size(), 1) << kind.toStdString();
            for (const QString& field : k->headerOnLines) EXPECT_TRUE(hasColumn(lines, field)) << field.toStdString();
        }
        if (!k->allSlots().isEmpty()) {
            const schema::TableDef* work = companyTable(k->lines.workTable);
            ASSERT_NE(work, nullptr);
            for (const char* own : {"COUNTERID", "SLOT", "Rec_Type", "SRNO"}) EXPECT_TRUE(hasColumn(work, QLatin1String(own)));
        }
        // A header's number is backed by its table's unique key over its series and number,
        // declared beside the table's columns.
        if (k->headerRow && k->numbering) {
            // Set equality is exact about letters, so both sides are put in upper case. As sets,
            // the order of the key's columns does not matter, but their number does: a unique key
            // over series, number and a third column does not count.
            const QSet<QString> want{k->header.seriesColumn.toUpper(), k->header.numberColumn.toUpper()};
            bool keyed = false;
            for (const schema::KeyDef& key : header->keys) {
                QSet<QString> columns;
                for (std::string_view c : key.columns) columns.insert(QString::fromUtf8(c.data(), qsizetype(c.size())).toUpper());
                keyed = keyed || (key.unique && columns == want);
            }
            EXPECT_TRUE(keyed) << "no unique key over the header's series and number";
        }
        // A headerless document's number is backed by the table of drawn numbers.
        if (!k->headerRow && k->numbering) {
            ASSERT_NE(companyTable(QStringLiteral("DOCNUMBERS")), nullptr);
        }
        if (k->numbering) {
            const AccLib::NumberingMember& m = *k->numbering;
            const QString table = QLatin1String(m.table);
            EXPECT_EQ(table, k->headerRow ? k->header.table : k->lines.table);
            EXPECT_TRUE(hasColumn(companyTable(table), QLatin1String(m.column)));
            // Tests the first character: an empty string means the numbering has no series column.
            // The pointer itself must not be null.
            if (*m.seriesColumn) {
                EXPECT_TRUE(hasColumn(companyTable(table), QLatin1String(m.seriesColumn)));
            }
        }
    }
}

TEST(DocumentKinds, ThePickerAndThePostingReadTheirPartOfTheRow) {
    for (const documents::Kind* k : documents::kinds()) {
        SCOPED_TRACE(k->name);
        if (!k->pickerMode.isEmpty()) {
            const std::optional<picker::ModeBuild> b = picker::modeBuild(k->pickerMode);
            ASSERT_TRUE(b.has_value());
            EXPECT_EQ(b->table, k->header.table);
            // Compares addresses, so the lookup must lead back to this very row. If two rows
            // shared a picker mode, one of them would fail here.
            EXPECT_EQ(documents::byPickerMode(k->pickerMode), k);
        }
        if (k->poster) {
            EXPECT_EQ(QelLib::posterTable(k->poster()), k->header.table);
        }
        if (k->print != documents::PrintKind::None) {
            EXPECT_EQ(documents::byPrintKind(k->print), k);
        }
        if (k->partOf) {
            EXPECT_TRUE(k->docType.isEmpty()) << "saved with its document";
        }
    }
    // Every mode word of the picker that lists a document's headers lists a row's table.
    for (const QString& word : picker::modeWords())
        if (const std::optional<picker::ModeBuild> b = picker::modeBuild(word); b && !b->table.isEmpty()) {
            // The reverse of the loop above: it starts from the picker's words and seeks a row
            // with the same header table. Words without a build or with an empty table are passed
            // over, and the three tables listed below are accepted without a row.
            bool named = false;
            for (const documents::Kind* k : documents::kinds()) named = named || k->header.table == b->table;
            const QStringList ownLists{QStringLiteral("PURA"), QStringLiteral("SALEA"), QStringLiteral("JOBS")};
            EXPECT_TRUE(named || ownLists.contains(b->table)) << word.toStdString();
        }
}

}  // namespace
