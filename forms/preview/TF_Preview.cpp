/*
 * Builds the report preview window in code and wires its tool bar, popup menu, page edit and zoom
 * list to the report widget inside ppViewer1. Execute hands the report to that widget and runs the
 * window modally; FormShow then applies the starting zoom. User commands go to the widget, and its
 * status and page callbacks bring the results back into L_Status and NumEdit1. Both the zoom list
 * and InitialZoom end in applyZoom, which turns the text into a setting of the widget.
 */
#include "forms/preview/TF_Preview.h"

#include "platform/report/Report.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/ui/Create.h"

#include <QHBoxLayout>
#include <QWidget>

namespace forms {

using namespace platform::ui;
using platform::report::TZoomSetting;

TF_Preview* F_Preview = nullptr;

namespace {

// These three texts are both the items shown in the zoom list and the keys applyZoom compares
// with, so list and comparison share the constants. A caller that sets InitialZoom to one of them
// must match it exactly, accents included.
const QString kLarguraPagina = QStringLiteral("Largura da Página");
const QString kPaginaInteira = QStringLiteral("Página Inteira");
const QString kTamanhoNormal = QStringLiteral("Tamanho Normal");
// Steps of the scroll bar that Page Up and Page Down scroll within a page.
constexpr int kPageSteps = 10;

}  // namespace

TF_Preview::TF_Preview(Component* owner) : Form(owner), InitialZoom(kLarguraPagina) {
    SetName(QStringLiteral("F_Preview"));
    SetCaption(QStringLiteral("Visualização"));
    SetPosition(FormPosition::poScreenCenter);
    SetClientWidth(900);
    SetClientHeight(680);

    ToolBar1 = Create<ToolBar>(this, "ToolBar1", this);
    ToolBar1->SetAlign(Align::alTop);
    ToolBar1->SetHeight(36);

    B_Sair = Create<SpeedButton>(this, "B_Sair", ToolBar1, "&Sair", "Fechar a janela");
    B_Imprime =
        Create<SpeedButton>(this, "B_Imprime", ToolBar1, "&Imprime", "Imprimir o relatório");
    ToolBar1->AddSeparator();

    Panel2 = Create<Panel>(this, "Panel2", ToolBar1);
    Panel2->SetBevelOuter(BevelKind::bvNone);
    SpeedButton3 = Create<SpeedButton>(this, "SpeedButton3", Panel2, "|<", "Primeira página");
    SpeedButton4 = Create<SpeedButton>(this, "SpeedButton4", Panel2, "<", "Página anterior");
    SpeedButton5 = Create<SpeedButton>(this, "SpeedButton5", Panel2, ">", "Próxima página");
    SpeedButton6 = Create<SpeedButton>(this, "SpeedButton6", Panel2, ">|", "Última página");
    Label1 = Create<Label>(this, "Label1", Panel2, "Paginação");
    NumEdit1 = Create<NumEdit>(this, "NumEdit1", Panel2);
    NumEdit1->SetHint(QStringLiteral("Ir para a página ..."));
    NumEdit1->SetAlignment(Alignment::taCenter);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetThousands(true);
    NumEdit1->SetValue(1);
    NumEdit1->Widget()->setFixedWidth(60);
    auto* paging = new QHBoxLayout;
    paging->setContentsMargins(4, 0, 4, 0);
    // The element type is spelled out because the braces mix SpeedButton, Label and NumEdit
    // pointers, from which the loop could not deduce a common type. The order in the braces is the
    // order from left to right.
    for (Control* control : std::initializer_list<Control*>{
             SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, Label1, NumEdit1})
        paging->addWidget(control->Widget());
    Panel2->SetContentLayout(paging);

    Panel3 = Create<Panel>(this, "Panel3", ToolBar1);
    Panel3->SetBevelOuter(BevelKind::bvNone);
    Label2 = Create<Label>(this, "Label2", Panel3, "Zoom");
    AdrockComboBox1 = Create<ComboBox>(this, "AdrockComboBox1", Panel3);
    AdrockComboBox1->SetStyle(ComboStyle::csDropDownList);
    AdrockComboBox1->SetHint(QStringLiteral("Zoom"));
    // Each item must be one of the three named zooms or a whole number followed by a percent sign;
    // applyZoom ignores other texts.
    for (const QString& item :
         {kLarguraPagina, kPaginaInteira, kTamanhoNormal, QStringLiteral("10%"),
          QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
          QStringLiteral("100%"), QStringLiteral("150%")})
        AdrockComboBox1->Items().Add(item);
    auto* zoom = new QHBoxLayout;
    zoom->setContentsMargins(4, 0, 4, 0);
    for (Control* control : std::initializer_list<Control*>{Label2, AdrockComboBox1})
        zoom->addWidget(control->Widget());
    Panel3->SetContentLayout(zoom);

    Panel1 = Create<Panel>(this, "Panel1", this);
    Panel1->SetAlign(Align::alBottom);
    Panel1->SetHeight(22);
    Panel1->SetBevelOuter(BevelKind::bvLowered);
    L_Status = Create<Label>(this, "L_Status", Panel1, "...");
    L_Status->SetAlign(Align::alClient);

    ppViewer1 = Create<ReportViewer>(this, "ppViewer1", this);
    ppViewer1->SetAlign(Align::alClient);
    ppViewer1->Viewer()->SetPageSpace(30);
    // This zoom holds only until the window is shown, when FormShow applies InitialZoom over it.
    ppViewer1->Viewer()->SetZoomSetting(TZoomSetting::zsPageWidth);
    ppViewer1->Viewer()->SetZoomPercentage(100);
    ppViewer1->Viewer()->SetZoomSetting(TZoomSetting::zsPageWidth);

    PopupMenu1 = Create<PopupMenu>(this, "PopupMenu1");
    Imprime1 = Create<MenuItem>(this, "Imprime1", PopupMenu1, "Imprime", ShortCut('P', ssCtrl));
    N1 = Create<MenuItem>(this, "N1", PopupMenu1, "-");
    Irparapgina1 = Create<MenuItem>(this, "Irparapgina1", PopupMenu1, "Ir para página ...",
                                    ShortCut('G', ssCtrl));
    Zoom1 = Create<MenuItem>(this, "Zoom1", PopupMenu1, "Zoom", ShortCut('Z', ssCtrl));
    N2 = Create<MenuItem>(this, "N2", PopupMenu1, "-");
    Sair1 = Create<MenuItem>(this, "Sair1", PopupMenu1, "Sair", ShortCut(VK_ESCAPE));
    SetPopupMenu(PopupMenu1);

    // The handlers are bound after the controls have their first values, so setting those values
    // above, such as page 1 in NumEdit1, runs none of them.
    bindEvent(OnShow, this, &TF_Preview::FormShow);
    // Placing a window on the screen ends a maximised state: the window is maximised once it
    // is up.
    OnActivate = [this](Component*) {
        Widget()->setWindowState(Widget()->windowState() | Qt::WindowMaximized);
    };
    bindClick(SpeedButton3, this, &TF_Preview::SpeedButton3Click);
    bindClick(SpeedButton4, this, &TF_Preview::SpeedButton4Click);
    bindClick(SpeedButton5, this, &TF_Preview::SpeedButton5Click);
    bindClick(SpeedButton6, this, &TF_Preview::SpeedButton6Click);
    bindClick(B_Imprime, this, &TF_Preview::B_ImprimeClick);
    bindClick(B_Sair, this, &TF_Preview::B_SairClick);
    bindClick(Imprime1, this, &TF_Preview::Imprime1Click);
    bindClick(Sair1, this, &TF_Preview::Sair1Click);
    bindClick(Irparapgina1, this, &TF_Preview::Irparapgina1Click);
    bindClick(Zoom1, this, &TF_Preview::Zoom1Click);
    bindEvent(NumEdit1->OnEnter, this, &TF_Preview::NumEdit1Enter);
    bindEvent(NumEdit1->OnExit, this, &TF_Preview::NumEdit1Exit);
    bindEvent(NumEdit1->OnKeyDown, this, &TF_Preview::NumEdit1KeyDown);
    bindEvent(AdrockComboBox1->OnChange, this, &TF_Preview::AdrockComboBox1Change);
    // The widget reports itself as a ReportPreviewWidget, while the form's handlers take a
    // Component. The lambdas drop that argument and pass ppViewer1, the control around the widget,
    // as the sender.
    ppViewer1->Viewer()->OnStatusChange = [this](platform::report::ReportPreviewWidget&) {
        ppViewer1StatusChange(ppViewer1);
    };
    ppViewer1->Viewer()->OnPageChange = [this](platform::report::ReportPreviewWidget&) {
        ppViewer1PageChange(ppViewer1);
    };
}

// The report goes into the viewer before the window opens, so that there are pages to show when
// FormShow sets the zoom. InitialZoom has to be set before this call to take effect.
void TF_Preview::Execute(platform::report::Report& report) {
    ppViewer1->Viewer()->SetReport(&report);
    ShowModal();
}

void TF_Preview::FormShow(Component*) {
    executed_ = false;
    // Set by code: the change handler does not run.
    AdrockComboBox1->SetText(InitialZoom);
    // Called directly instead of through AdrockComboBox1Change, which would also move the focus to
    // the page edit.
    applyZoom(InitialZoom);
}

void TF_Preview::SpeedButton3Click(Component*) {
    ppViewer1->Viewer()->FirstPage();
}

void TF_Preview::SpeedButton4Click(Component*) {
    ppViewer1->Viewer()->PriorPage();
}

void TF_Preview::SpeedButton5Click(Component*) {
    ppViewer1->Viewer()->NextPage();
}

void TF_Preview::SpeedButton6Click(Component*) {
    ppViewer1->Viewer()->LastPage();
}

void TF_Preview::B_ImprimeClick(Component*) {
    // The report component's own print dialog chooses the printer, the pages and a file.
    ppViewer1->Viewer()->Print();
}

void TF_Preview::B_SairClick(Component*) {
    Close();
}

// Goes through the button instead of calling Print, so the menu runs whatever handler the button
// has at that moment. Sair1Click does the same with B_Sair.
void TF_Preview::Imprime1Click(Component*) {
    B_Imprime->Click();
}

void TF_Preview::Sair1Click(Component*) {
    B_Sair->Click();
}

void TF_Preview::Irparapgina1Click(Component*) {
    NumEdit1->SetFocus();
}

void TF_Preview::Zoom1Click(Component*) {
    AdrockComboBox1->SetFocus();
}

void TF_Preview::NumEdit1Enter(Component*) {
    // Every page is laid out when the report is put into the viewer; the first visit of the
    // page edit only marks that any page number can now be reached.
    if (!executed_) executed_ = true;
}

// Runs when the focus leaves the page edit and also from the Return key, which goes to the page
// while the focus stays. The cast drops any fraction of the value.
void TF_Preview::NumEdit1Exit(Component*) {
    ppViewer1->Viewer()->GotoPage(static_cast<int>(NumEdit1->Value()));
}

// Lets the keyboard scroll and turn pages while the focus is in the page edit, where
// AdrockComboBox1Change and Irparapgina1Click put it. Positions are in the scroll box's units. The
// key is left unchanged in every case.
void TF_Preview::NumEdit1KeyDown(Component* sender, quint16& key, ShiftState shift) {
    platform::report::ReportPreviewWidget* viewer = ppViewer1->Viewer();
    const int step = ppViewer1->VertIncrement();
    switch (key) {
        case VK_RETURN:
            NumEdit1Exit(sender);
            break;
        case VK_PRIOR:
            // Page Up scrolls until the top is reached and only then turns the page. With an
            // increment of 8 it asks for 80 units less, so from 200 it goes to 120.
            if (ppViewer1->VertPosition() != 0) {
                ppViewer1->SetVertPosition(ppViewer1->VertPosition() - kPageSteps * step);
            } else {
                viewer->PriorPage();
                // VertBottom is read after the page has turned, so it is taken from the scroll
                // range as it stands then. Landing at the bottom lets reading go on backwards
                // without a jump.
                ppViewer1->SetVertPosition(ppViewer1->VertBottom());
            }
            break;
        case VK_NEXT:
            // The mirror of Page Up: at the bottom position the next page is shown from its top,
            // elsewhere the same page scrolls down by ten increments.
            if (ppViewer1->VertPosition() != ppViewer1->VertBottom()) {
                ppViewer1->SetVertPosition(ppViewer1->VertPosition() + kPageSteps * step);
            } else {
                viewer->NextPage();
                ppViewer1->SetVertPosition(0);
            }
            break;
        case VK_END:
            // The comparison is exact: Ctrl alone goes to the last page, while Ctrl together with
            // Shift scrolls to the bottom of the current page, like End by itself. Home follows
            // the same rule.
            if (shift == ssCtrl)
                viewer->LastPage();
            else
                ppViewer1->SetVertPosition(ppViewer1->VertBottom());
            break;
        case VK_HOME:
            if (shift == ssCtrl)
                viewer->FirstPage();
            else
                ppViewer1->SetVertPosition(0);
            break;
        case VK_LEFT:
            ppViewer1->SetHorzPosition(ppViewer1->HorzPosition() - ppViewer1->HorzIncrement());
            break;
        case VK_RIGHT:
            ppViewer1->SetHorzPosition(ppViewer1->HorzPosition() + ppViewer1->HorzIncrement());
            break;
        case VK_UP:
            ppViewer1->SetVertPosition(ppViewer1->VertPosition() - step);
            break;
        case VK_DOWN:
            ppViewer1->SetVertPosition(ppViewer1->VertPosition() + step);
            break;
        default:
            break;
    }
}

// Translates a zoom text into a viewer setting. A text that matches no branch, or has no whole
// number before its percent sign, leaves the current zoom as it is.
void TF_Preview::applyZoom(const QString& text) {
    platform::report::ReportPreviewWidget* viewer = ppViewer1->Viewer();
    if (text == kLarguraPagina) {
        viewer->SetZoomSetting(TZoomSetting::zsPageWidth);
    } else if (text == kPaginaInteira) {
        viewer->SetZoomSetting(TZoomSetting::zsWholePage);
    } else if (text == kTamanhoNormal) {
        // Has the same effect as choosing "100%" in the list.
        viewer->SetZoomPercentage(100);
    } else if (text.endsWith(QLatin1Char('%'))) {
        bool ok = false;
        // Only the last character is cut off: "75%" becomes "75" and sets 75, while "7x%" fails to
        // convert and is ignored.
        const int percentage = text.chopped(1).toInt(&ok);
        if (ok) viewer->SetZoomPercentage(percentage);
    }
}

void TF_Preview::AdrockComboBox1Change(Component*) {
    applyZoom(AdrockComboBox1->Text());
    // Gives the focus back to the page edit, so that the scrolling keys of NumEdit1KeyDown work
    // right after a zoom is chosen.
    NumEdit1->SetFocus();
}

void TF_Preview::ppViewer1StatusChange(Component*) {
    L_Status->SetCaption(ppViewer1->Viewer()->Status());
}

// Keeps the page edit in step with the page shown, whether a button, a key or the edit itself led
// there. Leaving the edit later then goes to this same page unless the user typed another.
void TF_Preview::ppViewer1PageChange(Component*) {
    NumEdit1->SetValue(ppViewer1->Viewer()->AbsolutePageNo());
}

}  // namespace forms
