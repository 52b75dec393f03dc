// The registry's routines as SQLite functions and eponymous virtual tables.
#include "hostdb/functions/OracleFunctions.h"

#include "hostdb/core/PackageRegistry.h"
#include "hostdb/functions/FunctionArgs.h"

#include <QSet>
#include <QStringList>

#include <vector>

namespace hostdb {

namespace {

using functions::Args;

// A pipelined function takes at most this many arguments in SQL.
constexpr int kTableFunctionArguments = 16;

// What SQLite holds as user data for one registered routine and frees through destroyRoutine().
// The session is only borrowed and must outlive the registration. The name is kept, not a body,
// because the registry is asked again at each call.
struct Routine {
    Session* session;
    QString name;
    QStringList columns;
};

void destroyRoutine(void* p) {
    delete static_cast<Routine*>(p);
}

// The user data here is a Routine, not a FunctionContext, so Args methods that reach session(),
// such as text(), decimal() and date(), must not be used; variant() and resultVariant() do not
// need it. Exceptions are caught here because they must not unwind through SQLite's C code.
void callScalar(sqlite3_context* context, int count, sqlite3_value** values) {
    const auto* routine = static_cast<const Routine*>(sqlite3_user_data(context));
    Args args(context, count, values);
    try {
        QVariantList list;
        for (int i = 0; i < count; ++i) list.append(args.variant(i));
        args.resultVariant(
            routine->session->packages().callFunction(routine->name, *routine->session, list));
    } catch (const OracleError& e) {
        functions::reportError(context, e);
    } catch (const std::exception& e) {
        functions::reportError(context, OracleError(600, QString::fromUtf8(e.what())));
    }
}

// One connected table. The routine belongs to the registered module, so tableDisconnect() frees
// the Table alone.
struct Table {
    sqlite3_vtab base;  // first member: SQLite hands out pointers to it
    Routine* routine;
};

// One scan: tableFilter() stores the complete result in rows, and the other methods only move
// through it. The arguments are kept so that tableColumn() can answer for the hidden columns.
struct Cursor {
    sqlite3_vtab_cursor base;
    QVector<QVariantList> rows;
    QVariantList args;
    qsizetype row = 0;
};

// Doubles embedded quotes, so a"b becomes "a""b" and stays one identifier in the declaration.
QString quoted(const QString& identifier) {
    QString s = identifier;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Declares the result columns first and the hidden argument columns after them. tableBestIndex()
// and tableColumn() depend on that order: with two result columns, ARG$1 is column 2.
int tableConnect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char**) {
    auto* routine = static_cast<Routine*>(aux);
    QStringList columns;
    for (const QString& c : routine->columns) columns.append(quoted(c));
    for (int i = 0; i < kTableFunctionArguments; ++i) {
        columns.append(QStringLiteral("\"ARG$%1\" HIDDEN").arg(i + 1));
    }
    const QByteArray ddl = QStringLiteral("CREATE TABLE x(%1)").arg(columns.join(u',')).toUtf8();
    const int rc = sqlite3_declare_vtab(db, ddl.constData());
    if (rc != SQLITE_OK) return rc;
    // Value initialization zeroes the base, so zErrMsg starts as null and setError() can free it.
    auto* table = new Table{};
    table->routine = routine;
    *out = &table->base;
    return SQLITE_OK;
}

int tableDisconnect(sqlite3_vtab* vtab) {
    delete reinterpret_cast<Table*>(vtab);
    return SQLITE_OK;
}

// Arguments are equality constraints on the hidden columns; idxNum is the bit set of the
// arguments given. A plan that cannot supply a given argument is refused.
int tableBestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info) {
    const int firstHidden =
        static_cast<int>(reinterpret_cast<Table*>(vtab)->routine->columns.size());
    int constraintOf[kTableFunctionArguments];
    for (int& c : constraintOf) c = -1;
    unsigned mask = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        // With two result columns, constraints on columns 2 and 3 become arguments 0 and 1 and
        // give mask 3. Result columns and the rowid, which is column -1, come out negative and are
        // left for SQLite to check.
        const int arg = c.iColumn - firstHidden;
        if (arg < 0 || arg >= kTableFunctionArguments) continue;
        if (c.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
        // This happens when the argument comes from a table that the plan reads later in a join.
        // Accepting the plan would make tableFilter() pass NULL in its place.
        if (!c.usable) return SQLITE_CONSTRAINT;
        constraintOf[arg] = i;
        mask |= 1u << arg;
    }
    // Values are requested in ascending argument order, numbered from 1 without gaps.
    // tableFilter() relies on this order to pair them with the bits of the mask.
    int next = 1;
    for (int arg = 0; arg < kTableFunctionArguments; ++arg) {
        if (constraintOf[arg] < 0) continue;
        info->aConstraintUsage[constraintOf[arg]].argvIndex = next++;
        // Asks SQLite not to test the equality again: for a NULL argument it would never be true,
        // and the rows would be lost.
        info->aConstraintUsage[constraintOf[arg]].omit = 1;
    }
    info->idxNum = static_cast<int>(mask);
    // next is one more than the number of arguments, so the cost falls from 1000 with none to
    // about 333 with two, and plans that supply more arguments win.
    info->estimatedCost = 1000.0 / next;
    info->estimatedRows = 100;
    return SQLITE_OK;
}

// The routine does not run yet, since its arguments only arrive in tableFilter(). SQLite sets the
// cursor's pVtab after this returns.
int tableOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    auto* cursor = new Cursor{};
    *out = &cursor->base;
    return SQLITE_OK;
}

