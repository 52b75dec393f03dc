#pragma once

#include "platform/data/DataSet.h"

#include <functional>

namespace platform::data {

// Walks a dataset's rows without anyone hearing of it: the data-aware controls are disabled and
// the dataset's scroll handlers set aside while the scope lasts, and the cursor goes back to the
// row it was on when the scope ends, also when the walk fails.
class QuietWalk {
  public:
    explicit QuietWalk(DataSet& dataSet);
    ~QuietWalk();
    QuietWalk(const QuietWalk&) = delete;
    QuietWalk& operator=(const QuietWalk&) = delete;

  private:
    DataSet& dataSet_;
    DataSet::Event before_;
    DataSet::Event after_;
    int recNo_;
};

// Runs `visit` on every row of an open dataset, first to last, inside a quiet walk.
void walkRowsQuietly(DataSet& dataSet, const std::function<void()>& visit);

}  // namespace platform::data
