// The Tonderim sanitary certificate: 10 item lines from line 14, the footer right after them;
// sender, shipper, consignee and issue date of the first row.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/CompactFooter.h"

namespace documents {

namespace {

constexpr CompactPlan kPlano{
    .primeiraLinha = 14,
    .linhasItens = 10,
    .linhaRodape = 24,
    .colunaDescricao = 5,
    .colunaPeso = 78,
    .colunaQuantidade = 95,
    .colunaNatureza = 111,
    .colunaContinua = 125,
    .separadorObservacao = " ",
    .larguraObservacao = 132,
    .colunaObservacao = 5,
    .primeiraLinhaCompleta = true,
};

constexpr CompactFooterPlaces kRodape{
    .notas = 20,
    .serie = 54,
    .peso = 78,
    .quantidade = 95,
    .temperatura = 111,
    .transporte = TransportPlaces{.pontoEmbarque = {1, 25},
                                  .marca = {2, 24},
                                  .estabelecimento = {3, 28},
                                  .rodoviario = {4, 25}},
    .horaLacre = {5, 29},
    .numeroLacre = {5, 93},
    .remetente = {1, 93},
    .consignatario = {2, 94},
    .embarcador = {3, 93},
    .destino = {4, 92},
    .vias = FooterPlace{6, 61},
    .viasSoAcimaDeZero = true,
    .data = {.linha = 8, .dia = 95, .mes = 105, .ano = 134},
};

}  // namespace

void ImpressaoCertificadoSanitarioTonderim(TF_CertificadoInspecao& form) {
    CompactPrint print(form);
    // Has to come before Run, which starts the printing.
    print.CheckProducts();
    print.Run(kPlano, RodapeCompacto(kRodape));
}

}  // namespace documents
