#pragma once
// Code proposal shared by the masters that number their rows from the name: up to three leading
// characters of the name followed by the smallest free three-digit number (Sho001, Sho002, ...).
// A proposal is only a proposal: the save that stores it takes the table's code lock and checks
// again inside its write transaction, so two counters proposing the same code cannot both keep it.
#include <QString>
#include <QStringList>

#include "platform/db.h"

namespace masters {

// Where a master keeps its codes.
struct CodeColumn {
    QString table;
    QString column;
};

inline const CodeColumn kCategoryCodes{QStringLiteral("IGROUP"), QStringLiteral("GCode")};
inline const CodeColumn kUnitCodes{QStringLiteral("UNIT"), QStringLiteral("UCODE")};
inline const CodeColumn kProductCodes{QStringLiteral("PRODUCT"), QStringLiteral("ICODE")};
inline const CodeColumn kCompanyCodes{QStringLiteral("COMPANY"), QStringLiteral("CompCode")};
inline const CodeColumn kAccountCodes{QStringLiteral("HEAD"), QStringLiteral("Acno")};
inline const CodeColumn kSalesmanCodes{QStringLiteral("SMAN"), QStringLiteral("SCODE")};

// How the first proposal takes its prefix. The account master drops blanks at the ends of the
// three-character prefix of its first proposal; the codes after a clash keep them.
enum class PrefixStyle { AsTyped, TrimFirst };

// The name's first three characters (the whole name when shorter).
QString codePrefix(const QString& name);

// CHKCODE: the code that follows `code` for this name (its number plus one, zero-filled to three
// digits; numbers past 999 simply grow a digit).
QString CHKCODE(const QString& code, const QString& name);

// The proposal for `name` when `storedCodes` are taken (any order; compared without regard to
// letter case, as the databases compare them).
QString proposeCode(const QStringList& storedCodes, const QString& name, PrefixStyle style = PrefixStyle::AsTyped);

// CODEGEN: the proposal for `name` against the codes stored in the master's table.
QString CODEGEN(platform::Connection& c, const CodeColumn& where, const QString& name,
                PrefixStyle style = PrefixStyle::AsTyped);

// True when a row of the master's table holds `code`.
bool codeTaken(platform::Connection& c, const CodeColumn& where, const QString& code);

// Serialises the writers of one master's codes until the current write transaction ends. Call it
// inside the transaction, before checking codeTaken() and inserting.
void lockCodes(platform::Connection& c, const CodeColumn& where);

}  // namespace masters
