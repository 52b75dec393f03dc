// The order header's client and representative on a new order: the client exit's refusals
// (text, kind, focus, what the row keeps), the region and item entry that follow an accepted
// client, the representative's checks by mode, and the look-ups' statements with key 2.
#include "DetalheTestSupport.h"
#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "platform/data/StatementLog.h"

namespace orders::test {
namespace {

using namespace platform::ui;
using platform::data::dsInsert;
namespace drive = platform::ui::testing;

// Entity codes of clients are the client code plus 100000: client 901 is entity 100901, the number
// written out in the SQL texts below. The client edit takes this entity code, while CODIGO_CLIENTE
// in the row holds 901.
constexpr qlonglong kEntidadeCliente = 100000 + B::kCliente;

// Starts each test from a client that passes the checks of the client exit, so that a test can
// break one condition and know which refusal to expect. The tests act on the detail screen but
// read the order through the list's MainTable, the row both screens share.
class CabecalhoTest : public DetalheTest {
  protected:
    void SetUp() override {
        // Must come first: the statements below update rows of client 901 and its entities, and an
        // UPDATE that finds no row changes nothing and reports no error.
        DetalheTest::SetUp();
        // The default client: the agent's, in its region, with complete addresses.
        hostExec(
            QStringLiteral("INSERT INTO ORVEK_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, "
                           "CODIGO_REPRESENTANTE) VALUES (901, 901)"));
        hostExec(QStringLiteral("INSERT INTO ORVEK_FIN.REGIAO_REPRESENTANTE VALUES (901, 901)"));
        // USER is the database's name for the session's own user, so this gives region 901 to the
        // user running the test.
        hostExec(
            QStringLiteral("INSERT INTO ORVEK_FIN.REGIAO_USUARIO (USUARIO, "
                           "SEQUENCIAL_REGIAO_VENDA) VALUES (USER, 901)"));
        // The client's postal code and its entity's are separate columns with separate refusals,
        // so both have to be filled.
        hostExec(
            QStringLiteral("UPDATE ORVEK_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 901, "
                           "CEP = '01001-000' WHERE CODIGO_CLIENTE = 901"));
        hostExec(QStringLiteral("UPDATE ORVEK_VEN.ENTIDADE SET CEP = '01001-000' WHERE "
                                "CODIGO_ENTIDADE = %1")
                     .arg(kEntidadeCliente));
        // The entity's postal code leads to town 3550 and from there to its IBGE code. The refusal
        // cases break this chain one link at a time.
        hostExec(
            QStringLiteral("INSERT INTO ORVEK_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, "
                           "CODIGO_MUNICIPIO_IBGE) VALUES (3550, 'SAO PAULO', 'SP', 3550308)"));
        hostExec(QStringLiteral("INSERT INTO ORVEK_FIN.CEP VALUES ('01001-000', 3550)"));
        // The name expected in the order once the representative's exit accepts code 901.
        hostExec(
            QStringLiteral("UPDATE ORVEK_VEN.ENTIDADE SET FANTASIA = 'AGENTE PADRAO' WHERE "
                           "ID_ENTIDADE = 901"));
    }
    // Sets how the client and the representative are checked: the tests use an empty text, "R" for
    // sales regions and "E" for sales teams. They call it before the detail opens.
    void modo(const QString& filtro) {
        B::salesParameters(sess(), 1, {{QStringLiteral("FILTRO_DIGITACAO_PEDIDO"), filtro}});
    }
    // Types the representative and the client of a new order and leaves the client edit.
    void digitaPartes(TF_DigitacaoPedidoDetalhe& t, const QString& cliente) {
        // The representative goes in first because the client's exit checks the client against it.
        drive::Type(*t.DBEdit1, QStringLiteral("901"));
        drive::Type(*t.DBEdit4, cliente);
        // Moving the focus is what runs the client's exit, so a message it shows must be scripted
        // before this helper is called.
        drive::Focus(*t.DBEdit3);
    }
    // Ends the modal run, as a body given to duranteDetalhe must. The tests script no dialog for
    // leaving, so `exibeMensagem` is turned off before the click.
    void sai(TF_DigitacaoPedidoDetalhe& t) {
        t.exibeMensagem = false;
        EXPECT_TRUE(drive::Click(*t.B_Sair));
    }
};

// One refusal of the client's exit. `prepara` and `desfaz` must undo each other exactly, because
// the cases share one database and a change left behind would reach the next case. The two flags
// tell how far the exit got: in the region case the typed code is cleared, in the link case it
// stays but no name is copied, and in the other cases both the code and the name remain in the
// row.
struct Recusa {
    const char* nome;
    const char* modo;
    const char* prepara;  // the statement that makes the case
    const char* desfaz;   // and the one that mends it again
    QString texto;
    MsgDlgType tipo;
    bool clienteFica;  // the typed client entity code stays in the row
    bool nomeEscrito;  // the client's code and name were already copied
};

// Each pass breaks one condition, opens a new order, types both parties, checks the refusal and
// mends the condition again. The message must match in text and kind, and the row must hold just
// what had been written when the exit stopped.
TEST_F(CabecalhoTest, TheClientExitRefusesWithTheModesMessageAndKeepsWhatWasWritten) {
    // In mode "R" the client is moved to region 5 while the representative has only region 901, so
    // the refusal is about the region. With the mode empty, it is the missing link between client
    // and representative that refuses.
    const Recusa casos[] = {
        {"not the representative's client", "", "DELETE FROM ORVEK_FIN.CLIENTE_REPRESENTANTE",
         "INSERT INTO ORVEK_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
         "VALUES (901, 901)",
         QStringLiteral("Este Cliente não é deste Representante!"), MsgDlgType::mtWarning, true,
         false},
        {"outside the representative's regions", "R",
         "UPDATE ORVEK_FIN.CLIENTE SET "
         "SEQUENCIAL_REGIAO_VENDA = 5 WHERE CODIGO_CLIENTE = 901",
         "UPDATE ORVEK_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 901 WHERE CODIGO_CLIENTE = 901",
         QStringLiteral("Este Cliente não é deste Representante ou o Cliente não pertence a "
                        "Região de Venda informada!"),
         MsgDlgType::mtWarning, false, false},
        {"a client without a region", "",
         "UPDATE ORVEK_FIN.CLIENTE SET "
         "SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 901",
         "UPDATE ORVEK_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 901 WHERE CODIGO_CLIENTE = 901",
         QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma "
                        "região para o cliente ou informe uma região \r na tela de seleção de "
                        "pedidos."),
         MsgDlgType::mtInformation, true, true},
        {"the entity without a postal code", "",
         "UPDATE ORVEK_VEN.ENTIDADE SET CEP = NULL WHERE "
         "CODIGO_ENTIDADE = 100901",
         "UPDATE ORVEK_VEN.ENTIDADE SET CEP = '01001-000' WHERE CODIGO_ENTIDADE = 100901",
         QStringLiteral("Verifique o cadastro de entidade!\rCEP da entidade do cliente não "
                        "informado!"),
         MsgDlgType::mtWarning, true, true},
        {"a postal code without a town", "", "UPDATE ORVEK_FIN.CEP SET CODIGO_CIDADE = NULL",
         "UPDATE ORVEK_FIN.CEP SET CODIGO_CIDADE = 3550",
         QStringLiteral("Verifique o cadastro de CEP!\rCidade não informada para o CEP da "
                        "entidade do cliente!\rCEP: 01001-000"),
         MsgDlgType::mtWarning, true, true},
        {"a town without its IBGE code", "",
         "UPDATE ORVEK_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = NULL",
         "UPDATE ORVEK_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = 3550308",
         QStringLiteral("Verifique o cadastro de cidade!\rCódigo do município no IBGE não "
                        "informado!\rCidade: 3550 - SAO PAULO"),
         MsgDlgType::mtWarning, true, true},
        {"the client's postal code unknown", "",
         "UPDATE ORVEK_FIN.CLIENTE SET CEP = '99999-999' "
         "WHERE CODIGO_CLIENTE = 901",
         "UPDATE ORVEK_FIN.CLIENTE SET CEP = '01001-000' WHERE CODIGO_CLIENTE = 901",
         QStringLiteral("Verifique o detalhe do cliente no cadastro de entidade!\rCEP do "
                        "cliente não informado!"),
         MsgDlgType::mtWarning, true, true},
        {"an inactive client", "",
         "UPDATE ORVEK_VEN.ENTIDADE SET ATIVA = 0 WHERE "
         "CODIGO_ENTIDADE = 100901",
         "UPDATE ORVEK_VEN.ENTIDADE SET ATIVA = 1 WHERE CODIGO_ENTIDADE = 100901",
         QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o "
                        "Cadastro de Entidades! "),
         MsgDlgType::mtError, true, true},
    };
    for (const Recusa& c : casos) {
        SCOPED_TRACE(c.nome);
        // Written on every pass, so the "R" of the second case does not carry over to the third.
        modo(QString::fromLatin1(c.modo));
        hostExec(QString::fromUtf8(c.prepara));
        if (!lista().Visible()) mostra();
        // Only registers the body: it runs inside the click on B_Novo below. Capturing by
        // reference holds because that click returns after the modal run has ended, while `c` is
        // still alive.
        duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& t) {
            // Queued before anything is typed, since the message appears while the focus is
            // leaving the client edit.
            dialogs->AnswerMessageDlg(c.tipo, mrOk, c.texto);
            digitaPartes(t, QString::number(kEntidadeCliente));
            // Zero here shows that the message was already used during the exit, not later when
            // the screen closes.
            EXPECT_EQ(dialogs->Remaining(), 0);
            EXPECT_EQ(dialogs->Shown().back().text, c.texto);
            // The silent abort keeps the focus in the client edit and the order in insert.
            EXPECT_EQ(t.ActiveControl(), t.DBEdit4);
            EXPECT_EQ(lista().MainTable.State(), dsInsert);
            // Holds in both directions: the code must be null where the table says it does not
            // stay, and present where it does.
            EXPECT_EQ(campo("CODIGO_ENTIDADE_CLIENTE").IsNull(), !c.clienteFica);
            EXPECT_EQ(campo("NOME_CLIENTE").AsString() == QStringLiteral("MERCADO CENTRAL"),
                      c.nomeEscrito);
            // Refusing the client must not undo the representative accepted just before it.
            EXPECT_EQ(campo("CODIGO_REPRESENTANTE").AsInteger(), B::kAgente);
            sai(t);
        });
        drive::Click(*lista().B_Novo);
        // Checked again outside the body: had the detail never opened, its script would still be
        // waiting and none of the checks above would have run.
        EXPECT_EQ(dialogs->Remaining(), 0);
        hostExec(QString::fromUtf8(c.desfaz));
    }
}

