/*
 * Runs the base confirmation login and turns its conectou flag into the 1 or 0 that the caller
 * reads from Conectou.
 */
#include "orders/dispatchcheck/TF_ExpedicaoLogin.h"

namespace orders {

TF_ExpedicaoLogin::TF_ExpedicaoLogin(platform::ui::Component* owner)
    : forms::TF_Login_Confirmacao(owner) {
    SetName(QStringLiteral("F_ExpedicaoLogin"));
}

void TF_ExpedicaoLogin::B_OKClick(platform::ui::Component* sender) {
    // Cleared first, so that a base handler that throws cannot leave an earlier success standing.
    Conectou = 0;
    forms::TF_Login_Confirmacao::B_OKClick(sender);
    Conectou = conectou ? 1 : 0;
}

void TF_ExpedicaoLogin::B_CancelaClick(platform::ui::Component* sender) {
    Conectou = 0;
    forms::TF_Login_Confirmacao::B_CancelaClick(sender);
}

}  // namespace orders
