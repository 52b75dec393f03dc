#pragma once

// How a plug-in library defines the exports of its export table. A library lists its print
// exports once, one line each, in a table file that its export source includes:
//
//     ORVEK_PRINT_EXPORT(ex_impressao_certificado_sanitario_crestvale,
//                        documents::ImpressaoCertificadoSanitarioCrestvale)
//
// The line defines the C export `symbol` with the contract's print signature (checked at
// compile time against OrvekPrintFn). The export receives the address of the host's variable
// that holds the host's form and hands the form to `layout`, a function taking that form by
// reference; no form is an error, and what the layout raises ends the call through the export
// boundary. The linker exports every ex_/Ex_ name by pattern (libs/exports.map), so the table
// line is all a new export needs; the tests read the same table.

#include "frame/exports/ExportBoundary.h"
#include "orvek/Exports.h"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace libs {

// What an export calls the host's form in the error it gives when there is none ("The host
// passed no form"); a library names its families' forms before its table.
template <class HostForm>
inline constexpr const char* kHostFormName = "form";

template <class HostForm>
OrvekStatus PrintFromHostForm(void* hostFormVariable, void (*layout)(HostForm&)) {
    return frame::RunExport([hostFormVariable, layout] {
        auto* const* variable = static_cast<HostForm* const*>(hostFormVariable);
        if (!variable || !*variable) {
            throw std::invalid_argument(std::string("The host passed no ") +
                                        kHostFormName<HostForm>);
        }
        layout(**variable);
    });
}

}  // namespace libs

#define ORVEK_PRINT_EXPORT(symbol, layout)                           \
    ORVEK_EXPORT OrvekStatus symbol(void* hostFormVariable) {        \
        return ::libs::PrintFromHostForm(hostFormVariable, &layout); \
    }                                                                \
    static_assert(std::is_same_v<decltype(&symbol), OrvekPrintFn>,   \
                  #symbol " does not have the contract's print signature");
