#include "orders/sefaz/TF_SEFAZ.h"

#include "frame/datamodule/LibraryQuery.h"
#include "frame/global/DatabaseRoutines.h"
#include "frame/global/SqlText.h"
#include "frame/routines/Rotinas.h"
#include "frame/settings/InstallationSettings.h"
#include "platform/core/Variant.h"
#include "platform/net/HttpClient.h"
#include "platform/net/PercentEncoding.h"
#include "platform/ui/Application.h"

#include <exception>
#include <stdexcept>

namespace orders {

namespace {

using frame::LibraryQuery;
namespace net = platform::net;

// The middleware's settings for the current company.
struct ParametrosNFe {
    QString cnpj;
    QString host;
    QString porta;
    QString grupo;
    QString usuario;
    QString senha;
};

// A failure of the request: its text becomes the consultation's reason.
struct FalhaRequisicao : std::runtime_error {
    explicit FalhaRequisicao(const QString& texto) : std::runtime_error(texto.toStdString()) {}
};

QString textoResposta(const net::HttpResponse& response) {
    const QByteArray type = response.header("Content-Type").toLower();
    if (type.contains("charset=iso-8859-1") || type.contains("charset=windows-1252"))
        return QString::fromLatin1(response.body);
    return QString::fromUtf8(response.body);
}

// The request itself: GET with the middleware's headers and Basic credentials.
QString requisita(const ParametrosNFe& p, const QString& documento, const QString& uf) {
    // An address without scheme is reached over plain http, as the middleware is installed.
    const QString base = p.host.trimmed().left(4) == QLatin1String("http")
                             ? p.host + QLatin1Char(':') + p.porta
                             : QStringLiteral("http://") + p.host + QLatin1Char(':') + p.porta;
    net::HttpRequest request;
    request.method = net::HttpMethod::Get;
    request.url = base + QStringLiteral("/ManagerAPIWeb/nfe/conscad?grupo=") +
                  net::encodeQueryValue(p.grupo) + QStringLiteral("&cnpj=") +
                  net::encodeQueryValue(p.cnpj) + QStringLiteral("&CNPJConsCad=") +
                  net::encodeQueryValue(documento) + QStringLiteral("&UF=") +
                  net::encodeQueryValue(uf);
    request.headers.append(qMakePair(QByteArray("encode"), QByteArray("true")));
    request.headers.append(qMakePair(QByteArray("cnpj"), p.cnpj.toUtf8()));
    request.headers.append(qMakePair(QByteArray("grupo"), p.grupo.toUtf8()));
    request.basic = net::BasicCredentials{p.usuario, p.senha};
    request.readTimeoutMs = TF_SEFAZ::kTempoLeituraMs;
    request.connectTimeoutMs = TF_SEFAZ::kTempoLeituraMs;
    request.caFile = frame::InstallationSettings::Load().caFile;
    const net::HttpResponse response = net::send(request);
    if (!response.replied()) throw FalhaRequisicao(response.transportError);
    if (response.status < 200 || response.status > 299) throw FalhaRequisicao(response.statusLine);
    return textoResposta(response);
}

QString semMarcasDeExcecao(QString texto) {
    for (const QString& marca : {QStringLiteral("EspdManNFeException"), QStringLiteral("EXCEPTION"),
                                 QStringLiteral("|"), QStringLiteral(";")}) {
        texto.remove(marca, Qt::CaseInsensitive);
    }
    return texto;
}

}  // namespace

TF_SEFAZ::TF_SEFAZ(platform::ui::Component* owner) : platform::ui::Component(owner) {
    SetName(QStringLiteral("F_SEFAZ"));
}

void TF_SEFAZ::Inicializa() {
    XMLCadastro = TXMLCadastro();
    semParametros_ = false;
}

int TF_SEFAZ::ConsultaCNPJ(const QString& CNPJ, const QString& UF, double) {
    Inicializa();
    TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    Documento = CNPJ;

    platform::ui::Application().ProcessMessages();
    TXMLCadastro cadastro;
    try {
        RequisitaCadastro(CNPJ, UF, cadastro);
        XMLCadastro.XML = cadastro.XML;
        XMLCadastro.SituacaoRetorno = cadastro.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = cadastro.MotivoRetorno;
    } catch (const std::exception&) {
        // A database error while reading the settings or the cache: nothing to judge.
    }
    platform::ui::Application().ProcessMessages();

    if (XMLCadastro.SituacaoRetorno == QLatin1String("111")) {
        const QString xml = XMLCadastro.XML;
        const QString retorno = XMLCadastro.SituacaoRetorno;
        const QString motivo = XMLCadastro.MotivoRetorno;
        XMLCadastro = cadastro;
        XMLCadastro.XML = xml;
        XMLCadastro.SituacaoRetorno = retorno;
        XMLCadastro.MotivoRetorno = motivo;
        XMLCadastro.CEP = FormataCep(XMLCadastro.CEP);
        return XMLCadastro.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
    }
    if (XMLCadastro.SituacaoRetorno == QLatin1String("112")) return ConsultaVariosCadastros(CNPJ);
    return -1;
}

QString TF_SEFAZ::InscricaoEstadualCliente(const QString& cnpj) {
    LibraryQuery query;
    query.SQL().Add(
        QStringLiteral("select orvek.so_numero(c.inscricao_estadual) inscricao_estadual"));
    query.SQL().Add(QStringLiteral("from orvek_fin.cliente c"));
    query.SQL().Add(QStringLiteral("where orvek.so_numero(c.cgc) = orvek.so_numero(:CNPJ)"));
    query.ParamByName(QStringLiteral("CNPJ")).SetAsString(cnpj);
    query.Open();
    if (query.IsEmpty()) return {};
    return query.FieldByName(QStringLiteral("inscricao_estadual")).AsString();
}

// Several registrations of one CNPJ: the first enabled entry, or the first bearing the client's
// registered state registration, decides; otherwise the last one does.
int TF_SEFAZ::ConsultaVariosCadastros(const QString& cnpj) {
    const QString inscricao = InscricaoEstadualCliente(cnpj);
    const QString abre = QStringLiteral("<infCad>");
    const QString fecha = QStringLiteral("</infCad>");
    int resultado = 0;
    QString texto = XMLCadastro.XML;
    while (!texto.isEmpty()) {
        const qsizetype fim = texto.indexOf(fecha);
        if (fim < 0) break;
        const qsizetype inicio = texto.indexOf(abre);
        const qsizetype depois = fim + fecha.size();
        const QString trecho =
            inicio >= 0 && inicio < depois ? texto.mid(inicio, depois - inicio) : QString();
        if (FindString(abre, trecho)) {
            XMLCadastro.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), trecho);
            XMLCadastro.Nome = DecodificaHtml(GetValueTag(QStringLiteral("xNome"), trecho));
            XMLCadastro.Fantasia = DecodificaHtml(GetValueTag(QStringLiteral("xFant"), trecho));
            XMLCadastro.CNPJ = GetValueTag(QStringLiteral("CNPJ"), trecho);
            XMLCadastro.IE = GetValueTag(QStringLiteral("IE"), trecho);
            XMLCadastro.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), trecho);
            XMLCadastro.CNAE = GetValueTag(QStringLiteral("CNAE"), trecho);
            XMLCadastro.UF = GetValueTag(QStringLiteral("UF"), trecho);
            if (FindString(QStringLiteral("<ender>"), trecho)) {
                ExtraiEndereco(trecho, XMLCadastro.UF, XMLCadastro);
                XMLCadastro.CEP = FormataCep(GetValueTag(QStringLiteral("CEP"), trecho));
            }
            const bool habilitado = XMLCadastro.SituacaoCadastro == QLatin1String("1");
            resultado = habilitado ? 0 : 1;
            if (habilitado || XMLCadastro.IE == inscricao) break;
        }
        texto = texto.mid(depois);
    }
    return resultado;
}

