// The order detail's situation: control states of open, closed, invoiced, cancelled, derived
// orders, the item buttons' rules, the payment-condition lock, the four questions other rules
// ask about the order, and the situation colours.
#include "DetalheTestSupport.h"

namespace orders::test {
namespace {

using namespace platform::ui;
namespace drive = platform::ui::testing;

// Each case here creates its orders in the host database and then calls confere for each of them,
// so every check runs against a freshly opened detail screen. The fixture keeps no state of its
// own between orders; the cases share rows only through what they insert.
class SituacaoTest : public DetalheTest {
  protected:
    // Opens the order and runs `confere` on the shown screen, then leaves it.
    void confere(qlonglong id, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& confere) {
        // The callback is registered before altera opens the screen, and it runs while the screen
        // is shown. Inside the lambda, confere means the function parameter, which hides the
        // method of the same name, so this is no recursion. The check runs first because the
        // following assignment overwrites exibeMensagem, which the control-state case compares
        // with the value the screen set.
        duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& t) {
            confere(t);
            t.exibeMensagem = false;  // leaving asks nothing: the case changed nothing to keep
            EXPECT_TRUE(drive::Click(*t.B_Sair));
        });
        altera(id);
        // A queued answer that was not used up means an expected message never appeared. The check
        // belongs after altera has returned, when the screen has been left.
        EXPECT_EQ(dialogs->Remaining(), 0);
    }
    // Two rows make up an invoice here: the sales invoice tied to the order, and the electronic
    // one holding the state letter, joined by the same number. The callers pass "A" for an
    // authorised invoice and "D" for a denied one. The second insert names no columns, so it
    // depends on the column order of NOTA_FISCAL.
    void notaFiscal(qlonglong nota, qlonglong pedidoId, const char* situacao) {
        B::invoice(sess(), nota, pedidoId, nota, QStringLiteral("I"));
        hostExec(QStringLiteral("INSERT INTO ORVEK_NFE.NOTA_FISCAL VALUES (%1, 1, '%2')")
                     .arg(nota)
                     .arg(QString::fromLatin1(situacao)));
    }
};

// One row pairs an order with what the screen must show for it. The text fields are plain char
// pointers converted at the point of comparison, and nome serves only to label a failure.
struct Estado {
    const char* nome;
    qlonglong pedido;
    const char* situacaoPed;
    const char* legenda;  // of the close button
    bool fechar;          // the close button enabled
    bool editavel;        // the header's category edit can be typed in
    bool grava;           // B_Grava enabled
    bool distribuicao;    // ckbDistribuicaoRede enabled
    bool exibeMensagem;
};

