// The print exports of liborderdesk.so: the sanitary certificates and transit guides, each
// receiving the address of the host's variable that holds its certificate form.

#include "documents/certificates/CertificateLayouts.h"
#include "libs/ExportTable.h"

template <>
inline constexpr const char* libs::kHostFormName<orvek::certificates::TF_CertificadoInspecao> =
    "certificate form";
template <>
inline constexpr const char*
    libs::kHostFormName<orvek::certificates::TF_CertificadoInspecaoAvulsa> =
        "standalone certificate form";

#include "libs/orderdesk/PrintExports.def"
