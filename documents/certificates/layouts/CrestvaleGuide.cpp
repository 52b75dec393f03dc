// The Crestvale transit guide: 10 item lines from line 15, the footer one line below them.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/CompactFooter.h"

namespace documents {

namespace {

constexpr CompactPlan kPlano{
    .primeiraLinha = 15,
    .linhasItens = 10,
    .linhaRodape = 26,
    .colunaDescricao = 5,
    .colunaPeso = 77,
    .colunaQuantidade = 97,
    .colunaNatureza = 114,
    .colunaContinua = 125,
    .larguraObservacao = 132,
    .colunaObservacao = 5,
};

constexpr CompactFooterPlaces kRodape{
    .notas = 20,
    .serie = 53,
    .peso = 77,
    .quantidade = 97,
    .temperatura = 114,
    .transporte = TransportPlaces{.pontoEmbarque = {2, 34},
                                  .marca = {3, 34},
                                  .estabelecimento = {4, 34},
                                  .rodoviario = {5, 34}},
    .horaLacre = {6, 34},
    .numeroLacre = {6, 90},
    .remetente = {2, 90},
    .consignatario = {3, 90},
    .embarcador = {4, 90},
    .destino = {5, 90},
    .vias = FooterPlace{8, 70},
    .data = {.linha = 10, .dia = 95, .mes = 108, .ano = 131},
};

}  // namespace

void ImpressaoGuiaTransitoCrestvale(TF_CertificadoInspecao& form) {
    CompactPrint print(form);
    // The answer is not used, since a single plan and footer serve every shipment here; the
    // certificate chooses its form by it.
    print.CheckProducts();
    print.Run(kPlano, RodapeCompacto(kRodape));
}

}  // namespace documents
