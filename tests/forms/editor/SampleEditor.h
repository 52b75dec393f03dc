#pragma once

#include "forms/editor/TF_DetailGrid2.h"
#include "forms/editor/TF_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/grid/DBGrid.h"
#include "platform/ui/DataControls.h"

#include <QString>

namespace forms::test {

// A small record editor over the test table (CODIGO, NOME, VALOR), built as a screen of the
// system builds one on an editor base (either generation): its own fields below the tool bar,
// a detail grid with the base's second pop-up menu, an extra tool-bar button and an exit rule
// on the name.
template <class Base>
class SampleEditorOn : public Base {
  public:
    SampleEditorOn(platform::ui::Component* owner, const QString& name);

    platform::data::DataSource DS_Editor;
    platform::ui::Panel* Panel_Dados;
    platform::ui::DBEdit* DBEdit_Codigo;
    platform::ui::DBEdit* DBEdit_Nome;
    platform::ui::DBNumEdit* DBEdit_Valor;
    platform::grid::DBGrid* DBGrid1;
    // Disabled by the screen itself: the read-only lock must give it back disabled.
    platform::ui::SpeedButton* B_Imprime;

    // The name's exit rule: upper case; how often it ran and with which sender.
    void DBEdit_NomeExit(platform::ui::Component* sender);
    int nomeExitCount = 0;
    platform::ui::Component* nomeExitSender = nullptr;

    // How often the screen's show handling ran.
    void FormShow(platform::ui::Component* sender) override;
    int showCount = 0;

  protected:
    // The layout of the fields, for a descendant that adds its own.
    class QGridLayout* layout_;
};

class TF_EditorTeste : public SampleEditorOn<TF_DetailGrid5> {
  public:
    explicit TF_EditorTeste(platform::ui::Component* owner)
        : SampleEditorOn(owner, QStringLiteral("F_EditorTeste")) {}
    QString ClassName() const override { return QStringLiteral("TF_EditorTeste"); }
};

// The same on the commission screens' base, with a memo for notes; its first field is set as
// this generation's descendants set it.
class TF_EditorTeste2 : public SampleEditorOn<TF_DetailGrid2> {
  public:
    explicit TF_EditorTeste2(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_EditorTeste2"); }

    platform::ui::Memo* Memo_Obs;
};

}  // namespace forms::test
