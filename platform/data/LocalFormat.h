#pragma once

#include <QDateTime>
#include <QString>

// Number and date texts under the Brazilian settings (decimal comma, thousands point,
// "dd/mm/yyyy"), as fields and parameters show and read them. The masks follow the system's
// display formats ("#,###,###,##0.00", ",0.00", "R$###,##0.00", "dd/mm/yyyy hh:nn"); the
// masks themselves are applied by platform/core's FormatFloat and FormatDateTime.
namespace platform::data::format {

// A number through a display mask: sections "positive;negative;zero", '0' and '#' digit
// placeholders, '.' the decimal point, ',' anywhere asks for thousands separators, quoted or
// other characters copied. An empty mask gives floatToText.
QString formatFloat(const QString& mask, double value);
// Up to 15 significant digits, decimal comma, no thousands separators ("1234,5").
QString floatToText(double value);
// Reads "1234,5", "-0,25" or "1e3"; also a point as decimal separator when the text has no
// comma (values that reach the dataset as text from the database). False when not a number.
bool textToFloat(const QString& text, double* value);

// A date and time through a mask: d dd ddd dddd, m mm mmm mmmm (minutes right after an hour),
// yy yyyy, h hh, n nn, s ss, z zzz, "/" and ":" separators, quoted literals; "c" the short
// date with the time when the time is not midnight.
QString formatDateTime(const QString& mask, const QDateTime& value);
// "dd/mm/yyyy", followed by " hh:nn:ss" when the time is not midnight.
QString dateTimeToText(const QDateTime& value);
// Reads "dd/mm/yyyy" with an optional " hh:nn" or " hh:nn:ss"; invalid QDateTime when not.
QDateTime textToDateTime(const QString& text);

// The host's date numbers: days since 1899-12-30, the fraction being the time of day.
double dateTimeToDays(const QDateTime& value);
QDateTime daysToDateTime(double days);

}  // namespace platform::data::format
