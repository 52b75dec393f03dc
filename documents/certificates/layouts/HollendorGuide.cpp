// The Hollendor transit guide on RDprint2, set to 68 lines at eight lines per inch and 17
// characters per inch (left so after the print): 19 item lines from line 19 with the volumes
// and packing of each row, a closing line of 78 "*", the memo's lines justified under "OBS:",
// and the footer with the fixed firm name "HOLLENDOR" and the plant's inspection number. For
// the print the memo also holds the first row's certificate observation; it is given back
// trimmed, also when the print fails. The guide is dated with the issue date typed, else the
// company's billing date, else today.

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
#include "frame/settings/InstallationSettings.h"
#include "platform/core/Text.h"

namespace documents {

namespace {

using platform::core::Trim;

constexpr PagePlan kPagina{.primeiraLinha = 19, .linhasPorPagina = 19};
constexpr int kLinhasDaFolha = 68;
constexpr ItemColumns kColunas{.descricao = 4,
                               .peso = 73,
                               .quantidade = 95,
                               .natureza = 115,
                               .campoQuantidade = "NUMERO_VOLUMES",
                               .campoNatureza = "EMBALAGEM"};
constexpr int kColunaFechamento = 2;
constexpr int kLarguraFechamento = 78;
constexpr MemoLinePlaces kObservacao{
    .colunaRotulo = 4, .colunaLinha = 8, .largura = 74, .fonte = comp17};
constexpr int kLarguraVolumes = 10;  // the page's volume total
constexpr int kLarguraCidade = 20;

constexpr FooterCell kRodape[] = {
    {.linha = 39, .coluna = 19, .texto = &FooterTexts::notas},
    {.linha = 39, .coluna = 56, .texto = &FooterTexts::serie},
    {.linha = 39, .coluna = 73, .texto = &FooterTexts::peso},
    {.linha = 39, .coluna = 95, .texto = &FooterTexts::quantidade},
    {.linha = 42, .coluna = 23, .texto = &FooterTexts::pontoEmbarque, .fonte = comp20},
    {.linha = 42, .coluna = 84, .texto = &FooterTexts::remetente, .fonte = comp20},
    {.linha = 44, .coluna = 23, .texto = &FooterTexts::firma, .fonte = comp20},
    {.linha = 44, .coluna = 88, .texto = &FooterTexts::consignatario, .fonte = comp20},
    {.linha = 46, .coluna = 33, .texto = &FooterTexts::inspecao, .fonte = comp20},
    {.linha = 46, .coluna = 88, .texto = &FooterTexts::embarcador, .fonte = comp20},
    {.linha = 48, .coluna = 26, .texto = &FooterTexts::meioTransporte, .fonte = comp20},
    {.linha = 48, .coluna = 84, .texto = &FooterTexts::destino, .fonte = comp20},
    {.linha = 50, .coluna = 23, .texto = &FooterTexts::horaLacre, .fonte = comp20},
    {.linha = 50, .coluna = 84, .texto = &FooterTexts::lacre, .fonte = comp20},
    {.linha = 51, .coluna = 71, .texto = &FooterTexts::vias},
    {.linha = 54, .coluna = 66, .texto = &FooterTexts::cidade},
    {.linha = 54, .coluna = 97, .texto = &FooterTexts::dia},
    {.linha = 54, .coluna = 107, .texto = &FooterTexts::mes},
    {.linha = 54, .coluna = 127, .texto = &FooterTexts::ano},
};

class GuiaHollendor {
  public:
    explicit GuiaHollendor(TF_CertificadoInspecao& form)
        : form_(form),
          printer_(form.RDprint2()),
          relatorio_(form.Q_Relatorio()),
          writer_(form.RDprint2()),
          fluxo_(writer_, kPagina, [this] { Rodape(); }) {}

