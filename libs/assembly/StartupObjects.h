#pragma once
// How a start-up list names its look-up dialogs: the class, the global it is created into, and
// whether LibExit frees it.

#include "libs/assembly/LibraryStartup.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace frame {

template <class T, T** global>
void criaNaAplicacao(platform::ui::ApplicationObject& owner) {
    *global = platform::ui::CreateForm<T>(&owner);
}

// The global is emptied first, then the instance it held is freed.
template <class T, T** global>
void liberaInstancia() {
    T* instance = *global;
    *global = nullptr;
    if (instance) instance->Free();
}

template <class T, T** global>
constexpr ObjetoInicial objetoLiberadoNoLibExit() {
    return {&criaNaAplicacao<T, global>, &liberaInstancia<T, global>};
}

template <class T, T** global>
constexpr ObjetoInicial objetoDaAplicacao() {
    return {&criaNaAplicacao<T, global>, nullptr};
}

}  // namespace frame
