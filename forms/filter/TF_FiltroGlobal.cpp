/*
 * Composes a filtered and ordered SELECT around a list's SQL and proves it by running it without
 * fetching rows. Filtro takes over the query's fields and parameters, then either shows the dialog
 * or calls B_OKClick directly. The operator buttons append text fragments to MemoWhere, and the
 * second tab moves field names between two lists. B_OKClick joins memo, CONDICAO_EXTRA and order
 * into ResultCommand, which Filtro returns. SQL_MAINTABLE and CONDICAO_EXTRA are not set here, so
 * the caller must fill them before Filtro runs.
 */
#include "forms/filter/TF_FiltroGlobal.h"

#include "forms/filter/CommaText.h"
#include "forms/filter/CriteriaSql.h"
#include "forms/filter/CriterionCheck.h"
#include "forms/filter/TestRun.h"
#include "forms/lookup/LookupStatement.h"
#include "frame/exports/ExportBoundary.h"
#include "platform/core/Exception.h"
#include "platform/data/Field.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Create.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace forms {

using namespace platform::ui;
using platform::data::Query;

TF_FiltroGlobal* F_FiltroGlobal = nullptr;

namespace {

// Goes in front of the composed order by; to the database it is just a comment.
const QString kMarcaOrdem = QStringLiteral("/* Clausula ORDER BY */");
// The leading blank is part of the suffix. Filtro, AjustaDesc and the add and remove handlers all
// recognise or build descending items with this constant, so it must stay the same for all of
// them.
const QString kDesc = QStringLiteral(" desc");

// Shows the test-failure message with its reason as the third line; the action ends there.
[[noreturn]] void recusaFiltro(const QString& motivo) {
    MessageDlg(QStringLiteral("Erro no filtro!") + QChar(13) +
                   QStringLiteral("Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.") +
                   QChar(13) + motivo,
               MsgDlgType::mtError, mbOK);
    // Abort leaves by an exception, which is what makes the noreturn promise hold and lets callers
    // go on without a return after a refusal.
    Abort();
}

}  // namespace

QString TextoSql(const Query& query) {
    QString text;
    for (const QString& line : query.SQL()) text += line + QStringLiteral("\r\n");
    return text;
}

// Takes copies, so later changes to the query's parameters do not reach the list. The values are
// given in the member order of TParametroFiltro: value, name, type.
std::vector<TParametroFiltro> ParametrosDe(Query& query) {
    std::vector<TParametroFiltro> parametros;
    for (int i = 0; i < query.ParamCount(); ++i) {
        const platform::data::Param& param = query.Params()[i];
        parametros.push_back({param.Value(), param.Name(), param.DataType()});
    }
    return parametros;
}

