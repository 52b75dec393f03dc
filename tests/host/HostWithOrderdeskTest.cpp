// The host with the built liborderdesk.so: the library is loaded, consumes the session rows
// through DBSync on the host's connection, shows up in the menus, and LibExit leaves the host's
// connection open.

#include "HostTestSupport.h"
#include "host/MainWindow.h"
#include "host/certificates/CertificateLayouts.h"
#include "host/certificates/HostCertificateForm.h"
#include "platform/ui/Lists.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace host::test {
namespace {

// Reads a COUNT query. A failure is recorded and gives -1, which no count can equal, so the
// caller's comparison fails as well.
int count(QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next()) {
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return -1;
    }
    return query.value(0).toInt();
}

// Googletest builds a new fixture for each test, so each one gets its own installation, database
// and freshly loaded library, and may unload it without affecting the others.
class HostWithOrderdesk : public ::testing::Test {
  protected:
    void SetUp() override {
        testApplication();
        session.open();
        session.loadLibraries();
        // The pointer refers to an element of the session's own list. unloadLibraries() empties
        // that list, so orderdesk must not be used after it, not even once the libraries are
        // loaded again.
        for (LoadedLibrary& library : session.libraries())
            if (library.known->name == QLatin1String("orderdesk")) orderdesk = &library;
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without checking it. The entry exists even when loading failed, which is why
        // they still check usable().
        ASSERT_NE(orderdesk, nullptr);
    }

    // Must stay declared before session: members are initialised in this order, and session takes
    // its paths from here. On destruction the session ends first, while its temporary folder still
    // exists.
    TestInstallation installation;
    HostSession session{
        installation.options(QFileInfo(QStringLiteral(ORDERDESK_LIBRARY_PATH)).absolutePath())};
    LoadedLibrary* orderdesk = nullptr;
};

TEST_F(HostWithOrderdesk, DBSyncConsumesTheSessionRowsAndLibExitKeepsTheConnection) {
    ASSERT_TRUE(orderdesk->usable()) << orderdesk->note.toStdString();
    EXPECT_TRUE(orderdesk->note.contains(QStringLiteral("carregada")))
        << orderdesk->note.toStdString();
    // No row may be left after loading, because the host's password is among the rows it writes
    // for DBSync.
    EXPECT_EQ(
        count(session.database(),
              QStringLiteral("SELECT COUNT(*) FROM ORVEK.ORVEK_SESSION WHERE NAME LIKE '*BDE*%'")),
        0);

    EXPECT_TRUE(session.unloadLibraries().isEmpty());
    EXPECT_TRUE(session.libraries().empty());
    // Fatal because the query below needs the connection. LibExit must give up the library's use
    // of it without closing it for the host.
    ASSERT_TRUE(session.database().isOpen());
    EXPECT_EQ(count(session.database(), QStringLiteral("SELECT COUNT(*) FROM DUAL")), 1);

    // Loaded again, the library takes the connection again from fresh rows.
    session.loadLibraries();
    EXPECT_EQ(
        count(session.database(),
              QStringLiteral("SELECT COUNT(*) FROM ORVEK.ORVEK_SESSION WHERE NAME LIKE '*BDE*%'")),
        0);
}

TEST_F(HostWithOrderdesk, MenusOfferWhatTheLibrariesExportAndTheStatusBarTheSession) {
    MainWindow window(session);
    for (const LoadedLibrary& library : session.libraries()) {
        for (const KnownExport& entry : library.known->exports) {
            SCOPED_TRACE(entry.symbol.toStdString());
            // Each known export has an entry, even when its library could not be loaded; such an
            // entry is disabled, not left out.
            QAction* action = window.exportAction(entry.symbol);
            ASSERT_NE(action, nullptr);
            // The order matters: a library that was not loaded has a null library pointer, and
            // usable() is false for it, so hasExport() is not reached.
            const bool exported = library.usable() && library.library->hasExport(entry.symbol);
            // Screens open when the library has them, and so do orderdesk's certificates and
            // guides, which print from the host's certificate forms; the other documents need
            // host forms this host does not have.
            const bool printable = entry.kind == ExportKind::Screen ||
                                   library.known->name == QLatin1String("orderdesk");
            EXPECT_EQ(action->isEnabled(), printable && exported);
        }
    }
    QStringList status;
    // The labels are found by their object name and compared as a whole list, so a missing,
    // additional or misplaced one fails. The expected texts are the defaults of a new
    // installation: the first user, company 1 and language 1.
    for (const QLabel* label : window.findChildren<QLabel*>(QStringLiteral("status")))
        status << label->text();
    EXPECT_EQ(status,
              (QStringList{QStringLiteral("Banco: ") + session.databaseFolder(),
                           QStringLiteral("Usuário: VENDEDOR"), QStringLiteral("Empresa: 1"),
                           QStringLiteral("Idioma: Português")}));
}

