/*
 * Shows what the session loaded and turns the export catalog into menus. The constructor reads the
 * session's libraries, so loading must be finished before the window is built, and the entries
 * must stay in place while its actions exist. A menu click runs a screen through the plug-in, or
 * opens a certificate form that prints through it. The forms, the SQL console and the local test
 * services are created on demand and all work on the session's one database connection. Errors
 * from screens and forms end in message boxes here.
 */
#include "host/MainWindow.h"

#include "host/HostSession.h"
#include "host/SqlConsole.h"
#include "host/certificates/CertificateLayouts.h"
#include "host/certificates/HostCertificateForm.h"
#include "host/certificates/HostStandaloneCertificateForm.h"
#include "host/standins/OutsideServices.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace host {

// Numbers outside 1 to 3 are shown as they are: 7 becomes "idioma 7". The settings accept any
// positive number, so this case can occur.
QString languageName(int language) {
    switch (language) {
        case 1:
            return QStringLiteral("Português");
        case 2:
            return QStringLiteral("Espanhol");
        case 3:
            return QStringLiteral("Inglês");
        default:
            return QStringLiteral("idioma %1").arg(language);
    }
}

// Keeps a reference to the session, which therefore has to outlive the window.
MainWindow::MainWindow(HostSession& session, QWidget* parent)
    : QMainWindow(parent), session_(session), notes_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Orvek — host de demonstração"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* heading =
        new QLabel(QStringLiteral("<b>Bibliotecas</b> — abra as telas pelos menus."), central);
    layout->addWidget(heading);
    notes_->setIconSize(QSize(20, 20));
    notes_->setSelectionMode(QAbstractItemView::NoSelection);
    notes_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(notes_, 1);
    setCentralWidget(central);

    const QStyle* look = style();
    // Constructing an item with the list as its parent both appends it and hands its ownership to
    // the list, so the pointer is not kept.
    if (session_.databaseCreatedNow())
        new QListWidgetItem(look->standardIcon(QStyle::SP_MessageBoxInformation),
                            QStringLiteral("Banco de dados de exemplo criado em %1.")
                                .arg(session_.databaseFolder()),
                            notes_);
    for (const LoadedLibrary& library : session_.libraries()) {
        // The three states are tested in this order: usable, loaded but with a failed DBSync, and
        // not loaded at all. The second test is reached only when the first fails, so a non-null
        // library there means DBSync failed.
        const auto icon = library.usable()  ? QStyle::SP_DialogApplyButton
                          : library.library ? QStyle::SP_MessageBoxCritical
                                            : QStyle::SP_MessageBoxWarning;
        new QListWidgetItem(look->standardIcon(icon), library.note, notes_);
    }
    buildMenus();
    buildStatusBar();
    resize(900, 560);
}

