/*
 * Drives a failed accounting post through the application's error handling and checks what the
 * user sees and what stays in the database. The fixture registers a procedure that throws a
 * CTB_ONLINE error, and postDocument() calls it. The handler then records the session's
 * inconsistencies, shows them in a modal list and clears them, or falls back to the error window
 * when a step fails. Those windows open while postDocument() is still running, so each test
 * scripts its dialogs first. Afterwards it compares the recorded package calls, the row counts and
 * the windows shown.
 */
#include "FrameTestSupport.h"
#include "forms/erro/TF_Erro.h"
#include "forms/erro/TF_ProcessarContabilizacaoInconsistencia.h"
#include "hostdb/core/OracleError.h"
#include "hostdb/core/Session.h"
#include "hostdb/engine/Database.h"
#include "hostdb/schema/Builders.h"
#include "libs/assembly/LibraryStartup.h"
#include "platform/core/Clock.h"
#include "platform/data/DataErrors.h"
#include "platform/report/Output.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/Screenshot.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <vector>

namespace forms {
namespace {

using namespace platform::ui;
namespace drive = platform::ui::testing;

// Full routine names: they serve both to override a routine and to match the names in the recorded
// calls.
const QString kGrava = QStringLiteral("ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA");
const QString kZera = QStringLiteral("ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA");
const QString kPosta = QStringLiteral("ORVEK_VEN.PKG_TESTE_CONTABIL.POSTA_DOCUMENTO");
const QString kLista = QStringLiteral("F_ProcessarContabilizacaoInconsistencia");
// The number and text thrown by the stub in SetUp, in the form the user gets to read; keep the two
// in step.
const QString kErroContabil =
    QStringLiteral("ORA-20901: CTB_ONLINE - Documento sem conta contábil definida");

// A description longer than the 250 characters the list shows.
QString longDescription() {
    // Starts with 54 characters and grows by 40 a round: seven rounds give 334, which is 84 more
    // than the list shows.
    QString text = QStringLiteral("Conta contábil não encontrada para o histórico padrão.");
    while (text.size() < 320) text += QStringLiteral(" Verifique o plano de contas da empresa.");
    return text;
}

// Lets a memo that was wrapped over several lines be compared with its unwrapped source text.
QString withoutBlanks(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

class InconsistenciaContabilTest : public frame::test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The database clock stands at 17/12/2026 and the application clock at 18/12/2026, so a
        // date taken from the wrong clock shows up in the report checks.
        db.database().setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(10, 30)); });
        platform::core::Clock::set([] { return QDateTime(QDate(2026, 12, 18), QTime(8, 0)); });
        // Mixed case on purpose for the check of the report header, which expects the name in
        // capitals.
        hostExec(QStringLiteral("UPDATE ORVEK_FIS.EMPRESA SET RAZAO_SOCIAL = ? "
                                "WHERE CODIGO_EMPRESA = 1"),
                 {QStringLiteral("Laticínios Serra Azul Ltda")});
        // A document whose posting to the ledger fails, as the host's online accounting does.
        db.database().packages().addProcedure(kPosta, [](hostdb::Session&, QVariantList&) {
            // The capital CTB_ONLINE in the text matters: the last test shows that the same marker
            // in small letters does not start the list flow.
            throw hostdb::OracleError(20901, QStringLiteral("CTB_ONLINE - Documento sem conta "
                                                            "contábil definida"));
        });
        handOver();
        // Recording starts last, so calls made during set-up are not among the recorded ones.
        db.database().packages().setRecording(true);
    }
    void TearDown() override {
        // The runner a test installs captures that test's local variables by reference, so it must
        // not outlive the test.
        platform::report::SetPrintDialogRunner({});
        platform::core::Clock::reset();
        // Covers each routine that a test here overrides. The fixed result for kGrava is removed
        // only here, and the others are cleared again in case a test ended early.
        for (const QString& name : {kGrava, kZera, QStringLiteral("ORVEK.PKG_ORVEK.GET_EMPRESA")})
            db.database().packages().clearOverride(name);
        FrameTest::TearDown();
    }

    // What the online accounting logged for the user `usuario`.
    void logProblem(const QString& usuario, const QDate& data, const QString& chave,
                    const QString& especie, const QString& documento, const QString& descricao) {
        // The company is fixed at 1 and the key comes from the sequence. An empty QTime beside a
        // valid date means midnight.
        hostExec(QStringLiteral("INSERT INTO ORVEK_FIS.LOG_CONTABILIZACAO_ONLINE (ID_LOG, USUARIO, "
                                "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                                "VALUES (ORVEK_FIS.SQ_LOG_CONTABILIZACAO_ONLINE.NEXTVAL, ?, 1, ?, "
                                "?, ?, ?, ?)"),
                 {usuario, QDateTime(data, QTime()), chave, especie, documento, descricao});
    }
    // Saving a document from a screen: the host's accounting refuses it with a CTB_ONLINE error
    // that reaches the library's error handler.
    void postDocument() {
        // Guard hands the exception to the application's handler instead of letting it reach the
        // test. The call returns once the handling, with its modal windows, is over.
        Application().Guard([] {
            platform::data::Query query;
            query.SetDatabaseName(QStringLiteral("Data_Base"));
            query.SQL().Add(
                QStringLiteral("BEGIN ORVEK_VEN.PKG_TESTE_CONTABIL.POSTA_DOCUMENTO; "
                               "END;"));
            query.ExecSQL();
        });
    }
    QStringList accountingCalls() {
        // Keeps the order of the calls and cuts each name to its last part, such as
        // "ZERA_INCONSISTENCIA". Other recorded routines are left out.
        QStringList names;
        for (const auto& call : db.database().packages().recordedCalls())
            if (call.name == kGrava || call.name == kZera) names << call.name.section('.', -1);
        return names;
    }
    int sessionRows() {
        // Counts what the fixture's own session sees; the first test reads the same table through
        // a second connection and expects a different number.
        return hostScalar(
                   QStringLiteral("SELECT COUNT(*) FROM ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO"))
            .toInt();
    }
    int loggedFor(const QString& usuario) {
        return hostScalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK_FIS.LOG_CONTABILIZACAO_ONLINE "
                                         "WHERE USUARIO = ?"),
                          {usuario})
            .toInt();
    }
    // Empty when the variable is unset; then no screenshot is taken and the PDF goes to a
    // temporary directory.
    static QString screenshotDir() { return qEnvironmentVariable("ORVEK_SCREENSHOT_DIR"); }
};

