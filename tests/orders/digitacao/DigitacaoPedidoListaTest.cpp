// The order list through the screen on the embedded database: what the first show lists, what
// each search composes (read from the statement log) and finds, who sees which order, and the
// list's computed columns.
#include "DigitacaoTestSupport.h"
#include "forms/erro/TF_Erro.h"
#include "orders/digitacao/DigitacaoPedidoBusca.h"
#include "platform/data/StatementLog.h"
#include "platform/ui/Keys.h"
#include "platform/ui/testing/Driver.h"

namespace orders::test {
namespace {

using namespace orders::digitacao;
using hostdb::test::TestCredentials;
namespace drive = platform::ui::testing;
using platform::ui::Form;

// Finds the newest listing in the statement log by walking it backwards to the first SQL text with
// "SITUACAO_PED,", and returns the named parameter that was bound to it. Tests call it right after
// a search to see which dates or flags the screen sent, which the SQL text alone cannot show. If
// no listing was logged it returns an invalid QVariant, which reads as 0 or as a null date.
QVariant paramOfLastList(const QString& name) {
    // Held in a local so that both ends of the reverse walk belong to the same container.
    const auto statements = platform::data::StatementLog::instance().statements();
    for (auto it = statements.crbegin(); it != statements.crend(); ++it)
        if (it->sql.contains(QStringLiteral("SITUACAO_PED,"))) return it->param(name);
    return {};
}

// Checks the defaults of a newly shown screen, then searches twice without changing anything to
// see that the statement stays the same.
TEST_F(DigitacaoTest, TheFirstShowListsNothingUntilASearch) {
    pedido(5001, QStringLiteral("E"));
    item(500101, 5001, 10, 12.5);
    TF_DigitacaoPedido& form = mostra();
    EXPECT_TRUE(form.MainTable.Active());
    // The dataset is open with no rows, although an order that fits the default filters already
    // exists.
    EXPECT_EQ(form.MainTable.RecordCount(), 0);
    EXPECT_EQ(form.ComboEmpresa->KeyValue().toInt(), 1);
    EXPECT_EQ(form.ComboCampo->Text(), QStringLiteral("Número Pedido"));
    EXPECT_EQ(form.ComboOperador->Text(), QStringLiteral("="));
    EXPECT_EQ(form.ComboPeriodo->Text(), QStringLiteral("Hoje"));
    EXPECT_TRUE(form.cbSituacoes->Checked());
    EXPECT_EQ(form.origem, QStringLiteral("CA"));
    EXPECT_FALSE(form.B_Exclui->Visible());
    drive::Click(*form.B_Localiza);
    EXPECT_EQ(listados(), QList<qlonglong>{5001});
    EXPECT_EQ(valor(5001, QStringLiteral("SITUACAO_PED")).toString(), QStringLiteral("Pendente"));
    // Every search starts from the designed statement: conditions never pile up.
    const QString primeira = ultimaListagem();
    drive::Click(*form.B_Localiza);
    // Equal texts show that the second search did not add its conditions to those of the first.
    EXPECT_EQ(ultimaListagem(), primeira);
    // One date condition for each of the two branches of the statement; conditions that
    // accumulated would raise the count above 2.
    EXPECT_EQ(form.MainTable.SQL().Text().count(QStringLiteral("BETWEEN TRUNC(:DATA)")), 2);
}

// Order 123 is cancelled and dated 2023, so both the default period "Hoje" and the unticked box
// would hide it if a number search still applied them.
TEST_F(DigitacaoTest, ANumberSearchLooksInBothBranchesWithoutDateOrSituation) {
    B::salesTeam(sess(), 71, 123, QStringLiteral("EQUIPE NORTE"), 1);
    // The last argument lets the user view the team's orders, so that 124 can be found through the
    // team branch.
    B::teamMember(sess(), 71, TestCredentials::user(), true);
    pedido(123, QStringLiteral("C"), 1, QDate(2023, 1, 10));
    pedido(124, QStringLiteral("E"), 1, QDate(2023, 1, 10),
           {{QStringLiteral("ID_EQUIPE_VENDA"), 71}, {QStringLiteral("NUMERO_PEDIDO"), 1123}});
    TF_DigitacaoPedido& form = mostra();
    // Unticking a situation would filter a dated search; a number search ignores it.
    drive::Click(*form.cbCancelados);
    int alteracoes = 0;
    // Counts how often the search itself starts the change action, without opening the editor.
    form.B_Altera->OnClick = [&alteracoes](platform::ui::Component*) { ++alteracoes; };

    drive::Type(*form.Word_Search, QStringLiteral("123"));
    // Typing is enough to disable the filters; no search has run yet at this point.
    EXPECT_FALSE(form.gbSituacoes->Enabled());
    EXPECT_FALSE(form.ComboPeriodo->Enabled());
    drive::PressKeyIn(*form.Word_Search, platform::ui::VK_RETURN);
    const QString sql = ultimaListagem();
    // The condition has to appear in both branches, or an order would be missed depending on
    // whether it has a team.
    EXPECT_EQ(sql.count(QStringLiteral(" AND PEDIDO.NUMERO_PEDIDO = '123'")), 2)
        << sql.toStdString();
    EXPECT_EQ(sql.count(QStringLiteral("/*FILTRO_DATA*/")), 2);
    EXPECT_FALSE(sql.contains(QStringLiteral("SITUACAO_PED IN")));
    EXPECT_EQ(listados(), QList<qlonglong>{123});
    // One order found by number and "=": the change action starts on it.
    EXPECT_EQ(alteracoes, 1);
    // The first row is cancelled: no cancel button, even with the right to cancel.
    EXPECT_FALSE(form.B_Cancela->Enabled());

    // The team's order by its own number, in the team branch.
    form.Word_Search->SetText(QStringLiteral("1123"));
    // The order with id 124 carries number 1123. The first search for 123 did not list it, so "="
    // compares the whole number and not a part of it.
    drive::PressKeyIn(*form.Word_Search, platform::ui::VK_RETURN);
    EXPECT_EQ(listados(), QList<qlonglong>{124});
    // The counter goes from 1 to 2: each search that ends in a single order starts the action
    // again.
    EXPECT_EQ(alteracoes, 2);
    EXPECT_TRUE(form.B_Cancela->Enabled());

    // Choosing another field enables the period and situation filters again.
    drive::SelectItem(*form.ComboCampo, cbCliente);
    EXPECT_TRUE(form.gbSituacoes->Enabled());
    EXPECT_TRUE(form.Word_Search->Text().isEmpty());
    EXPECT_TRUE(form.pnPesqCliente->Visible());
    EXPECT_FALSE(form.pnPesqEquipeVendas->Visible());
}

// Runs a text with a quote through every operator the screen offers, since each one builds its
// condition in its own way. An operator added to ItensOperador() is covered automatically.
TEST_F(DigitacaoTest, AQuoteIsDoubledUnderEveryOperator) {
    pedido(5101, QStringLiteral("E"));
    TF_DigitacaoPedido& form = mostra();
    for (const QString& operador : ItensOperador()) {
        SCOPED_TRACE(operador.toStdString());
        busca(cbCnpjCpfCliente, operador, QStringLiteral("11'22"));
        const QString sql = ultimaListagem();
        EXPECT_TRUE(sql.contains(QStringLiteral("11''22"))) << sql.toStdString();
        // The doubled form 11''22 does not contain 11'22, so this check fails only if an undoubled
        // quote is left somewhere.
        EXPECT_FALSE(sql.contains(QStringLiteral("11'22")));
        EXPECT_TRUE(form.MainTable.Active());
        // Compared as texts: "11222333000181" is greater than "11'22".
        const bool acima = operador == QLatin1String(">") || operador == QLatin1String(">=") ||
                           operador == QLatin1String("<>");
        // The third character decides: "2" sorts after the quote, so the order's number is the
        // greater text. It fits >, >= and <>, and none of the other operators.
        EXPECT_EQ(listados().size(), acima ? 1 : 0);
    }
    busca(cbCnpjCpfCliente, QStringLiteral("Contendo"), QStringLiteral("11222"));
    EXPECT_TRUE(ultimaListagem().contains(QStringLiteral(" AND CGC_CLIENTE  LIKE '%11222%'")));
    EXPECT_EQ(listados(), QList<qlonglong>{5101});
    // The same doubling on another field, and inside the percent signs of a LIKE pattern.
    busca(cbCliente, QStringLiteral("Contendo"), QStringLiteral("O'X"));
    EXPECT_TRUE(ultimaListagem().contains(QStringLiteral(" AND CODIGO_CLIENTE LIKE '%O''X%'")));
    EXPECT_TRUE(listados().isEmpty());
}

// Order 5151 differs from 5152 in its region and load list, so each case shows whether its field
// separates the two. The second half covers the region name that is looked up when the text is
// left.
TEST_F(DigitacaoTest, EachFieldFindsItsOrders) {
    B::region(sess(), 903, QStringLiteral("LITORAL"));
    B::loadList(sess(), 78, 1, false);
    pedido(5151, QStringLiteral("E"), 1, QDate(),
           {{QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), 903},
            {QStringLiteral("SEQUENCIAL_ROMANEIO"), 78}});
    pedido(5152, QStringLiteral("E"));
    TF_DigitacaoPedido& form = mostra();
    const struct {
        int campo;
        const char* operador;
        const char* texto;
        QList<qlonglong> esperado;
    } casos[] = {
        {cbCliente, "=", "901", {5152, 5151}},
        {cbCliente, "<>", "901", {}},
        {cbCategoria, "=", "901", {5152, 5151}},
        {cbRegiaoVenda, "=", "903", {5151}},
        {cbRegiaoVenda, ">", "901", {5151}},
        {cbRomaneio, "=", "78", {5151}},
        {cbCnpjCpfCliente, "Iniciado", "1122", {5152, 5151}},
        {cbCnpjCpfCliente, "Finalizado", "0181", {5152, 5151}},
        {cbCnpjCpfCliente, "Finalizado", "1122", {}},
    };
    // Expected lists run from the highest number down. For example, region ">" 901 leaves only
    // 5151 in region 903, and the client number 11222333000181 starts with 1122 but does not end
    // with it.
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(c.campo)
                         .arg(QString::fromLatin1(c.operador), QString::fromLatin1(c.texto))
                         .toStdString());
        busca(c.campo, QString::fromLatin1(c.operador), QString::fromLatin1(c.texto));
        EXPECT_EQ(listados(), c.esperado);
    }
    // The region's name follows the text when it is left. A text that is no number fails as a
    // conversion, for a user who sees every order (the database compares it with the numeric
    // region key) and for a user limited to some regions (the screen converts it) alike: the
    // error reaches the error form.
    const auto regiaoInvalida = [&](const QString& esperado) {
        QString erro;
        dialogs->DuringModal(QStringLiteral("F_Erro"), [&erro](Form& shown) {
            // The untranslated text, which the user can copy as technical information.
            erro = static_cast<forms::TF_Erro&>(shown).sMensagemTecnica;
            shown.Close();
        });
        drive::Type(*form.Word_Search, QStringLiteral("X"));
        drive::Focus(*form.ComboOperador);
        EXPECT_TRUE(erro.contains(esperado)) << erro.toStdString();
        EXPECT_EQ(dialogs->Remaining(), 0);
    };
    // An empty search whose purpose here is to select the region field before the typing begins.
    busca(cbRegiaoVenda, QStringLiteral("="), QString());
    drive::Type(*form.Word_Search, QStringLiteral("903"));
    drive::Focus(*form.ComboOperador);
    EXPECT_EQ(form.lbRegiaoVenda->Caption(), QStringLiteral("LITORAL"));
    // This user may see every order, so the text reaches the database and the error is the one
    // Oracle gives for an invalid number.
    regiaoInvalida(QStringLiteral("ORA-01722"));
    // An empty text names no region.
    form.Word_Search->SetText(QString());
    // The lookup runs when the text loses the focus, so the box must be entered again before it
    // can be left.
    drive::Focus(*form.Word_Search);
    drive::Focus(*form.ComboOperador);
    EXPECT_TRUE(form.lbRegiaoVenda->Caption().isEmpty());
    hostExec(
        QStringLiteral("UPDATE ORVEK_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0 "
                       "WHERE USERNAME = USER"));
    // From here on the user is limited to region 903, which still allows the lookup of its name.
    B::userRegion(sess(), hostdb::test::TestCredentials::user(), 903);
    form.Word_Search->SetText(QStringLiteral("903"));
    drive::Focus(*form.Word_Search);  // entering the text reads the rights again
    drive::Focus(*form.ComboOperador);
    EXPECT_EQ(form.lbRegiaoVenda->Caption(), QStringLiteral("LITORAL"));
    // The message quotes the text itself, which sets the conversion on the screen apart from the
    // database error checked earlier.
    regiaoInvalida(QStringLiteral("'903X'"));
}

