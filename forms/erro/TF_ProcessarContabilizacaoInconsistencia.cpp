/*
 * Shows the recorded accounting inconsistencies in a grid and prints them as a report, both fed by
 * Q_Inconsistencia. The constructor writes the query and builds the grid and the report;
 * FormCreate then opens the query and prepares the company and period texts. Those texts wait in
 * members until RelatorioBeforePrint puts them on the report. TF_Erro creates this form, opens the
 * query again and shows the list only when it has rows.
 */
#include "forms/erro/TF_ProcessarContabilizacaoInconsistencia.h"

#include "frame/global/DatabaseRoutines.h"
#include "platform/core/Conversions.h"
#include "platform/ui/Create.h"

namespace forms {

using namespace platform::ui;
using platform::grid::GridColumn;
using platform::grid::SummaryKind;

// Null while no list is open. TF_Erro sets it, and empties it before it frees the form.
TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(Component* owner)
    : TF_Single_Form5(owner),
      Relatorio(QStringLiteral("Relatorio")),
      ppDBInconsistencia(Q_Inconsistencia) {
    SetName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    SetCaption(QStringLiteral("Inconsistências Contábeis"));
    SetClientWidth(900);
    SetClientHeight(480);

    // I.* keeps the whole DESCRICAO_ERRO, and the alias DESCRICAO, which the grid column reads by
    // name, holds its first 250 characters. A text of 400 characters is cut to 250 there, and a
    // shorter one stays whole.
    Q_Inconsistencia.SQL().Add(
        QStringLiteral("SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO"));
    Q_Inconsistencia.SQL().Add(QStringLiteral("FROM ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO I"));
    Q_Inconsistencia.SQL().Add(QStringLiteral("ORDER BY I.DATA, I.ESPECIE"));
    DS_Inconsistencia.SetDataSet(&Q_Inconsistencia);

    B_Imprime =
        Create<SpeedButton>(this, "B_Imprime", ToolBar1, "&Imprime", "Imprimir o relatório");
    // The exit button stays the last one of the tool bar.
    B_Sair->SetParent(nullptr);
    // Setting the parent again adds the button after B_Imprime, which was created on the tool bar
    // later than it.
    B_Sair->SetParent(ToolBar1);

    // BuildGrid attaches the view to DS_Inconsistencia, which already points at the query by now.
    BuildGrid();
    BuildRelatorio();

    bindClick(B_Imprime, this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);
    bindEvent(Relatorio.BeforePrint, this,
              &TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint);
}

// This body runs before the members are destroyed, so DS_Inconsistencia still exists when the view
// lets go of it. Without this the view would keep a pointer to a destroyed data source until it is
// freed.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    // The grid is freed with the form's components, after this form's own members.
    cxGrid1DBTableView1->SetDataSource(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::BuildGrid() {
    cxGrid1 = Create<platform::grid::Grid>(this, "cxGrid1", this);
    cxGrid1->SetAlign(Align::alClient);
    cxGrid1DBTableView1 = cxGrid1->CreateTableView(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->SetDataSource(&DS_Inconsistencia);

    // Each entry pairs a column's settings with the address of the form's pointer to it, so the
    // loop below can create the column and store it in the right member.
    struct ColumnLayout {
        GridColumn** column;
        const char* field;
        QString caption;
        int width;
    };
    // The order of the entries is the order in which the columns are created. The widths add up to
    // 880, which fits the form's client width of 900. A new column needs its field in the query
    // and its width within what is left.
    const ColumnLayout layouts[] = {
        {&cxGrid1DBTableView1CODIGO_EMPRESA, "CODIGO_EMPRESA", QStringLiteral("Empresa"), 90},
        {&cxGrid1DBTableView1DATA, "DATA", QStringLiteral("Data"), 80},
        {&cxGrid1DBTableView1CHAVE, "CHAVE", QStringLiteral("Chave"), 110},
        {&cxGrid1DBTableView1ESPECIE, "ESPECIE", QStringLiteral("Espécie"), 80},
        {&cxGrid1DBTableView1DOCUMENTO, "DOCUMENTO", QStringLiteral("Documento"), 100},
        {&cxGrid1DBTableView1DESCRICAO, "DESCRICAO", QStringLiteral("Descrição"), 420},
    };
    for (const ColumnLayout& layout : layouts) {
        GridColumn* column = cxGrid1DBTableView1->CreateFieldColumn(
            QString::fromLatin1(layout.field), layout.caption, layout.width);
        column->SetHeaderAlignment(Alignment::taCenter);
        *layout.column = column;
    }
    // The footer counts rows and does not add up company codes. It has to follow the loop, which
    // is what sets this column pointer.
    cxGrid1DBTableView1CODIGO_EMPRESA->SetFooterKind(SummaryKind::skCount);
    cxGrid1DBTableView1CODIGO_EMPRESA->SetFooterFormat(QStringLiteral("Total:,0"));
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(Component* sender) {
    // The base handler runs first, so what it sets up is in place before the query opens.
    TF_Single_Form5::FormCreate(sender);
    Q_Inconsistencia.Open();
    sEmpresaContabil = frame::NomeDaEmpresa(frame::EmpresaAtual().AsFloat());
    // The day comes from the server's clock, not the workstation's. The period starts and ends on
    // that same day, so the text holds one date twice, joined by " a ".
    const QString hoje = platform::core::DateToStr(frame::DataHoraServidor());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(Component*) {
    // The device is set before each print, so the report goes to the printer whatever device it
    // had before.
    Relatorio.SetDevice(platform::report::DeviceType::dtPrinter);
    Relatorio.Print();
}

// The labels are filled at print time from the texts FormCreate prepared, so printing again later
// in the same run shows the same company and period.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(platform::report::Report&) {
    pplbEmpresa->SetCaption(sEmpresaContabil);
    pplbPeriodo->SetCaption(sPeriodoContabil);
}

}  // namespace forms