    void Imprime() {
        inspecao_ = QStringLiteral("S.I.F.: ") +
                    NumeroInspecao(frame::InstallationSettings::Load().sifHollendor);
        printer_.SetFonteTamanhoPadrao(orvek::TFonteTamanhoPadrao::S17cpp);
        printer_.SetTamanhoQteLPP(orvek::TTamanhoLPP::Oito);
        printer_.SetTamanhoQteLinhas(kLinhasDaFolha);
        relatorio_.First();
        consignatario_ = TextoEditPreenchidoOuCampo(form_.edit_consignatario(), relatorio_,
                                                    QStringLiteral("CONSIGNATARIO"));
        partes_ = RemetenteEmbarcadorDigitados(form_, relatorio_);
        orvek::HostMemo& memo = form_.Memo1();
        // The memo holds the certificate observation for the print only.
        MemoPreservado preservado(memo, MemoPreservado::Devolve::Aparado);
        const QString observacao = Trim(Campo(relatorio_, "OBSERVACAO_CERTIFICADO"));
        if (!observacao.isEmpty()) {
            memo.SetText(ToHost(Trim(Text(memo) + QLatin1Char(' ') + observacao)));
        }
        data_ = DataDaGuia();

        while (!relatorio_.Eof()) {
            if (fluxo_.Cheia()) fluxo_.NovaPagina();
            const ItemTotals item = ImprimeItem(writer_, fluxo_.Linha(), relatorio_, kColunas);
            relatorio_.Next();
            VerificaDiversos(form_, relatorio_);
            fluxo_.Soma(item.quantidade, item.peso);
            fluxo_.ProximaLinha();
        }
        const auto quebra = [this] { fluxo_.NovaPagina(); };
        ImprimeFechamento(fluxo_, !Lines(memo).isEmpty(), kColunaFechamento, kLarguraFechamento,
                          quebra);
        ImprimeLinhasDoMemo(fluxo_, Lines(memo), kObservacao, quebra);
        fluxo_.Rodape();
        form_.SetDiversos(false);
        form_.SetDiversosVerificado(false);
    }

  private:
    // The issue date typed, else the company's billing date, else today (also when the
    // look-up fails or answers no date).
    platform::core::TDateTime DataDaGuia() const {
        const platform::core::TDateTime digitada = DataEmissao(form_, 0);
        if (digitada > 0) return digitada;
        const DataFaturamentoLida faturamento = DataFaturamento(relatorio_);
        return faturamento.data.value_or(platform::core::Date());
    }

    void Rodape() {
        const QString diversos = QStringLiteral("DIVERSOS");
        const QString lacre = Campo(relatorio_, "NUMERO_LACRE");
        FooterTexts t;
        t.notas = Campo(relatorio_, "NOTAS");
        t.serie = Text(form_.edSerie());
        t.peso = FormataPeso(fluxo_.PesoPagina());
        t.quantidade = FormataQuantidade(fluxo_.QuantidadePagina(), kLarguraVolumes);
        t.pontoEmbarque = Campo(relatorio_, "PONTO_EMBARQUE");
        t.remetente = partes_.remetente;
        t.firma = QStringLiteral("HOLLENDOR");
        t.consignatario = form_.Diversos() ? diversos : consignatario_;
        t.inspecao = inspecao_;
        t.embarcador = partes_.embarcador;
        t.meioTransporte = Campo(relatorio_, "MEIO_TRANSPORTE");
        t.destino = form_.Diversos() ? diversos : Campo(relatorio_, "DESTINO");
        if (HoraLacre(form_) != 0) t.horaLacre = FormataHora(HoraLacre(form_));
        if (!lacre.isEmpty())
            t.lacre = lacre + QStringLiteral(" / S.I.F ") + Campo(relatorio_, "SIF");
        t.vias = Vias(form_);
        t.cidade = Campo(relatorio_, "CIDADE").left(kLarguraCidade);
        TextosData(t, data_, FormaAno::QuatroDigitos);
        ImprimeGrade(writer_, kRodape, t);
    }

    TF_CertificadoInspecao& form_;
    TRDprint printer_;
    THostQuery relatorio_;
    LayoutWriter writer_;
    PageFlow fluxo_;
    QString inspecao_;
    QString consignatario_;
    RemetenteEmbarcador partes_;
    platform::core::TDateTime data_ = 0;
};

}  // namespace

void Impressao_Guia_Transito_Hollendor(TF_CertificadoInspecao& form) {
    GuiaHollendor(form).Imprime();
}

}  // namespace documents
