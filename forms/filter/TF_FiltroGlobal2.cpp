/*
 * Runs a modal dialog in which the user builds filter rows, then rewrites and reopens the caller's
 * query with them. The rows live in Q_Criterio, an in-memory dataset that the grid controls edit
 * through DS_Criterio. Filtro drives it all: it captures the query's fields and parameter values,
 * shows the form, reads the rows back, has them composed into SQL and tries that on QryTeste. The
 * caller's query is touched only after the trial succeeds, and OK tells the caller whether it was.
 * ParametersValues carries the parameter values from the original statement to both the trial and
 * the final one, by position.
 */
#include "forms/filter/TF_FiltroGlobal2.h"

#include "forms/filter/QueryMarkers.h"
#include "forms/filter/TestRun.h"
#include "platform/data/QuietWalk.h"
#include "platform/ui/Create.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>

#include <algorithm>

namespace forms {

using namespace platform::ui;
using platform::data::DataSet;
using platform::data::Field;
using platform::data::Query;

namespace {

// Widths of the criteria columns, shared by the header labels and the grid's controls.
constexpr int kConectorWidth = 60;
constexpr int kCampoWidth = 190;
constexpr int kOperadorWidth = 120;
constexpr int kValorWidth = 150;
constexpr int kSpacing = 6;
// Where the first control of a grid row starts: the grid's border and the panel's margin.
constexpr int kRowIndent = 7;

const QString kErroCriterio = QStringLiteral("Erro no Critério de Seleção!");
// QChar(13) breaks the message into two lines.
const QString kDataInvalida =
    QStringLiteral("Data Inválida!") + QChar(13) + QStringLiteral("Formato válido : DD/MM/AAAA");

// Tells the SQL composer how to treat a field's values. An unknown field (null) counts as text,
// and whatever is neither text nor date falls through to Number, so a new field type lands there
// unless it gets its own test.
CriterionFieldKind KindOf(const Field* field) {
    if (!field) return CriterionFieldKind::Text;
    if (platform::data::isTextType(field->DataType())) return CriterionFieldKind::Text;
    if (platform::data::isDateType(field->DataType())) return CriterionFieldKind::DateTime;
    return CriterionFieldKind::Number;
}

}  // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(Component* owner) : Form(owner), ToolBarFrame(this) {
    SetName(QStringLiteral("F_FiltroGlobal2"));
    SetCaption(QStringLiteral("Filtro"));
    SetBorderStyle(BorderStyle::bsSingle);
    SetPosition(FormPosition::poScreenCenter);

    B_OK = Create<SpeedButton>(this, "B_OK", ToolBar1, "&OK");
    B_Cancela = Create<SpeedButton>(this, "B_Cancela", ToolBar1, "&Cancela");

    // The dataset must exist before the controls are built, because they bind to its fields
    // through DS_Criterio.
    Q_Criterio.CreateDataSet();
    DS_Criterio.SetDataSet(&Q_Criterio);

    BuildHeader();
    BuildCriteriaGrid();
    // 7 + 60 + 190 + 120 + 300 + 30 + 30 gives 737: the value column counts twice because a row
    // has two value edits.
    SetClientWidth(kRowIndent + kConectorWidth + kCampoWidth + kOperadorWidth + 2 * kValorWidth +
                   5 * kSpacing + 30);
    // Adds up the heights of the parts, so it has to come after both Build methods have created
    // them.
    SetClientHeight(Panel_ToolBar->Height() + Panel1->Height() + DBCtrlGrid1->Height());

