#pragma once

#include <QString>

#include <stdexcept>

namespace platform::core {

// Base of the errors the platform raises: carries the message as the user sees it (UTF-16),
// and the same text as UTF-8 for what().
class Exception : public std::runtime_error {
  public:
    explicit Exception(const QString& message);
    const QString& Message() const { return message_; }

  private:
    QString message_;
};

// A text that is not a number or date, an impossible date, and the like.
class EConvertError : public Exception {
  public:
    using Exception::Exception;
};

// A Variant read as a type it cannot be converted to (a Null read as a number, for example).
class EVariantTypeCastError : public Exception {
  public:
    using Exception::Exception;
};

}  // namespace platform::core
