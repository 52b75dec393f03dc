#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace hostdb {

class Session;

// Inserts just the rows a case needs, with sensible values for every column the case does
// not care about. Each builder runs on the given session under its commit mode.
struct Builders {
    // The rights columns of ORVEK_RH.FUNCIONARIO.
    static const QStringList& rightColumns();

    static void company(Session& s, int codigo, const QString& razaoSocial,
                        const QByteArray& logotipo = {});
    // An employee for a database user, holding exactly `rights` (columns of rightColumns(),
    // any case). Returns the employee's id.
    static qlonglong employee(Session& s, const QString& username, const QStringList& rights = {},
                              const QString& nome = {});
    // Grants or revokes one right of the employee of `username`.
    static void setRight(Session& s, const QString& username, const QString& right, bool granted);
    // Lets `username` work in company `codigo` (ORVEK.USUARIO_EMPRESA).
    static void userCompany(Session& s, const QString& username, int codigo);
    // Sets one configuration key (a column of ORVEK.CONFIG_ORVEK), creating the row if needed.
    static void configuration(Session& s, const QString& key, const QVariant& value);
    static void orderCategory(Session& s, int id, const QString& descricao, bool ativa = true);
    static void entity(Session& s, qlonglong id, const QString& nome, bool ativa = true);
    // A row of the session table ORVEK.ORVEK_SESSION, as the host writes its parameters.
    static void sessionRow(Session& s, const QString& name, const QVariant& nValue,
                           const QVariant& cValue);
    static void accountingInconsistency(Session& s, int empresa, const QDateTime& data,
                                        const QString& chave, const QString& especie,
                                        const QString& documento, const QString& descricao);
};

}  // namespace hostdb
