// The Arpendal sanitary certificate: a sheet of 44 lines of 94 columns at 10 characters per
// inch that the layout sets on the first printer and leaves there; most texts in the printer's
// default font; 10 item lines from line 12, "CONTINUA..." below the page's last row; the
// observation in up to three pieces of 86; the issue date typed, else the company's billing
// date, else today.

#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/FormRoutines.h"
#include "documents/certificates/LayoutWriter.h"
#include "documents/certificates/PageFlow.h"
#include "platform/core/Text.h"

namespace documents {

namespace {

using platform::core::TDateTime;
using platform::core::Trim;

constexpr PagePlan kPagina{.primeiraLinha = 12, .linhasPorPagina = 10};

// Columns and widths are in characters and have to fit the sheet together: the closing asterisks
// cover columns 3 to 92 and an observation piece columns 4 to 89, both within the 94 columns.
struct ArpendalSheet {
    int linhas;
    int colunas;
    int colunaItem;  // description, "CONTINUA..." and the observation pieces
    int larguraDescricao;
    int colunaPeso;
    int larguraPeso;
    int colunaQuantidade;
    int larguraQuantidade;
    int colunaNatureza;
    int colunaFechamento;
    int larguraFechamento;
    int larguraPeca;
    int pecas;
};

constexpr ArpendalSheet kFolha{.linhas = 44,
                               .colunas = 94,
                               .colunaItem = 4,
                               .larguraDescricao = 50,
                               .colunaPeso = 55,
                               .larguraPeso = 10,
                               .colunaQuantidade = 66,
                               .larguraQuantidade = 7,
                               .colunaNatureza = 78,
                               .colunaFechamento = 3,
                               .larguraFechamento = 90,
                               .larguraPeca = 86,
                               .pecas = 3};

struct Lugar {
    int linha;
    int coluna;
};

// The boarding point carries a width because it shares its line with the date: from column 47, 21
// characters end at 67, and the day starts at 66 in the other font call.
struct ArpendalFooter {
    Lugar notas;
    Lugar serie;
    Lugar temperatura;
    Lugar remetente;
    Lugar consignatario;
    Lugar sif;
    Lugar firma;
    Lugar empresa;
    Lugar placa;
    Lugar destino;
    Lugar horaLacre;
    Lugar lacre;
    Lugar vias;
    Lugar pontoEmbarque;
    int larguraPontoEmbarque;
    DatePlaces data;
};

constexpr ArpendalFooter kRodape{.notas = {24, 12},
                                 .serie = {24, 45},
                                 .temperatura = {24, 75},
                                 .remetente = {26, 18},
                                 .consignatario = {26, 56},
                                 .sif = {27, 17},
                                 .firma = {28, 23},
                                 .empresa = {28, 56},
                                 .placa = {29, 18},
                                 .destino = {29, 53},
                                 .horaLacre = {30, 24},
                                 .lacre = {31, 13},
                                 .vias = {32, 55},
                                 .pontoEmbarque = {34, 47},
                                 .larguraPontoEmbarque = 21,
                                 .data = {.linha = 34, .dia = 66, .mes = 71, .ano = 89}};

// Run fills the header values and then drives fluxo_, which calls back PrintFooter when a page
// closes. The footer therefore needs emissao_, remetente_ and consignatario_ set before the first
// break can happen.
class ArpendalPrint {
  public:
    // The callback keeps this pointer, so the object must not be copied or moved. writer_ is
    // declared before fluxo_ because fluxo_ is built on it.
    explicit ArpendalPrint(TF_CertificadoInspecao& form)
        : form_(form),
          printer_(form.RDprint1()),
          writer_(form.RDprint1()),
          fluxo_(writer_, kPagina, [this] { PrintFooter(); }),
          relatorio_(form.Q_Relatorio()) {}

    void Run() {
        printer_.SetTamanhoQteLinhas(kFolha.linhas);
        printer_.SetTamanhoQteColunas(kFolha.colunas);
        printer_.SetFonteTamanhoPadrao(orvek::TFonteTamanhoPadrao::S10cpp);
        // The header values below are read from this first row and stay the same on every page.
        relatorio_.First();
        emissao_ = IssueDate();
        const THostQuery pedidos(form_.Q_Pedidos());
        const QString observacao =
            Trim(Text(form_.Memo1()) + QLatin1Char(' ') + Campo(pedidos, "OBSERVACAO_CERTIFICADO"));
        remetente_ = TextoEditPreenchidoOuCampo(form_.edit_remetente(), relatorio_,
                                                QStringLiteral("REMETENTE"));
        consignatario_ = TextoEditPreenchidoOuCampo(form_.edit_consignatario(), relatorio_,
                                                    QStringLiteral("CONSIGNATARIO"));

        while (!relatorio_.Eof()) {
            // Checked before a row rather than after it, so a report of exactly 10 rows does not
            // open an empty second page.
            BreakWhenFull();
            PrintRow();
            relatorio_.Next();
            // Kept before the line advances, because "CONTINUA..." is placed relative to the last
            // product row.
            ultimaLinhaItem_ = fluxo_.Linha();
            fluxo_.ProximaLinha();
            VerificaDiversos(form_, relatorio_);
        }

        if (!observacao.isEmpty() || !fluxo_.Cheia()) {
            BreakWhenFull();
            if (!fluxo_.NaPrimeiraLinha()) {
                writer_.At(fluxo_.Linha(), kFolha.colunaFechamento,
                           QString(kFolha.larguraFechamento, QLatin1Char('*')), padrao);
                fluxo_.ProximaLinha();
            }
        }
        // Every character up to the third piece prints: the third when the text goes past 172.
        for (const QString& peca :
             PecasDaObservacao(observacao, kFolha.larguraPeca, kFolha.pecas)) {
            BreakWhenFull();
            writer_.At(fluxo_.Linha(), kFolha.colunaItem, peca, padrao);
            fluxo_.ProximaLinha();
        }
        // The last page gets its footer here, without "CONTINUA...", even when the report had no
        // rows.
        fluxo_.Rodape();
    }

