#pragma once

#include "platform/report/PageModel.h"

namespace platform::report {

class Report;

// Lays a report out into pages:
// - every page: page header, the title (first page only), column header, the headers of the
//   groups running on from the page before that reprint, body bands while they fit above the
//   page footer, the page footer at the bottom margin;
// - the records in order: a group header when a group's break value changes (outer groups
//   first), the detail band, the group footers (inner first) showing the group's last record,
//   the summary after the last record;
// - calculations accumulate each record before its detail band prints and reset when their
//   group starts;
// - a band that does not fit goes to the next page; a band taller than a whole page prints
//   what fits and goes on at the top of the next (texts split between lines); a group kept
//   together that does not fit starts again on the next page (its bands' events run again);
// - a subreport's rows print below the band that holds it, each time that band prints;
// - page numbers and page counts are filled in, in a second pass over the finished pages,
//   so that band events run once per band printed.
PageModel LayOut(Report& report);

}  // namespace platform::report
