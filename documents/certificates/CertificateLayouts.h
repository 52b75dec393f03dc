/*
 * Declares the entry points that start a print, one free function per layout, with no common base
 * class, table or selection logic here, so choosing the layout is up to the caller. The functions
 * return nothing, so a caller learns of a failed print only through an exception or the state of
 * the form. They take the form by non-const reference because a print may act on its controls and
 * queries. The parameter type tells which of the two forms a layout works on.
 */
#pragma once

// The certificate and transit-guide layouts, one line each; each lives in its own file under
// layouts/ and prints on the host's form it is given (an export passes it on).

#include "orvek/certificates/CertificateForm.h"
#include "orvek/certificates/StandaloneCertificateForm.h"

namespace documents {

using orvek::certificates::TF_CertificadoInspecao;
using orvek::certificates::TF_CertificadoInspecaoAvulsa;

void ImpressaoCertificadoSanitarioCrestvale(TF_CertificadoInspecao& form);
void ImpressaoGuiaTransitoCrestvale(TF_CertificadoInspecao& form);
void ImpressaoCertificadoSanitarioRavelo(TF_CertificadoInspecao& form);
void ImpressaoCertificadoSanitarioTonderim(TF_CertificadoInspecao& form);
void ImpressaoCertificadoSanitarioBrimoor(TF_CertificadoInspecao& form);
// The capital M in BriMoor differs from Brimoor in the line above. C++ names are case-sensitive,
// so a definition or call spelled the other way names a different function; a misspelled
// definition would show up only at link time.
void ImpressaoGuiaTransitoBriMoor(TF_CertificadoInspecao& form);
void ImpressaoGuiaTransitoTonderim(TF_CertificadoInspecao& form);
void ImpressaoGuiaTransitoRavelo(TF_CertificadoInspecao& form);
void ImpressaoGuiaTransitoFennick(TF_CertificadoInspecao& form);
void ImpressaoGuiaTransitoFennickUlvessa(TF_CertificadoInspecao& form);
void Impressao_Guia_Transito_Quessa(TF_CertificadoInspecao& form);
void Impressao_Guia_Transito_Dallivo(TF_CertificadoInspecao& form);
void Impressao_Certificado_Sanitario_Quessa(TF_CertificadoInspecao& form);
void Impressao_Certificado_Sanitario_Ombrino(TF_CertificadoInspecao& form);
void Impressao_Guia_Transito_Ombrino(TF_CertificadoInspecao& form);
// This function and the next take the standalone form, unlike the two Ombrino layouts before them.
// The helpers of CertificateRoutines.h that take a form are declared for TF_CertificadoInspecao.
void Impressao_Certificado_Sanitario_Avulso_Ombrino(TF_CertificadoInspecaoAvulsa& form);
void Impressao_Guia_Transito_Avulso_Ombrino(TF_CertificadoInspecaoAvulsa& form);
void Impressao_Certificado_Sanitario_Arpendal(TF_CertificadoInspecao& form);
void Impressao_Certificado_Sanitario_Tirrano(TF_CertificadoInspecao& form);
void Impressao_Guia_Transito_Tirrano(TF_CertificadoInspecao& form);
void Impressao_Certificado_Sanitario_TirranoNorte(TF_CertificadoInspecao& form);
void Impressao_Guia_Transito_TirranoNorte(TF_CertificadoInspecao& form);
void Impressao_Guia_Transito_Hollendor(TF_CertificadoInspecao& form);
void Impressao_Certificado_Sanitario_Pasquel(TF_CertificadoInspecao& form);
void Impressao_Guia_Transito_Pasquel(TF_CertificadoInspecao& form);
void Impressao_Certificado_Sanitario_Pasquel_Oro(TF_CertificadoInspecao& form);
void Impressao_Guia_Transito_Pasquel_Oro(TF_CertificadoInspecao& form);
void Impressao_Guia_Transito_Melcastro(TF_CertificadoInspecao& form);

// The large template (large/LargePrint.h).
void Impressao_Certificado_Sanitario_Zanvique(TF_CertificadoInspecao& form);
void Impressao_Certificado_Sanitario_Zanvique_Taluvo(TF_CertificadoInspecao& form);
void Impressao_Certificado_Sanitario_Zanvique_Iskaro(TF_CertificadoInspecao& form);
// Written without underscores, as is its transit guide below, while the other Zanvique names have
// them.
void ImpressaoCertificadoSanitarioZanviqueDallivo(TF_CertificadoInspecao& form);
void Impressao_Certificado_Sanitario_Grisello(TF_CertificadoInspecao& form);
void Impressao_Certificado_Sanitario_Velmora(TF_CertificadoInspecao& form);
void Impressao_Guia_Transito_Zanvique(TF_CertificadoInspecao& form);
void Impressao_Guia_Transito_Zanvique_Taluvo(TF_CertificadoInspecao& form);
void ImpressaoGuiaTransitoZanviqueDallivo(TF_CertificadoInspecao& form);
void Impressao_Guia_Transito_Solvante(TF_CertificadoInspecao& form);

}  // namespace documents
