/*
 * Runs the order list: it builds the filter area, turns the filters into a query on MainTable and
 * keeps the buttons in step with the result. The constructor creates the controls and binds their
 * events, FormCreate opens the supporting queries and saves the untouched list SQL, and FormShow
 * resets the dates and options. A search starts from that saved text, replaces comment markers
 * with conditions, fills the parameters and opens the list. The company row, the permission row
 * and the marcandoSituacoes_ flag are shared by the handlers, so the permission query is refreshed
 * before the steps that depend on it.
 */
#include "orders/digitacao/TF_DigitacaoPedido.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/global/DatabaseRoutines.h"
#include "frame/global/Preferences.h"
#include "frame/global/SqlText.h"
#include "orders/digitacao/DigitacaoPedidoBusca.h"
#include "orders/digitacao/DigitacaoPedidoSql.h"
#include "orders/sefaz/TF_SEFAZ.h"
#include "platform/core/Conversions.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Create.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace orders {

// Set by Ex_F_DigitacaoPedido and reset to null by the destructor, provided it still points at the
// form being destroyed.
TF_DigitacaoPedido* F_DigitacaoPedido = nullptr;
// Points at the TF_SEFAZ that the order form creates in FormCreate. The form keeps its own pointer
// in F_SEFAZ_ and deletes the object through that one, so this global is only a shared view of it.
TF_SEFAZ* F_SEFAZ = nullptr;
double vIndiceDolar = 0;

using namespace platform::ui;
using namespace orders::digitacao;
using platform::data::DataSet;
using platform::data::ftDate;
using platform::data::ftFloat;
using platform::data::ftInteger;
using platform::grid::GridColumn;

namespace {

const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");

// Reads a numeric flag without raising an error for an absent column: a missing field and a null
// one both give 0. The permission and configuration tests below rely on this, since 0 means not
// granted or not set there.
int Inteiro(const DataSet& dataSet, const QString& campo) {
    const platform::data::Field* field = dataSet.FindField(campo);
    return field && !field->IsNull() ? static_cast<int>(field->AsInteger()) : 0;
}

}  // namespace

// The order matters here: SQL texts first, then the controls, then the events. The bindings
// dereference controls that the Build methods create, so a new control has to be created before
// its bind line. No query is opened in this body; that is left to FormCreate.
TF_DigitacaoPedido::TF_DigitacaoPedido(Component* owner) : forms::TF_EntryGrid5(owner) {
    SetName(QStringLiteral("F_DigitacaoPedido"));
    SetCaption(QStringLiteral("Digitação Pedido Venda"));
    SetKeyPreview(true);
    SetClientWidth(1180);
    SetClientHeight(640);

    MainTable.SQL() = SqlMainTable();
    UPD_MainTable.InsertSQL() = SqlInsertPedido();
    UPD_MainTable.ModifySQL() = SqlModifyPedido();
    UPD_MainTable.DeleteSQL() = SqlDeletePedido();
    // The namespace qualifier is required, because inside this class the plain name SqlItemPedido
    // is the string variable that FormCreate and FormShow fill, and it would hide the function.
    Q_ItemPedido.SQL() = digitacao::SqlItemPedido();
    // With cached updates, edits to the items stay in the dataset until they are applied
    // explicitly; posting a row does not write it to the database. The same holds for
    // Q_Observacoes below.
    Q_ItemPedido.SetCachedUpdates(true);
    DS_ItemPedido.SetDataSet(&Q_ItemPedido);
    Q_Empresa.SQL() = SqlEmpresa();
    DS_Empresa.SetDataSet(&Q_Empresa);
    Q_VerificaPermissao.SQL() = SqlVerificaPermissao();
    Q_Parametros.SQL() = SqlParametros();
    Q_Funcionario.SQL() = SqlFuncionario();
    Q_Observacoes.SQL() = SqlObservacoes();
    Q_Observacoes.SetCachedUpdates(true);
    Q_Observacoes.SetUpdateObject(&UPD_Observacoes);
    DS_Observacoes.SetDataSet(&Q_Observacoes);
    UPD_Observacoes.ModifySQL() = SqlUpdateObservacoes();

    // This list deletes no orders: the delete button and its menu item are hidden.
    B_Exclui->SetVisible(false);
    Exclui1->SetVisible(false);
    B_Pesquisa_Principal->SetCaption(QStringLiteral("Est&oque"));
    B_Pesquisa_Principal->SetVisible(true);
    Localiza1 = Create<MenuItem>(this, "Localiza1", PopupMenu1, "Localiza");
    Estoque1 = Create<MenuItem>(this, "Estoque1", PopupMenu1, "Estoque");

    // The filter controls get their starting values in BuildFilters, before any handler is bound
    // further down, so ticking the boxes there runs none of this form's click handlers.
    BuildFilters();
    BuildGrid();
    BuildBottomPanel();
    BindRowHandlers();
    BindActionHandlers();

    bindClick(Localiza1, this, &TF_DigitacaoPedido::B_LocalizaClick);
    bindEvent(ComboPeriodo->OnSelect, this, &TF_DigitacaoPedido::ComboPeriodoCloseUp);
    bindEvent(ComboCampo->OnSelect, this, &TF_DigitacaoPedido::ComboCampoCloseUp);
    bindEvent(ComboEmpresa->OnSelect, this, &TF_DigitacaoPedido::ComboEmpresaCloseUp);
    bindEvent(Word_Search->OnChange, this, &TF_DigitacaoPedido::Word_SearchChange);
    bindEvent(Word_Search->OnEnter, this, &TF_DigitacaoPedido::Word_SearchEnter);
    bindEvent(Word_Search->OnExit, this, &TF_DigitacaoPedido::Word_SearchExit);
    bindEvent(Word_Search->OnKeyDown, this, &TF_DigitacaoPedido::Word_SearchKeyDown);
    bindClick(btnPesquisaCliente, this, &TF_DigitacaoPedido::btnPesquisaClienteClick);
    bindClick(btnPesqEquipeVendas, this, &TF_DigitacaoPedido::btnPesqEquipeVendasClick);
    bindClick(btnPesqRegiaoVenda, this, &TF_DigitacaoPedido::btnPesqRegiaoVendaClick);
    // The eight situation boxes share one handler, which tells them apart by its sender. The same
    // list of eight recurs in verificaTodasSituacoes, cbSituacoesClick and habilitaFiltrosPeriodo,
    // so a new situation has to be added in all of them, as well as in the search.
    for (CheckBox* box : {cbIncompletos, cbPendentes, cbAprovados, cbEmExpedicao, cbFaturados,
                          cbCancelados, cbReprovados, cbExpedidos})
        bindClick(box, this, &TF_DigitacaoPedido::cbSituacaoClick);
    bindClick(cbSituacoes, this, &TF_DigitacaoPedido::cbSituacoesClick);
    bindClick(cb_somente_aguardando_liberacao, this,
              &TF_DigitacaoPedido::cb_somente_aguardando_liberacaoClick);
    // These must be bound before FormCreate opens Q_Empresa, or the first company would set
    // neither the customer column's caption nor the simplified dispatch flag.
    bindEvent(Q_Empresa.AfterOpen, this, &TF_DigitacaoPedido::Q_EmpresaAfterOpen);
    bindEvent(Q_Empresa.AfterScroll, this, &TF_DigitacaoPedido::Q_EmpresaAfterScroll);
}

