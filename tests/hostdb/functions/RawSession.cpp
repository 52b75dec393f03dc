/*
 * Implements the test session over one in-memory SQLite handle. Nearly all statements go through
 * query, which prepares, binds, steps and finalizes; execute, value, the transaction calls and the
 * sequence lookups are built on it. SQLite failures become OracleError on the way out, and dates
 * cross the boundary as encoded doubles in both directions. The constructor opens the handle and
 * fills the state before it installs the functions, which are given this same session.
 */
#include "RawSession.h"

#include "hostdb/core/OracleDate.h"
#include "hostdb/core/OracleError.h"
#include "hostdb/functions/OracleFunctions.h"
#include "hostdb/packages/FramePackages.h"

#include <QRegularExpression>

#include <cmath>

namespace hostdb::testing {

namespace {

// Splits a message such as "ORA-01476: divisor is equal to zero" into code 1476 and its text; a
// message without that prefix is SQLite's own and becomes InvalidSqlStatement. Call it before any
// other SQLite call on the handle, since sqlite3_errmsg describes the latest one.
OracleError errorFromSqlite(sqlite3* db) {
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    static const QRegularExpression ora(QStringLiteral("^ORA-(\\d{5}): (.*)$"),
                                        QRegularExpression::DotMatchesEverythingOption);
    const auto m = ora.match(text);
    if (m.hasMatch()) return OracleError(m.captured(1).toInt(), m.captured(2));
    return OracleError(ora::InvalidSqlStatement, text);
}

// Binds by name, looking each parameter up in upper case, so the keys of binds must be upper case.
// A name with no entry is bound as NULL, and a nameless "?" is skipped, which also leaves it NULL.
void bindAll(sqlite3* db, sqlite3_stmt* stmt, const Binds& binds) {
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
        const char* rawName = sqlite3_bind_parameter_name(stmt, i);
        if (!rawName) continue;
        // The name SQLite reports includes its prefix character, as in ":N", hence the + 1.
        const QString name = QString::fromUtf8(rawName + 1).toUpper();
        const QVariant v = binds.value(name);
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(stmt, i);
        } else if (v.typeId() == QMetaType::QDateTime) {
            rc = sqlite3_bind_double(stmt, i, encodeDate(v.toDateTime()));
        } else if (v.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(stmt, i, v.toDouble());
        } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
            rc = sqlite3_bind_int64(stmt, i, v.toLongLong());
        } else {
            const QByteArray utf8 = v.toString().toUtf8();
            // Oracle treats an empty text as NULL. SQLITE_TRANSIENT makes SQLite copy the bytes,
            // because utf8 is gone before the statement is stepped.
            rc = utf8.isEmpty()
                     ? sqlite3_bind_null(stmt, i)
                     : sqlite3_bind_text(stmt, i, utf8.constData(), static_cast<int>(utf8.size()),
                                         SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) throw errorFromSqlite(db);
    }
}

QVariant columnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(stmt, i);
            // SQLite has no date type, so a date is recognised by its value alone; the same
            // encoding is written by bindAll.
            if (looksLikeDate(d)) return QVariant(*decodeDate(d));
            return QVariant(d);
        }
        default:
            return QVariant(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                  sqlite3_column_bytes(stmt, i)));
    }
}

OracleError noSuchSequence() {
    return OracleError(ora::SequenceDoesNotExist, QStringLiteral("sequence does not exist"));
}

bool plainIdentifier(const QString& s) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Z_][A-Z0-9_$#]*$"));
    return identifier.match(s).hasMatch();
}

}  // namespace

// Resolves a written name to the key "SCHEMA.NAME" in upper case, so 'sq_pedido' and
// 'ORVEK_VEN.SQ_PEDIDO' can meet in one key. More than two parts, an odd character or a sequence
// found nowhere all end in the same error.
QString RawSession::sequenceKey(const QString& written) {
    const QStringList parts = written.trimmed().toUpper().split(u'.');
    if (parts.size() > 2) throw noSuchSequence();
    // The schema is spliced into the SQL text below, where a bind cannot stand, so a part holding
    // a quote or a blank must be refused first.
    for (const QString& part : parts)
        if (!plainIdentifier(part)) throw noSuchSequence();
    QStringList schemas;
    if (parts.size() == 2) {
        schemas << parts[0];
    } else {
        // An unqualified name is searched in attach order. The comparison name = 'main' yields 0
        // for the attached schemas and 1 for main, which puts main last.
        for (const QVariantList& row :
             query(QStringLiteral("SELECT name FROM pragma_database_list WHERE name <> 'temp' "
                                  "ORDER BY name = 'main', seq"))
                 .rows)
            schemas << row[0].toString().toUpper();
    }
    for (const QString& schema : schemas) {
        // A schema that does not exist or has no sequence table makes the query throw; that counts
        // as "not here" and the search goes on.
        try {
            if (!query(QStringLiteral("SELECT 1 FROM \"%1\".HOSTDB_SEQUENCE WHERE NAME = :N")
                           .arg(schema),
                       {{QStringLiteral("N"), parts.last()}})
                     .rows.isEmpty())
                return schema + u'.' + parts.last();
        } catch (const OracleError&) {
        }
    }
    throw noSuchSequence();
}

