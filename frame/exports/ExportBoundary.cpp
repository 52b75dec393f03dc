/*
 * Turns whatever an export throws into a status code and keeps the failure's text for the host.
 * RunExport empties the text, runs the body and stores the message on failure; an abort leaves it
 * empty. The text is a single static buffer, so a pointer from LastErrorTextUtf8 holds just until
 * the next export changes it.
 */
#include "frame/exports/ExportBoundary.h"

#include "platform/core/Exception.h"
#include "platform/data/DataErrors.h"
#include "platform/ui/Abort.h"

#include <QByteArray>

#include <new>

namespace frame {

namespace {

QByteArray& lastErrorText() {
    static QByteArray text;
    return text;
}

}  // namespace

QString ErrorMessage(std::exception_ptr error) {
    if (!error) return QString();
    try {
        std::rethrow_exception(error);
    } catch (const platform::data::DataSetError& e) {
        return e.Message();
    } catch (const platform::core::Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

OrvekStatus RunExport(const std::function<void()>& body) noexcept {
    try {
        lastErrorText().clear();
        body();
        return ORVEK_OK;
    } catch (const platform::ui::EAbort&) {
        return ORVEK_ABORTED;
    } catch (...) {
        // Building the message allocates and may throw too; leaving a noexcept function that way
        // would end the process.
        try {
            lastErrorText() = ErrorMessage(std::current_exception()).toUtf8();
        } catch (...) {
            // Not even the text could be kept (out of memory): the status still tells.
            lastErrorText().clear();
        }
        return ORVEK_FAILED;
    }
}

const char* LastErrorTextUtf8() noexcept {
    return lastErrorText().constData();
}

}  // namespace frame
