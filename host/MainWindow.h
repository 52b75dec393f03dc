#pragma once

#include <QMainWindow>
#include <QPointer>

class QAction;
class QListWidget;

namespace host {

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

    // The menu entry of an export (nullptr when the catalog has none by that name).
    QAction* exportAction(const QString& symbol) const;
    // Shows DBSync failures of the start-up in message boxes.
    void reportStartupErrors();
    SqlConsole* openSqlConsole();

  private:
    void buildMenus();
    void buildLibraryMenu(LoadedLibrary& library);
    void buildStatusBar();
    void runScreen(LoadedLibrary& library, const KnownExport& entry);

    HostSession& session_;
    QListWidget* notes_;
    QPointer<SqlConsole> console_;
};

QString languageName(int language);

}  // namespace host
