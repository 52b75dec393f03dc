#pragma once

#include "platform/textprint/DisplayList.h"

#include <QString>

#include <functional>

namespace platform::textprint {
class RDprint;
}

namespace host::certificates {

// Calls a print export of a library with the address of the host's form variable.
struct PrintExport {
    std::function<int(void* formVariable)> call;
    std::function<QString()> lastError;  // the library's text for ORVEK_FAILED
};

// One print of a host form: opens the job of `printer`, calls the export and closes the job.
// Only when the export succeeds do the pages reach `output` (when set) or the preview or the
// printer; a failed or refused export's half-composed pages are dropped. Returns the export's
// status; `error` receives the library's text (or the error of the output) on a failure.
int runPrintExport(platform::textprint::RDprint& printer, const PrintExport& printExport,
                   void* formVariable, bool preview,
                   const std::function<void(const platform::textprint::DisplayList&)>& output,
                   QString& error);

}  // namespace host::certificates
