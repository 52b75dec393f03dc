#include "documents/certificates/CompactFooter.h"

#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "frame/routines/Rotinas.h"

namespace documents {

using orvek::certificates::TF_CertificadoInspecao;

namespace {

QString RemetenteOuEmbarcador(CompactPrint& p, const orvek::HostEdit& desdobramento,
                              const QString& primeiraLinha, const char* campo) {
    if (p.Form().CheckBox2().Checked()) return Text(desdobramento);
    if (p.Plan().primeiraLinhaCompleta) return primeiraLinha;
    return Campo(p.Relatorio(), campo);
}

}  // namespace

void ImprimeRodapeCompacto(CompactPrint& p, const CompactFooterPlaces& c) {
    TF_CertificadoInspecao& form = p.Form();
    LayoutWriter& w = p.Writer();
    const THostQuery& rel = p.Relatorio();
    const int f = p.F();
    const auto at = [&w, f](FooterPlace lugar, const QString& texto) {
        w.At(f + lugar.linha, lugar.coluna, texto);
    };

    w.At(f, c.notas, TextoNotas(form, rel));
    w.At(f, c.serie, Text(form.edSerie()));
    w.At(f, c.peso, FormataPeso(p.PageWeight()));
    w.At(f, c.quantidade, FormataQuantidadeTresCasas(p.PageQuantity()));
    w.At(f, c.temperatura, Temperatura(form));
    if (c.transporte) {
        at(c.transporte->pontoEmbarque, TextoDesdobramento(form, form.edtPontoEmbarque(), rel,
                                                           QStringLiteral("PONTO_EMBARQUE")));
        at(c.transporte->marca,
           TextoDesdobramento(form, form.edtMarca(), rel, QStringLiteral("MARCA")));
        at(c.transporte->estabelecimento, TextoEstabelecimentoOrigem(form, rel));
        at(c.transporte->rodoviario, QStringLiteral("RODOVIARIO - ") + Campo(rel, "PLACA_VEICULO"));
    }
    w.HoraLacre(form, f + c.horaLacre.linha, c.horaLacre.coluna);
    at(c.numeroLacre, Campo(rel, "NUMERO_LACRE"));
    at(c.remetente,
       RemetenteOuEmbarcador(p, form.edtRemetente(), p.FirstRow().remetente, "REMETENTE"));
    QString consignatario = TextoConsignatario(form, p.FirstRow().consignatario);
    if (p.Plan().larguraConsignatario > 0) {
        consignatario = consignatario.left(p.Plan().larguraConsignatario);
    }
    at(c.consignatario, consignatario);
    at(c.embarcador,
       RemetenteOuEmbarcador(p, form.edtEmbarcador(), p.FirstRow().embarcador, "EMBARCADOR"));
    at(c.destino, TextoDestino(form, rel));
    if (c.vias && (!c.viasSoAcimaDeZero || form.edVias().Value() > 0)) at(*c.vias, Vias(form));
    if (c.cidade) {
        THostQuery empresa(form.Q_Empresa());
        at(*c.cidade, frame::CompletaEsquerda(Campo(empresa, "CIDADE") + QLatin1Char(','), 30));
    }
    const platform::core::TDateTime data =
        p.Plan().primeiraLinhaCompleta ? p.FirstRow().dataEmissao : platform::core::Date();
    DatePlaces lugarData = c.data;
    lugarData.linha += f;
    w.Data(lugarData, data, FormaAno::DoisDigitos);
}

CompactPrint::Footer RodapeCompacto(const CompactFooterPlaces& lugares) {
    return [&lugares](CompactPrint& p) { ImprimeRodapeCompacto(p, lugares); };
}

}  // namespace documents
