// The expression filter dialog on a real list query: the SQL it composes and test-runs on the
// database for every operator button and field kind, the order with AjustaDesc, and what it
// refuses: a criterion typed into the memo that is more than an expression over the list's
// columns, an invalid date, a failing test run.
#include "ClienteTestTable.h"
#include "FrameTestSupport.h"
#include "forms/filter/CriterionCheck.h"
#include "forms/filter/TF_FiltroGlobal.h"
#include "platform/data/Query.h"
#include "platform/data/StatementLog.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/Screenshot.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '[' << texts.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace forms {
namespace {

using namespace platform::ui;
namespace drive = platform::ui::testing;
using platform::data::Query;

const QString kBase = QStringLiteral(
    "SELECT ID, NOME, CIDADE, LIMITE, CADASTRO FROM ORVEK.TESTE_CLIENTE "
    "WHERE ID >= :ID_MINIMO");
const QString kWrapped = QStringLiteral("SELECT * FROM ( ") + kBase + QStringLiteral(") X");

class FiltroExpressaoTest : public frame::test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        handOver();
        test::CreateClienteTable([this](const QString& sql) { hostExec(sql); });
        lista.SetName(QStringLiteral("MainTable"));
        lista.SetDatabaseName(QStringLiteral("Data_Base"));
        lista.SQL().Add(kBase);
        lista.ParamByName(QStringLiteral("ID_MINIMO")).SetAsInteger(1);
        lista.Open();
    }
    void TearDown() override {
        lista.Close();
        FrameTest::TearDown();
    }
    std::unique_ptr<TF_FiltroGlobal, FreeDeleter> novoDialogo() {
        std::unique_ptr<TF_FiltroGlobal, FreeDeleter> dialogo(
            CreateForm<TF_FiltroGlobal>(&Application()));
        dialogo->SQL_MAINTABLE = kBase;
        return dialogo;
    }
    // Runs the shown dialog; `during` acts in it and must end the run (or leave it for OK).
    QString filtra(TF_FiltroGlobal& dialogo, const std::function<void(TF_FiltroGlobal&)>& during) {
        dialogs->DuringModal(QStringLiteral("F_FiltroGlobal"),
                             [&](Form& form) { during(static_cast<TF_FiltroGlobal&>(form)); });
        return dialogo.Filtro(lista, false);
    }
    static void selecionaCampo(TF_FiltroGlobal& d, const QString& campo) {
        d.ListFieldWhere->UserClickItem(d.ListFieldWhere->Items().IndexOf(campo));
    }
    // The statements the filter's test query sent.
    static QStringList testRuns() {
        QStringList runs;
        for (const auto& entry : platform::data::StatementLog::instance().statements())
            if (entry.sql.contains(QStringLiteral("1 = 0"))) runs << entry.sql;
        return runs;
    }
    // The IDs of the composed statement's rows, run on the host's connection.
    QList<int> ids(const QString& sql) {
        QList<int> result;
        QSqlQuery query(host);
        QString text = sql;
        text.replace(QStringLiteral(":ID_MINIMO"), QStringLiteral("1"));
        if (!query.exec(text)) {
            ADD_FAILURE() << text.toStdString() << ": " << query.lastError().text().toStdString();
            return result;
        }
        while (query.next()) result << query.value(0).toInt();
        return result;
    }

    // The text of the last message dialog shown.
    QString lastMessage() const {
        for (auto it = dialogs->Shown().rbegin(); it != dialogs->Shown().rend(); ++it)
            if (it->kind == DialogKind::MessageDlg) return it->text;
        return {};
    }
    // Saves the form as <ORVEK_SCREENSHOT_DIR>/<name>.png when that variable is set.
    static void screenshot(Form& form, const QString& name) {
        const QString dir = qEnvironmentVariable("ORVEK_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        EXPECT_TRUE(drive::SaveScreenshot(form, dir + QLatin1Char('/') + name + ".png"));
    }

    frame::LibraryQuery lista{QStringLiteral("MainTable")};
};

struct ButtonCase {
    const char* name;
    QString campo;
    std::function<SpeedButton*(TF_FiltroGlobal&)> button;
    QStringList typed;  // the answers of the input boxes
    QString fragment;   // what the memo receives
    QList<int> rows;
};

