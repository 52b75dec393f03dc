#include "platform/lang/Translations.h"

#include <gtest/gtest.h>

#include <map>

using namespace platform::lang;

namespace {

// What a form would show: component.property -> text.
struct FakeForm {
    std::map<QString, QString> shown;
    int applied = 0;
    void bind(Translations& t) {
        t.OnApply = [this](const QString& component, const QString& property, const QString& text) {
            shown[component + QLatin1Char('.') + property] = text;
            ++applied;
        };
    }
};

void addButtons(Translations& t) {
    t.Add("B_Grava", "Caption", "&Grava", "&Graba", "&Save");
    t.Add("B_Grava", "Hint", "Grava o registro", "Graba el registro", "Saves the record");
    t.Add("B_Sair", "Caption", "&Sair", "", "E&xit");
}

TEST(Translations, TextsPerLanguage) {
    Translations t;
    addButtons(t);
    const struct {
        const char* component;
        const char* property;
        int language;
        const char16_t* expected;
    } cases[] = {
        {"B_Grava", "Caption", Portuguese, u"&Grava"},
        {"B_Grava", "Caption", Spanish, u"&Graba"},
        {"B_Grava", "Caption", English, u"&Save"},
        {"b_grava", "CAPTION", English, u"&Save"},  // names without regard to case
        {"B_Sair", "Caption", Spanish, u"&Sair"},   // no Spanish text: the Portuguese one
        {"B_Sair", "Caption", 9, u"&Sair"},
        {"B_Novo", "Caption", English, u""},
        {"B_Grava", "Font", English, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.component) + "." + c.property);
        EXPECT_EQ(t.Text(c.component, c.property, c.language), QString::fromUtf16(c.expected));
    }
    EXPECT_TRUE(t.Contains("B_SAIR", "caption"));
    EXPECT_FALSE(t.Contains("B_Sair", "Hint"));
}

TEST(Translations, AddingAgainReplacesTheTexts) {
    Translations t;
    t.Add("Label1", "Caption", "Um", "Uno", "One");
    t.Add("label1", "caption", "Dois", "Dos", "Two");
    EXPECT_EQ(t.Text("Label1", "Caption", English), u"Two");
    FakeForm form;
    form.bind(t);
    t.ApplyLanguage(Portuguese);
    EXPECT_EQ(form.applied, 1);
}

TEST(Translations, ApplyHandsEveryTextToTheForm) {
    Translations t;
    addButtons(t);
    FakeForm form;
    form.bind(t);
    t.ApplyLanguage(English);
    EXPECT_EQ(form.shown, (std::map<QString, QString>{{"B_Grava.Caption", "&Save"},
                                                      {"B_Grava.Hint", "Saves the record"},
                                                      {"B_Sair.Caption", "E&xit"}}));
    EXPECT_EQ(t.Language(), English);
    EXPECT_EQ(t.Text("B_Grava", "Hint"), u"Saves the record");
}

TEST(Translations, FollowsTheDispatcher) {
    LangDispatcher dispatcher;
    dispatcher.SetActiveLanguage(Spanish);
    Translations t;
    addButtons(t);
    FakeForm form;
    form.bind(t);
    t.Follow(dispatcher);
    EXPECT_EQ(form.shown["B_Grava.Caption"], u"&Graba");  // applied at once

    dispatcher.SetActiveLanguage(English);
    EXPECT_EQ(form.shown["B_Grava.Caption"], u"&Save");
    dispatcher.SetActiveLanguage(0);
    EXPECT_EQ(form.shown["B_Grava.Caption"], u"&Grava");

    t.StopFollowing();
    dispatcher.SetActiveLanguage(English);
    EXPECT_EQ(form.shown["B_Grava.Caption"], u"&Grava");
}

TEST(Translations, DestroyedTranslationsStopFollowing) {
    LangDispatcher dispatcher;
    int applied = 0;
    {
        Translations t;
        t.Add("Label1", "Caption", "Um", "Uno", "One");
        t.OnApply = [&](const QString&, const QString&, const QString&) { ++applied; };
        t.Follow(dispatcher);
    }
    dispatcher.SetActiveLanguage(English);  // must not reach the destroyed object
    EXPECT_EQ(applied, 1);
}

}  // namespace
