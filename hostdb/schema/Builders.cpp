/*
 * Fills the schema's tables with rows through a Session, one kind of row per method. Values travel
 * as bind variables; column names cannot be bound, so they are put into the statement text only
 * after checkedColumn or checkedRight has passed them. Usernames are stored and matched in upper
 * case, so callers may pass any case. An employee must exist before setRight can change its
 * rights, because that method only updates.
 */
#include "hostdb/schema/Builders.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/core/Session.h"

#include <QRegularExpression>

namespace hostdb {

namespace {

// Column names enter statement text, so only plain identifiers are accepted.
QString checkedColumn(const QString& name) {
    // One letter and up to 29 letters, digits or underscores, so 30 characters in all. "A B" fails
    // on the space, and the $ and # that Oracle allows in unquoted names are refused too.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,29}$"));
    if (!identifier.match(name).hasMatch()) {
        throw OracleError(ora::InvalidIdentifier,
                          QStringLiteral("\"%1\": invalid identifier").arg(name.toUpper()));
    }
    return name.toUpper();
}

QString checkedRight(const QString& name) {
    // The shape check runs first and returns upper case, so "cancelar_pedido" matches its entry in
    // the case-sensitive list below.
    const QString column = checkedColumn(name);
    if (!Builders::rightColumns().contains(column)) {
        throw OracleError(ora::InvalidIdentifier,
                          QStringLiteral("\"%1\": invalid identifier").arg(column));
    }
    return column;
}

}  // namespace

const QStringList& Builders::rightColumns() {
    // The rights setRight accepts. Each entry must be upper case and name a column of
    // ORVEK_RH.FUNCIONARIO, since it is written into that table's UPDATE. The list is built on
    // first use and shared by reference afterwards.
    static const QStringList columns{QStringLiteral("VISUALIZAR_PEDIDOS"),
                                     QStringLiteral("VISUALIZA_PEDIDOS_USUARIO"),
                                     QStringLiteral("ALTERAR_PEDIDOS"),
                                     QStringLiteral("ALTERA_PEDIDO_APROVADO"),
                                     QStringLiteral("CANCELAR_PEDIDO"),
                                     QStringLiteral("VISUALIZAR_REGIOES"),
                                     QStringLiteral("PERMITE_LIBERAR_PRECO_VENDA"),
                                     QStringLiteral("PERMITE_GERAR_ROM_TELA_PEDIDO"),
                                     QStringLiteral("PERMITE_ALTERAR_ROM_INTEGRADO"),
                                     QStringLiteral("PERMITE_CLIENTE_DEV_ROMANEIO"),
                                     QStringLiteral("PERMITE_REABRIR_PEDIDO"),
                                     QStringLiteral("LIBERA_PEDIDO_SEM_SINTEGRA")};
    return columns;
}

// One name fills two columns: a 75-character razaoSocial goes whole into RAZAO_SOCIAL, while
// NOME_FANTASIA gets its first 60 characters.
void Builders::company(Session& s, int codigo, const QString& razaoSocial,
                       const QByteArray& logotipo) {
    s.execute(QStringLiteral("INSERT INTO ORVEK_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, "
                             "NOME_FANTASIA, LOGOTIPO) VALUES (:CODIGO, :RAZAO, :FANTASIA, :LOGO)"),
              {{QStringLiteral("CODIGO"), codigo},
               {QStringLiteral("RAZAO"), razaoSocial},
               {QStringLiteral("FANTASIA"), razaoSocial.left(60)},
               {QStringLiteral("LOGO"), logotipo}});
}

qlonglong Builders::employee(Session& s, const QString& username, const QStringList& rights,
                             const QString& nome) {
    // The id is drawn from the sequence before the insert because it is needed twice, as the key
    // of the new row and as the return value.
    const ResultSet next =
        s.query(QStringLiteral("SELECT ORVEK_RH.SQ_FUNCIONARIO.NEXTVAL AS ID FROM DUAL"));
    // value(0) falls back to a default instead of indexing out of range, so an empty result would
    // give id 0.
    const qlonglong id = next.rows.value(0).value(0).toLongLong();
    s.execute(QStringLiteral("INSERT INTO ORVEK_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME) "
                             "VALUES (:ID, :NOME, :USERNAME)"),
              {{QStringLiteral("ID"), id},
               {QStringLiteral("NOME"), nome.isEmpty() ? username.toUpper() : nome},
               {QStringLiteral("USERNAME"), username.toUpper()}});
    // Runs after the insert because setRight updates the row by username. A right that is not in
    // rightColumns() throws at this point, when the employee row has already been inserted.
    for (const QString& right : rights) setRight(s, username, right, true);
    return id;
}

void Builders::setRight(Session& s, const QString& username, const QString& right, bool granted) {
    // Stores 1 for granted and 0 for revoked, so the same call can undo an earlier one. The row is
    // found by username alone: every employee with that name changes, and an unknown name matches
    // no row.
    s.execute(
        QStringLiteral("UPDATE ORVEK_RH.FUNCIONARIO SET %1 = :VALOR WHERE USERNAME = :USERNAME")
            .arg(checkedRight(right)),
        {{QStringLiteral("VALOR"), granted ? 1 : 0},
         {QStringLiteral("USERNAME"), username.toUpper()}});
}

// Links a user to one company per call; a user with several companies needs one call for each.
void Builders::userCompany(Session& s, const QString& username, int codigo) {
    s.execute(QStringLiteral("INSERT INTO ORVEK.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) "
                             "VALUES (:USUARIO, :EMPRESA)"),
              {{QStringLiteral("USUARIO"), username.toUpper()}, {QStringLiteral("EMPRESA"), codigo}});
}

void Builders::configuration(Session& s, const QString& key, const QVariant& value) {
    // Makes sure a row exists before the UPDATE, which would otherwise have nothing to change. On
    // later calls NOT EXISTS is false and nothing is inserted, so settings for different keys
    // gather in the same row.
    s.execute(
        QStringLiteral("INSERT INTO ORVEK.CONFIG_ORVEK (ID_CONFIG) SELECT 1 FROM DUAL "
                       "WHERE NOT EXISTS (SELECT 1 FROM ORVEK.CONFIG_ORVEK)"));
    // The key is the column name itself and is checked for shape only, so a well-formed name that
    // is not a column is left for the database to reject. Without a WHERE clause the value is set
    // on every row of the table.
    s.execute(QStringLiteral("UPDATE ORVEK.CONFIG_ORVEK SET %1 = :VALOR").arg(checkedColumn(key)),
              {{QStringLiteral("VALOR"), value}});
}

// The caller chooses the id, unlike employee, which takes its id from a sequence.
void Builders::orderCategory(Session& s, int id, const QString& descricao, bool ativa) {
    s.execute(QStringLiteral("INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, "
                             "DESCRICAO, ATIVA) VALUES (:ID, :DESCRICAO, :ATIVA)"),
              {{QStringLiteral("ID"), id},
               {QStringLiteral("DESCRICAO"), descricao},
               {QStringLiteral("ATIVA"), ativa ? 1 : 0}});
}

void Builders::entity(Session& s, qlonglong id, const QString& nome, bool ativa) {
    s.execute(QStringLiteral("INSERT INTO ORVEK_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) "
                             "VALUES (:ID, :NOME, :ATIVA)"),
              {{QStringLiteral("ID"), id},
               {QStringLiteral("NOME"), nome},
               {QStringLiteral("ATIVA"), ativa ? 1 : 0}});
}

// Each call is a plain insert, so repeating a name attempts a second row instead of replacing the
// value, unlike configuration.
void Builders::sessionRow(Session& s, const QString& name, const QVariant& nValue,
                          const QVariant& cValue) {
    s.execute(QStringLiteral("INSERT INTO ORVEK.ORVEK_SESSION (NAME, N_VALUE, C_VALUE) "
                             "VALUES (:NAME, :N_VALUE, :C_VALUE)"),
              {{QStringLiteral("NAME"), name},
               {QStringLiteral("N_VALUE"), nValue},
               {QStringLiteral("C_VALUE"), cValue}});
}

void Builders::accountingInconsistency(Session& s, int empresa, const QDateTime& data,
                                       const QString& chave, const QString& especie,
                                       const QString& documento, const QString& descricao) {
    // The date is bound as a QDateTime, so the statement text holds no date literal or format
    // mask.
    s.execute(QStringLiteral("INSERT INTO ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, "
                             "DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (:EMPRESA, "
                             ":DATA, :CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO)"),
              {{QStringLiteral("EMPRESA"), empresa},
               {QStringLiteral("DATA"), data},
               {QStringLiteral("CHAVE"), chave},
               {QStringLiteral("ESPECIE"), especie},
               {QStringLiteral("DOCUMENTO"), documento},
               {QStringLiteral("DESCRICAO"), descricao}});
}

}  // namespace hostdb
