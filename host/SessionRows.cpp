#include "host/SessionRows.h"

#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>
#include <utility>
#include <vector>

namespace host {

namespace {

void run(QSqlQuery& query, const QString& what) {
    if (!query.exec())
        throw std::runtime_error(what.toStdString() + ": " +
                                 query.lastError().text().toStdString());
}

}  // namespace

void clearSessionRows(QSqlDatabase& database) {
    QSqlQuery clear(database);
    clear.prepare(QStringLiteral("DELETE FROM ORVEK.ORVEK_SESSION WHERE NAME LIKE '*BDE*%'"));
    run(clear, QStringLiteral("apagando as linhas da sessão"));
}

void writeSessionRows(QSqlDatabase& database, const SessionParameters& parameters) {
    const std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("*BDE*SERVER NAME"), parameters.serverName},
        {QStringLiteral("*BDE*USER NAME"), parameters.userName},
        {QStringLiteral("*BDE*PASSWORD"), parameters.password},
        {QStringLiteral("*BDE*LANGUAGE"), QString::number(parameters.language)},
        {QStringLiteral("*BDE*DEFAULT COMPANY"), QString::number(parameters.company)},
        {QStringLiteral("*BDE*DRIVER NAME"), parameters.driverName},
    };

    clearSessionRows(database);

    QSqlQuery insert(database);
    if (!insert.prepare(QStringLiteral(
            "INSERT INTO ORVEK.ORVEK_SESSION (NAME, N_VALUE, C_VALUE) VALUES (?, ?, ?)")))
        throw std::runtime_error("gravando as linhas da sessão: " +
                                 insert.lastError().text().toStdString());
    int order = 0;
    for (const auto& [name, value] : rows) {
        insert.bindValue(0, name);
        insert.bindValue(1, ++order);
        insert.bindValue(2, value);
        // The name only: the password's value must not reach a message.
        run(insert, QStringLiteral("gravando a linha da sessão ") + name);
    }
}

}  // namespace host
