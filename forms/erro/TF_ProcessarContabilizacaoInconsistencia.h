#pragma once

#include "forms/base/TF_Single_Form5.h"
#include "frame/datamodule/LibraryQuery.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/grid/Grid.h"
#include "platform/report/QueryReportData.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"

namespace forms {

// The accounting inconsistencies the host's online accounting recorded for this session:
// a list that can print them. Created for the handling of one accounting error.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
  public:
    explicit TF_ProcessarContabilizacaoInconsistencia(platform::ui::Component* owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;
    QString ClassName() const override {
        return QStringLiteral("TF_ProcessarContabilizacaoInconsistencia");
    }

    frame::LibraryQuery Q_Inconsistencia;
    platform::data::DataSource DS_Inconsistencia;

    platform::grid::Grid* cxGrid1;
    platform::grid::GridTableView* cxGrid1DBTableView1;
    platform::grid::GridColumn* cxGrid1DBTableView1CODIGO_EMPRESA;
    platform::grid::GridColumn* cxGrid1DBTableView1DATA;
    platform::grid::GridColumn* cxGrid1DBTableView1CHAVE;
    platform::grid::GridColumn* cxGrid1DBTableView1ESPECIE;
    platform::grid::GridColumn* cxGrid1DBTableView1DOCUMENTO;
    platform::grid::GridColumn* cxGrid1DBTableView1DESCRICAO;

    platform::ui::SpeedButton* B_Imprime;

    // The printed list, over the same rows as the grid.
    platform::report::Report Relatorio;
    platform::report::QueryReportData ppDBInconsistencia;
    platform::report::Label* pplbEmpresa;
    platform::report::Label* pplbPeriodo;

    // The company name and the period printed in the report's header.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate(platform::ui::Component* sender) override;
    virtual void B_ImprimeClick(platform::ui::Component* sender);
    virtual void RelatorioBeforePrint(platform::report::Report& sender);

  private:
    void BuildGrid();
    // The report's bands and controls (TF_ProcessarContabilizacaoInconsistenciaReport.cpp).
    void BuildRelatorio();
};

// The instance while one accounting error is being handled; nullptr otherwise.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

}  // namespace forms
