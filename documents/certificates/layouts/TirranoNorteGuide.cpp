// The Tirrano-Norte transit guide on RDprint2, over the host's report query: 12 item lines
// from line 11, a closing line of 74 "*" and the observation: the memo's text filled up with
// " X" as the memo shows it in at most eight lines, each line justified to 74 characters under
// "OBS:". The memo is given back as the user left it, also when the print fails.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/ClosingLine.h"
#include "documents/certificates/FooterGrid.h"
#include "documents/certificates/FormRoutines.h"
#include "documents/certificates/ItemLine.h"
#include "documents/certificates/JustifiedMemoLines.h"
#include "documents/certificates/MemoText.h"
#include "documents/certificates/PageFlow.h"
#include "frame/routines/Rotinas.h"
#include "platform/core/Text.h"

namespace documents {

namespace {

using platform::core::Trim;

constexpr PagePlan kPagina{.primeiraLinha = 11, .linhasPorPagina = 12};
constexpr ItemColumns kColunas{.descricao = 9, .peso = 76, .quantidade = 97, .natureza = 110};
constexpr int kLarguraFechamento = 74;
constexpr int kRepeticoesDoEnchimento = 584;  // " X" after the memo's text
constexpr int kLinhasDoMemo = 8;
// "OBS:" at column 9 and the lines four columns to its right, clear of the label.
constexpr MemoLinePlaces kObservacao{
    .colunaRotulo = 9, .colunaLinha = 13, .largura = 74, .fonte = normal};

// The establishment of origin moves to column 24 in the footer of a page the item rows fill.
constexpr int kColunaEstabelecimentoItens = 24;
constexpr int kColunaEstabelecimento = 30;

constexpr FooterCell kRodape[] = {
    {.linha = 24, .coluna = 22, .texto = &FooterTexts::notas},
    {.linha = 24, .coluna = 52, .texto = &FooterTexts::serie},
    {.linha = 24, .coluna = 76, .texto = &FooterTexts::peso},
    {.linha = 24, .coluna = 96, .texto = &FooterTexts::quantidade},
    {.linha = 24, .coluna = 116, .texto = &FooterTexts::temperatura},
    {.linha = 26, .coluna = 86, .texto = &FooterTexts::remetente},
    {.linha = 27, .coluna = 86, .texto = &FooterTexts::consignatario},
    {.linha = 28, .coluna = 86, .texto = &FooterTexts::embarcador},
    {.linha = 29, .coluna = 28, .texto = &FooterTexts::meioTransporte},
    {.linha = 29, .coluna = 86, .texto = &FooterTexts::destino},
    {.linha = 30, .coluna = 30, .texto = &FooterTexts::horaLacre},
    {.linha = 30, .coluna = 86, .texto = &FooterTexts::lacre},
    {.linha = 31, .coluna = 61, .texto = &FooterTexts::vias},
    {.linha = 34, .coluna = 78, .texto = &FooterTexts::dia, .fonte = normal},
    {.linha = 34, .coluna = 88, .texto = &FooterTexts::mes, .fonte = normal},
    {.linha = 34, .coluna = 128, .texto = &FooterTexts::ano, .fonte = normal},
};

class GuiaTirranoNorte {
  public:
    explicit GuiaTirranoNorte(TF_CertificadoInspecao& form)
        : form_(form),
          relatorio_(form.Q_Relatorio()),
          writer_(form.RDprint2()),
          fluxo_(writer_, kPagina, [this] { Rodape(); }) {}

    void Imprime() {
        relatorio_.First();
        consignatario_ = Campo(relatorio_, "CONSIGNATARIO");

        colunaEstabelecimento_ = kColunaEstabelecimentoItens;
        while (!relatorio_.Eof()) {
            if (fluxo_.Cheia()) fluxo_.NovaPagina();
            const ItemTotals item = ImprimeItem(writer_, fluxo_.Linha(), relatorio_, kColunas);
            fluxo_.Soma(item.quantidade, item.peso);
            relatorio_.Next();
            fluxo_.ProximaLinha();
            VerificaDiversos(form_, relatorio_);
        }
        colunaEstabelecimento_ = kColunaEstabelecimento;

        ImprimeFechamento(fluxo_, !Lines(form_.Memo1()).isEmpty(), kColunas.descricao,
                          kLarguraFechamento, [this] { fluxo_.NovaPagina(); });
        {
            // The filling and the eight-line cut serve the print only.
            orvek::HostMemo& memo = form_.Memo1();
            MemoPreservado preservado(memo);
            const LinhasDoMemo mostrado =
                MostraNoMemo(memo,
                             Trim(Text(memo)) +
                                 frame::RepeteTexto(QStringLiteral(" X"), kRepeticoesDoEnchimento),
                             kLinhasDoMemo);
            ImprimeLinhasDoMemo(fluxo_, mostrado.linhas, kObservacao,
                                [this] { fluxo_.NovaPagina(); });
        }
        fluxo_.Rodape();
    }

  private:
    void Rodape() {
        const QString diversos = QStringLiteral("DIVERSOS");
        FooterTexts t;
        t.notas = Campo(relatorio_, "NOTAS");
        t.serie = Text(form_.edSerie());
        t.peso = FormataPeso(fluxo_.PesoPagina());
        t.quantidade = FormataQuantidade(fluxo_.QuantidadePagina(), 10);
        t.temperatura = Temperatura(form_);
        t.remetente = Campo(relatorio_, "REMETENTE");
        t.consignatario = form_.Diversos() ? diversos : consignatario_;
        t.embarcador = Campo(relatorio_, "EMBARCADOR");
        t.meioTransporte = Campo(relatorio_, "MEIO_TRANSPORTE");
        t.destino = form_.Diversos() ? diversos : Campo(relatorio_, "DESTINO");
        t.horaLacre = FormataHora(HoraLacre(form_));
        t.lacre = Campo(relatorio_, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") +
                  Campo(relatorio_, "SIF");
        t.vias = Vias(form_);
        TextosData(t, platform::core::Date(), FormaAno::DoisDigitos);
        ImprimeGrade(writer_, kRodape, t);
        const QString estabelecimento = Campo(relatorio_, "ESTABELECIMENTO_ORIGEM");
        if (!estabelecimento.isEmpty()) writer_.At(28, colunaEstabelecimento_, estabelecimento);
    }

    TF_CertificadoInspecao& form_;
    THostQuery relatorio_;
    LayoutWriter writer_;
    PageFlow fluxo_;
    QString consignatario_;
    int colunaEstabelecimento_ = kColunaEstabelecimento;
};

}  // namespace

void Impressao_Guia_Transito_TirranoNorte(TF_CertificadoInspecao& form) {
    GuiaTirranoNorte(form).Imprime();
}

}  // namespace documents
