/*
 * Walks the report once and composes the pages line by line. Run takes the first-row values,
 * prints the items, then the observation, filling the rest of its area with asterisks, and ends
 * with the footer. linha_ is the next line to print; BreakPage compares it with a limit before an
 * item or observation line, and at a break calls the footer and starts the counters again. The
 * footer callback reads the page totals and first-row values kept here. CheckProducts must come
 * before Run when plan or footer depends on Edible(), which is false until then.
 */
#include "documents/certificates/CompactPrint.h"

#include "documents/certificates/CertificateRoutines.h"
#include "documents/certificates/CertificateTexts.h"
#include "documents/certificates/FormRoutines.h"
#include "documents/certificates/ItemLine.h"
#include "platform/core/Text.h"

#include <algorithm>

namespace documents {

using platform::core::Trim;

CompactPrint::CompactPrint(orvek::certificates::TF_CertificadoInspecao& form)
    : form_(form), writer_(form.RDprint1()), relatorio_(form.Q_Relatorio()) {}

bool CompactPrint::CheckProducts() {
    edible_ = VerificaProdutos();
    return edible_;
}

FirstRowValues TakeFirstRowValues(orvek::certificates::TF_CertificadoInspecao& form,
                                  THostQuery& relatorio, const FirstRowRule& regra) {
    relatorio.First();
    FirstRowValues valores;
    if (regra.completa) {
        valores.remetente = TextoEditPreenchidoOuCampo(form.edit_remetente(), relatorio,
                                                       QStringLiteral("REMETENTE"));
        valores.embarcador = TextoEditPreenchidoOuCampo(form.edit_embarcador(), relatorio,
                                                        QStringLiteral("EMBARCADOR"));
        valores.dataEmissao = DataEmissao(form, platform::core::Date());
    }
    if (regra.completa || regra.consignatarioDigitado) {
        valores.consignatario = TextoEditPreenchidoOuCampo(form.edit_consignatario(), relatorio,
                                                           QStringLiteral("CONSIGNATARIO"));
        // Trimmed before the cut below, so leading blanks do not use up the width.
        if (regra.consignatarioAparado) valores.consignatario = Trim(valores.consignatario);
    } else {
        valores.consignatario = Campo(relatorio, "CONSIGNATARIO");
    }
    if (regra.larguraConsignatario > 0) {
        valores.consignatario = valores.consignatario.left(regra.larguraConsignatario);
    }
    valores.destino = Campo(relatorio, "DESTINO");
    return valores;
}

void StoreRowOnForm(orvek::certificates::TF_CertificadoInspecao& form, const THostQuery& relatorio,
                    const FirstRowValues& primeira, double quantidade, double peso) {
    form.SetConsignatarioPrimeiraLinha(ToHost(primeira.consignatario));
    form.SetDestinoPrimeiraLinha(ToHost(primeira.destino));
    form.SetSomaQuantidade(quantidade);
    form.SetSomaPeso(peso);
    // The query has already moved on, so this decision sees the row after the one just printed,
    // while the totals above include the printed one.
    VerificaDiversos(form, relatorio);
}

// Text at the current line, remembered as the page's last.
void CompactPrint::At(int coluna, const QString& texto) {
    writer_.At(linha_, coluna, texto);
    ultimaLinhaImpressa_ = linha_;
}

// A new page when the current line lies at `limite` or below: the footer, "CONTINUA...", the
// page totals cleared, the current line back to the first item line.
void CompactPrint::BreakPage(int limite, LinhaContinua onde) {
    if (linha_ < limite) return;
    (*footer_)(*this);
    int linhaContinua = plan_.linhaRodape;
    if (onde == LinhaContinua::UltimoTexto) linhaContinua = ultimaLinhaImpressa_;
    if (onde == LinhaContinua::Corrente) linhaContinua = linha_;
    if (onde == LinhaContinua::FimObservacao) linhaContinua = FimObservacao();
    writer_.At(linhaContinua, plan_.colunaContinua, QStringLiteral("CONTINUA..."));
    writer_.Novapagina();
    // Cleared only after the footer has printed them; earlier, the page would show zero totals.
    pageQuantity_ = 0;
    pageWeight_ = 0;
    linha_ = plan_.primeiraLinha;
    ultimaLinhaImpressa_ = 0;
}

// The row's production and validity dates on the next line, filled with "*" (a longer text
// prints whole).
void CompactPrint::PrintDates() {
    if (plan_.larguraValidade <= 0 || !form_.CheckBox1().Checked()) return;
    const QString datas = Campo(relatorio_, "producao_validade_produto");
    if (Trim(datas).isEmpty()) return;
    // No page break is tried here, so the dates stay on the same page as their item.
    ++linha_;
    At(plan_.colunaDescricao,
       datas +
           QString(std::max<qsizetype>(0, plan_.larguraValidade - datas.size()), QLatin1Char('*')));
}

QString CompactPrint::ObservationText() const {
    QString texto;
    if (plan_.observacao == ObservacaoDe::Memo) {
        texto = JuntaLinhas(Trim(Text(form_.Memo1())));
    } else {
        const QLatin1String sep(plan_.separadorObservacao);
        texto = JuntaLinhas(Trim(Text(form_.edObsGeral())) + sep + Trim(Text(form_.Memo1())) + sep +
                            Trim(Text(form_.DBMemo1())));
    }
    // The prefix is added before the text is cut into lines, so its five characters count in the
    // first line's width. A blank observation gets no prefix.
    if (!Trim(texto).isEmpty()) texto = QStringLiteral("OBS: ") + texto;
    return texto;
}

void CompactPrint::PrintObservation() {
    QString texto = ObservationText();
    const int largura = plan_.larguraObservacao;
    // A text of 300 characters at a width of 132 gives lines of 132, 132 and 36, the last filled
    // with 96 asterisks. The width must be above zero, or the text would never get shorter and the
    // loop would not end.
    while (!texto.isEmpty()) {
        BreakPage(FimObservacao(), plan_.continuaObservacao);
        At(plan_.colunaObservacao, PreencheAte(texto, largura, QLatin1Char('*')));
        texto.remove(0, largura);
        ++linha_;
    }
    // Adds nothing when the items or the observation already reach the end of the area.
    while (linha_ < FimObservacao()) {
        At(plan_.colunaObservacao, QString(largura, QLatin1Char('*')));
        ++linha_;
    }
}

void CompactPrint::Run(const CompactPlan& plan, const Footer& footer) {
    plan_ = plan;
    footer_ = &footer;
    firstRow_ = TakeFirstRowValues(form_, relatorio_,
                                   {.completa = plan_.primeiraLinhaCompleta,
                                    .larguraConsignatario = plan_.larguraConsignatario});
    if (!relatorio_.IsEmpty()) MarcaLotes(form_);

    linha_ = plan_.primeiraLinha;
    ultimaLinhaImpressa_ = 0;
    pageQuantity_ = 0;
    pageWeight_ = 0;
    while (!relatorio_.Eof()) {
        // At a break the query already stands on the item about to print, so a footer reading
        // report fields gets that row's values, while the totals are still those of the finished
        // page.
        BreakPage(FimItens(), plan_.continuaItens);
        const ItemTotals item = ImprimeItem(writer_, linha_, relatorio_,
                                            {.descricao = plan_.colunaDescricao,
                                             .peso = plan_.colunaPeso,
                                             .quantidade = plan_.colunaQuantidade,
                                             .larguraQuantidade = plan_.larguraQuantidade,
                                             .natureza = plan_.colunaNatureza});
        // ImprimeItem writes without going through At, so the last printed line is recorded here.
        // PrintDates then moves it on if it adds a line.
        ultimaLinhaImpressa_ = linha_;
        PrintDates();
        pageQuantity_ += item.quantidade;
        pageWeight_ += item.peso;
        relatorio_.Next();
        StoreRowOnForm(form_, relatorio_, firstRow_, pageQuantity_, pageWeight_);
        ++linha_;
    }

    // Also reached with an empty report, which gives one page with the observation or fill lines
    // and a footer with zero totals.
    PrintObservation();
    (*footer_)(*this);
}

}  // namespace documents
