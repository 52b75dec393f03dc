#include "libs/assembly/LibraryStartup.h"

#include "forms/erro/TF_Erro.h"
#include "frame/startup/HostConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <vector>

namespace frame {

forms::TF_Erro* F_Erro = nullptr;

namespace {

// The list the running start-up created, for LibExit.
std::vector<ObjetoInicial> objetosCriados;

template <class T>
void freeInstance(T*& global) {
    T* instance = global;
    global = nullptr;
    if (instance) instance->Free();
}

}  // namespace

bool BibliotecaIniciada() {
    return DataModule_Library != nullptr;
}

void IniciaBiblioteca(ObjetosIniciais objetos) {
    if (BibliotecaIniciada()) return;
    platform::ui::ApplicationObject& application = platform::ui::Application();
    // The grid toolkit needs no start call of its own here; when it gets one, it goes first.

    // Start-up forms in their order: the look-up dialogs, then the error form. Their globals
    // live beside their classes, so that screens reach them without the start-up code.
    objetosCriados.assign(objetos.begin(), objetos.end());
    for (const ObjetoInicial& objeto : objetos) objeto.cria(application);
    F_Erro = platform::ui::CreateForm<forms::TF_Erro>(&application);
    DataModule_Library = new TDataModule_Library(&application);

    // The short date format is "dd/mm/yyyy": the platform's number and date settings are the
    // Brazilian ones for every text the library produces.
}

void DBSync(const QSqlDatabase& hostDatabase, ObjetosIniciais objetos) {
    IniciaBiblioteca(objetos);
    // Uncaught errors of the library's event handlers go to the error form from now on.
    platform::ui::Application().OnException = [](std::exception_ptr error) {
        if (F_Erro) F_Erro->Translate(nullptr, error);
    };
    AdoptHostConnection(*DataModule_Library, hostDatabase);
}

void LibExit() {
    // Instances in start-up order.
    for (const ObjetoInicial& objeto : objetosCriados)
        if (objeto.libera) objeto.libera();
    objetosCriados.clear();
    freeInstance(F_Erro);
    freeInstance(DataModule_Library);
    platform::ui::Application().OnException = nullptr;
    // Nothing of the form layer may stay attached to the host's application once the library
    // is unloaded: what the application object still owns (a dialog left to it, modeless
    // screens) goes with it here.
    platform::ui::ShutdownApplication();
}

}  // namespace frame
