#pragma once

#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

#include <exception>

namespace forms {

// The error form: shows the host's translation of an error that no handler caught, keeping
// the untranslated text as technical information the user can copy.
class TF_Erro : public platform::ui::Form {
  public:
    explicit TF_Erro(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Erro"); }

    platform::ui::Memo* Memo1;
    platform::ui::SpeedButton* SpeedButton1;
    platform::ui::PopupMenu* PopupMenu1;
    platform::ui::MenuItem* Copiarinformaestcnicas1;
    platform::ui::MenuItem* Fechar1;

    // The untranslated message of the last error shown.
    QString sMensagemTecnica;

    // The application's handler of uncaught errors (the silent abort never reaches it).
    // Returns when the user has closed the form.
    void Translate(platform::ui::Component* sender, std::exception_ptr error);

    void SpeedButton1Click(platform::ui::Component* sender);
    void Copiarinformaestcnicas1Click(platform::ui::Component* sender);

  private:
    void ShowTranslated(const QString& message);
    void ShowUntranslated(const QString& message);
    // Errors of the host's online accounting: the session's accounting inconsistencies are
    // recorded, listed (when there are any) and cleared; the error itself is not shown.
    void ProcessaInconsistenciasContabeis();
    void ExecutaBloco(const QString& bloco);
};

}  // namespace forms
