// The Ombrino transit guide on RDprint2: the orders selected in the form's grid become key 0,
// the guide's query goes on the report query, one guide per invoice (each starting on a new
// page), 15 product lines from line 12; after them a line of 74 "*" and the observation: the
// memo's text filled up with " X" as the memo shows it in at most 10 lines, printed in pieces
// of 126 characters of its first 630. The memo is given back as the user left it; an
// observation line never runs into the footer (the page breaks once 12 lines are used); each
// invoice's footers carry that invoice's own data.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/ClosingLine.h"
#include "documents/certificates/FooterGrid.h"
#include "documents/certificates/FormRoutines.h"
#include "documents/certificates/InvoiceItemsQuery.h"
#include "documents/certificates/InvoicePrint.h"
#include "documents/certificates/ItemLine.h"
#include "documents/certificates/MemoText.h"
#include "documents/certificates/PageFlow.h"
#include "frame/routines/Rotinas.h"
#include "platform/core/Text.h"

namespace documents {

namespace {

using platform::core::Trim;

constexpr PagePlan kPagina{.primeiraLinha = 12, .linhasPorPagina = 15};

// Product line (comp17).
constexpr ItemColumns kColunas{.descricao = 5, .peso = 76, .quantidade = 96, .natureza = 115};

// Closing line and observation.
constexpr int kLarguraFecho = 74;
constexpr int kLinhasAntesDaObservacao = 12;  // used lines that send an observation line on
constexpr int kLinhasDoMemo = 10;
constexpr int kRepeticoesDoEnchimento = 2016;  // " X" after the memo's text
constexpr int kLarguraObservacao = 126;
constexpr int kFimDasPartes = 630;  // pieces only from the memo's first 630 characters
constexpr int kColunaObservacao = 9;

class GuiaOmbrino {
  public:
    explicit GuiaOmbrino(TF_CertificadoInspecao& form)
        : form_(form),
          impressao_(form, kPagina, [this] { Rodape(); }),
          writer_(impressao_.Writer()),
          fluxo_(impressao_.Fluxo()) {}

    void Imprime();

  private:
    void ImprimeObservacao();
    void Rodape();

    TF_CertificadoInspecao& form_;
    InvoicePrint impressao_;
    LayoutWriter& writer_;
    PageFlow& fluxo_;
    RemetenteEmbarcador partes_;
};

void GuiaOmbrino::Rodape() {
    const NotasDaImpressao::Nota& nota = impressao_.Nota();
    const QString sif = CampoGuardado(nota.ultima, "SIF");
    const QString estabelecimento = CampoGuardado(nota.ultima, "ESTABELECIMENTO_ORIGEM");
    FooterTexts t;
    t.notas = nota.numero;
    t.serie = Text(form_.edSerie());
    t.peso = FormataPeso(fluxo_.PesoPagina());
    t.quantidade = FormataQuantidade(fluxo_.QuantidadePagina());
    t.temperatura = Temperatura(form_);
    t.pontoEmbarque = CampoGuardado(nota.ultima, "PONTO_EMBARQUE");
    t.remetente = partes_.remetente;
    t.carimbo = QString::fromLatin1(kCarimboOficial);
    t.consignatario = form_.Diversos() ? QStringLiteral("DIVERSOS")
                                       : CampoGuardado(nota.primeira, "CONSIGNATARIO");
    t.estabelecimento =
        estabelecimento.isEmpty() ? QStringLiteral("S.I.F ") + sif : estabelecimento;
    t.embarcador = partes_.embarcador;
    t.meioTransporte = CampoGuardado(nota.ultima, "MEIO_TRANSPORTE");
    if (form_.Diversos()) {
        t.destinoDiversos = QStringLiteral("DIVERSOS");
    } else {
        t.destino = CampoGuardado(nota.ultima, "DESTINO");
    }
    t.horaLacre = FormataHora(HoraLacre(form_));
    t.lacre = CampoGuardado(nota.ultima, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + sif;
    t.vias = Vias(form_);
    TextosData(t, platform::core::Date(), FormaAno::QuatroDigitos);
    ImprimeGrade(writer_, kGradeRodapeGuia, t);
}

// One observation line per line the filled-up memo shows, "OBS:" on the first and on the
// first of a page, the text on the first five of them.
void GuiaOmbrino::ImprimeObservacao() {
    orvek::HostMemo& memo = form_.Memo1();
    const QString texto = Text(memo);
    if (texto.isEmpty()) return;
    MemoPreservado preservado(memo);
    const LinhasDoMemo mostrado = MostraNoMemo(
        memo, Trim(texto) + frame::RepeteTexto(QStringLiteral(" X"), kRepeticoesDoEnchimento),
        kLinhasDoMemo);
    qsizetype posicao = 0;
    for (qsizetype i = 0; i < mostrado.linhas.size(); ++i) {
        if (fluxo_.Usadas() >= kLinhasAntesDaObservacao) fluxo_.NovaPagina();
        if (i == 0 || fluxo_.NaPrimeiraLinha()) {
            writer_.At(fluxo_.Linha(), kColunas.descricao, QStringLiteral("OBS:"));
        }
        if (posicao < kFimDasPartes) {
            writer_.At(fluxo_.Linha(), kColunaObservacao,
                       TrocaQuebraDeLinha(Trim(mostrado.texto.mid(posicao, kLarguraObservacao))),
                       normal);
        }
        posicao += kLarguraObservacao;
        fluxo_.ProximaLinha();
    }
}

void GuiaOmbrino::Imprime() {
    GravaPedidosDaGrade(form_);
    impressao_.Abre(ConsultaItensNotas(kItensGuiaOmbrino), {QStringLiteral("CONSIGNATARIO")},
                    {QStringLiteral("PONTO_EMBARQUE"), QStringLiteral("ESTABELECIMENTO_ORIGEM"),
                     QStringLiteral("SIF"), QStringLiteral("MEIO_TRANSPORTE"),
                     QStringLiteral("DESTINO"), QStringLiteral("NUMERO_LACRE")});
    THostQuery& relatorio = impressao_.Relatorio();
    partes_ = RemetenteEmbarcadorDaImpressao(form_, relatorio, false);

    while (!relatorio.Eof()) {
        impressao_.ComecaNovaNota();
        if (fluxo_.Cheia()) fluxo_.NovaPagina();
        const ItemTotals item = ImprimeItem(writer_, fluxo_.Linha(), relatorio, kColunas);
        fluxo_.Soma(item.quantidade, item.peso);
        relatorio.Next();
        fluxo_.ProximaLinha();
        VerificaDiversos(form_, relatorio);
    }

    ImprimeFechamento(fluxo_, !Lines(form_.Memo1()).isEmpty(), kColunas.descricao, kLarguraFecho,
                      [this] { fluxo_.NovaPagina(); });
    ImprimeObservacao();
    fluxo_.Rodape();
}

}  // namespace

void Impressao_Guia_Transito_Ombrino(TF_CertificadoInspecao& form) {
    GuiaOmbrino(form).Imprime();
}

}  // namespace documents