// Seven orders cover the combinations of situation letter, closed flag, origin order, network
// distribution and invoice state. The situation letter alone does not decide the outcome: 102 and
// 107 are both "E" and closed, and both read "Pendente", yet the denied invoice of 107 disables
// reopening and leaves the save enabled.
TEST_F(SituacaoTest, ControlStatesFollowTheOrdersSituation) {
    pedido(101, QStringLiteral("E"), 0);  // open
    pedido(102, QStringLiteral("E"), 1);  // closed, pending
    item(10201, 102, 10, 5);
    pedido(103, QStringLiteral("F"), 1);  // invoiced
    item(10301, 103, 10, 5);
    notaFiscal(9103, 103, "A");
    // Orders 104 and 105 differ only in DISTRIBUICAO_REDE. With the flag at 1 the close button is
    // enabled on the cancelled order, without it the button is disabled.
    pedido(104, QStringLiteral("C"), 1, QDate(), {{QStringLiteral("DISTRIBUICAO_REDE"), 1}});
    pedido(105, QStringLiteral("C"), 1);  // cancelled, no distribution
    pedido(106, QStringLiteral("E"), 0, QDate(),
           {{QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"), 104}});  // derived
    pedido(107, QStringLiteral("E"), 1);                          // closed, its invoice denied
    item(10701, 107, 10, 5);
    notaFiscal(9107, 107, "D");
    const Estado estados[] = {
        // The default client belongs to no store network: no distribution.
        {"open", 101, "Incompleto", "&Fechar", true, true, true, false, true},
        {"closed", 102, "Pendente", "&Reabrir", true, false, false, false, false},
        {"invoiced", 103, "Faturado", "&Reabrir", false, false, false, false, false},
        {"cancelled with distribution", 104, "Cancelado", "&Reabrir", true, false, false, false,
         false},
        {"cancelled", 105, "Cancelado", "&Reabrir", false, false, false, false, false},
        // A derived order keeps its header locked.
        {"derived", 106, "Incompleto", "&Fechar", false, false, true, false, true},
        // Invoiced, so no reopening; the save stays for the observation.
        {"closed with a denied invoice", 107, "Pendente", "&Reabrir", false, false, true, false,
         true},
    };
    for (const Estado& e : estados) {
        SCOPED_TRACE(e.nome);
        confere(e.pedido, [&](TF_DigitacaoPedidoDetalhe& t) {
            EXPECT_EQ(campo("SITUACAO_PED").AsString(), QString::fromUtf8(e.situacaoPed));
            // This only proves that the label uses the colour function for its text. The actual
            // colour values are pinned down separately in the SituacaoCores test.
            EXPECT_EQ(t.txtSituacaoPedido->Color(), TF_DigitacaoPedidoDetalhe::CorSituacaoPedido(
                                                        QString::fromUtf8(e.situacaoPed)));
            EXPECT_EQ(t.B_FecharPedido->Caption(), QString::fromLatin1(e.legenda));
            EXPECT_EQ(t.B_FecharPedido->Enabled(), e.fechar);
            // The edit can be locked either by ReadOnly or by Enabled, so it counts as editable
            // only when neither blocks it. Checking one property alone would miss a lock made
            // through the other.
            EXPECT_EQ(!t.DBEdit3->ReadOnly() && t.DBEdit3->Enabled(), e.editavel);
            EXPECT_EQ(t.B_Grava->Enabled(), e.grava);
            EXPECT_EQ(t.ckbDistribuicaoRede->Enabled(), e.distribuicao);
            EXPECT_EQ(t.exibeMensagem, e.exibeMensagem);
            // Leaving always stays possible; the items can always be looked at.
            EXPECT_TRUE(t.B_Sair->Enabled());
            EXPECT_TRUE(t.cxGridItens->Enabled());
            if (e.pedido == 102) fotografa(t, QStringLiteral("i17-pedido-fechado.png"));
            // The tabs stay shown whatever the order's state.
            EXPECT_TRUE(t.PageControl1->TabsShown());
            EXPECT_TRUE(t.Tab_Produto->TabVisible());
            if (e.pedido == 107) {
                // The order's observation can still be corrected.
                EXPECT_TRUE(t.DBMemo5->Enabled());
            }
            if (e.pedido == 106) {
                // A derived order keeps its delivery date open.
                EXPECT_TRUE(t.CheckBox1->Enabled());
                EXPECT_TRUE(t.pnlDataEntrega->Enabled());
                EXPECT_FALSE(t.gbQtdeNegociadaMixProduto->Visible());
            }
        });
    }
}

// Here calculo and forma are inputs, written to the configuration before the screen opens, while
// adiciona and exclui are the expected enabled states of the two item buttons.
struct Botoes {
    const char* nome;
    const char* calculo;  // CALCULO_FATURAMENTO
    const char* forma;    // forma_faturamento
    qlonglong pedido;
    bool adiciona;
    bool exclui;
};

TEST_F(SituacaoTest, TheItemButtonsFollowTheInvoicingMethodAndTheFirstItem) {
    // 111: in a sealed load list, nothing boarded; 112: its first item already has a lot;
    // 113: re-invoiced.
    B::loadList(sess(), 600, 1, false);
    // The seal number is what makes the load list count as sealed. It blocks the buttons of order
    // 111 only together with METODO_M and "R"; the next two cases change one of those settings
    // each and expect both buttons enabled again.
    hostExec(QStringLiteral(
        "UPDATE ORVEK_VEN.ROMANEIO SET NUMERO_LACRE = 'L-1' WHERE SEQUENCIAL_ROMANEIO = 600"));
    pedido(111, QStringLiteral("E"), 0, QDate(), {{QStringLiteral("SEQUENCIAL_ROMANEIO"), 600}});
    pedido(112, QStringLiteral("E"), 0);
    item(11201, 112, 10, 5);
    item(11202, 112, 4, 5);
    // Only the first item, 11201, gets a lot; 11202 has none. The expected result is that items
    // can still be added but not deleted.
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
                       "SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE) VALUES (900001, 11201, 10)"));
    pedido(113, QStringLiteral("E"), 0);
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_VEN.BOLETIM_PEDIDO_REFATURADO "
                       "(ID_BOLETIM_PEDIDO_REFATURADO, SEQUENCIAL_PEDIDO) VALUES (1, 113)"));
    const Botoes casos[] = {
        {"sealed load list, by seal", "METODO_M", "R", 111, false, false},
        {"sealed load list, other invoicing", "METODO_M", "N", 111, true, true},
        {"sealed load list, method C leaves them", "METODO_C", "R", 111, true, true},
        {"first item in dispatch", "METODO_M", "N", 112, true, false},
        {"re-invoiced", "METODO_M", "N", 113, false, false},
    };
    for (const Botoes& c : casos) {
        SCOPED_TRACE(c.nome);
        // The update has no WHERE, so it sets the configuration for all rows. It must come before
        // confere, because the screen opened there takes its button states from these settings,
        // and each case overwrites what the previous one left.
        hostExec(QStringLiteral("UPDATE ORVEK.CONFIG_ORVEK SET CALCULO_FATURAMENTO = '%1', "
                                "FORMA_FATURAMENTO = '%2'")
                     .arg(QString::fromLatin1(c.calculo), QString::fromLatin1(c.forma)));
        confere(c.pedido, [&](TF_DigitacaoPedidoDetalhe& t) {
            EXPECT_EQ(t.B_Adiciona->Enabled(), c.adiciona);
            EXPECT_EQ(t.B_Exclui->Enabled(), c.exclui);
        });
    }
}

