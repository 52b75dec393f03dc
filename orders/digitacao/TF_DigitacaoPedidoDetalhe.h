#pragma once

#include "forms/editor/TF_DetailGrid5.h"
#include "frame/datamodule/LibraryQuery.h"
#include "platform/data/DataSource.h"
#include "platform/data/UpdateSQL.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"

#include <QColor>
#include <QString>
#include <QVariant>

namespace orders {

// The order detail: the header, items, observations and situation of the one order the order
// list's MainTable holds. The screen has no order query of its own: its header controls are
// bound to the list's DS_MainTable and its memos to the list's DS_Observacoes, and the record
// editor base saves the list's row. The item screen, the list's save rules and the satellites
// read its public state through F_DigitacaoPedidoDetalhe.
class TF_DigitacaoPedidoDetalhe : public forms::TF_DetailGrid5 {
  public:
    explicit TF_DigitacaoPedidoDetalhe(platform::ui::Component* owner);
    ~TF_DigitacaoPedidoDetalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoDetalhe"); }

    // --- tool bar
    platform::ui::SpeedButton* B_FecharPedido;
    platform::ui::Button* btnLiberarPrecoVenda;

    // --- header
    platform::ui::Panel* Panel_Abaixo_DbEdits;
    platform::ui::Panel* Panel7;
    platform::ui::DBText* DBText13;
    platform::ui::DBText* txtSituacaoPedido;
    platform::ui::CheckBox* ckbDistribuicaoRede;
    platform::ui::Panel* Panel_Agente_Cliente;
    platform::ui::DBText* DBText1;   // company name
    platform::ui::DBText* DBText2;   // issue date
    platform::ui::DBText* DBText17;  // sales region
    platform::ui::DBText* DBText3;   // creation
    platform::ui::Panel* Panel_EquipeVenda;
    platform::ui::DBEdit* dbEquipeVenda;
    platform::ui::SpeedButton* b_EquipeVenda;
    platform::ui::DBText* DBText31;
    platform::ui::Panel* Panel_AgenteCliente;
    platform::ui::DBEdit* DBEdit4;
    platform::ui::SpeedButton* B_Cliente;
    platform::ui::DBText* DBText4;  // client name
    platform::ui::DBEdit* DBEdit1;
    platform::ui::SpeedButton* b_representante;
    platform::ui::DBText* DBText5;  // representative's trade name
    platform::ui::Panel* Panel_Secao;
    platform::ui::DBEdit* DBEdit9;
    platform::ui::SpeedButton* b_secao;
    platform::ui::DBText* DBText30;
    platform::ui::Panel* Panel_Categoria_Tabela_Condi_Esp;
    platform::ui::Panel* pnlNotaDevolucao;
    platform::ui::DBEdit* DBNotaDevolucao;
    platform::ui::SpeedButton* b_nota_dev;
    platform::ui::DBText* DBtDev;
    platform::ui::Panel* pnlDataEntrega;
    platform::ui::CheckBox* CheckBox1;
    platform::ui::DBDateEdit* AdrockDBDateTimeEdit1;
    platform::ui::Panel* Panel4;
    platform::ui::DBEdit* DBEdit3;
    platform::ui::SpeedButton* B_Categoria;
    platform::ui::DBText* DBText6;  // category
    platform::ui::DBEdit* DBEdit5;
    platform::ui::SpeedButton* B_TabelaPreco;
    platform::ui::DBText* DBText9;  // price table
    platform::ui::DBEdit* DBEdit6;
    platform::ui::SpeedButton* B_CondicaoPagamento;
    platform::ui::DBText* DBText10;  // payment condition
    platform::ui::DBEdit* DBEdit11;
    platform::ui::SpeedButton* B_EspeciePagamento;
    platform::ui::DBText* DBText11;  // payment species
    platform::ui::GroupBox* gbSituacaoCliente;
    platform::ui::Label* Label20;
    platform::ui::Button* B_SolicitaCredito;
    platform::ui::Panel* pnlSituacaoPagamento;
    platform::ui::Button* btnSituacaoPagamento;
    platform::ui::GroupBox* gbConsultaSefaz;
    platform::ui::Label* txtSituacaoConsultaSefaz;
    platform::ui::Button* btnHabilitaPedido;

