#pragma once

// A value read from a host dataset's field, handed across the library boundary as plain C++.
// The host fills it from its own field: `text` is the field's text as the field gives it
// (AsString), `number` its numeric value (AsFloat; dates and times as days since 1899-12-30)
// or 0 when the field holds no number, `isNull` whether the field is null.

#include <cstdint>
#include <string>
#include <utility>

namespace orvek {

struct HostValue {
    bool isNull = true;
    double number = 0.0;
    std::string text;  // UTF-8

    static HostValue Null() { return {}; }
    static HostValue Number(double value, std::string asText = {}) {
        return HostValue{false, value, std::move(asText)};
    }
    static HostValue Text(std::string value) { return HostValue{false, 0.0, std::move(value)}; }

    bool IsNull() const { return isNull; }
    const std::string& AsString() const { return text; }
    double AsFloat() const { return number; }
    // Truncates towards zero, as an integer field reads a whole number.
    std::int64_t AsInteger() const { return static_cast<std::int64_t>(number); }
    double AsDateTime() const { return number; }
};

}  // namespace orvek
