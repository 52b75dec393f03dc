// The order detail's situation: the coloured situation text, the control states of an open and
// of a locked order, the negotiated-quantity group, the payment-condition lock, and the
// questions other rules ask about the order.
#include "frame/global/FormRoutines.h"
#include "orders/digitacao/DetalhePedidoCampos.h"
#include "orders/digitacao/DigitacaoPedidoDetalheSql.h"
#include "orders/digitacao/TF_DigitacaoPedido.h"
#include "orders/digitacao/TF_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Types.h"

namespace orders {

using namespace platform::ui;
using namespace orders::digitacao;
using namespace orders::detalhe;
using platform::data::dsInsert;

namespace {

// An order that carries an origin order number is treated as derived. Most rules below branch on
// this: such an order skips the whole-screen enabling, cannot be closed from here and is refused
// by alterarPedido.
bool Derivado() {
    return !Campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
}

}  // namespace

// Finds the colour by exact text, so case and accents in SITUACAO_PED must match the table.
// fromUtf8 is needed for names such as "Em Expedição".
QColor TF_DigitacaoPedidoDetalhe::CorSituacaoPedido(const QString& situacao) {
    static const std::pair<const char*, QColor> cores[] = {
        {"Pendente", ColorFromBGR(16748574)},
        {"Incompleto", clRed},
        {"Em Expedição", ColorFromBGR(7451452)},
        {"Expedido", clGreen},
        {"Aprovado", clBlue},
        {"Cancelado", ColorFromBGR(9175180)},
        {"Faturado", clGray},
        {"Reprovado", ColorFromBGR(2650111)},
    };
    for (const auto& [texto, cor] : cores)
        if (situacao == QString::fromUtf8(texto)) return cor;
    // A default QColor is invalid; callers test isValid() to tell an unknown situation from a real
    // colour.
    return {};
}

// For a situation outside the table the text keeps the colour it had before, so moving between
// orders does not reset it.
void TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido() {
    const QColor cor = CorSituacaoPedido(Texto("SITUACAO_PED"));
    if (cor.isValid()) txtSituacaoPedido->SetColor(cor);
}

// Works from the broad to the narrow: the whole screen is switched first, then single controls are
// corrected, and the rules for a derived order come last. Moving a whole-screen call further down
// would undo the finer locks set before it.
void TF_DigitacaoPedidoDetalhe::HabilitaControlesPedido() {
    try {
        const QString condicao = Texto("CONDICAO_PEDIDO");
        const bool fechado = Inteiro("FECHADO") == 1;
        // Any one of the four conditions locks the order. With FECHADO 0 and CONDICAO_PEDIDO
        // "CANCELADO", aberto is false although fechado is false too, so the else branch runs
        // without its inner block for closed orders.
        const bool aberto = !fechado && condicao != u"FATURADO" && condicao != u"CANCELADO" &&
                            Inteiro("PEDIDO_REFATURADO") != 1;
        const bool novo = F_DigitacaoPedido->MainTable.State() == dsInsert;
        if (aberto) {
            B_FecharPedido->SetCaption(QStringLiteral("&Fechar"));
            if (!Derivado()) frame::HabilitaControles(this, true);
            // Network distribution needs a client with CGC_MATRIZ filled in. While Q_Cliente is
            // closed the box stays available; once it is open but empty the box is locked, and
            // IsEmpty is tested before the field is read.
            if (Derivado())
                ckbDistribuicaoRede->SetEnabled(false);
            else
                ckbDistribuicaoRede->SetEnabled(
                    !Q_Cliente.Active() ||
                    (!Q_Cliente.IsEmpty() &&
                     !Q_Cliente.FieldByName(QStringLiteral("CGC_MATRIZ")).IsNull()));
            HabilitaCampo(DBEdit9, b_secao, novo);
            const platform::data::Field* tabelaCliente =
                F_DigitacaoPedido->MainTable.FindField(QStringLiteral("TABELA_CLIENTE"));
            HabilitaCampo(DBEdit5, B_TabelaPreco,
                          (!tabelaCliente || tabelaCliente->IsNull()) && novo);
            HabilitaCondicaoPagamento();
            // Once the order has items its price table stays.
            HabilitaCampo(DBEdit5, B_TabelaPreco,
                          !Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty());
            if (!Derivado()) {
                // The locks the show sets survive enabling the whole screen.
                BotoesItens();
                BloqueiaPartes();
                btnHabilitaPedido->SetEnabled(Texto("SITUACAO_SINTEGRA") == u"N");
                // An automatically generated transfer order can only be looked at here: everything
                // enabled above is switched off again, and B_Sair is turned back on so the screen
                // can be left.
                if (v_gerado_automatico_ordem_transferencia) {
                    frame::HabilitaControles(this, false);
                    B_Sair->SetEnabled(true);
                }
            }
        } else {
            // Only a closed order has the whole screen disabled. The item grid and the payment
            // situation button are then turned back on, so both stay usable for consultation.
            if (fechado) {
                B_FecharPedido->SetCaption(QStringLiteral("&Reabrir"));
                frame::HabilitaControles(this, false);
                cxGridItens->SetEnabled(true);
                btnSituacaoPagamento->SetEnabled(true);
            }
            B_Sair->SetEnabled(true);
            // A billed order can never be closed or reopened, a cancelled one only if it takes
            // part in network distribution: "CANCELADO" with DISTRIBUICAO_REDE 1 leaves the button
            // on, with 0 turns it off.
            B_FecharPedido->SetEnabled(
                !(condicao == u"FATURADO" ||
                  (condicao == u"CANCELADO" && Inteiro("DISTRIBUICAO_REDE") != 1)));
            // Cleared first, so that after this branch the flag is true only when the
            // denied-invoice query below found a row.
            exibeMensagem = false;
            // A denied invoice leaves the order's observation open to correction.
            if (Existe(SqlNotaDenegada(),
                       {{"SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO").Value()}})) {
                DBMemo5->SetEnabled(true);
                DBMemo5->SetReadOnly(false);
                B_Grava->SetEnabled(true);
                exibeMensagem = true;
            }
        }

        // Tests FECHADO alone rather than aberto, so a cancelled order that was not closed passes
        // through here as well.
        if (!Campo("ID_ESPECIE_COBRANCA").IsNull() && Inteiro("FECHADO") == 0) {
            frame::LibraryQuery especies;
            especies.SQL() = SqlQuantidadeEspeciesPermitidas();
            especies.ParamByName(QStringLiteral("CLIENTE"))
                .SetValue(Campo("CODIGO_CLIENTE").Value());
            especies.ParamByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))
                .SetValue(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value());
            especies.Open();
            especie_pagamento_cliente =
                especies.IsEmpty() ? 0 : static_cast<int>(especies.Fields(0).AsInteger());
            // With a count of exactly 1 there is nothing to choose and the collection type is
            // locked. A count of 0 or 3 leaves it editable, unless BUSCA_ESPECIE_COBRANCA_VENDA is
            // non-zero; a closed or empty Q_Parametros counts as zero.
            if (especie_pagamento_cliente != 1 && !Derivado()) {
                const bool buscaEspecie =
                    F_DigitacaoPedido->Q_Parametros.Active() &&
                    !F_DigitacaoPedido->Q_Parametros.IsEmpty() &&
                    F_DigitacaoPedido->Q_Parametros
                            .FieldByName(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA"))
                            .AsInteger() != 0;
                HabilitaCampo(DBEdit11, B_EspeciePagamento, !buscaEspecie);
            } else {
                HabilitaCampo(DBEdit11, B_EspeciePagamento, false);
            }
        }
        // Must stay last: it overrides the state given to B_FecharPedido above and, unless the
        // order is billed, reopens the delivery date group that a closed order's whole-screen lock
        // has just disabled.
        if (Derivado()) {
            B_FecharPedido->SetEnabled(false);
            if (Texto("CONDICAO_PEDIDO") != u"FATURADO") {
                CheckBox1->SetChecked(!Campo("DATA_ENTREGA").IsNull());
                pnlDataEntrega->SetEnabled(true);
                CheckBox1->SetEnabled(true);
                AdrockDBDateTimeEdit1->SetEnabled(true);
            }
        }
    } catch (...) {
        // Whatever fails here leaves the controls as they were set so far.
    }
}

