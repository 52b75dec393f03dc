// The Zanvique-Dallivo transit guide: the edible sheet of the Zanvique certificate for edible
// and inedible products alike, with the guide's rules: the batches of the first row's order
// and product stamped once, today's date when no issue date is typed, and on the edible sheet
// the last page's year two columns left when the company prints the certificate's data.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/large/LargePrint.h"
#include "documents/certificates/large/ZanviqueSheets.h"

namespace documents {

namespace {

// The certificate's edible sheet with the guide's year for the last page.
constexpr LargeSheet FolhaComestivel() {
    LargeSheet folha = kZanviqueComestivel;
    folha.rodapes.final.anoComDados = Lugar{50, 148};
    return folha;
}

constexpr LargeLayout kGuiaZanviqueDallivo{
    .comestivel = FolhaComestivel(),
    .naoComestivel = kZanviqueComestivel,
    .comentarioConsulta = "/*PRG# 8273*/",
    .comentarioCursor = "/*PRG# 8273*/",
    .comentarioUpdate = "/*PRG# 8273*/",
    .marcacao = MarcacaoLotes::UmaVez,
    .dataPadrao = DataPadrao::Hoje,
};

}  // namespace

void ImpressaoGuiaTransitoZanviqueDallivo(TF_CertificadoInspecao& form) {
    LargePrint(form, kGuiaZanviqueDallivo).Run();
}

}  // namespace documents