// The condition is built from the digits alone, while EqpVenda() goes on returning the text as it
// was typed.
TEST_F(DigitacaoTest, TheTeamFieldComparesTheDigitsOfTheText) {
    B::salesTeam(sess(), 72, 123, QStringLiteral("EQUIPE SUL"), 1);
    B::teamMember(sess(), 72, TestCredentials::user(), true);
    pedido(5201, QStringLiteral("E"), 1, QDate(), {{QStringLiteral("ID_EQUIPE_VENDA"), 72}});
    pedido(5202, QStringLiteral("E"));
    TF_DigitacaoPedido& form = mostra();
    busca(cbEquipeVenda, QStringLiteral("="), QStringLiteral("A12B3"));
    // The letters of "A12B3" drop out and 1, 2 and 3 remain in their order, giving 123, the code
    // of team 72.
    EXPECT_TRUE(ultimaListagem().contains(QStringLiteral(" AND CODIGO_EQUIPE_VENDA= '123'")));
    EXPECT_EQ(listados(), QList<qlonglong>{5201});
    EXPECT_EQ(form.EqpVenda(), QStringLiteral("A12B3"));
    // The search was by team, so the region value stays at "0".
    EXPECT_EQ(form.RegVenda(), QStringLiteral("0"));
    // Leaving the text names the user's team.
    drive::Focus(*form.Word_Search);
    form.Word_Search->SetText(QStringLiteral("123"));
    drive::Focus(*form.ComboOperador);
    EXPECT_EQ(form.lbEquipeVendas->Caption(), QStringLiteral("EQUIPE SUL"));
    // No team has this code. The caption must be emptied, or the name found for 123 would remain
    // beside a different code.
    form.Word_Search->SetText(QStringLiteral("999"));
    drive::Focus(*form.Word_Search);
    drive::Focus(*form.ComboOperador);
    EXPECT_TRUE(form.lbEquipeVendas->Caption().isEmpty());
}

