// The order detail's components: the header panels bound to the order list's row, the eight
// tabs, the observation memos, and the screen's own datasets.
#include "orders/digitacao/TF_DigitacaoPedidoDetalhe.h"

#include "orders/digitacao/DigitacaoPedidoDetalheSql.h"
#include "orders/digitacao/TF_DigitacaoPedido.h"
#include "platform/ui/Create.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <initializer_list>

namespace orders {

// Builds the order detail form in code: the constructor gives the form's queries their SQL,
// creates the controls and binds the handlers last. The header, freight, export and delivery
// fields edit the order list's current row through the list's own data source, and the memos use
// its observations source, so the list's global must be set before this form is constructed.
// Items, delivery places, freight modes, redelivery history and commissions come from queries
// belonging to the form. The destructor undoes the links from events and grids to those queries.
// The global below is set by whoever opens the form and cleared on destruction.
TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;

using namespace platform::ui;
using namespace orders::digitacao;
using platform::data::DataSource;

namespace {

// Lays the controls out in one row, left to right, the last stretch filling the rest.
void Linha(WinControl* painel, std::initializer_list<Control*> controles) {
    // The layout starts without a parent and is handed to the panel at the end. The controls must
    // already exist, and a panel gets one such row, since the row becomes its whole content.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(6);
    for (Control* controle : controles) row->addWidget(controle->Widget());
    row->addStretch(1);
    painel->SetContentLayout(row);
}

// The docked, bevel-free band used throughout the form. It docks at the top by default; the
// observations panel is the one caller that asks for the bottom.
Panel* Painel(Component* owner, const char* nome, WinControl* parent, int altura,
              Align align = Align::alTop) {
    Panel* painel = Create<Panel>(owner, QString::fromLatin1(nome), parent);
    painel->SetAlign(align);
    painel->SetBevelOuter(BevelKind::bvNone);
    painel->SetHeight(altura);
    return painel;
}

// Creates a data-bound control of type T, which must offer SetDataSource, SetDataField and
// SetWidth. The text, edit, memo, date, check box and lookup controls of the form share it.
template <class T>
T* Campo(Component* owner, const char* nome, WinControl* parent, DataSource* fonte,
         const char* campo, int largura) {
    T* controle = Create<T>(owner, QString::fromLatin1(nome), parent);
    // The source is null when the list's global was not set. The control is then still created and
    // laid out, but has no row to show or edit.
    if (fonte) controle->SetDataSource(fonte);
    controle->SetDataField(QString::fromLatin1(campo));
    controle->SetWidth(largura);
    return controle;
}

// Builds the button that stands beside a code field; the click is not attached here, so a new one
// does nothing until a handler is bound to it.
SpeedButton* Busca(Component* owner, const char* nome, WinControl* parent) {
    SpeedButton* botao = Create<SpeedButton>(owner, QString::fromLatin1(nome), parent, "...");
    botao->SetWidth(24);
    return botao;
}

// The sheet takes its page control as a constructor argument, so its name and caption are set by
// hand. It serves both the main tabs and the two pages nested in the delivery tab.
TabSheet* Aba(Component* owner, const char* nome, PageControl* pages, const QString& titulo) {
    auto* sheet = new TabSheet(owner, pages);
    sheet->SetName(QString::fromLatin1(nome));
    sheet->SetCaption(titulo);
    return sheet;
}

// Component names are plain ASCII and go through Latin-1, but captions carry accents and must be
// read as UTF-8. In "Região:" the ã takes two bytes, which a Latin-1 reading would show as two
// wrong characters.
Label* Rotulo(Component* owner, const char* nome, WinControl* parent, const char* texto) {
    return Create<Label>(owner, QString::fromLatin1(nome), parent, QString::fromUtf8(texto));
}

}  // namespace

TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(Component* owner)
    : forms::TF_DetailGrid5(owner) {
    SetName(QStringLiteral("F_DigitacaoPedidoDetalhe"));
    SetCaption(QStringLiteral("Detalhe Pedido"));
    SetClientWidth(1024);
    SetClientHeight(700);

    Q_Item_Pedido.SQL() = SqlItemPedidoDetalhe();
    // Item edits work through cached updates, with UpdQ_Item_Pedido supplying the insert, modify
    // and delete statements. A column added to the items' select has to be considered in those
    // three as well if it is to be saved.
    Q_Item_Pedido.SetCachedUpdates(true);
    Q_Item_Pedido.SetUpdateObject(&UpdQ_Item_Pedido);
    UpdQ_Item_Pedido.InsertSQL() = SqlInsertItemPedido();
    UpdQ_Item_Pedido.ModifySQL() = SqlModifyItemPedido();
    UpdQ_Item_Pedido.DeleteSQL() = SqlDeleteItemPedido();
    DSQ_Item_Pedido.SetDataSet(&Q_Item_Pedido);
    // A modify statement kept apart from the update object's ModifySQL, in a query with no data
    // source, so it has to be run explicitly.
    Q_UpdateItemPedido.SQL() = SqlModifyItemPedidoComissao();
    Q_Peso.SQL() = SqlPeso();
    Q_Cliente.SQL() = SqlCliente();
    Q_Entidade.SQL() = SqlEntidade();
    Q_LocalEntrega.SQL() = SqlLocalEntrega();
    // A data source is wired up just for the queries a control displays: this one fills the
    // delivery place list, and those below fill the freight mode list, the redelivery grid and the
    // commission grid. Assigning the SQL text does not open a query.
    DS_LocalEntrega.SetDataSet(&Q_LocalEntrega);
    Q_Categoria.SQL() = SqlCategoria();
    Q_ModalidadePadrao.SQL() = SqlModalidadePadrao();
    DS_ModalidadePadrao.SetDataSet(&Q_ModalidadePadrao);
    Q_ValidaBotaoSolicitaCredito.SQL() = SqlValidaBotaoSolicitaCredito();
    Q_HistoricoReentrega.SQL() = SqlHistoricoReentrega();
    DS_HistoricoReentrega.SetDataSet(&Q_HistoricoReentrega);
    Q_ItemComissao.SQL() = SqlItemComissao();
    DS_ItemComissao.SetDataSet(&Q_ItemComissao);

    // ToolBar1 is not created by this constructor, so it must already exist when this line runs.
    B_FecharPedido = Create<SpeedButton>(this, "B_FecharPedido", ToolBar1, "&Fechar");

    // The order matters. The header docks at the top and the observations at the bottom, leaving
    // the tabs to fill what remains, and the handlers come last because they attach to controls
    // these three calls create.
    BuildHeader();
    BuildObservations();
    BuildTabs();
    BindHandlers();
}

TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe() {
    // The event handlers go first, so that a query opened or closed during teardown cannot call
    // back into a form that is being destroyed.
    Q_ItemComissao.AfterOpen = nullptr;
    Q_Cliente.AfterOpen = nullptr;
    Q_HistoricoReentrega.BeforeOpen = nullptr;
    // The data sources are destroyed together with the form's members, while the views belong to
    // components owned by the form and can outlive them, so each view lets go of its source here.
    // The network distribution view is absent because BuildTabs gives it no source.
    for (platform::grid::GridTableView* view :
         {cxGridItensDBTV, cxGrid_HistoricoReentregaDBTV, cxGridComissaoDBTV})
        view->SetDataSource(nullptr);
    // The test keeps a dying form from clearing a global that points to another one. When the
    // list's actions opened the form, the global is already null at this point and nothing
    // changes.
    if (F_DigitacaoPedidoDetalhe == this) F_DigitacaoPedidoDetalhe = nullptr;
}

void TF_DigitacaoPedidoDetalhe::BuildHeader() {
    // The controls keep the addresses of the list's own data sources, so the list has to outlive
    // this form. Typing in a header field edits the row the list stands on, not a copy.
    DataSource* pedido = F_DigitacaoPedido ? &F_DigitacaoPedido->DS_MainTable : nullptr;
    DataSource* empresa = F_DigitacaoPedido ? &F_DigitacaoPedido->DS_Empresa : nullptr;

    Panel_Abaixo_DbEdits = Painel(this, "Panel_Abaixo_DbEdits", this, 300);
    // The column that will stack the header bands, without margins or gaps. It is filled and
    // attached at the end of the method, once the bands exist.
    auto* coluna = new QVBoxLayout;
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    Panel7 = Painel(this, "Panel7", Panel_Abaixo_DbEdits, 30);
    auto* lbNumero = Rotulo(this, "lbNumeroPedido", Panel7, "Pedido:");
    DBText13 = Campo<DBText>(this, "DBText13", Panel7, pedido, "NUMERO_PEDIDO", 90);
    DBText13->SetFontBold(true);
    txtSituacaoPedido =
        Campo<DBText>(this, "txtSituacaoPedido", Panel7, pedido, "SITUACAO_PED", 120);
    // The value is packed as blue, green, red: 16748574 is FF901E in hexadecimal, so blue 255,
    // green 144 and red 30, a bright blue. The text then takes the window background colour to
    // stand out on it.
    txtSituacaoPedido->SetColor(ColorFromBGR(16748574));
    txtSituacaoPedido->SetFontColor(clWindow);
    txtSituacaoPedido->SetFontBold(true);
    // A plain check box with no field behind it, unlike the texts beside it, so code has to set
    // and read its state.
    ckbDistribuicaoRede =
        Create<CheckBox>(this, "ckbDistribuicaoRede", Panel7, "Distribuição Rede");
    btnLiberarPrecoVenda =
        Create<Button>(this, "btnLiberarPrecoVenda", Panel7, "Liberar Preço Venda");
    Linha(Panel7,
          {lbNumero, DBText13, txtSituacaoPedido, ckbDistribuicaoRede, btnLiberarPrecoVenda});

    Panel_Agente_Cliente = Painel(this, "Panel_Agente_Cliente", Panel_Abaixo_DbEdits, 26);
    // The company name comes from the list's company source, while the other texts of this band
    // come from the order row.
    DBText1 = Campo<DBText>(this, "DBText1", Panel_Agente_Cliente, empresa, "RAZAO_SOCIAL", 260);
    auto* lbEmissao = Rotulo(this, "lbEmissao", Panel_Agente_Cliente, "Emissão:");
    DBText2 = Campo<DBText>(this, "DBText2", Panel_Agente_Cliente, pedido, "DATA_EMISSAO", 80);
    auto* lbRegiao = Rotulo(this, "lbRegiao", Panel_Agente_Cliente, "Região:");
    DBText17 = Campo<DBText>(this, "DBText17", Panel_Agente_Cliente, pedido, "REGIAO_VENDA", 150);
    auto* lbCriacao = Rotulo(this, "lbCriacao", Panel_Agente_Cliente, "Criação:");
    DBText3 = Campo<DBText>(this, "DBText3", Panel_Agente_Cliente, pedido, "CRIACAO", 130);
    Linha(Panel_Agente_Cliente,
          {DBText1, lbEmissao, DBText2, lbRegiao, DBText17, lbCriacao, DBText3});

    Panel_EquipeVenda = Painel(this, "Panel_EquipeVenda", Panel_Abaixo_DbEdits, 30);
    auto* lbEquipe = Rotulo(this, "lbEquipeVenda", Panel_EquipeVenda, "Equipe Venda");
    dbEquipeVenda =
        Campo<DBEdit>(this, "dbEquipeVenda", Panel_EquipeVenda, pedido, "CODIGO_EQUIPE_VENDA", 70);
    b_EquipeVenda = Busca(this, "b_EquipeVenda", Panel_EquipeVenda);
    // The description is a column of the order row, not something looked up from the code typed
    // beside it. A new code shows its description once that column has been filled; the other code
    // fields of the header follow the same pattern.
    DBText31 =
        Campo<DBText>(this, "DBText31", Panel_EquipeVenda, pedido, "DESCRICAO_EQUIPE_VENDA", 260);
    Linha(Panel_EquipeVenda, {lbEquipe, dbEquipeVenda, b_EquipeVenda, DBText31});

    Panel_AgenteCliente = Painel(this, "Panel_AgenteCliente", Panel_Abaixo_DbEdits, 30);
    auto* lbRepresentante = Rotulo(this, "lbRepresentante", Panel_AgenteCliente, "Representante");
    // The list's new-record handler enables this edit by name, and it takes the focus when the
    // header is finished, so replacing it affects both places.
    DBEdit1 = Campo<DBEdit>(this, "DBEdit1", Panel_AgenteCliente, pedido,
                            "CODIGO_ENTIDADE_REPRESENTANTE", 70);
    b_representante = Busca(this, "b_representante", Panel_AgenteCliente);
    DBText5 = Campo<DBText>(this, "DBText5", Panel_AgenteCliente, pedido,
                            "NOME_FANTASIA_REPRESENTANTE", 180);
    auto* lbCliente = Rotulo(this, "lbCliente", Panel_AgenteCliente, "Cliente");
    DBEdit4 =
        Campo<DBEdit>(this, "DBEdit4", Panel_AgenteCliente, pedido, "CODIGO_ENTIDADE_CLIENTE", 70);
    B_Cliente = Busca(this, "B_Cliente", Panel_AgenteCliente);
    DBText4 = Campo<DBText>(this, "DBText4", Panel_AgenteCliente, pedido, "NOME_CLIENTE", 280);
    Linha(Panel_AgenteCliente, {lbRepresentante, DBEdit1, b_representante, DBText5, lbCliente,
                                DBEdit4, B_Cliente, DBText4});

    Panel_Secao = Painel(this, "Panel_Secao", Panel_Abaixo_DbEdits, 30);
    auto* lbSecao = Rotulo(this, "lbSecao", Panel_Secao, "Seção Comercial");
    DBEdit9 = Campo<DBEdit>(this, "DBEdit9", Panel_Secao, pedido, "ID_SECAO_COMERCIAL", 70);
    b_secao = Busca(this, "b_secao", Panel_Secao);
    DBText30 =
        Campo<DBText>(this, "DBText30", Panel_Secao, pedido, "DESCRICAO_SECAO_COMERCIAL", 260);
    Linha(Panel_Secao, {lbSecao, DBEdit9, b_secao, DBText30});

    Panel_Categoria_Tabela_Condi_Esp =
        Painel(this, "Panel_Categoria_Tabela_Condi_Esp", Panel_Abaixo_DbEdits, 170);
    // This band is split in two: return note, delivery date and commercial codes on the left, the
    // customer's credit and registration status on the right.
    auto* condicoes = new QHBoxLayout;
    condicoes->setContentsMargins(0, 0, 0, 0);
    auto* esquerda = new QVBoxLayout;
    esquerda->setContentsMargins(0, 0, 0, 0);
    esquerda->setSpacing(0);

    pnlNotaDevolucao = Painel(this, "pnlNotaDevolucao", Panel_Categoria_Tabela_Condi_Esp, 30);
    auto* lbNota = Rotulo(this, "lbNotaDevolucao", pnlNotaDevolucao, "Nota Devolução");
    DBNotaDevolucao =
        Campo<DBEdit>(this, "DBNotaDevolucao", pnlNotaDevolucao, pedido, "NOTA_DEVOLUCAO", 80);
    b_nota_dev = Busca(this, "b_nota_dev", pnlNotaDevolucao);
    DBtDev =
        Campo<DBText>(this, "DBtDev", pnlNotaDevolucao, pedido, "DESCRICAO_NOTA_DEVOLUCAO", 220);
    Linha(pnlNotaDevolucao, {lbNota, DBNotaDevolucao, b_nota_dev, DBtDev});

    pnlDataEntrega = Painel(this, "pnlDataEntrega", Panel_Categoria_Tabela_Condi_Esp, 30);
    CheckBox1 = Create<CheckBox>(this, "CheckBox1", pnlDataEntrega, "Data Entrega");
    AdrockDBDateTimeEdit1 = Campo<DBDateEdit>(this, "AdrockDBDateTimeEdit1", pnlDataEntrega, pedido,
                                              "DATA_ENTREGA", 110);
    // The date starts locked even though it is bound to the row. CheckBox1 beside it has no field,
    // so its state has to be kept in step with DATA_ENTREGA by code.
    AdrockDBDateTimeEdit1->SetEnabled(false);
    Linha(pnlDataEntrega, {CheckBox1, AdrockDBDateTimeEdit1});

    // The fixed height is shared by the four code lines: 112 less margins of 2 and 2 and three
    // gaps of 2 leaves 102, about 25 pixels a line. A fifth line at this height would leave 20.
    Panel4 = Painel(this, "Panel4", Panel_Categoria_Tabela_Condi_Esp, 112);
    // Describes one line of label, code edit, search button and description. The double pointers
    // are the addresses of the form's own fields, which lets the loop below store the controls it
    // creates where the rest of the form expects them.
    struct LinhaCodigo {
        const char* rotulo;
        DBEdit** edit;
        const char* nomeEdit;
        const char* campo;
        SpeedButton** botao;
        const char* nomeBotao;
        DBText** texto;
        const char* nomeTexto;
        const char* campoTexto;
    };
    // A further commercial code needs just another entry here, with its values in the order of the
    // struct. The entries appear on screen from top to bottom in this order.
    const LinhaCodigo linhas[] = {
        {"Categoria", &DBEdit3, "DBEdit3", "SEQUENCIAL_CATEGORIA_PEDIDO", &B_Categoria,
         "B_Categoria", &DBText6, "DBText6", "DESCRICAO_CATEGORIA"},
        {"Tabela Preço", &DBEdit5, "DBEdit5", "NUMERO_TABELA", &B_TabelaPreco, "B_TabelaPreco",
         &DBText9, "DBText9", "DESCRICAO_TABELA_PRECO"},
        {"Cond. Pagamento", &DBEdit6, "DBEdit6", "CODIGO_CONDICAO_PAGAMENTO", &B_CondicaoPagamento,
         "B_CondicaoPagamento", &DBText10, "DBText10", "DESCRICAO_CONDICAO_PAGAMENTO"},
        {"Espécie Cobrança", &DBEdit11, "DBEdit11", "ID_ESPECIE_COBRANCA", &B_EspeciePagamento,
         "B_EspeciePagamento", &DBText11, "DBText11", "DESCRICAO_ESPECIE_COBRANCA"},
    };
    auto* grade = new QVBoxLayout;
    grade->setContentsMargins(6, 2, 6, 2);
    grade->setSpacing(2);
    int n = 0;
    for (const LinhaCodigo& l : linhas) {
        // The counter rises before it is used, so the labels are named lbCondicao1 to lbCondicao4,
        // the first being "Categoria".
        Label* rotulo = Create<Label>(this, QStringLiteral("lbCondicao%1").arg(++n), Panel4,
                                      QString::fromUtf8(l.rotulo));
        // A common label width makes the edits of the four lines start at the same position.
        rotulo->SetWidth(110);
        *l.edit = Campo<DBEdit>(this, l.nomeEdit, Panel4, pedido, l.campo, 70);
        *l.botao = Busca(this, l.nomeBotao, Panel4);
        *l.texto = Campo<DBText>(this, l.nomeTexto, Panel4, pedido, l.campoTexto, 280);
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        // The form's fields are read back here, so this must stay after the three assignments
        // above. The list type is spelled out because the pointers have different types and none
        // could be deduced from them.
        for (Control* c : std::initializer_list<Control*>{rotulo, *l.edit, *l.botao, *l.texto})
            row->addWidget(c->Widget());
        row->addStretch(1);
        grade->addLayout(row);
    }
    Panel4->SetContentLayout(grade);

    esquerda->addWidget(pnlNotaDevolucao->Widget());
    esquerda->addWidget(pnlDataEntrega->Widget());
    esquerda->addWidget(Panel4->Widget());
    esquerda->addStretch(1);
    // The stretch factors 3 here and 2 for the right column share the width: of 1000 free pixels,
    // about 600 go left and 400 right.
    condicoes->addLayout(esquerda, 3);

    auto* direita = new QVBoxLayout;
    gbSituacaoCliente = Create<GroupBox>(this, "gbSituacaoCliente",
                                         Panel_Categoria_Tabela_Condi_Esp, "Situação Cliente");
    Label20 = Rotulo(this, "Label20", gbSituacaoCliente, "Limite p/ Pedido");
    B_SolicitaCredito =
        Create<Button>(this, "B_SolicitaCredito", gbSituacaoCliente, "Solicitar Crédito");
    B_SolicitaCredito->SetShowHint(true);
    // A panel nested in the group box, so the payment status button can be shown or hidden
    // together with its frame.
    pnlSituacaoPagamento = Painel(this, "pnlSituacaoPagamento", gbSituacaoCliente, 30);
    btnSituacaoPagamento =
        Create<Button>(this, "btnSituacaoPagamento", pnlSituacaoPagamento, "Situação Pagamento");
    Linha(pnlSituacaoPagamento, {btnSituacaoPagamento});
    Linha(gbSituacaoCliente, {Label20, B_SolicitaCredito, pnlSituacaoPagamento});
    gbConsultaSefaz = Create<GroupBox>(this, "gbConsultaSefaz", Panel_Categoria_Tabela_Condi_Esp,
                                       "Situação Cliente Sefaz");
    txtSituacaoConsultaSefaz = Rotulo(this, "txtSituacaoConsultaSefaz", gbConsultaSefaz, "");
    txtSituacaoConsultaSefaz->SetFontBold(true);
    // When the list opens this form, it disables this button right after construction, so it stays
    // off until other code enables it.
    btnHabilitaPedido =
        Create<Button>(this, "btnHabilitaPedido", gbConsultaSefaz, "&Habilitar Pedido");
    Linha(gbConsultaSefaz, {txtSituacaoConsultaSefaz, btnHabilitaPedido});
    direita->addWidget(gbSituacaoCliente->Widget());
    direita->addWidget(gbConsultaSefaz->Widget());
    direita->addStretch(1);
    condicoes->addLayout(direita, 2);
    Panel_Categoria_Tabela_Condi_Esp->SetContentLayout(condicoes);

    // The sequence of this list, not that of creation, decides how the bands are stacked. A new
    // band must be added here or it will not be part of the column.
    for (Panel* p : {Panel7, Panel_Agente_Cliente, Panel_EquipeVenda, Panel_AgenteCliente,
                     Panel_Secao, Panel_Categoria_Tabela_Condi_Esp})
        coluna->addWidget(p->Widget());
    coluna->addStretch(1);
    Panel_Abaixo_DbEdits->SetContentLayout(coluna);

    // The representative's code is where a new order starts unless the screen asks for the team.
    SetActiveControl(DBEdit1);
}

void TF_DigitacaoPedidoDetalhe::BuildObservations() {
    // The memos belong to the list's observations data source, not to the order row, so their
    // edits are posted separately from the header's.
    DataSource* observacoes = F_DigitacaoPedido ? &F_DigitacaoPedido->DS_Observacoes : nullptr;
    pnObervacao = Painel(this, "pnObervacao", this, 110, Align::alBottom);
    gbObservacaoPedido =
        Create<GroupBox>(this, "gbObservacaoPedido", pnObervacao, "Observação Pedido");
    DBMemo5 =
        Campo<DBMemo>(this, "DBMemo5", gbObservacaoPedido, observacoes, "OBSERVACAO_PEDIDO", 300);
    gbObservacaoCorpoNota =
        Create<GroupBox>(this, "gbObservacaoCorpoNota", pnObervacao, "Observação Corpo Nota");
    DBMemo2 = Campo<DBMemo>(this, "DBMemo2", gbObservacaoCorpoNota, observacoes,
                            "OBSERVACAO_CORPO_NOTA", 300);
    gbObservacaoExpedicao =
        Create<GroupBox>(this, "gbObservacaoExpedicao", pnObervacao, "Observação Expedição");
    // The shipping note is stored in the column called simply OBSERVACAO, while the other two
    // memos have columns named after their purpose.
    DBMemo1 = Campo<DBMemo>(this, "DBMemo1", gbObservacaoExpedicao, observacoes, "OBSERVACAO", 300);
    // The first pair spells out its type so that the two bare pairs after it can be deduced from
    // it; without that the loop would not compile.
    for (auto [box, memo] : {std::pair<GroupBox*, DBMemo*>{gbObservacaoPedido, DBMemo5},
                             {gbObservacaoCorpoNota, DBMemo2},
                             {gbObservacaoExpedicao, DBMemo1}}) {
        auto* layout = new QVBoxLayout;
        layout->setContentsMargins(4, 2, 4, 4);
        layout->addWidget(memo->Widget());
        box->SetContentLayout(layout);
    }
    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 4, 4);
    // Equal stretch gives each of the three boxes about a third of the form's width, whatever
    // width the memos were created with.
    for (GroupBox* box : {gbObservacaoPedido, gbObservacaoCorpoNota, gbObservacaoExpedicao})
        row->addWidget(box->Widget(), 1);
    pnObervacao->SetContentLayout(row);
}

