// orvek-host: the stand-in host. Opens (creating it on first run) the sample database, connects
// as the configured user, loads the plug-in libraries, hands them the connection and offers
// their screens in menus.
//
//   orvek-host [--database DIR] [--settings FILE] [--libraries DIR] [--screenshot FILE]
//              [--standins]   (starts the NF-e middleware and card checkout on loopback)
//   orvek-host --print-certificate EXPORT --orders N[,N...] [--pdf FILE] [--text FILE] ...
//              (see host/certificates/CommandLinePrint.h; needs no display)

#include "host/HostSession.h"
#include "host/MainWindow.h"
#include "host/certificates/CommandLinePrint.h"
#include "platform/core/ProcessMemory.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <exception>

namespace {

bool displayAvailable() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

void printHowToRun() {
    std::fputs(
        "orvek-host needs a display and none is set (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM).\n"
        "Run it under a virtual X server:\n"
        "    xvfb-run -a bash scripts/run-host.sh\n"
        "or render the main window to a picture without a display:\n"
        "    QT_QPA_PLATFORM=offscreen orvek-host --screenshot host.png\n",
        stderr);
}

}  // namespace

int main(int argc, char** argv) {
    // Lists and reports read large results again and again.
    platform::core::keepFreedMemoryForReuse();
    const bool printMode = host::certificates::wantsCommandLinePrint(argc, argv);
    // The command-line print draws nothing on a screen.
    if (printMode && !displayAvailable()) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!displayAvailable()) {
        printHowToRun();
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvek-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in host of the Orvek libraries."));
    parser.addHelpOption();
    const QCommandLineOption databaseOption(QStringLiteral("database"),
                                            QStringLiteral("sample database folder"),
                                            QStringLiteral("DIR"));
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
                                            QStringLiteral("installation settings file"),
                                            QStringLiteral("FILE"));
    const QCommandLineOption librariesOption(QStringLiteral("libraries"),
                                             QStringLiteral("folder of the plug-in libraries"),
                                             QStringLiteral("DIR"));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"), QStringLiteral("render the main window to a PNG and exit"),
        QStringLiteral("FILE"));
    const QCommandLineOption standinsOption(
        QStringLiteral("standins"),
        QStringLiteral("start the NF-e middleware and the card checkout on loopback and point "
                       "the company's settings at them"));
    parser.addOptions(
        {databaseOption, settingsOption, librariesOption, screenshotOption, standinsOption});
    parser.addOptions(host::certificates::commandLinePrintOptions());
    parser.process(app);
    const bool screenshot = parser.isSet(screenshotOption);
    host::certificates::CommandLinePrint print;
    if (printMode) {
        QString error;
        if (!host::certificates::parseCommandLinePrint(parser, print, error)) {
            std::fprintf(stderr, "orvek-host: %s\n", qUtf8Printable(error));
            return 2;
        }
    }

    host::HostSession session({parser.value(settingsOption), parser.value(databaseOption),
                               parser.value(librariesOption)});
    try {
        session.open();
        session.loadLibraries();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvek-host: %s\n", error.what());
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
            for (const auto& library : session.libraries())
                std::fprintf(stderr, "%s\n", qUtf8Printable(library.note));
            window.show();
            QApplication::processEvents();
            if (!window.grab().save(parser.value(screenshotOption), "PNG")) {
                std::fprintf(stderr, "orvek-host: cannot write %s\n",
                             qUtf8Printable(parser.value(screenshotOption)));
                result = 1;
            }
        } else {
            window.show();
            QTimer::singleShot(0, &window, [&window] { window.reportStartupErrors(); });
            result = QApplication::exec();
        }
    }
    for (const QString& error : session.unloadLibraries())
        std::fprintf(stderr, "orvek-host: LibExit: %s\n", qUtf8Printable(error));
    session.close();
    return result;
}
