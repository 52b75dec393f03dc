#pragma once

#include <QStringList>

namespace platform::data {

// A list of text lines as the system's code edits it: the SQL of a query, the statements of an
// update object, the name=value parameter lines of a database. It is a QStringList, with the
// few names the system's code uses on such lists.
class TextLines : public QStringList {
  public:
    TextLines() = default;
    TextLines(const QStringList& lines) : QStringList(lines) {}  // NOLINT: implicit on purpose
    TextLines(std::initializer_list<QString> lines) : QStringList(lines) {}

    void Add(const QString& line) { append(line); }
    void Clear() { clear(); }
    int Count() const { return static_cast<int>(size()); }
    const QString& Strings(int index) const { return at(index); }
    void SetStrings(int index, const QString& line) { (*this)[index] = line; }
    void Insert(int index, const QString& line) { insert(index, line); }
    void Delete(int index) { removeAt(index); }
    int IndexOf(const QString& line) const;  // without regard to case, -1 when absent

    // Every line followed by a carriage return and a line feed, as the system's lists give it.
    QString Text() const;
    // Replaces the lines; breaks are CR LF, LF or CR.
    void SetText(const QString& text);
    // The lines joined by line feeds, no trailing break: the text a statement is sent as.
    QString joined() const { return join(QLatin1Char('\n')); }

    // name=value lines. Names match without regard to case; the first line with a name counts.
    QString Values(const QString& name) const;
    void SetValues(const QString& name, const QString& value);
    int IndexOfName(const QString& name) const;
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;
};

}  // namespace platform::data
