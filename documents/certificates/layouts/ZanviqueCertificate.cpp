// The Zanvique sanitary certificate, the template of the large family: items from line 16 on
// the edible sheet, from line 19 on the inedible one; the report's issue date when none is
// typed.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/large/LargePrint.h"
#include "documents/certificates/large/ZanviqueSheets.h"

namespace documents {

namespace {

constexpr LargeLayout kZanvique{
    .comestivel = kZanviqueComestivel,
    .naoComestivel = kZanviqueNaoComestivel,
    .comentarioCursor = "/*PRG# 6111*/",
};

}  // namespace

void Impressao_Certificado_Sanitario_Zanvique(TF_CertificadoInspecao& form) {
    LargePrint(form, kZanvique).Run();
}

}  // namespace documents
