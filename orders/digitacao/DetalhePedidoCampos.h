#pragma once
// What the order detail's rules ask of the order row they edit: the order list's current row of
// MainTable (F_DigitacaoPedido), its columns and state, and the company's sales parameters.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace platform::data {
class Field;
}

namespace orders::detalhe {

// The menu colour of a locked field.
inline const QColor kClMenu{240, 240, 240};

platform::data::Field& Campo(const char* nome);
QString Texto(const char* nome);
// The column as an integer, 0 when null.
int Inteiro(const char* nome);
// The row is being edited or inserted.
bool Editando();
// The row shows a change (on an inserted row every column that holds something).
bool Alterado();
// Clears a column that holds something.
void Limpa(const char* nome);
// A column of the list's sales-parameters row (opened when closed); invalid / 0 without one.
QVariant Parametro(const char* nome);
int ParametroInteiro(const char* nome);
// Whether the statement, with these parameters bound, returns a row.
bool Existe(const QStringList& sql,
            std::initializer_list<std::pair<const char*, QVariant>> parametros);

}  // namespace orders::detalhe
