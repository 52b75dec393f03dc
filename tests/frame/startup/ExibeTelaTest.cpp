// The show routine of the commission and report libraries' entry screens: the modal clock check
// against the database server's time, modal show and free, modeless show left to the
// application object, and a failing server-time read ending the export call.

#include "FrameTestSupport.h"
#include "frame/exports/ExportBoundary.h"
#include "libs/assembly/ExibeTela.h"
#include "platform/core/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <QDateTime>

#include <vector>

namespace frame::test {
namespace {

using namespace platform::ui;

// An entry screen that says when it goes.
class TelaDeEntrada : public Form {
  public:
    explicit TelaDeEntrada(Component* owner, bool* liberada) : Form(owner), liberada_(liberada) {
        SetName(QStringLiteral("F_TelaDeEntrada"));
    }
    ~TelaDeEntrada() override { *liberada_ = true; }

  private:
    bool* liberada_;
};

class ExibeTelaTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        handOver(kObjetosComissao);
    }
    void TearDown() override {
        platform::core::Clock::reset();
        FrameTest::TearDown();
    }
    void setClocks(const QDateTime& server, const QDateTime& workstation) {
        db.database().setClock([server] { return server; });
        platform::core::Clock::set([workstation] { return workstation; });
    }
    // Flags of forms left to the application object, alive until it frees them.
    bool liberadas_[2] = {false, false};

    TelaDeEntrada* novaTela(bool* liberada) {
        *liberada = false;
        return CreateForm<TelaDeEntrada>(&Application(), liberada);
    }
};

const QDate kDia(2026, 12, 18);
const QDateTime kServidor(kDia, QTime(10, 0));

TEST_F(ExibeTelaTest, AModalScreenOpensOnlyWithinThreeHoursOfTheServersClock) {
    struct Case {
        const char* name;
        QDateTime workstation;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"exactly 0.125 day later", QDateTime(kDia, QTime(13, 0)), true},
        {"same time", kServidor, true},
        {"exactly 0.125 day earlier", QDateTime(kDia, QTime(7, 0)), true},
        {"a minute over, later", QDateTime(kDia, QTime(13, 1)), false},
        {"a minute over, earlier", QDateTime(kDia, QTime(6, 59)), false},
        {"a second over, later", QDateTime(kDia, QTime(13, 0, 1)), false},
        {"another day", QDateTime(kDia.addDays(1), QTime(10, 0)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setClocks(kServidor, c.workstation);
        bool liberada = false;
        bool exibida = false;
        TelaDeEntrada* tela = novaTela(&liberada);
        if (c.opens) {
            dialogs->DuringModal(QStringLiteral("F_TelaDeEntrada"), [&exibida](Form& form) {
                exibida = form.Visible();
                form.SetModalResult(mrCancel);
            });
        } else {
            dialogs->AnswerMessageDlg(
                MsgDlgType::mtWarning, mrOk,
                QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        }
        const size_t before = dialogs->Shown().size();
        ExibeTela(tela, true);
        EXPECT_EQ(exibida, c.opens);
        EXPECT_TRUE(liberada) << "the form is freed after a modal call either way";
        ASSERT_EQ(dialogs->Shown().size(), before + 1);
        const platform::ui::testing::DialogRecord& shown = dialogs->Shown().back();
        if (!c.opens) {
            EXPECT_EQ(
                shown.text,
                QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
            EXPECT_EQ(shown.buttons, QStringList{QStringLiteral("OK")});
        }
    }
}

TEST_F(ExibeTelaTest, ModelessScreensOpenWhateverTheClocksAndStayWithTheApplication) {
    setClocks(kServidor, QDateTime(kDia.addDays(-3), QTime(23, 0)));
    bool primeiraLiberada = false;
    bool segundaLiberada = false;
    TelaDeEntrada* primeira = novaTela(&primeiraLiberada);
    ExibeTela(primeira, false);
    TelaDeEntrada* segunda = novaTela(&segundaLiberada);
    ExibeTela(segunda, false);
    // Two independent forms, both shown, neither freed by the show routine.
    EXPECT_TRUE(primeira->Visible());
    EXPECT_TRUE(segunda->Visible());
    EXPECT_FALSE(primeiraLiberada);
    EXPECT_FALSE(segundaLiberada);
    EXPECT_EQ(primeira->Owner(), &Application());
    EXPECT_EQ(segunda->Owner(), &Application());
    EXPECT_TRUE(dialogs->Shown().empty()) << "no clock warning for a modeless screen";
    // The application object frees them when the library shuts down.
    LibExit();
    EXPECT_TRUE(primeiraLiberada);
    EXPECT_TRUE(segundaLiberada);
}

TEST_F(ExibeTelaTest, AFailingServerTimeReadEndsTheExportCallUnshown) {
    setClocks(kServidor, kServidor);
    // The server's time is read on the library's connection, which a library without DBSync
    // does not have.
    LibExit();
    IniciaBiblioteca(kObjetosComissao);
    // The forms outlive the loop: the application object frees them at the test's shut-down.
    for (const bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "modeless");
        bool& liberada = liberadas_[modal ? 0 : 1];
        TelaDeEntrada* tela = novaTela(&liberada);
        const OrvekStatus status = RunExport([tela, modal] { ExibeTela(tela, modal); });
        EXPECT_EQ(status, ORVEK_FAILED);
        EXPECT_STRNE(LastErrorTextUtf8(), "");
        EXPECT_FALSE(tela->Visible());
        EXPECT_FALSE(liberada) << "the form is left to the application object";
        EXPECT_EQ(tela->Owner(), &Application());
    }
    EXPECT_TRUE(dialogs->Shown().empty());
}

}  // namespace
}  // namespace frame::test
