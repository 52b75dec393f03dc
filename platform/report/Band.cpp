/*
 * Implements lookup, removal and measuring of a band's controls, and builds a group together with
 * its two bands, which point back to it.
 */
#include "platform/report/Band.h"

#include <algorithm>
#include <utility>

namespace platform::report {

Band::Band(BandType type, QString name, Group* group)
    : type_(type), name_(std::move(name)), group_(group) {}

// Removes the first match only; a second control of the same name stays.
bool Band::Remove(const QString& name) {
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [&](const auto& control) { return control->Name() == name; });
    if (found == controls_.end()) return false;
    controls_.erase(found);
    return true;
}

ReportControl* Band::FindControl(const QString& name) const {
    for (const auto& control : controls_)
        if (control->Name() == name) return control.get();
    return nullptr;
}

// Hidden controls count too.
double Band::ControlsRight() const {
    double right = 0;
    for (const auto& control : controls_) right = std::max(right, control->Right());
    return right;
}

// `name_` is declared before the bands, so it is ready when their default names are built:
// "Region" gives "RegionHeader" and "RegionFooter".
Group::Group(QString name, QString breakName, const QString& headerName, const QString& footerName)
    : name_(std::move(name)),
      breakName_(std::move(breakName)),
      header_(BandType::btGroupHeader,
              headerName.isEmpty() ? name_ + QStringLiteral("Header") : headerName, this),
      footer_(BandType::btGroupFooter,
              footerName.isEmpty() ? name_ + QStringLiteral("Footer") : footerName, this) {}

}  // namespace platform::report
