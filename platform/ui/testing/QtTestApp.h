#pragma once
// The Qt application of a test process, created on first use on the offscreen platform.

namespace platform::ui::testing {

// Creates the QApplication when none runs yet (offscreen unless QT_QPA_PLATFORM says otherwise).
void EnsureQtApp();

}  // namespace platform::ui::testing