// Follows one new order from the client's exit to the saved row. The first exit finds single
// choices for table, condition and species but no category, so item entry must not start; the
// second finds a category too and starts it.
TEST_F(CabecalhoTest, AnAcceptedClientFillsTheOrderAndItsDefaultsStartItemEntry) {
    // The client's one table, one condition of its situation and one species; the agent's
    // category comes only later.
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, "
                       "SEQUENCIAL_TABELA_PRECO) VALUES (901, 901)"));
    // The payment condition is linked to the client's situation, not to the client itself.
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE, "
                       "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (901, 901)"));
    B::clientSpecies(sess(), B::kCliente, B::kEspecie);
    mostra();
    int cliques = 0;
    duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& t) {
        // Replaces the button's own handler, so that the start of item entry is counted and the
        // item screen does not open inside this run.
        t.B_Adiciona->OnClick = [&cliques](Component*) { ++cliques; };
        digitaPartes(t, QString::number(kEntidadeCliente));
        EXPECT_TRUE(t.Cliente_OK);
        EXPECT_TRUE(t.Secao_OK);
        EXPECT_EQ(campo("CODIGO_CLIENTE").AsInteger(), B::kCliente);
        EXPECT_EQ(campo("NOME_CLIENTE").AsString(), QStringLiteral("MERCADO CENTRAL"));
        EXPECT_EQ(campo("SEQUENCIAL_REGIAO_VENDA").AsInteger(), B::kRegiao);
        EXPECT_EQ(campo("REGIAO_VENDA").AsString(), QStringLiteral("CAPITAL"));
        EXPECT_EQ(t.vUf_Cliente, QStringLiteral("SP"));
        // Defaults: one table (locked), one condition (locked), one species (locked).
        EXPECT_TRUE(t.TabelaPreco_OK);
        EXPECT_EQ(campo("NUMERO_TABELA").AsInteger(), B::kTabela);
        EXPECT_EQ(campo("DESCRICAO_TABELA_PRECO").AsString(), QStringLiteral("TABELA PADRAO"));
        EXPECT_FALSE(t.DBEdit5->Enabled());
        EXPECT_TRUE(t.CondicaoPagamento_OK);
        EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO").AsString(), QStringLiteral("30"));
        EXPECT_EQ(campo("SEQUENCIAL_CONDICAO_PAGAMENTO").AsInteger(), B::kCondicao);
        EXPECT_FALSE(t.DBEdit6->Enabled());
        EXPECT_TRUE(t.EspeciePagamento_OK);
        EXPECT_EQ(campo("ID_ESPECIE_COBRANCA").AsInteger(), B::kEspecie);
        EXPECT_EQ(campo("DESCRICAO_ESPECIE_COBRANCA").AsString(), QStringLiteral("BOLETO"));
        EXPECT_EQ(t.especie_pagamento_cliente, 1);
        // No category for this agent: nothing is clicked, the focus goes before the category.
        EXPECT_FALSE(t.Categoria_OK);
        EXPECT_EQ(cliques, 0);
        // This text is also how the saved order is found at the end, as the test does not know the
        // number it gets.
        drive::Type(*t.DBMemo5, QStringLiteral("Entregar pela manhã"));
        fotografa(t, QStringLiteral("i17-novo-pedido.png"));
        // With the agent's one category, leaving the client again completes the header.
        hostExec(QStringLiteral(
            "INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO_REPRESENTANTE "
            "(SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE) VALUES (901, 901)"));
        // Emptied and typed again so that the exit runs once more for the same client, this time
        // with exactly one category linked to the agent.
        campo("CODIGO_ENTIDADE_CLIENTE").Clear();
        drive::Type(*t.DBEdit4, QString::number(kEntidadeCliente));
        drive::Focus(*t.DBEdit3);
        EXPECT_TRUE(t.Categoria_OK);
        EXPECT_EQ(campo("SEQUENCIAL_CATEGORIA_PEDIDO").AsInteger(), B::kCategoria);
        EXPECT_EQ(campo("DESCRICAO_CATEGORIA").AsString(), QStringLiteral("VENDA"));
        // The first exit left the count at 0, so the one click belongs to the second. Starting
        // item entry on every accepted client would give 2.
        EXPECT_EQ(cliques, 1);
        // And the order saves with what the header holds.
        EXPECT_TRUE(drive::Click(*t.B_Grava));
    });
    drive::Click(*lista().B_Novo);
    EXPECT_EQ(dialogs->Remaining(), 0);
    // Counts exactly one row, and only if the table and the species proposed by the exit were
    // stored with it.
    EXPECT_EQ(noBanco(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.PEDIDO WHERE "
                                     "OBSERVACAO_PEDIDO = 'Entregar pela manhã' AND "
                                     "SEQUENCIAL_TABELA_PRECO = 901 AND ID_ESPECIE_COBRANCA = 901"))
                  .toInt(),
              1);
}

