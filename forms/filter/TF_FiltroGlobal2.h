#pragma once

#include "forms/base/ToolBarFrame.h"
#include "forms/filter/CriteriaDataset.h"
#include "forms/filter/CriteriaSql.h"
#include "forms/filter/DBCtrlGrid.h"
#include "forms/filter/DBNavigator.h"
#include "frame/datamodule/LibraryQuery.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QVariant>

namespace forms {

// The criteria filter of the list screens: the user fills rows of connector, field, operator
// and values; OK turns them into the filter section of the list's query (between its WHERE and
// ORDER BY marker lines), tries the statement on a test query that returns no rows, and only
// then reopens the list's query with it.
class TF_FiltroGlobal2 : public platform::ui::Form, public ToolBarFrame {
  public:
    explicit TF_FiltroGlobal2(platform::ui::Component* owner);
    ~TF_FiltroGlobal2() override;
    QString ClassName() const override { return QStringLiteral("TF_FiltroGlobal2"); }

    platform::ui::SpeedButton* B_OK;
    platform::ui::SpeedButton* B_Cancela;

    platform::ui::Panel* Panel1;
    platform::ui::Label* Label1;
    platform::ui::Label* Label2;
    platform::ui::Label* Label3;
    platform::ui::Label* Label4;
    DBNavigator* DBNavigator1;

    DBCtrlGrid* DBCtrlGrid1;
    platform::ui::DBComboBox* DBComboBox3;
    platform::ui::DBComboBox* DBComboBox1;
    platform::ui::DBComboBox* DBComboBox2;
    platform::ui::DBEdit* DBEdit1;
    platform::ui::DBEdit* DBEdit2;

    CriteriaDataset Q_Criterio{QStringLiteral("Q_Criterio")};
    platform::data::DataSource DS_Criterio;
    frame::LibraryQuery QryTeste{QStringLiteral("QryTeste")};

    // The list query's parameter values while the dialog runs.
    QList<QVariant> ParametersValues;
    // The list query's first field: the field of a new criteria row.
    QString CampoDefault;
    // The filter was applied to the list's query.
    bool OK = false;

    // Shows the dialog for the list's query and, on OK, applies the criteria to it.
    void Filtro(platform::data::Query& MTable);
    // Tries a composed statement on the test query; true when the database accepts it.
    bool TestaCriterio(const QStringList& sql);

    virtual void B_OK1Click(platform::ui::Component* sender);
    virtual void B_Cancela1Click(platform::ui::Component* sender);
    virtual void Q_CriterioAfterInsert(platform::data::DataSet& DataSet);
    virtual void DBEdit1Click(platform::ui::Component* sender);
    virtual void DBEdit2Click(platform::ui::Component* sender);
    virtual void DBComboBox2Change(platform::ui::Component* sender);

  private:
    void BuildHeader();
    void BuildCriteriaGrid();
    QList<Criterion> ReadCriteria();
    void SetParameters(platform::data::Query& query) const;
    static void ShowCriteriaError();
};

}  // namespace forms
