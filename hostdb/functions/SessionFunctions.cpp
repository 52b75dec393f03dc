// USER, UID and sequences.
#include "hostdb/functions/FunctionGroups.h"

#include <QRegularExpression>
#include <QStringList>

namespace hostdb::functions {

namespace {

void user(Args& a) {
    a.resultText(a.session().state().userName);
}

void uid(Args& a) {
    a.resultInteger(a.session().state().userId);
}

OracleError noSuchSequence() {
    return OracleError(ora::SequenceDoesNotExist, QStringLiteral("sequence does not exist"));
}

// A prepared statement that finalizes itself.
class Statement {
  public:
    Statement(sqlite3* db, const QString& sql) {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt_,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool valid() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void bind(const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(stmt_, 1, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool validIdentifier(const QString& s) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Z_][A-Z0-9_$#]*$"));
    return identifier.match(s).hasMatch();
}

// Schemas that hold a sequence table, in attachment order ("main" last: it is no host schema).
QStringList schemasWithSequences(sqlite3* db) {
    QStringList schemas;
    Statement list(db,
                   QStringLiteral("SELECT name FROM pragma_database_list WHERE name <> 'temp'"));
    if (!list.valid()) return schemas;
    while (sqlite3_step(list.get()) == SQLITE_ROW) {
        schemas.append(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0)))
                .toUpper());
    }
    if (schemas.removeAll(QStringLiteral("MAIN")) > 0) schemas.append(QStringLiteral("MAIN"));
    return schemas;
}

bool sequenceExists(sqlite3* db, const QString& schema, const QString& name) {
    if (!validIdentifier(schema)) return false;
    Statement probe(
        db, QStringLiteral("SELECT 1 FROM \"%1\".HOSTDB_SEQUENCE WHERE NAME = ?1").arg(schema));
    if (!probe.valid()) return false;
    probe.bind(name);
    return sqlite3_step(probe.get()) == SQLITE_ROW;
}

struct SequenceName {
    QString schema;
    QString name;
    QString key() const { return schema + QLatin1Char('.') + name; }
};

// "S" or "SCHEMA.S" to the schema that holds it; ORA-02289 when none does.
SequenceName locate(sqlite3* db, const QString& written) {
    const QStringList parts = written.trimmed().toUpper().split(QLatin1Char('.'));
    if (parts.size() > 2 || !validIdentifier(parts.last())) throw noSuchSequence();
    if (parts.size() == 2) {
        if (!sequenceExists(db, parts[0], parts[1])) throw noSuchSequence();
        return {parts[0], parts[1]};
    }
    for (const QString& schema : schemasWithSequences(db)) {
        if (sequenceExists(db, schema, parts[0])) return {schema, parts[0]};
    }
    throw noSuchSequence();
}

void nextval(Args& a) {
    if (a.isNull(0)) throw noSuchSequence();
    const SequenceName seq = locate(a.db(), *a.text(0));
    Statement step(a.db(), QStringLiteral("UPDATE \"%1\".HOSTDB_SEQUENCE SET LAST_NUMBER = "
                                          "LAST_NUMBER + INCREMENT_BY WHERE NAME = ?1 "
                                          "RETURNING LAST_NUMBER")
                               .arg(seq.schema));
    if (!step.valid()) throw noSuchSequence();
    step.bind(seq.name);
    const int rc = sqlite3_step(step.get());
    if (rc != SQLITE_ROW) {
        throw OracleError(600, QStringLiteral("sequence %1 could not advance: %2")
                                   .arg(seq.key(), QString::fromUtf8(sqlite3_errmsg(a.db()))));
    }
    const qlonglong value = sqlite3_column_int64(step.get(), 0);
    while (sqlite3_step(step.get()) == SQLITE_ROW) {
    }
    a.session().state().sequenceCurrval.insert(seq.key(), value);
    a.resultInteger(value);
}

void currval(Args& a) {
    if (a.isNull(0)) throw noSuchSequence();
    const SequenceName seq = locate(a.db(), *a.text(0));
    const auto& known = a.session().state().sequenceCurrval;
    const auto found = known.constFind(seq.key());
    if (found == known.constEnd()) {
        throw OracleError(
            ora::CurrvalNotYetDefined,
            QStringLiteral("sequence %1.CURRVAL is not yet defined in this session").arg(seq.name));
    }
    a.resultInteger(*found);
}

}  // namespace

void installSessionFunctions(sqlite3* db, Session& s) {
    define<user>(db, s, "ORA_USER", 0, 0, Purity::Volatile);
    define<uid>(db, s, "ORA_UID", 0, 0, Purity::Volatile);
    define<nextval>(db, s, "ORA_NEXTVAL", 1, 1, Purity::Writing);
    define<currval>(db, s, "ORA_CURRVAL", 1, 1, Purity::Volatile);
}

}  // namespace hostdb::functions