// One setting of the category links. `links` is cut at every ';', so no literal in it may contain
// one, and a ';' at the end would produce an empty statement.
struct Categorias {
    const char* nome;
    int modo;
    const char* links;   // statements that link categories, ';'-separated
    qlonglong esperada;  // 0: none proposed
};

// Covers which links count in each mode and what happens when there are several: one marked as
// default wins, two without a mark propose nothing.
TEST_F(CabecalhoTest, TheCategoryIsProposedOnlyWhenUnambiguous) {
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, "
                       "DESCRICAO) VALUES (902, 'BONIFICACAO')"));
    // The link values are the category, the agent or client, and the default mark. Modes 2 and 3
    // get the same two links, agent to 901 and client to 902, so only the mode can turn the answer
    // from 901 into 902. Mode 7 has a default link that would win in mode 0 and still proposes
    // nothing.
    const Categorias casos[] = {
        {"agent's two, none default", 0,
         "INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO_REPRESENTANTE VALUES (901, 901, 0);"
         "INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO_REPRESENTANTE VALUES (902, 901, 0)",
         0},
        {"agent's two, one default", 0,
         "INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO_REPRESENTANTE VALUES (901, 901, 0);"
         "INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO_REPRESENTANTE VALUES (902, 901, 1)",
         902},
        {"client's one in client mode", 1,
         "INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO_CLIENTE VALUES (902, 901, 0)", 902},
        {"agent first in mode 2", 2,
         "INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO_REPRESENTANTE VALUES (901, 901, 1);"
         "INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO_CLIENTE VALUES (902, 901, 1)",
         901},
        {"client first in mode 3", 3,
         "INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO_REPRESENTANTE VALUES (901, 901, 1);"
         "INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO_CLIENTE VALUES (902, 901, 1)",
         902},
        {"a mode outside 0-3 proposes nothing", 7,
         "INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO_REPRESENTANTE VALUES (901, 901, 1)", 0},
    };
    mostra();
    for (const Categorias& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both tables are emptied because the links of the previous case would otherwise make this
        // one ambiguous.
        hostExec(QStringLiteral("DELETE FROM ORVEK_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"));
        hostExec(QStringLiteral("DELETE FROM ORVEK_VEN.CATEGORIA_PEDIDO_CLIENTE"));
        for (const QString& sql : QString::fromLatin1(c.links).split(QLatin1Char(';')))
            hostExec(sql);
        // Changed while the list is already open, so the expected categories hold only if the mode
        // is read again for each new order.
        B::salesParameters(sess(), 1, {{QStringLiteral("FILTRO_CATEGORIA_PEDIDO"), c.modo}});
        duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& t) {
            digitaPartes(t, QString::number(kEntidadeCliente));
            // An order without a category reads as 0, the same number the table uses for none
            // proposed.
            EXPECT_EQ(campo("SEQUENCIAL_CATEGORIA_PEDIDO").AsInteger(), c.esperada);
            EXPECT_EQ(t.Categoria_OK, c.esperada != 0);
            sai(t);
        });
        drive::Click(*lista().B_Novo);
        EXPECT_EQ(dialogs->Remaining(), 0);
    }
}

