#include "platform/lettercase.h"

#include <QChar>
#include <QHash>
#include <sqlite3.h>

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <locale.h>
#include <wctype.h>
#include <array>
#include <string>

namespace platform {

namespace {

// The server's lower() takes each character through the C library's towlower() in the
// database's UTF-8 locale; the same table here, whatever locale the program runs in. (Qt's own
// simple mapping differs: it leaves "İ" as it is, where the server gives "i".)
locale_t utf8Locale() {
    static const locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
        if (!l) l = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", locale_t(0));
        return l;
    }();
    return loc;
}

char32_t lowerFromLibrary(char32_t c) {
    if (const locale_t l = utf8Locale()) return char32_t(towlower_l(wint_t(c), l));
    return QChar::toLower(c);
}

// The lower-case forms of the Basic Multilingual Plane, looked up once.
const std::vector<char32_t>& bmpLower() {
    static const std::vector<char32_t> table = [] {
        std::vector<char32_t> t(0x10000);
        for (char32_t c = 0; c < 0x10000; ++c) t[c] = c < 0x80 ? (c >= 'A' && c <= 'Z' ? c + 32 : c) : lowerFromLibrary(c);
        return t;
    }();
    return table;
}

inline char32_t lowerOf(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    return c < 0x10000 ? bmpLower()[c] : lowerFromLibrary(c);
}

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Every character by its lower-case form, for the forms that more than one character shares.
struct CaseTable {
    QHash<char32_t, std::vector<char32_t>> sharing;  // lower form -> the characters with that form
    // A to Z and a to z whose lower form is shared by a character beyond ASCII ("K" Kelvin sign
    // and "k", "İ" and "i"): NOCASE does not see those as the same.
    std::array<bool, 128> plain{};
    CaseTable() {
        for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
            if (isSurrogate(c)) continue;
            const char32_t l = lowerOf(c);
            if (l != c) sharing[l].push_back(c);
        }
        for (char32_t c = 0; c < 128; ++c) {
            const auto it = sharing.constFind(lowerOf(c));
            plain[c] = it == sharing.cend();
        }
    }
};

const CaseTable& caseTable() {
    static const CaseTable t;
    return t;
}

bool plainChar(char32_t c) { return c < 0x80 && caseTable().plain[c]; }

// The characters the server takes as the same letter as c, with A to Z given in lower case
// (NOCASE sees their capitals itself).
std::vector<char32_t> variantsOf(char32_t c) {
    const char32_t l = lowerOf(c);
    std::vector<char32_t> out{l};
    const auto it = caseTable().sharing.constFind(l);
    if (it != caseTable().sharing.cend())
        for (char32_t v : *it) {
            const char32_t n = v < 0x80 ? lowerOf(v) : v;
            if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
        }
    return out;
}

bool asciiOnly(const unsigned char* s, int n) {
    for (int i = 0; i < n; ++i)
        if (s[i] >= 0x80) return false;
    return true;
}

// Wildcard match of a pattern already in lower case; `low` gives the lower-case form of a
// character of the text (the identity where the text is lowered already).
template <class P, class S, class Low>
bool wildcard(const P* p, size_t pn, const S* s, size_t sn, char32_t esc, bool hasEsc, Low low) {
    size_t pi = 0, si = 0, starP = size_t(-1), starS = 0;
    while (si < sn) {
        if (pi < pn) {
            const char32_t pc = p[pi];
            if (hasEsc && pc == esc) {
                if (pi + 1 < pn && char32_t(p[pi + 1]) == low(s[si])) {
                    pi += 2;
                    ++si;
                    continue;
                }
            } else if (pc == U'%') {
                starP = ++pi;
                starS = si;
                continue;
            } else if (pc == U'_' || pc == low(s[si])) {
                ++pi;
                ++si;
                continue;
            }
        }
        if (starP == size_t(-1)) return false;
        pi = starP;
        si = ++starS;
    }
    while (pi < pn && char32_t(p[pi]) == U'%' && !(hasEsc && esc == U'%')) ++pi;
    return pi == pn;
}

char32_t asciiLow(unsigned char c) { return c >= 'A' && c <= 'Z' ? char32_t(c + 32) : char32_t(c); }
char32_t same(char32_t c) { return c; }

std::u32string loweredUcs4(const QString& text) {
    std::u32string out;
    out.reserve(size_t(text.size()));
    for (char32_t c : text.toUcs4()) out.push_back(lowerOf(c));
    return out;
}

// UTF-8 as SQLite hands it over, decoded into lower-case characters (a byte that begins no
// character stands for itself).
void decodeLowered(const unsigned char* s, int n, std::u32string& out) {
    out.clear();
    for (int i = 0; i < n;) {
        const unsigned char b = s[i];
        char32_t c = b;
        int len = 1;
        if (b >= 0xF0 && b < 0xF8 && i + 3 < n) {
            c = char32_t(b & 0x07) << 18 | char32_t(s[i + 1] & 0x3F) << 12 | char32_t(s[i + 2] & 0x3F) << 6 | (s[i + 3] & 0x3F);
            len = 4;
        } else if (b >= 0xE0 && b < 0xF0 && i + 2 < n) {
            c = char32_t(b & 0x0F) << 12 | char32_t(s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F);
            len = 3;
        } else if (b >= 0xC0 && b < 0xE0 && i + 1 < n) {
            c = char32_t(b & 0x1F) << 6 | (s[i + 1] & 0x3F);
            len = 2;
        }
        out.push_back(lowerOf(c));
        i += len;
    }
}

