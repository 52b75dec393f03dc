#pragma once

#include "TestDatabase.h"
#include "libs/assembly/LibraryStartup.h"
#include "platform/ui/testing/DialogScript.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>
#include <span>

namespace frame::test {

// A fresh sample database, the host's open connection to it (as the stand-in host has one),
// the library started on it, and a dialog script that fails the test on any dialog it does
// not expect. Tears the library down and checks that the host's connection is still open.
class FrameTest : public ::testing::Test {
  protected:
    FrameTest();
    ~FrameTest() override;

    void SetUp() override;
    void TearDown() override;

    // What the host writes before DBSync: a row of ORVEK.ORVEK_SESSION on its connection.
    void addSessionRow(const QString& name, const QVariant& nValue, const QVariant& cValue);
    // Runs a statement on the host's connection (fails the test on error).
    void hostExec(const QString& sql, const QVariantList& binds = {});
    // The first column of the first row of a query on the host's connection (invalid when no
    // row; fails the test on error).
    QVariant hostScalar(const QString& sql, const QVariantList& binds = {});
    // Starts the library (order entry's start-up, or the one of the list given) and hands it the
    // host's connection.
    void handOver();
    void handOver(std::span<const frame::ObjetoInicial> objetos);

    hostdb::test::TestDatabase db;
    QSqlDatabase host;
    std::unique_ptr<platform::ui::testing::DialogScript> dialogs;
};

}  // namespace frame::test
