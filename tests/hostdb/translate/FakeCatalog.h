/*
 * Answers the translator's two catalog questions from public sets, so a test can add a routine or
 * a private table and change later answers. Both sets must hold dotted names in upper case.
 */
#pragma once

#include "hostdb/translate/Translator.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace hostdb::testing {

// A catalog with a few host routines and the two session-private tables of the frame.
class FakeCatalog : public TranslationCatalog {
  public:
    QSet<QString> routines = {QStringLiteral("ORVEK.PKG_ORVEK.GET_EMPRESA"),
                              QStringLiteral("ORVEK_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA"),
                              QStringLiteral("ORVEK.PKG_LISTAS.ITENS_PEDIDO"),
                              QStringLiteral("ORVEK.PERMISSAO_EMPRESA")};
    QSet<QString> privateTables = {QStringLiteral("ORVEK.ORVEK_SESSION"),
                                   QStringLiteral("ORVEK.CLAUSULA_IN")};

    std::optional<QString> resolveRoutine(const QStringList& nameParts) const override {
        // Upper-casing makes the lookup ignore case: orvek.permissao_empresa finds
        // ORVEK.PERMISSAO_EMPRESA.
        const QString name = nameParts.join(u'.').toUpper();
        if (routines.contains(name)) return name;
        return std::nullopt;
    }

    bool isSessionPrivateTable(const QString& schema, const QString& table) const override {
        // Without a schema the end of the name decides, dot included: CLAUSULA_IN matches, IN
        // alone does not. Arguments are compared as given.
        for (const QString& t : privateTables)
            if ((schema.isEmpty() && t.endsWith(u'.' + table)) || t == schema + u'.' + table)
                return true;
        return false;
    }
};

}  // namespace hostdb::testing
