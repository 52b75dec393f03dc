#include "forms/login/TF_Login_Confirmacao.h"

#include "frame/datamodule/DataModuleLibrary.h"
#include "frame/datamodule/LibraryQuery.h"
#include "frame/global/DatabaseRoutines.h"
#include "platform/ui/Create.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace forms {

using namespace platform::ui;

TF_Login_Confirmacao* F_Login_Confirmacao = nullptr;

namespace {

// Capitals for the letters a to z only, as the user field keeps its text.
QString capitalsAtoZ(const QString& text) {
    QString result = text;
    for (QChar& ch : result) {
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - ('a' - 'A'));
    }
    return result;
}

}  // namespace

TF_Login_Confirmacao::TF_Login_Confirmacao(Component* owner)
    : TFilter(owner), Database_Login(QStringLiteral("Database_Senha")) {
    SetName(QStringLiteral("F_Login_Confirmacao"));
    SetCaption(QStringLiteral("Login"));
    SetBorderStyle(BorderStyle::bsDialog);
    SetClientWidth(340);
    SetClientHeight(160);

    auto* body = Create<Panel>(this, "Panel_Login", this);
    body->SetAlign(Align::alClient);
    body->SetBevelOuter(BevelKind::bvNone);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    body->SetContentLayout(grid);

    Image1 = Create<Image>(this, "Image1", body);
    // The product's key picture is artwork of its own; the style's security icon stands in.
    if (auto* picture = qobject_cast<QLabel*>(Image1->Widget())) {
        picture->setPixmap(
            QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(40, 40));
        picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    }
    Label1 = Create<Label>(this, "Label1", body, "Digite o nome do usuário e a senha");
    Label2 = Create<Label>(this, "Label2", body, "Usuário");
    Usuario = Create<Edit>(this, "Usuario", body);
    Usuario->SetCharCase(CharCase::ecUpperCase);
    Label3 = Create<Label>(this, "Label3", body, "Senha");
    Senha = Create<Edit>(this, "Senha", body);
    Senha->SetPasswordChar(QLatin1Char('*'));
    Label2->SetFocusControl(Usuario);
    Label3->SetFocusControl(Senha);

    grid->addWidget(Image1->Widget(), 0, 0, 3, 1);
    grid->addWidget(Label1->Widget(), 0, 1, 1, 2);
    grid->addWidget(Label2->Widget(), 1, 1);
    grid->addWidget(Usuario->Widget(), 1, 2);
    grid->addWidget(Label3->Widget(), 2, 1);
    grid->addWidget(Senha->Widget(), 2, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);

    Query1.SQL().Add(QStringLiteral("SELECT /*PRG #4760*/ * FROM DUAL"));

    bindEvent(OnActivate, this, &TF_Login_Confirmacao::FormActivate);
    bindEvent(OnShow, this, &TF_Login_Confirmacao::FormShow);
    bindEvent(OnClose, this, &TF_Login_Confirmacao::FormClose);
    bindEvent(Usuario->OnExit, this, &TF_Login_Confirmacao::UsuarioExit);
    bindEvent(Usuario->OnKeyDown, this, &TF_Login_Confirmacao::UsuarioKeyDown);
    bindEvent(Senha->OnKeyDown, this, &TF_Login_Confirmacao::SenhaKeyDown);
}

TF_Login_Confirmacao::~TF_Login_Confirmacao() {
    if (F_Login_Confirmacao == this) F_Login_Confirmacao = nullptr;
}

void TF_Login_Confirmacao::FormActivate(Component*) {
    Usuario->SetText(frame::UsuarioBanco());
}

void TF_Login_Confirmacao::FormShow(Component*) {
    Query1.Open();
}

void TF_Login_Confirmacao::FormClose(Component*, CloseAction&) {
    // The second connection lives only while the dialog is open.
    Database_Login.Close();
}

void TF_Login_Confirmacao::FormKeyPress(Component*, QChar&) {
    // Enter does not move from field to field here: in the password it confirms.
}

void TF_Login_Confirmacao::B_OKClick(Component*) {
    if (Database_Login.Connected()) Database_Login.Close();

    // The same server, driver and settings as the library's own connection.
    if (const platform::data::Database* principal = frame::libraryDatabase()) {
        Database_Login.SetDriverName(principal->DriverName());
        Database_Login.SetParams(principal->Params());
        Database_Login.Params().SetValues(
            QStringLiteral("SERVER NAME"),
            principal->Params().Values(QStringLiteral("SERVER NAME")));
    }
    Database_Login.Params().SetValues(QStringLiteral("USER NAME"), Usuario->Text());
    // Oracle passwords are case-sensitive: the password goes as typed.
    Database_Login.Params().SetValues(QStringLiteral("PASSWORD"), Senha->Text());
    try {
        Database_Login.Open();
    } catch (...) {
        // A wrong password, a locked account and an unreachable server all read alike below.
    }
    // No password stays in the component's parameters once the log-on was tried.
    Database_Login.Params().SetValues(QStringLiteral("PASSWORD"), QString());

    if (Database_Login.Connected()) {
        current_user = Usuario->Text();
        conectou = true;
        Close();
        return;
    }
    conectou = false;
    MessageDlg(QStringLiteral("Senha e usuário não combinam !"), MsgDlgType::mtError, mbOK);
    // The message took the focus from the dialog; getting it back activates the dialog again.
    FormActivate(this);
    Senha->SetFocus();
}

void TF_Login_Confirmacao::B_CancelaClick(Component*) {
    conectou = false;
    Close();
}

void TF_Login_Confirmacao::UsuarioExit(Component*) {
    Usuario->SetText(capitalsAtoZ(Usuario->Text()));
}

void TF_Login_Confirmacao::UsuarioKeyDown(Component*, quint16& key, ShiftState) {
    if (key == VK_ESCAPE) {
        key = 0;
        B_Cancela->Click();
    }
}

void TF_Login_Confirmacao::SenhaKeyDown(Component*, quint16& key, ShiftState) {
    if (key == VK_RETURN) {
        key = 0;
        B_OK->Click();
    } else if (key == VK_ESCAPE) {
        key = 0;
        B_Cancela->Click();
    }
}

bool TF_Login_Confirmacao::permiteClienteDevRomaneio() {
    const TF_Login_Confirmacao* dialogo = F_Login_Confirmacao ? F_Login_Confirmacao : this;
    frame::LibraryQuery query;
    query.SQL().Add(
        QStringLiteral("SELECT PERMITE_CLIENTE_DEV_ROMANEIO FROM ORVEK_RH.FUNCIONARIO"));
    query.SQL().Add(QStringLiteral("WHERE USERNAME = :USUARIO"));
    query.ParamByName(QStringLiteral("USUARIO")).SetAsString(dialogo->Usuario->Text());
    query.Open();
    if (query.IsEmpty()) return false;
    const platform::data::Field& permite =
        query.FieldByName(QStringLiteral("PERMITE_CLIENTE_DEV_ROMANEIO"));
    return !permite.IsNull() && permite.AsInteger() == 1;
}

}  // namespace forms
