#pragma once

#include "platform/data/Database.h"
#include "platform/lang/GridLocalizer.h"
#include "platform/lang/LangDispatcher.h"
#include "platform/lang/QtTranslations.h"
#include "platform/ui/Component.h"

#include <QString>

namespace frame {

// The library's one data module: the database component every query of the library names
// ("Data_Base"), the interface-language dispatcher the base forms and Qt's own texts follow,
// and the grid toolkit's localizer.
class TDataModule_Library : public platform::ui::Component {
  public:
    explicit TDataModule_Library(platform::ui::Component* owner);
    ~TDataModule_Library() override;

    QString ClassName() const override { return QStringLiteral("TDataModule_Library"); }

    platform::data::Database Database1;
    platform::lang::LangDispatcher siLangDispatcher_Main;
    platform::lang::GridLocalizer cxLocalizer;
    // Qt's own texts (print and file dialogs, context menus) follow the interface language.
    platform::lang::QtTranslations qtTranslations;

    // Loads the grid toolkit's translation file when the host executable's folder has one.
    void DataModuleCreate(platform::ui::Component* sender);
    // Runs when Database1 opens a connection of its own (never when it adopts the host's).
    void Database1AfterConnect(platform::data::Database& database);

    // The folder DataModuleCreate looks in: the host executable's.
    static QString HostExecutableFolder();
};

// The library's data module from start-up (IniciaBiblioteca) to shut-down (LibExit); nullptr
// before and after.
extern TDataModule_Library* DataModule_Library;

// What screens and routines reach through the started library's data module: the module, its
// connection and the library's interface language. Each is nullptr outside a started library (a
// form made without one follows no language and borrows no connection settings).
TDataModule_Library* libraryDataModule();
platform::data::Database* libraryDatabase();
platform::lang::LangDispatcher* libraryLanguage();

// What every connection the library opens itself does right after connecting: enables the
// database role ORVEK_USER with the installation's role password and sets the session's formats.
void HabilitaPapelESessao(platform::data::Database& database);

// The parameter lines Database1 carries before the host hands its own over: the driver's
// defaults plus the installation's server, user and password (when configured).
QStringList DesignTimeParameters();

}  // namespace frame
