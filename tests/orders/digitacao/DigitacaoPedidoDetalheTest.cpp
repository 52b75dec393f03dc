// The order detail opened from the order list: a new order saved with its observation, a refused
// save that keeps everything typed, an abandoned order, the change action's rights warnings, and
// the screen's state after show for new and existing orders.
#include "DetalheTestSupport.h"
#include "hostdb/schema/SampleOrderList.h"

namespace orders::test {
namespace {

using namespace orders::digitacao;
using namespace platform::ui;
using platform::data::dsEdit;
using platform::data::dsInsert;
namespace drive = platform::ui::testing;

// Clicking B_Novo on the list opens the detail, and the registered callback plays the user inside
// it. The order's number is read within the callback and used after the click returns, when the
// list and the database are checked for the same order.
TEST_F(DetalheTest, ANewOrderIsSavedWithItsObservationAndTheListReturnsToIt) {
    mostra();
    // The lambda fills this by reference. It has a value only once the click on the list's B_Novo
    // has returned, so the database queries must stay below that click.
    qlonglong id = 0;
    duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& tela) {
        EXPECT_EQ(F_DigitacaoPedidoDetalhe, &tela);
        EXPECT_EQ(tela.Caption(), QStringLiteral("Detalhe Pedido"));
        EXPECT_EQ(tela.realiza_consulta, 1);
        EXPECT_FALSE(tela.btnHabilitaPedido->Enabled());
        EXPECT_EQ(lista().MainTable.State(), dsInsert);
        EXPECT_TRUE(lista().novo);
        id = campo("SEQUENCIAL_PEDIDO").AsInteger();
        preencheCabecalho();
        drive::Type(*tela.DBMemo5, QStringLiteral("Entregar pela manhã"));
        EXPECT_TRUE(drive::Click(*tela.B_Grava));
    });
    drive::Click(*lista().B_Novo);
    EXPECT_EQ(dialogs->Remaining(), 0);
    // The global pointer equals the screen while it is shown and must be null again afterwards,
    // which shows that a successful save also closed and released it.
    EXPECT_EQ(F_DigitacaoPedidoDetalhe, nullptr);
    // The value is read with a query of its own, so the check does not depend on what the list's
    // datasets still hold in memory.
    EXPECT_EQ(noBanco(QStringLiteral("SELECT OBSERVACAO_PEDIDO FROM ORVEK_VEN.PEDIDO WHERE "
                                     "SEQUENCIAL_PEDIDO = %1")
                          .arg(id))
                  .toString(),
              QStringLiteral("Entregar pela manhã"));
    // Listed again and back on the new order.
    EXPECT_NE(lista().MainTable.State(), dsInsert);
    EXPECT_EQ(campo("SEQUENCIAL_PEDIDO").AsInteger(), id);
}

// The same order goes through two saves on one screen: the first fails on the missing client, the
// second succeeds after the header is filled in. The observation is typed only once, before the
// failure, so finding it in the database at the end proves that the refusal lost nothing.
TEST_F(DetalheTest, ARefusedSaveKeepsTheOrderAndItsObservationOpenUntilMended) {
    mostra();
    qlonglong id = 0;
    duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& tela) {
        id = campo("SEQUENCIAL_PEDIDO").AsInteger();
        drive::Type(*tela.DBMemo5, QStringLiteral("Urgente"));
        // No client: the database refuses the order.
        QString erro;
        // The expected error must be announced before the click that raises it. The text arrives
        // in erro through the reference, so it can only be examined after the click.
        esperaErro(erro);
        EXPECT_TRUE(drive::Click(*tela.B_Grava));
        // ORA-01400 is Oracle's refusal to insert NULL into a mandatory column. Finding it shows
        // that the database, and not a check on the screen, turned the order down.
        EXPECT_TRUE(erro.contains(QStringLiteral("ORA-01400"))) << erro.toStdString();
        EXPECT_EQ(tela.ModalResult(), mrNone);
        // A new order starts in dsInsert, but after the refusal both the order and its observation
        // are in dsEdit, still with the number assigned at the start. The second click on B_Grava
        // therefore continues with the same record instead of starting another.
        EXPECT_EQ(lista().MainTable.State(), dsEdit);
        EXPECT_EQ(campo("SEQUENCIAL_PEDIDO").AsInteger(), id);
        EXPECT_EQ(lista().Q_Observacoes.State(), dsEdit);
        EXPECT_EQ(tela.DBMemo5->Text(), QStringLiteral("Urgente"));
        // The count of 0 shows that the refused attempt left no partial row behind, even though
        // the record stays open on the screen.
        EXPECT_EQ(noBanco(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.PEDIDO WHERE "
                                         "SEQUENCIAL_PEDIDO = %1")
                              .arg(id))
                      .toInt(),
                  0);
        // Mended, the same save goes through with what was typed.
        preencheCabecalho();
        EXPECT_TRUE(drive::Click(*tela.B_Grava));
    });
    drive::Click(*lista().B_Novo);
    EXPECT_EQ(dialogs->Remaining(), 0);
    EXPECT_EQ(noBanco(QStringLiteral("SELECT OBSERVACAO_PEDIDO FROM ORVEK_VEN.PEDIDO WHERE "
                                     "SEQUENCIAL_PEDIDO = %1")
                          .arg(id))
                  .toString(),
              QStringLiteral("Urgente"));
}

