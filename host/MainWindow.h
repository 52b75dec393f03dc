#pragma once

#include <QMainWindow>
#include <QPointer>

#include <memory>

class QAction;
class QListWidget;

namespace platform::ui {
class Form;
}

namespace host {

namespace standins {
class OutsideServices;
}

class HostSession;
class SqlConsole;
struct KnownExport;
struct LoadedLibrary;

// The stand-in host's main window: one menu per library with what it exports (entries the
// loaded library lacks are disabled), the SQL console, and a status bar with the database
// folder, user, company and language.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(HostSession& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The menu entry of an export (nullptr when the catalog has none by that name); a screen's
    // modeless entry is the one named after the symbol with kModeless after it.
    QAction* exportAction(const QString& symbol) const;
    static constexpr const char* kModeless = ":naomodal";
    // Shows DBSync failures of the start-up in message boxes.
    void reportStartupErrors();
    SqlConsole* openSqlConsole();
    // The inspection-certificate form on the host's connection (a new one each time; the
    // previous one is closed). nullptr when orderdesk is not loaded.
    platform::ui::Form* openCertificateForm();
    // The standalone-certificate form, likewise.
    platform::ui::Form* openStandaloneCertificateForm();
    // Starts the NF-e middleware and the card checkout on loopback and points the company's
    // settings at them; false (after telling the user) when that failed.
    bool startOutsideServices();
    standins::OutsideServices* outsideServices() const { return services_.get(); }
    // The form that prints a layout (an export of orderdesk), opened with the layout chosen.
    platform::ui::Form* openLayout(const QString& exportName);
    // The certificate forms open now (nullptr when none).
    platform::ui::Form* certificateForm() const { return certificateForm_; }
    platform::ui::Form* standaloneForm() const { return standaloneForm_; }

  private:
    void buildMenus();
    void buildLibraryMenu(LoadedLibrary& library);
    void buildStatusBar();
    void buildCertificateMenu();
    LoadedLibrary* orderdesk();
    void runScreen(LoadedLibrary& library, const KnownExport& entry, bool modal);

    HostSession& session_;
    QListWidget* notes_;
    QPointer<SqlConsole> console_;
    platform::ui::Form* certificateForm_ = nullptr;
    platform::ui::Form* standaloneForm_ = nullptr;
    std::unique_ptr<standins::OutsideServices> services_;
    QAction* servicesAction_ = nullptr;
};

QString languageName(int language);

}  // namespace host
