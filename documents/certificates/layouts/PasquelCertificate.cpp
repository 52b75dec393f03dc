// The Pasquel sanitary certificate on RDprint1 (after setting the second printer's pitch to 17
// characters per inch, which it leaves so): 10 item lines from line 15 with "CONTINUA..." at
// column 124 of the page's last item line, a closing line of 73 "*", the memo and the order's
// certificate observation in lines of 126, the temperature after them, and the footer with the
// plant's inspection number in the sender's, shipper's and brand's texts; the page's totals
// only in the last footer. Dated with the issue date typed, else the report's.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/ClosingLine.h"
#include "documents/certificates/FooterGrid.h"
#include "documents/certificates/FormRoutines.h"
#include "documents/certificates/ItemLine.h"
#include "documents/certificates/PageFlow.h"
#include "platform/core/Text.h"

#include <limits>

namespace documents {

namespace {

using platform::core::Trim;

constexpr PagePlan kPagina{.primeiraLinha = 15, .linhasPorPagina = 10};
constexpr ItemColumns kColunas{
    .descricao = 6, .peso = 68, .quantidade = 92, .larguraQuantidade = 10, .natureza = 110};
constexpr int kColunaContinua = 124;
constexpr int kLarguraFechamento = 73;
constexpr int kLarguraPeca = 126;
constexpr int kLarguraPontoEmbarque = 21;

constexpr FooterCell kRodape[] = {
    {.linha = 25, .coluna = 22, .texto = &FooterTexts::notas},
    {.linha = 25, .coluna = 52, .texto = &FooterTexts::serie},
    {.linha = 25, .coluna = 68, .texto = &FooterTexts::peso},
    {.linha = 25, .coluna = 92, .texto = &FooterTexts::quantidade},
    {.linha = 27, .coluna = 90, .texto = &FooterTexts::remetente},
    {.linha = 28, .coluna = 28, .texto = &FooterTexts::firma},
    {.linha = 28, .coluna = 90, .texto = &FooterTexts::consignatario},
    {.linha = 29, .coluna = 35, .texto = &FooterTexts::estabelecimento},
    {.linha = 29, .coluna = 90, .texto = &FooterTexts::embarcador},
    {.linha = 30, .coluna = 52, .texto = &FooterTexts::meioTransporte},
    {.linha = 30, .coluna = 90, .texto = &FooterTexts::destino},
    {.linha = 31, .coluna = 35, .texto = &FooterTexts::horaLacre},
    {.linha = 31, .coluna = 90, .texto = &FooterTexts::lacre},
    {.linha = 33, .coluna = 71, .texto = &FooterTexts::vias, .fonte = padrao},
    {.linha = 35, .coluna = 54, .texto = &FooterTexts::pontoEmbarque, .fonte = normal},
    {.linha = 35, .coluna = 92, .texto = &FooterTexts::dia, .fonte = normal},
    {.linha = 35, .coluna = 102, .texto = &FooterTexts::mes, .fonte = normal},
    {.linha = 35, .coluna = 132, .texto = &FooterTexts::ano, .fonte = normal},
};

class CertificadoPasquel {
  public:
    explicit CertificadoPasquel(TF_CertificadoInspecao& form)
        : form_(form),
          relatorio_(form.Q_Relatorio()),
          writer_(form.RDprint1()),
          fluxo_(writer_, kPagina, [this] { Rodape(); }) {}

