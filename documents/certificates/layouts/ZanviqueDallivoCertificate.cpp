// The Zanvique-Dallivo sanitary certificate: the edible sheet of the Zanvique certificate for
// edible and inedible products alike; today's date when no issue date is typed.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/large/LargePrint.h"
#include "documents/certificates/large/ZanviqueSheets.h"

namespace documents {

namespace {

constexpr LargeLayout kZanviqueDallivo{
    .comestivel = kZanviqueComestivel,
    .naoComestivel = kZanviqueComestivel,
    .comentarioCursor = "/*PRG# 8274*/",
    .comentarioUpdate = "/*PRG# 8274*/",
    .dataPadrao = DataPadrao::Hoje,
};

}  // namespace

void ImpressaoCertificadoSanitarioZanviqueDallivo(TF_CertificadoInspecao& form) {
    LargePrint(form, kZanviqueDallivo).Run();
}

}  // namespace documents