// Creation order is menu bar order: file, one menu per library, certificates, database, services.
void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    QAction* quit = file->addAction(QStringLiteral("&Sair"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    // Iterates by reference because the handlers keep a reference to the entry; a copy would be
    // gone by the time of the click.
    for (LoadedLibrary& library : session_.libraries()) buildLibraryMenu(library);
    buildCertificateMenu();

    QMenu* data = menuBar()->addMenu(QStringLiteral("&Banco de dados"));
    data->addAction(QStringLiteral("Console &SQL..."), this, [this] { openSqlConsole(); });

    QMenu* services = menuBar()->addMenu(QStringLiteral("Serviços e&xternos"));
    // The action is kept so that startOutsideServices can disable it after a successful start.
    servicesAction_ = services->addAction(QStringLiteral("Iniciar &serviços de teste (local)"),
                                          this, [this] { startOutsideServices(); });
    servicesAction_->setStatusTip(QStringLiteral(
        "Middleware NF-e (consulta cadastro) e checkout de cartão em 127.0.0.1, com as "
        "configurações da empresa apontadas para eles"));
}

// Returns true if the services are running, whether started now or earlier. A failed start
// discards the object, so the next call begins afresh.
bool MainWindow::startOutsideServices() {
    if (services_ && services_->running()) return true;
    services_ = std::make_unique<standins::OutsideServices>();
    QString error;
    // Receives the database and company because the company's settings are pointed at the local
    // addresses.
    if (!services_->start(session_.database(), session_.settings().company, error)) {
        services_.reset();
        QMessageBox::warning(this, QStringLiteral("Serviços externos"), error);
        return false;
    }
    new QListWidgetItem(QStringLiteral("Serviços de teste: middleware NF-e em %1, checkout em %2")
                            .arg(services_->middlewareAddress(), services_->checkoutAddress()),
                        notes_);
    // Only the menu entry needs this; a direct call is already answered by the running() test
    // above.
    if (servicesAction_) servicesAction_->setEnabled(false);
    return true;
}

// Builds the menu even for a library that failed to load, with its entries disabled, so the
// catalog stays visible. Screens get two entries, modal and modeless; documents get one, which
// works only for orderdesk.
void MainWindow::buildLibraryMenu(LoadedLibrary& library) {
    QMenu* menu = menuBar()->addMenu(library.known->title);
    // Maps a group text to its submenu. The first export of a group creates the submenu and later
    // ones reuse it, so submenus appear in the order their groups first occur.
    QMap<QString, QMenu*> groups;
    for (const KnownExport& entry : library.known->exports) {
        QMenu* target = menu;
        if (!entry.group.isEmpty()) {
            if (!groups.contains(entry.group))
                groups.insert(entry.group, menu->addMenu(entry.group));
            target = groups.value(entry.group);
        }
        QAction* action = target->addAction(entry.caption);
        // The symbol is the key by which exportAction() finds this action again.
        action->setObjectName(entry.symbol);
        action->setStatusTip(entry.symbol);
        // The order matters: usable() is false for a null library, so hasExport is not called
        // through a null pointer.
        const bool present = library.usable() && library.library->hasExport(entry.symbol);
        if (entry.kind == ExportKind::Screen) {
            // A host opens a screen modal or leaves it to its own loop: both are offered.
            action->setEnabled(present);
            // Both captures are references: entry lives in the static catalog, library in the
            // session's vector. Unloading the libraries while this action can still fire would
            // leave the second one dangling.
            connect(action, &QAction::triggered, this,
                    [this, &library, &entry] { runScreen(library, entry, true); });
            QAction* modeless = target->addAction(entry.caption + QStringLiteral(" (não modal)"));
            // The suffix keeps the object name distinct from the modal entry's, so each of the two
            // can be looked up.
            modeless->setObjectName(entry.symbol + QLatin1String(kModeless));
            modeless->setStatusTip(entry.symbol);
            modeless->setEnabled(present);
            connect(modeless, &QAction::triggered, this,
                    [this, &library, &entry] { runScreen(library, entry, false); });
        } else if (library.known->name == QLatin1String("orderdesk") && present) {
            // Certificates and guides print from the host's certificate forms: the entry opens
            // the form with its layout chosen.
            const QString symbol = entry.symbol;
            connect(action, &QAction::triggered, this, [this, symbol] { openLayout(symbol); });
        } else {
            // The other documents print from host forms this host does not have; the entry
            // shows what the library offers.
            action->setEnabled(false);
            // The entry stays disabled, but the status tip tells a document that the library does
            // export from one it lacks.
            if (present)
                action->setStatusTip(entry.symbol +
                                     QStringLiteral(" (requer o formulário do host)"));
        }
    }
}

// The forms are created without this window as owner, so Qt's child cleanup does not reach them.
// Their print callbacks hold a pointer to the plug-in, so the window must be destroyed before the
// session unloads the libraries.
MainWindow::~MainWindow() {
    if (certificateForm_) certificateForm_->Free();
    if (standaloneForm_) standaloneForm_->Free();
}

// Returns null when the library is missing, failed to load or failed its DBSync, so callers need
// no further check before using its plug-in. The pointer leads into the session's vector.
LoadedLibrary* MainWindow::orderdesk() {
    for (LoadedLibrary& library : session_.libraries()) {
        if (library.known->name == QLatin1String("orderdesk") && library.usable()) return &library;
    }
    return nullptr;
}

void MainWindow::buildCertificateMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("C&ertificados"));
    QAction* inspection = menu->addAction(QStringLiteral("Certificado de &Inspeção..."), this,
                                          [this] { openCertificateForm(); });
    inspection->setObjectName(QStringLiteral("F_CertificadoInspecao"));
    QAction* standalone = menu->addAction(QStringLiteral("Certificado Inspeção &Avulsa..."), this,
                                          [this] { openStandaloneCertificateForm(); });
    standalone->setObjectName(QStringLiteral("F_CertificadoInspecaoAvulsa"));
    // A form is offered while the library exports at least one of its layouts.
    LoadedLibrary* library = orderdesk();
    // Stays null without a usable library; the && below then disables both entries without asking
    // for layouts.
    const PluginLibrary* plugin = library ? library->library.get() : nullptr;
    inspection->setEnabled(plugin && !certificates::inspectionFormLayouts(plugin).isEmpty());
    standalone->setEnabled(plugin && !certificates::standaloneFormLayouts(plugin).isEmpty());
    for (QAction* action : {inspection, standalone}) {
        // Only disabled entries get a tip, and it tells a library that is not usable from one that
        // lacks the form's layouts.
        if (action->isEnabled()) continue;
        action->setStatusTip(plugin ? QStringLiteral("liborderdesk.so não exporta os layouts deste "
                                                     "formulário")
                                    : QStringLiteral("liborderdesk.so não foi carregada"));
    }
}