// Two attempts to leave give two answers. Cancel must leave the dataset in dsInsert with the typed
// text in place; No must close the screen and discard the record. Each answer is queued just
// before its click, so the first cannot be used up by the second question.
TEST_F(DetalheTest, LeavingANewOrderAsksAndNoStoresNothing) {
    mostra();
    duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& tela) {
        preencheCabecalho();
        drive::Type(*tela.DBMemo5, QStringLiteral("Desistiu"));
        // Cancel keeps the screen open with the order as it was.
        dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrCancel,
                                  QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        EXPECT_TRUE(drive::Click(*tela.B_Sair));
        // A false ModalStep after Cancel shows that the screen is still running modally, so the
        // second click on B_Sair acts on the same screen.
        EXPECT_FALSE(tela.ModalStep());
        EXPECT_EQ(lista().MainTable.State(), dsInsert);
        EXPECT_EQ(tela.DBMemo5->Text(), QStringLiteral("Desistiu"));
        dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrNo);
        EXPECT_TRUE(drive::Click(*tela.B_Sair));
    });
    drive::Click(*lista().B_Novo);
    EXPECT_EQ(dialogs->Remaining(), 0);
    // The search goes by the observation text rather than by the order's number, so a row stored
    // under a different number would be found as well.
    EXPECT_EQ(noBanco(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.PEDIDO WHERE "
                                     "OBSERVACAO_PEDIDO = 'Desistiu'"))
                  .toInt(),
              0);
    EXPECT_NE(lista().MainTable.State(), dsInsert);
}

// Two orders are each tried with and without the employee right that concerns them. A missing
// right must give the matching warning and no screen; with the right, the detail opens in dsEdit.
// In both outcomes the list must end up on the order that was tried.
TEST_F(DetalheTest, TheChangeActionWarnsAboutMissingRightsAndOpensOtherwise) {
    // An order in a load list is expedited; one of a category needing approval is approved.
    B::loadList(sess(), 500, 1, false);
    pedido(31, QStringLiteral("A"), 1, QDate(), {{QStringLiteral("SEQUENCIAL_ROMANEIO"), 500}});
    // No WHERE is given, so all categories need approval from here on, including the one order 32
    // uses.
    hostExec(QStringLiteral("UPDATE ORVEK_VEN.CATEGORIA_PEDIDO SET NECESSITA_APROVACAO = 'S'"));
    pedido(32, QStringLiteral("A"), 1);
    item(3201, 32, 10, 5);
    struct Caso {
        const char* nome;
        qlonglong pedido;
        const char* direito;
        int valor;
        QString aviso;  // empty: the detail opens
    };
    // The order of the cases matters, since rights stay as the last update left them. After the
    // second case ALTERAR_PEDIDOS remains 1, so the refusal of order 32 in the third case comes
    // from ALTERA_PEDIDO_APROVADO alone.
    const Caso casos[] = {
        {"expedited without the right", 31, "ALTERAR_PEDIDOS", 0, kAvisoExpedido},
        {"expedited with the right", 31, "ALTERAR_PEDIDOS", 1, {}},
        {"approved without the right", 32, "ALTERA_PEDIDO_APROVADO", 0, kAvisoAprovado},
        {"approved with the right", 32, "ALTERA_PEDIDO_APROVADO", 1, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The right's name is also the column name, so one statement serves both rights. USER is
        // Oracle's name for the connected user, which limits the change to the employee running
        // the test.
        hostExec(QStringLiteral("UPDATE ORVEK_RH.FUNCIONARIO SET %1 = %2 WHERE USERNAME = USER")
                     .arg(QString::fromLatin1(c.direito))
                     .arg(c.valor));
        // Set only inside the callback, this tells whether the screen was really shown. A refused
        // case registers no callback and expects a warning instead, so abriu must stay false
        // there.
        bool abriu = false;
        if (c.aviso.isEmpty()) {
            duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& tela) {
                abriu = true;
                EXPECT_EQ(lista().MainTable.State(), dsEdit);
                EXPECT_TRUE(drive::Click(*tela.B_Sair));
            });
        } else {
            dialogs->AnswerMessageDlg(MsgDlgType::mtWarning, mrOk, c.aviso);
        }
        altera(c.pedido);
        EXPECT_EQ(dialogs->Remaining(), 0);
        EXPECT_EQ(abriu, c.aviso.isEmpty());
        EXPECT_EQ(F_DigitacaoPedidoDetalhe, nullptr);
        // The list is back on the order.
        EXPECT_EQ(campo("SEQUENCIAL_PEDIDO").AsInteger(), c.pedido);
    }
}

