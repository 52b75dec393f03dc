// The stand-in host knows every print export of the libraries' export tables: each is a
// document of its own library in the host's catalog, so its menu entry calls it.

#include "host/ExportCatalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

#define ORVEK_PRINT_EXPORT(symbol, layout) #symbol,
const std::vector<std::string> kOrderdeskPrintExports = {
#include "libs/orderdesk/PrintExports.def"
};
#undef ORVEK_PRINT_EXPORT

const host::KnownExport* Find(const QString& library, const QString& symbol) {
    for (const host::KnownLibrary& known : host::knownLibraries()) {
        if (known.name != library) continue;
        for (const host::KnownExport& entry : known.exports) {
            if (entry.symbol == symbol) return &entry;
        }
    }
    return nullptr;
}

TEST(HostCatalogTest, ListsEveryPrintExportOfTheTablesAsADocumentOfItsLibrary) {
    ASSERT_FALSE(kOrderdeskPrintExports.empty());
    for (const std::string& symbol : kOrderdeskPrintExports) {
        SCOPED_TRACE(symbol);
        const host::KnownExport* entry =
            Find(QStringLiteral("orderdesk"), QString::fromStdString(symbol));
        ASSERT_NE(entry, nullptr) << symbol << " is not in the host's catalog";
        EXPECT_EQ(entry->kind, host::ExportKind::Document);
        EXPECT_FALSE(entry->group.isEmpty());
        EXPECT_FALSE(entry->caption.isEmpty());
    }
    // A name the catalog does not hold is not found.
    EXPECT_EQ(Find(QStringLiteral("orderdesk"), QStringLiteral("ex_no_such_layout")), nullptr);
    EXPECT_EQ(Find(QStringLiteral("reportdesk"),
                   QStringLiteral("ex_impressao_certificado_sanitario_crestvale")),
              nullptr);
}

}  // namespace