// Creates the controls first, then lays them out, then binds the clicks. BuildLayout and the
// bindings dereference the control pointers, so a new control must be created before either of
// them uses it.
TF_FiltroGlobal::TF_FiltroGlobal(Component* owner) : Form(owner), ToolBarFrame(this) {
    SetName(QStringLiteral("F_FiltroGlobal"));
    SetCaption(QStringLiteral("Filtro"));
    SetBorderStyle(BorderStyle::bsDialog);
    SetPosition(FormPosition::poScreenCenter);
    SetClientWidth(600);
    SetClientHeight(400);

    B_OK = Create<SpeedButton>(this, "B_OK", ToolBar1, "&OK");
    B_Cancela = Create<SpeedButton>(this, "B_Cancela", ToolBar1, "&Cancela");

    PageControl1 = Create<PageControl>(this, "PageControl1", this);
    PageControl1->SetAlign(Align::alClient);
    TabSheet1 = new TabSheet(this, PageControl1);
    TabSheet1->SetName(QStringLiteral("TabSheet1"));
    TabSheet1->SetCaption(QStringLiteral("Critério de Seleção"));
    TabSheet2 = new TabSheet(this, PageControl1);
    TabSheet2->SetName(QStringLiteral("TabSheet2"));
    TabSheet2->SetCaption(QStringLiteral("Classificação"));

    ListFieldWhere = Create<ListBox>(this, "ListFieldWhere", TabSheet1);
    // Sorting means an item's index is not the field's position in the query, so handlers read the
    // name from the list instead of indexing the query's fields.
    ListFieldWhere->SetSorted(true);
    MemoWhere = Create<Memo>(this, "MemoWhere", TabSheet1);
    SpeedButton1 = Create<SpeedButton>(this, "SpeedButton1", TabSheet1, "&Limpar");
    SpeedButton2 = Create<SpeedButton>(this, "SpeedButton2", TabSheet1, "&Restaurar");
    GroupBox1 = Create<GroupBox>(this, "GroupBox1", TabSheet1);
    GroupBox1->SetCaption(QStringLiteral("Operadores"));
    // The operator lambdas run at click time, so each one sees the field selected at that moment.
    SpeedButton3 = OperatorButton("SpeedButton3", "=", "Igual", [this] {
        return Expressao(QStringLiteral("Valor igual a"), "=");
    });
    SpeedButton6 = OperatorButton("SpeedButton6", "<>", "Diferente", [this] {
        return Expressao(QStringLiteral("Diferente de"), QStringLiteral("<>"));
    });
    SpeedButton14 = OperatorButton("SpeedButton14", "<", "Menor", [this] {
        return Expressao(QStringLiteral("Menor que"), QStringLiteral("<"));
    });
    SpeedButton16 = OperatorButton("SpeedButton16", ">", "Maior", [this] {
        return Expressao(QStringLiteral("Maior que"), QStringLiteral(">"));
    });
    SpeedButton13 = OperatorButton("SpeedButton13", "<=", "Menor ou Igual", [this] {
        return Expressao(QStringLiteral("Menor ou igual a"), QStringLiteral("<="));
    });
    SpeedButton15 = OperatorButton("SpeedButton15", ">=", "Maior ou Igual", [this] {
        return Expressao(QStringLiteral("Maior ou igual a"), QStringLiteral(">="));
    });
    SpeedButton9 = OperatorButton("SpeedButton9", "E", {}, [] { return QStringLiteral(" AND "); });
    SpeedButton8 = OperatorButton("SpeedButton8", "OU", {}, [] { return QStringLiteral(" OR "); });
    SpeedButton4 = OperatorButton("SpeedButton4", "(", "Abre Parênteses",
                                  [] { return QStringLiteral(" ( "); });
    SpeedButton5 = OperatorButton("SpeedButton5", ")", "Fecha Parênteses",
                                  [] { return QStringLiteral(" ) "); });
    SpeedButton7 =
        OperatorButton("SpeedButton7", "Iniciado por", {}, [this] { return ExpressaoLike(1); });
    SpeedButton11 =
        OperatorButton("SpeedButton11", "Contendo", {}, [this] { return ExpressaoLike(2); });
    SpeedButton10 =
        OperatorButton("SpeedButton10", "Finalizado por", {}, [this] { return ExpressaoLike(3); });
    // Created without OperatorButton because its handler asks for two values and appends to the
    // memo itself.
    SpeedButton12 = Create<SpeedButton>(this, "SpeedButton12", GroupBox1, "Período");

    ListFieldOrder = Create<ListBox>(this, "ListFieldOrder", TabSheet2);
    ListFieldOrder->SetSorted(true);
    ListFieldOrderSelect = Create<ListBox>(this, "ListFieldOrderSelect", TabSheet2);
    ckDesc = Create<CheckBox>(this, "ckDesc", TabSheet2, "Decrescente");
    B_adiciona = Create<Button>(this, "B_adiciona", TabSheet2, "&Adiciona >>");
    B_Remove = Create<Button>(this, "B_Remove", TabSheet2, "<< &Remove");

    BuildLayout();

    bindClick(B_OK, this, &TF_FiltroGlobal::B_OKClick);
    bindClick(B_Cancela, this, &TF_FiltroGlobal::B_CancelaClick);
    bindClick(SpeedButton1, this, &TF_FiltroGlobal::SpeedButton1Click);
    bindClick(SpeedButton2, this, &TF_FiltroGlobal::SpeedButton2Click);
    bindClick(SpeedButton12, this, &TF_FiltroGlobal::SpeedButton12Click);
    bindClick(B_adiciona, this, &TF_FiltroGlobal::B_adicionaClick);
    bindClick(B_Remove, this, &TF_FiltroGlobal::B_RemoveClick);
    // A double click shares the handler of the matching button, so both ways of moving a field
    // behave alike.
    bindEvent(ListFieldOrder->OnDblClick, this, &TF_FiltroGlobal::B_adicionaClick);
    bindEvent(ListFieldOrderSelect->OnDblClick, this, &TF_FiltroGlobal::B_RemoveClick);
}