// What the company's parameters make of a new order's screen.
TEST_F(DetalheTest, ANewOrdersScreenFollowsTheCompanysParameters) {
    // Each case carries its parameters together with a function that checks the opened screen. An
    // empty parametros stands for a company without special settings.
    struct Caso {
        const char* nome;
        hostdb::Columns parametros;
        std::function<void(TF_DigitacaoPedidoDetalhe&)> confere;
    };
    const Caso casos[] = {
        {"plain company",
         {},
         [](TF_DigitacaoPedidoDetalhe& t) {
             // These three flags start out true for a plain company, while those in the list below
             // start false until the header is dealt with. Delivery layout 3 in the second case
             // turns DataEntrega_OK around, so its starting value depends on the parameters.
             EXPECT_TRUE(t.DataEntrega_OK);
             EXPECT_TRUE(t.NotaDevolucao_Ok);
             EXPECT_TRUE(t.QuantidadePrevista_OK);
             for (bool flag : {t.Agente_OK, t.Cliente_OK, t.Categoria_OK, t.TabelaPreco_OK,
                               t.CondicaoPagamento_OK, t.EspeciePagamento_OK, t.Secao_OK, t.sair,
                               t.GravandoPedido, t.modifica_item})
                 EXPECT_FALSE(flag);
             EXPECT_TRUE(t.permiteFechar);
             EXPECT_TRUE(t.exibeMensagem);
             // A new order shows neither discounts nor the remittance tab.
             EXPECT_FALSE(t.TabSheet1->TabVisible());
             EXPECT_FALSE(t.tabRemessaContaOrdem->TabVisible());
             EXPECT_FALSE(t.Panel_EquipeVenda->Visible());
             EXPECT_FALSE(t.gbObservacaoCorpoNota->Visible());
             EXPECT_FALSE(t.btnCortarProdutoPedido->Visible());
             EXPECT_FALSE(t.CortarProduto1->Visible());
             EXPECT_FALSE(t.pnlNotaDevolucao->Visible());
             EXPECT_FALSE(t.B_SolicitaCredito->Visible());
             EXPECT_FALSE(t.B_SolicitaCredito->Enabled());
             // Client and representative are typed on a new order.
             EXPECT_TRUE(t.DBEdit4->Enabled());
             EXPECT_TRUE(t.B_Cliente->Enabled());
             EXPECT_TRUE(t.DBEdit1->Enabled());
             EXPECT_TRUE(t.b_representante->Enabled());
             EXPECT_TRUE(t.DBEdit9->Enabled());
             EXPECT_EQ(t.B_FecharPedido->Caption(), QStringLiteral("&Fechar"));
             EXPECT_EQ(t.txtSituacaoPedido->Color(), clRed);
             EXPECT_EQ(t.ActiveControl(), t.DBEdit1);
             EXPECT_EQ(t.PageControl1->ActivePage(), t.Tab_Produto);
             // The release button only for users who may release prices.
             EXPECT_FALSE(t.vPERMITE_LIBERAR_PRECO_VENDA);
             EXPECT_FALSE(t.btnLiberarPrecoVenda->Visible());
             EXPECT_FALSE(
                 t.cxGridItensDBTV->GetColumnByFieldName(QStringLiteral("QUANTIDADE_EXPEDIDO"))
                     ->Visible());
         }},
        {"delivery layout 3, team mode, cuts, body note, credit analysis",
         {{QStringLiteral("LAYOUT_EXPORTACAO_DADOS"), 3},
          {QStringLiteral("FILTRO_DIGITACAO_PEDIDO"), QStringLiteral("E")},
          {QStringLiteral("CORTE_AUTOMATICO_PEDIDO"), 1},
          {QStringLiteral("PED_EXIBIR_OBS_CORPO"), 1},
          {QStringLiteral("ATIVAR_CONTROLE_ANALI_CREDITO"), 1}},
         [](TF_DigitacaoPedidoDetalhe& t) {
             EXPECT_FALSE(t.DataEntrega_OK);
             EXPECT_TRUE(t.Panel_EquipeVenda->Visible());
             // Team mode moves the starting focus. The plain company begins at DBEdit1, whereas
             // here the team edit, shown only in this case, comes first.
             EXPECT_EQ(t.ActiveControl(), t.dbEquipeVenda);
             EXPECT_EQ(t.vFiltro_digitacao_pedido, QStringLiteral("E"));
             EXPECT_TRUE(t.btnCortarProdutoPedido->Visible());
             EXPECT_TRUE(t.btnListaCortesProdutos->Enabled());
             EXPECT_TRUE(t.ListaCortesProdutos1->Visible());
             EXPECT_TRUE(t.gbObservacaoCorpoNota->Visible());
             // Credit analysis on, but the user has no permission row.
             EXPECT_FALSE(t.B_SolicitaCredito->Visible());
             EXPECT_FALSE(t.B_SolicitaCredito->Enabled());
             EXPECT_EQ(t.B_SolicitaCredito->Hint(),
                       QStringLiteral("Você não possui permissão para Solicitar Crédito!"));
         }},
    };
    // The right is forced to 0 before any screen opens, because the plain case expects the price
    // release button to be hidden. Without this the result would depend on how the employee was
    // seeded.
    hostExec(
        QStringLiteral("UPDATE ORVEK_RH.FUNCIONARIO SET PERMITE_LIBERAR_PRECO_VENDA = 0 "
                       "WHERE USERNAME = USER"));
    mostra();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        B::salesParameters(sess(), 1, c.parametros);
        // The list may still hold the previous case's parameters in this query. Closing it forces
        // them to be read again, so the screen opened next follows the row just written.
        lista().Q_Parametros.Close();
        duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& tela) {
            c.confere(tela);
            // Leaving a new order asks whether to save it even when the check typed nothing, so an
            // answer has to be waiting before the click on B_Sair. No discards the order and the
            // next case starts with another new one.
            dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrNo);
            EXPECT_TRUE(drive::Click(*tela.B_Sair));
        });
        drive::Click(*lista().B_Novo);
        EXPECT_EQ(dialogs->Remaining(), 0);
    }
}

