#pragma once

// The host's standalone-certificate screen ("Certificado Inspeção Avulsa"), on which the user
// types a certificate that belongs to no order, as its two layouts read it. Passed like
// TF_CertificadoInspecao: the export receives the address of the host's variable holding a
// TF_CertificadoInspecaoAvulsa*. Members in the order the form declares them.

#include "orvek/HostControls.h"
#include "orvek/HostTextPrinter.h"

namespace orvek::certificates {

class TF_CertificadoInspecaoAvulsa {
  public:
    virtual ~TF_CertificadoInspecaoAvulsa() = default;

    virtual HostEdit& Edit2() = 0;  // consignee
    virtual HostEdit& Edit3() = 0;  // means of transport
    virtual HostEdit& Edit4() = 0;  // destination
    virtual HostEdit& Edit5() = 0;  // seal time as typed
    virtual HostEdit& Edit6() = 0;  // seal number
    virtual HostEdit& Edit7() = 0;  // number of copies as typed
    // The typed product lines: DESCRICAO, PESO, VOLUME, NATUREZA.
    virtual HostDataset& Q_Certificado_Avulsa() = 0;
    virtual HostTextPrinter& RDprint1() = 0;
    virtual HostEdit& Edit9() = 0;  // series
    virtual HostEdit& Edit8() = 0;  // invoice number
    // DESCRICAO_CIDADE of the company.
    virtual HostDataset& Q_Empresa() = 0;
    virtual HostEdit& Edit10() = 0;  // temperature value
    virtual HostEdit& Edit11() = 0;  // temperature unit
    virtual HostEdit& Edit12() = 0;  // embarkation point
    virtual HostEdit& Edit13() = 0;  // sender
    virtual HostEdit& Edit14() = 0;  // establishment of origin
    virtual HostEdit& Edit15() = 0;  // shipper
    virtual HostMemo& Memo1() = 0;   // observation

  protected:
    TF_CertificadoInspecaoAvulsa() = default;
    TF_CertificadoInspecaoAvulsa(const TF_CertificadoInspecaoAvulsa&) = default;
    TF_CertificadoInspecaoAvulsa& operator=(const TF_CertificadoInspecaoAvulsa&) = default;
};

}  // namespace orvek::certificates
