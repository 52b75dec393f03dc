#pragma once
// Small value types shared by the report's controls, bands, page model and renderers.

#include "platform/core/Exception.h"

namespace platform::report {

enum class Alignment { taLeftJustify, taRightJustify, taCenter };

enum class TPrinterOrientation { poPortrait, poLandscape };

// Raised for a report that cannot be built: an unknown field, a group without a break field.
class EReportError : public platform::core::Exception {
  public:
    using Exception::Exception;
};

// Design units: everything the report lays out is in millimetres.
constexpr double MmPerInch = 25.4;
constexpr double MmPerPoint = 25.4 / 72.0;
// Screen units of a report designed at 96 pixels per inch.
constexpr double PixelsToMm(double pixels) {
    return pixels * MmPerInch / 96.0;
}
constexpr double InchesToMm(double inches) {
    return inches * MmPerInch;
}

}  // namespace platform::report
