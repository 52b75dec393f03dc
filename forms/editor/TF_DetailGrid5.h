#pragma once

#include "forms/editor/RecordEditorBase.h"
#include "platform/lang/Translations.h"

#include <QString>

namespace forms {

// Base of the modal record editors. The editor never owns what it edits: the caller hands
// over its own query (NovoRegistro, AlteraRegistro, ExcluiRegistro) and the editor inserts,
// edits or deletes that query's current row, saves it in one transaction together with what
// the screen adds through OnCommit, asks before changes are lost, and locks itself read-only
// for a user who may not update.
//
// A descendant builds its fields below the tool bar (its own panels, Align alClient), sets
// its first field as the active control in its constructor, and replaces a base handler by
// overriding it, calling the base handler where the screen keeps the base's behaviour.
class TF_DetailGrid5 : public RecordEditorBase {
  public:
    explicit TF_DetailGrid5(platform::ui::Component* owner);
    ~TF_DetailGrid5() override;
    QString ClassName() const override { return QStringLiteral("TF_DetailGrid5"); }

    // Captions in three languages and the texts IDS_0 (delete question) and IDS_1 (close
    // question); follows the library's language dispatcher when the library is started.
    platform::lang::Translations siLang_F_DetailGrid5;

    // The operations callers use.
    void NovoRegistro(platform::data::Query& MTable);
    void AlteraRegistro(platform::data::Query& MTable);
    // Retorno is the answer used when not asking (6: Yes).
    void ExcluiRegistro(platform::data::Query& MTable, bool Pergunta, int Retorno);
    // Saves MainTable in one transaction (joining one the caller opened, and committing it).
    void Grava() override;

    // The translated text of IDS_0 / IDS_1 in the active language.
    QString IDS_0() const;
    QString IDS_1() const;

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
};

}  // namespace forms
