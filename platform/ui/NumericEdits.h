#pragma once
// Edits for numbers, dates and times, shown with the Brazilian settings (decimal comma,
// thousands point, "dd/mm/yyyy").

#include "platform/ui/Edits.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace platform::ui {

// Days since 1899-12-30 (the host's date numbering) and back.
double DateToDays(const QDate& date);
QDate DaysToDate(double days);

// The edits below refuse, when the focus leaves them, a text that is not what they hold (a
// number, a date, a time): the error (EConvertError, as the conversion routines word it) keeps
// the focus in the edit, and their value stays the last one they accepted until the text is
// mended. An empty edit is accepted.

class NumEdit : public Edit {
  public:
    explicit NumEdit(Component* owner);
    QString ClassName() const override { return QStringLiteral("TNumEdit"); }

    // The number typed (0 when empty; the last accepted number while the text is none).
    double Value() const;
    // Raises EConvertError when the text is neither empty nor a number.
    void CheckText() const;
    void SetValue(double value);
    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals);
    bool Thousands() const { return thousands_; }
    void SetThousands(bool show);
    enum Alignment Alignment() const { return alignment_; }
    void SetAlignment(enum Alignment alignment);
    // The value as the edit shows it ("1.234,50").
    QString FormatValue(double value) const;
    // Reads a number typed with or without thousands points ("1.234,5", "1234,5", "-3").
    static double ParseValue(const QString& text, bool* ok = nullptr);

    bool FilterChar(QChar& ch) const override;
    void FocusLeaving() override;

  protected:
    void UserEdited() override;

  private:
    double accepted_ = 0;
    int decimals_ = 2;
    bool thousands_ = true;
    enum Alignment alignment_ = Alignment::taRightJustify;
};

class DateEdit : public Edit {
  public:
    explicit DateEdit(Component* owner);
    QString ClassName() const override { return QStringLiteral("TDateEdit"); }

    // Days since 1899-12-30; 0 when empty; the last accepted date while the text is no date.
    double Date() const;
    void SetDate(double days);
    QDate DateValue() const;
    void SetDateValue(const QDate& date);
    bool IsEmpty() const;
    // Raises EConvertError when the text is neither empty nor a date ("dd/mm/yyyy").
    void CheckText() const;

    void FocusLeaving() override;

  protected:
    void UserEdited() override;

  private:
    // The date the text holds; invalid when the text holds none.
    QDate TypedDate() const;
    QDate accepted_;
};

class TimeEdit : public Edit {
  public:
    explicit TimeEdit(Component* owner, bool showSeconds = false);
    QString ClassName() const override { return QStringLiteral("TTimeEdit"); }

    // Fraction of a day; 0 when empty; the last accepted time while the text is no time.
    double Time() const;
    void SetTime(double fraction);
    QTime TimeValue() const;
    void SetTimeValue(const QTime& time);
    bool IsEmpty() const;
    // Raises EConvertError when the text is neither empty nor a time.
    void CheckText() const;

    void FocusLeaving() override;

  protected:
    void UserEdited() override;

  private:
    QString Format() const;
    QTime TypedTime() const;
    bool showSeconds_;
    QTime accepted_;
};

}  // namespace platform::ui
