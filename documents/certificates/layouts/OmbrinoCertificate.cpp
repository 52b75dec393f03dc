// The Ombrino sanitary certificate on RDprint2: its own query on the report query, one
// certificate per invoice (each starting on a new page), 12 product lines from line 11, and
// the order's observation on the last product lines of each page that reaches it: a line of
// 126 "*", "Obs:" and the text in lines of 126 characters, the last filled with "X".
// Each invoice's footers carry that invoice's transport, destination and seal, its consignee
// (when none is typed) and its order's observation; an observation longer than the page goes
// on on the next page after the footer and "CONTINUA...".

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/FooterGrid.h"
#include "documents/certificates/FormRoutines.h"
#include "documents/certificates/InvoiceItemsQuery.h"
#include "documents/certificates/InvoicePrint.h"
#include "documents/certificates/ItemLine.h"
#include "documents/certificates/PageFlow.h"
#include "frame/global/DatabaseRoutines.h"
#include "frame/routines/Rotinas.h"
#include "platform/core/Text.h"

namespace documents {

namespace {

using platform::core::Trim;

constexpr PagePlan kPagina{.primeiraLinha = 11, .linhasPorPagina = 12};

// Product line and observation (comp17).
constexpr ItemColumns kColunas{
    .descricao = 9, .peso = 76, .quantidade = 97, .larguraQuantidade = 10, .natureza = 110};
constexpr int kLarguraObservacao = 126;
constexpr int kColunaContinua = 124;

// One invoice's observation: the lines it takes and the text still to print.
struct Observacao {
    QString texto;
    int linhas = 0;
    bool Vazia() const { return linhas == 0; }
};

// Memo1, a blank and the order's certificate observation, trimmed.
QString ObservacaoSimples(TF_CertificadoInspecao& form, const NotasDaImpressao::Nota& nota) {
    return Trim(Text(form.Memo1()) + QLatin1Char(' ') +
                CampoGuardado(nota.primeira, "OBSERVACAO_CERTIFICADO"));
}

Observacao CompoeObservacao(TF_CertificadoInspecao& form, const NotasDaImpressao::Nota& nota) {
    const QString simples = ObservacaoSimples(form, nota);
    Observacao observacao;
    observacao.texto = frame::RepeteCaractere(QLatin1Char('*'), kLarguraObservacao) +
                       QStringLiteral("Obs:") + simples;
    if (!simples.isEmpty()) {
        observacao.linhas = static_cast<int>((observacao.texto.size() + kLarguraObservacao - 1) /
                                             kLarguraObservacao);
    }
    return observacao;
}

class CertificadoOmbrino {
  public:
    explicit CertificadoOmbrino(TF_CertificadoInspecao& form)
        : form_(form),
          impressao_(form, kPagina, [this] { Rodape(); }),
          relatorio_(impressao_.Relatorio()),
          writer_(impressao_.Writer()),
          fluxo_(impressao_.Fluxo()) {}

    void Imprime();

  private:
    void ImprimeProduto();
    void ImprimeObservacao();
    void Rodape();
    QString Consignatario() const;

