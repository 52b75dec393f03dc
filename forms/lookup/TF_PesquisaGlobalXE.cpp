/*
 * Defines the dialog's global pointer, which stays null until assigned.
 */
#include "forms/lookup/TF_PesquisaGlobalXE.h"

namespace forms {

TF_PesquisaGlobalXE* F_PesquisaGlobalXE = nullptr;

}  // namespace forms
