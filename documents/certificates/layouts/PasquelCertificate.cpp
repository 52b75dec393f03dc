// The Pasquel sanitary certificate on RDprint1 (after setting the second printer's pitch to 17
// characters per inch, which it leaves so): 10 item lines from line 15 with "CONTINUA..." at
// column 124 of the page's last item line, a closing line of 73 "*" when the memo shows a line,
// the memo and the order's certificate observation in lines of 126, "Temp.: " after them, and
// the footer with the plant's inspection number in the sender's, shipper's and brand's texts;
// the page's totals only in the last footer.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/PasquelFamily.h"

#include <limits>

namespace documents {

namespace {

constexpr FooterCell kRodape[] = {
    {.linha = 25, .coluna = 22, .texto = &FooterTexts::notas},
    {.linha = 25, .coluna = 52, .texto = &FooterTexts::serie},
    {.linha = 25, .coluna = 68, .texto = &FooterTexts::peso},
    {.linha = 25, .coluna = 92, .texto = &FooterTexts::quantidade},
    {.linha = 27, .coluna = 90, .texto = &FooterTexts::remetente},
    {.linha = 28, .coluna = 28, .texto = &FooterTexts::firma},
    {.linha = 28, .coluna = 90, .texto = &FooterTexts::consignatario},
    {.linha = 29, .coluna = 35, .texto = &FooterTexts::estabelecimento},
    {.linha = 29, .coluna = 90, .texto = &FooterTexts::embarcador},
    {.linha = 30, .coluna = 52, .texto = &FooterTexts::meioTransporte},
    {.linha = 30, .coluna = 90, .texto = &FooterTexts::destino},
    {.linha = 31, .coluna = 35, .texto = &FooterTexts::horaLacre},
    {.linha = 31, .coluna = 90, .texto = &FooterTexts::lacre},
    {.linha = 33, .coluna = 71, .texto = &FooterTexts::vias, .fonte = padrao},
    {.linha = 35, .coluna = 54, .texto = &FooterTexts::pontoEmbarque, .fonte = normal},
    {.linha = 35, .coluna = 92, .texto = &FooterTexts::dia, .fonte = normal},
    {.linha = 35, .coluna = 102, .texto = &FooterTexts::mes, .fonte = normal},
    {.linha = 35, .coluna = 132, .texto = &FooterTexts::ano, .fonte = normal},
};

constexpr CertificadoPasquelPlano kPlano{
    .primeiraImpressora = true,
    .pagina = {.primeiraLinha = 15, .linhasPorPagina = 10},
    .colunas =
        {.descricao = 6, .peso = 68, .quantidade = 92, .larguraQuantidade = 10, .natureza = 110},
    .colunaContinua = 124,
    .totaisEmTodoRodape = false,
    .fechaPelaObservacao = false,
    .maximoDePecas = std::numeric_limits<int>::max(),
    .temperaturaAposPecas = false,
    .rodape = kRodape,
    .ano = FormaAno::DoisDigitos,
};

}  // namespace

void Impressao_Certificado_Sanitario_Pasquel(TF_CertificadoInspecao& form) {
    ImprimeCertificadoPasquel(form, kPlano);
}

}  // namespace documents