// QuantidadePrevista_OK is true whenever the group is hidden, because the user then has no
// quantity to fill in. While it is visible the planned quantity must be above zero; exactly 0 is
// not enough.
void TF_DigitacaoPedidoDetalhe::AtualizaGrupoMixProduto() {
    const bool visivel = !Derivado() && F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto;
    gbQtdeNegociadaMixProduto->SetVisible(visivel);
    const bool fechado = Inteiro("FECHADO") == 1;
    if (visivel) {
        QuantidadePrevista_OK = Campo("QUANTIDADE_PREVISTA").AsFloat() > 0;
        btnCalcular->SetEnabled(!fechado && Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty());
        edtQuantidadePrevista->SetReadOnly(fechado);
        edtQuantidadePrevista->SetColor(fechado ? clBtnFace : clWindow);
    } else {
        QuantidadePrevista_OK = true;
    }
    // Set whether or not the group is visible, and from FECHADO alone.
    B_FecharPedido->SetCaption(fechado ? QStringLiteral("&Reabrir") : QStringLiteral("&Fechar"));
}

// One stored item is enough to lock the payment condition; a count of 0 opens it. Each call costs
// a database query.
void TF_DigitacaoPedidoDetalhe::HabilitaCondicaoPagamento() {
    // Items still in the grid's cache do not count: the database says.
    HabilitaCampo(DBEdit6, B_CondicaoPagamento,
                  QuantidadeItensPedido(Campo("SEQUENCIAL_PEDIDO").AsFloat()) <= 0);
}

