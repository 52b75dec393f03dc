#pragma once

#include "platform/report/Controls.h"
#include "platform/report/Report.h"

#include <memory>

namespace platform::report {

// A report printed inside a band of another (the items of an order under the order's
// header): each time its band prints, the child walks its own rows from the first and its
// title, column header, groups, detail and summary flow below the band's other controls,
// starting at the subreport's left edge and running onto further pages as needed (the
// parent's page header and footer frame them). The child's page header and footer are not
// printed. Its events see the child's rows; a BeforePrint of the child (or an OnPrint of this
// control) is the place to reopen them for the parent's current record.
class SubReport : public ReportControl {
  public:
    explicit SubReport(QString name);
    ~SubReport() override;

    Report& Child() { return *child_; }

  protected:
    double renderVisible(const PrintContext& context, QPointF origin,
                         std::vector<PageItem>& out) override;

  private:
    std::unique_ptr<Report> child_;
};

}  // namespace platform::report
