#pragma once

#include "platform/ui/Component.h"

#include <QDateTime>
#include <QString>

namespace orders {

class TLumenoCheckoutConn;

// Card payment by link through the acquirer's checkout: the link of an order, the payments
// made through it, the void of its transaction and the link's deletion. Each operation reads
// the order on a connection of its own, renews the integration's token when it expired, sends
// one logged request, records the outcome on the order and in its card history, and returns
// "OK" or the first failure's text. None raises.
class TCieloCheckout : public platform::ui::Component {
  public:
    explicit TCieloCheckout(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TCieloCheckout"); }

    QString CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno);
    QString CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno);

    // The text of the first scalar member named `value` (letter case aside) anywhere in the
    // JSON text, searched depth first; empty when there is none or the text is no object.
    QString getCamposJsonString(const QString& json, const QString& value);

    // The status code of a reply's status text (0 for a text not known).
    static int StatusTransacaoCodigo(const QString& status);

    // Hours a link and an authorization stay valid when the service says nothing.
    static constexpr int kHorasValidade = 360;

  private:
    enum class Operacao { Criar, Excluir, Consultar, Cancelar };
    struct Pedido;

    QString Executa(Operacao operacao, const QString& AIdPedido, QString& AJsonRetorno);
    Pedido LePedido(TLumenoCheckoutConn& conexao, const QString& AIdPedido);
    void AtualizarPercPreAutorizacao(TLumenoCheckoutConn& conexao, const QString& AIdPedido);
    void ValidarToken(TLumenoCheckoutConn& conexao, const QString& idApi, const QString& AIdPedido);
    QString GerarToken(const QString& idApi, const QString& AIdPedido, QString& token,
                       QDateTime& validade);
    bool AutorizacaoVigente(TLumenoCheckoutConn& conexao, double pedido);
    void GravarRetornoLink(TLumenoCheckoutConn& conexao, double pedido, const QString& retorno,
                           bool criacao);
    void GravarRetornoConsultaPagamentos(TLumenoCheckoutConn& conexao, double pedido,
                                         const QString& retorno);
    void GravarRetornoTransacao(TLumenoCheckoutConn& conexao, double pedido, const QString& retorno,
                                qint64 valorCentavos);
};

}  // namespace orders
