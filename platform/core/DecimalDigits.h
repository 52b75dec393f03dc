#pragma once

#include <string>

namespace platform::core {

// A number as decimal digits: value = 0.d1d2d3... x 10^pointPosition. The digits carry no
// leading or trailing zeros; no digits means zero. Numbers are read from a double to 15
// significant digits (what a double holds reliably, and what the host's number texts show),
// so that 1.005 is taken as the 1.005 the user typed, not as 1.00499999999999989...
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int pointPosition = 0;

    static DecimalDigits fromDouble(double value, int significantDigits = 15);

    bool isZero() const { return digits.empty(); }
    // Rounds half away from zero to that many decimals (negative: to tens, hundreds, ...).
    void roundToDecimals(int decimals);
    void roundToSignificant(int count);
    double toDouble() const;
    // The integer part's digits without leading zeros ("" for zero).
    std::string integerPart() const;
    // Exactly `count` fraction digits, zero-filled.
    std::string fractionPart(int count) const;

  private:
    void roundAt(int keep);
    void normalize();
};

}  // namespace platform::core
