#pragma once

#include "platform/core/Variant.h"

namespace frame {

// The host's temporary key list ORVEK.CLAUSULA_IN. A writer clears its key before filling it.
void LimpaClausulaIn(int chave);
// One row under the key: numbers go to NUMERO, dates to DATA, texts to CARACTER, the value
// bound as its text. Other kinds raise "Tipo de dado inválido!" before anything is written.
void GravaClausulaIn(int chave, const platform::core::Variant& valor);

}  // namespace frame