// The datasets are members and are destroyed only after this body ends. Clearing their events and
// detaching the views first keeps a closing dataset from calling a handler or refreshing a control
// of a form that is already half destroyed.
TF_DigitacaoPedido::~TF_DigitacaoPedido() {
    Q_Empresa.AfterOpen = nullptr;
    Q_Empresa.AfterScroll = nullptr;
    Q_ItemPedido.BeforeOpen = nullptr;
    MainTable.AfterInsert = nullptr;
    MainTable.OnNewRecord = nullptr;
    MainTable.BeforeEdit = nullptr;
    MainTable.AfterCancel = nullptr;
    Q_Observacoes.AfterPost = nullptr;
    view_Pedido->SetDataSource(nullptr);
    view_ItemPedido->SetDataSource(nullptr);
    ComboEmpresa->SetListSource(nullptr);
    // The comparison protects a newer form: if the global has since been pointed at another
    // instance, destroying this one must not clear it.
    if (F_DigitacaoPedido == this) F_DigitacaoPedido = nullptr;
}

// Creates the controls first and places them in layouts last. Panels that depend on a choice start
// hidden: ComboPeriodoCloseUp shows the date range, and ComboCampoCloseUp shows at most one
// look-up panel.
void TF_DigitacaoPedido::BuildFilters() {
    pnFiltros = Create<Panel>(this, "pnFiltros", this);
    pnFiltros->SetAlign(Align::alTop);
    pnFiltros->SetBevelOuter(BevelKind::bvNone);
    pnFiltros->SetHeight(150);

    lbEmpresa = Create<Label>(this, "lbEmpresa", pnFiltros, "Empresa");
    ComboEmpresa = Create<DBLookupComboBox>(this, "ComboEmpresa", pnFiltros);
    ComboEmpresa->SetListSource(&DS_Empresa);
    ComboEmpresa->SetKeyField(kCodigoEmpresa);
    ComboEmpresa->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    lbPeriodo = Create<Label>(this, "lbPeriodo", pnFiltros, "Período");
    ComboTipoData = Create<ComboBox>(this, "ComboTipoData", pnFiltros);
    ComboTipoData->SetStyle(ComboStyle::csDropDownList);
    // The position in this list is what the search sends as TIPO_DATA, 0 for Emitidos and 1 for
    // Faturados. Reordering or inserting entries would change the meaning of the query without any
    // error.
    ComboTipoData->Items().Assign({QStringLiteral("Emitidos"), QStringLiteral("Faturados")});
    ComboTipoData->SetItemIndex(0);
    ComboPeriodo = Create<ComboBox>(this, "ComboPeriodo", pnFiltros);
    ComboPeriodo->SetStyle(ComboStyle::csDropDownList);
    ComboPeriodo->Items().Assign(ItensPeriodo());
    ComboPeriodo->SetItemIndex(0);
    pnData = Create<Panel>(this, "pnData", pnFiltros);
    pnData->SetBevelOuter(BevelKind::bvNone);
    Data = Create<DateEdit>(this, "Data", pnData);
    lb1 = Create<Label>(this, "lb1", pnData, "a");
    DataFinal = Create<DateEdit>(this, "DataFinal", pnData);
    auto* datas = new QHBoxLayout;
    datas->setContentsMargins(0, 0, 0, 0);
    datas->addWidget(Data->Widget());
    datas->addWidget(lb1->Widget());
    datas->addWidget(DataFinal->Widget());
    pnData->SetContentLayout(datas);
    pnData->SetVisible(false);

    lbCampo = Create<Label>(this, "lbCampo", pnFiltros, "Pesquisar por");
    ComboCampo = Create<ComboBox>(this, "ComboCampo", pnFiltros);
    ComboCampo->SetStyle(ComboStyle::csDropDownList);
    ComboCampo->Items().Assign(ItensCampo());
    // The cb... constants are used as positions in this combo, here and wherever ItemIndex is
    // compared with them, so the order of ItensCampo has to agree with their values.
    ComboCampo->SetItemIndex(cbNumeroPedido);
    ComboOperador = Create<ComboBox>(this, "ComboOperador", pnFiltros);
    ComboOperador->SetStyle(ComboStyle::csDropDownList);
    ComboOperador->Items().Assign(ItensOperador());
    ComboOperador->SetItemIndex(3);
    Word_Search = Create<Edit>(this, "Word_Search", pnFiltros);
    // Typed text is turned to upper case, so the conditions built from it compare upper-case text.
    Word_Search->SetCharCase(CharCase::ecUpperCase);

    // Builds one look-up row, a button with a label beside it for the name found. The pointers are
    // taken by reference because the lambda fills in the form's own members; passing them by value
    // would leave those members unset.
    const auto lookupPanel = [this](Panel*& panel, Button*& button, Label*& label,
                                    const char* panelName, const char* buttonName,
                                    const char* caption, const char* labelName) {
        panel = Create<Panel>(this, QString::fromLatin1(panelName), pnFiltros);
        panel->SetBevelOuter(BevelKind::bvNone);
        button = Create<Button>(this, QString::fromLatin1(buttonName), panel,
                                QString::fromUtf8(caption));
        label = Create<Label>(this, QString::fromLatin1(labelName), panel, QString());
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(button->Widget());
        row->addWidget(label->Widget(), 1);
        panel->SetContentLayout(row);
        panel->SetVisible(false);
    };
    lookupPanel(pnPesqCliente, btnPesquisaCliente, lbCliente, "pnPesqCliente", "btnPesquisaCliente",
                "Pesquisar Cliente", "lbCliente");
    lookupPanel(pnPesqEquipeVendas, btnPesqEquipeVendas, lbEquipeVendas, "pnPesqEquipeVendas",
                "btnPesqEquipeVendas", "Pesquisar Equipe de Vendas", "lbEquipeVendas");
    lookupPanel(pnPesqRegiaoVenda, btnPesqRegiaoVenda, lbRegiaoVenda, "pnPesqRegiaoVenda",
                "btnPesqRegiaoVenda", "Pesquisar Região de Vendas", "lbRegiaoVenda");
    // Captions the new order's display columns take.
    lblEqpVenda = Create<Label>(this, "lblEqpVenda", pnFiltros, "-");
    lblEqpVenda->SetVisible(false);
    Label10 = Create<Label>(this, "Label10", pnFiltros, "-");
    Label10->SetVisible(false);

    pnl_aguardando_liberacao_preco =
        Create<Panel>(this, "pnl_aguardando_liberacao_preco", pnFiltros);
    pnl_aguardando_liberacao_preco->SetBevelOuter(BevelKind::bvNone);
    cb_somente_aguardando_liberacao =
        Create<CheckBox>(this, "cb_somente_aguardando_liberacao", pnl_aguardando_liberacao_preco,
                         "Somente Pedidos aguardando li&beração de preço");
    auto* aguardando = new QHBoxLayout;
    aguardando->setContentsMargins(0, 0, 0, 0);
    aguardando->addWidget(cb_somente_aguardando_liberacao->Widget());
    pnl_aguardando_liberacao_preco->SetContentLayout(aguardando);

    gbSituacoes = Create<GroupBox>(this, "gbSituacoes", pnFiltros);
    gbSituacoes->SetCaption(QStringLiteral("Situações"));
    // The caption is only for display; the separate texto picks the font colour through
    // CorSituacao. It is written in the singular, so the two strings differ on purpose, as in "
    // Pendentes" and "Pendente".
    const auto situacao = [this](const char* name, const char* caption, const QString& texto) {
        auto* box = Create<CheckBox>(this, QString::fromLatin1(name), gbSituacoes,
                                     QString::fromUtf8(caption));
        box->SetFontColor(CorSituacao(texto));
        box->SetChecked(true);
        return box;
    };
    cbIncompletos = situacao("cbIncompletos", " Incompletos", QStringLiteral("Incompleto"));
    cbPendentes = situacao("cbPendentes", " Pendentes", QStringLiteral("Pendente"));
    cbAprovados = situacao("cbAprovados", " Aprovados", QStringLiteral("Aprovado"));
    cbEmExpedicao = situacao("cbEmExpedicao", " Em Expedição", QStringLiteral("Em Expedição"));
    cbFaturados = situacao("cbFaturados", " Faturados", QStringLiteral("Faturado"));
    cbCancelados = situacao("cbCancelados", " Cancelados", QStringLiteral("Cancelado"));
    cbReprovados = situacao("cbReprovados", " Reprovados", QStringLiteral("Reprovado"));
    cbExpedidos = situacao("cbExpedidos", " Expedidos", QStringLiteral("Expedido"));
    cbSituacoes = Create<CheckBox>(this, "cbSituacoes", gbSituacoes, " &Todas Situações ");
    cbSituacoes->SetChecked(true);
    auto* boxes = new QGridLayout;
    boxes->setContentsMargins(6, 2, 6, 2);
    const CheckBox* ordem[] = {cbIncompletos, cbPendentes,  cbAprovados,  cbEmExpedicao,
                               cbFaturados,   cbCancelados, cbReprovados, cbExpedidos};
    // Fills two rows of four from the index: i = 5, cbCancelados, goes to row 5 / 4 = 1 and column
    // 5 % 4 = 1. The box for all situations then takes row 2 across the four columns.
    for (int i = 0; i < 8; ++i) boxes->addWidget(ordem[i]->Widget(), i / 4, i % 4);
    boxes->addWidget(cbSituacoes->Widget(), 2, 0, 1, 4);
    gbSituacoes->SetContentLayout(boxes);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setHorizontalSpacing(8);
    grid->addWidget(lbEmpresa->Widget(), 0, 0);
    grid->addWidget(ComboEmpresa->Widget(), 0, 1, 1, 3);
    grid->addWidget(lbPeriodo->Widget(), 1, 0);
    grid->addWidget(ComboTipoData->Widget(), 1, 1);
    grid->addWidget(ComboPeriodo->Widget(), 1, 2);
    grid->addWidget(pnData->Widget(), 1, 3);
    grid->addWidget(lbCampo->Widget(), 2, 0);
    grid->addWidget(ComboCampo->Widget(), 2, 1);
    grid->addWidget(ComboOperador->Widget(), 2, 2);
    grid->addWidget(Word_Search->Widget(), 2, 3);
    auto* pesquisas = new QHBoxLayout;
    pesquisas->addWidget(pnPesqCliente->Widget());
    pesquisas->addWidget(pnPesqEquipeVendas->Widget());
    pesquisas->addWidget(pnPesqRegiaoVenda->Widget());
    // The three look-up panels share one grid cell area. Since at most one is visible after a
    // field is chosen, the visible one can use the whole row.
    grid->addLayout(pesquisas, 3, 1, 1, 3);
    grid->addWidget(pnl_aguardando_liberacao_preco->Widget(), 4, 1, 1, 3);
    // Spans rows 0 to 4 in the column to the right of the other filters, so a sixth filter row
    // would also need a larger span here.
    grid->addWidget(gbSituacoes->Widget(), 0, 4, 5, 1);
    grid->setColumnStretch(3, 1);
    pnFiltros->SetContentLayout(grid);
}

