#pragma once

#include <QChar>

namespace platform::ui {
class Form;
}

namespace forms {

// Enter as the base forms handle it in their key preview: in a memo it makes a new line; in a
// data-aware grid it moves the selected column one to the right (from the last back to the
// first) and is not swallowed; anywhere else it is swallowed and the focus moves to the next
// control in tab order.
void HandleEnterKey(platform::ui::Form& form, QChar& key);

}  // namespace forms
