/*
 * Named access to the order form's current row and sales parameters, plus a one-off existence
 * query. Nothing is cached: a field helper looks its column up in F_DigitacaoPedido->MainTable at
 * the time of the call, so the form has to exist and the answer follows whichever row is current.
 */
#include "orders/digitacao/DetalhePedidoCampos.h"

#include "frame/datamodule/LibraryQuery.h"
#include "frame/global/FormRoutines.h"
#include "orders/digitacao/TF_DigitacaoPedido.h"

namespace orders::detalhe {

using platform::data::dsEdit;
using platform::data::dsInsert;

platform::data::Field& Campo(const char* nome) {
    return F_DigitacaoPedido->MainTable.FieldByName(QString::fromLatin1(nome));
}

QString Texto(const char* nome) {
    return Campo(nome).AsString();
}

int Inteiro(const char* nome) {
    const platform::data::Field& campo = Campo(nome);
    return campo.IsNull() ? 0 : static_cast<int>(campo.AsInteger());
}

bool Editando() {
    const auto estado = F_DigitacaoPedido->MainTable.State();
    return estado == dsEdit || estado == dsInsert;
}

bool Alterado() {
    return frame::RegistroAlterado(&F_DigitacaoPedido->MainTable);
}

void Limpa(const char* nome) {
    // A column that is already null is left alone, so nothing is written where there is nothing to
    // clear.
    if (!Campo(nome).IsNull()) Campo(nome).Clear();
}

QVariant Parametro(const char* nome) {
    platform::data::Query& parametros = F_DigitacaoPedido->Q_Parametros;
    if (!parametros.Active()) parametros.Open();
    const platform::data::Field* campo = parametros.FindField(QString::fromLatin1(nome));
    // A missing row and an unknown column name both end as an invalid QVariant, which
    // ParametroInteiro turns into 0.
    if (parametros.IsEmpty() || !campo) return {};
    return campo->Value();
}

int ParametroInteiro(const char* nome) {
    return Parametro(nome).toInt();
}

bool Existe(const QStringList& sql,
            std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    frame::LibraryQuery query;
    query.SQL() = sql;
    for (const auto& [nome, valor] : parametros)
        query.ParamByName(QString::fromLatin1(nome)).SetValue(valor);
    query.Open();
    return !query.IsEmpty();
}

}  // namespace orders::detalhe
