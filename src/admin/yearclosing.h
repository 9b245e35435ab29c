#pragma once
// The financial-year closing: the next year's installation folder beside the program folder,
// with a checked copy of each database whose transactions are emptied in one transaction and
// whose stock and balances carry over as the new year's openings. The last year stays as it was.
#include <QDate>
#include <QString>

#include "platform/db.h"

namespace admin {

inline const QString kClosingCaption = QStringLiteral("F.Y. Closing");

// "QELDadiza" + YY + "-" + YY+1 as a plain number (24-25, 08-9, 99-100), in the program folder's
// parent: the new year's folder.
QString newYearFolderName(const QDate& today);
QString newYearFolder(const QString& programFolder, const QDate& today);
// "_YY_YY+1" (the same numbers): the server databases of the new year are the old names + this.
QString newYearSuffix(const QDate& today);

enum class ClosingOutcome {
    Done,
    NotAllowed,  // not a super user
    YearBegun,   // the new year's company holds documents already: it is not replaced
};
struct Closing {
    ClosingOutcome outcome = ClosingOutcome::Done;
    QString companyDatabase, masterDatabase;  // server: the new year's databases
};

// Copies the files of `lastYear` (no subfolders, no journals; each database file by the checked
// consistent copy) into `newYear`, made when missing (one level). The new company is cleared
// under a temporary name in one transaction: batch stock and each head's balance recomputed
// from the lines, the mode's closing list emptied (absent tables skipped), every batch's
// opening set to its stock, each head's closing balance made its opening (Dr or Cr), the item
// stock recomputed. Only after the commit does it take its name: "Fenwarp.mdb" in the folder,
// or on the server the company's name + the suffix, with the master's copy beside it and both
// named on lines 2 and 6 of the new folder's "Sql.txt". Throws on a failed copy or statement:
// then no new company stands under its name.
Closing closeYear(platform::Connection& company, platform::Connection& master, const QString& lastYear,
                  const QString& newYear, const QDate& today = QDate::currentDate());

}  // namespace admin