    TF_CertificadoInspecao& form_;
    InvoicePrint impressao_;
    THostQuery& relatorio_;
    LayoutWriter& writer_;
    PageFlow& fluxo_;
    int linhasDaNota_ = 0;
    int proximaLinhaLivre_ = kPagina.primeiraLinha;
    Observacao observacao_;
    RemetenteEmbarcador partes_;
    platform::core::TDateTime emissao_ = 0;
};

// The consignee typed, else the invoice's first row's.
QString CertificadoOmbrino::Consignatario() const {
    const QString digitado = Text(form_.edit_consignatario());
    if (!Trim(digitado).isEmpty()) return digitado;
    return CampoGuardado(impressao_.Nota().primeira, "CONSIGNATARIO");
}

void CertificadoOmbrino::Rodape() {
    const NotasDaImpressao::Nota& nota = impressao_.Nota();
    FooterTexts t;
    t.notas = nota.numero;
    t.serie = Text(form_.edSerie());
    t.peso = FormataPeso(fluxo_.PesoPagina());
    t.quantidade = FormataQuantidade(fluxo_.QuantidadePagina(), kColunas.larguraQuantidade);
    t.temperatura = Temperatura(form_);
    t.remetente = partes_.remetente;
    t.consignatario = form_.Diversos() ? QStringLiteral("DIVERSOS") : Consignatario();
    t.embarcador = partes_.embarcador;
    t.meioTransporte = CampoGuardado(nota.ultima, "MEIO_TRANSPORTE");
    t.destino =
        form_.Diversos() ? QStringLiteral("DIVERSOS") : CampoGuardado(nota.ultima, "DESTINO");
    t.horaLacre = FormataHora(HoraLacre(form_));
    t.lacre = CampoGuardado(nota.ultima, "NUMERO_LACRE");
    t.vias = Vias(form_);
    TextosData(t, emissao_, FormaAno::DoisDigitos);
    ImprimeGrade(writer_, kGradeRodapeCertificado, t);
}

void CertificadoOmbrino::ImprimeProduto() {
    const ItemTotals item = ImprimeItem(writer_, fluxo_.Linha(), relatorio_, kColunas);
    ++linhasDaNota_;
    fluxo_.Soma(item.quantidade, item.peso);
    fluxo_.ProximaLinha();
}

// The observation on the page's last lines, then lines of "X" to the end of the page; when the
// page is used up with text left, the page closes and the text goes on on the next one.
void CertificadoOmbrino::ImprimeObservacao() {
    QString& texto = observacao_.texto;
    while (!texto.isEmpty() || !fluxo_.Cheia()) {
        if (fluxo_.Cheia()) fluxo_.NovaPagina(Continua{fluxo_.Linha(), kColunaContinua});
        const QString parte = PreencheAte(texto, kLarguraObservacao, QLatin1Char('X'));
        writer_.At(fluxo_.Linha(), kColunas.descricao, TrocaQuebraDeLinha(Trim(parte)));
        texto.remove(0, kLarguraObservacao);
        fluxo_.ProximaLinha();
    }
    observacao_.texto = CompoeObservacao(form_, impressao_.Nota()).texto;
}

void CertificadoOmbrino::Imprime() {
    impressao_.Abre(ConsultaItensNotas(kItensCertificadoOmbrino),
                    {QStringLiteral("CONSIGNATARIO"), QStringLiteral("OBSERVACAO_CERTIFICADO")},
                    {QStringLiteral("MEIO_TRANSPORTE"), QStringLiteral("DESTINO"),
                     QStringLiteral("NUMERO_LACRE")});
    observacao_ = CompoeObservacao(form_, impressao_.Nota());
    partes_ = RemetenteEmbarcadorDaImpressao(form_, relatorio_, true);
    emissao_ = form_.edit_data_emissao().Date() > 0 ? form_.edit_data_emissao().Date()
                                                    : frame::DataHoraServidor();

    while (!relatorio_.Eof()) {
        if (impressao_.ComecaNovaNota()) {
            linhasDaNota_ = 0;
            observacao_ = CompoeObservacao(form_, impressao_.Nota());
        }
        if (fluxo_.Cheia()) fluxo_.NovaPagina(Continua{proximaLinhaLivre_, kColunaContinua});
        ImprimeProduto();
        const bool ultimoDaNota =
            linhasDaNota_ == relatorio_.FieldByName(QStringLiteral("QTDE_ITEM_NOTA")).AsInteger();
        if (!observacao_.Vazia() &&
            (fluxo_.Usadas() == kPagina.linhasPorPagina - observacao_.linhas || ultimoDaNota)) {
            ImprimeObservacao();
        }
        relatorio_.Next();
        proximaLinhaLivre_ = fluxo_.Linha();
        VerificaDiversos(form_, relatorio_);
    }

    if (ObservacaoSimples(form_, impressao_.Nota()).isEmpty() && !fluxo_.Cheia() &&
        !fluxo_.NaPrimeiraLinha()) {
        writer_.At(fluxo_.Linha(), kColunas.descricao,
                   frame::RepeteCaractere(QLatin1Char('*'), kLarguraObservacao));
    }
    fluxo_.Rodape();
}

}  // namespace

void Impressao_Certificado_Sanitario_Ombrino(TF_CertificadoInspecao& form) {
    CertificadoOmbrino(form).Imprime();
}

}  // namespace documents
