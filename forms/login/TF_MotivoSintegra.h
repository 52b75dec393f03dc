#pragma once

#include "forms/base/TF_Single_Form5.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"

namespace forms {

// Asks for the reason of releasing an order whose client the tax authority did not clear; OK
// is refused while the reason is empty.
class TF_MotivoSintegra : public TF_Single_Form5 {
  public:
    explicit TF_MotivoSintegra(platform::ui::Component* owner);
    ~TF_MotivoSintegra() override;
    QString ClassName() const override { return QStringLiteral("TF_MotivoSintegra"); }

    platform::ui::SpeedButton* SpeedButton1;
    platform::ui::Memo* Memo1;

    // Closed with a reason.
    bool ok = false;

    void FormShow(platform::ui::Component* sender) override;
    void B_SairClick(platform::ui::Component* sender) override;
    virtual void SpeedButton1Click(platform::ui::Component* sender);
    virtual void FormClose(platform::ui::Component* sender, platform::ui::CloseAction& action);
};

// The dialog while a caller has it in use; nullptr otherwise.
extern TF_MotivoSintegra* F_MotivoSintegra;

}  // namespace forms
