#pragma once

#include <QString>
#include <QVariant>

namespace platform::report {

// The text a database field prints with a display format, in the Brazilian settings:
//   numbers  by a number pattern ("#,0.00;-#,0.00" gives "1.234,50"); without one, the
//            shortest text ("1234,5"); whole numbers as they stand
//   dates    by a date pattern ("dd/mm/yyyy hh:nn"); without one "dd/mm/yyyy", with the time
//            after it unless it is midnight
//   texts    through an edit mask ("99.999.999/9999-99;0;_") when one is given
//   null     an empty text
QString FormatFieldValue(const QVariant& value, const QString& displayFormat);

}  // namespace platform::report
