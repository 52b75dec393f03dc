// USER, UID and sequences.
#include "hostdb/functions/FunctionGroups.h"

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

QString sequenceKey(Args& a) {
    if (a.isNull(0)) throw noSuchSequence();
    return a.session().sequenceKey(*a.text(0));
}

qlonglong advance(Args& a, const QString& key) {
    const qlonglong value = a.session().nextSequenceValue(key);
    a.session().state().sequenceCurrval.insert(key, value);
    return value;
}

// ORA_NEXTVAL('[SCHEMA.]SEQ'): the next number. ORA_NEXTVAL('[SCHEMA.]SEQ', statement,
// occurrence): the sequence once per row however often the statement names it. `statement`
// tells one execution of a statement from another; `occurrence` numbers the places the
// statement names the sequence (NEXTVAL or, beside it, CURRVAL): the first place that comes
// round a second time starts the next row.
void nextval(Args& a) {
    const QString key = sequenceKey(a);
    if (a.size() < 3 || a.isNull(1)) return a.resultInteger(advance(a, key));
    const qlonglong statement = *a.integer(1);
    const int occurrence = static_cast<int>(*a.integer(2));
    SequenceRow& row = a.session().state().sequenceRows[statement][key];
    if (row.served.isEmpty() || row.served.contains(occurrence)) {
        row.value = advance(a, key);
        row.served.clear();
    }
    row.served.insert(occurrence);
    a.resultInteger(row.value);
}

void currval(Args& a) {
    const QString key = sequenceKey(a);
    const auto& known = a.session().state().sequenceCurrval;
    const auto found = known.constFind(key);
    if (found == known.constEnd()) {
        throw OracleError(ora::CurrvalNotYetDefined,
                          QStringLiteral("sequence %1.CURRVAL is not yet defined in this session")
                              .arg(key.section(u'.', 1)));
    }
    a.resultInteger(*found);
}

}  // namespace

void installSessionFunctions(sqlite3* db, Session& s) {
    define<user>(db, s, "ORA_USER", 0, 0, Purity::Volatile);
    define<uid>(db, s, "ORA_UID", 0, 0, Purity::Volatile);
    define<nextval>(db, s, "ORA_NEXTVAL", 1, 1, Purity::Writing);
    define<nextval>(db, s, "ORA_NEXTVAL", 3, 3, Purity::Writing);
    define<currval>(db, s, "ORA_CURRVAL", 1, 1, Purity::Volatile);
}

}  // namespace hostdb::functions