TEST_F(FiltroExpressaoTest, EveryOperatorButtonComposesWhatRunsOnTheDatabase) {
    const std::vector<ButtonCase> cases = {
        {"= on a text field, quote doubled",
         "NOME",
         [](auto& d) { return d.SpeedButton3; },
         {"O'Brien"},
         " \"NOME\" = 'O''Brien'",
         {2}},
        {"<> on a number",
         "LIMITE",
         [](auto& d) { return d.SpeedButton6; },
         {"200"},
         " \"LIMITE\" <> 200",
         {1, 3, 4}},
        {"< on a number",
         "LIMITE",
         [](auto& d) { return d.SpeedButton14; },
         {"200"},
         " \"LIMITE\" < 200",
         {3}},
        {"> on a number",
         "LIMITE",
         [](auto& d) { return d.SpeedButton16; },
         {"200"},
         " \"LIMITE\" > 200",
         {1, 4}},
        {"<= on a number",
         "LIMITE",
         [](auto& d) { return d.SpeedButton13; },
         {"200"},
         " \"LIMITE\" <= 200",
         {2, 3}},
        {">= on a date",
         "CADASTRO",
         [](auto& d) { return d.SpeedButton15; },
         {"15/03/2026"},
         " \"CADASTRO\" >= TO_DATE('15/03/2026', 'DD-MM-YYYY')",
         {2, 3}},
        {"Iniciado por with a quote",
         "NOME",
         [](auto& d) { return d.SpeedButton7; },
         {" O'B "},
         " \"NOME\" like 'O''B%'",
         {2}},
        {"Contendo",
         "NOME",
         [](auto& d) { return d.SpeedButton11; },
         {"r"},
         " \"NOME\" like '%r%'",
         {2, 3, 4}},
        {"Finalizado por",
         "NOME",
         [](auto& d) { return d.SpeedButton10; },
         {"'Brien"},
         " \"NOME\" like '%''Brien'",
         {2}},
        {"Período on a date",
         "CADASTRO",
         [](auto& d) { return d.SpeedButton12; },
         {"1/2/2026", "31/03/2026"},
         " \"CADASTRO\" BETWEEN TO_DATE('01/02/2026', 'DD-MM-YYYY') AND "
         "TO_DATE('31/03/2026', 'DD-MM-YYYY')",
         {1, 2}},
        {"Período on a text field",
         "CIDADE",
         [](auto& d) { return d.SpeedButton12; },
         {"A", "D"},
         " \"CIDADE\" BETWEEN 'A' AND 'D'",
         {1, 4}},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::data::StatementLog::instance().clear();
        auto dialogo = novoDialogo();
        QString memo;
        const QString result = filtra(*dialogo, [&](TF_FiltroGlobal& d) {
            selecionaCampo(d, c.campo);
            for (const QString& value : c.typed) dialogs->AnswerInput(value);
            EXPECT_TRUE(drive::Click(*c.button(d)));
            memo = d.MemoWhere->Text();
            EXPECT_TRUE(drive::Click(*d.B_OK));
        });
        EXPECT_EQ(memo, c.fragment);
        // The memo goes in as typed, inside its parentheses.
        EXPECT_EQ(result, kWrapped + QStringLiteral(" where (") + c.fragment + ")");
        EXPECT_EQ(testRuns(),
                  QStringList{kWrapped + QStringLiteral(" where (") + c.fragment + ") and 1 = 0"});
        EXPECT_EQ(ids(result), c.rows);
    }
}

TEST_F(FiltroExpressaoTest, ConnectorsParenthesesAndTheExtraCondition) {
    auto dialogo = novoDialogo();
    dialogo->CONDICAO_EXTRA = QStringLiteral("ID < 4");
    const QString result = filtra(*dialogo, [&](TF_FiltroGlobal& d) {
        selecionaCampo(d, QStringLiteral("CIDADE"));
        EXPECT_TRUE(drive::Click(*d.SpeedButton4));
        dialogs->AnswerInput(QStringLiteral("Curitiba"));
        EXPECT_TRUE(drive::Click(*d.SpeedButton3));
        EXPECT_TRUE(drive::Click(*d.SpeedButton8));
        selecionaCampo(d, QStringLiteral("LIMITE"));
        dialogs->AnswerInput(QStringLiteral("0"));
        EXPECT_TRUE(drive::Click(*d.SpeedButton3));
        EXPECT_TRUE(drive::Click(*d.SpeedButton5));
        EXPECT_TRUE(drive::Click(*d.SpeedButton9));
        dialogs->AnswerInput(QStringLiteral("10"));
        EXPECT_TRUE(drive::Click(*d.SpeedButton14));
        EXPECT_TRUE(drive::Click(*d.B_OK));
    });
    const QString memo = " (  \"CIDADE\" = 'Curitiba' OR  \"LIMITE\" = 0 )  AND  \"LIMITE\" < 10";
    EXPECT_EQ(result, kWrapped + " where (" + memo + ") AND (ID < 4)");
    EXPECT_EQ(ids(result), (QList<int>{3}));
}

