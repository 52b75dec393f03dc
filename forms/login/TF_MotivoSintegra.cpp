/*
 * Asks for a reason in a memo and reports through ok whether one was confirmed. The inherited
 * B_Sair serves as the OK button: it sets ok and closes, while cancelling closes without setting
 * it. FormClose then stops a confirmed close that has no text.
 */
#include "forms/login/TF_MotivoSintegra.h"

#include "platform/ui/Abort.h"
#include "platform/ui/Create.h"
#include "platform/ui/Dialogs.h"

namespace forms {

using namespace platform::ui;

TF_MotivoSintegra* F_MotivoSintegra = nullptr;

TF_MotivoSintegra::TF_MotivoSintegra(Component* owner) : TF_Single_Form5(owner) {
    SetName(QStringLiteral("F_MotivoSintegra"));
    SetCaption(QStringLiteral("Motivo para Liberação do Pedido"));
    SetClientWidth(460);
    SetClientHeight(260);

    B_Sair->SetCaption(QStringLiteral("&Ok"));
    B_Sair->SetHint(QStringLiteral("Ok e Fechar a tela"));
    SpeedButton1 = Create<SpeedButton>(this, "SpeedButton1", ToolBar1, "&Cancelar", "Cancelar");

    Memo1 = Create<Memo>(this, "Memo1", this);
    Memo1->SetAlign(Align::alClient);
    Memo1->SetWordWrap(true);
    Memo1->SetScrollBars(ScrollStyle::ssVertical);

    bindClick(SpeedButton1, this, &TF_MotivoSintegra::SpeedButton1Click);
    bindEvent(OnClose, this, &TF_MotivoSintegra::FormClose);
}

TF_MotivoSintegra::~TF_MotivoSintegra() {
    if (F_MotivoSintegra == this) F_MotivoSintegra = nullptr;
}

// Cleared at each show, so an earlier confirmation is not taken for a new one.
void TF_MotivoSintegra::FormShow(Component* sender) {
    TF_Single_Form5::FormShow(sender);
    ok = false;
}

void TF_MotivoSintegra::B_SairClick(Component* sender) {
    TF_Single_Form5::B_SairClick(sender);
    ok = true;
    Close();
}

void TF_MotivoSintegra::SpeedButton1Click(Component*) {
    Close();
}

void TF_MotivoSintegra::FormClose(Component*, CloseAction&) {
    // Only a confirmed close is checked, so cancelling works with an empty memo. The flag is
    // cleared before Abort, which raises an exception, so nothing after it would run.
    if (ok && Memo1->Text().isEmpty()) {
        MessageDlg(QStringLiteral("Informe um Motivo!"), MsgDlgType::mtWarning, mbOK);
        ok = false;
        Abort();
    }
}

}  // namespace forms
