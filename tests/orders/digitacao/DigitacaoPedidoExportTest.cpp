// Opening order entry from its export: the clock check of a modal call, the modeless show.
#include "DigitacaoTestSupport.h"

#include "orders/digitacao/Ex_F_DigitacaoPedido.h"
#include "platform/core/Clock.h"
#include "platform/ui/testing/Driver.h"

namespace orders::test {
namespace {

using namespace platform::ui;
namespace drive = platform::ui::testing;

class ExportTest : public DigitacaoTest {
  protected:
    void TearDown() override {
        platform::core::Clock::reset();
        DigitacaoTest::TearDown();
    }
    // The workstation's clock this many seconds after the server's (10:00 on the fixed day).
    static void relogioLocal(qint64 segundos) {
        const QDateTime local = QDateTime(hoje(), QTime(10, 0)).addSecs(segundos);
        platform::core::Clock::set([local] { return local; });
    }
};

TEST_F(ExportTest, AModalCallChecksTheClocksWithinAnEighthOfADay) {
    const struct {
        qint64 segundos;
        bool mostra;
    } casos[] = {
        {3 * 3600, true},       // exactly 0.125 day ahead
        {-3 * 3600, true},      // exactly 0.125 day behind
        {3 * 3600 + 1, false},  // a second more
        {-3 * 3600 - 1, false}, {0, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.segundos);
        relogioLocal(c.segundos);
        bool mostrada = false;
        if (c.mostra) {
            dialogs->DuringModal(QStringLiteral("F_DigitacaoPedido"), [&mostrada](Form& form) {
                mostrada = true;
                auto& lista = static_cast<TF_DigitacaoPedido&>(form);
                // The first show lists nothing.
                EXPECT_TRUE(lista.MainTable.Active());
                EXPECT_TRUE(lista.MainTable.IsEmpty());
                EXPECT_EQ(lista.Caption(), QStringLiteral("Digitação Pedido Venda"));
                EXPECT_EQ(F_DigitacaoPedido, &lista);
                drive::Click(*lista.B_Sair);
            });
        } else {
            dialogs->AnswerMessageDlg(
                MsgDlgType::mtWarning, mrOk,
                QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        }
        Ex_F_DigitacaoPedido(true);
        EXPECT_EQ(mostrada, c.mostra);
        EXPECT_EQ(dialogs->Remaining(), 0);
        // The modal screen is freed either way.
        EXPECT_EQ(F_DigitacaoPedido, nullptr);
    }
}

TEST_F(ExportTest, AModelessCallShowsTheScreenAndLeavesIt) {
    relogioLocal(5 * 3600);  // no clock check without the modal flag
    Ex_F_DigitacaoPedido(false);
    ASSERT_NE(F_DigitacaoPedido, nullptr);
    EXPECT_TRUE(F_DigitacaoPedido->Visible());
    EXPECT_TRUE(F_DigitacaoPedido->MainTable.IsEmpty());
    ASSERT_NE(F_SEFAZ, nullptr);
    F_DigitacaoPedido->Free();
    EXPECT_EQ(F_DigitacaoPedido, nullptr);
    // The list frees its registration-check form with it.
    EXPECT_EQ(F_SEFAZ, nullptr);
}

}  // namespace
}  // namespace orders::test