// Having all boxes ticked and having none ticked both mean no filter; only a partial choice adds
// the condition.
TEST_F(DigitacaoTest, SituationBoxesGiveNoListThreeTextsOrNone) {
    pedido(5301, QStringLiteral("E"), 0);  // Incompleto
    pedido(5302, QStringLiteral("A"));     // Expedido? no items: Incompleto
    item(530201, 5302, 5, 10);             // with an item not expedited: Aprovado
    pedido(5303, QStringLiteral("C"));
    pedido(5304, QStringLiteral("F"));
    pedido(5305, QStringLiteral("R"));
    TF_DigitacaoPedido& form = mostra();

    drive::Click(*form.B_Localiza);  // all eight ticked
    EXPECT_FALSE(ultimaListagem().contains(QStringLiteral("SITUACAO_PED IN")));
    EXPECT_EQ(listados().size(), 5);

    // The box was ticked, so one click clears it together with the eight situation boxes.
    drive::Click(*form.cbSituacoes);  // none ticked
    for (auto* box : {form.cbIncompletos, form.cbPendentes, form.cbAprovados, form.cbEmExpedicao,
                      form.cbFaturados, form.cbCancelados, form.cbReprovados, form.cbExpedidos})
        EXPECT_FALSE(box->Checked());
    drive::Click(*form.B_Localiza);
    EXPECT_FALSE(ultimaListagem().contains(QStringLiteral("SITUACAO_PED IN")));
    // Still all five orders: no ticks at all does not mean an empty result.
    EXPECT_EQ(listados().size(), 5);

    // Clicked in a different order from the one expected in the SQL text, which shows that the
    // list follows the boxes and not the sequence of clicks.
    for (auto* box : {form.cbReprovados, form.cbAprovados, form.cbCancelados}) drive::Click(*box);
    drive::Click(*form.B_Localiza);
    EXPECT_TRUE(ultimaListagem().contains(
        QStringLiteral(" AND (SITUACAO_PED IN (  'Aprovado' , 'Cancelado' , 'Reprovado'  ) ) ")));
    // 5301 is incomplete and 5304 invoiced, so they drop out; the other three match one ticked
    // text each.
    EXPECT_EQ(listados(), (QList<qlonglong>{5305, 5303, 5302}));

    // Ticking the other five ticks "Todas Situações" again.
    EXPECT_FALSE(form.cbSituacoes->Checked());
    for (auto* box : {form.cbIncompletos, form.cbPendentes, form.cbEmExpedicao, form.cbFaturados,
                      form.cbExpedidos})
        drive::Click(*box);
    // Three boxes were ticked before and five are added, so all eight are on and the summary box
    // follows without being clicked.
    EXPECT_TRUE(form.cbSituacoes->Checked());
}

