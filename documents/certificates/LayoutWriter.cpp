/*
 * Places texts, dates and the seal time on a printer; Data and HoraLacre go through At, so the
 * column origin applies to them too.
 */
#include "documents/certificates/LayoutWriter.h"

#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"

namespace documents {

using orvek::certificates::TF_CertificadoInspecao;

LayoutWriter LayoutWriter::FromColunaInicial(TF_CertificadoInspecao& form) {
    LayoutWriter writer(form.RDprint1());
    // The writer keeps a pointer, so the form must outlive it.
    writer.origem_ = &form;
    return writer;
}

void LayoutWriter::At(int linha, int coluna, const QString& texto, orvek::TFonte fonte) {
    // With ColunaInicial 10, column 5 prints at 15; without a form it stays 5.
    const int origem = origem_ ? origem_->ColunaInicial() : 0;
    printer_.ImpF(linha, origem + coluna, texto, fonte);
}

void LayoutWriter::Data(const DatePlaces& lugar, platform::core::TDateTime data, FormaAno ano) {
    At(lugar.linha, lugar.dia, Dia(data), normal);
    At(lugar.linha, lugar.mes, NomeDoMes(data), normal);
    At(lugar.linhaAno != 0 ? lugar.linhaAno : lugar.linha, lugar.ano,
       ano == FormaAno::DoisDigitos ? AnoDoisDigitos(data) : AnoQuatroDigitos(data), normal);
}

void LayoutWriter::HoraLacre(TF_CertificadoInspecao& form, int linha, int coluna) {
    // The qualifier is needed because this method hides the free function of the same name.
    const platform::core::TDateTime hora = documents::HoraLacre(form);
    if (hora != 0) At(linha, coluna, FormataHora(hora));
}

}  // namespace documents