    // --- tabs
    platform::ui::PageControl* PageControl1;
    platform::ui::TabSheet* Tab_Produto;
    platform::ui::TabSheet* TabSheet1;
    platform::ui::TabSheet* Tab_LocalEntrega;
    platform::ui::TabSheet* TabFretes;
    platform::ui::TabSheet* Tab_Exp;
    platform::ui::TabSheet* tabRemessaContaOrdem;
    platform::ui::TabSheet* tabDistribuicaoRede;
    platform::ui::TabSheet* tabComissao;

    // Items tab.
    platform::ui::Panel* Panel2;
    platform::ui::SpeedButton* B_Adiciona;
    platform::ui::SpeedButton* B_Altera;
    platform::ui::SpeedButton* B_Exclui;
    platform::ui::Button* btnListaCortesProdutos;
    platform::ui::Button* btnCortarProdutoPedido;
    platform::ui::MenuItem* ListaCortesProdutos1;
    platform::ui::MenuItem* CortarProduto1;
    platform::ui::GroupBox* gbQtdeNegociadaMixProduto;
    platform::ui::DBEdit* edtQuantidadePrevista;
    platform::ui::Button* btnCalcular;
    platform::grid::Grid* cxGridItens;
    platform::grid::GridTableView* cxGridItensDBTV;

    // Discounts tab.
    platform::ui::Label* lbDescontos;

    // Delivery tab.
    platform::ui::PageControl* PgC_LocalEntrega;
    platform::ui::TabSheet* TbS_Local;
    platform::ui::TabSheet* TbS_HistoricoReentrega;
    platform::ui::CheckBox* check_enderecoprincipal;
    platform::ui::CheckBox* check_outro;
    platform::ui::DBLookupComboBox* DBLookupComboBox2;
    platform::ui::SpeedButton* B_Local_Entrega;
    platform::ui::Label* lb_bairro_local_entrega;
    platform::ui::Label* lb_cidade_local_entrega;
    platform::ui::Label* lb_cep_local_entrega;
    platform::ui::Label* lb_uf_local_entrega;
    platform::ui::Panel* pnlOrdem;
    platform::ui::DBEdit* DBEdit13;  // loading order
    platform::ui::DBEdit* DBEdit12;  // customer order number
    platform::ui::Panel* pnlNumeroReservado;
    platform::ui::DBEdit* dbtnumres;
    platform::ui::DBEdit* dbEdtSerieRes;
    platform::grid::Grid* cxGrid_HistoricoReentrega;
    platform::grid::GridTableView* cxGrid_HistoricoReentregaDBTV;

    // Freight tab.
    platform::ui::DBLookupComboBox* dblkModalidadeFrete;
    platform::ui::DBCheckBox* chkCobrarFrete;
    platform::ui::Label* lblValorFrete;
    platform::ui::DBEdit* edtValorFrete;

    // Export tab.
    platform::ui::DBEdit* DBEdit14;
    platform::ui::SpeedButton* b_porto;
    platform::ui::DBText* DBText7;

    // Remittance on behalf tab.
    platform::ui::DBEdit* DBEdit15;
    platform::ui::SpeedButton* SpeedButton4;
    platform::ui::DBText* DBText8;
    platform::ui::DBMemo* DBMemo6;

    // Store distribution and commission tabs.
    platform::grid::Grid* cxGridDistribuicaoRede;
    platform::grid::GridTableView* cxGridDistribuicaoRedeDBTV;
    platform::grid::Grid* cxGridComissao;
    platform::grid::GridTableView* cxGridComissaoDBTV;

    // --- observations
    platform::ui::Panel* pnObervacao;
    platform::ui::GroupBox* gbObservacaoPedido;
    platform::ui::DBMemo* DBMemo5;
    platform::ui::GroupBox* gbObservacaoCorpoNota;
    platform::ui::DBMemo* DBMemo2;
    platform::ui::GroupBox* gbObservacaoExpedicao;
    platform::ui::DBMemo* DBMemo1;

