#pragma once

// What every certificate and transit-guide layout shares: the product check, the batch
// marking and the rules that decide a printed value (a typed edit over the report's field,
// the transfer-split edits, "DIVERSOS").

#include "documents/certificates/HostAdapters.h"
#include "orvek/certificates/CertificateForm.h"
#include "platform/core/DateTime.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace documents {

using orvek::certificates::TF_CertificadoInspecao;

// The products of the invoices of the key-0 orders. None: shows "Não há produtos para
// imprimir!" (error, OK) and ends with the silent abort. Otherwise whether the shipment is
// edible: the first row's COMESTIVEL is 1.
bool VerificaProdutos();

// Stamps the document on the production batches of the key-0 orders whose inspection number
// is their order company's: "G" for a transit guide (radio item 0), "C" otherwise, with the
// form's NumeroDocumento. One anonymous block without a commit of its own.
void MarcaLotes(TF_CertificadoInspecao& form);

// Key 0 rewritten with the orders selected in the form's order grid (none: key 0 left empty).
void GravaPedidosDaGrade(TF_CertificadoInspecao& form);

// The general override rules. An edit counts as empty only when its text has no character.
QString TextoNotas(TF_CertificadoInspecao& form, const THostQuery& relatorio);
QString TextoConsignatario(TF_CertificadoInspecao& form, const QString& primeiraLinha);
QString TextoDestino(TF_CertificadoInspecao& form, const THostQuery& relatorio);
// With "Com Desdobramento de Transferência" ticked, the transfer-split edit's text (also when
// empty); otherwise the report's field.
QString TextoDesdobramento(TF_CertificadoInspecao& form, const orvek::HostEdit& edit,
                           const THostQuery& relatorio, const QString& campo);
// Establishment of origin: the transfer-split edit, else ESTABELECIMENTO_ORIGEM, else
// `marca` + " - S.I.F " + SIF (`marca` is the report's MARCA unless a layout fixes it).
QString TextoEstabelecimentoOrigem(TF_CertificadoInspecao& form, const THostQuery& relatorio);
QString EstabelecimentoOuSif(const THostQuery& relatorio, const QString& marca);
// The edit when its text is not empty, else the report's field.
QString TextoEditOuCampo(const orvek::HostEdit& edit, const THostQuery& relatorio,
                         const QString& campo);
// The edit when its trimmed text is not empty, else the report's field.
QString TextoEditPreenchidoOuCampo(const orvek::HostEdit& edit, const THostQuery& relatorio,
                                   const QString& campo);

// edGrau1, a blank, edGrau2.
QString Temperatura(TF_CertificadoInspecao& form);
// edVias as "00".
QString Vias(TF_CertificadoInspecao& form);
// The seal time of "Hora Lacre"; zero when none was typed.
platform::core::TDateTime HoraLacre(TF_CertificadoInspecao& form);
// The issue date typed when later than zero, else `padrao`.
platform::core::TDateTime DataEmissao(TF_CertificadoInspecao& form,
                                      platform::core::TDateTime padrao);

// The issue date typed when later than zero, else the report's DATA_EMISSAO; today when the
// report has no date (no row to print), rather than the day zero of the calendar.
platform::core::TDateTime DataEmissaoDoRelatorio(TF_CertificadoInspecao& form,
                                                 const THostQuery& relatorio);

// The answer of the billing-date function for the report row's CODIGO_EMPRESA, run on a query
// of its own: `linha` when a row came back, `data` when its date is not null. An error in
// running or reading the statement counts as no row.
struct DataFaturamentoLida {
    bool linha = false;
    std::optional<platform::core::TDateTime> data;
};
DataFaturamentoLida DataFaturamento(const THostQuery& relatorio);

// A plant's inspection number from the installation's settings: four digits, else the print
// fails with "Número de inspeção da empresa não configurado corretamente!".
QString NumeroInspecao(const QString& configurado);

// Whether "calculo_faturamento" of the configuration is "METODO_C" (no row: not).
bool MetodoC();

// Replaces the report query's SQL by `linhas` and opens it on its first row.
void InstalaSql(THostQuery& relatorio, const QStringList& linhas);

// Sender and shipper of the plants that ship for another firm from the town of QUARVENA.
struct RemetenteEmbarcador {
    QString remetente;
    QString embarcador;
};
// When the row's REMETENTE is exactly "QUARVENA": company 3's name as the sender (empty when
// there is no company 3) and "FRIGORIFICO TIRRANO LTDA" as the shipper; otherwise nothing.
std::optional<RemetenteEmbarcador> RemetenteEmbarcadorQuarvena(const THostQuery& relatorio);
// edit_remetente and edit_embarcador when their trimmed text is not empty (the text printed
// untrimmed), else the report's REMETENTE and EMBARCADOR.
RemetenteEmbarcador RemetenteEmbarcadorDigitados(TF_CertificadoInspecao& form,
                                                 const THostQuery& relatorio);
// The print's sender and shipper from the report's first row: the QUARVENA rule; else, when
// `edits`, edit_remetente and edit_embarcador when their trimmed text is not empty (the text
// printed untrimmed), else the report's REMETENTE and EMBARCADOR.
RemetenteEmbarcador RemetenteEmbarcadorDaImpressao(TF_CertificadoInspecao& form,
                                                   const THostQuery& relatorio, bool edits);

}  // namespace documents
