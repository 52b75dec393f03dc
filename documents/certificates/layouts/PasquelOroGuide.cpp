// The Pasquel_Oro transit guide on RDprint2, set to 17 characters per inch (left so): 14 item
// lines from line 15, a closing line of 74 "*", the memo's lines justified to 72 under "OBS:"
// in the normal font (with the first row's certificate observation for the print only; the
// memo is given back trimmed, also when the print fails) and the footer with the page's totals,
// its invoice numbers and series moved where a page breaks between observation lines.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/PasquelFamily.h"

namespace documents {

namespace {

constexpr FooterCell kRodape[] = {
    {.linha = 30, .coluna = 23, .texto = &FooterTexts::notas},
    {.linha = 30, .coluna = 53, .texto = &FooterTexts::serie},
    {.linha = 30, .coluna = 66, .texto = &FooterTexts::peso},
    {.linha = 30, .coluna = 85, .texto = &FooterTexts::quantidade},
    {.linha = 30, .coluna = 108, .texto = &FooterTexts::temperatura},
    {.linha = 32, .coluna = 88, .texto = &FooterTexts::remetente},
    {.linha = 33, .coluna = 88, .texto = &FooterTexts::consignatario},
    {.linha = 34, .coluna = 90, .texto = &FooterTexts::embarcador},
    {.linha = 35, .coluna = 50, .texto = &FooterTexts::meioTransporte},
    {.linha = 35, .coluna = 88, .texto = &FooterTexts::destino},
    {.linha = 36, .coluna = 35, .texto = &FooterTexts::horaLacre},
    {.linha = 36, .coluna = 88, .texto = &FooterTexts::lacre},
    {.linha = 40, .coluna = 75, .texto = &FooterTexts::dia, .fonte = normal},
    {.linha = 40, .coluna = 98, .texto = &FooterTexts::mes, .fonte = normal},
    {.linha = 40, .coluna = 125, .texto = &FooterTexts::ano, .fonte = normal},
};

constexpr FooterCell kMovidosEntreObservacoes[] = {
    {.linha = 30, .coluna = 27, .texto = &FooterTexts::notas},
    {.linha = 30, .coluna = 50, .texto = &FooterTexts::serie},
};

constexpr GuiaPasquelPlano kPlano{
    .pagina = {.primeiraLinha = 15, .linhasPorPagina = 14},
    .colunas = {.descricao = 4, .peso = 66, .quantidade = 85, .natureza = 108},
    .larguraTotalQuantidade = 10,
    .observacao = {.colunaRotulo = 4, .colunaLinha = 10, .largura = 72, .fonte = normal},
    .memo = MemoPreservado::Devolve::Aparado,
    .rodape = kRodape,
    .movidosEntreObservacoes = kMovidosEntreObservacoes,
    .ano = FormaAno::QuatroDigitos,
};

}  // namespace

void Impressao_Guia_Transito_Pasquel_Oro(TF_CertificadoInspecao& form) {
    ImprimeGuiaPasquel(form, kPlano);
}

}  // namespace documents
