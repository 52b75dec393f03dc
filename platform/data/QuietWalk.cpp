#include "platform/data/QuietWalk.h"

namespace platform::data {

QuietWalk::QuietWalk(DataSet& dataSet)
    : dataSet_(dataSet),
      before_(std::move(dataSet.BeforeScroll)),
      after_(std::move(dataSet.AfterScroll)),
      recNo_(dataSet.RecNo()) {
    dataSet_.BeforeScroll = nullptr;
    dataSet_.AfterScroll = nullptr;
    dataSet_.DisableControls();
}

QuietWalk::~QuietWalk() {
    try {
        if (recNo_ > 0) dataSet_.SetRecNo(recNo_);
    } catch (...) {
        // The cursor stays where the walk left it; the handlers and controls come back anyway.
    }
    dataSet_.BeforeScroll = std::move(before_);
    dataSet_.AfterScroll = std::move(after_);
    dataSet_.EnableControls();
}

void walkRowsQuietly(DataSet& dataSet, const std::function<void()>& visit) {
    QuietWalk walk(dataSet);
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) visit();
}

}  // namespace platform::data
