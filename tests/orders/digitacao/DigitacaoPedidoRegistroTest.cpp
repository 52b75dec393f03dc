// A new order row in the list's query: its number from the company's sequence, its defaults
// case by case, the numbering record left behind by an abandoned order, the two warnings.
#include "DigitacaoTestSupport.h"
#include "forms/erro/TF_Erro.h"
#include "hostdb/schema/Builders.h"
#include "orders/digitacao/DigitacaoPedidoBusca.h"
#include "platform/core/Exception.h"
#include "platform/ui/testing/Driver.h"

namespace orders::test {
namespace {

using namespace orders::digitacao;
using hostdb::test::TestCredentials;
using namespace platform::ui;
namespace drive = platform::ui::testing;

// Fixture for the cases below. Each of them inserts a row through the list's MainTable, reads the
// defaults while the row is still in insert state and cancels it, so what is checked is what the
// insert itself fills in, before any save.
class RegistroTest : public DigitacaoTest {
  protected:
    // Returns the raw QVariant of the current row's field, so a case can tell NULL from 0 or empty
    // text with isNull() before converting it.
    QVariant campo(const char* nome) {
        return lista().MainTable.FieldByName(QString::fromLatin1(nome)).Value();
    }
    // Inserts a row as the record editor does and leaves it in insert state.
    void novo() { lista().MainTable.Insert(); }
    // Drops the pending row. Cases that insert more than once call this between two novo() calls,
    // so each insert starts without a row left from the one before.
    void abandona() { lista().MainTable.Cancel(); }
};

TEST_F(RegistroTest, DefaultsOfANewOrder) {
    // A sequence of its own, starting at 80000, makes the first number drawn predictable: the same
    // 80000 is expected below as the key and, as text, as the order number.
    hostExec(QStringLiteral(
        "CREATE SEQUENCE ORVEK_VEN.SQ_PEDIDO_EMPRESA1 START WITH 80000 INCREMENT BY 1"));
    // The sequence is named with its schema in the company's parameters. The freight default 2 is
    // expected back in CODIGO_MODALIDADE_FRETE.
    B::salesParameters(
        sess(), 1,
        {{QStringLiteral("SQ_PEDIDO"), QStringLiteral("ORVEK_VEN.SQ_PEDIDO_EMPRESA1")},
         {QStringLiteral("FRETE_PADRAO"), 2}});
    TF_DigitacaoPedido& form = mostra();
    // Both this and the flag on the next line are set to something other than their expected
    // values, so the checks after the insert prove that it resets them and not merely that they
    // started out clear.
    vIndiceDolar = 3.5;
    form.vQtdeNegociadaPorItem = true;
    novo();
    EXPECT_EQ(vIndiceDolar, 0);
    EXPECT_FALSE(form.vQtdeNegociadaPorItem);
    EXPECT_EQ(campo("SEQUENCIAL_PEDIDO").toLongLong(), 80000);
    EXPECT_EQ(campo("NUMERO_PEDIDO").toString(), QStringLiteral("80000"));
    EXPECT_EQ(campo("CODIGO_EMPRESA").toInt(), 1);
    EXPECT_EQ(campo("USUARIO_DIGITACAO").toString(), TestCredentials::user());
    EXPECT_EQ(campo("SEQUENCIAL_REGIAO_VENDA").toInt(), 0);
    EXPECT_TRUE(campo("ID_EQUIPE_VENDA").isNull());
    EXPECT_EQ(campo("MERCADO").toString(), QStringLiteral("I"));
    EXPECT_EQ(campo("SITUACAO").toString(), QStringLiteral("A"));
    // The arrival date is today at midnight, while CRIACAO is text that also carries the time of
    // day.
    EXPECT_EQ(campo("DATA_CHEGADA").toDateTime(), QDateTime(hoje(), QTime(0, 0)));
    EXPECT_EQ(campo("CRIACAO").toString(), QStringLiteral("04/03/2024 10:00:00"));
    EXPECT_EQ(campo("DATA_EMISSAO").toDate(), hoje());
    EXPECT_EQ(campo("ORDEM_CARREGAMENTO").toInt(), 0);
    EXPECT_EQ(campo("REGIAO_VENDA").toString(), QStringLiteral("-"));
    EXPECT_EQ(campo("TIPO_FRETE").toString(), QStringLiteral("C"));
    for (const char* zero :
         {"DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "PEDIDO_PLATAFORMA",
          "VALOR_FRETE", "DISTRIBUICAO_REDE", "FECHADO", "COBRAR_FRETE_VENDA", "REENTREGA",
          "PERCENTUAL_FATURAMENTO", "PERCENTUAL_RECEBIMENTO"}) {
        SCOPED_TRACE(zero);
        EXPECT_EQ(campo(zero).toDouble(), 0);
        // A null QVariant also converts to 0, so the check above would pass on an empty field.
        // This one requires a stored zero.
        EXPECT_FALSE(campo(zero).isNull());
    }
    EXPECT_EQ(campo("SITUACAO_PED").toString(), QStringLiteral("Incompleto"));
    EXPECT_EQ(campo("CODIGO_MODALIDADE_FRETE").toInt(), 2);
    EXPECT_EQ(campo("DESCRICAO_CARTAO_SITUACAO").toString(),
              QStringLiteral("Aguardando geração do link."));
    abandona();
    // Numbering off: nothing was written.
    EXPECT_EQ(
        hostScalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.OCORRENCIA_PEDIDO")).toInt(), 0);
    // The number has been drawn from the sequence, yet cancelling leaves no order under it.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.PEDIDO WHERE "
                                        "SEQUENCIAL_PEDIDO = 80000"))
                  .toInt(),
              0);
}

