#pragma once
// The library's start-up and shut-down. They create and free the forms a library keeps from
// start-up to shut-down (the look-up dialogs and the error form), so they sit here, above
// forms/, and the library frame below stays free of forms.

#include "frame/datamodule/DataModuleLibrary.h"

#include <QSqlDatabase>

namespace forms {
class TF_Erro;
}

namespace frame {

// The library-wide error form, created at start-up, owned by the library's application object,
// alive until LibExit.
extern forms::TF_Erro* F_Erro;

// Library start-up: creates the start-up forms and then the data module (DataModule_Library),
// each owned by the application object. Runs once; later calls do nothing until LibExit.
void IniciaBiblioteca();
bool BibliotecaIniciada();

// The hand-over of the host's open connection: starts the library when it is not started yet,
// routes uncaught errors to F_Erro and hands the connection to the data module
// (AdoptHostConnection). Raises what any step raises.
void DBSync(const QSqlDatabase& hostDatabase);

// Frees what start-up created. The host's connection stays open.
void LibExit();

}  // namespace frame
