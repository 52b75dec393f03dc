/*
 * Turns SQLite failures into Oracle error numbers and texts. The message wording is examined
 * first, because it names the column or constraint at fault; the result code decides only when no
 * wording matches. The order of the tests matters, as the first match wins. Failures that fit
 * nothing become error 600 with SQLite's message inside.
 */
#include "hostdb/engine/SqliteErrors.h"

#include "hostdb/core/OracleDate.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace hostdb {

namespace {

QString afterPrefix(const QString& message, const QString& prefix) {
    return message.mid(prefix.size()).trimmed();
}

// "T.C" -> "T"."C"
QString quotedParts(const QString& dotted) {
    // Each part is quoted separately and in upper case, so emp.name becomes "EMP"."NAME".
    QStringList parts = dotted.split(QLatin1Char('.'));
    for (QString& part : parts) part = QLatin1Char('"') + part.toUpper() + QLatin1Char('"');
    return parts.join(QLatin1Char('.'));
}

}  // namespace

OracleError oracleErrorFromMessage(int rc, const QString& message, FailingStatement what) {
    // Errors raised by our SQL functions and routines carry their Oracle text already.
    static const QRegularExpression oraText(QStringLiteral("^ORA-(\\d{5}): ?(.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // Must stay the first test: "ORA-20001: customer already exists" would otherwise match the
    // "already exists" test below and come out as error 955 instead of 20001.
    if (const auto m = oraText.match(message); m.hasMatch()) {
        return OracleError(m.captured(1).toInt(), m.captured(2));
    }

    // Extended result codes carry the basic code in their low byte. SQLITE_BUSY_SNAPSHOT, for
    // example, is 517, and 517 & 0xff gives 5, which is SQLITE_BUSY.
    const int primary = rc & 0xff;
    if (message.startsWith(QLatin1String("UNIQUE constraint failed:")) ||
        message.startsWith(QLatin1String("PRIMARY KEY constraint failed"))) {
        // Takes everything after the first colon, so "UNIQUE constraint failed: emp.id, emp.code"
        // yields "EMP.ID, EMP.CODE".
        const QString columns = message.section(QLatin1Char(':'), 1).trimmed().toUpper();
        return OracleError(ora::UniqueConstraint,
                           QStringLiteral("unique constraint (%1) violated").arg(columns));
    }
    if (message.startsWith(QLatin1String("NOT NULL constraint failed:"))) {
        const QString column = afterPrefix(message, QStringLiteral("NOT NULL constraint failed:"));
        return OracleError(ora::CannotInsertNull,
                           QStringLiteral("cannot insert NULL into (%1)").arg(quotedParts(column)));
    }
    if (message.startsWith(QLatin1String("FOREIGN KEY constraint failed"))) {
        // SQLite's message is the same for both directions, so the kind of statement chooses: a
        // delete reports a remaining child, and every other kind reports a missing parent.
        if (what == FailingStatement::Delete) {
            return OracleError(
                ora::ChildRecordFound,
                QStringLiteral("integrity constraint violated - child record found"));
        }
        return OracleError(ora::ParentKeyNotFound,
                           QStringLiteral("integrity constraint violated - parent key not found"));
    }
    if (message.startsWith(QLatin1String("CHECK constraint failed:"))) {
        const QString name = afterPrefix(message, QStringLiteral("CHECK constraint failed:"));
        // A date column's own range check (core/OracleDate.h).
        if (name.trimmed() == QLatin1String(kDateRangeConstraint)) {
            return OracleError(1841, QStringLiteral("(full) year must be between -4713 and "
                                                    "+9999, and not be 0"));
        }
        return OracleError(2290,
                           QStringLiteral("check constraint (%1) violated").arg(name.toUpper()));
    }
    if (message.startsWith(QLatin1String("no such column:"))) {
        const QString column = afterPrefix(message, QStringLiteral("no such column:"));
        return OracleError(ora::InvalidIdentifier,
                           QStringLiteral("\"%1\": invalid identifier").arg(column.toUpper()));
    }
    // An unknown function shares its Oracle error with an unknown column.
    if (message.startsWith(QLatin1String("no such function:"))) {
        const QString function = afterPrefix(message, QStringLiteral("no such function:"));
        return OracleError(ora::InvalidIdentifier,
                           QStringLiteral("\"%1\": invalid identifier").arg(function.toUpper()));
    }
    if (message.startsWith(QLatin1String("no such table:"))) {
        return OracleError(ora::TableDoesNotExist, QStringLiteral("table or view does not exist"));
    }
    if (message.startsWith(QLatin1String("wrong number of arguments to function"))) {
        return OracleError(909, QStringLiteral("invalid number of arguments"));
    }
    if (message.startsWith(QLatin1String("too many arguments on function"))) {
        return OracleError(939, QStringLiteral("too many arguments for function"));
    }
    // Searched for anywhere in the text, because SQLite puts the offending token first, as in:
    // near "FORM": syntax error.
    if (message.contains(QLatin1String("syntax error")) ||
        message.startsWith(QLatin1String("incomplete input")) ||
        message.startsWith(QLatin1String("unrecognized token"))) {
        return OracleError(ora::InvalidSqlStatement,
                           QStringLiteral("invalid SQL statement (%1)").arg(message));
    }
    // The object's name comes before these words, so a test on the start of the message would miss
    // them.
    if (message.contains(QLatin1String("already exists"))) {
        return OracleError(955, QStringLiteral("name is already used by an existing object"));
    }
    // From here on the message has told nothing, and the basic result code decides.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        return OracleError(ora::ResourceBusy,
                           QStringLiteral("resource busy and acquire with NOWAIT specified or "
                                          "timeout expired"));
    }
    if (primary == SQLITE_RANGE) {
        return OracleError(ora::NotAllVariablesBound, QStringLiteral("not all variables bound"));
    }
    // Anything else keeps SQLite's own words under Oracle's code for an internal error.
    return OracleError(600, QStringLiteral("internal error code, arguments: [%1]").arg(message));
}

// The message belongs to the latest call on the connection, so this has to run before any other
// SQLite call on `db`. Without a connection, the general text for the code is used.
OracleError oracleErrorFromSqlite(sqlite3* db, int rc, FailingStatement what) {
    const QString message =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    return oracleErrorFromMessage(rc, message, what);
}

}  // namespace hostdb
