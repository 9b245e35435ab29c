#pragma once
// Letter case as the server compares text. PostgreSQL's citext compares lower(a) = lower(b), and
// lower() takes each character to its lower-case form one for one ("CAFÉ" = "café", "ÄRGER" =
// "ärger", "İ" = "i", but "STRASSE" <> "straße" and final "ς" <> "σ"). The embedded engine's
// own NOCASE ignores the case of A to Z only; these routines give it the server's rule without
// storing anything the standard sqlite3 shell could not read: the file keeps the built-in
// collations, and the comparisons are made by the statements (see the dialect's sameText and
// startsWithText) and by the functions registered on each of the program's connections. The
// unique keys over names hold the same rule in the file itself: see the dialect's hasLetterKey.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

struct sqlite3;

namespace platform {

// The text with every character in lower case, as PostgreSQL's lower() gives it.
QString foldCase(const QString& text);
// Whether two texts are the same name to the server.
bool sameLetters(const QString& a, const QString& b);
// Every character whose lower-case form (as foldCase gives it) is another character, with that
// form, in the order of the characters: A to Z among them. The embedded engine's letter keys
// fold by a table of these stored in the file (see the dialect's letterKeyStatements).
const std::vector<std::pair<char32_t, char32_t>>& lowerCasePairs();

// LIKE without regard to letter case as above: '%' any run, '_' one character, `escape` (when not
// null) makes the next character literal.
bool likeMatches(const QString& pattern, const QString& text, QChar escape = QChar());

// The spellings of `prefix` whose NOCASE ranges hold every text beginning with it in the server's
// sense: [low[i], high[i]) for each i (an empty high: no upper end). NOCASE itself sees the case
// of A to Z; the other letters are spelled in each of their cases, as far as the spellings stay
// few (then the ranges are of the prefix's first characters only). `whole` when the spellings
// cover all of it: then a text is the same name as `prefix` exactly when NOCASE finds it equal to
// one of them.
struct NoCaseRanges {
    QStringList low, high;
    bool whole = false;
};
NoCaseRanges noCaseRanges(const QString& prefix);

// Registers on an embedded-engine connection: like(pattern, text[, escape]) in place of the
// built-in ASCII-only one, and foldcase(text). Returns the engine's result code.
int registerLetterCase(sqlite3* db);

}  // namespace platform
