#include "platform/report/SubReport.h"

#include <utility>

namespace platform::report {

SubReport::SubReport(QString name)
    : ReportControl(name), child_(std::make_unique<Report>(std::move(name))) {}

SubReport::~SubReport() = default;

double SubReport::renderVisible(const PrintContext&, QPointF, std::vector<PageItem>&) {
    return 0;  // the layout prints the child after the band
}

}  // namespace platform::report