// Adds the sources from the weakest to the strongest and asks again after each, so every new
// answer shows one source overriding the one before: 77 from the company, 902 from the invoiced
// order, then the client's own species.
TEST_F(CabecalhoTest, TheDefaultSpeciesComesFromTheClientTheLastInvoiceOrTheCompany) {
    // 77 differs from the species of the other two sources, so the number returned tells which
    // source answered.
    B::salesParameters(sess(), 1, {{QStringLiteral("ID_ESPECIE_COBRANCA_PADRAO"), 77}});
    // Closed so that the parameters are not served from rows read before the change.
    lista().Q_Parametros.Close();
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, "
                       "DESCRICAO, TIPO) VALUES (902, 'DEPOSITO', 'DP')"));
    // An order for the detail to open on. It is in situation E, not F, so it does not count as
    // invoiced, and the first call still gets the company's species.
    pedido(91, QStringLiteral("E"), 0);
    duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& t) {
        // No species of the client, no invoiced order: the company's.
        EXPECT_EQ(t.buscaEspecieCobrancaPadrao(901, 901, 901, 1), 77);
        // The species of the client's latest invoiced order of that category.
        B::Order faturado;
        // Inserted while the screen is open: the next call must look in the database again instead
        // of reusing its earlier answer.
        faturado.id = 92;
        faturado.situacao = QStringLiteral("F");
        faturado.especie = 902;
        B::order(sess(), faturado);
        EXPECT_EQ(t.buscaEspecieCobrancaPadrao(901, 901, 901, 1), 902);
        // Only the category changes, to 555, in which the client has no invoiced order, so the
        // answer falls back to 77.
        EXPECT_EQ(t.buscaEspecieCobrancaPadrao(901, 555, 901, 1), 77);
        // The client's own species first.
        B::clientSpecies(sess(), B::kCliente, B::kEspecie);
        // Order 92 with species 902 is still there, so this also shows that the client's species
        // outranks it.
        EXPECT_EQ(t.buscaEspecieCobrancaPadrao(901, 901, 901, 1), B::kEspecie);
        sai(t);
    });
    altera(91);
    EXPECT_EQ(dialogs->Remaining(), 0);
}

