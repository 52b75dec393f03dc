#pragma once

#include "forms/preview/ReportViewer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"
#include "platform/ui/NumericEdits.h"

namespace platform::report {
class Report;
}

namespace forms {

// The library's preview window for a report: pages through it, zooms, jumps to a page and
// prints. The caller creates it, calls Execute with the report and frees it afterwards.
class TF_Preview : public platform::ui::Form {
  public:
    explicit TF_Preview(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Preview"); }

    ReportViewer* ppViewer1;
    platform::ui::Panel* Panel1;
    platform::ui::Label* L_Status;
    platform::ui::ToolBar* ToolBar1;
    platform::ui::SpeedButton* B_Sair;
    platform::ui::SpeedButton* B_Imprime;
    platform::ui::Panel* Panel2;
    platform::ui::SpeedButton* SpeedButton3;
    platform::ui::SpeedButton* SpeedButton4;
    platform::ui::SpeedButton* SpeedButton5;
    platform::ui::SpeedButton* SpeedButton6;
    platform::ui::Label* Label1;
    platform::ui::NumEdit* NumEdit1;
    platform::ui::Panel* Panel3;
    platform::ui::Label* Label2;
    platform::ui::ComboBox* AdrockComboBox1;
    platform::ui::PopupMenu* PopupMenu1;
    platform::ui::MenuItem* Imprime1;
    platform::ui::MenuItem* N1;
    platform::ui::MenuItem* Irparapgina1;
    platform::ui::MenuItem* Zoom1;
    platform::ui::MenuItem* N2;
    platform::ui::MenuItem* Sair1;

    // The zoom the list shows when the window opens ("Largura da Página" unless set).
    QString InitialZoom;

    // Shows the report (its device set to the screen by the caller) modally until the user
    // closes the window. The caller keeps the report.
    void Execute(platform::report::Report& report);

    // Whether every page was generated for navigation since the window was shown.
    bool Executed() const { return executed_; }

    virtual void FormShow(platform::ui::Component* sender);
    virtual void SpeedButton3Click(platform::ui::Component* sender);
    virtual void SpeedButton4Click(platform::ui::Component* sender);
    virtual void SpeedButton5Click(platform::ui::Component* sender);
    virtual void SpeedButton6Click(platform::ui::Component* sender);
    virtual void B_ImprimeClick(platform::ui::Component* sender);
    virtual void B_SairClick(platform::ui::Component* sender);
    virtual void Imprime1Click(platform::ui::Component* sender);
    virtual void Sair1Click(platform::ui::Component* sender);
    virtual void Irparapgina1Click(platform::ui::Component* sender);
    virtual void Zoom1Click(platform::ui::Component* sender);
    virtual void NumEdit1Enter(platform::ui::Component* sender);
    virtual void NumEdit1Exit(platform::ui::Component* sender);
    virtual void NumEdit1KeyDown(platform::ui::Component* sender, quint16& key,
                                 platform::ui::ShiftState shift);
    virtual void AdrockComboBox1Change(platform::ui::Component* sender);
    virtual void ppViewer1StatusChange(platform::ui::Component* sender);
    virtual void ppViewer1PageChange(platform::ui::Component* sender);

  private:
    void applyZoom(const QString& text);
    bool executed_ = false;
};

// The form's global instance while a screen uses it.
extern TF_Preview* F_Preview;

}  // namespace forms
