#pragma once

// The page walk of the layouts that count the lines used below their first item line: the
// current line, the page's quantity and weight totals, and the page break that closes a page
// with its footer ("CONTINUA..." where the layout prints it) and opens the next one.

#include "documents/certificates/LayoutWriter.h"

#include <functional>
#include <optional>

namespace documents {

struct PagePlan {
    int primeiraLinha;    // first item line
    int linhasPorPagina;  // a page is full when this many lines are used
};

// "CONTINUA..." at a line and column of the page being closed.
struct Continua {
    int linha;
    int coluna;
    orvek::TFonte fonte = comp17;
};

class PageFlow {
  public:
    using Footer = std::function<void()>;

    PageFlow(LayoutWriter& writer, const PagePlan& plan, Footer footer)
        : writer_(writer), plan_(plan), footer_(std::move(footer)), linha_(plan.primeiraLinha) {}

    LayoutWriter& Writer() { return writer_; }
    int Linha() const { return linha_; }
    int PrimeiraLinha() const { return plan_.primeiraLinha; }
    // Lines used on the page (current line minus the first item line).
    int Usadas() const { return linha_ - plan_.primeiraLinha; }
    bool Cheia() const { return Usadas() >= plan_.linhasPorPagina; }
    bool NaPrimeiraLinha() const { return linha_ == plan_.primeiraLinha; }
    void ProximaLinha() { ++linha_; }

    // The footer of the page, the current line back to the first item line, "CONTINUA..."
    // when given, a new page and the page's totals cleared.
    void NovaPagina(std::optional<Continua> continua = {});
    // The footer alone (the last page's).
    void Rodape() { footer_(); }

    void Soma(double quantidade, double peso) {
        quantidade_ += quantidade;
        peso_ += peso;
    }
    double QuantidadePagina() const { return quantidade_; }
    double PesoPagina() const { return peso_; }

  private:
    LayoutWriter& writer_;
    PagePlan plan_;
    Footer footer_;
    int linha_;
    double quantidade_ = 0;
    double peso_ = 0;
};

}  // namespace documents
