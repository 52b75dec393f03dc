#pragma once

#include "platform/core/FormatSettings.h"

#include <QString>

namespace platform::core {

// Number to text by a pattern, as the host's number patterns read:
//   sections  "positive;negative;zero"; an empty or missing negative section uses the first with
//             a leading minus, an empty or missing zero section the first; a value that rounds
//             to zero under its section counts as zero (no minus sign)
//   0         a digit, always shown; from the first 0 of the integer part every placeholder to
//             its right shows a digit ("00#.###" of 5 gives "005")
//   #         a digit, shown only when significant
//   .         the decimal separator (the first one; shown only when decimals follow)
//   ,         anywhere in the section: group the integer part in thousands
//   E+ E- e+ e-  scientific form; the 0s that follow give the exponent's minimum digits
//   "xx" 'xx' literal text; any other character is copied as it stands
// A negative value formatted by the first section gets its minus sign at the very start of the
// text ("R$#,##0.00" of -5 gives "-R$5,00").
// Digits beyond the pattern's decimals are rounded half away from zero (0.125 with "0.00"
// gives "0,13"; -2.5 with "0" gives "-3"). An empty pattern, or a value of 1E18 or more,
// gives FloatToStr. Infinite and NaN values give "INF", "-INF" and "NAN".
QString FormatFloat(const QString& format, double value,
                    const FormatSettings& settings = DefaultFormatSettings());

// A currency amount (four decimals kept) by a pattern, as FormatFloat.
QString FormatCurr(const QString& format, double value,
                   const FormatSettings& settings = DefaultFormatSettings());

// The shortest text of a value at 15 significant digits: "1234,5", "0,1", "1E20", "1,5E-7".
QString FloatToStr(double value, const FormatSettings& settings = DefaultFormatSettings());

// A currency amount (rounded to four decimals) as FloatToStr.
QString CurrToStr(double value, const FormatSettings& settings = DefaultFormatSettings());

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Number to text by kind: general (shortest; digits = minimum exponent digits), exponent
// ("1,2345E+003"; digits = minimum exponent digits), fixed ("1234,50"), number ("1.234,50")
// and currency ("R$ 1.234,50", "-R$ 1.234,50"); precision is the number of significant digits,
// digits the decimals of the fixed, number and currency kinds.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const FormatSettings& settings = DefaultFormatSettings());

}  // namespace platform::core
