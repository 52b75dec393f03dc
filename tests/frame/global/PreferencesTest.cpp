/*
 * Checks how the ticks of a group box's check boxes are saved per user and form name, and restored
 * from there. GravaPreferenciasUsuario walks the controls of a group and stores them as INI text
 * in one row of PREFERENCIA_USUARIO; LePreferenciasUsuario applies that text to a group with the
 * same control names. The tests build a small screen in memory, save or insert a row, and compare
 * the stored text or the resulting ticks. The library must have been handed its connection first,
 * which the fixture's SetUp does.
 */
#include "FrameTestSupport.h"
#include "frame/global/Preferences.h"
#include "libs/assembly/LibraryStartup.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"

#include <QDir>

#include <memory>

namespace frame::test {
namespace {

using namespace platform::ui;
using hostdb::test::TestCredentials;

// A group box with two check boxes, one of them inside a panel, and a data-aware check box.
struct PreferenceScreen {
    // The form is the owner of the controls created below, so the raw pointers stay valid as long
    // as this member does and need no deletion of their own.
    std::unique_ptr<Form, FreeDeleter> form{CreateForm<Form>(nullptr)};
    GroupBox* grupo = nullptr;
    CheckBox* chkAbertos = nullptr;
    CheckBox* chkFechados = nullptr;
    DBCheckBox* chkDados = nullptr;

    PreferenceScreen() {
        grupo = new GroupBox(form.get());
        grupo->SetName(QStringLiteral("GroupBox1"));
        grupo->SetParent(form.get());
        chkAbertos = new CheckBox(form.get());
        chkAbertos->SetName(QStringLiteral("chkAbertos"));
        chkAbertos->SetParent(grupo);
        auto* panel = new Panel(form.get());
        // The extra panel puts chkFechados one level deeper than chkAbertos, so saving and reading
        // have to search nested containers and not just the group's direct children.
        panel->SetParent(grupo);
        chkFechados = new CheckBox(form.get());
        chkFechados->SetName(QStringLiteral("chkFechados"));
        chkFechados->SetParent(panel);
        // This box sits in the same group, but its tick belongs to a database field and not to the
        // user's preferences; the expected text in the first test has no section for it.
        chkDados = new DBCheckBox(form.get());
        chkDados->SetName(QStringLiteral("chkDados"));
        chkDados->SetParent(grupo);
    }
};

class PreferencesTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        handOver();
    }
    int rows(const QString& user) {
        return hostScalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK.PREFERENCIA_USUARIO "
                                         "WHERE USERNAME = ? AND FORM = 'F_DigitacaoPedido'"),
                          {user})
            .toInt();
    }
    // The column is read as raw bytes and decoded as Latin-1, which maps every byte to one
    // character, so line ends and spacing can be compared exactly.
    QString savedText(const QString& user) {
        return QString::fromLatin1(
            hostScalar(QStringLiteral("SELECT PREFERENCIA FROM ORVEK.PREFERENCIA_USUARIO "
                                      "WHERE USERNAME = ? AND FORM = 'F_DigitacaoPedido'"),
                       {user})
                .toByteArray());
    }
};

TEST_F(PreferencesTest, SavesTheTicksAsIniTextAndReadsThemBack) {
    PreferenceScreen screen;
    screen.chkAbertos->SetChecked(true);
    screen.chkFechados->SetChecked(false);
    GravaPreferenciasUsuario(QStringLiteral("F_DigitacaoPedido"), screen.grupo);
    // The format is compared to the byte: one section per check box, named after the control, with
    // CRLF line ends and a blank line after each section.
    EXPECT_EQ(savedText(TestCredentials::user()),
              QStringLiteral("[chkAbertos]\r\nChecked=True\r\n\r\n"
                             "[chkFechados]\r\nChecked=False\r\n\r\n"));

    // The second screen starts with the opposite ticks, so both boxes must change for the checks
    // to pass; untouched defaults would fail.
    PreferenceScreen other;
    other.chkAbertos->SetChecked(false);
    other.chkFechados->SetChecked(true);
    LePreferenciasUsuario(QStringLiteral("F_DigitacaoPedido"), other.grupo);
    EXPECT_TRUE(other.chkAbertos->Checked());
    EXPECT_FALSE(other.chkFechados->Checked());
}