// Runs the exit with no client on a stored order. The row loses the client's code and name but
// keeps its region, and the state held by the screen is emptied as well.
TEST_F(CabecalhoTest, ClearingTheClientClearsItsCodeAndNameOnly) {
    pedido(81, QStringLiteral("E"), 0);
    duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& t) {
        // Read before the exit runs, so the comparison below is with the order's own region and
        // not with a fixed number.
        const QVariant regiao = campo("SEQUENCIAL_REGIAO_VENDA").Value();
        // An existing order's client edit is locked; the exit itself clears on an empty text.
        campo("CODIGO_ENTIDADE_CLIENTE").Clear();
        t.DBEdit4Exit(t.DBEdit4);
        EXPECT_TRUE(campo("CODIGO_CLIENTE").IsNull());
        EXPECT_TRUE(campo("NOME_CLIENTE").IsNull());
        EXPECT_EQ(campo("SEQUENCIAL_REGIAO_VENDA").Value(), regiao);
        EXPECT_TRUE(t.vUf_Cliente.isEmpty());
        sai(t);
    });
    altera(81);
    EXPECT_EQ(dialogs->Remaining(), 0);
}

// One check of the representative's exit: the mode, what the user may see, and whether the order
// already has a region.
struct ChecagemAgente {
    const char* nome;
    const char* modo;
    bool vePedidos;  // VISUALIZAR_PEDIDOS
    bool regiaoNoPedido;
    // Puts another user, 'OUTRO', in the representative's region 901; the session's own user is
    // not linked in any of the cases.
    bool agenteNaRegiao;
    QString aviso;  // empty: accepted
};

