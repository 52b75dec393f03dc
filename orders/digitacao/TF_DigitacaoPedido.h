#pragma once

#include "forms/list/TF_EntryGrid5.h"
#include "frame/datamodule/LibraryQuery.h"
#include "platform/data/DataSource.h"
#include "platform/data/UpdateSQL.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace orders {

class TF_SEFAZ;

// Order entry's main screen: the sales orders of one company in a master/detail grid, found by
// period, field, operator and situation, coloured by situation, with the order's items as the
// detail level. The order detail, item and load-list screens read this form's queries and
// public fields through F_DigitacaoPedido; MainTable holds the order row they edit.
class TF_DigitacaoPedido : public forms::TF_EntryGrid5 {
  public:
    explicit TF_DigitacaoPedido(platform::ui::Component* owner);
    ~TF_DigitacaoPedido() override;
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedido"); }

    // --- filter panel
    platform::ui::Panel* pnFiltros;
    platform::ui::Label* lbEmpresa;
    platform::ui::DBLookupComboBox* ComboEmpresa;
    platform::ui::Label* lbPeriodo;
    platform::ui::ComboBox* ComboTipoData;
    platform::ui::ComboBox* ComboPeriodo;
    platform::ui::Panel* pnData;
    platform::ui::DateEdit* Data;
    platform::ui::Label* lb1;
    platform::ui::DateEdit* DataFinal;
    platform::ui::Label* lbCampo;
    platform::ui::ComboBox* ComboCampo;
    platform::ui::ComboBox* ComboOperador;
    platform::ui::Edit* Word_Search;
    platform::ui::Panel* pnPesqCliente;
    platform::ui::Button* btnPesquisaCliente;
    platform::ui::Label* lbCliente;
    platform::ui::Panel* pnPesqEquipeVendas;
    platform::ui::Button* btnPesqEquipeVendas;
    platform::ui::Label* lbEquipeVendas;
    platform::ui::Panel* pnPesqRegiaoVenda;
    platform::ui::Button* btnPesqRegiaoVenda;
    platform::ui::Label* lbRegiaoVenda;
    platform::ui::Label* lblEqpVenda;
    platform::ui::Label* Label10;
    platform::ui::Panel* pnl_aguardando_liberacao_preco;
    platform::ui::CheckBox* cb_somente_aguardando_liberacao;
    platform::ui::GroupBox* gbSituacoes;
    platform::ui::CheckBox* cbIncompletos;
    platform::ui::CheckBox* cbPendentes;
    platform::ui::CheckBox* cbAprovados;
    platform::ui::CheckBox* cbEmExpedicao;
    platform::ui::CheckBox* cbFaturados;
    platform::ui::CheckBox* cbCancelados;
    platform::ui::CheckBox* cbReprovados;
    platform::ui::CheckBox* cbExpedidos;
    platform::ui::CheckBox* cbSituacoes;
    platform::ui::MenuItem* Localiza1;
    platform::ui::MenuItem* Estoque1;

    // --- grid and its buttons
    platform::grid::Grid* grd_Pedido;
    platform::grid::GridBandedTableView* view_Pedido;
    platform::grid::GridTableView* view_ItemPedido;
    platform::ui::Panel* pnSelecao;
    platform::ui::Button* b_SelecionarTodos;
    platform::ui::Button* b_DesmarcarTodos;
    platform::ui::Button* b_InverterSelecao;
    platform::ui::Button* b_Expandir;
    platform::ui::Button* b_Retrair;
    platform::ui::Button* btnExportaExcel;
    platform::ui::Panel* Panel1;
    platform::ui::Button* B_Carregamento;
    platform::ui::Button* B_Cancela;
    platform::ui::Button* B_MoverPedido;

    // --- queries
    frame::LibraryQuery Q_Empresa{QStringLiteral("Q_Empresa")};
    platform::data::DataSource DS_Empresa;
    frame::LibraryQuery Q_VerificaPermissao{QStringLiteral("Q_VerificaPermissao")};
    frame::LibraryQuery Q_Parametros{QStringLiteral("Q_Parametros")};
    frame::LibraryQuery Q_Funcionario{QStringLiteral("Q_Funcionario")};
    frame::LibraryQuery Q_Observacoes{QStringLiteral("Q_Observacoes")};
    platform::data::UpdateSQL UPD_Observacoes;
    platform::data::DataSource DS_Observacoes;
    frame::LibraryQuery Q_ItemPedido{QStringLiteral("Q_ItemPedido")};
    platform::data::DataSource DS_ItemPedido;

    // --- public fields other screens read
    QString MainTableOriginal;
    QString origem;
    int vGerarRomaneioPedido = 0;
    bool validarGravacaoPedido = false;
    QString vCalculoFaturamento;
    bool ProcessoSimplificadoExpedicaoManual = false;
    bool ChamadaTelaDetalhe = false;
    bool novo = false;
    bool altera = false;
    bool vExibirQtdeNegociadaMixProduto = false;
    bool vQtdeNegociadaPorItem = false;
    QString vFiltro_digitacao_pedido;
    QString usuarioInclusaoRomaneio;
    double dataInclusaoRomaneio = 0;

