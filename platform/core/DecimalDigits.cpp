/*
 * Holds a double as a string of decimal digits with a point position, rounds on those digits, and
 * turns them back into a double or into integer and fraction texts. normalize strips outer zeros
 * after parsing and after rounding, because isZero and the digit positions rely on that form.
 */
#include "platform/core/DecimalDigits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform::core {

DecimalDigits DecimalDigits::fromDouble(double value, int significantDigits) {
    DecimalDigits result;
    significantDigits = std::clamp(significantDigits, 1, 17);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, value);
    const char* p = buffer;
    if (*p == '-') {
        result.negative = true;
        ++p;
    }
    for (; *p != '\0' && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') result.digits.push_back(*p);
    int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
    // "%e" prints one digit before the point, the stored form none: 1234.5 has exponent 3 and
    // pointPosition 4, for 0.12345 x 10^4.
    result.pointPosition = exponent + 1;
    result.normalize();
    return result;
}

void DecimalDigits::normalize() {
    auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        digits.clear();
        pointPosition = 0;
        return;
    }
    digits.erase(0, first);
    pointPosition -= static_cast<int>(first);
    digits.erase(digits.find_last_not_of('0') + 1);
}

void DecimalDigits::roundAt(int keep) {
    if (isZero() || keep >= static_cast<int>(digits.size())) return;
    // The cut lies left of a zero before the first digit, so the value is under half a unit: 4 to
    // hundreds gives zero. With keep 0 the first digit still decides, so 0.5 becomes 1.
    if (keep < 0) {
        digits.clear();
        normalize();
        return;
    }
    bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            auto& d = digits[static_cast<std::size_t>(i)];
            if (d == '9') {
                d = '0';
            } else {
                ++d;
                break;
            }
        }
        // The carry ran past the first digit: 9.99 to one decimal turns "99" into "00", then "100"
        // with pointPosition 2, which is 10.
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++pointPosition;
        }
    }
    normalize();
}

void DecimalDigits::roundToDecimals(int decimals) {
    // For 1.005 and two decimals, keep is 1 + 2 = 3; the dropped digit is 5, giving 1.01.
    roundAt(pointPosition + decimals);
}

void DecimalDigits::roundToSignificant(int count) {
    roundAt(count);
}

double DecimalDigits::toDouble() const {
    if (isZero()) return 0.0;
    std::string text = (negative ? "-0." : "0.") + digits + "e" + std::to_string(pointPosition);
    return std::strtod(text.c_str(), nullptr);
}

std::string DecimalDigits::integerPart() const {
    if (isZero() || pointPosition <= 0) return {};
    std::string result = digits.substr(0, static_cast<std::size_t>(pointPosition));
    // Restores stripped zeros: "12" with pointPosition 4 becomes "1200".
    result.resize(static_cast<std::size_t>(pointPosition), '0');
    return result;
}

std::string DecimalDigits::fractionPart(int count) const {
    std::string result;
    for (int i = 0; i < count; ++i) {
        // A negative index is a zero right after the point: 0.05 has digits "5" and pointPosition
        // -1, so two decimals give "05".
        int index = pointPosition + i;
        bool inside = !isZero() && index >= 0 && index < static_cast<int>(digits.size());
        result.push_back(inside ? digits[static_cast<std::size_t>(index)] : '0');
    }
    return result;
}

}  // namespace platform::core
