/*
 * Keeps the host routines by canonical name and runs them for a session, with optional substitute
 * answers and a call log. Registration fills a table; a call then looks the name up, logs it,
 * checks the caller's rights and finally raises the fixed error, returns the fixed answer or runs
 * the body. One mutex guards the table, overrides, log and generation, and it is released before a
 * body runs.
 */
#include "hostdb/core/PackageRegistry.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/core/Session.h"

#include <QHash>
#include <QMutexLocker>

namespace hostdb {

namespace {

// The methods that take a name as one string pass it through here, so " orvek.so_numero " and
// "ORVEK.SO_NUMERO" reach the same entry; a key that skipped this step would never be found.
QString canonical(const QString& name) {
    return name.trimmed().toUpper();
}

OracleError notDeclared(const QString& name) {
    return OracleError(ora::IdentifierMustBeDeclared,
                       QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name));
}

}  // namespace

struct PackageRegistry::Impl {
    // Just one of the three callables is filled, the one that matches kind; prepare compares the
    // kind before a caller may invoke it.
    struct Routine {
        Kind kind = Kind::Function;
        Function function;
        Procedure procedure;
        TableFunction table;
        QStringList columns;
    };
    // The optionals tell "nothing fixed" from "fixed to NULL": a result holding a null QVariant
    // still replaces the body. The setters clear the whole entry first, so at most one of the
    // three is set.
    struct Override {
        std::optional<QVariant> result;
        std::optional<QVector<QVariantList>> rows;
        std::optional<std::pair<int, QString>> error;
    };

    // Mutable so that the const readers can lock it. It is not recursive: code that holds it must
    // not call another method that locks.
    mutable QMutex mutex;
    QStringList order;  // canonical names in registration order
    QHash<QString, Routine> routines;
    QHash<QString, Override> overrides;
    bool recording = false;
    QVector<Call> calls;
    quint64 generation = 0;

    // Registering a name again replaces the routine but keeps its old place in order, which
    // decides how resolve picks between schemas. The generation rises in both cases, so a holder
    // of data derived from the table can notice a replacement too.
    void add(const QString& name, Routine routine) {
        const QString key = canonical(name);
        QMutexLocker lock(&mutex);
        if (!routines.contains(key)) order.append(key);
        routines.insert(key, std::move(routine));
        ++generation;
    }

    // Looks the routine up, records the call and returns what the caller must run: the
    // routine itself or its override.
    std::pair<Routine, Override> prepare(const QString& name, Kind kind, const QVariantList& args) {
        const QString key = canonical(name);
        QMutexLocker lock(&mutex);
        const auto found = routines.constFind(key);
        // A routine of another kind is reported like an unknown name. This check comes before
        // overrides are looked at, so an override alone does not make an unregistered name
        // callable.
        if (found == routines.constEnd() || found->kind != kind) throw notDeclared(key);
        // Logged before the rights check and before the body, so a refused or failing call is in
        // the log as well, and a procedure's arguments appear as they were passed in.
        if (recording) calls.append(Call{key, args});
        // Returns copies, so the body runs without the lock: it may call back into the registry
        // without deadlock, and a registration made meanwhile does not pull the routine away from
        // under it.
        return {*found, overrides.value(key)};
    }
};

namespace {

// A stored routine runs with its owner's rights, as Oracle's definer-rights packages do: the
// caller needs EXECUTE on it; the statements it runs need nothing of the caller.
class OwnerRights {
  public:
    // Only the outermost call is checked: at depth 0 EXECUTE is required, while a routine reached
    // from inside another finds depth 1 or more and skips the check. If requireExecute throws, the
    // depth has not been raised yet and the destructor does not run, so the count stays balanced.
    OwnerRights(Session& session, const QString& routine) : state_(session.state()) {
        if (state_.definerRights == 0) session.requireExecute(routine);
        ++state_.definerRights;
    }
    // Lowers the depth when the body throws as well; otherwise later statements of the session
    // would keep running with owner's rights.
    ~OwnerRights() { --state_.definerRights; }
    OwnerRights(const OwnerRights&) = delete;
    OwnerRights& operator=(const OwnerRights&) = delete;

  private:
    SessionState& state_;
};

}  // namespace

PackageRegistry::PackageRegistry() : impl_(std::make_unique<Impl>()) {}
PackageRegistry::~PackageRegistry() = default;

void PackageRegistry::addFunction(const QString& name, Function body) {
    Impl::Routine r;
    r.kind = Kind::Function;
    r.function = std::move(body);
    impl_->add(name, std::move(r));
}

void PackageRegistry::addProcedure(const QString& name, Procedure body) {
    Impl::Routine r;
    r.kind = Kind::Procedure;
    r.procedure = std::move(body);
    impl_->add(name, std::move(r));
}

void PackageRegistry::addTableFunction(const QString& name, const QStringList& columns,
                                       TableFunction body) {
    Impl::Routine r;
    r.kind = Kind::TableFunction;
    r.table = std::move(body);
    for (const QString& c : columns) r.columns.append(c.toUpper());
    impl_->add(name, std::move(r));
}