TEST_F(HostWithOrderdesk, TheCertificateFormsOfferOnlyTheLayoutsTheLibraryExports) {
    ASSERT_TRUE(orderdesk->usable()) << orderdesk->note.toStdString();
    // Borrowed from the session, which keeps the library loaded; valid only until the libraries
    // are unloaded.
    const PluginLibrary* plugin = orderdesk->library.get();
    MainWindow window(session);
    // The catalog comes from a call with nullptr, which applies no library's exports. The offered
    // list comes from the same function with the loaded library, so the two can be compared.
    struct Case {
        const char* name;
        QVector<certificates::CertificateLayout> catalog;
        QVector<certificates::CertificateLayout> offered;
        QAction* menu;
    };
    const Case cases[] = {
        {"inspection", certificates::inspectionFormLayouts(nullptr),
         certificates::inspectionFormLayouts(plugin),
         window.findChild<QAction*>(QStringLiteral("F_CertificadoInspecao"))},
        {"standalone", certificates::standaloneFormLayouts(nullptr),
         certificates::standaloneFormLayouts(plugin),
         window.findChild<QAction*>(QStringLiteral("F_CertificadoInspecaoAvulsa"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works out the expected list from the catalog and hasExport() alone. Comparing lists also
        // requires that filtering keeps the catalog's order.
        QStringList exported;
        for (const auto& layout : c.catalog)
            if (plugin->hasExport(layout.exportName)) exported << layout.exportName;
        QStringList offered;
        for (const auto& layout : c.offered) offered << layout.exportName;
        EXPECT_EQ(offered, exported);
        ASSERT_NE(c.menu, nullptr);
        // A form without a single layout to print would be of no use, so its menu entry is enabled
        // only when at least one is exported.
        EXPECT_EQ(c.menu->isEnabled(), !exported.isEmpty());
    }
    // The inspection form's list holds the exported layouts, the first of them chosen.
    auto* form = static_cast<certificates::TF_CertificadoInspecao*>(window.openCertificateForm());
    ASSERT_NE(form, nullptr);
    const QVector<certificates::CertificateLayout> offered =
        certificates::inspectionFormLayouts(plugin);
    ASSERT_FALSE(offered.isEmpty());
    QStringList captions;
    for (const auto& layout : offered) captions << layout.caption;
    // The captions must stand in the same order as the layouts, since the list's selection is a
    // position.
    EXPECT_EQ(form->controls.cbLayout->Items().List(), captions);
    EXPECT_EQ(form->controls.cbLayout->ItemIndex(), 0);
}

TEST_F(HostWithOrderdesk, ALayoutsMenuEntryOpensItsFormWithTheLayoutAndItsDocumentChosen) {
    ASSERT_TRUE(orderdesk->usable()) << orderdesk->note.toStdString();
    MainWindow window(session);
    struct Case {
        QString symbol;
        QString caption;
        int document;  // 0 guide, 1 certificate
    };
    // One guide and two certificates. Two layouts share the Crestvale name and differ in the
    // document, so choosing by the name alone would not be enough.
    const Case cases[] = {
        {QStringLiteral("ex_ImpressaoGuiaTransitoCrestvale"),
         QStringLiteral("Crestvale - Guia de Trânsito"), 0},
        {QStringLiteral("ex_impressao_certificado_sanitario_tonderim"),
         QStringLiteral("Tonderim - Certificado Sanitário"), 1},
        {QStringLiteral("ex_impressao_certificado_sanitario_crestvale"),
         QStringLiteral("Crestvale - Certificado Sanitário"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol.toStdString());
        QAction* action = window.exportAction(c.symbol);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        // The form is looked up right after this call, so the entry has to open it and return
        // without waiting for it to be closed.
        action->trigger();
        // Gives null both when no form is open and when the open one is of another type; the check
        // below covers the two.
        auto* form = dynamic_cast<certificates::TF_CertificadoInspecao*>(window.certificateForm());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->controls.cbLayout->Text(), c.caption);
        EXPECT_EQ(form->controls.AdrockRadioGroup1->ItemIndex(), c.document);
        // The documents the layout does not print cannot be chosen.
        EXPECT_EQ(form->controls.AdrockRadioGroup1->ItemEnabled(0), c.document == 0);
        // Items 1 and 2 go together: for a certificate layout (document 1) both are enabled and
        // item 0 is not, and for the guide (document 0) it is the reverse.
        EXPECT_EQ(form->controls.AdrockRadioGroup1->ItemEnabled(1), c.document != 0);
        EXPECT_EQ(form->controls.AdrockRadioGroup1->ItemEnabled(2), c.document != 0);
    }
}

TEST_F(HostWithOrderdesk, TheOrderListOpensModelessFromTheMenu) {
    ASSERT_TRUE(orderdesk->usable()) << orderdesk->note.toStdString();
    MainWindow window(session);
    QAction* modal = window.exportAction(QStringLiteral("Ex_F_DigitacaoPedido"));
    // The same export has two entries. The modeless one is found under the symbol with the
    // kModeless suffix, so the suffix must not turn one export's symbol into another's.
    QAction* modeless = window.exportAction(QStringLiteral("Ex_F_DigitacaoPedido") +
                                            QLatin1String(MainWindow::kModeless));
    ASSERT_NE(modal, nullptr);
    ASSERT_NE(modeless, nullptr);
    EXPECT_EQ(modal->text(), QStringLiteral("Digitação Pedido Venda"));
    EXPECT_EQ(modeless->text(), QStringLiteral("Digitação Pedido Venda (não modal)"));
    EXPECT_TRUE(modal->isEnabled());
    ASSERT_TRUE(modeless->isEnabled());
    // Counts the visible top-level windows with the list's title. Hidden ones are left out because
    // Qt keeps them among the top-level widgets until they are destroyed. The title has no "(não
    // modal)", which belongs to the menu text only.
    const auto listas = [] {
        int shown = 0;
        for (const QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() &&
                widget->windowTitle() == QStringLiteral("Digitação Pedido Venda"))
                ++shown;
        return shown;
    };
    // Starting from 0 ties the window counted after the trigger to that call.
    EXPECT_EQ(listas(), 0);
    // The modeless call returns with the screen shown; the host's loop serves it.
    modeless->trigger();
    EXPECT_EQ(listas(), 1);
    EXPECT_TRUE(session.unloadLibraries().isEmpty());
    // Runs the events that unloading left in the queue before counting again: the list the library
    // opened must not outlive the library.
    QApplication::processEvents();
    EXPECT_EQ(listas(), 0);
}

}  // namespace
}  // namespace host::test
