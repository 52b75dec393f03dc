#include "hostdb/fuzz/FuzzTargets.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace hostdb::fuzz {
namespace {

// Runs every input kept for `target` through `entry`; returns how many ran.
int runKeptInputs(const char* target, const std::function<void(const QByteArray&)>& entry) {
    const QDir folder(
        QDir(QStringLiteral(HOSTDB_FUZZ_REGRESSIONS)).filePath(QLatin1String(target)));
    int count = 0;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        SCOPED_TRACE(name.toStdString());
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_NO_THROW(entry(file.readAll()));
        ++count;
    }
    return count;
}

TEST(FuzzRegressionTest, KeptInputsRunWithoutFault) {
    EXPECT_GT(runKeptInputs("translator", translateText), 0);
    EXPECT_GT(runKeptInputs("block_parser", parseBlockText), 0);
    EXPECT_GT(runKeptInputs("masks", applyMasks), 0);
    runKeptInputs("functions", callFunction);
}

// Every function with no argument up to five arguments of every kind, each holding "12" or
// nothing (an empty text, an empty blob): the dispatcher refuses a wrong count with an error,
// never reads past the arguments it got, and no function reads a value that is not there.
TEST(FuzzRegressionTest, EveryFunctionWithAnyArgumentsAnswers) {
    for (const char* content : {"12", ""}) {
        for (int function = 0; function < 256; ++function) {
            for (int count = 0; count < 6; ++count) {
                for (char type = 0; type < 6; ++type) {
                    QByteArray input;
                    input.append(static_cast<char>(function)).append(static_cast<char>(count));
                    for (int a = 0; a < count; ++a)
                        input.append(type).append(content).append('\xff');
                    EXPECT_NO_THROW(callFunction(input));
                }
            }
        }
    }
}

}  // namespace
}  // namespace hostdb::fuzz
