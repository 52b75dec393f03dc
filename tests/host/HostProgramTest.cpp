// The orvek-host program as a person starts it: without a display it says how to run it; with
// --screenshot it starts on a fresh installation (created in the per-user folders) and renders
// its main window.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Copies the test process's own environment, then removes what could give the program a display or
// override its settings. QProcessEnvironment is a value, so the test process itself stays
// unchanged and a test can insert more variables into the copy.
QProcessEnvironment cleanEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "HOSTDB_USER", "HOSTDB_PASSWORD",
          "HOSTDB_ROLE_PASSWORD", "ORVEK_HOST_LIBRARY_DIR", "ORVEK_HOST_COMPANY",
          "ORVEK_HOST_LANGUAGE", "ORVEK_SETTINGS"})
        env.remove(QString::fromLatin1(variable));
    // With both XDG folders inside the temporary folder, the program's host.ini and sample
    // database land there and vanish with it, instead of touching the real user's installation.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    return env;
}

struct HostRun {
    // Stays apart from every status the tests expect: -1 matches neither 0 nor 2, so a crash
    // cannot pass for a clean end or for a refused command line.
    int exitCode = -1;
    QString errorOutput;
};

// Runs the program to its end and only then reads its error output, so the text is complete. The
// check inside is an EXPECT because gtest's ASSERT macros need a function that returns void.
HostRun runHost(const QProcessEnvironment& env, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ORVEK_HOST_PROGRAM), arguments);
    // False after two minutes without an end, and also when the program could not be started.
    EXPECT_TRUE(process.waitForFinished(120000));
    // QProcess's exit code means something only after a normal exit, so a crash is reported as -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(HostProgram, WithoutADisplayItSaysHowToRunIt) {
    QTemporaryDir home;
    // cleanEnvironment removed the display variables and QT_QPA_PLATFORM, and none is put back
    // here, so the program finds no display to use.
    const HostRun run = runHost(cleanEnvironment(home), {});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errorOutput.contains(QStringLiteral("xvfb-run -a bash scripts/run-host.sh")))
        << run.errorOutput.toStdString();
    // The refusal has to come before the settings are written: a start that could not show a
    // window leaves no installation behind.
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("config/orvek-host/host.ini"))));
}

TEST(HostProgram, ScreenshotModeStartsOnAFreshInstallationAndRendersTheWindow) {
    QTemporaryDir home;
    QProcessEnvironment env = cleanEnvironment(home);
    // Qt's offscreen platform draws into memory, so the window can be rendered on a machine
    // without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString picture = home.filePath(QStringLiteral("host.png"));

    const HostRun first = runHost(env, {QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(first.exitCode, 0) << first.errorOutput.toStdString();
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("config/orvek-host/host.ini"))));
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("data/orvek-host/sampledb"))));
    const QImage image(picture);
    // QImage is null when the file is missing or cannot be decoded, so this asks for a real
    // picture and not just a file. The size checks below depend on it.
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 600);
    EXPECT_GE(image.height(), 400);
    EXPECT_GT(QFileInfo(picture).size(), 0);

    // Qt's own log lines (runtime folders, the platform plug-in) stay off the terminal.
    for (const QString& line : first.errorOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        EXPECT_TRUE(line.startsWith(QStringLiteral("orvek-host: "))) << line.toStdString();

    // A second start reuses the installation and another database folder can be chosen.
    const QString other = home.filePath(QStringLiteral("other-db"));
    // The same environment leads to the same XDG folders, so this start finds the host.ini of the
    // first one. Only the database folder differs, which means that a new database is created
    // beside existing settings.
    const HostRun second = runHost(
        env, {QStringLiteral("--screenshot"), picture, QStringLiteral("--database"), other});
    ASSERT_EQ(second.exitCode, 0) << second.errorOutput.toStdString();
    EXPECT_TRUE(QFile::exists(other));
}

TEST(HostProgram, AnUnknownOptionEndsWithStatusTwoAndSaysWhich) {
    QTemporaryDir home;
    QProcessEnvironment env = cleanEnvironment(home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The reason is the expected beginning of the error output. It also serves as the trace label,
    // so a failure names its case.
    struct Case {
        QStringList arguments;
        const char* reason;
    };
    // Covers a long and a short unknown option, an option without its value, and a stray argument.
    // For the missing value only the program's prefix is compared, which leaves the wording of the
    // rest free.
    const Case cases[] = {
        {{QStringLiteral("--nao-existe")}, "orvek-host: opção desconhecida: --nao-existe"},
        {{QStringLiteral("-x")}, "orvek-host: opção desconhecida: -x"},
        {{QStringLiteral("--database")}, "orvek-host: "},
        {{QStringLiteral("sobrando")}, "orvek-host: argumento inesperado: sobrando"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const HostRun run = runHost(env, c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        // Compared from the first character, so no log line may come before the reason.
        EXPECT_TRUE(run.errorOutput.startsWith(QString::fromUtf8(c.reason)))
            << run.errorOutput.toStdString();
        // The hint about --help is required for the option errors only. For "argumento inesperado:
        // sobrando" the second operand is true, so that case passes with or without the hint.
        EXPECT_TRUE(run.errorOutput.contains(QStringLiteral("use --help para ver as opções")) ||
                    QString::fromUtf8(c.reason).contains(QStringLiteral("argumento")))
            << run.errorOutput.toStdString();
    }
    // Nothing was set up for a refused command line.
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("config/orvek-host/host.ini"))));
}

TEST(HostProgram, HelpListsTheOptionsInPortuguese) {
    QTemporaryDir home;
    QProcessEnvironment env = cleanEnvironment(home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(env);
    // Started directly and not through runHost, because the help goes to standard output and
    // runHost returns only the error output.
    process.start(QStringLiteral(ORVEK_HOST_PROGRAM), {QStringLiteral("--help")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    // Descriptions wrap at the terminal's width: compared with the spacing collapsed.
    const QString words = help.simplified();
    for (const char* text : {"--reset-passwords", "--qt-messages", "--print-certificate",
                             "pasta do banco de dados de exemplo", "mostra esta ajuda"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(text))) << text << "\n" << help.toStdString();
}

}  // namespace
