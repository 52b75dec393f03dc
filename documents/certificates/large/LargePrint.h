#pragma once

// The routine every large-template certificate and transit guide prints with: the edibility
// query, the header values, the observation and the lines it reserves, the item loop with its
// batch marking and page breaks, the observation recomposed from the last row, the closing
// loop of filler and observation lines and the final footer, all on the form's RDprint1 in
// comp17. The host opens and closes the job.

#include "documents/certificates/HostAdapters.h"
#include "documents/certificates/LayoutWriter.h"
#include "documents/certificates/large/LargeLayout.h"
#include "orvek/certificates/CertificateForm.h"
#include "platform/core/DateTime.h"

#include <QString>

namespace documents {

class LargePrint {
  public:
    LargePrint(orvek::certificates::TF_CertificadoInspecao& form, const LargeLayout& layout);

    void Run();

  private:
    enum class Rodape { QuebraItens, QuebraFechamento, Final };

    void EscreveGeometria();
    void ValoresCabecalho();
    QString Observacao() const;
    void Reserva(const QString& texto);
    void MarcaLotes();
    void QuebraPagina(Rodape tipo);
    void ImprimeItem();
    void ImprimeLinhaObservacao();
    void ImprimeRodape(Rodape tipo);
    void ImprimeLocalEData(const LargeFooter& lugares);
    QString CortaConsignatario(const QString& texto) const;
    QString Origem() const;
    QString Desdobramento(const orvek::HostEdit& edit, const QString& valor) const;
    bool ImprimeDados() const;
    void At(const Lugar& lugar, const QString& texto);

    orvek::certificates::TF_CertificadoInspecao& form_;
    const LargeLayout& layout_;
    const LargeSheet* sheet_ = nullptr;
    LayoutWriter writer_;
    THostQuery relatorio_;

    int T_ = 0;  // first item line
    int K_ = 0;  // item lines a page
    int L_ = 0;  // current line
    int n_ = 0;  // rows printed
    int b_ = 0;  // lines reserved for the observation
    int E_ = 0;  // last line crossed out before it
    double pesoPagina_ = 0;
    double quantidadePagina_ = 0;
    QString consignatario_;
    QString embarcador_;
    QString remetente_;
    platform::core::TDateTime dataEmissao_ = 0;
    QString observacao_;
};

}  // namespace documents
