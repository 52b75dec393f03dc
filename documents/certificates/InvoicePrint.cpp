/*
 * Opens the report query and moves through its invoices; Abre must run before Nota or
 * ComecaNovaNota, which read the list it fills.
 */
#include "documents/certificates/InvoicePrint.h"

#include "documents/certificates/CertificateRoutines.h"

namespace documents {

InvoicePrint::InvoicePrint(orvek::certificates::TF_CertificadoInspecao& form, const PagePlan& plano,
                           PageFlow::Footer rodape)
    : form_(form),
      relatorio_(form.Q_Relatorio()),
      writer_(form.RDprint2()),
      fluxo_(writer_, plano, std::move(rodape)) {}

void InvoicePrint::Abre(const QStringList& sql, const QStringList& camposPrimeiraLinha,
                        const QStringList& camposUltimaLinha) {
    InstalaSql(relatorio_, sql);
    notas_.emplace(relatorio_, camposPrimeiraLinha, camposUltimaLinha);
}

bool InvoicePrint::ComecaNovaNota() {
    if (Campo(relatorio_, "NOTAS") == Nota().numero) return false;
    // The page closes before nota_ advances, so a footer that prints Nota() still gets the
    // finished invoice.
    fluxo_.NovaPagina();
    ++nota_;
    return true;
}

}  // namespace documents
