/*
 * Checks how translated texts reach a form's components, using a small form built in code with a
 * tool bar, a button, a label, an edit and a popup menu. One test calls applyComponentText
 * directly and reads back both its result and the component properties. The other ties a
 * Translations object to the form with followLibraryLanguage and then switches the language.
 */
#include "forms/base/FormLanguage.h"
#include "platform/lang/Translations.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Create.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/testing/QtTestApp.h"

#include <gtest/gtest.h>

#include <memory>

namespace forms {
namespace {

using namespace platform::ui;

// Offers one component for each kind of target: a button with caption and hint, a label, an edit
// that has a hint but no caption, and a menu item that is found by name although it sits in a
// popup menu.
class TextsForm : public Form {
  public:
    TextsForm() : Form(nullptr) {
        SetName("F_Textos");
        ToolBar1 = Create<ToolBar>(this, "ToolBar1", this);
        B_Sair = Create<SpeedButton>(this, "B_Sair", ToolBar1, "&Sair", "Fechar a janela");
        Label1 = Create<Label>(this, "Label1", this, "Nome");
        Edit1 = Create<Edit>(this, "Edit1", this);
        PopupMenu1 = Create<PopupMenu>(this, "PopupMenu1");
        Sair1 = Create<MenuItem>(this, "Sair1", PopupMenu1, "&Sair");
    }
    ToolBar* ToolBar1;
    SpeedButton* B_Sair;
    Label* Label1;
    Edit* Edit1;
    PopupMenu* PopupMenu1;
    MenuItem* Sair1;
};

class FormLanguageTest : public ::testing::Test {
  protected:
    FormLanguageTest() {
        // Qt needs its application object before a widget is created, so the form is built here in
        // the body, after this call, and not in a member initializer.
        platform::ui::testing::EnsureQtApp();
        form.reset(new TextsForm);
    }
    std::unique_ptr<TextsForm, FreeDeleter> form;
};

TEST_F(FormLanguageTest, PutsCaptionsAndHintsOnTheComponentsOfTheirNames) {
    struct Case {
        const char* component;
        const char* property;
        bool put;
    };
    // The table covers names and properties matched without regard to case ("b_sair" with "HINT"),
    // a property the component does not offer ("Text" on a button) and a name no component has.
    // The last two must return false instead of failing.
    const Case cases[] = {
        {"B_Sair", "Caption", true}, {"b_sair", "HINT", true},  {"Label1", "Caption", true},
        {"Sair1", "Caption", true},  {"Sair1", "Hint", true},   {"Edit1", "Caption", false},
        {"Edit1", "Hint", true},     {"B_Sair", "Text", false}, {"Nenhum", "Caption", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(applyComponentText(*form, QString::fromLatin1(c.component),
                                     QString::fromLatin1(c.property), QStringLiteral("x")),
                  c.put)
            << c.component << "." << c.property;
    }
    // The return value alone would not prove that the text arrived, so each property reported as
    // set is read back.
    EXPECT_EQ(form->B_Sair->Caption(), QStringLiteral("x"));
    EXPECT_EQ(form->B_Sair->Hint(), QStringLiteral("x"));
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("x"));
    EXPECT_EQ(form->Sair1->Caption(), QStringLiteral("x"));
    EXPECT_EQ(form->Sair1->Hint(), QStringLiteral("x"));
    EXPECT_EQ(form->Edit1->Hint(), QStringLiteral("x"));
    EXPECT_EQ(form->Edit1->Text(), QString()) << "an edit has no caption to take";
}

// Outside a started library a form keeps the texts it was built with until a language is
// applied to its translations.
TEST_F(FormLanguageTest, WithoutAStartedLibraryTheTextsWaitForALanguage) {
    platform::lang::Translations translations;
    // The three texts are given in the order Portuguese, Spanish, English; applying English below
    // must therefore pick "E&xit", the last one.
    translations.Add(QStringLiteral("B_Sair"), QStringLiteral("Caption"), QStringLiteral("&Sair"),
                     QStringLiteral("&Salir"), QStringLiteral("E&xit"));
    followLibraryLanguage(translations, *form);
    EXPECT_EQ(form->B_Sair->Caption(), QStringLiteral("&Sair"));
    translations.ApplyLanguage(platform::lang::English);
    EXPECT_EQ(form->B_Sair->Caption(), QStringLiteral("E&xit"));
}

}  // namespace
}  // namespace forms
