#pragma once
// Renders a form to a PNG file so that a screen can be looked at without a display.

#include <QString>

namespace platform::ui {
class Form;
}

namespace platform::ui::testing {

// Writes the form's window as a PNG; false when the file cannot be written.
bool SaveScreenshot(Form& form, const QString& path);

}  // namespace platform::ui::testing
