#pragma once

#include "platform/core/FormatSettings.h"
#include "platform/core/Variant.h"

#include <QString>

#include <initializer_list>

namespace platform::core {

// Message texts with arguments: "%[index:][-][width][.precision]type" where type is
//   d  a whole number; precision = minimum digits        u  the same, unsigned
//   x  hexadecimal (upper case); precision = minimum digits
//   f  fixed decimals ("1234,50"); precision = decimals, 2 by default
//   n  the same with thousands ("1.234,50")           m  currency ("R$ 1.234,50")
//   e  scientific ("1,23450000000000E+003"; precision = significant digits, 15 by default)
//   g  the shortest form (precision = significant digits, 15 by default)
//   s  text of any value; precision = maximum characters
// Width pads with blanks on the left ('-': on the right); '*' takes width or precision from the
// next argument; "%%" is a percent sign. An argument of the wrong kind (a fraction for d, text
// for f), a missing argument or a bad specifier raise EConvertError
// "Format '<format>' invalid or incompatible with argument".
QString Format(const QString& format, std::initializer_list<Variant> args,
               const FormatSettings& settings = DefaultFormatSettings());

}  // namespace platform::core