// A pattern as the function keeps it across the rows of one statement.
struct Pattern {
    std::u32string lowered;
};

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return;  // NULL, as the built-in gives
    char32_t esc = 0;
    bool hasEsc = false;
    if (argc == 3) {
        // The escape character, kept across the rows of the statement while it is a constant.
        if (const auto* kept = static_cast<const char32_t*>(sqlite3_get_auxdata(ctx, 2))) {
            esc = *kept;
        } else {
            std::u32string e;
            const unsigned char* et = sqlite3_value_text(argv[2]);
            decodeLowered(et, et ? sqlite3_value_bytes(argv[2]) : 0, e);
            if (e.size() != 1) {
                sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
                return;
            }
            esc = e.front();
            sqlite3_set_auxdata(ctx, 2, new char32_t(esc), [](void* d) { delete static_cast<char32_t*>(d); });
        }
        hasEsc = true;
    }
    const unsigned char* s = sqlite3_value_text(argv[1]);
    const int sn = sqlite3_value_bytes(argv[1]);
    auto* pat = static_cast<Pattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pat) {
        const unsigned char* p = sqlite3_value_text(argv[0]);
        const int pn = sqlite3_value_bytes(argv[0]);
        if (!p) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        auto* fresh = new Pattern;
        decodeLowered(p, pn, fresh->lowered);
        sqlite3_set_auxdata(ctx, 0, fresh, [](void* d) { delete static_cast<Pattern*>(d); });
        pat = static_cast<Pattern*>(sqlite3_get_auxdata(ctx, 0));  // null when it could not be kept
    }
    if (!s) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    bool match;
    if (pat && asciiOnly(s, sn)) {
        // A text in ASCII: its bytes are its characters, A to Z lowered on the fly.
        std::u32string_view lp = pat->lowered;
        match = wildcard(lp.data(), lp.size(), s, size_t(sn), esc, hasEsc, asciiLow);
    } else {
        static thread_local std::u32string ls, lp;
        decodeLowered(s, sn, ls);
        if (!pat) {
            const unsigned char* p = sqlite3_value_text(argv[0]);
            decodeLowered(p, sqlite3_value_bytes(argv[0]), lp);
        }
        const std::u32string& pl = pat ? pat->lowered : lp;
        match = wildcard(pl.data(), pl.size(), ls.data(), ls.size(), esc, hasEsc, same);
    }
    sqlite3_result_int(ctx, match ? 1 : 0);
}

void foldFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    const unsigned char* s = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    if (!s) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (asciiOnly(s, n)) {
        std::string out(reinterpret_cast<const char*>(s), size_t(n));
        for (char& ch : out) ch = char(lowerOf(char32_t(ch)));
        sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
        return;
    }
    const QByteArray out = foldCase(QString::fromUtf8(reinterpret_cast<const char*>(s), n)).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

QString fromUcs4(const std::u32string& s) { return QString::fromUcs4(s.data(), qsizetype(s.size())); }

// The least text above every text that begins with `low` in NOCASE order; empty when none.
QString above(std::u32string low) {
    while (!low.empty()) {
        char32_t& last = low.back();
        if (last < 0x10FFFF) {
            last = last == 0xD7FF ? 0xE000 : last + 1;
            return fromUcs4(low);
        }
        low.pop_back();
    }
    return {};
}

}  // namespace

QString foldCase(const QString& text) {
    bool ascii = true;
    for (QChar ch : text)
        if (ch.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        QString out = text;
        for (QChar& ch : out)
            if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ch = QChar(ch.unicode() + 32);
        return out;
    }
    return fromUcs4(loweredUcs4(text));
}

bool sameLetters(const QString& a, const QString& b) { return foldCase(a) == foldCase(b); }

const std::vector<std::pair<char32_t, char32_t>>& lowerCasePairs() {
    static const std::vector<std::pair<char32_t, char32_t>> pairs = [] {
        std::vector<std::pair<char32_t, char32_t>> out;
        for (char32_t c = 0; c <= 0x10FFFF; ++c)
            if (!isSurrogate(c) && lowerOf(c) != c) out.emplace_back(c, lowerOf(c));
        return out;
    }();
    return pairs;
}

bool likeMatches(const QString& pattern, const QString& text, QChar escape) {
    const std::u32string p = loweredUcs4(pattern), s = loweredUcs4(text);
    return wildcard(p.data(), p.size(), s.data(), s.size(), lowerOf(escape.unicode()), !escape.isNull(), same);
}

NoCaseRanges noCaseRanges(const QString& prefix) {
    // Each character stands for its variants; the prefix is spelled in every combination of them,
    // as far as the combinations stay few.
    constexpr size_t kMost = 8;
    std::vector<std::u32string> spelled{std::u32string()};
    const QList<uint> cps = prefix.toUcs4();
    qsizetype used = 0;
    for (; used < cps.size(); ++used) {
        const std::vector<char32_t> vs = plainChar(cps[used]) ? std::vector<char32_t>{lowerOf(cps[used])} : variantsOf(cps[used]);
        if (used > 0 && spelled.size() * vs.size() > kMost) break;
        std::vector<std::u32string> next;
        next.reserve(spelled.size() * vs.size());
        for (const std::u32string& head : spelled)
            for (char32_t v : vs) next.push_back(head + v);
        spelled = std::move(next);
    }
    NoCaseRanges r;
    r.whole = used == cps.size();
    if (cps.isEmpty()) return r;
    for (const std::u32string& low : spelled) {
        r.low << fromUcs4(low);
        r.high << above(low);
    }
    return r;
}

int registerLetterCase(sqlite3* db) {
    caseTable();  // built once, before any statement needs it
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc = sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "foldcase", 1, flags, nullptr, foldFunction, nullptr, nullptr, nullptr);
    return rc;
}

}  // namespace platform
