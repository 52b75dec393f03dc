/*
 * Text routines that take 1-based positions and translate them to QString's 0-based ones.
 * Positions and counts are checked or clamped before the Qt call, so out-of-range arguments give
 * an empty, unchanged or clamped result. Delete and Insert change the caller's string, while the
 * others return a new value.
 */
#include "platform/core/Text.h"

#include <algorithm>

namespace platform::core {

namespace {

// Compares code units, so tabs and line breaks count but the no-break space (U+00A0) does not.
bool trimmable(QChar c) {
    return c.unicode() <= u' ';
}

}  // namespace

QString Copy(const QString& text, qsizetype index, qsizetype count) {
    if (index < 1) index = 1;
    if (count < 1 || index > text.size()) return {};
    // Limits the count to what is left: "abc" from 2 with count 10 takes min(10, 3 - 2 + 1) = 2
    // and gives "bc".
    return text.mid(index - 1, std::min(count, text.size() - index + 1));
}

qsizetype Pos(const QString& sub, const QString& text, qsizetype offset) {
    if (sub.isEmpty() || offset < 1 || offset > text.size()) return 0;
    // indexOf gives -1 when nothing is found, and the + 1 turns that into the 0 that means absent.
    return text.indexOf(sub, offset - 1) + 1;
}

qsizetype Length(const QString& text) {
    return text.size();
}

// An index below 1 or past the end, or a count below 1, leaves the text as it is.
void Delete(QString& text, qsizetype index, qsizetype count) {
    if (index < 1 || count < 1 || index > text.size()) return;
    text.remove(index - 1, std::min(count, text.size() - index + 1));
}

void Insert(const QString& sub, QString& text, qsizetype index) {
    // Clamped because QString::insert pads with spaces when the position lies beyond the end.
    text.insert(std::clamp<qsizetype>(index - 1, 0, text.size()), sub);
}

QString TrimLeft(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && trimmable(text[i])) ++i;
    return text.mid(i);
}

QString TrimRight(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && trimmable(text[n - 1])) --n;
    return text.left(n);
}

QString Trim(const QString& text) {
    return TrimLeft(TrimRight(text));
}

QString UpperCase(const QString& text) {
    return text.toUpper();
}
QString LowerCase(const QString& text) {
    return text.toLower();
}
QString AnsiUpperCase(const QString& text) {
    return text.toUpper();
}
QString AnsiLowerCase(const QString& text) {
    return text.toLower();
}

bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int CompareText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive);
}

QString StringReplace(const QString& text, const QString& oldPattern, const QString& newPattern,
                      TReplaceFlags flags) {
    // An empty pattern would match at position 0 and insert the new text there.
    if (oldPattern.isEmpty()) return text;
    const Qt::CaseSensitivity cs =
        (flags & rfIgnoreCase) != 0 ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Works on a copy, since QString::replace changes the string it is called on.
    if ((flags & rfReplaceAll) != 0) return QString(text).replace(oldPattern, newPattern, cs);
    const qsizetype at = text.indexOf(oldPattern, 0, cs);
    if (at < 0) return text;
    return QString(text).replace(at, oldPattern.size(), newPattern);
}

QString QuotedStr(const QString& text) {
    QString doubled = text;
    // Doubled before the outer quotes are added, so those two stay single.
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString StringOfChar(QChar ch, qsizetype count) {
    return count > 0 ? QString(count, ch) : QString();
}

QString LeftStr(const QString& text, qsizetype count) {
    return count > 0 ? text.left(count) : QString();
}

QString RightStr(const QString& text, qsizetype count) {
    return count > 0 ? text.right(count) : QString();
}

}  // namespace platform::core