TEST_F(FiltroExpressaoTest, OkWithoutCriterionAndCancel) {
    auto dialogo = novoDialogo();
    QString result = filtra(*dialogo, [](TF_FiltroGlobal& d) { drive::Click(*d.B_OK); });
    EXPECT_EQ(result, kWrapped);
    EXPECT_EQ(testRuns().last(), kWrapped + " where 1 = 0");
    // Cancel gives the query's own text back, line breaks and all.
    result = filtra(*dialogo, [](TF_FiltroGlobal& d) { drive::Click(*d.B_Cancela); });
    EXPECT_EQ(result, kBase + QStringLiteral("\r\n"));
}

TEST_F(FiltroExpressaoTest, TheOrderMovesTheQuotesOfDescendingItems) {
    EXPECT_EQ(TF_FiltroGlobal::AjustaDesc(QStringLiteral("CODIGO,\"NOME desc\"")),
              QStringLiteral("CODIGO,\"NOME\" desc"));
    EXPECT_EQ(TF_FiltroGlobal::AjustaDesc(QStringLiteral("\"A desc\",\"B DESC\",C")),
              QStringLiteral("\"A\" desc,\"B\" DESC,C"));
    auto dialogo = novoDialogo();
    QStringList available;
    const QString result = filtra(*dialogo, [&](TF_FiltroGlobal& d) {
        drive::SelectTab(*d.PageControl1, *d.TabSheet2);
        d.ListFieldOrder->UserDblClickItem(d.ListFieldOrder->Items().IndexOf("ID"));
        d.ckDesc->SetChecked(true);
        d.ListFieldOrder->UserClickItem(d.ListFieldOrder->Items().IndexOf("NOME"));
        EXPECT_TRUE(drive::Click(*d.B_adiciona));
        // Adding nothing selected does nothing.
        EXPECT_TRUE(drive::Click(*d.B_adiciona));
        EXPECT_EQ(d.ListFieldOrderSelect->Items().List(), (QStringList{"ID", "NOME desc"}));
        available = d.ListFieldOrder->Items().List();
        EXPECT_TRUE(drive::Click(*d.B_OK));
    });
    EXPECT_EQ(available, (QStringList{"CADASTRO", "CIDADE", "LIMITE"}));
    EXPECT_EQ(result, kWrapped + "/* Clausula ORDER BY */ order by ID,\"NOME\" desc");
    EXPECT_EQ(ids(result), (QList<int>{1, 2, 3, 4}));

    // Removing NOME desc puts NOME back among the available fields.
    filtra(*dialogo, [&](TF_FiltroGlobal& d) {
        EXPECT_EQ(d.ListFieldOrder->Items().List(), (QStringList{"CADASTRO", "CIDADE", "LIMITE"}));
        d.ListFieldOrderSelect->UserDblClickItem(1);
        EXPECT_EQ(d.ListFieldOrder->Items().List(),
                  (QStringList{"CADASTRO", "CIDADE", "LIMITE", "NOME"}));
        EXPECT_EQ(d.ListFieldOrderSelect->Items().List(), QStringList{"ID"});
        screenshot(d, QStringLiteral("F_FiltroGlobal_Classificacao"));
        drive::Click(*d.B_Cancela);
    });
}

