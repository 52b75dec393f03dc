/*
 * Edits a control's lines by value: changing single lines reads the whole list, alters the copy
 * and writes it back, while clearing or replacing the list only writes. No copy is kept between
 * calls.
 */
#include "platform/ui/Strings.h"

#include <algorithm>
#include <utility>

namespace platform::ui {

Strings::Strings(std::function<QStringList()> read, std::function<void(const QStringList&)> write)
    : read_(std::move(read)), write_(std::move(write)) {}

void Strings::Add(const QString& line) {
    QStringList lines = read_();
    lines << line;
    write_(lines);
}

void Strings::Insert(int index, const QString& line) {
    QStringList lines = read_();
    // An index of -1 inserts at the front, and one past the end appends.
    lines.insert(std::clamp(index, 0, static_cast<int>(lines.size())), line);
    write_(lines);
}

void Strings::Delete(int index) {
    QStringList lines = read_();
    // Leaves before the write, so a bad index does not touch the control.
    if (index < 0 || index >= lines.size()) return;
    lines.removeAt(index);
    write_(lines);
}

void Strings::Clear() {
    write_(QStringList());
}

int Strings::IndexOf(const QString& line) const {
    const QStringList lines = read_();
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).compare(line, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

void Strings::Set(int index, const QString& line) {
    QStringList lines = read_();
    if (index < 0 || index >= lines.size()) return;
    lines[index] = line;
    write_(lines);
}

QString Strings::Text() const {
    const QStringList lines = read_();
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text;
}

void Strings::SetText(const QString& text) {
    QString normalised = text;
    // The pairs must go first, or each "\r\n" would become two breaks.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalised.split(QLatin1Char('\n'));
    // Drops the piece after a final break, so "a\r\n" gives one line and an empty text gives none.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    write_(lines);
}

}  // namespace platform::ui
