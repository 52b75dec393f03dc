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

QString ConsignatarioInicial(TF_CertificadoInspecao& form) {
    return TextoConsignatario(form, FromHost(form.ConsignatarioInicial()));
}

// The places of the Fennick and Quessa guide footers, which print the same block; every one
// must be given.
struct GuideFooterPlaces {
    int linhaTotais;
    int serie;
    int linhaPontoRemetente;
    int linhaMarcaConsignatario;
    int linhaOrigem;
    int linhaTransporte;
    int linhaLacre;
    int colunaSifTexto;  // "S.I.F." under METODO_C
    int colunaSifMetodoC;
    int linhaHoraLacre;
    int linhaViasMetodoC;
    int linhaVias;
    int linhaObservacao;  // METODO_C, two lines
    int colunaCidadeMetodoC;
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
QString CidadeDoRelatorio(const THostQuery& rel) {
    return frame::CompletaEsquerda(Campo(rel, "CIDADE"), 24);
}

void RodapeGuia(TF_CertificadoInspecao& form, const THostQuery& rel, const GuideFooterPlaces& c) {
    const bool metodoC = MetodoC();
    if (metodoC) {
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
    if (form.CheckBox2().Checked()) {
        w.At(c.linhaOrigem, 39, Text(form.edtEstabelecimentoOrigem()));
    } else if (!metodoC) {
        w.At(c.linhaOrigem, 39, EstabelecimentoOuSif(rel, Campo(rel, "MARCA")));
    }
    if (metodoC) {
        w.At(c.linhaOrigem, c.colunaSifTexto, QStringLiteral("S.I.F."));
        ImprimeListaSIF(form, c.linhaOrigem, c.colunaSifMetodoC, QStringLiteral(" "));
    } else {
        ImprimeListaSIF(form, c.linhaOrigem, 52, QStringLiteral(","));
    }
    w.At(c.linhaOrigem, 97,
         TextoDesdobramento(form, form.edtEmbarcador(), rel, QStringLiteral("EMBARCADOR")));
    w.At(c.linhaTransporte, 30, Campo(rel, "MEIO_TRANSPORTE"));
    w.At(c.linhaTransporte, 92, TextoDestino(form, rel));
    w.At(c.linhaLacre, 96, Campo(rel, "NUMERO_LACRE"));
    w.HoraLacre(form, c.linhaHoraLacre, 40);
    const TDateTime hoje = platform::core::Date();
    if (metodoC) {
        w.At(c.linhaViasMetodoC, 80, Vias(form));
        const QStringList observacao = ObservacaoDuasLinhas(rel);
        for (int i = 0; i < observacao.size(); ++i) {
            if (i == 0 || !Trim(observacao[i]).isEmpty()) {
                w.At(c.linhaObservacao + i, 15, observacao[i]);
            }
        }
        w.At(c.dataMetodoC.linha, c.colunaCidadeMetodoC, CidadeDoRelatorio(rel), normal);
        w.Data(c.dataMetodoC, hoje, FormaAno::QuatroDigitos);
    } else {
        w.At(c.linhaVias, 75, Vias(form));
        w.At(33, 45, CidadeDoRelatorio(rel), normal);
        w.Data({.linha = 33, .dia = 86, .mes = 96, .ano = 125, .linhaAno = 34}, hoje,
               FormaAno::QuatroDigitos);
    }
}

// The report's city and today's date with a two-digit year.
void CidadeEDataAnoCurto(LayoutWriter& w, const THostQuery& rel, int colCidade,
                         const DatePlaces& lugar) {
    w.At(lugar.linha, colCidade, CidadeDoRelatorio(rel), normal);
    w.Data(lugar, platform::core::Date(), FormaAno::DoisDigitos);
}

QString LacreESif(const THostQuery& rel) {
    return Campo(rel, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + Campo(rel, "SIF");
}

}  // namespace

QStringList ObservacaoDuasLinhas(const THostQuery& relatorio) {
    const QString observacao = Campo(relatorio, "OBSERVACAO_CERTIFICADO");
    if (Trim(observacao).isEmpty()) return {};
    return {TrocaQuebraDeLinha(Trim(observacao.mid(0, 82))),
            TrocaQuebraDeLinha(Trim(observacao.mid(82, 82)))};
}

void ImprimeRodapeGuiaFennick(TF_CertificadoInspecao& form, const THostQuery& relatorio) {
    RodapeGuia(form, relatorio, kFennick);
}

void ImprimeRodapeGuiaQuessa(TF_CertificadoInspecao& form, const THostQuery& relatorio) {
    RodapeGuia(form, relatorio, kQuessa);
}

void ImprimeRodapeGuiaLacre(TF_CertificadoInspecao& form, const THostQuery& rel) {
    LayoutWriter w = LayoutWriter::FromColunaInicial(form);
    w.At(22, 25, TextoNotas(form, rel));
    w.At(22, 49, Text(form.edSerie()));
    w.At(22, 71, FormataPeso(form.TotalPeso()));
    w.At(22, 92, FormataQuantidade(form.TotalQuantidade()));
    w.At(22, 107, Temperatura(form));
    w.At(25, 31, Campo(rel, "PONTO_EMBARQUE"));
    w.At(25, 95, Campo(rel, "REMETENTE"));
    w.At(26, 31, QStringLiteral("QUESSA"));
    w.At(26, 95, ConsignatarioInicial(form));
    w.At(28, 31, EstabelecimentoOuSif(rel, QStringLiteral("QUESSA")));
    w.At(28, 95, Campo(rel, "EMBARCADOR"));
    w.At(29, 30, Campo(rel, "MEIO_TRANSPORTE"));
    w.At(29, 95, TextoDestino(form, rel));
    w.At(30, 40, Campo(rel, "HORA_LACRE"));
    w.HoraLacre(form, 31, 40);
    w.At(31, 96, LacreESif(rel));
    w.At(33, 71, Vias(form));
    CidadeEDataAnoCurto(w, rel, 48, {.linha = 36, .dia = 92, .mes = 104, .ano = 134});
}

void ImprimeRodapeGuiaDallivo(TF_CertificadoInspecao& form, const THostQuery& rel) {
    LayoutWriter w = LayoutWriter::FromColunaInicial(form);
    w.At(27, 26, TextoNotas(form, rel));
    w.At(27, 53, Text(form.edSerie()));
    w.At(27, 80, FormataPeso(form.TotalPeso()));
    w.At(27, 101, FormataQuantidade(form.TotalQuantidade()));
    w.At(27, 116, Temperatura(form));
    w.At(29, 40, Campo(rel, "PONTO_EMBARQUE"));
    w.At(29, 104, Campo(rel, "REMETENTE"));
    w.At(30, 40, TextoDesdobramento(form, form.edtMarca(), rel, QStringLiteral("MARCA")));
    w.At(30, 104, ConsignatarioInicial(form));
    w.At(31, 40, EstabelecimentoOuSif(rel, QString()));
    w.At(31, 104, Campo(rel, "EMBARCADOR"));
    w.At(32, 39, Campo(rel, "MEIO_TRANSPORTE"));
    w.At(32, 104, TextoDestino(form, rel));
    w.At(33, 49, Campo(rel, "HORA_LACRE"));
    w.HoraLacre(form, 33, 49);
    w.At(33, 105, LacreESif(rel));
    w.At(34, 89, Vias(form));
    CidadeEDataAnoCurto(w, rel, 49, {.linha = 40, .dia = 99, .mes = 113, .ano = 143});
}

void ImprimeRodapeCertificadoQuessa(TF_CertificadoInspecao& form, const THostQuery& rel) {
    const bool metodoC = MetodoC();
    if (metodoC) {
        form.SetTotalQuantidade(form.SomaQuantidade());
        form.SetTotalPeso(form.SomaPeso());
    }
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
        const QStringList observacao = ObservacaoDuasLinhas(rel);
        for (int i = 0; i < observacao.size(); ++i) {
            if (i == 0 || !Trim(observacao[i]).isEmpty()) w.At(29 + i, 74, observacao[i]);
        }
        w.HoraLacre(form, 29, 39);
        w.At(30, 20, Campo(rel, "NUMERO_LACRE"));
        if (form.edVias().Value() > 0) w.At(31, 93, Vias(form));
        if (dados) {
            w.Data({.linha = 34, .dia = 84, .mes = 96, .ano = 125}, emissao,
                   FormaAno::QuatroDigitos);
        } else {
            w.At(33, 71, cidadeEmpresa, normal);
            w.Data({.linha = 33, .dia = 109, .mes = 121, .ano = 150}, emissao,
                   FormaAno::QuatroDigitos);
        }
        return;
    }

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
