/*
 * Creates, deletes and queries payment links of orders and cancels card transactions at a checkout
 * service, recording each outcome in the database. The public operations run through Executa,
 * which reads and checks the order, builds the request, renews an expired access token, sends the
 * request and gives the reply to a GravarRetorno method. Failures travel as exceptions and reach
 * the caller as text, "OK" meaning success. The operations build on each other through the order's
 * row: creation stores the link id that deletion and query need, and a query stores the order
 * number that cancellation puts in its path.
 */
#include "orders/checkout/TCieloCheckout.h"

#include "orders/checkout/TLumenoCheckoutConn.h"
#include "platform/core/Clock.h"
#include "platform/core/Conversions.h"
#include "platform/data/Query.h"
#include "platform/net/Iso8601.h"
#include "platform/net/Json.h"
#include "platform/net/PercentEncoding.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace orders {

namespace {

namespace net = platform::net;
using platform::data::Query;

// A failure of the operation: its message becomes the operation's result.
struct Falha : std::runtime_error {
    // The message is held as UTF-8 and Executa reads what() back with fromUtf8, so accented text
    // survives the trip; both ends have to keep the same encoding.
    explicit Falha(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

const QString kRetornoVazio = QStringLiteral("Retorno da API vazio. Por favor verifique.");
const QString kSemLink = QStringLiteral("ID Link Checkout Cielo não localizado, Verifique.");

// An amount (a weight) in cents (grams), as the database writes it: the number in the mask
// with every "." and "," taken out.
QString emCentavos(const QString& coluna, const char* mascara) {
    // Dropping the separators shifts the number by the mask's decimals: 1234.5 with D00 is written
    // 1.234,50 and becomes 123450 cents, 12.345 kg with D000 becomes 12345 grams. Both characters
    // are removed, so it does not matter which of them the session uses for decimals.
    return QStringLiteral("REPLACE(REPLACE(TO_CHAR(%1, '%2'), '.', ''), ',', '')")
        .arg(coluna, QLatin1String(mascara));
}

// The item's weight in kilograms; `expedidoConta`: whether a dispatched item counts its
// dispatched weight.
QString pesoItem(const QString& expedidoConta) {
    // Where the condition holds, the dispatched weight counts, or QUANTIDADE when that weight is
    // empty or zero. Otherwise an item sold by unit ('U') is estimated: 10 pieces with an average
    // stock weight of 1.2 make 12, the product's net weight standing in for a missing average.
    // Other items count their QUANTIDADE as it is.
    return QStringLiteral(
               "CASE WHEN %1 THEN (CASE WHEN NVL(I.QUANTIDADE_PESO, 0) = 0 THEN I.QUANTIDADE "
               "ELSE I.QUANTIDADE_PESO END) "
               "WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, "
               "NVL(P.PESO_LIQUIDO, 0)) ELSE I.QUANTIDADE END")
        .arg(expedidoConta);
}

// The item's value, rounded to cents.
const QString kValorItem = QStringLiteral(
    "ROUND(I.VALOR_UNITARIO * CASE "
    "WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) = "
    "'KG' THEN (CASE WHEN I.EXPEDIDO = 1 AND NVL(I.QUANTIDADE_PESO, 0) <> 0 THEN "
    "I.QUANTIDADE_PESO ELSE I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, NVL(P.PESO_LIQUIDO, 0)) END) "
    "WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN (CASE WHEN I.EXPEDIDO = 1 AND "
    "NVL(I.QUANTIDADE_EXPEDIDO, 0) <> 0 THEN I.QUANTIDADE_EXPEDIDO ELSE I.QUANTIDADE END) "
    "ELSE (CASE WHEN I.EXPEDIDO = 1 AND NVL(I.QUANTIDADE_PESO, 0) <> 0 THEN I.QUANTIDADE_PESO "
    "ELSE I.QUANTIDADE END) END, 2)");

// Empty or unreadable text counts as 0, so an order id that is no number is looked up as order 0.
double numero(const QString& texto) {
    return platform::core::StrToFloatDef(texto.trimmed(), 0);
}

// Gives nothing both for text that is not JSON and for JSON whose top level is something else,
// such as an array. getCamposJsonString takes that as an empty answer, while objetoOuFalha turns
// it into a Falha.
std::optional<net::JsonObject> objeto(const QString& retorno) {
    const std::optional<net::JsonValue> lido = net::parseJson(retorno);
    if (!lido || !lido->isObject()) return std::nullopt;
    return lido->toObject();
}

net::JsonObject objetoOuFalha(const QString& retorno) {
    std::optional<net::JsonObject> lido = objeto(retorno);
    if (!lido) throw Falha(QStringLiteral("Retorno da API inválido: não é um objeto JSON."));
    return *lido;
}

// The reference points into `o`, so that object has to outlive its use; callers that hold on to
// the reference keep the parsed reply in a local.
const net::JsonValue& membro(const net::JsonObject& o, const QString& nome) {
    const net::JsonValue* valor = o.find(nome);
    if (!valor) throw Falha(QStringLiteral("Retorno da API sem o campo \"%1\".").arg(nome));
    return *valor;
}

// A missing field and a non-integer one raise different messages, both naming the field, so the
// text the caller gets tells the two apart.
qint64 inteiro(const net::JsonObject& o, const QString& nome) {
    const std::optional<qint64> valor = membro(o, nome).toInteger();
    if (!valor)
        throw Falha(QStringLiteral("Retorno da API com o campo \"%1\" não inteiro.").arg(nome));
    return *valor;
}

// The service writes its times in ISO 8601; they are kept as the service's clock reads them.
QDateTime horario(const QString& texto, const QString& nome) {
    // Only the date and time of day are taken over and then labelled as local time: the 10:00 that
    // parseIso8601 reads stays 10:00.
    const std::optional<QDateTime> lido = net::parseIso8601(texto);
    if (!lido) throw Falha(QStringLiteral("Retorno da API com o campo \"%1\" inválido.").arg(nome));
    return QDateTime(lido->date(), lido->time(), Qt::LocalTime);
}

// Token expiry, link validity and history dates all take the time from here, so they can be
// compared with each other; AutorizacaoVigente compares with the database's SYSDATE instead.
QDateTime agora() {
    return platform::core::Clock::now();
}

}  // namespace

// What LePedido reads once for the whole operation. Amounts and weight stay digit texts in cents
// and grams because the request carries them in that form; where they have to be compared, numero
// converts them.
struct TCieloCheckout::Pedido {
    double sequencial = 0;
    QString numeroPedido;
    QString idLink;
    // The service's order number, stored by GravarRetornoConsultaPagamentos and placed in the path
    // of a cancellation.
    QString orderNumberLink;
    // 'C' makes Executa refuse a further cancellation.
    QString cartaoSituacao;
    // Executa goes on only when this is 1.
    int tipoIntegracaoApi = 0;
    QString idIntegracaoApi;
    QString valorTotal;
    QString peso;
    // Value of the order's newest history row; zero when there is no row or the row has no value,
    // as after a deletion.
    QString valorEnviado;
    // Sum of the receivable titles tied to the order. Without titles it equals valorEnviado, which
    // makes a cancellation a full one.
    QString valorTotalNota;
    QString descricaoProdutos;
};

TCieloCheckout::TCieloCheckout(platform::ui::Component* owner) : platform::ui::Component(owner) {
    SetName(QStringLiteral("CieloCheckout"));
}

// Like the three operations that follow, only names its Operacao; Executa does the work, returns
// "OK" or the text of the failure, and leaves the service's reply in AJsonRetorno.
QString TCieloCheckout::CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    return Executa(Operacao::Criar, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    return Executa(Operacao::Excluir, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno) {
    return Executa(Operacao::Consultar, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno) {
    return Executa(Operacao::Cancelar, AIdPedido, AJsonRetorno);
}

// Two queries fill the order: one row of card and amount data, then the item lines for the
// description. The first computes its amounts in an inner SELECT, so that the outer one can format
// them by name and let VALOR_TOTAL_NOTA fall back on VALOR_ENVIADO. An order whose charge type has
// no ESPECIE_COBRANCA row yields nothing and is reported as not found.
TCieloCheckout::Pedido TCieloCheckout::LePedido(TLumenoCheckoutConn& conexao,
                                                const QString& AIdPedido) {
    Pedido pedido;
    pedido.sequencial = numero(AIdPedido);
    auto query = conexao.NovaQuery();
    query->SQL().Add(QStringLiteral(
        "SELECT NUMERO_PEDIDO, ID_LINK, ORDER_NUMBER_LINK, CARTAO_SITUACAO, TIPO_INTEGRACAO_API, "
        "ID_INTEGRACAO_API,"));
    query->SQL().Add(emCentavos(QStringLiteral("VALOR_TOTAL"), "fm999G999G999D00") +
                     QStringLiteral(" VALOR_TOTAL,"));
    query->SQL().Add(emCentavos(QStringLiteral("PESO"), "fm999G999G999D000") +
                     QStringLiteral(" PESO,"));
    query->SQL().Add(emCentavos(QStringLiteral("VALOR_ENVIADO"), "fm999G999G999D00") +
                     QStringLiteral(" VALOR_ENVIADO,"));
    query->SQL().Add(
        emCentavos(QStringLiteral("NVL(VALOR_TOTAL_NOTA, VALOR_ENVIADO)"), "fm999G999G999D00") +
        QStringLiteral(" VALOR_TOTAL_NOTA"));
    query->SQL().Add(
        QStringLiteral("FROM (SELECT PD.NUMERO_PEDIDO, PD.ID_LINK, "
                       "PD.ORDER_NUMBER_LINK, PD.CARTAO_SITUACAO, "
                       "EC.TIPO_INTEGRACAO_API, EC.ID_INTEGRACAO_API,"));
    // This becomes the price of a new link. On creation Executa runs AtualizarPercPreAutorizacao
    // before this query, so the value is read after that update.
    query->SQL().Add(
        QStringLiteral("NVL(ORVEK_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO("
                       "PD.SEQUENCIAL_PEDIDO), 0) VALOR_TOTAL,"));
    query->SQL().Add(QStringLiteral("NVL((SELECT SUM(") +
                     pesoItem(QStringLiteral("I.EXPEDIDO = 1")) +
                     QStringLiteral(") FROM ORVEK_VEN.ITEM_PEDIDO I, ORVEK_VEN.PRODUTO P WHERE "
                                    "P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND "
                                    "I.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO), 0) PESO,"));
    // The newest row is the one with the highest id, which relies on kInsereHistorico drawing its
    // ids from a sequence. Its VALOR counts whatever its OPERACAO is.
    query->SQL().Add(QStringLiteral(
        "NVL((SELECT H.VALOR FROM ORVEK_VEN.HISTORICO_TRANSACAO_CARTAO H WHERE "
        "H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO) FROM "
        "ORVEK_VEN.HISTORICO_TRANSACAO_CARTAO H2 WHERE H2.SEQUENCIAL_PEDIDO = "
        "PD.SEQUENCIAL_PEDIDO)), 0) VALOR_ENVIADO,"));
    // SUM over no titles is NULL, and that NULL triggers the fallback in the outer SELECT. Turning
    // it into 0 here would make an order without titles look like one invoiced at zero.
    query->SQL().Add(QStringLiteral(
        "(SELECT SUM(T.VALOR) FROM ORVEK_FIN.TITULO_RECEBER T, "
        "ORVEK_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_TITULO_RECEBER = "
        "T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO) "
        "VALOR_TOTAL_NOTA"));
    query->SQL().Add(QStringLiteral("FROM ORVEK_VEN.PEDIDO PD, ORVEK_FIN.ESPECIE_COBRANCA EC"));
    query->SQL().Add(QStringLiteral("WHERE EC.ID_ESPECIE_COBRANCA = PD.ID_ESPECIE_COBRANCA"));
    query->SQL().Add(QStringLiteral("AND PD.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"));
    query->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetAsFloat(pedido.sequencial);
    query->Open();
    if (query->IsEmpty()) throw Falha(QStringLiteral("Pedido não foi encontrado, Verifique."));
    pedido.numeroPedido = query->FieldByName(QStringLiteral("NUMERO_PEDIDO")).AsString();
    pedido.idLink = query->FieldByName(QStringLiteral("ID_LINK")).AsString();
    pedido.orderNumberLink = query->FieldByName(QStringLiteral("ORDER_NUMBER_LINK")).AsString();
    pedido.cartaoSituacao = query->FieldByName(QStringLiteral("CARTAO_SITUACAO")).AsString();
    pedido.tipoIntegracaoApi =
        static_cast<int>(query->FieldByName(QStringLiteral("TIPO_INTEGRACAO_API")).AsInteger());
    pedido.idIntegracaoApi = query->FieldByName(QStringLiteral("ID_INTEGRACAO_API")).AsString();
    pedido.valorTotal = query->FieldByName(QStringLiteral("VALOR_TOTAL")).AsString();
    pedido.peso = query->FieldByName(QStringLiteral("PESO")).AsString();
    pedido.valorEnviado = query->FieldByName(QStringLiteral("VALOR_ENVIADO")).AsString();
    pedido.valorTotalNota = query->FieldByName(QStringLiteral("VALOR_TOTAL_NOTA")).AsString();

    // The items' description, joined here rather than by an aggregate of the database, which
    // refuses texts beyond 4 000 bytes: the link takes its first 512 characters.
    auto itens = conexao.NovaQuery();
    // The closing "|" is needed by the join below, which uses it to drop the commas. The
    // dispatched weight counts here only for items with EMBALAGEM 'L', a narrower condition than
    // in PESO, so the weights shown need not add up to the order's weight.
    itens->SQL().Add(QStringLiteral("SELECT RPAD(NVL(SUBSTR(P.DESCRICAO, 1, 20), ' '), 20, ' ') || "
                                    "' - ' || TO_CHAR(") +
                     pesoItem(QStringLiteral("I.EXPEDIDO = 1 AND I.EMBALAGEM = 'L'")) +
                     QStringLiteral(", '9G999D000') || '(KG) - ' || TO_CHAR(") + kValorItem +
                     QStringLiteral(", 'L999G999D00') || '|' TEXTO"));
    itens->SQL().Add(QStringLiteral("FROM ORVEK_VEN.ITEM_PEDIDO I, ORVEK_VEN.PRODUTO P"));
    itens->SQL().Add(QStringLiteral("WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"));
    itens->SQL().Add(QStringLiteral("AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    itens->SQL().Add(QStringLiteral("ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"));
    itens->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetAsFloat(pedido.sequencial);
    itens->Open();
    QStringList textos;
    while (!itens->Eof()) {
        textos << itens->FieldByName(QStringLiteral("TEXTO")).AsString();
        itens->Next();
    }
    // Each text ends in "|", so joining gives "a|,b|" and the replacement leaves "a|b|". The cut
    // to 512 characters comes before the commas are removed, so a long list ends up somewhat
    // shorter than 512.
    pedido.descricaoProdutos =
        textos.join(QLatin1Char(',')).left(512).replace(QStringLiteral("|,"), QStringLiteral("|"));
    return pedido;
}

// The block commits by itself, so its update stays in place even when a later step of the creation
// fails. An empty or "0" id skips it without an error.
void TCieloCheckout::AtualizarPercPreAutorizacao(TLumenoCheckoutConn& conexao,
                                                 const QString& AIdPedido) {
    if (AIdPedido.isEmpty() || AIdPedido == QLatin1String("0")) return;
    auto query = conexao.NovaQuery();
    query->SQL().Add(QStringLiteral("BEGIN"));
    query->SQL().Add(QStringLiteral(
        "orvek_ven.pkg_pedido.atualiza_perc_pre_autorizacao(:p_sequencial_pedido);"));
    query->SQL().Add(QStringLiteral("COMMIT;"));
    query->SQL().Add(QStringLiteral("END;"));
    query->ParamByName(QStringLiteral("p_sequencial_pedido")).SetAsFloat(numero(AIdPedido));
    query->ExecSQL();
}

// Works on a connection of its own, apart from the one Executa holds. A failed request comes back
// as text, while an unsuccessful status or an incomplete reply raises Falha, which passes through
// ValidarToken to Executa. `token` and `validade` count only after "OK".
QString TCieloCheckout::GerarToken(const QString& idApi, const QString& AIdPedido, QString& token,
                                   QDateTime& validade) {
    TLumenoCheckoutConn conexao(nullptr);
    int status = 0;
    QString retorno;
    QString resultado = QStringLiteral("OK");
    try {
        // With the Token resource disabled no request is sent: `resultado` stays "OK" but `status`
        // stays 0, which the range check below rejects.
        if (conexao.RecursoHabilitado(idApi, QStringLiteral("Token"))) {
            const QString servico = conexao.RetornaNomeServico(idApi, QStringLiteral("Token"));
            // Not logged: the reply carries the new token.
            resultado = conexao.RequestJson(
                idApi, QStringLiteral("I"), servico, QString(), AIdPedido, net::JsonObject(),
                QString(), status, retorno, QStringLiteral("I"), TAutenticacao::BASIC, false, true);
        }
    } catch (const std::exception& erro) {
        resultado = QString::fromUtf8(erro.what());
    }
    if (resultado != QLatin1String("OK")) return resultado;
    if (status < 200 || status > 299)
        throw Falha(QStringLiteral("Falha ao gerar o Token de Autenticação."));
    const net::JsonObject resposta = objetoOuFalha(retorno);
    token = membro(resposta, QStringLiteral("access_token")).toText();
    const qint64 segundos = inteiro(resposta, QStringLiteral("expires_in"));
    // Read only for its presence: a reply without token_type is refused although the value is not
    // used.
    membro(resposta, QStringLiteral("token_type"));
    // expires_in counts seconds and addMSecs milliseconds: 1200 becomes 1,200,000, an expiry 20
    // minutes from now.
    validade = agora().addMSecs(segundos * 1000);
    return resultado;
}

// A stored token is kept while its expiry lies ahead; a missing expiry counts as expired. The new
// token is not handed back to Executa but written to the INTEGRACAO_API row, which is shared by
// the orders that use the same integration.
void TCieloCheckout::ValidarToken(TLumenoCheckoutConn& conexao, const QString& idApi,
                                  const QString& AIdPedido) {
    const TLumenoCheckoutConn::DadosAPI dados = conexao.LeDadosAPI(idApi);
    if (dados.validadeToken.isValid() && dados.validadeToken > agora()) return;
    QString token;
    QDateTime validade;
    if (GerarToken(idApi, AIdPedido, token, validade) != QLatin1String("OK")) return;
    auto query = conexao.NovaQuery();
    query->SQL().Add(
        QStringLiteral("UPDATE ORVEK_MAT.INTEGRACAO_API SET TOKEN = :TOKEN, "
                       "VALIDADE_TOKEN = :VALIDADE_TOKEN"));
    query->SQL().Add(QStringLiteral("WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API"));
    query->ParamByName(QStringLiteral("TOKEN")).SetAsString(token);
    query->ParamByName(QStringLiteral("VALIDADE_TOKEN")).SetAsDateTime(validade);
    query->ParamByName(QStringLiteral("ID_INTEGRACAO_API")).SetAsString(idApi);
    query->ExecSQL();
}

// Only 'A' rows count, the ones GravarRetornoLink writes when a link is created, and the latest of
// their expiry dates decides; the order's delivery date stands in when none of them has one.
// Without an 'A' row the GROUP BY returns no row, which reads as not valid.
bool TCieloCheckout::AutorizacaoVigente(TLumenoCheckoutConn& conexao, double pedido) {
    auto query = conexao.NovaQuery();
    query->SQL().Add(
        QStringLiteral("SELECT CASE WHEN NVL(MAX(TRUNC(H.VIGENCIA_AUTORIZACAO)),"
                       "P.DATA_ENTREGA) >= SYSDATE THEN 1 ELSE 0 END VIGENTE"));
    query->SQL().Add(
        QStringLiteral("FROM ORVEK_VEN.HISTORICO_TRANSACAO_CARTAO H, ORVEK_VEN.PEDIDO P"));
    query->SQL().Add(QStringLiteral("WHERE H.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"));
    query->SQL().Add(QStringLiteral("AND H.OPERACAO = 'A'"));
    query->SQL().Add(QStringLiteral("AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    query->SQL().Add(QStringLiteral("GROUP BY P.DATA_ENTREGA"));
    query->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetAsFloat(pedido);
    query->Open();
    return !query->IsEmpty() && query->FieldByName(QStringLiteral("VIGENTE")).AsInteger() == 1;
}

namespace {

// One history row, and the order's card columns, in one block.
struct Registro {
    // 'A' for a created link, 'P' for a paid or authorised payment, 'C' for one denied, expired,
    // charged back or cancelled and for a deleted link.
    QString operacao;
    QDateTime dataEvento;
    QDateTime vigencia;
    // Left empty it is stored as NULL, which keeps a deletion apart from an amount of 0 in the
    // table.
    std::optional<double> valor;
    // Uses the numbering of StatusTransacaoCodigo: creation writes 1 (pending), deletion 5
    // (cancelled).
    int status = 0;
    QString link;
};

// Ends in a semicolon because it runs as one statement inside a BEGIN ... END block.
// :SEQUENCIAL_PEDIDO is shared with the UPDATE in the same block and is bound by the caller;
// ligaHistorico binds the rest.
const QString kInsereHistorico = QStringLiteral(
    "INSERT INTO ORVEK_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, "
    "SEQUENCIAL_PEDIDO, OPERACAO, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, "
    "LINK_PREAUTORIZACAO) VALUES (ORVEK_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, "
    ":SEQUENCIAL_PEDIDO, :OPERACAO, :DATA, :DATA_EVENTO, :VIGENCIA, :VALOR, :STATUS, :LINK);");

// Binds the history row's values once the block's text is complete.
void ligaHistorico(Query& query, const Registro& r) {
    query.ParamByName(QStringLiteral("OPERACAO")).SetAsString(r.operacao);
    // DATA is the moment of writing, DATA_EVENTO the moment the caller gives, which for a payment
    // query is the creation time the service reports.
    query.ParamByName(QStringLiteral("DATA")).SetAsDateTime(agora());
    query.ParamByName(QStringLiteral("DATA_EVENTO")).SetAsDateTime(r.dataEvento);
    platform::data::Param& vigencia = query.ParamByName(QStringLiteral("VIGENCIA"));
    if (r.vigencia.isValid()) {
        vigencia.SetAsDateTime(r.vigencia);
    } else {
        vigencia.Clear();
    }
    platform::data::Param& valor = query.ParamByName(QStringLiteral("VALOR"));
    if (r.valor) {
        valor.SetAsFloat(*r.valor);
    } else {
        valor.Clear();
    }
    query.ParamByName(QStringLiteral("STATUS")).SetAsInteger(r.status);
    platform::data::Param& link = query.ParamByName(QStringLiteral("LINK"));
    if (r.link.isEmpty()) {
        link.Clear();
    } else {
        link.SetAsString(r.link);
    }
}

// Clearing the parameter is how a caller empties a column, such as ID_LINK on deletion, or leaves
// it as it was where the SQL wraps the parameter in NVL, as for SITUACAO in GravarRetornoLink.
void textoOuNulo(platform::data::Param& param, const QString& texto) {
    if (texto.isEmpty()) {
        param.Clear();
    } else {
        param.SetAsString(texto);
    }
}

}  // namespace

// Serves creation and deletion. On creation the whole reply is read before the block is built, so
// an incomplete one raises with the order untouched. On deletion the reply is not looked at, and
// the link's id and address are set to NULL.
void TCieloCheckout::GravarRetornoLink(TLumenoCheckoutConn& conexao, double pedido,
                                       const QString& retorno, bool criacao) {
    QString idLink;
    QString url;
    Registro registro;
    registro.dataEvento = agora();
    if (criacao) {
        if (retorno.isEmpty()) throw Falha(kRetornoVazio);
        const net::JsonObject resposta = objetoOuFalha(retorno);
        idLink = membro(resposta, QStringLiteral("id")).toText();
        url = membro(resposta, QStringLiteral("shortUrl")).toText();
        const qint64 preco = inteiro(resposta, QStringLiteral("price"));
        const net::JsonValue* expira = resposta.find(QStringLiteral("expirationDate"));
        // Without an expirationDate the link counts as valid for kHorasValidade hours from now; a
        // date that is present but unreadable raises.
        registro.vigencia = expira ? horario(expira->toText(), QStringLiteral("expirationDate"))
                                   : agora().addSecs(qint64{kHorasValidade} * 3600);
        registro.operacao = QStringLiteral("A");
        // The reply's price is in cents: 15990 is stored as 159.90.
        registro.valor = static_cast<double>(preco) / 100.0;
        registro.status = 1;
        registro.link = url;
    } else {
        registro.operacao = QStringLiteral("C");
        registro.status = 5;
    }
    auto query = conexao.NovaQuery();
    // Order and history change in one block, so a failing INSERT also undoes the UPDATE.
    query->SQL().Add(QStringLiteral("BEGIN"));
    query->SQL().Add(QStringLiteral(
        "UPDATE ORVEK_VEN.PEDIDO SET ID_LINK = :ID_LINK, URL_LINK = :URL_LINK, SITUACAO = "
        "NVL(:SITUACAO, SITUACAO), CARTAO_SITUACAO = :CARTAO_SITUACAO WHERE SEQUENCIAL_PEDIDO = "
        ":SEQUENCIAL_PEDIDO;"));
    query->SQL().Add(kInsereHistorico);
    if (criacao)
        query->SQL().Add(QStringLiteral(
            "ORVEK_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:SEQUENCIAL_PEDIDO);"));
    query->SQL().Add(QStringLiteral("END;"));
    ligaHistorico(*query, registro);
    query->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetAsFloat(pedido);
    textoOuNulo(query->ParamByName(QStringLiteral("ID_LINK")), idLink);
    textoOuNulo(query->ParamByName(QStringLiteral("URL_LINK")), url);
    // Deletion passes NULL, and the NVL in the UPDATE then keeps the SITUACAO the order already
    // has.
    textoOuNulo(query->ParamByName(QStringLiteral("SITUACAO")),
                criacao ? QStringLiteral("E") : QString());
    query->ParamByName(QStringLiteral("CARTAO_SITUACAO"))
        .SetAsString(criacao ? QStringLiteral("P") : QStringLiteral("C"));
    query->ExecSQL();
}

// Only the first element of "orders" is recorded; an empty list writes nothing and Executa still
// returns "OK". The fields are read before the status is judged, so a reply without a price raises
// even for a pending payment.
void TCieloCheckout::GravarRetornoConsultaPagamentos(TLumenoCheckoutConn& conexao, double pedido,
                                                     const QString& retorno) {
    if (retorno.isEmpty()) throw Falha(kRetornoVazio);
    const net::JsonObject resposta = objetoOuFalha(retorno);
    const net::JsonValue& pedidos = membro(resposta, QStringLiteral("orders"));
    if (!pedidos.isArray())
        throw Falha(QStringLiteral("Retorno da API com o campo \"orders\" inválido."));
    if (pedidos.toArray().isEmpty()) return;
    const net::JsonValue& primeiro = pedidos.toArray().at(0);
    if (!primeiro.isObject())
        throw Falha(QStringLiteral("Retorno da API com o campo \"orders\" inválido."));
    const QString orderNumber = membro(primeiro.toObject(), QStringLiteral("orderNumber")).toText();
    const net::JsonValue& pagamento = membro(primeiro.toObject(), QStringLiteral("payment"));
    if (!pagamento.isObject())
        throw Falha(QStringLiteral("Retorno da API com o campo \"payment\" inválido."));
    const net::JsonObject& p = pagamento.toObject();
    const QDateTime criado =
        horario(membro(p, QStringLiteral("createdDate")).toText(), QStringLiteral("createdDate"));
    const QString status = membro(p, QStringLiteral("status")).toText();
    const qint64 preco = inteiro(p, QStringLiteral("price"));

    const int codigo = StatusTransacaoCodigo(status);
    QString situacao;
    QString cartao;
    Registro registro;
    switch (codigo) {
        // Paid (2) and authorised (7) have the same effect on the order.
        case 2:
        case 7:
            situacao = QStringLiteral("A");
            cartao = QStringLiteral("A");
            registro.operacao = QStringLiteral("P");
            break;
        // Denied differs from the group below only in the card state, 'R' instead of 'C'.
        case 3:
            situacao = QStringLiteral("C");
            cartao = QStringLiteral("R");
            registro.operacao = QStringLiteral("C");
            break;
        case 4:
        case 5:
        case 8:
            situacao = QStringLiteral("C");
            cartao = QStringLiteral("C");
            registro.operacao = QStringLiteral("C");
            break;
        // Reached by 1 (pending), 6 (not finished) and 0 (unknown text): the order keeps its state
        // and gets no history row, so the query can be repeated until the payment settles.
        default:
            return;
    }
    registro.dataEvento = criado;
    registro.vigencia = agora().addSecs(qint64{kHorasValidade} * 3600);
    // Through the history row this becomes valorEnviado at the next LePedido, the amount a
    // cancellation is measured against.
    registro.valor = static_cast<double>(preco) / 100.0;
    registro.status = codigo;

    auto query = conexao.NovaQuery();
    query->SQL().Add(QStringLiteral("BEGIN"));
    query->SQL().Add(QStringLiteral("ORVEK.PKG_RPL.ENABLE_REPLICATION_MODE;"));
    // An empty orderNumber keeps the stored one through NVL, since a later cancellation needs it
    // for its path.
    query->SQL().Add(QStringLiteral(
        "UPDATE ORVEK_VEN.PEDIDO SET ORDER_NUMBER_LINK = NVL(:ORDER_NUMBER, ORDER_NUMBER_LINK), "
        "SITUACAO = :SITUACAO, CARTAO_SITUACAO = :CARTAO_SITUACAO, DATA_ALTERACAO = :AGORA WHERE "
        "SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;"));
    query->SQL().Add(kInsereHistorico);
    query->SQL().Add(QStringLiteral("COMMIT;"));
    query->SQL().Add(QStringLiteral("ORVEK.PKG_RPL.DISABLE_REPLICATION_MODE;"));
    query->SQL().Add(QStringLiteral("END;"));
    ligaHistorico(*query, registro);
    query->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetAsFloat(pedido);
    textoOuNulo(query->ParamByName(QStringLiteral("ORDER_NUMBER")), orderNumber);
    query->ParamByName(QStringLiteral("SITUACAO")).SetAsString(situacao);
    query->ParamByName(QStringLiteral("CARTAO_SITUACAO")).SetAsString(cartao);
    query->ParamByName(QStringLiteral("AGORA")).SetAsDateTime(agora());
    query->ExecSQL();
}

// The amount comes from the order, not from the reply: Executa passes the invoice total in cents,
// so 12000 is stored as 120.00. A status outside 1 to 8 writes nothing and raises nothing.
void TCieloCheckout::GravarRetornoTransacao(TLumenoCheckoutConn& conexao, double pedido,
                                            const QString& retorno, qint64 valorCentavos) {
    if (retorno.isEmpty()) throw Falha(kRetornoVazio);
    const qint64 status = inteiro(objetoOuFalha(retorno), QStringLiteral("status"));
    if (status < 1 || status > 8) return;
    Registro registro;
    registro.operacao = QStringLiteral("C");
    registro.dataEvento = agora();
    registro.valor = static_cast<double>(valorCentavos) / 100.0;
    registro.status = static_cast<int>(status);
    auto query = conexao.NovaQuery();
    query->SQL().Add(QStringLiteral("BEGIN"));
    // This 'C' is the state Executa checks before a cancellation, so a second attempt ends before
    // a request is built.
    query->SQL().Add(
        QStringLiteral("UPDATE ORVEK_VEN.PEDIDO SET CARTAO_SITUACAO = 'C' WHERE "
                       "SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;"));
    query->SQL().Add(kInsereHistorico);
    query->SQL().Add(QStringLiteral("END;"));
    ligaHistorico(*query, registro);
    query->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetAsFloat(pedido);
    query->ExecSQL();
}

// No exception leaves this method; whatever fails becomes the returned text. When recording fails
// after a successful request, the reply is still in AJsonRetorno, so the caller can see what the
// service answered.
QString TCieloCheckout::Executa(Operacao operacao, const QString& AIdPedido,
                                QString& AJsonRetorno) {
    QString resultado = QStringLiteral("OK");
    // Emptied first, so that a failure before the request cannot leave the reply of an earlier
    // call behind.
    AJsonRetorno.clear();
    try {
        TLumenoCheckoutConn conexao(nullptr);
        if (operacao == Operacao::Criar) AtualizarPercPreAutorizacao(conexao, AIdPedido);
        const Pedido pedido = LePedido(conexao, AIdPedido);
        if (pedido.tipoIntegracaoApi != 1)
            throw Falha(QStringLiteral(
                "Espécie de Cobrança não configurada para Checkout Cielo, Verifique."));

        QString recurso;
        QString letra;
        QString parametro;
        net::JsonObject corpo;
        bool verificaVigencia = false;
        switch (operacao) {
            case Operacao::Criar: {
                recurso = QStringLiteral("CriarLinkPagamento");
                letra = QStringLiteral("I");
                net::JsonObject frete;
                frete.append(QStringLiteral("type"), "Free");
                // Price and weight go out as digit texts, 123450 for 1234.50 and 12345 for 12.345
                // kg, whereas the price in the reply has to be an integer. Order 77 is named
                // "Pedido (77)", with "Pedido77" as its SoftDescriptor.
                corpo = net::JsonObject{
                    {QStringLiteral("Type"), "Asset"},
                    {QStringLiteral("name"),
                     QStringLiteral("Pedido (") + pedido.numeroPedido + QLatin1Char(')')},
                    {QStringLiteral("description"), pedido.descricaoProdutos},
                    {QStringLiteral("showDescription"), "true"},
                    {QStringLiteral("price"), pedido.valorTotal},
                    {QStringLiteral("weight"), pedido.peso},
                    {QStringLiteral("shipping"), frete},
                    {QStringLiteral("SoftDescriptor"),
                     QStringLiteral("Pedido") + pedido.numeroPedido}};
                break;
            }
            case Operacao::Excluir:
                if (pedido.idLink.trimmed().isEmpty()) throw Falha(kSemLink);
                recurso = QStringLiteral("ExcluirLinkPagamento");
                letra = QStringLiteral("D");
                parametro = net::encodePathSegment(pedido.idLink);
                break;
            case Operacao::Consultar:
                if (pedido.idLink.trimmed().isEmpty()) throw Falha(kSemLink);
                recurso = QStringLiteral("ConsultarPagamentoIDLink");
                letra = QStringLiteral("G");
                // The suffix is added after the encoding; encoded together with the id, its slash
                // would become %2F and no longer divide the path.
                parametro = net::encodePathSegment(pedido.idLink) + QStringLiteral("/payments");
                verificaVigencia = true;
                break;
            case Operacao::Cancelar:
                if (pedido.cartaoSituacao == QLatin1String("C"))
                    throw Falha(QStringLiteral(
                        "A Transação já está cancelado no sistema Cielo, Verifique."));
                // Both sides are cents. An order without titles passes because the two are equal,
                // while 10000 sent against 12000 invoiced is refused before a request is made.
                if (numero(pedido.valorEnviado) < numero(pedido.valorTotalNota))
                    throw Falha(QStringLiteral(
                        "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento "
                        "Cartão de Crédito, Verifique."));
                recurso = QStringLiteral("CancelarTransacao");
                letra = QStringLiteral("U");
                // Equal amounts cancel without naming an amount; otherwise the invoice total goes
                // along, so 15000 sent and 12000 invoiced give "/void?amount=12000".
                parametro = net::encodePathSegment(pedido.orderNumberLink) +
                            (numero(pedido.valorEnviado) == numero(pedido.valorTotalNota)
                                 ? QStringLiteral("/void")
                                 : QStringLiteral("/void?amount=") + pedido.valorTotalNota);
                break;
        }

        try {
            // With the resource disabled nothing is sent: `resultado` stays "OK" and the reply
            // empty, and creation, query and cancellation then end with kRetornoVazio when they
            // try to record it.
            if (conexao.RecursoHabilitado(pedido.idIntegracaoApi, recurso)) {
                // Only a query asks the database about the authorisation; the other operations
                // pass true, together with verificaVigencia false.
                const bool vigente = operacao == Operacao::Consultar
                                         ? AutorizacaoVigente(conexao, pedido.sequencial)
                                         : true;
                // Has to come before the request, which goes out with OAUTH2: this call renews the
                // integration's stored token if it has expired.
                ValidarToken(conexao, pedido.idIntegracaoApi, AIdPedido);
                const QString servico = conexao.RetornaNomeServico(pedido.idIntegracaoApi, recurso);
                int status = 0;
                resultado = conexao.RequestJson(
                    pedido.idIntegracaoApi, letra, servico, recurso, AIdPedido, corpo, parametro,
                    status, AJsonRetorno, letra, TAutenticacao::OAUTH2, verificaVigencia, vigente);
            }
        } catch (const std::exception& erro) {
            return QString::fromUtf8(erro.what());
        }

        // Any other text skips the recording, so the order and its history stay as they were when
        // the request failed.
        if (resultado == QLatin1String("OK")) {
            switch (operacao) {
                case Operacao::Criar:
                    GravarRetornoLink(conexao, pedido.sequencial, AJsonRetorno, true);
                    break;
                case Operacao::Excluir:
                    GravarRetornoLink(conexao, pedido.sequencial, AJsonRetorno, false);
                    break;
                case Operacao::Consultar:
                    GravarRetornoConsultaPagamentos(conexao, pedido.sequencial, AJsonRetorno);
                    break;
                case Operacao::Cancelar:
                    // The invoice total is a text of whole cents, so the conversion to an integer
                    // loses nothing.
                    GravarRetornoTransacao(conexao, pedido.sequencial, AJsonRetorno,
                                           static_cast<qint64>(numero(pedido.valorTotalNota)));
                    break;
            }
        }
    } catch (const std::exception& erro) {
        return QString::fromUtf8(erro.what());
    } catch (...) {
        // For exceptions not derived from std::exception, which have no text to pass on.
        return QStringLiteral("Erro inesperado na operação do Checkout Cielo.");
    }
    return resultado;
}

namespace {

// The depth-first search of getCamposJsonString; throws on a step that fails (an array whose
// first element is no object).
void procura(const net::JsonObject& objeto, const QString& chave, QString& achado) {
    // Objects are entered but not matched by their own name, and of an array only the first
    // element is searched. A match with an empty or null value does not end the search: looking
    // for "id" in {"a":{"id":""},"id":"7"} gives "7".
    for (const auto& [nome, valor] : objeto.members()) {
        if (valor.isObject()) {
            procura(valor.toObject(), chave, achado);
        } else if (valor.isArray()) {
            const net::JsonValue& primeiro = valor.toArray().at(0);
            if (!primeiro.isObject()) throw Falha(QStringLiteral("array"));
            procura(primeiro.toObject(), chave, achado);
        } else if (nome.trimmed().compare(chave, Qt::CaseInsensitive) == 0) {
            achado = valor.isNull() ? QString() : valor.toText();
        }
        if (!achado.isEmpty()) return;
    }
}

}  // namespace

// Finds a field by name at any depth procura reaches, ignoring case. An empty result can mean a
// missing field, an empty value or a reply that could not be read; the caller cannot tell them
// apart.
QString TCieloCheckout::getCamposJsonString(const QString& json, const QString& value) {
    QString ascii = json;
    // Replaces characters in names and values alike before parsing, so a value "São" is returned
    // as "S?o".
    for (QChar& ch : ascii) {
        if (ch.unicode() > 127) ch = QLatin1Char('?');
    }
    const std::optional<net::JsonObject> lido = objeto(ascii);
    if (!lido) return {};
    QString achado;
    try {
        procura(*lido, value, achado);
    } catch (...) {
        return {};
    }
    return achado;
}

// The whole text has to match, ignoring case for a to z only: "Paid" becomes "PAID" and gives 2,
// while accented letters are compared as they come. Unknown text gives 0, which
// GravarRetornoConsultaPagamentos leaves unrecorded.
int TCieloCheckout::StatusTransacaoCodigo(const QString& status) {
    QString texto = status;
    for (QChar& ch : texto) {
        // In ASCII a capital lies 32 below its small letter: 'p' is 112 and 'P' is 80.
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ch = QChar(ch.unicode() - 32);
    }
    // Built once, on the first call. GravarRetornoConsultaPagamentos writes these numbers to the
    // history's STATUS column, so renumbering an entry would change what rows already stored mean.
    static const QList<QPair<int, QStringList>> codigos = {
        {1, {QStringLiteral("PENDENTE"), QStringLiteral("PENDING")}},
        {2, {QStringLiteral("PAGO"), QStringLiteral("PAID")}},
        {3, {QStringLiteral("NEGADO"), QStringLiteral("DENIED")}},
        {4, {QStringLiteral("EXPIRADO"), QStringLiteral("EXPIRED")}},
        {5,
         {QStringLiteral("CANCELADO"), QStringLiteral("CANCELED"), QStringLiteral("ANULADO"),
          QStringLiteral("VOIDED")}},
        {6, {QStringLiteral("NÃO FINALIZADO"), QStringLiteral("NOT FINISHED")}},
        {7, {QStringLiteral("AUTORIZADO"), QStringLiteral("AUTHORIZED")}},
        {8, {QStringLiteral("CHARGEBACK")}},
    };
    for (const auto& [codigo, textos] : codigos) {
        if (textos.contains(texto)) return codigo;
    }
    return 0;
}

}  // namespace orders
