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

QProcessEnvironment cleanEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "HOSTDB_USER", "HOSTDB_PASSWORD",
          "HOSTDB_ROLE_PASSWORD", "ORVEK_HOST_LIBRARY_DIR", "ORVEK_HOST_COMPANY",
          "ORVEK_HOST_LANGUAGE", "ORVEK_SETTINGS"})
        env.remove(QString::fromLatin1(variable));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    return env;
}

struct HostRun {
    int exitCode = -1;
    QString errorOutput;
};

HostRun runHost(const QProcessEnvironment& env, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ORVEK_HOST_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(HostProgram, WithoutADisplayItSaysHowToRunIt) {
    QTemporaryDir home;
    const HostRun run = runHost(cleanEnvironment(home), {});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errorOutput.contains(QStringLiteral("xvfb-run -a bash scripts/run-host.sh")))
        << run.errorOutput.toStdString();
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("config/orvek-host/host.ini"))));
}

TEST(HostProgram, ScreenshotModeStartsOnAFreshInstallationAndRendersTheWindow) {
    QTemporaryDir home;
    QProcessEnvironment env = cleanEnvironment(home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString picture = home.filePath(QStringLiteral("host.png"));

    const HostRun first = runHost(env, {QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(first.exitCode, 0) << first.errorOutput.toStdString();
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("config/orvek-host/host.ini"))));
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("data/orvek-host/sampledb"))));
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 600);
    EXPECT_GE(image.height(), 400);
    EXPECT_GT(QFileInfo(picture).size(), 0);

    // A second start reuses the installation and another database folder can be chosen.
    const QString other = home.filePath(QStringLiteral("other-db"));
    const HostRun second = runHost(
        env, {QStringLiteral("--screenshot"), picture, QStringLiteral("--database"), other});
    ASSERT_EQ(second.exitCode, 0) << second.errorOutput.toStdString();
    EXPECT_TRUE(QFile::exists(other));
}

}  // namespace
