#pragma once
// The order detail opened from the order list on the embedded database: the list shown and
// held in its global, the default agent selling with the default species, and the helpers
// that run the list's new and change actions with the detail screen scripted.

#include "DigitacaoTestSupport.h"
#include "forms/erro/TF_Erro.h"
#include "orders/digitacao/DigitacaoPedidoBusca.h"
#include "orders/digitacao/TF_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Keys.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/Screenshot.h"

#include <QDir>

#include <functional>

namespace orders::test {

inline const QString kTela = QStringLiteral("F_DigitacaoPedidoDetalhe");
inline const QString kAvisoExpedido = QStringLiteral(
    "ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões do "
    "funcionário!");
inline const QString kAvisoAprovado = QStringLiteral(
    "ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as permissões do "
    "funcionário!");

class DetalheTest : public DigitacaoTest {
  protected:
    void SetUp() override {
        DigitacaoTest::SetUp();
        // The list finds today's orders when it is refreshed after the detail closes.
        B::salesParameters(sess(), 1, {{QStringLiteral("FILTRO_DIGITACAO_PEDIDO"), QString()}});
        // The agent sells with the default species: existing orders pass the species check.
        B::agentSpecies(sess(), B::kAgente, B::kEspecie, 0);
        // The detail screen reaches the list through its global, as the export sets it.
        F_DigitacaoPedido = &lista();
    }

    platform::data::Field& campo(const char* nome) {
        return lista().MainTable.FieldByName(QString::fromLatin1(nome));
    }
    // The header a new order needs to be stored, as the header's fields write it.
    void preencheCabecalho() {
        for (const char* nome :
             {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "SEQUENCIAL_TABELA_PRECO",
              "SEQUENCIAL_CONDICAO_PAGAMENTO", "SEQUENCIAL_CATEGORIA_PEDIDO", "ID_ESPECIE_COBRANCA",
              "SEQUENCIAL_REGIAO_VENDA"})
            campo(nome).SetValue(901);
        campo("CODIGO_ENTIDADE_REPRESENTANTE").SetValue(901);
        campo("CODIGO_ENTIDADE_CLIENTE").SetValue(100901);
    }
    // The next modal run is the detail screen; `during` acts on it and must end the run.
    void duranteDetalhe(std::function<void(TF_DigitacaoPedidoDetalhe&)> during) {
        dialogs->DuringModal(kTela, [during](platform::ui::Form& form) {
            during(static_cast<TF_DigitacaoPedidoDetalhe&>(form));
        });
    }
    void esperaErro(QString& texto) {
        dialogs->DuringModal(QStringLiteral("F_Erro"), [&texto](platform::ui::Form& form) {
            texto = static_cast<forms::TF_Erro&>(form).sMensagemTecnica;
            platform::ui::testing::PressKey(form, platform::ui::VK_RETURN);
        });
    }
    // Finds the order by its number and runs the change action on it.
    void altera(qlonglong id) {
        if (!lista().Visible()) mostra();
        busca(digitacao::cbNumeroPedido, QStringLiteral("="), QString::number(id));
        ASSERT_EQ(listados(), QList<qlonglong>{id});
        platform::ui::testing::Click(*lista().B_Altera);
    }
    QVariant noBanco(const QString& sql) { return hostScalar(sql); }
    // With ORVEK_SCREENSHOT_DIR set, writes the screen there under this name.
    static void fotografa(platform::ui::Form& tela, const QString& nome) {
        const QString pasta = qEnvironmentVariable("ORVEK_SCREENSHOT_DIR");
        if (pasta.isEmpty()) return;
        EXPECT_TRUE(platform::ui::testing::SaveScreenshot(tela, QDir(pasta).filePath(nome)));
    }
};

}  // namespace orders::test
