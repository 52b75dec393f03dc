/*
 * Converts between QString and the host's UTF-8 strings, so layout code never handles host text
 * directly. The wrappers hold a plain pointer to the host object: copies act on the same printer
 * or dataset, and the host must outlive them.
 */
#include "documents/certificates/HostAdapters.h"

namespace documents {

QString FromHost(const std::string& text) {
    // Passing the size keeps a text whole even if it contains a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToHost(const QString& text) {
    return text.toUtf8().toStdString();
}

void TRDprint::Imp(int linha, int coluna, const QString& texto) {
    host_->Imp(linha, coluna, ToHost(texto));
}

void TRDprint::ImpF(int linha, int coluna, const QString& texto, orvek::TFonte fonte) {
    host_->ImpF(linha, coluna, ToHost(texto), fonte);
}

void TRDprint::ImpD(int linha, int coluna, const QString& texto, orvek::TFonte fonte) {
    host_->ImpD(linha, coluna, ToHost(texto), fonte);
}

void TRDprint::Novapagina() {
    host_->Novapagina();
}

QStringList THostQuery::SQL() const {
    QStringList linhas;
    for (const std::string& linha : host_->Sql()) linhas << FromHost(linha);
    return linhas;
}

void THostQuery::SetSQL(const QStringList& linhas) {
    std::vector<std::string> host;
    host.reserve(static_cast<std::size_t>(linhas.size()));
    for (const QString& linha : linhas) host.push_back(ToHost(linha));
    // The list is handed over in one call once fully converted.
    host_->SetSql(host);
}

TFieldValue THostQuery::FieldByName(const QString& nome) const {
    return TFieldValue(host_->FieldByName(ToHost(nome)));
}

QString Campo(const THostQuery& query, const char* nome) {
    // The name is read as Latin-1 and sent on as UTF-8, which leaves plain ASCII field names
    // unchanged.
    return query.FieldByName(QString::fromLatin1(nome)).AsString();
}

QStringList Lines(const orvek::HostMemo& memo) {
    QStringList linhas;
    for (const std::string& linha : memo.Lines()) linhas << FromHost(linha);
    return linhas;
}

}  // namespace documents
