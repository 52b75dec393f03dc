// The Melcastro transit guide on RDprint2, set to 17 characters per inch (left so): 10 item
// lines from line 14, a closing line of 74 "*", the memo's lines cut to 72 under "OBS:" (with
// the first row's certificate observation for the print only; the memo is given back as the
// user left it, also when the print fails) and the footer with the parties as the report gives
// them, the transfer split only where its edits hold text, "MELCASTRO - S.I.F.: " and the
// plant's inspection number as the brand, and the company's city. The guide is dated with the
// report's issue date when the billing-date look-up answers, else today.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/PasquelFamily.h"

namespace documents {

namespace {

constexpr FooterCell kRodape[] = {
    {.linha = 24, .coluna = 25, .texto = &FooterTexts::notas},
    {.linha = 24, .coluna = 52, .texto = &FooterTexts::serie},
    {.linha = 24, .coluna = 70, .texto = &FooterTexts::peso},
    {.linha = 24, .coluna = 90, .texto = &FooterTexts::quantidade},
    {.linha = 24, .coluna = 110, .texto = &FooterTexts::temperatura},
    {.linha = 27, .coluna = 31, .texto = &FooterTexts::pontoEmbarque},
    {.linha = 27, .coluna = 90, .texto = &FooterTexts::remetente},
    {.linha = 28, .coluna = 25, .texto = &FooterTexts::firma},
    {.linha = 28, .coluna = 90, .texto = &FooterTexts::consignatario},
    {.linha = 29, .coluna = 35, .texto = &FooterTexts::estabelecimento},
    {.linha = 29, .coluna = 90, .texto = &FooterTexts::embarcador},
    {.linha = 30, .coluna = 50, .texto = &FooterTexts::meioTransporte},
    {.linha = 30, .coluna = 90, .texto = &FooterTexts::destino},
    {.linha = 31, .coluna = 39, .texto = &FooterTexts::horaLacre},
    {.linha = 31, .coluna = 90, .texto = &FooterTexts::lacre},
    {.linha = 32, .coluna = 80, .texto = &FooterTexts::vias},
    {.linha = 35, .coluna = 33, .texto = &FooterTexts::cidade, .fonte = normal},
    {.linha = 35, .coluna = 88, .texto = &FooterTexts::dia, .fonte = normal},
    {.linha = 35, .coluna = 99, .texto = &FooterTexts::mes, .fonte = normal},
    {.linha = 35, .coluna = 126, .texto = &FooterTexts::ano, .fonte = normal},
};

const GuiaPasquelPlano kPlano{
    .pagina = {.primeiraLinha = 14, .linhasPorPagina = 10},
    .colunas = {.descricao = 6, .peso = 70, .quantidade = 90, .natureza = 110},
    .larguraTotalQuantidade = 9,
    .observacao =
        {.colunaRotulo = 6, .colunaLinha = 12, .largura = 72, .fonte = comp17, .alarga = false},
    .memo = MemoPreservado::Devolve::Igual,
    .rodape = kRodape,
    .movidosEntreObservacoes = {},
    .ano = FormaAno::DoisDigitos,
    .partes = PartesDaGuia::DoRelatorio,
    .desdobramentoSoPreenchido = true,
    .firma = "MELCASTRO",
    .inspecao = &frame::InstallationSettings::sifMelcastro,
    .data = DataDaGuia::RelatorioSeFaturada,
    .viasComoDigitadas = true,
};

}  // namespace

void Impressao_Guia_Transito_Melcastro(TF_CertificadoInspecao& form) {
    ImprimeGuiaPasquel(form, kPlano);
}

}  // namespace documents
