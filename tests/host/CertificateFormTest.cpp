// The stand-in host's inspection-certificate form on the sample database, with stand-in
// exports in place of a library: the report queries, the memo's wrap, key 0, the public fields
// a print starts with, and what the form does with the job when an export succeeds or fails.

#include "TestDatabase.h"
#include "host/certificates/HostAdapters.h"
#include "host/certificates/HostCertificateForm.h"
#include "host/certificates/HostStandaloneCertificateForm.h"
#include "orvek/Exports.h"
#include "platform/grid/DBGrid.h"
#include "platform/textprint/TextRenderer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Component.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"
#include "platform/ui/testing/DialogScript.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/Screenshot.h"

#include <QDir>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace host::certificates::test {
namespace {

using platform::ui::MsgDlgType;
using platform::ui::testing::DialogScript;
using Form = orvek::certificates::TF_CertificadoInspecao;

TEST(MemoWrap, BreaksAfterTheLastBlankThatFits) {
    struct Case {
        const char* name;
        QString text;
        int width;
        QStringList lines;
    };
    // With width 10, the first ten characters of ABCDE FGHIJ KL end inside FGHIJ, so the break
    // falls after the blank at position 6. That blank stays on the first line, and the eight
    // characters of FGHIJ KL make the second. A carriage return with its line feed counts as one
    // break, and either one alone also breaks.
    const Case cases[] = {
        {"empty", QString(), 10, {}},
        {"short", QStringLiteral("ABC DEF"), 10, {QStringLiteral("ABC DEF")}},
        {"exactly the width", QStringLiteral("ABCDE FGHI"), 10, {QStringLiteral("ABCDE FGHI")}},
        {"blank right past the width stays on the line",
         QStringLiteral("ABCDE FGHIJ KL"),
         10,
         {QStringLiteral("ABCDE "), QStringLiteral("FGHIJ KL")}},
        {"word longer than the width is cut",
         QStringLiteral("ABCDEFGHIJKLMNO"),
         10,
         {QStringLiteral("ABCDEFGHIJ"), QStringLiteral("KLMNO")}},
        {"hard breaks of every kind",
         QStringLiteral("A\r\nB\rC\nD"),
         10,
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}},
        {"an empty line between",
         QStringLiteral("A\r\n\r\nB"),
         10,
         {QStringLiteral("A"), QString(), QStringLiteral("B")}},
        {"a last line break adds no line", QStringLiteral("A\r\n"), 10, {QStringLiteral("A")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrapMemoLines(c.text, c.width), c.lines);
    }
    // The memo of the form: 63 characters a line.
    const QString sixtyFour = QString(63, QLatin1Char('A')) + QStringLiteral("B");
    // Called without a width, the function uses its default. There is no blank to break at, so the
    // line is cut after 63 characters and the B goes to a second one.
    EXPECT_EQ(wrapMemoLines(sixtyFour),
              (QStringList{QString(63, QLatin1Char('A')), QStringLiteral("B")}));
}

// Builds the form on the sample database and plays the library's part in a print. A test assigns
// layout, which Imprime reaches through the export of ex_teste and which sees the form through the
// interface the real layouts use. Finished pages go to printed, and deliveries counts how often
// that happened, so a test can tell an empty print from none. The form is declared after the
// connection it works on and is therefore destroyed before it.
class CertificateForm : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::ui::testing::EnsureQtApp();
        connection = db.openQt(QStringLiteral("certificate-form"));
        ASSERT_TRUE(connection.isOpen()) << connection.lastError().text().toStdString();
        form.reset(platform::ui::CreateForm<TF_CertificadoInspecao>(
            nullptr, connection,
            QVector<CertificateLayout>{{QStringLiteral("ex_teste"), QStringLiteral("Teste")},
                                       {QStringLiteral("ex_ausente"), QStringLiteral("Ausente")}},
            [this](const QString& name) {
                // A PrintExport without a call stands for a layout the library lacks. ex_ausente
                // gets one, although the form offers it in its list.
                TF_CertificadoInspecao::PrintExport printExport;
                if (name != QLatin1String("ex_teste")) return printExport;
                printExport.call = [this](void* variable) {
                    // The export receives the address of a variable that holds the form pointer,
                    // not the pointer itself, hence the cast to Form** and one dereference. A void
                    // pointer carries no type, so a wrong cast here would compile unnoticed.
                    Form* host = *static_cast<Form**>(variable);
                    // Looked up at the time of the call, so a test can set or replace layout long
                    // after SetUp. With none set the export succeeds without printing.
                    return layout ? layout(*host) : ORVEK_OK;
                };
                printExport.lastError = [] { return QStringLiteral("ORA-20001: falhou"); };
                return printExport;
            }));
        form->output = [this](const platform::textprint::DisplayList& pages) {
            printed = pages;
            ++deliveries;
        };
        auto& c = form->controls;
        // Pesquisa lists the orders by these two dates, so both are set before it runs. The tests
        // that select orders depend on the list being filled here.
        c.edDataInicial->SetDateValue(QDate(2026, 12, 1));
        c.edDataFinal->SetDateValue(QDate(2026, 12, 31));
        form->Pesquisa();
    }

    // Reads the NUMERO values stored under CHAVE 0, on the connection the form itself uses, so
    // that rows written there are visible whether committed or not. Called from inside a layout,
    // it shows what the report queries have to work with at that moment. The set drops duplicates
    // and order.
    std::set<int> keyZero() {
        std::set<int> numbers;
        QSqlQuery query(connection);
        EXPECT_TRUE(
            query.exec(QStringLiteral("SELECT NUMERO FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 0")));
        while (query.next()) numbers.insert(query.value(0).toInt());
        return numbers;
    }

    hostdb::test::TestDatabase db;
    QSqlDatabase connection;
    std::unique_ptr<TF_CertificadoInspecao, platform::ui::FreeDeleter> form;
    std::function<int(Form&)> layout;
    platform::textprint::DisplayList printed;
    int deliveries = 0;
};

