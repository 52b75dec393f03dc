/*
 * Drives a list screen over a query that must be in MainTable before the form is shown. FormShow
 * keeps the query's SQL text as the base for later filters and row refreshes, applies the user's
 * rights and opens the list. Filtra and OnCliqueTitulo both close a query, replace its SQL, put
 * its parameters back by name and reopen it; the criterion, order and extra condition are
 * remembered between runs of the filter. Menu items only click the matching button, so behaviour
 * belongs in the button handlers.
 */
#include "forms/list/TF_EntryGrid2.h"

#include "forms/filter/CommaText.h"
#include "forms/filter/TF_FiltroGlobal.h"
#include "forms/lookup/LookupStatement.h"
#include "forms/report/ListingPreview.h"
#include "forms/report/TF_Listagem.h"
#include "frame/datamodule/LibraryQuery.h"
#include "frame/global/DatabaseRoutines.h"
#include "frame/global/SqlText.h"
#include "platform/core/Exception.h"
#include "platform/data/Field.h"
#include "platform/grid/DBGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Create.h"

#include <QScopedValueRollback>

#include <memory>
#include <vector>

namespace forms {

using namespace platform::ui;
using platform::data::Query;

namespace {

// Separates a statement from the sort appended to it. The title sort writes this line and later
// looks for it to remove the old sort, so its text must stay identical in both uses.
const QString kMarcaOrdem = QStringLiteral("/* Clausula ORDER BY */");
// The sort direction is kept nowhere but in the SQL itself: the next title click searches the text
// for this exact suffix.
const QString kAsc = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDesc = QStringLiteral(" DESC /* ORDER DESC */");

// Puts saved parameters back after a query's SQL was replaced. Matching is by name, so a parameter
// the new text no longer has is skipped, and one that was not saved is left as it is.
void devolveParametros(Query& query, const std::vector<TParametroFiltro>& parametros) {
    for (const TParametroFiltro& parametro : parametros) {
        platform::data::Param* param = query.Params().FindParam(parametro.Nome);
        if (!param) continue;
        param->SetDataType(parametro.Tipo);
        param->SetValue(parametro.Valor);
    }
}

}  // namespace

TF_EntryGrid2::TF_EntryGrid2(Component* owner) : Form(owner), ToolBarFrame(this) {
    SetName(QStringLiteral("F_EntryGrid2"));
    SetBorderStyle(BorderStyle::bsSizeable);
    SetPosition(FormPosition::poScreenCenter);
    // Lets the form see key presses before the focused control does, which FormKeyPress depends
    // on.
    SetKeyPreview(true);
    SetClientWidth(760);
    SetClientHeight(460);

    B_Novo = Create<SpeedButton>(this, "B_Novo", ToolBar1, "&Novo", "Cria um novo registro");
    B_Altera =
        Create<SpeedButton>(this, "B_Altera", ToolBar1, "&Altera", "Altera o registro corrente");
    B_Exclui =
        Create<SpeedButton>(this, "B_Exclui", ToolBar1, "&Exclui", "Exclui o registro corrente");
    ToolBar1->AddSeparator();
    B_Filtro = Create<SpeedButton>(this, "B_Filtro", ToolBar1, "&Filtro", "Filtra os dados");
    B_Print = Create<SpeedButton>(this, "B_Print", ToolBar1, "&Imprime",
                                  "Imprime relatório de conferência");
    B_Print->SetEnabled(false);  // a descendant that prints enables it
    ToolBar1->AddSeparator();
    B_Sair = Create<SpeedButton>(this, "B_Sair", ToolBar1, "&Sair", "Fechar a tela");

    PopupMenu1 = Create<PopupMenu>(this, "PopupMenu1");
    Novo1 = Create<MenuItem>(this, "Novo1", PopupMenu1, "&Novo", ShortCut(VK_INSERT));
    Altera1 = Create<MenuItem>(this, "Altera1", PopupMenu1, "&Altera", ShortCut(VK_RETURN, ssAlt));
    Exclui1 = Create<MenuItem>(this, "Exclui1", PopupMenu1, "&Exclui", ShortCut(VK_DELETE, ssCtrl));
    N1 = Create<MenuItem>(this, "N1", PopupMenu1, "-");
    Filtro1 = Create<MenuItem>(this, "Filtro1", PopupMenu1, "&Filtro", ShortCut('F', ssCtrl));
    Imprime1 = Create<MenuItem>(this, "Imprime1", PopupMenu1, "&Imprime", ShortCut('P', ssCtrl));
    N2 = Create<MenuItem>(this, "N2", PopupMenu1, "-");
    Sair1 = Create<MenuItem>(this, "Sair1", PopupMenu1, "&Sair", ShortCut(VK_F4, ssAlt));
    N3 = Create<MenuItem>(this, "N3", PopupMenu1, "-");
    Permisses1 = Create<MenuItem>(this, "Permisses1", PopupMenu1, "Permissões");
    SetPopupMenu(PopupMenu1);

    bindEvent(OnCreate, this, &TF_EntryGrid2::FormCreate);
    bindEvent(OnShow, this, &TF_EntryGrid2::FormShow);
    bindEvent(OnDestroy, this, &TF_EntryGrid2::FormDestroy);
    bindEvent(OnKeyPress, this, &TF_EntryGrid2::FormKeyPress);
    bindClick(B_Altera, this, &TF_EntryGrid2::B_AlteraClick);
    bindClick(B_Exclui, this, &TF_EntryGrid2::B_ExcluiClick);
    bindClick(B_Filtro, this, &TF_EntryGrid2::B_FiltroClick);
    bindClick(B_Print, this, &TF_EntryGrid2::B_PrintClick);
    bindClick(B_Sair, this, &TF_EntryGrid2::B_SairClick);
    bindClick(Novo1, this, &TF_EntryGrid2::Novo1Click);
    bindClick(Altera1, this, &TF_EntryGrid2::Altera1Click);
    bindClick(Exclui1, this, &TF_EntryGrid2::Exclui1Click);
    bindClick(Filtro1, this, &TF_EntryGrid2::Filtro1Click);
    bindClick(Imprime1, this, &TF_EntryGrid2::Imprime1Click);
    bindClick(Sair1, this, &TF_EntryGrid2::Sair1Click);
}

TF_EntryGrid2::~TF_EntryGrid2() = default;

void TF_EntryGrid2::FormCreate(Component*) {}

void TF_EntryGrid2::FormShow(Component*) {
    // MainTable is dereferenced from here on, so a descendant has to set it before the form is
    // shown. A separate MainTableFiltro, if wanted, must be set by then too.
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    // Taken before any filter or sort has changed the text.
    SQL_INICIAL_Filtro = TextoSql(*MainTableFiltro);
    // Lets the window paint before the database work begins.
    Application().ProcessMessages();
    try {
        ApplyRights();
    } catch (...) {
        // The screen shows all the same, with its buttons as designed and the list closed.
        Application().HandleException(std::current_exception());
        return;
    }
    MainTable->Open();
}

// Applies the rights to the buttons first and then copies each button's state to its menu item, so
// the order of the two groups matters. A user who may not update keeps the B_Altera button,
// captioned for viewing.
void TF_EntryGrid2::ApplyRights() {
    const frame::UserRights rights = frame::readUserRights();
    NO_Insert = rights.noInsert;
    NO_Update = rights.noUpdate;
    NO_Delete = rights.noDelete;
    B_Novo->SetEnabled(!NO_Insert);
    B_Exclui->SetEnabled(!NO_Delete);
    B_Altera->SetCaption(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
}

void TF_EntryGrid2::FormDestroy(Component*) {
    // The query is not owned, so it is closed and not deleted; it may also never have been set.
    if (MainTable) MainTable->Close();
}

void TF_EntryGrid2::FormKeyPress(Component*, QChar& key) {
    // Enter moves the focus to the next control like Tab. Clearing the key keeps the focused
    // control from handling it as well.
    if (key != QChar(13)) return;
    key = QChar();
    SelectNext(ActiveControl(), true, true);
}

// --- filter -------------------------------------------------------------------------------------

void TF_EntryGrid2::Filtra(const QString& condicao, bool oculto) {
    // The text before the dialog, compared with its result to tell whether anything changed.
    const QString anterior = TextoSql(*MainTableFiltro);
    QString resultado;
    std::vector<TParametroFiltro> parametros;
    QString criterio;
    QString ordem;
    {
        // The dialog lives only in this block; what is needed from it is copied to the locals
        // above before it is freed, and the query is reopened after that.
        const std::unique_ptr<TF_FiltroGlobal, FreeDeleter> dialogo(
            CreateForm<TF_FiltroGlobal>(&Application()));
        // Points the global at this dialog while it runs. Being declared after the dialog, it is
        // undone first, so the global never refers to a freed form.
        const QScopedValueRollback global(F_FiltroGlobal, dialogo.get());
        // The dialog starts from the SQL taken at show, not from the current text, so a new filter
        // replaces the previous one instead of nesting inside it.
        dialogo->SQL_MAINTABLE = SQL_INICIAL_Filtro;
        dialogo->MemoWhere->SetText(ULTIMO_CRITERIO_Filtro);
        dialogo->CONDICAO_EXTRA = condicao;
        dialogo->ListFieldOrderSelect->Items().Assign(FromCommaText(ULTIMO_ORDER_BY_Filtro));
        resultado = dialogo->Filtro(*MainTableFiltro, oculto);
        parametros = dialogo->ParametersValues;
        criterio = dialogo->MemoWhere->Text();
        ordem = ToCommaText(dialogo->ListFieldOrderSelect->Items().List());
    }
    // Cancel gives the query's own text back: nothing changes.
    if (resultado.compare(anterior, Qt::CaseInsensitive) == 0) return;
    // Remembered only once a changed statement has come back, so a cancelled dialog does not alter
    // what the next one offers.
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    // A condition set through AplicaFiltro stays in force: after AplicaFiltro("X = 1"),
    // B_FiltroClick passes "X = 1" again, so the user's own criteria are added to it rather than
    // replacing it.
    if (oculto) ULTIMA_CONDICAO_EXTRA = condicao;
    BusyCursor ocupado;
    MainTableFiltro->Close();
    MainTableFiltro->SQL().Clear();
    MainTableFiltro->SQL().Add(resultado);
    devolveParametros(*MainTableFiltro, parametros);
    MainTableFiltro->Open();
}

void TF_EntryGrid2::B_FiltroClick(Component*) {
    Filtra(ULTIMA_CONDICAO_EXTRA, false);
}

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao) {
    Filtra(Condicao, true);
}

// --- title sort ---------------------------------------------------------------------------------

void TF_EntryGrid2::OnCliqueTitulo(platform::grid::DBGridColumn& Column) {
    // The query to sort is taken from the clicked column, so it need not be MainTable. A dataset
    // that is not a Query gives null and the click does nothing.
    const platform::data::Field* campo = Column.Field();
    auto* dados = campo ? dynamic_cast<Query*>(campo->DataSet()) : nullptr;
    // A column without a field has nothing to sort by.
    if (!dados) return;
    BusyCursor ocupado;
    // The same quoted form is used to search for the current sort and to write the new one; if
    // they differed, the direction would never toggle.
    const QString nome = QuotedColumnName(Column.FieldName());
    QString texto = dados->SQL().joined();
    // The first click on a column finds no ascending sort for it and gives ASC, the second finds
    // it and gives DESC, and the third again gives ASC. Clicking another column starts at ASC. The
    // search must run before the old sort is cut off below.
    const QString direcao =
        texto.contains(QStringLiteral("ORDER BY ") + nome + kAsc) ? kDesc : kAsc;
    const qsizetype marca = texto.indexOf(kMarcaOrdem);
    if (marca >= 0) {
        // Cuts the earlier sort off instead of wrapping the statement once more. Without dropping
        // the line breaks left at the end, each click would add another empty line. Only a text
        // without the marker is wrapped as an inline view.
        texto.truncate(marca);
        while (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
    } else
        texto = QStringLiteral("SELECT * FROM (") + texto + QStringLiteral(") X");
    // Saved before the SQL is cleared, to be put back once the new text is complete.
    const std::vector<TParametroFiltro> parametros = ParametrosDe(*dados);
    dados->Close();
    dados->SQL().Clear();
    for (const QString& linha : texto.split(QLatin1Char('\n'))) dados->SQL().Add(linha);
    dados->SQL().Add(kMarcaOrdem);
    dados->SQL().Add(QStringLiteral("ORDER BY ") + nome + direcao);
    devolveParametros(*dados, parametros);
    dados->Open();
    // The next filter offers the clicked field, ascending, as its order.
    if (dados == MainTableFiltro) ULTIMO_ORDER_BY_Filtro = nome;
}

// --- refresh of one row ------------------------------------------------------------------------

void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica) {
    // The key's name goes into the SQL as text, since a parameter cannot stand for a column name,
    // so anything but a plain identifier raises before a statement is built.
    if (!frame::IsSqlIdentifier(pChaveUnica))
        throw platform::core::Exception(
            QStringLiteral("Nome de campo chave inválido: %1").arg(pChaveUnica));
    // A separate query leaves the list open on its current row. It wraps the SQL taken at show, so
    // a row that no longer meets the active filter is still found.
    frame::LibraryQuery consulta;
    consulta.SQL().Add(QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro +
                       QStringLiteral(" )"));
    consulta.SQL().Add(QStringLiteral(" WHERE ") + pChaveUnica + QStringLiteral(" = :pChaveUnica"));
    const platform::data::Field& chave = MainTable->FieldByName(pChaveUnica);
    // The key condition is appended last, so the list's own parameters keep their positions. With
    // two list parameters, indexes 0 and 1 are copied from MainTable, and index 2, recognised by
    // its name, gets the current row's key value.
    for (int i = 0; i < consulta.ParamCount(); ++i) {
        platform::data::Param& param = consulta.Params()[i];
        if (param.Name().compare(QStringLiteral("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            param.SetDataType(chave.DataType());
            param.SetValue(chave.Value());
        } else if (i < MainTable->ParamCount()) {
            param.SetDataType(MainTable->Params()[i].DataType());
            param.SetValue(MainTable->Params()[i].Value());
        }
    }
    consulta.Open();
    if (consulta.IsEmpty()) return;
    QVariantList valores;
    // The values carry no names, only the order of the selected fields, which therefore has to
    // agree with that of MainTable.
    for (int i = 0; i < consulta.FieldCount(); ++i) valores << consulta.Fields(i).Value();
    MainTable->RefreshCurrentRecord(valores);
}

// --- buttons ------------------------------------------------------------------------------------

void TF_EntryGrid2::B_AlteraClick(Component*) {}

// Does nothing by itself; it is bound in the constructor so that a descendant's override runs on
// the click.
void TF_EntryGrid2::B_ExcluiClick(Component*) {}

void TF_EntryGrid2::B_PrintClick(Component*) {
    const QString titulo = QStringLiteral("Listagem ") + Caption();
    // Grid takes precedence; the two views are used only when it is null.
    if (!Grid) {
        // The grid toolkit's views print the framework's listing.
        PreviewGridListing(titulo, nullptr, cxGridTV, cxGridBandTV);
        return;
    }
    const std::unique_ptr<TF_Listagem> listagem = std::make_unique<TF_Listagem>();
    // The global refers to this report while it is built and previewed, and is restored before the
    // report is destroyed.
    const QScopedValueRollback global(F_Listagem, listagem.get());
    listagem->CriaRelatorio(Grid);
    listagem->QRLabel1->SetCaption(titulo);
    listagem->Preview();
}

void TF_EntryGrid2::B_SairClick(Component*) {
    Close();
}

void TF_EntryGrid2::Novo1Click(Component*) {
    B_Novo->Click();
}

void TF_EntryGrid2::Altera1Click(Component*) {
    B_Altera->Click();
}

void TF_EntryGrid2::Exclui1Click(Component*) {
    B_Exclui->Click();
}

void TF_EntryGrid2::Filtro1Click(Component*) {
    B_Filtro->Click();
}

void TF_EntryGrid2::Imprime1Click(Component*) {
    B_Print->Click();
}

void TF_EntryGrid2::Sair1Click(Component*) {
    B_Sair->Click();
}

}  // namespace forms
