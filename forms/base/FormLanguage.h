#pragma once

#include "platform/lang/Translations.h"
#include "platform/ui/Component.h"

#include <QString>

namespace forms {

// Puts a translated text on the owner's component of that name: a "Caption" on a speed button,
// button, label, check box, radio button or menu item, a "Hint" on a control or menu item.
// Other components and properties are left alone; returns whether the text was put.
bool applyComponentText(platform::ui::Component& owner, const QString& component,
                        const QString& property, const QString& text);

// Makes a form's translations follow the started library's interface language (applied at once
// and on every change); outside a started library they stay as they are.
void followLibraryLanguage(platform::lang::Translations& translations);
// The same, each text put on the form's component of its name (applyComponentText).
void followLibraryLanguage(platform::lang::Translations& translations,
                           platform::ui::Component& form);

}  // namespace forms
