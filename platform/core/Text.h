#pragma once

#include <QChar>
#include <QString>

namespace platform::core {

// Text routines with 1-based positions, as the system's code counts (in UTF-16 units).

// `count` characters from position `index`; an index below 1 counts as 1, an index past the
// end or a count below 1 gives "", a count past the end stops at the end.
QString Copy(const QString& text, qsizetype index, qsizetype count);
// Position of the first `sub` at or after `offset`; 0 when absent (or `sub` is empty).
qsizetype Pos(const QString& sub, const QString& text, qsizetype offset = 1);
qsizetype Length(const QString& text);

// Removes `count` characters from `index` (same clamping as Copy).
void Delete(QString& text, qsizetype index, qsizetype count);
// Puts `sub` before position `index` (below 1: at the start; past the end: appended).
void Insert(const QString& sub, QString& text, qsizetype index);

// Blanks and control characters (everything up to the space character) at the ends.
QString Trim(const QString& text);
QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);

// Every letter, accented ones included ("joão" -> "JOÃO").
QString UpperCase(const QString& text);
QString LowerCase(const QString& text);
QString AnsiUpperCase(const QString& text);
QString AnsiLowerCase(const QString& text);

bool SameText(const QString& a, const QString& b);
// <0, 0, >0 without regard to letter case.
int CompareText(const QString& a, const QString& b);

enum TReplaceFlag : unsigned { rfReplaceAll = 1u, rfIgnoreCase = 2u };
using TReplaceFlags = unsigned;
// The first occurrence (every one with rfReplaceAll) of `oldPattern`, matched exactly or
// without regard to case (rfIgnoreCase), replaced by `newPattern`.
QString StringReplace(const QString& text, const QString& oldPattern, const QString& newPattern,
                      TReplaceFlags flags);

// The text between single quotes with every embedded quote doubled: O'Hara -> 'O''Hara'.
QString QuotedStr(const QString& text);

QString StringOfChar(QChar ch, qsizetype count);
QString LeftStr(const QString& text, qsizetype count);
QString RightStr(const QString& text, qsizetype count);

}  // namespace platform::core
