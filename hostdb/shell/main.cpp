// hostdb-sql: an interactive SQL shell on an embedded host database directory.
//
//   hostdb-sql DIR [--user NAME] [--create-sample [--settings FILE]]
//
// The user comes from --user or HOSTDB_USER; the password from HOSTDB_PASSWORD or, when
// that is unset, from a prompt that does not echo. It is never printed or logged.
// --create-sample first makes DIR a sample database (users and role password from the
// settings file and the environment, see SampleSettings); without it DIR must hold a database.
// Statements end with ";" at the end of a line or with a line holding only "/" (blocks end
// only with "/"). Changes wait in a transaction, as in Oracle's own shell: COMMIT keeps them,
// ROLLBACK undoes them, and leaving ("exit", "quit" or the end of the input) commits them.

#include "hostdb/core/OracleError.h"
#include "hostdb/engine/Connection.h"
#include "hostdb/engine/Database.h"
#include "hostdb/engine/SqlScript.h"
#include "hostdb/schema/SampleDatabase.h"
#include "hostdb/shell/ResultTable.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

QString readPasswordWithoutEcho(const QString& prompt) {
    std::cerr << prompt.toStdString() << std::flush;
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::cerr << '\n';
    }
    return QString::fromStdString(line);
}

// What a statement that returns no rows reports.
QString doneMessage(const QString& statement, const hostdb::ResultSet& result) {
    static const QRegularExpression commit(QStringLiteral("^\\s*COMMIT\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rollback(QStringLiteral("^\\s*ROLLBACK\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (commit.match(statement).hasMatch()) return QStringLiteral("Commit complete.");
    if (rollback.match(statement).hasMatch()) return QStringLiteral("Rollback complete.");
    if (result.rowsAffected > 0)
        return QStringLiteral("%1 row(s) affected.").arg(result.rowsAffected);
    return QStringLiteral("Statement processed.");
}

// Runs one statement inside the session's transaction: a change stays pending until COMMIT or
// ROLLBACK; a query alone leaves no transaction open, so the next one sees other sessions'
// commits.
void runStatement(hostdb::Connection& connection, const QString& statement, QTextStream& out) {
    const bool began = !connection.inTransaction();
    try {
        if (began) connection.beginTransaction();
        hostdb::Binds binds;
        const hostdb::ResultSet result = connection.run(statement, binds);
        if (!result.columns.isEmpty()) {
            if (began && connection.inTransaction()) connection.commit();
            out << hostdb::formatResultTable(result);
        } else {
            out << doneMessage(statement, result) << '\n';
        }
    } catch (const hostdb::OracleError& error) {
        // A failed statement changed nothing; a transaction it alone opened ends here.
        if (began && connection.inTransaction()) connection.rollback();
        out << error.text() << '\n';
    }
    out.flush();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hostdb-sql"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("SQL shell on an embedded host database."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("database directory"));
    const QCommandLineOption userOption(QStringLiteral("user"), QStringLiteral("database user"),
                                        QStringLiteral("NAME"));
    const QCommandLineOption createOption(QStringLiteral("create-sample"),
                                          QStringLiteral("create the sample database first"));
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
                                            QStringLiteral("settings file of the sample database"),
                                            QStringLiteral("FILE"));
    parser.addOptions({userOption, createOption, settingsOption});
    parser.process(app);
    if (parser.positionalArguments().size() != 1) parser.showHelp(1);
    const QString directory = parser.positionalArguments().first();

    QTextStream out(stdout);
    try {
        const hostdb::SampleSettings settings =
            hostdb::SampleSettings::load(parser.value(settingsOption));
        if (parser.isSet(createOption)) {
            const bool created = hostdb::createSampleDatabase(directory, settings);
            out << (created ? "Sample database created.\n" : "Sample database already present.\n");
            out.flush();
        } else if (!hostdb::Database::exists(directory)) {
            std::cerr << "no database at " << directory.toStdString()
                      << "; use --create-sample to make one\n";
            return 1;
        }
        QString user = parser.value(userOption);
        if (user.isEmpty()) user = qEnvironmentVariable("HOSTDB_USER");
        if (user.isEmpty() && !settings.users.isEmpty()) user = settings.users.first().name;
        if (user.isEmpty()) {
            std::cerr << "No user: pass --user or set HOSTDB_USER.\n";
            return 2;
        }
        QString password = qEnvironmentVariable("HOSTDB_PASSWORD");
        if (password.isEmpty()) {
            for (const auto& known : settings.users) {
                if (known.name.compare(user, Qt::CaseInsensitive) == 0) password = known.password;
            }
        }
        if (password.isEmpty()) password = readPasswordWithoutEcho(QStringLiteral("Password: "));
        auto connection = hostdb::Connection::open(directory, user, password);
        password.fill(QLatin1Char(' '));
        // The role the host enables, when the installation's settings hold its password.
        const QString role = QString::fromLatin1(hostdb::kUserRole);
        if (!settings.rolePassword.isEmpty() &&
            connection->database().isRoleGranted(connection->state().userName, role))
            connection->enableRole(role, settings.rolePassword);

        const bool interactive = isatty(STDIN_FILENO);
        hostdb::SqlScript script;
        int lineNumber = 1;
        std::string line;
        for (;;) {
            if (interactive) {
                std::cout << (lineNumber == 1 ? std::string("SQL> ")
                                              : std::to_string(lineNumber) + "  ")
                          << std::flush;
            }
            if (!std::getline(std::cin, line)) break;
            const QString text = QString::fromStdString(line);
            if (!script.pending()) {
                const QString word = text.trimmed().toLower();
                if (word == QLatin1String("exit") || word == QLatin1String("quit") ||
                    word == QLatin1String("exit;") || word == QLatin1String("quit;")) {
                    break;
                }
            }
            if (script.addLine(text)) {
                runStatement(*connection, script.take(), out);
                lineNumber = 1;
            } else {
                lineNumber = script.pending() ? lineNumber + 1 : 1;
            }
        }
        if (script.pending()) runStatement(*connection, script.take(), out);
        // Leaving keeps the pending changes, as Oracle's shell does.
        if (connection->inTransaction()) connection->commit();
    } catch (const hostdb::OracleError& error) {
        std::cerr << error.text().toStdString() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
