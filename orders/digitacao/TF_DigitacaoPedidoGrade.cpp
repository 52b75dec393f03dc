// The order list's grid: bands and columns, colours by situation, footers, the print tick, the
// items of each order as the detail level, the selection helpers and the button states that
// follow the focused order.
#include "frame/global/ClausulaIn.h"
#include "frame/global/GridExportRoutines.h"
#include "frame/global/SqlText.h"
#include "orders/digitacao/DigitacaoPedidoSql.h"
#include "orders/digitacao/TF_DigitacaoPedido.h"
#include "platform/ui/Create.h"

#include <QHBoxLayout>
#include <QScopedValueRollback>

#include <functional>
#include <optional>

namespace orders {

using namespace platform::ui;
using platform::data::DataSet;
using platform::grid::BandFixedKind;
using platform::grid::ContentStyle;
using platform::grid::GridBand;
using platform::grid::GridColumn;
using platform::grid::GridTableView;
using platform::grid::SummaryKind;

namespace {

// Serves both as a field name of the list and as the parameter name in Q_ItemPedido, so the two
// must keep the same spelling.
const QString kSequencialPedido = QStringLiteral("SEQUENCIAL_PEDIDO");
const QString kSeleciona = QStringLiteral("SELECIONA");

// One grid column as data. Titles are read as UTF-8 because of their accents, field names as
// Latin-1, so a field name must stay plain ASCII. Without formato the display format is set to an
// empty string.
struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
    const char* formato = "";
};

// colunas only refers to an array that lives as long as the local table it is written in, so a
// Banda must not be copied out and kept after BuildGrid returns.
struct Banda {
    const char* titulo;
    BandFixedKind fixa;
    std::initializer_list<Coluna> colunas;
};

const QString kQuantia = QStringLiteral(",0.000;(,0.000)");
const QString kValor = QStringLiteral(",0.00;(,0.00)");

}  // namespace

// Exact match on the situation text. An unknown one returns an invalid colour, and the row painter
// then leaves the text colour alone. It needs no form instance, which lets the painting lambda
// call it without capturing this.
QColor TF_DigitacaoPedido::CorSituacao(const QString& situacao) {
    static const std::pair<const char*, QColor> cores[] = {
        {"Pendente", QColor(30, 144, 255)},    {"Incompleto", QColor(255, 0, 0)},
        {"Em Expedição", QColor(0, 255, 128)}, {"Expedido", QColor(0, 128, 0)},
        {"Aprovado", QColor(0, 0, 255)},       {"Cancelado", QColor(140, 0, 140)},
        {"Faturado", QColor(128, 128, 128)},   {"Reprovado", QColor(255, 111, 40)},
    };
    for (const auto& [texto, cor] : cores)
        if (situacao == QString::fromUtf8(texto)) return cor;
    return {};
}

