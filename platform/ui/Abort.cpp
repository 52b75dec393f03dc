/*
 * Ends the current action by throwing EAbort through its callers.
 */
#include "platform/ui/Abort.h"

namespace platform::ui {

void Abort() {
    throw EAbort();
}

}  // namespace platform::ui