// Finds the canonical name for one to three written parts. An exact match wins; otherwise a
// shorter name is tried under each schema in registration order.
std::optional<QString> PackageRegistry::resolve(const QStringList& nameParts) const {
    if (nameParts.isEmpty() || nameParts.size() > 3) return std::nullopt;
    QStringList parts;
    for (const QString& p : nameParts) {
        const QString t = p.trimmed();
        if (t.isEmpty()) return std::nullopt;
        parts.append(t.toUpper());
    }
    const QString written = parts.join(QLatin1Char('.'));
    QMutexLocker lock(&impl_->mutex);
    if (impl_->routines.contains(written)) return written;
    if (parts.size() == 3) return std::nullopt;
    // Without schema: PACKAGE.ROUTINE or ROUTINE under any schema.
    const QString suffix = QLatin1Char('.') + written;
    // The part count keeps a suffix match from skipping a level. SO_NUMERO wants two parts and
    // finds ORVEK.SO_NUMERO, whereas REPLICATION_MODE alone does not match
    // ORVEK.PKG_RPL.REPLICATION_MODE, which has three; PKG_RPL.REPLICATION_MODE does.
    const int wantedParts = parts.size() + 1;
    for (const QString& name : impl_->order) {
        if (name.endsWith(suffix) && name.count(QLatin1Char('.')) + 1 == wantedParts) return name;
    }
    return std::nullopt;
}

std::optional<PackageRegistry::Kind> PackageRegistry::kindOf(const QString& canonicalName) const {
    QMutexLocker lock(&impl_->mutex);
    const auto found = impl_->routines.constFind(canonical(canonicalName));
    if (found == impl_->routines.constEnd()) return std::nullopt;
    return found->kind;
}

// Empty for an unknown name and also for a function or procedure, so an empty list does not prove
// that the routine is missing.
QStringList PackageRegistry::tableFunctionColumns(const QString& canonicalName) const {
    QMutexLocker lock(&impl_->mutex);
    return impl_->routines.value(canonical(canonicalName)).columns;
}

QStringList PackageRegistry::names() const {
    QMutexLocker lock(&impl_->mutex);
    return impl_->order;
}

// Replaces each dot by two underscores, which makes the name a single identifier:
// ORVEK.PKG_RPL.REPLICATION_MODE becomes ORVEK__PKG_RPL__REPLICATION_MODE.
QString PackageRegistry::sqlName(const QString& canonicalName) {
    QString s = canonical(canonicalName);
    s.replace(QLatin1Char('.'), QStringLiteral("__"));
    return s;
}

quint64 PackageRegistry::generation() const {
    QMutexLocker lock(&impl_->mutex);
    return impl_->generation;
}

QVariant PackageRegistry::callFunction(const QString& name, Session& session,
                                       const QVariantList& args) {
    auto [routine, override] = impl_->prepare(name, Kind::Function, args);
    // Taken before the override is looked at, so a caller without EXECUTE is refused even when the
    // answer is fixed. It must stay a named object: a temporary would end the owner's rights
    // before the body runs.
    const OwnerRights rights(session, canonical(name));
    if (override.error) throw OracleError(override.error->first, override.error->second);
    if (override.result) return *override.result;
    return routine.function(session, args);
}

void PackageRegistry::callProcedure(const QString& name, Session& session, QVariantList& args) {
    auto [routine, override] = impl_->prepare(name, Kind::Procedure, args);
    const OwnerRights rights(session, canonical(name));
    if (override.error) throw OracleError(override.error->first, override.error->second);
    // For a procedure the value itself is ignored: having a fixed result, even NULL, means the
    // body is skipped and the arguments keep what the caller passed.
    if (override.result) return;
    routine.procedure(session, args);
}

QVector<QVariantList> PackageRegistry::callTableFunction(const QString& name, Session& session,
                                                         const QVariantList& args) {
    auto [routine, override] = impl_->prepare(name, Kind::TableFunction, args);
    const OwnerRights rights(session, canonical(name));
    if (override.error) throw OracleError(override.error->first, override.error->second);
    // Only rows fixed by setFixedRows count here; a setFixedResult on a table function has no
    // effect and the body runs.
    if (override.rows) return *override.rows;
    return routine.table(session, args);
}

void PackageRegistry::setFixedResult(const QString& name, const QVariant& result) {
    QMutexLocker lock(&impl_->mutex);
    auto& o = impl_->overrides[canonical(name)];
    // Drops an earlier fixed error or fixed rows; a leftover error would win, since the call
    // methods test it first.
    o = {};
    o.result = result;
}

void PackageRegistry::setFixedRows(const QString& name, const QVector<QVariantList>& rows) {
    QMutexLocker lock(&impl_->mutex);
    auto& o = impl_->overrides[canonical(name)];
    o = {};
    o.rows = rows;
}

void PackageRegistry::setError(const QString& name, int oracleCode, const QString& message) {
    QMutexLocker lock(&impl_->mutex);
    auto& o = impl_->overrides[canonical(name)];
    o = {};
    o.error = std::make_pair(oracleCode, message);
}

void PackageRegistry::clearOverride(const QString& name) {
    QMutexLocker lock(&impl_->mutex);
    impl_->overrides.remove(canonical(name));
}

// Switching recording off keeps the calls logged so far; only clearRecordedCalls empties the log.
void PackageRegistry::setRecording(bool on) {
    QMutexLocker lock(&impl_->mutex);
    impl_->recording = on;
}

QVector<PackageRegistry::Call> PackageRegistry::recordedCalls() const {
    QMutexLocker lock(&impl_->mutex);
    return impl_->calls;
}

void PackageRegistry::clearRecordedCalls() {
    QMutexLocker lock(&impl_->mutex);
    impl_->calls.clear();
}

}  // namespace hostdb
