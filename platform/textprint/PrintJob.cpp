/*
 * Collects texts into pages while a job is open and passes the finished list on when it closes.
 * Open puts one page in the list, so the later steps can take the last page without checking for
 * an empty list. Writing or breaking a page on a closed job throws, but a second Close does
 * nothing.
 */
#include "platform/textprint/PrintJob.h"

#include "platform/textprint/PrintOutput.h"

#include <stdexcept>

namespace platform::textprint {

void PrintJob::Open() {
    if (open_) return;
    open_ = true;
    pages_.clear();
    pages_.push_back(PrintedPage{});
    currentPageHasSetup_ = false;
}

void PrintJob::FixSetupOfUntouchedPage(const PageSetup& current) {
    if (currentPageHasSetup_) return;
    PrintedPage& page = pages_.back();
    // With two pages, index 2 - 2 = 0 is the page before, so a blank page 2 takes page 1's
    // geometry.
    page.setup = pages_.size() > 1 ? pages_[pages_.size() - 2].setup : current;
    currentPageHasSetup_ = true;
}

void PrintJob::NewPage(const PageSetup& current) {
    if (!open_) throw std::logic_error("text printer: new page without an open print job");
    FixSetupOfUntouchedPage(current);
    PrintedPage next;
    next.number = static_cast<int>(pages_.size()) + 1;
    pages_.push_back(std::move(next));
    currentPageHasSetup_ = false;
}

void PrintJob::Add(PrintedText text) {
    if (!open_) throw std::logic_error("text printer: text written without an open print job");
    PrintedPage& page = pages_.back();
    if (!currentPageHasSetup_) {
        page.setup = text.setup;
        currentPageHasSetup_ = true;
    }
    text.page = page.number;
    page.texts.push_back(std::move(text));
}

void PrintJob::Close(const PageSetup& current, const OutputSettings& settings) {
    if (!open_) return;
    // Cleared before the output runs, so an exception from it still leaves the job closed.
    open_ = false;
    FixSetupOfUntouchedPage(current);
    // A page started by a last Novapagina and never written to is no sheet of its own.
    while (!pages_.empty() && pages_.back().texts.empty()) pages_.pop_back();
    if (pages_.empty()) return;
    if (output) {
        output(pages_, settings);
    } else {
        DeliverPages(pages_, settings);
    }
}

}  // namespace platform::textprint
