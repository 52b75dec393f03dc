#pragma once
// The silent abort (an exception that ends a refused action without any further message) and
// the error raised by an operation a control does not allow in its present state.

#include <exception>
#include <stdexcept>

namespace platform::ui {

class EAbort : public std::exception {
  public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// Ends the current action quietly; the event dispatch swallows it without showing anything.
[[noreturn]] void Abort();

class EInvalidOperation : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform::ui
