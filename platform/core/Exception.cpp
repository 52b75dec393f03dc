/*
 * Gives std::runtime_error the UTF-8 text and keeps the QString for Message.
 */
#include "platform/core/Exception.h"

namespace platform::core {

Exception::Exception(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

}  // namespace platform::core