SpeedButton* TF_FiltroGlobal::OperatorButton(const char* name, const QString& caption,
                                             const QString& hint,
                                             std::function<QString()> fragment) {
    auto* button = Create<SpeedButton>(this, QString::fromLatin1(name), GroupBox1, caption, hint);
    // The fragment is captured by value because the parameter is gone by the time of the click. If
    // it throws, as FormataValor does through Abort on a bad date, Acrescenta is not reached and
    // the memo stays as it was.
    button->OnClick = [this, fragment](Component*) { Acrescenta(fragment()); };
    return button;
}

void TF_FiltroGlobal::BuildLayout() {
    auto* operadores = new QGridLayout;
    operadores->setContentsMargins(8, 8, 8, 8);
    const SpeedButton* order[] = {SpeedButton3,  SpeedButton6,  SpeedButton14, SpeedButton16,
                                  SpeedButton13, SpeedButton15, SpeedButton9,  SpeedButton8,
                                  SpeedButton4,  SpeedButton5};
    // Fills two columns row by row: index 5, SpeedButton15, lands in row 2, column 1. The ten
    // entries take rows 0 to 4, so the wide buttons start at row 5; changing the array means
    // changing the loop bound and those rows too.
    for (int i = 0; i < 10; ++i) operadores->addWidget(order[i]->Widget(), i / 2, i % 2);
    operadores->addWidget(SpeedButton7->Widget(), 5, 0, 1, 2);
    operadores->addWidget(SpeedButton11->Widget(), 6, 0, 1, 2);
    operadores->addWidget(SpeedButton10->Widget(), 7, 0, 1, 2);
    operadores->addWidget(SpeedButton12->Widget(), 8, 0, 1, 2);
    GroupBox1->SetContentLayout(operadores);

    auto* criterio = new QGridLayout;
    criterio->setContentsMargins(8, 8, 8, 8);
    auto* labelCampos = Create<Label>(this, "Label1", TabSheet1, "Campos disponíveis");
    auto* labelCriterio = Create<Label>(this, "Label2", TabSheet1, "Critério");
    criterio->addWidget(labelCampos->Widget(), 0, 0);
    criterio->addWidget(labelCriterio->Widget(), 0, 1);
    // The field list spans rows 1 and 2, beside the memo and the buttons under it.
    criterio->addWidget(ListFieldWhere->Widget(), 1, 0, 2, 1);
    criterio->addWidget(MemoWhere->Widget(), 1, 1);
    auto* memoButtons = new QHBoxLayout;
    memoButtons->addWidget(SpeedButton1->Widget());
    memoButtons->addWidget(SpeedButton2->Widget());
    memoButtons->addStretch(1);
    criterio->addLayout(memoButtons, 2, 1);
    criterio->addWidget(GroupBox1->Widget(), 0, 2, 3, 1);
    // The memo's column takes the extra width; the field list and the operators do not stretch.
    criterio->setColumnStretch(1, 1);
    TabSheet1->SetContentLayout(criterio);

    auto* classificacao = new QGridLayout;
    classificacao->setContentsMargins(8, 8, 8, 8);
    auto* labelDisponiveis = Create<Label>(this, "Label3", TabSheet2, "Campos disponíveis");
    auto* labelOrdem = Create<Label>(this, "Label4", TabSheet2, "Classificar por");
    classificacao->addWidget(labelDisponiveis->Widget(), 0, 0);
    classificacao->addWidget(labelOrdem->Widget(), 0, 2);
    classificacao->addWidget(ListFieldOrder->Widget(), 1, 0);
    auto* meio = new QVBoxLayout;
    meio->addStretch(1);
    meio->addWidget(ckDesc->Widget());
    meio->addWidget(B_adiciona->Widget());
    meio->addWidget(B_Remove->Widget());
    meio->addStretch(1);
    classificacao->addLayout(meio, 1, 1);
    classificacao->addWidget(ListFieldOrderSelect->Widget(), 1, 2);
    TabSheet2->SetContentLayout(classificacao);
}

