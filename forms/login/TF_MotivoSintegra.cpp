#include "forms/login/TF_MotivoSintegra.h"

#include "platform/ui/Abort.h"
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
    SpeedButton1 = new SpeedButton(this);
    SpeedButton1->SetName(QStringLiteral("SpeedButton1"));
    SpeedButton1->SetParent(ToolBar1);
    SpeedButton1->SetCaption(QStringLiteral("&Cancelar"));
    SpeedButton1->SetHint(QStringLiteral("Cancelar"));

    Memo1 = new Memo(this);
    Memo1->SetName(QStringLiteral("Memo1"));
    Memo1->SetParent(this);
    Memo1->SetAlign(Align::alClient);
    Memo1->SetWordWrap(true);
    Memo1->SetScrollBars(ScrollStyle::ssVertical);

    SpeedButton1->OnClick = [this](Component* sender) { SpeedButton1Click(sender); };
    OnClose = [this](Component* sender, CloseAction& action) { FormClose(sender, action); };
}

TF_MotivoSintegra::~TF_MotivoSintegra() {
    if (F_MotivoSintegra == this) F_MotivoSintegra = nullptr;
}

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
    if (ok && Memo1->Text().isEmpty()) {
        MessageDlg(QStringLiteral("Informe um Motivo!"), MsgDlgType::mtWarning, mbOK);
        ok = false;
        Abort();
    }
}

}  // namespace forms
