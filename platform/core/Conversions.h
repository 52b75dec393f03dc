#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"

#include <QString>

#include <cstdint>

namespace platform::core {

QString IntToStr(qint64 value);

// Whole numbers: leading blanks, an optional sign, decimal digits or hexadecimal after "$" or
// "0x"; nothing may follow. Errors: EConvertError "'x' is not a valid integer value" (also
// for values beyond the type's range).
int StrToInt(const QString& text);
qint64 StrToInt64(const QString& text);
int StrToIntDef(const QString& text, int fallback);
qint64 StrToInt64Def(const QString& text, qint64 fallback);
bool TryStrToInt(const QString& text, int& value);
bool TryStrToInt64(const QString& text, qint64& value);

// Decimal numbers in the settings' form: surrounding blanks, an optional sign, digits with the
// decimal separator, an optional exponent ("1,5E3"); the integer part may be grouped in
// thousands ("1.234,5" is 1234.5, but "1.5" is no number). Errors: EConvertError
// "'x' is not a valid floating point value".
double StrToFloat(const QString& text, const FormatSettings& settings = DefaultFormatSettings());
double StrToFloatDef(const QString& text, double fallback,
                     const FormatSettings& settings = DefaultFormatSettings());
bool TryStrToFloat(const QString& text, double& value,
                   const FormatSettings& settings = DefaultFormatSettings());
// As StrToFloat, rounded to the four decimals of a currency amount.
double StrToCurr(const QString& text, const FormatSettings& settings = DefaultFormatSettings());

// "-1"/"0", or "True"/"False" when asked for the words.
QString BoolToStr(bool value, bool useWords = false);
// "True"/"False" in any case, or a number (zero is false). Error: EConvertError
// "'x' is not a valid boolean value".
bool StrToBool(const QString& text);

// Texts of dates in the short date format ("dd/mm/yyyy"), times in the long time format
// ("hh:nn:ss"), and both (the time left out at midnight).
QString DateToStr(TDateTime value, const FormatSettings& settings = DefaultFormatSettings());
QString TimeToStr(TDateTime value, const FormatSettings& settings = DefaultFormatSettings());
QString DateTimeToStr(TDateTime value, const FormatSettings& settings = DefaultFormatSettings());

// Reads a date as day, month and year in the short date format's order, separated by the date
// separator; day and month of one or two digits; a year of one or two digits falls in the
// hundred years around today (within 50 years), a missing year is this year. Surrounding
// blanks are ignored. Errors: EConvertError "'x' is not a valid date".
TDateTime StrToDate(const QString& text, const FormatSettings& settings = DefaultFormatSettings());
TDateTime StrToDateDef(const QString& text, TDateTime fallback,
                       const FormatSettings& settings = DefaultFormatSettings());
bool TryStrToDate(const QString& text, TDateTime& value,
                  const FormatSettings& settings = DefaultFormatSettings());
// "hh:nn", "hh:nn:ss" or "hh:nn:ss.zzz", optionally followed by AM or PM. Errors:
// EConvertError "'x' is not a valid time".
TDateTime StrToTime(const QString& text, const FormatSettings& settings = DefaultFormatSettings());
bool TryStrToTime(const QString& text, TDateTime& value,
                  const FormatSettings& settings = DefaultFormatSettings());
// A date, optionally followed by a blank and a time. Errors: EConvertError
// "'x' is not a valid date and time".
TDateTime StrToDateTime(const QString& text,
                        const FormatSettings& settings = DefaultFormatSettings());
bool TryStrToDateTime(const QString& text, TDateTime& value,
                      const FormatSettings& settings = DefaultFormatSettings());

}  // namespace platform::core
