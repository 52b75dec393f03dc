// The Tirrano transit guide on RDprint2: its own query on the report query (one row per
// product of an order, the print's invoice range), 15 item lines from line 12 and the transit
// guide form's footer. The observation block (a line of 126 "*", "Obs:" and the memo, its last
// line filled with "X") closes the item area of every page filled up to it; the last page has
// the block after its last row and lines of "X" to the footer.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/FooterGrid.h"
#include "documents/certificates/FormRoutines.h"
#include "documents/certificates/InvoiceItemsQuery.h"
#include "documents/certificates/ItemLine.h"
#include "documents/certificates/LayoutWriter.h"
#include "documents/certificates/PageFlow.h"
#include "frame/routines/Rotinas.h"
#include "platform/core/Text.h"

namespace documents {

namespace {

using platform::core::Trim;

constexpr PagePlan kPagina{.primeiraLinha = 12, .linhasPorPagina = 15};
constexpr ItemColumns kColunas{.descricao = 5, .peso = 76, .quantidade = 96, .natureza = 115};
constexpr int kLarguraFechamento = 74;
constexpr int kLarguraObservacao = 126;

class GuiaTirrano {
  public:
    explicit GuiaTirrano(TF_CertificadoInspecao& form)
        : form_(form),
          relatorio_(form.Q_Relatorio()),
          writer_(form.RDprint2()),
          fluxo_(writer_, kPagina, [this] { Rodape(); }) {}

    void Imprime() {
        memo_ = Trim(Text(form_.Memo1()));
        CompoeObservacao();
        const int linhasObservacao =
            memo_.isEmpty() ? 0
                            : static_cast<int>((observacao_.size() + kLarguraObservacao - 1) /
                                               kLarguraObservacao);
        InstalaSql(relatorio_, ConsultaItensNotas(kItensGuiaTirrano));
        consignatario_ = TextoEditPreenchidoOuCampo(form_.edit_consignatario(), relatorio_,
                                                    QStringLiteral("CONSIGNATARIO"));
        data_ = DataEmissao(form_, platform::core::Date());
        partes_ = RemetenteEmbarcadorDaImpressao(form_, relatorio_, true);

        while (!relatorio_.Eof()) {
            if (fluxo_.Cheia()) fluxo_.NovaPagina();
            const ItemTotals item = ImprimeItem(writer_, fluxo_.Linha(), relatorio_, kColunas);
            fluxo_.Soma(item.quantidade, item.peso);
            fluxo_.ProximaLinha();
            if (linhasObservacao > 0 &&
                fluxo_.Usadas() == kPagina.linhasPorPagina - linhasObservacao) {
                // The whole block, its last character too.
                while (!observacao_.isEmpty()) ImprimeLinhaObservacao();
                CompoeObservacao();
            }
            relatorio_.Next();
            VerificaDiversos(form_, relatorio_);
        }

        if (memo_.isEmpty() && !fluxo_.Cheia() && !fluxo_.NaPrimeiraLinha()) {
            writer_.At(fluxo_.Linha(), kColunas.descricao,
                       frame::RepeteCaractere(QLatin1Char('*'), kLarguraFechamento), normal);
            fluxo_.ProximaLinha();
        }
        while (memo_.size() >= 2 && !fluxo_.Cheia()) ImprimeLinhaObservacao();
        fluxo_.Rodape();
    }

  private:
    void CompoeObservacao() {
        observacao_ = frame::RepeteTexto(QStringLiteral("*"), kLarguraObservacao) +
                      QStringLiteral("Obs:") + memo_;
    }

    // The next 126 characters of the block, filled with "X" (126 "X" once it is used up).
    void ImprimeLinhaObservacao() {
        const QString linha = PreencheAte(observacao_, kLarguraObservacao, QLatin1Char('X'));
        writer_.At(fluxo_.Linha(), kColunas.descricao, TrocaQuebraDeLinha(Trim(linha)));
        observacao_.remove(0, kLarguraObservacao);
        fluxo_.ProximaLinha();
    }

    void Rodape() {
        const bool desdobramento = form_.CheckBox2().Checked();
        const QString sif = Campo(relatorio_, "SIF");
        const QString estabelecimento = Campo(relatorio_, "ESTABELECIMENTO_ORIGEM");
        FooterTexts t;
        t.notas = Campo(relatorio_, "NOTAS");
        t.serie = Text(form_.edSerie());
        t.peso = FormataPeso(fluxo_.PesoPagina());
        t.quantidade = FormataQuantidade(fluxo_.QuantidadePagina());
        t.temperatura = Temperatura(form_);
        t.pontoEmbarque = TextoDesdobramento(form_, form_.edtPontoEmbarque(), relatorio_,
                                             QStringLiteral("PONTO_EMBARQUE"));
        t.remetente = desdobramento ? Text(form_.edtRemetente()) : partes_.remetente;
        t.carimbo = QString::fromLatin1(kCarimboOficial);
        t.consignatario = form_.Diversos() ? QStringLiteral("DIVERSOS") : consignatario_;
        if (desdobramento) {
            t.estabelecimento = Text(form_.edtEstabelecimentoOrigem());
        } else {
            t.estabelecimento =
                estabelecimento.isEmpty() ? QStringLiteral("S.I.F ") + sif : estabelecimento;
        }
        t.embarcador = desdobramento ? Text(form_.edtEmbarcador()) : partes_.embarcador;
        t.meioTransporte = Campo(relatorio_, "MEIO_TRANSPORTE");
        if (form_.Diversos()) {
            t.destinoDiversos = QStringLiteral("DIVERSOS");
        } else {
            t.destino = Campo(relatorio_, "DESTINO");
        }
        t.horaLacre = FormataHora(HoraLacre(form_));
        t.lacre = Campo(relatorio_, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + sif;
        if (form_.edVias().Value() > 0) t.vias = Vias(form_);
        t.cidade = Campo(relatorio_, "CIDADE");
        TextosData(t, data_, FormaAno::QuatroDigitos);
        ImprimeGrade(writer_, kGradeRodapeGuia, t);
    }

    TF_CertificadoInspecao& form_;
    THostQuery relatorio_;
    LayoutWriter writer_;
    PageFlow fluxo_;
    QString memo_;        // Memo1's text trimmed
    QString observacao_;  // what is left of the block
    QString consignatario_;
    RemetenteEmbarcador partes_;
    platform::core::TDateTime data_ = 0;
};

}  // namespace

void Impressao_Guia_Transito_Tirrano(TF_CertificadoInspecao& form) {
    GuiaTirrano(form).Imprime();
}

}  // namespace documents
