#pragma once
// A small product list and its record editor, built on the framework's base forms the way the
// library's screens are: the list derives from TF_EntryGrid5, the editor from TF_DetailGrid5,
// and the editor edits the list's own query.

#include "forms/editor/TF_DetailGrid5.h"
#include "forms/list/TF_EntryGrid5.h"
#include "platform/data/Query.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"

namespace platform::grid {
class DBGrid;
}

namespace forms::sample {

// The table both screens work on.
void CreateProdutoTable(platform::data::Query& executor);

class TF_ProdutoDetalhe : public TF_DetailGrid5 {
  public:
    TF_ProdutoDetalhe(platform::ui::Component* owner, platform::data::DataSource* source);
    QString ClassName() const override { return QStringLiteral("TF_ProdutoDetalhe"); }

    platform::ui::Panel* Panel_Dados;
    platform::ui::Label* Label_ID;
    platform::ui::DBEdit* DBEdit_ID;
    platform::ui::Label* Label_Descricao;
    platform::ui::DBEdit* DBEdit_Descricao;
    platform::ui::Label* Label_Preco;
    platform::ui::DBEdit* DBEdit_Preco;
};

class TF_ProdutoLista : public TF_EntryGrid5 {
  public:
    explicit TF_ProdutoLista(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_ProdutoLista"); }

    platform::grid::DBGrid* DBGrid1;

    virtual void B_NovoClick(platform::ui::Component* sender);
    void B_AlteraClick(platform::ui::Component* sender) override;
    void B_ExcluiClick(platform::ui::Component* sender) override;
    void MainTableAfterInsert(platform::data::DataSet& DataSet);

  private:
    // Creates the editor for one operation and frees it afterwards, also on error.
    template <class Operation>
    void WithEditor(Operation operation);
};

}  // namespace forms::sample
