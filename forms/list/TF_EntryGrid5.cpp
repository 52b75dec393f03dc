/*
 * Runs a list screen around MainTable. Showing it opens the criteria store, reads the user's
 * rights and opens the query; an open, post or delete of MainTable then brings the buttons back in
 * step. Menu items click the matching button, and most copy their enabled state from it.
 * Q_Criterio_Filtro2 carries the filter's criteria from one use to the next until the screen
 * closes, while MainTable stays open until the form is destroyed.
 */
#include "forms/list/TF_EntryGrid5.h"

#include "forms/base/EnterNavigation.h"
#include "forms/base/FormLanguage.h"
#include "forms/filter/QueryMarkers.h"
#include "forms/filter/TF_FiltroGlobal2.h"
#include "forms/report/ListingPreview.h"
#include "frame/global/DatabaseRoutines.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/GridTableView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Create.h"
#include "platform/ui/Edits.h"

#include <QScopedValueRollback>

#include <memory>

namespace forms {

using namespace platform::ui;
using platform::data::DataSet;
using platform::data::Query;

namespace {

const QString kCaptionProperty = QStringLiteral("Caption");
const QString kTextProperty = QStringLiteral("Text");

// Goes by the class name, so a control whose class name contains "Grid" counts as a grid; null
// gives false because the pointer is tested first.
bool IsDataAwareGrid(const Control* control) {
    return control && control->ClassName().contains(QStringLiteral("Grid"));
}

}  // namespace

TF_EntryGrid5::TF_EntryGrid5(Component* owner) : Form(owner), ToolBarFrame(this) {
    SetName(QStringLiteral("F_EntryGrid5"));
    SetCaption(QStringLiteral("<Inserir um Título>"));
    SetBorderStyle(BorderStyle::bsSizeable);
    SetPosition(FormPosition::poScreenCenter);
    SetClientWidth(760);
    SetClientHeight(460);

    MainTable.SetCachedUpdates(true);
    MainTable.SetUpdateObject(&UPD_MainTable);
    DS_MainTable.SetDataSet(&MainTable);

    BuildToolBar();
    BuildMenu();
    BuildTranslations();

    // The handlers are virtual, and a member pointer to a virtual method calls the override, so a
    // screen that overrides one needs no binding of its own.
    bindEvent(OnCreate, this, &TF_EntryGrid5::FormCreate);
    bindEvent(OnShow, this, &TF_EntryGrid5::FormShow);
    bindEvent(OnClose, this, &TF_EntryGrid5::FormClose);
    bindEvent(OnDestroy, this, &TF_EntryGrid5::FormDestroy);
    bindEvent(OnKeyPress, this, &TF_EntryGrid5::FormKeyPress);
    bindClick(B_Altera, this, &TF_EntryGrid5::B_AlteraClick);
    bindClick(B_Exclui, this, &TF_EntryGrid5::B_ExcluiClick);
    bindClick(B_Localiza, this, &TF_EntryGrid5::B_LocalizaClick);
    bindClick(B_Filtro, this, &TF_EntryGrid5::B_FiltroClick);
    bindClick(B_Print, this, &TF_EntryGrid5::B_PrintClick);
    bindClick(B_Sair, this, &TF_EntryGrid5::B_SairClick);
    bindClick(Novo1, this, &TF_EntryGrid5::Novo1Click);
    bindClick(Altera1, this, &TF_EntryGrid5::Altera1Click);
    bindClick(Exclui1, this, &TF_EntryGrid5::Exclui1Click);
    bindClick(Filtro1, this, &TF_EntryGrid5::Filtro1Click);
    bindClick(Imprime1, this, &TF_EntryGrid5::Imprime1Click);
    bindClick(Sair1, this, &TF_EntryGrid5::Sair1Click);
    bindEvent(MainTable.AfterOpen, this, &TF_EntryGrid5::MainTableAfterOpen);
    bindEvent(MainTable.AfterPost, this, &TF_EntryGrid5::MainTableAfterPost);
    bindEvent(MainTable.AfterDelete, this, &TF_EntryGrid5::MainTableAfterDelete);
}

// Detaches the language link and the table events while the members still exist. MainTable is
// destroyed after this body, so a late event from it would otherwise reach a half-destroyed form.
TF_EntryGrid5::~TF_EntryGrid5() {
    siLang_F_EntryGrid5.StopFollowing();
    MainTable.AfterOpen = nullptr;
    MainTable.AfterPost = nullptr;
    MainTable.AfterDelete = nullptr;
}

void TF_EntryGrid5::BuildToolBar() {
    // The tool-bar frame sits on the template panel.
    Template_Panel1 = Create<Panel>(this, "Template_Panel1", this);
    Template_Panel1->SetAlign(Align::alTop);
    Template_Panel1->SetBevelOuter(BevelKind::bvNone);
    Panel_ToolBar->SetParent(Template_Panel1);
    Template_Panel1->SetHeight(Panel_ToolBar->Height());

    B_Novo = Create<SpeedButton>(this, "B_Novo", ToolBar1, "&Novo", "Cria um novo registro");
    B_Altera =
        Create<SpeedButton>(this, "B_Altera", ToolBar1, "&Altera", "Altera o registro corrente");
    B_Exclui =
        Create<SpeedButton>(this, "B_Exclui", ToolBar1, "&Exclui", "Exclui o registro corrente");
    ToolBar1->AddSeparator();
    B_Localiza =
        Create<SpeedButton>(this, "B_Localiza", ToolBar1, "&Localiza", "Localiza um registro");
    B_Pesquisa_Principal = Create<SpeedButton>(this, "B_Pesquisa_Principal", ToolBar1, "&Pesquisa");
    B_Pesquisa_Principal->SetVisible(false);
    B_Filtro = Create<SpeedButton>(this, "B_Filtro", ToolBar1, "&Filtro", "Filtra os dados");
    B_Print = Create<SpeedButton>(this, "B_Print", ToolBar1, "&Imprime",
                                  "Imprime relatório de conferência");
    ToolBar1->AddSeparator();
    B_Sair = Create<SpeedButton>(this, "B_Sair", ToolBar1, "&Sair", "Fechar a janela");
}

void TF_EntryGrid5::BuildMenu() {
    PopupMenu1 = Create<PopupMenu>(this, "PopupMenu1");
    Novo1 = Create<MenuItem>(this, "Novo1", PopupMenu1, "&Novo", ShortCut(VK_INSERT));
    Altera1 = Create<MenuItem>(this, "Altera1", PopupMenu1, "&Altera", ShortCut(VK_RETURN, ssAlt));
    Exclui1 = Create<MenuItem>(this, "Exclui1", PopupMenu1, "&Exclui", ShortCut(VK_DELETE, ssCtrl));
    N1 = Create<MenuItem>(this, "N1", PopupMenu1, "-");
    Filtro1 = Create<MenuItem>(this, "Filtro1", PopupMenu1, "&Filtro", ShortCut('F', ssCtrl));
    Imprime1 = Create<MenuItem>(this, "Imprime1", PopupMenu1, "&Imprime", ShortCut('P', ssCtrl));
    N2 = Create<MenuItem>(this, "N2", PopupMenu1, "-");
    Sair1 = Create<MenuItem>(this, "Sair1", PopupMenu1, "&Sair", ShortCut(VK_F4, ssAlt));
    SetPopupMenu(PopupMenu1);
}

void TF_EntryGrid5::BuildTranslations() {
    struct Captions {
        std::initializer_list<const char*> components;
        QString portuguese, spanish, english;
    };
    // One row can serve a button and its menu item, so both read alike in each language. The names
    // must match those given in BuildToolBar and BuildMenu, since captions are registered by
    // component name.
    const Captions captions[] = {
        {{"B_Novo", "Novo1"},
         QStringLiteral("&Novo"),
         QStringLiteral("&Nuevo"),
         QStringLiteral("&New")},
        {{"B_Altera", "Altera1"},
         QStringLiteral("&Altera"),
         QStringLiteral("&Edita"),
         QStringLiteral("&Edit")},
        {{"B_Exclui", "Exclui1"},
         QStringLiteral("&Exclui"),
         QStringLiteral("&Borra"),
         QStringLiteral("&Delete")},
        {{"B_Localiza"},
         QStringLiteral("&Localiza"),
         QStringLiteral("En&contra"),
         QStringLiteral("&Find")},
        {{"B_Filtro", "Filtro1"},
         QStringLiteral("&Filtro"),
         QStringLiteral("&Filtro"),
         QStringLiteral("&Filter")},
        {{"B_Print", "Imprime1"},
         QStringLiteral("&Imprime"),
         QStringLiteral("&Imprime"),
         QStringLiteral("&Print")},
        {{"B_Sair", "Sair1"},
         QStringLiteral("&Sair"),
         QStringLiteral("&Salir"),
         QStringLiteral("E&xit")},
    };
    for (const Captions& entry : captions) {
        for (const char* component : entry.components)
            siLang_F_EntryGrid5.Add(QString::fromLatin1(component), kCaptionProperty,
                                    entry.portuguese, entry.spanish, entry.english);
    }
    siLang_F_EntryGrid5.Add(QStringLiteral("IDS_0"), kTextProperty, QStringLiteral("Listagem "),
                            QStringLiteral("Listado"), QStringLiteral("Report"));
    followLibraryLanguage(siLang_F_EntryGrid5, *this);
}

void TF_EntryGrid5::FormCreate(Component*) {}

// Rights are read before MainTable opens because AfterOpen already sets the buttons from them. The
// last call sets them again, so they are right even when a screen replaces MainTableAfterOpen
// without calling the base.
void TF_EntryGrid5::FormShow(Component*) {
    Q_Criterio_Filtro2.Open();
    Application().ProcessMessages();
    ReadRights();
    MainTable.Open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::ReadRights() {
    const frame::UserRights rights = frame::readUserRights();
    NO_Insert = rights.noInsert;
    NO_Update = rights.noUpdate;
    NO_Delete = rights.noDelete;
}

// Closing the criteria ends the memory of the last filter; MainTable is left open here and closed
// in FormDestroy.
void TF_EntryGrid5::FormClose(Component*, CloseAction&) {
    Q_Criterio_Filtro2.Close();
}

void TF_EntryGrid5::FormDestroy(Component*) {
    MainTable.Close();
}

// Handles Enter (character 13) and leaves other keys alone. Outside a grid the key is cleared so
// that the control does not process it as well, and focus moves forward to the next tab stop.
void TF_EntryGrid5::FormKeyPress(Component*, QChar& key) {
    if (key != QChar(13)) return;
    Control* control = ActiveControl();
    if (IsDataAwareGrid(control)) {
        // In a grid Enter moves to the next column and the key goes on to the grid.
        HandleEnterKey(*this, key);
        return;
    }
    key = QChar();
    SelectNext(control, true, true);
}

// Menu items come last because they copy the buttons' final state. With three rows, visible
// buttons and NO_Delete set, B_Altera and B_Print are enabled while B_Exclui and Exclui1 are
// disabled.
void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->SetEnabled(!NO_Insert);
    const bool hasRow = MainTable.Active() && MainTable.RecordCount() > 0;
    if (hasRow) {
        if (B_Altera->Visible()) B_Altera->SetEnabled(true);
        if (B_Print->Visible()) B_Print->SetEnabled(true);
        if (B_Exclui->Visible() && !NO_Delete) B_Exclui->SetEnabled(true);
        if (NO_Delete) B_Exclui->SetEnabled(false);
    } else {
        // A hidden button is skipped and keeps its enabled state, which its menu item then copies
        // below.
        for (SpeedButton* button : {B_Altera, B_Exclui, B_Print})
            if (button->Visible()) button->SetEnabled(false);
    }
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    Imprime1->SetEnabled(B_Print->Enabled());
}

void TF_EntryGrid5::B_LocalizaClick(Component*) {
    SetActiveControl(nullptr);
}

void TF_EntryGrid5::B_AlteraClick(Component*) {}

void TF_EntryGrid5::B_ExcluiClick(Component*) {}

void TF_EntryGrid5::B_FiltroClick(Component*) {
    // The dialog is freed when the filter ends, also on error; F_FiltroGlobal2 names it meanwhile.
    const std::unique_ptr<TF_FiltroGlobal2, FreeDeleter> dialog(CreateForm<TF_FiltroGlobal2>(this));
    // Declared after dialog, so it is undone first: F_FiltroGlobal2 gets its old value back before
    // the form it points to is freed.
    const QScopedValueRollback open(F_FiltroGlobal2, dialog.get());
    // The dialog starts from the remembered criteria. They are copied back only on OK, so a
    // cancelled filter leaves the earlier ones in place.
    CopiaCriterios(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
    F_FiltroGlobal2->Filtro(MainTable);
    if (F_FiltroGlobal2->OK) CopiaCriterios(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
}

// Reopening Destino is what empties it, so an inactive source leaves it open with no rows. Walking
// Origem leaves it at its end, so its current row is lost.
void TF_EntryGrid5::CopiaCriterios(DataSet& Destino, DataSet& Origem) {
    Destino.Close();
    Destino.Open();
    if (!Origem.Active()) return;
    for (Origem.First(); !Origem.Eof(); Origem.Next()) {
        Destino.Append();
        // Fields are matched by position, not by name, up to the shorter record: with 6
        // destination and 4 source fields, 0 to 3 are copied.
        const int count = std::min(Destino.FieldCount(), Origem.FieldCount());
        for (int i = 0; i < count; ++i) Destino.Fields(i).SetValue(Origem.Fields(i).Value());
        Destino.Post();
    }
}

void TF_EntryGrid5::B_PrintClick(Component*) {
    PreviewGridListing(siLang_F_EntryGrid5.Text(QStringLiteral("IDS_0"), kTextProperty) + Caption(),
                       Grid, cxGridTV, cxGridBandTV);
}

void TF_EntryGrid5::B_SairClick(Component*) {
    Close();
}

// Goes through the button's Click, like the other menu handlers below, so whatever is bound to the
// button also serves the shortcut.
void TF_EntryGrid5::Novo1Click(Component*) {
    B_Novo->Click();
}

void TF_EntryGrid5::Altera1Click(Component*) {
    B_Altera->Click();
}

void TF_EntryGrid5::Exclui1Click(Component*) {
    B_Exclui->Click();
}

void TF_EntryGrid5::Filtro1Click(Component*) {
    B_Filtro->Click();
}

void TF_EntryGrid5::Imprime1Click(Component*) {
    B_Print->Click();
}

void TF_EntryGrid5::Sair1Click(Component*) {
    B_Sair->Click();
}

// An open, a post or a delete can change whether there are rows, so each of the three events
// refreshes the buttons.
void TF_EntryGrid5::MainTableAfterOpen(DataSet&) {
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost(DataSet&) {
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete(DataSet&) {
    Ativa_Desativa_Botoes();
}

// Rewrites the tail of the query's SQL and runs it again, so a new click replaces the earlier
// sort. A column without a field, or whose data set is not a Query, is ignored.
void TF_EntryGrid5::CliqueTitulo(platform::grid::DBGridColumn& Column) {
    BusyCursor busy;
    const platform::data::Field* field = Column.Field();
    auto* query = field ? dynamic_cast<Query*>(field->DataSet()) : nullptr;
    if (!query) return;
    const QString fieldName = Column.FieldName();
    platform::data::TextLines& sql = query->SQL();
    // Looked up on the whole text before the cut below; a missing marker is added ahead of the
    // sort marker, because WHERE must precede ORDER BY.
    const bool hasWhereMarker = sql.Text().contains(kClausulaWhere);
    const int sortLine = LastMarkerLine(sql, kClausulaOrderBy);
    if (sortLine > 0) sql = sql.mid(0, sortLine);
    if (!hasWhereMarker) sql.Add(kClausulaWhere);
    sql.Add(kClausulaOrderBy);
    sql.Add(QStringLiteral("ORDER BY ") + QuotedIdentifier(fieldName));
    query->Close();
    query->Open();
}

}  // namespace forms
