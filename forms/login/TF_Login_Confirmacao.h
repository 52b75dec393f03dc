#pragma once

#include "forms/base/TFilter.h"
#include "frame/datamodule/LibraryQuery.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Edits.h"

namespace forms {

// Asks for a second person's user name and password and proves them by opening a second
// database connection with them; the caller then checks that user's rights.
class TF_Login_Confirmacao : public TFilter {
  public:
    explicit TF_Login_Confirmacao(platform::ui::Component* owner);
    ~TF_Login_Confirmacao() override;
    QString ClassName() const override { return QStringLiteral("TF_Login_Confirmacao"); }

    platform::ui::Image* Image1;
    platform::ui::Label* Label1;
    platform::ui::Label* Label2;
    platform::ui::Label* Label3;
    platform::ui::Edit* Usuario;
    platform::ui::Edit* Senha;

    // Ties the dialog to the library's connection.
    frame::LibraryQuery Query1;
    // The second connection, opened with the typed user and password while the dialog is up.
    platform::data::Database Database_Login;

    // The typed user and password opened a connection.
    bool conectou = false;
    // The user name that did.
    QString current_user;
    int codigo_user = 0;

    // Whether the user typed into the dialog held in F_Login_Confirmacao may put clients with
    // overdue debts into a load list.
    bool permiteClienteDevRomaneio();

    virtual void FormActivate(platform::ui::Component* sender);
    virtual void FormShow(platform::ui::Component* sender);
    virtual void FormClose(platform::ui::Component* sender, platform::ui::CloseAction& action);
    void FormKeyPress(platform::ui::Component* sender, QChar& key) override;
    void B_OKClick(platform::ui::Component* sender) override;
    void B_CancelaClick(platform::ui::Component* sender) override;
    virtual void UsuarioExit(platform::ui::Component* sender);
    virtual void UsuarioKeyDown(platform::ui::Component* sender, quint16& key,
                                platform::ui::ShiftState shift);
    virtual void SenhaKeyDown(platform::ui::Component* sender, quint16& key,
                              platform::ui::ShiftState shift);
};

// The dialog while a caller has it in use (permiteClienteDevRomaneio reads it); nullptr
// otherwise.
extern TF_Login_Confirmacao* F_Login_Confirmacao;

}  // namespace forms