// The first and third cases differ only in `vePedidos`. A user who sees all orders passes when
// region 901 has a user, whoever that is; one who does not must be in the region personally, so
// the same data refuses. With a region already in the order, that one region is checked, and each
// kind of user has its own message.
TEST_F(CabecalhoTest, TheRepresentativeExitChecksRegionsOrTeamsByMode) {
    const QString semRegiao = QStringLiteral(
        "Este representante não está relacionado com pelo menos uma região de venda ou \rnão há "
        "permissões nas regiões de venda para o usuário ! ");
    const ChecagemAgente casos[] = {
        {"R, a region with users", "R", true, false, true, {}},
        {"R, no user in its regions", "R", true, false, false, semRegiao},
        {"R, the user's own regions only", "R", false, false, true, semRegiao},
        {"R, order region, sees all", "R", true, true, false,
         QStringLiteral("Este representante não está relacionado com a região de venda ou \rnão "
                        "há permissões na região de venda para o usuário ! ")},
        {"R, order region, own regions", "R", false, true, false,
         QStringLiteral("Este representante não está relacionado com pelo a região de venda ou "
                        "\rnão há permissões nas região de venda para o usuário ! ")},
        {"E, not in the user's teams", "E", true, false, true,
         QStringLiteral("Este representante não existe ou não está relacionado\rcom a Equipe de "
                        "Venda informada !")},
    };
    for (const ChecagemAgente& c : casos) {
        SCOPED_TRACE(c.nome);
        modo(QString::fromLatin1(c.modo));
        // Removes the link SetUp gave the session's user, along with the 'OUTRO' link of the
        // previous case.
        hostExec(QStringLiteral("DELETE FROM ORVEK_FIN.REGIAO_USUARIO"));
        hostExec(QStringLiteral("UPDATE ORVEK_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = %1 WHERE "
                                "USERNAME = USER")
                     .arg(c.vePedidos ? 1 : 0));
        if (c.agenteNaRegiao)
            hostExec(
                QStringLiteral("INSERT INTO ORVEK_FIN.REGIAO_USUARIO (USUARIO, "
                               "SEQUENCIAL_REGIAO_VENDA) VALUES ('OUTRO', 901)"));
        if (!lista().Visible()) mostra();
        duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& t) {
            // Set before the representative is typed, because the exit picks its check by whether
            // the order has a region.
            if (c.regiaoNoPedido) campo("SEQUENCIAL_REGIAO_VENDA").SetValue(901);
            // Scripted only where a refusal is expected, since an answer left unused would fail
            // the check of Remaining below.
            if (!c.aviso.isEmpty()) dialogs->AnswerMessageDlg(MsgDlgType::mtWarning, mrOk, c.aviso);
            drive::Type(*t.DBEdit1, QStringLiteral("901"));
            // Going to the client edit runs the representative's exit.
            drive::Focus(*t.DBEdit4);
            EXPECT_EQ(dialogs->Remaining(), 0);
            EXPECT_EQ(t.Agente_OK, c.aviso.isEmpty());
            if (c.aviso.isEmpty()) {
                EXPECT_EQ(campo("CODIGO_REPRESENTANTE").AsInteger(), B::kAgente);
                EXPECT_EQ(campo("NOME_FANTASIA_REPRESENTANTE").AsString(),
                          QStringLiteral("AGENTE PADRAO"));
            }
            sai(t);
        });
        drive::Click(*lista().B_Novo);
        EXPECT_EQ(dialogs->Remaining(), 0);
    }
}

