/*
 * Sends JSON requests to integrations configured in database tables and logs their outcome, over a
 * database connection owned by the component. Queries come from NovaQuery, which connects on first
 * use with the library database's log-on. RequestJson reads the integration's address and
 * credentials, builds and sends the HTTP request, turns failures into error JSON and passes the
 * result to GravarLogIntegracao. The log step closes earlier pending entries for the same
 * resource, operation and key, then inserts the new one. Logging failures are swallowed, so the
 * caller's result depends on the request alone.
 */
#include "orders/checkout/TLumenoCheckoutConn.h"

#include "frame/datamodule/DataModuleLibrary.h"
#include "frame/settings/InstallationSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/Conversions.h"
#include "platform/core/DateTime.h"
#include "platform/data/DataErrors.h"
#include "platform/data/Query.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Iso8601.h"
#include "platform/ui/Create.h"

#include <stdexcept>

namespace orders {

namespace {

namespace net = platform::net;
using platform::data::Query;

// A failure of the call: its message becomes the error JSON.
struct FalhaChamada : std::runtime_error {
    // toStdString encodes as UTF-8, and the catch in RequestJson decodes what() with fromUtf8, so
    // accented messages survive the round trip.
    explicit FalhaChamada(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// Reduces an operation word to its trimmed, upper-cased first letter, so " get" and "G" select the
// same case. Blank text gives an empty string, which matches no letter and falls to the callers'
// default.
QString primeiraLetra(const QString& texto) {
    return texto.trimmed().left(1).toUpper();
}

// Chooses the verb by first letter alone: "Insert" gives POST and "delete" gives DELETE. Text
// starting with another letter, or empty text, becomes PATCH instead of an error.
net::HttpMethod metodoHttp(const QString& operacao) {
    const QString letra = primeiraLetra(operacao);
    if (letra == QLatin1String("I")) return net::HttpMethod::Post;
    if (letra == QLatin1String("U")) return net::HttpMethod::Put;
    if (letra == QLatin1String("G")) return net::HttpMethod::Get;
    if (letra == QLatin1String("D")) return net::HttpMethod::Delete;
    return net::HttpMethod::Patch;
}

// Current time of the client's clock, not the database's, as text; the log row and the resource's
// pointer both use it.
QString agoraComoTexto() {
    return platform::core::DateTimeToStr(
        platform::core::DateTimeFromQt(platform::core::Clock::now()));
}

// The address of the resource: the client joins the base and the resource with one "/".
QString endereco(const QString& base, const QString& recurso) {
    // Leading slashes are dropped here and LeDadosAPI drops a trailing one from the stored
    // address, so "host/api/" and "/orders/7" join as "host/api/orders/7". An empty resource
    // returns the base with no slash added.
    QString caminho = recurso;
    while (caminho.startsWith(QLatin1Char('/'))) caminho.remove(0, 1);
    if (caminho.isEmpty()) return base;
    return base + QLatin1Char('/') + caminho;
}

// FROM and WHERE of the resource of that name (letter case aside) of an integration that has an
// address; the caller binds the integration.
void addIntegrationResourceConditions(Query& query, const QString& nomeRecurso) {
    // These lines are appended to the statement, so the caller must add its SELECT line first and
    // bind IDIntegracaoAPI before opening the query.
    query.SQL().Add(
        QStringLiteral("FROM ORVEK_MAT.INTEGRACAO_RECURSO IR, ORVEK_MAT.INTEGRACAO_API IA"));
    query.SQL().Add(QStringLiteral("WHERE IA.ID_INTEGRACAO_API = IR.ID_INTEGRACAO_API"));
    query.SQL().Add(QStringLiteral("AND upper(ir.nome_recurso) = upper(:NomeRecurso)"));
    query.SQL().Add(QStringLiteral("AND IA.ID_INTEGRACAO_API = :IDIntegracaoAPI"));
    // An integration without an address yields no row, so its resources look the same to the
    // callers as resources that don't exist.
    query.SQL().Add(QStringLiteral("AND IA.URL IS NOT NULL"));
    query.ParamByName(QStringLiteral("NomeRecurso")).SetAsString(nomeRecurso);
}

}  // namespace

// Shares metodoHttp with RequestJson, so the verb name reported here matches the verb sent for the
// same operation text.
QString MetodoRequisicao(const QString& operacao) {
    return net::methodName(metodoHttp(operacao));
}

// These texts are stored in the log's IDENTIFICADOR column and compared when pending entries are
// looked up. Changing one would stop new calls from closing the pending rows already saved under
// the old text.
QString IdentificadorLog(const QString& operacao) {
    const QString letra = primeiraLetra(operacao);
    if (letra == QLatin1String("I")) return QStringLiteral("INCLUSÃO");
    if (letra == QLatin1String("U")) return QStringLiteral("ALTERAÇÃO");
    if (letra == QLatin1String("G")) return QStringLiteral("CONSULTA");
    if (letra == QLatin1String("D")) return QStringLiteral("EXCLUSÃO");
    return QStringLiteral("PATCH");
}

// Constructing the object opens nothing; it only names the connection and binds the event. Binding
// here, ahead of the first Conecta, ensures the session setup runs on the first connect too.
TLumenoCheckoutConn::TLumenoCheckoutConn(platform::ui::Component* owner)
    : platform::ui::Component(owner), FDConnection(QStringLiteral("LumenoCheckoutConn")) {
    SetName(QStringLiteral("LumenoCheckoutConn"));
    platform::ui::bindEvent(FDConnection.AfterConnect, this,
                            &TLumenoCheckoutConn::FDConnectionAfterConnect);
}

TLumenoCheckoutConn::~TLumenoCheckoutConn() {
    FDConnection.Close();
}

// Opens the connection with the log-on of the library database. NovaQuery calls it each time, so
// an already open connection returns at once and a closed one is opened again.
void TLumenoCheckoutConn::Conecta() {
    if (FDConnection.Connected()) return;
    const platform::data::Database* principal = frame::libraryDatabase();
    if (!principal)
        throw platform::data::DataSetError(
            QStringLiteral("Não foi possível conectar ao banco de dados."));
    // The library's own server, user and password, read again before every connect.
    const auto& linhas = principal->Params();
    FDConnection.SetDriverName(principal->DriverName());
    QStringList parametros;
    // Just these four entries are copied; other parameters of the library connection don't carry
    // over. An empty value is left out rather than passed as "NAME=".
    for (const char* nome : {"DRIVER NAME", "SERVER NAME", "USER NAME", "PASSWORD"}) {
        const QString valor = linhas.Values(QString::fromLatin1(nome));
        if (!valor.isEmpty()) parametros << QString::fromLatin1(nome) + QLatin1Char('=') + valor;
    }
    FDConnection.SetParams(parametros);
    try {
        FDConnection.Open();
    } catch (...) {
        // No password stays in the component once the log-on was tried.
        FDConnection.Params().SetValues(QStringLiteral("PASSWORD"), QString());
        throw;
    }
    // The success path clears the password as the catch does. A later reconnect still works
    // because the parameters are rebuilt from the library database first.
    FDConnection.Params().SetValues(QStringLiteral("PASSWORD"), QString());
}

// Being tied to the connect event rather than to Conecta, this also covers connections reopened
// later.
void TLumenoCheckoutConn::FDConnectionAfterConnect(platform::data::Database& database) {
    frame::HabilitaPapelESessao(database);
}

// The caller owns the query, but the query keeps a pointer to FDConnection, so it must be
// destroyed before this component. A failed connect raises from here, before a query exists.
std::unique_ptr<Query> TLumenoCheckoutConn::NovaQuery() {
    Conecta();
    auto query = std::make_unique<Query>();
    query->SetDatabaseName(FDConnection.DatabaseName());
    query->SetDatabase(&FDConnection);
    return query;
}

// Returns a record with encontrado still at its default when no integration has this id, so
// callers must test that flag before using the other fields.
TLumenoCheckoutConn::DadosAPI TLumenoCheckoutConn::LeDadosAPI(const QString& AIdAPI) {
    auto query = NovaQuery();
    query->SQL().Add(QStringLiteral("SELECT ID_INTEGRACAO_API, NOME,"));
    // Removes one trailing slash, because endereco adds its own separator. A null URL goes through
    // the ELSE branch and stays null.
    query->SQL().Add(QStringLiteral(
        "CASE WHEN SUBSTR(URL, -1) = '/' THEN SUBSTR(URL, 1, LENGTH(URL) - 1) ELSE URL END URL,"));
    query->SQL().Add(QStringLiteral(
        "TRIM(USUARIO) USUARIO, TRIM(SENHA) SENHA, TRIM(TOKEN) TOKEN, VALIDADE_TOKEN"));
    query->SQL().Add(QStringLiteral("FROM ORVEK_MAT.INTEGRACAO_API"));
    query->SQL().Add(QStringLiteral("WHERE ID_INTEGRACAO_API = :id_integracao_api"));
    query->ParamByName(QStringLiteral("id_integracao_api")).SetAsString(AIdAPI);
    query->Open();
    DadosAPI dados;
    if (query->IsEmpty()) return dados;
    dados.encontrado = true;
    dados.nome = query->FieldByName(QStringLiteral("NOME")).AsString();
    dados.url = query->FieldByName(QStringLiteral("URL")).AsString();
    dados.usuario = query->FieldByName(QStringLiteral("USUARIO")).AsString();
    dados.senha = query->FieldByName(QStringLiteral("SENHA")).AsString();
    dados.token = query->FieldByName(QStringLiteral("TOKEN")).AsString();
    const platform::data::Field& validade = query->FieldByName(QStringLiteral("VALIDADE_TOKEN"));
    // A null expiry leaves validadeToken at its default instead of converting the null to a date.
    if (!validade.IsNull()) dados.validadeToken = validade.AsDateTime();
    return dados;
}

// True when the integration has a resource of this name and also an address; a registered resource
// of an integration with a null URL gives false.
bool TLumenoCheckoutConn::RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso) {
    auto query = NovaQuery();
    query->SQL().Add(QStringLiteral("SELECT IR.ID_INTEGRACAO_RECURSO"));
    addIntegrationResourceConditions(*query, ANomeRecurso);
    query->ParamByName(QStringLiteral("IDIntegracaoAPI")).SetAsString(AIdAPI);
    query->Open();
    return !query->IsEmpty();
}

QString TLumenoCheckoutConn::RetornaNomeServico(const QString& AIdAPI,
                                                const QString& ANomeRecurso) {
    auto query = NovaQuery();
    query->SQL().Add(QStringLiteral("SELECT IR.STORED_PROCEDURE Servico"));
    addIntegrationResourceConditions(*query, ANomeRecurso);
    query->ParamByName(QStringLiteral("IDIntegracaoAPI"))
        .SetAsInteger(platform::core::StrToInt(AIdAPI));
    query->Open();
    // The resource's own name stands in for the service when no row matches. A row that exists
    // with an empty STORED_PROCEDURE does not trigger this fallback.
    if (query->IsEmpty()) return ANomeRecurso;
    return query->FieldByName(QStringLiteral("Servico")).AsString();
}

// errorCode is the fixed text "404" for each failure; the numeric HTTP status travels separately,
// through RequestJson's AStatusCode.
QString TLumenoCheckoutConn::RetornoErroJson(const QString& mensagem) {
    using net::JsonObject;
    return net::toJsonText(JsonObject{{QStringLiteral("errorCode"), "404"},
                                      {QStringLiteral("status"), "Erro"},
                                      {QStringLiteral("message"), mensagem}});
}

// Builds a stand-alone reply with one order holding one payment in status EXPIRED, so a caller can
// parse an expired link like an ordinary payment query. The time is taken once, which keeps the
// three createdDate values equal.
QString TLumenoCheckoutConn::RetornoLinkExpirado() {
    using net::JsonArray;
    using net::JsonObject;
    // The workstation's time written as if it were UTC, as the service's own dates read.
    const QString agora = net::formatIso8601AsUtc(platform::core::Clock::now());
    const JsonObject pagamento{{QStringLiteral("$id"), "3"},
                               {QStringLiteral("price"), "0"},
                               {QStringLiteral("numberOfPayments"), "1"},
                               {QStringLiteral("createdDate"), agora},
                               {QStringLiteral("status"), "EXPIRED"}};
    const JsonObject pedido{{QStringLiteral("$id"), "2"},
                            {QStringLiteral("orderNumber"), ""},
                            {QStringLiteral("createdDate"), agora},
                            {QStringLiteral("payment"), pagamento}};
    return net::toJsonText(JsonObject{{QStringLiteral("$id"), "1"},
                                      {QStringLiteral("productId"), ""},
                                      {QStringLiteral("createdDate"), agora},
                                      {QStringLiteral("orders"), JsonArray{pedido}}});
}

// Returns "OK" or an error JSON, while AJsonRetorno separately receives the reply body. AOperacao
// chooses the HTTP verb and AMetodoLog the log's identifier, so the two may differ. Standard
// exceptions raised while preparing or sending are caught and turned into the returned JSON.
QString TLumenoCheckoutConn::RequestJson(const QString& AIdAPI, const QString& AOperacao,
                                         const QString& AServico, const QString& ARecurso,
                                         const QString& Aid_integracao,
                                         const net::JsonObject& AJson, const QString& AParametro,
                                         int& AStatusCode, QString& AJsonRetorno,
                                         const QString& AMetodoLog, TAutenticacao AAutenticacao,
                                         bool AVerificaVigencia, bool ADataVigente) {
    // Cleared first so that a call failing before a reply arrives doesn't leave the text of an
    // earlier call.
    AJsonRetorno.clear();
    const QString identificador = IdentificadorLog(AMetodoLog);
    // Serialized once, so the log stores the same JSON text that is sent.
    const QString corpo = net::toJsonText(AJson);
    QString retornoGuardado;
    try {
        const DadosAPI api = LeDadosAPI(AIdAPI);
        if (!api.encontrado || api.url.isEmpty()) {
            // Set before the throw because the catch block logs this status: 500 falls in the 500
            // to 511 range and is recorded as pending on the server side.
            AStatusCode = 500;
            AJsonRetorno = RetornoErroJson(QStringLiteral("URL API não informado."));
            throw FalhaChamada(QStringLiteral("URL API não informado."));
        }
        net::HttpRequest request;
        request.method = metodoHttp(AOperacao);
        // The parameter becomes one more path segment: service "links" with parameter "42" gives
        // "links/42", and an empty parameter leaves "links" without a trailing slash.
        request.url = endereco(
            api.url, AParametro.isEmpty() ? AServico : AServico + QLatin1Char('/') + AParametro);
        request.body = corpo.toUtf8();
        request.contentType = "application/json";
        // The bearer token is the one stored for the integration when LeDadosAPI ran, so it must
        // be renewed before this call. Other authentication modes send the stored user and
        // password.
        if (AAutenticacao == TAutenticacao::OAUTH2) {
            request.bearerToken = api.token;
        } else {
            request.basic = net::BasicCredentials{api.usuario, api.senha};
        }
        request.followRedirects = true;
        request.connectTimeoutMs = kTempoLimiteMs;
        request.readTimeoutMs = kTempoLimiteMs;
        request.caFile = frame::InstallationSettings::Load().caFile;

        const net::HttpResponse response = net::send(request);
        // Covers a request that got no HTTP reply. AJsonRetorno stays empty, unlike an error
        // status, where it holds the service's body.
        if (!response.replied()) throw FalhaChamada(QStringLiteral("Erro ao executar "));
        AJsonRetorno = QString::fromUtf8(response.body);
        // Keeps the body as received, since AJsonRetorno may be replaced below by the expired-link
        // reply while the log must show what the service sent.
        retornoGuardado = AJsonRetorno;
        AStatusCode = response.status;
        if (response.status > 299) {
            // A bodiless 404 counts as an expired link only when the caller asked for the validity
            // check and reported the period as over. The call then returns "OK" with AStatusCode
            // still 404, and the log shows an empty reply with a client-side pending status. With
            // ADataVigente true, the same 404 is a failure.
            if (AVerificaVigencia && response.body.isEmpty() && response.status == 404 &&
                !ADataVigente) {
                AJsonRetorno = RetornoLinkExpirado();
            } else {
                throw FalhaChamada(QStringLiteral("Erro ao executar ") + retornoGuardado);
            }
        }
    } catch (const std::exception& falha) {
        // The same text is logged and returned, so the log entry matches what the caller sees.
        const QString resultado = RetornoErroJson(QString::fromUtf8(falha.what()));
        GravarLogIntegracao(AIdAPI, ARecurso, Aid_integracao, corpo, resultado, AStatusCode,
                            identificador);
        return resultado;
    }
    GravarLogIntegracao(AIdAPI, ARecurso, Aid_integracao, corpo, retornoGuardado, AStatusCode,
                        identificador);
    return QStringLiteral("OK");
}

double TLumenoCheckoutConn::ProximoSequencial(const QString& sequencia) {
    const QString nome = sequencia.trimmed();
    try {
        auto query = NovaQuery();
        // A sequence name is an identifier and can't be a bind parameter, so it is joined into the
        // statement text.
        query->SQL().Add(QStringLiteral("SELECT ") + nome +
                         QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        query->Open();
        return query->FieldByName(QStringLiteral("SEQUENCIAL")).AsFloat();
    } catch (...) {
        // Failures in the block, including a failed connect, are reported with this one message. A
        // number already drawn isn't given back, so the ids may have gaps.
        throw platform::data::DataSetError(QStringLiteral("Sequence ") + nome +
                                           QStringLiteral(" não existe!"));
    }
}

// Records one call and maintains the pending state of its resource. The new id is drawn first,
// then older pending rows are pointed at it, then the row is inserted.
void TLumenoCheckoutConn::GravarLogIntegracao(const QString& AIdAPI, const QString& recurso,
                                              const QString& chave, const QString& envio,
                                              const QString& retorno, int status,
                                              const QString& identificador) {
    try {
        // These defaults remain for codes outside the ranges below, such as 0, 415 to 499 or 512
        // and above. A resolve of 1 marks the entry as pending; only 200 to 299 stores 0.
        QString situacao = QStringLiteral("ERRO DESCONHECIDO");
        QString mensagem = QStringLiteral("Integração com pendências");
        int resolve = 1;
        if (status >= 200 && status <= 299) {
            situacao = QStringLiteral("Integração Concluida");
            mensagem = QStringLiteral("Integração OK");
            resolve = 0;
        } else if (status >= 300 && status <= 414) {
            situacao = QStringLiteral("Integração Pendente (Cliente)");
        } else if (status >= 500 && status <= 511) {
            situacao = QStringLiteral("Integração Pendente (Servidor)");
        }

        auto recursos = NovaQuery();
        recursos->SQL().Add(
            QStringLiteral("SELECT r.ID_INTEGRACAO_RECURSO, r.ID_INTEGRACAO_API, r.NOME_RECURSO, "
                           "r.STORED_PROCEDURE, r.FREQUENCIA, r.ID_JOB, r.RESOLVE_AUTOMATICO, "
                           "r.PONTEIRO_INTEGRACAO, r.ULTIMA_MENSAGEM"));
        recursos->SQL().Add(QStringLiteral("FROM ORVEK_MAT.INTEGRACAO_RECURSO r"));
        recursos->SQL().Add(QStringLiteral("WHERE upper(r.nome_recurso) = upper( :nome_recurso )"));
        recursos->SQL().Add(QStringLiteral("AND r.id_integracao_api = :id_integracao_api"));
        recursos->SQL().Add(QStringLiteral("ORDER BY r.ID_INTEGRACAO_RECURSO"));
        recursos->ParamByName(QStringLiteral("nome_recurso")).SetAsString(recurso);
        recursos->ParamByName(QStringLiteral("id_integracao_api")).SetAsString(AIdAPI);
        recursos->Open();
        // Without a registered resource there is no id to log under, so nothing is written and no
        // sequence number is used. When several rows match, the ORDER BY makes the lowest id the
        // one used.
        if (recursos->IsEmpty()) return;
        const double idRecurso =
            recursos->FieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO")).AsFloat();

        // Needed before the search below, where it is both the upper bound for earlier entries and
        // the value written to ID_RESOLVE_INTEGRACAO.
        const double novo = ProximoSequencial(QStringLiteral("orvek_mat.sq_integracao_log"));

        auto pendentes = NovaQuery();
        pendentes->SQL().Add(
            QStringLiteral("SELECT ID_INTEGRACAO_LOG FROM ORVEK_MAT.INTEGRACAO_LOG"));
        pendentes->SQL().Add(
            QStringLiteral("WHERE id_integracao_recurso = :id_integracao_recurso"));
        pendentes->SQL().Add(QStringLiteral("AND id_integracao_log < :id_integracao_log"));
        pendentes->SQL().Add(QStringLiteral("AND identificador = :identificador"));
        pendentes->SQL().Add(QStringLiteral("AND chave = :chave"));
        pendentes->SQL().Add(QStringLiteral("AND resolve_integracao = 1"));
        pendentes->SQL().Add(QStringLiteral("ORDER BY ID_INTEGRACAO_LOG"));
        pendentes->ParamByName(QStringLiteral("id_integracao_recurso")).SetAsFloat(idRecurso);
        pendentes->ParamByName(QStringLiteral("id_integracao_log")).SetAsFloat(novo);
        pendentes->ParamByName(QStringLiteral("identificador")).SetAsString(identificador);
        pendentes->ParamByName(QStringLiteral("chave")).SetAsString(chave);
        pendentes->Open();
        bool resolveuAlgum = false;
        // Earlier entries are closed whatever the new outcome, so the newest one carries the
        // pending state. If entry 10 is pending and call 15 fails, 10 gets ID_RESOLVE_INTEGRACAO
        // 15 and RESOLVE_INTEGRACAO 0, and 15 is inserted with 1.
        while (!pendentes->Eof()) {
            // A separate query runs the update because pendentes is still being read row by row.
            auto resolvido = NovaQuery();
            resolvido->SQL().Add(
                QStringLiteral("UPDATE ORVEK_MAT.INTEGRACAO_LOG SET ID_RESOLVE_INTEGRACAO = :novo, "
                               "RESOLVE_INTEGRACAO = 0 WHERE ID_INTEGRACAO_LOG = :id"));
            resolvido->ParamByName(QStringLiteral("novo")).SetAsFloat(novo);
            resolvido->ParamByName(QStringLiteral("id"))
                .SetAsFloat(pendentes->FieldByName(QStringLiteral("ID_INTEGRACAO_LOG")).AsFloat());
            resolvido->ExecSQL();
            resolveuAlgum = true;
            pendentes->Next();
        }

        auto registro = NovaQuery();
        registro->SQL().Add(QStringLiteral(
            "INSERT INTO ORVEK_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, "
            "TIMESTAMP_LOG, IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, "
            "MENSAGEM_RETORNO, RESOLVE_INTEGRACAO, ID_RESOLVE_INTEGRACAO)"));
        // JSON_RETORNO and MENSAGEM_RETORNO both take :RETORNO, so they hold the same reply text;
        // the short mensagem goes to the resource row instead.
        registro->SQL().Add(QStringLiteral(
            "VALUES (:ID, :RECURSO, :MOMENTO, :IDENTIFICADOR, :CHAVE, :SITUACAO, :ENVIO, "
            ":RETORNO, :RETORNO, :RESOLVE, NULL)"));
        registro->ParamByName(QStringLiteral("ID")).SetAsFloat(novo);
        registro->ParamByName(QStringLiteral("RECURSO")).SetAsFloat(idRecurso);
        registro->ParamByName(QStringLiteral("MOMENTO")).SetAsString(agoraComoTexto());
        registro->ParamByName(QStringLiteral("IDENTIFICADOR")).SetAsString(identificador);
        registro->ParamByName(QStringLiteral("CHAVE")).SetAsString(chave);
        registro->ParamByName(QStringLiteral("SITUACAO")).SetAsString(situacao);
        // Request and reply are bound as memos because their length has no fixed limit.
        registro->ParamByName(QStringLiteral("ENVIO")).SetAsMemo(envio);
        registro->ParamByName(QStringLiteral("RETORNO")).SetAsMemo(retorno);
        registro->ParamByName(QStringLiteral("RESOLVE")).SetAsInteger(resolve);
        registro->ExecSQL();

        // The resource's pointer and last message move only when this call closed no earlier
        // pending entry; otherwise they keep their previous values.
        if (!resolveuAlgum) {
            auto ponteiro = NovaQuery();
            ponteiro->SQL().Add(QStringLiteral(
                "UPDATE ORVEK_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :PONTEIRO, "
                "ULTIMA_MENSAGEM = :MENSAGEM WHERE ID_INTEGRACAO_RECURSO = :ID"));
            ponteiro->ParamByName(QStringLiteral("PONTEIRO")).SetAsString(agoraComoTexto());
            ponteiro->ParamByName(QStringLiteral("MENSAGEM")).SetAsString(mensagem);
            ponteiro->ParamByName(QStringLiteral("ID")).SetAsFloat(idRecurso);
            ponteiro->ExecSQL();
        }
    } catch (...) {
        // The log never changes the outcome of the call.
    }
}

}  // namespace orders
