// The Pasquel transit guide on RDprint2, set to 17 characters per inch (left so): 10 item lines
// from line 15, a closing line of 74 "*", the memo's lines justified to 72 under "OBS:" (with
// the first row's certificate observation for the print only; the memo is given back as the
// user left it, also when the print fails) and the footer with the page's totals and the
// plant's inspection number before the sender and the shipper.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/PasquelFamily.h"

namespace documents {

namespace {

constexpr FooterCell kRodape[] = {
    {.linha = 25, .coluna = 22, .texto = &FooterTexts::notas},
    {.linha = 25, .coluna = 52, .texto = &FooterTexts::serie},
    {.linha = 25, .coluna = 70, .texto = &FooterTexts::peso},
    {.linha = 25, .coluna = 90, .texto = &FooterTexts::quantidade},
    {.linha = 25, .coluna = 110, .texto = &FooterTexts::temperatura},
    {.linha = 27, .coluna = 90, .texto = &FooterTexts::remetente},
    {.linha = 28, .coluna = 25, .texto = &FooterTexts::firma},
    {.linha = 28, .coluna = 90, .texto = &FooterTexts::consignatario},
    {.linha = 29, .coluna = 35, .texto = &FooterTexts::estabelecimento},
    {.linha = 29, .coluna = 90, .texto = &FooterTexts::embarcador},
    {.linha = 30, .coluna = 50, .texto = &FooterTexts::meioTransporte},
    {.linha = 30, .coluna = 90, .texto = &FooterTexts::destino},
    {.linha = 31, .coluna = 35, .texto = &FooterTexts::horaLacre},
    {.linha = 31, .coluna = 90, .texto = &FooterTexts::lacre},
    {.linha = 35, .coluna = 54, .texto = &FooterTexts::pontoEmbarque, .fonte = normal},
    {.linha = 35, .coluna = 91, .texto = &FooterTexts::dia, .fonte = normal},
    {.linha = 35, .coluna = 103, .texto = &FooterTexts::mes, .fonte = normal},
    {.linha = 35, .coluna = 132, .texto = &FooterTexts::ano, .fonte = normal},
};

constexpr GuiaPasquelPlano kPlano{
    .pagina = {.primeiraLinha = 15, .linhasPorPagina = 10},
    .colunas = {.descricao = 6, .peso = 70, .quantidade = 90, .natureza = 110},
    .larguraTotalQuantidade = 9,
    .observacao = {.colunaRotulo = 6, .colunaLinha = 12, .largura = 72, .fonte = comp17},
    .memo = MemoPreservado::Devolve::Igual,
    .rodape = kRodape,
    .movidosEntreObservacoes = {},
    .ano = FormaAno::DoisDigitos,
};

}  // namespace

void Impressao_Guia_Transito_Pasquel(TF_CertificadoInspecao& form) {
    ImprimeGuiaPasquel(form, kPlano);
}

}  // namespace documents