// The fixed day is Monday 4 March 2024. The orders are placed so that last week, today and
// February each select a different set, depending on which date is compared.
TEST_F(DigitacaoTest, PeriodsFilterTheIssueOrInvoiceDate) {
    pedido(5401, QStringLiteral("E"), 1, QDate(2024, 2, 26));  // Monday of last week
    pedido(5402, QStringLiteral("E"), 1, QDate(2024, 3, 3));   // yesterday (Sunday)
    pedido(5403, QStringLiteral("F"), 1, QDate(2024, 2, 20),
           {{QStringLiteral("DATA_FATURAMENTO"), QDateTime(QDate(2024, 3, 4), QTime(8, 0))}});
    TF_DigitacaoPedido& form = mostra();
    drive::SelectItem(*form.ComboPeriodo, 3);  // Semana Passada
    EXPECT_FALSE(form.pnData->Visible());
    drive::Click(*form.B_Localiza);
    // Last week runs from Monday to Sunday, so it ends on 3 March, the day before the fixed day,
    // and both ends are included.
    EXPECT_EQ(paramOfLastList(QStringLiteral("DATA")).toDate(), QDate(2024, 2, 26));
    EXPECT_EQ(paramOfLastList(QStringLiteral("DATA_FINAL")).toDate(), QDate(2024, 3, 3));
    EXPECT_EQ(listados(), (QList<qlonglong>{5402, 5401}));
    drive::SelectItem(*form.ComboPeriodo, 0);
    drive::SelectItem(*form.ComboTipoData, 1);  // Faturados
    drive::Click(*form.B_Localiza);
    EXPECT_EQ(paramOfLastList(QStringLiteral("TIPO_DATA")).toInt(), 1);
    // Order 5403 was issued on 20 February but invoiced today. It appears only because the invoice
    // date is now the one compared.
    EXPECT_EQ(listados(), QList<qlonglong>{5403});
    // This last period lets the user enter the dates, so the panel that was hidden for last week
    // appears.
    drive::SelectItem(*form.ComboPeriodo, 6);
    EXPECT_TRUE(form.pnData->Visible());
    form.Data->SetDateValue(QDate(2024, 2, 1));
    form.DataFinal->SetDateValue(QDate(2024, 2, 29));
    // Back to the issue date. By invoice date 5403 would fall on 4 March, outside the range.
    drive::SelectItem(*form.ComboTipoData, 0);
    drive::Click(*form.B_Localiza);
    // Issue dates 20 and 26 February lie within the range; 5402, issued on 3 March, does not.
    EXPECT_EQ(listados(), (QList<qlonglong>{5403, 5401}));
}

