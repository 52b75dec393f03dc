/*
 * Turns a field's value into printable text, choosing the route by the type stored in the
 * QVariant. The same displayFormat string is therefore read as a date pattern, a number pattern or
 * an edit mask depending on the value, and an empty one selects the plain conversion for that
 * type.
 */
#include "platform/report/ValueText.h"

#include "platform/core/Conversions.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatDateTime.h"
#include "platform/core/FormatFloat.h"
#include "platform/report/EditMask.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace platform::report {

namespace core = platform::core;

QString FormatFieldValue(const QVariant& value, const QString& displayFormat) {
    // Tested before the type, because a null variant can still carry one: a null Int would
    // otherwise print as 0.
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            const core::TDateTime when = value.typeId() == QMetaType::QDate
                                             ? core::DateTimeFromQt(value.toDate())
                                             : core::DateTimeFromQt(value.toDateTime());
            if (!displayFormat.isEmpty()) return core::FormatDateTime(displayFormat, when);
            return core::DateTimeToStr(when);
        }
        case QMetaType::QTime: {
            const core::TDateTime when = core::TimeFromQt(value.toTime());
            return displayFormat.isEmpty() ? core::TimeToStr(when)
                                           : core::FormatDateTime(displayFormat, when);
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return displayFormat.isEmpty() ? core::FloatToStr(value.toDouble())
                                           : core::FormatFloat(displayFormat, value.toDouble());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            // Without a pattern the integer's own digits are used; with one it passes through
            // double, which holds whole numbers exactly up to 2^53.
            return displayFormat.isEmpty() ? value.toString()
                                           : core::FormatFloat(displayFormat, value.toDouble());
        case QMetaType::Bool:
            // Booleans and byte arrays ignore displayFormat.
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::QByteArray:
            return QString::fromUtf8(value.toByteArray());
        default:
            break;
    }
    // Strings arrive here, along with the types that have no case above.
    const QString text = value.toString();
    return displayFormat.isEmpty() ? text : FormatMaskText(displayFormat, text);
}

}  // namespace platform::report
