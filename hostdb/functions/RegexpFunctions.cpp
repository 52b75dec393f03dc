// REGEXP_LIKE, REGEXP_REPLACE, REGEXP_SUBSTR, REGEXP_INSTR, REGEXP_COUNT (QRegularExpression).
#include "hostdb/functions/FunctionGroups.h"

#include <QRegularExpression>

namespace hostdb::functions {

namespace {

// Oracle's match parameter: i (ignore case), c (case), n (dot matches newline), m (multiline),
// x (extended).
QRegularExpression compile(const QString& pattern, const QString& flags) {
    QRegularExpression::PatternOptions options;
    // Letters apply from left to right, so the last of i and c wins: "ic" is case-sensitive, "ci"
    // is not. With no letters matching is case-sensitive, and a letter not handled here is an
    // error.
    for (const QChar f : flags) {
        if (f == QLatin1Char('i'))
            options |= QRegularExpression::CaseInsensitiveOption;
        else if (f == QLatin1Char('c'))
            options &= ~QRegularExpression::CaseInsensitiveOption;
        else if (f == QLatin1Char('n'))
            options |= QRegularExpression::DotMatchesEverythingOption;
        else if (f == QLatin1Char('m'))
            options |= QRegularExpression::MultilineOption;
        else if (f == QLatin1Char('x'))
            options |= QRegularExpression::ExtendedPatternSyntaxOption;
        else
            throw OracleError(1760, QStringLiteral("illegal argument for function"));
    }
    QRegularExpression re(pattern, options);
    // Checked here so that callers always receive a usable expression and need no test of their
    // own.
    if (!re.isValid()) {
        throw OracleError(12725, QStringLiteral("unmatched parentheses in regular expression"));
    }
    return re;
}

// A missing or NULL match parameter becomes an empty string, which sets no options. The index
// differs by function because the optional arguments before it differ.
QString flagsAt(const Args& a, int i) {
    return a.size() > i ? a.text(i).value_or(QString()) : QString();
}

void regexpLike(Args& a) {
    if (a.isNull(0) || a.isNull(1)) return a.resultNull();
    const QRegularExpression re = compile(*a.text(1), flagsAt(a, 2));
    // The match may lie anywhere in the text; a pattern has to anchor itself with ^ and $ to cover
    // the whole of it.
    a.resultInteger(re.match(*a.text(0)).hasMatch() ? 1 : 0);
}

// Oracle writes back-references as \1; QString::replace understands the same form.
void regexpReplace(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    const QString s = *a.text(0);
    // A NULL pattern leaves the text as it is, while a missing or NULL replacement becomes an
    // empty string and so deletes what matches.
    if (a.isNull(1)) return a.resultText(s);
    const QString replacement = a.size() > 2 ? a.text(2).value_or(QString()) : QString();
    const qlonglong start = a.size() > 3 ? a.integer(3).value_or(1) : 1;
    const qlonglong occurrence = a.size() > 4 ? a.integer(4).value_or(0) : 0;
    if (start < 1)
        throw OracleError(1428, QStringLiteral("argument '%1' is out of range").arg(start));
    const QRegularExpression re = compile(*a.text(1), flagsAt(a, 5));
    // The text before the start position is set aside and never searched. With 'abcabc', pattern
    // b, replacement X and start 3, the head is 'ab', the tail 'cabc' becomes 'caXc', and the
    // result is 'abcaXc'.
    QString head = s.left(start - 1);
    QString tail = s.mid(start - 1);
    // Occurrence 0, the default, replaces all matches. Otherwise matches are counted from 1, and a
    // number beyond the last match leaves the text unchanged.
    if (occurrence == 0) {
        tail.replace(re, replacement);
    } else {
        auto it = re.globalMatch(tail);
        qlonglong n = 0;
        while (it.hasNext()) {
            const auto m = it.next();
            if (++n == occurrence) {
                QString one = m.captured(0);
                one.replace(re, replacement);
                tail = tail.left(m.capturedStart()) + one + tail.mid(m.capturedEnd());
                break;
            }
        }
    }
    a.resultText(head + tail);
}

// The n-th match (from `start`) or nullopt.
std::optional<QRegularExpressionMatch> nthMatch(const Args& a, int flagsIndex) {
    const QString s = *a.text(0);
    const qlonglong start = a.size() > 2 ? a.integer(2).value_or(1) : 1;
    const qlonglong occurrence = a.size() > 3 ? a.integer(3).value_or(1) : 1;
    if (start < 1 || occurrence < 1) {
        throw OracleError(1428, QStringLiteral("argument '%1' is out of range").arg(start));
    }
    const QRegularExpression re = compile(*a.text(1), flagsAt(a, flagsIndex));
    // Searching the whole text from an offset, not a cut-off tail, keeps captured positions
    // relative to the full text; regexpInstr relies on that and only adds 1.
    auto it = re.globalMatch(s, start - 1);
    qlonglong n = 0;
    while (it.hasNext()) {
        const auto m = it.next();
        if (++n == occurrence) return m;
    }
    return std::nullopt;
}

void regexpSubstr(Args& a) {
    if (a.isNull(0) || a.isNull(1)) return a.resultNull();
    const auto m = nthMatch(a, 4);
    // Group 0, the default, stands for the whole match; a higher number picks that parenthesised
    // group.
    const int group = a.size() > 5 ? static_cast<int>(a.integer(5).value_or(0)) : 0;
    if (!m) return a.resultNull();
    a.resultText(m->captured(group));
}

void regexpInstr(Args& a) {
    if (a.isNull(0) || a.isNull(1)) return a.resultNull();
    const auto m = nthMatch(a, 5);
    const bool after = a.size() > 4 && a.integer(4).value_or(0) != 0;
    if (!m) return a.resultInteger(0);
    // Captured positions count from 0 and the end is exclusive. For 'ab' in 'xabc' they are 1 and
    // 3, so the result is 2 for the match itself, or 4 for the character after it when argument 4
    // is nonzero.
    a.resultInteger((after ? m->capturedEnd() : m->capturedStart()) + 1);
}

void regexpCount(Args& a) {
    if (a.isNull(0) || a.isNull(1)) return a.resultNull();
    const qlonglong start = a.size() > 2 ? a.integer(2).value_or(1) : 1;
    if (start < 1) {
        throw OracleError(1428, QStringLiteral("argument '%1' is out of range").arg(start));
    }
    const QRegularExpression re = compile(*a.text(1), flagsAt(a, 3));
    // The iterator continues after each match, so overlapping ones are not counted: 'aa' occurs
    // twice in 'aaaa'.
    auto it = re.globalMatch(*a.text(0), start - 1);
    qlonglong n = 0;
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    a.resultInteger(n);
}

}  // namespace

// The bodies read the text and the pattern without checking a.size() and test it for each later
// argument they use, so the lower bound of 2 must stay.
void installRegexpFunctions(sqlite3* db, Session& s) {
    define<regexpLike>(db, s, "REGEXP_LIKE", 2, 3);
    define<regexpReplace>(db, s, "REGEXP_REPLACE", 2, 6);
    define<regexpSubstr>(db, s, "REGEXP_SUBSTR", 2, 6);
    define<regexpInstr>(db, s, "REGEXP_INSTR", 2, 7);
    define<regexpCount>(db, s, "REGEXP_COUNT", 2, 4);
}

}  // namespace hostdb::functions
