#pragma once

#include <QSqlDatabase>
#include <QString>

namespace frame {

class TDataModule_Library;

// The hand-over of the host's open connection to the data module: adopts the host's handle,
// reads (and consumes) the "*BDE*" session rows as Database1's parameter lines and sets the
// interface language from "LANGUAGE". Raises what any step raises.
void AdoptHostConnection(TDataModule_Library& module, const QSqlDatabase& hostDatabase);

// The "*BDE*" rows of ORVEK.ORVEK_SESSION as parameter lines ("NAME=value", CR LF between
// lines), in N_VALUE order; the rows are deleted afterwards.
void LeParametrosConexao(QString& parametros);

}  // namespace frame
