/*
 * Puts a gate in place of the job's output, runs the export between Abrir and Fechar, and opens
 * the gate only when the export returned ORVEK_OK. The earlier output is restored at the end,
 * ready for the next print.
 */
#include "host/certificates/PrintRun.h"

#include "orvek/Exports.h"
#include "platform/textprint/PrintOutput.h"
#include "platform/textprint/RDprint.h"

#include <exception>

namespace host::certificates {

namespace tp = platform::textprint;

int runPrintExport(tp::RDprint& printer, const PrintExport& printExport, void* formVariable,
                   bool preview, const std::function<void(const tp::DisplayList&)>& output,
                   QString& error) {
    const std::shared_ptr<tp::PrintJob> job = printer.Job();
    const tp::PrintJob::Output previous = job->output;
    bool deliver = false;
    job->output = [&](const tp::DisplayList& pages, const tp::OutputSettings& settings) {
        if (!deliver) return;
        if (output)
            output(pages);
        else if (previous)
            previous(pages, settings);
        else
            tp::DeliverPages(pages, settings);
    };
    printer.OpcoesPreview().SetPreview(preview);

    int status = ORVEK_FAILED;
    printer.Abrir();
    try {
        status = printExport.call(formVariable);
        if (status == ORVEK_FAILED && printExport.lastError) error = printExport.lastError();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    deliver = status == ORVEK_OK;
    try {
        printer.Fechar();
    } catch (const std::exception& e) {
        // A failed export keeps its own status and text; an error while closing counts only after
        // a success.
        if (status == ORVEK_OK) {
            status = ORVEK_FAILED;
            error = QString::fromUtf8(e.what());
        }
    }
    // The gate refers to locals of this call, so it must not stay in the job after the return.
    job->output = previous;
    return status;
}

}  // namespace host::certificates
