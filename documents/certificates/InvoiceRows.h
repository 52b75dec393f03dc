#pragma once

// The invoices of a print whose rows come invoice by invoice (NOTAS), read in one pass over
// the report query before anything is printed: each invoice's number, its row count and the
// fields a layout takes from its first and from its last row. The layouts that print one
// document per invoice give each invoice's footers that invoice's own data, instead of the row
// the query already stands on when a footer closes the invoice (the next invoice's first row).

#include "documents/certificates/HostAdapters.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace documents {

class NotasDaImpressao {
  public:
    struct Nota {
        QString numero;  // NOTAS as the rows give it
        int linhas = 0;
        QHash<QString, QString> primeira;  // the named fields of the invoice's first row
        QHash<QString, QString> ultima;    // and of its last row
    };

    // Walks the report query from its first row to its end and goes back to the first row.
    NotasDaImpressao(THostQuery& relatorio, const QStringList& camposPrimeiraLinha,
                     const QStringList& camposUltimaLinha);

    bool Vazia() const { return notas_.empty(); }
    int Quantidade() const { return static_cast<int>(notas_.size()); }
    // The invoice at `indice` (0 .. Quantidade() - 1); an invoice without rows and fields
    // for an empty print.
    const Nota& Da(int indice) const;

  private:
    std::vector<Nota> notas_;
    Nota vazia_;
};

// A field of a row kept by NotasDaImpressao (empty when not kept or the print is empty).
QString CampoGuardado(const QHash<QString, QString>& linha, const char* nome);

}  // namespace documents
