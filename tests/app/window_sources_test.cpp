// A window holds no SQL: its statements live in the domain modules, its pick lists come from the
// named lists (masters/lists.h) through platform::fillList. The test reads every window source
// (a source that declares a class derived, at any depth, from platform::Form or QDialog, or
// defines such a class's members; the platform's own sources aside) and fails on a string that
// reads as a statement or a piece of one, and on a call that runs a statement.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

struct SourceFile {
    QString name;  // below src/
    QString text;
};

std::vector<SourceFile> programSources(const QString& src) {
    std::vector<SourceFile> out;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = path.mid(src.size() + 1);
        if (name.startsWith(QLatin1String("platform/"))) continue;  // the layer that runs statements
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        out.push_back({name, QString::fromUtf8(f.readAll())});
    }
    return out;
}

// The sources of the windows: those that declare a window class or define its members.
QStringList windowSources(const std::vector<SourceFile>& files) {
    const QRegularExpression declaration(QStringLiteral(R"x(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*public\s+([\w:]+))x"));
    QHash<QString, QString> baseOf;
    QHash<QString, QSet<QString>> declaredIn;
    for (const SourceFile& f : files)
        for (auto m = declaration.globalMatch(f.text); m.hasNext();) {
            const auto d = m.next();
            baseOf[d.captured(1)] = d.captured(2).split(QStringLiteral("::")).last();
            declaredIn[d.captured(1)] << f.name;
        }
    const auto isWindow = [&baseOf](QString c) {
        for (int depth = 0; depth < 16 && baseOf.contains(c); ++depth) {
            c = baseOf.value(c);
            if (c == QLatin1String("Form") || c == QLatin1String("QDialog")) return true;
        }
        return false;
    };
    QStringList windows;
    QSet<QString> sources;
    for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it)
        if (isWindow(it.key())) {
            windows << it.key();
            sources.unite(declaredIn.value(it.key()));
        }
    const QRegularExpression member(QStringLiteral(R"x(\b(%1)::\w+\s*\()x").arg(windows.join(QLatin1Char('|'))));
    for (const SourceFile& f : files)
        if (f.name.endsWith(QLatin1String(".cpp")) && member.match(f.text).hasMatch()) sources << f.name;
    QStringList out(sources.begin(), sources.end());
    out.sort();
    return out;
}

// What a string of SQL looks like, whole or split over lines (a message such as "Press F4 for
// Select Item From List" is none).
const std::vector<QRegularExpression>& statementPatterns() {
    const auto ci = QRegularExpression::CaseInsensitiveOption;
    static const std::vector<QRegularExpression> all = {
        QRegularExpression(QStringLiteral(R"x(\bSELECT\s+(\*|DISTINCT\b|COUNT\s*\(|SUM\s*\(|MAX\s*\(|MIN\s*\(|TOP\b|\d))x"), ci),
        QRegularExpression(QStringLiteral(R"x(\bSELECT\b.*\bFROM\b)x")),
        QRegularExpression(QStringLiteral(R"x(\bINSERT\s+INTO\b)x"), ci),
        QRegularExpression(QStringLiteral(R"x(\bUPDATE\s+\w+\s+SET\b)x"), ci),
        QRegularExpression(QStringLiteral(R"x(\bDELETE\s+FROM\b)x"), ci),
        QRegularExpression(QStringLiteral(R"x(\bWHERE\s+[\w.]+\s*(=|<>|<|>|IN\b|IS\b|LIKE\b))x")),
        QRegularExpression(QStringLiteral(R"x(\b(ORDER|GROUP)\s+BY\s+[\w.]+)x")),
        QRegularExpression(QStringLiteral(R"x(\b(LEFT|INNER)\s+JOIN\b)x")),
    };
    return all;
}

// A call that runs a statement given as text, or a query object.
const QRegularExpression& runningCall() {
    static const QRegularExpression call(QStringLiteral(
        R"x((?<![\w.>])(?:platform::)?(select|scalar|execute|selectValues|executeInPieces|FillListFromQuery|tableExists|columnExists)\s*\()x"
        R"x(|\bQSqlQuery\b|\bplatform::Query\b|(?<![\w:.>])Query\s+\w+\s*\()x"));
    return call;
}