TEST_F(CertificateForm, ListsTheOrdersOfThePeriodAndSelectsThemByNumber) {
    EXPECT_EQ(form->QPedidos.RecordCount(), 7);
    // SelectOrders returns the numbers it did not find in the list. 99999 comes back, while 10001
    // and 10002 are selected all the same, which gives the count of 2.
    EXPECT_EQ(form->SelectOrders({10001, 10002, 99999}), QList<int>{99999});
    EXPECT_EQ(form->DBGrid2().SelectedCount(), 2);
    form->controls.edDataFinal->SetDateValue(QDate(2026, 12, 8));
    form->Pesquisa();
    EXPECT_EQ(form->QPedidos.RecordCount(), 3);  // 10001, 10002, 10006
    EXPECT_FALSE(form->SelectCompany(3));
}

// Every field the layouts read by name is in each item query, for the key-0 orders.
TEST_F(CertificateForm, ReportQueriesGiveEveryFieldTheLayoutsRead) {
    const char* fields[] = {"DESCRICAO",
                            "NATUREZA_VOLUME",
                            "QUANTIDADE",
                            "PESO",
                            "NOTAS",
                            "CONSIGNATARIO",
                            "DESTINO",
                            "PONTO_EMBARQUE",
                            "CIDADE",
                            "REMETENTE",
                            "EMBARCADOR",
                            "MARCA",
                            "ESTABELECIMENTO_ORIGEM",
                            "SIF",
                            "SIF_EMPRESA",
                            "NOME_FANTASIA",
                            "MEIO_TRANSPORTE",
                            "PLACA_VEICULO",
                            "PLACAS",
                            "HORA_LACRE",
                            "NUMERO_LACRE",
                            "DATA_EMISSAO",
                            "OBSERVACAO_CERTIFICADO",
                            "SEQUENCIAL_PEDIDO",
                            "SEQUENCIAL_PRODUTO",
                            "CODIGO_EMPRESA",
                            "producao_validade_produto",
                            "NUMERO_VOLUMES",
                            "EMBALAGEM"};
    form->SelectOrders({10001, 10002});
    // No query has -1 rows, so a layout that never ran cannot pass for a result.
    int rows = -1;
    // The queries are read while the print is running, when the key-0 rows of the selected orders
    // are in place. The test is about names, not values: a field missing from one of the three
    // queries shows as an exception from FieldByName, and the trace tells which field it was.
    layout = [&](Form& host) {
        for (orvek::HostDataset* query :
             {&host.Q_Relatorio(), &host.Q_RelatorioFrig(), &host.Q_RelatorioFennick()}) {
            query->First();
            for (const char* field : fields) {
                SCOPED_TRACE(field);
                EXPECT_NO_THROW(query->FieldByName(field));
            }
        }
        rows = host.Q_Relatorio().RecordCount();
        return ORVEK_OK;
    };
    ASSERT_EQ(form->Imprime(false), ORVEK_OK);
    // 10001: two products, one of them a composition of three lines, and two more; 10002: two.
    EXPECT_EQ(rows, 8);
}