void TF_SEFAZ::ExtraiEndereco(const QString& trecho, const QString& uf, TXMLCadastro& cadastro) {
    cadastro.Endereco = DecodificaHtml(GetValueTag(QStringLiteral("xLgr"), trecho));
    if (FindString(QStringLiteral("<xCpl>"), trecho))
        cadastro.Endereco +=
            QStringLiteral(", ") + DecodificaHtml(GetValueTag(QStringLiteral("xCpl"), trecho));
    cadastro.Numero = GetValueTag(QStringLiteral("nro"), trecho);
    cadastro.Bairro = DecodificaHtml(GetValueTag(QStringLiteral("xBairro"), trecho));
    cadastro.Cidade.clear();
    if (FindString(QStringLiteral("<xMun>"), trecho))
        cadastro.Cidade = DecodificaHtml(GetValueTag(QStringLiteral("xMun"), trecho));
    if ((cadastro.Cidade.isEmpty() || cadastro.Cidade == QLatin1String("-")) &&
        FindString(QStringLiteral("<cMun>"), trecho)) {
        // The state comes from the reply: it enters the condition only as a quoted literal.
        const platform::core::Variant cidade = frame::BuscaValorCampo(
            QStringLiteral("orvek_fin.cidade"), QStringLiteral("descricao"),
            QStringLiteral("codigo_municipio_ibge"),
            platform::core::Variant(GetValueTag(QStringLiteral("cMun"), trecho)),
            QStringLiteral("uf=") + frame::SqlLiteral(uf));
        cadastro.Cidade = cidade.IsNull() ? QString() : cidade.AsString();
    }
}

void TF_SEFAZ::ExtraiCampos(TXMLCadastro& cadastro) {
    const QString& xml = cadastro.XML;
    const QString entrada = GetValueTag(QStringLiteral("infCad"), xml);
    cadastro.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), entrada);
    cadastro.SituacaoRetorno = GetValueTag(QStringLiteral("cStat"), xml);
    cadastro.MotivoRetorno = GetValueTag(QStringLiteral("xMotivo"), xml);
    cadastro.Nome = DecodificaHtml(GetValueTag(QStringLiteral("xNome"), entrada));
    cadastro.Fantasia = DecodificaHtml(GetValueTag(QStringLiteral("xFant"), entrada));
    cadastro.CNPJ = GetValueTag(QStringLiteral("CNPJ"), entrada);
    cadastro.IE = GetValueTag(QStringLiteral("IE"), entrada);
    cadastro.UF = GetValueTag(QStringLiteral("UF"), entrada);
    ExtraiEndereco(entrada, cadastro.UF, cadastro);
    cadastro.CEP = frame::SoNumeros(GetValueTag(QStringLiteral("CEP"), entrada));
    cadastro.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), entrada);
    cadastro.CNAE = GetValueTag(QStringLiteral("CNAE"), entrada);
}

