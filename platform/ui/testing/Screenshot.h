#pragma once
// Renders a form to a PNG file so that a screen can be looked at without a display.

#include <QString>

namespace platform::ui {
class Form;
}

namespace platform::ui::testing {

// Writes the form's window as a PNG; false when the file cannot be written.
bool SaveScreenshot(Form& form, const QString& path);
// Writes the whole screen the form is shown on, the form where a user would see it (run under
// a display of the size to be looked at); false when the screen cannot be grabbed or written.
bool SaveScreenScreenshot(Form& form, const QString& path);

}  // namespace platform::ui::testing