    bindClick(B_OK, this, &TF_FiltroGlobal2::B_OK1Click);
    bindClick(B_Cancela, this, &TF_FiltroGlobal2::B_Cancela1Click);
    bindEvent(Q_Criterio.AfterInsert, this, &TF_FiltroGlobal2::Q_CriterioAfterInsert);
    bindClick(DBEdit1, this, &TF_FiltroGlobal2::DBEdit1Click);
    bindClick(DBEdit2, this, &TF_FiltroGlobal2::DBEdit2Click);
    // The second edit refreshes its read-only state on double click and on entry as well, so
    // reaching it with the keyboard also applies the rule for ENTRE.
    bindEvent(DBEdit2->OnDblClick, this, &TF_FiltroGlobal2::DBEdit2Click);
    bindEvent(DBEdit2->OnEnter, this, &TF_FiltroGlobal2::DBEdit2Click);
    bindEvent(DBComboBox2->OnChange, this, &TF_FiltroGlobal2::DBComboBox2Change);
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() {
    // Q_Criterio is a member and outlives this body; without its handler, nothing it does while
    // being destroyed can call back into the form.
    Q_Criterio.AfterInsert = nullptr;
}

// Lays the titles over the grid's columns: column 0 is the connector, which has no title of its
// own, and column 3 stretches over both value edits. The widths must stay equal to those used in
// BuildCriteriaGrid or the titles drift from their controls.
void TF_FiltroGlobal2::BuildHeader() {
    Panel1 = Create<Panel>(this, "Panel1", this);
    Panel1->SetAlign(Align::alTop);
    Panel1->SetHeight(48);
    Panel1->SetBevelOuter(BevelKind::bvNone);

    Label1 = Create<Label>(this, "Label1", Panel1, "Critério de Seleção");
    Label1->SetFontBold(true);
    Label2 = Create<Label>(this, "Label2", Panel1, "Campo");
    Label3 = Create<Label>(this, "Label3", Panel1, "Operador");
    Label4 = Create<Label>(this, "Label4", Panel1, "Valor");
    DBNavigator1 = Create<DBNavigator>(this, "DBNavigator1", Panel1);
    DBNavigator1->SetDataSource(&DS_Criterio);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(kRowIndent, 4, 8, 2);
    grid->setHorizontalSpacing(kSpacing);
    grid->setVerticalSpacing(2);
    grid->addWidget(Label1->Widget(), 0, 0, 1, 3);
    grid->addWidget(DBNavigator1->Widget(), 0, 3, 1, 1, Qt::AlignRight);
    grid->setColumnMinimumWidth(0, kConectorWidth);
    grid->addWidget(Label2->Widget(), 1, 1);
    grid->setColumnMinimumWidth(1, kCampoWidth);
    grid->addWidget(Label3->Widget(), 1, 2);
    grid->setColumnMinimumWidth(2, kOperadorWidth);
    grid->addWidget(Label4->Widget(), 1, 3);
    grid->setColumnStretch(3, 1);
    Panel1->SetContentLayout(grid);
}

// Puts the five controls of a row on the grid in the order of the header's columns: connector,
// field, operator, first value, second value.
void TF_FiltroGlobal2::BuildCriteriaGrid() {
    DBCtrlGrid1 = Create<DBCtrlGrid>(this, "DBCtrlGrid1", this);
    DBCtrlGrid1->SetAlign(Align::alClient);

    // The grid lines its controls up in the widths they have when they are put on it.
    auto onGrid = [this](auto* control, const QString& field, int width) {
        // The width has to be set before the parent for the grid to place the control correctly.
        control->SetWidth(width);
        control->SetParent(DBCtrlGrid1);
        control->SetDataSource(&DS_Criterio);
        control->SetDataField(field);
        return control;
    };
    auto combo = [&](const QString& name, const QString& field, int width) {
        auto* created = Create<DBComboBox>(this, name);
        created->SetStyle(ComboStyle::csDropDownList);
        return onGrid(created, field, width);
    };
    auto edit = [&](const QString& name, const QString& field) {
        return onGrid(Create<DBEdit>(this, name), field, kValorWidth);
    };
    DBComboBox3 = combo(QStringLiteral("DBComboBox3"), QStringLiteral("CONECTOR"), kConectorWidth);
    DBComboBox3->Items().Assign({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox1 = combo(QStringLiteral("DBComboBox1"), QStringLiteral("CAMPO"), kCampoWidth);
    DBComboBox2 = combo(QStringLiteral("DBComboBox2"), QStringLiteral("OPERADOR"), kOperadorWidth);
    // These words are stored in OPERADOR as they stand, and the handlers below compare against
    // "NULO" and "ENTRE" literally, so changing one here means changing it there too.
    DBComboBox2->Items().Assign(
        {QStringLiteral("CONTENDO"), QStringLiteral("DENTRO"), QStringLiteral("DIFERENTE"),
         QStringLiteral("ENTRE"), QStringLiteral("FINALIZADO"), QStringLiteral("IGUAL"),
         QStringLiteral("INICIADO"), QStringLiteral("MAIOR"), QStringLiteral("MAIOR IGUAL"),
         QStringLiteral("MENOR"), QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")});
    // Twelve rows show all twelve operators without scrolling.
    DBComboBox2->SetDropDownCount(12);
    DBEdit1 = edit(QStringLiteral("DBEdit1"), QStringLiteral("VALOR1"));
    DBEdit2 = edit(QStringLiteral("DBEdit2"), QStringLiteral("VALOR2"));
    DBCtrlGrid1->SetDataSource(&DS_Criterio);
}

void TF_FiltroGlobal2::B_OK1Click(Component*) {
    SetModalResult(mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click(Component*) {
    SetModalResult(mrCancel);
}

// Gives a new row its starting values, so the user often needs to type only a value. CAMPO gets
// the default only while it is empty; the connector and operator are set regardless.
void TF_FiltroGlobal2::Q_CriterioAfterInsert(DataSet& dataSet) {
    dataSet.FieldByName(QStringLiteral("CONECTOR")).SetAsString(QStringLiteral("E"));
    dataSet.FieldByName(QStringLiteral("OPERADOR")).SetAsString(QStringLiteral("IGUAL"));
    Field& campo = dataSet.FieldByName(QStringLiteral("CAMPO"));
    if (campo.AsString().isEmpty()) campo.SetAsString(CampoDefault);
}

// NULO takes no value, so the first edit is locked while the current row has that operator. One
// control serves every row, hence the state is worked out again from the row rather than kept.
void TF_FiltroGlobal2::DBEdit1Click(Component*) {
    const bool nulo =
        Q_Criterio.FieldByName(QStringLiteral("OPERADOR")).AsString() == QStringLiteral("NULO");
    DBEdit1->SetReadOnly(nulo);
    DBEdit1->Widget()->setCursor(nulo ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

// The second value exists only for ENTRE; with any other operator the edit is locked.
void TF_FiltroGlobal2::DBEdit2Click(Component*) {
    const bool entre =
        Q_Criterio.FieldByName(QStringLiteral("OPERADOR")).AsString() == QStringLiteral("ENTRE");
    DBEdit2->SetReadOnly(!entre);
    DBEdit2->Widget()->setCursor(entre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

// Drops values the new operator has no use for. Going from ENTRE to MAIOR clears VALOR2 and keeps
// VALOR1, going to NULO clears both, and going to ENTRE clears nothing.
void TF_FiltroGlobal2::DBComboBox2Change(Component*) {
    // Fields may be written only while the row is being edited or inserted; a change event in
    // another state is ignored.
    if (Q_Criterio.State() != platform::data::dsEdit &&
        Q_Criterio.State() != platform::data::dsInsert)
        return;
    const QString operador = DBComboBox2->Text();
    if (operador == QStringLiteral("NULO")) {
        Q_Criterio.FieldByName(QStringLiteral("VALOR1")).Clear();
        Q_Criterio.FieldByName(QStringLiteral("VALOR2")).Clear();
    } else if (operador != QStringLiteral("ENTRE")) {
        Q_Criterio.FieldByName(QStringLiteral("VALOR2")).Clear();
    }
}

QList<Criterion> TF_FiltroGlobal2::ReadCriteria() {
    QList<Criterion> criteria;
    // A row still being edited must be settled before the walk moves through the dataset.
    Q_Criterio.CheckBrowseMode();
    platform::data::walkRowsQuietly(Q_Criterio, [&] {
        // The initializer is positional: connector, field, operator, first value, second value.
        criteria << Criterion{Q_Criterio.FieldByName(QStringLiteral("CONECTOR")).AsString(),
                              Q_Criterio.FieldByName(QStringLiteral("CAMPO")).AsString(),
                              Q_Criterio.FieldByName(QStringLiteral("OPERADOR")).AsString(),
                              Q_Criterio.FieldByName(QStringLiteral("VALOR1")).AsString(),
                              Q_Criterio.FieldByName(QStringLiteral("VALOR2")).AsString()};
    });
    return criteria;
}

// Copies the saved values by index, up to the shorter of the two lists: with two saved values and
// three parameters, the third is left as it is. A null value clears the parameter instead of being
// assigned.
void TF_FiltroGlobal2::SetParameters(Query& query) const {
    const int count = std::min(query.ParamCount(), static_cast<int>(ParametersValues.size()));
    for (int i = 0; i < count; ++i) {
        const QVariant& value = ParametersValues.at(i);
        if (!value.isValid() || value.isNull())
            query.Params()[i].Clear();
        else
            query.Params()[i].SetValue(value);
    }
}

void TF_FiltroGlobal2::ShowCriteriaError() {
    MessageDlg(kErroCriterio, MsgDlgType::mtError, mbOK);
}

bool TF_FiltroGlobal2::TestaCriterio(const QStringList& sql) {
    try {
        // Parameters by position: the list's own, in its order.
        RunTestStatement(QryTeste, sql, [this](Query& query) { SetParameters(query); });
    } catch (...) {
        // A statement the database rejects only fails the test.
        return false;
    }
    return true;
}

void TF_FiltroGlobal2::Filtro(Query& MTable) {
    // Reset first, so each early return below reports that nothing was applied.
    OK = false;
    // The filter section replaces the one after the WHERE marker; a query without the marker
    // gets one after its text. Whether the statement is sound is for the test query to say.
    const QuerySections sections = SplitQuerySections(MTable.SQL());

    DBComboBox1->Items().Assign(MTable.FieldNames());
    CampoDefault = MTable.FieldCount() > 0 ? MTable.Fields(0).FieldName() : QString();
    ParametersValues.clear();
    // Saved before the SQL is replaced, to be bound again to the trial and to the new statement.
    for (int i = 0; i < MTable.ParamCount(); ++i) ParametersValues << MTable.Params()[i].Value();

    // Created only when inactive; nothing here empties it, so criteria from an earlier call on
    // this form are offered again.
    if (!Q_Criterio.Active()) Q_Criterio.CreateDataSet();
    Q_Criterio.First();
    if (ShowModal() != mrOk) {
        ParametersValues.clear();
        return;
    }

    const QList<Criterion> criteria = ReadCriteria();
    // The composer asks for the kind of each field by name, and a name the query lacks is treated
    // as text.
    const ComposedCriteria composed = ComposeCriteria(
        criteria, [&MTable](const QString& campo) { return KindOf(MTable.FindField(campo)); });
    if (composed.fault == CriteriaFault::InvalidDate) {
        MessageDlg(kDataInvalida, MsgDlgType::mtError, mbOK);
        ParametersValues.clear();
        return;
    }
    // Without criteria the filter section goes: the query's base text and its sort remain.
    const QStringList working = sections.base + composed.lines;
    QStringList test = working;
    // The impossible condition keeps the trial from fetching rows. With no criteria there is no
    // condition to extend, so it opens the WHERE itself; otherwise it is joined with AND.
    test << (criteria.isEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    // The trial runs only when composing found no fault. Otherwise, or when the trial fails, the
    // list's query keeps its statement and its open rows.
    if (composed.fault == CriteriaFault::None && TestaCriterio(test)) {
        MTable.Close();
        MTable.SQL() = working + sections.sort;
        // Bound after the new SQL is in place and before opening.
        SetParameters(MTable);
        MTable.Open();
        OK = true;
    } else {
        ShowCriteriaError();
    }
    ParametersValues.clear();
}

}  // namespace forms