// Opens a fresh query on each call, so the answer reflects what is stored at that moment. No row
// counts as 0.
double TF_DigitacaoPedidoDetalhe::QuantidadeItensPedido(double seqPedido) {
    frame::LibraryQuery itens;
    itens.SQL() = SqlQuantidadeItens();
    itens.ParamByName(QStringLiteral("PEDIDO")).SetAsFloat(seqPedido);
    itens.Open();
    return itens.IsEmpty() ? 0 : itens.Fields(0).AsFloat();
}

// The order's own fields are tested first; the query behind DistribuicaoRedeGerada runs only for a
// cancelled order. A cancelled order with its distribution generated and NUMERO_LACRE null may
// therefore still be altered.
bool TF_DigitacaoPedidoDetalhe::alterarPedido() {
    if (Derivado() || Inteiro("FECHADO") == 1 || Texto("SITUACAO_PED") == u"Faturado" ||
        Inteiro("PEDIDO_REFATURADO") == 1 || Texto("CONDICAO_PEDIDO") == u"FATURADO")
        return false;
    if (Texto("CONDICAO_PEDIDO") == u"CANCELADO" && !DistribuicaoRedeGerada()) return false;
    return Campo("NUMERO_LACRE").IsNull();
}

// The && chain stops early, so the database is asked only for an order that is not derived and has
// DISTRIBUICAO_REDE 1.
bool TF_DigitacaoPedidoDetalhe::DistribuicaoRedeGerada() {
    return !Derivado() && Inteiro("DISTRIBUICAO_REDE") == 1 &&
           Existe(SqlDistribuicaoGerada(),
                  {{"SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO").Value()}});
}

// Always false for an order without an origin. The lookup uses this order's own SEQUENCIAL_PEDIDO,
// not the origin's number.
bool TF_DigitacaoPedidoDetalhe::PedidoOrigemSemNotaAutorizada() {
    return Derivado() && !Existe(SqlNotaAutorizada(),
                                 {{"SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO").Value()}});
}

// Category 0 stands for no category and answers true without a query. Otherwise a row must come
// back, so a category number that does not exist answers false.
bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double categoriaPedido) {
    if (categoriaPedido == 0) return true;
    frame::LibraryQuery categoria;
    // NVL makes a null CONSULTA_SIT_CLIENTE_SEFAZ count as 1, so a category switches the
    // consultation off only with an explicit value other than 1.
    categoria.SQL() =
        QStringList{QStringLiteral("SELECT /*PRG#270*/ 1 FROM ORVEK_VEN.CATEGORIA_PEDIDO"),
                    QStringLiteral(" WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                    QStringLiteral("   AND NVL(CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1")};
    categoria.ParamByName(QStringLiteral("CATEGORIA")).SetAsFloat(categoriaPedido);
    categoria.Open();
    return !categoria.IsEmpty();
}

}  // namespace orders
