#pragma once

// The walk of the compact layouts that print their observation as lines of the host form's
// memo after a separator of "*" (or as pieces of the memo's text): first row, batch marking,
// the item loop with its page breaks, the separator, the observation lines and the last
// footer. A layout gives its plan and its footer and calls the steps in order.

#include "documents/certificates/CompactPrint.h"
#include "documents/certificates/HostAdapters.h"
#include "documents/certificates/ItemLine.h"
#include "documents/certificates/LayoutWriter.h"
#include "orvek/certificates/CertificateForm.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace documents {

// A memo-line layout's page, written with named fields; fields without a default must be given.
struct MemoLinePlan {
    int primeiraLinha;  // first item line
    int linhasItens;    // item lines per page: a line at primeiraLinha + linhasItens is past them
    ItemColumns colunas;
    int larguraSeparador;  // a run of "*", normal font
    int colunaSeparador;
    int colunaMemo = 6;  // "OBS : " and the memo lines, normal font
    // With an empty memo the separator still prints while the current line is less than this
    // many lines below the first item line (0: while item lines are left on the page).
    int linhasSeparadorSemMemo = 0;
    FirstRowRule primeiraLinhaRegra = {};
    // The page totals restart on every page the item loop opens (false: one running total
    // for the whole print).
    bool totaisPorPagina = true;
    // They restart also on a page that the separator or a memo line opens.
    bool totaisPorPaginaNoMemo = false;
    // "CONTINUA..." at this column on the line of the last row printed, before every new
    // page (0: none).
    int colunaContinua = 0;
};

class MemoLinePrint {
  public:
    using Footer = std::function<void(MemoLinePrint&)>;

    MemoLinePrint(orvek::certificates::TF_CertificadoInspecao& form, const MemoLinePlan& plan,
                  Footer footer);

    // The whole guide: items, the separator and Memo1's lines, the last footer.
    void Run();

    // First row, batch marking (when the report has rows) and the item loop.
    void PrintItems();
    // The separator, when the memo has lines or lines are left (see the plan), unless the
    // current line is the first item line; a full page first gets its footer and a new page.
    void PrintSeparator(bool memoTemLinhas);
    // Each line with "      " before it; "OBS : " on the first and on one that opens a page.
    void PrintMemoLines(const QStringList& linhas);
    // Each text at the column in comp17, one line each, with the page break before it.
    void PrintLines(const QStringList& textos, int coluna);
    // The last page's footer.
    void PrintFooter() { footer_(*this); }

    orvek::certificates::TF_CertificadoInspecao& Form() { return form_; }
    LayoutWriter& Writer() { return writer_; }
    const THostQuery& Relatorio() const { return relatorio_; }
    const FirstRowValues& FirstRow() const { return firstRow_; }
    double PageQuantity() const { return pageQuantity_; }
    double PageWeight() const { return pageWeight_; }
    void SetPageTotals(double quantidade, double peso);
    int RowsPrinted() const { return rowsPrinted_; }
    int LastRowLine() const { return lastRowLine_; }

  private:
    // At the line past the item lines: the footer, "CONTINUA..." when the plan has it, a new
    // page from the first item line; gives whether it broke.
    bool BreakPageWhenFull(bool totaisPorPagina);
    int FimItens() const { return plan_.primeiraLinha + plan_.linhasItens; }

    orvek::certificates::TF_CertificadoInspecao& form_;
    MemoLinePlan plan_;
    Footer footer_;
    LayoutWriter writer_;
    THostQuery relatorio_;
    FirstRowValues firstRow_;
    int linha_ = 0;
    int lastRowLine_ = 0;
    int rowsPrinted_ = 0;
    double pageQuantity_ = 0;
    double pageWeight_ = 0;
};

}  // namespace documents