// Follows the look-up from its preparation to the chosen client. The regions are first written to
// ORVEK.CLAUSULA_IN under key 2, then the list's statement reads them from there, and confirming
// the list fills the order.
TEST_F(CabecalhoTest, TheClientLookUpOfModeRListsTheRepresentativesRegionsThroughKey2) {
    modo(QStringLiteral("R"));
    // A second region besides 901, so that key 2 has to receive more than one value.
    hostExec(QStringLiteral("INSERT INTO ORVEK_FIN.REGIAO_REPRESENTANTE VALUES (901, 902)"));
    mostra();
    duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& t) {
        drive::Type(*t.DBEdit1, QStringLiteral("901"));
        drive::Focus(*t.DBEdit4);
        // Cleared after the representative's exit, so the log holds only what the look-up runs.
        platform::data::StatementLog::instance().clear();
        QStringList listados;
        dialogs->DuringModal(QStringLiteral("F_PesquisaGlobal5"), [&](Form& form) {
            auto& pesquisa = static_cast<forms::TF_PesquisaGlobal5&>(form);
            // Walks the whole result and leaves it at its end, which is why the query goes back to
            // the first row before B_OK takes the current one.
            for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
                listados << pesquisa.Query.Fields(0).AsString();
            pesquisa.Query.First();
            drive::Click(*pesquisa.B_OK);
        });
        EXPECT_TRUE(drive::Click(*t.B_Cliente));
        // The client is in region 901 only and must be listed once, though the representative has
        // two regions.
        EXPECT_EQ(listados, QStringList{QString::number(kEntidadeCliente)});
        const QStringList textos = platform::data::StatementLog::instance().sqlTexts();
        const QStringList lookups =
            textos.filter(QStringLiteral("ORVEK.CLAUSULA_IN WHERE CHAVE = 2"));
        // Stops here on an empty result, because first() on an empty list is invalid.
        ASSERT_FALSE(lookups.isEmpty());
        EXPECT_TRUE(lookups.first().contains(QStringLiteral("CR.CODIGO_REPRESENTANTE = 901")));
        EXPECT_TRUE(lookups.first().contains(QStringLiteral("ORDER BY E.FANTASIA")));
        // Key 2 was cleared and filled with the representative's two regions before the list.
        QStringList chave2;
        // Replays the log in order: "-" stands for a delete, a number for a region stored under
        // key 2, and inserts under other keys are skipped. Stopping at the list's own statement,
        // known by its "Fantasia" column, leaves "-", "901", "902" only if the filling came before
        // the list and in that order.
        for (const auto& st : platform::data::StatementLog::instance().statements()) {
            if (st.sql.startsWith(QStringLiteral("DELETE ORVEK.CLAUSULA_IN")))
                chave2 << QStringLiteral("-");
            if (st.sql.startsWith(QStringLiteral("INSERT INTO ORVEK.CLAUSULA_IN")) &&
                st.param(QStringLiteral("CHAVE")).toInt() == 2)
                chave2 << st.param(QStringLiteral("DADOS")).toString();
            if (st.sql.contains(QStringLiteral("\"Fantasia\""))) break;
        }
        EXPECT_EQ(chave2,
                  (QStringList{QStringLiteral("-"), QStringLiteral("901"), QStringLiteral("902")}));
        // Confirming the list must also bring in the client's own code 901, as typing the entity
        // code does.
        EXPECT_EQ(campo("CODIGO_ENTIDADE_CLIENTE").AsInteger(), kEntidadeCliente);
        EXPECT_EQ(campo("CODIGO_CLIENTE").AsInteger(), B::kCliente);
        sai(t);
    });
    drive::Click(*lista().B_Novo);
    EXPECT_EQ(dialogs->Remaining(), 0);
}

}  // namespace
}  // namespace orders::test

