/*
 * Sets up the connection that the library's queries share and prepares each session opened on it.
 * The constructor gives Database1 its driver and parameters and binds the after-connect event,
 * then picks the interface language and loads the grid's texts. When a connection opens, the event
 * enables the role, sets the session's formats and then selects the company, in that order. The
 * free functions at the top reach the module through one global pointer and answer nullptr while
 * it is unset.
 */
#include "frame/datamodule/DataModuleLibrary.h"

#include "frame/datamodule/LibraryQuery.h"
#include "frame/settings/InstallationSettings.h"
#include "platform/core/Conversions.h"
#include "platform/data/DataErrors.h"
#include "platform/ui/Application.h"
#include "platform/ui/Create.h"

#include <QCoreApplication>

#include <exception>

namespace frame {

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// The role password enters the SET ROLE text as a quoted password, so it must not be able to
// end the quotes or the statement.
QString quotedRolePassword(const QString& password) {
    // An empty password stops here with a message that names the setting, before any statement is
    // sent.
    if (password.isEmpty())
        throw platform::data::DataSetError(
            QStringLiteral("A senha do papel ORVEK_USER não está configurada nesta instalação."));
    // Characters are refused, not escaped: the double quote and everything below code 32, such as
    // tab and line feed. A space is code 32 and passes.
    for (const QChar ch : password) {
        if (ch == QLatin1Char('"') || ch.unicode() < 32)
            throw platform::data::DataSetError(QStringLiteral(
                "A senha configurada do papel ORVEK_USER contém caracteres não permitidos."));
    }
    return QLatin1Char('"') + password + QLatin1Char('"');
}

}  // namespace

TDataModule_Library* libraryDataModule() {
    return DataModule_Library;
}

// The result points at a member of the module, so it must not be kept beyond the module's
// lifetime.
platform::data::Database* libraryDatabase() {
    return DataModule_Library ? &DataModule_Library->Database1 : nullptr;
}

platform::lang::LangDispatcher* libraryLanguage() {
    return DataModule_Library ? &DataModule_Library->siLangDispatcher_Main : nullptr;
}

QStringList DesignTimeParameters() {
    QStringList lines = {
        QStringLiteral("NET PROTOCOL=TNS"),  QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("ENABLE BCD=FALSE"),  QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
    // A setting that is not configured adds no line at all, so the list never carries an empty
    // entry such as "SERVER NAME=".
    const InstallationSettings settings = InstallationSettings::Load();
    if (!settings.driverName.isEmpty())
        lines << QStringLiteral("DRIVER NAME=") + settings.driverName;
    if (!settings.serverName.isEmpty())
        lines << QStringLiteral("SERVER NAME=") + settings.serverName;
    if (!settings.userName.isEmpty()) lines << QStringLiteral("USER NAME=") + settings.userName;
    if (!settings.password.isEmpty()) lines << QStringLiteral("PASSWORD=") + settings.password;
    return lines;
}

TDataModule_Library::TDataModule_Library(platform::ui::Component* owner)
    : platform::ui::Component(owner), Database1(kLibraryDatabaseName) {
    SetName(QStringLiteral("DataModule_Library"));
    Database1.SetDriverName(QStringLiteral("QOCI"));
    Database1.SetParams(DesignTimeParameters());
    // Bound before anything can connect; a session opened without this handler would have no role,
    // formats or company.
    platform::ui::bindEvent(Database1.AfterConnect, this,
                            &TDataModule_Library::Database1AfterConnect);
    siLangDispatcher_Main.SetActiveLanguage(platform::lang::Portuguese);
    qtTranslations.Follow(siLangDispatcher_Main);
    DataModuleCreate(this);
}

TDataModule_Library::~TDataModule_Library() {
    // Releases an adopted connection without closing the host's.
    Database1.Close();
}

QString TDataModule_Library::HostExecutableFolder() {
    return QCoreApplication::applicationDirPath();
}

// Runs inside the constructor, so an exception that escaped from here would stop the module from
// being created.
void TDataModule_Library::DataModuleCreate(platform::ui::Component*) {
    try {
        cxLocalizer.LoadTranslationFile(HostExecutableFolder());
    } catch (...) {
        // A broken translation file is reported; the grid keeps its built-in texts.
        platform::ui::Application().HandleException(std::current_exception());
    }
}

// The query is tied to the database passed in and not to the library's own name, so any connection
// can be prepared. SET ROLE takes no bind variables, which is why the password becomes part of the
// text. The role comes first so that its privileges are active for the block that follows.
void HabilitaPapelESessao(platform::data::Database& database) {
    platform::data::Query query;
    query.SetDatabaseName(database.DatabaseName());
    query.SetDatabase(&database);

    query.SQL().Add(QStringLiteral("SET ROLE ORVEK_USER IDENTIFIED BY ") +
                    quotedRolePassword(InstallationSettings::Load().rolePassword));
    query.ExecSQL();

    // Add appends, so without the clear the block would be joined to the SET ROLE text.
    query.SQL().Clear();
    query.SQL().Add(QStringLiteral("BEGIN ORVEK.SET_NLS_PARAMETERS; END;"));
    query.ExecSQL();
}

void TDataModule_Library::Database1AfterConnect(platform::data::Database& database) {
    HabilitaPapelESessao(database);

    platform::data::Query query;
    query.SetDatabaseName(database.DatabaseName());
    query.SetDatabase(&database);
    query.SQL().Add(QStringLiteral("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); END;"));
    // Read back from the connection's own parameters. "DEFAULT COMPANY=1" gives 1, and a missing
    // or non-numeric value falls back to 1 as well.
    const QString company = database.Params().Values(QStringLiteral("DEFAULT COMPANY"));
    query.ParamByName(QStringLiteral("empresa"))
        .SetAsFloat(platform::core::StrToFloatDef(company, 1));
    query.ExecSQL();
}

}  // namespace frame