    void Imprime() {
        TRDprint(form_.RDprint2()).SetFonteTamanhoPadrao(orvek::TFonteTamanhoPadrao::S17cpp);
        relatorio_.First();
        const QString sif = Campo(relatorio_, "SIF_EMPRESA") + QStringLiteral(" - ");
        remetente_ = sif + TextoEditPreenchidoOuCampo(form_.edit_remetente(), relatorio_,
                                                      QStringLiteral("REMETENTE"));
        const QString consignatario = Text(form_.edit_consignatario());
        consignatario_ = Trim(consignatario).isEmpty() ? Campo(relatorio_, "CONSIGNATARIO")
                                                       : Trim(consignatario);
        // The shipper falls back to the sender's field.
        embarcador_ = sif + TextoEditPreenchidoOuCampo(form_.edit_embarcador(), relatorio_,
                                                       QStringLiteral("REMETENTE"));
        emissao_ = DataEmissaoDoRelatorio(form_, relatorio_);

        while (!relatorio_.Eof()) {
            QuebraSeCheia();
            const ItemTotals item = ImprimeItem(writer_, fluxo_.Linha(), relatorio_, kColunas);
            fluxo_.Soma(item.quantidade, item.peso);
            relatorio_.Next();
            ultimaLinhaItem_ = fluxo_.Linha();
            fluxo_.ProximaLinha();
            VerificaDiversos(form_, relatorio_);
        }
        const auto quebra = [this] { QuebraSeCheia(); };
        ImprimeFechamento(fluxo_, form_.Memo1(), kColunas.descricao, kLarguraFechamento, quebra);
        const QString observacao = Text(form_.Memo1()) + QLatin1Char(' ') +
                                   Campo(THostQuery(form_.Q_Pedidos()), "OBSERVACAO_CERTIFICADO");
        ImprimePecas(fluxo_,
                     PecasDaObservacao(observacao, kLarguraPeca, std::numeric_limits<int>::max()),
                     kColunas.descricao, quebra);
        writer_.At(fluxo_.Linha(), kColunas.descricao,
                   QStringLiteral("Temp.: ") + Temperatura(form_));
        ultimo_ = true;
        fluxo_.Rodape();
    }

  private:
    void QuebraSeCheia() {
        if (fluxo_.Cheia()) fluxo_.NovaPagina(Continua{ultimaLinhaItem_, kColunaContinua});
    }

    void Rodape() {
        const QString diversos = QStringLiteral("DIVERSOS");
        const bool desdobramento = form_.CheckBox2().Checked();
        FooterTexts t;
        t.notas = Campo(relatorio_, "NOTAS");
        t.serie = Text(form_.edSerie());
        if (ultimo_) {
            t.peso = FormataPeso(fluxo_.PesoPagina());
            t.quantidade = FormataQuantidade(fluxo_.QuantidadePagina(), kColunas.larguraQuantidade);
        }
        t.remetente = desdobramento ? Text(form_.edtRemetente()) : remetente_;
        t.firma = desdobramento
                      ? Text(form_.edtMarca())
                      : Campo(relatorio_, "NOME_FANTASIA") + QStringLiteral(" - S.I.F.: ") +
                            Campo(relatorio_, "SIF_EMPRESA");
        t.consignatario = form_.Diversos() ? diversos : consignatario_;
        t.estabelecimento = TextoDesdobramento(form_, form_.edtEstabelecimentoOrigem(), relatorio_,
                                               QStringLiteral("ESTABELECIMENTO_ORIGEM"));
        t.embarcador = desdobramento ? Text(form_.edtEmbarcador()) : embarcador_;
        t.meioTransporte = Campo(relatorio_, "PLACA_VEICULO");
        t.destino = form_.Diversos() ? diversos : Campo(relatorio_, "DESTINO");
        if (HoraLacre(form_) != 0) t.horaLacre = FormataHora(HoraLacre(form_));
        t.lacre = Campo(relatorio_, "NUMERO_LACRE");
        if (form_.edVias().Value() > 0) t.vias = Vias(form_);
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
    QString remetente_;
    QString consignatario_;
    QString embarcador_;
    platform::core::TDateTime emissao_ = 0;
    int ultimaLinhaItem_ = 0;
    bool ultimo_ = false;  // the last footer, the only one with the page's totals
};

}  // namespace

void Impressao_Certificado_Sanitario_Pasquel(TF_CertificadoInspecao& form) {
    CertificadoPasquel(form).Imprime();
}

}  // namespace documents
