#pragma once

#include <QString>

namespace platform::ui {
class WinControl;
}

namespace frame {

// Per-user screen preferences in ORVEK.PREFERENCIA_USUARIO: the ticks of the check boxes
// inside a group box (at any depth), one INI section per check box named after it with the
// key "Checked". Saving updates the user's row for the form or inserts one.
void GravaPreferenciasUsuario(const QString& form, platform::ui::WinControl* grupo);
// Sets each check box from the saved row; a check box without a section, or with a value
// that is not a Boolean text, keeps its state. The saved text is staged through a file named
// after the form with ".INI" in a private temporary folder of this process, removed after.
void LePreferenciasUsuario(const QString& form, platform::ui::WinControl* grupo);

}  // namespace frame
