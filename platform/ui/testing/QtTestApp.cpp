#include "platform/ui/testing/QtTestApp.h"

#include <QApplication>
#include <QByteArray>

namespace platform::ui::testing {

void EnsureQtApp() {
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    static int argc = 1;
    static char name[] = "platform-ui-test";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends: forms of one test may be released in the next event loop.
    new QApplication(argc, argv);
}

}  // namespace platform::ui::testing
