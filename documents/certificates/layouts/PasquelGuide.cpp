// The Pasquel transit guide on RDprint2, set to 17 characters per inch (left so): 10 item lines
// from line 15, a closing line of 74 "*", the memo's lines justified to 72 under "OBS:" and the
// footer with the page's totals and the plant's inspection number before the sender and the
// shipper. For the print the memo also holds the first row's certificate observation; it is
// given back as the user left it, also when the print fails. Dated with the issue date typed,
// else the report's.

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
#include "platform/core/Text.h"

namespace documents {

namespace {

using platform::core::Trim;

constexpr PagePlan kPagina{.primeiraLinha = 15, .linhasPorPagina = 10};
constexpr ItemColumns kColunas{.descricao = 6, .peso = 70, .quantidade = 90, .natureza = 110};
constexpr int kLarguraFechamento = 74;
constexpr MemoLinePlaces kObservacao{
    .colunaRotulo = 6, .colunaLinha = 12, .largura = 72, .fonte = comp17};
constexpr int kLarguraPontoEmbarque = 21;

constexpr FooterCell kRodape[] = {
    {.linha = 25, .coluna = 22, .texto = &FooterTexts::notas},
    {.linha = 25, .coluna = 52, .texto = &FooterTexts::serie},
    {.linha = 25, .coluna = 70, .texto = &FooterTexts::peso},
    {.linha = 25, .coluna = 90, .texto = &FooterTexts::quantidade},
    {.linha = 25, .coluna = 110, .texto = &FooterTexts::temperatura},
    {.linha = 27, .coluna = 90, .texto = &FooterTexts::remetente},
    {.linha = 28, .coluna = 25, .texto = &FooterTexts::firma},
    {.linha = 28, .coluna = 90, .texto = &FooterTexts::consignatario},
    {.linha = 29, .coluna = 35, .texto = &FooterTexts::estabelecimento},
    {.linha = 29, .coluna = 90, .texto = &FooterTexts::embarcador},
    {.linha = 30, .coluna = 50, .texto = &FooterTexts::meioTransporte},
    {.linha = 30, .coluna = 90, .texto = &FooterTexts::destino},
    {.linha = 31, .coluna = 35, .texto = &FooterTexts::horaLacre},
    {.linha = 31, .coluna = 90, .texto = &FooterTexts::lacre},
    {.linha = 35, .coluna = 54, .texto = &FooterTexts::pontoEmbarque, .fonte = normal},
    {.linha = 35, .coluna = 91, .texto = &FooterTexts::dia, .fonte = normal},
    {.linha = 35, .coluna = 103, .texto = &FooterTexts::mes, .fonte = normal},
    {.linha = 35, .coluna = 132, .texto = &FooterTexts::ano, .fonte = normal},
};

class GuiaPasquel {
  public:
    explicit GuiaPasquel(TF_CertificadoInspecao& form)
        : form_(form),
          relatorio_(form.Q_Relatorio()),
          writer_(form.RDprint2()),
          fluxo_(writer_, kPagina, [this] { Rodape(); }) {}

    void Imprime() {
        TRDprint(form_.RDprint2()).SetFonteTamanhoPadrao(orvek::TFonteTamanhoPadrao::S17cpp);
        relatorio_.First();
        partes_ = RemetenteEmbarcadorDigitados(form_, relatorio_);
        consignatario_ = TextoEditPreenchidoOuCampo(form_.edit_consignatario(), relatorio_,
                                                    QStringLiteral("CONSIGNATARIO"));
        emissao_ = DataEmissaoDoRelatorio(form_, relatorio_);
        orvek::HostMemo& memo = form_.Memo1();
        // The memo holds the certificate observation for the print only.
        MemoPreservado preservado(memo);
        const QString observacao = Trim(Campo(relatorio_, "OBSERVACAO_CERTIFICADO"));
        if (!observacao.isEmpty()) {
            memo.SetText(ToHost(Trim(Trim(Text(memo)) + QLatin1Char(' ') + observacao)));
        }

        while (!relatorio_.Eof()) {
            if (fluxo_.Cheia()) fluxo_.NovaPagina();
            const ItemTotals item = ImprimeItem(writer_, fluxo_.Linha(), relatorio_, kColunas);
            fluxo_.Soma(item.quantidade, item.peso);
            relatorio_.Next();
            fluxo_.ProximaLinha();
            VerificaDiversos(form_, relatorio_);
        }
        const auto quebra = [this] { fluxo_.NovaPagina(); };
        ImprimeFechamento(fluxo_, memo, kColunas.descricao, kLarguraFechamento, quebra);
        ImprimeLinhasDoMemo(fluxo_, Lines(memo), kObservacao, quebra);
        fluxo_.Rodape();
    }

  private:
    void Rodape() {
        const QString diversos = QStringLiteral("DIVERSOS");
        const bool desdobramento = form_.CheckBox2().Checked();
        const QString sif = Campo(relatorio_, "SIF_EMPRESA");
        FooterTexts t;
        t.notas = Campo(relatorio_, "NOTAS");
        t.serie = Text(form_.edSerie());
        t.peso = FormataPeso(fluxo_.PesoPagina());
        t.quantidade = FormataQuantidade(fluxo_.QuantidadePagina());
        t.temperatura = QStringLiteral("Temp.: ") + Temperatura(form_);
        t.remetente = desdobramento ? Text(form_.edtRemetente())
                                    : sif + QStringLiteral(" - ") + partes_.remetente;
        t.firma = desdobramento
                      ? Text(form_.edtMarca())
                      : Campo(relatorio_, "NOME_FANTASIA") + QStringLiteral(" - S.I.F.: ") + sif;
        t.consignatario = form_.Diversos() ? diversos : consignatario_;
        t.estabelecimento = TextoDesdobramento(form_, form_.edtEstabelecimentoOrigem(), relatorio_,
                                               QStringLiteral("ESTABELECIMENTO_ORIGEM"));
        t.embarcador = desdobramento ? Text(form_.edtEmbarcador())
                                     : sif + QStringLiteral(" - ") + partes_.embarcador;
        t.meioTransporte = Campo(relatorio_, "PLACA_VEICULO");
        t.destino = form_.Diversos() ? diversos : Campo(relatorio_, "DESTINO");
        if (HoraLacre(form_) != 0) t.horaLacre = FormataHora(HoraLacre(form_));
        t.lacre = Campo(relatorio_, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") +
                  Campo(relatorio_, "SIF");
        t.pontoEmbarque = TextoDesdobramento(form_, form_.edtPontoEmbarque(), relatorio_,
                                             QStringLiteral("PONTO_EMBARQUE"))
                              .left(kLarguraPontoEmbarque);
        TextosData(t, emissao_, FormaAno::DoisDigitos);
        ImprimeGrade(writer_, kRodape, t);
    }

    TF_CertificadoInspecao& form_;
    THostQuery relatorio_;
    LayoutWriter writer_;
    PageFlow fluxo_;
    RemetenteEmbarcador partes_;
    QString consignatario_;
    platform::core::TDateTime emissao_ = 0;
};

}  // namespace

void Impressao_Guia_Transito_Pasquel(TF_CertificadoInspecao& form) {
    GuiaPasquel(form).Imprime();
}

}  // namespace documents
