#pragma once

#include "forms/base/ToolBarFrame.h"
#include "forms/print/PrintDialog.h"
#include "platform/lang/Translations.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"

namespace forms {

// Base of the screens that ask for print options and then preview or print a report. While a
// preview or print started from the tool bar runs, another click on either button is ignored.
// A descendant binds its own handlers to B_Visualiza and B_Imprime in its constructor (or
// overrides B_VisualizaClick / B_ImprimeClick); FormCreate then puts the guard around them.
class TF_Print_Form5 : public platform::ui::Form, public ToolBarFrame {
  public:
    explicit TF_Print_Form5(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Print_Form5"); }

    platform::ui::SpeedButton* B_Visualiza;
    platform::ui::SpeedButton* B_Imprime;
    platform::ui::SpeedButton* B_Exportar;
    platform::ui::SpeedButton* B_Envia;
    platform::ui::SpeedButton* B_Sair;
    PrintDialog* PrintDialog1;
    platform::lang::Translations siLang_F_Print_Form5;

    virtual void FormCreate(platform::ui::Component* sender);
    virtual void FormShow(platform::ui::Component* sender);
    virtual void FormKeyPress(platform::ui::Component* sender, QChar& key);
    virtual void B_VisualizaClick(platform::ui::Component* sender);
    virtual void B_ImprimeClick(platform::ui::Component* sender);
    virtual void B_SairClick(platform::ui::Component* sender);

    // The guarded click handlers that FormCreate puts on B_Visualiza and B_Imprime.
    void ExecutaVisualizaFilho(platform::ui::Component* sender);
    void ExecutaImprimeFilho(platform::ui::Component* sender);

    // True while a guarded preview or print runs.
    bool BotaoClicado() const { return botaoClicado_; }

  private:
    void executaFilho(const platform::ui::NotifyEvent& evento, platform::ui::Component* sender);
    void applyText(const QString& component, const QString& property, const QString& text);

    bool botaoClicado_ = false;
    platform::ui::NotifyEvent eventoVisualizaFilho_;
    platform::ui::NotifyEvent eventoImprimeFilho_;
};

}  // namespace forms