TEST_F(FiltroExpressaoTest, FieldlessButtonsAndAnInvalidDate) {
    auto dialogo = novoDialogo();
    filtra(*dialogo, [&](TF_FiltroGlobal& d) {
        // No field selected: the comparison asks first and then refuses.
        dialogs->AnswerInput(QStringLiteral("1"));
        dialogs->AnswerMessageDlg(MsgDlgType::mtError, mrOk,
                                  QStringLiteral("Selecione um campo disponível!"));
        EXPECT_TRUE(drive::Click(*d.SpeedButton3));
        dialogs->AnswerMessageDlg(MsgDlgType::mtError, mrOk,
                                  QStringLiteral("Selecione um campo disponível!"));
        EXPECT_TRUE(drive::Click(*d.SpeedButton12));
        // The pattern buttons raise an error that reaches the error form.
        dialogs->DuringModal(QStringLiteral("F_Erro"),
                             [](Form& erro) { drive::PressKey(erro, VK_RETURN); });
        EXPECT_TRUE(drive::Click(*d.SpeedButton11));
        EXPECT_TRUE(d.MemoWhere->Text().isEmpty());

        // A date in another style: the message, nothing appended.
        selecionaCampo(d, QStringLiteral("CADASTRO"));
        for (const char* typed : {"2026-03-15", "31/02/2026", "15.03.2026", "1) OR (1=1"}) {
            SCOPED_TRACE(typed);
            dialogs->AnswerInput(QString::fromLatin1(typed));
            dialogs->AnswerMessageDlg(
                MsgDlgType::mtError, mrOk,
                QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"));
            EXPECT_TRUE(drive::Click(*d.SpeedButton3));
            EXPECT_TRUE(d.MemoWhere->Text().isEmpty());
        }
        // An empty answer to a comparison appends nothing.
        dialogs->AnswerInput(QString(), false);
        EXPECT_TRUE(drive::Click(*d.SpeedButton3));
        EXPECT_TRUE(d.MemoWhere->Text().isEmpty());
        // Limpar and Restaurar.
        d.MemoWhere->SetText(QStringLiteral("ID = 1"));
        EXPECT_TRUE(drive::Click(*d.SpeedButton1));
        EXPECT_TRUE(d.MemoWhere->Text().isEmpty());
        EXPECT_TRUE(drive::Click(*d.SpeedButton2));
        EXPECT_TRUE(d.MemoWhere->Text().isEmpty()) << "the memo as it was when Filtro began";
        // (The tab strip of a page control is drawn once a tab has been clicked.)
        drive::SelectTab(*d.PageControl1, *d.TabSheet1);
        screenshot(d, QStringLiteral("F_FiltroGlobal_Criterio"));
        drive::Click(*d.B_Cancela);
    });
}

// Typed into the memo: each refused with the message, no statement run.
TEST_F(FiltroExpressaoTest, AnInjectionCorpusInTheMemoIsRefusedWithoutRunningAnything) {
    struct Case {
        const char* memo;
        const char* reason;
    };
    const std::vector<Case> corpus = {
        {"ID = 1 UNION SELECT USERNAME FROM ALL_USERS", "Nome não permitido: UNION."},
        {"ID IN (SELECT ID FROM ORVEK.TESTE_CLIENTE)", "Nome não permitido: SELECT."},
        {"ID = 1 -- comentário", "Comentário não permitido: --"},
        {"ID = 1 /* x */", "Comentário não permitido: /*"},
        {"ID = 1; DELETE FROM ORVEK.TESTE_CLIENTE", "Ponto e vírgula não permitido."},
        {"ID = 1) OR (1 = 1", "Parêntese fechado sem ter sido aberto."},
        {"(ID = 1", "Parênteses não balanceados."},
        {"SENHA = 'x'", "Nome não permitido: SENHA."},
        {"\"ID\" = 1 OR \"X\"\"Y\" = 2", "Campo não permitido: \"X\"Y\"."},
        {"NOME = 'aberto", "Texto entre aspas sem fechamento."},
        {"DBMS_LOCK.SLEEP(10) = 1", "Nome não permitido: DBMS_LOCK."},
        {"UPPER NOME = 'A'", "Função sem parênteses: UPPER."},
        {"ID = 1 INTERSECT", "Nome não permitido: INTERSECT."},
        {"ID = @x", "Caractere não permitido: @"},
        {"ORVEK.TESTE_CLIENTE.ID = 1", "Nome não permitido: ORVEK."},
    };
    for (const Case& c : corpus) {
        SCOPED_TRACE(c.memo);
        platform::data::StatementLog::instance().clear();
        auto dialogo = novoDialogo();
        bool stillOpen = false;
        filtra(*dialogo, [&](TF_FiltroGlobal& d) {
            d.MemoWhere->SetText(QString::fromUtf8(c.memo));
            dialogs->AnswerMessageDlg(MsgDlgType::mtError, mrOk, QStringLiteral("Erro no filtro!"));
            EXPECT_TRUE(drive::Click(*d.B_OK));
            stillOpen = d.ModalResult() == mrNone;
            drive::Click(*d.B_Cancela);
        });
        EXPECT_TRUE(stillOpen) << "the shown dialog stays open for correction";
        EXPECT_EQ(lastMessage(),
                  QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui "
                                 "erros.\r") +
                      QString::fromUtf8(c.reason));
        EXPECT_TRUE(platform::data::StatementLog::instance().statements().isEmpty());
    }
    // The same check, hidden: the message and then the silent abort.
    auto dialogo = novoDialogo();
    dialogo->MemoWhere->SetText(QStringLiteral("ID = 1; COMMIT"));
    dialogs->AnswerMessageDlg(MsgDlgType::mtError, mrOk, QStringLiteral("Erro no filtro!"));
    EXPECT_THROW(dialogo->Filtro(lista, true), EAbort);
}