QString TF_SEFAZ::LeCache(const QString& documento, const QString& uf) {
    LibraryQuery query;
    query.SQL().Add(
        QStringLiteral("select xml from ORVEK.CACHE_CADASTRO where cnpj = :pCNPJ and "
                       "uf = :pUF and data >= (sysdate - 1)"));
    query.ParamByName(QStringLiteral("pCNPJ")).SetAsString(documento);
    query.ParamByName(QStringLiteral("pUF")).SetAsString(uf);
    query.Open();
    if (query.IsEmpty()) return {};
    const QString xml = query.FieldByName(QStringLiteral("xml")).AsString();
    return GetValueTag(QStringLiteral("cStat"), xml).isEmpty() ? QString() : xml;
}

void TF_SEFAZ::GravaCache(const QString& documento, const QString& uf, const QString& xml) {
    LibraryQuery query;
    query.SQL().Add(QStringLiteral("begin"));
    query.SQL().Add(QStringLiteral("delete ORVEK.CACHE_CADASTRO where data <= trunc(sysdate-2);"));
    query.SQL().Add(
        QStringLiteral("delete ORVEK.CACHE_CADASTRO where cnpj = :pCNPJ and uf= :pUF;"));
    query.SQL().Add(QStringLiteral(
        "insert into ORVEK.CACHE_CADASTRO(cnpj, uf, xml) values (:pCNPJ, :pUF, :pXML);"));
    query.SQL().Add(QStringLiteral("end;"));
    query.ParamByName(QStringLiteral("pCNPJ")).SetAsString(documento);
    query.ParamByName(QStringLiteral("pUF")).SetAsString(uf);
    query.ParamByName(QStringLiteral("pXML")).SetAsString(xml);
    query.ExecSQL();
}

void TF_SEFAZ::RequisitaCadastro(const QString& documento, const QString& uf,
                                 TXMLCadastro& cadastro) {
    ParametrosNFe parametros;
    {
        LibraryQuery query;
        query.SQL().Add(
            QStringLiteral("select e.cgc cnpj, p.edoc_host, p.edoc_porta, "
                           "p.edoc_grupo, p.edoc_usuario, p.edoc_senha"));
        query.SQL().Add(QStringLiteral("from orvek_fis.empresa e, orvek_nfe.parametros p"));
        query.SQL().Add(QStringLiteral("where e.codigo_empresa = p.codigo_empresa"));
        query.SQL().Add(QStringLiteral("and e.codigo_empresa = orvek.pkg_orvek.get_empresa"));
        query.Open();
        if (query.IsEmpty()) {
            cadastro.SituacaoCadastro.clear();
            cadastro.SituacaoRetorno.clear();
            cadastro.MotivoRetorno =
                QStringLiteral("Parametros NFE não configurado para a empresa");
            semParametros_ = true;
            return;
        }
        parametros.cnpj = query.FieldByName(QStringLiteral("cnpj")).AsString();
        parametros.host = query.FieldByName(QStringLiteral("edoc_host")).AsString();
        parametros.porta = query.FieldByName(QStringLiteral("edoc_porta")).AsString();
        parametros.grupo = query.FieldByName(QStringLiteral("edoc_grupo")).AsString();
        parametros.usuario = query.FieldByName(QStringLiteral("edoc_usuario")).AsString();
        parametros.senha = query.FieldByName(QStringLiteral("edoc_senha")).AsString();
    }
    const QString emCache = LeCache(documento, uf);

    try {
        if (!emCache.isEmpty()) {
            cadastro.XML = emCache;
        } else {
            cadastro.XML = requisita(parametros, documento, uf);
            if (cadastro.XML.size() <= 4000 &&
                !GetValueTag(QStringLiteral("cStat"), cadastro.XML).isEmpty())
                GravaCache(documento, uf, cadastro.XML);
        }
        if (FindString(QStringLiteral("EXCEPTION"), cadastro.XML) ||
            FindString(QStringLiteral("EspdManNFeException"), cadastro.XML)) {
            cadastro.SituacaoCadastro.clear();
            cadastro.SituacaoRetorno.clear();
            cadastro.MotivoRetorno = semMarcasDeExcecao(cadastro.XML);
            return;
        }
        ExtraiCampos(cadastro);
    } catch (const std::exception& erro) {
        cadastro.SituacaoCadastro.clear();
        cadastro.SituacaoRetorno.clear();
        cadastro.MotivoRetorno = QString::fromUtf8(erro.what());
    }
}

}  // namespace orders
