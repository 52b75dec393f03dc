#pragma once

#include <QString>

namespace orders {

// The last taxpayer-registration consultation: the reply and the fields read from it.
struct TXMLCadastro {
    QString XML;
    QString SituacaoRetorno;
    QString MotivoRetorno;
    QString SituacaoCadastro;
    QString Nome;
    QString Fantasia;
    QString CNPJ;
    QString IE;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString CEP;
    QString UF;
    QString RegimeApuracao;
    QString CNAE;
};

// The text between the first "<tag>" and the first "</tag>" when the text holds both; empty
// otherwise. Tags are matched literally (no attributes, no namespace prefix).
QString GetValueTag(const QString& tag, const QString& xml);
// Whether `part` occurs in `text` (letter case counts).
bool FindString(const QString& part, const QString& text);
// HTML character references ("&amp;", "&#231;", "&#xE7;"...) replaced by their characters.
QString DecodificaHtml(const QString& text);
// A "-" before the sixth character of a postal code that is not empty.
QString FormataCep(const QString& cep);

}  // namespace orders
