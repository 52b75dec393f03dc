/*
 * Splits the report's rows into invoices in one pass, then serves them by index, leaving the query
 * on its first row for printing.
 */
#include "documents/certificates/InvoiceRows.h"

namespace documents {

namespace {

QHash<QString, QString> Campos(const THostQuery& relatorio, const QStringList& nomes) {
    QHash<QString, QString> campos;
    for (const QString& nome : nomes) campos.insert(nome, relatorio.FieldByName(nome).AsString());
    return campos;
}

}  // namespace

NotasDaImpressao::NotasDaImpressao(THostQuery& relatorio, const QStringList& camposPrimeiraLinha,
                                   const QStringList& camposUltimaLinha) {
    for (relatorio.First(); !relatorio.Eof(); relatorio.Next()) {
        const QString numero = Campo(relatorio, "NOTAS");
        // Only the last entry is compared, so equal numbers must be adjacent: 7, 7, 8 gives two
        // invoices, but 7, 8, 7 would give three.
        if (notas_.empty() || notas_.back().numero != numero) {
            notas_.push_back({numero, 0, Campos(relatorio, camposPrimeiraLinha), {}});
        }
        Nota& nota = notas_.back();
        ++nota.linhas;
        // Overwritten at every row, so the values of the invoice's last row remain.
        nota.ultima = Campos(relatorio, camposUltimaLinha);
    }
    relatorio.First();
}

const NotasDaImpressao::Nota& NotasDaImpressao::Da(int indice) const {
    if (indice < 0 || indice >= Quantidade()) return vazia_;
    return notas_[static_cast<std::size_t>(indice)];
}

QString CampoGuardado(const QHash<QString, QString>& linha, const char* nome) {
    return linha.value(QString::fromLatin1(nome));
}

}  // namespace documents
