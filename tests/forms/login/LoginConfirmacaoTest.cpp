/*
 * Drives the log-on dialog through its real controls and checks what it leaves behind: a flag, the
 * name of the user it logged on as, and a second database connection apart from the host's. The
 * fixture writes the session rows, hands over, and keeps the form it creates. Tests that show the
 * dialog queue a callback with DuringModal and then call ShowModal, which runs the callback while
 * the dialog is up. The outcome is read from the form after ShowModal returns, which works because
 * the fixture still owns it.
 */
#include "FrameTestSupport.h"
#include "forms/login/TF_Login_Confirmacao.h"
#include "hostdb/driver/QtDriver.h"
#include "hostdb/engine/Database.h"
#include "hostdb/schema/Builders.h"
#include "libs/assembly/LibraryStartup.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/Screenshot.h"

#include <QDir>
#include <QSqlQuery>

#include <functional>
#include <memory>
#include <vector>

namespace forms {
namespace {

using namespace platform::ui;
namespace drive = platform::ui::testing;
using hostdb::test::TestCredentials;

const QString kDialogo = QStringLiteral("F_Login_Confirmacao");
// Compared character for character, so the space before the exclamation mark is part of the
// expected text.
const QString kSenhaErrada = QStringLiteral("Senha e usuário não combinam !");
// A user whose password mixes capitals and small letters.
const QString kConferente = QStringLiteral("CONFERENTE");
// The retry test lower-cases this to "senha-forte9" and expects a refusal, so it must keep at
// least one capital.
const QString kSenhaConferente = QStringLiteral("Senha-Forte9");

class LoginConfirmacaoTest : public frame::test::FrameTest {
  protected:
    // The base set-up comes first because db and the session table are used right after it. The
    // hand-over comes last, once the user and the connection rows exist.
    void SetUp() override {
        FrameTest::SetUp();
        // This makes a database user without an employee row, and the test of the load list right
        // counts on that row being absent.
        db.database().createUser(kConferente, kSenhaConferente);
        // The host's connection parameters, as it writes them before the hand-over; its own
        // user and password are among them and must not be what the dialog logs on with.
        addSessionRow(QStringLiteral("*BDE*SERVER NAME"), 1, db.directory());
        addSessionRow(QStringLiteral("*BDE*USER NAME"), 2, TestCredentials::user());
        addSessionRow(QStringLiteral("*BDE*PASSWORD"), 3, TestCredentials::password());
        addSessionRow(QStringLiteral("*BDE*DRIVER NAME"), 4,
                      QString::fromLatin1(hostdb::kQtDriverName));
        handOver();
    }
    void TearDown() override {
        // The form goes before the base fixture is torn down, because it holds a connection of its
        // own to the database that the base set up.
        dialog.reset();
        FrameTest::TearDown();
    }
    // The dialog as a caller creates it: owned by the calling screen, held in the global.
    TF_Login_Confirmacao& open() {
        // The new form is created before reset frees the previous one, so in a loop two of them
        // exist for a moment. Setting the global after that leaves it on the new form, whatever
        // freeing the old one did to it.
        dialog.reset(CreateForm<TF_Login_Confirmacao>(nullptr));
        F_Login_Confirmacao = dialog.get();
        return *dialog;
    }
    // The cast is unchecked. It holds because the callbacks receive the form shown under the name
    // kDialogo, which open() created as this class.
    static TF_Login_Confirmacao& asLogin(Form& form) {
        return static_cast<TF_Login_Confirmacao&>(form);
    }
    // Types a user and a password and presses Enter in the password.
    static void logOn(TF_Login_Confirmacao& form, const QString& user, const QString& password) {
        // The dialog opens with a user already filled in, and a second try finds the first one's
        // input, so both fields are emptied before typing. An empty password types nothing, but
        // Enter is still pressed.
        form.Usuario->SetText(QString());
        form.Senha->SetText(QString());
        drive::Type(*form.Usuario, user);
        drive::Type(*form.Senha, password);
        drive::PressKeyIn(*form.Senha, VK_RETURN);
    }
    // Asks the database session itself who is logged on instead of trusting the form's fields. A
    // failed query gives an empty string, which then differs from the expected user and fails the
    // comparison.
    static QString userOf(const QSqlDatabase& connection) {
        QSqlQuery query(connection);
        if (!query.exec(QStringLiteral("SELECT USER FROM DUAL")) || !query.next()) return {};
        return query.value(0).toString();
    }

