/*
 * Drives the error form through the application's exception handler and through direct Translate
 * calls, and checks what it shows, keeps and copies. A test first registers a callback for the
 * modal form, then raises the error; the callback runs while the form is open and has to close it.
 * The translation comes from a host package call that the fixture records and that a test can
 * override with a fixed result or an error. The form itself is the shared frame::F_Erro, so its
 * technical text and modal result can still be read after it has closed.
 */
#include "FrameTestSupport.h"
#include "forms/erro/TF_Erro.h"
#include "hostdb/engine/Database.h"
#include "hostdb/packages/FramePackages.h"
#include "libs/assembly/LibraryStartup.h"
#include "platform/data/DataErrors.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/Driver.h"

#include <vector>

namespace forms {
namespace {

using namespace platform::ui;
namespace drive = platform::ui::testing;

const QString kMensagemErro = QStringLiteral("ORVEK.PKG_ERRO.MENSAGEM_ERRO");

// Wraps the text in an exception_ptr, the form in which HandleException and Translate take an
// error, so nothing has to be thrown in the test itself.
std::exception_ptr databaseError(const QString& text) {
    return std::make_exception_ptr(platform::data::DatabaseError(QString(), text));
}

class ErroFormTest : public frame::test::FrameTest {
  protected:
    // The base SetUp comes first because the steps after it use what the base fixture provides.
    // Recording must be on before an error is raised, or translationArguments would find no calls.
    void SetUp() override {
        FrameTest::SetUp();
        handOver();
        db.database().packages().setRecording(true);
    }
    void TearDown() override {
        // Undoes the fixed result or the error a test may have set on the translation, while the
        // fixture's database is still there to be reached.
        db.database().packages().clearOverride(kMensagemErro);
        FrameTest::TearDown();
    }
    // Raises an error into the library's handler; returns what the error form showed.
    QString showError(std::exception_ptr error) {
        QString shown;
        // Must be registered before HandleException, which runs the form modally. The text is read
        // before Enter closes the form, and capturing the local by reference is sound because the
        // callback runs before this method returns.
        dialogs->DuringModal(QStringLiteral("F_Erro"), [&shown](Form& form) {
            shown = static_cast<TF_Erro&>(form).Memo1->Text();
            drive::PressKey(form, VK_RETURN);
        });
        Application().HandleException(error);
        return shown;
    }
    QVariantList translationArguments() {
        QVariantList args;
        // Keeps the first argument of each translation call in call order, so the list shows both
        // how often the host was asked and with which text.
        for (const auto& call : db.database().packages().recordedCalls())
            if (call.name == kMensagemErro) args << call.args.value(0);
        return args;
    }
};

TEST_F(ErroFormTest, ShowsTheHostsTranslationAndKeepsTheTechnicalText) {
    const std::vector<QString> messages = {
        QStringLiteral("ORA-00942: table or view does not exist"),
        QStringLiteral("ORA-20001: Cliente bloqueado"),
        QStringLiteral("falha ctb_online em letras pequenas"),
    };
    for (const QString& message : messages) {
        SCOPED_TRACE(message.toStdString());
        // Starts each message with an empty record; otherwise the second message would find two
        // recorded calls where exactly one is expected.
        db.database().packages().clearRecordedCalls();
        EXPECT_EQ(showError(databaseError(message)), hostdb::translateErrorMessage(message));
        EXPECT_EQ(frame::F_Erro->sMensagemTecnica, message);
        EXPECT_EQ(translationArguments(), QVariantList{message});
    }
}

TEST_F(ErroFormTest, ANullTranslationShowsAnEmptyForm) {
    // A null result is a successful answer, so the form shows it as empty text and does not fall
    // back to the original message. The fallback belongs to a failing call, tested next.
    db.database().packages().setFixedResult(kMensagemErro, QVariant());
    EXPECT_EQ(showError(databaseError(QStringLiteral("ORA-01555: snapshot too old"))), QString());
}

TEST_F(ErroFormTest, AFailingTranslationStillShowsTheOriginalText) {
    db.database().packages().setError(kMensagemErro, 3113,
                                      QStringLiteral("end-of-file on communication channel"));
    const QString message = QStringLiteral("ORA-20005: Limite de crédito excedido");
    EXPECT_EQ(showError(databaseError(message)), message);
    EXPECT_EQ(frame::F_Erro->sMensagemTecnica, message);
}

TEST_F(ErroFormTest, TheSilentAbortNeverShowsTheForm) {
    // Both ways into the form are tried: the application's handler and Translate called directly.
    // Neither may open a dialog or ask the host for a translation.
    Application().HandleException(std::make_exception_ptr(EAbort()));
    frame::F_Erro->Translate(nullptr, std::make_exception_ptr(EAbort()));
    EXPECT_TRUE(dialogs->Shown().empty());
    EXPECT_TRUE(translationArguments().isEmpty());
}

TEST_F(ErroFormTest, CopiesTheShownAndTechnicalTextsOfTheLastError) {
    // A first error with a different text shows that the copy holds the second one and that
    // nothing is left over from the first.
    showError(databaseError(QStringLiteral("ORA-20001: primeiro")));
    const QString second = QStringLiteral("ORA-00001: unique constraint (ORVEK.PK) violated");
    const QString shown = showError(databaseError(second));
    frame::F_Erro->Copiarinformaestcnicas1->Click();
    EXPECT_EQ(dialogs->Clipboard(),
              QStringLiteral("****** Mensagem Exibida ******\r\n") + shown +
                  QStringLiteral("\r\n\r\n****** Mensagem Técnica ******\r\n") + second +
                  QStringLiteral("\r\n"));
}

TEST_F(ErroFormTest, EnterAndTheOkButtonCloseWithOk) {
    dialogs->DuringModal(QStringLiteral("F_Erro"),
                         [](Form& form) { drive::PressKey(form, VK_RETURN); });
    frame::F_Erro->Translate(nullptr, databaseError(QStringLiteral("ORA-1: x")));
    EXPECT_EQ(frame::F_Erro->ModalResult(), mrOk);
    // The callback is registered anew for the second opening, this time closing through the button
    // instead of the key.
    dialogs->DuringModal(QStringLiteral("F_Erro"), [](Form& form) {
        drive::Click(*static_cast<TF_Erro&>(form).SpeedButton1);
    });
    frame::F_Erro->Translate(nullptr, databaseError(QStringLiteral("ORA-1: y")));
    EXPECT_EQ(frame::F_Erro->ModalResult(), mrOk);
    ASSERT_EQ(dialogs->Shown().size(), 2u);
    EXPECT_EQ(frame::F_Erro->Caption(), QStringLiteral("Mensagem"));
    EXPECT_EQ(frame::F_Erro->Fechar1->Caption(), QStringLiteral("Fechar"));
    EXPECT_EQ(frame::F_Erro->Copiarinformaestcnicas1->Caption(),
              QStringLiteral("Copiar informações técnicas"));
}

}  // namespace
}  // namespace forms
