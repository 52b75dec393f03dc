// The order detail's header routines that its show runs: the currency index, the tabs and
// panels the category opens, the representative's sales team, the delivery date and place, the
// freight modality and charge, and the header's height.
#include "frame/global/DatabaseRoutines.h"
#include "frame/global/FormRoutines.h"
#include "orders/digitacao/DetalhePedidoCampos.h"
#include "orders/digitacao/DigitacaoPedidoDetalheSql.h"
#include "orders/digitacao/TF_DigitacaoPedido.h"
#include "orders/digitacao/TF_DigitacaoPedidoDetalhe.h"
#include "platform/core/Conversions.h"
#include "platform/ui/Application.h"

namespace orders {

using namespace platform::ui;
using namespace orders::digitacao;
using namespace orders::detalhe;
using platform::data::dsEdit;
using platform::data::dsInsert;

namespace {

// Gate shared by ValidaIndiceDolar and ExibeNumeroReservado. The setting is compared as text, so
// only the exact string 5860 passes; with another value both routines return before they run a
// query or touch a control.
bool PaisComIndice() {
    return platform::core::VarToStr(frame::ValorConfiguracao(
               QStringLiteral("codigo_pais_empresa"))) == QLatin1String("5860");
}

}  // namespace

// Looks up the index of the order's price table for the current company. When the country gate
// fails, vIndiceDolar keeps whatever value it had instead of being zeroed.
void TF_DigitacaoPedidoDetalhe::ValidaIndiceDolar() {
    if (!PaisComIndice()) return;
    frame::LibraryQuery indice;
    indice.SQL() = SqlIndiceTabela();
    indice.ParamByName(QStringLiteral("NUMERO_TABELA"))
        .SetAsString(Campo("NUMERO_TABELA").AsString());
    indice.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetAsString(platform::core::VarToStr(frame::EmpresaAtual()));
    indice.Open();
    // A table without an index stores 0, so the index of a previously chosen table does not
    // linger.
    vIndiceDolar =
        indice.IsEmpty() ? 0 : indice.FieldByName(QStringLiteral("CODIGO_INDICE")).AsFloat();
}

// Reopens the category row and derives the export and remittance tabs from it. Hiding a tab goes
// together with clearing the order fields it edits, so the order does not keep values the user can
// no longer see.
void TF_DigitacaoPedidoDetalhe::AtualizaAbasCategoria() {
    Q_Categoria.Close();
    Q_Categoria.ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))
        .SetValue(Campo("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
    Q_Categoria.Open();
    if (Q_Categoria.IsEmpty()) {
        Tab_Exp->SetTabVisible(false);
        Limpa("SEQUENCIAL_PORTO");
        return;
    }
    // Either condition is enough: a category whose sub-operation is not EXP still opens the export
    // tab when the client's state is EX. vUf_Cliente must therefore be up to date before this
    // runs.
    const bool exportacao =
        Q_Categoria.FieldByName(QStringLiteral("SUB_OPERACAO")).AsString() == u"EXP" ||
        vUf_Cliente == u"EX";
    Tab_Exp->SetTabVisible(exportacao);
    if (!exportacao) Limpa("SEQUENCIAL_PORTO");

    const bool remessa =
        Q_Categoria.FieldByName(QStringLiteral("GERAR_NOTA_REMESSA")).AsInteger() == 1;
    tabRemessaContaOrdem->SetTabVisible(remessa);
    // From here on the category issues no remittance note, so the remittance client and the note's
    // text are dropped.
    if (remessa) return;
    Limpa("CODIGO_CLIENTE_REMESSA");
    platform::data::Query& observacoes = F_DigitacaoPedido->Q_Observacoes;
    // The observations dataset belongs to the order list and may be closed or without a row, so
    // both are checked before its field is read.
    if (observacoes.Active() && !observacoes.IsEmpty()) {
        platform::data::Field& nota =
            observacoes.FieldByName(QStringLiteral("OBSERVACAO_NOTA_REMESSA"));
        // Blank text is left alone, which avoids putting the observations row into edit when there
        // is nothing to remove.
        if (!nota.AsString().trimmed().isEmpty()) {
            // A field accepts a write only in edit or insert state; a row already in either state
            // is not switched again.
            if (observacoes.State() != dsEdit && observacoes.State() != dsInsert)
                observacoes.Edit();
            nota.Clear();
        }
    }
}

// The NVL in the column expression makes a null flag read as 0, so the panel shows only for a
// category whose flag is 1.
void TF_DigitacaoPedidoDetalhe::ExibeNumeroReservado() {
    if (!PaisComIndice()) return;
    const platform::core::Variant reservada = frame::BuscaValorCampo(
        QStringLiteral("ORVEK_VEN.CATEGORIA_PEDIDO"),
        QStringLiteral("NVL(UTILIZA_NUMERACAO_NF_RESERVADA, 0)"),
        QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
        platform::core::Variant::FromQVariant(Campo("SEQUENCIAL_CATEGORIA_PEDIDO").Value()));
    pnlNumeroReservado->SetVisible(platform::core::VarToStr(reservada) == u"1");
}

// Returns a team only when the count is exactly 1. With no team, or with 2, the result is an empty
// string, so the caller is not handed an arbitrary choice.
QString TF_DigitacaoPedidoDetalhe::EquipeVendaRepresentante(double representante) {
    frame::LibraryQuery equipes;
    equipes.SQL() = SqlEquipesRepresentante();
    equipes.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetAsFloat(representante);
    equipes.Open();
    if (equipes.IsEmpty() || equipes.FieldByName(QStringLiteral("QTDE")).AsInteger() != 1)
        return {};
    return equipes.FieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).AsString();
}