    // Outlives ShowModal, so a test can still read the flag, the user and the connection state
    // once the dialog has closed.
    std::unique_ptr<TF_Login_Confirmacao, FreeDeleter> dialog;
};

TEST_F(LoginConfirmacaoTest, ARightPasswordOpensASecondConnectionAsThatUser) {
    struct Case {
        QString typedUser;
        QString password;
        QString connectedAs;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("supervisor"), TestCredentials::otherPassword(),
         TestCredentials::otherUser()},
        // The password goes as typed: capitals stay capitals.
        {kConferente, kSenhaConferente, kConferente},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typedUser.toStdString());
        TF_Login_Confirmacao& form = open();
        // Both names are collected inside the callback, because the second connection is already
        // closed when ShowModal returns.
        QString secondUser;
        QString hostUser;
        dialogs->DuringModal(kDialogo, [&](Form& shown) {
            // Before anything is typed, the field shows the database user the host is connected
            // as.
            EXPECT_EQ(asLogin(shown).Usuario->Text(), TestCredentials::user());
            EXPECT_TRUE(asLogin(shown).Query1.Active());
            logOn(asLogin(shown), c.typedUser, c.password);
            // A failing ASSERT leaves just this callback, not the test. secondUser then stays
            // empty and the comparison after ShowModal fails too.
            ASSERT_TRUE(asLogin(shown).Database_Login.Connected());
            secondUser = userOf(asLogin(shown).Database_Login.connection());
            hostUser = hostScalar(QStringLiteral("SELECT USER FROM DUAL")).toString();
        });
        form.ShowModal();
        EXPECT_TRUE(form.conectou);
        EXPECT_EQ(form.current_user, c.connectedAs);
        EXPECT_EQ(form.Usuario->Text(), c.connectedAs);
        EXPECT_EQ(secondUser, c.connectedAs);
        EXPECT_EQ(hostUser, TestCredentials::user()) << "the library's connection is untouched";
        // The second connection lives only while the dialog is open.
        EXPECT_FALSE(form.Database_Login.Connected());
        // Joining the parameters lets one search cover the whole list; the typed password must not
        // remain in it after the dialog has closed.
        EXPECT_FALSE(form.Database_Login.Params().join(' ').contains(c.password));
    }
}

