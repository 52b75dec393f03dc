/*
 * Walks the rows of a report and its subreports and turns each visible band into positioned items
 * on pages. Run prepares the main walk, opens a page and lets runBody step through the records, by
 * runGroup recursion when there are groups or printRecord alone when there are none. Bands go
 * through placeBand, which moves the shared cursor y_ and breaks pages; subreports use the same
 * cursor and pages but swap run_ to their own walk. A break inside a group kept together throws
 * RestartGroup, which takes layout back to that group's checkpoint.
 */
#include "platform/report/LayoutEngine.h"

#include "platform/core/Clock.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextMeasure.h"

#include <algorithm>
#include <cmath>

namespace platform::report {
namespace {

// Slack for comparing sums of doubles, so a band that exactly fills the remaining room is not
// pushed to the next page by rounding.
constexpr double Epsilon = 1e-6;

// One report walking its rows: the main report, or a subreport printing inside a band.
struct RowWalk {
    Report* report = nullptr;
    std::vector<Group*> groups;
    std::vector<CalcControl*> calcs;
    ReportData* data = nullptr;
    PrintContext context;
    double left = 0;  // where its bands start on the page
    // Stays true when a report has no data, so runBody skips its record loop and goes straight on
    // to the summary.
    bool done = true;
    // An index into groups, or groups.size() when nothing changed. With two groups, 0 ends both, 1
    // ends only the inner one and 2 ends neither.
    size_t breakLevel = 0;  // outermost group whose value changed at the last step
    qint64 lastPosition = 0;
    qint64 nextPosition = 0;
    // True while the data has been put back on the last record of an ended group and nextPosition
    // holds the record to go on with.
    bool nextPending = false;
    std::vector<bool> active;  // group header printed, footer not yet
};

// Where a group kept together started, to come back to when it does not fit.
struct Checkpoint {
    size_t pageIndex = 0;
    size_t itemCount = 0;
    double y = 0;
    double bodyTop = 0;
    double bottomLimit = 0;
    qint64 position = 0;
    std::vector<CalcState> calcStates;
    std::vector<bool> active;
};

// Thrown to unwind through nested bands, groups and subreports to the runGroup call that owns the
// checkpoint. The pointer stays valid because it refers to a local of that call, which is still
// running.
struct RestartGroup {
    const Checkpoint* checkpoint;
};

class Engine {
  public:
    explicit Engine(Report& report) : report_(report) {}

    PageModel Run();

  private:
    void prepare(RowWalk& run, Report& report, double left);
    // Title, column header (for a subreport), the records and the summary.
    void runBody(RowWalk& run, bool pageBands);

    void startPage();
    void finishPage();
    void newPage() {
        finishPage();
        startPage();
    }
    // Places a band at the cursor; false when it was hidden.
    bool placeBand(RowWalk& run, Band* band, bool mayBreak = true, bool atBottom = false);
    void breakPage();
    void emitBand(const RowWalk& run, const Band& band, double height,
                  std::vector<PageItem>& items);
    // Items that fit in `room` (returned) and the rest, moved to the top of a continuation.
    std::vector<PageItem> splitItems(std::vector<PageItem>& items, double room,
                                     std::vector<PageItem>& later, double& laterHeight);
    void runSubReport(SubReport& sub, const RowWalk& parent);

    void runGroup(size_t level);
    void printRecord();
    void moveTo(qint64 position);
    void resumeNext();
    QVariantList breakValues() const;

    Checkpoint checkpoint() const;
    void rollBack(const Checkpoint& point);

    ReportPage& page() { return model_.pages.back(); }

