#include "forms/preview/TF_Preview.h"

#include "platform/report/Report.h"
#include "platform/report/ReportPreviewWidget.h"

#include <QHBoxLayout>
#include <QWidget>

namespace forms {

using namespace platform::ui;
using platform::report::TZoomSetting;

TF_Preview* F_Preview = nullptr;

namespace {

const QString kLarguraPagina = QStringLiteral("Largura da Página");
const QString kPaginaInteira = QStringLiteral("Página Inteira");
const QString kTamanhoNormal = QStringLiteral("Tamanho Normal");
// Steps of the scroll bar that Page Up and Page Down scroll within a page.
constexpr int kPageSteps = 10;

SpeedButton* pageButton(Form* form, const QString& name, const QString& caption,
                        const QString& hint) {
    auto* button = new SpeedButton(form);
    button->SetName(name);
    button->SetCaption(caption);
    button->SetHint(hint);
    return button;
}

MenuItem* menuItem(Form* form, PopupMenu* menu, const QString& name, const QString& caption,
                   ShortCutValue shortCut = 0) {
    auto* item = new MenuItem(form);
    item->SetName(name);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    menu->Add(item);
    return item;
}

}  // namespace

TF_Preview::TF_Preview(Component* owner) : Form(owner), InitialZoom(kLarguraPagina) {
    SetName(QStringLiteral("F_Preview"));
    SetCaption(QStringLiteral("Visualização"));
    SetPosition(FormPosition::poScreenCenter);
    SetClientWidth(900);
    SetClientHeight(680);

    ToolBar1 = new ToolBar(this);
    ToolBar1->SetName(QStringLiteral("ToolBar1"));
    ToolBar1->SetParent(this);
    ToolBar1->SetAlign(Align::alTop);
    ToolBar1->SetHeight(36);

    B_Sair = pageButton(this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                        QStringLiteral("Fechar a janela"));
    B_Sair->SetParent(ToolBar1);
    B_Imprime = pageButton(this, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                           QStringLiteral("Imprimir o relatório"));
    B_Imprime->SetParent(ToolBar1);
    ToolBar1->AddSeparator();

    Panel2 = new Panel(this);
    Panel2->SetName(QStringLiteral("Panel2"));
    Panel2->SetParent(ToolBar1);
    Panel2->SetBevelOuter(BevelKind::bvNone);
    SpeedButton3 = pageButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("|<"),
                              QStringLiteral("Primeira página"));
    SpeedButton4 = pageButton(this, QStringLiteral("SpeedButton4"), QStringLiteral("<"),
                              QStringLiteral("Página anterior"));
    SpeedButton5 = pageButton(this, QStringLiteral("SpeedButton5"), QStringLiteral(">"),
                              QStringLiteral("Próxima página"));
    SpeedButton6 = pageButton(this, QStringLiteral("SpeedButton6"), QStringLiteral(">|"),
                              QStringLiteral("Última página"));
    Label1 = new Label(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("Paginação"));
    NumEdit1 = new NumEdit(this);
    NumEdit1->SetName(QStringLiteral("NumEdit1"));
    NumEdit1->SetHint(QStringLiteral("Ir para a página ..."));
    NumEdit1->SetAlignment(Alignment::taCenter);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetThousands(true);
    NumEdit1->SetValue(1);
    NumEdit1->Widget()->setFixedWidth(60);
    auto* paging = new QHBoxLayout;
    paging->setContentsMargins(4, 0, 4, 0);
    for (Control* control : std::initializer_list<Control*>{
             SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, Label1, NumEdit1}) {
        control->SetParent(Panel2);
        paging->addWidget(control->Widget());
    }
    Panel2->SetContentLayout(paging);

    Panel3 = new Panel(this);
    Panel3->SetName(QStringLiteral("Panel3"));
    Panel3->SetParent(ToolBar1);
    Panel3->SetBevelOuter(BevelKind::bvNone);
    Label2 = new Label(this);
    Label2->SetName(QStringLiteral("Label2"));
    Label2->SetCaption(QStringLiteral("Zoom"));
    AdrockComboBox1 = new ComboBox(this);
    AdrockComboBox1->SetName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->SetStyle(ComboStyle::csDropDownList);
    AdrockComboBox1->SetHint(QStringLiteral("Zoom"));
    for (const QString& item :
         {kLarguraPagina, kPaginaInteira, kTamanhoNormal, QStringLiteral("10%"),
          QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
          QStringLiteral("100%"), QStringLiteral("150%")})
        AdrockComboBox1->Items().Add(item);
    auto* zoom = new QHBoxLayout;
    zoom->setContentsMargins(4, 0, 4, 0);
    for (Control* control : std::initializer_list<Control*>{Label2, AdrockComboBox1}) {
        control->SetParent(Panel3);
        zoom->addWidget(control->Widget());
    }
    Panel3->SetContentLayout(zoom);

    Panel1 = new Panel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetParent(this);
    Panel1->SetAlign(Align::alBottom);
    Panel1->SetHeight(22);
    Panel1->SetBevelOuter(BevelKind::bvLowered);
    L_Status = new Label(this);
    L_Status->SetName(QStringLiteral("L_Status"));
    L_Status->SetParent(Panel1);
    L_Status->SetAlign(Align::alClient);
    L_Status->SetCaption(QStringLiteral("..."));

