/*
 * Keeps a report's bands and groups and passes the report on to layout and output. Each band and
 * group is held by its own unique_ptr, so the references handed out stay valid while more are
 * added. Lookups of controls follow the print order that AllBands builds.
 */
#include "platform/report/Report.h"

#include "platform/report/LayoutEngine.h"
#include "platform/report/Output.h"

#include <utility>

namespace platform::report {

Report::Report(QString name) : name_(std::move(name)) {}

Report::~Report() = default;

// When the kind is already there, the name passed in is ignored and the band keeps its own.
Band& Report::AddBand(BandType type, const QString& name) {
    if (Band* existing = FindBand(type)) return *existing;
    bands_.push_back(std::make_unique<Band>(type, name));
    return *bands_.back();
}

Band* Report::FindBand(BandType type) const {
    for (const auto& band : bands_)
        if (band->Type() == type) return band.get();
    return nullptr;
}

// Names are not checked for duplicates; FindGroup then finds the outermost of them.
Group& Report::AddGroup(const QString& name, const QString& breakName, const QString& headerName,
                        const QString& footerName) {
    groups_.push_back(std::make_unique<Group>(name, breakName, headerName, footerName));
    return *groups_.back();
}

Group* Report::FindGroup(const QString& name) const {
    for (const auto& group : groups_)
        if (group->Name() == name) return group.get();
    return nullptr;
}

std::vector<Band*> Report::AllBands() const {
    std::vector<Band*> bands;
    auto add = [&](BandType type) {
        if (Band* band = FindBand(type)) bands.push_back(band);
    };
    add(BandType::btPageHeader);
    add(BandType::btTitle);
    add(BandType::btColumnHeader);
    for (const auto& group : groups_) bands.push_back(&group->Header());
    add(BandType::btDetail);
    // Footers run backwards so that the nesting closes from the inside: groups A and B give
    // headers A, B and footers B, A.
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) bands.push_back(&(*it)->Footer());
    add(BandType::btSummary);
    add(BandType::btPageFooter);
    return bands;
}

// With a repeated name the band that prints first wins, so a page header's control hides one in
// the detail.
ReportControl* Report::FindControl(const QString& name) const {
    for (Band* band : AllBands())
        if (ReportControl* control = band->FindControl(name)) return control;
    return nullptr;
}

PageModel Report::Generate() {
    return LayOut(*this);
}

bool Report::Print() {
    switch (device_) {
        case DeviceType::dtScreen:
            // The preview reports nothing back, so true only says that it ran.
            RunPreview(*this);
            return true;
        case DeviceType::dtPrinter:
            return PrintReport(*this, showPrintDialog_);
        case DeviceType::dtPDF:
            // Also false when the layout gives no page.
            return WritePdf(Generate(), fileName_);
    }
    return false;
}

}  // namespace platform::report
