/*
 * Answers small questions from the database: who is connected, the server's time, the current
 * company, rights, names, flags and sequence numbers. Each routine opens its own query on the
 * library's connection and hands back a copy, so nothing returned depends on the query. Values are
 * bound as parameters, while table, column and sequence names are joined into the text because a
 * bind cannot stand for a name. A missing row does not raise an error in the lookups; each has its
 * own answer for it, such as Null, nullptr, an empty text or 0.
 */
#include "frame/global/DatabaseRoutines.h"

#include "frame/datamodule/LibraryQuery.h"
#include "frame/global/SqlText.h"
#include "platform/core/Text.h"
#include "platform/data/DataErrors.h"
#include "platform/data/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace frame {

using platform::core::Variant;
using platform::data::Query;

namespace {

// With NOME, T and ID this gives "SELECT NOME FROM T WHERE ID = :1"; callers must bind the
// parameter named "1". The names go in as given, so they must be valid SQL.
QString selectFrom(const QString& campos, const QString& tabela, const QString& campoChave) {
    return QStringLiteral("SELECT ") + campos + QStringLiteral(" FROM ") + tabela +
           QStringLiteral(" WHERE ") + campoChave + QStringLiteral(" = :1");
}

// The parentheses keep an OR inside the condition. "A = 1 OR B = 2" without them would also return
// rows of other keys where B = 2, since AND binds tighter.
void addCondition(Query& query, const QString& condicao) {
    if (!condicao.isEmpty()) query.SQL().Add(QStringLiteral("AND (") + condicao + QLatin1Char(')'));
}

}  // namespace

QString UsuarioBanco() {
    LibraryQuery query;
    query.SQL().Add(QStringLiteral("select user USER from dual"));
    query.Open();
    return query.FieldByName(QStringLiteral("USER")).AsString();
}

int CodigoUsuarioBanco() {
    LibraryQuery query;
    query.SQL().Add(QStringLiteral("select uid CODIGO_USER from dual"));
    query.Open();
    return static_cast<int>(query.FieldByName(QStringLiteral("CODIGO_USER")).AsInteger());
}

// Uses the server's clock, so the answer does not depend on how the workstation's is set.
platform::core::TDateTime DataHoraServidor() {
    LibraryQuery query;
    query.SQL().Add(QStringLiteral("select SYSDATE Data from dual"));
    query.Open();
    return platform::core::DateTimeFromQt(query.FieldByName(QStringLiteral("Data")).AsDateTime());
}

Variant EmpresaAtual() {
    LibraryQuery query;
    query.SQL().Add(QStringLiteral("select ORVEK.PKG_ORVEK.Get_Empresa EMPRESA from dual"));
    query.Open();
    const platform::data::Field& field = query.FieldByName(QStringLiteral("EMPRESA"));
    // A null company becomes 0, so callers receive a number and never a Null.
    return Variant(field.IsNull() ? 0 : static_cast<int>(field.AsInteger()));
}

// The flags are prohibitions: NVL turns an unset one into 0, and just the value 1 forbids the
// operation, so a session with nothing set may insert, update and delete.
UserRights readUserRights() {
    LibraryQuery query(QStringLiteral("Q_Direitos"));
    query.SQL().Add(
        QStringLiteral("SELECT NVL(orvek.pkg_orvek.get_NO_INSERT,0) NO_INSERT, "
                       "NVL(orvek.pkg_orvek.get_NO_UPDATE,0) NO_UPDATE, "
                       "NVL(orvek.pkg_orvek.get_NO_DELETE,0) NO_DELETE from DUAL"));
    query.Open();
    UserRights rights;
    rights.noInsert = query.FieldByName(QStringLiteral("NO_INSERT")).AsInteger() == 1;
    rights.noUpdate = query.FieldByName(QStringLiteral("NO_UPDATE")).AsInteger() == 1;
    rights.noDelete = query.FieldByName(QStringLiteral("NO_DELETE")).AsInteger() == 1;
    return rights;
}

// Zero and negative codes stand for all companies and are answered without a query; a code with no
// row gives an empty text.
QString NomeDaEmpresa(double empresa) {
    if (empresa <= 0) return QStringLiteral("<Todas>");
    LibraryQuery query;
    query.SQL().Add(QStringLiteral("SELECT RAZAO_SOCIAL NOME FROM ORVEK_FIS.EMPRESA"));
    query.SQL().Add(QStringLiteral("WHERE Codigo_Empresa = :empresa"));
    query.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    query.Open();
    if (query.IsEmpty()) return QString();
    return platform::core::UpperCase(query.FieldByName(QStringLiteral("NOME")).AsString());
}

// No row, a null column, data that is not a readable image and a database error all end in the
// same null QImage.
QImage LogotipoEmpresa() {
    try {
        LibraryQuery query;
        query.SQL().Add(QStringLiteral("SELECT LOGOTIPO FROM ORVEK_FIS.EMPRESA"));
        query.SQL().Add(QStringLiteral("WHERE CODIGO_EMPRESA = ORVEK.PKG_ORVEK.GET_EMPRESA"));
        query.Open();
        if (query.IsEmpty()) return QImage();
        const platform::data::Field& field = query.FieldByName(QStringLiteral("LOGOTIPO"));
        if (field.IsNull()) return QImage();
        QImage image;
        if (!image.loadFromData(field.AsBlob())) return QImage();
        return image;
    } catch (...) {
        // The logo is decoration: a screen or document goes on without it.
        return QImage();
    }
}