// A permission row is present in both rounds, which keeps the button visible; its
// SOLICITAR_CREDITO value only decides whether the button is enabled and which hint it shows. The
// parameters test covers the other case, a user without a row, where the button is hidden.
TEST_F(DetalheTest, TheCreditRequestButtonFollowsTheUsersPermission) {
    B::salesParameters(sess(), 1, {{QStringLiteral("ATIVAR_CONTROLE_ANALI_CREDITO"), 1}});
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_VEN.PERMISSAO_ANALISE_CREDITO (CODIGO_EMPRESA, "
                       "USUARIO, SOLICITAR_CREDITO) VALUES (1, USER, 0)"));
    mostra();
    for (const int solicita : {0, 1}) {
        SCOPED_TRACE(solicita);
        hostExec(
            QStringLiteral("UPDATE ORVEK_VEN.PERMISSAO_ANALISE_CREDITO SET SOLICITAR_CREDITO = %1")
                .arg(solicita));
        duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& tela) {
            EXPECT_TRUE(tela.B_SolicitaCredito->Visible());
            EXPECT_EQ(tela.B_SolicitaCredito->Enabled(), solicita == 1);
            EXPECT_EQ(tela.B_SolicitaCredito->Hint(),
                      solicita == 1
                          ? QStringLiteral("Criar Solicitação de Crédito")
                          : QStringLiteral("Você não possui permissão para Solicitar Crédito!"));
            dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrNo);
            EXPECT_TRUE(drive::Click(*tela.B_Sair));
        });
        drive::Click(*lista().B_Novo);
        EXPECT_EQ(dialogs->Remaining(), 0);
    }
}