// Chooses between the two forms by looking the export name up in the standalone form's layouts;
// any other name goes to the inspection form. Returns null if the form could not be opened.
platform::ui::Form* MainWindow::openLayout(const QString& exportName) {
    const QVector<certificates::CertificateLayout> standaloneLayouts =
        certificates::standaloneFormLayouts(nullptr);
    const bool standalone = std::any_of(standaloneLayouts.cbegin(), standaloneLayouts.cend(),
                                        [&](const certificates::CertificateLayout& layout) {
                                            return layout.exportName == exportName;
                                        });
    if (standalone) {
        // The cast is valid because openStandaloneCertificateForm creates no other form type; it
        // returns the base type only for its callers' convenience.
        auto* form = static_cast<certificates::TF_CertificadoInspecaoAvulsa*>(
            openStandaloneCertificateForm());
        if (form) form->SelectLayout(exportName);
        return form;
    }
    auto* form = static_cast<certificates::TF_CertificadoInspecao*>(openCertificateForm());
    if (form) form->SelectLayout(exportName);
    return form;
}

// Replaces any earlier form with a new one, so each opening starts from fresh state and asks the
// plug-in for its layouts again. Pointers from an earlier call are invalid afterwards.
platform::ui::Form* MainWindow::openStandaloneCertificateForm() {
    LoadedLibrary* library = orderdesk();
    if (!library) return nullptr;
    if (standaloneForm_) {
        standaloneForm_->Free();
        // Cleared at once, so that if CreateForm throws, the method returns null and the
        // destructor does not free the old form twice.
        standaloneForm_ = nullptr;
    }
    PluginLibrary* plugin = library->library.get();
    try {
        // The lambda keeps the plug-in pointer and resolves an export by name when the form asks
        // for it, so the library must stay loaded as long as the form exists.
        standaloneForm_ = platform::ui::CreateForm<certificates::TF_CertificadoInspecaoAvulsa>(
            nullptr, session_.database(), certificates::standaloneFormLayouts(plugin),
            [plugin](const QString& name) { return certificates::printExportOf(plugin, name); });
        standaloneForm_->Show();
    } catch (const std::exception& error) {
        QMessageBox::critical(this, QStringLiteral("Certificado Inspeção Avulsa"),
                              QString::fromUtf8(error.what()));
    }
    return standaloneForm_;
}