// The key is bound as text whatever its kind, so a numeric or date column relies on the database's
// conversion. Just the first column of the first row is read, and further matches are ignored.
Variant BuscaValorCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                        const Variant& valor, const QString& condicao) {
    LibraryQuery query;
    query.SQL().Add(selectFrom(campo, tabela, campoChave));
    addCondition(query, condicao);
    query.ParamByName(QStringLiteral("1")).SetAsString(platform::core::VarToStr(valor));
    query.Open();
    if (query.IsEmpty()) return Variant::Null();
    return Variant::FromQVariant(query.Fields(0).Value());
}

// Differs from BuscaValorCampo in binding the key with its own type and in returning every
// selected field as a text parameter named after the field. nullptr means no row, while a null
// field in a row that was found becomes an empty text. The caller owns the result.
std::unique_ptr<platform::data::Params> BuscaValoresRegistro(const QString& tabela,
                                                             const QString& campos,
                                                             const QString& campoChave,
                                                             const Variant& valor,
                                                             const QString& condicao) {
    LibraryQuery query;
    query.SQL().Add(selectFrom(campos, tabela, campoChave));
    addCondition(query, condicao);
    query.ParamByName(QStringLiteral("1")).SetValue(valor.ToQVariant());
    query.Open();
    if (query.IsEmpty()) return nullptr;
    auto result = std::make_unique<platform::data::Params>();
    for (int i = 0; i < query.FieldCount(); ++i) {
        const platform::data::Field& field = query.Fields(i);
        platform::data::Param& param = result->CreateParam(
            platform::data::ftString, field.FieldName(), platform::data::ptInputOutput);
        param.SetAsString(field.IsNull() ? QString() : field.AsString());
    }
    return result;
}

Variant ValorConfiguracao(const QString& coluna) {
    // The name becomes part of the statement, so it has to pass as an identifier before the query
    // is built.
    if (!IsSqlIdentifier(coluna))
        throw platform::data::DataSetError(
            QStringLiteral("Nome de coluna de configuração inválido: %1").arg(coluna));
    LibraryQuery query;
    query.SQL().Add(QStringLiteral("SELECT ") + coluna +
                    QStringLiteral(" FROM ORVEK.CONFIG_ORVEK"));
    query.Open();
    if (query.IsEmpty()) return Variant::Null();
    return Variant::FromQVariant(query.FieldByName(coluna).Value());
}

// Tells the user by message box why a category is refused, so it belongs in interactive code.
// Category 0 is accepted with neither query nor message.
bool CategoriaPedidoAtiva(double categoria) {
    if (categoria == 0) return true;
    LibraryQuery query;
    query.SQL().Add(QStringLiteral("SELECT Ativa FROM ORVEK_VEN.CATEGORIA_PEDIDO"));
    query.SQL().Add(
        QStringLiteral("WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido"));
    query.ParamByName(QStringLiteral("sequencial_categoria_pedido")).SetAsFloat(categoria);
    query.Open();
    using namespace platform::ui;
    if (query.IsEmpty()) {
        Application().MessageBox(QStringLiteral("Categoria não cadastrada!"),
                                 QStringLiteral("Atenção"), MB_ICONWARNING | MB_OK);
        return false;
    }
    const platform::data::Field& ativa = query.FieldByName(QStringLiteral("Ativa"));
    // A null flag counts as deactivated, the same as 0.
    if (ativa.IsNull() || ativa.AsFloat() == 0) {
        Application().MessageBox(QStringLiteral("Atenção! Esta categoria está desativada!"),
                                 QStringLiteral("Atenção"), MB_ICONERROR | MB_OK);
        return false;
    }
    return true;
}

// Asks silently, unlike CategoriaPedidoAtiva: an unknown entity, a null flag and a stored 0 all
// give 0, so callers cannot tell them apart.
int EntidadeAtiva(double entidade) {
    LibraryQuery query;
    query.SQL().Add(QStringLiteral("SELECT ativa FROM ORVEK_VEN.ENTIDADE"));
    query.SQL().Add(QStringLiteral("WHERE id_entidade = :id_entidade"));
    query.ParamByName(QStringLiteral("id_entidade")).SetAsFloat(entidade);
    query.Open();
    if (query.IsEmpty()) return 0;
    const platform::data::Field& ativa = query.FieldByName(QStringLiteral("ativa"));
    return ativa.IsNull() ? 0 : static_cast<int>(ativa.AsInteger());
}

// Every successful call uses up a number: NEXTVAL advances the sequence for all sessions and a
// rollback does not give it back. A double holds whole numbers exactly up to 2^53.
double ProximoValorSequencia(const QString& sequencia) {
    const QString nome = platform::core::Trim(sequencia);
    const auto naoExiste = [&nome] {
        return platform::data::DataSetError(QStringLiteral("Sequence ") + nome +
                                            QStringLiteral(" não existe!"));
    };
    if (!IsSqlIdentifier(nome, true)) throw naoExiste();
    try {
        LibraryQuery query;
        query.SQL().Add(QStringLiteral("SELECT ") + nome +
                        QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        query.Open();
        return query.FieldByName(QStringLiteral("SEQUENCIAL")).AsFloat();
    } catch (...) {
        // Whatever the query raised, the caller receives the same message with the trimmed name in
        // it.
        throw naoExiste();
    }
}

}  // namespace frame