TEST_F(CertificateForm, ReportRowsCarryTheShipmentAsTheDocumentsPrintIt) {
    form->SelectOrders({10001, 10002});
    struct Row {
        QString descricao, quantidade, peso, consignatario, destino;
    };
    // The layout only copies values out. The checks follow once Imprime has returned ORVEK_OK, so
    // a failed print is not mistaken for wrong data.
    std::vector<Row> rows;
    QString notas, placas, meio, hora, validade, sif;
    layout = [&](Form& host) {
        orvek::HostDataset& r = host.Q_Relatorio();
        for (r.First(); !r.Eof(); r.Next()) {
            rows.push_back({fromUtf8(r.FieldByName("DESCRICAO").AsString()),
                            QString::number(r.FieldByName("QUANTIDADE").AsFloat()),
                            QString::number(r.FieldByName("PESO").AsFloat()),
                            fromUtf8(r.FieldByName("CONSIGNATARIO").AsString()),
                            fromUtf8(r.FieldByName("DESTINO").AsString())});
        }
        // The loop above has left the dataset past its last row, so it goes back to the first
        // before more fields are read.
        r.First();
        notas = fromUtf8(r.FieldByName("NOTAS").AsString());
        placas = fromUtf8(r.FieldByName("PLACAS").AsString());
        meio = fromUtf8(r.FieldByName("MEIO_TRANSPORTE").AsString());
        hora = fromUtf8(r.FieldByName("HORA_LACRE").AsString());
        validade = fromUtf8(r.FieldByName("producao_validade_produto").AsString());
        orvek::HostDataset& s = host.Q_SIF();
        // A semicolon follows each number, so a single comparison with 1234;2468; checks the
        // values, their count and their order.
        for (s.First(); !s.Eof(); s.Next()) sif += fromUtf8(s.FieldByName("SIF").AsString()) + ";";
        return ORVEK_OK;
    };
    ASSERT_EQ(form->Imprime(false), ORVEK_OK);
    // Asserted because the checks below index up to row 5, which would read past the end of a
    // shorter vector.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].descricao, QStringLiteral("CARNE BOVINA RESFRIADA SEM OSSO - CONTRA FILE"));
    EXPECT_EQ(rows[0].peso, QStringLiteral("800.5"));
    // A product without a certificate description prints its invoicing description.
    EXPECT_EQ(rows[2].descricao, QStringLiteral("ALCATRA BOVINA CONGELADA"));
    // A composed product: its lines share the weight by their percentages.
    EXPECT_EQ(rows[3].descricao, QStringLiteral("FIGADO BOVINO CONGELADO"));
    // The composed product weighs 200 in all, so 100 is a share of 50 percent, and the 40 of its
    // last line is 20 percent.
    EXPECT_EQ(rows[3].peso, QStringLiteral("100"));
    EXPECT_EQ(rows[5].descricao, QStringLiteral("LINGUA BOVINA CONGELADA"));
    EXPECT_EQ(rows[5].peso, QStringLiteral("40"));
    // Quantity is not shared out as the weight is: a line of the composition carries the full 20
    // of the product.
    EXPECT_EQ(rows[5].quantidade, QStringLiteral("20"));
    // Two clients in two cities: every row says so.
    for (const Row& row : rows) {
        EXPECT_EQ(row.consignatario, QStringLiteral("DIVERSOS"));
        EXPECT_EQ(row.destino, QStringLiteral("DIVERSOS"));
    }
    EXPECT_EQ(notas, QStringLiteral("5001 a 5003"));
    // PLACAS joins both plates with a slash, whereas MEIO_TRANSPORTE below names just the first of
    // them.
    EXPECT_EQ(placas, QStringLiteral("ABC1D23/XYZ9K87"));
    EXPECT_EQ(meio, QStringLiteral("CAMINHAO VOLVO FH 540 FRIGORIFICO PLACA: ABC1D23"));
    EXPECT_EQ(hora, QStringLiteral("06:45"));
    EXPECT_EQ(validade, QStringLiteral("FAB.: 01/12/2026 VAL.: 30/12/2026"));
    // The contracted plant's line has its own number.
    EXPECT_EQ(sif, QStringLiteral("1234;2468;"));
}