// Keeps the orders fixed and changes the user's rights step by step, searching again after each
// change. Orders 5506, of a team the user does not belong to, and 5507, linked to a container,
// must not appear in any of the lists.
TEST_F(DigitacaoTest, WhoSeesWhichOrder) {
    B::region(sess(), 902, QStringLiteral("INTERIOR"));
    B::salesTeam(sess(), 73, 300, QStringLiteral("EQUIPE A"), 1);
    B::salesTeam(sess(), 74, 400, QStringLiteral("EQUIPE B"), 1);
    // The user is a member without the right to view the team's orders, the starting point for the
    // first list.
    B::teamMember(sess(), 73, TestCredentials::user(), false);
    pedido(5501, QStringLiteral("E"));  // region 901
    pedido(5502, QStringLiteral("E"), 1, QDate(),
           {{QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), 902}});
    pedido(5503, QStringLiteral("E"), 1, QDate(),
           {{QStringLiteral("USUARIO_DIGITACAO"), TestCredentials::user()},
            {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), 902}});
    pedido(5504, QStringLiteral("E"), 1, QDate(), {{QStringLiteral("ID_EQUIPE_VENDA"), 73}});
    pedido(5505, QStringLiteral("E"), 1, QDate(),
           {{QStringLiteral("ID_EQUIPE_VENDA"), 73},
            {QStringLiteral("USUARIO_DIGITACAO"), TestCredentials::user()}});
    pedido(5506, QStringLiteral("E"), 1, QDate(), {{QStringLiteral("ID_EQUIPE_VENDA"), 74}});
    // An export order is listed by no search of this screen.
    pedido(5507, QStringLiteral("E"));
    B::row(
        sess(), QStringLiteral("ORVEK_VEN.CONTAINER"),
        {{QStringLiteral("SEQUENCIAL_CONTAINER"), 1}, {QStringLiteral("SEQUENCIAL_PEDIDO"), 5507}});
    mostra();
    // Repeats the search on the form that is already open, so each expectation also shows that
    // changed rights apply without reopening it.
    const auto run = [this] {
        drive::Click(*lista().B_Localiza);
        return listados();
    };
    // Every order without a team; of team A only the user's own (not a viewer of the team).
    EXPECT_EQ(run(), (QList<qlonglong>{5505, 5503, 5502, 5501}));
    hostExec(
        QStringLiteral("UPDATE ORVEK_VEN.EQUIPE_VENDA_USUARIO SET VISUALIZA_PEDIDO_EQUIPE = 1"));
    // The viewing right adds 5504, which belongs to the user's team but was typed by someone else.
    EXPECT_EQ(run(), (QList<qlonglong>{5505, 5504, 5503, 5502, 5501}));
    // Only the user's regions.
    hostExec(QStringLiteral(
        "UPDATE ORVEK_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0 WHERE USERNAME = USER"));
    B::userRegion(sess(), TestCredentials::user(), 902);
    // 5501 drops out because it is in region 901. The team orders 5504 and 5505 have no region of
    // their own set here and still stay, so the region limit does not reach the team branch.
    EXPECT_EQ(run(), (QList<qlonglong>{5505, 5504, 5503, 5502}));
    // Only what the user typed or sold as the agent.
    hostExec(
        QStringLiteral("UPDATE ORVEK_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 1, "
                       "VISUALIZA_PEDIDOS_USUARIO = 1 WHERE USERNAME = USER"));
    // 5502 goes because someone else typed it, while 5503 stays as the user's own. The team orders
    // are again unaffected.
    EXPECT_EQ(run(), (QList<qlonglong>{5505, 5504, 5503}));
    hostExec(
        QStringLiteral("UPDATE ORVEK_RH.FUNCIONARIO SET ID_ENTIDADE = "
                       "(SELECT ID_ENTIDADE FROM ORVEK_FIN.REPRESENTANTE WHERE "
                       "CODIGO_REPRESENTANTE = 901) WHERE USERNAME = USER"));
    // Linking the user to agent 901 brings back 5501 and 5502, which were sold by that agent
    // though typed by others.
    EXPECT_EQ(run(), (QList<qlonglong>{5505, 5504, 5503, 5502, 5501}));
}

