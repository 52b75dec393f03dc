// The Dallivo transit guide: items from line 15 with one running total, the memo's lines after
// a separator of 73 "*" (also with an empty memo while less than 9 lines are used), the first
// row's certificate observation added to the memo for the print. A page that would reach the
// footer's first line (27) gets the footer and the print goes on on a new page from line 15.
// The memo is given back as the user left it, also when the print fails.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/MemoText.h"
#include "documents/certificates/layouts/MemoLineFooters.h"
#include "platform/core/Text.h"

namespace documents {

namespace {

using platform::core::Trim;

constexpr MemoLinePlan kPlano{
    .primeiraLinha = 15,
    .linhasItens = 12,
    .colunas = {.descricao = 7, .peso = 80, .quantidade = 101, .natureza = 117},
    .larguraSeparador = 73,
    .colunaSeparador = 6,
    .linhasSeparadorSemMemo = 9,
    .primeiraLinhaRegra = {.consignatarioDigitado = true, .consignatarioAparado = true},
    .totaisPorPagina = false,
};

}  // namespace

void Impressao_Guia_Transito_Dallivo(TF_CertificadoInspecao& form) {
    const MemoPreservado memoDoUsuario(form.Memo1());
    THostQuery relatorio(form.Q_Relatorio());
    relatorio.First();
    const QString observacao = Trim(Campo(relatorio, "OBSERVACAO_CERTIFICADO"));
    if (!observacao.isEmpty()) {
        form.Memo1().SetText(
            ToHost(Trim(Trim(Text(form.Memo1())) + QLatin1Char(' ') + observacao)));
    }
    MemoLinePrint(form, kPlano, Rodape(ImprimeRodapeGuiaDallivo)).Run();
}

}  // namespace documents