// --- composing ----------------------------------------------------------------------------------

QString TF_FiltroGlobal::Filtro(Query& MainTable, bool Oculto) {
    // Kept as a plain pointer for B_OKClick and FormataValor, so the query must outlive any use of
    // them.
    MTable = &MainTable;
    // The test run needs these values, because the list's SQL sits inside the composed statement
    // together with its parameters.
    ParametersValues = ParametrosDe(*MTable);
    ParametersCount = static_cast<int>(ParametersValues.size());
    const QStringList campos = MTable->FieldNames();
    ListFieldWhere->Items().Assign(campos);
    // The chosen order is not cleared here, so fields already in it, plain or descending, are left
    // out of the available ones. With "NOME desc" chosen, NOME is not offered again.
    const QStringList escolhidos = ListFieldOrderSelect->Items().List();
    QStringList disponiveis;
    for (const QString& campo : campos)
        if (!escolhidos.contains(campo) && !escolhidos.contains(campo + kDesc))
            disponiveis << campo;
    ListFieldOrder->Items().Assign(disponiveis);
    // The memo's text at the start of the call is what SpeedButton2Click brings back.
    StrWhere = MemoWhere->Text();
    if (Oculto) {
        // A refusal leaves by exception, so the return below is reached only with a tested
        // statement.
        B_OKClick(this);
        return ResultCommand;
    }
    if (ShowModal() == mrOk) return ResultCommand;
    // On cancel ResultCommand may hold text from a refused attempt, so the query's own SQL is
    // returned instead.
    return TextoSql(*MTable);
}

// Traced on "DATA desc" in quotes: the match starts at the blank, index 5, the closing quote at
// index 10 is removed and a quote is inserted at 5, giving "DATA" desc with only the name quoted.
// Without this the database would look for a column called DATA desc.
QString TF_FiltroGlobal::AjustaDesc(const QString& ordem) {
    QString result = ordem;
    const QString fim = kDesc + QLatin1Char('"');
    // Each pass breaks up the match it found, so searching again from the start moves on to the
    // next item and ends when none is left.
    for (qsizetype at = result.indexOf(fim, 0, Qt::CaseInsensitive); at >= 0;
         at = result.indexOf(fim, 0, Qt::CaseInsensitive)) {
        // The quote moves from after "desc" to before the blank.
        result.remove(at + fim.size() - 1, 1);
        result.insert(at, QLatin1Char('"'));
    }
    return result;
}

