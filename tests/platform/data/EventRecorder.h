/*
 * Hooks handlers onto a dataset's events that append the event's name to one shared list, which a
 * test reads and empties with take after each action.
 */
#pragma once

#include "platform/data/DataSet.h"

#include <QStringList>

namespace platform::data::testing {

// Writes down every event of a dataset by name, in the order they run.
class EventRecorder {
  public:
    // Replaces the handlers these events had. The new ones hold a pointer to this recorder, so it
    // must stay in place and exist whenever the dataset raises one of them.
    explicit EventRecorder(DataSet& dataSet) {
        const std::vector<std::pair<DataSet::Event*, QString>> events = {
            {&dataSet.BeforeOpen, "BeforeOpen"},   {&dataSet.AfterOpen, "AfterOpen"},
            {&dataSet.BeforeClose, "BeforeClose"}, {&dataSet.AfterClose, "AfterClose"},
            {&dataSet.OnNewRecord, "OnNewRecord"}, {&dataSet.BeforeInsert, "BeforeInsert"},
            {&dataSet.AfterInsert, "AfterInsert"}, {&dataSet.BeforeEdit, "BeforeEdit"},
            {&dataSet.AfterEdit, "AfterEdit"},     {&dataSet.BeforePost, "BeforePost"},
            {&dataSet.AfterPost, "AfterPost"},     {&dataSet.BeforeCancel, "BeforeCancel"},
            {&dataSet.AfterCancel, "AfterCancel"}, {&dataSet.BeforeDelete, "BeforeDelete"},
            {&dataSet.AfterDelete, "AfterDelete"}, {&dataSet.BeforeScroll, "BeforeScroll"},
            {&dataSet.AfterScroll, "AfterScroll"},
        };
        for (const auto& [event, name] : events) {
            // A structured binding cannot be captured by a lambda before C++20, so the name is
            // copied to a plain variable.
            const QString label = name;
            *event = [this, label](DataSet&) { seen << label; };
        }
    }
    QStringList take() {
        QStringList result = seen;
        seen.clear();
        return result;
    }
    QStringList seen;
};

}  // namespace platform::data::testing
