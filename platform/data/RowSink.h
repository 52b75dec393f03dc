#pragma once

#include <QVariant>
#include <QVector>

#include <functional>

namespace platform::data {

// Takes each row a statement returns, in order: its values by column, NULL as an invalid
// QVariant. Rows go straight to their holder, never into a list of their own first.
using RowSink = std::function<void(QVector<QVariant>&& values)>;

}  // namespace platform::data
