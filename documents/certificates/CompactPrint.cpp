#include "documents/certificates/CompactPrint.h"

#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/FormRoutines.h"
#include "platform/core/Text.h"

namespace documents {

using platform::core::Trim;

CompactPrint::CompactPrint(orvek::certificates::TF_CertificadoInspecao& form, Footer footer)
    : form_(form),
      footer_(std::move(footer)),
      printer_(form.RDprint1()),
      relatorio_(form.Q_Relatorio()) {}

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
        firstRow_.consignatario =
            relatorio_.FieldByName(QStringLiteral("CONSIGNATARIO")).AsString();
    }
    firstRow_.destino = relatorio_.FieldByName(QStringLiteral("DESTINO")).AsString();
}

void CompactPrint::BreakPageWhenFull() {
    if (linha_ != plan_.primeiraLinha + plan_.linhasItens) return;
    footer_(*this);
    printer_.ImpF(plan_.linhaRodape, plan_.colunaContinua, QStringLiteral("CONTINUA..."), comp17);
    printer_.Novapagina();
    pageQuantity_ = 0;
    pageWeight_ = 0;
    linha_ = plan_.primeiraLinha;
}

QString CompactPrint::ObservationText() const {
    const QString& sep = plan_.separadorObservacao;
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
        printer_.ImpF(linha_, plan_.colunaObservacao, PreencheAte(texto, largura, QLatin1Char('*')),
                      comp17);
        texto.remove(0, largura);
        ++linha_;
    }
    while (linha_ < plan_.primeiraLinha + plan_.linhasItens) {
        printer_.ImpF(linha_, plan_.colunaObservacao, QString(largura, QLatin1Char('*')), comp17);
        ++linha_;
    }
}

void CompactPrint::Run(const CompactPlan& plan) {
    plan_ = plan;
    TakeFirstRow();
    if (!relatorio_.IsEmpty()) MarcaLotes(form_);

    linha_ = plan_.primeiraLinha;
    pageQuantity_ = 0;
    pageWeight_ = 0;
    while (!relatorio_.Eof()) {
        BreakPageWhenFull();
        printer_.ImpF(linha_, plan_.colunaDescricao,
                      relatorio_.FieldByName(QStringLiteral("DESCRICAO")).AsString(), comp17);
        const double peso = relatorio_.FieldByName(QStringLiteral("PESO")).AsFloat();
        const double quantidade = relatorio_.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        printer_.ImpF(linha_, plan_.colunaPeso, FormataPeso(peso), comp17);
        printer_.ImpF(linha_, plan_.colunaQuantidade, FormataQuantidade(quantidade), comp17);
        printer_.ImpF(linha_, plan_.colunaNatureza,
                      relatorio_.FieldByName(QStringLiteral("NATUREZA_VOLUME")).AsString(), comp17);
        pageQuantity_ += quantidade;
        pageWeight_ += peso;
        relatorio_.Next();
        form_.SetConsignatarioPrimeiraLinha(ToHost(firstRow_.consignatario));
        form_.SetDestinoPrimeiraLinha(ToHost(firstRow_.destino));
        form_.SetSomaQuantidade(pageQuantity_);
        form_.SetSomaPeso(pageWeight_);
        VerificaDiversos(form_, relatorio_);
        ++linha_;
    }

    PrintObservation();
    footer_(*this);
}

}  // namespace documents