TEST_F(CertificateForm, ConsigneeAndDestinationAreTheClientsOrDiversos) {
    struct Case {
        QList<int> orders;
        QString consignatario, destino;
    };
    // The two texts are decided separately. One order gives its client's name and city; 10001 with
    // 10006 has two clients in one city, so only the consignee becomes DIVERSOS; 10003 with 10004
    // differ in both.
    const Case cases[] = {
        {{10001}, QStringLiteral("SUPERMERCADOS BOA VISTA LTDA"), QStringLiteral("SAO PAULO - SP")},
        {{10001, 10006}, QStringLiteral("DIVERSOS"), QStringLiteral("SAO PAULO - SP")},
        {{10003, 10004}, QStringLiteral("DIVERSOS"), QStringLiteral("DIVERSOS")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.consignatario.toStdString() + " " + c.destino.toStdString());
        form->SelectOrders(c.orders);
        // Sets fold the rows together. Equality with a set of one value then proves both that at
        // least one row was read and that no row says anything else.
        QSet<QString> consignatarios, destinos;
        layout = [&](Form& host) {
            orvek::HostDataset& r = host.Q_Relatorio();
            for (r.First(); !r.Eof(); r.Next()) {
                consignatarios << fromUtf8(r.FieldByName("CONSIGNATARIO").AsString());
                destinos << fromUtf8(r.FieldByName("DESTINO").AsString());
            }
            // A layout may take these texts from the form or from the rows, so both sources have
            // to agree.
            EXPECT_EQ(fromUtf8(host.ConsignatarioInicial()), c.consignatario);
            EXPECT_EQ(fromUtf8(host.DestinoInicial()), c.destino);
            return ORVEK_OK;
        };
        ASSERT_EQ(form->Imprime(false), ORVEK_OK);
        EXPECT_EQ(consignatarios, QSet<QString>{c.consignatario});
        EXPECT_EQ(destinos, QSet<QString>{c.destino});
    }
}

TEST_F(CertificateForm, APrintStartsWithKeyZeroAndThePublicFieldsAsTheLayoutsExpect) {
    form->SelectOrders({10002, 10001});
    // Typed in the control before the print; the layout must get the same number from
    // NumeroDocumento.
    form->controls.edNumeroDocumento->SetValue(321);
    // What a previous print left must not leak into this one.
    form->SetDiversos(true);
    form->SetDiversosVerificado(true);
    form->SetColunaInicial(7);
    Form* seen = nullptr;
    std::set<int> keys;
    layout = [&](Form& host) {
        seen = &host;
        // Read while the export runs, since that is when the report queries need these rows.
        keys = keyZero();
        EXPECT_EQ(host.ColunaInicial(), 0);
        EXPECT_FALSE(host.Diversos());
        EXPECT_FALSE(host.DiversosVerificado());
        EXPECT_EQ(host.NumeroDocumento(), 321);
        EXPECT_EQ(host.QuantidadePedidos(), 2);
        EXPECT_EQ(host.ConsignatarioInicial(), "DIVERSOS");
        EXPECT_EQ(host.DestinoInicial(), "DIVERSOS");
        // A print starts the first-line pair with the same texts as the initial pair.
        EXPECT_EQ(host.ConsignatarioPrimeiraLinha(), host.ConsignatarioInicial());
        EXPECT_EQ(host.DestinoPrimeiraLinha(), host.DestinoInicial());
        // The composed product's three lines each carry its quantity.
        EXPECT_DOUBLE_EQ(host.TotalQuantidade(), 40 + 30 + 25 + 3 * 20 + 60 + 45);
        // The weight counts the composed product once, as 200, because its lines split that
        // figure; the sum is 3993.5. The quantity above repeats 20 on three lines and so reaches
        // 95 + 60 + 105 = 260.
        EXPECT_DOUBLE_EQ(host.TotalPeso(), 800.5 + 452.25 + 500 + 200 + 1500 + 540.75);
        EXPECT_EQ(
            host.Q_Verifica_Imprime_Dados().FieldByName("IMPRIME_DADOS_CERTIFICADO").AsInteger(),
            1);
        EXPECT_EQ(host.Q_Empresa().FieldByName("CIDADE").AsString(), "CHAPECO - SC");
        // Row 3 and column 5 count from 1. In the rendered page, whose lines count from 0, the
        // text is therefore at index 2 behind four blanks.
        host.RDprint1().ImpF(3, 5, "IMPRESSO", orvek::TTipoFonte::comp17);
        return ORVEK_OK;
    };
    ASSERT_EQ(form->Imprime(false), ORVEK_OK);
    // The export must be given the very form that is printing, seen as its interface type, and not
    // a copy.
    EXPECT_EQ(seen, static_cast<Form*>(form.get()));
    // The rows hold 1 and 2 for the orders 10001 and 10002, not the order numbers themselves. The
    // orders were chosen in reverse, which makes no difference to a set.
    EXPECT_EQ(keys, (std::set<int>{1, 2}));
    // Asserted before page 0 is read, because printed stays empty until the output function has
    // run.
    ASSERT_EQ(deliveries, 1);
    EXPECT_EQ(platform::textprint::RenderPageLines(printed.at(0)).at(2),
              QStringLiteral("    IMPRESSO"));
}