void TF_DigitacaoPedido::BuildBottomPanel() {
    Panel1 = Create<Panel>(this, "Panel1", this);
    Panel1->SetAlign(Align::alBottom);
    Panel1->SetBevelOuter(BevelKind::bvNone);
    Panel1->SetHeight(36);
    B_Carregamento = Create<Button>(this, "B_Carregamento", Panel1, "&Gerar Romaneio");
    B_Cancela = Create<Button>(this, "B_Cancela", Panel1, "&Cancela");
    B_MoverPedido = Create<Button>(this, "B_MoverPedido", Panel1, "&Mover");
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 4, 8, 4);
    row->addStretch(1);
    // The stretch added before the buttons takes up the free width and pushes them to the right
    // edge, in the order of this list.
    for (Button* button : {B_Carregamento, B_Cancela, B_MoverPedido})
        row->addWidget(button->Widget());
    Panel1->SetContentLayout(row);
}

// --- creation, show, destruction --------------------------------------------------------------

void TF_DigitacaoPedido::FormCreate(Component* sender) {
    // The base class runs first. The steps after it depend on one another: Q_Empresa must be open
    // before the combo gets its key and before ReabreParametros reads the company, and the
    // permission row must be loaded before B_Cancela is set.
    forms::TF_EntryGrid5::FormCreate(sender);
    SqlItemPedido = Q_ItemPedido.SQL().Text();
    Q_Empresa.Close();
    Q_Empresa.Open();
    ComboEmpresa->SetKeyValue(frame::EmpresaAtual().ToQVariant());
    // Keeps the list SQL with its markers intact. A search replaces markers in the live text, so
    // without this copy a second search would find them gone and keep the earlier conditions.
    MainTableOriginal = MainTable.SQL().Text();
    // Until the first search every parameter is null: the list opens empty.
    DeclaraParametros();
    for (int i = 0; i < MainTable.ParamCount(); ++i) MainTable.Params().Items(i).Clear();
    F_SEFAZ_ = Create<TF_SEFAZ>(this, QStringLiteral("F_SEFAZ"));
    F_SEFAZ = F_SEFAZ_;
    validarGravacaoPedido = true;
    BuscaPermissaoUsuario();
    B_Cancela->SetEnabled(Inteiro(Q_VerificaPermissao, QStringLiteral("CANCELAR_PEDIDO")) == 1);
    ReabreParametros();
    vFiltro_digitacao_pedido =
        Q_Parametros.FieldByName(QStringLiteral("FILTRO_DIGITACAO_PEDIDO")).AsString();
    // The setting is read as a number, and a text that cannot be converted gives 0, which hides
    // the button. Any value other than 0 shows it.
    vGerarRomaneioPedido =
        static_cast<int>(frame::ValorConfiguracao(QStringLiteral("GERAR_ROMANEIO_PEDIDO"))
                             .ToQVariant()
                             .toLongLong());
    B_Carregamento->SetVisible(vGerarRomaneioPedido != 0);
}

