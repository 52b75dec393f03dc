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
};

// The values the first report row leaves for the whole print.
struct FirstRowValues {
    QString consignatario;
    QString destino;
    QString remetente;
    QString embarcador;
    platform::core::TDateTime dataEmissao = 0;
};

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
    void TakeFirstRow();
    void BreakPageWhenFull();
    void PrintObservation();
    QString ObservationText() const;

    orvek::certificates::TF_CertificadoInspecao& form_;
    const Footer* footer_ = nullptr;  // the one Run was given, while it runs
    LayoutWriter writer_;
    THostQuery relatorio_;
    CompactPlan plan_{};
    FirstRowValues firstRow_;
    bool edible_ = false;
    int linha_ = 0;
    double pageQuantity_ = 0;
    double pageWeight_ = 0;
};

}  // namespace documents