    Report& report_;
    RowWalk main_;
    RowWalk* run_ = &main_;  // the report whose rows are being walked
    QDateTime printTime_;
    PageModel model_;
    double y_ = 0;
    double bodyTop_ = 0;
    double bottomLimit_ = 0;
    // Points at locals of running runGroup calls, so each call must cut the stack back to its old
    // depth before it ends.
    std::vector<const Checkpoint*> keepStack_;  // groups kept together, outermost first
};

// Gathers what the walk needs and raises for a group without a break field before any band of this
// report prints. It does not move the data; the caller calls First and sets done.
void Engine::prepare(RowWalk& run, Report& report, double left) {
    run.report = &report;
    for (const auto& group : report.Groups()) {
        if (group->BreakName().isEmpty())
            throw EReportError(QStringLiteral("Group '%1' has no break field").arg(group->Name()));
        run.groups.push_back(group.get());
    }
    for (Band* band : report.AllBands())
        for (const auto& control : band->Controls())
            if (auto* calc = dynamic_cast<CalcControl*>(control.get())) run.calcs.push_back(calc);
    // A subreport is prepared anew each time its band prints, so its calculations start over for
    // every parent band.
    for (CalcControl* calc : run.calcs) calc->Reset();
    run.active.assign(run.groups.size(), false);
    run.data = report.DataPipeline();
    run.context.data = run.data;
    run.context.printTime = printTime_;
    run.left = left;
}

PageModel Engine::Run() {
    model_.title = report_.Title();
    printTime_ = platform::core::Clock::now();
    if (report_.BeforePrint) report_.BeforePrint(report_);
    prepare(main_, report_, report_.Page().MarginLeft());
    if (main_.data != nullptr) {
        main_.data->First();
        main_.done = main_.data->Eof();
    }
    // With no records and PrintIfEmpty off, the result has a title but no pages, and AfterPrint
    // still runs.
    if (main_.done && !report_.PrintIfEmpty()) {
        report_.setPageNo(0);
        if (report_.AfterPrint) report_.AfterPrint(report_);
        return std::move(model_);
    }
    startPage();
    // False because startPage already places the main report's title and column header.
    runBody(main_, false);
    finishPage();

    const int count = model_.PageCount();
    for (ReportPage& done : model_.pages)
        for (PageItem& item : done.items)
            if (!item.pagePattern.isEmpty()) {
                // The page count is known only now. On page 2 of 5, "%1 / %2" becomes "2 / 5".
                item.text = QString(item.pagePattern)
                                .replace(QStringLiteral("%1"), QString::number(done.number))
                                .replace(QStringLiteral("%2"), QString::number(count));
                item.pagePattern.clear();
            }
    report_.setPageNo(0);
    if (report_.AfterPrint) report_.AfterPrint(report_);
    // model_ is a member, so without the move the return would copy all the pages.
    return std::move(model_);
}

void Engine::runBody(RowWalk& run, bool pageBands) {
    if (pageBands) {
        placeBand(run, run.report->FindBand(BandType::btTitle));
        placeBand(run, run.report->FindBand(BandType::btColumnHeader));
    }
    // Each turn uses up one whole outermost group, or one record when there are no groups; both
    // set done at the last record.
    while (!run.done) {
        if (run.groups.empty())
            printRecord();
        else
            runGroup(0);
    }
    placeBand(run, run.report->FindBand(BandType::btSummary));
}

void Engine::runSubReport(SubReport& sub, const RowWalk& parent) {
    Report& child = sub.Child();
    if (child.BeforePrint) child.BeforePrint(child);
    RowWalk run;
    prepare(run, child, parent.left + sub.Left());
    if (run.data != nullptr) {
        run.data->First();
        run.done = run.data->Eof();
    }
    // Puts run_ back on every way out, including a RestartGroup passing through. Otherwise run_
    // would point at the local walk after it is gone, and rollBack in the parent would work on the
    // wrong rows.
    struct Restore {
        Engine& engine;
        RowWalk* saved;
        ~Restore() { engine.run_ = saved; }
    } restore{*this, run_};
    run_ = &run;
    runBody(run, true);
    if (child.AfterPrint) child.AfterPrint(child);
}

// Page bands come from the main report even while a subreport is printing. They are placed with
// mayBreak off, since a break here would start yet another page from inside this one.
void Engine::startPage() {
    ReportPage fresh;
    fresh.number = model_.PageCount() + 1;
    fresh.size = report_.Page().PageSizeMm();
    model_.pages.push_back(std::move(fresh));
    report_.setPageNo(page().number);
    const PageSetup& setup = report_.Page();
    y_ = setup.MarginTop();
    const Band* footer = report_.FindBand(BandType::btPageFooter);
    // The footer's height is taken off the body in advance, so finishPage finds room for it at the
    // bottom margin.
    bottomLimit_ = setup.PageHeight() - setup.MarginBottom() -
                   (footer != nullptr && footer->Visible() ? footer->Height() : 0);
    bodyTop_ = y_;
    placeBand(main_, report_.FindBand(BandType::btPageHeader), false);
    if (page().number == 1) placeBand(main_, report_.FindBand(BandType::btTitle), false);
    placeBand(main_, report_.FindBand(BandType::btColumnHeader), false);
    // A group becomes active only after its header is placed, so a header that itself causes the
    // page break is not printed twice.
    for (size_t level = 0; level < main_.groups.size(); ++level)
        if (main_.active[level] && main_.groups[level]->ReprintOnSubsequentPage())
            placeBand(main_, &main_.groups[level]->Header(), false);
    // Set after the page bands, so y_ at bodyTop_ means nothing of the body is on this page yet.
    // The page break tests rely on this.
    bodyTop_ = y_;
}

void Engine::finishPage() {
    placeBand(main_, report_.FindBand(BandType::btPageFooter), false, true);
}

// Renders the band once, finds a page for it, emits it and then runs its subreports. The order
// matters: breakPage may throw, and at that point no item of this band is on a page.
bool Engine::placeBand(RowWalk& run, Band* band, bool mayBreak, bool atBottom) {
    if (band == nullptr) return false;
    if (band->BeforePrint) band->BeforePrint(*band);
    if (!band->Visible()) return false;
    const PageSetup& setup = report_.Page();
    // Controls are laid out at the band's place on an empty strip, then moved if the band has
    // to go to the next page; their events run once.
    std::vector<PageItem> items;
    std::vector<SubReport*> subReports;
    double height = band->Height();
    const QPointF origin(run.left, 0);
    for (const auto& control : band->Controls()) {
        height = std::max(height, control->Render(run.context, origin, items));
        if (auto* sub = dynamic_cast<SubReport*>(control.get()); sub != nullptr && sub->Visible())
            subReports.push_back(sub);
    }
    // A band already at the top of the body gains no room from a new page, so it stays and is
    // split below if needed.
    if (mayBreak && y_ + height > bottomLimit_ + Epsilon && y_ > bodyTop_ + Epsilon) breakPage();
    if (atBottom) y_ = setup.PageHeight() - setup.MarginBottom() - height;
    // A band taller than a whole page prints what fits and goes on at the top of the next
    // page; texts are split between their lines.
    while (mayBreak && y_ + height > bottomLimit_ + Epsilon && bottomLimit_ - y_ > Epsilon) {
        const double room = bottomLimit_ - y_;
        std::vector<PageItem> later;
        double laterHeight = 0;
        std::vector<PageItem> now = splitItems(items, room, later, laterHeight);
        emitBand(run, *band, room, now);
        newPage();
        items = std::move(later);
        // The remaining height comes from the items carried over, not from the band. With room
        // 250, a text from 280 to 290 moves to 30 to 40 and leaves 40; with no items left it is 0
        // and the band ends.
        height = laterHeight;
    }
    emitBand(run, *band, height, items);
    y_ += height;
    // Runs after y_ has passed the band, so the rows start below it. Several subreports in one
    // band print one under another, and the band's AfterPrint waits for them all.
    for (SubReport* sub : subReports) runSubReport(*sub, run);
    if (band->AfterPrint) band->AfterPrint(*band);
    return true;
}

void Engine::emitBand(const RowWalk& run, const Band& band, double height,
                      std::vector<PageItem>& items) {
    const PageSetup& setup = report_.Page();
    PageItem area;
    area.kind = ItemKind::Band;
    area.name = band.Name();
    area.band = band.Name();
    area.rect = QRectF(run.left, y_, setup.PageWidth() - setup.MarginRight() - run.left, height);
    area.fill = band.Color();
    area.penWidth = 0;
    page().items.push_back(std::move(area));
    for (PageItem& item : items) {
        // Until here item positions are measured from the top of the band, which lets placeBand
        // change pages without laying the controls out again.
        item.rect.translate(0, y_);
        item.band = band.Name();
        page().items.push_back(std::move(item));
    }
    items.clear();
}

// Works in band coordinates, where `room` is the cut. Items above it stay, items below it move up
// by `room`, and only texts of several lines are divided.
std::vector<PageItem> Engine::splitItems(std::vector<PageItem>& items, double room,
                                         std::vector<PageItem>& later, double& laterHeight) {
    std::vector<PageItem> now;
    auto keepLater = [&](PageItem item, double top) {
        item.rect.moveTop(std::max(0.0, top));
        laterHeight = std::max(laterHeight, item.rect.bottom());
        later.push_back(std::move(item));
    };
    for (PageItem& item : items) {
        if (item.rect.bottom() <= room + Epsilon) {
            now.push_back(std::move(item));
            continue;
        }
        if (item.rect.top() >= room - Epsilon) {
            const double top = item.rect.top() - room;
            keepLater(std::move(item), top);
            continue;
        }
        const QStringList lines = item.text.split(QLatin1Char('\n'));
        if (item.kind != ItemKind::Text || lines.size() < 2) {
            now.push_back(std::move(item));  // cut at the page's edge
            continue;
        }
        const double lineHeight = LineHeightMm(item.font);
        const auto fitting =
            static_cast<qsizetype>(std::floor((room - item.rect.top()) / lineHeight + Epsilon));
        // Not even one line fits above the cut, so the whole text moves on.
        if (fitting <= 0) {
            keepLater(std::move(item), 0);
            continue;
        }
        PageItem rest = item;
        item.text = lines.mid(0, fitting).join(QLatin1Char('\n'));
        item.rect.setHeight(static_cast<double>(fitting) * lineHeight);
        rest.text = lines.mid(fitting).join(QLatin1Char('\n'));
        rest.rect.setHeight(static_cast<double>(lines.size() - fitting) * lineHeight);
        now.push_back(std::move(item));
        keepLater(std::move(rest), 0);
    }
    return now;
}

// Either returns with the cursor on a new page or throws RestartGroup, so code after a call must
// not assume it is reached.
void Engine::breakPage() {
    // The outermost group kept together that did not start at the top of its page goes to
    // the next page as a whole.
    for (const Checkpoint* point : keepStack_)
        if (point->y > point->bodyTop + Epsilon) throw RestartGroup{point};
    // No kept group would gain room by moving, so only the current band goes to the next page.
    newPage();
}

QVariantList Engine::breakValues() const {
    QVariantList values;
    for (Group* group : run_->groups) values << run_->data->FieldValue(group->BreakName());
    return values;
}

void Engine::moveTo(qint64 position) {
    if (run_->data->Position() != position) run_->data->SetPosition(position);
}

void Engine::resumeNext() {
    if (!run_->nextPending) return;
    run_->nextPending = false;
    moveTo(run_->nextPosition);
}

// Prints one record, then looks ahead to the next to find which groups end. It leaves the result
// in breakLevel and done, which the enclosing runGroup loops read.
void Engine::printRecord() {
    RowWalk& run = *run_;
    resumeNext();
    for (CalcControl* calc : run.calcs) calc->Accumulate(*run.data);
    placeBand(run, run.report->FindBand(BandType::btDetail));
    run.lastPosition = run.data->Position();
    // Must be read before Next, as the break test compares this record's values with those of the
    // following one.
    const QVariantList before = run.groups.empty() ? QVariantList() : breakValues();
    run.data->Next();
    if (run.data->Eof()) {
        // From here done, not Eof, marks the end of the walk, because the data is moved back onto
        // a record. breakLevel 0 lets every open group print its footer.
        run.done = true;
        run.breakLevel = 0;
        moveTo(run.lastPosition);  // footers and summary show the last record
        return;
    }
    run.breakLevel = run.groups.size();
    if (run.groups.empty()) return;
    const QVariantList after = breakValues();
    // The first difference from the outside decides. Going from (North, A) to (South, A) gives
    // level 0, so the inner group ends too although its own value is the same.
    for (size_t level = 0; level < run.groups.size(); ++level)
        if (!(before.at(static_cast<qsizetype>(level)) ==
              after.at(static_cast<qsizetype>(level)))) {
            run.breakLevel = level;
            break;
        }
    if (run.breakLevel < run.groups.size()) {
        run.nextPosition = run.data->Position();
        run.nextPending = true;
        moveTo(run.lastPosition);  // the ending groups' footers show their last record
    }
}

// Counts are enough for pages and items because layout only appends to them; calculations and
// active flags change in place and need copies.
Checkpoint Engine::checkpoint() const {
    Checkpoint point;
    point.pageIndex = model_.pages.size() - 1;
    point.itemCount = model_.pages.back().items.size();
    point.y = y_;
    point.bodyTop = bodyTop_;
    point.bottomLimit = bottomLimit_;
    point.position = run_->data->Position();
    for (CalcControl* calc : run_->calcs) point.calcStates.push_back(calc->State());
    point.active = run_->active;
    return point;
}

// Expects run_ to be the walk the checkpoint was taken from, which holds once unwinding has
// restored it.
void Engine::rollBack(const Checkpoint& point) {
    RowWalk& run = *run_;
    model_.pages.resize(point.pageIndex + 1);
    page().items.resize(point.itemCount);
    report_.setPageNo(page().number);
    y_ = point.y;
    bodyTop_ = point.bodyTop;
    bottomLimit_ = point.bottomLimit;
    for (size_t i = 0; i < run.calcs.size(); ++i) run.calcs[i]->SetState(point.calcStates[i]);
    run.active = point.active;
    // A checkpoint is taken only with a record still to print and after resumeNext, so these flags
    // have fixed values and are not stored in it.
    run.done = false;
    run.nextPending = false;
    run.breakLevel = run.groups.size();
    moveTo(point.position);
}

// Prints one group at this level, from header to footer, including the groups inside it. It is
// called with the data on, or pending to, the group's first record, and loops only to start again
// after a RestartGroup.
void Engine::runGroup(size_t level) {
    resumeNext();
    RowWalk& run = *run_;
    Group& group = *run.groups[level];
    if (group.NewPage() && y_ > bodyTop_ + Epsilon) newPage();
    // Taken after the NewPage break, so it describes the page the group really starts on.
    const Checkpoint start = checkpoint();
    bool moved = false;
    for (;;) {
        const size_t stackDepth = keepStack_.size();
        try {
            // After one move the group is no longer kept, so a group longer than a page breaks
            // normally instead of restarting forever.
            if (group.KeepTogether() && !moved) keepStack_.push_back(&start);
            for (CalcControl* calc : run.calcs)
                if (calc->ResetGroup() == &group) calc->Reset();
            placeBand(run, &group.Header());
            run.active[level] = true;
            // Goes on while only deeper groups changed. With breakLevel 1, level 0 loops to open a
            // new inner group while level 1 stops.
            do {
                if (level + 1 < run.groups.size())
                    runGroup(level + 1);
                else
                    printRecord();
            } while (!run.done && run.breakLevel > level);
            // Printed while the group is still active, so when the footer opens a new page the
            // main report can reprint the group's header above it.
            placeBand(run, &group.Footer());
            run.active[level] = false;
            keepStack_.resize(stackDepth);
            return;
        } catch (const RestartGroup& restart) {
            keepStack_.resize(stackDepth);
            // Meant for an outer group, whose own runGroup call will catch it.
            if (restart.checkpoint != &start) throw;
            rollBack(start);
            // Follows the rollback, so the page footer closes the page the group has left, and the
            // group starts at the top of the next body.
            newPage();
            moved = true;
        }
    }
}

}  // namespace

PageModel LayOut(Report& report) {
    return Engine(report).Run();
}

}  // namespace platform::report
