/*
 * Runs the insert, modify or delete statement of an update object, feeding its parameters from the
 * dataset's fields by name. applyWith builds a fresh parameter list for each call and passes it to
 * runStatement. The value source decides where values are read, and Apply supplies one that reads
 * the fields themselves.
 */
#include "platform/data/UpdateSQL.h"

#include "platform/data/DataErrors.h"
#include "platform/data/DataSet.h"
#include "platform/data/Param.h"
#include "platform/data/SqlParameters.h"
#include "platform/data/StatementRunner.h"
#include "platform/data/ValueConvert.h"

namespace platform::data {

TextLines& UpdateSQL::SQL(TUpdateKind kind) {
    switch (kind) {
        case ukInsert:
            return insertSql_;
        case ukDelete:
            return deleteSql_;
        case ukModify:
            break;
    }
    return modifySql_;
}

const TextLines& UpdateSQL::SQL(TUpdateKind kind) const {
    // The cast only shares the lookup; the lines are handed out as const.
    return const_cast<UpdateSQL*>(this)->SQL(kind);
}

void UpdateSQL::Apply(TUpdateKind kind, Database& database) {
    if (!dataSet_) throw DataSetError(QStringLiteral("Update object has no dataset"));
    applyWith(kind, database,
              [](const Field& field, bool old) { return old ? field.OldValue() : field.Value(); });
}

void UpdateSQL::applyWith(TUpdateKind kind, Database& database, const ValueSource& valueOf) const {
    const QString text = SQL(kind).joined();
    const ParsedStatement parsed = parseStatement(text);
    // A kind with no statement does nothing and raises no error.
    if (parsed.blank) return;
    Params params;
    for (const QString& name : parsed.names) {
        const Field* field = nullptr;
        bool old = false;
        // "OLD_ID" takes the old value of field ID; with no such field, a field named OLD_ID
        // itself is tried, with old left false.
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive) && dataSet_) {
            field = dataSet_->FindField(name.mid(4));
            old = field != nullptr;
        }
        if (!field && dataSet_) field = dataSet_->FindField(name);
        Param& param = params.CreateParam(field ? field->DataType() : ftUnknown, name, ptInput);
        if (field) {
            param.SetValue(valueOf(*field, old));
            param.SetDataType(field->DataType());
        } else {
            param.Clear();  // a parameter no field feeds is bound as null
        }
    }
    runStatement(database, text, params);
}

}  // namespace platform::data
