// Texts with Oracle's rules: positions count from 1 (0 counts as 1, negatives from the end),
// letters of any alphabet change case, and an empty result is NULL.
#include "hostdb/functions/FunctionGroups.h"

#include <algorithm>

namespace hostdb::functions {

namespace {

// A double, so pad can take the minimum with its width argument before any conversion: a width of
// 1e300 becomes 32767 and the cast to qlonglong stays in range.
constexpr double kLongestText = 32767;

OracleError outOfRange(qlonglong value) {
    return OracleError(1428, QStringLiteral("argument '%1' is out of range").arg(value));
}

// Looks at the arguments actually passed, so an omitted optional argument does not count as NULL
// while an explicit NULL does. Callers run it first because they dereference the accessors'
// results without a check.
bool anyNull(const Args& a) {
    for (int i = 0; i < a.size(); ++i) {
        if (a.isNull(i)) return true;
    }
    return false;
}

// A NULL argument adds nothing instead of making the whole result NULL: 'a', NULL, 'b' gives 'ab'.
void concat(Args& a) {
    QString out;
    for (int i = 0; i < a.size(); ++i) {
        if (auto t = a.text(i)) out += *t;
    }
    a.resultText(out);
}

void substr(Args& a) {
    if (anyNull(a)) return a.resultNull();
    const QString s = *a.text(0);
    const qlonglong length = s.size();
    qlonglong start = *a.integer(1);
    if (start == 0) start = 1;
    // With a length of 5, a start of -2 becomes 4, while -7 becomes -1 and ends as NULL in the
    // next check.
    if (start < 0) start = length + start + 1;
    if (start < 1 || start > length) return a.resultNull();
    qlonglong count = length - start + 1;
    if (a.size() > 2) {
        // Read as a double so that a huge length is compared before it is cast. A fraction is cut
        // off (2.7 takes 2 characters), anything below 1 gives NULL, and a length past the end
        // keeps the rest of the text.
        const double n = *a.number(2);
        if (n < 1) return a.resultNull();
        if (n < static_cast<double>(count)) count = static_cast<qlonglong>(n);
    }
    a.resultText(s.mid(start - 1, count));
}

void instr(Args& a) {
    if (anyNull(a)) return a.resultNull();
    const QString s = *a.text(0);
    const QString sub = *a.text(1);
    const qlonglong start = a.size() > 2 ? *a.integer(2) : 1;
    const qlonglong occurrence = a.size() > 3 ? *a.integer(3) : 1;
    // Checked before the zero start, so an occurrence of 0 raises ORA-01428 even where the start
    // alone would give 0.
    if (occurrence <= 0) throw outOfRange(occurrence);
    if (start == 0) return a.resultInteger(0);
    qlonglong found = -1;
    if (start > 0) {
        qlonglong from = start - 1;
        for (qlonglong n = 0; n < occurrence; ++n) {
            found = s.indexOf(sub, from);
            if (found < 0) break;
            // Moves on by one character, not by the length of the match, so overlapping matches
            // count: the second 'aa' in 'aaa' is at position 2.
            from = found + 1;
        }
    } else {
        // Backwards from the position counted from the end.
        qlonglong from = s.size() + start;
        for (qlonglong n = 0; n < occurrence; ++n) {
            // QString::lastIndexOf counts a negative position from the end, so passing -1 would
            // begin again at the last character. The position gets there after a match at index 0,
            // or when the start lies before the text.
            if (from < 0) {
                found = -1;
                break;
            }
            found = s.lastIndexOf(sub, from);
            if (found < 0) break;
            from = found - 1;
        }
    }
    a.resultInteger(found < 0 ? 0 : found + 1);
}

template <bool Left>
void pad(Args& a) {
    if (anyNull(a)) return a.resultNull();
    const QString s = *a.text(0);
    const double n = *a.number(1);
    if (n < 1) return a.resultNull();
    // The longest text a VARCHAR2 holds in PL/SQL; Oracle cuts longer padding there too.
    const qlonglong width = static_cast<qlonglong>(std::min(n, kLongestText));
    const QString filler = a.size() > 2 ? *a.text(2) : QStringLiteral(" ");
    // Both sides cut from the right: LPAD('abcde', 3) gives 'abc'. Coming before the filler check,
    // this also makes an empty filler matter only when padding is needed.
    if (s.size() >= width) return a.resultText(s.left(width));
    // An empty filler is Oracle's NULL (and would never fill the width).
    if (filler.isEmpty()) return a.resultNull();
    QString fill;
    while (fill.size() < width - s.size()) fill += filler;
    // The filler is repeated whole and then cut: 'x' padded to 6 with 'ab' needs 5 characters, so
    // 'ababab' becomes 'ababa'.
    fill.truncate(width - s.size());
    a.resultText(Left ? fill + s : s + fill);
}

void upper(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    a.resultText(a.text(0)->toUpper());
}

void lower(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    a.resultText(a.text(0)->toLower());
}

// Lowers the whole text first, then raises the first character of each run of letters and digits.
void initcap(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    QString s = a.text(0)->toLower();
    bool wordStart = true;
    for (QChar& c : s) {
        if (c.isLetterOrNumber()) {
            // A digit also uses up the word start, so '2ND FLOOR' becomes '2nd Floor'.
            if (wordStart) c = c.toUpper();
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    a.resultText(s);
}

// Treats set as single characters in any order, not as a prefix or suffix: leading 'xy' off
// 'yxabx' leaves 'abx'. Each loop stops where begin meets end, so a text made up of set characters
// comes out empty.
QString trimSet(const QString& s, const QString& set, bool leading, bool trailing) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    if (leading) {
        while (begin < end && set.contains(s.at(begin))) ++begin;
    }
    if (trailing) {
        while (end > begin && set.contains(s.at(end - 1))) --end;
    }
    return s.mid(begin, end - begin);
}

void trim(Args& a) {
    if (anyNull(a)) return a.resultNull();
    const QString set = a.size() > 1 ? *a.text(1) : QStringLiteral(" ");
    a.resultText(trimSet(*a.text(0), set, true, true));
}

template <bool Leading>
void sideTrim(Args& a) {
    if (anyNull(a)) return a.resultNull();
    const QString set = a.size() > 1 ? *a.text(1) : QStringLiteral(" ");
    a.resultText(trimSet(*a.text(0), set, Leading, !Leading));
}

// ORA_TRIM('LEADING'|'TRAILING'|'BOTH', c, s): TRIM([where] [c] FROM s); c NULL is a blank.
void oraTrim(Args& a) {
    if (a.isNull(2)) return a.resultNull();
    // Only the exact words LEADING and TRAILING, in any case, switch a side off; NULL or another
    // word trims both.
    const QString where = a.text(0).value_or(QStringLiteral("BOTH")).toUpper();
    const QString c = a.text(1).value_or(QStringLiteral(" "));
    if (c.size() != 1) {
        throw OracleError(30001, QStringLiteral("trim set should have only one character"));
    }
    const bool leading = where != u"TRAILING";
    const bool trailing = where != u"LEADING";
    a.resultText(trimSet(*a.text(2), c, leading, trailing));
}

// A NULL search text leaves the input unchanged, and a missing or NULL replacement deletes the
// matches: REPLACE('abcb', 'b') gives 'ac'.
void replace(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    const QString s = *a.text(0);
    if (a.size() < 2 || a.isNull(1)) return a.resultText(s);
    const QString to = a.size() > 2 ? a.text(2).value_or(QString()) : QString();
    QString out = s;
    out.replace(*a.text(1), to);
    a.resultText(out);
}

void translate(Args& a) {
    if (anyNull(a)) return a.resultNull();
    const QString s = *a.text(0);
    const QString from = *a.text(1);
    const QString to = *a.text(2);
    QString out;
    for (const QChar c : s) {
        // The first place in from decides when a character is repeated there. A character whose
        // place lies past the end of to is dropped: TRANSLATE('a-b', 'ab-', 'xy') gives 'xy'.
        const qsizetype i = from.indexOf(c);
        if (i < 0) {
            out += c;
        } else if (i < to.size()) {
            out += to.at(i);
        }
    }
    a.resultText(out);
}

void length(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    // A BLOB is measured in bytes, without decoding it as text.
    if (sqlite3_value_type(a.raw(0)) == SQLITE_BLOB) {
        return a.resultInteger(sqlite3_value_bytes(a.raw(0)));
    }
    a.resultInteger(a.text(0)->size());
}

void chr(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    const qlonglong code = *a.integer(0);
    // The range is checked on the wide value, before the cast to char32_t could wrap it.
    if (code < 0 || code > 0x10FFFF) throw outOfRange(code);
    const char32_t c = static_cast<char32_t>(code);
    a.resultText(QString::fromUcs4(&c, 1));
}

void ascii(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    const QString s = *a.text(0);
    // Goes through UCS-4 so that a surrogate pair yields one code point; value(0) gives 0 for an
    // empty list.
    a.resultInteger(s.toUcs4().value(0));
}

}  // namespace

// The two numbers bound the argument count. The bodies rely on them: they read required arguments
// without looking at size() and test size() only for optional ones.
void installTextFunctions(sqlite3* db, Session& s) {
    define<concat>(db, s, "ORA_CONCAT", 1, kAnyCount);
    define<substr>(db, s, "SUBSTR", 2, 3);
    define<instr>(db, s, "INSTR", 2, 4);
    define<pad<true>>(db, s, "LPAD", 2, 3);
    define<pad<false>>(db, s, "RPAD", 2, 3);
    define<upper>(db, s, "UPPER", 1, 1);
    define<lower>(db, s, "LOWER", 1, 1);
    define<initcap>(db, s, "INITCAP", 1, 1);
    define<trim>(db, s, "TRIM", 1, 2);
    define<sideTrim<true>>(db, s, "LTRIM", 1, 2);
    define<sideTrim<false>>(db, s, "RTRIM", 1, 2);
    define<oraTrim>(db, s, "ORA_TRIM", 3, 3);
    define<replace>(db, s, "REPLACE", 2, 3);
    define<translate>(db, s, "TRANSLATE", 3, 3);
    define<length>(db, s, "LENGTH", 1, 1);
    define<chr>(db, s, "CHR", 1, 1);
    define<ascii>(db, s, "ASCII", 1, 1);
}

}  // namespace hostdb::functions
