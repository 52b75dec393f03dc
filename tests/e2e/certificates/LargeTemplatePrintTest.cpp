// The large-template certificates and guides printed end to end on the orders of the fixture:
// the stand-in host's form, the export of the built liborderdesk.so, the pages' text against
// golden files. Every case prints without a position error.

#include "LargeTemplateFixture.h"

#include "orvek/Exports.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace host::certificates::test {
namespace {

using namespace pedidos;

const QString kZanvique = QStringLiteral("ex_impressao_certificado_sanitario_zanvique");
const QString kTaluvo = QStringLiteral("ex_impressao_certificado_sanitario_zanvique_taluvo");
const QString kIskaro = QStringLiteral("ex_impressao_certificado_sanitario_zanvique_iskaro");
const QString kDallivo = QStringLiteral("ex_ImpressaoCertificadoSanitarioZanviqueDallivo");
const QString kGrisello = QStringLiteral("ex_impressao_certificado_sanitario_grisello");
const QString kVelmora = QStringLiteral("ex_impressao_certificado_sanitario_velmora");
const QString kGuia = QStringLiteral("ex_impressao_guia_transito_zanvique");
const QString kGuiaTaluvo = QStringLiteral("ex_impressao_guia_transito_zanvique_taluvo");
const QString kGuiaDallivo = QStringLiteral("ex_ImpressaoGuiaTransitoZanviqueDallivo");
const QString kGuiaSolvante = QStringLiteral("ex_impressao_guia_transito_solvante");

struct GoldenCase {
    const char* golden;
    QString exportName;
    QList<int> orders;
    std::function<void(Controls&)> setUp = {};
    int empresa = 1;
    int imprimeDados = 1;  // the company's IMPRIME_DADOS_CERTIFICADO during the print
};

std::function<void(Controls&)> observacao(int caracteres) {
    return [caracteres](Controls& c) { c.Memo1->SetText(texto(caracteres)); };
}

void guia(Controls& c) {
    c.AdrockRadioGroup1->SetItemIndex(0);
}

class LargeTemplateGolden : public LargeTemplatePrint {
  protected:
    void printAll(const std::vector<GoldenCase>& cases) {
        for (const GoldenCase& c : cases) {
            SCOPED_TRACE(c.golden);
            execute(QStringLiteral("UPDATE ORVEK_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = %1 "
                                   "WHERE CODIGO_EMPRESA = %2")
                        .arg(c.imprimeDados)
                        .arg(c.empresa));
            empresa = c.empresa;
            ASSERT_EQ(print(c.exportName, c.orders, c.setUp), ORVEK_OK)
                << answerer.messages().join(QStringLiteral("; ")).toStdString()
                << form->lastMessage().toStdString();
            EXPECT_TRUE(positionErrors.isEmpty())
                << positionErrors.join(QLatin1Char('\n')).toStdString();
            expectGolden(QString::fromLatin1(c.golden) + QStringLiteral(".txt"));
        }
    }
};

TEST_F(LargeTemplateGolden, Zanvique) {
    printAll({
        // Edible: items from 16, x down to 33, the footer from 35; the report's issue date.
        {"zanvique_comestivel_3_itens", kZanvique, {kComestivel3}},
        // Inedible: items from 19, x down to 32, the footer from 34.
        {"zanvique_nao_comestivel_3_itens", kZanvique, {kNaoComestivel3}},
        // One character, 120 and 121: one line at 33, one line at 33, two at 32 and 33.
        {"zanvique_observacao_1", kZanvique, {kComestivel3}, observacao(1)},
        {"zanvique_observacao_120", kZanvique, {kComestivel3}, observacao(120)},
        {"zanvique_observacao_121", kZanvique, {kComestivel3}, observacao(121)},
        // Over 960 characters: nothing reserved; it follows the rows and goes on on a new page
        // after one line of x.
        {"zanvique_observacao_961", kZanvique, {kComestivel12}, observacao(961)},
        // K - b rows: the observation right after them, one page.
        {"zanvique_16_itens_observacao_200", kZanvique, {kComestivel16}, observacao(200)},
        // K - b + 1 rows: 16 rows and the observation on page 1, row 17 and the observation
        // again on page 2.
        {"zanvique_17_itens_observacao_200", kZanvique, {kComestivel17}, observacao(200)},
        // 34 rows: page 2 holds 18 rows, page 3 only x, the observation and zero totals.
        {"zanvique_34_itens_observacao_200", kZanvique, {kComestivel34}, observacao(200)},
        // A consignee typed as blanks prints the blanks; the transfer split with empty edits
        // prints nothing for embarkation point, sender, brand, origin and shipper.
        {"zanvique_consignatario_em_branco_desdobramento_vazio",
         kZanvique,
         {kComestivel3},
         [](Controls& c) {
             c.edit_consignatario->SetText(QStringLiteral("   "));
             c.CheckBox2->SetChecked(true);
         }},
        // Temperature "0", no seal time and no copies print nothing; the typed "SIF", invoice
        // numbers, series, destination and issue date.
        {"zanvique_nao_comestivel_digitados",
         kZanvique,
         {kNaoComestivel3},
         [](Controls& c) {
             c.edGrau1->SetText(QStringLiteral("0"));
             c.AdrockDateTimeEdit3->SetTimeValue(QTime(0, 0));
             c.edVias->SetValue(0);
             c.EdtSIF->SetText(QStringLiteral("9876"));
             c.edit_notas->SetText(QStringLiteral("7002, 7003"));
             c.edSerie->SetText(QStringLiteral("2"));
             c.edit_destino->SetText(QStringLiteral("PORTO ALEGRE - RS"));
             c.edit_data_emissao->SetDateValue(QDate(2026, 12, 20));
         }},
        // Two orders to other clients in other cities: "DIVERSOS" for consignee and
        // destination.
        {"zanvique_diversos", kZanvique, {kDiversosA, kDiversosB}},
        // Only the last row's order has an observation: it takes the reserved lines of the
        // last page, on one page and after a page break.
        {"zanvique_observacao_do_ultimo_pedido_uma_pagina",
         kZanvique,
         {kSemObservacao2, kComObservacao1}},
        {"zanvique_observacao_do_ultimo_pedido_duas_paginas",
         kZanvique,
         {kSemObservacao18, kComObservacao1}},
    });
}

TEST_F(LargeTemplateGolden, ZanviqueTaluvo) {
    printAll({
        // 12 rows fill lines 17 to 28; 13 give a second page with x from 18 to 28. Today's
        // date; the vehicle's plate alone.
        {"zanvique_taluvo_12_itens", kTaluvo, {kComestivel12}},
        {"zanvique_taluvo_13_itens", kTaluvo, {kComestivel13}},
        {"zanvique_taluvo_nao_comestivel_13_itens", kTaluvo, {kNaoComestivel13}},
    });
}

TEST_F(LargeTemplateGolden, ZanviqueIskaro) {
    printAll({
        // A typed consignee of 40 characters prints 36; no seal time prints "XXXXXX"; two-digit
        // year.
        {"zanvique_iskaro_consignatario_digitado",
         kIskaro,
         {kComestivel3},
         [](Controls& c) {
             c.edit_consignatario->SetText(
                 QStringLiteral("COOPERATIVA AGROINDUSTRIAL DO VALE VERDE"));
             c.AdrockDateTimeEdit3->SetTimeValue(QTime(0, 0));
         }},
        // The report's consignee of 40 characters prints 36.
        {"zanvique_iskaro_consignatario_do_relatorio", kIskaro, {kConsignatarioLongo}},
        // One edible page with "DIVERSOS": the destination's and the seal number at 115.
        {"zanvique_iskaro_diversos_comestivel", kIskaro, {kDiversosA, kDiversosB}},
        // Two inedible pages with "DIVERSOS": the seal number at 115 in the page-break footer,
        // the consignee's at 115 in the final one.
        {"zanvique_iskaro_diversos_nao_comestivel",
         kIskaro,
         {kDiversosNaoComestivelA, kDiversosNaoComestivelB},
         observacao(200)},
    });
}

TEST_F(LargeTemplateGolden, ZanviqueDallivo) {
    printAll({
        // Inedible products on the edible sheet.
        {"zanvique_dallivo_nao_comestivel", kDallivo, {kNaoComestivel3}},
        {"zanvique_dallivo_comestivel_17_itens", kDallivo, {kComestivel17}, observacao(200)},
    });
}

TEST_F(LargeTemplateGolden, Grisello) {
    const auto embarcadorDigitado = [](Controls& c) {
        c.edit_embarcador->SetText(QStringLiteral("TRANSPORTES SERRA GAUCHA LTDA"));
    };
    printAll({
        // Company 2, inedible: the fixed shipper over the typed one; today's date.
        {"grisello_empresa_2_nao_comestivel",
         kGrisello,
         {kEmpresa2NaoComestivel},
         embarcadorDigitado,
         2,
         0},
        // The same company on the edible sheet prints the typed shipper.
        {"grisello_empresa_2_comestivel",
         kGrisello,
         {kEmpresa2Comestivel},
         embarcadorDigitado,
         2,
         0},
        // Company 6 with the transfer split: its shipper, not the fixed one.
        {"grisello_empresa_6_desdobramento",
         kGrisello,
         {kEmpresa6NaoComestivel},
         [](Controls& c) {
             c.CheckBox2->SetChecked(true);
             c.edtPontoEmbarque->SetText(QStringLiteral("CUIABA - MT"));
             c.edtRemetente->SetText(QStringLiteral("ORVEK CENTRO OESTE CARNES LTDA"));
             c.edtMarca->SetText(QStringLiteral("ORVEK"));
             c.edtEstabelecimentoOrigem->SetText(QStringLiteral("ENTREPOSTO CUIABA - SIF 7777"));
             c.edtEmbarcador->SetText(QStringLiteral("ENTREPOSTO CUIABA LTDA"));
         },
         6,
         0},
        // Company 3 prints the certificate's data: the issue date; the typed shipper.
        {"grisello_empresa_3_imprime_dados",
         kGrisello,
         {kEmpresa3NaoComestivel},
         embarcadorDigitado,
         3,
         1},
        // Edible, 16 rows and 200 characters: 14 rows and the observation, then 2 rows, x and
        // the observation again.
        {"grisello_comestivel_16_itens_observacao_200",
         kGrisello,
         {kComestivel16},
         observacao(200),
         1,
         1},
        // Inedible, 14 rows and no observation: one full page.
        {"grisello_nao_comestivel_14_itens", kGrisello, {kNaoComestivel14}, {}, 1, 1},
        // A memo ending with a line break: the break stays inside the joined text.
        {"grisello_memo_com_quebra_de_linha",
         kGrisello,
         {kComObservacao1},
         [](Controls& c) { c.Memo1->SetText(QStringLiteral("CARGA CONFERIDA\r\n")); },
         1,
         1},
    });
}

TEST_F(LargeTemplateGolden, Velmora) {
    printAll({
        // Edible, 16 rows: lines 20 to 35, the footer from 37.
        {"velmora_comestivel_16_itens", kVelmora, {kComestivel16}},
        // Edible, 20 rows and 200 characters, issue date typed, the company not printing the
        // certificate's data: page 1's footer dated today, the final one the issue date.
        {"velmora_comestivel_20_itens_observacao_200",
         kVelmora,
         {kComestivel20},
         [](Controls& c) {
             c.Memo1->SetText(texto(200));
             c.edit_data_emissao->SetDateValue(QDate(2026, 12, 10));
         },
         1,
         0},
        // Inedible, 5 rows: x from 29 to 34, the footer from 36; the plant's name as sender
        // over the typed one, the report's SIF over the typed one, the truck's plate alone.
        {"velmora_nao_comestivel_5_itens",
         kVelmora,
         {kNaoComestivel5},
         [](Controls& c) {
             c.edit_remetente->SetText(QStringLiteral("REMETENTE DIGITADO LTDA"));
             c.EdtSIF->SetText(QStringLiteral("9876"));
         }},
        // Inedible, 8 rows and 300 characters: the observation on 32 to 34, one page.
        {"velmora_nao_comestivel_8_itens_observacao_300",
         kVelmora,
         {kNaoComestivel8},
         observacao(300)},
        // Inedible, 12 rows and 100 characters: two pages, both dated with the issue date.
        {"velmora_nao_comestivel_12_itens_observacao_100",
         kVelmora,
         {kNaoComestivel12},
         [](Controls& c) {
             c.Memo1->SetText(texto(100));
             c.edit_data_emissao->SetDateValue(QDate(2026, 12, 10));
         },
         1,
         0},
        // The transfer split's sender; the temperature under it on line 39.
        {"velmora_nao_comestivel_desdobramento",
         kVelmora,
         {kNaoComestivel3},
         [](Controls& c) {
             c.CheckBox2->SetChecked(true);
             c.edtRemetente->SetText(QStringLiteral("REMETENTE DO DESDOBRAMENTO"));
         }},
    });
}

TEST_F(LargeTemplateGolden, Guias) {
    const auto guiaCom = [](int caracteres) {
        return [caracteres](Controls& c) {
            guia(c);
            c.Memo1->SetText(texto(caracteres));
        };
    };
    printAll({
        // Edible, 18 rows, one observation line: the year at 150 on page 1, at 148 on the last.
        {"guia_zanvique_comestivel_18_itens", kGuia, {kComestivel18}, guiaCom(100)},
        // K - b rows: the observation right after row 17 on line 34, no x, one page.
        {"guia_zanvique_comestivel_17_itens_observacao_100", kGuia, {kComestivel17}, guiaCom(100)},
        // Over 960 characters: nothing reserved; it follows the rows, and the new page begins
        // with one line of x at line 17 before the rest of the text.
        {"guia_zanvique_observacao_961", kGuia, {kComestivel12}, guiaCom(961)},
        // Inedible: items 17 to 33, the footer from 35; the year where it was.
        {"guia_zanvique_nao_comestivel", kGuia, {kNaoComestivel3}, guia},
        // The company not printing the certificate's data: the year stays at 150.
        {"guia_zanvique_comestivel_sem_dados", kGuia, {kComestivel3}, guia, 1, 0},
        {"guia_zanvique_taluvo_13_itens", kGuiaTaluvo, {kComestivel13}, guia},
        {"guia_zanvique_taluvo_nao_comestivel_12_itens", kGuiaTaluvo, {kNaoComestivel12}, guia},
        {"guia_zanvique_dallivo_comestivel", kGuiaDallivo, {kComestivel3}, guia},
        {"guia_zanvique_dallivo_nao_comestivel", kGuiaDallivo, {kNaoComestivel3}, guia},
    });
}

TEST_F(LargeTemplateGolden, GuiaSolvante) {
    printAll({
        // 14 rows fill one page; 15 give two.
        {"guia_solvante_14_itens", kGuiaSolvante, {kComestivel14}, guia},
        {"guia_solvante_15_itens", kGuiaSolvante, {kComestivel15}, guia},
        // Inedible products print on the same places.
        {"guia_solvante_nao_comestivel", kGuiaSolvante, {kNaoComestivel3}, guia},
        // 131 characters take one line of 131, 132 two; 1049 reserve none.
        {"guia_solvante_observacao_131",
         kGuiaSolvante,
         {kComestivel3},
         [](Controls& c) {
             guia(c);
             c.Memo1->SetText(texto(131));
         }},
        {"guia_solvante_observacao_132",
         kGuiaSolvante,
         {kComestivel3},
         [](Controls& c) {
             guia(c);
             c.Memo1->SetText(texto(132));
         }},
        {"guia_solvante_observacao_1049",
         kGuiaSolvante,
         {kComestivel12},
         [](Controls& c) {
             guia(c);
             c.Memo1->SetText(texto(1049));
         }},
    });
}

}  // namespace
}  // namespace host::certificates::test
