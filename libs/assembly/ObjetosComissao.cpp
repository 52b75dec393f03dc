// The start-up look-up dialogs of the commission and report libraries: the framework's three,
// freed by LibExit, and the multi-selection look-up, which LibExit leaves to the application
// object.

#include "forms/lookup/TF_PesquisaGlobal.h"
#include "forms/lookup/TF_PesquisaGlobal2.h"
#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "forms/lookup/TF_PesquisaGlobal5Report.h"
#include "libs/assembly/StartupObjects.h"

namespace frame {

namespace {

constexpr ObjetoInicial kLista[] = {
    objetoLiberadoNoLibExit<forms::TF_PesquisaGlobal, &forms::F_PesquisaGlobal>(),
    objetoLiberadoNoLibExit<forms::TF_PesquisaGlobal2, &forms::F_PesquisaGlobal2>(),
    objetoLiberadoNoLibExit<forms::TF_PesquisaGlobal5, &forms::F_PesquisaGlobal5>(),
    objetoDaAplicacao<forms::TF_PesquisaGlobal5Report, &forms::F_PesquisaGlobal5Report>(),
};

}  // namespace

const ObjetosIniciais kObjetosComissao{kLista};

}  // namespace frame
