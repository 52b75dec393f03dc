#pragma once

// A print job: pages of text composed between opening and closing. Several printer objects
// may share one job (a form's two printers write into the job either of them opened); each
// printer still checks positions against its own geometry.

#include "platform/textprint/DisplayList.h"
#include "platform/textprint/OutputSettings.h"

#include <functional>

namespace platform::textprint {

class PrintJob {
  public:
    // Receives the pages of a closed job. Unset, a job previews or prints them (PrintOutput.h).
    using Output = std::function<void(const DisplayList& pages, const OutputSettings& settings)>;

    bool IsOpen() const { return open_; }
    // Starts composing: the pages of an earlier job are dropped and page 1 begins. Opening a
    // job that is already open changes nothing, so nothing composed is lost.
    void Open();
    // Ends the page being composed; later texts go to a new page. `current` is the geometry
    // of the printer asking, used for a page that got no text and has no page before it.
    void NewPage(const PageSetup& current);
    void Add(PrintedText text);
    // Ends the job and hands its pages to the output. Pages without text at the end of the
    // job are dropped (a page break after the last text makes no blank sheet; an empty page
    // between written ones stays), so a job in which nothing was written hands over nothing.
    // The pages stay readable until the next Open.
    void Close(const PageSetup& current, const OutputSettings& settings);

    const DisplayList& Pages() const { return pages_; }
    int CurrentPage() const { return static_cast<int>(pages_.size()); }

    Output output;

  private:
    void FixSetupOfUntouchedPage(const PageSetup& current);

    bool open_ = false;
    DisplayList pages_;
    // Whether the page being composed already has its geometry (from its first text).
    bool currentPageHasSetup_ = false;
};

}  // namespace platform::textprint
