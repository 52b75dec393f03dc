/*
 * Lets the user pick one or several rows of a statement described in parametrosPesquisa. The
 * caller fills that structure and calls Open, which opens the wrapped statement once to learn its
 * fields, fits the grid and the combo boxes to them and shows the form modally. FormShow and the
 * search controls go through Localiza, which rebuilds the SQL with the current filter. In multiple
 * selection the marks are kept in the SEL field of the rows themselves, and Open collects them
 * after the confirmation. The parameters are reset at the end of each run, so they must be filled
 * again before the next Open.
 */
#include "forms/lookup/TF_PesquisaGlobal5Report.h"

#include "frame/global/SqlText.h"
#include "platform/data/Field.h"
#include "platform/ui/Abort.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Create.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <stdexcept>

namespace forms {

using namespace platform::ui;
using platform::grid::GridColumn;

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

// The field that carries the marks in multiple selection; the caller's statement has to supply it.
const QString kSel = QStringLiteral("SEL");
const QColor kFundoSelecionado(10, 36, 106);

// The index of the last line holding the marker, or -1.
int ultimaLinhaCom(const platform::data::TextLines& sql, const QString& marca) {
    // The markers added by MontaConsulta stand after the caller's SQL, so the search from the end
    // finds them first even if that SQL contains the same text.
    for (int i = sql.Count() - 1; i >= 0; --i)
        if (sql.Strings(i).contains(marca)) return i;
    return -1;
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(Component* owner)
    : Form(owner), ToolBarFrame(this), DataSource1(&Query) {
    SetName(QStringLiteral("F_PesquisaGlobal5Report"));
    SetCaption(QStringLiteral("Pesquisa "));
    SetBorderStyle(BorderStyle::bsSizeable);
    SetPosition(FormPosition::poScreenCenter);
    SetClientWidth(640);
    SetClientHeight(420);

    B_OK = Create<SpeedButton>(this, "B_OK", ToolBar1, "&OK");
    B_Cancela = Create<SpeedButton>(this, "B_Cancela", ToolBar1, "&Cancela");
    B_Localiza =
        Create<SpeedButton>(this, "B_Localiza", ToolBar1, "&Localizar", "Localiza um registro");
    // Stays disabled until Word_SearchChange sees some text.
    B_Localiza->SetEnabled(false);

    Panel1 = Create<Panel>(this, "Panel1", this);
    Panel1->SetAlign(Align::alTop);
    Panel1->SetHeight(64);
    Panel1->SetBevelOuter(BevelKind::bvNone);
    ComboBox1 = Create<ComboBox>(this, "ComboBox1", Panel1);
    ComboBox1->SetStyle(ComboStyle::csDropDownList);
    ComboBox2 = Create<ComboBox>(this, "ComboBox2", Panel1);
    ComboBox2->SetStyle(ComboStyle::csDropDownList);
    // The position in this list is what DefaultOperator counts from 1, and the three words must
    // match those LookupPredicate tests.
    for (const char* operador :
         {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"})
        ComboBox2->Items().Add(QString::fromLatin1(operador));
    Word_Search = Create<Edit>(this, "Word_Search", Panel1);
    RadioMaiuscula = Create<RadioButton>(this, "RadioMaiuscula", Panel1, "&Maiúsculas");
    RadioMinuscula = Create<RadioButton>(this, "RadioMinuscula", Panel1, "Mi&núsculas");
    RadioIdentico = Create<RadioButton>(this, "RadioIdentico", Panel1, "&Idêntico");
    RadioMaiuscula->SetChecked(true);
    pnlAtivo = Create<Panel>(this, "pnlAtivo", Panel1);
    pnlAtivo->SetBevelOuter(BevelKind::bvNone);
    chkAtivos = Create<CheckBox>(this, "chkAtivos", pnlAtivo, "Ativos");
    chkInativos = Create<CheckBox>(this, "chkInativos", pnlAtivo, "Inativos");

    pnlMultiplasSelecao = Create<Panel>(this, "pnlMultiplasSelecao", this);
    pnlMultiplasSelecao->SetAlign(Align::alBottom);
    pnlMultiplasSelecao->SetHeight(34);
    pnlMultiplasSelecao->SetBevelOuter(BevelKind::bvNone);
    b_SelecionarTodos = Create<SpeedButton>(this, "b_SelecionarTodos", pnlMultiplasSelecao,
                                            "Selecionar Todos", "Selecionar Todos");
    b_DesmarcarTodos = Create<SpeedButton>(this, "b_DesmarcarTodos", pnlMultiplasSelecao,
                                           "Desmarcar Todos", "Desmarcar Todos");
    b_InverterSelecao = Create<SpeedButton>(this, "b_InverterSelecao", pnlMultiplasSelecao,
                                            "Inverter Seleção", "Inverter Seleção");

    // The marks are written with Edit and Post on rows of a SELECT; with cached updates those
    // posts stay in the query until they are applied, which nothing here does.
    Query.SetCachedUpdates(true);
    Query.SetUpdateObject(&UpdateSQL1);

    cxGrid1 = Create<platform::grid::Grid>(this, "cxGrid1", this);
    cxGrid1->SetAlign(Align::alClient);
    cxGrid1DBTableView1 = cxGrid1->CreateTableView(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->SetDataSource(&DataSource1);
    // Created first, so the check box stands left of the data columns. PreparaColunas counts in
    // the same order: check column 0, data columns from 1, grdAtivo last.
    grdColunSelecionado = cxGrid1DBTableView1->CreateColumn();
    grdColunSelecionado->SetName(QStringLiteral("grdColunSelecionado"));
    grdColunSelecionado->SetCheckBox(true);
    // The same 1 and 0 that MarcaLinhas writes and Open tests.
    grdColunSelecionado->SetValueChecked(1);
    grdColunSelecionado->SetValueUnchecked(0);
    grdColunSelecionado->SetWidth(28);
    for (int i = 0; i < kColunasDeDados; ++i) {
        GridColumn* coluna = cxGrid1DBTableView1->CreateColumn();
        coluna->SetName(QStringLiteral("cxGrid1DBTableView1Column%1").arg(i + 1));
        // The data columns are read-only, which leaves the check box as the cell the user can
        // change.
        coluna->SetReadOnly(true);
        grdColunas[static_cast<size_t>(i)] = coluna;
    }
    grdAtivo = cxGrid1DBTableView1->CreateColumn();
    grdAtivo->SetName(QStringLiteral("grdAtivo"));
    grdAtivo->SetReadOnly(true);
    // Stays hidden: it only supplies the value by which the drawing handler colours inactive rows.
    grdAtivo->SetVisible(false);

    PopupMenu1 = Create<PopupMenu>(this, "PopupMenu1");
    Localizar2 = Create<MenuItem>(this, "Localizar2", PopupMenu1, "&Localizar", ShortCut(VK_F3));
    OK1 = Create<MenuItem>(this, "OK1", PopupMenu1, "OK", ShortCut(VK_RETURN));
    Cancela1 = Create<MenuItem>(this, "Cancela1", PopupMenu1, "Cancela", ShortCut(VK_ESCAPE));
    SetPopupMenu(PopupMenu1);
    cxGrid1->SetPopupMenu(PopupMenu1);
    PopupMenu2 = Create<PopupMenu>(this, "PopupMenu2");
    Localizar1 = Create<MenuItem>(this, "Localizar1", PopupMenu2, "Localizar", ShortCut(VK_RETURN));
    // Enter is used twice: in the search box it belongs to Localizar1 and searches, while on the
    // form and the grid it belongs to OK1 and confirms.
    Word_Search->SetPopupMenu(PopupMenu2);

    // Places the controls created above, so it must come after the last of them.
    BuildLayout();

    bindEvent(OnShow, this, &TF_PesquisaGlobal5Report::FormShow);
    bindClick(B_OK, this, &TF_PesquisaGlobal5Report::B_OKClick);
    bindClick(B_Cancela, this, &TF_PesquisaGlobal5Report::B_CancelaClick);
    bindClick(B_Localiza, this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    bindClick(Localizar1, this, &TF_PesquisaGlobal5Report::Localizar1Click);
    bindClick(Localizar2, this, &TF_PesquisaGlobal5Report::Localizar2Click);
    bindClick(OK1, this, &TF_PesquisaGlobal5Report::OK1Click);
    bindClick(Cancela1, this, &TF_PesquisaGlobal5Report::Cancela1Click);
    bindClick(chkAtivos, this, &TF_PesquisaGlobal5Report::chkAtivosClick);
    bindClick(chkInativos, this, &TF_PesquisaGlobal5Report::chkInativosClick);
    bindEvent(Word_Search->OnChange, this, &TF_PesquisaGlobal5Report::Word_SearchChange);
    bindEvent(Word_Search->OnKeyDown, this, &TF_PesquisaGlobal5Report::Word_SearchKeyDown);
    bindClick(b_SelecionarTodos, this, &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    bindClick(b_DesmarcarTodos, this, &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    bindClick(b_InverterSelecao, this, &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    bindEvent(cxGrid1->OnDblClick, this, &TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick);
    bindEvent(cxGrid1DBTableView1->OnGetContentStyle, this,
              &TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell);

    // The first caller starts from the same empty parameters that a finished run leaves behind.
    LimpaParametros();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() {
    // The application object frees the instance at shut-down: the global must not outlive it.
    if (F_PesquisaGlobal5Report == this) F_PesquisaGlobal5Report = nullptr;
}

void TF_PesquisaGlobal5Report::BuildLayout() {
    auto* linhas = new QVBoxLayout;
    linhas->setContentsMargins(8, 6, 8, 6);
    linhas->setSpacing(6);
    auto* primeira = new QHBoxLayout;
    primeira->addWidget(ComboBox1->Widget(), 3);
    primeira->addWidget(ComboBox2->Widget(), 2);
    primeira->addWidget(pnlAtivo->Widget());
    auto* estados = new QHBoxLayout;
    estados->setContentsMargins(8, 0, 0, 0);
    estados->addWidget(chkAtivos->Widget());
    estados->addWidget(chkInativos->Widget());
    // The two check boxes sit inside pnlAtivo, so hiding that panel removes both from the first
    // row.
    pnlAtivo->SetContentLayout(estados);
    auto* segunda = new QHBoxLayout;
    segunda->addWidget(Word_Search->Widget(), 1);
    segunda->addSpacing(8);
    segunda->addWidget(RadioMaiuscula->Widget());
    segunda->addWidget(RadioMinuscula->Widget());
    segunda->addWidget(RadioIdentico->Widget());
    linhas->addLayout(primeira);
    linhas->addLayout(segunda);
    Panel1->SetContentLayout(linhas);

    auto* botoes = new QHBoxLayout;
    botoes->setContentsMargins(8, 4, 8, 4);
    botoes->addWidget(b_SelecionarTodos->Widget());
    botoes->addWidget(b_DesmarcarTodos->Widget());
    botoes->addWidget(b_InverterSelecao->Widget());
    botoes->addStretch(1);
    pnlMultiplasSelecao->SetContentLayout(botoes);
}

// Assigning a fresh structure resets each member to its default, so no setting of one caller
// reaches the next.
void TF_PesquisaGlobal5Report::LimpaParametros() {
    parametrosPesquisa = TParametrosPesquisa{};
}

QString TF_PesquisaGlobal5Report::Predicado(const QString& operador, const QString& valor) const {
    return LookupPredicate(operador, valor);
}

// Writes the statement anew, without filter or order, and opens it. Open needs this to read the
// field names; Localiza needs it so that its extra lines start from a fresh text and do not pile
// up from search to search.
void TF_PesquisaGlobal5Report::MontaConsulta() {
    Query.Close();
    Query.SQL().Clear();
    Query.SQL().Add(QStringLiteral("SELECT T.*  FROM ("));
    Query.SQL().Add(parametrosPesquisa.Sql);
    // The alias T is what T.* in the first line refers to.
    Query.SQL().Add(QStringLiteral(") T "));
    Query.SQL().Add(kMarcaWhere);
    Query.SQL().Add(kMarcaOrderBy);
    Query.Open();
}

// Assigns fields to columns by position, not by name. In multiple selection field 0 goes to the
// check column, so the statement must list SEL first; otherwise everything moves up by one and
// field 0 goes to the first data column.
void TF_PesquisaGlobal5Report::PreparaColunas(const QStringList& campos) {
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    const int deslocamento = multipla ? 0 : 1;
    for (int i = 0; i < campos.size(); ++i) {
        const int indice = i + deslocamento;
        // The highest index is grdAtivo, one past the data columns. The exception does not leave
        // the dialog: Open catches it and ends the look-up.
        if (indice > kColunasDeDados + 1)
            throw std::out_of_range("A consulta tem mais campos do que a grade mostra.");
        GridColumn* coluna = indice == 0 ? grdColunSelecionado
                             : indice <= kColunasDeDados
                                 ? grdColunas[static_cast<size_t>(indice - 1)]
                                 : grdAtivo;
        coluna->SetFieldName(campos.at(i));
        coluna->SetCaption(campos.at(i));
    }
}

// Returns no list when the user cancels, and a list when the user confirms. In multiple selection
// over several rows that list is empty if none is marked.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    std::optional<QStringList> resultado;
    try {
        const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->SetVisible(multipla);
        grdColunSelecionado->SetVisible(multipla);

        // A statement that mentions ATIVO anywhere, even inside a longer name, gets the active
        // filter unless the caller named another field.
        if (parametrosPesquisa.nomeCampoAtivo.isEmpty() &&
            parametrosPesquisa.Sql.contains(QStringLiteral("ATIVO"), Qt::CaseInsensitive))
            parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
        const QString campoAtivo = parametrosPesquisa.nomeCampoAtivo;
        // The name goes into the WHERE line as it is: only a plain column name is taken.
        if (!campoAtivo.isEmpty() && !frame::IsSqlIdentifier(campoAtivo))
            throw std::invalid_argument("Nome de campo ativo inválido.");
        pnlAtivo->SetVisible(!campoAtivo.isEmpty());
        grdAtivo->SetFieldName(campoAtivo);

        // Has to run before the field names are read, as they come from the open query.
        MontaConsulta();
        B_Localiza->SetVisible(true);
        Panel1->SetVisible(true);
        Localizar2->SetEnabled(true);

        const QStringList campos = Query.FieldNames();
        ComboBox1->Items().Assign(campos);
        PreparaColunas(campos);
        int posicaoAtivo = -1;
        int posicaoSel = -1;
        for (int i = 0; i < campos.size(); ++i) {
            // The field name is put in capitals but campoAtivo is not, so the caller has to give
            // it in capitals for it to be found.
            if (campos.at(i).toUpper() == campoAtivo && !campoAtivo.isEmpty()) posicaoAtivo = i;
            if (multipla && campos.at(i).toUpper() == kSel) posicaoSel = i;
        }
        if (posicaoAtivo >= 0) ComboBox1->Items().Delete(posicaoAtivo);
        // The data columns left without a field are hidden.
        const int restantes = ComboBox1->Items().Count();
        // The list has already lost the active field but still holds SEL. With SEL, COD, NOME,
        // ATIVO it counts 3, and data columns 1 and 2 stay visible; with COD, NOME, ATIVO in
        // single selection it counts 2, and the added one again keeps columns 1 and 2.
        const int primeiraOculta = multipla ? restantes : restantes + 1;
        for (int i = 1; i <= kColunasDeDados; ++i)
            grdColunas[static_cast<size_t>(i - 1)]->SetVisible(i < primeiraOculta);
        // PreparaColunas has just given the check column the field name as its title; it is shown
        // without one.
        if (multipla) grdColunSelecionado->SetCaption(QString());
        if (posicaoSel >= 0) {
            // Removing the active field moved the later items up: with ATIVO at 1 and SEL at 2,
            // SEL is now at 1.
            const int indiceSel =
                posicaoAtivo >= 0 && posicaoAtivo < posicaoSel ? posicaoSel - 1 : posicaoSel;
            ComboBox1->Items().Delete(indiceSel);
        }
        // DefaultField counts from 1 in the list as it stands now, without the active field and
        // SEL, so this must follow both deletions.
        ComboBox1->SetItemIndex(parametrosPesquisa.DefaultField.AsInteger() - 1);
        ComboBox2->SetItemIndex(parametrosPesquisa.DefaultOperator.AsInteger() - 1);
        cxGrid1DBTableView1->Refresh();

        // Must be set before ShowModal, because FormShow reads it while the form is appearing.
        abertoPorOpen_ = true;
        const int modalResult = ShowModal();
        abertoPorOpen_ = false;
        if (modalResult == mrOk) {
            resultado = QStringList();
            // Fields counts from 0. In multiple selection SEL occupies field 0, so ResultField 1
            // already means the first field after it; in single selection 1 becomes 0.
            const int campo = parametrosPesquisa.ResultField.AsInteger() - (multipla ? 0 : 1);
            if (multipla && Query.RecordCount() > 1) {
                for (Query.First(); !Query.Eof(); Query.Next())
                    if (Query.FieldByName(kSel).AsInteger() == 1)
                        resultado->append(Query.Fields(campo).AsString());
            } else {
                // In single selection, or when no more than one row is listed, the current row is
                // taken without looking at SEL.
                resultado->append(Query.Fields(campo).AsString());
            }
        }
        LimpaParametros();
    } catch (...) {
        // Whatever fails here ends the look-up quietly.
        abertoPorOpen_ = false;
        LimpaParametros();
    }
    // Closed only now, since the result is read from the open query; a separate try keeps a
    // failing close from losing it.
    try {
        Query.Close();
    } catch (...) {
        // Closing never reaches the caller either.
    }
    return resultado;
}

void TF_PesquisaGlobal5Report::FormShow(Component*) {
    // Tells Localiza that the form is still appearing. The rollback restores the flag on return
    // and also when the search throws.
    const QScopedValueRollback exibindo(exibindo_, true);
    if (abertoPorOpen_) {
        Word_Search->SetFocus();
        // The text of an earlier run is still in the box and takes part in the first search;
        // selecting it lets the user type over it.
        Word_Search->SelectAll();
    } else {
        cxGrid1->SetFocus();
    }
    // Both states are set before the search, so the first list shows active rows when the
    // statement has an active field.
    chkInativos->SetChecked(false);
    chkAtivos->SetChecked(true);
    Localiza();
}

// Runs the search and then acts on the number of rows: none leaves the form as it is, one confirms
// it, several put the cursor on the first and abort the calling action. Being shared by the button
// and the two check boxes, it lets a change of those boxes confirm a single remaining row as well.
void TF_PesquisaGlobal5Report::Localiza() {
    if (pnlAtivo->Visible() && !chkAtivos->Checked() && !chkInativos->Checked()) {
        MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                   MsgDlgType::mtInformation, mbOK);
        return;
    }
    MontaConsulta();
    {
        BusyCursor ocupado;
        platform::data::TextLines& sql = Query.SQL();
        const int ordem = ultimaLinhaCom(sql, kMarcaOrderBy);
        const int onde = ultimaLinhaCom(sql, kMarcaWhere);
        // Deleting at the same index takes out the lines from the WHERE marker up to the ORDER BY
        // marker, which stays. In the text just written that is the marker alone, and the next
        // line puts it back.
        for (int i = onde; i < ordem; ++i) sql.Delete(onde);
        sql.Insert(onde, kMarcaWhere);
        LookupCaseMode modo = LookupCaseMode::Maiusculas;
        if (RadioMinuscula->Checked()) modo = LookupCaseMode::Minusculas;
        if (RadioIdentico->Checked()) modo = LookupCaseMode::Identico;
        sql.Insert(onde + 1, LookupWhereLine(ComboBox1->Text(), ComboBox2->Text(),
                                             Word_Search->Text(), modo));
        // These lines are added after the ORDER BY marker. That works because the marker is only a
        // comment, so AND still continues the WHERE line; an ORDER BY line in between would break
        // the statement.
        if (pnlAtivo->Visible()) {
            // Goes into the SQL without quotes, which is why Open accepts only a plain identifier.
            const QString campo = parametrosPesquisa.nomeCampoAtivo;
            if (chkAtivos->Checked() && !chkInativos->Checked())
                sql.Add(QStringLiteral(" AND ") + campo + QStringLiteral(" = 1 "));
            else if (chkInativos->Checked() && !chkAtivos->Checked())
                sql.Add(QStringLiteral(" AND ") + campo + QStringLiteral(" = 0 "));
            else
                sql.Add(QString());
        }
        // The query is still open with the unfiltered statement from MontaConsulta; it is reopened
        // to run the edited text.
        Query.Close();
        Query.Open();
    }
    const int linhas = Query.RecordCount();
    // On show the modal run has not started yet: a single row is not confirmed then.
    if (exibindo_ || linhas == 0) return;
    if (linhas == 1) {
        B_OK->Click();
    } else {
        Query.First();
        // Throws a silent abort, which Localizar1Click catches to move the focus before passing it
        // on.
        Abort();
    }
}

void TF_PesquisaGlobal5Report::B_OKClick(Component*) {
    // Ends ShowModal in Open, which then reads the result from the query's current row or the
    // marks.
    SetModalResult(mrOk);
}

void TF_PesquisaGlobal5Report::B_CancelaClick(Component*) {
    SetModalResult(mrCancel);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(Component*) {
    Localiza();
}

// Moves the focus to the grid whether the search returns or throws. Localiza aborts when several
// rows are found, and that is when the user needs the grid to choose one.
void TF_PesquisaGlobal5Report::Localizar1Click(Component*) {
    try {
        B_Localiza->Click();
    } catch (...) {
        cxGrid1->SetFocus();
        throw;
    }
    cxGrid1->SetFocus();
}

void TF_PesquisaGlobal5Report::Localizar2Click(Component*) {
    B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::OK1Click(Component*) {
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::Cancela1Click(Component*) {
    B_Cancela->Click();
}

void TF_PesquisaGlobal5Report::chkAtivosClick(Component*) {
    Localiza();
}

void TF_PesquisaGlobal5Report::chkInativosClick(Component*) {
    Localiza();
}

void TF_PesquisaGlobal5Report::Word_SearchChange(Component*) {
    B_Localiza->SetEnabled(!Word_Search->Text().isEmpty());
}

void TF_PesquisaGlobal5Report::Word_SearchKeyDown(Component*, quint16& key, ShiftState) {
    // Goes through the menu item, so the key and the menu share the same handling of focus and
    // abort.
    if (key == VK_RETURN) Localizar1->Click();
}

// Applies marca to the SEL value of each row the view shows; records the view leaves out keep
// their mark. The parameter is a plain function pointer, so a lambda passed here cannot capture
// anything.
void TF_PesquisaGlobal5Report::MarcaLinhas(int (*marca)(int atual)) {
    if (Query.IsEmpty()) return;
    // The loop moves the query's cursor, and the bookmark brings the user back to the row that was
    // current.
    platform::data::TBookmark marcador = Query.GetBookmark();
    platform::grid::GridTableView& visao = *cxGrid1DBTableView1;
    for (int linha = 0; linha < visao.ViewRowCount(); ++linha) {
        // Record indexes count from 0 and record numbers from 1, so a row that shows record index
        // 4 is reached as record 5.
        Query.SetRecNo(visao.ViewRecordIndex(linha) + 1);
        Query.Edit();
        platform::data::Field& sel = Query.FieldByName(kSel);
        // A SEL value that is still null counts as not marked, so inverting turns it into 1.
        sel.SetAsInteger(marca(sel.IsNull() ? 0 : static_cast<int>(sel.AsInteger())));
        Query.Post();
    }
    Query.GotoBookmark(marcador);
    Query.FreeBookmark(marcador);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(Component*) {
    MarcaLinhas([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(Component*) {
    MarcaLinhas([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(Component*) {
    MarcaLinhas([](int atual) { return atual != 0 ? 0 : 1; });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(Component*) {
    if (Query.IsEmpty()) return;
    // Open returns only marked rows when several are listed, so without this mark the
    // double-clicked row would be missing from the result. Rows marked before are returned with
    // it.
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query.Edit();
        Query.FieldByName(kSel).SetAsInteger(1);
        Query.Post();
    }
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(
    platform::grid::GridTableView& view, int recordIndex, GridColumn*,
    platform::grid::ContentStyle& style) {
    // The focused record is handled first and returns, so its white text is not replaced by the
    // red of an inactive row.
    if (recordIndex == view.FocusedRecordIndex()) {
        style.Color = kFundoSelecionado;
        style.TextColor = Qt::white;
        return;
    }
    style.Color = Qt::white;
    // A row counts as inactive when its active field shows anything but "1", an empty value
    // included. The panel test keeps rows black when the statement has no active field.
    const bool inativo = pnlAtivo->Visible() && !grdAtivo->FieldName().isEmpty() &&
                         view.RecordDisplayText(recordIndex, *grdAtivo) != QLatin1String("1");
    style.TextColor = inativo ? QColor(Qt::red) : QColor(Qt::black);
}

}  // namespace forms
