// Certificates and guides printed end to end, as a user prints them: the stand-in host's
// inspection-certificate form on the sample database, the layout's export in the built
// liborderdesk.so, the job's pages rendered as text and compared with golden files; and what
// the print leaves in the database (key 0, the batches' document marks).
//
// Golden files hold the pages as the text renderer draws them. The date of documents printed
// "today" is written in them as {DD}, {MES} and {YY}, each at the column where the value
// starts. On a difference the page as printed is written to ACTUAL_DIR.

#include "HostTestSupport.h"

#include "host/HostSession.h"
#include "host/certificates/CertificateLayouts.h"
#include "host/certificates/HostCertificateForm.h"
#include "host/certificates/MessageBoxAnswerer.h"

#include "orvek/Exports.h"
#include "platform/textprint/TextRenderer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Component.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace host::certificates::test {
namespace {

using Controls = TF_CertificadoInspecao::Controls;

const QString kCrestvale = QStringLiteral("ex_impressao_certificado_sanitario_crestvale");
const QString kCrestvaleGuia = QStringLiteral("ex_ImpressaoGuiaTransitoCrestvale");
const QString kTonderim = QStringLiteral("ex_impressao_certificado_sanitario_tonderim");
const QString kRavelo = QStringLiteral("ex_impressao_certificado_sanitario_ravelo");

QString monthName(int month) {
    static const char* const names[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                        "Maio",     "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",   "Novembro", "Dezembro"};
    return QString::fromUtf8(names[month - 1]);
}

// The golden text with today's date written where its tokens are.
QString withToday(const QString& golden) {
    const QDate today = QDate::currentDate();
    const std::map<QString, QString> values = {
        {QStringLiteral("{DD}"), today.toString(QStringLiteral("dd"))},
        {QStringLiteral("{MES}"), monthName(today.month())},
        {QStringLiteral("{YY}"), today.toString(QStringLiteral("yy"))},
    };
    QStringList lines = golden.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        std::vector<std::pair<qsizetype, QString>> found;
        for (const auto& [token, value] : values) {
            for (qsizetype at = line.indexOf(token); at >= 0; at = line.indexOf(token, at + 1)) {
                found.emplace_back(at, value);
                line.replace(at, token.size(), QString(token.size(), QLatin1Char(' ')));
            }
        }
        for (const auto& [at, value] : found) {
            if (line.size() < at + value.size()) line.resize(at + value.size(), QLatin1Char(' '));
            line.replace(at, value.size(), value);
        }
        while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    }
    return lines.join(QLatin1Char('\n'));
}

QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

void writeActual(const QString& name, const QString& text) {
    QDir().mkpath(QStringLiteral(ACTUAL_DIR));
    QFile file(QStringLiteral(ACTUAL_DIR "/") + name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text.toUtf8());
}