// Seeds one order per rule behind the computed columns, then two orders with equal items, one
// without a team and one with, to compare the arithmetic of the two branches.
TEST_F(DigitacaoTest, ComputedColumnsOfTheList) {
    // Minimum order of the agent with the species: 50.
    B::agentSpecies(sess(), B::kAgente, B::kEspecie, 50);
    B::salesTeam(sess(), 75, 500, QStringLiteral("EQUIPE C"), 1);
    B::teamMember(sess(), 75, TestCredentials::user(), true);
    const hostdb::Columns naEquipe{{QStringLiteral("ID_EQUIPE_VENDA"), 75}};
    struct Caso {
        qlonglong id;
        const char* situacao;
        int fechado;
        const char* situacaoPed;
        const char* condicao;
    };
    const Caso casos[] = {
        {6001, "E", 1, "Pendente", "ABERTO"},     {6002, "E", 0, "Incompleto", "ABERTO"},
        {6003, "E", 1, "Incompleto", "ABERTO"},   {6004, "A", 1, "Expedido", "EXPEDIDO"},
        {6005, "A", 1, "Em Expedição", "ABERTO"}, {6006, "A", 1, "Aprovado", "ABERTO"},
        {6007, "C", 1, "Cancelado", "CANCELADO"}, {6008, "F", 1, "Faturado", "FATURADO"},
        {6009, "R", 1, "Reprovado", "ABERTO"},    {6010, "E", 1, "Incompleto", "ABERTO"},
    };
    B::loadList(sess(), 77, 1, false);
    // Only 6004 gets a load list. 6005 has none and one item still open, which leaves it "Em
    // Expedição".
    for (const Caso& c : casos)
        pedido(c.id, QString::fromLatin1(c.situacao), c.fechado, QDate(),
               c.id == 6004 ? hostdb::Columns{{QStringLiteral("SEQUENCIAL_ROMANEIO"), 77}}
                            : hostdb::Columns{});
    item(600101, 6001, 10, 10);  // 100 >= 50
    item(600201, 6002, 10, 10);
    // 6003: no item.
    item(600401, 6004, 10, 10, false, true, {{QStringLiteral("QUANTIDADE_PESO"), 9.5}});
    item(600501, 6005, 10, 10, false, true, {{QStringLiteral("QUANTIDADE_PESO"), 9.5}});
    item(600502, 6005, 10, 10);
    item(600601, 6006, 10, 10);
    item(600701, 6007, 10, 10);
    item(600801, 6008, 10, 10);
    // Gives 6008 its invoice; the number 4711 and the status "I" come back below as NR_NF and
    // "Autorizada".
    B::invoice(sess(), 900801, 6008, 4711, QStringLiteral("I"));
    item(600901, 6009, 10, 10);
    // This order is closed and has an item, yet it stays "Incompleto" because its value is under
    // the minimum. 6001, at 100, passes the same rule.
    item(601001, 6010, 1, 10);  // 10 < 50, the client has no species of its own
    // Rounding: branch 1 rounds each item, branch 2 sums as it is and weighs by net weight.
    pedido(6011, QStringLiteral("E"));
    // Same items as 6011 but with a team, so it is listed by the other branch.
    pedido(6012, QStringLiteral("E"), 1, QDate(), naEquipe);
    // Item ids are built from the order id, for example 6011 x 100 + 1 = 601101, so the two sets
    // cannot collide.
    for (qlonglong p : {6011, 6012}) {
        // 3 x 1.555 = 4.665 is chosen because it changes when rounded to cents. Two such items
        // differ by 0.01 in total between rounding each one and summing first.
        item(p * 100 + 1, p, 3, 1.555);
        item(p * 100 + 2, p, 3, 1.555);
        item(p * 100 + 3, p, 4, 10, true, false, {{QStringLiteral("PESO_MEDIO_ESTOQUE"), 2.6}});
        // The weighed quantity of 2.25 replaces the ordered 2 in both value and weight, so the
        // item is worth 22.50 and not 20.
        item(p * 100 + 4, p, 2, 10, false, true, {{QStringLiteral("QUANTIDADE_PESO"), 2.25}});
    }
    mostra();
    drive::Click(*lista().B_Localiza);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(valor(c.id, QStringLiteral("SITUACAO_PED")).toString(),
                  QString::fromUtf8(c.situacaoPed));
        EXPECT_EQ(valor(c.id, QStringLiteral("CONDICAO_PEDIDO")).toString(),
                  QString::fromLatin1(c.condicao));
    }
    EXPECT_EQ(valor(6008, QStringLiteral("SITUACAO_NF")).toString(), QStringLiteral("Autorizada"));
    EXPECT_EQ(valor(6008, QStringLiteral("NR_NF")).toInt(), 4711);
    // SITUACAO_PEDIDO is a short code in a column of its own, not to be confused with the text in
    // SITUACAO_PED that the situation boxes filter.
    EXPECT_EQ(valor(6007, QStringLiteral("SITUACAO_PEDIDO")).toString(), QStringLiteral("CA"));
    EXPECT_EQ(valor(6001, QStringLiteral("SITUACAO_PEDIDO")).toString(), QStringLiteral("C"));
    EXPECT_EQ(valor(6010, QStringLiteral("SITUACAO_PEDIDO")).toString(), QStringLiteral("E"));
    // 4.67 + 4.67 + 4 x 2.6 x 10 + 2.25 x 10 = 135.84; the team branch: 4.665 x 2 + 4 x 2.5 x 10
    // + 22.5 = 131.83
    EXPECT_NEAR(valor(6011, QStringLiteral("VALOR_TOTAL")).toDouble(), 135.84, 1e-9);
    // The tolerance absorbs binary floating-point error only; it is far smaller than the cent that
    // separates the two ways of rounding.
    EXPECT_NEAR(valor(6012, QStringLiteral("VALOR_TOTAL")).toDouble(), 131.83, 1e-9);
    // Weight: 3 + 3 + 4 x 2.6 + 2.25 (the weighed quantity of the expedited item).
    EXPECT_NEAR(valor(6011, QStringLiteral("PESO")).toDouble(), 18.65, 1e-9);
    // The same weight as in the other branch: the value there is worked out with 2.5 per unit, but
    // the weight column still uses 2.6.
    EXPECT_NEAR(valor(6012, QStringLiteral("PESO")).toDouble(), 18.65, 1e-9);
    EXPECT_EQ(valor(6003, QStringLiteral("VALOR_TOTAL")).toDouble(), 0);
    EXPECT_EQ(valor(6011, QStringLiteral("QUANTIA_ITENS")).toInt(), 4);
    EXPECT_EQ(valor(6011, QStringLiteral("COUNT_EXPEDIDO")).toInt(), 1);
    // The rows keep the order-number order; the totals run over all listed rows.
    const QList<qlonglong> ids = listados();
    EXPECT_EQ(ids.first(), 6012);
    EXPECT_EQ(ids.last(), 6001);
    // Ten cases and the two rounding orders make 12, and even the last row carries that full
    // count.
    EXPECT_EQ(valor(6001, QStringLiteral("TOTAL_PEDIDO")).toInt(), ids.size());
}