int tableClose(sqlite3_vtab_cursor* cursor) {
    delete reinterpret_cast<Cursor*>(cursor);
    return SQLITE_OK;
}

// The message must come from SQLite's allocator because SQLite frees it. The "%s" keeps percent
// signs in the text from being read as formats.
void setError(sqlite3_vtab* vtab, const QString& text) {
    sqlite3_free(vtab->zErrMsg);
    vtab->zErrMsg = sqlite3_mprintf("%s", text.toUtf8().constData());
}

// Runs the routine and starts the scan. SQLite may call it again on the same cursor, for example
// for each outer row of a join, so the arguments, position and rows are all replaced.
int tableFilter(sqlite3_vtab_cursor* base, int idxNum, const char*, int argc,
                sqlite3_value** argv) {
    auto* cursor = reinterpret_cast<Cursor*>(base);
    const Routine* routine = reinterpret_cast<Table*>(base->pVtab)->routine;
    const auto mask = static_cast<unsigned>(idxNum);
    // The null context is enough because only variant() is called, which reads nothing but the
    // values.
    Args given(nullptr, argc, argv);
    cursor->args.clear();
    int used = 0;
    int last = -1;
    for (int arg = 0; arg < kTableFunctionArguments; ++arg) {
        if (mask & (1u << arg)) last = arg;
    }
    // Rebuilds the arguments by position. If only the first and third are given, mask is 5 and
    // last is 2, so the list is first value, NULL, second value. Nothing is added after the last
    // one given, and with no arguments the list is empty.
    for (int arg = 0; arg <= last; ++arg) {
        cursor->args.append((mask & (1u << arg)) && used < argc ? given.variant(used++)
                                                                : QVariant());
    }
    cursor->row = 0;
    try {
        cursor->rows = routine->session->packages().callTableFunction(
            routine->name, *routine->session, cursor->args);
    } catch (const OracleError& e) {
        setError(base->pVtab, e.text());
        return SQLITE_ERROR;
    } catch (const std::exception& e) {
        setError(base->pVtab, OracleError(600, QString::fromUtf8(e.what())).text());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int tableNext(sqlite3_vtab_cursor* base) {
    ++reinterpret_cast<Cursor*>(base)->row;
    return SQLITE_OK;
}

// An empty result is at its end at once, so tableColumn() is not asked for a row that does not
// exist.
int tableEof(sqlite3_vtab_cursor* base) {
    const auto* cursor = reinterpret_cast<Cursor*>(base);
    return cursor->row >= cursor->rows.size() ? 1 : 0;
}

// Hidden columns return the arguments of the current scan: with two result columns, column 3 is
// the second argument. value() gives an invalid variant past the end of a list, so short rows and
// arguments not given read as NULL.
int tableColumn(sqlite3_vtab_cursor* base, sqlite3_context* context, int column) {
    const auto* cursor = reinterpret_cast<Cursor*>(base);
    const Routine* routine = reinterpret_cast<Table*>(base->pVtab)->routine;
    const int columns = static_cast<int>(routine->columns.size());
    Args result(context, 0, nullptr);
    if (column < columns) {
        result.resultVariant(cursor->rows[cursor->row].value(column));
    } else {
        result.resultVariant(cursor->args.value(column - columns));
    }
    return SQLITE_OK;
}

int tableRowid(sqlite3_vtab_cursor* base, sqlite_int64* rowid) {
    *rowid = reinterpret_cast<Cursor*>(base)->row + 1;
    return SQLITE_OK;
}

// The entry after tableRowid is null, which leaves the table read-only. With iVersion 0 SQLite
// does not look for the methods that later module versions added.
const sqlite3_module kTableFunctionModule = {
    /* iVersion */ 0,
    /* xCreate */ nullptr,  // eponymous only: SELECT * FROM NAME(args)
    tableConnect,
    tableBestIndex,
    tableDisconnect,
    /* xDestroy */ nullptr,
    tableOpen,
    tableClose,
    tableFilter,
    tableNext,
    tableEof,
    tableColumn,
    tableRowid,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr};

// Names of the functions and modules the connection knows already, upper case. Registering
// a function again is refused while any statement runs (the engine installs new routines
// between statements, possibly inside an outer one), and the registry looks bodies up by name
// at each call, so a routine registered once stays current.
QSet<QString> registeredNames(sqlite3* db) {
    // If the query cannot be prepared the set stays empty, and installHostRoutines() then treats
    // no name as taken.
    QSet<QString> names;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name FROM pragma_function_list UNION "
                           "SELECT name FROM pragma_module_list",
                           -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            names.insert(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))
                    .toUpper());
        }
    }
    sqlite3_finalize(stmt);
    return names;
}

}  // namespace