  private:
    // The issue date typed, else the company's billing date; today when the look-up gives
    // nothing, fails or answers a null date.
    TDateTime IssueDate() const {
        // A result of 0 or less counts as no date typed.
        const TDateTime digitada = DataEmissao(form_, 0);
        if (digitada > 0) return digitada;
        return DataFaturamento(relatorio_).data.value_or(platform::core::Date());
    }

    // A full page closes with its footer and "CONTINUA..." below its last product row.
    void BreakWhenFull() {
        if (fluxo_.Cheia()) {
            fluxo_.NovaPagina(Continua{ultimaLinhaItem_ + 1, kFolha.colunaItem, padrao});
        }
    }

    // Prints on the current line without advancing it; Run does that. The description is cut to 50
    // characters and is printed without padrao, unlike the other three columns.
    void PrintRow() {
        const int linha = fluxo_.Linha();
        writer_.At(linha, kFolha.colunaItem,
                   Campo(relatorio_, "DESCRICAO").left(kFolha.larguraDescricao));
        writer_.At(linha, kFolha.colunaPeso,
                   FormataPeso(relatorio_.FieldByName(QStringLiteral("PESO")).AsFloat(),
                               kFolha.larguraPeso),
                   padrao);
        writer_.At(linha, kFolha.colunaQuantidade,
                   FormataQuantidade(relatorio_.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(),
                                     kFolha.larguraQuantidade),
                   padrao);
        writer_.At(linha, kFolha.colunaNatureza, Campo(relatorio_, "NATUREZA_VOLUME"), padrao);
    }

    void At(const Lugar& lugar, const QString& texto) {
        writer_.At(lugar.linha, lugar.coluna, texto, padrao);
    }

    // Runs once for each page. Sender and consignee come from the values saved at the start, the
    // other report fields from the row the report stands on at that moment.
    void PrintFooter() {
        const QString diversos = QStringLiteral("DIVERSOS");
        At(kRodape.notas, Campo(relatorio_, "NOTAS"));
        At(kRodape.serie, Text(form_.edSerie()));
        At(kRodape.temperatura, Temperatura(form_));
        At(kRodape.remetente, remetente_);
        // Here "DIVERSOS" also replaces a typed consignee, because consignatario_ already holds
        // the typed text when there is one.
        At(kRodape.consignatario, form_.Diversos() ? diversos : consignatario_);
        At(kRodape.sif, QStringLiteral("ARPENDAL - SIF ") + Campo(relatorio_, "SIF"));
        At(kRodape.firma, QStringLiteral("ARPENDAL"));
        At(kRodape.empresa, Campo(THostQuery(form_.Q_Empresa()), "NOME_EMPRESA"));
        At(kRodape.placa, Campo(relatorio_, "PLACA_VEICULO"));
        At(kRodape.destino, form_.Diversos() ? diversos : Campo(relatorio_, "DESTINO"));
        const TDateTime hora = HoraLacre(form_);
        // An hour of 0 means none was given, and its place stays blank. The copies below follow
        // the same idea and print only when above zero.
        if (hora != 0) At(kRodape.horaLacre, FormataHora(hora));
        At(kRodape.lacre, Campo(relatorio_, "NUMERO_LACRE"));
        if (form_.edVias().Value() > 0) At(kRodape.vias, FromHost(form_.edVias().Text()));
        // Goes straight to writer_ because At would add padrao; this and the description are the
        // two texts printed without it.
        writer_.At(kRodape.pontoEmbarque.linha, kRodape.pontoEmbarque.coluna,
                   Campo(relatorio_, "PONTO_EMBARQUE").left(kRodape.larguraPontoEmbarque));
        At({kRodape.data.linha, kRodape.data.dia}, Dia(emissao_));
        At({kRodape.data.linha, kRodape.data.mes}, NomeDoMes(emissao_));
        At({kRodape.data.linha, kRodape.data.ano}, AnoDoisDigitos(emissao_));
    }

    TF_CertificadoInspecao& form_;
    TRDprint printer_;
    LayoutWriter writer_;
    PageFlow fluxo_;
    THostQuery relatorio_;
    TDateTime emissao_ = 0;
    QString remetente_;
    QString consignatario_;
    int ultimaLinhaItem_ = 0;
};

}  // namespace

// The print object lives only for this call, which is long enough for the footer callback, since
// it is used only inside Run.
void Impressao_Certificado_Sanitario_Arpendal(TF_CertificadoInspecao& form) {
    ArpendalPrint(form).Run();
}

}  // namespace documents