namespace orders::test {
namespace {

// Text typed into the code edits never reaches a statement: the codes are numbers, refused as
// such before any rule runs, and the look-ups write only whole numbers into their text.
TEST_F(CabecalhoTest, TextTypedIntoTheCodeEditsNeverReachesAStatement) {
    // Texts that begin like a number or a closing quote and go on as SQL, so that a code edit
    // passing its text through would leave them visible in the log.
    const QStringList corpus = {
        QStringLiteral("1' OR '1'='1"), QStringLiteral("1; DELETE FROM ORVEK_VEN.PEDIDO --"),
        QStringLiteral("1) OR (1=1"), QStringLiteral("' UNION SELECT USER FROM DUAL --")};
    mostra();
    duranteDetalhe([&](TF_DigitacaoPedidoDetalhe& t) {
        for (const QString& texto : corpus) {
            // Both edits go through the same steps, as each writes to a different field of the
            // row.
            for (platform::ui::DBEdit* edit : {t.DBEdit1, t.DBEdit4}) {
                SCOPED_TRACE((edit->Name() + QStringLiteral(": ") + texto).toStdString());
                // Cleared on every pass, so a statement found below belongs to this text and this
                // edit.
                platform::data::StatementLog::instance().clear();
                QString erro;
                // Scripted before typing, as the error window opens while the focus moves. `erro`
                // is filled only by that window, so a text in it proves that the refusal was
                // shown.
                esperaErro(erro);
                drive::Type(*edit, texto);
                drive::Focus(*t.DBEdit3);
                EXPECT_FALSE(erro.isEmpty());
                // The field keeps no text and no statement carries it.
                EXPECT_TRUE(campo(edit == t.DBEdit1 ? "CODIGO_ENTIDADE_REPRESENTANTE"
                                                    : "CODIGO_ENTIDADE_CLIENTE")
                                .IsNull());
                // Looks for the whole typed text in each logged statement, so one that carried it
                // unchanged would be found wherever it stood.
                for (const QString& sql : platform::data::StatementLog::instance().sqlTexts())
                    EXPECT_FALSE(sql.contains(texto)) << sql.toStdString();
                // Empties the edit and leaves it again, so the refused text is gone before the
                // next one is typed.
                edit->SetText(QString());
                drive::Focus(*t.DBEdit3);
            }
        }
        // The look-ups with the codes a user can type: only whole numbers in their text.
        campo("CODIGO_ENTIDADE_REPRESENTANTE").SetValue(901);
        // Both codes are written straight to the row, because the refused texts above left it
        // without a representative for the look-up to use.
        campo("CODIGO_REPRESENTANTE").SetValue(901);
        platform::data::StatementLog::instance().clear();
        // The look-up is cancelled, since only the statement that opens it matters here.
        dialogs->DuringModal(QStringLiteral("F_PesquisaGlobal5"),
                             [](Form& form) { form.SetModalResult(mrCancel); });
        EXPECT_TRUE(drive::Click(*t.B_Cliente));
        const QStringList textos = platform::data::StatementLog::instance().sqlTexts();
        ASSERT_FALSE(textos.filter(QStringLiteral("\"Fantasia\"")).isEmpty());
        // The space after 901 is part of the check: a longer number, or text stuck to the code,
        // would not match.
        EXPECT_TRUE(textos.filter(QStringLiteral("\"Fantasia\""))
                        .first()
                        .contains(QStringLiteral("CR.CODIGO_REPRESENTANTE = 901 ")));
        sai(t);
    });
    drive::Click(*lista().B_Novo);
    EXPECT_EQ(dialogs->Remaining(), 0);
}

}  // namespace
}  // namespace orders::test
