#pragma once
// A list of text lines held by a control (a memo's lines, a combo box's or radio group's
// items), with the operations the system's code uses on such lists.

#include <QString>
#include <QStringList>

#include <functional>

namespace platform::ui {

class Strings {
  public:
    // The list reads and writes the control's lines through these two functions.
    Strings(std::function<QStringList()> read, std::function<void(const QStringList&)> write);

    int Count() const { return static_cast<int>(read_().size()); }
    QString operator[](int index) const { return read_().value(index); }
    void Add(const QString& line);
    void Insert(int index, const QString& line);
    void Delete(int index);
    void Clear();
    int IndexOf(const QString& line) const;
    void Set(int index, const QString& line);
    // All lines joined by line breaks, and back.
    QString Text() const;
    void SetText(const QString& text);
    QStringList List() const { return read_(); }
    void Assign(const QStringList& lines) { write_(lines); }

  private:
    std::function<QStringList()> read_;
    std::function<void(const QStringList&)> write_;
};

}  // namespace platform::ui
