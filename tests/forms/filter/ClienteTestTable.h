#pragma once
// A small table of clients that the list and filter tests create in their sample database,
// and the list query over it with its marker lines.

#include <QString>
#include <QStringList>

#include <functional>

namespace forms::test {

// ID NOME     CIDADE    LIMITE   CADASTRO
// 1  Ana      Curitiba  1500.5   01/02/2026
// 2  O'Brien  Londrina  200      15/03/2026
// 3  Bruno    (null)    0        20/12/2026
// 4  Carla    Curitiba  9000     (null)
inline void CreateClienteTable(const std::function<void(const QString&)>& exec) {
    exec(
        QStringLiteral("CREATE TABLE ORVEK.TESTE_CLIENTE (ID NUMBER(10) NOT NULL PRIMARY KEY, "
                       "NOME VARCHAR2(60), CIDADE VARCHAR2(40), LIMITE NUMBER(12,2), "
                       "CADASTRO DATE)"));
    const char* rows[] = {
        "1, 'Ana', 'Curitiba', 1500.5, TO_DATE('01/02/2026', 'DD/MM/YYYY')",
        "2, 'O''Brien', 'Londrina', 200, TO_DATE('15/03/2026', 'DD/MM/YYYY')",
        "3, 'Bruno', NULL, 0, TO_DATE('20/12/2026', 'DD/MM/YYYY')",
        "4, 'Carla', 'Curitiba', 9000, NULL",
    };
    for (const char* values : rows)
        exec(QStringLiteral("INSERT INTO ORVEK.TESTE_CLIENTE (ID, NOME, CIDADE, LIMITE, CADASTRO) "
                            "VALUES (%1)")
                 .arg(QString::fromLatin1(values)));
}

// The list's query: the clients from :ID_MINIMO on, with room for a filter and a sort.
inline QStringList ClienteListSql() {
    return {QStringLiteral("SELECT * FROM (SELECT ID, NOME, CIDADE, LIMITE, CADASTRO"),
            QStringLiteral("  FROM ORVEK.TESTE_CLIENTE WHERE ID >= :ID_MINIMO)"),
            QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
            QStringLiteral("ORDER BY \"ID\"")};
}

}  // namespace forms::test