// Completes the description and id of the typed team code. Nothing happens for a null code or an
// unchanged order row, so merely leaving the field does not modify the order.
void TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit(Component*) {
    if (Campo("CODIGO_EQUIPE_VENDA").IsNull() ||
        !frame::RegistroAlterado(&F_DigitacaoPedido->MainTable))
        return;
    frame::LibraryQuery equipe;
    equipe.SQL() = SqlEquipeUsuario();
    equipe.ParamByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))
        .SetAsString(Campo("CODIGO_EQUIPE_VENDA").AsString());
    equipe.Open();
    // A code the query does not find blanks the description and id but leaves the typed code in
    // place.
    if (equipe.IsEmpty()) {
        Limpa("DESCRICAO_EQUIPE_VENDA");
        Limpa("ID_EQUIPE_VENDA");
        return;
    }
    Campo("DESCRICAO_EQUIPE_VENDA")
        .SetValue(equipe.FieldByName(QStringLiteral("DESCRICAO")).Value());
    Campo("ID_EQUIPE_VENDA")
        .SetValue(equipe.FieldByName(QStringLiteral("ID_EQUIPE_VENDA")).Value());
}

void TF_DigitacaoPedidoDetalhe::BuscaModalidadeFretePadrao() {
    Q_ModalidadePadrao.Close();
    Q_ModalidadePadrao.ParamByName(QStringLiteral("CODIGO_CLIENTE"))
        .SetValue(Campo("CODIGO_CLIENTE").Value());
    Q_ModalidadePadrao.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(Campo("CODIGO_EMPRESA").Value());
    Q_ModalidadePadrao.Open();
    // The query is reopened for existing orders too, but the defaults are written only to a row
    // being inserted, so a saved order keeps its own freight terms.
    if (Q_ModalidadePadrao.IsEmpty() || F_DigitacaoPedido->MainTable.State() != dsInsert) return;
    Q_ModalidadePadrao.First();
    const QVariant modalidade =
        Q_ModalidadePadrao.FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE")).Value();
    const bool cobrar =
        Q_ModalidadePadrao.FieldByName(QStringLiteral("COBRAR_FRETE_VENDA")).AsInteger() == 1;
    Campo("CODIGO_MODALIDADE_FRETE").SetValue(modalidade);
    dblkModalidadeFrete->SetKeyValue(modalidade);
    // Run by hand after the field is set, because the handler reads the field to decide whether
    // the charge box is enabled, and the next line depends on that. With a default modality of 1
    // and a charge flag of 1, the handler writes 0 and disables the box, so the flag is not
    // applied.
    dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
    if (chkCobrarFrete->Enabled()) Campo("COBRAR_FRETE_VENDA").SetValue(cobrar ? 1 : 0);
}

void TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp(Component*) {
    const platform::data::Field& modalidade = Campo("CODIGO_MODALIDADE_FRETE");
    // Only a freight the sender pays (0, or 3 by its own means) can be charged to the client.
    const bool remetente =
        !modalidade.IsNull() && (modalidade.AsInteger() == 0 || modalidade.AsInteger() == 3);
    if (!remetente) {
        // Written only when null or non-zero, so a charge that is already 0 causes no needless
        // change to the row.
        if (Campo("COBRAR_FRETE_VENDA").IsNull() || Campo("COBRAR_FRETE_VENDA").AsInteger() != 0)
            Campo("COBRAR_FRETE_VENDA").SetValue(0);
        chkCobrarFrete->SetEnabled(false);
    } else if (Campo("FECHADO").AsInteger() == 0) {
        chkCobrarFrete->SetEnabled(true);
    }
    // Called directly so that the amount field is brought into line even when the charge value
    // itself did not change.
    cxDBCheckBox1PropertiesChange(chkCobrarFrete);
}