// Takes the company from the current row of Q_Empresa, not from the combo's key. When that query
// is closed or has no rows the parameter becomes null, so Q_Parametros still opens instead of
// failing on a missing row.
void TF_DigitacaoPedido::ReabreParametros() {
    Q_Parametros.Close();
    Q_Parametros.ParamByName(kCodigoEmpresa)
        .SetValue(Q_Empresa.Active() && !Q_Empresa.IsEmpty()
                      ? Q_Empresa.FieldByName(kCodigoEmpresa).Value()
                      : QVariant());
    Q_Parametros.Open();
}

// Runs when the screen is shown, after FormCreate. It puts back the values that belong to a fresh
// visit, such as today's dates and the unticked price filter, and reloads the configuration and
// the employee's rights.
void TF_DigitacaoPedido::FormShow(Component* sender) {
    SqlItemPedido = Q_ItemPedido.SQL().Text();
    // B_LocalizaClick compares this with "CO" to fill the CONSULTA parameter. With "CA" the
    // parameter is 0.
    origem = QStringLiteral("CA");
    // Today comes from the database server, as it does in B_LocalizaClick, so a workstation with a
    // wrong date still starts with the right period.
    const QDate hoje = platform::core::DateToQt(frame::DataHoraServidor());
    Data->SetDateValue(hoje);
    DataFinal->SetDateValue(hoje);
    forms::TF_EntryGrid5::FormShow(sender);
    MainTable.ParamByName(kCodigoEmpresa).SetValue(ComboEmpresa->KeyValue());
    frame::LibraryQuery config;
    config.SQL() = QStringList{
        QStringLiteral("SELECT /*PRG# 0263*/ CONTROLA_NUMERACAO_PEDIDO, CALCULO_FATURAMENTO"),
        QStringLiteral("  FROM ORVEK.CONFIG_ORVEK")};
    config.Open();
    v_controla_numeracao_pedido = Inteiro(config, QStringLiteral("CONTROLA_NUMERACAO_PEDIDO"));
    // The empty check comes first because a configuration table without rows has no value to read;
    // the setting is then an empty string.
    vCalculoFaturamento =
        config.IsEmpty() ? QString()
                         : config.FieldByName(QStringLiteral("CALCULO_FATURAMENTO")).AsString();
    Q_Funcionario.Close();
    Q_Funcionario.Open();
    // Cleared before the panel's visibility is decided. Otherwise a user without the right to
    // release prices could have the filter ticked inside a hidden panel, with no way to turn it
    // off.
    cb_somente_aguardando_liberacao->SetChecked(false);
    pnl_aguardando_liberacao_preco->SetVisible(
        Inteiro(Q_Funcionario, QStringLiteral("PERMITE_LIBERAR_PRECO_VENDA")) == 1);
    // While this is set, Word_SearchKeyDown stops after the search and does not open the order
    // found.
    ChamadaTelaDetalhe = false;
    try {
        // Runs last, so the situation boxes end up as the user's stored preferences say. The
        // preferences are looked up under the form's name, which makes the name set in the
        // constructor part of the key.
        frame::LePreferenciasUsuario(Name(), gbSituacoes);
    } catch (...) {
        // Preferences that cannot be read leave the boxes as they are.
    }
}