// Takes a key as sequenceKey returns it. One UPDATE advances and reads the counter, and
// LAST_NUMBER holds the last value handed out: 99 with increment 1 returns 100.
qlonglong RawSession::nextSequenceValue(const QString& key) {
    const ResultSet rs = query(QStringLiteral("UPDATE \"%1\".HOSTDB_SEQUENCE SET LAST_NUMBER = "
                                              "LAST_NUMBER + INCREMENT_BY WHERE NAME = :N "
                                              "RETURNING LAST_NUMBER")
                                   .arg(key.section(u'.', 0, 0)),
                               {{QStringLiteral("N"), key.section(u'.', 1)}});
    if (rs.rows.isEmpty()) throw noSuchSequence();
    return rs.rows[0][0].toLongLong();
}

QDateTime fixedNow() {
    return QDateTime(QDate(2024, 3, 15), QTime(10, 30, 45));
}

RawSession::RawSession() {
    sqlite3_open(":memory:", &db_);
    state_.userName = QStringLiteral("VENDEDOR");
    state_.userId = 42;
    state_.clock = [] { return fixedNow(); };
    registerFramePackages(registry_);
    installOracleFunctions(db_, *this);
    installHostRoutines(db_, *this);
    sqlite3_exec(db_,
                 "CREATE TABLE HOSTDB_SEQUENCE(NAME TEXT PRIMARY KEY COLLATE NOCASE, "
                 "LAST_NUMBER INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL DEFAULT 1)",
                 nullptr, nullptr, nullptr);
}

// sqlite3_close refuses to close while a statement is still open, so query must finalize on every
// path.
RawSession::~RawSession() {
    sqlite3_close(db_);
}

// Runs the first statement in sql only; the tail SQLite reports is not asked for.
ResultSet RawSession::query(const QString& sql, const Binds& binds) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        throw errorFromSqlite(db_);
    }
    ResultSet rs;
    try {
        bindAll(db_, stmt, binds);
        // Columns are read before the first step, so a result without rows still has them.
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            rs.columns.append(
                {QString::fromUtf8(sqlite3_column_name(stmt, i)), ColumnType::Unknown});
        }
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QVariantList row;
            for (int i = 0; i < rs.columns.size(); ++i) row.append(columnValue(stmt, i));
            rs.rows.append(row);
        }
        // The error is read here, before the handler finalizes the statement.
        if (rc != SQLITE_DONE) throw errorFromSqlite(db_);
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    sqlite3_finalize(stmt);
    // SQLite keeps the count of the last INSERT, UPDATE or DELETE, so after a SELECT this number
    // says nothing about that SELECT.
    rs.rowsAffected = sqlite3_changes(db_);
    return rs;
}

qint64 RawSession::execute(const QString& sql, const Binds& binds) {
    return query(sql, binds).rowsAffected;
}

bool RawSession::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}
// SQLite rejects COMMIT and ROLLBACK outside a transaction; the check turns them into no-ops
// there, as in Oracle.
void RawSession::commit() {
    if (inTransaction()) execute(QStringLiteral("COMMIT"));
}
void RawSession::rollback() {
    if (inTransaction()) execute(QStringLiteral("ROLLBACK"));
}
// Outside a transaction SAVEPOINT opens one, after which inTransaction is true, and releasing that
// outermost savepoint commits.
void RawSession::savepoint(const QString& name) {
    execute(QStringLiteral("SAVEPOINT ") + name);
}
void RawSession::rollbackToSavepoint(const QString& name) {
    execute(QStringLiteral("ROLLBACK TO ") + name);
}
void RawSession::releaseSavepoint(const QString& name) {
    execute(QStringLiteral("RELEASE ") + name);
}

// With no row the defaulted lookups give an invalid QVariant, which differs treats as NULL.
QVariant RawSession::value(const QString& expression, const Binds& binds) {
    const ResultSet rs = query(QStringLiteral("SELECT ") + expression, binds);
    return rs.rows.value(0).value(0);
}

QString RawSession::errorOf(const QString& expression, const Binds& binds) {
    try {
        value(expression, binds);
    } catch (const OracleError& e) {
        return e.text();
    }
    return {};
}

void RawSession::attachSchema(const QString& name) {
    execute(QStringLiteral("ATTACH DATABASE ':memory:' AS %1").arg(name));
    execute(QStringLiteral("CREATE TABLE %1.HOSTDB_SEQUENCE(NAME TEXT PRIMARY KEY COLLATE NOCASE, "
                           "LAST_NUMBER INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL DEFAULT 1)")
                .arg(name));
}

// The expected value's type picks the comparison. The message shows type names, so a text 3 and a
// number 3 can be told apart.
QString differs(const QVariant& actual, const QVariant& expected) {
    const auto show = [](const QVariant& v) {
        if (!v.isValid() || v.isNull()) return QStringLiteral("NULL");
        return QStringLiteral("%1 (%2)").arg(v.toString(), QString::fromLatin1(v.typeName()));
    };
    const bool actualNull = !actual.isValid() || actual.isNull();
    const bool expectedNull = !expected.isValid() || expected.isNull();
    bool same = false;
    if (actualNull || expectedNull) {
        same = actualNull == expectedNull;
    } else if (expected.typeId() == QMetaType::QDateTime) {
        same =
            actual.typeId() == QMetaType::QDateTime && actual.toDateTime() == expected.toDateTime();
    } else if (expected.typeId() == QMetaType::QString) {
        same = actual.typeId() == QMetaType::QString && actual.toString() == expected.toString();
    } else {
        const bool numeric =
            actual.typeId() == QMetaType::LongLong || actual.typeId() == QMetaType::Double;
        same = numeric && std::fabs(actual.toDouble() - expected.toDouble()) < 1e-9;
    }
    if (same) return {};
    return QStringLiteral("got %1, expected %2").arg(show(actual), show(expected));
}

}  // namespace hostdb::testing
