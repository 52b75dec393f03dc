#pragma once
// A small data-entry form for the event tests: three edits, a memo, a push button and a speed
// button; every handler writes to the log.

#include "UiTestSupport.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Create.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"

namespace platform::ui::test {

class EntryForm : public Form {
  public:
    EntryForm() : Form(nullptr) {
        SetName("EntryForm");
        SetCaption("Entrada");
        SetBounds(0, 0, 320, 240);
        ToolBar1 = Make<ToolBar>("ToolBar1", this);
        B_Grava = Make<SpeedButton>("B_Grava", ToolBar1);
        B_Grava->SetCaption("&Grava");
        Panel1 = Make<Panel>("Panel1", this);
        Panel1->SetAlign(Align::alClient);
        Edit1 = Make<Edit>("Edit1", Panel1);
        Edit2 = Make<Edit>("Edit2", Panel1);
        Edit3 = Make<Edit>("Edit3", Panel1);
        Memo1 = Make<Memo>("Memo1", Panel1);
        Button1 = Make<Button>("Button1", Panel1);
        Button1->SetCaption("&OK");
        Edit1->SetBounds(8, 8, 120, 21);
        Edit2->SetBounds(8, 36, 120, 21);
        Edit3->SetBounds(8, 64, 120, 21);
        Memo1->SetBounds(8, 92, 200, 60);
        Button1->SetBounds(8, 160, 75, 25);
        for (Control* c : std::initializer_list<Control*>{Edit1, Edit2, Edit3, Memo1, Button1}) {
            c->OnEnter = log.Note(c->Name() + ".Enter");
            c->OnExit = log.Note(c->Name() + ".Exit");
        }
        Button1->OnClick = log.Note("Button1.Click");
        B_Grava->OnClick = log.Note("B_Grava.Click");
        OnShow = log.Note("Form.Show");
        OnActivate = log.Note("Form.Activate");
    }

    // Enter moves to the next control except in a memo, as the system's base forms do.
    void UseEnterAsTab() {
        SetKeyPreview(true);
        OnKeyPress = [this](Component*, QChar& key) {
            if (key != QChar(13) || dynamic_cast<Memo*>(ActiveControl())) return;
            key = QChar();
            SelectNext(ActiveControl(), true, true);
        };
    }

    template <class T>
    T* Make(const QString& name, WinControl* parent) {
        return Create<T>(this, name, parent);
    }

    EventLog log;
    ToolBar* ToolBar1;
    SpeedButton* B_Grava;
    Panel* Panel1;
    Edit* Edit1;
    Edit* Edit2;
    Edit* Edit3;
    Memo* Memo1;
    Button* Button1;
};

}  // namespace platform::ui::test