TEST_F(CertificateForm, AFailedExportShowsItsErrorAndPrintsNothing) {
    form->SelectOrders({10001});
    struct Case {
        const char* name;
        int status;
        bool error;  // the host shows the library's error
    };
    // Either status is handed back by Imprime and drops the job; they differ in who tells the
    // user. On ORVEK_FAILED the form shows the text from lastError and keeps it in lastMessage. On
    // ORVEK_ABORTED it opens no dialog and lastMessage is empty. The aborted case comes second on
    // purpose of the check: it also shows that the message of the failure before it is gone.
    const Case cases[] = {
        {"failed", ORVEK_FAILED, true},
        {"aborted: the library told the user already", ORVEK_ABORTED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each case, in place before Imprime, so that Shown holds the dialogs of
        // one print only.
        DialogScript script;
        if (c.error)
            script.AnswerMessageDlg(MsgDlgType::mtError, platform::ui::mrOk,
                                    QStringLiteral("ORA-20001"));
        layout = [&](Form& host) {
            // Prints something before failing, so there is half a document that must neither be
            // delivered now nor turn up in the next print.
            host.RDprint1().Imp(1, 1, "MEIO DOCUMENTO");
            return c.status;
        };
        EXPECT_EQ(form->Imprime(false), c.status);
        EXPECT_EQ(deliveries, 0);
        EXPECT_EQ(script.Shown().size(), c.error ? 1u : 0u);
        EXPECT_EQ(form->lastMessage(), c.error ? QStringLiteral("ORA-20001: falhou") : QString());
    }
    // The next print starts a new job: nothing of the failed one is left in it.
    layout = [](Form& host) {
        host.RDprint1().Imp(2, 1, "INTEIRO");
        return ORVEK_OK;
    };
    ASSERT_EQ(form->Imprime(false), ORVEK_OK);
    ASSERT_EQ(printed.size(), 1u);
    const QString text = platform::textprint::RenderText(printed);
    // INTEIRO is printed on row 2, so the page has to start with an empty line. Row 1 is where the
    // failed jobs wrote, and anything left of them would show there.
    EXPECT_TRUE(text.startsWith(QStringLiteral("\nINTEIRO\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("MEIO DOCUMENTO")));
}

TEST_F(CertificateForm, RefusesAPrintWithoutOrdersOrAnExportAndCallsNothing) {
    struct Case {
        const char* name;
        QList<int> orders;
        const char* layoutName;
        QString message;
    };
    // Each case breaks one condition and keeps the other valid, so the message proves which check
    // refused the print.
    const Case cases[] = {
        {"no order chosen", {}, "ex_teste", QStringLiteral("Selecione os pedidos a imprimir.")},
        {"layout the library lacks",
         {10001},
         "ex_ausente",
         QStringLiteral("A biblioteca carregada não tem o layout ex_ausente.")},
    };
    // Counts over both cases. A print without orders has a working export at hand, so this is what
    // shows that the refusal comes before the call.
    int calls = 0;
    layout = [&](Form&) {
        ++calls;
        return ORVEK_OK;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->SelectOrders(c.orders);
        // Selecting ex_ausente succeeds because the form lists it; the lack of an export is
        // reported by Imprime.
        ASSERT_TRUE(form->SelectLayout(QString::fromLatin1(c.layoutName)));
        DialogScript script;
        script.AnswerMessageDlg(MsgDlgType::mtWarning, platform::ui::mrOk);
        // -1 is the form's own answer for a print it refuses, given without a status from any
        // export.
        EXPECT_EQ(form->Imprime(true), -1);
        EXPECT_EQ(form->lastMessage(), c.message);
        ASSERT_EQ(script.Shown().size(), 1u);
        EXPECT_EQ(script.Shown()[0].text, c.message);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(deliveries, 0);
}

TEST_F(CertificateForm, ControlsReachTheLayoutsThroughTheInterface) {
    auto& c = form->controls;
    // One line of 70 characters, longer than the memo's 63, and then a typed line break: the two
    // ways a memo line can end.
    c.Memo1->SetText(QString(70, QLatin1Char('X')) + QStringLiteral("\r\nFIM"));
    c.AdrockRadioGroup1->SetItemIndex(0);
    c.edVias->SetValue(3);
    c.edit_data_emissao->SetDateValue(QDate(2026, 12, 20));
    c.AdrockDateTimeEdit3->SetTimeValue(QTime(6, 45));
    c.CheckBox2->SetChecked(true);
    c.edtMarca->SetText(QStringLiteral("MARCA X"));
    // From here the values are read through the interface type the exports get, which hands them
    // over as standard strings and plain numbers instead of Qt types.
    Form& host = *form;
    // Lines returns the memo as wrapped: 70 characters become 63 and 7, and the typed break starts
    // FIM. Text, checked next, returns the same content unwrapped, with its original line break. A
    // layout that prints line by line needs the first.
    EXPECT_EQ(host.Memo1().Lines(),
              (std::vector<std::string>{std::string(63, 'X'), std::string(7, 'X'), "FIM"}));
    EXPECT_EQ(host.Memo1().Text(), std::string(70, 'X') + "\r\nFIM");
    EXPECT_EQ(host.AdrockRadioGroup1().ItemIndex(), 0);
    EXPECT_DOUBLE_EQ(host.edVias().Value(), 3);
    // Dates cross the interface as day numbers counted from 30/12/1899, so a Qt date has to be
    // converted on the way.
    EXPECT_DOUBLE_EQ(host.edit_data_emissao().Date(), 46376);  // 20/12/2026
    // A time is a fraction of a day: 6:45 is 405 of 1440 minutes, or 0.28125. The tolerance allows
    // for rounding in the conversion.
    EXPECT_NEAR(host.AdrockDateTimeEdit3().Time(), (6 * 60 + 45) / 1440.0, 1e-9);
    EXPECT_TRUE(host.CheckBox2().Checked());
    EXPECT_EQ(host.edtMarca().Text(), "MARCA X");
    // This field and the next are not set by the test, so these are the values the form starts
    // with.
    EXPECT_EQ(host.edSerie().Text(), "0");
    EXPECT_EQ(host.edGrau2().Text(), "GRAUS");
    // The order memo follows the current order.
    form->SelectOrders({10002});
    EXPECT_EQ(host.DBMemo1().Text(), "PRODUCAO: 02/12/2026 - VALIDADE: 02/12/2027");
}

// The screen as a user sees it, saved when ORVEK_SCREENSHOT_DIR names a folder.
TEST_F(CertificateForm, ShowsTheOrdersOfThePeriodWithTheChosenOnesSelected) {
    form->SelectOrders({10001, 10002});
    form->controls.Memo1->SetText(QStringLiteral("TEMPERATURA CONFERIDA NA SAIDA."));
    form->Show();
    EXPECT_TRUE(form->Widget()->isVisible());
    // These are row positions in the grid, not order numbers.
    EXPECT_EQ(form->controls.DBGrid2->SelectedRows(), (std::vector<int>{1, 2}));
    if (qEnvironmentVariableIsSet("ORVEK_SCREENSHOT_DIR")) {
        EXPECT_TRUE(platform::ui::testing::SaveScreenshot(
            *form, QDir(qEnvironmentVariable("ORVEK_SCREENSHOT_DIR"))
                       .filePath(QStringLiteral("certificado-inspecao.png"))));
    }
}

TEST_F(CertificateForm, TheStandaloneFormHandsItsTypedLinesToTheLayout) {
    std::unique_ptr<TF_CertificadoInspecaoAvulsa, platform::ui::FreeDeleter> avulsa(
        platform::ui::CreateForm<TF_CertificadoInspecaoAvulsa>(
            nullptr, connection,
            QVector<CertificateLayout>{{QStringLiteral("ex_avulso"), QStringLiteral("Avulso")}},
            [](const QString&) {
                TF_CertificadoInspecao::PrintExport printExport;
                printExport.call = [](void* variable) {
                    // The standalone form has an interface of its own, so the pointer is cast to
                    // that type and not to the one the fixture's exports use.
                    auto* host =
                        *static_cast<orvek::certificates::TF_CertificadoInspecaoAvulsa**>(variable);
                    // Moves down one row per product, so the last two texts follow directly below
                    // the list: products on rows 1 and 2, the edit text on 3 and the city on 4. If
                    // the blank product were kept, both would slip down a row.
                    int line = 1;
                    orvek::HostDataset& lines = host->Q_Certificado_Avulsa();
                    for (lines.First(); !lines.Eof(); lines.Next()) {
                        host->RDprint1().Imp(line++, 1,
                                             lines.FieldByName("DESCRICAO").AsString() + " " +
                                                 lines.FieldByName("PESO").AsString());
                    }
                    host->RDprint1().Imp(line++, 1, host->Edit2().Text());
                    host->RDprint1().Imp(
                        line, 1, host->Q_Empresa().FieldByName("DESCRICAO_CIDADE").AsString());
                    return ORVEK_OK;
                };
                return printExport;
            }));
    avulsa->AdicionaProduto(QStringLiteral("CARNE BOVINA"), 120.5, 10, QStringLiteral("CAIXAS"));
    avulsa->AdicionaProduto(QStringLiteral("MIUDOS"), 30, 3, QStringLiteral("CAIXAS"));
    avulsa->AdicionaProduto(QStringLiteral("   "), 1, 1, QStringLiteral("CAIXAS"));  // ignored
    // The layout reads this same control through the interface as Edit2.
    avulsa->Edits(2)->SetText(QStringLiteral("CLIENTE AVULSO"));
    platform::textprint::DisplayList pages;
    avulsa->output = [&](const platform::textprint::DisplayList& printed) { pages = printed; };
    ASSERT_EQ(avulsa->Imprime(false), ORVEK_OK);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList lines = platform::textprint::RenderPageLines(pages[0]);
    // Weights read as text have a decimal comma and no padding: 120.5 gives 120,5 and 30 stays 30.
    // Only the first four lines are compared; what follows on the page is left open.
    EXPECT_EQ(lines.mid(0, 4),
              (QStringList{QStringLiteral("CARNE BOVINA 120,5"), QStringLiteral("MIUDOS 30"),
                           QStringLiteral("CLIENTE AVULSO"), QStringLiteral("CHAPECO - SC")}));
    if (qEnvironmentVariableIsSet("ORVEK_SCREENSHOT_DIR")) {
        avulsa->Show();
        EXPECT_TRUE(platform::ui::testing::SaveScreenshot(
            *avulsa, QDir(qEnvironmentVariable("ORVEK_SCREENSHOT_DIR"))
                         .filePath(QStringLiteral("certificado-avulso.png"))));
    }
}

// A 1366 x 768 screen less a title bar and a desktop panel.
constexpr int kScreenWidth = 1366;
// Comes to 708 pixels; the width is not reduced.
constexpr int kUsableHeight = 768 - 60;

// Shows the form first, because Qt settles the sizes and positions of the laid-out controls when
// the window is shown. The actual size and the minimum size hint are both held to the screen: a
// window can be smaller than its layout needs, and then only the hint tells. The form is hidden
// again at the end, so that calls can follow one another.
void expectFitsTheScreen(platform::ui::Form& form, const QString& screenshot) {
    form.Show();
    QWidget* window = form.Widget();
    EXPECT_LE(window->width(), kScreenWidth);
    EXPECT_LE(window->height(), kUsableHeight);
    EXPECT_LE(window->minimumSizeHint().height(), kUsableHeight);
    EXPECT_LE(window->minimumSizeHint().width(), kScreenWidth);
    // Every control is laid out inside the window, none squeezed away.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // Controls that stay hidden even with the window shown, and children that are windows
        // themselves, take no place in the layout and are skipped.
        if (!child->isVisibleTo(window) || child->isWindow()) continue;
        // mapTo converts through all the parents in between, so a deeply nested control can be
        // compared directly with the window's rectangle.
        const QRect inWindow(child->mapTo(window, QPoint(0, 0)), child->size());
        // QRect::contains also answers false for a rectangle of 0 by 0, so a control squeezed to
        // nothing fails here just as one that sticks out.
        EXPECT_TRUE(window->rect().contains(inWindow))
            << child->objectName().toStdString() << " " << child->metaObject()->className();
    }
    // The whole screen with the form on it, when run under a display of that size.
    if (qEnvironmentVariableIsSet("ORVEK_SCREENSHOT_DIR")) {
        // The picture is of the whole screen, so the window goes to the top left corner to be on
        // it in full.
        window->move(0, 0);
        EXPECT_TRUE(platform::ui::testing::SaveScreenScreenshot(
            form, QDir(qEnvironmentVariable("ORVEK_SCREENSHOT_DIR")).filePath(screenshot)));
    }
    window->hide();  // the next form is looked at alone
}

TEST_F(CertificateForm, TheFormsFitA1366By768Screen) {
    expectFitsTheScreen(*form, QStringLiteral("certificado-inspecao-tela.png"));
    // Nothing is printed here, so an export lookup that finds nothing is enough for this form.
    std::unique_ptr<TF_CertificadoInspecaoAvulsa, platform::ui::FreeDeleter> avulsa(
        platform::ui::CreateForm<TF_CertificadoInspecaoAvulsa>(
            nullptr, connection,
            QVector<CertificateLayout>{{QStringLiteral("ex_avulso"), QStringLiteral("Avulso")}},
            [](const QString&) { return TF_CertificadoInspecao::PrintExport{}; }));
    expectFitsTheScreen(*avulsa, QStringLiteral("certificado-avulso-tela.png"));
}

TEST_F(CertificateForm, TabOrderFollowsTheVisualOrder) {
    form->Show();
    QStringList order;
    // Passing nullptr asks for the first stop. The walk then collects names until the next stop
    // would be the first one again, which means that the tab order has come full circle.
    platform::ui::Control* first = form->FindNextControl(nullptr, true, true);
    for (platform::ui::Control* c = first; c; c = form->FindNextControl(c, true, true)) {
        order << c->Name();
        // Stops after 61 names if the chain never leads back to the first control, which would
        // otherwise loop forever.
        if (order.size() > 60) break;
        if (form->FindNextControl(c, true, true) == first) break;
    }
    // The document options: the left block row by row (its last row, the issue date and SIF,
    // included), its check boxes, then the right-hand column, then the general observation.
    const QStringList options = {"AdrockRadioGroup1",
                                 "cbLayout",
                                 "edNumeroDocumento",
                                 "edSerie",
                                 "edVias",
                                 "AdrockDateTimeEdit3",
                                 "edGrau1",
                                 "edGrau2",
                                 "edit_data_emissao",
                                 "EdtSIF",
                                 "CheckBox1",
                                 "chkGuiaDozeItens",
                                 "edit_notas",
                                 "edit_consignatario",
                                 "edit_destino",
                                 "edit_remetente",
                                 "edit_embarcador",
                                 "edObsGeral"};
    const qsizetype start = order.indexOf(QStringLiteral("AdrockRadioGroup1"));
    // indexOf gives -1 for a name that is not there, and the slice and comparisons below make
    // sense only with a real position.
    ASSERT_GE(start, 0) << order.join(QStringLiteral(", ")).toStdString();
    // Compares 18 stops in a row, so a foreign control between two options fails the test just as
    // a swapped pair does. The whole order is printed on failure.
    EXPECT_EQ(order.mid(start, options.size()), options)
        << order.join(QStringLiteral(", ")).toStdString();
    // The tool bar, the period and the grid come before; the observation panels after.
    EXPECT_LT(order.indexOf(QStringLiteral("B_Visualiza")),
              order.indexOf(QStringLiteral("cbEmpresa")));
    EXPECT_LT(order.indexOf(QStringLiteral("edDataFinal")),
              order.indexOf(QStringLiteral("DBGrid2")));
    EXPECT_LT(order.indexOf(QStringLiteral("DBGrid2")), start);
    EXPECT_GT(order.indexOf(QStringLiteral("Memo1")), order.indexOf(QStringLiteral("edObsGeral")));
}

TEST_F(CertificateForm, BothFormsCloseWithSairAndEsc) {
    std::unique_ptr<TF_CertificadoInspecaoAvulsa, platform::ui::FreeDeleter> avulsa(
        platform::ui::CreateForm<TF_CertificadoInspecaoAvulsa>(
            nullptr, connection,
            QVector<CertificateLayout>{{QStringLiteral("ex_avulso"), QStringLiteral("Avulso")}},
            [](const QString&) { return TF_CertificadoInspecao::PrintExport{}; }));
    struct Case {
        const char* name;
        platform::ui::Form* form;
        platform::ui::Button* sair;
        platform::ui::Control* typing;  // where the user is when pressing Esc
    };
    // One set of steps serves both forms. The pointers are borrowed: form and avulsa own the
    // objects and outlive the table.
    const Case cases[] = {
        {"inspection", form.get(), form->controls.B_Sair, form->controls.edit_notas},
        {"standalone", avulsa.get(), avulsa->B_Sair, avulsa->Edits(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.sair, nullptr);
        // The ampersand marks S as the access key and is part of the caption, so it is compared
        // too.
        EXPECT_EQ(c.sair->Caption(), QStringLiteral("&Sair"));
        c.form->Show();
        // Esc is pressed while an edit has the focus, as when the user is typing, so the key must
        // close the form from there as well.
        ASSERT_TRUE(platform::ui::testing::Focus(*c.typing));
        platform::ui::testing::PressKey(*c.form, platform::ui::VK_ESCAPE);
        EXPECT_FALSE(c.form->Visible()) << "Esc closes the form";
        // Closing by Esc hides the form without destroying it, so the same object can be shown
        // again to try the button.
        c.form->Show();
        EXPECT_TRUE(platform::ui::testing::Click(*c.sair));
        EXPECT_FALSE(c.form->Visible()) << "Sair closes the form";
    }
}

}  // namespace
}  // namespace host::certificates::test
