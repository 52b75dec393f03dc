#pragma once

#include "orders/sefaz/XMLCadastro.h"
#include "platform/ui/Component.h"

#include <QString>

namespace orders {

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

// Asks the state tax authority, through the NF-e middleware of the current company, whether a
// client is an enabled taxpayer. A service object without window: each user creates one owned
// by its form. Replies stay a day in ORVEK.CACHE_CADASTRO; the cache write joins the
// transaction the library's connection has open.
class TF_SEFAZ : public platform::ui::Component {
  public:
    explicit TF_SEFAZ(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_SEFAZ"); }

    // The last consultation.
    TXMLCadastro XMLCadastro;

    // 0 enabled, 1 not enabled, -1 anything else (another status, no settings, a middleware
    // exception, a failed request or any error of the consultation). The company argument
    // does not enter the check: the settings are the current company's. Only a database error
    // while reading the client's registration for a several-entries answer reaches the caller.
    int ConsultaCNPJ(const QString& CNPJ, const QString& UF, double CodigoEmpresa);

    // Whether the last consultation found no middleware settings for the current company
    // (the company does not use the check: not a failure of the consultation).
    bool SemParametrosNFe() const { return semParametros_; }

    TTipoDocumentoConsulta TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    QString Documento;

    // The middleware's read time-out, and its connect time-out too.
    static constexpr int kTempoLeituraMs = 12000;

  private:
    void Inicializa();
    void RequisitaCadastro(const QString& documento, const QString& uf, TXMLCadastro& cadastro);
    void ExtraiCampos(TXMLCadastro& cadastro);
    void ExtraiEndereco(const QString& trecho, const QString& uf, TXMLCadastro& cadastro);
    int ConsultaVariosCadastros(const QString& cnpj);
    QString InscricaoEstadualCliente(const QString& cnpj);
    void GravaCache(const QString& documento, const QString& uf, const QString& xml);
    QString LeCache(const QString& documento, const QString& uf);

    bool semParametros_ = false;
};

}  // namespace orders
