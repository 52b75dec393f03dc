// The order row's own handlers: the number and defaults of a new order, the numbering record
// the host keeps, the two warnings a new order starts with, and the small edit, cancel and
// observation handlers.
#include "frame/global/DatabaseRoutines.h"
#include "orders/digitacao/DigitacaoPedidoBusca.h"
#include "orders/digitacao/TF_DigitacaoPedido.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatFloat.h"
#include "platform/ui/Create.h"
#include "platform/ui/Dialogs.h"

namespace orders {

using namespace platform::ui;
using platform::data::DataSet;

namespace {

// Used when the company has no PARAMETROS row, or has one whose SQ_PEDIDO is null.
const QString kSequenciaPadrao = QStringLiteral("Orvek_Ven.SQ_Pedido");

}  // namespace

// Without these bindings a new order would get no number or defaults, and a posted observation
// would stay in the dataset's cache.
void TF_DigitacaoPedido::BindRowHandlers() {
    bindEvent(MainTable.AfterInsert, this, &TF_DigitacaoPedido::MainTableAfterInsert);
    bindEvent(MainTable.BeforeEdit, this, &TF_DigitacaoPedido::MainTableBeforeEdit);
    bindEvent(MainTable.AfterCancel, this, &TF_DigitacaoPedido::MainTableAfterCancel);
    bindEvent(Q_Observacoes.AfterPost, this, &TF_DigitacaoPedido::Q_ObservacoesAfterPost);
}

// Fills the freshly inserted row but does not post it. The order matters: the sequence name is
// read first, the number is drawn from it, the defaults and the numbering record use that number,
// and the warnings come last.
void TF_DigitacaoPedido::MainTableAfterInsert(DataSet& DataSet) {
    vIndiceDolar = 0;
    const QVariant empresa = ComboEmpresa->KeyValue();
    // A company can number its orders from a sequence of its own, so the sequence name is looked
    // up by the company chosen in the combo.
    frame::LibraryQuery parametros;
    parametros.SQL() =
        QStringList{QStringLiteral("SELECT /*PRG# 0263*/ SQ_PEDIDO FROM ORVEK_VEN.PARAMETROS"),
                    QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")};
    parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(empresa);
    parametros.Open();
    // The name reaches SQL only through ProximoValorSequencia, which checks it.
    const QString sequencia =
        parametros.IsEmpty() || parametros.FieldByName(QStringLiteral("SQ_PEDIDO")).IsNull()
            ? kSequenciaPadrao
            : parametros.FieldByName(QStringLiteral("SQ_PEDIDO")).AsString();
    // These flags, like vIndiceDolar above, live on the form and not in the row, so the values of
    // the previous order must be cleared by hand.
    vExibirQtdeNegociadaMixProduto = false;
    vQtdeNegociadaPorItem = false;

    // Drawn once and reused for SEQUENCIAL_PEDIDO, NUMERO_PEDIDO and the numbering record, so that
    // the three agree. A database sequence does not take a number back, so an abandoned order
    // leaves a gap.
    const double id = frame::ProximoValorSequencia(sequencia);
    // Here the parameter DataSet hides the type of the same name; the lambda captures it by
    // reference and writes to the row being inserted.
    const auto set = [&DataSet](const char* campo, const QVariant& valor) {
        DataSet.FieldByName(QString::fromLatin1(campo)).SetValue(valor);
    };
    // The same user name goes to the order and, further down, to the numbering record.
    const QString usuario = frame::UsuarioBanco();
    set("SEQUENCIAL_PEDIDO", id);
    set("CODIGO_EMPRESA", empresa);
    set("USUARIO_DIGITACAO", usuario);
    // A region text that is no whole number gives region 0; the save takes the client's.
    bool inteiro = false;
    const qlonglong regiao = RegVenda().toLongLong(&inteiro);
    set("SEQUENCIAL_REGIAO_VENDA", inteiro ? regiao : 0);
    const QString equipe = EqpVenda();
    // The team fields are filled only under filter "E" and with a real team code. An empty code or
    // "0" means no team, and the three fields are then left as they were.
    if (vFiltro_digitacao_pedido == QLatin1String("E") && !equipe.isEmpty() &&
        equipe != QLatin1String("0")) {
        set("CODIGO_EQUIPE_VENDA", equipe);
        // No team with that code leaves the id empty: the save's team rule refuses the order.
        set("ID_EQUIPE_VENDA", frame::BuscaValorCampo(QStringLiteral("ORVEK_VEN.EQUIPE_VENDA"),
                                                      QStringLiteral("ID_EQUIPE_VENDA"),
                                                      QStringLiteral("CODIGO_EQUIPE_VENDA"),
                                                      platform::core::Variant(equipe))
                                   .ToQVariant());
        set("DESCRICAO_EQUIPE_VENDA", lblEqpVenda->Caption());
    }
    set("MERCADO", QStringLiteral("I"));
    set("SITUACAO", QStringLiteral("A"));
    // The server's clock is read once, so the arrival, creation and issue dates of one order
    // cannot fall on different sides of midnight, and a wrong workstation clock has no effect.
    const QDateTime servidor = platform::core::DateTimeToQt(frame::DataHoraServidor());
    set("DATA_CHEGADA", QDateTime(servidor.date(), QTime(0, 0)));
    set("CRIACAO", servidor.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    // The issue date is the later of the form's date and the server's. With the server on the 8th,
    // a form date of the 10th gives the 10th, while the 1st or a blank date gives the 8th.
    const QDate inicio = Data->DateValue();
    const QDate emissao = inicio.isValid() && inicio > servidor.date() ? inicio : servidor.date();
    set("DATA_EMISSAO", QDateTime(emissao, QTime(0, 0)));
    set("PERCENTUAL_FATURAMENTO", 0);
    set("PERCENTUAL_RECEBIMENTO", 0);
    set("NUMERO_PEDIDO", platform::core::FormatFloat(QStringLiteral("0"), id));
    set("ORDEM_CARREGAMENTO", 0);
    set("REGIAO_VENDA", Label10->Caption());
    set("TIPO_FRETE", QStringLiteral("C"));
    // An explicit zero keeps these fields from staying null in the new row.
    for (const char* campo : {"DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA",
                              "PEDIDO_PLATAFORMA", "VALOR_FRETE", "DISTRIBUICAO_REDE", "FECHADO"})
        set(campo, 0);
    set("SITUACAO_PED", QStringLiteral("Incompleto"));
    set("CODIGO_MODALIDADE_FRETE",
        Q_Empresa.Active() && !Q_Empresa.IsEmpty()
            ? Q_Empresa.FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE")).Value()
            : QVariant());
    set("COBRAR_FRETE_VENDA", 0);
    set("REENTREGA", 0);
    set("DESCRICAO_CARTAO_SITUACAO", QStringLiteral("Aguardando geração do link."));

    // Runs only for hosts that control the numbering. The record is written before the warnings,
    // so it already exists while the user reads them.
    if (v_controla_numeracao_pedido == 1) {
        // Outside any transaction: the record stays even when the order is abandoned.
        frame::LibraryQuery numeracao;
        // The record's own key comes from a second sequence, and both of its dates from the
        // database clock; the two status fields start at 0.
        numeracao.SQL() = QStringList{
            QStringLiteral("INSERT /*PRG# 0263*/ INTO ORVEK_VEN.OCORRENCIA_PEDIDO"),
            QStringLiteral("  (ID_OCORRENCIA_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, "
                           "DATA_ULT_ALTERACAO, STATUS_PEDIDO, USUARIO_ULT_ALT_PEDIDO, "
                           "STATUS_FATURAMENTO, DATA_PEDIDO)"),
            QStringLiteral("VALUES (ORVEK_VEN.SQ_OCORRENCIA_PEDIDO.NEXTVAL, :SEQUENCIAL_PEDIDO, "
                           ":CODIGO_EMPRESA, SYSDATE, 0, :USUARIO, 0, SYSDATE)")};
        numeracao.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetAsFloat(id);
        numeracao.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(empresa);
        numeracao.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
        numeracao.ExecSQL();
    }
    // Both checks only inform: they return nothing, and the insert goes on whatever they find.
    // They run last so that the row is already filled when a dialog opens.
    verificaPedidoPedentes();
    verificaPedidoEntregaFutura();
}

void TF_DigitacaoPedido::MainTableBeforeEdit(DataSet&) {
    vSelecao = false;
}

// Cancelling the order also drops the observation changes still held in the cache. The query may
// be closed at this point, hence the test.
void TF_DigitacaoPedido::MainTableAfterCancel(DataSet&) {
    if (Q_Observacoes.Active()) Q_Observacoes.CancelUpdates();
}

// A post reaches only the cache. ApplyUpdates sends it to the database and CommitUpdates then
// clears the cache; in the reverse order the change would be gone before it was sent.
void TF_DigitacaoPedido::Q_ObservacoesAfterPost(DataSet&) {
    Q_Observacoes.ApplyUpdates();
    Q_Observacoes.CommitUpdates();
}

// Warns about open orders issued before today. It stays silent when the parameters have no row,
// when the alert is not switched on, or when no such order exists.
void TF_DigitacaoPedido::verificaPedidoPedentes() {
    if (!Q_Parametros.Active()) Q_Parametros.Open();
    if (Q_Parametros.IsEmpty() ||
        Q_Parametros.FieldByName(QStringLiteral("EMITIR_ALERTA_PEDIDO_PENDENTE")).AsInteger() != 1)
        return;
    // The joins tie the database user to an employee, the employee to an entity and the entity to
    // an agent, so a user is warned only about the orders of their own agent. As for the days, a
    // delivery date of the 10th with 5 days allowed gives 3 on the 12th; on the 20th the result
    // would be -5 and is raised to 0. An order without a delivery date counts from its issue date.
    frame::LibraryQuery pendentes;
    // Days left before automatic cancellation: the agent's own days, else the company's.
    pendentes.SQL().SetText(QStringLiteral(R"(SELECT /*PRG# 0263*/
       CASE WHEN DIAS < 0 THEN 0 ELSE DIAS END DIAS
  FROM (SELECT TRUNC(NVL(P.DATA_ENTREGA, P.DATA_EMISSAO))
               + NVL(EX.DIAS_CANCELAMENTO, NVL(PAR.DIAS_CANCELAMENTO_PEDIDO, 0))
               - TRUNC(SYSDATE) DIAS
          FROM ORVEK_VEN.PEDIDO P
          JOIN ORVEK_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
          JOIN ORVEK_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE
          JOIN ORVEK_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE AND F.USERNAME = USER
          LEFT JOIN ORVEK_VEN.PARAMETROS_EXCECAO_AGENTE_CAN EX
            ON EX.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
           AND EX.CODIGO_EMPRESA = P.CODIGO_EMPRESA
          LEFT JOIN ORVEK_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = P.CODIGO_EMPRESA
         WHERE P.SITUACAO IN ('E', 'A')
           AND P.SEQUENCIAL_ROMANEIO IS NULL
           AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND P.DATA_EMISSAO < TRUNC(SYSDATE)))"));
    pendentes.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
    pendentes.Open();
    if (pendentes.IsEmpty()) return;
    QString aviso = QStringLiteral(
        "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para "
        "atualizar as infromações.");
    // The sentence about cancellation is added only for a company that cancels orders
    // automatically; otherwise no deadline is mentioned.
    if (Q_Parametros.FieldByName(QStringLiteral("CANCELAR_AUT_PEDIDOS")).AsInteger() == 1)
        aviso += QStringLiteral(" Não havendo atualizações o pedido será cancelado em ") +
                 pendentes.FieldByName(QStringLiteral("DIAS")).AsString() +
                 QStringLiteral(" dias!");
    MessageDlg(aviso, MsgDlgType::mtWarning, mbOK);
}

// The companion of verificaPedidoPedentes, with its own switch: it looks for orders created before
// today whose delivery is still ahead.
void TF_DigitacaoPedido::verificaPedidoEntregaFutura() {
    if (!Q_Parametros.Active()) Q_Parametros.Open();
    if (Q_Parametros.IsEmpty() ||
        Q_Parametros.FieldByName(QStringLiteral("EMITIR_ALERT_PEDIDO_DT_FUTURA")).AsInteger() != 1)
        return;
    frame::LibraryQuery futuras;
    // Only existence matters, so the query selects a constant. TRUNC compares whole days: on the
    // 10th, an order created on the 3rd for the 20th gives a warning, but one for delivery on the
    // 10th does not. An order without a delivery date never matches.
    futuras.SQL().SetText(QStringLiteral(R"(SELECT /*PRG# 0263*/ 1
  FROM ORVEK_VEN.PEDIDO P
  JOIN ORVEK_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
  JOIN ORVEK_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE
  JOIN ORVEK_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE AND F.USERNAME = USER
 WHERE P.SITUACAO IN ('E', 'A')
   AND P.SEQUENCIAL_ROMANEIO IS NULL
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND TRUNC(P.DATA_CRIACAO) < TRUNC(SYSDATE)
   AND TRUNC(P.DATA_ENTREGA) > TRUNC(SYSDATE))"));
    futuras.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
    futuras.Open();
    if (futuras.IsEmpty()) return;
    MessageDlg(
        QStringLiteral("Atenção! Existem pedidos digitados em dias anteriores com data "
                       "entrega futura, verifique os pedidos para evitar futuros problemas!"),
        MsgDlgType::mtWarning, mbOK);
}

}  // namespace orders