// The corpus typed into the input boxes instead: quoted for a text field, refused where the
// value is written as typed.
TEST_F(FiltroExpressaoTest, TheSameTextsInTheInputBoxes) {
    const QStringList corpus = {"1 UNION SELECT USERNAME FROM ALL_USERS",
                                "1; COMMIT",
                                "x' OR '1'='1",
                                "1 -- c",
                                "1) OR (1 = 1",
                                "' /* Clausula ORDER BY */"};
    for (const QString& typed : corpus) {
        SCOPED_TRACE(typed.toStdString());
        // Text field, comparison and pattern: a literal; the test run goes ahead.
        for (const auto& button : {std::function<SpeedButton*(TF_FiltroGlobal&)>(
                                       [](TF_FiltroGlobal& d) { return d.SpeedButton3; }),
                                   std::function<SpeedButton*(TF_FiltroGlobal&)>(
                                       [](TF_FiltroGlobal& d) { return d.SpeedButton11; })}) {
            platform::data::StatementLog::instance().clear();
            auto dialogo = novoDialogo();
            const QString result = filtra(*dialogo, [&](TF_FiltroGlobal& d) {
                selecionaCampo(d, QStringLiteral("NOME"));
                dialogs->AnswerInput(typed);
                EXPECT_TRUE(drive::Click(*button(d)));
                EXPECT_TRUE(drive::Click(*d.B_OK));
            });
            EXPECT_EQ(testRuns().size(), 1);
            EXPECT_TRUE(ids(result).isEmpty());
            EXPECT_EQ(result.count(QStringLiteral("/* Clausula ORDER BY */")), 0);
        }
        // A date field: the invalid-date message.
        {
            auto dialogo = novoDialogo();
            filtra(*dialogo, [&](TF_FiltroGlobal& d) {
                selecionaCampo(d, QStringLiteral("CADASTRO"));
                dialogs->AnswerInput(typed);
                dialogs->AnswerMessageDlg(MsgDlgType::mtError, mrOk,
                                          QStringLiteral("Data Inválida!"));
                EXPECT_TRUE(drive::Click(*d.SpeedButton3));
                EXPECT_TRUE(d.MemoWhere->Text().isEmpty());
                drive::Click(*d.B_Cancela);
            });
        }
        // A number field writes the value as typed: the memo check refuses it.
        {
            platform::data::StatementLog::instance().clear();
            auto dialogo = novoDialogo();
            filtra(*dialogo, [&](TF_FiltroGlobal& d) {
                selecionaCampo(d, QStringLiteral("LIMITE"));
                dialogs->AnswerInput(typed);
                EXPECT_TRUE(drive::Click(*d.SpeedButton3));
                dialogs->AnswerMessageDlg(MsgDlgType::mtError, mrOk,
                                          QStringLiteral("Erro no filtro!"));
                EXPECT_TRUE(drive::Click(*d.B_OK));
                drive::Click(*d.B_Cancela);
            });
            EXPECT_TRUE(testRuns().isEmpty());
        }
    }
}

TEST_F(FiltroExpressaoTest, AFailingTestRunShowsTheDatabasesTextAndBindsByName) {
    auto dialogo = novoDialogo();
    bool stillOpen = false;
    filtra(*dialogo, [&](TF_FiltroGlobal& d) {
        d.MemoWhere->SetText(QStringLiteral("NVL(NOME) = 'A'"));
        dialogs->AnswerMessageDlg(MsgDlgType::mtError, mrOk, QStringLiteral("ORA-"));
        EXPECT_TRUE(drive::Click(*d.B_OK));
        stillOpen = d.ModalResult() == mrNone;
        drive::Click(*d.B_Cancela);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(lastMessage().startsWith(
        QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r")));
    // The list's parameter reached the test run by its name.
    platform::data::StatementLog::instance().clear();
    lista.ParamByName(QStringLiteral("ID_MINIMO")).SetAsInteger(3);
    filtra(*dialogo, [](TF_FiltroGlobal& d) {
        d.MemoWhere->SetText(QString());
        drive::Click(*d.B_OK);
    });
    ASSERT_EQ(platform::data::StatementLog::instance().statements().size(), 1);
    EXPECT_EQ(platform::data::StatementLog::instance().statements().first().param("ID_MINIMO"), 3);
    EXPECT_EQ(dialogo->ParametersCount, 1);
    EXPECT_EQ(dialogo->ParametersValues.front().Nome, QStringLiteral("ID_MINIMO"));
}

}  // namespace
}  // namespace forms
