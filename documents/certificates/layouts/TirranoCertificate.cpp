// The Tirrano sanitary certificate on RDprint2, over the host's report query: 12 item lines
// from line 11, "CONTINUA..." at column 124 of the page's last item line before each new
// page, a closing line of 73 "*", the memo in up to three lines of 126 and the certificate
// form's footer with the page's totals. A sender from QUARVENA ships for Tirrano.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/ClosingLine.h"
#include "documents/certificates/FooterGrid.h"
#include "documents/certificates/FormRoutines.h"
#include "documents/certificates/ItemLine.h"
#include "documents/certificates/LayoutWriter.h"
#include "documents/certificates/PageFlow.h"
#include "frame/routines/Rotinas.h"

namespace documents {

namespace {

constexpr PagePlan kPagina{.primeiraLinha = 11, .linhasPorPagina = 12};
constexpr ItemColumns kColunas{
    .descricao = 9, .peso = 76, .quantidade = 97, .larguraQuantidade = 10, .natureza = 110};
constexpr int kColunaContinua = 124;
constexpr int kLarguraFechamento = 73;
constexpr int kLarguraPeca = 126;
constexpr int kPecas = 3;

class CertificadoTirrano {
  public:
    explicit CertificadoTirrano(TF_CertificadoInspecao& form)
        : form_(form),
          relatorio_(form.Q_Relatorio()),
          writer_(form.RDprint2()),
          fluxo_(writer_, kPagina, [this] { Rodape(); }) {}

    void Imprime() {
        relatorio_.First();
        consignatario_ = Campo(relatorio_, "CONSIGNATARIO");
        partes_ = RemetenteEmbarcadorDaImpressao(form_, relatorio_, false);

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
        ImprimeFechamento(fluxo_, !Lines(form_.Memo1()).isEmpty(), kColunas.descricao,
                          kLarguraFechamento, quebra);
        // Cut from the trimmed memo, so that no character is lost between two lines: the third
        // line prints when the text goes past 252.
        ImprimePecas(fluxo_, PecasDaObservacao(Text(form_.Memo1()), kLarguraPeca, kPecas),
                     kColunas.descricao, quebra);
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
        t.peso = FormataPeso(fluxo_.PesoPagina());
        t.quantidade = FormataQuantidade(fluxo_.QuantidadePagina(), kColunas.larguraQuantidade);
        t.temperatura = Temperatura(form_);
        t.remetente = desdobramento ? Text(form_.edtRemetente()) : partes_.remetente;
        t.consignatario = form_.Diversos() ? diversos : consignatario_;
        t.embarcador = desdobramento ? Text(form_.edtEmbarcador()) : partes_.embarcador;
        t.meioTransporte = Campo(relatorio_, "MEIO_TRANSPORTE");
        t.destino = form_.Diversos() ? diversos : Campo(relatorio_, "DESTINO");
        t.horaLacre = FormataHora(HoraLacre(form_));
        t.lacre = Campo(relatorio_, "NUMERO_LACRE");
        t.vias = Vias(form_);
        TextosData(t, platform::core::Date(), FormaAno::DoisDigitos);
        ImprimeGrade(writer_, kGradeRodapeCertificado, t);
    }

    TF_CertificadoInspecao& form_;
    THostQuery relatorio_;
    LayoutWriter writer_;
    PageFlow fluxo_;
    QString consignatario_;
    RemetenteEmbarcador partes_;
    int ultimaLinhaItem_ = 0;
};

}  // namespace

void Impressao_Certificado_Sanitario_Tirrano(TF_CertificadoInspecao& form) {
    CertificadoTirrano(form).Imprime();
}

}  // namespace documents