    ppViewer1 = new ReportViewer(this);
    ppViewer1->SetName(QStringLiteral("ppViewer1"));
    ppViewer1->SetParent(this);
    ppViewer1->SetAlign(Align::alClient);
    ppViewer1->Viewer()->SetPageSpace(30);
    ppViewer1->Viewer()->SetZoomSetting(TZoomSetting::zsPageWidth);
    ppViewer1->Viewer()->SetZoomPercentage(100);
    ppViewer1->Viewer()->SetZoomSetting(TZoomSetting::zsPageWidth);

    PopupMenu1 = new PopupMenu(this);
    PopupMenu1->SetName(QStringLiteral("PopupMenu1"));
    Imprime1 = menuItem(this, PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("Imprime"),
                        ShortCut(quint16('P'), ssCtrl));
    N1 = menuItem(this, PopupMenu1, QStringLiteral("N1"), QStringLiteral("-"));
    Irparapgina1 = menuItem(this, PopupMenu1, QStringLiteral("Irparapgina1"),
                            QStringLiteral("Ir para página ..."), ShortCut(quint16('G'), ssCtrl));
    Zoom1 = menuItem(this, PopupMenu1, QStringLiteral("Zoom1"), QStringLiteral("Zoom"),
                     ShortCut(quint16('Z'), ssCtrl));
    N2 = menuItem(this, PopupMenu1, QStringLiteral("N2"), QStringLiteral("-"));
    Sair1 = menuItem(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("Sair"),
                     ShortCut(VK_ESCAPE));
    SetPopupMenu(PopupMenu1);

    OnShow = [this](Component* s) { FormShow(s); };
    // Placing a window on the screen ends a maximised state: the window is maximised once it
    // is up.
    OnActivate = [this](Component*) {
        Widget()->setWindowState(Widget()->windowState() | Qt::WindowMaximized);
    };
    SpeedButton3->OnClick = [this](Component* s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](Component* s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](Component* s) { SpeedButton5Click(s); };
    SpeedButton6->OnClick = [this](Component* s) { SpeedButton6Click(s); };
    B_Imprime->OnClick = [this](Component* s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](Component* s) { B_SairClick(s); };
    Imprime1->OnClick = [this](Component* s) { Imprime1Click(s); };
    Sair1->OnClick = [this](Component* s) { Sair1Click(s); };
    Irparapgina1->OnClick = [this](Component* s) { Irparapgina1Click(s); };
    Zoom1->OnClick = [this](Component* s) { Zoom1Click(s); };
    NumEdit1->OnEnter = [this](Component* s) { NumEdit1Enter(s); };
    NumEdit1->OnExit = [this](Component* s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](Component* s, quint16& key, ShiftState shift) {
        NumEdit1KeyDown(s, key, shift);
    };
    AdrockComboBox1->OnChange = [this](Component* s) { AdrockComboBox1Change(s); };
    ppViewer1->Viewer()->OnStatusChange = [this](platform::report::ReportPreviewWidget&) {
        ppViewer1StatusChange(ppViewer1);
    };
    ppViewer1->Viewer()->OnPageChange = [this](platform::report::ReportPreviewWidget&) {
        ppViewer1PageChange(ppViewer1);
    };
}

void TF_Preview::Execute(platform::report::Report& report) {
    ppViewer1->Viewer()->SetReport(&report);
    ShowModal();
}

void TF_Preview::FormShow(Component*) {
    executed_ = false;
    // Set by code: the change handler does not run.
    AdrockComboBox1->SetText(InitialZoom);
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

void TF_Preview::NumEdit1Exit(Component*) {
    ppViewer1->Viewer()->GotoPage(static_cast<int>(NumEdit1->Value()));
}

void TF_Preview::NumEdit1KeyDown(Component* sender, quint16& key, ShiftState shift) {
    platform::report::ReportPreviewWidget* viewer = ppViewer1->Viewer();
    const int step = ppViewer1->VertIncrement();
    switch (key) {
        case VK_RETURN:
            NumEdit1Exit(sender);
            break;
        case VK_PRIOR:
            if (ppViewer1->VertPosition() != 0) {
                ppViewer1->SetVertPosition(ppViewer1->VertPosition() - kPageSteps * step);
            } else {
                viewer->PriorPage();
                ppViewer1->SetVertPosition(ppViewer1->VertBottom());
            }
            break;
        case VK_NEXT:
            if (ppViewer1->VertPosition() != ppViewer1->VertBottom()) {
                ppViewer1->SetVertPosition(ppViewer1->VertPosition() + kPageSteps * step);
            } else {
                viewer->NextPage();
                ppViewer1->SetVertPosition(0);
            }
            break;
        case VK_END:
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

void TF_Preview::applyZoom(const QString& text) {
    platform::report::ReportPreviewWidget* viewer = ppViewer1->Viewer();
    if (text == kLarguraPagina) {
        viewer->SetZoomSetting(TZoomSetting::zsPageWidth);
    } else if (text == kPaginaInteira) {
        viewer->SetZoomSetting(TZoomSetting::zsWholePage);
    } else if (text == kTamanhoNormal) {
        viewer->SetZoomPercentage(100);
    } else if (text.endsWith(QLatin1Char('%'))) {
        bool ok = false;
        const int percentage = text.chopped(1).toInt(&ok);
        if (ok) viewer->SetZoomPercentage(percentage);
    }
}

void TF_Preview::AdrockComboBox1Change(Component*) {
    applyZoom(AdrockComboBox1->Text());
    NumEdit1->SetFocus();
}

void TF_Preview::ppViewer1StatusChange(Component*) {
    L_Status->SetCaption(ppViewer1->Viewer()->Status());
}

void TF_Preview::ppViewer1PageChange(Component*) {
    NumEdit1->SetValue(ppViewer1->Viewer()->AbsolutePageNo());
}

}  // namespace forms