// Can be called again as the registry grows: names the connection already knows are skipped, so
// only new routines are added. A failure throws at once and leaves the routines registered before
// it in place.
void installHostRoutines(sqlite3* db, Session& s) {
    PackageRegistry& registry = s.packages();
    const QSet<QString> known = registeredNames(db);
    for (const QString& name : registry.names()) {
        const auto kind = registry.kindOf(name);
        if (!kind || *kind == PackageRegistry::Kind::Procedure) continue;
        // The set also holds SQLite's own functions and modules, so a routine sharing one of their
        // names is not registered and the existing one stays.
        if (known.contains(PackageRegistry::sqlName(name))) continue;
        const QByteArray sqlName = PackageRegistry::sqlName(name).toUtf8();
        // The column names are copied now, so the declared table keeps the columns the registry
        // gave at registration.
        auto* routine = new Routine{&s, name, registry.tableFunctionColumns(name)};
        // A scalar function is registered once for any argument count, and the count is left to
        // callFunction(). It is not marked deterministic, so SQLite does not assume that equal
        // arguments give equal results.
        if (*kind == PackageRegistry::Kind::Function) {
            // On failure SQLite runs the destructor itself.
            const int rc =
                sqlite3_create_function_v2(db, sqlName.constData(), -1, SQLITE_UTF8, routine,
                                           &callScalar, nullptr, nullptr, &destroyRoutine);
            if (rc != SQLITE_OK) {
                throw OracleError(600, QStringLiteral("cannot register %1: %2")
                                           .arg(name, QString::fromUtf8(sqlite3_errmsg(db))));
            }
        } else {
            // On failure SQLite runs the destructor itself.
            const int rc = sqlite3_create_module_v2(db, sqlName.constData(), &kTableFunctionModule,
                                                    routine, &destroyRoutine);
            if (rc != SQLITE_OK) {
                throw OracleError(600, QStringLiteral("cannot register %1: %2")
                                           .arg(name, QString::fromUtf8(sqlite3_errmsg(db))));
            }
        }
    }
}

}  // namespace hostdb
