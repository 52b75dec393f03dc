/*
 * Keeps the filter criteria as in-memory rows and lets a caller read any row by its index. The
 * reads go straight to the stored rows, so they do not move the current record.
 */
#include "forms/filter/CriteriaDataset.h"

namespace forms {

using namespace platform::data;

CriteriaDataset::CriteriaDataset(const QString& name) {
    SetName(name);
    FieldDefs().Add(QStringLiteral("CONECTOR"), ftString, 2);
    FieldDefs().Add(QStringLiteral("CAMPO"), ftString, 30);
    FieldDefs().Add(QStringLiteral("OPERADOR"), ftString, 15);
    FieldDefs().Add(QStringLiteral("VALOR1"), ftString, 40);
    FieldDefs().Add(QStringLiteral("VALOR2"), ftString, 40);
}

int CriteriaDataset::RecordTotal() {
    return Active() ? static_cast<int>(rows().size()) : 0;
}

QVariant CriteriaDataset::RecordValue(int record, const QString& fieldName) {
    const Field* field = Active() ? FindField(fieldName) : nullptr;
    // A closed dataset, an unknown field or an index outside the rows gives an invalid QVariant.
    if (!field || record < 0 || record >= rows().size()) return {};
    return rows().at(record).values.value(field->Index());
}

}  // namespace forms