void TF_DigitacaoPedidoDetalhe::BuildTabs() {
    DataSource* pedido = F_DigitacaoPedido ? &F_DigitacaoPedido->DS_MainTable : nullptr;
    DataSource* observacoes = F_DigitacaoPedido ? &F_DigitacaoPedido->DS_Observacoes : nullptr;

    // The page control and its sheets must exist before BuildItemsTab and BuildDeliveryTab run,
    // since those use Tab_Produto and Tab_LocalEntrega as parents.
    PageControl1 = Create<PageControl>(this, "PageControl1", this);
    PageControl1->SetAlign(Align::alClient);
    // The sheet is taken by reference to the pointer, so the call fills the form's field directly.
    const auto aba = [this](TabSheet*& sheet, const char* nome, const char* titulo) {
        sheet = Aba(this, nome, PageControl1, QString::fromUtf8(titulo));
    };
    // The ampersand marks the shortcut letter that follows it. Export uses X because Entrega
    // already has E, and the last three tabs have no shortcut.
    aba(Tab_Produto, "Tab_Produto", "&Produtos");
    aba(TabSheet1, "TabSheet1", "&Descontos");
    aba(Tab_LocalEntrega, "Tab_LocalEntrega", "&Entrega");
    aba(TabFretes, "TabFretes", "&Fretes");
    aba(Tab_Exp, "Tab_Exp", "E&xportação");
    aba(tabRemessaContaOrdem, "tabRemessaContaOrdem", "Remessa por Conta e Ordem");
    aba(tabDistribuicaoRede, "tabDistribuicaoRede", "Distribuição Rede");
    aba(tabComissao, "tabComissao", "Comissão");

    BuildItemsTab();
    BuildDeliveryTab();

    lbDescontos = Rotulo(this, "lbDescontos", TabSheet1, "");
    Linha(TabSheet1, {lbDescontos});

    auto* lbModalidade = Rotulo(this, "lbModalidadeFrete", TabFretes, "Modalidade Frete");
    // Two datasets meet in this lookup: the order row stores the chosen code, while the rows
    // offered come from DS_ModalidadePadrao. The key field has the same name in both, and the user
    // sees DESC_MODALIDADE.
    dblkModalidadeFrete = Campo<DBLookupComboBox>(this, "dblkModalidadeFrete", TabFretes, pedido,
                                                  "CODIGO_MODALIDADE_FRETE", 260);
    dblkModalidadeFrete->SetListSource(&DS_ModalidadePadrao);
    dblkModalidadeFrete->SetKeyField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    dblkModalidadeFrete->SetListField(QStringLiteral("DESC_MODALIDADE"));
    chkCobrarFrete =
        Campo<DBCheckBox>(this, "chkCobrarFrete", TabFretes, pedido, "COBRAR_FRETE_VENDA", 170);
    chkCobrarFrete->SetCaption(QStringLiteral("Cobrar Frete do Cliente"));
    // The field holds 1 or 0, so these texts translate the box to and from the row; ticking it
    // puts 1 in COBRAR_FRETE_VENDA.
    chkCobrarFrete->SetValueChecked(QStringLiteral("1"));
    chkCobrarFrete->SetValueUnchecked(QStringLiteral("0"));
    lblValorFrete = Rotulo(this, "lblValorFrete", TabFretes, "Valor Frete");
    edtValorFrete = Campo<DBEdit>(this, "edtValorFrete", TabFretes, pedido, "VALOR_FRETE", 90);
    Linha(TabFretes,
          {lbModalidade, dblkModalidadeFrete, chkCobrarFrete, lblValorFrete, edtValorFrete});

    auto* lbPorto = Rotulo(this, "lbPorto", Tab_Exp, "Porto");
    DBEdit14 = Campo<DBEdit>(this, "DBEdit14", Tab_Exp, pedido, "SEQUENCIAL_PORTO", 70);
    b_porto = Busca(this, "b_porto", Tab_Exp);
    DBText7 = Campo<DBText>(this, "DBText7", Tab_Exp, pedido, "DESCRICAO_PORTO", 260);
    Linha(Tab_Exp, {lbPorto, DBEdit14, b_porto, DBText7});

    auto* lbRemessa = Rotulo(this, "lbClienteRemessa", tabRemessaContaOrdem, "Cliente Remessa");
    DBEdit15 =
        Campo<DBEdit>(this, "DBEdit15", tabRemessaContaOrdem, pedido, "CODIGO_CLIENTE_REMESSA", 70);
    SpeedButton4 = Busca(this, "SpeedButton4", tabRemessaContaOrdem);
    DBText8 =
        Campo<DBText>(this, "DBText8", tabRemessaContaOrdem, pedido, "NOME_CLIENTE_REMESSA", 260);
    // Although it sits on a tab, this memo edits the same observations source as the three memos
    // at the bottom, so it is posted along with them.
    DBMemo6 = Campo<DBMemo>(this, "DBMemo6", tabRemessaContaOrdem, observacoes,
                            "OBSERVACAO_NOTA_REMESSA", 300);
    Linha(tabRemessaContaOrdem, {lbRemessa, DBEdit15, SpeedButton4, DBText8, DBMemo6});

    cxGridDistribuicaoRede =
        Create<platform::grid::Grid>(this, "cxGridDistribuicaoRede", tabDistribuicaoRede);
    cxGridDistribuicaoRede->SetAlign(Align::alClient);
    // The view gets neither columns nor a data source here, so whatever fills it has to provide
    // both. If it is ever linked to one of the form's sources, the destructor must release that
    // link too.
    cxGridDistribuicaoRedeDBTV =
        cxGridDistribuicaoRede->CreateTableView(QStringLiteral("cxGridDistribuicaoRedeDBTV"));

    cxGridComissao = Create<platform::grid::Grid>(this, "cxGridComissao", tabComissao);
    cxGridComissao->SetAlign(Align::alClient);
    cxGridComissaoDBTV = cxGridComissao->CreateTableView(QStringLiteral("cxGridComissaoDBTV"));
    cxGridComissaoDBTV->SetDataSource(&DS_ItemComissao);
    // The entries give the columns from left to right, and each field name must match a column of
    // the commission query. NOME stands under the caption "Espécie" here, whereas in the items
    // grid the same name heads the product.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } comissao[] = {{"DATA_CRIACAO", "Data Criação", 90},
                    {"DATA_LIBERACAO", "Data Liberação", 90},
                    {"NOME", "Espécie", 150},
                    {"OPERACAO", "Operação", 60},
                    {"DOCUMENTO", "Documento", 90},
                    {"SEQUENCIAL_TITULO_LIBERACAO", "Título Liberação", 90},
                    {"VALOR_BASE", "Valor Base", 90},
                    {"ALIQUOTA_COMISSAO", "Aliquota (%)", 80},
                    {"VALOR_COMISSAO", "Valor Comissão", 100}};
    for (const auto& c : comissao)
        cxGridComissaoDBTV->CreateFieldColumn(QString::fromLatin1(c.campo),
                                              QString::fromUtf8(c.titulo), c.largura);
}

