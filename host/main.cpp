// orvek-host: the stand-in host. Opens (creating it on first run) the sample database, connects
// as the configured user, loads the plug-in libraries, hands them the connection and offers
// their screens in menus.
//
//   orvek-host [--database DIR] [--settings FILE] [--libraries DIR] [--screenshot FILE]
//              [--reset-passwords] [--qt-messages]
//              [--standins]   (starts the NF-e middleware and card checkout on loopback)
//   orvek-host --print-certificate EXPORT --orders N[,N...] [--pdf FILE] [--text FILE] ...
//              (see host/certificates/CommandLinePrint.h; needs no display)
//
// Exit status: 0 done, 1 a failure (the database, a library, a print), 2 a wrong command line.
// Messages are in Portuguese; Qt's own log lines stay off the terminal unless --qt-messages
// (or Qt's logging rules) ask for them.

#include "host/HostSession.h"
#include "host/MainWindow.h"
#include "host/certificates/CommandLinePrint.h"
#include "platform/core/ProcessMemory.h"
#include "platform/lang/QtTranslations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

bool displayAvailable() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

void printHowToRun() {
    std::fputs(
        "orvek-host precisa de uma tela e nenhuma está definida (DISPLAY, WAYLAND_DISPLAY,\n"
        "QT_QPA_PLATFORM). Rode-o num servidor X virtual:\n"
        "    xvfb-run -a bash scripts/run-host.sh\n"
        "ou grave a janela principal numa imagem, sem tela:\n"
        "    QT_QPA_PLATFORM=offscreen orvek-host --screenshot host.png\n",
        stderr);
}

void say(const QString& text) {
    std::fprintf(stderr, "orvek-host: %s\n", qUtf8Printable(text));
}

bool hasArgument(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

// Qt's own log lines (platform plug-ins, runtime folders, fonts) are no news for the user of
// the host: they reach the terminal only when asked for. Fatal errors always do.
bool showQtMessages = false;
void filterQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (!showQtMessages && type != QtFatalMsg && type != QtCriticalMsg) return;
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

}  // namespace

int main(int argc, char** argv) {
    // Lists and reports read large results again and again.
    platform::core::keepFreedMemoryForReuse();
    showQtMessages = hasArgument(argc, argv, "--qt-messages") ||
                     qEnvironmentVariableIsSet("QT_LOGGING_RULES") ||
                     qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS");
    qInstallMessageHandler(filterQtMessages);
    const bool printMode = host::certificates::wantsCommandLinePrint(argc, argv);
    // The command-line print draws nothing on a screen.
    if (printMode && !displayAvailable()) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!displayAvailable()) {
        printHowToRun();
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvek-host"));
    // The host speaks Portuguese, Qt's own texts too (the libraries follow their language).
    platform::lang::QtTranslations qtTexts;
    qtTexts.Apply(platform::lang::Portuguese);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Host de demonstração das bibliotecas Orvek."));
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("mostra esta ajuda"));
    const QCommandLineOption databaseOption(QStringLiteral("database"),
                                            QStringLiteral("pasta do banco de dados de exemplo"),
                                            QStringLiteral("PASTA"));
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
                                            QStringLiteral("arquivo de configuração da instalação"),
                                            QStringLiteral("ARQUIVO"));
    const QCommandLineOption librariesOption(QStringLiteral("libraries"),
                                             QStringLiteral("pasta das bibliotecas"),
                                             QStringLiteral("PASTA"));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"), QStringLiteral("grava a janela principal num PNG e sai"),
        QStringLiteral("ARQUIVO"));
    const QCommandLineOption resetPasswordsOption(
        QStringLiteral("reset-passwords"),
        QStringLiteral("define as senhas dos usuários e do papel do banco de dados existente com "
                       "as do arquivo de configuração"));
    const QCommandLineOption qtMessagesOption(
        QStringLiteral("qt-messages"), QStringLiteral("mostra as mensagens do Qt no terminal"));
    const QCommandLineOption standinsOption(
        QStringLiteral("standins"),
        QStringLiteral("inicia o middleware da NF-e e o checkout de cartões em loopback e aponta "
                       "as configurações da empresa para eles"));
    parser.addOptions({helpOption, databaseOption, settingsOption, librariesOption,
                       screenshotOption, resetPasswordsOption, qtMessagesOption, standinsOption});
    parser.addOptions(host::certificates::commandLinePrintOptions());
    if (!parser.parse(QCoreApplication::arguments())) {
        const QStringList unknown = parser.unknownOptionNames();
        say(unknown.isEmpty()
                ? parser.errorText()
                : QStringLiteral("opção desconhecida: %1")
                      .arg(unknown.first().size() == 1 ? QStringLiteral("-") + unknown.first()
                                                       : QStringLiteral("--") + unknown.first()));
        say(QStringLiteral("use --help para ver as opções"));
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        say(QStringLiteral("argumento inesperado: %1").arg(parser.positionalArguments().first()));
        return 2;
    }
    if (parser.isSet(helpOption)) {
        std::fputs(qUtf8Printable(parser.helpText()), stdout);
        return 0;
    }
    const bool screenshot = parser.isSet(screenshotOption);
    host::certificates::CommandLinePrint print;
    if (printMode) {
        QString error;
        if (!host::certificates::parseCommandLinePrint(parser, print, error)) {
            say(error);
            return 2;
        }
    }

    host::HostSession session({parser.value(settingsOption), parser.value(databaseOption),
                               parser.value(librariesOption), parser.isSet(resetPasswordsOption)});
    try {
        session.open();
        session.loadLibraries();
    } catch (const std::exception& error) {
        say(QString::fromUtf8(error.what()));
        if (!screenshot && !printMode)
            QMessageBox::critical(nullptr, QStringLiteral("Orvek"),
                                  QString::fromUtf8(error.what()));
        return 1;
    }

    int result = 0;
    if (printMode) {
        result = host::certificates::runCommandLinePrint(session, print);
    } else {
        host::MainWindow window(session);
        if (parser.isSet(standinsOption) && !window.startOutsideServices()) result = 1;
        if (screenshot) {
            for (const auto& library : session.libraries()) say(library.note);
            window.show();
            QApplication::processEvents();
            if (!window.grab().save(parser.value(screenshotOption), "PNG")) {
                say(QStringLiteral("não foi possível gravar %1")
                        .arg(parser.value(screenshotOption)));
                result = 1;
            }
        } else {
            window.show();
            QTimer::singleShot(0, &window, [&window] { window.reportStartupErrors(); });
            result = QApplication::exec();
        }
    }
    for (const QString& error : session.unloadLibraries())
        say(QStringLiteral("LibExit: %1").arg(error));
    session.close();
    return result;
}
