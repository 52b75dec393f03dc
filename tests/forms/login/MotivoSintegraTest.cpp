/*
 * Runs the dialog that asks for a reason and checks when it may close as confirmed and what text
 * the caller gets back. A test passes run a function that acts on the shown form; run creates the
 * form, queues that function and the answers to the expected warnings, shows the form, copies the
 * result and frees it. The script of queued answers also records what was shown, and the warnings
 * are counted from that record.
 */
#include "forms/login/TF_MotivoSintegra.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/DialogScript.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/Screenshot.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace forms {
namespace {

using namespace platform::ui;
namespace drive = platform::ui::testing;

const QString kDialogo = QStringLiteral("F_MotivoSintegra");
const QString kInformeMotivo = QStringLiteral("Informe um Motivo!");

class MotivoSintegraTest : public ::testing::Test {
  protected:
    // The Qt application has to exist before any form is created, and the script must be in place
    // before run queues anything on it.
    void SetUp() override {
        drive::EnsureQtApp();
        dialogs = std::make_unique<drive::DialogScript>();
    }
    void TearDown() override {
        // An answer still queued here means that an expected dialog or warning did not come up.
        EXPECT_EQ(dialogs->Remaining(), 0);
        dialogs.reset();
    }
    // As the caller does: created by the application, shown, read, released.
    struct Result {
        // Both values are copies, because the form they come from is freed before run returns.
        bool ok;
        QString motivo;
    };
    // `refusals`: how many "Informe um Motivo!" warnings the run answers.
    Result run(const std::function<void(TF_MotivoSintegra&)>& during, int refusals = 0) {
        // The application object owns the form, yet run frees it explicitly, and that must also
        // set the global back to null.
        F_MotivoSintegra = CreateForm<TF_MotivoSintegra>(&Application());
        dialogs->DuringModal(kDialogo, [&](Form& form) {
            auto& dialogo = static_cast<TF_MotivoSintegra&>(form);
            EXPECT_FALSE(dialogo.ok);
            during(dialogo);
        });
        // These follow the dialog's own entry because the warnings come up while it is already
        // open.
        for (int i = 0; i < refusals; ++i)
            dialogs->AnswerMessageDlg(MsgDlgType::mtWarning, mrOk, kInformeMotivo);
        F_MotivoSintegra->ShowModal();
        // Has to be read before Free, after which neither the form nor its memo may be touched.
        const Result result{F_MotivoSintegra->ok, F_MotivoSintegra->Memo1->Text()};
        F_MotivoSintegra->Free();
        EXPECT_EQ(F_MotivoSintegra, nullptr);
        return result;
    }
    // Kind, type and text must all match, so the record of the dialog itself is not counted.
    int warnings() const {
        int count = 0;
        for (const auto& shown : dialogs->Shown())
            if (shown.kind == DialogKind::MessageDlg && shown.type == MsgDlgType::mtWarning &&
                shown.text == kInformeMotivo)
                ++count;
        return count;
    }
    std::unique_ptr<drive::DialogScript> dialogs;
};

TEST_F(MotivoSintegraTest, OkClosesOnlyWithAReason) {
    const QString motivo = QStringLiteral("Cliente regularizado na SEFAZ em 16/12.");
    struct Case {
        const char* name;
        std::function<void(TF_MotivoSintegra&)> act;
        bool ok;
        QString motivo;
        int warnings;
    };
    const std::vector<Case> cases = {
        {"Cancelar", [](TF_MotivoSintegra& d) { drive::Click(*d.SpeedButton1); }, false, {}, 0},
        {"Cancelar with a reason typed",
         [&](TF_MotivoSintegra& d) {
             // The typed text comes back even after Cancelar. A caller therefore has to go by ok,
             // since a filled reason does not mean that it was confirmed.
             drive::Type(*d.Memo1, motivo);
             drive::Click(*d.SpeedButton1);
         },
         false, motivo, 0},
        {"Ok with a reason",
         [&](TF_MotivoSintegra& d) {
             drive::Type(*d.Memo1, motivo);
             drive::Click(*d.B_Sair);
         },
         true, motivo, 0},
        {"Esc with a reason (the base form's menu runs Ok)",
         [&](TF_MotivoSintegra& d) {
             drive::Type(*d.Memo1, motivo);
             drive::PressKey(d, VK_ESCAPE);
         },
         true, motivo, 0},
        {"Ok without a reason warns and stays open, then Ok with one",
         [&](TF_MotivoSintegra& d) {
             // The warning is raised and answered within this click, so the checks below already
             // see the state after the refusal. The second click succeeds because the memo is no
             // longer empty.
             drive::Click(*d.B_Sair);
             EXPECT_FALSE(d.ModalStep()) << "refused: the dialog stays open";
             EXPECT_FALSE(d.ok);
             drive::Type(*d.Memo1, motivo);
             drive::Click(*d.B_Sair);
         },
         true, motivo, 1},
        {"Esc without a reason warns, then Cancelar",
         [&](TF_MotivoSintegra& d) {
             // Esc takes the same path as Ok, so an empty memo is refused here too and Cancelar is
             // needed to get out.
             drive::PressKey(d, VK_ESCAPE);
             EXPECT_FALSE(d.ModalStep());
             drive::Click(*d.SpeedButton1);
         },
         false,
         {},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script starts the count of warnings at zero for each case. The old one is released
        // first, as assigning the new one directly would let both exist at once.
        dialogs.reset();
        dialogs = std::make_unique<drive::DialogScript>();
        // The same number sets how many warnings get an answer and how many must have been shown.
        const Result result = run(c.act, c.warnings);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.motivo, c.motivo);
        EXPECT_EQ(warnings(), c.warnings);
    }
}

TEST_F(MotivoSintegraTest, ButtonsAndCaption) {
    run([](TF_MotivoSintegra& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Motivo para Liberação do Pedido"));
        EXPECT_EQ(d.B_Sair->Caption(), QStringLiteral("&Ok"));
        EXPECT_EQ(d.B_Sair->Hint(), QStringLiteral("Ok e Fechar a tela"));
        EXPECT_EQ(d.SpeedButton1->Caption(), QStringLiteral("&Cancelar"));
        EXPECT_EQ(d.SpeedButton1->Hint(), QStringLiteral("Cancelar"));
        if (const QString dir = qEnvironmentVariable("ORVEK_SCREENSHOT_DIR"); !dir.isEmpty()) {
            drive::Type(*d.Memo1, QStringLiteral("Cliente com inscrição estadual regularizada; "
                                                 "liberação autorizada pelo gerente comercial."));
            EXPECT_TRUE(drive::SaveScreenshot(
                d, QDir(dir).filePath(QStringLiteral("motivo_sintegra.png"))));
        }
        // Cancelar needs no reason, so no warning has to be answered whether or not the block
        // above typed a text.
        drive::Click(*d.SpeedButton1);
    });
}

}  // namespace
}  // namespace forms