// Checks the memo, builds the test and final statements from the same parts, runs the test and
// then closes with mrOk. Each refusal leaves before the modal result is set, so a shown dialog
// stays open for correction.
void TF_FiltroGlobal::B_OKClick(Component*) {
    const QString memo = MemoWhere->Text();
    const bool memoVazio = memo.trimmed().isEmpty();
    const bool extraVazio = CONDICAO_EXTRA.trimmed().isEmpty();
    // What the user typed runs as SQL only when it is an expression over the list's columns.
    if (!memoVazio) {
        // The check must come before the memo is joined into any SQL. CONDICAO_EXTRA comes from
        // the program and goes in as given. Without a query the check gets an empty list of
        // columns.
        const CriterionCheck check =
            CheckCriterion(memo, MTable ? MTable->FieldNames() : QStringList());
        if (!check.accepted) recusaFiltro(check.reason);
    }
    // Each part gets its own parentheses so that an OR in the memo cannot bypass the extra
    // condition: A = 1 OR B = 2 with C = 3 becomes (A = 1 OR B = 2) AND (C = 3). With both parts
    // blank no where clause is written.
    QString criterio;
    if (!memoVazio && !extraVazio)
        criterio =
            QLatin1Char('(') + memo + QStringLiteral(") AND (") + CONDICAO_EXTRA + QLatin1Char(')');
    else if (!memoVazio)
        criterio = QLatin1Char('(') + memo + QLatin1Char(')');
    else if (!extraVazio)
        criterio = QLatin1Char('(') + CONDICAO_EXTRA + QLatin1Char(')');
    // As an inline view the list's SQL keeps its own where clause untouched, and the criterion
    // refers to the columns it returns.
    const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    QString ordem;
    if (ListFieldOrderSelect->Items().Count() > 0)
        ordem = kMarcaOrdem + QStringLiteral(" order by ") +
                AjustaDesc(ToCommaText(ListFieldOrderSelect->Items().List()).trimmed());
    // The false condition makes the database parse and resolve the whole statement but return no
    // row. The criterion is already in parentheses, so the added and applies to all of it. The
    // order is included so that its column names are tested too.
    const QString teste = base +
                          (criterio.isEmpty() ? QStringLiteral(" where 1 = 0")
                                              : QStringLiteral(" where ") + criterio.trimmed() +
                                                    QStringLiteral(" and 1 = 0")) +
                          ordem;
    // Assigned before the test, so after a failed run it holds the refused text; it counts as the
    // result only once mrOk is set or a hidden call returns normally.
    ResultCommand =
        base + (criterio.isEmpty() ? QString() : QStringLiteral(" where ") + criterio.trimmed()) +
        ordem;
    try {
        RunTestStatement(Query1, QStringList{teste}, [this](Query& query) {
            // Parameters are matched by name, not by position, and get both the value and the type
            // saved by Filtro.
            for (const TParametroFiltro& parametro : ParametersValues) {
                platform::data::Param& param = query.ParamByName(parametro.Nome);
                param.SetValue(parametro.Valor);
                param.SetDataType(parametro.Tipo);
            }
        });
    } catch (...) {
        // Whatever the test run throws ends up as the reason in the refusal message, and the abort
        // keeps mrOk from being set.
        recusaFiltro(frame::ErrorMessage(std::current_exception()));
    }
    SetModalResult(mrOk);
}

void TF_FiltroGlobal::B_CancelaClick(Component*) {
    SetModalResult(mrCancel);
}

// --- the criterion's operators
// --------------------------------------------------------------------

void TF_FiltroGlobal::Acrescenta(const QString& fragmento) {
    // Adds at the end of the text, not at the cursor. An empty fragment leaves the text unchanged.
    MemoWhere->SetText(MemoWhere->Text() + fragmento);
}

QString TF_FiltroGlobal::CampoSelecionado() const {
    const int index = ListFieldWhere->ItemIndex();
    // An empty name stands for no selection; callers that build a fragment test ItemIndex
    // themselves first.
    return index < 0 ? QString() : ListFieldWhere->Items()[index];
}

// Picks the literal by the selected field's type: text goes through CriterionTextLiteral, dates
// through DateLiteral, anything else stays as typed. An unknown field or a missing query also
// falls into the last case.
QString TF_FiltroGlobal::FormataValor(const QString& valor) {
    const platform::data::Field* campo = MTable ? MTable->FindField(CampoSelecionado()) : nullptr;
    const platform::data::TFieldType tipo = campo ? campo->DataType() : platform::data::ftUnknown;
    if (tipo == platform::data::ftString) return CriterionTextLiteral(valor);
    if (tipo == platform::data::ftDateTime) {
        // An unreadable date ends the whole action through Abort, so no half-built fragment
        // reaches the memo. The value is held as a QDate, so the literal carries no time of day.
        const QDate data = ReadShortDate(valor);
        if (!data.isValid()) {
            MessageDlg(QStringLiteral("Data Inválida!") + QChar(10) + QChar(13) +
                           QStringLiteral("Estilo válido : DD/MM/AAAA"),
                       MsgDlgType::mtError, mbOK);
            Abort();
        }
        return DateLiteral(data);
    }
    // Numbers and other kinds are not checked here; B_OKClick checks them as part of the whole
    // memo.
    return valor;
}