// Builds the selection bar, the banded order view and the item view, then joins them: the item
// view becomes the detail level, and the handlers read the same Q_ItemPedido that
// carregaItensPedidos fills. Columns are created from tables, and later steps fetch them back by
// field name, so a footer or tick set-up must name a field present in its table.
void TF_DigitacaoPedido::BuildGrid() {
    pnSelecao = Create<Panel>(this, "pnSelecao", this);
    pnSelecao->SetAlign(Align::alBottom);
    pnSelecao->SetBevelOuter(BevelKind::bvNone);
    pnSelecao->SetHeight(34);
    b_SelecionarTodos = Create<Button>(this, "b_SelecionarTodos", pnSelecao, "Selecionar Todos");
    b_DesmarcarTodos = Create<Button>(this, "b_DesmarcarTodos", pnSelecao, "Desmarcar Todos");
    b_InverterSelecao = Create<Button>(this, "b_InverterSelecao", pnSelecao, "Inverter Seleção");
    b_Expandir = Create<Button>(this, "b_Expandir", pnSelecao, "Expandir Ítens");
    b_Retrair = Create<Button>(this, "b_Retrair", pnSelecao, "Retrair Ítens");
    btnExportaExcel = Create<Button>(this, "btnExportaExcel", pnSelecao, "Exportar para Excel");
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 2, 8, 2);
    // The order of this list is the order of the buttons from left to right; the stretch after
    // them takes the remaining width.
    for (Button* button : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao, b_Expandir,
                           b_Retrair, btnExportaExcel})
        row->addWidget(button->Widget());
    row->addStretch(1);
    pnSelecao->SetContentLayout(row);

    grd_Pedido = Create<platform::grid::Grid>(this, "grd_Pedido", this);
    grd_Pedido->SetAlign(Align::alClient);
    view_Pedido = grd_Pedido->CreateBandedTableView(QStringLiteral("view_Pedido"));
    view_Pedido->SetDataSource(&DS_MainTable);
    view_Pedido->SetKeyFieldNames(kSequencialPedido);
    view_Pedido->SetOddRowColor(QColor(244, 244, 244));

    // The position of an entry is its band index, so inserting a band moves the ones after it
    // without further changes. The left and right bands are fixed, keeping the order's identity
    // and the print tick in view while the rest scrolls sideways.
    const Banda bandas[] = {
        {"",
         BandFixedKind::fkLeft,
         {{"CODIGO_EMPRESA", "Emp.", 40},
          {"NUMERO_PEDIDO", "Nº Pedido", 90},
          {"SITUACAO_PED", "Situação", 90}}},
        {"Pedido",
         BandFixedKind::fkNone,
         {{"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 65},
          {"SEQUENCIAL_ROMANEIO", "Romaneio", 70},
          {"DATA_ENTREGA", "Data Entrega", 85, "dd/mm/yyyy"},
          {"CODIGO_CLIENTE", "Cliente", 65},
          {"NOME_CLIENTE", "Nome", 220},
          {"PESO", "Peso Total", 90, ",0.000;(,0.000)"},
          {"TOTAL_DESCONTOS", "Desconto", 75, ",0.00;(,0.00)"},
          {"VALOR_TOTAL_GRID", "Valor Total", 95, ",0.00;(,0.00)"}}},
        {"Condições Comerciais",
         BandFixedKind::fkNone,
         {{"CODIGO_REPRESENTANTE", "Agente Vendas", 80},
          {"NOME_FANTASIA_REPRESENTANTE", "Nome", 160},
          {"DESCRICAO_TABELA_PRECO", "Tabela de Preço", 150},
          {"DESCRICAO_CONDICAO_PAGAMENTO", "Condição Pagamento", 130},
          {"DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança", 120}}},
        {"Cliente",
         BandFixedKind::fkNone,
         {{"TIPO_PESSOA", "Tipo Pessoa", 75},
          {"CGC_CLIENTE", "CNPJ/CPF", 120},
          {"CLIENTE_CEP", "CEP", 75},
          {"CLIENTE_CIDADE", "Cidade", 120},
          {"CLIENTE_UF", "UF", 35},
          {"REGIAO_VENDA", "Região de Venda", 120}}},
        {"Faturamento",
         BandFixedKind::fkNone,
         {{"MODELO_NF", "Modelo", 50},
          {"ESPECIE", "Espécie", 55},
          {"NR_NF", "Nota Fiscal", 75},
          {"SERIE", "Série", 45},
          {"DATA_FATURAMENTO", "Data", 80, "dd/mm/yyyy"},
          {"SITUACAO_NF", "Situação", 80}}},
        {"Criação",
         BandFixedKind::fkNone,
         {{"USUARIO_CRIACAO", "Usuário", 90},
          {"DATA_CRIACAO_TRATADA", "Data", 115, "dd/mm/yyyy hh:mm"}}},
        {"Alteração",
         BandFixedKind::fkNone,
         {{"USUARIO_ALTERACAO", "Usuário", 90},
          {"DATA_ALTERACAO", "Data", 115, "dd/mm/yyyy hh:mm"}}},
        {"Cancelamento",
         BandFixedKind::fkNone,
         {{"USUARIO_CANCELAMENTO", "Usuário", 90}, {"DATA_CANCELAMENTO", "Data", 80}}},
        {"", BandFixedKind::fkRight, {{"SELECIONA", "Imprime", 55}}},
    };
    // Counts in step with CreateBand and moves on only after all columns of the band exist.
    // "Pedido", the second entry, gets index 1, and its eight columns are all assigned to 1.
    int indice = 0;
    for (const Banda& banda : bandas) {
        GridBand* band = view_Pedido->CreateBand(QString::fromUtf8(banda.titulo));
        band->SetFixedKind(banda.fixa);
        for (const Coluna& c : banda.colunas) {
            GridColumn* column = view_Pedido->CreateColumn(QString::fromLatin1(c.campo),
                                                           QString::fromUtf8(c.titulo));
            // The name is the view's name plus the field, for example view_PedidoSELECIONA, which
            // keeps it distinct from an item column on the same field.
            column->SetName(QStringLiteral("view_Pedido") + QString::fromLatin1(c.campo));
            column->SetWidth(c.largura);
            column->SetBandIndex(indice);
            column->SetDisplayFormat(QString::fromLatin1(c.formato));
        }
        ++indice;
    }

    GridColumn* numero = view_Pedido->GetColumnByFieldName(QStringLiteral("NUMERO_PEDIDO"));
    numero->SetFooterKind(SummaryKind::skSum);
    // The footer under the order number adds up QTD_PEDIDOS, not the numbers themselves, which
    // would give a meaningless total. The quoted part of the format is literal text, so a sum of
    // 1250 shows as a count followed by "Pedidos"; a sum of zero shows nothing.
    numero->SetFooterFieldName(QStringLiteral("QTD_PEDIDOS"));
    numero->SetFooterFormat(QStringLiteral(",0' Pedidos'"));
    numero->SetFooterEmptyAtZero(true);
    const std::pair<const char*, const char*> somas[] = {
        {"PESO", ",0.000"}, {"TOTAL_DESCONTOS", ",0.00"}, {"VALOR_TOTAL_GRID", ",0.00"}};
    for (const auto& [campo, formato] : somas) {
        GridColumn* column = view_Pedido->GetColumnByFieldName(QString::fromLatin1(campo));
        column->SetFooterKind(SummaryKind::skSum);
        column->SetFooterFormat(QString::fromLatin1(formato));
    }

    // The print tick: lives in the list's buffer only, never written to the database.
    GridColumn* imprime = view_Pedido->GetColumnByFieldName(kSeleciona);
    imprime->SetCheckBox(true);
    imprime->SetReadOnly(false);
    // These values must stay 1 and 0: marcaSelecaoTodos, inverteSelecao and contaSelecionados
    // compare the mark as the text "1" or "0".
    imprime->SetValueChecked(1);
    imprime->SetValueUnchecked(0);
    imprime->SetTickInCacheOnly(true);
    // A tick made by hand raises vSelecao just as MarcaSelecao does, but here nothing lowers it
    // again, whereas PercorreSelecao clears it at the end of its pass.
    imprime->OnEditValueChanged = [this](GridColumn&) { vSelecao = true; };

    // The focused row is handled last on purpose: its white text replaces the situation colour,
    // which could be unreadable on the dark blue background.
    view_Pedido->OnGetContentStyle = [](GridTableView& view, int record, GridColumn*,
                                        ContentStyle& style) {
        const QColor cor =
            CorSituacao(view.RecordValue(record, QStringLiteral("SITUACAO_PED")).toString());
        if (cor.isValid()) style.TextColor = cor;
        if (record == view.FocusedRecordIndex()) {
            style.TextColor = Qt::white;
            style.Color = QColor(10, 36, 106);
        }
    };
    view_Pedido->OnFocusedRecordChanged = [this](GridTableView&) {
        view_PedidoFocusedRecordChanged();
    };
    grd_Pedido->OnDblClick = [this](Component*) { view_PedidoCellDblClick(); };

    view_ItemPedido = grd_Pedido->CreateTableView(QStringLiteral("view_ItemPedido"));
    view_ItemPedido->SetDataSource(&DS_ItemPedido);
    view_ItemPedido->SetKeyFieldNames(kSequencialPedido);
    const Coluna itens[] = {
        {"CODIGO_PRODUTO", "Produto", 70},
        {"NOME", "Descrição", 240},
        {"QUANTIDADE", "Quantidade", 85, ",0.000;(,0.000)"},
        {"PESO_LIQUIDO", "Peso", 85, ",0.000;(,0.000)"},
        {"TIPO_UNIDADE", "Und.", 45},
        {"VALOR_UNITARIO", "Unitário", 80, ",0.00;(,0.00)"},
        {"VALOR_TOTAL", "Total", 90, ",0.00;(,0.00)"},
        {"QUANTIDADE_ORIGINAL", "Qtde Original", 85, ",0.000;(,0.000)"},
    };
    for (const Coluna& c : itens) {
        GridColumn* column = view_ItemPedido->CreateColumn(QString::fromLatin1(c.campo),
                                                           QString::fromUtf8(c.titulo));
        column->SetName(QStringLiteral("view_ItemPedido") + QString::fromLatin1(c.campo));
        column->SetWidth(c.largura);
        column->SetDisplayFormat(QString::fromLatin1(c.formato));
    }
    const std::pair<const char*, const char*> somasItens[] = {{"VALOR_TOTAL", ",0.00"},
                                                              {"QUANTIDADE", ",0.000"},
                                                              {"PESO_LIQUIDO", ",0.000"},
                                                              {"QUANTIDADE_ORIGINAL", ",0.000"}};
    for (const auto& [campo, formato] : somasItens) {
        GridColumn* column = view_ItemPedido->GetColumnByFieldName(QString::fromLatin1(campo));
        column->SetFooterKind(SummaryKind::skSum);
        column->SetFooterFormat(QString::fromLatin1(formato));
    }
    // From here each order row can open its items beneath it; the two handlers that follow decide
    // which rows can and what is read.
    view_Pedido->SetDetailView(view_ItemPedido);
    // An order without items shows no expand button; expanding one reads its items.
    view_Pedido->OnHasDetailRows = [](const GridTableView& view, int record) {
        // QUANTIA_ITENS is read from the record although no column shows it, so the list's query
        // has to keep supplying it.
        return view.RecordValue(record, QStringLiteral("QUANTIA_ITENS")).toInt() > 0;
    };
    // Narrows Q_ItemPedido to the expanded order. The query must be closed before the parameter
    // changes and opened again to take effect. The number comes from the expanded record, which
    // need not be the focused one.
    view_Pedido->OnExpandDetail = [this](GridTableView& view, int record) {
        Q_ItemPedido.Close();
        Q_ItemPedido.ParamByName(kSequencialPedido)
            .SetValue(view.RecordValue(record, kSequencialPedido));
        Q_ItemPedido.Open();
    };
    // Bound to the query itself, so each opening, by expanding a row or by carregaItensPedidos,
    // gets its parameters prepared in one place.
    bindEvent(Q_ItemPedido.BeforeOpen, this, &TF_DigitacaoPedido::Q_ItemPedidoBeforeOpen);

    // The small lambdas only supply the argument that a click event does not carry.
    bindClick(b_SelecionarTodos, this,
              [](TF_DigitacaoPedido* form, Component*) { form->marcaSelecaoTodos(true); });
    bindClick(b_DesmarcarTodos, this,
              [](TF_DigitacaoPedido* form, Component*) { form->marcaSelecaoTodos(false); });
    bindClick(b_InverterSelecao, this,
              [](TF_DigitacaoPedido* form, Component*) { form->inverteSelecao(); });
    bindClick(b_Expandir, this, &TF_DigitacaoPedido::b_ExpandirClick);
    bindClick(b_Retrair, this, &TF_DigitacaoPedido::b_RetrairClick);
    bindClick(btnExportaExcel, this, &TF_DigitacaoPedido::btnExportaExcelClick);
}