void TF_DigitacaoPedido::FormDestroy(Component* sender) {
    forms::TF_EntryGrid5::FormDestroy(sender);
    // The global is cleared only if it still refers to this form's object, and F_SEFAZ_ is emptied
    // before the delete, so neither pointer is left on freed memory while the destructor runs.
    if (F_SEFAZ == F_SEFAZ_) F_SEFAZ = nullptr;
    TF_SEFAZ* sefaz = F_SEFAZ_;
    F_SEFAZ_ = nullptr;
    delete sefaz;
}

// --- small public routines --------------------------------------------------------------------

void TF_DigitacaoPedido::BuscaPermissaoUsuario() {
    // Closing first makes the query run again with the current database user, so a right changed
    // since the last call is picked up. The row serves CANCELAR_PEDIDO and VISUALIZAR_PEDIDOS.
    Q_VerificaPermissao.Close();
    Q_VerificaPermissao.ParamByName(QStringLiteral("USUARIO")).SetAsString(frame::UsuarioBanco());
    Q_VerificaPermissao.Open();
}

// Returns "0" when the search field is not the sales team. When it is, the trimmed text comes back
// even if empty, so callers can receive an empty string as well as a number.
QString TF_DigitacaoPedido::EqpVenda() const {
    return ComboCampo->ItemIndex() == cbEquipeVenda ? Word_Search->Text().trimmed()
                                                    : QStringLiteral("0");
}

// Works as EqpVenda does, for the sales region. Word_SearchExit calls it only after checking that
// the text is not empty, because the result goes to StrToInt there.
QString TF_DigitacaoPedido::RegVenda() const {
    return ComboCampo->ItemIndex() == cbRegiaoVenda ? Word_Search->Text().trimmed()
                                                    : QStringLiteral("0");
}

// The list type is spelled out because the controls have different classes, and the compiler could
// not deduce a common element type. Disabling cb_somente_aguardando_liberacao also affects the
// query: the search counts its tick only while it is enabled.
void TF_DigitacaoPedido::habilitaFiltrosPeriodo(bool habilita) {
    for (Control* control : std::initializer_list<Control*>{
             lbPeriodo, ComboTipoData, ComboPeriodo, Data, DataFinal, lb1,
             cb_somente_aguardando_liberacao, gbSituacoes, cbSituacoes, cbIncompletos, cbPendentes,
             cbAprovados, cbEmExpedicao, cbFaturados, cbCancelados, cbReprovados, cbExpedidos})
        control->SetEnabled(habilita);
}

// Ticks the box for all situations once the eight are ticked, and returns at the first one that is
// not. It never unticks that box; cbSituacaoClick does so.
void TF_DigitacaoPedido::verificaTodasSituacoes() {
    for (CheckBox* box : {cbIncompletos, cbPendentes, cbAprovados, cbEmExpedicao, cbFaturados,
                          cbCancelados, cbReprovados, cbExpedidos})
        if (!box->Checked()) return;
    // Setting the box from code can raise its click event. With the flag up, cbSituacoesClick
    // returns at once, and the guard restores the old value when the scope ends, even through an
    // exception.
    const QScopedValueRollback guard(marcandoSituacoes_, true);
    cbSituacoes->SetChecked(true);
}

// --- the search -------------------------------------------------------------------------------