QString TF_FiltroGlobal::Expressao(const QString& titulo, const QString& operador) {
    const QString valor = InputBox(titulo, QString(), QString());
    // The field is checked after the input box, so the user types the value before being told that
    // none is selected. Both early exits return an empty fragment, which adds nothing to the memo.
    if (ListFieldWhere->ItemIndex() < 0) {
        MessageDlg(QStringLiteral("Selecione um campo disponível!"), MsgDlgType::mtError, mbOK);
        return {};
    }
    if (valor.isEmpty()) return {};
    // The leading blank separates the fragment from what the memo already ends with, since
    // Acrescenta adds no separator.
    return QLatin1Char(' ') + QuotedColumnName(CampoSelecionado()) + QLatin1Char(' ') +
           operador.trimmed() + QLatin1Char(' ') + FormataValor(valor);
}

QString TF_FiltroGlobal::ExpressaoLike(int opcao) {
    // Unlike Expressao, a missing selection raises an exception, and it does so before the user is
    // asked for a value.
    if (ListFieldWhere->ItemIndex() < 0)
        throw platform::core::Exception(QStringLiteral("Nenhum campo foi selecionado !"));
    const QString titulo = opcao == 1   ? QStringLiteral("Iniciado por")
                           : opcao == 2 ? QStringLiteral("Contendo")
                                        : QStringLiteral("Finalizado por");
    const QString valor = InputBox(titulo, QString(), QString());
    if (valor.isEmpty()) return {};
    const QString texto = valor.trimmed();
    // The typed text is trimmed before the wildcards are added: " ana " gives ana% for 1, %ana%
    // for 2 and %ana for 3. Any other number is handled like 3, here and in the title.
    const QString padrao = opcao == 1   ? texto + QLatin1Char('%')
                           : opcao == 2 ? QLatin1Char('%') + texto + QLatin1Char('%')
                                        : QLatin1Char('%') + texto;
    return QLatin1Char(' ') + QuotedColumnName(CampoSelecionado()) + QStringLiteral(" like ") +
           CriterionTextLiteral(padrao);
}

void TF_FiltroGlobal::SpeedButton12Click(Component*) {
    if (ListFieldWhere->ItemIndex() < 0) {
        MessageDlg(QStringLiteral("Selecione um campo disponível!"), MsgDlgType::mtError, mbOK);
        return;
    }
    // Two separate statements keep the prompts in order, and an invalid first date aborts before
    // the second is asked for.
    const QString inicial = FormataValor(InputBox(QStringLiteral("Valor Inicial"), {}, {}));
    const QString final_ = FormataValor(InputBox(QStringLiteral("Valor Final"), {}, {}));
    // Appended in one piece after both values are ready, so an abort in either leaves the memo
    // alone.
    Acrescenta(QLatin1Char(' ') + QuotedColumnName(CampoSelecionado()) +
               QStringLiteral(" BETWEEN ") + inicial + QStringLiteral(" AND ") + final_);
}

void TF_FiltroGlobal::SpeedButton1Click(Component*) {
    MemoWhere->Clear();
}

void TF_FiltroGlobal::SpeedButton2Click(Component*) {
    // Replaces everything typed since Filtro was called, including text cleared by
    // SpeedButton1Click.
    MemoWhere->SetText(StrWhere);
}

// --- the order ----------------------------------------------------------------------------------

void TF_FiltroGlobal::B_adicionaClick(Component*) {
    const int index = ListFieldOrder->ItemIndex();
    if (index < 0) return;
    const QString campo = ListFieldOrder->Items()[index];
    // New items go through Add on a list that is not set to sorted here, and the list's order
    // becomes the order of the sort keys. The descending mark is stored in the item text itself,
    // so changing ckDesc later does not alter items already chosen.
    ListFieldOrderSelect->Items().Add(ckDesc->Checked() ? campo + kDesc : campo);
    // Taking the field out of the available list keeps it from being chosen twice.
    ListFieldOrder->Items().Delete(index);
}

void TF_FiltroGlobal::B_RemoveClick(Component*) {
    const int index = ListFieldOrderSelect->ItemIndex();
    if (index < 0) return;
    QString campo = ListFieldOrderSelect->Items()[index];
    // The available list holds bare field names, so the suffix is cut: "NOME desc" goes back as
    // NOME.
    if (campo.endsWith(kDesc)) campo.chop(kDesc.size());
    ListFieldOrder->Items().Add(campo);
    // The index is still valid because the Add above changed the other list.
    ListFieldOrderSelect->Items().Delete(index);
}

}  // namespace forms