// --- after open: formats and the listed orders' items -----------------------------------------

void TF_DigitacaoPedido::MainTableAfterOpen(DataSet& DataSet) {
    // The inherited handling runs first; the formats and the item loading below are added to its
    // result.
    forms::TF_EntryGrid5::MainTableAfterOpen(DataSet);
    DataSet.FieldByName(QStringLiteral("DESCONTO_PROMOCIONAL"))
        .SetDisplayFormat(QStringLiteral(",0.000000"));
    for (const char* campo : {"DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "VALOR_FRETE"})
        DataSet.FieldByName(QString::fromLatin1(campo)).SetDisplayFormat(QStringLiteral(",0.00"));
    // Runs on each opening of the list, so the items follow the orders now listed and not those of
    // the previous search.
    carregaItensPedidos();
}

// Loads the items of all listed orders at once: it collects their numbers for an IN clause, puts
// the matching filter into the SQL and opens the query with no single order set. The walk starts
// at the current record, so it relies on the cursor standing on the first row, as it does right
// after opening.
void TF_DigitacaoPedido::carregaItensPedidos() {
    // With no orders there is nothing to collect; closing the query keeps items of an earlier list
    // from staying behind.
    if (MainTable.IsEmpty()) {
        Q_ItemPedido.Close();
        return;
    }
    // Display is suspended so that the grid does not follow the cursor through each row. Every way
    // out from here must enable it again, or the grid stays frozen.
    MainTable.DisableControls();
    try {
        // Clears the list before the loop adds to it, so that numbers from the last search do not
        // mix in. Both calls must name the same list, 2.
        frame::LimpaClausulaIn(2);
        for (; !MainTable.Eof(); MainTable.Next())
            frame::GravaClausulaIn(2, MainTable.FieldByName(kSequencialPedido).AsFloat());
        // The loop leaves the cursor past the last row; the user should start at the top.
        MainTable.First();
    } catch (...) {
        // Same restoring steps as the normal path, then the error goes on to the caller.
        MainTable.First();
        MainTable.EnableControls();
        throw;
    }
    MainTable.EnableControls();
    Q_ItemPedido.Close();
    Q_ItemPedido.SQL().SetText(SqlItemPedido);
    frame::SubstituiTextoSQL(Q_ItemPedido, QStringLiteral("/*FILTRO*/"),
                             QString::fromLatin1(digitacao::kFiltroItensListados));
    // A null order number means no single order is asked for, in contrast to OnExpandDetail, which
    // sets one.
    Q_ItemPedido.ParamByName(kSequencialPedido).Clear();
    Q_ItemPedido.Open();
}

// The types are given explicitly because either parameter may be null, and a null value carries no
// type of its own. CODIGO_EMPRESA comes from the list's current record, or is null when the list
// is closed or empty.
void TF_DigitacaoPedido::Q_ItemPedidoBeforeOpen(DataSet&) {
    Q_ItemPedido.ParamByName(kSequencialPedido).SetDataType(platform::data::ftFloat);
    platform::data::Param& empresa = Q_ItemPedido.ParamByName(QStringLiteral("CODIGO_EMPRESA"));
    empresa.SetDataType(platform::data::ftFloat);
    empresa.SetValue(MainTable.Active() && !MainTable.IsEmpty()
                         ? MainTable.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()
                         : QVariant());
}

// --- selection --------------------------------------------------------------------------------

void TF_DigitacaoPedido::MarcaSelecao(int viewRow, const QVariant& valor) {
    // The row number belongs to the view, whose order may differ from the table's, so the record
    // is found through its key. If the key is not in the table, nothing is marked and vSelecao
    // stays as it was.
    const QVariant id = view_Pedido->ViewValue(viewRow, kSequencialPedido);
    if (!MainTable.Locate(kSequencialPedido, id)) return;
    // The record must be in edit state before the mark is written. PostToCacheOnly then ends the
    // edit in the buffer alone, so a mark causes no database update.
    MainTable.Edit();
    MainTable.FieldByName(kSeleciona).SetValue(valor);
    vSelecao = true;
    MainTable.PostToCacheOnly();
}

// Shared pass for the bulk marking. novaMarca receives the row's current mark as text and returns
// the new one, or nullopt to leave the row untouched. MarcaSelecao moves the table's cursor, so
// the position is remembered beforehand and put back on success and on error alike.
void TF_DigitacaoPedido::PercorreSelecao(
    const std::function<std::optional<int>(const QString&)>& novaMarca) {
    MainTable.DisableControls();
    const int registro = MainTable.RecNo();
    // Clears the vSelecao that MarcaSelecao raised for each row, returns to the former record and
    // only then lets the grid draw again, so the user sees no jump. A record number of 0 means
    // there was no record to return to.
    const auto restaura = [this, registro] {
        vSelecao = false;
        if (registro > 0) MainTable.SetRecNo(registro);
        ReexibeSelecao();
    };
    try {
        for (int row = 0; row < view_Pedido->ViewRowCount(); ++row) {
            const std::optional<int> marca =
                novaMarca(view_Pedido->ViewValue(row, kSeleciona).toString());
            if (marca) MarcaSelecao(row, *marca);
        }
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
}

// Rows already in the wanted state are skipped, which saves an edit and a post each. When marking,
// "1" is left alone and "0" becomes 1. A null mark reads as empty text and matches neither, so
// clearing writes an explicit 0 there.
void TF_DigitacaoPedido::marcaSelecaoTodos(bool marca) {
    const QString desejado = marca ? QStringLiteral("1") : QStringLiteral("0");
    PercorreSelecao([&desejado, marca](const QString& atual) -> std::optional<int> {
        if (atual == desejado) return std::nullopt;
        return marca ? 1 : 0;
    });
}

// Anything other than "1" counts as unmarked, so a row whose mark is still null becomes 1.
void TF_DigitacaoPedido::inverteSelecao() {
    PercorreSelecao([](const QString& atual) -> std::optional<int> {
        return atual == QLatin1String("1") ? 0 : 1;
    });
}

// Closes the DisableControls opened by PercorreSelecao; the two must stay paired.
void TF_DigitacaoPedido::ReexibeSelecao() {
    MainTable.EnableControls();
    // The grid read nothing while its display was suspended: it reads every row's mark again.
    view_Pedido->Refresh();
}

// Counts from the marks themselves and not from vSelecao, which is false after a bulk pass even if
// every row is marked.
int TF_DigitacaoPedido::contaSelecionados() const {
    int marcados = 0;
    for (int row = 0; row < view_Pedido->ViewRowCount(); ++row)
        if (view_Pedido->ViewValue(row, kSeleciona).toString() == QLatin1String("1")) ++marcados;
    return marcados;
}

// --- button states, double click, expand, export, refresh -------------------------------------

void TF_DigitacaoPedido::view_PedidoFocusedRecordChanged() {
    // Only a table at rest is evaluated. MarcaSelecao moves through records and puts them in edit
    // state, and the button states should not be worked out from a record in the middle of that.
    if (!MainTable.Active() || MainTable.IsEmpty() || MainTable.State() != platform::data::dsBrowse)
        return;
    // Comes before the button changes, so the rules of the focused order have the last word.
    BuscaPermissaoUsuario();
    // An order without a SEQUENCIAL_ROMANEIO is never taken as shipped, whatever ROM_EXPEDIDO
    // holds. With the number present and ROM_EXPEDIDO 1, loading is disabled.
    const bool romaneioExpedido =
        !MainTable.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).IsNull() &&
        MainTable.FieldByName(QStringLiteral("ROM_EXPEDIDO")).AsInteger() != 0;
    B_Carregamento->SetEnabled(!romaneioExpedido);
    // Cancellation outweighs the loading rule just applied: even if the romaneio has not been
    // shipped, B_Carregamento goes off again.
    if (Cancelado()) {
        B_Cancela->SetEnabled(false);
        B_Carregamento->SetEnabled(false);
    } else {
        AtualizaBotaoCancela();
    }
    // An order under contract is not altered from this list. The pop-up item copies the button's
    // state, so the two cannot disagree after a change of row.
    B_Altera->SetEnabled(MainTable.FieldByName(QStringLiteral("ID_CONTRATO")).IsNull());
    Altera1->SetEnabled(B_Altera->Enabled());
}

void TF_DigitacaoPedido::view_PedidoCellDblClick() {
    // As the pop-up item: an order under contract, or one just refused, is not opened.
    if (B_Altera->Enabled()) B_Altera->Click();
}

// Goes through B_Altera, so the menu and the button run the same action. Enabled is checked again
// because the button may have been disabled since the row was focused.
void TF_DigitacaoPedido::Altera1Click(Component*) {
    if (B_Altera->Enabled()) B_Altera->Click();
}

void TF_DigitacaoPedido::Exclui1Click(Component*) {}

void TF_DigitacaoPedido::b_ExpandirClick(Component*) {
    view_Pedido->FullExpandDetails();
}

void TF_DigitacaoPedido::b_RetrairClick(Component*) {
    view_Pedido->FullCollapseDetails();
}

void TF_DigitacaoPedido::btnExportaExcelClick(Component*) {
    // While MainTableOriginal is empty the export is skipped without a message.
    if (MainTableOriginal.isEmpty()) return;
    frame::ExportaGridExcel(grd_Pedido);
}

// Repeats the search after the detail screen has been used, then returns to the given order. The
// new search may no longer contain it, so callers should not assume the cursor ends up there.
void TF_DigitacaoPedido::atualizaAposTela(const QVariant& sequencialPedido) {
    {
        // Tells the code reached by the click that the search comes from the detail screen. The
        // inner block puts the previous value back before Locate runs, and does so even if the
        // click throws.
        const QScopedValueRollback chamada(ChamadaTelaDetalhe, true);
        B_Localiza->Click();
    }
    // Without a valid number the cursor stays where the search left it.
    if (sequencialPedido.isValid() && !sequencialPedido.isNull())
        MainTable.Locate(kSequencialPedido, sequencialPedido);
}

}  // namespace orders