class CertificatePrint : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        host::test::testApplication();
        installation = new host::test::TestInstallation;
        session = new HostSession(installation->options(
            QFileInfo(QStringLiteral(ORDERDESK_LIBRARY_PATH)).absolutePath()));
        session->open();
        session->loadLibraries();
    }
    static void TearDownTestSuite() {
        session->unloadLibraries();
        session->close();
        delete session;
        delete installation;
        session = nullptr;
        installation = nullptr;
    }

    void SetUp() override {
        for (LoadedLibrary& library : session->libraries())
            if (library.known->name == QLatin1String("orderdesk") && library.usable())
                plugin = library.library.get();
        ASSERT_NE(plugin, nullptr) << "liborderdesk.so did not load";
        // Every case starts from batches no document has marked.
        execute(
            QStringLiteral("UPDATE ORVEK_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, "
                           "NUMERO_DOCUMENTO = NULL"));
    }

    void execute(const QString& sql) {
        QSqlQuery query(session->database());
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    }

    std::vector<QStringList> rows(const QString& sql) {
        std::vector<QStringList> result;
        QSqlQuery query(session->database());
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < query.record().count(); ++i) row << query.value(i).toString();
            result.push_back(row);
        }
        return result;
    }

    // Prints orders with a layout through a new form; `setUp` fills the form as the user
    // would. Returns the export's status; the pages go to `pages`.
    int print(const QString& exportName, const QList<int>& orders,
              const std::function<void(Controls&)>& setUp = {}) {
        std::unique_ptr<TF_CertificadoInspecao, platform::ui::FreeDeleter> form(
            platform::ui::CreateForm<TF_CertificadoInspecao>(
                nullptr, session->database(), inspectionFormLayouts(),
                [this](const QString& name) { return printExportOf(plugin, name); }));
        Controls& c = form->controls;
        c.edDataInicial->SetDateValue(QDate(2026, 12, 1));
        c.edDataFinal->SetDateValue(QDate(2026, 12, 31));
        form->Pesquisa();
        EXPECT_TRUE(form->SelectOrders(orders).isEmpty());
        EXPECT_TRUE(form->SelectLayout(exportName));
        c.AdrockDateTimeEdit3->SetTimeValue(QTime(6, 45));
        c.edGrau1->SetText(QStringLiteral("-12"));
        if (setUp) setUp(c);
        pages.clear();
        form->output = [this](const platform::textprint::DisplayList& printed) { pages = printed; };
        return form->Imprime(false);
    }

    void expectGolden(const QString& name) {
        const QString actual = platform::textprint::RenderText(pages);
        const QString golden = readFile(QStringLiteral(GOLDEN_DIR "/") + name);
        if (golden.isEmpty() || actual != withToday(golden)) {
            writeActual(name, actual);
            ADD_FAILURE() << name.toStdString()
                          << (golden.isEmpty() ? " has no golden file" : " differs")
                          << "; printed: " ACTUAL_DIR "/" << name.toStdString();
        }
    }

    static host::test::TestInstallation* installation;
    static HostSession* session;
    PluginLibrary* plugin = nullptr;
    platform::textprint::DisplayList pages;
    MessageBoxAnswerer answerer;
};

host::test::TestInstallation* CertificatePrint::installation = nullptr;
HostSession* CertificatePrint::session = nullptr;

struct GoldenCase {
    const char* golden;
    QString exportName;
    QList<int> orders;
    std::function<void(Controls&)> setUp;
};

TEST_F(CertificatePrint, LayoutsPrintTheirGoldenPages) {
    const GoldenCase cases[] = {
        // Twelve edible rows: pages of 10 and 2 rows; the order's long observation fills three
        // lines of the second page, the rest of it filled with "*".
        {"crestvale_certificado_comestivel.txt",
         kCrestvale,
         {10003},
         [](Controls& c) { c.edit_notas->SetText(QStringLiteral("5004")); }},
        // Twelve inedible rows and no observation: one page, no fill line.
        {"crestvale_certificado_nao_comestivel.txt", kCrestvale, {10004}, {}},
        // Two orders of one load list with other consignees and destinations ("DIVERSOS"),
        // three invoices, a composed product, a typed observation.
        {"crestvale_guia_diversos.txt",
         kCrestvaleGuia,
         {10001, 10002},
         [](Controls& c) {
             c.AdrockRadioGroup1->SetItemIndex(0);
             c.edObsGeral->SetText(QStringLiteral("carga lacrada na expedicao"));
             c.Memo1->SetText(QStringLiteral("TEMPERATURA CONFERIDA NA SAIDA."));
         }},
        // A transfer split without a sender: nothing prints as sender; the typed issue date.
        {"tonderim_certificado_transferencia.txt",
         kTonderim,
         {10005},
         [](Controls& c) {
             c.CheckBox2->SetChecked(true);
             c.edtPontoEmbarque->SetText(QStringLiteral("PASSO FUNDO - RS"));
             c.edtMarca->SetText(QStringLiteral("ORVEK SUL"));
             c.edtEstabelecimentoOrigem->SetText(QStringLiteral("ORVEK FILIAL SUL - SIF 4321"));
             c.edtEmbarcador->SetText(QStringLiteral("ORVEK FILIAL SUL LTDA"));
             c.edit_data_emissao->SetDateValue(QDate(2026, 12, 14));
             c.edVias->SetValue(2);
         }},
        // Twelve rows over pages of 11; the first row's long consignee cut to 34 characters.
        {"ravelo_certificado_paginas.txt",
         kRavelo,
         {10003},
         [](Controls& c) { c.edit_data_emissao->SetDateValue(QDate(2026, 12, 9)); }},
        // A typed consignee of 50 characters prints its first 34; no issue date: today's.
        {"ravelo_certificado_consignatario_digitado.txt",
         kRavelo,
         {10001, 10006},
         [](Controls& c) {
             c.edit_consignatario->SetText(
                 QStringLiteral("CONSIGNATARIO DIGITADO PELO USUARIO COM CINQUENTA."));
         }},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.golden);
        if (!plugin->hasExport(c.exportName)) {
            ADD_FAILURE() << "liborderdesk.so does not export " << c.exportName.toStdString();
            continue;
        }
        ASSERT_EQ(print(c.exportName, c.orders, c.setUp), ORVEK_OK)
            << answerer.messages().join(QStringLiteral("; ")).toStdString();
        expectGolden(QString::fromLatin1(c.golden));
    }
}