// A user who is a representative: a new order takes the representative; in team mode an agent
// of type "S" or "G" may choose another, any other type may not.
TEST_F(DetalheTest, ARepresentativeUserStartsANewOrderAsItsRepresentative) {
    // The link runs in steps: the connected user's employee row points to entity 7700, and that
    // entity belongs to agent 77. A new order must follow this chain and take the entity, the
    // agent code and the trade name "SETE" without anything being typed.
    B::agent(sess(), 77, QStringLiteral("VENDEDOR SETE"), 7700);
    hostExec(
        QStringLiteral("UPDATE ORVEK_VEN.ENTIDADE SET FANTASIA = 'SETE' WHERE ID_ENTIDADE = 7700"));
    hostExec(
        QStringLiteral("UPDATE ORVEK_RH.FUNCIONARIO SET ID_ENTIDADE = 7700 WHERE USERNAME = USER"));
    // The team has id 40 and code 4, and the checks expect both: ID_EQUIPE_VENDA 40 and
    // CODIGO_EQUIPE_VENDA "4". The user and agent 77 are each made members of it.
    B::salesTeam(sess(), 40, 4, QStringLiteral("EQUIPE QUATRO"), 1);
    B::teamMember(sess(), 40, hostdb::test::TestCredentials::user(), true);
    B::row(sess(), QStringLiteral("ORVEK_VEN.EQUIPE_VENDA_MEMBRO"),
           {{QStringLiteral("ID_EQUIPE_VENDA"), 40}, {QStringLiteral("CODIGO_REPRESENTANTE"), 77}});
    struct Caso {
        const char* tipo;
        const char* modo;
        bool escolhe;  // may choose the representative
        QString equipe;
    };
    // Type "V" appears twice to show that the lock comes from the combination: in mode "E" it
    // cannot choose another representative, in mode "R" it can. Mode "R" also leaves the team
    // empty, so the team id and description are not checked there.
    const Caso casos[] = {
        {"S", "E", true, QStringLiteral("4")},
        {"G", "E", true, QStringLiteral("4")},
        {"V", "E", false, QStringLiteral("4")},
        {"V", "R", true, QString()},
    };
    mostra();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " in mode " + c.modo);
        // VENDA_PADRAO is set to "D" because the new order takes its FORMA_PEDIDO from the agent,
        // which the callback verifies.
        hostExec(QStringLiteral("UPDATE ORVEK_FIN.REPRESENTANTE SET TIPO_AGENTE = '%1', "
                                "VENDA_PADRAO = 'D' WHERE CODIGO_REPRESENTANTE = 77")
                     .arg(QString::fromLatin1(c.tipo)));
        B::salesParameters(
            sess(), 1, {{QStringLiteral("FILTRO_DIGITACAO_PEDIDO"), QString::fromLatin1(c.modo)}});
        duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& tela) {
            EXPECT_EQ(campo("CODIGO_ENTIDADE_REPRESENTANTE").AsInteger(), 7700);
            EXPECT_EQ(campo("CODIGO_REPRESENTANTE").AsInteger(), 77);
            EXPECT_EQ(campo("NOME_FANTASIA_REPRESENTANTE").AsString(), QStringLiteral("SETE"));
            EXPECT_EQ(campo("FORMA_PEDIDO").AsString(), QStringLiteral("D"));
            EXPECT_EQ(campo("CODIGO_EQUIPE_VENDA").AsString(), c.equipe);
            if (!c.equipe.isEmpty()) {
                EXPECT_EQ(campo("ID_EQUIPE_VENDA").AsInteger(), 40);
                EXPECT_EQ(campo("DESCRICAO_EQUIPE_VENDA").AsString(),
                          QStringLiteral("EQUIPE QUATRO"));
            }
            EXPECT_EQ(tela.b_representante->Enabled(), c.escolhe);
            EXPECT_EQ(tela.DBEdit1->ReadOnly(), !c.escolhe);
            // The client is typed whatever the agent's type.
            EXPECT_TRUE(tela.DBEdit4->Enabled());
            dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrNo);
            EXPECT_TRUE(drive::Click(*tela.B_Sair));
        });
        drive::Click(*lista().B_Novo);
        EXPECT_EQ(dialogs->Remaining(), 0);
    }
}