void TF_DigitacaoPedidoDetalhe::BuildItemsTab() {
    DataSource* pedido = F_DigitacaoPedido ? &F_DigitacaoPedido->DS_MainTable : nullptr;
    Panel2 = Painel(this, "Panel2", Tab_Produto, 34);
    // These three buttons act on the order's items. The list has a B_Altera of its own, which
    // changes the whole order.
    B_Adiciona = Create<SpeedButton>(this, "B_Adiciona", Panel2, "Adiciona", "Inclui Itens Pedido");
    B_Altera = Create<SpeedButton>(this, "B_Altera", Panel2, "Altera", "Altera Itens Pedido");
    B_Exclui = Create<SpeedButton>(this, "B_Exclui", Panel2, "Exclui", "Exclui Itens Pedido");
    btnListaCortesProdutos =
        Create<Button>(this, "btnListaCortesProdutos", Panel2, "Lista de Cortes de Produtos");
    btnCortarProdutoPedido =
        Create<Button>(this, "btnCortarProdutoPedido", Panel2, "Cortar Produto");
    gbQtdeNegociadaMixProduto =
        Create<GroupBox>(this, "gbQtdeNegociadaMixProduto", Panel2,
                         "Quantidade Negociada Por Pedido (Mix de Produtos)");
    // The one control of this tab bound to the order row; the planned quantity belongs to the
    // order as a whole, while the grid below shows its items.
    edtQuantidadePrevista = Campo<DBEdit>(this, "edtQuantidadePrevista", gbQtdeNegociadaMixProduto,
                                          pedido, "QUANTIDADE_PREVISTA", 80);
    btnCalcular = Create<Button>(this, "btnCalcular", gbQtdeNegociadaMixProduto, "Calcular");
    Linha(gbQtdeNegociadaMixProduto, {edtQuantidadePrevista, btnCalcular});
    // The box starts hidden but still joins the row below. A Qt layout gives a hidden widget no
    // space, so showing it later needs no rebuilding of the panel.
    gbQtdeNegociadaMixProduto->SetVisible(false);
    Linha(Panel2, {B_Adiciona, B_Altera, B_Exclui, btnListaCortesProdutos, btnCortarProdutoPedido,
                   gbQtdeNegociadaMixProduto});
    // The grid's context menu repeats the two product-cutting buttons, so a change to when one may
    // be used has to cover both. PopupMenu2 is not created here and must already exist.
    ListaCortesProdutos1 =
        Create<MenuItem>(this, "ListaCortesProdutos1", PopupMenu2, "Lista de Cortes de Produtos");
    CortarProduto1 = Create<MenuItem>(this, "CortarProduto1", PopupMenu2, "Cortar Produto");

    cxGridItens = Create<platform::grid::Grid>(this, "cxGridItens", Tab_Produto);
    cxGridItens->SetAlign(Align::alClient);
    cxGridItens->SetPopupMenu(PopupMenu2);
    cxGridItensDBTV = cxGridItens->CreateTableView(QStringLiteral("cxGridItensDBTV"));
    cxGridItensDBTV->SetDataSource(&DSQ_Item_Pedido);
    // Each field name must be a column of the detail items query. QUANTIDADE and
    // QUANTIDADE_EXPEDIDO stand side by side so the ordered and shipped amounts can be compared.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"CODIGO_PRODUTO", "Código", 70},
                   {"NOME", "Produto", 260},
                   {"TIPO_UNIDADE_MEDIDA", "Unidade", 55},
                   {"QUANTIDADE", "Quantidade", 80},
                   {"QUANTIDADE_EXPEDIDO", "Qtde. Expedida", 90},
                   {"PESO_ITEM", "Peso", 80},
                   {"VALOR_UNITARIO", "Valor Unitário", 90},
                   {"VALOR_TOTAL", "Valor Total", 95}};
    for (const auto& c : colunas)
        cxGridItensDBTV->CreateFieldColumn(QString::fromLatin1(c.campo),
                                           QString::fromUtf8(c.titulo), c.largura);
}

