/*
 * Prints the lower part of guide and certificate pages at fixed lines and columns. The four guide
 * entry points pass a constant table of places to one of two shared routines, while the Quessa
 * certificate has a routine of its own. Texts come from the report's current row, from the form's
 * edits and from totals kept on the form. Under METODO_C, RodapeGuia and the certificate first
 * overwrite those totals with fresh sums; the seal guides print them as they stand. No code here
 * moves the report query, so the caller chooses the row by where it leaves the cursor.
 */
#include "documents/certificates/FooterBlocks.h"

#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/FormRoutines.h"
#include "documents/certificates/LayoutWriter.h"
#include "frame/routines/Rotinas.h"
#include "platform/core/Text.h"

namespace documents {

using platform::core::TDateTime;
using platform::core::Trim;

namespace {

// The name comes from the value stored on the form, not from the report row, which may by now be a
// later item with another consignee. Under METODO_C, VerificaDiversos refreshes that stored value.
QString ConsignatarioInicial(TF_CertificadoInspecao& form) {
    return TextoConsignatario(form, FromHost(form.ConsignatarioInicial()));
}

// The places of the Fennick and Quessa guide footers, which print the same block; every one
// must be given.
struct GuideFooterPlaces {
    // The notes, weight, quantity and temperature columns on this line are the same for both
    // layouts and stand as literals in RodapeGuia; of this line's columns, the series alone comes
    // from the table.
    int linhaTotais;
    int serie;
    int linhaPontoRemetente;
    int linhaMarcaConsignatario;
    int linhaOrigem;
    int linhaTransporte;
    int linhaLacre;
    int colunaSifTexto;  // "S.I.F." under METODO_C
    // Column of the first number in the SIF list under METODO_C; otherwise the list starts at
    // column 52 in both layouts.
    int colunaSifMetodoC;
    int linhaHoraLacre;
    int linhaViasMetodoC;
    int linhaVias;
    // The second line goes at this value plus one, so the date must lie at least two lines below:
    // Quessa uses 32 and 33 with the date on 34, Fennick 30 and 31 with the date on 32.
    int linhaObservacao;  // METODO_C, two lines
    int colunaCidadeMetodoC;
    // Serves METODO_C alone; the other case takes its city and date places from literals in
    // RodapeGuia, shared by both layouts.
    DatePlaces dataMetodoC;  // the city on the date's line
};

constexpr GuideFooterPlaces kFennick{
    .linhaTotais = 23,
    .serie = 55,
    .linhaPontoRemetente = 24,
    .linhaMarcaConsignatario = 25,
    .linhaOrigem = 26,
    .linhaTransporte = 27,
    .linhaLacre = 28,
    .colunaSifTexto = 45,
    .colunaSifMetodoC = 50,
    .linhaHoraLacre = 28,
    .linhaViasMetodoC = 29,
    .linhaVias = 29,
    .linhaObservacao = 30,
    .colunaCidadeMetodoC = 25,
    .dataMetodoC = {.linha = 32, .dia = 77, .mes = 95, .ano = 126},
};

constexpr GuideFooterPlaces kQuessa{
    .linhaTotais = 23,
    .serie = 49,
    .linhaPontoRemetente = 26,
    .linhaMarcaConsignatario = 27,
    .linhaOrigem = 28,
    .linhaTransporte = 29,
    .linhaLacre = 30,
    .colunaSifTexto = 52,
    .colunaSifMetodoC = 58,
    .linhaHoraLacre = 31,
    .linhaViasMetodoC = 31,
    .linhaVias = 32,
    .linhaObservacao = 32,
    .colunaCidadeMetodoC = 45,
    .dataMetodoC = {.linha = 34, .dia = 90, .mes = 100, .ano = 130},
};

// The report's CIDADE right-aligned to 24, in the normal font.
void RodapeGuia(TF_CertificadoInspecao& form, const THostQuery& rel, const GuideFooterPlaces& c) {
    const bool metodoC = MetodoC();
    if (metodoC) {
        // Must run before the totals line is printed, which reads these values back from the form.
        // The sums stay on the form after the footer is done.
        form.SetTotalQuantidade(form.SomaQuantidade());
        form.SetTotalPeso(form.SomaPeso());
    }
    LayoutWriter w = LayoutWriter::FromColunaInicial(form);
    w.At(c.linhaTotais, 25, TextoNotas(form, rel));
    w.At(c.linhaTotais, c.serie, Text(form.edSerie()));
    w.At(c.linhaTotais, 71, FormataPeso(form.TotalPeso()));
    w.At(c.linhaTotais, 92, FormataQuantidade(form.TotalQuantidade()));
    w.At(c.linhaTotais, 107, Temperatura(form));
    w.At(c.linhaPontoRemetente, 31,
         TextoDesdobramento(form, form.edtPontoEmbarque(), rel, QStringLiteral("PONTO_EMBARQUE")));
    w.At(c.linhaPontoRemetente, 95,
         TextoDesdobramento(form, form.edtRemetente(), rel, QStringLiteral("REMETENTE")));
    w.At(c.linhaMarcaConsignatario, 28,
         TextoDesdobramento(form, form.edtMarca(), rel, QStringLiteral("MARCA")));
    w.At(c.linhaMarcaConsignatario, 98, ConsignatarioInicial(form));
    // A checked box prints the typed establishment in both methods. Unchecked, METODO_C leaves
    // column 39 blank and relies on the S.I.F. list further right on the same line.
    if (form.CheckBox2().Checked()) {
        w.At(c.linhaOrigem, 39, Text(form.edtEstabelecimentoOrigem()));
    } else if (!metodoC) {
        w.At(c.linhaOrigem, 39, EstabelecimentoOuSif(rel, Campo(rel, "MARCA")));
    }
    if (metodoC) {
        w.At(c.linhaOrigem, c.colunaSifTexto, QStringLiteral("S.I.F."));
        ImprimeListaSIF(form, c.linhaOrigem, c.colunaSifMetodoC, QStringLiteral(" "));
    } else {
        // The prefix goes before the first number too, so the list opens with a comma: numbers 10
        // and 20 print as ",10" at column 52 and ",20" at 57, both shifted by ColunaInicial.
        ImprimeListaSIF(form, c.linhaOrigem, 52, QStringLiteral(","));
    }
    w.At(c.linhaOrigem, 97,
         TextoDesdobramento(form, form.edtEmbarcador(), rel, QStringLiteral("EMBARCADOR")));
    w.At(c.linhaTransporte, 30, Campo(rel, "MEIO_TRANSPORTE"));
    w.At(c.linhaTransporte, 92, TextoDestino(form, rel));
    w.At(c.linhaLacre, 96, Campo(rel, "NUMERO_LACRE"));
    w.HoraLacre(form, c.linhaHoraLacre, 40);
    // The guides carry the day of printing, unlike the Quessa certificate, which starts from the
    // report's DATA_EMISSAO.
    const TDateTime hoje = platform::core::Date();
    if (metodoC) {
        w.At(c.linhaViasMetodoC, 80, Vias(form));
        ImprimeObservacaoDuasLinhas(w, rel, c.linhaObservacao, 15);
        w.At(c.dataMetodoC.linha, c.colunaCidadeMetodoC, CidadeDoRelatorio(rel), normal);
        w.Data(c.dataMetodoC, hoje, FormaAno::QuatroDigitos);
    } else {
        w.At(c.linhaVias, 75, Vias(form));
        w.At(33, 45, CidadeDoRelatorio(rel), normal);
        // Here the year goes one line below the day and month, 34 against 33, which is why
        // linhaAno is given.
        w.Data({.linha = 33, .dia = 86, .mes = 96, .ano = 125, .linhaAno = 34}, hoje,
               FormaAno::QuatroDigitos);
    }
}

// Joins seal and inspection number in one text: seal 123 and SIF 45 give "123 / S.I.F 45". The
// separator is printed even when both fields are empty.
QString LacreESif(const THostQuery& rel) {
    return Campo(rel, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + Campo(rel, "SIF");
}

struct Place {
    int linha;
    int coluna;
};

// The places of the Lacre and Dallivo guide footers, which print the same block with the
// host's totals and no transfer split but the Dallivo brand; every one must be given.
struct SealGuideFooterPlaces {
    int linhaTotais;  // invoice numbers, series, weight, quantity, temperature
    int notas;
    int serie;
    int peso;
    int quantidade;
    int temperatura;
    Place pontoEmbarque;
    Place remetente;
    Place marca;
    Place consignatario;
    Place estabelecimento;
    Place embarcador;
    Place meioTransporte;
    Place destino;
    Place horaLacreDoRelatorio;  // the report's HORA_LACRE
    Place horaLacre;             // the typed seal time, when there is one
    Place lacreESif;
    Place vias;
    int colunaCidade;  // the report's CIDADE on the date's line
    DatePlaces data;   // today, a two-digit year
    // The brand printed as it stands and put before " - S.I.F " when the establishment is
    // empty; "" for the transfer-split brand and nothing before " - S.I.F ".
    const char* marcaFixa;
};

constexpr SealGuideFooterPlaces kLacre{
    .linhaTotais = 22,
    .notas = 25,
    .serie = 49,
    .peso = 71,
    .quantidade = 92,
    .temperatura = 107,
    .pontoEmbarque = {25, 31},
    .remetente = {25, 95},
    .marca = {26, 31},
    .consignatario = {26, 95},
    .estabelecimento = {28, 31},
    .embarcador = {28, 95},
    .meioTransporte = {29, 30},
    .destino = {29, 95},
    .horaLacreDoRelatorio = {30, 40},
    .horaLacre = {31, 40},
    .lacreESif = {31, 96},
    .vias = {33, 71},
    .colunaCidade = 48,
    .data = {.linha = 36, .dia = 92, .mes = 104, .ano = 134},
    .marcaFixa = "QUESSA",
};

constexpr SealGuideFooterPlaces kDallivo{
    .linhaTotais = 27,
    .notas = 26,
    .serie = 53,
    .peso = 80,
    .quantidade = 101,
    .temperatura = 116,
    .pontoEmbarque = {29, 40},
    .remetente = {29, 104},
    .marca = {30, 40},
    .consignatario = {30, 104},
    .estabelecimento = {31, 40},
    .embarcador = {31, 104},
    .meioTransporte = {32, 39},
    .destino = {32, 104},
    .horaLacreDoRelatorio = {33, 49},
    .horaLacre = {33, 49},
    .lacreESif = {33, 105},
    .vias = {34, 89},
    .colunaCidade = 49,
    .data = {.linha = 40, .dia = 99, .mes = 113, .ano = 143},
    .marcaFixa = "",
};

// Shared by the Lacre and Dallivo guides, with no METODO_C branch of its own: whatever differs
// between the two comes from the table. The form's totals must be set before the call because
// nothing here sums them.
void RodapeGuiaComLacreESif(TF_CertificadoInspecao& form, const THostQuery& rel,
                            const SealGuideFooterPlaces& c) {
    LayoutWriter w = LayoutWriter::FromColunaInicial(form);
    // Unpacks a Place for the cells in the writer's default font. The city needs another font, so
    // it calls the writer directly.
    const auto at = [&w](Place lugar, const QString& texto) {
        w.At(lugar.linha, lugar.coluna, texto);
    };
    // One value steers two cells: a non-empty brand replaces the MARCA text and is also handed to
    // EstabelecimentoOuSif. With "" the brand comes from the typed edit or the report through
    // TextoDesdobramento.
    const QString marcaFixa = QString::fromLatin1(c.marcaFixa);
    w.At(c.linhaTotais, c.notas, TextoNotas(form, rel));
    w.At(c.linhaTotais, c.serie, Text(form.edSerie()));
    w.At(c.linhaTotais, c.peso, FormataPeso(form.TotalPeso()));
    w.At(c.linhaTotais, c.quantidade, FormataQuantidade(form.TotalQuantidade()));
    w.At(c.linhaTotais, c.temperatura, Temperatura(form));
    at(c.pontoEmbarque, Campo(rel, "PONTO_EMBARQUE"));
    at(c.remetente, Campo(rel, "REMETENTE"));
    at(c.marca, marcaFixa.isEmpty()
                    ? TextoDesdobramento(form, form.edtMarca(), rel, QStringLiteral("MARCA"))
                    : marcaFixa);
    at(c.consignatario, ConsignatarioInicial(form));
    at(c.estabelecimento, EstabelecimentoOuSif(rel, marcaFixa));
    at(c.embarcador, Campo(rel, "EMBARCADOR"));
    at(c.meioTransporte, Campo(rel, "MEIO_TRANSPORTE"));
    at(c.destino, TextoDestino(form, rel));
    at(c.horaLacreDoRelatorio, Campo(rel, "HORA_LACRE"));
    w.HoraLacre(form, c.horaLacre.linha, c.horaLacre.coluna);
    at(c.lacreESif, LacreESif(rel));
    at(c.vias, Vias(form));
    // The city has no line of its own in the table; it follows the date's line, so moving the date
    // moves both.
    w.At(c.data.linha, c.colunaCidade, CidadeDoRelatorio(rel), normal);
    w.Data(c.data, platform::core::Date(), FormaAno::DoisDigitos);
}

}  // namespace

QString CidadeDoRelatorio(const THostQuery& rel) {
    // Padding on the left makes names of different length end at the same place before the date: a
    // name of 6 letters gets 18 spaces in front.
    return frame::CompletaEsquerda(Campo(rel, "CIDADE"), 24);
}

void ImprimeObservacaoDuasLinhas(LayoutWriter& w, const THostQuery& relatorio, int linha,
                                 int coluna) {
    const QStringList observacao = ObservacaoDuasLinhas(relatorio);
    for (int i = 0; i < observacao.size(); ++i) {
        // The first line is printed even when blank, which happens if the text opens with 82
        // spaces; the second then still lands on its own line, linha + 1.
        if (i == 0 || !Trim(observacao[i]).isEmpty()) w.At(linha + i, coluna, observacao[i]);
    }
}

QStringList ObservacaoDuasLinhas(const THostQuery& relatorio) {
    const QString observacao = Campo(relatorio, "OBSERVACAO_CERTIFICADO");
    if (Trim(observacao).isEmpty()) return {};
    // The cut is made on the raw text and trimming follows, so leading spaces count towards the
    // 82. A text of 100 characters gives parts of 82 and 18; whatever lies beyond character 164 is
    // dropped. The cut ignores word limits.
    return {TrocaQuebraDeLinha(Trim(observacao.mid(0, 82))),
            TrocaQuebraDeLinha(Trim(observacao.mid(82, 82)))};
}

void ImprimeRodapeGuiaFennick(TF_CertificadoInspecao& form, const THostQuery& relatorio) {
    RodapeGuia(form, relatorio, kFennick);
}

void ImprimeRodapeGuiaQuessa(TF_CertificadoInspecao& form, const THostQuery& relatorio) {
    RodapeGuia(form, relatorio, kQuessa);
}

void ImprimeRodapeGuiaLacre(TF_CertificadoInspecao& form, const THostQuery& relatorio) {
    RodapeGuiaComLacreESif(form, relatorio, kLacre);
}

void ImprimeRodapeGuiaDallivo(TF_CertificadoInspecao& form, const THostQuery& relatorio) {
    RodapeGuiaComLacreESif(form, relatorio, kDallivo);
}

// Holds two separate layouts, one for METODO_C and one for the rest, with different places for
// nearly the same texts. Within both, the IMPRIME_DADOS_CERTIFICADO parameter decides whether
// company city and SIF are printed in the body or the city goes beside the date.
void ImprimeRodapeCertificadoQuessa(TF_CertificadoInspecao& form, const THostQuery& rel) {
    const bool metodoC = MetodoC();
    if (metodoC) {
        form.SetTotalQuantidade(form.SomaQuantidade());
        form.SetTotalPeso(form.SomaPeso());
    }
    // This query and Q_Empresa are read without being opened here, so both must already be open on
    // the row wanted.
    THostQuery parametros(form.Q_Verifica_Imprime_Dados());
    const bool dados =
        parametros.FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO")).AsInteger() == 1;
    THostQuery empresa(form.Q_Empresa());
    const QString cidadeEmpresa = Campo(empresa, "CIDADE");
    const TDateTime emissao =
        DataEmissao(form, rel.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime());
    const bool desdobramento = form.CheckBox2().Checked();
    LayoutWriter w = LayoutWriter::FromColunaInicial(form);

    if (metodoC) {
        w.At(22, 80, QStringLiteral("Totais"));
        w.At(22, 88, FormataPeso(form.TotalPeso()));
        w.At(22, 107, FormataQuantidade(form.TotalQuantidade(), 12));
        w.At(23, 25, TextoNotas(form, rel));
        w.At(23, 75, Text(form.edSerie()));
        w.At(23, 129, Temperatura(form));
        w.At(24, 5, Text(form.edObsGeral()), expandido);
        w.At(25, 28,
             TextoDesdobramento(form, form.edtPontoEmbarque(), rel,
                                QStringLiteral("PONTO_EMBARQUE")));
        // Two different edits are involved: with the split, edtRemetente is printed as it stands;
        // without it, edit_remetente and the REMETENTE field go to TextoEditOuCampo.
        w.At(25, 92,
             desdobramento
                 ? Text(form.edtRemetente())
                 : TextoEditOuCampo(form.edit_remetente(), rel, QStringLiteral("REMETENTE")));
        if (dados) w.At(26, 37, cidadeEmpresa);
        w.At(26, 27, desdobramento ? Text(form.edtMarca()) : QStringLiteral("QUESSA"));
        w.At(26, 96, ConsignatarioInicial(form));
        w.At(27, 36,
             desdobramento ? Text(form.edtEstabelecimentoOrigem())
                           : Campo(rel, "ESTABELECIMENTO_ORIGEM"));
        w.At(27, 93,
             TextoDesdobramento(form, form.edtEmbarcador(), rel, QStringLiteral("EMBARCADOR")));
        if (dados) w.At(28, 47, QStringLiteral("S.I.F. ") + Campo(rel, "SIF"));
        w.At(27, 52, QStringLiteral("S.I.F."));
        ImprimeListaSIF(form, 27, 58, QStringLiteral(" "));
        w.At(28, 27, Campo(rel, "MEIO_TRANSPORTE"));
        w.At(28, 88, TextoDestino(form, rel));
        ImprimeObservacaoDuasLinhas(w, rel, 29, 74);
        w.HoraLacre(form, 29, 39);
        w.At(30, 20, Campo(rel, "NUMERO_LACRE"));
        // A count of zero leaves the place blank, whereas the guide footers print the copies
        // without this test.
        if (form.edVias().Value() > 0) w.At(31, 93, Vias(form));
        if (dados) {
            w.Data({.linha = 34, .dia = 84, .mes = 96, .ano = 125}, emissao,
                   FormaAno::QuatroDigitos);
        } else {
            // The city joins the date here because the body left it out; the date sits one line
            // higher and further right than in the other case, making room for it.
            w.At(33, 71, cidadeEmpresa, normal);
            w.Data({.linha = 33, .dia = 109, .mes = 121, .ano = 150}, emissao,
                   FormaAno::QuatroDigitos);
        }
        return;
    }

    // These totals are the form's own, not summed here, so they must be set before the call.
    w.At(23, 77, FormataPeso(form.TotalPeso()));
    w.At(23, 97, FormataQuantidade(form.TotalQuantidade(), 10));
    w.At(23, 30, TextoNotas(form, rel));
    w.At(23, 60, Text(form.edSerie()));
    w.At(23, 113, Temperatura(form));
    w.At(25, 15, Text(form.edObsGeral()), expandido);
    if (dados) {
        w.At(26, 37, cidadeEmpresa);
        w.At(26, 103, Campo(empresa, "NOME_EMPRESA"));
    }
    w.At(27, 33, TextoDesdobramento(form, form.edtMarca(), rel, QStringLiteral("MARCA")));
    w.At(27, 103, ConsignatarioInicial(form));
    if (dados) {
        w.At(28, 47, QStringLiteral("S.I.F. ") + Campo(rel, "SIF"));
        w.At(28, 103, Campo(empresa, "NOME_EMPRESA"));
    }
    ImprimeListaSIF(form, 28, 52, QStringLiteral(" "));
    if (dados) {
        // The longer text with the road prefix starts at column 39, the bare transport at 35.
        w.At(29, 39, QStringLiteral("Rodoviário - ") + Campo(rel, "MEIO_TRANSPORTE"));
    } else {
        w.At(29, 35, Campo(rel, "MEIO_TRANSPORTE"));
    }
    w.At(29, 96, TextoDestino(form, rel));
    w.HoraLacre(form, 30, 47);
    w.At(30, 100, Campo(rel, "NUMERO_LACRE"));
    if (form.edVias().Value() > 0) w.At(31, 87, Vias(form));
    if (!dados) w.At(34, 55, cidadeEmpresa, normal);
    w.Data({.linha = 34, .dia = 94, .mes = 106, .ano = 135}, emissao, FormaAno::QuatroDigitos);
}

}  // namespace documents