// The two orders differ only in the one item of 122. Without items the payment condition and
// DBEdit5 can be edited; a single item is enough to disable them and turn DBEdit6 grey.
TEST_F(SituacaoTest, PaymentConditionAndPriceTableLockOnceTheOrderHasItems) {
    pedido(121, QStringLiteral("E"), 0);
    pedido(122, QStringLiteral("E"), 0);
    item(12201, 122, 10, 5);
    for (const qlonglong id : {121, 122}) {
        SCOPED_TRACE(id);
        confere(id, [&](TF_DigitacaoPedidoDetalhe& t) {
            const bool semItens = id == 121;
            EXPECT_EQ(t.QuantidadeItensPedido(static_cast<double>(id)), semItens ? 0 : 1);
            EXPECT_EQ(t.DBEdit6->Enabled(), semItens);
            EXPECT_EQ(t.B_CondicaoPagamento->Enabled(), semItens);
            EXPECT_EQ(t.DBEdit6->Color(), semItens ? clWindow : QColor(240, 240, 240));
            EXPECT_EQ(t.DBEdit5->Enabled(), semItens);
            // The section is chosen on a new order only.
            EXPECT_FALSE(t.DBEdit9->Enabled());
        });
    }
}

// The three flags are the expected answers of alterarPedido, DistribuicaoRedeGerada and
// PedidoOrigemSemNotaAutorizada, in that order.
struct Pergunta {
    const char* nome;
    qlonglong pedido;
    bool alterar;
    bool distribuicaoGerada;
    bool origemSemNota;
};

