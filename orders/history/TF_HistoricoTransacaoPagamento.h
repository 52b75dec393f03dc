#pragma once

#include "forms/base/TF_Single_Form5.h"
#include "frame/datamodule/LibraryQuery.h"
#include "platform/data/DataSource.h"
#include "platform/grid/Grid.h"

namespace orders {

// The card-transaction history of one order, read-only: link creations, payments queries,
// voids and link deletions, with the reason the host attaches to a row.
class TF_HistoricoTransacaoPagamento : public forms::TF_Single_Form5 {
  public:
    explicit TF_HistoricoTransacaoPagamento(platform::ui::Component* owner);
    ~TF_HistoricoTransacaoPagamento() override;
    QString ClassName() const override { return QStringLiteral("TF_HistoricoTransacaoPagamento"); }

    double VSequencialPedido = 0;

    frame::LibraryQuery Q_HistoricoTransacaoPagamento;
    platform::data::DataSource DS_HistoricoTransacaoPagamento;
    platform::grid::Grid* cxGridTransacao;
    platform::grid::GridTableView* cxGridTransacaoDBTV;

    void SetSequencialPedido(double ASequencialPedido);

    void FormShow(platform::ui::Component* sender) override;
    virtual void Q_HistoricoTransacaoPagamentoAfterOpen(platform::data::DataSet& dataSet);
};

}  // namespace orders