// Order 41 belongs to a foreign client and carries a delivery date and a return note; order 42 is
// a plain order of the default client. Running both through the same checks shows each part of the
// screen in its two states, with c.exterior selecting the expected one.
TEST_F(DetalheTest, AnExistingOrdersScreenShowsItsClientDeliveryAndInvoiceState) {
    B::Client exterior;
    exterior.codigo = 950;
    exterior.razaoSocial = QStringLiteral("IMPORTADORA DO PORTO");
    exterior.cgc = QStringLiteral("00000000000000");
    exterior.uf = QStringLiteral("EX");
    B::client(sess(), exterior);
    // Limit type "D" is what changes the caption of Label20 to "Limite p/ Dia"; the default client
    // shows "Limite p/ Pedido".
    hostExec(QStringLiteral(
        "UPDATE ORVEK_FIN.CLIENTE SET TIPO_LIMITE_PEDIDO = 'D' WHERE CODIGO_CLIENTE = 950"));
    B::clientSpecies(sess(), 950, B::kEspecie);
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, "
                       "SERIE, CODIGO_EMPRESA) VALUES (700, 4512, '1', 1)"));
    B::Order o;
    o.id = 41;
    o.situacao = QStringLiteral("E");
    o.fechado = 0;
    o.emissao = hoje();
    o.cliente = 950;
    // The delivery date, three days ahead at midnight, makes CheckBox1 start checked. Order 42 is
    // created without one and its box must be clear.
    o.entrega = QDateTime(hoje().addDays(3), QTime(0, 0));
    o.more = {{QStringLiteral("NOTA_DEVOLUCAO"), 700},
              {QStringLiteral("SITUACAO_SINTEGRA"), QStringLiteral("N")}};
    B::order(sess(), o);
    pedido(42, QStringLiteral("E"), 0);
    struct Caso {
        qlonglong pedido;
        bool exterior;
    };
    for (const Caso c : {Caso{41, true}, Caso{42, false}}) {
        SCOPED_TRACE(c.pedido);
        duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& t) {
            EXPECT_EQ(lista().MainTable.State(), dsEdit);
            // Client and representative of an existing order cannot change.
            for (Control* parte : std::initializer_list<Control*>{t.DBEdit4, t.DBEdit1, t.B_Cliente,
                                                                  t.b_representante})
                EXPECT_FALSE(parte->Enabled()) << parte->Name().toStdString();
            EXPECT_EQ(t.vUf_Cliente, c.exterior ? QStringLiteral("EX") : QStringLiteral("SP"));
            EXPECT_EQ(t.Tab_Exp->TabVisible(), c.exterior);
            EXPECT_EQ(t.Label20->Caption(), c.exterior ? QStringLiteral("Limite p/ Dia")
                                                       : QStringLiteral("Limite p/ Pedido"));
            EXPECT_EQ(t.especie_pagamento_cliente, c.exterior ? 1 : 0);
            EXPECT_EQ(t.pnlNotaDevolucao->Visible(), c.exterior);
            // An order that already refers to a return note opens with NotaDevolucao_Ok false and
            // the panel visible. Without a note the flag starts true, as on a plain new order.
            EXPECT_EQ(t.NotaDevolucao_Ok, !c.exterior);
            EXPECT_EQ(t.CheckBox1->Checked(), c.exterior);
            EXPECT_EQ(t.btnHabilitaPedido->Enabled(), c.exterior);
            // The remembered code is the client's own code in its typed form: client 950 appears
            // as 100950, and the default client as 100901.
            EXPECT_EQ(t.vcodClienteAntigo, c.exterior ? 100950 : 100901);
            EXPECT_EQ(t.check_enderecoprincipal->Checked(), true);
            EXPECT_TRUE(drive::Click(*t.B_Sair));
        });
        altera(c.pedido);
        EXPECT_EQ(dialogs->Remaining(), 0);
    }
}

// The species check of every activation of an existing order: the client's own species when it
// has some, else the agent's.
TEST_F(DetalheTest, AnActivationRefusesASpeciesTheClientMayNotUse) {
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, "
                       "DESCRICAO, TIPO) VALUES (902, 'DEPOSITO', 'DP')"));
    // The client gets 902 as its own species while order 51 keeps the default one, so the order's
    // species is no longer among those the client may use.
    B::clientSpecies(sess(), B::kCliente, 902);
    pedido(51, QStringLiteral("E"), 0);
    const QString recusa =
        QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!");
    // The first refusal comes from the activation that happens when altera shows the screen, so
    // its answer must be queued before that call. Inside the callback the check has already run
    // once.
    dialogs->AnswerMessageDlg(MsgDlgType::mtError, mrOk, recusa);
    duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& t) {
        EXPECT_TRUE(t.DBEdit11->Enabled());
        EXPECT_FALSE(t.DBEdit11->ReadOnly());
        EXPECT_EQ(t.DBEdit11->Color(), clWindow);
        EXPECT_TRUE(t.B_EspeciePagamento->Enabled());
        EXPECT_EQ(t.ActiveControl(), t.DBEdit11);
        EXPECT_EQ(lista().MainTable.State(), dsEdit);
        // The refusal only unlocks the field and puts the focus on it. The order keeps the
        // rejected species until somebody changes it.
        EXPECT_EQ(campo("ID_ESPECIE_COBRANCA").AsInteger(), B::kEspecie);
        // A later activation asks again; once the species is the client's it passes.
        dialogs->AnswerMessageDlg(MsgDlgType::mtError, mrOk, recusa);
        // Activation is triggered by hand here. The first call still finds the rejected species
        // and uses up the queued error; the second, after the change to 902, must stay silent,
        // which the empty dialog queue confirms.
        t.FormActivate(&t);
        campo("ID_ESPECIE_COBRANCA").SetValue(902);
        t.FormActivate(&t);
        EXPECT_EQ(dialogs->Remaining(), 0);
        // Setting the species changed the record, so leaving asks about saving. With No the change
        // is dropped, and order 51 still has its rejected species for the second half of the test.
        dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrNo);
        EXPECT_TRUE(drive::Click(*t.B_Sair));
    });
    altera(51);
    EXPECT_EQ(dialogs->Remaining(), 0);
    // The busca_especie_cobranca_venda company checks no species.
    B::salesParameters(sess(), 1, {{QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA"), 1}});
    lista().Q_Parametros.Close();
    duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& t) {
        EXPECT_FALSE(t.DBEdit11->Enabled());
        EXPECT_FALSE(t.B_EspeciePagamento->Enabled());
        EXPECT_TRUE(drive::Click(*t.B_Sair));
    });
    altera(51);
    EXPECT_EQ(dialogs->Remaining(), 0);
}

