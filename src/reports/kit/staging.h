#pragma once
// The report table TEMPREP: a report screen copies the rows of its grid or list into it and the
// report engine prints them. Every counter stages under its own name (COUNTERID), its rows
// numbered in staging order (SRNO): a staging replaces only its own counter's rows, in one
// transaction, and the print reads only those rows, so two counters printing at once never see
// each other's rows.
//
// The staging routines of the report screens are one routine, `FillTempRep`; what each screen
// stages differently is a row of `tempRepMembers()`, and `printStaged` stages a screen's grid
// and prints it. A report that prints through a page layout adds its row to the table (its
// screen and its routine; the rows and cells it stages; its period text; its layout file, which
// also tells apart the views of a screen that prints them through different layouts; and the
// preview's title) and calls printStaged with the texts its grid shows; nothing else of the
// staging is its own.
#include <QDate>
#include <QString>
#include <QStringList>
#include <span>
#include <string_view>
#include <vector>

#include "platform/db.h"
#include "printing/reports.h"

namespace reports {

// A member's period text: "As On Date : " and today, or "( " From " To " Upto " )".
enum class PeriodText { AsOnToday, FromUpto };

// Where a member's rows go: the company database's TempRep, or the print-staging database's.
enum class StagingPlace { Company, PrintStaging };

// One member of the staging family.
struct TempRepMember {
    std::string_view screen;   // the report screen ("frmAdjment")
    std::string_view routine;  // the screen's routine ("FillTempRep", "FillTempRepItemWise", ...)
    int firstRow = 1;          // the first row staged: 1 on a flex grid (row 0 holds its captions), 0 on a list
    int rowsLeftOff = 1;       // rows at the end not staged: 1 leaves out the totals row, 0 stages every row
    int firstColumn = 1;       // the grid column that goes into Col1
    int columns = 0;           // the cells staged per row, into Col1 onward
    std::span<const int> further = {};  // grid columns staged after those cells, into the next columns
    int extraTexts = 0;        // texts of the screen written after the cells (a title, a date box, a number)
    PeriodText period = PeriodText::AsOnToday;
    bool writesAccount = false;
    std::string_view accountCaption;  // written before the screen's text in Account
    std::string_view reportFile;      // its layout in the program's "Report" folder
    std::string_view reportTitle;     // the preview window's title
    StagingPlace place = StagingPlace::Company;
};

// Every member; a new report screen adds its row here.
const std::vector<TempRepMember>& tempRepMembers();
// The member of a screen's routine, and of its layout where the screen prints its views through
// different ones; a name with no row, or a screen's routine of several rows without its layout,
// is a programming slip (std::logic_error).
const TempRepMember& tempRepMember(std::string_view screen, std::string_view routine = "FillTempRep",
                                   std::string_view reportFile = {});

// What a screen hands the staging: the texts as the screen shows them.
struct TempRepInput {
    std::vector<QStringList> grid;  // every row of the grid or list, each from its column 0
    QStringList extra;              // the member's texts after the cells, in order
    QString from, upto;             // the From and Upto boxes (PeriodText::FromUpto)
    QString account;                // the text after the Account caption
};

// The name and address lines written into every row.
struct CompanyLines {
    QString name, add1, add2;
};
// gCompanyName, gAdd1 and gAdd2.
CompanyLines companyLines();

// Replaces this counter's rows of the member's table on `c` by one row per staged grid row and
// then the company row, all in one transaction: when anything fails, the counter's previous
// staging stays whole and the error goes to the caller. Every cell staged is its text, the empty
// text (never Null) for an empty cell or one a short grid row lacks; the company row writes only
// the counter, its number and the company's lines. Returns the number of line rows.
int FillTempRep(platform::Connection& c, const QString& counter, const TempRepMember& member, const TempRepInput& input,
                const CompanyLines& company, const QDate& today);

// The print of a member over this counter's rows on `c` (the connection it staged on): the
// member's report file in the "Report" folder, titled as the member says, in the preview.
printing::ReportJob tempRepJob(const TempRepMember& member, platform::Connection& c, const QString& counter);

// A screen's print through its page layout: the input staged on the member's connection (the
// company's, or the print-staging database's) under this counter's name with the company's
// lines (the "As On Date" of the period text `asOn`), then the member's report shown. A failure
// goes to the caller, which shows it.
void printStaged(const TempRepMember& member, const TempRepInput& input, const QDate& asOn = QDate::currentDate());

}  // namespace reports
