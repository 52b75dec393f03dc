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
    std::optional<QString> resolve(const QStringList& nameParts) const;
    std::optional<Kind> kindOf(const QString& canonicalName) const;
    QStringList tableFunctionColumns(const QString& canonicalName) const;
    QStringList names() const;  // every canonical name, for registering with SQLite

    static QString sqlName(const QString& canonicalName);

    // Calls (after resolving overrides and recording). Throw OracleError.
    QVariant callFunction(const QString& name, Session& session, const QVariantList& args);
    void callProcedure(const QString& name, Session& session, QVariantList& args);
    QVector<QVariantList> callTableFunction(const QString& name, Session& session,
                                            const QVariantList& args);

    // Test hooks.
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
