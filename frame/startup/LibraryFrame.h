#pragma once

#include <QSqlDatabase>
#include <QString>

namespace forms {
class TF_Erro;
}

namespace frame {

class TDataModule_Library;

// The library-wide instances created at start-up, owned by the library's application object,
// alive until LibExit.
extern forms::TF_Erro* F_Erro;
extern TDataModule_Library* DataModule_Library;

// Library start-up: creates the start-up forms and then the data module, each owned by the
// application object. Runs once; later calls do nothing until LibExit.
void IniciaBiblioteca();
bool BibliotecaIniciada();

// The hand-over of the host's open connection: routes uncaught errors to F_Erro, adopts the
// host's handle, reads (and consumes) the "*BDE*" session rows as Database1's parameter lines
// and sets the interface language from "LANGUAGE". Raises what any step raises.
void DBSync(const QSqlDatabase& hostDatabase);

// Frees what start-up created. The host's connection stays open.
void LibExit();

// The "*BDE*" rows of ORVEK.ORVEK_SESSION as parameter lines ("NAME=value", CR LF between
// lines), in N_VALUE order; the rows are deleted afterwards.
void LeParametrosConexao(QString& parametros);

}  // namespace frame
