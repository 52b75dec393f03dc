/*
 * Converts between a list of lines and one text, and treats lines as name=value pairs split at
 * their first equals sign. Values and SetValues both find their line through IndexOfName, so they
 * work on the same one.
 */
#include "platform/data/TextLines.h"

#include <QRegularExpression>

namespace platform::data {

int TextLines::IndexOf(const QString& line) const {
    for (int i = 0; i < Count(); ++i)
        if (at(i).compare(line, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString TextLines::Text() const {
    QString text;
    for (const QString& line : *this) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

void TextLines::SetText(const QString& text) {
    // CR LF is tried first, so the pair counts as one break.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    clear();
    // Splitting an empty text would give one empty line instead of none.
    if (text.isEmpty()) return;
    QStringList lines = text.split(lineBreak);
    // A text that ends with a break has no empty last line.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    append(lines);
}

int TextLines::IndexOfName(const QString& name) const {
    for (int i = 0; i < Count(); ++i) {
        const QString& line = at(i);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        if (line.left(eq).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

// Gives an empty string both for a missing name and for an empty value.
QString TextLines::Values(const QString& name) const {
    const int index = IndexOfName(name);
    return index < 0 ? QString() : ValueFromIndex(index);
}

void TextLines::SetValues(const QString& name, const QString& value) {
    const int index = IndexOfName(name);
    // An empty value removes the line; a later line with the same name then becomes the one that
    // counts.
    if (value.isEmpty()) {
        if (index >= 0) removeAt(index);
        return;
    }
    const QString line = name + QLatin1Char('=') + value;
    if (index < 0)
        append(line);
    else
        (*this)[index] = line;
}

QString TextLines::Names(int index) const {
    const QString& line = at(index);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq);
}

QString TextLines::ValueFromIndex(int index) const {
    const QString& line = at(index);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // "A=B=C" gives "B=C".
    return eq < 0 ? QString() : line.mid(eq + 1);
}

}  // namespace platform::data
