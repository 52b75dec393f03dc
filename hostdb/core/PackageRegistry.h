#pragma once

#include "hostdb/core/Values.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace hostdb {

class Session;

// The host's stored functions, procedures and pipelined table functions, implemented in C++.
// One registry belongs to one database; every connection to it sees the same routines.
//
// Names are canonical: upper case, fully qualified with dots ("ORVEK.PKG_ORVEK.GET_EMPRESA",
// "ORVEK.SET_NLS_PARAMETERS"). In SQLite text a routine is called by its SQL name, the
// canonical name with "." replaced by "__" ("ORVEK__PKG_ORVEK__GET_EMPRESA").
//
// Tests can replace what a routine does: a fixed answer, an error, or the original behaviour
// with each call recorded.
class PackageRegistry {
public:
    // Arguments arrive as NULL/qlonglong/double/QString/QDateTime/QByteArray.
    using Function = std::function<QVariant(Session&, const QVariantList& args)>;
    // IN OUT and OUT arguments are written back through `args`.
    using Procedure = std::function<void(Session&, QVariantList& args)>;
    // A pipelined function: the rows it yields, each with `columns.size()` values.
    using TableFunction = std::function<QVector<QVariantList>(Session&, const QVariantList& args)>;

    enum class Kind { Function, Procedure, TableFunction };

    struct Call {
        QString name;
        QVariantList args;
    };

    PackageRegistry();
    ~PackageRegistry();
    PackageRegistry(const PackageRegistry&) = delete;
    PackageRegistry& operator=(const PackageRegistry&) = delete;

    void addFunction(const QString& name, Function body);
    void addProcedure(const QString& name, Procedure body);
    // `columns` are the names of the rows' columns, upper case.
    void addTableFunction(const QString& name, const QStringList& columns, TableFunction body);

    // Resolves a name as written in SQL (parts already split at the dots, any case, with or
    // without schema) to the canonical name of a registered routine. An unqualified package
    // or routine name is looked up in every schema; the first registered match wins.
    // A single part only finds stand-alone routines (never a routine inside a package), so
    // the caller decides whether a bare identifier is a column first.
    std::optional<QString> resolve(const QStringList& nameParts) const;
    std::optional<Kind> kindOf(const QString& canonicalName) const;
    QStringList tableFunctionColumns(const QString& canonicalName) const;
    QStringList names() const;  // every canonical name, for registering with SQLite

    static QString sqlName(const QString& canonicalName);

    // Grows whenever a routine is added, so SQLite registrations and translation caches can
    // tell that they are out of date.
    quint64 generation() const;

    // Calls (after resolving overrides and recording). Throw OracleError; an unknown name or
    // a routine of another kind is PLS-00201 reported as ORA-06550. The routine's body runs
    // without any lock held, so it may call back into the session and into the registry.
    QVariant callFunction(const QString& name, Session& session, const QVariantList& args);
    void callProcedure(const QString& name, Session& session, QVariantList& args);
    QVector<QVariantList> callTableFunction(const QString& name, Session& session,
                                            const QVariantList& args);

    // Test hooks, by canonical name (any case). A fixed result replaces a function's answer
    // (for a procedure: the call does nothing), fixed rows a table function's rows, an error
    // makes every call throw OracleError(oracleCode, message). Recording keeps every call,
    // overridden or not, with the arguments as they came in.
    void setFixedResult(const QString& name, const QVariant& result);
    void setFixedRows(const QString& name, const QVector<QVariantList>& rows);
    void setError(const QString& name, int oracleCode, const QString& message);
    void clearOverride(const QString& name);
    void setRecording(bool on);
    QVector<Call> recordedCalls() const;
    void clearRecordedCalls();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hostdb
