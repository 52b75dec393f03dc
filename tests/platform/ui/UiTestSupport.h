#pragma once
// Shared set-up of the form-layer tests: the offscreen Qt application, a clean application
// object, and an event log that handlers write to.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/testing/QtTestApp.h"

namespace platform::ui::test {

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApp();
        Application().OnException = nullptr;
    }
    void TearDown() override { Application().OnException = nullptr; }
};

// Records "<name>.<event>" lines in the order handlers run.
struct EventLog {
    QStringList lines;
    void Add(const QString& line) { lines << line; }
    NotifyEvent Note(const QString& line) {
        return [this, line](Component*) { lines << line; };
    }
    void Clear() { lines.clear(); }
};

}  // namespace platform::ui::test
