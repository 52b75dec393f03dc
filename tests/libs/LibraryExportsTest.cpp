// The exports of the built libraries against their export tables: every line of
// liborderdesk.so's table is exported and refuses a call without the host's form, and each
// library exports nothing but its table and the three exports every library has.

#include "orvek/Exports.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <set>
#include <string>
#include <vector>

namespace {

#define ORVEK_PRINT_EXPORT(symbol, layout) #symbol,
const std::vector<std::string> kPrintExports = {
#include "libs/orderdesk/PrintExports.def"
};
#undef ORVEK_PRINT_EXPORT

template <class T>
T ReadAt(const QByteArray& file, quint64 offset) {
    T value{};
    if (offset + sizeof(T) <= static_cast<quint64>(file.size())) {
        std::memcpy(&value, file.constData() + offset, sizeof(T));
    } else {
        ADD_FAILURE() << "read past the end of the file at " << offset;
    }
    return value;
}

// The functions a 64-bit shared object defines and shows in its dynamic symbol table.
std::set<std::string> ExportedFunctions(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    const QByteArray data = file.readAll();
    const auto header = ReadAt<Elf64_Ehdr>(data, 0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64) {
        ADD_FAILURE() << path << " is not a 64-bit ELF file";
        return {};
    }
    const auto section = [&](quint64 index) {
        return ReadAt<Elf64_Shdr>(data, header.e_shoff + index * header.e_shentsize);
    };
    std::set<std::string> names;
    for (quint64 i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr symbols = section(i);
        if (symbols.sh_type != SHT_DYNSYM || symbols.sh_entsize == 0) continue;
        const Elf64_Shdr strings = section(symbols.sh_link);
        for (quint64 j = 0; j < symbols.sh_size / symbols.sh_entsize; ++j) {
            const auto symbol = ReadAt<Elf64_Sym>(data, symbols.sh_offset + j * symbols.sh_entsize);
            if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_shndx == SHN_UNDEF ||
                ELF64_ST_BIND(symbol.st_info) == STB_LOCAL) {
                continue;
            }
            names.insert(data.constData() + strings.sh_offset + symbol.st_name);
        }
    }
    return names;
}

class LibraryExportsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // A host is a Qt application: Qt stays loaded when the library is unloaded.
        static int argc = 1;
        static char program[] = "host";
        static char* argv[] = {program, nullptr};
        static QCoreApplication* host = new QCoreApplication(argc, argv);
        (void)host;
    }
};

TEST_F(LibraryExportsTest, TheLibraryExportsItsTableTheCommonExportsAndItsEntryScreenOnly) {
    std::set<std::string> expected(kPrintExports.begin(), kPrintExports.end());
    EXPECT_EQ(expected.size(), kPrintExports.size()) << "a symbol stands twice in the table";
    // The common exports and the library's entry screen.
    expected.insert({ORVEK_EXPORT_DBSYNC, ORVEK_EXPORT_LIBEXIT, ORVEK_EXPORT_LAST_ERROR,
                     "Ex_F_DigitacaoPedido"});
    EXPECT_EQ(ExportedFunctions(ORDERDESK_LIBRARY_PATH), expected);
}

TEST_F(LibraryExportsTest, CommissionAndReportLibrariesExportTheCommonExportsOnly) {
    // Their entry screens and documents are exported once they are built.
    const std::set<std::string> expected = {ORVEK_EXPORT_DBSYNC, ORVEK_EXPORT_LIBEXIT,
                                            ORVEK_EXPORT_LAST_ERROR};
    EXPECT_EQ(ExportedFunctions(COMMISSIONDESK_LIBRARY_PATH), expected);
    EXPECT_EQ(ExportedFunctions(REPORTDESK_LIBRARY_PATH), expected);
}

TEST_F(LibraryExportsTest, EveryPrintExportOfTheTableRefusesAMissingForm) {
    ASSERT_FALSE(kPrintExports.empty());
    void* handle = dlopen(ORDERDESK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto lastError = reinterpret_cast<OrvekLastErrorTextFn>(dlsym(handle, ORVEK_EXPORT_LAST_ERROR));
    auto libExit = reinterpret_cast<OrvekLibExitFn>(dlsym(handle, ORVEK_EXPORT_LIBEXIT));
    ASSERT_NE(lastError, nullptr);
    ASSERT_NE(libExit, nullptr);
    for (const std::string& name : kPrintExports) {
        SCOPED_TRACE(name);
        auto print = reinterpret_cast<OrvekPrintFn>(dlsym(handle, name.c_str()));
        ASSERT_NE(print, nullptr) << name << " is not exported";
        // The standalone layouts print from the host's standalone-certificate form.
        const std::string expected = name.find("_avulso_") != std::string::npos
                                         ? "The host passed no standalone certificate form"
                                         : "The host passed no certificate form";
        void* noForm = nullptr;
        EXPECT_EQ(print(&noForm), ORVEK_FAILED);
        EXPECT_EQ(lastError(), expected);
        EXPECT_EQ(print(nullptr), ORVEK_FAILED);
        EXPECT_EQ(lastError(), expected);
    }
    EXPECT_EQ(libExit(), ORVEK_OK);
    dlclose(handle);
}

}  // namespace
