/*
 * Registers a digit filter and three replication mode routines as lambdas in the registry. The
 * filter works on its argument alone, while the replication routines share one flag in the
 * session's packageState, so a mode set by one call is seen by later calls in the same session and
 * by no other session.
 */
#include "hostdb/packages/GeneralPackages.h"

#include "hostdb/core/PackageRegistry.h"
#include "hostdb/core/Session.h"
#include "hostdb/packages/RoutineArguments.h"

namespace hostdb {

namespace {

const QString kReplication = QStringLiteral("ORVEK.PKG_RPL.");

// Writes the same key that REPLICATION_MODE reads; the value is stored as a qlonglong because the
// reader converts it with toLongLong.
void setReplicationMode(Session& s, qlonglong on) {
    s.state().packageState.insert(QString::fromLatin1(packagestate::kReplicationMode), on);
}

}  // namespace

void registerGeneralPackages(PackageRegistry& registry) {
    registry.addFunction(QStringLiteral("ORVEK.SO_NUMERO"),
                         [](Session&, const QVariantList& args) -> QVariant {
                             expectArguments(args, 1, QStringLiteral("SO_NUMERO"));
                             if (!args[0].isValid() || args[0].isNull()) return {};
                             QString digits;
                             for (const QChar ch : args[0].toString()) {
                                 // Compares with '0' to '9' instead of asking QChar for a digit,
                                 // so digits of other scripts are dropped too: "12.345-6" gives
                                 // "123456".
                                 if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                                     digits.append(ch);
                             }
                             // Oracle treats an empty string as NULL, so a text without digits
                             // gives NULL and not "".
                             if (digits.isEmpty()) return {};
                             return digits;
                         });

    registry.addProcedure(kReplication + QStringLiteral("ENABLE_REPLICATION_MODE"),
                          [](Session& s, QVariantList& args) {
                              expectArguments(args, 0, QStringLiteral("ENABLE_REPLICATION_MODE"));
                              setReplicationMode(s, 1);
                          });
    registry.addProcedure(kReplication + QStringLiteral("DISABLE_REPLICATION_MODE"),
                          [](Session& s, QVariantList& args) {
                              expectArguments(args, 0, QStringLiteral("DISABLE_REPLICATION_MODE"));
                              setReplicationMode(s, 0);
                          });
    registry.addFunction(kReplication + QStringLiteral("REPLICATION_MODE"),
                         [](Session& s, const QVariantList& args) -> QVariant {
                             expectArguments(args, 0, QStringLiteral("REPLICATION_MODE"));
                             // A session that never switched the mode has no entry, and the
                             // default makes it read 0.
                             return s.state()
                                 .packageState
                                 .value(QString::fromLatin1(packagestate::kReplicationMode),
                                        qlonglong{0})
                                 .toLongLong();
                         });
}

}  // namespace hostdb
