#include "platform/core/Clock.h"

#include <utility>

namespace platform::core {

namespace {

std::function<QDateTime()>& source() {
    static std::function<QDateTime()> current;
    return current;
}

}  // namespace

QDateTime Clock::now() {
    const auto& current = source();
    return current ? current() : QDateTime::currentDateTime();
}

void Clock::set(std::function<QDateTime()> clock) {
    source() = std::move(clock);
}

void Clock::reset() {
    source() = nullptr;
}

}  // namespace platform::core
