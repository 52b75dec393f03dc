// The Tirrano-Norte sanitary certificate on RDprint2: the orders selected in the form's grid
// become key 0, its per-invoice query goes on the report query, one certificate per invoice
// (each starting on a new page), 12 item lines from line 11 with "CONTINUA..." at column 124
// of the page's last item line when they are used up, a closing line of 73 "*", the memo in up
// to three lines of 126 and the certificate form's footer with the chosen company as the
// shipper. Each invoice's footers carry that invoice's own sender, transport, destination,
// seal and consignee.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/ClosingLine.h"
#include "documents/certificates/FooterGrid.h"
#include "documents/certificates/FormRoutines.h"
#include "documents/certificates/InvoiceItemsQuery.h"
#include "documents/certificates/InvoicePrint.h"
#include "documents/certificates/ItemLine.h"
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

// The certificate form's footer with its quantity total one column left of the item lines'
// and the company's name in the shipper's place; the footer that the closing line's page break
// prints also has the name at line 28, column 30 (in `estabelecimento`).
constexpr FooterCell kRodape[] = {
    {.linha = 24, .coluna = 22, .texto = &FooterTexts::notas},
    {.linha = 24, .coluna = 52, .texto = &FooterTexts::serie},
    {.linha = 24, .coluna = 76, .texto = &FooterTexts::peso},
    {.linha = 24, .coluna = 96, .texto = &FooterTexts::quantidade},
    {.linha = 24, .coluna = 116, .texto = &FooterTexts::temperatura},
    {.linha = 26, .coluna = 86, .texto = &FooterTexts::remetente},
    {.linha = 27, .coluna = 86, .texto = &FooterTexts::consignatario},
    {.linha = 28, .coluna = 30, .texto = &FooterTexts::estabelecimento},
    {.linha = 28, .coluna = 86, .texto = &FooterTexts::embarcador},
    {.linha = 29, .coluna = 29, .texto = &FooterTexts::meioTransporte},
    {.linha = 29, .coluna = 86, .texto = &FooterTexts::destino},
    {.linha = 30, .coluna = 30, .texto = &FooterTexts::horaLacre},
    {.linha = 30, .coluna = 86, .texto = &FooterTexts::lacre},
    {.linha = 31, .coluna = 61, .texto = &FooterTexts::vias},
    {.linha = 34, .coluna = 76, .texto = &FooterTexts::dia, .fonte = normal},
    {.linha = 34, .coluna = 86, .texto = &FooterTexts::mes, .fonte = normal},
    {.linha = 34, .coluna = 126, .texto = &FooterTexts::ano, .fonte = normal},
};

class CertificadoTirranoNorte {
  public:
    explicit CertificadoTirranoNorte(TF_CertificadoInspecao& form)
        : form_(form),
          impressao_(form, kPagina, [this] { Rodape(); }),
          relatorio_(impressao_.Relatorio()),
          writer_(impressao_.Writer()),
          fluxo_(impressao_.Fluxo()) {}

    void Imprime() {
        GravaPedidosDaGrade(form_);
        impressao_.Abre(ConsultaItensNotas(kItensCertificadoTirranoNorte),
                        {QStringLiteral("CONSIGNATARIO")},
                        {QStringLiteral("REMETENTE"), QStringLiteral("MEIO_TRANSPORTE"),
                         QStringLiteral("DESTINO"), QStringLiteral("NUMERO_LACRE")});
        empresa_ = Campo(THostQuery(form_.Q_Empresa()), "NOME_EMPRESA");

        while (!relatorio_.Eof()) {
            impressao_.ComecaNovaNota();
            QuebraSeCheia();
            const ItemTotals item = ImprimeItem(writer_, fluxo_.Linha(), relatorio_, kColunas);
            fluxo_.Soma(item.quantidade, item.peso);
            relatorio_.Next();
            ultimaLinhaItem_ = fluxo_.Linha();
            fluxo_.ProximaLinha();
            VerificaDiversos(form_, relatorio_);
        }

        ImprimeFechamento(fluxo_, !Lines(form_.Memo1()).isEmpty(), kColunas.descricao,
                          kLarguraFechamento, [this] {
                              rodapeDoFechamento_ = true;
                              QuebraSeCheia();
                              rodapeDoFechamento_ = false;
                          });
        // Cut from the trimmed memo, so that no character is lost between two lines.
        ImprimePecas(fluxo_, PecasDaObservacao(Text(form_.Memo1()), kLarguraPeca, kPecas),
                     kColunas.descricao, [this] { QuebraSeCheia(); });
        fluxo_.Rodape();
    }

  private:
    void QuebraSeCheia() {
        if (fluxo_.Cheia()) fluxo_.NovaPagina(Continua{ultimaLinhaItem_, kColunaContinua});
    }

    void Rodape() {
        const NotasDaImpressao::Nota& nota = impressao_.Nota();
        const QString diversos = QStringLiteral("DIVERSOS");
        FooterTexts t;
        t.notas = nota.numero;
        t.serie = Text(form_.edSerie());
        t.peso = FormataPeso(fluxo_.PesoPagina());
        t.quantidade = FormataQuantidade(fluxo_.QuantidadePagina(), kColunas.larguraQuantidade);
        t.temperatura = Temperatura(form_);
        t.remetente = CampoGuardado(nota.ultima, "REMETENTE");
        t.consignatario =
            form_.Diversos() ? diversos : CampoGuardado(nota.primeira, "CONSIGNATARIO");
        if (rodapeDoFechamento_) t.estabelecimento = empresa_;
        t.embarcador = empresa_;
        t.meioTransporte = CampoGuardado(nota.ultima, "MEIO_TRANSPORTE");
        t.destino = form_.Diversos() ? diversos : CampoGuardado(nota.ultima, "DESTINO");
        t.horaLacre = FormataHora(HoraLacre(form_));
        t.lacre = CampoGuardado(nota.ultima, "NUMERO_LACRE");
        t.vias = Vias(form_);
        TextosData(t, platform::core::Date(), FormaAno::DoisDigitos);
        ImprimeGrade(writer_, kRodape, t);
    }

    TF_CertificadoInspecao& form_;
    InvoicePrint impressao_;
    THostQuery& relatorio_;
    LayoutWriter& writer_;
    PageFlow& fluxo_;
    QString empresa_;  // Q_Empresa's NOME_EMPRESA
    int ultimaLinhaItem_ = 0;
    bool rodapeDoFechamento_ = false;
};

}  // namespace

void Impressao_Certificado_Sanitario_TirranoNorte(TF_CertificadoInspecao& form) {
    CertificadoTirranoNorte(form).Imprime();
}

}  // namespace documents
