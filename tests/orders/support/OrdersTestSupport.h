#pragma once

#include "FrameTestSupport.h"

#include <QString>

namespace orders::test {

// The library started on a fresh sample database, handed the host's connection with the
// parameter lines a host writes (server, user, password, driver), so that the library's own
// further connections can log on too.
class OrdersTest : public frame::test::FrameTest {
  protected:
    void SetUp() override;
    // The embedded database's own session (rows made here are committed at once).
    hostdb::Session& sess();
};

// Compares with tests/orders/golden/<name>.txt; with ORVEK_UPDATE_GOLDEN=1 in the
// environment, writes the file instead.
void ExpectGolden(const QString& name, const QString& text);

}  // namespace orders::test