// Works as openStandaloneCertificateForm does, with its own pointer, so both kinds of form can be
// open together.
platform::ui::Form* MainWindow::openCertificateForm() {
    LoadedLibrary* library = orderdesk();
    if (!library) return nullptr;
    if (certificateForm_) {
        // The old form is freed before the new one is created; there is at most one inspection
        // form at a time.
        certificateForm_->Free();
        certificateForm_ = nullptr;
    }
    PluginLibrary* plugin = library->library.get();
    try {
        certificateForm_ = platform::ui::CreateForm<certificates::TF_CertificadoInspecao>(
            nullptr, session_.database(), certificates::inspectionFormLayouts(plugin),
            [plugin](const QString& name) { return certificates::printExportOf(plugin, name); });
        certificateForm_->Show();
    } catch (const std::exception& error) {
        QMessageBox::critical(this, QStringLiteral("Certificado de Inspeção"),
                              QString::fromUtf8(error.what()));
    }
    return certificateForm_;
}

void MainWindow::buildStatusBar() {
    const HostSettings& settings = session_.settings();
    const QStringList parts = {
        QStringLiteral("Banco: %1").arg(session_.databaseFolder()),
        QStringLiteral("Usuário: %1").arg(settings.userName),
        QStringLiteral("Empresa: %1").arg(settings.company),
        QStringLiteral("Idioma: %1").arg(languageName(settings.language)),
    };
    for (const QString& part : parts) {
        auto* label = new QLabel(part, this);
        label->setObjectName(QStringLiteral("status"));
        // The first part, the database path, gets stretch 1 and takes the spare width; the others
        // get 0 and stay at their natural size. Comparing texts works because each part starts
        // with a different label.
        statusBar()->addPermanentWidget(label, part == parts.first() ? 1 : 0);
    }
}

// Searches the window's children recursively, which is needed because the actions belong to the
// menus. Takes an export name such as "ex_tipo_comissao", or that name plus kModeless for the
// modeless entry; an unknown name gives null.
QAction* MainWindow::exportAction(const QString& symbol) const {
    return findChild<QAction*>(symbol);
}

void MainWindow::reportStartupErrors() {
    for (const LoadedLibrary& library : session_.libraries()) {
        // Missing or unloadable libraries have no dbSyncError and appear only in the notes list.
        // Each box blocks until it is dismissed, so several failures are shown one after another.
        if (library.library && !library.dbSyncError.isEmpty())
            QMessageBox::critical(this, library.known->fileName(), library.dbSyncError);
    }
}

void MainWindow::runScreen(LoadedLibrary& library, const KnownExport& entry, bool modal) {
    if (!library.usable()) return;
    try {
        // A screen consumes the session rows only through DBSync; nothing to write here.
        if (library.library->callScreen(entry.symbol, modal) == ORVEK_FAILED)
            QMessageBox::critical(this, entry.caption, library.library->lastErrorText());
    } catch (const std::exception& error) {
        // Caught here so that an exception does not pass from the slot into Qt's event loop. A
        // failure reported by return code takes its text from the library instead.
        QMessageBox::critical(this, entry.caption, QString::fromStdString(error.what()));
    }
}

// Reuses an open console and brings it to the front. Closing deletes the widget, so the test
// relies on console_ being null again after that.
SqlConsole* MainWindow::openSqlConsole() {
    if (!console_) {
        console_ = new SqlConsole(session_.database(), this);
        console_->setAttribute(Qt::WA_DeleteOnClose);
    }
    console_->show();
    console_->raise();
    console_->activateWindow();
    return console_;
}

}  // namespace host
