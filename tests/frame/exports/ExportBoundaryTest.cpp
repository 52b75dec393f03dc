/*
 * Pins down how RunExport reports whatever happens inside a callable: as a status, with the text
 * left for LastErrorTextUtf8 to return. A table of outcomes covers success, a silent abort,
 * library and standard exceptions, and a thrown value that is no exception class. The text
 * outlives the call, so a separate test checks that a later success clears it. The last test sends
 * a real failing query through the same boundary.
 */
#include "FrameTestSupport.h"
#include "frame/exports/ExportBoundary.h"
#include "libs/assembly/LibraryStartup.h"
#include "platform/core/Exception.h"
#include "platform/data/DataErrors.h"
#include "platform/data/Query.h"
#include "platform/ui/Abort.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace frame {
namespace {

TEST(RunExport, TurnsEveryOutcomeIntoAStatusAndText) {
    struct Case {
        const char* title;
        std::function<void()> body;
        OrvekStatus status;
        QString text;
    };
    // An abort has its own status and no text, since the user is not meant to see a message. The
    // thrown int reaches the fallback, where no message can be read from the value and a fixed
    // text is used.
    const std::vector<Case> cases = {
        {"success", [] {}, ORVEK_OK, QString()},
        {"silent abort", [] { platform::ui::Abort(); }, ORVEK_ABORTED, QString()},
        {"database error keeps its code",
         [] {
             throw platform::data::DatabaseError(QStringLiteral("20001"),
                                                 QStringLiteral("ORA-20001: Pedido já fechado"));
         },
         ORVEK_FAILED, QStringLiteral("ORA-20001: Pedido já fechado")},
        {"platform error",
         [] { throw platform::core::EConvertError(QStringLiteral("'abc' inválido")); },
         ORVEK_FAILED, QStringLiteral("'abc' inválido")},
        {"standard error", [] { throw std::runtime_error("disk full"); }, ORVEK_FAILED,
         QStringLiteral("disk full")},
        {"anything else", [] { throw 42; }, ORVEK_FAILED, QStringLiteral("Unknown error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(RunExport(c.body), c.status);
        // The text crosses the boundary as UTF-8, so it is decoded before comparing; "já" and
        // "inválido" would differ otherwise.
        EXPECT_EQ(QString::fromUtf8(LastErrorTextUtf8()), c.text);
    }
}

TEST(RunExport, ASuccessfulCallClearsTheLastError) {
    EXPECT_EQ(RunExport([] { throw std::runtime_error("x"); }), ORVEK_FAILED);
    // Makes sure there is a text to clear; without this the final check could pass on a text that
    // was never set.
    EXPECT_STRNE(LastErrorTextUtf8(), "");
    EXPECT_EQ(RunExport([] {}), ORVEK_OK);
    EXPECT_STREQ(LastErrorTextUtf8(), "");
}

// A fixture just for the test that needs a database; the others run as plain tests without one.
class ExportBoundaryOnHostDb : public test::FrameTest {};

TEST_F(ExportBoundaryOnHostDb, ADatabaseErrorReachesTheHostWithItsOracleText) {
    handOver();
    const OrvekStatus status = RunExport([] {
        platform::data::Query query;
        query.SetDatabaseName(QStringLiteral("Data_Base"));
        query.SQL().Add(QStringLiteral("SELECT * FROM ORVEK.TABELA_QUE_NAO_EXISTE"));
        query.Open();
    });
    EXPECT_EQ(status, ORVEK_FAILED);
    // Compares the prefix alone, as the rest of the message may vary. ORA-00942 is Oracle's error
    // for a table or view that does not exist.
    EXPECT_TRUE(QString::fromUtf8(LastErrorTextUtf8()).startsWith(QStringLiteral("ORA-00942: ")))
        << LastErrorTextUtf8();
}

}  // namespace
}  // namespace frame