void TF_DigitacaoPedidoDetalhe::BuildDeliveryTab() {
    DataSource* pedido = F_DigitacaoPedido ? &F_DigitacaoPedido->DS_MainTable : nullptr;
    // A second page control inside the delivery tab, with one page for the delivery place and one
    // for past redeliveries.
    PgC_LocalEntrega = Create<PageControl>(this, "PgC_LocalEntrega", Tab_LocalEntrega);
    PgC_LocalEntrega->SetAlign(Align::alClient);
    TbS_Local = Aba(this, "TbS_Local", PgC_LocalEntrega, QStringLiteral("Local Entrega"));
    TbS_HistoricoReentrega = Aba(this, "TbS_HistoricoReentrega", PgC_LocalEntrega,
                                 QStringLiteral("Histórico Reentrega"));

    // Neither this box nor the next has a field, so the choice between main and other address is
    // not stored by the controls themselves.
    check_enderecoprincipal =
        Create<CheckBox>(this, "check_enderecoprincipal", TbS_Local, "Endereço Principal");
    check_outro = Create<CheckBox>(this, "check_outro", TbS_Local, "Outro");
    // Choosing an address writes its SEQUENCIAL_LOCAL_ENTREGA into the order row. The choices come
    // from the form's Q_LocalEntrega, which must be open for the list to have entries.
    DBLookupComboBox2 = Campo<DBLookupComboBox>(this, "DBLookupComboBox2", TbS_Local, pedido,
                                                "SEQUENCIAL_LOCAL_ENTREGA", 260);
    DBLookupComboBox2->SetListSource(&DS_LocalEntrega);
    DBLookupComboBox2->SetKeyField(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    DBLookupComboBox2->SetListField(QStringLiteral("ENDERECO_LOCAL_ENTREGA"));
    B_Local_Entrega = Busca(this, "B_Local_Entrega", TbS_Local);
    // District, city, postcode and state are plain labels, not bound to the query, so code has to
    // rewrite them whenever the delivery place changes.
    lb_bairro_local_entrega = Rotulo(this, "lb_bairro_local_entrega", TbS_Local, "");
    lb_cidade_local_entrega = Rotulo(this, "lb_cidade_local_entrega", TbS_Local, "");
    lb_cep_local_entrega = Rotulo(this, "lb_cep_local_entrega", TbS_Local, "");
    lb_uf_local_entrega = Rotulo(this, "lb_uf_local_entrega", TbS_Local, "");
    pnlOrdem = Painel(this, "pnlOrdem", TbS_Local, 30);
    auto* lbOrdem = Rotulo(this, "lbOrdemCarregamento", pnlOrdem, "Ordem Carregamento");
    DBEdit13 = Campo<DBEdit>(this, "DBEdit13", pnlOrdem, pedido, "ORDEM_CARREGAMENTO", 60);
    Linha(pnlOrdem, {lbOrdem, DBEdit13});
    auto* lbPedidoCliente = Rotulo(this, "lbPedidoCliente", TbS_Local, "Pedido Cliente");
    DBEdit12 = Campo<DBEdit>(this, "DBEdit12", TbS_Local, pedido, "PEDIDO_CLIENTE", 120);
    // The reserved number and its series share a panel of their own, so the pair can be shown or
    // hidden as one.
    pnlNumeroReservado = Painel(this, "pnlNumeroReservado", TbS_Local, 30);
    auto* lbReservado = Rotulo(this, "lbNumeroReservado", pnlNumeroReservado, "Nº Reservado");
    dbtnumres =
        Campo<DBEdit>(this, "dbtnumres", pnlNumeroReservado, pedido, "NUMERO_RESERVADO_NOTA", 80);
    dbEdtSerieRes = Campo<DBEdit>(this, "dbEdtSerieRes", pnlNumeroReservado, pedido,
                                  "SERIE_RESERVADO_NOTA", 40);
    Linha(pnlNumeroReservado, {lbReservado, dbtnumres, dbEdtSerieRes});

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(6, 4, 6, 4);
    // Adds one more row to the page's vertical layout. Linha would not do here, because it makes
    // its row the entire content of the control, and this page needs several.
    const auto linha = [layout](std::initializer_list<Control*> controles) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        for (Control* c : controles) row->addWidget(c->Widget());
        row->addStretch(1);
        layout->addLayout(row);
    };
    linha({check_enderecoprincipal, check_outro, DBLookupComboBox2, B_Local_Entrega});
    linha({lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega,
           lb_uf_local_entrega});
    linha({lbPedidoCliente, DBEdit12});
    // The two panels already have their inner rows, so they are added whole. They come after the
    // customer's order number, although pnlOrdem was created before it.
    layout->addWidget(pnlOrdem->Widget());
    layout->addWidget(pnlNumeroReservado->Widget());
    layout->addStretch(1);
    TbS_Local->SetContentLayout(layout);

    cxGrid_HistoricoReentrega =
        Create<platform::grid::Grid>(this, "cxGrid_HistoricoReentrega", TbS_HistoricoReentrega);
    cxGrid_HistoricoReentrega->SetAlign(Align::alClient);
    cxGrid_HistoricoReentregaDBTV =
        cxGrid_HistoricoReentrega->CreateTableView(QStringLiteral("cxGrid_HistoricoReentregaDBTV"));
    // The source is a member of the form, so the destructor must clear this link, as it does for
    // the items and commission views.
    cxGrid_HistoricoReentregaDBTV->SetDataSource(&DS_HistoricoReentrega);
    // Column order and widths of the redelivery history; the field names must match those returned
    // by its query.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"SEQUENCIAL_ROMANEIO_REENTREGA", "Romaneio", 80},
                   {"ID_BOLETIM_OCORRENCIA", "Boletim Ocorrência", 110},
                   {"MOTIVO", "Motivo", 200},
                   {"OBSERVACAO", "Observação", 220},
                   {"USUARIO", "Usuário", 90},
                   {"DATA", "Data", 90}};
    for (const auto& c : colunas)
        cxGrid_HistoricoReentregaDBTV->CreateFieldColumn(QString::fromLatin1(c.campo),
                                                         QString::fromUtf8(c.titulo), c.largura);
}

}  // namespace orders