TEST_F(LoginConfirmacaoTest, AWrongPasswordWarnsAndLetsTheUserTryAgain) {
    struct Case {
        const char* name;
        QString user;
        QString password;
    };
    const std::vector<Case> cases = {
        {"wrong password", TestCredentials::otherUser(), QStringLiteral("errada")},
        {"password in small letters", kConferente, kSenhaConferente.toLower()},
        {"unknown user", QStringLiteral("NINGUEM"), QStringLiteral("x")},
        // With an empty password the host's own password (among the parameters) must not
        // be what logs on.
        {"empty password", TestCredentials::user(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Login_Confirmacao& form = open();
        dialogs->DuringModal(kDialogo, [&](Form& shown) {
            TF_Login_Confirmacao& login = asLogin(shown);
            // The refusal message comes up inside this call and is closed by the answer queued
            // below, so the next checks see the dialog after the message has gone.
            logOn(login, c.user, c.password);
            EXPECT_FALSE(login.conectou);
            EXPECT_FALSE(login.Database_Login.Connected());
            EXPECT_FALSE(shown.ModalStep()) << "the dialog stays open";
            // Reactivated by the message: the current database user is back, the focus in the
            // password.
            EXPECT_EQ(login.Usuario->Text(), TestCredentials::user());
            EXPECT_EQ(shown.ActiveControl(), login.Senha);
            // The second try succeeds.
            logOn(login, TestCredentials::otherUser(), TestCredentials::otherPassword());
        });
        // Queued before ShowModal, because the message appears while ShowModal is still running.
        dialogs->AnswerMessageDlg(MsgDlgType::mtError, mrOk, kSenhaErrada);
        form.ShowModal();
        EXPECT_TRUE(form.conectou);
        // The script is not renewed between cases and its list keeps growing. The message is shown
        // after the dialog, so the last entry belongs to this case.
        const drive::DialogRecord& message = dialogs->Shown().back();
        EXPECT_EQ(message.text, kSenhaErrada);
        EXPECT_EQ(message.buttons.size(), 1);
    }
}

TEST_F(LoginConfirmacaoTest, CancelEscapeAndTheWindowCloseLeaveItUnconnected) {
    struct Case {
        const char* name;
        std::function<void(TF_Login_Confirmacao&)> act;
    };
    const std::vector<Case> cases = {
        {"Cancela", [](TF_Login_Confirmacao& f) { drive::Click(*f.B_Cancela); }},
        {"Esc in the user",
         [](TF_Login_Confirmacao& f) { drive::PressKeyIn(*f.Usuario, VK_ESCAPE); }},
        {"Esc in the password",
         [](TF_Login_Confirmacao& f) {
             // With a password already in the field, Esc must still drop the input and not submit
             // it as Enter would.
             drive::Type(*f.Senha, TestCredentials::otherPassword());
             drive::PressKeyIn(*f.Senha, VK_ESCAPE);
         }},
        {"window closed", [](TF_Login_Confirmacao& f) { f.WindowCloseRequested(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Login_Confirmacao& form = open();
        // Capturing c by reference is fine here, since the callback runs inside the ShowModal call
        // of the same iteration.
        dialogs->DuringModal(kDialogo, [&](Form& shown) { c.act(asLogin(shown)); });
        form.ShowModal();
        EXPECT_FALSE(form.conectou);
        EXPECT_TRUE(form.current_user.isEmpty());
    }
}

// Enter submits from the password field, as logOn relies on, but in the user field it must neither
// move the focus nor close the dialog.
TEST_F(LoginConfirmacaoTest, EnterInTheUserDoesNothingAndTheUserShowsInCapitals) {
    TF_Login_Confirmacao& form = open();
    dialogs->DuringModal(kDialogo, [&](Form& shown) {
        TF_Login_Confirmacao& login = asLogin(shown);
        drive::Focus(*login.Usuario);
        drive::PressKeyIn(*login.Usuario, VK_RETURN);
        EXPECT_EQ(shown.ActiveControl(), login.Usuario);
        EXPECT_FALSE(shown.ModalStep());
        // The user shows in capitals, typed or set.
        login.Usuario->SetText(QString());
        drive::Type(*login.Usuario, QStringLiteral("ana"));
        EXPECT_EQ(login.Usuario->Text(), QStringLiteral("ANA"));
        // The small ã has to become Ã, so a conversion limited to the letters A to Z would not
        // pass.
        login.Usuario->SetText(QStringLiteral("joão.maria"));
        drive::Focus(*login.Senha);
        EXPECT_EQ(login.Usuario->Text(), QStringLiteral("JOÃO.MARIA"));
        EXPECT_EQ(login.Senha->PasswordChar(), QLatin1Char('*'));
        // The picture is taken when the environment variable names a folder; an ordinary run skips
        // this block and its extra input.
        if (const QString dir = qEnvironmentVariable("ORVEK_SCREENSHOT_DIR"); !dir.isEmpty()) {
            login.Usuario->SetText(TestCredentials::otherUser());
            drive::Type(*login.Senha, QStringLiteral("segredo"));
            EXPECT_TRUE(drive::SaveScreenshot(
                shown, QDir(dir).filePath(QStringLiteral("login_confirmacao.png"))));
        }
        // Ends the modal run so that ShowModal can return, and leaves the form unconnected for the
        // check that follows.
        drive::Click(*login.B_Cancela);
    });
    form.ShowModal();
    EXPECT_FALSE(form.conectou);
    EXPECT_EQ(form.Caption(), QStringLiteral("Login"));
}

TEST_F(LoginConfirmacaoTest, TheLoadListRightOfTheTypedUser) {
    hostdb::Builders::setRight(db.conn(), TestCredentials::otherUser(),
                               QStringLiteral("PERMITE_CLIENTE_DEV_ROMANEIO"), false);
    // The new employee's flag is then set to NULL, which keeps "no value" apart from the explicit
    // false given to the other user above.
    hostdb::Builders::employee(db.conn(), QStringLiteral("SEM_VALOR"));
    db.conn().execute(
        QStringLiteral("UPDATE ORVEK_RH.FUNCIONARIO SET "
                       "PERMITE_CLIENTE_DEV_ROMANEIO = NULL WHERE USERNAME = "
                       "'SEM_VALOR'"));
    struct Case {
        QString user;
        bool allowed;
    };
    // A false flag, a NULL flag and a missing employee row all mean not allowed. The name with
    // quotes must be compared as plain text, so it finds no employee.
    const std::vector<Case> cases = {
        {TestCredentials::user(), true},         {TestCredentials::otherUser(), false},
        {QStringLiteral("SEM_VALOR"), false},    {kConferente, false},  // no employee row
        {QStringLiteral("X' OR '1'='1"), false},
    };
    // The dialog is not shown here: the right is looked up from the text in the user field,
    // without a log-on.
    TF_Login_Confirmacao& form = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        form.Usuario->SetText(c.user);
        EXPECT_EQ(form.permiteClienteDevRomaneio(), c.allowed);
    }
    // The typed user is read through the global the caller keeps.
    std::unique_ptr<TF_Login_Confirmacao, FreeDeleter> other(
        CreateForm<TF_Login_Confirmacao>(nullptr));
    // CONFERENTE by itself gives false, as the cases above show, while the host user in the global
    // form gives true. The expected true therefore proves that the global form was read and not
    // this one.
    other->Usuario->SetText(kConferente);
    form.Usuario->SetText(TestCredentials::user());
    EXPECT_TRUE(other->permiteClienteDevRomaneio());
}

}  // namespace
}  // namespace forms