// The lines of a source that hold SQL, as "name:line: text".
QStringList sqlLines(const SourceFile& f) {
    static const QRegularExpression literal(QStringLiteral(R"x("((?:[^"\\\n]|\\.)*)")x"));
    QStringList out;
    int lineNo = 0;
    for (const QString& line : f.text.split(QLatin1Char('\n'))) {
        ++lineNo;
        const QString code = line.trimmed();
        if (code.startsWith(QLatin1String("//"))) continue;
        bool hit = runningCall().match(code).hasMatch();
        for (auto m = literal.globalMatch(code); !hit && m.hasNext();) {
            const QString text = m.next().captured(1);
            for (const QRegularExpression& p : statementPatterns())
                if (p.match(text).hasMatch()) hit = true;
        }
        if (hit) out << QStringLiteral("%1:%2: %3").arg(f.name).arg(lineNo).arg(code);
    }
    return out;
}

QString sourceRoot() {
    QDir root = QFileInfo(QStringLiteral(VANTREL_PGCLUSTER)).dir();
    EXPECT_TRUE(root.cdUp()) << root.path().toStdString();
    return root.filePath(QStringLiteral("src"));
}

TEST(WindowSources, HoldNoSql) {
    const std::vector<SourceFile> files = programSources(sourceRoot());
    const QStringList windows = windowSources(files);
    // The reading finds the windows of every kind: a master, a document screen on its family's
    // base, a report on its kit's base, a dialog of the admin folder.
    for (const char* known : {"masters/frmProduct.cpp", "sales/frmSale2.cpp", "purchases/purchasescreen.cpp",
                              "reports/stock/moversdialog.cpp", "documents/window/proformawindow.cpp", "admin/frmLoging.cpp"})
        EXPECT_TRUE(windows.contains(QString::fromLatin1(known))) << known;
    EXPECT_GT(windows.size(), 200);
    QStringList found;
    for (const SourceFile& f : files)
        if (windows.contains(f.name)) found << sqlLines(f);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// The patterns find the statements windows used to hold, and pass over their messages.
TEST(WindowSources, TellStatementsFromMessages) {
    const struct {
        const char* line;
        bool sql;
    } cases[] = {
        {R"x(QStringLiteral("SELECT TaxCode FROM TAX WHERE TaxType = ?"))x", true},
        {R"x(QStringLiteral("Select * From Customer order by CName"))x", true},
        {R"x(QStringLiteral("SELECT COUNT(*) FROM PUR WHERE Billno = ?"))x", true},
        {R"x("FROM BATCH WHERE ICode = ? AND CurQty > 0 ORDER BY BillNo, Bhno"),)x", true},
        {R"x(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(column, table))x", true},
        {R"x(QStringLiteral("ON p.Icode = b.ICODE WHERE b.LOTNO = ?"))x", true},
        {R"x(QStringLiteral("DELETE FROM SLD WHERE Billno = ?"))x", true},
        {R"x(QStringLiteral("UPDATE PRODUCT SET SRate = ?"))x", true},
        {R"x(const auto rows = platform::select(AccLib::gConn, sql, {no});)x", true},
        {R"x(FillListFromQuery(AccLib::gConn, box, statement, {}, column);)x", true},
        {R"x(QStringLiteral("Press F4 for Select Item From List"))x", false},
        {R"x(QStringLiteral("DO YOU WANT TO DELETE ALL RECORDS FROM THIS PACKING SLIP ?"))x", false},
        {R"x(QStringLiteral("INVALID CATEGORY !! PLEASE SELECT PROPER CATEGORY  : "))x", false},
        {R"x(QStringLiteral("UPDATE!!"))x", false},
        {R"x(platform::fillList(txtTax, [] { return lists::taxCodes(AccLib::gConn, lists::kSaleTax); });)x", false},
        {R"x(lv1->select(row);)x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!sqlLines({QStringLiteral("w.cpp"), QString::fromLatin1(c.line)}).isEmpty(), c.sql) << c.line;
}

}  // namespace
