/*
 * Moves the library onto the connection the host has already opened. The session rows can be read
 * only through that connection, so it is adopted first, then the rows become Database1's
 * parameters, and the language is taken from them last.
 */
#include "frame/startup/HostConnection.h"

#include "frame/datamodule/DataModuleLibrary.h"
#include "frame/datamodule/LibraryQuery.h"
#include "platform/core/Conversions.h"
#include "platform/data/TextLines.h"

namespace frame {

namespace {

const QString kSessionPrefix = QStringLiteral("*BDE*");

}  // namespace

void LeParametrosConexao(QString& parametros) {
    LibraryQuery query;
    query.SQL().Add(QStringLiteral("SELECT NAME, C_VALUE FROM ORVEK.ORVEK_SESSION"));
    query.SQL().Add(QStringLiteral("WHERE NAME LIKE '*BDE*%'"));
    query.SQL().Add(QStringLiteral("ORDER BY N_VALUE"));
    query.Open();
    platform::data::TextLines lines;
    while (!query.Eof()) {
        QString name = query.FieldByName(QStringLiteral("NAME")).AsString();
        // "*BDE*LANGUAGE" becomes "LANGUAGE", the name looked up later.
        name.replace(kSessionPrefix, QString(), Qt::CaseSensitive);
        lines.Add(name + QLatin1Char('=') +
                  query.FieldByName(QStringLiteral("C_VALUE")).AsString());
        query.Next();
    }
    query.Close();
    // The lines are kept before the rows are deleted; a failure while reading leaves the rows in
    // place.
    parametros = lines.Text();

    query.SQL().Clear();
    query.SQL().Add(QStringLiteral("DELETE FROM ORVEK.ORVEK_SESSION WHERE NAME LIKE '*BDE*%'"));
    query.ExecSQL();
}

void AdoptHostConnection(TDataModule_Library& module, const QSqlDatabase& hostDatabase) {
    platform::data::Database& database = module.Database1;
    // The module's own datasets and connection are closed before the host's handle takes their
    // place.
    database.CloseDataSets();
    database.Close();
    database.adopt(hostDatabase);

    QString parametros;
    LeParametrosConexao(parametros);

    // The handle is given up while the parameters are replaced, then adopted again.
    database.release();
    platform::data::TextLines lines;
    lines.SetText(parametros);
    database.SetParams(lines);
    database.adopt(hostDatabase);

    // A missing or non-numeric LANGUAGE selects language 1.
    const int language =
        platform::core::StrToIntDef(database.Params().Values(QStringLiteral("LANGUAGE")), 1);
    module.siLangDispatcher_Main.SetActiveLanguage(language);
}

}  // namespace frame
