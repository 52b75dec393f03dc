// The order list's new and change actions: each opens the order detail on the list's row, then
// lists the orders again and returns to the order.
#include "orders/digitacao/TF_DigitacaoPedido.h"
#include "orders/digitacao/TF_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Create.h"
#include "platform/ui/Dialogs.h"

#include <memory>

namespace orders {

using namespace platform::ui;
using platform::data::DataSet;

namespace {

// The detail screen for one action, held in its global while it lives.
struct TelaDetalhe {
    explicit TelaDetalhe(TF_DigitacaoPedido* lista)
        : tela(CreateForm<TF_DigitacaoPedidoDetalhe>(lista)) {
        // The global is filled only once the form is fully built, but before any record is
        // touched, because MainTableNewRecord reaches the detail through it.
        F_DigitacaoPedidoDetalhe = tela.get();
        tela->realiza_consulta = 1;
        tela->btnHabilitaPedido->SetEnabled(false);
    }
    // The body runs before the member tela is destroyed, so the global is already null while the
    // form is being freed.
    ~TelaDetalhe() { F_DigitacaoPedidoDetalhe = nullptr; }
    TelaDetalhe(const TelaDetalhe&) = delete;
    TelaDetalhe& operator=(const TelaDetalhe&) = delete;
    std::unique_ptr<TF_DigitacaoPedidoDetalhe, FreeDeleter> tela;
};

}  // namespace

void TF_DigitacaoPedido::BindActionHandlers() {
    bindClick(B_Novo, this, &TF_DigitacaoPedido::B_NovoClick);
    bindEvent(MainTable.OnNewRecord, this, &TF_DigitacaoPedido::MainTableNewRecord);
}

void TF_DigitacaoPedido::B_NovoClick(Component*) {
    TelaDetalhe detalhe(this);
    novo = true;
    altera = false;
    detalhe.tela->NovoRegistro(MainTable);
    // The key is read from the row the detail leaves current, before the search reruns and moves
    // the cursor.
    atualizaAposTela(MainTable.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value());
}

void TF_DigitacaoPedido::B_AlteraClick(Component* sender) {
    forms::TF_EntryGrid5::B_AlteraClick(sender);
    BuscaPermissaoUsuario();
    TelaDetalhe detalhe(this);
    // A missing rights row counts as no right, and so does a column value other than 1.
    const auto direito = [this](const char* coluna) {
        return !Q_VerificaPermissao.IsEmpty() &&
               Q_VerificaPermissao.FieldByName(QString::fromLatin1(coluna)).AsInteger() == 1;
    };
    const auto texto = [this](const char* coluna) {
        return MainTable.FieldByName(QString::fromLatin1(coluna)).AsString();
    };
    const auto recusa = [this](const QString& tipo) {
        MessageDlg(QStringLiteral("ATENÇÃO! Usuário sem permissão para alterar pedido %1! "
                                  "Verifique as permissões do funcionário!")
                       .arg(tipo),
                   MsgDlgType::mtWarning, mbOK);
        B_Altera->SetEnabled(false);
    };
    // The shipped test comes first and settles the matter: an approved order with MODO_EMBARQUE 2
    // needs ALTERAR_PEDIDOS, and ALTERA_PEDIDO_APROVADO is not looked at. The approval right
    // counts only when the category requires approval and both situation columns say approved.
    if (texto("CONDICAO_PEDIDO") == u"EXPEDIDO" ||
        MainTable.FieldByName(QStringLiteral("MODO_EMBARQUE")).AsInteger() > 0) {
        if (!direito("ALTERAR_PEDIDOS"))
            recusa(QStringLiteral("Expedido"));
        else
            detalhe.tela->AlteraRegistro(MainTable);
    } else if (texto("CATG_NECESSITA_APROVACAO") == u"S" && texto("SITUACAO") == u"A" &&
               texto("SITUACAO_PED") == u"Aprovado") {
        if (!direito("ALTERA_PEDIDO_APROVADO"))
            recusa(QStringLiteral("Aprovado"));
        else
            detalhe.tela->AlteraRegistro(MainTable);
    } else {
        detalhe.tela->AlteraRegistro(MainTable);
    }
    // This also runs after a refusal, so the list is searched again even though the detail was
    // never shown an order.
    atualizaAposTela(MainTable.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value());
}

// A new record can arise while no detail is open, hence the null test.
void TF_DigitacaoPedido::MainTableNewRecord(DataSet&) {
    if (F_DigitacaoPedidoDetalhe) F_DigitacaoPedidoDetalhe->DBEdit1->SetEnabled(true);
}

}  // namespace orders