// A single transfer row pointing at order 61 is enough to make it read-only, although the order is
// open and could otherwise be edited. The message appears while the screen opens, so its answer is
// queued before altera.
TEST_F(DetalheTest, AnOrderOfATransferIsOnlyShown) {
    pedido(61, QStringLiteral("E"), 0);
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, "
                       "TRANSF_SEQUENCIAL_PEDIDO) VALUES (1, 61)"));
    dialogs->AnswerMessageDlg(
        MsgDlgType::mtInformation, mrOk,
        QStringLiteral("Pedido Gerado Automaticamente através do processo de Ordem de "
                       "Transferência. Somente é permitido visualizar os dados"));
    duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& t) {
        EXPECT_TRUE(t.v_gerado_automatico_ordem_transferencia);
        for (Control* c : std::initializer_list<Control*>{
                 t.B_Grava, t.B_Novo, t.B_FecharPedido, t.B_Adiciona, t.B_Exclui, t.B_Categoria,
                 t.CheckBox1, t.DBMemo5, t.btnHabilitaPedido})
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
        // The category edit may be locked through either property, and both forms satisfy the rule
        // that nothing can be typed.
        EXPECT_TRUE(t.DBEdit3->ReadOnly() || !t.DBEdit3->Enabled());
        EXPECT_TRUE(t.B_Sair->Enabled());
        EXPECT_TRUE(drive::Click(*t.B_Sair));
    });
    altera(61);
    EXPECT_EQ(dialogs->Remaining(), 0);
}

// Both orders have commission entries, but only 71 has an item. The empty list for 72 therefore
// shows that entries are reached through the order's items and that having an entry alone is not
// enough.
TEST_F(DetalheTest, TheCommissionTabListsTheAgentsEntriesOfTheOrder) {
    pedido(71, QStringLiteral("E"), 0);
    pedido(72, QStringLiteral("E"), 0);
    item(7101, 71, 10, 5);
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_FIN.ESPECIE_COMISSAO VALUES (1, 'COMISSAO VENDA', 'C')"));
    // The last column is the operation: "C" adds to the total and "D" takes away. Order 71 has 30
    // (3% of 1000) as a credit and 15 (1.5% of 1000) as a debit, so its total must be 30 - 15 =
    // 15.
    hostExec(QStringLiteral("INSERT INTO ORVEK_FIN.ESPECIE_COMISSAO VALUES (2, 'ESTORNO', 'D')"));
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, "
                       "SEQUENCIAL_PEDIDO, SEQUENCIAL_ESPECIE_COMISSAO, DATA_CRIACAO, VALOR_BASE, "
                       "ALIQUOTA_COMISSAO, VALOR) VALUES (1, 71, 1, SYSDATE, 1000, 3, 30)"));
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, "
                       "SEQUENCIAL_PEDIDO, SEQUENCIAL_ESPECIE_COMISSAO, DATA_CRIACAO, VALOR_BASE, "
                       "ALIQUOTA_COMISSAO, VALOR) VALUES (2, 71, 2, SYSDATE + 1, 1000, 1.5, 15)"));
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, "
                       "SEQUENCIAL_PEDIDO, SEQUENCIAL_ESPECIE_COMISSAO, DATA_CRIACAO, VALOR_BASE, "
                       "ALIQUOTA_COMISSAO, VALOR) VALUES (3, 72, 1, SYSDATE, 500, 3, 15)"));
    for (qlonglong id : {71, 72}) {
        SCOPED_TRACE(id);
        duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& t) {
            // The tab has to be selected before the query is examined, because the checks concern
            // what the commission tab shows once it is opened.
            drive::SelectTab(*t.PageControl1, *t.tabComissao);
            EXPECT_TRUE(t.Q_ItemComissao.Active());
            if (id == 71) {
                // The order's entries: credits count, other operations are taken off.
                EXPECT_EQ(t.Q_ItemComissao.RecordCount(), 2);
                EXPECT_EQ(
                    t.Q_ItemComissao.FieldByName(QStringLiteral("VALOR_COMISSAO_TOTAL")).AsFloat(),
                    15);
                EXPECT_EQ(t.Q_ItemComissao.FieldByName(QStringLiteral("VALOR_BASE")).DisplayText(),
                          QStringLiteral("1.000,00"));
            } else {
                // An order without items lists nothing.
                EXPECT_TRUE(t.Q_ItemComissao.IsEmpty());
            }
            EXPECT_TRUE(drive::Click(*t.B_Sair));
        });
        altera(id);
        EXPECT_EQ(dialogs->Remaining(), 0);
    }
}

