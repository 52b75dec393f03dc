#pragma once

// The walk every compact layout shares: product check, first row, batch marking, the item
// loop with its page breaks, the observation and fill lines, and the last footer. A layout
// gives its page plan and its footer.

#include "documents/certificates/HostAdapters.h"
#include "orvek/certificates/CertificateForm.h"
#include "platform/core/DateTime.h"

#include <QString>

#include <functional>

namespace documents {

struct CompactPlan {
    int primeiraLinha = 0;  // first item line
    int linhasItens = 0;    // item lines per page
    int linhaRodape = 0;    // the footer's first line F
    int colunaDescricao = 0;
    int colunaPeso = 0;
    int colunaQuantidade = 0;
    int colunaNatureza = 0;
    int colunaContinua = 0;       // "CONTINUA..." on line F
    QString separadorObservacao;  // between the three observation sources
    int larguraObservacao = 0;    // observation and fill lines
    int colunaObservacao = 0;
    // Tonderim and Ravelo keep sender, shipper, a typed-over consignee and the issue date of
    // the first row; the consignee then cut to this many characters (0: not cut).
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

    CompactPrint(orvek::certificates::TF_CertificadoInspecao& form, Footer footer);

    // Runs the product check; gives whether the shipment is edible (the plan may depend on it).
    bool CheckProducts();
    // Prints the whole document on the plan.
    void Run(const CompactPlan& plan);

    orvek::certificates::TF_CertificadoInspecao& Form() { return form_; }
    TRDprint& Printer() { return printer_; }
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
    Footer footer_;
    TRDprint printer_;
    THostQuery relatorio_;
    CompactPlan plan_;
    FirstRowValues firstRow_;
    bool edible_ = false;
    int linha_ = 0;
    double pageQuantity_ = 0;
    double pageWeight_ = 0;
};

}  // namespace documents
