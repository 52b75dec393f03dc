#pragma once

// The walk of the layouts that give the report query a query of their own and print one
// document per invoice on the form's RDprint2: the report query, the writer, the page flow and
// the invoices of the print with the fields each keeps of its first and last row. A layout asks
// at every row whether a new invoice begins (which closes the page of the one before), and
// its footer prints the invoice being printed.

#include "documents/certificates/HostAdapters.h"
#include "documents/certificates/InvoiceRows.h"
#include "documents/certificates/LayoutWriter.h"
#include "documents/certificates/PageFlow.h"
#include "orvek/certificates/CertificateForm.h"

#include <QStringList>

#include <optional>

namespace documents {

class InvoicePrint {
  public:
    InvoicePrint(orvek::certificates::TF_CertificadoInspecao& form, const PagePlan& plano,
                 PageFlow::Footer rodape);

    // Installs `sql` on the report query, opens it and reads its invoices.
    void Abre(const QStringList& sql, const QStringList& camposPrimeiraLinha,
              const QStringList& camposUltimaLinha);

    // When the current row is of another invoice than the one being printed: closes the page
    // (its footer still the invoice before), takes that invoice as the one being printed and
    // answers true.
    bool ComecaNovaNota();

    // The invoice being printed (an empty one before the first row or on an empty print).
    const NotasDaImpressao::Nota& Nota() const { return notas_->Da(nota_); }

    orvek::certificates::TF_CertificadoInspecao& Form() { return form_; }
    THostQuery& Relatorio() { return relatorio_; }
    LayoutWriter& Writer() { return writer_; }
    PageFlow& Fluxo() { return fluxo_; }

  private:
    orvek::certificates::TF_CertificadoInspecao& form_;
    THostQuery relatorio_;
    LayoutWriter writer_;
    PageFlow fluxo_;
    std::optional<NotasDaImpressao> notas_;
    int nota_ = 0;
};

}  // namespace documents
