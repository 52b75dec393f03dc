// The order detail's life cycle: creation, the show that fills and locks the screen for a new or
// an existing order, the payment-species check of every activation, closing, the tab change and
// the commit hook that saves the observation row with the order.
#include "frame/global/DatabaseRoutines.h"
#include "frame/global/FormRoutines.h"
#include "orders/digitacao/DetalhePedidoCampos.h"
#include "orders/digitacao/DigitacaoPedidoDetalheSql.h"
#include "orders/digitacao/TF_DigitacaoPedido.h"
#include "orders/digitacao/TF_DigitacaoPedidoDetalhe.h"
#include "platform/core/Conversions.h"
#include "platform/ui/Create.h"
#include "platform/ui/Dialogs.h"

#include <QScopedValueRollback>

namespace orders {

using namespace platform::ui;
using namespace orders::digitacao;
using namespace orders::detalhe;
using platform::data::DataSet;
using platform::data::dsEdit;
using platform::data::dsInsert;

namespace {

// A number the host gives as any kind of value; 0 when it is none.
double Numero(const platform::core::Variant& valor) {
    if (valor.IsNull() || valor.IsEmpty()) return 0;
    bool ok = false;
    const double numero = platform::core::VarToStr(valor).toDouble(&ok);
    return ok ? numero : 0;
}

}  // namespace

// Ties the controls and queries to the methods of this class. Several of the bound methods are
// also called directly, such as DBEdit4Exit, DBEdit1Exit, dbEquipeVendaExit and
// dblkModalidadeFreteCloseUp, because a value set by code does not raise the control's own event.
void TF_DigitacaoPedidoDetalhe::BindHandlers() {
    bindEvent(OnCloseQuery, this, &TF_DigitacaoPedidoDetalhe::FormCloseQuery);
    bindEvent(PageControl1->OnChange, this, &TF_DigitacaoPedidoDetalhe::PageControl1Change);
    bindEvent(Q_ItemComissao.AfterOpen, this, &TF_DigitacaoPedidoDetalhe::Q_ItemComissaoAfterOpen);
    bindClick(CheckBox1, this, &TF_DigitacaoPedidoDetalhe::CheckBox1Click);
    bindClick(B_Cliente, this, &TF_DigitacaoPedidoDetalhe::B_ClienteClick);
    bindEvent(DBEdit4->OnKeyDown, this, &TF_DigitacaoPedidoDetalhe::DBEdit4KeyDown);
    bindEvent(DBEdit4->OnEnter, this, &TF_DigitacaoPedidoDetalhe::DBEdit4Enter);
    bindEvent(DBEdit4->OnExit, this, &TF_DigitacaoPedidoDetalhe::DBEdit4Exit);
    bindEvent(Q_Cliente.AfterOpen, this, &TF_DigitacaoPedidoDetalhe::Q_ClienteAfterOpen);
    bindClick(b_representante, this, &TF_DigitacaoPedidoDetalhe::b_representanteClick);
    bindEvent(DBEdit1->OnKeyDown, this, &TF_DigitacaoPedidoDetalhe::DBEdit1KeyDown);
    bindEvent(DBEdit1->OnExit, this, &TF_DigitacaoPedidoDetalhe::DBEdit1Exit);
    bindClick(check_enderecoprincipal, this,
              &TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick);
    bindClick(check_outro, this, &TF_DigitacaoPedidoDetalhe::check_outroClick);
    bindEvent(dbEquipeVenda->OnExit, this, &TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit);
    bindEvent(dblkModalidadeFrete->OnSelect, this,
              &TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp);
    bindClick(chkCobrarFrete, this, &TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange);
    // The order key is bound at the moment of opening, so FormShow can close and reopen this query
    // without setting a parameter. The lambda reads the field then, not now, and so follows
    // whichever order is current.
    Q_HistoricoReentrega.BeforeOpen = [this](DataSet&) {
        Q_HistoricoReentrega.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            .SetValue(Campo("SEQUENCIAL_PEDIDO").Value());
    };
}

void TF_DigitacaoPedidoDetalhe::FormCreate(Component* sender) {
    v_gerado_automatico_ordem_transferencia = false;
    forms::TF_DetailGrid5::FormCreate(sender);
    promocional_ate = 0;
    especial_ate = 0;
    financeiro_ate = 0;
}

// Reloads the items and the weight for the current order. Both queries are closed before their
// parameters change, so that Open runs them again with the new key instead of leaving the old rows
// in place.
void TF_DigitacaoPedidoDetalhe::ReabreItens() {
    const QVariant pedido = Campo("SEQUENCIAL_PEDIDO").Value();
    Q_Item_Pedido.Close();
    // Outside country 5860 the order's currency index plays no part.
    if (Numero(frame::ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA"))) != 5860)
        vIndiceDolar = 0;
    // The field itself was set to 0 above, not just this parameter, so later readers of
    // vIndiceDolar see 0 too. A country setting that is missing or not a number comes out of
    // Numero as 0, differs from 5860 and ends the same way.
    Q_Item_Pedido.ParamByName(QStringLiteral("V_INDICE_DOLAR")).SetAsFloat(vIndiceDolar);
    Q_Item_Pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetValue(pedido);
    Q_Item_Pedido.Open();
    Q_Peso.Close();
    Q_Peso.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetValue(pedido);
    Q_Peso.Open();
}

// Rebuilds the screen's state each time it is shown. The state of the main table is read once,
// before the inherited show, and the branches on existente below rely on that reading;
// RepresentanteDoUsuario and BloqueiaPartes ask the table again for themselves. Much of the order
// of the steps matters, since several of them read fields set by earlier ones.
void TF_DigitacaoPedidoDetalhe::FormShow(Component* sender) {
    TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
    platform::data::Query& pedido = lista.MainTable;
    const bool existente = pedido.State() == dsEdit;

    forms::TF_DetailGrid5::FormShow(sender);
    // The inherited save is given this hook on each show; the operation number is handed on, and
    // GravaObservacoesPedido acts only when it is 0.
    OnCommit = [this](int operacao) { GravaObservacoesPedido(operacao); };

    // The observation row of this order (one row of blanks for an order not stored yet).
    lista.Q_Observacoes.Close();
    lista.Q_Observacoes.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        .SetValue(Campo("SEQUENCIAL_PEDIDO").Value());
    lista.Q_Observacoes.Open();
    // The row is put in edit here because GravaObservacoesPedido posts it only when it finds it in
    // dsEdit. Without this step a typed observation would not be posted with the order.
    if (lista.Q_Observacoes.State() != dsEdit) lista.Q_Observacoes.Edit();

    ValidaIndiceDolar();
    // Both requirements start at 0 before Q_Cliente is opened further down: its AfterOpen handler
    // writes vExigeInfPedidoCompraXML, and a reset placed after that would wipe out the client's
    // value.
    vExigeInfPedidoCompraXML = 0;
    vExigeInfQtdeAuxiliar = 0;
    GravandoPedido = false;
    // permiteFechar is the answer FormCloseQuery gives, and exibeMensagem decides whether
    // FormClose runs the inherited close at all, so both have to be true for an ordinary exit.
    permiteFechar = true;
    exibeMensagem = true;

    // The two flags exclude each other and both need the unit variation: with
    // VARIACAO_UNIDADE_VENDIDA at 1, type "P" sets the product-mix flag and type "I" the per-item
    // flag; with the variation at 0 both are false whatever the type.
    const bool variacao = Inteiro("VARIACAO_UNIDADE_VENDIDA") == 1;
    lista.vExibirQtdeNegociadaMixProduto = Texto("TIPO_QTDE_NEGOCIADA") == u"P" && variacao;
    lista.vQtdeNegociadaPorItem = Texto("TIPO_QTDE_NEGOCIADA") == u"I" && variacao;

    // The client's state; the row's client code, none when the row has no client.
    if (existente) {
        // Cleared before the query, so that an order without a client, or a client without a row,
        // does not keep the state of the order shown before. An empty state also hides Tab_Exp,
        // which appears only for "EX".
        vUf_Cliente.clear();
        if (!Campo("CODIGO_CLIENTE").IsNull()) {
            frame::LibraryQuery uf;
            uf.SQL() = SqlUfCliente();
            uf.ParamByName(QStringLiteral("p_codigo_cliente"))
                .SetValue(Campo("CODIGO_CLIENTE").Value());
            uf.Open();
            if (!uf.IsEmpty()) vUf_Cliente = uf.Fields(0).AsString();
        }
        Tab_Exp->SetTabVisible(vUf_Cliente == u"EX");
    }
    AtualizaAbasCategoria();

    // The item modify statement: with the commission when the company changes item commissions.
    if (vUpdateItemPedido.isEmpty()) vUpdateItemPedido = UpdQ_Item_Pedido.ModifySQL();
    // The original statement is kept in vUpdateItemPedido before it is first overwritten, and only
    // while that copy is empty. A second show therefore does not save the commission version as
    // the original, and the parameter can switch the statement in either direction.
    UpdQ_Item_Pedido.ModifySQL() = ParametroInteiro("ALTERA_COMISSAO_ITEM_PEDIDO") != 0
                                       ? Q_UpdateItemPedido.SQL()
                                       : vUpdateItemPedido;

    const bool cortes = ParametroInteiro("CORTE_AUTOMATICO_PEDIDO") != 0;
    for (Button* botao : {btnListaCortesProdutos, btnCortarProdutoPedido}) {
        botao->SetEnabled(cortes);
        botao->SetVisible(cortes);
    }
    ListaCortesProdutos1->SetVisible(cortes);
    CortarProduto1->SetVisible(cortes);

    gbObservacaoCorpoNota->SetVisible(ParametroInteiro("PED_EXIBIR_OBS_CORPO") == 1);
    if (!gbObservacaoCorpoNota->Visible()) gbObservacaoPedido->SetWidth(pnObervacao->Width() / 2);

    const platform::core::Variant empresa =
        platform::core::Variant::FromQVariant(Campo("CODIGO_EMPRESA").Value());
    const QString parametros = QStringLiteral("ORVEK_VEN.PARAMETROS");
    const QString chaveEmpresa = QStringLiteral("CODIGO_EMPRESA");
    vFiltroCategoriaVenda = static_cast<int>(Numero(frame::BuscaValorCampo(
        parametros, QStringLiteral("FILTRO_CATEGORIA_PEDIDO"), chaveEmpresa, empresa)));
    // This text steers much of what follows: "E" works by sales team, "R" by sales region, and
    // other values take the general path. It has to be read before RepresentanteDoUsuario and
    // BloqueiaPartes run, because both decide by it.
    vFiltro_digitacao_pedido = platform::core::VarToStr(frame::BuscaValorCampo(
        parametros, QStringLiteral("FILTRO_DIGITACAO_PEDIDO"), chaveEmpresa, empresa));

    Panel_EquipeVenda->SetVisible(vFiltro_digitacao_pedido == u"E");
    if (Panel_EquipeVenda->Visible())
        SetActiveControl(dbEquipeVenda);
    else
        SetActiveControl(DBEdit1);

    limite_itens_pedido =
        static_cast<int>(Numero(frame::ValorConfiguracao(QStringLiteral("limite_itens_pedido"))));
    pnlNumeroReservado->SetVisible(false);
    vUtilizaLimiteCreditoRpl = Parametro("UTILIZA_LIMITE_CREDITO_RPL");
    // Starting point for the comparison of old and new client in DBEdit4Exit. DBEdit4Enter takes a
    // fresh reading when the field gets the focus.
    vcodClienteAntigo = Campo("CODIGO_ENTIDADE_CLIENTE").AsFloat();
    pnlOrdem->SetVisible(lista.vGerarRomaneioPedido == 0);

    modifica_item = false;
    // Each flag tells whether one part of the header is settled; in a new order DBEdit4Exit and
    // VerificaCabecalhoCompleto start item entry once the flags they test are true. The return
    // note and the expected quantity begin as settled, and the delivery date is unsettled only
    // when LAYOUT_EXPORTACAO_DADOS is 3.
    Agente_OK = Cliente_OK = Categoria_OK = TabelaPreco_OK = false;
    CondicaoPagamento_OK = EspeciePagamento_OK = Secao_OK = false;
    NotaDevolucao_Ok = true;
    QuantidadePrevista_OK = true;
    DataEntrega_OK = ParametroInteiro("LAYOUT_EXPORTACAO_DADOS") != 3;

    // The category can be changed only while the order is not in situation "F" and did not come
    // from another order.
    HabilitaCampo(DBEdit3, B_Categoria,
                  Texto("SITUACAO") != u"F" && Campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull());
    // Hidden before Q_Cliente is opened below, since Q_ClienteAfterOpen may show the panel again
    // for a client with sections. Placed after that opening, this line would undo the handler's
    // work.
    Panel_Secao->SetVisible(false);

    if (existente) {
        vExigeInfQtdeAuxiliar = Inteiro("INFORMAR_QTDE_AUX_MOV_ESTOQUE");
        ExibeNumeroReservado();
        Q_Cliente.Close();
        Q_Cliente.ParamByName(QStringLiteral("CODIGO_ENTIDADE"))
            .SetValue(Campo("CODIGO_ENTIDADE_CLIENTE").Value());
        Q_Cliente.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            .SetValue(Campo("CODIGO_EMPRESA").Value());
        Q_Cliente.Open();
        Label20->SetCaption(
            !Q_Cliente.IsEmpty() &&
                    Q_Cliente.FieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO")).AsString() == u"D"
                ? QStringLiteral("Limite p/ Dia")
                : QStringLiteral("Limite p/ Pedido"));
    } else {
        TabSheet1->SetTabVisible(false);
        tabRemessaContaOrdem->SetTabVisible(false);
    }

    AbreLocalEntrega();

    ReabreItens();
    sair = false;

    if (existente) {
        especie_pagamento_cliente =
            Existe(SqlEspeciePermitidaCliente(), {{"CLIENTE", Campo("CODIGO_CLIENTE").Value()},
                                                  {"SEQUENCIAL_CONDICAO_PAGAMENTO",
                                                   Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value()}})
                ? 1
                : 0;
    }

    CheckBox1->SetChecked(!Campo("DATA_ENTREGA").IsNull());
    HabilitaDataEntrega();

    btnHabilitaPedido->SetEnabled(Texto("SITUACAO_SINTEGRA") == u"N");
    txtSituacaoConsultaSefaz->SetCaption(Texto("DESCRICAO_SITUACAO_SINTEGRA"));

    // The three freight controls are hidden first and come back only if UTILIZA_FRETE_PEDIDO is 1
    // and the query's first column is also 1. A query without rows leaves them hidden.
    for (Control* frete :
         std::initializer_list<Control*>{chkCobrarFrete, lblValorFrete, edtValorFrete})
        frete->SetVisible(false);
    if (ParametroInteiro("UTILIZA_FRETE_PEDIDO") == 1) {
        frame::LibraryQuery visualiza;
        visualiza.SQL() = SqlVisualizaFrete();
        visualiza.Open();
        const bool mostra = !visualiza.IsEmpty() && visualiza.Fields(0).AsInteger() == 1;
        for (Control* frete :
             std::initializer_list<Control*>{chkCobrarFrete, lblValorFrete, edtValorFrete})
            frete->SetVisible(mostra);
    }

    // RepresentanteDoUsuario has to run before BloqueiaPartes: it sets vRepresentanteDigitando and
    // vTipoRepresentante, which the second reads, and it may enable the representative of an
    // existing order, which the second then locks.
    BotoesItens();
    RepresentanteDoUsuario();
    BloqueiaPartes();
    // BotoesItens does not touch this button when it refuses changes or returns early, so it is
    // enabled here whatever that method decided.
    B_Altera->SetEnabled(true);

    if (platform::grid::GridColumn* expedido =
            cxGridItensDBTV->GetColumnByFieldName(QStringLiteral("QUANTIDADE_EXPEDIDO"))) {
        expedido->SetVisible(false);
        cxGridItensDBTV->Refresh();
    }
    ConsultaSefazVisivel();

    Q_Item_Pedido.First();
    v_codigo_pais_empresa = Numero(frame::ValorConfiguracao(QStringLiteral("codigo_pais_empresa")));
    v_total_itens_nota = Numero(frame::ValorConfiguracao(QStringLiteral("total_itens_nota")));

    const bool devolucao = existente && !Campo("NOTA_DEVOLUCAO").IsNull();
    pnlNotaDevolucao->SetVisible(devolucao);
    // Replaces the starting value given above. In a new order devolucao is false, so the return
    // note stays settled; an existing order with a return note leaves the flag false.
    NotaDevolucao_Ok = !devolucao;

    v_gerado_automatico_ordem_transferencia = Existe(
        SqlOrdemTransferencia(), {{"SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO").Value()}});
    if (v_gerado_automatico_ordem_transferencia) {
        frame::HabilitaControles(this, false);
        // Enabled after the whole form has been switched off, so that the user can still leave a
        // screen that is for viewing only. In the reverse order the exit button would be switched
        // off with the rest.
        B_Sair->SetEnabled(true);
        MessageDlg(QStringLiteral("Pedido Gerado Automaticamente através do processo de Ordem de "
                                  "Transferência. Somente é permitido visualizar os dados"),
                   MsgDlgType::mtInformation, mbOK);
    }

    AtualizaGrupoMixProduto();
    // The NVL expression is passed in the place of a column name, so an empty permission reads as
    // 0. A user without an employee row gives no number, which Numero also turns into 0, and the
    // permission is false.
    vPERMITE_LIBERAR_PRECO_VENDA =
        Numero(frame::BuscaValorCampo(QStringLiteral("ORVEK_RH.FUNCIONARIO"),
                                      QStringLiteral("NVL(PERMITE_LIBERAR_PRECO_VENDA,0)"),
                                      QStringLiteral("USERNAME"),
                                      platform::core::Variant(frame::UsuarioBanco()))) == 1;
    // The button's caption serves as the state here: price release is enabled only while
    // B_FecharPedido reads "&Fechar" and the order has no origin order. Changing that caption,
    // even just its accelerator, changes this test.
    btnLiberarPrecoVenda->SetEnabled(B_FecharPedido->Caption() == u"&Fechar" &&
                                     Campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull());
    btnLiberarPrecoVenda->SetVisible(vPERMITE_LIBERAR_PRECO_VENDA);

    HabilitaControlesPedido();
    atualizaCorSituacaoPedido();
    BuscaModalidadeFretePadrao();
    // Setting the key by code does not count as a selection by the user, so the handler bound to
    // OnSelect is called by hand to apply its effects to the loaded value.
    dblkModalidadeFrete->SetKeyValue(Campo("CODIGO_MODALIDADE_FRETE").Value());
    dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
    AjustaAlturaCabecalho();

    BotaoSolicitaCredito();

    // This comes after HabilitaControlesPedido, so the payment species ends up locked when the
    // parameter is 1. FormActivate leaves early for the same parameter and does not unlock it.
    if (ParametroInteiro("BUSCA_ESPECIE_COBRANCA_VENDA") == 1) {
        HabilitaCampo(DBEdit11, B_EspeciePagamento, false);
    }
    if (PedidoOrigemSemNotaAutorizada()) {
        DBEdit12->SetReadOnly(false);
        DBEdit12->SetEnabled(true);
    }
    if (Tab_LocalEntrega->TabVisible()) PageControl1->SetActivePage(Tab_LocalEntrega);
    // Runs whether or not the delivery tab was visited on the line above, so the screen opens on
    // the products in both cases.
    PageControl1->SetActivePage(Tab_Produto);

    pnlSituacaoPagamento->SetVisible(Texto("TIPO_ESPECIE_COBRANCA") == u"CT");
    vValidarCotaEstoqueComercial = Inteiro("UTILIZA_COTA_ESTOQUE") == 1;

    PgC_LocalEntrega->SetActivePage(TbS_Local);
    // Hidden first and shown again only for an order marked REENTREGA whose history has rows. The
    // query gets its order key from the BeforeOpen lambda set in BindHandlers.
    TbS_HistoricoReentrega->SetTabVisible(false);
    if (Inteiro("REENTREGA") == 1) {
        Q_HistoricoReentrega.Close();
        Q_HistoricoReentrega.Open();
        if (!Q_HistoricoReentrega.IsEmpty()) {
            TbS_HistoricoReentrega->SetTabVisible(true);
            cxGrid_HistoricoReentrega->SetEnabled(true);
        }
    }
}

// Called by FormShow and again by DBEdit4Exit once a new client is loaded, so CODIGO_CLIENTE must
// already hold the right client.
void TF_DigitacaoPedidoDetalhe::AbreLocalEntrega() {
    // The client's own address or one of its places.
    Q_LocalEntrega.Close();
    Q_LocalEntrega.ParamByName(QStringLiteral("CODIGO_CLIENTE"))
        .SetValue(Campo("CODIGO_CLIENTE").Value());
    Q_LocalEntrega.ParamByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).SetAsInteger(0);
    const bool principal = Campo("SEQUENCIAL_LOCAL_ENTREGA").IsNull();
    // With no delivery place on the order the parameter is 0 and the main address is ticked; with
    // a place such as 12 it is 1 and the other box is ticked.
    Q_LocalEntrega.ParamByName(QStringLiteral("LOCAL_ENTREGA")).SetAsInteger(principal ? 0 : 1);
    if (principal)
        check_enderecoprincipal->SetChecked(true);
    else
        check_outro->SetChecked(true);
    Q_LocalEntrega.Open();
    // An empty result blanks the four labels instead of leaving the address of the previous client
    // on the screen.
    const auto rotuloLocal = [this](Label* rotulo, const char* campo) {
        rotulo->SetCaption(Q_LocalEntrega.IsEmpty()
                               ? QString()
                               : Q_LocalEntrega.FieldByName(QString::fromLatin1(campo)).AsString());
    };
    rotuloLocal(lb_bairro_local_entrega, "BAIRRO_LOCAL_ENTREGA");
    rotuloLocal(lb_cidade_local_entrega, "CIDADE_LOCAL_ENTREGA");
    rotuloLocal(lb_cep_local_entrega, "CEP_LOCAL_ENTREGA");
    rotuloLocal(lb_uf_local_entrega, "UF_LOCAL_ENTREGA");
}

// Decides whether items may be added and deleted. Under METODO_C it returns at once and leaves the
// buttons as they were.
void TF_DigitacaoPedidoDetalhe::BotoesItens() {
    const QString calculo =
        platform::core::VarToStr(frame::ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")));
    if (calculo == u"METODO_C") return;
    // The empty test comes first, so EXPEDIDO is not read without a row. With rows, the current
    // item decides: EXPEDIDO 0 allows deletion, 1 does not.
    const auto permite = [this] {
        B_Adiciona->SetEnabled(true);
        B_Altera->SetEnabled(true);
        // An item already in dispatch cannot be deleted.
        B_Exclui->SetEnabled(Q_Item_Pedido.IsEmpty() ||
                             Q_Item_Pedido.FieldByName(QStringLiteral("EXPEDIDO")).AsInteger() <=
                                 0);
    };
    const auto recusa = [this] {
        B_Adiciona->SetEnabled(false);
        B_Exclui->SetEnabled(false);
    };
    const bool refaturado = Inteiro("PEDIDO_REFATURADO") == 1;
    const QString forma =
        platform::core::VarToStr(frame::ValorConfiguracao(QStringLiteral("forma_faturamento")));
    // In form "R" the seal decides first: without a seal, changes are allowed. With one, they need
    // MODO_EMBARQUE above 0, a situation other than "Faturado" and an order not invoiced again. A
    // sealed order with MODO_EMBARQUE 0 is thus refused, and the same order with 1 is allowed if
    // the other two conditions hold.
    if (forma == u"R") {
        if (Campo("NUMERO_LACRE").IsNull())
            permite();
        else if (Inteiro("MODO_EMBARQUE") > 0 && Texto("SITUACAO_PED") != u"Faturado" &&
                 !refaturado)
            permite();
        else
            recusa();
    } else if (Texto("CONDICAO_PEDIDO") == u"FATURADO" || refaturado) {
        recusa();
    } else {
        permite();
    }
}

// Finds whether the user is a representative and keeps the answer in vRepresentanteDigitando and
// vTipoRepresentante. A new order takes over that representative, or has the four fields emptied
// when there is none; an existing order keeps its own data and only the access to the field is
// adjusted.
void TF_DigitacaoPedidoDetalhe::RepresentanteDoUsuario() {
    const bool novo = F_DigitacaoPedido->MainTable.State() == dsInsert;
    frame::LibraryQuery representante;
    representante.SQL() = SqlRepresentanteUsuario();
    representante.Open();
    vRepresentanteDigitando = !representante.IsEmpty();
    vTipoRepresentante.clear();
    const bool aberto = Texto("CONDICAO_PEDIDO") != u"FATURADO" &&
                        Texto("CONDICAO_PEDIDO") != u"CANCELADO" &&
                        Inteiro("PEDIDO_REFATURADO") != 1;
    if (vRepresentanteDigitando) {
        const auto valor = [&representante](const char* nome) {
            return representante.FieldByName(QString::fromLatin1(nome)).Value();
        };
        vTipoRepresentante = valor("TIPO_AGENTE").toString();
        if (novo) {
            Campo("CODIGO_ENTIDADE_REPRESENTANTE").SetValue(valor("CODIGO_ENTIDADE"));
            Campo("CODIGO_REPRESENTANTE").SetValue(valor("CODIGO_REPRESENTANTE"));
            Campo("NOME_FANTASIA_REPRESENTANTE").SetValue(valor("FANTASIA"));
            Campo("FORMA_PEDIDO").SetValue(valor("VENDA_PADRAO"));
            if (Campo("CODIGO_EQUIPE_VENDA").AsString().isEmpty() &&
                vFiltro_digitacao_pedido == u"E") {
                // Only an empty team is filled in, so a team already chosen stays. Since code sets
                // the value, the exit handler is called by hand to do what leaving the field would
                // do.
                Campo("CODIGO_EQUIPE_VENDA")
                    .SetValue(EquipeVendaRepresentante(Campo("CODIGO_REPRESENTANTE").AsFloat()));
                dbEquipeVendaExit(dbEquipeVenda);
            }
        }
        if (vFiltro_digitacao_pedido == u"E" && aberto) {
            // Only the types "S" and "G" may pick another representative; any other type gets a
            // read-only grey field and a disabled button.
            const bool escolhe = vTipoRepresentante == u"S" || vTipoRepresentante == u"G";
            DBEdit1->SetReadOnly(!escolhe);
            DBEdit1->SetColor(escolhe ? clWindow : kClMenu);
            b_representante->SetEnabled(escolhe);
        }
    } else {
        if (novo) {
            Campo("CODIGO_ENTIDADE_REPRESENTANTE").Clear();
            Campo("NOME_FANTASIA_REPRESENTANTE").Clear();
            Campo("CODIGO_REPRESENTANTE").Clear();
            Campo("FORMA_PEDIDO").Clear();
        }
        if (aberto) {
            DBEdit1->SetReadOnly(false);
            DBEdit1->SetColor(clWindow);
            b_representante->SetEnabled(true);
        }
    }
}

// Has the last word on the client and representative controls during the show, since it runs after
// RepresentanteDoUsuario.
void TF_DigitacaoPedidoDetalhe::BloqueiaPartes() {
    TabFretes->SetTabVisible(true);
    if (F_DigitacaoPedido->MainTable.State() == dsEdit) {
        // Client and representative of an existing order cannot change.
        for (DBEdit* edit : {DBEdit1, DBEdit4}) {
            edit->SetEnabled(false);
            edit->SetColor(kClMenu);
        }
        b_representante->SetEnabled(false);
        B_Cliente->SetEnabled(false);
    } else {
        for (DBEdit* edit : {DBEdit1, DBEdit4}) {
            edit->SetEnabled(true);
            edit->SetColor(clWindow);
        }
        B_Cliente->SetEnabled(true);
        // The limit applies only in mode "E" and only to a user who is a representative. With type
        // "S" the button stays enabled; with another type it is disabled and the field becomes
        // read-only, though still enabled.
        const bool limitado = vFiltro_digitacao_pedido == u"E" && vRepresentanteDigitando;
        b_representante->SetEnabled(!limitado || vTipoRepresentante == u"S" ||
                                    vTipoRepresentante == u"G");
        // A representative who may not choose keeps the representative of the user.
        if (limitado && !b_representante->Enabled()) {
            DBEdit1->SetReadOnly(true);
            DBEdit1->SetColor(kClMenu);
        }
    }
}

void TF_DigitacaoPedidoDetalhe::ConsultaSefazVisivel() {
    try {
        gbConsultaSefaz->SetVisible(
            ativaConsultaSEFAZ(Campo("SEQUENCIAL_CATEGORIA_PEDIDO").AsFloat()));
    } catch (...) {
        // Whatever fails while deciding only hides the panel.
        gbConsultaSefaz->SetVisible(false);
    }
}

// One setting shows the button and another enables it. Without a row both read as 0, which hides
// and disables it. The hint is taken from Enabled(), so it must be set after SetEnabled.
void TF_DigitacaoPedidoDetalhe::BotaoSolicitaCredito() {
    Q_ValidaBotaoSolicitaCredito.Close();
    Q_ValidaBotaoSolicitaCredito.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(frame::EmpresaAtual().ToQVariant());
    Q_ValidaBotaoSolicitaCredito.Open();
    const bool linha = !Q_ValidaBotaoSolicitaCredito.IsEmpty();
    const auto valor = [this, linha](const char* nome) {
        return linha
                   ? Q_ValidaBotaoSolicitaCredito.FieldByName(QString::fromLatin1(nome)).AsInteger()
                   : 0;
    };
    B_SolicitaCredito->SetShowHint(true);
    B_SolicitaCredito->SetVisible(valor("ATIVAR_CONTROLE_ANALI_CREDITO") == 1);
    B_SolicitaCredito->SetEnabled(valor("SOLICITAR_CREDITO") == 1);
    B_SolicitaCredito->SetHint(B_SolicitaCredito->Enabled()
                                   ? QStringLiteral("Criar Solicitação de Crédito")
                                   : QStringLiteral("Você não possui permissão para Solicitar "
                                                    "Crédito!"));
}

// Keeps the edit, its colour and its look-up button in step. The read-only state is not touched,
// so a field made read-only elsewhere stays so even when it is enabled here.
void TF_DigitacaoPedidoDetalhe::HabilitaCampo(DBEdit* edit, Control* botao, bool habilita) {
    edit->SetEnabled(habilita);
    edit->SetColor(habilita ? clWindow : kClMenu);
    botao->SetEnabled(habilita);
}

void TF_DigitacaoPedidoDetalhe::FormActivate(Component* sender) {
    forms::TF_DetailGrid5::FormActivate(sender);
    if (F_DigitacaoPedido->MainTable.State() != dsEdit) return;
    // The activation its own message causes does not ask again.
    if (recusandoEspecie_) return;
    if (ParametroInteiro("BUSCA_ESPECIE_COBRANCA_VENDA") != 0) return;
    // The row's own codes; an empty code matches nothing.
    const QVariant cliente = Campo("CODIGO_CLIENTE").Value();
    const QVariant especie = Campo("ID_ESPECIE_COBRANCA").Value();
    // The client's own list of species comes first: if it has one, only that list counts, even
    // when the representative's list holds the species. The representative's list is asked only
    // for a client without a list.
    const bool autorizada =
        Existe(SqlEspeciesCliente(), {{"CLIENTE", cliente}})
            ? Existe(SqlEspecieDoCliente(),
                     {{"ID_ESPECIE_COBRANCA", especie}, {"CODIGO_CLIENTE", cliente}})
            : Existe(SqlEspecieDoRepresentante(),
                     {{"ID_ESPECIE_COBRANCA", especie},
                      {"CODIGO_REPRESENTANTE", Campo("CODIGO_REPRESENTANTE").Value()}});
    if (autorizada) return;
    {
        // The rollback object restores the flag when this block ends, also if the dialog throws.
        // The braces end it before the focus moves, so later activations check again.
        const QScopedValueRollback recusando(recusandoEspecie_, true);
        MessageDlg(QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!"),
                   MsgDlgType::mtError, mbOK);
    }
    // The field may have been locked during the show, so it is enabled and made writable before
    // SetFocus, which needs a control able to take the focus.
    DBEdit11->SetEnabled(true);
    DBEdit11->SetReadOnly(false);
    DBEdit11->SetColor(clWindow);
    B_EspeciePagamento->SetEnabled(true);
    DBEdit11->SetFocus();
    // The activation ends here; the screen stays open for the species to be mended.
}

// Setting sair keeps the exits of DBEdit1 and DBEdit4 from checking and loading data while the
// screen is going away.
void TF_DigitacaoPedidoDetalhe::FormCloseQuery(Component*, bool& canClose) {
    sair = true;
    GravandoPedido = true;
    // The minimum-value and customer-order checks of an open order come with the close rules.
    canClose = permiteFechar;
}

void TF_DigitacaoPedidoDetalhe::FormClose(Component* sender, CloseAction& action) {
    // Also when the answer keeps the screen open or the save fails: the parties come back.
    const auto liberaPartes = [this] {
        sair = true;
        for (Control* c :
             std::initializer_list<Control*>{DBEdit1, b_representante, DBEdit4, B_Cliente})
            c->SetEnabled(true);
    };
    // With exibeMensagem false the inherited close is skipped altogether. On failure the controls
    // are enabled first and the same exception then goes on to the caller, who still learns that
    // the close did not succeed.
    try {
        if (exibeMensagem) forms::TF_DetailGrid5::FormClose(sender, action);
    } catch (...) {
        liberaPartes();
        throw;
    }
    liberaPartes();
}

// The flags are set before the inherited click because closing can move the focus, and the exit
// handlers that then run have to find sair already true.
void TF_DigitacaoPedidoDetalhe::B_SairClick(Component* sender) {
    GravandoPedido = false;
    sair = true;
    forms::TF_DetailGrid5::B_SairClick(sender);
}

void TF_DigitacaoPedidoDetalhe::PageControl1Change(Component*) {
    // Moving the focus to the page control makes the edit that had it run its exit handler before
    // the new page is used. An order with an invoice date then has its two memos locked.
    PageControl1->SetFocus();
    const bool faturado = !Campo("DATA_FATURAMENTO").IsNull();
    DBMemo5->SetEnabled(!faturado);
    DBMemo2->SetEnabled(!faturado);
    if (PageControl1->ActivePage() == tabComissao) {
        // The commissions are read only when their tab is opened, and again on each visit, so they
        // follow changes made to the items meanwhile. Without items a null key is bound.
        Q_ItemComissao.Close();
        Q_ItemComissao.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            .SetValue(Q_Item_Pedido.IsEmpty()
                          ? QVariant()
                          : Q_Item_Pedido.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value());
        Q_ItemComissao.Open();
    }
}

// Field formats are set again after each opening. FindField gives null for a column the statement
// does not return, and that column is skipped.
void TF_DigitacaoPedidoDetalhe::Q_ItemComissaoAfterOpen(DataSet& DataSet) {
    for (const char* campo : {"VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_COMISSAO"})
        if (platform::data::Field* f = DataSet.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral("###,###0.00"));
}

void TF_DigitacaoPedidoDetalhe::GravaObservacoesPedido(int operacao) {
    if (operacao != 0) return;
    platform::data::Query& observacoes = F_DigitacaoPedido->Q_Observacoes;
    // Its after-post handling applies the row inside the save's transaction.
    if (observacoes.State() == dsEdit) observacoes.Post();
}

}  // namespace orders
