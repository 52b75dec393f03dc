#pragma once

namespace platform::ui {
class Form;
}

namespace frame {

// Shows a library's entry screen, just created by its export and owned by the application
// object. A modal screen opens only when the workstation's clock is within three hours (0.125
// day, inclusive) of the database server's, otherwise the user is warned; either way the form
// is freed once done with. A modeless screen is shown and left to the application object. The
// server's time is read in both cases: an error there ends the call, the form left unshown to
// the application object.
void ExibeTela(platform::ui::Form* tela, bool modal);

}  // namespace frame