// Order 5601 has an item waiting for a price release and 5602 has none, so each search shows
// whether the box took part.
TEST_F(DigitacaoTest, AwaitingReleaseBoxIsIgnoredUnderANumberSearch) {
    // Granted before the form is shown, because the panel with the box is visible only to users
    // with this right.
    hostExec(
        QStringLiteral("UPDATE ORVEK_RH.FUNCIONARIO SET PERMITE_LIBERAR_PRECO_VENDA = 1 "
                       "WHERE USERNAME = USER"));
    pedido(5601, QStringLiteral("E"));
    item(560101, 5601, 1, 10);
    pedido(5602, QStringLiteral("E"));
    item(560201, 5602, 1, 10);
    // The log row with LIBERACAO 0 is what marks the item, and through it order 5601, as awaiting
    // release.
    B::row(sess(), QStringLiteral("ORVEK_VEN.ITEM_PEDIDO_LOG"),
           {{QStringLiteral("ID_ITEM_PEDIDO_LOG"), 1},
            {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 560101},
            {QStringLiteral("LIBERACAO"), 0}});
    TF_DigitacaoPedido& form = mostra();
    ASSERT_TRUE(form.pnl_aguardando_liberacao_preco->Visible());
    drive::Click(*form.cb_somente_aguardando_liberacao);  // runs the search
    EXPECT_EQ(paramOfLastList(QStringLiteral("SOMENTE_AGUARDANDO_LIBERACAO")).toInt(), 1);
    EXPECT_EQ(listados(), QList<qlonglong>{5601});
    drive::Type(*form.Word_Search, QStringLiteral("5602"));
    EXPECT_FALSE(form.cb_somente_aguardando_liberacao->Enabled());
    drive::Click(*form.B_Localiza);
    // The parameter goes back to 0 although the box was ticked earlier and has not been clicked
    // since. With 1 the search would not find 5602.
    EXPECT_EQ(paramOfLastList(QStringLiteral("SOMENTE_AGUARDANDO_LIBERACAO")).toInt(), 0);
    EXPECT_EQ(listados(), QList<qlonglong>{5602});
}

