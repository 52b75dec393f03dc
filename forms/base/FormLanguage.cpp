/*
 * Connects translated texts to the components that show them. The overload taking a form installs
 * a callback that passes each text to applyComponentText, then calls the plain overload, which
 * follows the library's language if there is one. The component is found by name and its class by
 * dynamic casts.
 */
#include "forms/base/FormLanguage.h"

#include "frame/datamodule/DataModuleLibrary.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Control.h"
#include "platform/ui/Menus.h"

namespace forms {

using namespace platform::ui;

namespace {

template <class T>
bool setCaption(Component* target, const QString& text) {
    auto* captioned = dynamic_cast<T*>(target);
    if (!captioned) return false;
    captioned->SetCaption(text);
    return true;
}

}  // namespace

bool applyComponentText(Component& owner, const QString& component, const QString& property,
                        const QString& text) {
    Component* target = owner.FindComponent(component);
    if (!target) return false;
    if (property.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0) {
        // The chain stops at the first class that accepts the text, and gives false when none
        // does.
        return setCaption<SpeedButton>(target, text) || setCaption<Button>(target, text) ||
               setCaption<Label>(target, text) || setCaption<CheckBox>(target, text) ||
               setCaption<RadioButton>(target, text) || setCaption<MenuItem>(target, text);
    }
    if (property.compare(QLatin1String("Hint"), Qt::CaseInsensitive) == 0) {
        if (auto* control = dynamic_cast<Control*>(target)) {
            control->SetHint(text);
            return true;
        }
        if (auto* item = dynamic_cast<MenuItem*>(target)) {
            item->SetHint(text);
            return true;
        }
    }
    return false;
}

void followLibraryLanguage(platform::lang::Translations& translations) {
    if (platform::lang::LangDispatcher* language = frame::libraryLanguage())
        translations.Follow(*language);
}

void followLibraryLanguage(platform::lang::Translations& translations, Component& form) {
    // The callback keeps a reference to the form, so the form must outlive its use. It is set
    // before following starts because the current language is applied at once.
    translations.OnApply = [&form](const QString& component, const QString& property,
                                   const QString& text) {
        applyComponentText(form, component, property, text);
    };
    followLibraryLanguage(translations);
}

}  // namespace forms
