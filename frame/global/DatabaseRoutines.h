#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/data/Param.h"

#include <QImage>
#include <QString>

#include <memory>

namespace frame {

// Small questions every screen asks the host's database. Each routine runs its own query on the
// library's connection and frees it before returning, also on error; none of them starts,
// commits or rolls back a transaction. Database errors reach the caller.

QString UsuarioBanco();
int CodigoUsuarioBanco();
platform::core::TDateTime DataHoraServidor();
// The session's current company (0 when the host's function gives null).
platform::core::Variant EmpresaAtual();

// The host's rights of the user on the program running: whether inserting, updating and deleting
// are denied.
struct UserRights {
    bool noInsert = false;
    bool noUpdate = false;
    bool noDelete = false;
};
UserRights readUserRights();

// "<Todas>" for a code of 0 or less; the company's name in capitals (accented letters too);
// "" for a code without a company.
QString NomeDaEmpresa(double empresa);
// The current company's logo; a null image when there is none or anything fails.
QImage LogotipoEmpresa();

// One column of the row whose key column equals `valor` (bound as its text), with the extra
// condition `condicao` when given; Null when no row matches. Table, column and key names and
// the condition are the caller's own SQL text: a value from outside enters the condition only
// through SqlLiteral.
platform::core::Variant BuscaValorCampo(const QString& tabela, const QString& campo,
                                        const QString& campoChave,
                                        const platform::core::Variant& valor,
                                        const QString& condicao = QString());
// Several columns (a comma list) of that row as parameters named after the columns, holding
// each value as text ("" for null); nullptr when no row matches. `valor` is bound as it is.
std::unique_ptr<platform::data::Params> BuscaValoresRegistro(const QString& tabela,
                                                             const QString& campos,
                                                             const QString& campoChave,
                                                             const platform::core::Variant& valor,
                                                             const QString& condicao = QString());

// A column of the host's configuration row; Null when the table has no row. The column name
// must be a plain SQL name.
platform::core::Variant ValorConfiguracao(const QString& coluna);
// True for category 0 or an active category; otherwise tells the user why and gives false.
bool CategoriaPedidoAtiva(double categoria);
// The entity's ATIVA flag; 0 when there is no such entity or the flag is null.
int EntidadeAtiva(double entidade);

// The next value of the sequence (surrounding blanks ignored). Any failure, a name that is no
// plain SQL name included, raises "Sequence <name> não existe!".
double ProximoValorSequencia(const QString& sequencia);

}  // namespace frame
