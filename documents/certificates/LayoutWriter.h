#pragma once

// How a layout puts its texts on a printer of the host's form: at a line and a column, in
// comp17 unless told otherwise, and the dates of the city-and-date lines.

#include "documents/certificates/HostAdapters.h"
#include "orvek/certificates/CertificateForm.h"
#include "platform/core/DateTime.h"

#include <QString>

namespace documents {

// Where a date prints as day, month name and year.
struct DatePlaces {
    int linha;
    int dia;
    int mes;
    int ano;
    int linhaAno = 0;  // the year's line when it is not the date's (0: the date's)
};

enum class FormaAno { DoisDigitos, QuatroDigitos };

class LayoutWriter {
  public:
    // Columns as given.
    explicit LayoutWriter(orvek::HostTextPrinter& printer) : printer_(printer) {}
    // Columns counted from the form's ColunaInicial, read at every text (a block may move it).
    static LayoutWriter FromColunaInicial(orvek::certificates::TF_CertificadoInspecao& form);

    void At(int linha, int coluna, const QString& texto, orvek::TFonte fonte = comp17);
    // Day ("DD"), month name and year of `data`, in the normal font.
    void Data(const DatePlaces& lugar, platform::core::TDateTime data, FormaAno ano);
    // The seal time typed on the form, when there is one.
    void HoraLacre(orvek::certificates::TF_CertificadoInspecao& form, int linha, int coluna);
    void Novapagina() { printer_.Novapagina(); }

  private:
    TRDprint printer_;
    orvek::certificates::TF_CertificadoInspecao* origem_ = nullptr;
};

}  // namespace documents
