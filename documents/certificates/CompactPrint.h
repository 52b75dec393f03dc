#pragma once

// The walk every compact layout shares: product check, first row, batch marking, the item
// loop with its page breaks, the observation and fill lines, and the last footer. A layout
// gives its page plan and its footer.

#include "documents/certificates/HostAdapters.h"
#include "documents/certificates/LayoutWriter.h"
#include "orvek/certificates/CertificateForm.h"
#include "platform/core/DateTime.h"

#include <QString>

#include <functional>

namespace documents {

// Where "CONTINUA..." goes at a page break: on the footer's first line F, on the line of the
// last text printed on the page, on the current line (the next line to print), or on the first
// line past the observation area.
enum class LinhaContinua { Rodape, UltimoTexto, Corrente, FimObservacao };

// What the observation is composed of: edObsGeral, Memo1 and DBMemo1, or Memo1 alone.
enum class ObservacaoDe { TresCampos, Memo };

// A compact layout's page: where its items, observation and footer go, written with named
// fields ({.primeiraLinha = 14, .linhasItens = 10, ...}). Fields without a default must be
// given: the build refuses a table that leaves one out.
struct CompactPlan {
    int primeiraLinha;  // first item line
    int linhasItens;    // item lines per page
    int linhaRodape;    // the footer's first line F
    int colunaDescricao;
    int colunaPeso;
    int colunaQuantidade;
    int colunaNatureza;
    int colunaContinua;                    // "CONTINUA..." on line F
    const char* separadorObservacao = "";  // between the three observation sources
    int larguraObservacao;                 // observation and fill lines
    int colunaObservacao;
    // Tonderim and Ravelo keep sender, shipper, a typed-over consignee and the issue date of
    // the first row, and their footers print those; the consignee then cut to this many
    // characters (0: not cut), in the footer too.
    bool primeiraLinhaCompleta = false;
    int larguraConsignatario = 0;
    int larguraQuantidade = 9;
    LinhaContinua continuaItens = LinhaContinua::Rodape;
    LinhaContinua continuaObservacao = LinhaContinua::Rodape;
    ObservacaoDe observacao = ObservacaoDe::TresCampos;
    // The first line past the observation and fill lines (0: past the item lines). A page
    // breaks before an item (an observation line) that would go at this line or below.
    int fimObservacao = 0;
    // With "Imprime Data de Validade" ticked, a row with production and validity dates
    // (producao_validade_produto) takes a second line for them, filled with "*" to this width
    // (0: the layout prints no dates).
    int larguraValidade = 0;
};

// The values the first report row leaves for the whole print.
struct FirstRowValues {
    QString consignatario;
    QString destino;
    QString remetente;
    QString embarcador;
    platform::core::TDateTime dataEmissao = 0;
};

// Which first-row values a layout takes beyond the report's consignee and destination.
struct FirstRowRule {
    // Sender and shipper (each edit when its trimmed text is not empty, else the report's),
    // the issue date (typed, else today) and the consignee typed over the report's.
    bool completa = false;
    // Only the consignee typed over the report's (edit_consignatario when its trimmed text is
    // not empty).
    bool consignatarioDigitado = false;
    // The typed consignee taken trimmed.
    bool consignatarioAparado = false;
    // The consignee cut to this many characters (0: not cut).
    int larguraConsignatario = 0;
};

// Moves the report query to its first row and takes its values.
FirstRowValues TakeFirstRowValues(orvek::certificates::TF_CertificadoInspecao& form,
                                  THostQuery& relatorio, const FirstRowRule& regra);

// What every item row leaves on the form once the report query moved past it: the first-row
// consignee and destination, the page totals as SomaQuantidade and SomaPeso, and the
// "DIVERSOS" decision.
void StoreRowOnForm(orvek::certificates::TF_CertificadoInspecao& form, const THostQuery& relatorio,
                    const FirstRowValues& primeira, double quantidade, double peso);

class CompactPrint {
  public:
    using Footer = std::function<void(CompactPrint&)>;

    explicit CompactPrint(orvek::certificates::TF_CertificadoInspecao& form);

    // Runs the product check; gives whether the shipment is edible (the plan may depend on it).
    bool CheckProducts();
    // Prints the whole document on the plan, the footer after every page.
    void Run(const CompactPlan& plan, const Footer& footer);

    orvek::certificates::TF_CertificadoInspecao& Form() { return form_; }
    LayoutWriter& Writer() { return writer_; }
    const THostQuery& Relatorio() const { return relatorio_; }
    const CompactPlan& Plan() const { return plan_; }
    const FirstRowValues& FirstRow() const { return firstRow_; }
    bool Edible() const { return edible_; }
    double PageQuantity() const { return pageQuantity_; }
    double PageWeight() const { return pageWeight_; }
    int F() const { return plan_.linhaRodape; }

  private:
    void BreakPage(int limite, LinhaContinua onde);
    void PrintDates();
    void PrintObservation();
    QString ObservationText() const;
    int FimItens() const { return plan_.primeiraLinha + plan_.linhasItens; }
    int FimObservacao() const { return plan_.fimObservacao > 0 ? plan_.fimObservacao : FimItens(); }
    void At(int coluna, const QString& texto);

    orvek::certificates::TF_CertificadoInspecao& form_;
    const Footer* footer_ = nullptr;  // the one Run was given, while it runs
    LayoutWriter writer_;
    THostQuery relatorio_;
    CompactPlan plan_{};
    FirstRowValues firstRow_;
    bool edible_ = false;
    int linha_ = 0;
    int ultimaLinhaImpressa_ = 0;  // of the page being composed
    double pageQuantity_ = 0;
    double pageWeight_ = 0;
};

}  // namespace documents
