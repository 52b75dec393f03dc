/*
 * Prints a guide row by row, then a separator and the memo lines, with one current line, linha_,
 * shared by all steps. PrintItems must come first, since it sets linha_ to the first item line.
 * Page breaks print the footer of the page they close, so PrintFooter is left for the last page.
 */
#include "documents/certificates/MemoLinePrint.h"

#include "documents/certificates/CertificateRoutines.h"

#include <utility>

namespace documents {

MemoLinePrint::MemoLinePrint(orvek::certificates::TF_CertificadoInspecao& form,
                             const MemoLinePlan& plan, Footer footer)
    : form_(form),
      plan_(plan),
      footer_(std::move(footer)),
      writer_(form.RDprint1()),
      relatorio_(form.Q_Relatorio()) {}

void MemoLinePrint::SetPageTotals(double quantidade, double peso) {
    pageQuantity_ = quantidade;
    pageWeight_ = peso;
}

bool MemoLinePrint::BreakPageWhenFull(bool totaisPorPagina) {
    if (linha_ < FimItens()) return false;
    footer_(*this);
    if (plan_.colunaContinua > 0) {
        writer_.At(lastRowLine_, plan_.colunaContinua, QStringLiteral("CONTINUA..."));
    }
    writer_.Novapagina();
    linha_ = plan_.primeiraLinha;
    // Reset only after the footer has run, because it may read the totals of the page being
    // closed.
    if (totaisPorPagina) SetPageTotals(0, 0);
    return true;
}

void MemoLinePrint::Run() {
    PrintItems();
    const QStringList memo = Lines(form_.Memo1());
    PrintSeparator(!memo.isEmpty());
    PrintMemoLines(memo);
    PrintFooter();
}

void MemoLinePrint::PrintItems() {
    firstRow_ = TakeFirstRowValues(form_, relatorio_, plan_.primeiraLinhaRegra);
    if (!relatorio_.IsEmpty()) MarcaLotes(form_);

    linha_ = plan_.primeiraLinha;
    SetPageTotals(0, 0);
    while (!relatorio_.Eof()) {
        BreakPageWhenFull(plan_.totaisPorPagina);
        const ItemTotals item = ImprimeItem(writer_, linha_, relatorio_, plan_.colunas);
        lastRowLine_ = linha_;
        ++rowsPrinted_;
        pageQuantity_ += item.quantidade;
        pageWeight_ += item.peso;
        relatorio_.Next();
        StoreRowOnForm(form_, relatorio_, firstRow_, pageQuantity_, pageWeight_);
        ++linha_;
    }
}

void MemoLinePrint::PrintSeparator(bool memoTemLinhas) {
    // With primeiraLinha 20 and linhasSeparadorSemMemo 3, an empty memo still gets its separator
    // on lines up to 22 and none from 23 on.
    const int limite = plan_.linhasSeparadorSemMemo > 0
                           ? plan_.primeiraLinha + plan_.linhasSeparadorSemMemo
                           : FimItens();
    if (!memoTemLinhas && linha_ >= limite) return;
    BreakPageWhenFull(plan_.totaisPorPaginaNoMemo);
    // Holds when no row was printed or the break has just opened a page; there is then nothing
    // above to separate.
    if (linha_ == plan_.primeiraLinha) return;
    writer_.At(linha_, plan_.colunaSeparador, QString(plan_.larguraSeparador, QLatin1Char('*')),
               normal);
    ++linha_;
}

void MemoLinePrint::PrintMemoLines(const QStringList& linhas) {
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const bool abriuPagina = BreakPageWhenFull(plan_.totaisPorPaginaNoMemo);
        if (i == 0 || abriuPagina) {
            writer_.At(linha_, plan_.colunaMemo, QStringLiteral("OBS : "), normal);
        }
        writer_.At(linha_, plan_.colunaMemo, QStringLiteral("      ") + linhas.at(i), normal);
        ++linha_;
    }
}

void MemoLinePrint::PrintLines(const QStringList& textos, int coluna) {
    for (const QString& texto : textos) {
        BreakPageWhenFull(plan_.totaisPorPaginaNoMemo);
        writer_.At(linha_, coluna, texto);
        ++linha_;
    }
}

}  // namespace documents
