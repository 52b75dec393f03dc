// The Quessa sanitary certificate: 10 item lines from line 12; before each new page
// "CONTINUA..." on the line of the page's last row, and "FINALIZADO   " there when the print
// had 10 rows or more; the memo's text in up to three pieces of 126 after a separator of
// 89 "*". Under METODO_C every column of the body lies 10 to the left.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/layouts/MemoLineFooters.h"

namespace documents {

namespace {

// The body's columns outside METODO_C.
struct QuessaColumns {
    int descricao;
    int peso;
    int quantidade;
    int natureza;
    int continua;  // "CONTINUA..." and "FINALIZADO   "
    int separador;
    int observacao;
};

constexpr QuessaColumns kColunas{.descricao = 20,
                                 .peso = 98,
                                 .quantidade = 117,
                                 .natureza = 137,
                                 .continua = 140,
                                 .separador = 15,
                                 .observacao = 15};
constexpr int kBaseMetodoC = -10;
constexpr int kLarguraPeca = 126;
constexpr int kPecas = 3;

constexpr MemoLinePlan Plano(int base) {
    return {.primeiraLinha = 12,
            .linhasItens = 10,
            .colunas = {.descricao = kColunas.descricao + base,
                        .peso = kColunas.peso + base,
                        .quantidade = kColunas.quantidade + base,
                        .larguraQuantidade = 12,
                        .natureza = kColunas.natureza + base},
            .larguraSeparador = 89,
            .colunaSeparador = kColunas.separador + base,
            .totaisPorPaginaNoMemo = true,
            .colunaContinua = kColunas.continua + base};
}

}  // namespace

void Impressao_Certificado_Sanitario_Quessa(TF_CertificadoInspecao& form) {
    const int base = MetodoC() ? kBaseMetodoC : 0;
    MemoLinePrint print(form, Plano(base), Rodape(ImprimeRodapeCertificadoQuessa));
    print.PrintItems();
    if (print.RowsPrinted() >= 10) {
        print.Writer().At(print.LastRowLine(), kColunas.continua + base,
                          QStringLiteral("FINALIZADO   "));
    }
    print.PrintSeparator(!Lines(form.Memo1()).isEmpty());
    print.PrintLines(PecasDaObservacao(Text(form.Memo1()), kLarguraPeca, kPecas),
                     kColunas.observacao + base);
    print.PrintFooter();
}

}  // namespace documents
