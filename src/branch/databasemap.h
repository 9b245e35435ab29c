#pragma once
// The database map (MAPDATABASE on the master connection): up to three company databases on
// servers, one of them flagged as the master whose products the synchronisation copies into the
// others. A row's password is kept in the credential store of the computer that saved it (named
// by its server and database), never in the table; rows saved before keep theirs in the column
// until their next save.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db.h"

namespace branch {

// What the grids show for a stored password.
inline const QString kPasswordMask = QStringLiteral("********");

// The companies of the master database (MCOMP), columns 1 to 5 of the company list: the name,
// the contact, the book-from and book-upto dates as "mm/dd/yyyy", the mobile number.
std::vector<QStringList> companyList(platform::Connection& master);

// One mapped database as the grids show it.
struct MappedRow {
    QString company, server, database, userId, serverType, fy, shortName;
    QString masterServer;  // as stored: "1", "0", or empty for Null
    bool isMaster = false; // MASTERSERVER read as a number is 1
    bool hasPassword = false;  // in this computer's store or in the row
    // Columns 1 to 9 of the mapped grid, the password as the mask.
    QStringList cells() const;
};
std::vector<MappedRow> mappedRows(platform::Connection& master);

// A row's password as this computer knows it: the store, else the row's column; empty when
// neither holds one (then the operator types it once, at its next save).
QString mappedPassword(platform::Connection& master, const QString& server, const QString& database);

// The boxes of the map form.
struct MapEntry {
    QString server, userId, password, database, serverType, company, fy, shortName;
    QString instDir;  // the contact of the company taken with Select (an add only)
    bool master = false;
};

// Select: a company of the list into the boxes, with the server, login and database of
// "Sql.txt" (empty on the embedded engine). `company` holds columns 1 to 5 of its row.
MapEntry selectedCompany(const QStringList& company);

// The box checks, in order; blanks pass, only an empty box fails.
enum class MapCheck { Ok, Server, Database, UserId, Password, ServerMode, ShortName };
MapCheck checkMapEntry(const MapEntry& e);

// The save: its checks, the count and the write are one transaction under the map's lock, so
// that two computers saving at once cannot both pass.
enum class MapSave {
    Saved,
    DuplicateMaster,  // another database of the same server is the master
    TooMany,          // three rows mapped already (an add)
    AlreadyMapped,    // the database is mapped on that server (an add)
    NotMapped,        // an edit that matches no row: nothing written
};
MapSave saveMapEntry(platform::Connection& master, const MapEntry& e, bool edit);

// Deletes the rows of that database on that server, with this computer's stored password.
void deleteMapRows(platform::Connection& master, const QString& server, const QString& database);

}  // namespace branch