// The full path: three problems of the user are listed, reported, printed and cleared, while
// another user's log and another session's rows stay.
TEST_F(InconsistenciaContabilTest, ListsTheSessionsInconsistenciesPrintsThemAndClearsThem) {
    const QString longText = longDescription();
    // The rows go in out of order, so the expected order must come from sorting: NF-981 is a day
    // older, and on 16/12 species DUP comes before NFS.
    logProblem(QStringLiteral("TESTE"), QDate(2026, 12, 16), QStringLiteral("NF-1002"),
               QStringLiteral("NFS"), QStringLiteral("1002"), QStringLiteral("Histórico inválido"));
    logProblem(QStringLiteral("TESTE"), QDate(2026, 12, 15), QStringLiteral("NF-981"),
               QStringLiteral("NFE"), QStringLiteral("981"), longText);
    logProblem(QStringLiteral("TESTE"), QDate(2026, 12, 16), QStringLiteral("DUP-77"),
               QStringLiteral("DUP"), QStringLiteral("77/1"), QStringLiteral("Conta inativa"));
    logProblem(QStringLiteral("SUPERVISOR"), QDate(2026, 12, 16), QStringLiteral("NF-5"),
               QStringLiteral("NFE"), QStringLiteral("5"), QStringLiteral("De outro usuário"));
    // Another session's own inconsistencies: the flow's delete must leave them alone.
    auto other = db.connect(hostdb::test::TestCredentials::otherUser(),
                            hostdb::test::TestCredentials::otherPassword());
    // This connection stays open to the end of the test, where it counts its own row again.
    hostdb::Builders::accountingInconsistency(*other, 1, QDateTime(QDate(2026, 12, 1), QTime()),
                                              QStringLiteral("X"), QStringLiteral("NFE"),
                                              QStringLiteral("9"), QStringLiteral("outra sessão"));

    QTemporaryDir tmp;
    const QString outDir = screenshotDir().isEmpty() ? tmp.path() : screenshotDir();
    const QString pdf = QDir(outDir).filePath(QStringLiteral("inconsistencias_contabeis.pdf"));
    // A PDF left by an earlier run in the screenshot directory would otherwise satisfy the checks
    // at the end.
    QFile::remove(pdf);
    int printDialogs = 0;
    // Stands in for the print dialog: it counts the request, sends the printer to the PDF file and
    // returns true to go on with printing.
    platform::report::SetPrintDialogRunner([&](QPrinter& printer) {
        ++printDialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });

    // The checks in the callback run only if the list opens; without this flag a missing list
    // would skip them silently.
    bool listed = false;
    dialogs->DuringModal(kLista, [&](Form& form) {
        listed = true;
        // The cast is unchecked and relies on kLista naming a form of exactly this class.
        auto& lista = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
        EXPECT_EQ(lista.Caption(), QStringLiteral("Inconsistências Contábeis"));
        // The global pointer is set while the list is open and must be null again after
        // postDocument().
        EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, &lista);

        // The grid: the session's three rows by date, then species; the description cut.
        platform::grid::GridTableView& view = *lista.cxGrid1DBTableView1;
        QStringList captions;
        for (auto* column : view.VisibleColumns()) {
            captions << column->Caption();
            EXPECT_EQ(column->HeaderAlignment(), Alignment::taCenter);
        }
        EXPECT_EQ(captions,
                  (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
        // An ASSERT in here leaves the callback, not the test body; it guards the row reads that
        // follow.
        ASSERT_EQ(view.ViewRowCount(), 3);
        QStringList chaves;
        for (int row = 0; row < view.ViewRowCount(); ++row)
            chaves << view.ViewValue(row, QStringLiteral("CHAVE")).toString();
        EXPECT_EQ(chaves, (QStringList{"NF-981", "DUP-77", "NF-1002"}));
        // Row 0 is NF-981, the one logged with the 334-character text.
        EXPECT_EQ(view.ViewValue(0, QStringLiteral("DESCRICAO")).toString(), longText.left(250));
        // DisplayText gives the formatted cell, whereas ViewValue above reads the value behind it.
        EXPECT_EQ(view.DisplayText(0, *lista.cxGrid1DBTableView1DATA),
                  QStringLiteral("15/12/2026"));
        EXPECT_EQ(view.FooterText(*lista.cxGrid1DBTableView1CODIGO_EMPRESA),
                  QStringLiteral("Total:3"));

        if (!screenshotDir().isEmpty()) {
            EXPECT_TRUE(drive::SaveScreenshot(
                form,
                QDir(screenshotDir()).filePath(QStringLiteral("inconsistencias_contabeis.png"))));
        }
        // The report's page model: header, rows in the grid's order, the whole description.
        const platform::report::PageModel model = lista.Relatorio.Generate();
        // The checks below read pages[0], so the page must exist before they run.
        ASSERT_EQ(model.PageCount(), 1);
        const platform::report::ReportPage& page = model.pages[0];
        EXPECT_EQ(page.TextOf(QStringLiteral("ppLabelTitulo")),
                  QStringLiteral("Relação Inconsistências Contabilização"));
        EXPECT_EQ(page.TextOf(QStringLiteral("pplbEmpresa")),
                  QStringLiteral("LATICÍNIOS SERRA AZUL LTDA"));
        // The rows are dated 15 and 16 December and the application clock says 18, so both ends of
        // the period match the database clock instead.
        EXPECT_EQ(page.TextOf(QStringLiteral("pplbPeriodo")),
                  QStringLiteral("17/12/2026 a 17/12/2026"));
        // TextsOf gathers one text per printed row, while TextOf reads a single label on the page.
        EXPECT_EQ(model.TextsOf(QStringLiteral("ppDBTextCHAVE")),
                  (QStringList{"NF-981", "DUP-77", "NF-1002"}));
        EXPECT_EQ(model.TextsOf(QStringLiteral("ppDBTextDATA")),
                  (QStringList{"15/12/2026", "16/12/2026", "16/12/2026"}));
        const QStringList memos = model.TextsOf(QStringLiteral("ppDBMemoDESCRICAO_ERRO"));
        ASSERT_EQ(memos.size(), 3);
        // Wrapping changes only the white space, so without blanks the memo must equal the whole
        // text, including the part the grid cuts off.
        EXPECT_EQ(withoutBlanks(memos[0]), withoutBlanks(longText));
        EXPECT_GT(memos[0].count(QLatin1Char('\n')), 0) << "the whole description wraps";
        // Each heading label is named "ppLabel" plus its field name, so the names can be built
        // from the field list.
        QStringList heads;
        for (const char* field :
             {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"})
            heads << page.TextOf(QStringLiteral("ppLabel") + QLatin1String(field));
        EXPECT_EQ(heads,
                  (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
        EXPECT_EQ(page.TextOf(QStringLiteral("ppLabelRodape")),
                  QStringLiteral("Orvek - Sistemas Corporativos - RB"));
        EXPECT_EQ(page.TextOf(QStringLiteral("ppSystemVariablePagina")), QStringLiteral("1"));
        // The issue date follows the application clock, a day after the period printed above.
        EXPECT_EQ(page.TextOf(QStringLiteral("ppSystemVariableData")),
                  QStringLiteral("18/12/2026"));
        EXPECT_EQ(page.TextOf(QStringLiteral("ppLabelEmissao")), QStringLiteral("Emissão:"));

        // Printing goes through the print dialog, which here prints to a PDF file.
        EXPECT_TRUE(drive::Click(*lista.B_Imprime));
        // Closes the list, which lets the flow go on to the clearing step.
        EXPECT_TRUE(drive::Click(*lista.B_Sair));
    });
    // The scripted callback above runs inside this call.
    postDocument();

    EXPECT_TRUE(listed);
    EXPECT_EQ(printDialogs, 1);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << pdf.toStdString();
    // The first five bytes of a PDF file are "%PDF-", enough to tell that a real document was
    // written.
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    // The error itself is not shown: the list was the only window.
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(dialogs->Shown()[0].text, kLista);
    // The order counts too: the problems are recorded before the list opens and cleared
    // afterwards.
    EXPECT_EQ(accountingCalls(), (QStringList{"GRAVA_INCONSISTENCIA", "ZERA_INCONSISTENCIA"}));
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    // The session's table is empty, the user's log is cleared; others keep theirs.
    EXPECT_EQ(sessionRows(), 0);
    EXPECT_EQ(loggedFor(QStringLiteral("TESTE")), 0);
    EXPECT_EQ(loggedFor(QStringLiteral("SUPERVISOR")), 1);
    // Asks through the other connection, since the fixture's session does not see this row.
    EXPECT_EQ(
        other->query(QStringLiteral("SELECT COUNT(*) FROM ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO"))
            .rows.value(0)
            .value(0)
            .toInt(),
        1);
}

TEST_F(InconsistenciaContabilTest, NothingRecordedShowsNothingAndStillClears) {
    // A problem is logged, so the missing list is due to the overridden package and not to an
    // empty log.
    logProblem(QStringLiteral("TESTE"), QDate(2026, 12, 16), QStringLiteral("NF-1"),
               QStringLiteral("NFE"), QStringLiteral("1"), QStringLiteral("Sem conta"));
    // The host's package records nothing for this session.
    db.database().packages().setFixedResult(kGrava, QVariant());
    postDocument();
    EXPECT_TRUE(dialogs->Shown().empty());
    EXPECT_EQ(accountingCalls(), (QStringList{"GRAVA_INCONSISTENCIA", "ZERA_INCONSISTENCIA"}));
    // The log is emptied although no list was shown.
    EXPECT_EQ(loggedFor(QStringLiteral("TESTE")), 0);
    EXPECT_EQ(sessionRows(), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

// Breaks the flow at three points and expects the user to read the accounting error each time, not
// the one that interrupted the flow.
TEST_F(InconsistenciaContabilTest, AFailingFlowStillShowsTheOriginalError) {
    struct Case {
        const char* name;
        QString failing;  // the host routine that fails
        bool listShown;
        QStringList calls;
    };
    // A failed recording stops the flow before the clearing call. A failure to read the company
    // prevents the list, yet clearing still runs. A failed clearing call is recorded as well, so
    // the last two cases expect the same calls.
    const std::vector<Case> cases = {
        {"recording fails", kGrava, false, {"GRAVA_INCONSISTENCIA"}},
        {"reading the company for the list fails",
         QStringLiteral("ORVEK.PKG_ORVEK.GET_EMPRESA"),
         false,
         {"GRAVA_INCONSISTENCIA", "ZERA_INCONSISTENCIA"}},
        {"clearing fails after the list",
         kZera,
         true,
         {"GRAVA_INCONSISTENCIA", "ZERA_INCONSISTENCIA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A round whose recording or clearing fails can leave its log row behind, so each round
        // starts with an empty log.
        hostExec(QStringLiteral("DELETE FROM ORVEK_FIS.LOG_CONTABILIZACAO_ONLINE"));
        logProblem(QStringLiteral("TESTE"), QDate(2026, 12, 16), QStringLiteral("NF-1"),
                   QStringLiteral("NFE"), QStringLiteral("1"), QStringLiteral("Sem conta"));
        // The calls are compared for this round alone, so those of the previous round must go.
        db.database().packages().clearRecordedCalls();
        db.database().packages().setError(c.failing, 3113,
                                          QStringLiteral("end-of-file on communication channel"));
        // Destroys the old script before the new one is built; a plain assignment would construct
        // the new one while the old still exists.
        dialogs.reset();
        dialogs = std::make_unique<drive::DialogScript>();
        if (c.listShown) {
            dialogs->DuringModal(kLista, [](Form& form) {
                drive::Click(*static_cast<TF_ProcessarContabilizacaoInconsistencia&>(form).B_Sair);
            });
        }
        QString shown;
        // Copies the text while the window is open, then closes it with Return so that
        // postDocument() can finish.
        dialogs->DuringModal(QStringLiteral("F_Erro"), [&shown](Form& form) {
            shown = static_cast<TF_Erro&>(form).Memo1->Text();
            drive::PressKey(form, VK_RETURN);
        });
        postDocument();
        EXPECT_TRUE(shown.contains(kErroContabil)) << shown.toStdString();
        EXPECT_EQ(frame::F_Erro->sMensagemTecnica, shown);
        EXPECT_EQ(accountingCalls(), c.calls);
        EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
        // Nothing may be left in the script, which proves that the list, where expected, and the
        // error window both appeared.
        EXPECT_EQ(dialogs->Remaining(), 0);
        db.database().packages().clearOverride(c.failing);
        // A failed clearing step leaves the session's rows in place, and the next round would list
        // them.
        hostExec(QStringLiteral("DELETE FROM ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO"));
    }
}

// The marker is matched by case: an error with "ctb_online" goes straight to the error window and
// leaves the log alone.
TEST_F(InconsistenciaContabilTest, TheMarkerInSmallLettersIsAnOrdinaryError) {
    logProblem(QStringLiteral("TESTE"), QDate(2026, 12, 16), QStringLiteral("NF-1"),
               QStringLiteral("NFE"), QStringLiteral("1"), QStringLiteral("Sem conta"));
    const QString message = QStringLiteral("ORA-20901: ctb_online indisponível");
    dialogs->DuringModal(QStringLiteral("F_Erro"),
                         [](Form& form) { drive::PressKey(form, VK_RETURN); });
    // Hands the exception directly to the handler, so no database call is needed to raise it.
    Application().HandleException(
        std::make_exception_ptr(platform::data::DatabaseError(QString(), message)));
    EXPECT_TRUE(accountingCalls().isEmpty());
    EXPECT_EQ(frame::F_Erro->sMensagemTecnica, message);
    // The logged row is still there, so neither recording nor clearing touched it.
    EXPECT_EQ(loggedFor(QStringLiteral("TESTE")), 1);
}

}  // namespace
}  // namespace forms
