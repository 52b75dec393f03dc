#pragma once

#include "forms/base/TF_Single_Form5.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Edits.h"

#include <QColor>
#include <QString>

namespace orders {

class TF_SEFAZ;

// The dispatch-time check of a load list's clients at the state tax authority: each order's
// outcome is written to the order, recorded as a client occurrence and shown as one coloured
// line of a text table. The calling screen reads `bloqueado`, `sMsg` and `qtdeNaoConsultado`.
class TF_ExpedicaoNovoConsultaClienteSefaz : public forms::TF_Single_Form5 {
  public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(platform::ui::Component* owner);
    QString ClassName() const override {
        return QStringLiteral("TF_ExpedicaoNovoConsultaClienteSefaz");
    }

    platform::ui::Panel* pnlConsulta;
    platform::ui::Label* lblConsultandoRomaneio;
    platform::ui::ProgressBar* barraProgressoConsulta;
    platform::ui::RichEdit* redtResultado;

    double romaneioConsulta = 0;
    // A client was found blocked, before the check or by it.
    bool bloqueado = false;
    // The codes of the blocked orders' clients, in the order met, separated by CR.
    QString sMsg;
    // Orders whose client was left without an answer (failed consultation, error, or a check
    // that could not finish): the send asks before it releases them.
    double qtdeNaoConsultado = 0;
    TF_SEFAZ* F_SEFAZ = nullptr;

    // Shows the window and runs the check when the load list has orders to check.
    void gerenciaConsultaClienteSefaz(double romaneio);
    bool ExistemPedidosConsulta(double romaneio);
    void ConsultaRomaneio(double romaneio);
    // The type of the client's latest block-history row; "N" when it has none.
    QString TipoUltimoBloqueio(double cliente);
    // Whether the current database user may release a load list with orders not consulted,
    // and a second person then logs on with a user who may too.
    bool validarPedidosSemConsulta();

    void FormCreate(platform::ui::Component* sender) override;
    void FormDestroy(platform::ui::Component* sender) override;
    void FormShow(platform::ui::Component* sender) override;
    virtual void FormActivate(platform::ui::Component* sender);

    static const QColor kPreto;
    static const QColor kVerde;
    static const QColor kVermelho;

  private:
    void LimpaConsulta();
    void executaConsultaSefaz();
    void AnotaBloqueado(double cliente);
    void EscreveLinha(const QString& linha, const QColor& cor);
    void GravaOcorrencia(double cliente, const QString& cgc, const QString& xml);
    void GravaBloqueio(double cliente);
    void AtualizaSituacaoPedido(double pedido, const QString& situacao);
    bool PodeLiberarSemConsulta(const QString& usuario);

    bool consultaFeita_ = false;
};

}  // namespace orders