// Guards the comparison of user names: in a LIKE pattern the underscore stands for any one
// character, so "A_B" would also match "AXB".
TEST_F(DigitacaoTest, TheRightsRowIsTheUsersOwnNotALikeMatch) {
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, "
                       "CANCELAR_PEDIDO, VISUALIZAR_PEDIDOS) VALUES (7001, 'OUTRO', 'AXB', 1, 1)"));
    TF_DigitacaoPedido& form = mostra();
    // A user "A_B" without a row of its own gets no rights, not those of "AXB".
    form.Q_VerificaPermissao.Close();
    // The dataset is closed first, so that the reopened query runs with the new name.
    form.Q_VerificaPermissao.ParamByName(QStringLiteral("USUARIO"))
        .SetAsString(QStringLiteral("A_B"));
    form.Q_VerificaPermissao.Open();
    EXPECT_TRUE(form.Q_VerificaPermissao.IsEmpty());
    // A LIKE on that name would have found the other employee's row.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK_RH.FUNCIONARIO WHERE "
                                        "USERNAME LIKE 'A_B'"))
                  .toInt(),
              1);
    // Puts the real user back in place of "A_B" and reads the rights again, which must give
    // exactly one row.
    form.BuscaPermissaoUsuario();
    ASSERT_FALSE(form.Q_VerificaPermissao.IsEmpty());
    EXPECT_EQ(form.Q_VerificaPermissao.RecordCount(), 1);
}

// Gives the user a second company and checks that choosing it moves the list, the company record
// and the shipping flag together.
TEST_F(DigitacaoTest, TheCompanyBoxListsPermittedCompaniesAndSearchesOnChange) {
    B::commercialSetting(sess(), 2, TestCredentials::user());
    B::salesParameters(sess(), 2,
                       {{QStringLiteral("TIPO_NOME_CLIENTE"), QStringLiteral("R")},
                        {QStringLiteral("EXPEDICAO_MANUAL_SIMPLIFICADA"), 1}});
    pedido(5701, QStringLiteral("E"));
    // Built directly instead of through pedido(), because the order must belong to company 2.
    B::Order outra;
    outra.id = 5702;
    outra.empresa = 2;
    outra.emissao = hoje();
    B::order(sess(), outra);
    TF_DigitacaoPedido& form = mostra();
    EXPECT_EQ(form.ComboEmpresa->Items().Count(), 2);
    EXPECT_TRUE(form.ComboEmpresa->Items()[0].startsWith(QStringLiteral("(01) ")));
    // Company 1 is the one selected at first, so this is the state before the change and makes the
    // later check meaningful.
    EXPECT_FALSE(form.ProcessoSimplificadoExpedicaoManual);
    drive::SelectItem(*form.ComboEmpresa, 1);
    // No click on B_Localiza comes before this: selecting the company already ran the search, and
    // 5701 of the first company is gone.
    EXPECT_EQ(listados(), QList<qlonglong>{5702});
    EXPECT_EQ(form.Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(), 2);
    // The second company simplifies manual shipping, the first does not.
    EXPECT_TRUE(form.ProcessoSimplificadoExpedicaoManual);
    // The company's senha_sintegra is not among the listed columns.
    EXPECT_EQ(form.Q_Empresa.FindField(QStringLiteral("SENHA_SINTEGRA")), nullptr);
}

}  // namespace
}  // namespace orders::test
