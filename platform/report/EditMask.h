#pragma once

#include <QString>

namespace platform::report {

// A text shown through an edit mask such as "99.999.999/9999-99;0;_": placeholders (9 0 # A
// a L l C c) take the text's characters in order, other mask characters are printed as they
// stand ("\" makes the next one literal), and a missing character prints as the blank
// character (the third section, "_" by default). When the second section is "0" the text
// holds only the characters typed; otherwise it already carries the literals and is shown as
// it is.
QString FormatMaskText(const QString& mask, const QString& text);

}  // namespace platform::report
