#pragma once

#include "forms/base/TF_Global_Form5.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Menus.h"

namespace forms {

// Base of single screens without a record editor: Enter moves to the next field (in a grid to
// the next column), "&Sair" and Esc close. A descendant replaces a handler by overriding it
// and calls the base handler first.
class TF_Single_Form5 : public TF_Global_Form5 {
  public:
    explicit TF_Single_Form5(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Single_Form5"); }

    platform::ui::SpeedButton* B_Sair;
    platform::ui::PopupMenu* PopupMenu3;
    platform::ui::MenuItem* Sair1;

    virtual void FormCreate(platform::ui::Component* sender);
    virtual void FormShow(platform::ui::Component* sender);
    virtual void FormDestroy(platform::ui::Component* sender);
    virtual void FormKeyPress(platform::ui::Component* sender, QChar& key);
    virtual void B_SairClick(platform::ui::Component* sender);
    virtual void Sair1Click(platform::ui::Component* sender);
};

}  // namespace forms
