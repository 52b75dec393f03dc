// The Fennick-Ulvessa transit guide: 12 item lines from line 11, the sender, shipper, consignee
// and issue date of the first row, the memo's lines after a separator of 76 "*", and its own
// footer at fixed lines with the inspection numbers of the shipment's batches. The page totals
// restart on every new page, also one the memo opens.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/CompactFooter.h"
#include "documents/certificates/FooterBlocks.h"
#include "documents/certificates/FormRoutines.h"
#include "documents/certificates/MemoLinePrint.h"

namespace documents {

namespace {

constexpr MemoLinePlan kPlano{
    .primeiraLinha = 11,
    .linhasItens = 12,
    .colunas = {.descricao = 2, .peso = 68, .quantidade = 92, .natureza = 108},
    .larguraSeparador = 76,
    .colunaSeparador = 2,
    .primeiraLinhaRegra = {.completa = true},
    .totaisPorPaginaNoMemo = true,
};

// Places are absolute page lines, not offsets from a footer line as in CompactFooterPlaces.
// Members ending in MetodoC are used only when MetodoC() holds; sif, vias, cidade and data are
// their counterparts for the other case.
struct UlvessaFooterPlaces {
    FooterPlace notas;
    FooterPlace serie;
    FooterPlace peso;
    FooterPlace quantidade;
    FooterPlace temperatura;
    FooterPlace pontoEmbarque;
    FooterPlace remetente;
    FooterPlace marca;
    FooterPlace consignatario;
    FooterPlace estabelecimento;
    FooterPlace sifTextoMetodoC;  // "S.I.F."
    FooterPlace sifMetodoC;       // the numbers, prefix " "
    FooterPlace sif;              // the numbers, prefix ","
    FooterPlace embarcador;
    FooterPlace meioTransporte;
    FooterPlace destino;
    FooterPlace numeroLacre;
    FooterPlace horaLacre;
    FooterPlace vias;
    FooterPlace viasMetodoC;
    FooterPlace observacaoMetodoC;  // two lines from here
    FooterPlace cidade;             // the report's CIDADE right-aligned to 24 (normal)
    DatePlaces data;                // "YYYY"
    FooterPlace cidadeMetodoC;
    DatePlaces dataMetodoC;  // "YY"
};

constexpr UlvessaFooterPlaces kRodape{
    .notas = {24, 20},
    .serie = {24, 50},
    .peso = {24, 68},
    .quantidade = {24, 91},
    .temperatura = {24, 107},
    .pontoEmbarque = {26, 21},
    .remetente = {26, 84},
    .marca = {27, 20},
    .consignatario = {27, 85},
    .estabelecimento = {28, 22},
    .sifTextoMetodoC = {28, 28},
    .sifMetodoC = {28, 33},
    .sif = {28, 47},
    .embarcador = {28, 84},
    .meioTransporte = {29, 20},
    .destino = {29, 79},
    .numeroLacre = {30, 83},
    .horaLacre = {30, 31},
    .vias = {31, 59},
    .viasMetodoC = {31, 55},
    .observacaoMetodoC = {32, 10},
    .cidade = {35, 40},
    .data = {.linha = 35, .dia = 81, .mes = 91, .ano = 120, .linhaAno = 36},
    .cidadeMetodoC = {34, 20},
    .dataMetodoC = {.linha = 34, .dia = 70, .mes = 90, .ano = 115},
};

// Two switches shape this footer. METODO_C moves the inspection numbers, copies, city and date and
// adds the observation; CheckBox2 takes the sender and shipper from the form's edits instead of
// the first row.
void ImprimeRodapeUlvessa(MemoLinePrint& p) {
    TF_CertificadoInspecao& form = p.Form();
    const THostQuery& rel = p.Relatorio();
    LayoutWriter& w = p.Writer();
    const UlvessaFooterPlaces& c = kRodape;
    const auto at = [&w](FooterPlace lugar, const QString& texto, orvek::TFonte fonte = comp17) {
        w.At(lugar.linha, lugar.coluna, texto, fonte);
    };
    const bool metodoC = MetodoC();
    const bool desdobramento = form.CheckBox2().Checked();
    // Under METODO_C the page's totals come back from the form, where the item loop left them.
    if (metodoC) p.SetPageTotals(form.SomaQuantidade(), form.SomaPeso());

    at(c.notas, TextoNotas(form, rel));
    at(c.serie, Text(form.edSerie()));
    // PageWeight and PageQuantity have to be read after SetPageTotals, otherwise a METODO_C footer
    // would miss the totals taken from the form.
    at(c.peso, FormataPeso(p.PageWeight()));
    at(c.quantidade, FormataQuantidade(p.PageQuantity()));
    at(c.temperatura, Temperatura(form));
    at(c.pontoEmbarque,
       TextoDesdobramento(form, form.edtPontoEmbarque(), rel, QStringLiteral("PONTO_EMBARQUE")));
    // With the split checked the typed sender prints as it stands, even when empty; there is no
    // fallback to the first row.
    at(c.remetente, desdobramento ? Text(form.edtRemetente()) : p.FirstRow().remetente);
    at(c.marca, TextoDesdobramento(form, form.edtMarca(), rel, QStringLiteral("MARCA")));
    at(c.consignatario, TextoConsignatario(form, p.FirstRow().consignatario));
    if (desdobramento || !metodoC) at(c.estabelecimento, TextoEstabelecimentoOrigem(form, rel));
    if (metodoC) {
        at(c.sifTextoMetodoC, QStringLiteral("S.I.F."));
        ImprimeListaSIF(form, c.sifMetodoC.linha, c.sifMetodoC.coluna, QStringLiteral(" "));
    } else {
        ImprimeListaSIF(form, c.sif.linha, c.sif.coluna, QStringLiteral(","));
    }
    at(c.embarcador, desdobramento ? Text(form.edtEmbarcador()) : p.FirstRow().embarcador);
    at(c.meioTransporte, Campo(rel, "MEIO_TRANSPORTE"));
    at(c.destino, TextoDestino(form, rel));
    at(c.numeroLacre, Campo(rel, "NUMERO_LACRE"));
    w.HoraLacre(form, c.horaLacre.linha, c.horaLacre.coluna);
    // A count of 0 prints nothing, so the place for the copies stays blank.
    if (form.edVias().Value() > 0) at(metodoC ? c.viasMetodoC : c.vias, Vias(form));

    const QString cidade = CidadeDoRelatorio(rel);
    if (metodoC) {
        ImprimeObservacaoDuasLinhas(w, rel, c.observacaoMetodoC.linha, c.observacaoMetodoC.coluna);
        at(c.cidadeMetodoC, cidade, normal);
        w.Data(c.dataMetodoC, p.FirstRow().dataEmissao, FormaAno::DoisDigitos);
    } else {
        at(c.cidade, cidade, normal);
        // Both branches print the first row's issue date and differ only in its places and in the
        // digits of the year.
        w.Data(c.data, p.FirstRow().dataEmissao, FormaAno::QuatroDigitos);
    }
}

}  // namespace

void ImpressaoGuiaTransitoFennickUlvessa(TF_CertificadoInspecao& form) {
    // The footer receives the same MemoLinePrint that runs the pages, which is how it can read and
    // replace the page totals.
    MemoLinePrint(form, kPlano, ImprimeRodapeUlvessa).Run();
}

}  // namespace documents
