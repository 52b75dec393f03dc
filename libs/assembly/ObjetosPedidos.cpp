// Order entry's start-up look-up dialogs, each freed by LibExit.

#include "forms/lookup/TF_PesquisaGlobal.h"
#include "forms/lookup/TF_PesquisaGlobal2.h"
#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "forms/lookup/TF_PesquisaGlobalXE.h"
#include "libs/assembly/StartupObjects.h"

namespace frame {

namespace {

// The order counts twice: IniciaBiblioteca creates the dialogs from first to last, and LibExit
// calls their `libera` in the same sequence.
constexpr ObjetoInicial kLista[] = {
    objetoLiberadoNoLibExit<forms::TF_PesquisaGlobal, &forms::F_PesquisaGlobal>(),
    objetoLiberadoNoLibExit<forms::TF_PesquisaGlobal2, &forms::F_PesquisaGlobal2>(),
    objetoLiberadoNoLibExit<forms::TF_PesquisaGlobal5, &forms::F_PesquisaGlobal5>(),
    objetoLiberadoNoLibExit<forms::TF_PesquisaGlobalXE, &forms::F_PesquisaGlobalXE>(),
};

}  // namespace

// A span over kLista, not a copy; the array's static storage keeps it valid while the library is
// loaded.
const ObjetosIniciais kObjetosPedidos{kLista};

}  // namespace frame
