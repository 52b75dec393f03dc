#include "FrameTestSupport.h"

#include "forms/print/TF_Print_Form5.h"
#include "frame/datamodule/DataModuleLibrary.h"
#include "platform/lang/LangDispatcher.h"
#include "platform/ui/Application.h"

#include <memory>
#include <vector>

namespace forms {
namespace {

using namespace platform::ui;

class PrintFormLanguageTest : public frame::test::FrameTest {};

TEST_F(PrintFormLanguageTest, FollowsTheStartedLibrarysLanguage) {
    handOver();
    auto* module = dynamic_cast<frame::TDataModule_Library*>(
        Application().FindComponent(QStringLiteral("DataModule_Library")));
    ASSERT_NE(module, nullptr);
    std::unique_ptr<TF_Print_Form5, FreeDeleter> form(CreateForm<TF_Print_Form5>(nullptr));
    struct Case {
        int language;
        QString caption;
        QString sair;
        QString confirm;
    };
    const std::vector<Case> cases = {
        {platform::lang::English, QStringLiteral("Report"), QStringLiteral("E&xit"),
         QStringLiteral("Confirm")},
        {platform::lang::Spanish, QStringLiteral("Reporte"), QStringLiteral("&Salir"),
         QStringLiteral("Confirmar")},
        {platform::lang::Portuguese, QStringLiteral("Relatorio"), QStringLiteral("&Sair"),
         QStringLiteral("Confirm")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        module->siLangDispatcher_Main.SetActiveLanguage(c.language);
        EXPECT_EQ(form->Caption(), c.caption);
        EXPECT_EQ(form->B_Sair->Caption(), c.sair);
        EXPECT_EQ(CurrentMessageDlgTexts().confirm, c.confirm);
    }
    form.reset();
    SetMessageDlgTexts(MessageDlgTexts());
}

}  // namespace
}  // namespace forms