// The freight amount can be typed only while the charge is 1 and the order is not closed; in the
// other cases it is locked and greyed.
void TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange(Component*) {
    if (Campo("COBRAR_FRETE_VENDA").AsInteger() == 1 && Campo("FECHADO").AsInteger() == 0) {
        edtValorFrete->SetReadOnly(false);
        edtValorFrete->SetColor(clWindow);
        return;
    }
    edtValorFrete->SetReadOnly(true);
    edtValorFrete->SetColor(clBtnFace);
    // The Editando test keeps the mere display of an order from writing to its row.
    if (Editando() && Campo("VALOR_FRETE").AsFloat() > 0) Campo("VALOR_FRETE").SetValue(0);
}

// Sums the heights of the visible panels only, so hidden ones leave no gap.
void TF_DigitacaoPedidoDetalhe::AjustaAlturaCabecalho() {
    const auto soma = [](std::initializer_list<Panel*> paineis) {
        int altura = 0;
        for (Panel* p : paineis)
            if (p->Visible()) altura += p->Height();
        return altura;
    };
    int condicoes = soma({Panel4, pnlNotaDevolucao, pnlDataEntrega});
    // The SEFAZ box needs room beside the panels: with it visible a sum of 120 is raised to 170,
    // while 200 stays 200.
    if (gbConsultaSefaz->Visible()) condicoes = std::max(condicoes, 170);
    // Must be set before the outer sum below, which reads this panel's new height.
    Panel_Categoria_Tabela_Condi_Esp->SetHeight(condicoes);
    Panel_Abaixo_DbEdits->SetHeight(
        soma({Panel7, Panel_Agente_Cliente, Panel_EquipeVenda, Panel_AgenteCliente, Panel_Secao,
              Panel_Categoria_Tabela_Condi_Esp}));
    // Handles pending messages at once, so other event handlers may run before this call returns.
    Application().ProcessMessages();
}

// Unticking the box also drops the delivery date, but only while the order is being edited.
void TF_DigitacaoPedidoDetalhe::HabilitaDataEntrega() {
    const bool marcada = CheckBox1->Checked();
    AdrockDBDateTimeEdit1->SetEnabled(marcada);
    AdrockDBDateTimeEdit1->SetColor(marcada ? clWindow : kClMenu);
    if (!marcada && Editando()) Limpa("DATA_ENTREGA");
}

void TF_DigitacaoPedidoDetalhe::CheckBox1Click(Component*) {
    // The credit panel's instalments follow the date once the credit rules are in.
    HabilitaDataEntrega();
}

// Works as a pair with check_outroClick: ticking one box unticks and disables the other, and
// unticking it ticks the other again. It also reloads the delivery places and refreshes the
// address labels.
void TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick(Component*) {
    Q_LocalEntrega.Close();
    Q_LocalEntrega.ParamByName(QStringLiteral("CODIGO_CLIENTE"))
        .SetValue(Campo("CODIGO_CLIENTE").Value());
    Q_LocalEntrega.ParamByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).SetAsInteger(0);
    const bool principal = check_enderecoprincipal->Checked();
    if (principal) {
        check_outro->SetEnabled(false);
        check_outro->SetChecked(false);
        B_Local_Entrega->SetEnabled(false);
        // Done before the labels are worked out, since they depend on whether a place is still
        // set.
        if (Editando()) Limpa("SEQUENCIAL_LOCAL_ENTREGA");
    } else {
        check_outro->SetEnabled(true);
        check_outro->SetChecked(true);
        B_Local_Entrega->SetEnabled(true);
    }
    Q_LocalEntrega.ParamByName(QStringLiteral("LOCAL_ENTREGA")).SetAsInteger(principal ? 0 : 1);
    Q_LocalEntrega.Open();
    // The labels go blank for the main address, for a query without rows and for an order with no
    // place chosen.
    const bool mostra =
        !principal && !Q_LocalEntrega.IsEmpty() && !Campo("SEQUENCIAL_LOCAL_ENTREGA").IsNull();
    const auto rotulo = [this, mostra](Label* label, const char* campo) {
        label->SetCaption(mostra ? Q_LocalEntrega.FieldByName(QString::fromLatin1(campo)).AsString()
                                 : QString());
    };
    rotulo(lb_bairro_local_entrega, "BAIRRO_LOCAL_ENTREGA");
    rotulo(lb_cidade_local_entrega, "CIDADE_LOCAL_ENTREGA");
    rotulo(lb_cep_local_entrega, "CEP_LOCAL_ENTREGA");
    rotulo(lb_uf_local_entrega, "UF_LOCAL_ENTREGA");
}

// The look-up list is usable only while another delivery place is selected; the main address box
// takes the opposite state.
void TF_DigitacaoPedidoDetalhe::check_outroClick(Component*) {
    const bool outro = check_outro->Checked();
    DBLookupComboBox2->SetEnabled(outro);
    if (outro) {
        check_enderecoprincipal->SetEnabled(false);
        check_enderecoprincipal->SetChecked(false);
    } else {
        check_enderecoprincipal->SetEnabled(true);
        check_enderecoprincipal->SetChecked(true);
    }
}

}  // namespace orders