TEST_F(RegistroTest, TheSequenceComesFromTheCompanyOrTheHostsOwn) {
    TF_DigitacaoPedido& form = mostra();
    // Reading NEXTVAL uses up a number itself, so the first insert gets the one after it. If this
    // returns 500, the two inserts below get 501 and 502.
    const qlonglong proximo =
        hostScalar(QStringLiteral("SELECT ORVEK_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL")).toLongLong();
    // No sequence named: the host's.
    novo();
    EXPECT_EQ(campo("SEQUENCIAL_PEDIDO").toLongLong(), proximo + 1);
    abandona();
    // A company without a parameters row: the host's too.
    hostExec(QStringLiteral("DELETE FROM ORVEK_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
    novo();
    // The cancelled row's number is not given back to the sequence, hence + 2 although no order
    // was saved in between.
    EXPECT_EQ(campo("SEQUENCIAL_PEDIDO").toLongLong(), proximo + 2);
    abandona();
    // A name that is no sequence name reaches no SQL: the sequence error, and no row.
    B::salesParameters(sess(), 1,
                       {{QStringLiteral("SQ_PEDIDO"), QStringLiteral("X FROM DUAL; --")}});
    // The insert has to throw. Returning normally is reported by ADD_FAILURE, and the message must
    // repeat the configured name unchanged, which shows which parameter value was rejected.
    try {
        novo();
        ADD_FAILURE() << "no error";
    } catch (const platform::core::Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Sequence X FROM DUAL; -- não existe!"));
    }
    // The error may leave the table in insert state or not, so the row is cancelled only if one is
    // pending. The count then shows that the failed insert left nothing in the list.
    if (form.MainTable.State() == platform::data::dsInsert) abandona();
    EXPECT_EQ(form.MainTable.RecordCount(), 0);
}

TEST_F(RegistroTest, TheIssueDateIsTheLaterOfTodayAndThePeriodStart) {
    TF_DigitacaoPedido& form = mostra();
    // With today at 4 March 2024, a period starting on 10 March gives 10 March, one starting on 1
    // February gives today, and a start equal to today gives that same day.
    const struct {
        QDate inicio;
        QDate emissao;
    } casos[] = {
        {QDate(2024, 3, 10), QDate(2024, 3, 10)}, {QDate(2024, 2, 1), hoje()}, {hoje(), hoje()}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicio.toString().toStdString());
        // The period start has to be in place before novo(), because the issue date is set during
        // the insert.
        form.Data->SetDateValue(c.inicio);
        novo();
        EXPECT_EQ(campo("DATA_EMISSAO").toDate(), c.emissao);
        abandona();
    }
}

TEST_F(RegistroTest, TeamAndRegionFromTheSearchText) {
    // The mode is written before the form is shown, since the form holds its own copy in
    // vFiltro_digitacao_pedido. The ASSERT below stops the case if that copy is not "E", as the
    // team rows of the table depend on it.
    B::salesParameters(sess(), 1,
                       {{QStringLiteral("FILTRO_DIGITACAO_PEDIDO"), QStringLiteral("E")}});
    // The team's id 73 and its code 300 differ on purpose: the search text holds the code, and the
    // row must receive both, each in its own field.
    B::salesTeam(sess(), 73, 300, QStringLiteral("EQUIPE A"), 1);
    TF_DigitacaoPedido& form = mostra();
    ASSERT_EQ(form.vFiltro_digitacao_pedido, QStringLiteral("E"));
    const struct {
        int campo;
        const char* texto;
        // A null QVariant here means that the field must be NULL in the new row. The region has no
        // such case and is 0 when the search gives none.
        QVariant codigo, id, regiao;
    } casos[] = {
        {cbEquipeVenda, " 300 ", QStringLiteral("300"), 73, 0},
        {cbEquipeVenda, "0", QVariant(), QVariant(), 0},
        {cbEquipeVenda, "   ", QVariant(), QVariant(), 0},
        // A code of no team: the code, no id (the save's team rule refuses it).
        {cbEquipeVenda, "777", QStringLiteral("777"), QVariant(), 0},
        {cbRegiaoVenda, "903", QVariant(), QVariant(), 903},
        // Not a whole number: region 0 (the save takes the client's).
        {cbRegiaoVenda, "9X", QVariant(), QVariant(), 0},
        {cbNumeroPedido, "300", QVariant(), QVariant(), 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        drive::SelectItem(*form.ComboCampo, c.campo);
        form.Word_Search->SetText(QString::fromLatin1(c.texto));
        novo();
        EXPECT_EQ(campo("CODIGO_EQUIPE_VENDA").isNull(), c.codigo.isNull());
        if (!c.codigo.isNull()) {
            EXPECT_EQ(campo("CODIGO_EQUIPE_VENDA").toString(), c.codigo.toString());
            // The description is only a dash at this point, for the existing team 300 as well as
            // for the unknown 777.
            EXPECT_EQ(campo("DESCRICAO_EQUIPE_VENDA").toString(), QStringLiteral("-"));
        }
        EXPECT_EQ(campo("ID_EQUIPE_VENDA").isNull(), c.id.isNull());
        if (!c.id.isNull()) {
            EXPECT_EQ(campo("ID_EQUIPE_VENDA").toInt(), c.id.toInt());
        }
        EXPECT_EQ(campo("SEQUENCIAL_REGIAO_VENDA").toInt(), c.regiao.toInt());
        abandona();
        if (c.campo == cbRegiaoVenda && QByteArray(c.texto) == "9X") {
            // Leaving such a text looks its region's name up by it: the database refuses to
            // compare it with the numeric key, and the error reaches the error form.
            QString erro;
            // The handler is registered before the focus moves, because the error form is modal
            // and opens inside the Focus call. It copies the technical message and closes the
            // form, which lets that call return.
            dialogs->DuringModal(QStringLiteral("F_Erro"), [&erro](Form& shown) {
                erro = static_cast<forms::TF_Erro&>(shown).sMensagemTecnica;
                shown.Close();
            });
            // The text was set without entering the control, so it is focused first. Moving on to
            // the combo box is then what leaves it and triggers the lookup.
            drive::Focus(*form.Word_Search);
            drive::Focus(*form.ComboCampo);
            EXPECT_TRUE(erro.contains(QStringLiteral("ORA-01722"))) << erro.toStdString();
            // The focus stays on the text until it is mended.
            EXPECT_TRUE(form.Word_Search->Focused());
            // Emptying the text lets the focus go. Otherwise it would stay held here when the next
            // row of the table is tried.
            form.Word_Search->SetText(QString());
            drive::Focus(*form.ComboCampo);
        }
    }
    // Mode "R": no team even when searching by team.
    B::salesParameters(sess(), 1,
                       {{QStringLiteral("FILTRO_DIGITACAO_PEDIDO"), QStringLiteral("R")}});
    // The form is already open with its copy at "E", so the copy is changed along with the stored
    // parameter.
    form.vFiltro_digitacao_pedido = QStringLiteral("R");
    // The same search as the first row of the table, which gave team 73, so the mode is the only
    // difference.
    drive::SelectItem(*form.ComboCampo, cbEquipeVenda);
    form.Word_Search->SetText(QStringLiteral("300"));
    novo();
    EXPECT_TRUE(campo("ID_EQUIPE_VENDA").isNull());
    EXPECT_TRUE(campo("CODIGO_EQUIPE_VENDA").isNull());
    abandona();
}

TEST_F(RegistroTest, AnAbandonedOrderLeavesItsNumberingRecord) {
    // Numbering control is switched on before the form is shown. DefaultsOfANewOrder, which leaves
    // it alone, expects no OCORRENCIA_PEDIDO row after the same insert and cancel.
    hostExec(QStringLiteral("UPDATE ORVEK.CONFIG_ORVEK SET CONTROLA_NUMERACAO_PEDIDO = 1"));
    mostra();
    novo();
    // The key is read before cancelling, since the row and its fields are gone afterwards.
    const qlonglong id = campo("SEQUENCIAL_PEDIDO").toLongLong();
    abandona();
    // Exactly one record must outlive the cancel, carrying the order's number, the company, both
    // statuses at 0 and the user who started the order.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.OCORRENCIA_PEDIDO WHERE "
                                        "SEQUENCIAL_PEDIDO = ? AND CODIGO_EMPRESA = 1 AND "
                                        "STATUS_PEDIDO = 0 AND STATUS_FATURAMENTO = 0 AND "
                                        "USUARIO_ULT_ALT_PEDIDO = ?"),
                         {id, TestCredentials::user()})
                  .toInt(),
              1);
    // Only the numbering record remains: the order itself was never stored.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.PEDIDO WHERE "
                                        "SEQUENCIAL_PEDIDO = ?"),
                         {id})
                  .toInt(),
              0);
}