TEST_F(PreferencesTest, SavingTwiceUpdatesTheOneRowAndAnotherUserGetsItsOwn) {
    PreferenceScreen screen;
    GravaPreferenciasUsuario(QStringLiteral("F_DigitacaoPedido"), screen.grupo);
    screen.chkAbertos->SetChecked(true);
    GravaPreferenciasUsuario(QStringLiteral("F_DigitacaoPedido"), screen.grupo);
    // The second save must update the row of the first, so there is still one row, and it holds
    // the newer tick.
    EXPECT_EQ(rows(TestCredentials::user()), 1);
    EXPECT_TRUE(savedText(TestCredentials::user()).contains(QStringLiteral("Checked=True")));

    QSqlDatabase supervisor =
        db.openQt(QStringLiteral("prefs_supervisor"), TestCredentials::otherUser(),
                  TestCredentials::otherPassword());
    ASSERT_TRUE(supervisor.isOpen());
    // Moves the library to the second user's connection. The same form name then belongs to
    // another user name, so the next save must create a row instead of changing the first one.
    frame::DBSync(supervisor);
    screen.chkAbertos->SetChecked(false);
    GravaPreferenciasUsuario(QStringLiteral("F_DigitacaoPedido"), screen.grupo);
    EXPECT_EQ(rows(TestCredentials::user()), 1);
    EXPECT_EQ(rows(TestCredentials::otherUser()), 1);
    // The first user's tick must still be set although the same screen was saved unticked for the
    // other user.
    EXPECT_TRUE(
        savedText(TestCredentials::user()).contains(QStringLiteral("chkAbertos]\r\nChecked=True")));
    EXPECT_TRUE(savedText(TestCredentials::otherUser())
                    .contains(QStringLiteral("chkAbertos]\r\nChecked=False")));
    // Ends the library's session while the supervisor connection it was given is still in scope.
    frame::LibExit();
}

TEST_F(PreferencesTest, MissingOrUnreadableValuesLeaveTheCheckBoxAlone) {
    struct Case {
        const char* title;
        QByteArray saved;  // empty: no row
        bool abertos;
        bool fechados;
    };
    // Both boxes start ticked, so a false result can only come from the saved text. A missing row,
    // a missing section or an unreadable word such as "talvez" leaves the tick as it was. The
    // numbers 0 and 1 are accepted as well, and section and key names match whatever their letter
    // case.
    const std::vector<Case> cases = {
        {"no saved row", QByteArray(), true, true},
        {"section missing", "[chkAbertos]\r\nChecked=False\r\n", false, true},
        {"not a Boolean text", "[chkAbertos]\r\nChecked=talvez\r\n[chkFechados]\r\nChecked=0\r\n",
         true, false},
        {"numbers and letter case", "[CHKABERTOS]\r\nchecked=0\r\n[chkFechados]\r\nChecked=1\r\n",
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Removes the row of the previous case, which used the same ID; the first case also needs
        // the table to be empty.
        hostExec(QStringLiteral("DELETE FROM ORVEK.PREFERENCIA_USUARIO"));
        if (!c.saved.isEmpty())
            hostExec(
                QStringLiteral("INSERT INTO ORVEK.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, "
                               "USERNAME, FORM, PREFERENCIA) VALUES (99, USER, "
                               "'F_DigitacaoPedido', ?)"),
                {c.saved});
        PreferenceScreen screen;
        screen.chkAbertos->SetChecked(true);
        screen.chkFechados->SetChecked(true);
        LePreferenciasUsuario(QStringLiteral("F_DigitacaoPedido"), screen.grupo);
        EXPECT_EQ(screen.chkAbertos->Checked(), c.abertos);
        EXPECT_EQ(screen.chkFechados->Checked(), c.fechados);
    }
    // The staging file does not stay behind in the shared temporary folder.
    EXPECT_FALSE(QDir(QDir::tempPath()).exists(QStringLiteral("F_DigitacaoPedido.INI")));
}

}  // namespace
}  // namespace frame::test