TEST_F(CertificatePrint, ThePrintLeavesKeyZeroAndMarksTheBatchesOfTheCompanysInspectionNumber) {
    struct Case {
        const char* name;
        int document;
        const char* tipo;
    };
    const Case cases[] = {
        {"guide", 0, "G"},
        {"certificate", 1, "C"},
        {"additional certificate", 2, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A batch of the contracted plant keeps the document it had.
        execute(
            QStringLiteral("UPDATE ORVEK_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = 'X', "
                           "NUMERO_DOCUMENTO = 5 WHERE CODIGO_SIF = '2468'"));
        ASSERT_EQ(print(kCrestvale, {10001, 10002},
                        [&](Controls& controls) {
                            controls.AdrockRadioGroup1->SetItemIndex(c.document);
                            controls.edNumeroDocumento->SetValue(77);
                        }),
                  ORVEK_OK);
        EXPECT_EQ(rows(QStringLiteral("SELECT NUMERO FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 0 "
                                      "ORDER BY NUMERO")),
                  (std::vector<QStringList>{{QStringLiteral("1")}, {QStringLiteral("2")}}));
        const QString tipo = QString::fromLatin1(c.tipo);
        EXPECT_EQ(rows(QStringLiteral(
                      "SELECT LE.CODIGO_SIF, LE.TIPO_DOCUMENTO, LE.NUMERO_DOCUMENTO, COUNT(*) "
                      "FROM ORVEK_PCP.LOTE_ENTRADA LE, ORVEK_VEN.ITEM_PEDIDO_LOTE IPL, "
                      "ORVEK_VEN.ITEM_PEDIDO IP WHERE IPL.ID_ITEM_PEDIDO_LOTE = "
                      "LE.ID_ITEM_PEDIDO_LOTE AND IP.SEQUENCIAL_ITEM_PEDIDO = "
                      "IPL.SEQUENCIAL_ITEM_PEDIDO AND IP.SEQUENCIAL_PEDIDO IN (1, 2) GROUP BY "
                      "LE.CODIGO_SIF, LE.TIPO_DOCUMENTO, LE.NUMERO_DOCUMENTO ORDER BY 1")),
                  (std::vector<QStringList>{
                      {QStringLiteral("1234"), tipo, QStringLiteral("77"), QStringLiteral("5")},
                      {QStringLiteral("2468"), QStringLiteral("X"), QStringLiteral("5"),
                       QStringLiteral("1")}}));
        // Batches of orders outside the print stay as they were.
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE "
                                      "TIPO_DOCUMENTO IS NOT NULL"))
                      .at(0)
                      .at(0),
                  QStringLiteral("6"));
    }
}

TEST_F(CertificatePrint, AnExportThatRefusesPrintsNothingAndMarksNothing) {
    // Order 10007 has no invoice yet: the product check finds no product.
    EXPECT_EQ(print(kCrestvale, {10007}), ORVEK_ABORTED);
    EXPECT_TRUE(pages.empty());
    EXPECT_TRUE(answerer.messages()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Não há produtos para imprimir!")))
        << answerer.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        rows(QStringLiteral(
                 "SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL"))
            .at(0)
            .at(0),
        QStringLiteral("0"));
}

}  // namespace
}  // namespace host::certificates::test