TEST_F(RegistroTest, PendingAndFutureDeliveryWarningsInOrder) {
    B::salesParameters(sess(), 1,
                       {{QStringLiteral("EMITIR_ALERTA_PEDIDO_PENDENTE"), 1},
                        {QStringLiteral("EMITIR_ALERT_PEDIDO_DT_FUTURA"), 1},
                        {QStringLiteral("CANCELAR_AUT_PEDIDOS"), 1},
                        {QStringLiteral("DIAS_CANCELAMENTO_PEDIDO"), 10}});
    // The user is the agent of the orders.
    hostExec(
        QStringLiteral("UPDATE ORVEK_RH.FUNCIONARIO SET ID_ENTIDADE = (SELECT ID_ENTIDADE "
                       "FROM ORVEK_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 901) "
                       "WHERE USERNAME = USER"));
    // This order decides the first warning. It is dated before today, 4 March, and belongs to no
    // load list.
    pedido(7501, QStringLiteral("E"), 1, QDate(2024, 3, 1));
    pedido(7502, QStringLiteral("A"), 1, QDate(2024, 3, 2),
           {{QStringLiteral("DATA_ENTREGA"), QDateTime(QDate(2024, 3, 20), QTime(0, 0))}});
    // Not counted: in a load list; of today.
    B::loadList(sess(), 79, 1, false);
    // Were this order to decide the days, 1 February + 10 would be 11 February, already past, and
    // the warning would say 0 instead of 7.
    pedido(7503, QStringLiteral("E"), 1, QDate(2024, 2, 1),
           {{QStringLiteral("SEQUENCIAL_ROMANEIO"), 79}});
    pedido(7504, QStringLiteral("E"));
    // Without 7502 no order with a future delivery is left, so the first insert is expected to
    // raise the pending warning alone.
    hostExec(QStringLiteral("DELETE FROM ORVEK_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7502"));
    mostra();
    // 1 March + 10 days - 4 March = 7 days left.
    dialogs->AnswerMessageDlg(MsgDlgType::mtWarning, mrOk);
    // The warning opens during the insert, so its answer must be queued beforehand.
    novo();
    ASSERT_FALSE(dialogs->Shown().empty());
    // The text is compared whole, letter for letter, so a change to the program's message has to
    // be repeated here and in the last check of this case.
    EXPECT_EQ(dialogs->Shown().back().text,
              QStringLiteral("Atenção! Existem pedidos pendentes digitados em dias anteriores, "
                             "verifique para atualizar as infromações. Não havendo atualizações o "
                             "pedido será cancelado em 7 dias!"));
    abandona();

    // With a future delivery: both warnings, the pending one first; the agent's own days,
    // past due, count as 0.
    pedido(7502, QStringLiteral("A"), 1, QDate(2024, 3, 2),
           {{QStringLiteral("DATA_ENTREGA"), QDateTime(QDate(2024, 3, 20), QTime(0, 0))}});
    hostExec(QStringLiteral("DELETE FROM ORVEK_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7501"));
    // An exception row for agent 901 replaces the company's 10 days with 0.
    B::row(sess(), QStringLiteral("ORVEK_VEN.PARAMETROS_EXCECAO_AGENTE_CAN"),
           {{QStringLiteral("CODIGO_EMPRESA"), 1},
            {QStringLiteral("CODIGO_REPRESENTANTE"), 901},
            {QStringLiteral("DIAS_CANCELAMENTO"), 0}});
    // Without a delivery date 7502 counts from its own date, 2 March, and is the pending order.
    // The future delivery now comes from 7505 alone.
    hostExec(QStringLiteral(
        "UPDATE ORVEK_VEN.PEDIDO SET DATA_ENTREGA = NULL WHERE SEQUENCIAL_PEDIDO = 7502"));
    pedido(7505, QStringLiteral("E"), 1, QDate(2024, 3, 3),
           {{QStringLiteral("DATA_ENTREGA"), QDateTime(QDate(2024, 3, 20), QTime(0, 0))},
            {QStringLiteral("SITUACAO"), QStringLiteral("A")}});
    // Earlier dialogs stay in the list, so the new ones are found by position: the pending warning
    // at antes, the delivery warning at antes + 1.
    const size_t antes = dialogs->Shown().size();
    dialogs->AnswerMessageDlg(MsgDlgType::mtWarning, mrOk, QStringLiteral("pendentes"));
    dialogs->AnswerMessageDlg(MsgDlgType::mtWarning, mrOk, QStringLiteral("entrega futura"));
    novo();
    // An ASSERT, because the checks below index both new entries and would read past the end if
    // one were missing.
    ASSERT_EQ(dialogs->Shown().size(), antes + 2);
    // The first row returned decides the days: 7502 (2 March + 0 - 4 March < 0) or 7505
    // (20 March + 0 - 4 March = 16): the database's order, the lower id first here.
    EXPECT_TRUE(dialogs->Shown()[antes].text.endsWith(QStringLiteral("cancelado em 0 dias!")))
        << dialogs->Shown()[antes].text.toStdString();
    EXPECT_EQ(
        dialogs->Shown()[antes + 1].text,
        QStringLiteral("Atenção! Existem pedidos digitados em dias anteriores com data "
                       "entrega futura, verifique os pedidos para evitar futuros problemas!"));
    abandona();

    // Without automatic cancellation the warning names no days.
    B::salesParameters(sess(), 1,
                       {{QStringLiteral("CANCELAR_AUT_PEDIDOS"), 0},
                        {QStringLiteral("EMITIR_ALERT_PEDIDO_DT_FUTURA"), 0}});
    // The form is still open from the steps above, so the parameters query is closed to have the
    // next insert read the changed values rather than the rows already fetched.
    lista().Q_Parametros.Close();
    dialogs->AnswerMessageDlg(MsgDlgType::mtWarning, mrOk);
    novo();
    // The first sentence is the same as before, but the text ends there, with no cancellation
    // clause.
    EXPECT_EQ(dialogs->Shown().back().text,
              QStringLiteral("Atenção! Existem pedidos pendentes digitados em dias anteriores, "
                             "verifique para atualizar as infromações."));
    abandona();
    // An answer left in the queue would mean that an expected warning never appeared.
    EXPECT_EQ(dialogs->Remaining(), 0);
}

}  // namespace
}  // namespace orders::test
