// The Pasquel_Oro sanitary certificate on RDprint2, set to 17 characters per inch (left so): 14
// item lines from line 15 with "CONTINUA..." at column 122 of the page's last item line, a
// closing line of 73 "*" when there is an observation, the memo and the order's certificate
// observation in up to three lines of 126 (then the temperature on a line of its own),
// "Temp.: " after them, and the footer with the page's totals at every page.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/PasquelFamily.h"

namespace documents {

namespace {

constexpr FooterCell kRodape[] = {
    {.linha = 30, .coluna = 23, .texto = &FooterTexts::notas},
    {.linha = 30, .coluna = 53, .texto = &FooterTexts::serie},
    {.linha = 30, .coluna = 66, .texto = &FooterTexts::peso},
    {.linha = 30, .coluna = 85, .texto = &FooterTexts::quantidade},
    {.linha = 32, .coluna = 88, .texto = &FooterTexts::remetente},
    {.linha = 33, .coluna = 88, .texto = &FooterTexts::consignatario},
    {.linha = 34, .coluna = 36, .texto = &FooterTexts::estabelecimento},
    {.linha = 34, .coluna = 88, .texto = &FooterTexts::embarcador},
    {.linha = 35, .coluna = 50, .texto = &FooterTexts::meioTransporte},
    {.linha = 35, .coluna = 88, .texto = &FooterTexts::destino},
    {.linha = 36, .coluna = 35, .texto = &FooterTexts::horaLacre},
    {.linha = 36, .coluna = 88, .texto = &FooterTexts::lacre},
    {.linha = 40, .coluna = 75, .texto = &FooterTexts::dia, .fonte = normal},
    {.linha = 40, .coluna = 98, .texto = &FooterTexts::mes, .fonte = normal},
    {.linha = 40, .coluna = 125, .texto = &FooterTexts::ano, .fonte = normal},
};

constexpr CertificadoPasquelPlano kPlano{
    .primeiraImpressora = false,
    .pagina = {.primeiraLinha = 15, .linhasPorPagina = 14},
    .colunas =
        {.descricao = 4, .peso = 66, .quantidade = 85, .larguraQuantidade = 10, .natureza = 108},
    .colunaContinua = 122,
    .totaisEmTodoRodape = true,
    .fechaPelaObservacao = true,
    .maximoDePecas = 3,
    .temperaturaAposPecas = true,
    .rodape = kRodape,
    .ano = FormaAno::QuatroDigitos,
};

}  // namespace

void Impressao_Certificado_Sanitario_Pasquel_Oro(TF_CertificadoInspecao& form) {
    ImprimeCertificadoPasquel(form, kPlano);
}

}  // namespace documents
