#pragma once

#include <QDateTime>

#include <functional>

namespace platform::core {

// The workstation's clock as the libraries read it. Tests set a fixed or scripted clock; the
// application leaves the system clock in place.
class Clock {
  public:
    static QDateTime now();
    static void set(std::function<QDateTime()> source);
    static void reset();
};

}  // namespace platform::core
