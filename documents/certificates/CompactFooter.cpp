/*
 * Prints the page footer from a table of places, so one set of rules serves layouts whose lines
 * and columns differ. RodapeCompacto wraps a table as the callback CompactPrint::Run calls once
 * per page, and ImprimeRodapeCompacto then reads the page totals, first-row values and plan from
 * the CompactPrint. Places are offsets from the footer line F, and optional entries switch whole
 * parts off. CheckBox2, the transfer split, decides in several places whether typed text replaces
 * report data.
 */
#include "documents/certificates/CompactFooter.h"

#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "frame/routines/Rotinas.h"

#include <functional>

namespace documents {

using orvek::certificates::TF_CertificadoInspecao;

namespace {

// The typed edit wins when the split is ticked, even if it is empty. Next comes the first-row
// value, unless doRelatorio asks for the report's field. The plan must have primeiraLinhaCompleta
// set for that value to count, since otherwise it was not filled in.
QString RemetenteOuEmbarcador(CompactPrint& p, const orvek::HostEdit& desdobramento,
                              const QString& primeiraLinha, const char* campo,
                              bool doRelatorio = false) {
    if (p.Form().CheckBox2().Checked()) return Text(desdobramento);
    if (p.Plan().primeiraLinhaCompleta && !doRelatorio) return primeiraLinha;
    return Campo(p.Relatorio(), campo);
}

QString TextoDoTransporte(const THostQuery& rel, TextoTransporte texto) {
    switch (texto) {
        case TextoTransporte::Rodoviario:
            return QStringLiteral("RODOVIARIO");
        case TextoTransporte::MeioTransporte:
            return Campo(rel, "MEIO_TRANSPORTE");
        case TextoTransporte::RodoviarioPlaca:
            break;
    }
    return QStringLiteral("RODOVIARIO - ") + Campo(rel, "PLACA_VEICULO");
}

void ImprimeTransporte(CompactPrint& p, const TransportPlaces& t,
                       const std::function<void(FooterPlace, const QString&)>& at) {
    TF_CertificadoInspecao& form = p.Form();
    const THostQuery& rel = p.Relatorio();
    at(t.pontoEmbarque,
       TextoDesdobramento(form, form.edtPontoEmbarque(), rel, QStringLiteral("PONTO_EMBARQUE")));
    // The typed brand moves to its own place only with the split ticked. In the other cases
    // TextoDesdobramento picks the text for the usual place, so the brand is printed once.
    if (t.marcaDigitada && form.CheckBox2().Checked()) {
        at(*t.marcaDigitada, Text(form.edtMarca()));
    } else {
        at(t.marca, TextoDesdobramento(form, form.edtMarca(), rel, QStringLiteral("MARCA")));
    }
    // The METODO_C restriction matters only with the split clear; a ticked split prints the
    // establishment whatever the flag says.
    if (form.CheckBox2().Checked() || !t.estabelecimentoSoForaMetodoC || !MetodoC()) {
        at(t.estabelecimento, TextoEstabelecimentoOrigem(form, rel));
    }
    at(t.rodoviario, TextoDoTransporte(rel, t.transporte));
    if (t.embarcadorNoTransporte) at(*t.embarcadorNoTransporte, p.FirstRow().embarcador);
}

QString TextoCidade(CompactPrint& p, const CityPlace& c) {
    QString cidade;
    if (c.de == CidadeDe::Empresa) {
        THostQuery empresa(p.Form().Q_Empresa());
        cidade = Campo(empresa, "CIDADE");
    } else {
        cidade = Campo(p.Relatorio(), "CIDADE");
    }
    // The comma goes on before the alignment and counts in the width: "ABC," in a width of 10 gets
    // six blanks before it.
    if (c.virgula) cidade += QLatin1Char(',');
    return frame::CompletaEsquerda(cidade, c.largura);
}

}  // namespace

void ImprimeRodapeCompacto(CompactPrint& p, const CompactFooterPlaces& c) {
    TF_CertificadoInspecao& form = p.Form();
    LayoutWriter& w = p.Writer();
    const THostQuery& rel = p.Relatorio();
    const int f = p.F();
    const std::function<void(FooterPlace, const QString&)> at = [&w, f](FooterPlace lugar,
                                                                        const QString& texto) {
        w.At(f + lugar.linha, lugar.coluna, texto);
    };

    w.At(f, c.notas, TextoNotas(form, rel));
    w.At(f, c.serie, Text(form.edSerie()));
    w.At(f, c.peso, FormataPeso(p.PageWeight()));
    if (c.quantidade) w.At(f, *c.quantidade, FormataQuantidadeTresCasas(p.PageQuantity()));
    w.At(f, c.temperatura, Temperatura(form));
    if (c.transporte) ImprimeTransporte(p, *c.transporte, at);
    w.HoraLacre(form, f + c.horaLacre.linha, c.horaLacre.coluna);
    at(c.numeroLacre, Campo(rel, "NUMERO_LACRE"));
    at(c.remetente,
       RemetenteOuEmbarcador(p, form.edtRemetente(), p.FirstRow().remetente, "REMETENTE"));
    QString consignatario = TextoConsignatario(form, p.FirstRow().consignatario);
    // The cut applies to the text TextoConsignatario returns, so it also holds when that is not
    // the first-row value already cut.
    if (p.Plan().larguraConsignatario > 0) {
        consignatario = consignatario.left(p.Plan().larguraConsignatario);
    }
    at(c.consignatario, consignatario);
    at(c.embarcador, RemetenteOuEmbarcador(p, form.edtEmbarcador(), p.FirstRow().embarcador,
                                           "EMBARCADOR", c.embarcadorDoRelatorio));
    at(c.destino, TextoDestino(form, rel));
    if (c.vias && (!c.viasSoAcimaDeZero || form.edVias().Value() > 0)) at(*c.vias, Vias(form));
    if (c.cidade)
        w.At(f + c.cidade->lugar.linha, c.cidade->lugar.coluna, TextoCidade(p, *c.cidade),
             c.cidade->fonte);
    const platform::core::TDateTime data =
        p.Plan().primeiraLinhaCompleta ? p.FirstRow().dataEmissao : platform::core::Date();
    // The table serves later pages too, so F is added to a copy and never to the table itself.
    DatePlaces lugarData = c.data;
    lugarData.linha += f;
    w.Data(lugarData, data, c.ano);
}

CompactPrint::Footer RodapeCompacto(const CompactFooterPlaces& lugares) {
    return [&lugares](CompactPrint& p) { ImprimeRodapeCompacto(p, lugares); };
}

}  // namespace documents
