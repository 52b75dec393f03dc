#pragma once

#include "forms/editor/RecordEditorBase.h"
#include "platform/lang/Translations.h"

#include <QString>

namespace forms {

// The record editor base of the commission screens: the same core as TF_DetailGrid5 (the
// caller's query, the save and delete in one transaction with OnCommit, the read-only lock),
// with this generation's own rules: the delete always asks, a row can be opened for viewing
// only (ConsultaRegistro), the focused edit's exit rule runs inside Grava, prompts in
// Portuguese whatever the language (only the detail grids' pop-up captions are translated),
// and a run opened read-only never saves.
class TF_DetailGrid2 : public RecordEditorBase {
  public:
    explicit TF_DetailGrid2(platform::ui::Component* owner);
    ~TF_DetailGrid2() override;
    QString ClassName() const override { return QStringLiteral("TF_DetailGrid2"); }

    // The pop-up captions of Adiciona1, Exclui1, Novo1 and Sair1 in three languages.
    platform::lang::Translations siLang_F_DetailGrid2;

    void NovoRegistro(platform::data::Query& MTable);
    void AlteraRegistro(platform::data::Query& MTable);
    void ExcluiRegistro(platform::data::Query& MTable);
    void ConsultaRegistro(platform::data::Query& MTable);
    void Grava() override;

    virtual void FormCreate(platform::ui::Component* sender);
    virtual void FormShow(platform::ui::Component* sender);
    virtual void FormActivate(platform::ui::Component* sender);
    virtual void FormClose(platform::ui::Component* sender, platform::ui::CloseAction& action);
    virtual void FormKeyPress(platform::ui::Component* sender, QChar& key);
    virtual void B_NovoClick(platform::ui::Component* sender);
    virtual void B_GravaClick(platform::ui::Component* sender);
    virtual void B_SairClick(platform::ui::Component* sender);
    virtual void Novo1Click(platform::ui::Component* sender);
    virtual void Grava1Click(platform::ui::Component* sender);
    virtual void Sair1Click(platform::ui::Component* sender);

  private:
    // The run shows the row for viewing only (AlteraRegistro without update right, or
    // ConsultaRegistro): Grava refuses to write.
    bool somenteLeitura_ = false;
};

}  // namespace forms
