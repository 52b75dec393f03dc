#include "orders/history/TF_HistoricoTransacaoPagamento.h"

#include "platform/ui/Create.h"

namespace orders {

using namespace platform::ui;

TF_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento(Component* owner)
    : forms::TF_Single_Form5(owner) {
    SetName(QStringLiteral("F_HistoricoTransacaoPagamento"));
    SetCaption(QStringLiteral("Histórico Transação Pagamento"));
    SetClientWidth(1010);
    SetClientHeight(380);

    Q_HistoricoTransacaoPagamento.SetName(QStringLiteral("Q_HistoricoTransacaoPagamento"));
    Q_HistoricoTransacaoPagamento.SQL().SetText(QStringLiteral(
        "SELECT DECODE(H.OPERACAO, 'A', 'Pré-Autorização Crédito', 'C', 'Cancelamento',\n"
        "              'P', 'Consulta Pré-Autorização', 'F', 'Consulta Faturamento',\n"
        "              'V', 'Captura de Valor', NULL) OPERACAO,\n"
        "       H.DATA,\n"
        "       H.DATA_EVENTO,\n"
        "       H.VIGENCIA_AUTORIZACAO,\n"
        "       H.VALOR,\n"
        "       DECODE(H.STATUS, 1, 'Pendente', 2, 'Pago', 3, 'Negado', 4, 'Expirado',\n"
        "              5, 'Cancelado', 6, 'Não Finalizado', 7, 'Autorizado', 'Chargeback') "
        "STATUS,\n"
        "       M.SIGNIFICADO MOTIVO\n"
        "  FROM ORVEK_VEN.HISTORICO_TRANSACAO_CARTAO H\n"
        "  LEFT JOIN ORVEK_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO M ON M.CODIGO_RESPOSTA = H.MOTIVO\n"
        " WHERE H.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        " ORDER BY H.DATA, H.DATA_EVENTO"));
    DS_HistoricoTransacaoPagamento.SetDataSet(&Q_HistoricoTransacaoPagamento);

    cxGridTransacao = Create<platform::grid::Grid>(this, "cxGridTransacao", this);
    cxGridTransacao->SetAlign(Align::alClient);
    cxGridTransacaoDBTV = cxGridTransacao->CreateTableView(QStringLiteral("cxGridTransacaoDBTV"));
    cxGridTransacaoDBTV->SetDataSource(&DS_HistoricoTransacaoPagamento);
    const struct {
        const char* field;
        const char* caption;
        int width;
    } colunas[] = {
        {"OPERACAO", "Operação", 170},
        {"DATA", "Data", 135},
        {"DATA_EVENTO", "Data Evento", 135},
        {"VIGENCIA_AUTORIZACAO", "Vigência", 135},
        {"VALOR", "Valor", 100},
        {"STATUS", "Status", 110},
        {"MOTIVO", "Motivo", 220},
    };
    for (const auto& c : colunas) {
        cxGridTransacaoDBTV
            ->CreateFieldColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.caption), c.width)
            ->SetReadOnly(true);
    }

    bindEvent(Q_HistoricoTransacaoPagamento.AfterOpen, this,
              &TF_HistoricoTransacaoPagamento::Q_HistoricoTransacaoPagamentoAfterOpen);
}

TF_HistoricoTransacaoPagamento::~TF_HistoricoTransacaoPagamento() {
    cxGridTransacaoDBTV->SetDataSource(nullptr);
}

void TF_HistoricoTransacaoPagamento::SetSequencialPedido(double ASequencialPedido) {
    VSequencialPedido = ASequencialPedido;
}

void TF_HistoricoTransacaoPagamento::FormShow(Component* sender) {
    forms::TF_Single_Form5::FormShow(sender);
    Q_HistoricoTransacaoPagamento.Close();
    Q_HistoricoTransacaoPagamento.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        .SetAsFloat(VSequencialPedido);
    Q_HistoricoTransacaoPagamento.Open();
}

void TF_HistoricoTransacaoPagamento::Q_HistoricoTransacaoPagamentoAfterOpen(
    platform::data::DataSet& dataSet) {
    dataSet.FieldByName(QStringLiteral("VALOR")).SetDisplayFormat(QStringLiteral(",0.00"));
    // The grid took its rows' texts when the query opened: it reads them again with the format.
    cxGridTransacaoDBTV->Refresh();
}

}  // namespace orders
