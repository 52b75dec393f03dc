/*
 * Empties and fills the key list, one inserted row per call, on the library's connection.
 */
#include "frame/global/ClausulaIn.h"

#include "frame/datamodule/LibraryQuery.h"
#include "platform/data/DataErrors.h"
#include "platform/data/Query.h"

namespace frame {

using platform::core::VarType;

void LimpaClausulaIn(int chave) {
    LibraryQuery query;
    query.SQL().Add(QStringLiteral("DELETE ORVEK.CLAUSULA_IN WHERE CHAVE = :Chave"));
    query.ParamByName(QStringLiteral("Chave")).SetAsInteger(chave);
    query.ExecSQL();
}

void GravaClausulaIn(int chave, const platform::core::Variant& valor) {
    QString coluna;
    // Each fragment names the target column and closes the parenthesis opened by the INSERT below.
    // An Integer 7 gives "( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )" with "7" bound to DADOS.
    switch (valor.Type()) {
        case VarType::Smallint:
        case VarType::Integer:
        case VarType::Single:
        case VarType::Double:
        case VarType::Currency:
        case VarType::Byte:
            coluna = QStringLiteral("NUMERO ) ");
            break;
        case VarType::Date:
            coluna = QStringLiteral("DATA )");
            break;
        case VarType::String:
        case VarType::UString:
            coluna = QStringLiteral("CARACTER ) ");
            break;
        default:
            throw platform::data::DataSetError(QStringLiteral("Tipo de dado inválido!"));
    }
    LibraryQuery query;
    query.SQL().Add(QStringLiteral("INSERT INTO ORVEK.CLAUSULA_IN ( CHAVE , "));
    query.SQL().Add(coluna);
    query.SQL().Add(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    query.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
    // Bound as text for every kind, so the database converts it to the column's type; for dates
    // and decimals the text has to match the session's formats.
    query.ParamByName(QStringLiteral("DADOS")).SetAsString(valor.AsString());
    query.ExecSQL();
}

}  // namespace frame