    // --- datasets
    frame::LibraryQuery Q_Item_Pedido{QStringLiteral("Q_Item_Pedido")};
    platform::data::UpdateSQL UpdQ_Item_Pedido;
    platform::data::DataSource DSQ_Item_Pedido;
    frame::LibraryQuery Q_UpdateItemPedido{QStringLiteral("Q_UpdateItemPedido")};
    frame::LibraryQuery Q_Peso{QStringLiteral("Q_Peso")};
    frame::LibraryQuery Q_Cliente{QStringLiteral("Q_Cliente")};
    frame::LibraryQuery Q_Entidade{QStringLiteral("Q_Entidade")};
    frame::LibraryQuery Q_LocalEntrega{QStringLiteral("Q_LocalEntrega")};
    platform::data::DataSource DS_LocalEntrega;
    frame::LibraryQuery Q_Categoria{QStringLiteral("Q_Categoria")};
    frame::LibraryQuery Q_ModalidadePadrao{QStringLiteral("Q_ModalidadePadrao")};
    platform::data::DataSource DS_ModalidadePadrao;
    frame::LibraryQuery Q_ValidaBotaoSolicitaCredito{
        QStringLiteral("Q_ValidaBotaoSolicitaCredito")};
    frame::LibraryQuery Q_HistoricoReentrega{QStringLiteral("Q_HistoricoReentrega")};
    platform::data::DataSource DS_HistoricoReentrega;
    frame::LibraryQuery Q_ItemComissao{QStringLiteral("Q_ItemComissao")};
    platform::data::DataSource DS_ItemComissao;

    // --- state (public: read or written by the item screen, the list and the satellites)
    bool Categoria_OK = false;
    bool GravandoPedido = false;
    bool FechandoPedido = false;
    bool permiteFechar = true;
    bool exibeMensagem = true;
    int limite_itens_pedido = 0;
    int especie_pagamento_cliente = 0;
    int especie_pagamento_cliente_padrao = 0;
    int qtd_item_expedido = 0;
    int sequencial_linha = 0;
    double promocional_ate = 0;
    double especial_ate = 0;
    double financeiro_ate = 0;
    double vcodClienteAntigo = 0;
    double vcodClienteNovo = 0;
    bool modifica_item = false;
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    bool necessitaAprovacao = false;
    int vFiltroCategoriaVenda = 0;
    QString vFiltro_digitacao_pedido;
    QVariant vUtilizaLimiteCreditoRpl;
    int vExigeInfPedidoCompraXML = 0;
    int vExigeInfQtdeAuxiliar = 0;
    bool v_gerado_automatico_ordem_transferencia = false;
    bool vPERMITE_LIBERAR_PRECO_VENDA = false;
    bool vValidarCotaEstoqueComercial = false;
    // Written by the item screen.
    double old_sequencial_produto = 0;
    bool inseriu = false;
    // Set by the order list; nothing reads it.
    int realiza_consulta = 0;

    // The screen's own state: the header fields' readiness flags, whether the screen is being
    // left, who types the order and the client's state, kept by the header's handlers.
    bool sair = false;
    bool Agente_OK = false;
    bool Cliente_OK = false;
    bool TabelaPreco_OK = false;
    bool CondicaoPagamento_OK = false;
    bool EspeciePagamento_OK = false;
    bool Secao_OK = false;
    bool NotaDevolucao_Ok = true;
    bool QuantidadePrevista_OK = true;
    bool DataEntrega_OK = true;
    bool vRepresentanteDigitando = false;
    QString vTipoRepresentante;
    QString vUf_Cliente;
    QStringList vUpdateItemPedido;
    double v_codigo_pais_empresa = 0;
    double v_total_itens_nota = 0;

    // --- life cycle (TF_DigitacaoPedidoDetalheCiclo.cpp)
    void FormCreate(platform::ui::Component* sender) override;
    void FormShow(platform::ui::Component* sender) override;
    void FormActivate(platform::ui::Component* sender) override;
    void FormCloseQuery(platform::ui::Component* sender, bool& canClose);
    void FormClose(platform::ui::Component* sender, platform::ui::CloseAction& action) override;
    void B_SairClick(platform::ui::Component* sender) override;
    void PageControl1Change(platform::ui::Component* sender);
    void Q_ItemComissaoAfterOpen(platform::data::DataSet& DataSet);
    // The commit hook: posts the order's observation row inside the save's transaction.
    void GravaObservacoesPedido(int operacao);