void TF_DigitacaoPedido::B_LocalizaClick(Component* sender) {
    // Rebuilds the query from the saved text on each run. The markers have to be replaced before
    // Open, and the conditions depend on the field chosen, the text and the filters at this
    // moment.
    forms::TF_EntryGrid5::B_LocalizaClick(sender);
    MainTable.Close();
    MainTable.SQL().SetText(MainTableOriginal);
    // Has to follow the reset of the SQL text, since the types are declared on the parameters that
    // belong to the new text.
    DeclaraParametros();

    const int campo = ComboCampo->ItemIndex();
    const QString aparado = Word_Search->Text().trimmed();
    // Text made only of blanks counts as empty: no field condition is added, and the period and
    // situations apply even when the chosen field is the order number.
    if (!aparado.isEmpty()) {
        const QString condicao =
            CondicaoCampo(campo) +
            CondicaoOperador(ComboOperador->Text(), TextoComparado(campo, aparado));
        frame::SubstituiTextoSQL(MainTable, MarcadorCampo(campo), condicao);
    }

    // A number or load-list search ignores the period and the situations.
    const bool porNumero = (campo == cbNumeroPedido || campo == cbRomaneio) && !aparado.isEmpty();
    // With the order number chosen and "1500" typed, this block is skipped, so the order is found
    // whatever its date or situation. The two markers then stay in the SQL, where they are plain
    // comments without effect.
    if (!porNumero) {
        frame::SubstituiTextoSQL(MainTable, QStringLiteral("/*FILTRO_DATA*/"),
                                 QString::fromLatin1(kFiltroData));
        // TIPO_DATA is typed here and not in DeclaraParametros, because it gets its value only
        // when the date filter has been put into the text.
        platform::data::Param& tipoData = MainTable.ParamByName(QStringLiteral("TIPO_DATA"));
        tipoData.SetDataType(ftInteger);
        tipoData.SetAsInteger(ComboTipoData->ItemIndex());
        const QDate hoje = platform::core::DateToQt(frame::DataHoraServidor());
        const auto [inicio, fim] = PeriodoDoIndice(ComboPeriodo->ItemIndex(), hoje,
                                                   Data->DateValue(), DataFinal->DateValue());
        MainTable.ParamByName(QStringLiteral("DATA")).SetAsDate(inicio);
        MainTable.ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(fim);

        // The flags go by position, and this is not the order of the boxes on screen: Expedidos is
        // third and Aprovados fifth. Swapping two of them would compile and filter by the wrong
        // situation. An empty result means no condition, and the marker is left alone.
        const QString situacoes = FiltroSituacoes(
            {cbIncompletos->Checked(), cbPendentes->Checked(), cbExpedidos->Checked(),
             cbEmExpedicao->Checked(), cbAprovados->Checked(), cbCancelados->Checked(),
             cbFaturados->Checked(), cbReprovados->Checked()});
        if (!situacoes.isEmpty())
            frame::SubstituiTextoSQL(MainTable, QStringLiteral("/*FILTRO_SITUACAO*/"), situacoes);
    }
    // The Enabled test matters in a number search: Word_SearchChange disables the box but leaves
    // its tick, and a tick alone would still narrow the list.
    MainTable.ParamByName(QStringLiteral("SOMENTE_AGUARDANDO_LIBERACAO"))
        .SetAsFloat(cb_somente_aguardando_liberacao->Enabled() &&
                            cb_somente_aguardando_liberacao->Checked()
                        ? 1
                        : 0);
    BuscaPermissaoUsuario();
    MainTable.ParamByName(QStringLiteral("CONSULTA"))
        .SetAsFloat(origem == QLatin1String("CO") ? 1 : 0);
    // Both stay at 0 in this search. A chosen region or team reaches the query through the
    // condition built from the search field instead.
    MainTable.ParamByName(QStringLiteral("REGIAO_VENDA")).SetAsFloat(0);
    MainTable.ParamByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).SetAsFloat(0);
    MainTable.ParamByName(kCodigoEmpresa).SetValue(ComboEmpresa->KeyValue());
    MainTable.Open();
    MainTable.First();
    // Must come after First, as it looks at the current row, and after BuscaPermissaoUsuario
    // above, whose row it reuses.
    AtualizaBotaoCancela();
}

void TF_DigitacaoPedido::DeclaraParametros() {
    for (const char* name : {"CODIGO_EMPRESA", "SOMENTE_AGUARDANDO_LIBERACAO", "CONSULTA",
                             "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA"})
        MainTable.ParamByName(QString::fromLatin1(name)).SetDataType(ftFloat);
    MainTable.ParamByName(QStringLiteral("DATA")).SetDataType(ftDate);
    MainTable.ParamByName(QStringLiteral("DATA_FINAL")).SetDataType(ftDate);
}

// An order counts as cancelled only when all three fields agree; one or two of them are not
// enough. It reads the current row, so callers check first that the list is not empty.
bool TF_DigitacaoPedido::Cancelado() const {
    return MainTable.FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("C") &&
           MainTable.FieldByName(QStringLiteral("SITUACAO_PEDIDO")).AsString() ==
               QLatin1String("CA") &&
           MainTable.FieldByName(QStringLiteral("CONDICAO_PEDIDO")).AsString() ==
               QLatin1String("CANCELADO");
}

// The empty test stands before Cancelado so that no field is read without a row. After that the
// button depends on CANCELAR_PEDIDO being exactly 1, and the permission query is run only if it is
// not already open.
void TF_DigitacaoPedido::AtualizaBotaoCancela() {
    if (MainTable.IsEmpty() || Cancelado()) {
        B_Cancela->SetEnabled(false);
        return;
    }
    if (!Q_VerificaPermissao.Active()) BuscaPermissaoUsuario();
    B_Cancela->SetEnabled(Inteiro(Q_VerificaPermissao, QStringLiteral("CANCELAR_PEDIDO")) == 1);
}

// Position 6 is the free date range, the one choice that shows the two date boxes. The number has
// to follow the order of ItensPeriodo. The focus moves only if the box can take it.
void TF_DigitacaoPedido::ComboPeriodoCloseUp(Component*) {
    const bool personalizado = ComboPeriodo->ItemIndex() == 6;
    pnData->SetVisible(personalizado);
    if (personalizado && Data->CanFocus()) Data->SetFocus();
}

// Text and names found for the previous field mean nothing for the new one, so they are cleared.
// The period filters are enabled again as well, since an order number typed earlier may have
// disabled them. Position 3 is the operator BuildFilters also starts with.
void TF_DigitacaoPedido::ComboCampoCloseUp(Component*) {
    Word_Search->SetText(QString());
    lbCliente->SetCaption(QString());
    lbEquipeVendas->SetCaption(QString());
    lbRegiaoVenda->SetCaption(QString());
    const int campo = ComboCampo->ItemIndex();
    pnPesqCliente->SetVisible(campo == cbCliente);
    pnPesqEquipeVendas->SetVisible(campo == cbEquipeVenda);
    pnPesqRegiaoVenda->SetVisible(campo == cbRegiaoVenda);
    habilitaFiltrosPeriodo(true);
    ComboOperador->SetItemIndex(3);
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
}

// The search reads the company from the combo's key, while ReabreParametros reads it from the
// current row of Q_Empresa.
void TF_DigitacaoPedido::ComboEmpresaCloseUp(Component*) {
    B_Localiza->Click();
    ReabreParametros();
}

void TF_DigitacaoPedido::Word_SearchChange(Component*) {
    const int campo = ComboCampo->ItemIndex();
    // The same test as porNumero in B_LocalizaClick, and the two must stay alike, or the screen
    // would show filters as active that the search ignores. Typing "12" as an order number
    // disables them; deleting it enables them again.
    const bool porNumero = (campo == cbNumeroPedido || campo == cbRomaneio) &&
                           !Word_Search->Text().trimmed().isEmpty();
    habilitaFiltrosPeriodo(!porNumero);
}

