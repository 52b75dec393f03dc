#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"

#include <QString>

namespace platform::core {

// Date-time to text by a pattern (letters in either case):
//   d dd ddd dddd   day, two-digit day, short and long day name ("seg", "segunda-feira")
//   ddddd dddddd    the short date format ("dd/mm/yyyy") and the long date format
//   m mm mmm mmmm   month, two-digit month, short and long month name ("jan", "janeiro");
//                   m or mm right after h or hh means minutes ("hh:mm", "HH:MM:SS")
//   yy yyyy         two- and four-digit year
//   h hh n nn s ss  hour, minute, second (one or two digits)
//   z zzz           milliseconds (as needed, or three digits)
//   t tt            short ("hh:nn") and long ("hh:nn:ss") time formats
//   c               short date, then the long time unless the time is midnight
//   am/pm a/p ampm  12-hour clock for the hours before it; shown as written ("AM/PM" gives
//                   "AM"), ampm with the settings' texts
//   / :             the date and time separators; "xx" and 'xx' literal text; any other
//                   character as it stands
QString FormatDateTime(const QString& format, TDateTime value,
                       const FormatSettings& settings = DefaultFormatSettings());

}  // namespace platform::core
