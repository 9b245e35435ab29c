/*
 * Makes codes from the start of a name and a running number, and finds the first one that is not
 * stored yet. CODEGEN() reads the stored codes and leaves the choice to proposeCode(), which works
 * on a plain list and needs no database.
 */
#include "masters/codegen.h"

#include "platform/lettercase.h"

#include <QSet>

namespace masters {

namespace {

QString number3(int n) { return QString::number(n).rightJustified(3, QLatin1Char('0')); }

// The number at the end of a code made for this name.
int codeNumber(const QString& code, const QString& name) {
    // For "Jo Smith" the prefix is "Jo " with its blank: "Jo 004" gives 4, and "Jo001" matches the
    // trimmed prefix and gives 1. Any other code is read by its last three characters; if they are
    // no number the result is 0, and CHKCODE() goes on with 001.
    const QString prefix = codePrefix(name);
    const QString trimmed = prefix.trimmed();
    QString digits;
    if (code.startsWith(prefix, Qt::CaseInsensitive)) digits = code.mid(prefix.size());
    else if (code.startsWith(trimmed, Qt::CaseInsensitive)) digits = code.mid(trimmed.size());
    else digits = code.right(3);
    return digits.trimmed().toInt();
}

QString candidate(const QString& name, int n, PrefixStyle style) {
    // With TrimFirst, "Jo Smith" is offered "Jo001" first and then "Jo 002".
    if (n == 1 && style == PrefixStyle::TrimFirst) return codePrefix(name).trimmed() + number3(1);
    return codePrefix(name) + number3(n);
}

}  // namespace

QString codePrefix(const QString& name) { return name.left(3); }

QString CHKCODE(const QString& code, const QString& name) {
    return codePrefix(name) + number3(codeNumber(code, name) + 1);
}

QString proposeCode(const QStringList& storedCodes, const QString& name, PrefixStyle style) {
    QSet<QString> taken;
    // Codes compare as names do in the database.
    for (const QString& c : storedCodes) taken.insert(platform::foldCase(c));
    // Counting starts at 1 each time, so gaps are filled: with Sho001 and Sho003 stored the
    // proposal is Sho002.
    int n = 1;
    QString code = candidate(name, n, style);
    while (taken.contains(platform::foldCase(code))) code = candidate(name, ++n, style);
    return code;
}

QString CODEGEN(platform::Connection& c, const CodeColumn& where, const QString& name, PrefixStyle style) {
    c.ensureOpen();
    // Only codes that begin with the prefix can clash with a proposal, so only those are read;
    // the blank-trimmed prefix covers the account master's first proposal too.
    const QString prefix = codePrefix(name).trimmed();
    const QString col = c.dialect().ident(where.column);
    const platform::Condition begins = c.dialect().startsWithText(col, prefix);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1").arg(col, c.dialect().ident(where.table), begins.sql);
    QStringList stored;
    platform::Query q(c, sql, begins.params);
    q.exec();
    while (q.next()) stored << q.value(0).toString();
    return proposeCode(stored, name, style);
}

bool codeTaken(platform::Connection& c, const CodeColumn& where, const QString& code) {
    c.ensureOpen();
    const platform::Condition same = c.dialect().sameText(c.dialect().ident(where.column), code);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(c.dialect().ident(where.table), same.sql);
    return platform::scalar(c, sql, same.params).toInt() > 0;
}

void lockCodes(platform::Connection& c, const CodeColumn& where) {
    // Upper case makes one key of differently spelled names, such as "IGROUP.GCODE" for the
    // categories.
    c.dialect().lockKey(c, where.table.toUpper() + QLatin1Char('.') + where.column.toUpper());
}

}  // namespace masters