void TF_DigitacaoPedido::Word_SearchEnter(Component*) {
    const int campo = ComboCampo->ItemIndex();
    // Loads fresh rights on entry because Word_SearchExit reads VISUALIZAR_PEDIDOS from this row
    // when a region is left.
    if (campo == cbEquipeVenda || campo == cbRegiaoVenda) BuscaPermissaoUsuario();
}

// Return and Tab both start the search, and an empty box does nothing. The key is not changed, so
// Tab still moves the focus on.
void TF_DigitacaoPedido::Word_SearchKeyDown(Component*, quint16& key, ShiftState) {
    if (key != VK_RETURN && key != VK_TAB) return;
    if (Word_Search->Text().trimmed().isEmpty()) return;
    B_Localiza->Click();
    if (ChamadaTelaDetalhe) return;
    // Opens the order directly only when the result is unambiguous: an order number, the operator
    // "=", exactly one row and an enabled edit button. With another operator a single match just
    // stays in the list.
    if (ComboCampo->ItemIndex() == cbNumeroPedido && ComboOperador->Text() == QLatin1String("=") &&
        MainTable.RecordCount() == 1 && B_Altera->Enabled())
        B_Altera->Click();
}

// Looks up the name that belongs to the typed code and shows it beside the look-up button. A code
// that is not found clears the label, so an old name does not remain next to a new code.
// PesquisaNoCampo calls it too, after a choice.
void TF_DigitacaoPedido::Word_SearchExit(Component*) {
    const QString texto = Word_Search->Text();
    const QString aparado = texto.trimmed();
    switch (ComboCampo->ItemIndex()) {
        case cbCliente: {
            if (texto.isEmpty()) {
                lbCliente->SetCaption(QString());
                break;
            }
            // The company decides which name is shown: "R" selects RAZAO_SOCIAL, and anything
            // else, including no company row, falls back to NOME_FANTAZIA. btnPesquisaClienteClick
            // makes the same choice.
            const bool razao =
                Q_Empresa.Active() && !Q_Empresa.IsEmpty() &&
                Q_Empresa.FieldByName(QStringLiteral("TIPO_NOME_CLIENTE")).AsString() ==
                    QLatin1String("R");
            const platform::core::Variant nome = frame::BuscaValorCampo(
                QStringLiteral("ORVEK_FIN.CLIENTE"),
                razao ? QStringLiteral("RAZAO_SOCIAL") : QStringLiteral("NOME_FANTAZIA"),
                QStringLiteral("CODIGO_CLIENTE"), platform::core::Variant(texto));
            lbCliente->SetCaption(nome.IsNull() ? QString() : nome.ToQVariant().toString());
            break;
        }
        case cbEquipeVenda: {
            frame::LibraryQuery equipe;
            equipe.SQL() = QStringList{
                QStringLiteral("SELECT /*PRG# 0263*/ EV.DESCRICAO"),
                QStringLiteral("  FROM ORVEK_VEN.EQUIPE_VENDA EV"),
                QStringLiteral("  JOIN ORVEK_VEN.EQUIPE_VENDA_USUARIO EVU ON EVU.ID_EQUIPE_VENDA = "
                               "EV.ID_EQUIPE_VENDA"),
                QStringLiteral(" WHERE EVU.USERNAME = USER"),
                QStringLiteral("   AND EV.CODIGO_EQUIPE_VENDA = :CODIGO")};
            equipe.ParamByName(QStringLiteral("CODIGO")).SetAsString(aparado);
            equipe.Open();
            lbEquipeVendas->SetCaption(
                equipe.IsEmpty() ? QString()
                                 : equipe.FieldByName(QStringLiteral("DESCRICAO")).AsString());
            break;
        }
        case cbRegiaoVenda: {
            // A user who may see all orders gets the name of any region. Others go through the
            // query further down, which limits the result to regions assigned to them.
            if (Inteiro(Q_VerificaPermissao, QStringLiteral("VISUALIZAR_PEDIDOS")) != 0) {
                const platform::core::Variant nome = frame::BuscaValorCampo(
                    QStringLiteral("ORVEK_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
                    QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), platform::core::Variant(texto));
                lbRegiaoVenda->SetCaption(nome.IsNull() ? QString() : nome.ToQVariant().toString());
                break;
            }
            if (aparado.isEmpty()) {
                lbRegiaoVenda->SetCaption(QString());
                break;
            }
            // Only the user's regions; a text that is no whole number raises the conversion
            // error.
            frame::LibraryQuery nome;
            nome.SQL() = QStringList{
                QStringLiteral("SELECT /*PRG# 0263*/ RV.NOME FROM ORVEK_FIN.REGIAO_VENDA RV"),
                QStringLiteral(" WHERE RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO"),
                QStringLiteral(
                    "   AND RV.SEQUENCIAL_REGIAO_VENDA IN (SELECT RU.SEQUENCIAL_REGIAO_VENDA "
                    "FROM ORVEK_FIN.REGIAO_USUARIO RU WHERE RU.USUARIO = USER)")};
            nome.ParamByName(QStringLiteral("REGIAO"))
                .SetAsInteger(platform::core::StrToInt(RegVenda()));
            nome.Open();
            lbRegiaoVenda->SetCaption(
                nome.IsEmpty() ? QString() : nome.FieldByName(QStringLiteral("NOME")).AsString());
            break;
        }
        default:
            break;
    }
}

// --- look-ups ---------------------------------------------------------------------------------

namespace {

// Shared by the three look-up buttons. A null result means nothing was chosen, and the text stays
// as it was. Setting the text from code does not leave the box, so Word_SearchExit is called
// directly to refresh the name.
void PesquisaNoCampo(TF_DigitacaoPedido& form, const QString& sql) {
    const platform::core::Variant escolhido =
        forms::F_PesquisaGlobal5->Open(sql, 1, 2, 1, forms::pgWordSearch);
    if (escolhido.IsNull()) return;
    form.Word_Search->SetText(escolhido.ToQVariant().toString());
    form.Word_SearchExit(form.Word_Search);
}

}  // namespace

