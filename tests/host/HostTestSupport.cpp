/*
 * Gives the host's tests one shared QApplication and clears the environment variables that would
 * override an installation's settings, so each test starts from its own temporary folder.
 */
#include "HostTestSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace host::test {

QApplication& testApplication() {
    // QApplication refers to argc and argv for its whole life, so they are static like the
    // application itself.
    static int argc = 1;
    static char name[] = "orvek-host-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

TestInstallation::TestInstallation() {
    testApplication();
    for (const char* variable :
         {"HOSTDB_USER", "HOSTDB_PASSWORD", "HOSTDB_ROLE_PASSWORD", "ORVEK_HOST_LIBRARY_DIR",
          "ORVEK_HOST_COMPANY", "ORVEK_HOST_LANGUAGE"})
        qunsetenv(variable);
    EXPECT_TRUE(dir_.isValid());
}

}  // namespace host::test