    // Reopens the user's rights row for the database user.
    void BuscaPermissaoUsuario();
    // The trimmed search text when searching by sales team (index 5) or region (6), else "0".
    QString EqpVenda() const;
    QString RegVenda() const;
    void habilitaFiltrosPeriodo(bool habilita);
    void verificaTodasSituacoes();

    // --- handlers
    void FormCreate(platform::ui::Component* sender) override;
    void FormShow(platform::ui::Component* sender) override;
    void FormDestroy(platform::ui::Component* sender) override;
    void B_LocalizaClick(platform::ui::Component* sender) override;
    // New and change open the order detail (TF_DigitacaoPedidoAcoes.cpp).
    void B_NovoClick(platform::ui::Component* sender);
    void B_AlteraClick(platform::ui::Component* sender) override;
    void MainTableNewRecord(platform::data::DataSet& DataSet);
    void Altera1Click(platform::ui::Component* sender) override;
    void Exclui1Click(platform::ui::Component* sender) override;
    void ComboPeriodoCloseUp(platform::ui::Component* sender);
    void ComboCampoCloseUp(platform::ui::Component* sender);
    void ComboEmpresaCloseUp(platform::ui::Component* sender);
    void Word_SearchChange(platform::ui::Component* sender);
    void Word_SearchEnter(platform::ui::Component* sender);
    void Word_SearchExit(platform::ui::Component* sender);
    void Word_SearchKeyDown(platform::ui::Component* sender, quint16& key,
                            platform::ui::ShiftState shift);
    void btnPesquisaClienteClick(platform::ui::Component* sender);
    void btnPesqEquipeVendasClick(platform::ui::Component* sender);
    void btnPesqRegiaoVendaClick(platform::ui::Component* sender);
    void cbSituacaoClick(platform::ui::Component* sender);
    void cbSituacoesClick(platform::ui::Component* sender);
    void cb_somente_aguardando_liberacaoClick(platform::ui::Component* sender);
    void Q_EmpresaAfterOpen(platform::data::DataSet& DataSet);
    void Q_EmpresaAfterScroll(platform::data::DataSet& DataSet);

    // The grid (TF_DigitacaoPedidoGrade.cpp).
    void MainTableAfterOpen(platform::data::DataSet& DataSet) override;
    void carregaItensPedidos();
    void Q_ItemPedidoBeforeOpen(platform::data::DataSet& DataSet);
    void marcaSelecaoTodos(bool marca);
    void inverteSelecao();
    int contaSelecionados() const;
    void view_PedidoFocusedRecordChanged();
    void view_PedidoCellDblClick();
    void b_ExpandirClick(platform::ui::Component* sender);
    void b_RetrairClick(platform::ui::Component* sender);
    void btnExportaExcelClick(platform::ui::Component* sender);
    // Reruns the search with the filters as they stand and returns to the order, when given.
    void atualizaAposTela(const QVariant& sequencialPedido = QVariant());
    // The text colour of a situation, shared by the grid and the situation boxes; invalid for
    // another text.
    static QColor CorSituacao(const QString& situacao);

    // The order row (TF_DigitacaoPedidoRegistro.cpp).
    void MainTableAfterInsert(platform::data::DataSet& DataSet);
    void MainTableBeforeEdit(platform::data::DataSet& DataSet);
    void MainTableAfterCancel(platform::data::DataSet& DataSet);
    void Q_ObservacoesAfterPost(platform::data::DataSet& DataSet);
    void verificaPedidoPedentes();
    void verificaPedidoEntregaFutura();

    // Whether the post under way only changes the selection column (read by the save rules).
    bool Selecao() const { return vSelecao; }

  private:
    void BuildFilters();
    void BuildGrid();
    void BuildBottomPanel();
    void BindRowHandlers();
    void BindActionHandlers();
    void ReabreParametros();
    void DeclaraParametros();
    void AtualizaBotaoCancela();
    bool Cancelado() const;
    void MarcaSelecao(int viewRow, const QVariant& valor);
    // Walks the rows the grid shows, in display order, giving each the mark `novaMarca` returns
    // for its current one (none: left alone), with the display suspended.
    void PercorreSelecao(const std::function<std::optional<int>(const QString&)>& novaMarca);
    void ReexibeSelecao();

    TF_SEFAZ* F_SEFAZ_ = nullptr;
    bool vSelecao = false;
    int v_controla_numeracao_pedido = 0;
    QString SqlItemPedido;
    bool marcandoSituacoes_ = false;
};

// The list's global instance while it exists.
extern TF_DigitacaoPedido* F_DigitacaoPedido;
// The registration-check form the list creates and frees.
extern TF_SEFAZ* F_SEFAZ;
// The currency index of the current order's price table, shared by the order screens.
extern double vIndiceDolar;

}  // namespace orders
