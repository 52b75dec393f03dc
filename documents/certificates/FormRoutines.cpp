/*
 * Keeps the form's consignee and destination state up to date row by row, and prints the SIF list
 * by shifting the form's ColunaInicial.
 */
#include "documents/certificates/FormRoutines.h"

#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/LayoutWriter.h"

namespace documents {

void VerificaDiversos(TF_CertificadoInspecao& form, const THostQuery& relatorio) {
    if (MetodoC()) {
        form.SetConsignatarioInicial(form.ConsignatarioPrimeiraLinha());
        form.SetDestinoInicial(form.DestinoPrimeiraLinha());
    }
    form.SetConsignatarioAtual(ToHost(Campo(relatorio, "CONSIGNATARIO")));
    form.SetDestinoAtual(ToHost(Campo(relatorio, "DESTINO")));
    // The current values are stored before this exit, so they follow the rows even after the
    // decision is fixed. With initial A and X, a row with B and Y and 3 orders gives true; B and X
    // gives false.
    if (form.DiversosVerificado()) return;
    form.SetDiversos(form.ConsignatarioInicial() != form.ConsignatarioAtual() &&
                     form.DestinoInicial() != form.DestinoAtual() && form.QuantidadePedidos() >= 2);
    form.SetDiversosVerificado(true);
}

namespace {

// Puts ColunaInicial back as it was when the list began, also when printing it failed.
class ColunaInicialRestore {
  public:
    explicit ColunaInicialRestore(TF_CertificadoInspecao& form)
        : form_(form), coluna_(form.ColunaInicial()) {}
    ~ColunaInicialRestore() { form_.SetColunaInicial(coluna_); }
    ColunaInicialRestore(const ColunaInicialRestore&) = delete;
    ColunaInicialRestore& operator=(const ColunaInicialRestore&) = delete;

  private:
    TF_CertificadoInspecao& form_;
    int coluna_;
};

}  // namespace

void ImprimeListaSIF(TF_CertificadoInspecao& form, int linha, int coluna, const QString& prefixo) {
    THostQuery sif(form.Q_SIF());
    // Closing first makes Open run the query again instead of keeping an old result.
    sif.Close();
    sif.Open();
    if (sif.IsEmpty()) return;
    LayoutWriter w = LayoutWriter::FromColunaInicial(form);
    ColunaInicialRestore restore(form);
    sif.First();
    while (!sif.Eof()) {
        w.At(linha, coluna, prefixo + Campo(sif, "SIF"));
        // Numbers advance by a fixed 5 columns, prefix included: from column 58 they start at 58,
        // 63 and 68 plus the original ColunaInicial.
        form.SetColunaInicial(form.ColunaInicial() + 5);
        sif.Next();
    }
}

}  // namespace documents
