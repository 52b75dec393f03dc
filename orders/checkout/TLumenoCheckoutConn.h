#pragma once

#include "platform/data/Database.h"
#include "platform/net/Json.h"
#include "platform/ui/Component.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace platform::data {
class Query;
}

namespace orders {

enum class TAutenticacao { BASIC, OAUTH2 };

// A connection of its own to the host's database (so that checkout work never runs inside the
// screens' transactions) and one logged REST call to a configured outside integration. Each
// card-payment operation creates one, closes its connection and frees it.
class TLumenoCheckoutConn : public platform::ui::Component {
  public:
    explicit TLumenoCheckoutConn(platform::ui::Component* owner);
    ~TLumenoCheckoutConn() override;
    QString ClassName() const override { return QStringLiteral("TLumenoCheckoutConn"); }

    // Opens on first use with the library's server, user and password; statements commit on
    // their own.
    platform::data::Database FDConnection;

    // The integration's row (TDadosAPI): its address without a trailing "/", credentials and
    // token trimmed.
    struct DadosAPI {
        bool encontrado = false;
        QString nome;
        QString url;
        QString usuario;
        QString senha;
        QString token;
        QDateTime validadeToken;  // invalid when empty
    };
    DadosAPI LeDadosAPI(const QString& AIdAPI);

    bool RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso);
    QString RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso);

    // One call, logged under ARecurso and Aid_integracao. "OK" or the error JSON text; never
    // raises.
    QString RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
                        const QString& ARecurso, const QString& Aid_integracao,
                        const platform::net::JsonObject& AJson, const QString& AParametro,
                        int& AStatusCode, QString& AJsonRetorno, const QString& AMetodoLog,
                        TAutenticacao AAutenticacao, bool AVerificaVigencia, bool ADataVigente);

    static QString RetornoErroJson(const QString& mensagem);
    static QString RetornoLinkExpirado();

    // Records one call and resolves the earlier pending calls of the same resource, operation
    // word and key. Never raises.
    void GravarLogIntegracao(const QString& AIdAPI, const QString& recurso, const QString& chave,
                             const QString& envio, const QString& retorno, int status,
                             const QString& identificador);
    double ProximoSequencial(const QString& sequencia);

    // A query on this module's connection (opened when needed).
    std::unique_ptr<platform::data::Query> NovaQuery();
    void Conecta();

    // The REST client's own limits for connecting and reading.
    static constexpr int kTempoLimiteMs = 30000;

  private:
    void FDConnectionAfterConnect(platform::data::Database& database);
};

// The HTTP method and the log's operation word of an operation letter.
QString MetodoRequisicao(const QString& operacao);
QString IdentificadorLog(const QString& operacao);

}  // namespace orders