    // --- header routines the show runs (TF_DigitacaoPedidoDetalheCabecalho.cpp)
    void ValidaIndiceDolar();
    void AtualizaAbasCategoria();
    void ExibeNumeroReservado();
    QString EquipeVendaRepresentante(double representante);
    void dbEquipeVendaExit(platform::ui::Component* sender);
    void BuscaModalidadeFretePadrao();
    void dblkModalidadeFreteCloseUp(platform::ui::Component* sender);
    void cxDBCheckBox1PropertiesChange(platform::ui::Component* sender);
    void AjustaAlturaCabecalho();
    void HabilitaDataEntrega();
    void CheckBox1Click(platform::ui::Component* sender);
    void check_enderecoprincipalClick(platform::ui::Component* sender);
    void check_outroClick(platform::ui::Component* sender);

    // --- client and representative (TF_DigitacaoPedidoDetalheCliente.cpp)
    void B_ClienteClick(platform::ui::Component* sender);
    void DBEdit4KeyDown(platform::ui::Component* sender, quint16& key,
                        platform::ui::ShiftState shift);
    void DBEdit4Enter(platform::ui::Component* sender);
    void DBEdit4Exit(platform::ui::Component* sender);
    void Q_ClienteAfterOpen(platform::data::DataSet& DataSet);
    void b_representanteClick(platform::ui::Component* sender);
    void DBEdit1KeyDown(platform::ui::Component* sender, quint16& key,
                        platform::ui::ShiftState shift);
    void DBEdit1Exit(platform::ui::Component* sender);
    void BuscaRegiaoRepresentanteCliente();
    // The header completion step: on a new order whose header is complete, item entry starts.
    void VerificaCabecalhoCompleto();

    // --- defaults drawn from the client (TF_DigitacaoPedidoDetalhePadroes.cpp)
    // The default payment species of a condition, category, client and company.
    double buscaEspecieCobrancaPadrao(double sequencialCondicaoPagamento, double codigoCategoria,
                                      double codigoCliente, double codigoEmpresa);

    // --- situation and control states (TF_DigitacaoPedidoDetalheSituacao.cpp)
    void atualizaCorSituacaoPedido();
    void HabilitaControlesPedido();
    void AtualizaGrupoMixProduto();
    void HabilitaCondicaoPagamento();
    double QuantidadeItensPedido(double seqPedido);
    bool alterarPedido();
    bool DistribuicaoRedeGerada();
    bool PedidoOrigemSemNotaAutorizada();
    bool ativaConsultaSEFAZ(double categoriaPedido);
    // The background colour of a situation text; invalid for a text of no situation.
    static QColor CorSituacaoPedido(const QString& situacao);

  private:
    void BuildHeader();
    void BuildTabs();
    void BuildItemsTab();
    void BuildDeliveryTab();
    void BuildObservations();
    void BindHandlers();
    // Reopens the order's items and weight totals.
    void ReabreItens();
    // The show's locks for the representative user and for an existing order's parties.
    void RepresentanteDoUsuario();
    void BloqueiaPartes();
    void BotoesItens();
    void ConsultaSefazVisivel();
    void BotaoSolicitaCredito();
    void AbreLocalEntrega();
    // Reopens the entity and the client of the typed client entity code.
    void ReabreCliente();
    // Fills key 2 with the representative's regions (0 when none).
    void GravaRegioesRepresentante();
    void ConfereEnderecos();
    // Category, price table (for a client without sections), condition and species.
    void PadroesDoCliente(bool semSecao);
    void DescricaoEspecie();
    // An edit with its look-up button, enabled or locked together, with the window or menu colour.
    static void HabilitaCampo(platform::ui::DBEdit* edit, platform::ui::Control* botao,
                              bool habilita);

    // The activation the species refusal's own message causes does not repeat the check.
    bool recusandoEspecie_ = false;
};

// The detail screen's global instance while it exists.
extern TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe;

}  // namespace orders