void TF_DigitacaoPedido::btnPesquisaClienteClick(Component*) {
    const bool razao =
        Q_Empresa.Active() && !Q_Empresa.IsEmpty() &&
        Q_Empresa.FieldByName(QStringLiteral("TIPO_NOME_CLIENTE")).AsString() == QLatin1String("R");
    PesquisaNoCampo(*this, razao ? QStringLiteral("SELECT /*PRG# 0263*/ CODIGO_CLIENTE \"Código\", "
                                                  "RAZAO_SOCIAL \"Razão Social\" "
                                                  "FROM ORVEK_FIN.CLIENTE")
                                 : QStringLiteral("SELECT /*PRG# 0263*/ CODIGO_CLIENTE \"Código\", "
                                                  "NOME_FANTAZIA \"Nome Fantasia\" "
                                                  "FROM ORVEK_FIN.CLIENTE"));
}

void TF_DigitacaoPedido::btnPesqEquipeVendasClick(Component*) {
    PesquisaNoCampo(
        *this,
        QStringLiteral("SELECT /*PRG# 0263*/ EV.CODIGO_EQUIPE_VENDA \"Código\", "
                       "EV.DESCRICAO \"Descrição\" FROM ORVEK_VEN.EQUIPE_VENDA EV "
                       "JOIN ORVEK_VEN.EQUIPE_VENDA_USUARIO EVU ON EVU.ID_EQUIPE_VENDA = "
                       "EV.ID_EQUIPE_VENDA WHERE EVU.USERNAME = USER ORDER BY EV.DESCRICAO"));
}

// Refreshes the rights first, because they decide whether all regions or only the user's own are
// offered. The constant row "< Todas >" has ORDEM 0 and the regions have 1, so it stays on top
// whatever the region codes are.
void TF_DigitacaoPedido::btnPesqRegiaoVendaClick(Component*) {
    BuscaPermissaoUsuario();
    const bool todas = Inteiro(Q_VerificaPermissao, QStringLiteral("VISUALIZAR_PEDIDOS")) != 0;
    const QString regioes =
        todas ? QStringLiteral(
                    "SELECT RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME FROM "
                    "ORVEK_FIN.REGIAO_VENDA RV")
              : QStringLiteral(
                    "SELECT RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME FROM "
                    "ORVEK_FIN.REGIAO_VENDA RV WHERE RV.SEQUENCIAL_REGIAO_VENDA IN "
                    "(SELECT RU.SEQUENCIAL_REGIAO_VENDA FROM ORVEK_FIN.REGIAO_USUARIO RU "
                    "WHERE RU.USUARIO = USER)");
    PesquisaNoCampo(*this, QStringLiteral("SELECT /*PRG# 0263*/ CODIGO \"Código\", NOME \"Nome\" "
                                          "FROM (SELECT 0 CODIGO, '< Todas >' NOME, 0 ORDEM FROM "
                                          "DUAL UNION ALL SELECT R.SEQUENCIAL_REGIAO_VENDA, "
                                          "R.NOME, 1 FROM (%1) R) ORDER BY ORDEM, CODIGO")
                               .arg(regioes));
}

// --- situation boxes, company -----------------------------------------------------------------

void TF_DigitacaoPedido::cbSituacaoClick(Component* sender) {
    // The flag is up while code changes the boxes, so clicks raised that way end here. Unticking
    // one box also unticks the box for all; ticking the last missing one makes
    // verificaTodasSituacoes tick it again.
    if (marcandoSituacoes_) return;
    auto* box = dynamic_cast<CheckBox*>(sender);
    if (box && !box->Checked()) {
        const QScopedValueRollback guard(marcandoSituacoes_, true);
        cbSituacoes->SetChecked(false);
    }
    verificaTodasSituacoes();
}

void TF_DigitacaoPedido::cbSituacoesClick(Component*) {
    if (marcandoSituacoes_) return;
    // Raised before the loop: without it, unticking the first box would run cbSituacaoClick, which
    // would change cbSituacoes in the middle of the loop.
    const QScopedValueRollback guard(marcandoSituacoes_, true);
    const bool todas = cbSituacoes->Checked();
    for (CheckBox* box : {cbIncompletos, cbPendentes, cbAprovados, cbEmExpedicao, cbFaturados,
                          cbCancelados, cbReprovados, cbExpedidos})
        box->SetChecked(todas);
}

void TF_DigitacaoPedido::cb_somente_aguardando_liberacaoClick(Component*) {
    B_Localiza->Click();
}

void TF_DigitacaoPedido::Q_EmpresaAfterOpen(DataSet& DataSet) {
    // The column may be absent from the view, so the pointer is tested. The caption follows the
    // same "R" rule as the customer look-ups, with the trade name for an empty company list.
    if (GridColumn* nome = view_Pedido->GetColumnByFieldName(QStringLiteral("NOME_CLIENTE"))) {
        const bool razao = !DataSet.IsEmpty() &&
                           DataSet.FieldByName(QStringLiteral("TIPO_NOME_CLIENTE")).AsString() ==
                               QLatin1String("R");
        nome->SetCaption(razao ? QStringLiteral("Razão Social") : QStringLiteral("Nome Fantasia"));
    }
    // Called directly so that the dispatch flag is set on opening, without depending on a scroll
    // event.
    Q_EmpresaAfterScroll(DataSet);
}

// Masking keeps only the lowest eight bits: 1 gives true, while 256 gives 256 & 0xFF = 0 and so
// false. A missing or null field reads as 0 and also gives false.
void TF_DigitacaoPedido::Q_EmpresaAfterScroll(DataSet& DataSet) {
    // The low byte of the flag decides, as the host stores it.
    ProcessoSimplificadoExpedicaoManual =
        (Inteiro(DataSet, QStringLiteral("EXPEDICAO_MANUAL_SIMPLIFICADA")) & 0xFF) != 0;
}

}  // namespace orders
