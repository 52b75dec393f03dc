#include "documents/certificates/CompactPrint.h"

#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/FormRoutines.h"
#include "documents/certificates/ItemLine.h"
#include "platform/core/Text.h"

namespace documents {

using platform::core::Trim;

CompactPrint::CompactPrint(orvek::certificates::TF_CertificadoInspecao& form)
    : form_(form), writer_(form.RDprint1()), relatorio_(form.Q_Relatorio()) {}

bool CompactPrint::CheckProducts() {
    edible_ = VerificaProdutos();
    return edible_;
}

void CompactPrint::TakeFirstRow() {
    relatorio_.First();
    firstRow_ = {};
    if (plan_.primeiraLinhaCompleta) {
        firstRow_.remetente = TextoEditPreenchidoOuCampo(form_.edit_remetente(), relatorio_,
                                                         QStringLiteral("REMETENTE"));
        firstRow_.embarcador = TextoEditPreenchidoOuCampo(form_.edit_embarcador(), relatorio_,
                                                          QStringLiteral("EMBARCADOR"));
        firstRow_.consignatario = TextoEditPreenchidoOuCampo(form_.edit_consignatario(), relatorio_,
                                                             QStringLiteral("CONSIGNATARIO"));
        if (plan_.larguraConsignatario > 0) {
            firstRow_.consignatario = firstRow_.consignatario.left(plan_.larguraConsignatario);
        }
        firstRow_.dataEmissao = DataEmissao(form_, platform::core::Date());
    } else {
        firstRow_.consignatario = Campo(relatorio_, "CONSIGNATARIO");
    }
    firstRow_.destino = Campo(relatorio_, "DESTINO");
}

void CompactPrint::BreakPageWhenFull() {
    if (linha_ != plan_.primeiraLinha + plan_.linhasItens) return;
    (*footer_)(*this);
    writer_.At(plan_.linhaRodape, plan_.colunaContinua, QStringLiteral("CONTINUA..."));
    writer_.Novapagina();
    pageQuantity_ = 0;
    pageWeight_ = 0;
    linha_ = plan_.primeiraLinha;
}

QString CompactPrint::ObservationText() const {
    const QLatin1String sep(plan_.separadorObservacao);
    QString texto = JuntaLinhas(Trim(Text(form_.edObsGeral())) + sep + Trim(Text(form_.Memo1())) +
                                sep + Trim(Text(form_.DBMemo1())));
    if (!Trim(texto).isEmpty()) texto = QStringLiteral("OBS: ") + texto;
    return texto;
}

void CompactPrint::PrintObservation() {
    QString texto = ObservationText();
    const int largura = plan_.larguraObservacao;
    while (!texto.isEmpty()) {
        BreakPageWhenFull();
        writer_.At(linha_, plan_.colunaObservacao, PreencheAte(texto, largura, QLatin1Char('*')));
        texto.remove(0, largura);
        ++linha_;
    }
    while (linha_ < plan_.primeiraLinha + plan_.linhasItens) {
        writer_.At(linha_, plan_.colunaObservacao, QString(largura, QLatin1Char('*')));
        ++linha_;
    }
}

void CompactPrint::Run(const CompactPlan& plan, const Footer& footer) {
    plan_ = plan;
    footer_ = &footer;
    TakeFirstRow();
    if (!relatorio_.IsEmpty()) MarcaLotes(form_);

    linha_ = plan_.primeiraLinha;
    pageQuantity_ = 0;
    pageWeight_ = 0;
    while (!relatorio_.Eof()) {
        BreakPageWhenFull();
        const ItemTotals item = ImprimeItem(writer_, linha_, relatorio_,
                                            {.descricao = plan_.colunaDescricao,
                                             .peso = plan_.colunaPeso,
                                             .quantidade = plan_.colunaQuantidade,
                                             .natureza = plan_.colunaNatureza});
        pageQuantity_ += item.quantidade;
        pageWeight_ += item.peso;
        relatorio_.Next();
        form_.SetConsignatarioPrimeiraLinha(ToHost(firstRow_.consignatario));
        form_.SetDestinoPrimeiraLinha(ToHost(firstRow_.destino));
        form_.SetSomaQuantidade(pageQuantity_);
        form_.SetSomaPeso(pageWeight_);
        VerificaDiversos(form_, relatorio_);
        ++linha_;
    }

    PrintObservation();
    (*footer_)(*this);
}

}  // namespace documents
