// The certificate exports of the built liborderdesk.so: each name as the host looks it up,
// each taking the address of the host's form variable.

#include "orvek/Exports.h"

#include <QCoreApplication>

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CertificateExportTableTest, EveryExportResolvesAndRefusesAMissingForm) {
    // A host is a Qt application: Qt stays loaded when the library is unloaded.
    int argc = 1;
    char program[] = "host";
    char* argv[] = {program, nullptr};
    QCoreApplication host(argc, argv);
    void* handle = dlopen(ORDERDESK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto lastError = reinterpret_cast<OrvekLastErrorTextFn>(dlsym(handle, ORVEK_EXPORT_LAST_ERROR));
    ASSERT_NE(lastError, nullptr);
    auto libExit = reinterpret_cast<OrvekLibExitFn>(dlsym(handle, ORVEK_EXPORT_LIBEXIT));
    ASSERT_NE(libExit, nullptr);
    const char* names[] = {
        "ex_impressao_certificado_sanitario_crestvale",
        "ex_ImpressaoGuiaTransitoCrestvale",
        "ex_impressao_certificado_sanitario_tonderim",
        "ex_impressao_certificado_sanitario_ravelo",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto print = reinterpret_cast<OrvekPrintFn>(dlsym(handle, name));
        ASSERT_NE(print, nullptr) << name << " is not exported";
        void* noForm = nullptr;
        EXPECT_EQ(print(&noForm), ORVEK_FAILED);
        EXPECT_EQ(std::string(lastError()), "The host passed no certificate form");
        EXPECT_EQ(print(nullptr), ORVEK_FAILED);
    }
    // As a host does: the library lets go of what it holds before it is unloaded.
    EXPECT_EQ(libExit(), ORVEK_OK);
    dlclose(handle);
}

}  // namespace