// Save and new: the order is saved and the same screen starts the next one from a clean state.
TEST_F(DetalheTest, SaveAndNewStartsTheNextOrderOnTheSameScreen) {
    mostra();
    qlonglong primeiro = 0;
    duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& t) {
        primeiro = campo("SEQUENCIAL_PEDIDO").AsInteger();
        preencheCabecalho();
        drive::Type(*t.DBMemo5, QStringLiteral("Primeiro"));
        // Both flags are deliberately moved away from their starting values, true and false.
        // Otherwise the checks after B_Novo would pass even if the screen never reset them.
        t.permiteFechar = false;
        t.modifica_item = true;
        EXPECT_TRUE(drive::Click(*t.B_Novo));
        EXPECT_EQ(lista().MainTable.State(), dsInsert);
        // A different number shows that B_Novo began another record. The first order's number was
        // kept in primeiro beforehand, since the dataset no longer points to it.
        EXPECT_NE(campo("SEQUENCIAL_PEDIDO").AsInteger(), primeiro);
        EXPECT_TRUE(t.permiteFechar);
        EXPECT_FALSE(t.modifica_item);
        // The observation row is the new order's, empty.
        EXPECT_EQ(
            lista().Q_Observacoes.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsInteger(),
            campo("SEQUENCIAL_PEDIDO").AsInteger());
        EXPECT_TRUE(t.DBMemo5->Text().isEmpty());
        EXPECT_TRUE(t.Q_Item_Pedido.IsEmpty());
        // The second order is abandoned on purpose. The first one must still be in the database at
        // the end, which shows that it was stored by B_Novo itself and not by leaving the screen.
        dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrNo);
        EXPECT_TRUE(drive::Click(*t.B_Sair));
    });
    drive::Click(*lista().B_Novo);
    EXPECT_EQ(dialogs->Remaining(), 0);
    EXPECT_EQ(noBanco(QStringLiteral("SELECT OBSERVACAO_PEDIDO FROM ORVEK_VEN.PEDIDO WHERE "
                                     "SEQUENCIAL_PEDIDO = %1")
                          .arg(primeiro))
                  .toString(),
              QStringLiteral("Primeiro"));
}

}  // namespace
}  // namespace orders::test

namespace orders::test {
namespace {

// The stand-in host's sample database holds what a person needs to enter an order: typing the
// default agent and client fills the header, item entry starts and the order saves.
TEST_F(DetalheTest, OnTheSampleDatabaseAnOrderHeaderIsEnteredAndSaved) {
    // The sample rows must be in place before mostra opens the list, since the agent and client
    // typed below come from them.
    hostdb::seedSampleOrderList(sess(), hostdb::test::TestCredentials::user(), hoje());
    mostra();
    int itens = 0;
    qlonglong id = 0;
    duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& t) {
        // Replacing the handler turns the start of item entry into a count, so no item entry opens
        // over the header. The counter lives outside the callback and is still valid for as long
        // as the screen can call it.
        t.B_Adiciona->OnClick = [&itens](Component*) { ++itens; };
        id = campo("SEQUENCIAL_PEDIDO").AsInteger();
        drive::Type(*t.DBEdit1, QStringLiteral("901"));
        drive::Type(*t.DBEdit4, QStringLiteral("100901"));
        // Moving the focus away from the client edit completes its input. Only then is the header
        // filled in and item entry started, so the count of exactly 1 is checked after this step.
        drive::Focus(*t.DBEdit3);
        EXPECT_EQ(itens, 1);
        // None of these fields is typed in the test; they have to be filled from the agent and the
        // client. The field name is added to the failure text so that the missing one can be
        // identified.
        for (const char* preenchido :
             {"SEQUENCIAL_CATEGORIA_PEDIDO", "SEQUENCIAL_TABELA_PRECO",
              "SEQUENCIAL_CONDICAO_PAGAMENTO", "ID_ESPECIE_COBRANCA", "SEQUENCIAL_REGIAO_VENDA"})
            EXPECT_FALSE(campo(preenchido).IsNull()) << preenchido;
        EXPECT_TRUE(drive::Click(*t.B_Grava));
    });
    drive::Click(*lista().B_Novo);
    EXPECT_EQ(dialogs->Remaining(), 0);
    EXPECT_EQ(campo("SEQUENCIAL_PEDIDO").AsInteger(), id);
    EXPECT_EQ(campo("NOME_CLIENTE").AsString(), QStringLiteral("MERCADO CENTRAL"));
    // The order was saved with a header only and never closed, so the list shows it as
    // "Incompleto".
    EXPECT_EQ(campo("SITUACAO_PED").AsString(), QStringLiteral("Incompleto"));
}

}  // namespace
}  // namespace orders::test