// The orders work in pairs. 133 and 135 are the same cancelled distribution orders, but only 133
// has a derived order, 134, so only its distribution counts as generated and only it may be
// altered. 134 and 136 are both derived, and the authorised invoice of 136 turns the origin
// question to false. 131 also has a derived order, yet its distribution answer stays false.
TEST_F(SituacaoTest, TheFourQuestionsAboutTheOrder) {
    pedido(131, QStringLiteral("E"), 0);  // open
    pedido(132, QStringLiteral("E"), 1);  // closed
    pedido(133, QStringLiteral("C"), 0, QDate(), {{QStringLiteral("DISTRIBUICAO_REDE"), 1}});
    pedido(134, QStringLiteral("E"), 0, QDate(),
           {{QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"), 133}});  // derived of 133
    pedido(135, QStringLiteral("C"), 0, QDate(), {{QStringLiteral("DISTRIBUICAO_REDE"), 1}});
    pedido(136, QStringLiteral("E"), 0, QDate(),
           {{QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"), 131}});  // derived, invoice authorised
    notaFiscal(9136, 136, "A");
    B::loadList(sess(), 610, 1, false);
    hostExec(QStringLiteral(
        "UPDATE ORVEK_VEN.ROMANEIO SET NUMERO_LACRE = 'L-2' WHERE SEQUENCIAL_ROMANEIO = 610"));
    pedido(137, QStringLiteral("E"), 0, QDate(), {{QStringLiteral("SEQUENCIAL_ROMANEIO"), 610}});
    pedido(138, QStringLiteral("E"), 0);
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_VEN.BOLETIM_PEDIDO_REFATURADO "
                       "(ID_BOLETIM_PEDIDO_REFATURADO, SEQUENCIAL_PEDIDO) VALUES (2, 138)"));
    const Pergunta casos[] = {
        {"open", 131, true, false, false},
        {"closed", 132, false, false, false},
        {"cancelled, its distribution generated", 133, true, true, false},
        {"derived without an authorised invoice", 134, false, false, true},
        {"cancelled, distribution not generated", 135, false, false, false},
        {"derived with an authorised invoice", 136, false, false, false},
        {"sealed", 137, false, false, false},
        {"re-invoiced", 138, false, false, false},
    };
    for (const Pergunta& c : casos) {
        SCOPED_TRACE(c.nome);
        confere(c.pedido, [&](TF_DigitacaoPedidoDetalhe& t) {
            EXPECT_EQ(t.alterarPedido(), c.alterar);
            EXPECT_EQ(t.DistribuicaoRedeGerada(), c.distribuicaoGerada);
            EXPECT_EQ(t.PedidoOrigemSemNotaAutorizada(), c.origemSemNota);
            // A derived order without an authorised invoice may still get the customer's number.
            if (c.origemSemNota) {
                EXPECT_TRUE(t.DBEdit12->Enabled());
                EXPECT_FALSE(t.DBEdit12->ReadOnly());
            }
        });
    }
}

// Order 141 keeps the default category and shows the panel; 142 uses category 902, whose flag is
// 0, and hides it. Asked directly, ativaConsultaSEFAZ gives true for 0 but false for 999, so a
// zero category and an unknown one are not treated alike.
TEST_F(SituacaoTest, TheTaxAuthorityPanelFollowsTheCategory) {
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, "
                       "DESCRICAO, CONSULTA_SIT_CLIENTE_SEFAZ) VALUES (902, 'SEM SEFAZ', 0)"));
    pedido(141, QStringLiteral("E"), 0);
    pedido(142, QStringLiteral("E"), 0, QDate(),
           {{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 902}});
    confere(141, [](TF_DigitacaoPedidoDetalhe& t) {
        EXPECT_TRUE(t.gbConsultaSefaz->Visible());
        EXPECT_TRUE(t.ativaConsultaSEFAZ(0));
        EXPECT_TRUE(t.ativaConsultaSEFAZ(B::kCategoria));
        EXPECT_FALSE(t.ativaConsultaSEFAZ(902));
        EXPECT_FALSE(t.ativaConsultaSEFAZ(999));  // no such category
    });
    confere(142, [](TF_DigitacaoPedidoDetalhe& t) { EXPECT_FALSE(t.gbConsultaSefaz->Visible()); });
}

// CorSituacaoPedido is static, so no screen or database fixture is needed. The match is exact and
// case-sensitive: "Pendente" has a colour, while "pendente" and a null string give an invalid
// QColor, which a caller can tell apart with isValid.
TEST(SituacaoCores, EachSituationHasItsColourAndAnyOtherTextNone) {
    const std::pair<const char*, QColor> cores[] = {
        {"Pendente", QColor(0x1E, 0x90, 0xFF)},
        {"Incompleto", QColor(255, 0, 0)},
        {"Em Expedição", QColor(0x3C, 0xB3, 0x71)},
        {"Expedido", QColor(0, 128, 0)},
        {"Aprovado", QColor(0, 0, 255)},
        {"Cancelado", QColor(0x8C, 0x00, 0x8C)},
        {"Faturado", QColor(128, 128, 128)},
        {"Reprovado", QColor(0xFF, 0x6F, 0x28)},
    };
    // The texts are decoded as UTF-8 because "Em Expedição" holds accented letters; read as
    // Latin-1 it would not match its situation.
    for (const auto& [texto, cor] : cores)
        EXPECT_EQ(TF_DigitacaoPedidoDetalhe::CorSituacaoPedido(QString::fromUtf8(texto)), cor)
            << texto;
    EXPECT_FALSE(
        TF_DigitacaoPedidoDetalhe::CorSituacaoPedido(QStringLiteral("pendente")).isValid());
    EXPECT_FALSE(TF_DigitacaoPedidoDetalhe::CorSituacaoPedido(QString()).isValid());
}

}  // namespace
}  // namespace orders::test
