#pragma once
// The library's start-up and shut-down. They create and free the forms a library keeps from
// start-up to shut-down (the look-up dialogs and the error form), so they sit here, above
// forms/, and the library frame below stays free of forms.

#include "frame/datamodule/DataModuleLibrary.h"

#include <QSqlDatabase>

#include <span>

namespace forms {
class TF_Erro;
}

namespace platform::ui {
class ApplicationObject;
}

namespace frame {

// The library-wide error form, created at start-up, owned by the library's application object,
// alive until LibExit.
extern forms::TF_Erro* F_Erro;

// One look-up dialog a library creates at start-up: how it is made (owned by the application
// object, into its global) and how LibExit frees it. Without `libera` LibExit leaves it to
// the application object, which frees it with itself when the library shuts down.
struct ObjetoInicial {
    void (*cria)(platform::ui::ApplicationObject& owner);
    void (*libera)();
};
using ObjetosIniciais = std::span<const ObjetoInicial>;

// The look-up dialogs of each start-up: order entry's (F_PesquisaGlobal, F_PesquisaGlobal2,
// F_PesquisaGlobal5, F_PesquisaGlobalXE) and the commission and report libraries' (the first
// three and F_PesquisaGlobal5Report, which LibExit leaves to the application object). Each list
// lives in a source of its own, so a library links only the dialogs of its own list.
extern const ObjetosIniciais kObjetosPedidos;
extern const ObjetosIniciais kObjetosComissao;

// Library start-up: creates the look-up dialogs of `objetos` in their order, then the error
// form and last the data module (DataModule_Library), each owned by the application object.
// Runs once; later calls do nothing until LibExit.
void IniciaBiblioteca(ObjetosIniciais objetos = kObjetosPedidos);
bool BibliotecaIniciada();

// The hand-over of the host's open connection: starts the library with `objetos` when it is
// not started yet, routes uncaught errors to F_Erro and hands the connection to the data module
// (AdoptHostConnection). Raises what any step raises.
void DBSync(const QSqlDatabase& hostDatabase, ObjetosIniciais objetos = kObjetosPedidos);

// Frees what start-up created, in start-up order, except what its list leaves to the
// application object; then the application object goes with what it still owns. The host's
// connection stays open.
void LibExit();

}  // namespace frame
