#pragma once

#include "forms/login/TF_Login_Confirmacao.h"

namespace orders {

// The re-login dialog of the dispatch: a second person proves a user name and password by
// opening a second connection with them. `Conectou` is 1 when they did.
class TF_ExpedicaoLogin : public forms::TF_Login_Confirmacao {
  public:
    explicit TF_ExpedicaoLogin(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_ExpedicaoLogin"); }

    int Conectou = 0;

    void B_OKClick(platform::ui::Component* sender) override;
    void B_CancelaClick(platform::ui::Component* sender) override;
};

}  // namespace orders
