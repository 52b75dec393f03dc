/*
 * Prints a standalone certificate from the product rows and the texts typed on the form. Imprime
 * walks the rows, adding each to the page totals, then prints the closing line, the observation
 * and the last footer. PageFlow holds the current line and calls Rodape whenever a page closes, so
 * the footer shows that page's totals alone. Items and observation share the page but have
 * separate limits, both counted from the first item line.
 */
#include "documents/certificates/StandalonePrint.h"

#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/ItemLine.h"
#include "documents/certificates/PageFlow.h"
#include "frame/routines/Rotinas.h"
#include "platform/core/Text.h"

namespace documents {

namespace {

using orvek::certificates::TF_CertificadoInspecaoAvulsa;
using platform::core::Trim;

constexpr int kColunaPeso = 76;
constexpr int kLarguraObservacao = 126;

class Avulso {
  public:
    Avulso(TF_CertificadoInspecaoAvulsa& form, const StandalonePlan& plano)
        : form_(form),
          plano_(plano),
          produtos_(form.Q_Certificado_Avulsa()),
          writer_(form.RDprint1()),
          fluxo_(writer_, {plano.primeiraLinha, plano.linhasItens}, [this] { Rodape(); }) {}

    void Imprime();

  private:
    void Quebra();
    void Rodape();
    void ImprimeObservacao();

    TF_CertificadoInspecaoAvulsa& form_;
    const StandalonePlan& plano_;
    THostQuery produtos_;
    LayoutWriter writer_;
    PageFlow fluxo_;
    // Set before the line advances, so it names the row just printed.
    int ultimaLinhaProduto_ = 0;  // on the current page; 0 before its first product row
};

// "CONTINUA..." goes beside the page's last product row; on a page of observation lines only,
// on the line below them, so that it covers no observation text.
void Avulso::Quebra() {
    std::optional<Continua> continua;
    if (plano_.colunaContinua) {
        continua = Continua{ultimaLinhaProduto_ > 0 ? ultimaLinhaProduto_ : fluxo_.Linha(),
                            *plano_.colunaContinua};
    }
    fluxo_.NovaPagina(continua);
    // Cleared only after the break, which still needs the old page's value for the place of
    // "CONTINUA...".
    ultimaLinhaProduto_ = 0;
}

void Avulso::Rodape() {
    FooterTexts t;
    t.notas = Text(form_.Edit8());
    t.serie = Text(form_.Edit9());
    t.peso = FormataPeso(fluxo_.PesoPagina());
    t.quantidade = FormataQuantidade(fluxo_.QuantidadePagina(), plano_.larguraVolume);
    t.temperatura = Text(form_.Edit10()) + QLatin1Char(' ') + Text(form_.Edit11());
    t.pontoEmbarque = Text(form_.Edit12());
    t.remetente = Text(form_.Edit13());
    t.carimbo = QString::fromLatin1(kCarimboOficial);
    t.consignatario = Text(form_.Edit2());
    t.estabelecimento = Text(form_.Edit14());
    t.embarcador = Text(form_.Edit15());
    t.meioTransporte = Text(form_.Edit3());
    t.destino = Text(form_.Edit4());
    t.horaLacre = Text(form_.Edit5());
    t.lacre = Text(form_.Edit6()) + QStringLiteral(" / ") + Text(form_.Edit14());
    t.vias = Text(form_.Edit7());
    if (plano_.cidade) {
        THostQuery empresa(form_.Q_Empresa());
        t.cidade = Campo(empresa, "DESCRICAO_CIDADE");
    }
    TextosData(t, platform::core::Date(), plano_.ano);
    ImprimeGrade(writer_, plano_.rodape, t);
}

// Cuts the text into pieces of 126 characters and then fills the lines left. A text of 300
// characters, prefix included, gives pieces of 126, 126 and 48, the last one filled up with "X".
void Avulso::ImprimeObservacao() {
    QString texto = Trim(Text(form_.Memo1()));
    if (!texto.isEmpty()) texto = QString::fromLatin1(plano_.prefixoObservacao) + texto;
    if (fluxo_.Usadas() >= plano_.linhasObservacao) {
        // With no text and no observation lines left there is nothing to fill, so no page is
        // opened for filler alone.
        if (texto.isEmpty()) return;
        Quebra();
    }
    while (!texto.isEmpty() || fluxo_.Usadas() < plano_.linhasObservacao) {
        if (fluxo_.Usadas() >= plano_.linhasObservacao) Quebra();
        const QString parte = PreencheAte(texto, kLarguraObservacao, QLatin1Char('X'));
        // Line breaks are replaced after the cut, so they count among the 126 characters of a
        // piece.
        writer_.At(fluxo_.Linha(), plano_.colunaDescricao, TrocaQuebraDeLinha(Trim(parte)));
        // Removing more characters than remain just empties the text, after which the loop goes on
        // only for filler lines.
        texto.remove(0, kLarguraObservacao);
        fluxo_.ProximaLinha();
    }
}

void Avulso::Imprime() {
    for (produtos_.First(); !produtos_.Eof(); produtos_.Next()) {
        if (fluxo_.Cheia()) Quebra();
        const ItemTotals item = ImprimeItem(writer_, fluxo_.Linha(), produtos_,
                                            {.descricao = plano_.colunaDescricao,
                                             .peso = kColunaPeso,
                                             .quantidade = plano_.colunaVolume,
                                             .larguraQuantidade = plano_.larguraVolume,
                                             .natureza = plano_.colunaNatureza,
                                             .campoQuantidade = "VOLUME",
                                             .campoNatureza = "NATUREZA"});
        fluxo_.Soma(item.quantidade, item.peso);
        ultimaLinhaProduto_ = fluxo_.Linha();
        fluxo_.ProximaLinha();
    }
    // Without fechoSempre, a full page and an empty memo skip the closing line altogether.
    if (plano_.fechoSempre || !Lines(form_.Memo1()).isEmpty() || !fluxo_.Cheia()) {
        if (fluxo_.Cheia()) Quebra();
        // No "*" line is printed at the top of a page: neither when there were no products nor
        // just after the break above.
        if (!fluxo_.NaPrimeiraLinha()) {
            writer_.At(fluxo_.Linha(), plano_.colunaDescricao,
                       frame::RepeteCaractere(QLatin1Char('*'), plano_.larguraFecho), normal);
            fluxo_.ProximaLinha();
        }
    }
    ImprimeObservacao();
    fluxo_.Rodape();
}

}  // namespace

void ImprimeAvulso(TF_CertificadoInspecaoAvulsa& form, const StandalonePlan& plano) {
    Avulso(form, plano).Imprime();
}

}  // namespace documents
